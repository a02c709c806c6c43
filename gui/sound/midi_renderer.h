#pragma once
// Renders a MIDI file into 16-bit stereo samples with FluidSynth and a
// General MIDI SoundFont from the system. No audio driver is created: the
// samples are handed to whoever plays them.

#include <cstdint>
#include <filesystem>
#include <optional>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace zentrik::gui {

class MidiRenderer {
public:
    static constexpr int kSampleRate = 44100;

    MidiRenderer();
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    // The SoundFont found on the system, if any.
    static std::optional<std::filesystem::path> soundFont();

    // Starts `midiFile` from its beginning; false when the file or no SoundFont can be read.
    bool open(const std::filesystem::path& midiFile);
    void close();
    bool isOpen() const { return player_ != nullptr; }
    // Renders up to `frames` stereo frames into `samples` (2 per frame);
    // returns the frames written, 0 once the piece and its last notes are over.
    int render(int16_t* samples, int frames);

private:
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    bool fontLoaded_ = false;
};

}  // namespace zentrik::gui
