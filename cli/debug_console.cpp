/*
 * Runs the debugger's command loop at each stop of a battle. paused records the stop in at_,
 * announces it, prints every watch, then reads lines from the input and hands each to command
 * until one sets the battle going. command either turns a verb into a DebugSession call or passes
 * it to a printing helper, and each printing helper asks readable first, so a password-protected
 * program shows nothing without the matching --password. where, print and watch fall back on at_'s
 * unit when the command names none. When the input runs out, every breakpoint is deleted and the
 * battle resumes.
 */
#include "debug_console.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "core/battle.h"
#include "util/text_util.h"
#include "language/debug_output.h"
#include "language/debugging.h"
#include "language/unit_inspection.h"

namespace zentrik::cli {

namespace {

constexpr const char* kHelp =
    "commands: break U:L [if COND], delete N, continue, step, next, click, until N,\n"
    "          print U | print [U:]WORD | print [U:]#, where, watch [U:]WORD, quit\n"
    "COND is VALUE OP VALUE as \"if value\" compares, e.g. #cur_fuel < 100 or ~v3 = 2\n";

std::optional<int> wholeNumber(const std::string& text) {
    // Only plain digits, at most nine, so stoi cannot overflow an int: "999999999" is the largest
    // accepted, and "", "+5" and "-1" are refused.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(text);
}

// "U:REST" or "REST": the unit named (0 for none) and the rest.
std::pair<int, std::string> unitPrefix(const std::string& text) {
    // A colon with a non-number before it keeps the whole text with unit 0: "x:y" gives (0, "x:y")
    // and "3:fuel" gives (3, "fuel"). "0:fuel" gives unit 0, the same as naming none.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return {0, text};
    const std::optional<int> unit = wholeNumber(text.substr(0, colon));
    if (!unit) return {0, text};
    return {*unit, text.substr(colon + 1)};
}

std::string onOff(bool on, const char* yes, const char* no) { return on ? yes : no; }

}  // namespace

void DebugConsole::paused(DebugSession& session, Battle& b, const DebugPause& pause) {
    at_ = pause;
    announce(b, pause);
    for (const Watch& w : watches_) {
        // A watch with unit 0 follows this stop's unit and is skipped at a stop with no unit; its
        // label carries "U:" only when the watch named a unit.
        const int unit = w.unit != 0 ? w.unit : pause.unit;
        if (unit != 0) printWord(b, unit, w.word, (w.unit != 0 ? std::to_string(w.unit) + ":" : "") + w.word);
    }
    std::string line;
    for (;;) {
        out_.flush();
        if (!std::getline(in_, line)) {
            // Nothing more to say: the battle plays on to its end.
            for (const Breakpoint& p : std::vector<Breakpoint>(session.breakpoints())) session.deleteBreakpoint(p.id);
            session.resume();
            return;
        }
        // Blank lines and commands that only print return false, so the loop reads on; only a
        // command that moves the battle or quits returns true.
        if (command(session, b, trimBlanks(line))) return;
    }
}

bool DebugConsole::command(DebugSession& session, Battle& b, const std::string& line) {
    const std::size_t blank = line.find(' ');
    // The verb runs up to the first blank. With no blank, substr(0, npos) takes the whole line and
    // rest stays empty.
    const std::string verb = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : trimBlanks(line.substr(blank + 1));
    if (verb.empty()) return false;
    if (verb == "continue" || verb == "c") {
        session.resume();
        return true;
    }
    if (verb == "step" || verb == "s") {
        session.stepStatement();
        return true;
    }
    if (verb == "next" || verb == "n") {
        session.stepTurn();
        return true;
    }
    if (verb == "click") {
        session.stepClick();
        return true;
    }
    if (verb == "until") {
        const std::optional<int> click = wholeNumber(rest);
        if (!click) {
            out_ << "? until needs a click number\n";
            return false;
        }
        // A click already reached is refused: at click 7, "until 7" prints an error and the
        // console keeps reading.
        if (*click <= b.clickCount) {
            out_ << "? click " << *click << " is over already (this is click " << b.clickCount << ")\n";
            return false;
        }
        session.runToClick(*click);
        return true;
    }
    if (verb == "quit" || verb == "q") {
        // Returns true like the moving commands, so paused returns; runDebug then sees
        // session.quitting() and exits with status 0.
        session.quit();
        out_ << "battle ended by the debugger\n";
        return true;
    }
    if (verb == "break" || verb == "b") addBreakpoint(session, b, rest);
    else if (verb == "delete" || verb == "d") {
        const std::optional<int> id = wholeNumber(rest);
        if (id && session.deleteBreakpoint(*id)) out_ << "deleted breakpoint " << *id << '\n';
        else out_ << "? no breakpoint " << rest << '\n';
    } else if (verb == "print" || verb == "p") print(b, rest);
    else if (verb == "where") where(b);
    else if (verb == "watch") {
        const auto [unit, word] = unitPrefix(rest);
        // With no unit named, the word is tried on unit 1 just to check that a program reads it at
        // all; it is then stored lowercased.
        if (!readProgramWord(b, unit != 0 ? unit : 1, word)) {
            out_ << "? " << rest << " is not a word a program reads\n";
            return false;
        }
        watches_.push_back({unit, toLower(word)});
        out_ << "watch " << watches_.size() << ": " << rest << '\n';
        // The new watch is printed at once when there is a unit to read it from.
        if (const int u = unit != 0 ? unit : at_.unit; u != 0) printWord(b, u, toLower(word), rest);
    } else if (verb == "help") out_ << kHelp;
    else out_ << "? unknown command " << verb << " (help lists them)\n";
    return false;
}

void DebugConsole::addBreakpoint(DebugSession& session, Battle& b, const std::string& rest) {
    // The condition separator needs a blank on both sides; the +4 below skips those four
    // characters.
    const std::size_t ifAt = rest.find(" if ");
    const std::string place = trimBlanks(rest.substr(0, ifAt));
    const auto [unit, lineText] = unitPrefix(place);
    const std::optional<int> line = wholeNumber(lineText);
    // A unit must be named, since unitPrefix's 0 fails here, and must lie in 1 to unitCount; the
    // line runs from 1 to kMaxProgramLines - 1.
    if (unit < 1 || unit > b.unitCount || !line || *line < 1 || *line >= kMaxProgramLines) {
        out_ << "? break needs U:L, a unit of the battle (1-" << b.unitCount << ") and a line (1-" << kMaxProgramLines - 1
             << ")\n";
        return;
    }
    if (!readable(b, unit)) return;
    // A blank or comment line is never stopped before: the breakpoint goes to the statement after it.
    const int statementLine = statementLineFrom(b.program(unit), *line);
    // statementLineFrom gives 0 when no statement lies at or after the requested line.
    if (statementLine == 0) {
        out_ << "? unit " << unit << " has no statement from line " << *line << " on\n";
        return;
    }
    std::optional<BreakCondition> condition;
    if (ifAt != std::string::npos) {
        condition = parseBreakCondition(rest.substr(ifAt + 4));
        if (!condition) {
            out_ << "? a condition is VALUE OP VALUE, e.g. #cur_fuel < 100 or ~v3 = 2\n";
            return;
        }
    }
    const int id = session.addBreakpoint(unit, statementLine, condition);
    // The line reported is the statement line, which may be later than the one typed.
    out_ << "breakpoint " << id << " at unit " << unit << " line " << statementLine;
    if (condition) out_ << " if " << condition->text();
    out_ << '\n';
}

void DebugConsole::announce(Battle& b, const DebugPause& p) {
    switch (p.reason) {
        case PauseReason::Breakpoint: out_ << "stopped at breakpoint " << p.breakpoint << ": "; break;
        case PauseReason::Statement: out_ << "stopped before a statement: "; break;
        case PauseReason::Turn: out_ << "stopped at the end of a turn: "; break;
        case PauseReason::Click:
        case PauseReason::ClickReached: out_ << "stopped at the end of a click: "; break;
    }
    where(b);
}

void DebugConsole::where(Battle& b) {
    out_ << "click " << b.clickCount;
    if (at_.unit == 0) {
        out_ << ", every unit has had its turn\n";
        return;
    }
    out_ << ", " << unitTitle(b, at_.unit);
    if (at_.line == 0) {
        out_ << " has had its turn\n";
        return;
    }
    if (!opens(b, at_.unit)) {
        out_ << ", its program password protected\n";
        return;
    }
    out_ << " line " << at_.line << ": " << maskPassword(b.program(at_.unit).line(at_.line)) << '\n';
}

std::string DebugConsole::unitTitle(Battle& b, int unit) { return "unit " + std::to_string(unit) + " (" + b.unit(unit).name + ")"; }

bool DebugConsole::opens(Battle& b, int unit) const {
    const std::optional<std::string> password = programPassword(b.program(unit));
    // A program with no password opens every time. Otherwise the given password must equal it
    // exactly, and no password given never matches.
    return !password || password_ == *password;
}

bool DebugConsole::readable(Battle& b, int unit) {
    if (opens(b, unit)) return true;
    out_ << "? unit " << unit << "'s program is password protected: give its password with --password\n";
    return false;
}

void DebugConsole::print(Battle& b, const std::string& what) {
    // A bare number prints the whole unit. Anything else is a word, optionally prefixed "U:", read
    // from the named unit or else the unit of this stop.
    if (const std::optional<int> unit = wholeNumber(what)) {
        if (*unit < 1 || *unit > b.unitCount) out_ << "? no unit " << what << " in this battle\n";
        else printUnit(b, *unit);
        return;
    }
    auto [unit, word] = unitPrefix(what);
    if (unit == 0) unit = at_.unit;
    if (unit < 1 || unit > b.unitCount) {
        out_ << "? print needs a unit here: U:" << word << '\n';
        return;
    }
    // "#" lists the unit's system variables, each with its value.
    if (word == "#") {
        if (!readable(b, unit)) return;
        for (const auto& [name, value] : readSystemVariables(b, unit)) out_ << name << " = " << value << '\n';
        return;
    }
    printWord(b, unit, word, what);
}

void DebugConsole::printWord(Battle& b, int unit, const std::string& word, const std::string& label) {
    if (!readable(b, unit)) return;
    const std::optional<std::string> value = readProgramWord(b, unit, word);
    if (!value) out_ << "? " << label << " is not a word unit " << unit << " can read\n";
    else out_ << label << " = " << *value << '\n';
}

void DebugConsole::printUnit(Battle& b, int unit) {
    if (!readable(b, unit)) return;
    const UnitInspection s = inspectUnit(b, unit);
    out_ << unitTitle(b, unit) << (s.inBattle ? ", in battle" : ", out of the battle") << '\n';
    out_ << "  column " << s.column << " row " << s.row << " heading " << s.heading << " fuel " << s.fuel << " ammo "
         << s.ammo << " damage " << s.damage << " heat " << s.heat << " shield " << onOff(s.shieldUp, "up", "down")
         << " cloak " << onOff(s.cloaked, "on", "off") << '\n';
    out_ << "  line " << s.programCounter << ": " << maskPassword(s.lineText) << '\n';
    out_ << "  open if-blocks:";
    if (s.ifBlocks.empty()) out_ << " none";
    for (const std::string& block : s.ifBlocks) out_ << " [" << block << ']';
    out_ << "\n  return lines:";
    if (s.returnLines.empty()) out_ << " none";
    for (int line : s.returnLines) out_ << ' ' << line;
    out_ << "\n  variables:";
    bool any = false;
    // Only non-empty variables are shown, and " all empty" stands in when there are none to show.
    for (const auto& [name, value] : s.variables)
        if (!value.empty()) {
            out_ << ' ' << name << '=' << value;
            any = true;
        }
    if (!any) out_ << " all empty";
    out_ << "\n  hive row:";
    any = false;
    for (const auto& [name, value] : s.hiveRow)
        if (!value.empty()) {
            out_ << ' ' << name << '=' << value;
            any = true;
        }
    // An empty hive row prints " none", and a row holding only empty values prints " all empty".
    if (!any) out_ << (s.hiveRow.empty() ? " none" : " all empty");
    out_ << '\n';
}

}  // namespace zentrik::cli
