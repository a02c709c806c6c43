#include "widgets/fitted_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace zentrik::gui {

namespace {
constexpr int kSmallestPixels = 8;
}

FittedLabel::FittedLabel(const QString& text, QString longest, QWidget* parent)
    : QLabel(text, parent), longest_(std::move(longest)) {}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

bool FittedLabel::event(QEvent* event) {
    // The theme's style sheet sets the size first; a new theme starts over.
    if (event->type() == QEvent::Polish && styleSheet().isEmpty()) themed_ = 0;
    return QLabel::event(event);
}

void FittedLabel::fit() {
    if (themed_ == 0) themed_ = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
    const int room = contentsRect().width();
    if (room <= 0) return;
    QFont trial = font();
    int pixels = themed_;
    for (; pixels > kSmallestPixels; --pixels) {
        trial.setPixelSize(pixels);
        if (QFontMetrics(trial).horizontalAdvance(longest_) <= room) break;
    }
    if (pixels == shown_) return;
    shown_ = pixels;
    // A style sheet of its own, which wins over the theme's for this label.
    setStyleSheet(pixels == themed_ ? QString() : QString("font-size: %1px;").arg(pixels));
}

}  // namespace zentrik::gui
