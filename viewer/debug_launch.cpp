/*
 * Finds a battle's card beside its script and builds the game's command line for debugging from a
 * click. It also loads the game files and then the card, reporting the first error either gives.
 */
#include "debug_launch.h"

#include <QDir>
#include <QFileInfo>

#include "data/game_files.h"
#include "replay/battle_card.h"
#include "replay/battle_from_card.h"

namespace zentq3d {

namespace {
#ifdef Q_OS_WIN
// The program name differs by platform; debugFromClickLaunch joins it to the game directory.
constexpr const char* kGameProgram = "zentrik.exe";
#else
constexpr const char* kGameProgram = "zentrik";
#endif
}  // namespace

std::optional<QString> cardBeside(const QString& script) {
    const QString card = QString::fromStdString(zentrik::battleCardPath(script.toStdString()).string());
    if (!QFileInfo(card).isFile()) return std::nullopt;
    return card;
}

GameLaunch debugFromClickLaunch(const QString& gameDirectory, const QString& card, int click) {
    // The card path is made absolute, so the game need not share the viewer's working directory.
    return {QDir(gameDirectory).filePath(kGameProgram),
            {"--debug-card", QFileInfo(card).absoluteFilePath(), "--debug-click", QString::number(click)}};
}

std::optional<QString> cardProblem(const QString& card, const QString& gameDirectory) {
    const zentrik::Loaded<zentrik::GameFiles> files = zentrik::readGameFiles(gameDirectory.toStdString());
    if (!files) return QString::fromStdString(files.error().text());
    const zentrik::Loaded<zentrik::BattleFromCard> battle = zentrik::battleFromCard(card.toStdString(), *files);
    if (!battle) return QString::fromStdString(battle.error().text());
    return std::nullopt;
}

}  // namespace zentq3d
