/*
 * Feeds the announcer from a timer that fires every kLookMilliseconds: each look() reads the
 * battle named by the callback, announces the narrative lines completed since the last look, and
 * announces the debugger's status when it changes. tellState() announces a full description of the
 * battle on request and returns that same text.
 */
#include "battle/battle_news.h"

#include "battle/battle_state_text.h"
#include "core/battle.h"
#include "debugger/debugger_panel.h"
#include "help/cp1252.h"
#include "shell/announcer.h"

namespace zentrik::gui {

BattleNews::BattleNews(std::function<const Battle*()> battle, const DebuggerPanel& debugger, Announcer& announcer,
                       QObject* parent)
    : QObject(parent), battle_(std::move(battle)), debugger_(debugger), announcer_(announcer) {
    timer_.setInterval(kLookMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &BattleNews::look);
    timer_.start();
}

QString BattleNews::tellState() {
    const Battle* battle = battle_();
    if (battle == nullptr) return QString();
    const QString state = describeBattleState(*battle);
    announcer_.announce(state);
    return state;
}

void BattleNews::look() {
    if (const Battle* battle = battle_()) {
        const std::string& narrative = battle->narrative;
        // A new battle writes its narrative afresh.
        if (narrative.size() < toldUpTo_) toldUpTo_ = 0;
        // Only complete lines ending in CR LF are told, and a line still being written waits for a
        // later look. Example: with narrative "a\r\nb" and toldUpTo_ at 0, end is 1, so "a" is
        // announced and toldUpTo_ becomes 3.
        const std::size_t end = narrative.rfind("\r\n");
        if (end != std::string::npos && end + 2 > toldUpTo_) {
            const QString lines = fromCp1252(std::string_view(narrative).substr(toldUpTo_, end - toldUpTo_));
            for (const QString& line : lines.split("\r\n", Qt::SkipEmptyParts)) announcer_.announce(line);
            toldUpTo_ = end + 2;
        }
    }
    // A hidden debugger reads as an empty status, and only a change from the last status heard is
    // announced.
    const QString status = debugger_.isVisible() ? debugger_.status() : QString();
    if (status != debuggerStatus_) {
        debuggerStatus_ = status;
        announcer_.announce(status);
    }
}

}  // namespace zentrik::gui
