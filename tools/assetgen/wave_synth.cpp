// The three effect sounds, synthesised: "button.wav" (a short blip for
// selections and hits), "pick.wav" (a two-tone chime for commands and flags)
// and "death.wav" (a rumbling explosion).

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen.h"
#include "canvas.h"

namespace assetgen {

namespace {

// Every duration in seconds is multiplied by this rate, e.g. silence(0.12) holds 0.12 × 22050 =
// 2646 samples.
constexpr int kRate = 22050;
constexpr double kTau = 2 * M_PI;

using Samples = std::vector<double>;

// The sample count is truncated toward zero.
Samples silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Writes the low byte first, as the RIFF format requires; a negative value keeps its
// two's-complement low 16 bits, so -1 becomes ff ff.
void put16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}
void put32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 16-bit mono PCM, normalised to `peak`.
bool writeWave(const QDir& home, const QString& name, Samples s, double peak) {
    // The tiny floor keeps the division defined for an all-zero buffer, which then writes zeros.
    double top = 1e-9;
    for (double v : s) top = std::max(top, std::abs(v));
    QByteArray data;
    for (double v : s) {
        // Scales the loudest sample to `peak`, e.g. peak 0.7 gives it 0.7 × 32767, which rounds to
        // 22937.
        const int q = static_cast<int>(std::lround(std::clamp(v / top * peak, -1.0, 1.0) * 32767));
        put16(data, q);
    }
    QByteArray out("RIFF");
    // The RIFF size counts the 36 header bytes after this field plus the sample data.
    put32(out, static_cast<uint32_t>(36 + data.size()));
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // The byte rate is the sample rate times 2 bytes per mono 16-bit frame; the block align of 2
    // and the 16 bits follow.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, static_cast<uint32_t>(data.size()));
    out.append(data);
    QFile file(home.filePath(name));
    // Returns true only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// Rises linearly to 1 over `attack`, then decays exponentially with time constant `decay`.
double envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

Samples blip() {
    Samples s = silence(0.12);
    Rng rng(2);
    double phase = 0, noise = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch sweeps from 1400 Hz toward 600 Hz; accumulating the phase keeps the sine
        // continuous while the frequency changes.
        const double f = 600 + 800 * std::exp(-t / 0.02);
        phase += kTau * f / kRate;
        noise += 0.5 * (rng.uniform(-1, 1) - noise);
        s[i] = std::sin(phase) * envelope(t, 0.002, 0.03) + noise * 0.6 * envelope(t, 0.0005, 0.004);
    }
    return s;
}

Samples chime() {
    Samples s = silence(0.26);
    struct Tone {
        double start, freq;
    };
    // The second tone starts 70 ms after the first, and both are summed into one buffer.
    for (Tone tone : {Tone{0.0, 880.0}, Tone{0.07, 1318.5}}) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - tone.start;
            if (t < 0) continue;
            const double vib = 1 + 0.004 * std::sin(kTau * 6 * t);
            double v = 0;
            // Odd harmonics 1, 3, 5 and 7 are weighted 1, 1/9, 1/25 and 1/49.
            for (int h = 1; h <= 7; h += 2) v += std::sin(kTau * tone.freq * h * vib * t) / (h * h);
            s[i] += v * envelope(t, 0.004, 0.06);
        }
    }
    return s;
}

Samples explosion() {
    Samples s = silence(1.5);
    Rng rng(5);
    double low = 0, low2 = 0, phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = 180 + 3800 * std::exp(-t / 0.18);
        // Turns the falling cutoff (3980 Hz down toward 180 Hz) into the coefficient of two
        // cascaded one-pole low-pass filters.
        const double a = 1 - std::exp(-kTau * cutoff / kRate);
        low += a * (rng.uniform(-1, 1) - low);
        low2 += a * (low - low2);
        const double f = 35 + 60 * std::exp(-t / 0.25);
        phase += kTau * f / kRate;
        double v = low2 * 2.2 * envelope(t, 0.004, 0.38) + std::sin(phase) * 0.9 * envelope(t, 0.01, 0.5);
        // Random crackles occur before 0.7 s, and they fade linearly with time.
        if (t < 0.7 && rng.uniform(0, 1) < 0.004) v += rng.uniform(-1, 1) * (1 - t);
        // The tanh soft-clips the sum into the range -1 to 1.
        s[i] = std::tanh(v * 1.6);
    }
    return s;
}

}  // namespace

bool synthesiseSounds(const QDir& home) {
    bool ok = writeWave(home, "button.wav", blip(), 0.7);
    // The write call comes before `&& ok`, so every file is attempted even after a failure.
    ok = writeWave(home, "pick.wav", chime(), 0.5) && ok;
    ok = writeWave(home, "death.wav", explosion(), 0.85) && ok;
    return ok;
}

}  // namespace assetgen
