/*
 * Helpers for the picture generators. `canvas` gives a fully transparent premultiplied image and
 * `save` creates any missing folders before writing. `blurred` approximates a Gaussian by running
 * three separable box blurs. `ValueNoise` fills a square lattice from a seeded `Rng`, so a given
 * seed always yields the same lattice. It smooth-interpolates between lattice points, and
 * `fractal` layers several scales of that noise. `mix` blends two colours with the factor clamped.
 */
#include "canvas.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace assetgen {

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage& image, const QDir& home, const QString& name, const char* format) {
    const QString path = home.filePath(name);
    // The parent folder is made first, so a name like "hicolor/16x16/apps/x.png" can be written
    // into an empty root.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, format);
}

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

namespace {

// One horizontal and one vertical box pass over premultiplied pixels.
void boxPass(QImage& image, int radius) {
    const int w = image.width(), h = image.height();
    std::vector<int> sum(4);
    QImage out(image.size(), image.format());
    // Index 0 is alpha and 1 to 3 are red, green and blue, which is the order `qRgba` is fed back
    // below.
    auto channel = [](QRgb c, int i) { return i == 0 ? qAlpha(c) : i == 1 ? qRed(c) : i == 2 ? qGreen(c) : qBlue(c); };
    for (int pass = 0; pass < 2; ++pass) {
        const bool horizontal = pass == 0;
        const int lines = horizontal ? h : w, length = horizontal ? w : h;
        for (int line = 0; line < lines; ++line) {
            auto pixel = [&](int i) -> QRgb {
                // Reads past either end repeat the edge pixel, so the window at the border still
                // averages exactly n values.
                i = std::clamp(i, 0, length - 1);
                return horizontal ? reinterpret_cast<const QRgb*>(image.constScanLine(line))[i]
                                  : reinterpret_cast<const QRgb*>(image.constScanLine(i))[line];
            };
            std::fill(sum.begin(), sum.end(), 0);
            // Primes the running sum with the window centred on pixel 0, which is indices
            // -radius..radius.
            for (int i = -radius; i <= radius; ++i)
                for (int c = 0; c < 4; ++c) sum[static_cast<std::size_t>(c)] += channel(pixel(i), c);
            const int n = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                // Integer division truncates. With radius 1, n is 3, and alphas 0, 0 and 255 give
                // 85.
                const QRgb value = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
                if (horizontal) reinterpret_cast<QRgb*>(out.scanLine(line))[i] = value;
                else reinterpret_cast<QRgb*>(out.scanLine(i))[line] = value;
                // Slides the window one step by adding the pixel that enters at i+radius+1 and
                // dropping the one that leaves at i-radius.
                for (int c = 0; c < 4; ++c)
                    sum[static_cast<std::size_t>(c)] += channel(pixel(i + radius + 1), c) - channel(pixel(i - radius), c);
            }
        }
        // The vertical pass must read the horizontally blurred pixels, so the result replaces the
        // source between passes.
        image = out;
    }
}

}  // namespace

QImage blurred(const QImage& image, int radius) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1) return result;
    // Each pass uses half the radius, at least 1. For example, radius 10 gives three passes with
    // 11-pixel windows.
    for (int i = 0; i < 3; ++i) boxPass(result, std::max(1, radius / 2));
    return result;
}

QFont gameFont(int pixelSize, int weight, bool condensed) {
    QFont font(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

ValueNoise::ValueNoise(uint32_t seed, int period) : period_(period) {
    Rng rng(seed);
    lattice_.resize(static_cast<std::size_t>(period * period));
    for (double& v : lattice_) v = rng.uniform(0.0, 1.0);
}

double ValueNoise::at(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    // The double modulo maps negative cells into range. With period 64, cell -1 becomes 63, and
    // cell 63 pairs with 0, so the noise tiles.
    auto wrap = [this](double v) { return ((static_cast<int>(v) % period_) + period_) % period_; };
    const int x0 = wrap(fx), y0 = wrap(fy), x1 = (x0 + 1) % period_, y1 = (y0 + 1) % period_;
    // The smoothstep curve flattens the slope at lattice points. For example, t 0.5 stays 0.5 and
    // t 0.25 becomes 0.156.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    auto v = [this](int cx, int cy) { return lattice_[static_cast<std::size_t>(cy * period_ + cx)]; };
    const double top = v(x0, y0) + (v(x1, y0) - v(x0, y0)) * tx;
    const double bottom = v(x0, y1) + (v(x1, y1) - v(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves) const {
    double total = 0, amplitude = 1, norm = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        total += at(x * frequency, y * frequency) * amplitude;
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    // Each octave has half the weight and twice the frequency. With 4 octaves the norm is 1.875,
    // and dividing by it keeps the sum in the lattice's range.
    return total / norm;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace assetgen
