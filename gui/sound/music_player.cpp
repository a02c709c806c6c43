/*
 * Plays one MIDI file at a time through the default sound device. MidiStream is a read-only
 * QIODevice that the QAudioSink pulls from, and each read renders fresh samples through the shared
 * MidiRenderer. playTitleMusic() sets up the renderer, the stream and the sink in that order, and
 * stopMusic() tears them down. The sink's state changes, gated by notify_, decide when ended() is
 * emitted, and it is emitted only once.
 */
#include "sound/music_player.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QAudioDevice>
#include <QMediaDevices>

#include "util/file_name.h"
#include "sound/midi_renderer.h"

namespace zentrik::gui {

// Hands the sound device the samples it asks for, rendered on demand.
class MidiStream : public QIODevice {
public:
    explicit MidiStream(MidiRenderer& renderer, QObject* parent) : QIODevice(parent), renderer_(renderer) {}
    bool isSequential() const override { return true; }
    // True once the piece has been rendered to its end (an idle device may also mean a late read).
    bool finished() const { return finished_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Four bytes make one stereo frame of two 16-bit samples: a request of 4410 bytes renders
        // 1102 frames and returns 4408 bytes.
        const int frames = static_cast<int>(maxSize / 4);
        if (frames <= 0) return 0;
        const int written = renderer_.render(reinterpret_cast<int16_t*>(data), frames);
        // Zero frames means the piece is over; onStateChanged relies on this to tell the end from
        // a sink that ran short of data.
        finished_ = written == 0;
        return static_cast<qint64>(written) * 4;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    MidiRenderer& renderer_;
    bool finished_ = false;
};

MusicPlayer::MusicPlayer(std::filesystem::path home, QObject* parent)
    : QObject(parent), home_(std::move(home)), renderer_(std::make_unique<MidiRenderer>()) {}

MusicPlayer::~MusicPlayer() { stopMusic(); }

void MusicPlayer::playTitleMusic(const QString& file) {
    stopMusic();
    // The name is kept even when no device or file is found below, so openFile() still reports it.
    openFile_ = file.trimmed();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    // Music is a file of the program directory, whatever directory a scenario or loadlist.dat names.
    if (!renderer_->open(home_ / plainFileName(openFile_.toStdString()))) return;
    QAudioFormat format;
    format.setSampleRate(MidiRenderer::kSampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    stream_ = new MidiStream(*renderer_, this);
    stream_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    // 44100 × 4 / 2 = 88200 bytes, half a second of audio.
    sink_->setBufferSize(MidiRenderer::kSampleRate * 4 / 2);
    connect(sink_, &QAudioSink::stateChanged, this, &MusicPlayer::onStateChanged);
    notify_ = true;
    sink_->start(stream_);
}

void MusicPlayer::onStateChanged() {
    // Announces only when the sink went idle because the piece ended, and clears notify_ so it
    // happens once.
    if (!sink_ || sink_->state() != QAudio::IdleState || !notify_ || !stream_->finished()) return;
    notify_ = false;
    emit ended();
}

void MusicPlayer::stopMusic() {
    // Cleared first so state changes caused by stopping the sink cannot announce an end.
    notify_ = false;
    if (sink_) {
        sink_->stop();
        // deleteLater, because this may run inside one of the sink's own signals.
        sink_->deleteLater();
        sink_ = nullptr;
    }
    if (stream_) {
        stream_->close();
        stream_->deleteLater();
        stream_ = nullptr;
    }
    renderer_->close();
    openFile_.clear();
    paused_ = false;
}

void MusicPlayer::pause() {
    const bool wasNotifying = notify_;
    // State changes caused by suspend or resume announce nothing; the earlier notice setting comes
    // back afterwards.
    notify_ = false;
    // paused_ toggles even when there is no sink.
    paused_ = !paused_;
    if (sink_) {
        if (paused_) sink_->suspend();
        else sink_->resume();
    }
    notify_ = wasNotifying;
}

}  // namespace zentrik::gui
