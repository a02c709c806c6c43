/*
 * Renders a MIDI file to interleaved 16-bit stereo samples without an audio driver. The
 * constructor builds one FluidSynth synthesizer, open() loads a system SoundFont once and starts a
 * file player on it, and render() pulls samples on demand until the piece and its ringing notes
 * have ended. close() drops the player and resets the synthesizer, so each open() starts from
 * silence.
 */
#include "sound/midi_renderer.h"

#include <fluidsynth.h>

#include <array>
#include <system_error>

namespace zentrik::gui {

namespace {

void quiet(int, const char*, void*) {}

}  // namespace

MidiRenderer::MidiRenderer() {
    // Every FluidSynth log level goes to a function that discards it, so library messages never
    // reach the console.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, quiet, nullptr);
    settings_ = new_fluid_settings();
    // With sample timing the file player advances by the samples rendered, not by the wall clock,
    // which suits rendering on demand.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    synth_ = new_fluid_synth(settings_);
}

MidiRenderer::~MidiRenderer() {
    close();
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

std::optional<std::filesystem::path> MidiRenderer::soundFont() {
    static const std::array<const char*, 3> kCandidates = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                           "/usr/share/sounds/sf2/default-GM.sf2",
                                                           "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
    // The candidates are tried in order and the first regular file wins; the error_code overload
    // makes a missing directory count as absent instead of throwing.
    std::error_code ec;
    for (const char* path : kCandidates)
        if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::path(path);
    return std::nullopt;
}

bool MidiRenderer::open(const std::filesystem::path& midiFile) {
    close();
    if (!synth_) return false;
    // The SoundFont is loaded on the first open that finds and loads one, then kept for every
    // later file.
    if (!fontLoaded_) {
        const std::optional<std::filesystem::path> font = soundFont();
        if (!font || fluid_synth_sfload(synth_, font->c_str(), 1) == FLUID_FAILED) return false;
        fontLoaded_ = true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(midiFile, ec)) return false;
    player_ = new_fluid_player(synth_);
    // Any failed step releases the half-made player through close(), so isOpen() stays false.
    if (!player_ || fluid_player_add(player_, midiFile.c_str()) != FLUID_OK || fluid_player_play(player_) != FLUID_OK) {
        close();
        return false;
    }
    return true;
}

void MidiRenderer::close() {
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    // The reset silences voices left from the last piece, so the next one starts clean.
    if (synth_) fluid_synth_system_reset(synth_);
}

int MidiRenderer::render(int16_t* samples, int frames) {
    if (!player_) return 0;
    // A finished player alone is not the end: notes still releasing keep voices active, and those
    // tails are rendered until no voice sounds.
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE && fluid_synth_get_active_voice_count(synth_) == 0)
        return 0;
    // Left samples go to even offsets and right samples to odd ones (stride 2), so `samples` must
    // hold 2 × frames values.
    if (fluid_synth_write_s16(synth_, frames, samples, 0, 2, samples, 1, 2) != FLUID_OK) return 0;
    return frames;
}

}  // namespace zentrik::gui
