// The engine as the browser's worker calls it: a handful of calls over the
// game files kept in memory. Files travel as bytes (Uint8Array) both ways, so
// a battle script or a program file arrives byte for byte as the game wrote it.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../../cli/game_setup.h"
#include "../../cli/plain_text.h"
#include "core/host.h"
#include "core/password_host.h"
#include "data/setup_settings.h"
#include "data/startup_settings.h"
#include "language/ai_file.h"
#include "language/colouring.h"
#include "language/program_loader.h"
#include "language/verify.h"
#include "replay/replay_page.h"
#include "replay/script_reader.h"
#include "web_battle.h"

using emscripten::val;

namespace zentrik::web {

namespace {

std::string bytesIn(const val& bytes) { return bytes.as<std::string>(); }

val bytesOut(const std::string& bytes) {
    const val view(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    return val::global("Uint8Array").new_(view);  // a copy: the view dies with `bytes`
}

val textList(const std::vector<std::string>& texts) {
    val list = val::array();
    for (const std::string& t : texts) list.call<void>("push", t);
    return list;
}

// The editor's text as the editor's Save stores it: CR LF line ends, one more at the end.
std::string savedText(const std::string& plain) { return cli::withCrLf(plain) + "\r\n"; }

}  // namespace

// The game files of the program directory in memory, read once.
class WebGame {
public:
    WebGame() {
        Loaded<GameFiles> files = readGameFiles(kProgramDirectory);
        if (files)
            files_ = std::move(*files);
        else
            problem_ = files.error().text();
    }

    // {problem, maps: [titles], startMap, settings: [{name, value, isSwitch}]}.
    val describe() const {
        val out = val::object();
        out.set("problem", problem_);
        if (!files_) return out;
        val maps = val::array();
        for (const MapListEntry& e : files_->mapList) maps.call<void>("push", e.title);
        out.set("maps", maps);
        out.set("startMap", startupMapSelection(files_->loadList).mapTitle);
        const SetupSettings setup = commandLineSettings(files_->blob, {});
        val settings = val::array();
        for (const auto& [name, value] : settingsByName(setup.capture())) {
            val s = val::object();
            s.set("name", name);
            s.set("value", value);
            s.set("isSwitch", switchSettingNamed(name) != nullptr);
            settings.call<void>("push", s);
        }
        out.set("settings", settings);
        return out;
    }

    // The editor's colours by the game's own walk (the desktop editor's
    // Verify colouring): [first, last, colour] byte ranges in the order
    // painted, colour 0 plain, 1 a keyword, 2 a variable, 3 a comment; a later
    // range over the same characters wins.
    val colour(const val& plainText) const {
        std::vector<int> ranges;
        for (const ColouredRange& r : colourText(bytesIn(plainText))) {
            ranges.insert(ranges.end(), {static_cast<int>(r.first), static_cast<int>(r.last), static_cast<int>(r.colour)});
        }
        const val view(emscripten::typed_memory_view(ranges.size(), ranges.data()));
        return val::global("Int32Array").new_(view);
    }

    // Every line a battle would report: [{line, message, statement, text}].
    val verify(const val& plainText) const {
        AiProgram program;
        storeProgramLines({AiLayout::Current, savedText(bytesIn(plainText))}, program);
        const std::vector<std::string> lines(program.lines.begin() + 1, program.lines.end());
        val out = val::array();
        for (const Finding& f : verifyProgram(lines)) {
            val finding = val::object();
            finding.set("line", f.line);
            finding.set("message", f.message);
            finding.set("statement", f.statement);
            finding.set("text", formatFinding(f));
            out.call<void>("push", finding);
        }
        return out;
    }

    // The program file the editor's Save writes for the text.
    val encode(const val& plainText) const { return bytesOut(currentLayoutBytes(savedText(bytesIn(plainText)))); }

    // {text} of a program file, or {message}: the game's "Access denied..."
    // for a guarded file without its password, "Error loading file..." for one
    // that cannot be read.
    val decode(const val& fileBytes, const val& password) const {
        const std::string path = std::string(kProgramDirectory) + "/opened.ai";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const std::string bytes = bytesIn(fileBytes);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        PasswordHost host(password.isString() ? std::optional<std::string>(password.as<std::string>()) : std::nullopt);
        const std::string text = readProgramForEditor(path, host);
        std::remove(path.c_str());
        val out = val::object();
        if (text == kAccessDenied || text == kErrorLoadingFile)
            out.set("message", text);
        else
            out.set("text", bytesOut(text));
        return out;
    }

    // {played, messages, narrative, script, card, results, statements, clicks, seconds}
    // from {programs: [{name, bytes}], armies, map, settings: [[name, value]], seed}.
    val battle(const val& request) const {
        val out = val::object();
        if (!files_) {
            out.set("played", false);
            out.set("messages", textList({problem_}));
            return out;
        }
        BattleRequest r;
        const val programs = request["programs"];
        for (unsigned i = 0; i < programs["length"].as<unsigned>(); ++i)
            r.programs.push_back({programs[i]["name"].as<std::string>(), bytesIn(programs[i]["bytes"])});
        if (request["armies"].isArray()) r.armies = emscripten::vecFromJSArray<int>(request["armies"]);
        if (request["map"].isString()) r.mapTitle = request["map"].as<std::string>();
        const val settings = request["settings"];
        if (settings.isArray())
            for (unsigned i = 0; i < settings["length"].as<unsigned>(); ++i)
                r.settings.emplace_back(settings[i][0].as<std::string>(), settings[i][1].as<std::string>());
        // The seed comes as its decimal text: a JavaScript number cannot hold every 64-bit seed.
        if (request["seed"].isString()) r.seed = std::stoull(request["seed"].as<std::string>());
        const BattleReport report = playBattle(*files_, r);
        out.set("played", report.played);
        out.set("messages", textList(report.messages));
        out.set("narrative", bytesOut(report.narrative));
        out.set("script", bytesOut(report.script));
        out.set("card", bytesOut(report.card));
        out.set("results", report.results);
        out.set("statements", static_cast<double>(report.statements));
        out.set("clicks", report.clicks);
        out.set("seconds", report.seconds);
        return out;
    }

    // {data (the page's JSON), title, problem} of a battle script, or {message} when it holds no battle.
    val replay(const val& scriptBytes) const {
        const BattleScript script = readBattleScript(bytesIn(scriptBytes));
        val out = val::object();
        if (!script.headerRead) {
            out.set("message", notBattleScript(script));
            return out;
        }
        out.set("data", replayPageData(script));
        out.set("title", fightersTitle(script));
        return out;
    }

    // The battle's web page, as `zentrik-cli replay-html` writes it.
    val page(const val& scriptBytes, const std::string& title) const {
        const BattleScript script = readBattleScript(bytesIn(scriptBytes));
        if (!script.headerRead) return val::null();
        return bytesOut(makeReplayPage(script, title.empty() ? fightersTitle(script) : title));
    }

private:
    std::optional<GameFiles> files_;
    std::string problem_;
};

}  // namespace zentrik::web

EMSCRIPTEN_BINDINGS(zentrik) {
    using zentrik::web::WebGame;
    emscripten::class_<WebGame>("WebGame")
        .constructor<>()
        .function("describe", &WebGame::describe)
        .function("colour", &WebGame::colour)
        .function("verify", &WebGame::verify)
        .function("encode", &WebGame::encode)
        .function("decode", &WebGame::decode)
        .function("battle", &WebGame::battle)
        .function("replay", &WebGame::replay)
        .function("page", &WebGame::page);
}
