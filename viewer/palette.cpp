#include "palette.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>

namespace zentq3d {

QColor armyColour(int army) {
    // Red, blue, green, yellow and violet, each shifted in hue and lightness
    // so that no two merge for a player who does not tell red from green or
    // blue from yellow. The emblems' badges (tools/assetgen) wear the same.
    static const std::array<QColor, 5> kArmies = {QColor(214, 84, 32), QColor(80, 112, 255), QColor(16, 230, 160),
                                                  QColor(240, 236, 70), QColor(250, 150, 230)};
    if (army < 1 || army > 5) return QColor(200, 200, 200);
    return kArmies[static_cast<std::size_t>(army - 1)];
}

// The setup screen's army emblems, from the program directory; a numbered
// badge stands in where the pictures are not at hand.
QImage armyEmblemPicture(int army) {
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/emblem%1.png").arg(army);
    const QImage image(file);
    if (!image.isNull())
        return image.scaled(kEmblemPicturePixels, kEmblemPicturePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage badge(kEmblemPicturePixels, kEmblemPicturePixels, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter b(&badge);
    b.setRenderHint(QPainter::Antialiasing);
    b.setPen(QPen(QColor(240, 240, 230), 4));
    b.setBrush(armyColour(army).darker(120));
    b.drawEllipse(QRectF(4, 4, kEmblemPicturePixels - 8, kEmblemPicturePixels - 8));
    QFont font;
    font.setPixelSize(40);
    font.setBold(true);
    b.setFont(font);
    b.drawText(badge.rect(), Qt::AlignCenter, QString::number(army));
    return badge;
}

const QPixmap& armyEmblem(int army) {
    static std::array<QPixmap, 6> pictures;
    QPixmap& p = pictures[static_cast<std::size_t>(std::clamp(army, 0, 5))];
    if (p.isNull()) {
        p = QPixmap::fromImage(armyEmblemPicture(army).scaled(kEmblemPixels * 2, kEmblemPixels * 2, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
        p.setDevicePixelRatio(2);
    }
    return p;
}

GroundColours groundColours(const std::string& backdrop) {
    // The backdrop pictures are numbered ("Ground3r.bmp"): the number picks the soil.
    static const std::array<GroundColours, 5> kGrounds = {{
        {QColor(118, 128, 96), QColor(108, 118, 88), QColor(132, 126, 116), QColor(86, 92, 72)},   // olive plain
        {QColor(176, 156, 112), QColor(164, 144, 102), QColor(150, 126, 98), QColor(120, 100, 70)},  // desert
        {QColor(98, 120, 84), QColor(90, 110, 77), QColor(120, 116, 108), QColor(70, 84, 60)},     // forest floor
        {QColor(122, 112, 100), QColor(112, 102, 92), QColor(96, 96, 104), QColor(80, 74, 68)},    // rock
        {QColor(150, 160, 168), QColor(138, 148, 158), QColor(110, 116, 128), QColor(100, 106, 116)},  // frost
    }};
    int number = 0;
    for (char c : backdrop)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    return kGrounds[static_cast<std::size_t>(number % 5)];
}

}  // namespace zentq3d
