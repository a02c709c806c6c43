#pragma once
// Drawing helpers shared by the picture generators: a seeded random source
// (so every build draws the same pictures), transparent canvases, soft glows
// and value noise for ground textures.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <random>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

private:
    std::mt19937 engine_;
};

// A transparent ARGB canvas.
QImage canvas(int width, int height);
// Writes the picture under `name` (subfolders created); false when it cannot.
bool save(const QImage& image, const QDir& home, const QString& name, const char* format = "PNG");

// A painter with antialiasing and smooth pixmap scaling switched on.
void prepare(QPainter& painter);

// A box-blurred copy, three passes: close to a Gaussian glow.
QImage blurred(const QImage& image, int radius);
// Paints `shape` (drawn by the callback on a transparent layer) blurred under itself as a glow.
template <class Draw>
void withGlow(QPainter& target, QSize size, int radius, Draw draw) {
    QImage layer = canvas(size.width(), size.height());
    {
        QPainter p(&layer);
        prepare(p);
        draw(p);
    }
    target.drawImage(0, 0, blurred(layer, radius));
    target.drawImage(0, 0, layer);
}

QFont gameFont(int pixelSize, int weight = QFont::Bold, bool condensed = false);

// Smooth value noise in 0..1 over a lattice of `cell` pixels, tiled with `period` lattice points.
class ValueNoise {
public:
    ValueNoise(uint32_t seed, int period);
    double at(double x, double y) const;
    // Several octaves summed, still in 0..1.
    double fractal(double x, double y, int octaves) const;

private:
    int period_;
    std::vector<double> lattice_;
};

QColor mix(const QColor& a, const QColor& b, double t);

}  // namespace assetgen
