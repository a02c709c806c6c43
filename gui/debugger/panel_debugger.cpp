// Every stop reads all tanks of the battle once, so the panel can switch
// between them while the battle stands still and mark what changed since the
// last stop for each. A stop at a guarded tank shows no more than its name.

#include "debugger/panel_debugger.h"

#include <QLineEdit>

#include "core/battle.h"
#include "debugger/program_listing.h"
#include "debugger/watch_list.h"
#include "language/break_condition.h"
#include "language/debug_output.h"
#include "language/unit_inspection.h"
#include "shell/dialogs.h"

namespace zentrik::gui {

namespace {

constexpr const char* kBattleOver = "The battle is over";
constexpr const char* kConditionHelp = "A condition is VALUE OP VALUE, e.g. #cur_fuel < 100 or ~v3 = 2";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The program as the listing shows it: up to its last written line, a password never in the clear.
QStringList listedLines(const AiProgram& program) {
    int last = kMaxProgramLines;
    while (last > 1 && program.line(last).empty()) --last;
    QStringList lines;
    for (int n = 1; n <= last; ++n) lines << qs(maskPassword(program.line(n)));
    return lines;
}

}  // namespace

PanelDebugger::PanelDebugger(DebuggerPanel& panel, QObject* parent) : QObject(parent), panel_(panel) {
    connect(&panel_, &DebuggerPanel::commandGiven, this, &PanelDebugger::command);
    connect(&panel_, &DebuggerPanel::breakpointToggled, this, &PanelDebugger::toggleBreakpoint);
    connect(&panel_, &DebuggerPanel::watchAdded, this, &PanelDebugger::addWatch);
    connect(&panel_, &DebuggerPanel::unitChosen, this, &PanelDebugger::chooseUnit);
    connect(&panel_, &DebuggerPanel::passwordOffered, this, &PanelDebugger::offerPassword);
    panel_.setBattleOver();
}

void PanelDebugger::attach(Battle& b) {
    battle_ = &b;
    // A password opens its programs for one battle: the next one asks again.
    guard_.closeAll();
    last_.reset();
    for (const Breakpoint& p : std::vector<Breakpoint>(session_.breakpoints())) session_.deleteBreakpoint(p.id);
    if (stopClick_ && *stopClick_ <= 0)
        session_.stepStatement();  // click 0 is the battle before anything has run
    else if (stopClick_)
        session_.runToClick(*stopClick_);
    else
        session_.resume();
    headingForClick_ = stopClick_.has_value();
    stopClick_.reset();
    pause_.reset();
    now_.clear();
    before_.clear();
    panel_.setMessage({});
    panel_.setStopped(false);
    panel_.setStatus("Running");
    refresh();
}

void PanelDebugger::detach(Battle* ended) {
    release();
    // The battle the session watched keeps its last look; it may be gone
    // already (a run's battles go when they end).
    if (ended && ended == battle_) keepLastLook();
    battle_ = nullptr;
    pause_.reset();
    panel_.setBattleOver();
    panel_.setStatus(kBattleOver);
    panel_.listing()->setExecutingLine(0);
    refresh();
}

void PanelDebugger::keepLastLook() {
    readUnits();
    LastLook look{tankNames(), {}};
    for (int unit = 1; unit <= battle_->unitCount; ++unit)
        if (opens(unit)) look.programs[unit] = listedLines(battle_->program(unit));
    last_ = std::move(look);
}

void PanelDebugger::release() {
    headingForClick_ = false;
    for (const Breakpoint& p : std::vector<Breakpoint>(session_.breakpoints())) session_.deleteBreakpoint(p.id);
    session_.resume();
    goOn();
}

void PanelDebugger::showStop(Battle& b, const DebugPause& at) {
    battle_ = &b;
    pause_ = at;
    headingForClick_ = false;
    readUnits();
    if (at.unit != 0) panel_.chooseUnit(at.unit);
    stopped_ = true;
    panel_.setStopped(true);
    panel_.setStatus(stopText());
    refresh();
    emit stoppedHere();
}

void PanelDebugger::goOn() {
    if (!stopped_) return;
    stopped_ = false;
    if (battle_) {
        panel_.setStopped(false);
        panel_.setStatus("Running");
        panel_.listing()->setExecutingLine(0);
    }
    emit goingOn();
}

void PanelDebugger::command(DebuggerPanel::Command c) {
    using Command = DebuggerPanel::Command;
    if (!battle_) return;
    if (c == Command::Pause) {
        if (!stopped()) session_.stepStatement();
        return;
    }
    if (!stopped()) return;
    switch (c) {
        case Command::Continue: session_.resume(); break;
        case Command::StepStatement: session_.stepStatement(); break;
        case Command::StepTurn: session_.stepTurn(); break;
        case Command::StepClick: session_.stepClick(); break;
        case Command::Pause: break;
    }
    goOn();
}

bool PanelDebugger::opens(int unit) const { return battle_ && guard_.opens(battle_->program(unit)); }

void PanelDebugger::toggleBreakpoint(int line) {
    const int unit = panel_.chosenUnit();
    if (!battle_ || unit < 1 || unit > battle_->unitCount || !opens(unit)) return;
    // A blank or comment line is never stopped before: the breakpoint goes to the statement after it.
    const int statementLine = statementLineFrom(battle_->program(unit), line);
    for (const Breakpoint& p : session_.breakpoints())
        if (p.unit == unit && (p.line == line || p.line == statementLine)) {
            session_.deleteBreakpoint(p.id);
            panel_.setMessage({});
            refresh();
            return;
        }
    if (statementLine == 0) {
        panel_.setMessage(QString("No statement follows line %1: a breakpoint there would never stop.").arg(line));
        return;
    }
    std::optional<BreakCondition> condition;
    if (!panel_.conditionText().isEmpty()) {
        condition = parseBreakCondition(panel_.conditionText().toStdString());
        if (!condition) {
            panel_.setMessage(QString("\"%1\" is not a condition. %2.").arg(panel_.conditionText(), kConditionHelp));
            return;
        }
    }
    session_.addBreakpoint(unit, statementLine, condition);
    panel_.setMessage({});
    refresh();
}

void PanelDebugger::addWatch(const QString& typed) {
    const QString word = typed.trimmed().toLower();
    if (!battle_ || word.isEmpty()) return;
    if (!readProgramWord(*battle_, 1, word.toStdString())) {
        panel_.setMessage(
            QString("\"%1\" is not a word a program reads: try ~v3, ~h1 or #cur_fuel.").arg(typed.trimmed()));
        return;
    }
    panel_.setMessage({});
    panel_.watchField()->clear();
    if (watches_.contains(word)) return;
    watches_ << word;
    if (stopped()) {
        // The same stop read again: the new watch has no earlier value to differ from.
        for (auto& [unit, reading] : now_) reading = readUnit(*battle_, unit, watches_);
    }
    refresh();
}

void PanelDebugger::chooseUnit(int unit) {
    panel_.chooseUnit(unit);
    refresh();
}

void PanelDebugger::offerPassword() {
    const int unit = panel_.chosenUnit();
    if (!battle_ || !dialogs_ || unit < 1 || unit > battle_->unitCount) return;
    if (!guard_.askToOpen(battle_->program(unit), *dialogs_)) return;
    if (stopped()) {
        now_[unit] = readUnit(*battle_, unit, watches_);
        panel_.setStatus(stopText());  // where the tank stands may show now
    }
    refresh();
}

void PanelDebugger::readUnits() {
    before_ = std::move(now_);
    now_.clear();
    for (int unit = 1; unit <= battle_->unitCount; ++unit)
        if (opens(unit)) now_[unit] = readUnit(*battle_, unit, watches_);
}

QStringList PanelDebugger::tankNames() const {
    if (!battle_) return last_ ? last_->names : QStringList();
    QStringList names;
    for (int unit = 1; unit <= battle_->unitCount; ++unit) names << qs(battle_->unit(unit).name);
    return names;
}

std::optional<QStringList> PanelDebugger::shownProgram(int unit) const {
    if (battle_) return opens(unit) ? std::optional(listedLines(battle_->program(unit))) : std::nullopt;
    if (!last_) return std::nullopt;
    const auto program = last_->programs.find(unit);
    return program == last_->programs.end() ? std::nullopt : std::optional(program->second);
}

void PanelDebugger::refresh() {
    if (!battle_ && !last_) return;
    const QStringList names = tankNames();
    panel_.setUnits(names);
    const int unit = panel_.chosenUnit();
    if (unit < 1 || unit > names.size()) return;
    const std::optional<QStringList> program = shownProgram(unit);
    if (!program) {
        panel_.showGuarded();
        panel_.watchList()->showNote("Password protected");
        return;
    }
    panel_.showProgram(*program);
    QMap<int, QString> marks;
    for (const Breakpoint& p : session_.breakpoints())
        if (p.unit == unit) marks.insert(p.line, p.condition ? qs(p.condition->text()) : QString());
    panel_.listing()->setBreakpoints(marks);
    const auto reading = now_.find(unit);
    const auto before = before_.find(unit);
    const UnitReading* earlier = before == before_.end() ? nullptr : &before->second;
    if (!battle_) {
        // Over: the values as the battle left them, changes marked since its last stop.
        if (reading == now_.end())
            panel_.watchList()->showNote(kBattleOver);
        else
            panel_.watchList()->showReading(reading->second, earlier, QString("%1: its last values").arg(kBattleOver));
        return;
    }
    if (!stopped() || reading == now_.end()) {
        if (!stopped()) panel_.watchList()->showNote("Pause (F6) to read the values");
        return;
    }
    panel_.watchList()->showReading(reading->second, earlier);
    panel_.listing()->setExecutingLine(reading->second.line);
}

QString PanelDebugger::stopText() const {
    if (!pause_ || !battle_) return {};
    const DebugPause& p = *pause_;
    const QString click = QString("click %1").arg(battle_->clickCount);
    // A tank's name carries its number ("#01 Hunter"); a guarded program keeps its line to itself.
    const QString tank = p.unit == 0 ? QString() : qs(battle_->unit(p.unit).name).trimmed();
    const QString at = p.unit == 0 || opens(p.unit) ? QString("%1 line %2").arg(tank).arg(p.line)
                                                    : QString("%1 (password protected)").arg(tank);
    switch (p.reason) {
        case PauseReason::Breakpoint: return QString("Breakpoint %1: %2, %3").arg(p.breakpoint).arg(click, at);
        case PauseReason::Statement: return QString("Stopped: %1, %2").arg(click, at);
        case PauseReason::Turn: return QString("End of %1's turn, %2").arg(tank, click);
        // The click label, the narrative and the trace call a click by the clicks
        // played before it: the count of clicks ended names the click to come.
        case PauseReason::Click:
        case PauseReason::ClickReached: return QString("Before %1: every tank has had its turn").arg(click);
    }
    return {};
}

}  // namespace zentrik::gui
