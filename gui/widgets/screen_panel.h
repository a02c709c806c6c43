#pragma once
// The frame every screen of the main window sits in: a translucent dark
// panel with a glowing edge and corner marks, its heading in large capitals
// at the top and the screen's own content below.

#include <QWidget>

class QLabel;
class QPainter;
class QPainterPath;
class QVBoxLayout;

namespace zentrik::gui {

class ScreenPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScreenPanel(const QString& heading, QWidget* parent = nullptr);

    QString heading() const;
    QLabel* headingLabel() const { return heading_; }
    void setHeading(const QString& text);
    // The content area under the heading.
    QVBoxLayout* body() const { return body_; }
    // Room to the right of the heading (captions, hints).
    QWidget* headingBar() const { return headingBar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintHeadingStrip(QPainter& p, const QRectF& r, const QPainterPath& shape) const;

    QLabel* heading_;
    QWidget* headingBar_;
    QVBoxLayout* body_;
};

// A label in the panel's small caption style.
QLabel* captionLabel(const QString& text, QWidget* parent = nullptr);
// A section title inside a panel.
QLabel* sectionLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace zentrik::gui
