/*
 * Maps the game's sound codes onto three sound-effect players, each loaded from a file under the
 * program directory. Without an audio output no player is created, yet file names are still
 * recorded and play() still reports each sound through played().
 */
#include "sound/effect_players.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "core/sound_codes.h"

namespace zentrik::gui {

EffectPlayers::EffectPlayers(std::filesystem::path home, QObject* parent)
    : QObject(parent), home_(std::move(home)), haveDevice_(!QMediaDevices::audioOutputs().isEmpty()) {}

EffectPlayers::~EffectPlayers() = default;

void EffectPlayers::open(Player player, const QString& file) {
    files_[player] = file;
    if (!haveDevice_) return;
    if (!effects_[player]) effects_[player] = new QSoundEffect(this);
    effects_[player]->setSource(QUrl::fromLocalFile(QString::fromStdString((home_ / file.toStdString()).string())));
}

void EffectPlayers::loadSounds() {
    open(Button, "button.wav");
    open(Pick, "pick.wav");
}

void EffectPlayers::loadDeathSound() {
    deathLoaded_ = true;
    open(Death, "death.wav");
}

void EffectPlayers::closeAll() {
    for (QSoundEffect* effect : effects_)
        if (effect) effect->stop();
}

void EffectPlayers::play(int number) {
    Player player;
    switch (number) {
        case sound::kHit:
        case sound::kSelection: player = Button; break;
        case sound::kSurge:
        case sound::kButton: player = Pick; break;
        case sound::kDeath:
            // The death sound stays silent and unreported until loadDeathSound() has run.
            if (!deathLoaded_) return;
            player = Death;
            break;
        default: return;
    }
    // A player never opened has no file and is neither played nor reported.
    if (files_[player].isEmpty()) return;
    if (QSoundEffect* effect = effects_[player]) {
        // Stopping first restarts a sound that is still playing instead of letting it run on.
        effect->stop();
        effect->play();
    }
    emit played(number, files_[player]);
}

}  // namespace zentrik::gui
