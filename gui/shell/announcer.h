#pragma once
// Tells assistive technology what happens while nobody moves the focus: each
// announcement becomes the text of a small status line and an alert of it. At
// most one announcement goes out every kGapMilliseconds; what arrives in
// between is gathered into the next one (its latest kMostLines lines), so a
// busy battle does not flood a screen reader.

#include <QObject>
#include <QStringList>
#include <QTimer>

class QLabel;
class QWidget;

namespace zentrik::gui {

class Announcer : public QObject {
    Q_OBJECT
public:
    static constexpr int kGapMilliseconds = 400;
    static constexpr int kMostLines = 3;

    // The status line sits in `host`, out of sight.
    explicit Announcer(QWidget* host);

    void announce(const QString& text);
    // The status line, whose name is the last announcement.
    QLabel* statusLine() const { return line_; }
    int announcementsMade() const { return made_; }

private:
    void sendGathered();

    QLabel* line_;
    QStringList waiting_;
    QTimer gap_;
    int made_ = 0;
};

}  // namespace zentrik::gui
