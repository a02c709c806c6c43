#pragma once
// The replay of one battle script: the records cut into clicks at the click
// marks, the state of the battle after any click, the deaths for the
// timeline and the event log in words. Snapshots of the state are kept every
// few clicks, so any click, forwards or backwards, is a snapshot copy and a
// short replay away. The records are kept packed (eight bytes each) and the
// snapshots sparse, so a script of tens of megabytes is held in a few times
// its size.
//
// Steps number the moments the viewer can show: step 0 is the battle before
// its first click, step n the battle after click n; a script whose records go
// on after its last click mark has one more step for them (the final scores
// after the battle, or a click cut short by damage).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle_state.h"
#include "event_text.h"

namespace zentq3d {

enum class StepKind { Start, Click, Ending, Partial };

struct DeathMark {
    int step;
    int unit;
};

// One entry of the event log as it is kept: where it is, and not yet in words.
struct LogMark {
    std::int32_t step;
    std::uint32_t event;  // index of the record
    std::int8_t unit;
    bool routine;  // a move, turn or scan
};

struct LogEntry {
    int step;
    std::size_t event;  // index of the record
    int unit;
    bool routine;
    std::string text;  // what the unit did, to follow its name
};

class ScriptModel {
public:
    ScriptModel() = default;
    static ScriptModel fromText(std::string_view text);

    // False when not even the header could be read: there is nothing to show.
    bool playable() const { return !snapshots_.empty(); }
    // What is wrong with the script in words, or empty when it read cleanly to the battle's end.
    std::string problem() const;
    const zentrik::ScriptHeader& header() const { return header_; }
    const UnitNames& names() const { return names_; }

    int lastStep() const { return static_cast<int>(stepEnds_.size()) - 1; }
    int clickCount() const { return clicks_; }
    StepKind kindOf(int step) const;
    std::string stepLabel(int step) const;
    // The records of a step: [first, second).
    std::pair<std::size_t, std::size_t> eventsOf(int step) const;
    zentrik::ScriptEvent event(std::size_t index) const;
    std::size_t eventCount() const { return events_.size(); }

    // The battle after `step` (clamped to the steps there are).
    BattleState stateAt(int step) const;
    // Moves a battle standing after step - 1 on to after `step`.
    void replayStep(BattleState& state, int step) const;

    const std::vector<DeathMark>& deaths() const { return deaths_; }
    // The damage that destroys a unit in this battle, as its deaths show it
    // (the script does not name it): the least a destroyed unit had taken, or
    // past the most any unit took when none was destroyed.
    long damageLimit() const { return damageLimit_; }
    // The event log: what each unit did, in record order. The entries are
    // put in words when asked for (a long battle has hundreds of thousands).
    class Log {
    public:
        explicit Log(const ScriptModel& m) : m_(m) {}
        std::size_t size() const { return m_.log_.size(); }
        bool empty() const { return m_.log_.empty(); }
        LogEntry operator[](std::size_t i) const { return m_.logEntry(i); }
        LogEntry back() const { return m_.logEntry(size() - 1); }
        struct Iterator {
            const ScriptModel* m;
            std::size_t i;
            LogEntry operator*() const { return m->logEntry(i); }
            Iterator& operator++() {
                ++i;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return i != other.i; }
        };
        Iterator begin() const { return {&m_, 0}; }
        Iterator end() const { return {&m_, size()}; }

    private:
        const ScriptModel& m_;
    };
    Log log() const { return Log(*this); }
    const std::vector<LogMark>& logMarks() const { return log_; }
    LogEntry logEntry(std::size_t index) const;
    // The step of the unit's next entry in the log after `afterStep`, leaving
    // out moves, turns and scans; -1 when there is none.
    int nextEventStep(int unit, int afterStep) const;

private:
    // One record as the script holds it: the column field is two characters
    // wide, so it fits a byte; the numbers the battle writes are 16-bit.
    struct PackedEvent {
        std::int32_t py;
        std::int8_t px;
        std::int8_t puppetId;  // -1 for any number that is no unit's
        char type, action;
    };
    static PackedEvent pack(const zentrik::ScriptEvent& e);
    void build();

    zentrik::ScriptHeader header_;
    std::vector<PackedEvent> events_;
    bool headerRead_ = false;
    bool complete_ = true;
    std::size_t badLine_ = 0;
    std::string error_;
    int snapshotEvery_ = 32;
    UnitNames names_;
    std::vector<std::size_t> stepEnds_;  // records of step s end before stepEnds_[s]
    int clicks_ = 0;
    bool ending_ = false;  // the last step holds the final scores
    std::vector<BattleState> snapshots_;  // the state after every snapshotEvery_-th step
    std::vector<DeathMark> deaths_;
    long damageLimit_ = 0;
    std::vector<LogMark> log_;
};

}  // namespace zentq3d
