#pragma once
// The music player: one MIDI file at a time, rendered as it plays and sent
// to the sound device. The end of a piece is announced once (when the end
// notice is on). Without a sound device nothing is rendered and nothing is
// ever announced: the player only remembers what it would play.

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

class QAudioSink;

namespace zentrik::gui {

class MidiRenderer;
class MidiStream;

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    explicit MusicPlayer(std::filesystem::path home, QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Closes the player, opens the program directory's `file` and plays it
    // from the start, announcing its end.
    void playTitleMusic(const QString& file);
    // Stops, rewinds and closes the player, without announcing anything.
    void stopMusic();
    // Pauses a playing piece, resumes a paused one.
    void pause();

    QString openFile() const { return openFile_; }
    bool paused() const { return paused_; }

signals:
    void ended();

private:
    void onStateChanged();

    std::filesystem::path home_;
    std::unique_ptr<MidiRenderer> renderer_;
    MidiStream* stream_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QString openFile_;
    bool paused_ = false;
    bool notify_ = false;
};

}  // namespace zentrik::gui
