// The music, composed as General MIDI files: "title.mid", the heroic theme
// of the title screen, and "hades.mid", the darker piece that the title
// screen plays after a visit to the battle setup. Both are built from a
// chord progression, a bass ostinato, arpeggios, drums and a written
// melody, section by section.

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "assetgen.h"

namespace assetgen {

namespace {

constexpr int kPerQuarter = 480;
constexpr int kEighth = kPerQuarter / 2;
constexpr int kBar = 4 * kPerQuarter;
constexpr int kDrums = 9;

struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    QByteArray bytes;
};

// One track of the file: its events in any order, sorted when written.
struct Track {
    QByteArray name;
    std::vector<Event> events;

    void note(int channel, int tick, int length, int pitch, int velocity) {
        events.push_back({tick, 1, bytes({0x90 | channel, pitch, velocity})});
        events.push_back({tick + length - 10, 0, bytes({0x80 | channel, pitch, 0})});
    }
    void setup(int channel, int program, int volume, int reverb) {
        events.push_back({0, -1, bytes({0xC0 | channel, program})});
        events.push_back({0, -1, bytes({0xB0 | channel, 7, volume})});
        events.push_back({0, -1, bytes({0xB0 | channel, 91, reverb})});
    }
    static QByteArray bytes(std::initializer_list<int> values) {
        QByteArray b;
        for (int v : values) b.append(static_cast<char>(v));
        return b;
    }
};

void varLen(QByteArray& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<uint8_t>(v & 0x7f);
    while ((v >>= 7) != 0) buf[n++] = static_cast<uint8_t>((v & 0x7f) | 0x80);
    while (n > 0) out.append(static_cast<char>(buf[--n]));
}

void put(QByteArray& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

QByteArray trackChunk(Track track, int endTick) {
    std::stable_sort(track.events.begin(), track.events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    QByteArray body;
    varLen(body, 0);
    body.append(Track::bytes({0xFF, 0x03, static_cast<int>(track.name.size())}));
    body.append(track.name);
    int last = 0;
    for (const Event& e : track.events) {
        varLen(body, static_cast<uint32_t>(e.tick - last));
        body.append(e.bytes);
        last = e.tick;
    }
    varLen(body, static_cast<uint32_t>(std::max(0, endTick - last)));
    body.append(Track::bytes({0xFF, 0x2F, 0x00}));
    QByteArray chunk("MTrk");
    put(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.append(body);
    return chunk;
}

struct Chord {
    int root;  // MIDI pitch of the root in the bass octave
    bool minor;
    int third() const { return root + (minor ? 3 : 4); }
    int fifth() const { return root + 7; }
};

// A melody note: pitch (0 = rest) and length in eighths.
struct Note {
    int pitch, eighths;
};

struct Piece {
    int bpm;
    std::vector<Chord> progression;  // one chord per bar, repeated
    std::vector<std::vector<std::vector<Note>>> melodies;  // per singing section: its bars
    int leadProgram, secondLeadProgram, padProgram, bassProgram, arpProgram;
};

// Sections: intro (pad), A (bass and arpeggio), B (drums and first melody),
// A' (second melody), outro (pad and the last chord).
QByteArray compose(const Piece& piece) {
    const int bars = 4 + 8 + 8 + 8 + 4;
    Track tempo{"Tempo", {}};
    const int microseconds = 60'000'000 / piece.bpm;
    tempo.events.push_back({0, -2, Track::bytes({0xFF, 0x51, 0x03, (microseconds >> 16) & 0xff, (microseconds >> 8) & 0xff,
                                                 microseconds & 0xff})});
    tempo.events.push_back({0, -2, Track::bytes({0xFF, 0x58, 0x04, 4, 2, 24, 8})});
    Track pad{"Pad", {}}, bass{"Bass", {}}, arp{"Arpeggio", {}}, lead{"Lead", {}}, drums{"Drums", {}};
    pad.setup(0, piece.padProgram, 80, 80);
    bass.setup(1, piece.bassProgram, 100, 30);
    arp.setup(2, piece.arpProgram, 62, 70);
    lead.setup(3, piece.leadProgram, 104, 70);
    lead.setup(4, piece.secondLeadProgram, 96, 70);
    drums.events.push_back({0, -1, Track::bytes({0xB9, 7, 96})});
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = piece.progression[static_cast<std::size_t>(bar) % piece.progression.size()];
        const int t = bar * kBar;
        const bool intro = bar < 4, outro = bar >= bars - 4;
        const bool partB = bar >= 12 && bar < 20, partA2 = bar >= 20 && bar < 28;
        // Pad: the chord held across the bar, voiced around middle C.
        const int velocity = outro ? 60 : 72;
        for (int pitch : {c.root + 12, c.third() + 12, c.fifth() + 12, c.root + 24})
            pad.note(0, t, bar == bars - 1 ? 2 * kBar : kBar, pitch, velocity);
        if (!intro && !outro) {
            static const int kBassPattern[] = {0, 0, 12, 0, 0, 0, 7, 12};
            for (int i = 0; i < 8; ++i)
                bass.note(1, t + i * kEighth, kEighth, c.root - 12 + kBassPattern[i], i % 4 == 0 ? 110 : 88);
            const int tones[] = {c.root + 24, c.third() + 24, c.fifth() + 24, c.root + 36};
            static const int kArp[] = {0, 1, 2, 3, 2, 1, 0, 1};
            for (int i = 0; i < 8; ++i) arp.note(2, t + i * kEighth, kEighth, tones[kArp[i]], i % 2 ? 58 : 70);
        } else if (intro) {
            bass.note(1, t, kBar, c.root - 12, 80);
        }
        if (partB || partA2) {
            const auto& melody = piece.melodies[partB ? 0 : 1];
            int at = t;
            for (const Note& n : melody[static_cast<std::size_t>(bar - (partB ? 12 : 20))]) {
                if (n.pitch != 0) lead.note(partB ? 3 : 4, at, n.eighths * kEighth, n.pitch, 100);
                at += n.eighths * kEighth;
            }
            // Drums: kick on 1 and 3, snare on 2 and 4, closed hats on the eighths.
            for (int i = 0; i < 8; ++i) {
                drums.note(kDrums, t + i * kEighth, kEighth, 42, i % 2 ? 60 : 80);
                if (i == 0 || i == 4 || (i == 7 && bar % 2 == 1)) drums.note(kDrums, t + i * kEighth, kEighth, 36, 112);
                if (i == 2 || i == 6) drums.note(kDrums, t + i * kEighth, kEighth, 38, 100);
            }
            if (bar == 12 || bar == 20) drums.note(kDrums, t, kBar, 49, 110);
        } else if (!intro && !outro) {
            drums.note(kDrums, t, kPerQuarter, 36, 96);
            drums.note(kDrums, t + 2 * kPerQuarter, kPerQuarter, 36, 90);
        }
        if (outro && bar == bars - 1) drums.note(kDrums, t, kBar, 49, 100);
    }
    const int end = (bars + 1) * kBar;
    QByteArray file("MThd");
    put(file, 6, 4);
    put(file, 1, 2);
    put(file, 6, 2);
    put(file, kPerQuarter, 2);
    for (const Track* track : {&tempo, &pad, &bass, &arp, &lead, &drums}) file.append(trackChunk(*track, end));
    return file;
}

bool writeFile(const QDir& home, const QString& name, const QByteArray& bytes) {
    QFile file(home.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// General MIDI programs (0-based).
constexpr int kStrings = 48, kSynthStrings = 50, kChoir = 52, kBrass = 61, kHorn = 60, kSynthBass = 38,
              kFingeredBass = 33, kSawLead = 81, kHarp = 46, kCelesta = 8;

Piece titlePiece() {
    // D minor: Dm Bb F C Dm Bb C A.
    const std::vector<Chord> chords = {{38, true}, {34, false}, {41, false}, {36, false},
                                       {38, true}, {34, false}, {36, false}, {33, false}};
    const std::vector<std::vector<Note>> first = {
        {{74, 3}, {69, 1}, {74, 2}, {76, 2}}, {{77, 6}, {74, 2}}, {{72, 2}, {77, 2}, {81, 2}, {79, 2}},
        {{76, 4}, {72, 4}}, {{74, 3}, {69, 1}, {74, 2}, {77, 2}}, {{79, 2}, {77, 2}, {74, 4}},
        {{76, 2}, {79, 2}, {72, 2}, {76, 2}}, {{76, 4}, {73, 4}}};
    const std::vector<std::vector<Note>> second = {
        {{81, 2}, {79, 1}, {77, 1}, {76, 2}, {74, 2}}, {{77, 4}, {74, 2}, {77, 2}}, {{81, 6}, {79, 1}, {77, 1}},
        {{79, 8}}, {{81, 2}, {82, 2}, {81, 2}, {77, 2}}, {{86, 4}, {82, 4}},
        {{84, 2}, {82, 2}, {81, 2}, {79, 2}}, {{81, 8}}};
    return {100, chords, {first, second}, kHorn, kSawLead, kStrings, kSynthBass, kHarp};
}

Piece hadesPiece() {
    // E minor with a Phrygian F: Em F Em D C D Em B.
    const std::vector<Chord> chords = {{40, true}, {41, false}, {40, true}, {38, false},
                                       {36, false}, {38, false}, {40, true}, {35, false}};
    const std::vector<std::vector<Note>> first = {
        {{76, 4}, {71, 2}, {76, 2}}, {{77, 6}, {76, 2}}, {{79, 2}, {77, 2}, {76, 2}, {74, 2}},
        {{74, 4}, {69, 4}}, {{76, 3}, {74, 1}, {72, 4}}, {{74, 2}, {78, 2}, {81, 4}},
        {{79, 2}, {78, 2}, {76, 4}}, {{75, 4}, {78, 2}, {71, 2}}};
    const std::vector<std::vector<Note>> second = {
        {{0, 2}, {76, 2}, {79, 2}, {83, 2}}, {{84, 4}, {83, 2}, {81, 2}}, {{79, 6}, {0, 2}},
        {{78, 2}, {81, 2}, {86, 4}}, {{84, 4}, {79, 4}}, {{81, 3}, {78, 1}, {74, 4}},
        {{76, 2}, {79, 2}, {83, 4}}, {{87, 4}, {83, 4}}};
    return {92, chords, {first, second}, kChoir, kBrass, kSynthStrings, kFingeredBass, kCelesta};
}

}  // namespace

bool composeMusic(const QDir& home) {
    bool ok = writeFile(home, "title.mid", compose(titlePiece()));
    ok = writeFile(home, "hades.mid", compose(hadesPiece())) && ok;
    return ok;
}

}  // namespace assetgen
