/*
 * Reads a battle script text: a fixed sequence of header sections up to "[BATTLE]", then one event
 * record per line. LineCursor splits the lines and counts them for error reports, parseEvent reads
 * a single record, and readBattleScript hands each good record to a callback. On the first fault
 * it stops and records the line and the reason, keeping everything read before it.
 */
#include "replay/script_reader.h"

#include <charconv>
#include <cstdlib>

#include "util/text_util.h"

namespace zentrik {

namespace {

class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    // Splits on \n and drops one trailing \r. A text that ends in \n yields no extra empty line,
    // because pos_ then reaches the size.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        ended_ = end < text_.size();
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            // A line ending in \r counts as ended even at the very end of the text.
            ended_ = true;
        }
        pos_ = end + 1;
        // Lines are counted from 1; this is the number fail reports.
        ++number_;
        return true;
    }
    std::size_t number() const { return number_; }
    // False when the last line read stopped without its line end.
    bool ended() const { return ended_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
    bool ended_ = true;
};

template <typename T>
bool parseNumber(std::string_view s, T& out) {
    std::string t = trimBlanks(s);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars must consume the whole trimmed text, so "7x" and "+7" are both refused.
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool parseDouble(std::string_view s, double& out) {
    std::string t = trimBlanks(s);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtod also accepts forms such as "inf" and "nan", so header positions can come back
    // non-finite.
    out = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size();
}

}  // namespace

bool parseEvent(std::string_view line, ScriptEvent& e) {
    // type, blank, id, blank, action, blank, px in 2 characters, blank, py
    if (line.size() < 10 || line[1] != ' ') return false;
    // Example: in "C 3 F 12 7", idEnd is 3 and the action is at 4. px is "12" at 6-7, a blank sits
    // at 8, and py is "7" from 9 on; a one-digit px is padded with a blank.
    std::size_t idEnd = line.find(' ', 2);
    if (idEnd == std::string_view::npos || idEnd + 6 > line.size()) return false;
    if (line[idEnd + 2] != ' ') return false;
    ScriptEvent r;
    r.type = line[0];
    r.action = line[idEnd + 1];
    if (!parseNumber(line.substr(2, idEnd - 2), r.puppetId)) return false;
    if (!parseNumber(line.substr(idEnd + 3, 2), r.px)) return false;
    if (line[idEnd + 5] != ' ' || !parseNumber(line.substr(idEnd + 6), r.py)) return false;
    if (r.type < 'A' || r.type > 'Z' || r.action < 'A' || r.action > 'Z') return false;
    // e is written only after every check has passed.
    e = r;
    return true;
}

BattleScript readBattleScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    // Records read before a failure are kept, because the vector is moved into the result whatever
    // the outcome.
    BattleScript s = readBattleScript(text, [&events](const ScriptEvent& e) { events.push_back(e); });
    s.events = std::move(events);
    return s;
}

BattleScript readBattleScript(std::string_view text, const std::function<void(const ScriptEvent&)>& onEvent) {
    BattleScript s;
    LineCursor c(text);
    std::string_view line;
    // Returns a copy of s, so every header field read earlier stays in the result along with the
    // failing line's number.
    auto fail = [&s, &c](const std::string& why) {
        s.complete = false;
        s.badLine = c.number();
        s.error = why;
        return s;
    };
    auto expect = [&](std::string_view want) { return c.next(line) && line == want; };
    auto numberLine = [&](auto& out) { return c.next(line) && parseNumber(line, out); };

    if (!expect("3D Battle Script File")) return fail("not a battle script");
    if (!expect("[MAP]") || !c.next(line)) return fail("missing [MAP]");
    s.header.mapFile = std::string(line);
    for (;;) {
        if (!c.next(line)) return fail("missing [NODE]");
        if (line == "[NODE]") break;
        s.header.mapRows.emplace_back(line);
    }
    int enabled = 0;
    if (!numberLine(s.header.nodeX) || !numberLine(s.header.nodeY) || !numberLine(enabled)) return fail("bad [NODE]");
    s.header.nodeEnabled = enabled != 0;
    if (!expect("[ACTIVATE]")) return fail("missing [ACTIVATE]");
    for (int k = 0; k < 10; ++k) {
        int on = 0;
        if (!numberLine(on)) return fail("bad [ACTIVATE]");
        // unitCount is the highest active slot plus one, not the number of active slots: flags 1,
        // 0, 1 followed by zeros give 3.
        if (on) s.header.unitCount = k + 1;
    }
    if (!expect("[NAMES]")) return fail("missing [NAMES]");
    for (std::string& n : s.header.names) {
        if (!c.next(line)) return fail("bad [NAMES]");
        n = std::string(line);
    }
    if (!expect("[HEADING]")) return fail("missing [HEADING]");
    for (int& h : s.header.headings)
        if (!numberLine(h)) return fail("bad [HEADING]");
    if (!expect("[X]")) return fail("missing [X]");
    for (double& v : s.header.columns)
        if (!c.next(line) || !parseDouble(line, v)) return fail("bad [X]");
    if (!expect("[Y]")) return fail("missing [Y]");
    for (double& v : s.header.rows)
        if (!c.next(line) || !parseDouble(line, v)) return fail("bad [Y]");
    if (!expect("[SETTINGS]")) return fail("missing [SETTINGS]");
    for (int i = 0; i < 4; ++i)
        if (!c.next(line)) return fail("bad [SETTINGS]");
    if (!c.next(line)) return fail("bad [SETTINGS]");
    s.header.backdrop = std::string(line);
    // Any lines between the backdrop and "[ARMY]" are passed over.
    for (;;) {
        if (!c.next(line)) return fail("missing [ARMY]");
        if (line == "[ARMY]") break;
    }
    for (int& a : s.header.armies)
        if (!numberLine(a)) return fail("bad [ARMY]");
    if (!expect("[BATTLE]")) return fail("missing [BATTLE]");
    // Set only once the whole header has been read, so a later failure still leaves a usable
    // header.
    s.headerRead = true;
    while (c.next(line)) {
        if (line.empty() && c.number() > 0) {
            // A trailing empty line ends the script cleanly.
            std::string_view rest;
            // An empty line is accepted only as the last line; any line after it makes the script
            // fail.
            if (!c.next(rest)) break;
            return fail("damaged record");
        }
        ScriptEvent e;
        if (!parseEvent(line, e)) return fail("damaged record");
        // Every record ends with its line end: one without it was cut off
        // and may have lost digits.
        if (!c.ended()) return fail("record cut off");
        onEvent(e);
    }
    return s;
}

}  // namespace zentrik
