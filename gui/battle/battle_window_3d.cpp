#include "battle/battle_window_3d.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/pictures.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

BattleWindow3D::BattleWindow3D(const Pictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), background_(pictures.pixmap("pictures/battle3d.png")) {
    setWindowTitle("Zentrik 3D Battle Mode");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch(1);
    auto* logo = new QLabel(this);
    logo->setPixmap(pictures.pixmap("pictures/title.png").scaledToWidth(520, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    layout->addSpacing(30);
    auto* fixed = new QLabel("Calculating battle, please wait...", this);
    fixed->setAlignment(Qt::AlignCenter);
    fixed->setStyleSheet("color: #9fdcff; font-size: 26px; font-weight: bold; letter-spacing: 3px;");
    layout->addWidget(fixed);
    progress_ = new QLabel(this);
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setStyleSheet("color: #ffffff; font-size: 110px; font-weight: 900; letter-spacing: 6px;");
    layout->addWidget(progress_);
    layout->addStretch(2);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel_ = new ImageButton(pictures, "pictures/cancel.png", QString(), ImageButton::Look::Picture, this);
    cancel_->setFixedSize(252, 80);
    cancel_->setToolTip("Cancel the battle");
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

void BattleWindow3D::setProgress(const QString& text) {
    progress_->setText(text);
    progress_->repaint();
    emit progressShown(text);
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
