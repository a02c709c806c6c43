#include "core/battle.h"

#include "core/text_util.h"
#include "language/number_text.h"

namespace zentrik {

Battle::Battle(const GameParameters& p, Host& h, std::filesystem::path homeDir, const BattleSetup& setup,
               std::optional<uint64_t> seed)
    : BattleSetup(setup),
      params(p),
      host(h),
      random(seed),
      home(std::move(homeDir)),
      cycle_(makeStatementCycle(setup.statementCycle)) {}

Battle::Battle(const GameParameters& p, Host& h, std::filesystem::path homeDir, std::optional<uint64_t> seed)
    : Battle(p, h, std::move(homeDir), BattleSetup{}, seed) {}

void Battle::appendNarrative(int unitNumber, std::string_view text) {
    narrative += clickLabel;
    narrative += ' ';
    narrative += unit(unitNumber).name;
    narrative += text;
    narrative += "\r\n";
}

void Battle::appendNarrativeLine(std::string_view line) {
    narrative += line;
    narrative += "\r\n";
}

void Battle::paintit(int picId, int px, int py, int pw, int ph) {
    // Some pictures are also events of the battle script, whichever view is shown.
    const int id = currentUnit - 1;
    switch (picId) {
        case 10: savemove('E', id, 'S', arena.columnOf(px), arena.rowOf(py)); break;
        case 26:
        case 27:
        case 28:
        case 29: savemove('M', id, 'F', arena.columnOf(cur().missileX), arena.rowOf(cur().missileY)); break;
        case 47: savemove('E', id, 'E', arena.columnOf(px), arena.rowOf(py)); break;
        case 50: savemove('G', id, 'F', arena.columnOf(cur().grenadeX), arena.rowOf(cur().grenadeY)); break;
        case 51: savemove('C', id, 'B', arena.columnOf(px), arena.rowOf(py)); break;
        default: break;
    }
    if (!settings.mode3D) host.paint(picId, px, py, pw, ph);
}

void Battle::drawit(int x, int y, int w, int h) {
    if (!settings.mode3D) host.erase(x, y, w, h);
}

void Battle::sounds(int soundRequest) {
    switch (soundRequest) {
        case 6:
        case 7: host.playSound(soundRequest); break;
        case 2:
        case 3:
        case 5:
            if (settings.soundOn) host.playSound(soundRequest);
            break;
        default: break;  // 4 and unknown numbers are silent
    }
}

void Battle::recordit(std::string_view traceLine) {
    if (!tracing()) return;
    if (trimmedView(traceLine) == ">>> condition met executing command:") return;
    const std::string_view statement = trimmedView(turn.currentStatement);
    if (statement.size() > 4 && endsWithNoCase(statement, "then")) return;
    const std::string clickText = mid(clickLabel, 9);
    std::string record = padCut(trimBlanks(clickText).empty() ? std::string_view("0") : std::string_view(clickText), 6);
    record += ' ';
    record += padCut(std::to_string(turn.statementsThisTurn), 2);
    record += ' ';
    record += padCut(numberToText(cur().program.programCounter - 1), 4);
    record += ' ';
    record += maskPassword(std::string(traceLine));
    record += "\r\n";
    debugOutput.append(record);
}

void Battle::writeWindowTitle(std::string& out) const {
    out.assign("Zentrik (").append(clickLabel).append(") Battle: ");
    appendWholeNumber(out, battleNumber);
    out.append(" of ");
    appendWholeNumber(out, settings.battlesRequested);
}

void Battle::showWindowTitle() {
    TitleMemo& m = titleMemo_;
    if (!sameText(m.click, clickLabel) || m.battle != battleNumber || m.of != settings.battlesRequested) {
        m.click = clickLabel;
        m.battle = battleNumber;
        m.of = settings.battlesRequested;
        writeWindowTitle(m.title);
        m.compared.reset();
    }
    if (m.compared == titleChanges) return;
    if (!sameText(titleText, m.title)) setTitle(m.title);
    m.compared = titleChanges;
}

void Battle::setTitle(std::string text) {
    if (text == titleText) return;
    titleText = std::move(text);
    ++titleChanges;
    host.setTitle(titleText);
}

}  // namespace zentrik
