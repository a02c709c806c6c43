#include "language/verify.h"

#include <algorithm>

#include "core/battle.h"
#include "language/command_set.h"
#include "language/control_statements.h"
#include "language/literal_cycle.h"
#include "util/text_util.h"

namespace zentrik {

namespace {

constexpr int kUnit = 1;

// A battle of one unit that only prepares its program's statements.
class ScratchBattle {
public:
    explicit ScratchBattle(const std::vector<std::string>& lines) : battle(params, host, {}, 0) {
        battle.currentUnit = kUnit;
        AiProgram& program = battle.program(kUnit);
        const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(kMaxProgramLines));
        for (std::size_t i = 0; i < count; ++i) program.setLine(static_cast<int>(i + 1), lines[i]);
    }
    GameParameters params;
    Host host;
    Battle battle;
};

class Verifier {
public:
    explicit Verifier(const std::vector<std::string>& lines) : scratch_(lines) {}

    ProgramCheck run() {
        Battle& b = scratch_.battle;
        ProgramState& p = b.cur().program;
        std::string raw;
        int previous = 0;
        while (fetchStatement(b, raw)) {
            const int line = p.programCounter;
            if (line <= previous) break;  // the program has started over at its first line
            previous = line;
            p.programCounter = static_cast<int16_t>(line + 1);
            checkStatement(line, raw);
        }
        // The program ends with these blocks still open: only the wrap back to
        // its first line closes them, so their statements never run as written.
        for (const auto& [line, statement] : openBlocks_) add(line, "IF block never closed (no END IF)", statement);
        return {std::move(findings_), std::move(jumps_)};
    }

private:
    void add(int line, std::string message, std::string statement) {
        Finding f{line, std::move(message), std::move(statement)};
        for (const Finding& g : findings_)
            if (g.line == f.line && g.message == f.message && g.statement == f.statement) return;
        findings_.push_back(std::move(f));
    }

    void addJump(int line, std::string label, int target, bool gosub) {
        for (const Jump& j : jumps_)
            if (j.line == line && j.label == label && j.gosub == gosub) return;
        jumps_.push_back({line, std::move(label), target, gosub});
    }

    const std::string& programLine(int n) { return scratch_.battle.program(kUnit).line(n); }

    // A goto or gosub: the label line it jumps to (0 when missing), reported when missing.
    int jumpTarget(int line, const std::string& raw, const std::string& statement) {
        const bool isGoto = startsWith(statement, "goto");
        if (!isGoto && !startsWith(statement, "gosub")) return 0;
        if (contains(raw, "~") || contains(raw, "#")) return 0;  // a label held in a variable
        const std::string label = mid(statement, isGoto ? 6 : 7);
        const int target = findLabel(scratch_.battle, kUnit, label);
        addJump(line, trimBlanks(label), target, !isGoto);
        if (target == 0) add(line, isGoto ? "goto to a missing label" : "gosub to a missing label", statement);
        return target;
    }

    void checkStatement(int line, const std::string& raw) {
        Battle& b = scratch_.battle;
        b.turn.statementStatus = kNotRecognised;
        std::string working = raw;
        try {
            prepareStatement(b, working);
        } catch (const StatementFailure& e) {
            add(line, e.what(), trimBlanks(raw));
            return;
        }
        followOpenBlocks(line, raw);
        const std::string statement = toLower(trimBlanks(working));
        for (const DispatchOutcome& o : dispatchOutcomes(statement, b.turn.statementStatus)) {
            const int target = jumpTarget(line, raw, o.statement);
            const int next = target != 0 ? target : line + 1;
            switch (endOfStatementStatus(o.status, o.statement, programLine(next))) {
                case kNotRecognised: add(line, "Unrecognized command", o.statement); break;
                case kIfWithoutThen: add(line, "IF statement missing THEN", o.statement); break;
                case kAdvancedIfWithoutValue:
                    add(next, "Advanced IF statement missing VALUE keyword", trimBlanks(programLine(next)));
                    break;
                default: break;
            }
        }
    }

    // The IF blocks open after this line, as the battle's block depth says:
    // a header opens one, END IF closes one, a label line closes them all.
    void followOpenBlocks(int line, const std::string& raw) {
        const auto depth = static_cast<std::size_t>(std::max<int>(scratch_.battle.cur().program.ifDepth, 0));
        if (depth > openBlocks_.size()) openBlocks_.emplace_back(line, trimBlanks(raw));
        if (depth < openBlocks_.size()) openBlocks_.resize(depth);
    }

    ScratchBattle scratch_;
    std::vector<Finding> findings_;
    std::vector<Jump> jumps_;
    std::vector<std::pair<int, std::string>> openBlocks_;
};

}  // namespace

std::vector<Finding> verifyProgram(const std::vector<std::string>& lines) { return Verifier(lines).run().findings; }

ProgramCheck checkProgram(const std::vector<std::string>& lines) { return Verifier(lines).run(); }

std::string formatFinding(const Finding& f) { return std::to_string(f.line) + ": " + f.message + ": " + f.statement; }

}  // namespace zentrik
