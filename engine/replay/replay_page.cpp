/*
 * Builds the single-file web page of a battle from a script read by readBattleScript.
 * replayPageData gathers the header, the code names and the packed records into JSON.
 * makeReplayPage escapes the title and places both into the page frame with fillFrame.
 * exportReplayPage reads a script file, refuses one whose header did not read, picks a title and
 * writes the page; a damaged body is reported but still written.
 */
#include "replay/replay_page.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "util/text_file.h"
#include "util/text_util.h"
#include "replay/page_template.h"
#include "replay/recordings.h"
#include "replay/record_codes.h"
#include "replay/record_stream.h"
#include "util/json_writer.h"

namespace zentrik {

namespace {

// Escapes the five characters that can open markup or end an attribute, so a title shows as plain
// text.
std::string htmlText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The start cell of a unit from the header's unrounded quotient; a damaged
// header cannot throw a unit far off the arena.
int startCell(double quotient) {
    // The reader's strtod accepts "inf" and "nan", which arrive here as non-finite values and go
    // to cell 0; huge values are clamped to ±1000 before rounding.
    if (!std::isfinite(quotient)) return 0;
    return static_cast<int>(roundHalfEven(std::clamp(quotient, -1000.0, 1000.0)));
}

std::string problemOf(const BattleScript& script) {
    // For a complete script this is empty, and the empty text goes into the data as "problem".
    if (script.complete) return {};
    return "The script is damaged at line " + std::to_string(script.badLine) + " (" + script.error +
           "): the replay stops at its last good record.";
}

}  // namespace

std::string replayPageData(const BattleScript& script) {
    const ScriptHeader& h = script.header;
    const PackedRecords packed = packRecords(script.events);
    Json units = Json::array();
    // Every entry of names goes in, not only the first unitCount; the page gets unitCount as a
    // separate field.
    for (std::size_t k = 0; k < h.names.size(); ++k)
        units.push_back({{"name", jsonFromBytes(h.names[k])},
                         {"army", h.armies[k]},
                         {"heading", h.headings[k]},
                         {"column", startCell(h.columns[k])},
                         {"row", startCell(h.rows[k])}});
    Json codes = Json::object();
    // The page looks up record letters by these camel-case names instead of carrying the letters
    // itself.
    for (const record::NamedCode& c : record::kNamedCodes)
        codes[jsonFromBytes(c.name)] = jsonFromBytes(std::string{c.code.type, c.code.action});
    Json rows = Json::array();
    for (const std::string& row : h.mapRows) rows.push_back(jsonFromBytes(row));
    // A kind's position in this list is what the stream's first number yields when divided by
    // "slots": 35 with 16 slots is kind 2, unit 3.
    Json kinds = Json::array();
    for (const std::string& kind : packed.kinds) kinds.push_back(jsonFromBytes(kind));
    const Json data = {{"map", jsonFromBytes(h.mapFile)},
                       {"rows", rows},
                       {"node", {h.nodeX, h.nodeY, h.nodeEnabled ? 1 : 0}},
                       {"backdrop", jsonFromBytes(h.backdrop)},
                       {"unitCount", h.unitCount},
                       {"units", units},
                       {"complete", script.complete},
                       {"problem", jsonFromBytes(problemOf(script))},
                       {"codes", codes},
                       {"kinds", kinds},
                       {"slots", kPackedUnitSlots},
                       {"count", packed.records},
                       {"records", toBase64(packed.bytes)}};
    return writeJson(data, {.codes = JsonCodes::InPage});
}

namespace {

// Fills the frame's places ("{{title}}" and the like) once each, in one pass:
// what goes in is never searched again.
std::string fillFrame(std::string_view frame, std::string_view title, const std::string& data) {
    const std::pair<std::string_view, std::string_view> places[] = {
        {"{{title}}", title},          {"{{view}}", page::kView}, {"{{style}}", page::kStyle},
        {"{{script}}", page::kScript}, {"{{data}}", data}};
    std::string out;
    std::size_t at = 0;
    // Example: "<h1>{{title}}</h1>" with title "A" gives "<h1>A</h1>"; the text after the last
    // "{{" is appended after the loop.
    while (at < frame.size()) {
        const std::size_t open = frame.find("{{", at);
        if (open == std::string_view::npos) break;
        out.append(frame.substr(at, open - at));
        at = open;
        bool filled = false;
        for (const auto& [place, text] : places) {
            if (frame.substr(open).starts_with(place)) {
                out.append(text);
                at = open + place.size();
                filled = true;
                break;
            }
        }
        // An unknown "{{" is copied as it stands and the scan moves two characters on, so "{{x}}"
        // stays in the page.
        if (!filled) {
            out += "{{";
            at = open + 2;
        }
    }
    out.append(frame.substr(std::min(at, frame.size())));
    return out;
}

}  // namespace

std::string makeReplayPage(const BattleScript& script, std::string_view title) {
    // Only the title is HTML-escaped here; the data goes in exactly as writeJson produced it for a
    // page.
    return fillFrame(page::kFrame, htmlText(title), replayPageData(script));
}

std::string notBattleScript(const BattleScript& script) {
    return "not a battle script (" + script.error + " at line " + std::to_string(script.badLine) + ")";
}

std::string fightersTitle(const BattleScript& script) {
    std::string title;
    const ScriptHeader& h = script.header;
    for (int k = 0; k < h.unitCount && k < static_cast<int>(h.names.size()); ++k) {
        // A roster name is the slot's number and the program's file name ("01 hunter").
        std::string name = trimBlanks(h.names[static_cast<std::size_t>(k)]);
        // Drops a leading two-character number and its blank, so "01 hunter" becomes "hunter"; a
        // trimmed name of three characters or fewer is kept whole.
        if (name.size() > 3 && name[2] == ' ') name.erase(0, 3);
        if (name.empty()) continue;
        // Example: "01 hunter" and "02 sniper" give "hunter vs sniper". Names that trim to nothing
        // are skipped, and if none remain the title is "Battle".
        title += (title.empty() ? "" : " vs ") + name;
    }
    return title.empty() ? "Battle" : title;
}

std::string replayPageTitle(const BattleScript& script, const std::filesystem::path& scriptPath) {
    const std::string name = scriptPath.stem().string();
    // Only the stem is compared, and case counts: "3DBattle.dat" gets the fighters, while "Last
    // Battle Completed.r3d" gets "Last Battle Completed".
    return name == std::filesystem::path(kBattleScriptFile).stem().string() ? fightersTitle(script) : name;
}

ReplayPageExport exportReplayPage(const std::filesystem::path& scriptPath, const std::filesystem::path& pagePath,
                                  std::string_view title) {
    const std::optional<std::string> text = readTextFile(scriptPath);
    if (!text) return {false, scriptPath.string() + ": the battle script cannot be read"};
    const BattleScript script = readBattleScript(*text);
    // A script that failed inside its header gives no page. One that failed later still has
    // headerRead set and keeps its good records.
    if (!script.headerRead)
        return {false, scriptPath.string() + ": " + notBattleScript(script)};
    const std::string name = title.empty() ? replayPageTitle(script, scriptPath) : std::string(title);
    if (!writeFileAtomically(pagePath, makeReplayPage(script, name)))
        return {false, pagePath.string() + ": the page cannot be written"};
    // A damaged body still counts as written; the message then carries the problem after the
    // script's path.
    return {true, script.complete ? std::string() : scriptPath.string() + ": " + problemOf(script)};
}

}  // namespace zentrik
