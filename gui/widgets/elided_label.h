#pragma once
// A one-line text that never asks for more room: what does not fit its
// width ends in an ellipsis, and the whole text shows as its tool tip. The
// battle screen's debug figures change every click; a label that grew with
// them would lay the screen out anew each time and shrink the arena.

#include <QString>
#include <QWidget>

namespace zentrik::gui {

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The text as it is drawn at the label's present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace zentrik::gui
