/*
 * Builds a battle from a copy of its set-up and carries out its small output operations: narrative
 * lines, pictures, erasing, sounds, trace records and the window title. Drawing reaches the host
 * only when 3D mode is off, and hit, surge and death sounds only when sound is on. The window
 * title is rebuilt from a memo of what it was made from, and setTitle hands it to the host only
 * when the text differs, counting each change in titleChanges so the memo knows when to compare
 * again.
 */
#include "core/battle.h"

#include "core/sound_codes.h"
#include "util/text_util.h"
#include "language/number_text.h"

namespace zentrik {

// The set-up is copied into the base, and cycle_ is made from that set-up's statementCycle, so the
// kind and the cycle agree from the start.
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

void Battle::showPicture(int picId, int px, int py, int pw, int ph) {
    if (!settings.mode3D) host.paint(picId, px, py, pw, ph);
}

void Battle::clearArea(int x, int y, int w, int h) {
    if (!settings.mode3D) host.erase(x, y, w, h);
}

void Battle::playSoundRequest(int soundRequest) {
    // Button and selection sounds always play; hit, surge and death sounds play only when soundOn
    // is set.
    switch (soundRequest) {
        case sound::kButton:
        case sound::kSelection: host.playSound(soundRequest); break;
        case sound::kHit:
        case sound::kSurge:
        case sound::kDeath:
            if (settings.soundOn) host.playSound(soundRequest);
            break;
        default: break;  // a shot and unknown numbers are silent
    }
}

void Battle::recordTraceLine(std::string_view traceLine) {
    if (!tracing()) return;
    // A line that only announces a met condition's command is dropped, as is every line while the
    // current statement is longer than four characters and ends in "then" in any case.
    if (trimmedView(traceLine) == ">>> condition met executing command:") return;
    const std::string_view statement = trimmedView(turn.currentStatement);
    if (statement.size() > 4 && endsWithNoCase(statement, "then")) return;
    const std::string clickText = mid(clickLabel, 9);
    // The record is the click text taken from clickLabel (blank becomes "0") fitted to 6
    // characters, the statements run this turn to 2, the program counter less one to 4, then the
    // line with its password masked.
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

void Battle::refreshWindowTitle() {
    TitleMemo& m = titleMemo_;
    // Any change of click, battle number or battle count remakes the title and clears compared, so
    // the check below cannot skip it.
    if (!sameText(m.click, clickLabel) || m.battle != battleNumber || m.of != settings.battlesRequested) {
        m.click = clickLabel;
        m.battle = battleNumber;
        m.of = settings.battlesRequested;
        writeWindowTitle(m.title);
        m.compared.reset();
    }
    // Skipped when neither the memo nor the window's title has changed since the last comparison.
    if (m.compared == titleChanges) return;
    if (!sameText(titleText, m.title)) setTitle(m.title);
    m.compared = titleChanges;
}

void Battle::setTitle(std::string text) {
    // An unchanged text neither counts as a change nor reaches the host.
    if (text == titleText) return;
    titleText = std::move(text);
    ++titleChanges;
    host.setTitle(titleText);
}

}  // namespace zentrik
