// The programs' icons: the window icon of the game, and the icons a desktop
// shows in its menu and file manager for the game and the viewer, one picture
// per usual size of the icon theme, each scaled down from the large drawing.

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

#include "assetgen.h"
#include "canvas.h"

namespace assetgen {

namespace {

const QColor kPlateEdge(90, 210, 255);
// The sizes desktops look for in the hicolor theme.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

QImage applicationIcon(const QString& mark) {
    const int size = 256;
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    const QRectF plate(8, 8, size - 16, size - 16);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, QColor(30, 44, 70));
    fill.setColorAt(1, QColor(6, 10, 20));
    p.setPen(QPen(kPlateEdge, 6));
    p.setBrush(fill);
    p.drawRoundedRect(plate, 44, 44);
    QPainterPath letters;
    letters.addText(0, 0, gameFont(200, QFont::Black), mark);
    // A longer mark is shrunk to stay clear of the plate's edge.
    const double room = 176;
    const double shrink = std::min(1.0, room / std::max(letters.boundingRect().width(), 1.0));
    letters = QTransform::fromScale(shrink, shrink).map(letters);
    const QRectF b = letters.boundingRect();
    letters.translate((size - b.width()) / 2 - b.left(), (size - b.height()) / 2 - b.top());
    withGlow(p, img.size(), 10, [&](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(60, 190, 255, 230));
        g.drawPath(letters);
    });
    QLinearGradient metal(0, letters.boundingRect().top(), 0, size);
    metal.setColorAt(0, QColor(255, 255, 255));
    metal.setColorAt(0.5, QColor(150, 185, 215));
    metal.setColorAt(1, QColor(220, 235, 250));
    p.setPen(QPen(QColor(10, 20, 40), 4));
    p.setBrush(metal);
    p.drawPath(letters);
    return img;
}

bool drawDesktopIcons(const QDir& iconRoot) {
    struct Program {
        const char* iconName;
        const char* mark;
    };
    const Program programs[] = {{"org.zentrik.Zentrik", "Z"}, {"org.zentrik.Zentq3d", "3D"}};
    bool ok = true;
    for (const Program& program : programs) {
        const QImage large = applicationIcon(program.mark);
        for (int n : kThemeSizes) {
            const QImage picture = large.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QString name = QString("hicolor/%1x%1/apps/%2.png").arg(n).arg(program.iconName);
            ok = save(picture, iconRoot, name) && ok;
        }
    }
    return ok;
}

}  // namespace assetgen
