#include "battle/battle_window_3d.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/keyboard_play.h"
#include "shell/pictures.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

namespace {

constexpr int kMargin = 40;
constexpr int kLogoWidth = 520;
// The progress text's size when it fits; a longer text is set smaller so
// that the window never grows past the work area.
constexpr int kProgressPixels = 110;
constexpr int kSmallestProgressPixels = 12;

// The progress text's look at a size (the main window's style sheet would
// otherwise set every font of its windows).
QString progressStyle(int pixels) {
    return QString("color: #ffffff; font-size: %1px; font-weight: 900; letter-spacing: 6px;").arg(pixels);
}

}  // namespace

BattleWindow3D::BattleWindow3D(const Pictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      background_(pictures.pixmap("pictures/battle3d.png")),
      logoPicture_(pictures.pixmap("pictures/title.png")) {
    setWindowTitle("Zentrik 3D Battle Mode");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addStretch(1);
    logo_ = new QLabel(this);
    logo_->setAlignment(Qt::AlignCenter);
    logo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(logo_, 2);
    layout->addSpacing(30);
    auto* fixed = new QLabel("Calculating battle, please wait...", this);
    fixed->setAlignment(Qt::AlignCenter);
    fixed->setStyleSheet("color: #9fdcff; font-size: 26px; font-weight: bold; letter-spacing: 3px;");
    layout->addWidget(fixed);
    progress_ = new QLabel(this);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    progress_->setStyleSheet(progressStyle(kProgressPixels));
    progress_->ensurePolished();
    progress_->setFixedHeight(progress_->fontMetrics().height());
    layout->addWidget(progress_);
    layout->addStretch(2);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel_ = new ImageButton(pictures, "pictures/cancel.png", QString(), ImageButton::Look::Picture, this);
    cancel_->setFixedSize(252, 80);
    cancel_->setToolTip("Cancel the battle");
    cancel_->setAccessibleName("Cancel the battle");
    markEscapeButton(cancel_);
    row->addWidget(cancel_);
    layout->addLayout(row);
    connect(cancel_, &ImageButton::clicked, this, &BattleWindow3D::cancelRequested);
}

void BattleWindow3D::showWithProgress(const QString& text) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->availableGeometry());
    show();
    raise();
    activateWindow();
    setProgress(text);
}

// The label is painted when the event loop next runs, between two slices of
// the battle: a click count set many times within one slice is painted once.
void BattleWindow3D::setProgress(const QString& text) {
    progress_->setText(text);
    fitProgress();
    emit progressShown(text);
}

void BattleWindow3D::fitProgress() {
    QFont font = progress_->font();
    const int room = std::max(1, width() - 2 * kMargin);
    int pixels = kProgressPixels;
    for (;;) {
        font.setPixelSize(pixels);
        const int wide = QFontMetrics(font).horizontalAdvance(progress_->text());
        if (wide <= room || pixels <= kSmallestProgressPixels) break;
        // The letter spacing does not shrink with the letters: a step further each time.
        pixels = std::max(kSmallestProgressPixels, std::min(pixels - 1, pixels * room / wide));
    }
    if (progress_->font().pixelSize() != pixels) progress_->setStyleSheet(progressStyle(pixels));
}

void BattleWindow3D::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitProgress();
    // The title picture takes what room the texts and the cancel picture leave.
    if (!logoPicture_.isNull()) {
        const QSize room(std::min(kLogoWidth, width() - 2 * kMargin), std::max(1, height() / 5));
        logo_->setPixmap(logoPicture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

QString BattleWindow3D::progress() const { return progress_->text(); }

void BattleWindow3D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (background_.isNull()) {
        p.fillRect(rect(), QColor(4, 10, 18));
        return;
    }
    const QSize cover = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), background_);
}

}  // namespace zentrik::gui
