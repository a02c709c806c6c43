#include "runs/tournament.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <memory>

#include "core/battle.h"
#include "replay/battle_card.h"
#include "core/battle_driver.h"
#include "runs/battle_run_seeds.h"
#include "runs/battle_run_setup.h"
#include "util/text_util.h"
#include "util/text_file.h"
#include "replay/recordings.h"

namespace zentrik {

namespace {

// Battles set up ahead of the one being waited for, per thread.
constexpr int kBattlesAheadPerJob = 4;

// One battle of the tournament from its start until the list takes its winners.
struct TournamentBattle {
    std::unique_ptr<Battle> battle;
    StartOutcome outcome = StartOutcome::Completed;
};

// The run of battles: starts every battle whose group is known, takes the
// finished ones back in battle order and appends their winners to the lead
// battle's list, until a group has fewer than two files or the run ends early.
class Tournament {
public:
    Tournament(Battle& lead, const TournamentOptions& o, TournamentOutcome& outcome)
        : lead_(lead),
          o_(o),
          outcome_(outcome),
          group_(std::clamp(o.groupSize, 1, kRosterSlots)),
          leftAfterLastOut_(lead.nextWinner - 1) {}

    void play() {
        playBattles();
        // Set once no battle is being set up from the lead any more.
        if (cancelled_) lead_.settings.tournamentOptions = false;
    }

private:
    void playBattles() {
        BattleJobs jobs(o_.jobs, lead_.host, o_.progress);
        const int ahead = kBattlesAheadPerJob * std::max(o_.jobs, 1);
        bool lastGroupFound = false;
        for (;;) {
            while (!lastGroupFound && started_ - delivered_ < ahead) {
                const int first = started_ * group_ + 1;
                // The group is known once its files are in the list, or once no
                // battle before it can add any more.
                if (first + group_ - 1 >= lead_.nextWinner && started_ != delivered_) break;
                if (trimBlanks(entry(first + 1)).empty()) {
                    lastGroupFound = true;
                    break;
                }
                start(jobs, first);
            }
            jobs.setTotal(started_ + battlesStillAhead());
            if (delivered_ == started_) return;
            jobs.finish(delivered_);
            std::unique_ptr<TournamentBattle> done = std::move(playing_.front());
            playing_.pop_front();
            if (!hand(*done, ++delivered_)) return;
        }
    }

    // Entry i of the list, 1-based; past its end, empty.
    std::string entry(int i) const { return i < lead_.nextWinner ? lead_.winners[static_cast<std::size_t>(i)] : ""; }

    // A guess for the progress display: every battle still to come adds one winner.
    int battlesStillAhead() const {
        const int waiting = (lead_.nextWinner - 1) - started_ * group_ + (started_ - delivered_);
        return group_ >= 2 && waiting >= 2 ? (waiting - 2) / (group_ - 1) + 1 : 0;
    }

    void start(BattleJobs& jobs, int first) {
        auto t = std::make_unique<TournamentBattle>();
        TournamentBattle& slot = *t;
        const int number = ++started_;
        // The roster is read here: the winners list it comes from grows on this thread.
        std::vector<std::string> files;
        for (int k = 0; k < group_; ++k) files.push_back(entry(first + k));
        jobs.start([this, &slot, number, files](Host& host) -> BattleJobs::Job {
            slot.battle = battleLike(lead_, host, deriveSeed(o_.seed, static_cast<uint64_t>(number)));
            Battle& b = *slot.battle;
            b.settings.battlesRequested = 1;  // a tournament battle is a single battle
            b.tournamentRunning = true;
            b.roster.rosterFile = {};
            b.roster.unitCount = 0;
            for (std::size_t k = 0; k < files.size(); ++k) {
                b.roster.rosterFile[k] = files[k];
                if (!trimBlanks(files[k]).empty()) ++b.roster.unitCount;
            }
            // Side by side the battles keep their scripts until it is their turn to be the last one.
            if (o_.jobs > 1 && b.scriptTarget == ScriptTarget::File) b.scriptTarget = ScriptTarget::Memory;
            return [this, &slot] {
                if (o_.starting) o_.starting(*slot.battle);
                slot.outcome = o_.play ? o_.play(*slot.battle) : startBattle(*slot.battle);
            };
        });
        playing_.push_back(std::move(t));
    }

    void appendWinner(const std::string& file) {
        if (lead_.winners.size() <= static_cast<std::size_t>(lead_.nextWinner))
            lead_.winners.resize(static_cast<std::size_t>(lead_.nextWinner) + 1);
        lead_.winners[static_cast<std::size_t>(lead_.nextWinner++)] = file;
    }

