#include "language/prepared_cycle.h"

#include "core/battle.h"
#include "language/command.h"
#include "language/command_set.h"
#include "language/literal_cycle.h"
#include "language/prepared_fetch.h"
#include "language/prepared_program.h"
#include "language/statement_plan.h"
#include "language/statement_text.h"
#include "language/statement_words.h"
#include "language/unit_turn.h"

namespace zentrik {

namespace {

constexpr std::size_t kFirstComparedWord = kFirstReadToken;  // "if value" a op b: words 3 to 5

class PreparedCycle final : public StatementCycle {
public:
    CycleKind kind() const override { return CycleKind::Prepared; }
    void runTurn(Battle& b) override { runUnitTurnOn(b, *this); }
    void executeStatement(Battle& b) override { executeStatementOn(b, *this); }

    Fetched fetch(Battle& b) { return fetchPrepared(b, prepared_) ? Fetched::Statement : fetchLiterally(b); }

    void dispatch(Battle& b) {
        // Only the words a later statement may read ("if value" words 3 to 5) need clearing.
        clearTokens(b.turn, true);
        try {
            // No command rewrites the statement without ending the pass, so its
            // plan holds for the whole pass.
            const StatementPlan& plan = currentPlan(b);
            if (plan.complete)
                dispatchByPlan(b, plan);
            else
                dispatchEveryCommand(b);
        } catch (const StatementEnded&) {}
    }

    void finishStatement(Battle& b) {
        const StatementPlan* plan = finalPlan(b);
        if (plan == nullptr || plan->namesWeapon) carryOutWeaponCommand(b);
        const int pc = b.cur().program.programCounter;
        const bool onProgram = pc >= 1 && pc <= kMaxProgramLines;
        PreparedProgram& program = programOf(b);
        const bool nextLacksValue = onProgram && program.lacksValue(pc);
        int16_t& status = b.turn.statementStatus;
        if (plan != nullptr && status >= 0 && status < static_cast<int16_t>(plan->endStatus.size())) {
            const int16_t withoutValue = plan->endsRecognised ? kRecognised : kAdvancedIfWithoutValue;
            status = nextLacksValue ? withoutValue : plan->endStatus[static_cast<std::size_t>(status)];
            return;
        }
        status = statusAtEnd(status, b.turn.currentStatement, nextLacksValue);
    }

    // The label is looked up in the prepared program's table of labels.
    int labelLine(Battle& b, std::string_view label) override { return programOf(b).jumpLine(label); }

    void startOfBattle() override { prepared_ = PreparedPrograms{}; }

private:
    PreparedProgram& programOf(Battle& b) {
        PreparedProgram& program = prepared_.units[static_cast<std::size_t>(b.currentUnit)];
        program.sync(b.program(b.currentUnit));
        return program;
    }

    // The plan of the statement as the passes leave it: that of the last pass,
    // as no command changes the statement without another pass.
    const StatementPlan* finalPlan(const Battle& b) const {
        const PlanRef& last = prepared_.last;
        return prepared_.plans.holds(last) && last.plan->text.size() == b.turn.currentStatement.size() ? last.plan
                                                                                                       : nullptr;
    }

    // The plan of the statement about to be dispatched: the one the fetch or the
    // last pass pointed to, or the one the table holds, or a new one. The place
    // that pointed to it learns where it is.
    const StatementPlan& currentPlan(Battle& b) {
        PreparedPrograms& pp = prepared_;
        const std::string& s = b.turn.currentStatement;
        const PlanHint hint = pp.next;
        pp.next.forget();
        PlanRef* owner = hint.owner;
        uint64_t hash = 0;
        const bool exact = hint.exact && pp.plans.holds(hint.ref) && hint.ref.plan->text.size() == s.size();
        const StatementPlan* plan = exact ? hint.ref.plan : pp.plans.find(s, hint.ref, hash);
        if (plan == nullptr) {
            const uint32_t generation = pp.plans.generation();
            StatementPlan& fresh = pp.plans.add(s, hash);
            buildPlan(fresh);
            plan = &fresh;
            if (pp.plans.generation() != generation) owner = nullptr;  // it may have gone with the old plans
        }
        if (owner != nullptr) *owner = pp.plans.refer(*plan);
        pp.last = pp.plans.refer(*plan);
        return *plan;
    }

    // The statement goes on as the step's tail or rewrite, whose plan `next` may know.
    void passOn(const StatementPlan::Step& step) { prepared_.next.point(step.next, true); }

    // One pass by the plan: only the commands the statement matches are tried;
    // what reads only the text was worked out when the plan was made.
    void dispatchByPlan(Battle& b, const StatementPlan& plan) {
        TurnState& t = b.turn;
        for (std::size_t i = 0; i < plan.stepCount; ++i) {
            const StatementPlan::Step& step = plan.steps[i];
            const Command& c = *step.command;
            if (step.recognised) t.statementStatus = kRecognised;
            if (c.kind == Command::Kind::Condition) {
                bool held;
                if (step.holds >= 0) {
                    // The words go to the token list as "if value" cuts them; when
                    // it holds, the next pass empties them again at once.
                    held = step.holds == 1;
                    for (std::size_t w = 0; !held && w < plan.comparedWords.size(); ++w)
                        t.tokens[kFirstComparedWord + w].assign(plan.text, plan.comparedWords[w].first,
                                                                plan.comparedWords[w].second);
                    t.tokenCount = plan.wordCount;
                } else {
                    held = c.holds(b, t.currentStatement);
                }
                if (!held) continue;
                conditionMet(b, step.tailFrom, step.tailLength);
                passOn(step);
                return;
            }
            if (step.outcome.kind != TextOutcome::Kind::Unknown) {
                if (!carryOutTextOutcome(b, step.outcome)) continue;
                passOn(step);
                return;
            }
            c.act(b);
            if (t.anotherPass) return;
        }
    }

    PreparedPrograms prepared_;
};

}  // namespace

std::unique_ptr<StatementCycle> makePreparedCycle() { return std::make_unique<PreparedCycle>(); }

}  // namespace zentrik
