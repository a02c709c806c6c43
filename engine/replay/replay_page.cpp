#include "replay/replay_page.h"

#include <algorithm>
#include <cmath>

#include "util/json_text.h"
#include "core/numeric.h"
#include "util/text_file.h"
#include "util/text_util.h"
#include "replay/page_template.h"
#include "replay/recordings.h"
#include "replay/record_codes.h"
#include "replay/record_stream.h"

namespace zentrik {

namespace {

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

template <typename Range, typename Write>
std::string jsonArray(const Range& items, Write write) {
    std::string out = "[";
    for (const auto& item : items) {
        if (out.size() > 1) out += ',';
        out += write(item);
    }
    return out + "]";
}

// The start cell of a unit from the header's unrounded quotient; a damaged
// header cannot throw a unit far off the arena.
int startCell(double quotient) {
    if (!std::isfinite(quotient)) return 0;
    return static_cast<int>(roundHalfEven(std::clamp(quotient, -1000.0, 1000.0)));
}

std::string problemOf(const BattleScript& script) {
    if (script.complete) return {};
    return "The script is damaged at line " + std::to_string(script.badLine) + " (" + script.error +
           "): the replay stops at its last good record.";
}

}  // namespace

std::string replayPageData(const BattleScript& script) {
    const ScriptHeader& h = script.header;
    const PackedRecords packed = packRecords(script.events);
    std::string units = "[";
    for (std::size_t k = 0; k < h.names.size(); ++k) {
        if (k > 0) units += ',';
        units += "{\"name\":" + jsonStringInPage(h.names[k]) + ",\"army\":" + std::to_string(h.armies[k]) +
                 ",\"heading\":" + std::to_string(h.headings[k]) + ",\"column\":" +
                 std::to_string(startCell(h.columns[k])) + ",\"row\":" + std::to_string(startCell(h.rows[k])) + "}";
    }
    units += "]";
    std::string codes = "{";
    for (const record::NamedCode& c : record::kNamedCodes) {
        if (codes.size() > 1) codes += ',';
        codes += jsonStringInPage(c.name) + ":" + jsonStringInPage(std::string{c.code.type, c.code.action});
    }
    codes += "}";
    return "{\"map\":" + jsonStringInPage(h.mapFile) + ",\"rows\":" + jsonArray(h.mapRows, jsonStringInPage) +
           ",\"node\":[" + std::to_string(h.nodeX) + "," + std::to_string(h.nodeY) + "," +
           (h.nodeEnabled ? "1" : "0") + "],\"backdrop\":" + jsonStringInPage(h.backdrop) +
           ",\"unitCount\":" + std::to_string(h.unitCount) + ",\"units\":" + units +
           ",\"complete\":" + (script.complete ? "true" : "false") + ",\"problem\":" + jsonStringInPage(problemOf(script)) +
           ",\"codes\":" + codes + ",\"kinds\":" + jsonArray(packed.kinds, jsonStringInPage) +
           ",\"slots\":" + std::to_string(kPackedUnitSlots) + ",\"count\":" + std::to_string(packed.records) +
           ",\"records\":\"" + toBase64(packed.bytes) + "\"}";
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
        if (name.size() > 3 && name[2] == ' ') name.erase(0, 3);
        if (name.empty()) continue;
        title += (title.empty() ? "" : " vs ") + name;
    }
    return title.empty() ? "Battle" : title;
}

std::string replayPageTitle(const BattleScript& script, const std::filesystem::path& scriptPath) {
    const std::string name = scriptPath.stem().string();
    return name == std::filesystem::path(kBattleScriptFile).stem().string() ? fightersTitle(script) : name;
}

ReplayPageExport exportReplayPage(const std::filesystem::path& scriptPath, const std::filesystem::path& pagePath,
                                  std::string_view title) {
    const std::optional<std::string> text = readTextFile(scriptPath);
    if (!text) return {false, scriptPath.string() + ": the battle script cannot be read"};
    const BattleScript script = readBattleScript(*text);
    if (!script.headerRead)
        return {false, scriptPath.string() + ": " + notBattleScript(script)};
    const std::string name = title.empty() ? replayPageTitle(script, scriptPath) : std::string(title);
    if (!writeFileAtomically(pagePath, makeReplayPage(script, name)))
        return {false, pagePath.string() + ": the page cannot be written"};
    return {true, script.complete ? std::string() : scriptPath.string() + ": " + problemOf(script)};
}

}  // namespace zentrik
