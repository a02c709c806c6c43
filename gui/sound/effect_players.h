#pragma once
// The three effect players: "button.wav", "pick.wav" and, once a unit has
// died, "death.wav". Callers give a sound number, the table below picks the
// player. Without a sound device, or with a file missing, the sound simply
// does not play; nothing ever waits for an effect to end.

#include <QObject>
#include <QString>
#include <array>
#include <filesystem>
#include <memory>

class QSoundEffect;

namespace zentrik::gui {

class EffectPlayers : public QObject {
    Q_OBJECT
public:
    explicit EffectPlayers(std::filesystem::path home, QObject* parent = nullptr);
    ~EffectPlayers() override;

    // Opens the button and pick players (start-up).
    void loadSounds();
    // The death sound becomes available.
    void loadDeathSound();
    // Stops every effect; the players stay ready for the next sound.
    void closeAll();
    // Rewinds and plays the player of sound `number` (2, 3, 5, 6, 7; 4 is silent).
    void play(int number);

signals:
    // A sound was asked for and had a player to go to (also without a device).
    void played(int number, const QString& file);

private:
    enum Player { Button, Pick, Death, PlayerCount };
    void open(Player player, const QString& file);

    std::filesystem::path home_;
    bool haveDevice_;
    bool deathLoaded_ = false;
    std::array<QString, PlayerCount> files_{};
    std::array<QSoundEffect*, PlayerCount> effects_{};
};

}  // namespace zentrik::gui