    // The battle script with its card and the last-battle recording, as the battle would have left them.
    void keepScript(const Battle& b) {
        const std::filesystem::path script = lead_.scriptPath.value_or(lead_.home / "3DBattle.dat");
        if (!writeFileAtomically(script, b.script.memoryText())) return;
        writeBattleCard(b, script);          // a card that cannot be written is skipped, as the copy is
        keepLastBattle(lead_.home, script);  // a copy that fails is skipped
    }

    // Hands a finished battle to the tournament; false when the tournament ends with it.
    bool hand(TournamentBattle& t, int number) {
        if (t.outcome == StartOutcome::Quit) {
            outcome_.quit = true;
            lead_.quitRequested = true;
            return false;
        }
        ++outcome_.battles;
        if (t.outcome != StartOutcome::Completed) {
            ++outcome_.failed;
            return !fieldStuck(true);
        }
        const Battle& b = *t.battle;
        for (int w = 1; w < b.nextWinner; ++w) appendWinner(b.winners[static_cast<std::size_t>(w)]);
        lead_.narrative = b.narrative;
        if (b.scriptTarget == ScriptTarget::Memory && lead_.scriptTarget == ScriptTarget::File) keepScript(b);
        if (o_.finished) o_.finished(b, number);
        if (!b.settings.tournamentOptions) {  // the battle was cancelled
            cancelled_ = true;
            return false;
        }
        return !fieldStuck(b.nextWinner - 1 < b.unitCount);
    }

    // Every unit in first place joins the list again, so a battle that all its
    // units win puts nobody out. When every file still in the list has fought
    // such a battle since anyone was last put out, the list can no longer
    // shrink and the tournament would never end: it ends there, and the files
    // left in the list share the win.
    bool fieldStuck(bool someoneOut) {
        const int left = (lead_.nextWinner - 1) - delivered_ * group_;
        if (someoneOut) {
            leftAfterLastOut_ = left;
            battlesWithoutOut_ = 0;
            return false;
        }
        if (++battlesWithoutOut_ * group_ < leftAfterLastOut_) return false;
        outcome_.drawn = true;
        return true;
    }

    Battle& lead_;
    const TournamentOptions& o_;
    TournamentOutcome& outcome_;
    const int group_;
    int started_ = 0;
    int delivered_ = 0;
    int leftAfterLastOut_ = 0;
    int battlesWithoutOut_ = 0;
    bool cancelled_ = false;
    std::deque<std::unique_ptr<TournamentBattle>> playing_;
};

}  // namespace

std::optional<std::vector<std::string>> readTournamentList(const std::filesystem::path& file) {
    const std::optional<std::string> text = readTextFile(file);
    if (!text) return std::nullopt;
    return splitLines(*text);
}

std::string tournamentRecord(std::chrono::system_clock::time_point startedAt) {
    const std::time_t t = std::chrono::system_clock::to_time_t(startedAt);
    const std::tm local = *std::localtime(&t);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%m-%d-%Y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return std::string(date) + "\r\n" + time + "\r\n \r\n";
}

TournamentOutcome runTournament(Battle& lead, const TournamentOptions& o) {
    TournamentOutcome outcome;
    lead.battleNumber = 0;
    if (o.caption) o.caption(kTournamentCaption);
    lead.roster.rosterFile = {};
    lead.roster.unitCount = 0;
    lead.winners.assign(1, std::string());
    lead.nextWinner = 1;
    lead.tournamentBoxTicked = false;  // the box is off on the screen, the tournament options on for the run
    lead.settings.tournamentOptions = true;
    writeFileAtomically(o.record.value_or(lead.home / kTournamentRecordFile), tournamentRecord(o.startedAt));

    if (std::optional<std::vector<std::string>> list = readTournamentList(o.list.value_or(lead.home / kTournamentListFile))) {
        outcome.listRead = true;
        // Each line names its program as the player wrote it, anywhere on the
        // disk; a relative name is read from the program directory like any roster file.
        lead.winners.insert(lead.winners.end(), list->begin(), list->end());
        lead.nextWinner = static_cast<int>(lead.winners.size());
        lead.redo = true;
        lead.tournamentRunning = true;
        Tournament(lead, o, outcome).play();
        if (outcome.quit) return outcome;
    }

    lead.host.showMessage(kTournamentComplete);
    lead.tournamentRunning = false;
    lead.roster.rosterFile = {};
    lead.roster.unitCount = 0;
    lead.settings.tournamentOptions = false;
    lead.tournamentBoxTicked = true;
    if (o.caption) o.caption(kSimulatorCaption);
    return outcome;
}

}  // namespace zentrik
