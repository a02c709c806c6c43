#pragma once
// "Debug from click N": the viewer hands a recorded battle to the desktop
// game, which plays it again from its card and opens its debugger standing
// still at the end of that click. The game is the "zentrik" program beside
// the viewer's own, started on its own with an argument list, never through a
// shell. Before it starts, the card is checked here against the program
// directory as the game checks it, so a missing or changed program is told
// at once, in the game's words.

#include <QString>
#include <QStringList>
#include <optional>

namespace zentq3d {

struct GameLaunch {
    QString program;
    QStringList arguments;
};

// The card beside the battle script `script`, when there is one.
std::optional<QString> cardBeside(const QString& script);

// The desktop game of the folder `gameDirectory`, asked to debug the battle
// of `card` standing still at the end of click `click` (0: before its first
// statement).
GameLaunch debugFromClickLaunch(const QString& gameDirectory, const QString& card, int click);

// Why the battle of `card` cannot be played again from the program directory
// `gameDirectory`, or nothing when it can.
std::optional<QString> cardProblem(const QString& card, const QString& gameDirectory);

}  // namespace zentq3d
