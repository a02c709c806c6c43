#pragma once
// A one-line label whose font shrinks, when it must, until the longest text
// it will ever show fits its width: the battle's click counter shows every
// count whole ("Click:  5000") at every text size, instead of cutting the
// last digits off at the panel's edge.

#include <QLabel>

namespace zentrik::gui {

class FittedLabel : public QLabel {
    Q_OBJECT
public:
    FittedLabel(const QString& text, QString longest, QWidget* parent = nullptr);

    // The pixel size the label draws at now.
    int pixelSize() const { return shown_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();

    QString longest_;
    // The size the theme gives; the label never grows past it.
    int themed_ = 0;
    int shown_ = 0;
};

}  // namespace zentrik::gui
