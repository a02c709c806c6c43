#pragma once
// The battle told to assistive technology while it plays: every new line of
// the narrative and every stop of the debugger goes to the announcer (which
// keeps them from flooding the player), and on request the whole state of the
// battle. The battle is looked at between clicks, from the event loop, so the
// battle's own pace is untouched.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <functional>

namespace zentrik {
class Battle;
}

namespace zentrik::gui {

class Announcer;
class DebuggerPanel;

class BattleNews : public QObject {
    Q_OBJECT
public:
    static constexpr int kLookMilliseconds = 200;

    // `battle` names the battle playing, or null between battles.
    BattleNews(std::function<const Battle*()> battle, const DebuggerPanel& debugger, Announcer& announcer,
               QObject* parent = nullptr);

    // Announces the state of the battle playing, and returns it (empty without one).
    QString tellState();
    // Looks for news at once (the timer does it on its own).
    void look();

private:
    std::function<const Battle*()> battle_;
    const DebuggerPanel& debugger_;
    Announcer& announcer_;
    std::size_t toldUpTo_ = 0;
    QString debuggerStatus_;
    QTimer timer_;
};

}  // namespace zentrik::gui
