// The language server driven over its standard input and output as an editor
// drives it: every feature on small programs, Verify's findings against
// `zentrik-cli verify`, and the protocol's rough edges.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lsp/json_match.h"
#include "lsp/server_process.h"

namespace zentrik::test {
namespace {

using nlohmann::json;

constexpr const char* kUri = "file:///tmp/program.txt";

// A program that jumps, calls and colours.
constexpr const char* kHunter =
    "start:\n"
    "scan forward\n"
    "if scan found enemy then gosub shoot\n"
    "if value #cur_fuel < 100 then beep\n"
    "goto start\n"
    "shoot:\n"
    "fire weapon ;shoot\n"
    "~vy = 5\n"
    "return\n";

// Builds the parameters of a position request on kUri; both line and character are zero-based, and
// characters count UTF-16 units.
json at(int line, int character) {
    return {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", line}, {"character", character}}}};
}

json range(int fromLine, int fromCharacter, int toLine, int toCharacter) {
    return {{"start", {{"line", fromLine}, {"character", fromCharacter}}},
            {"end", {{"line", toLine}, {"character", toCharacter}}}};
}

// Adds the context that textDocument/references takes; with declaration true, the label's own line
// is among the results.
json withContext(json params, bool declaration) {
    params["context"] = {{"includeDeclaration", declaration}};
    return params;
}

// Each case opens its program, sends one request and checks only part of the result with
// matchesJson, so extra items or fields in a reply never fail a case; an expected null requires a
// null result exactly.
TEST(LspSession, AnswersEveryFeature) {
    // Completion kinds are the protocol's numbers: 14 is keyword, 6 variable and 18 reference.
    // Each expected item may match any item of the reply, so order does not matter.
    const struct {
        const char* name;
        const char* program;
        // "start:" and "shoot:" are six characters with their colons, hence the ranges (0,0)-(0,6)
        // and (5,0)-(5,6). The outline's "shoot" range runs to (9,0), the empty line after
        // kHunter's last line end.
        const char* method;
        json params;
        // Semantic token data come in fives: line delta, start delta, length, type, modifiers. In
        // the colours case, "fire" is 0,0,4,0,0, "weapon" 0,5,6,0,0, and ";shoot" 0,7,6,2,0 at
        // column 12; then "~vy" is 1,0,3,1,0 and "=" 0,4,1,0,0. The emoji line's length 9 counts
        // the emoji as two units.
        json expected;  // part of the result
    } cases[] = {
        {"completion: commands with their arguments, variables, labels",
         kHunter,
         "textDocument/completion",
         at(1, 0),
         {{"items",
           {{{"label", "move forward"}, {"kind", 14}},
            {{"label", "set grenade fuse"}, {"detail", "set grenade fuse 5"}},
            {{"label", "gps scan x 22 y 15"}},
            {{"label", "#cur_fuel"}, {"kind", 6}, {"documentation", {{"value", "fuel left"}}}},
            {{"label", "~v1"}, {"kind", 6}},
            {{"label", "shoot"}, {"kind", 18}}}}}},
        {"hover: a command's help",
         kHunter,
         "textDocument/hover",
         at(6, 2),
         {{"contents", {{"kind", "markdown"}, {"value", "primary weapon"}}}, {"range", range(6, 0, 6, 4)}}},
        {"hover: a system variable's help",
         kHunter,
         "textDocument/hover",
         at(3, 12),
         {{"contents", {{"value", "fuel left"}}}}},
        {"hover: a label has no help", kHunter, "textDocument/hover", at(0, 1), nullptr},
        {"definition of a gosub's label",
         kHunter,
         "textDocument/definition",
         at(2, 30),
         {{"uri", kUri}, {"range", range(5, 0, 5, 6)}}},
        {"definition of a goto's label", kHunter, "textDocument/definition", at(4, 6), {{"range", range(0, 0, 0, 6)}}},
        {"references of a label, with it",
         kHunter,
         "textDocument/references",
         withContext(at(5, 0), true),
         {{{"range", range(5, 0, 5, 6)}}, {{"range", {{"start", {{"line", 2}}}}}}}},
        {"references of a goto's label",
         kHunter,
         "textDocument/references",
         withContext(at(4, 0), false),
         {{{"range", {{"start", {{"line", 4}}}}}}}},
        {"labels as the outline",
         kHunter,
         "textDocument/documentSymbol",
         {{"textDocument", {{"uri", kUri}}}},
         {{{"name", "start"}, {"detail", "label"}, {"selectionRange", range(0, 0, 0, 6)}},
          {{"name", "shoot"}, {"detail", "subroutine"}, {"range", range(5, 0, 9, 0)}}}},
        // keyword 0, variable 1, comment 2; the last word without a line end after it stays plain
        {"colours as the editor's",
         "fire weapon ;shoot\n~vy = 5\nbeep",
         "textDocument/semanticTokens/full",
         {{"textDocument", {{"uri", kUri}}}},
         {{"data", {0, 0, 4, 0, 0, 0, 5, 6, 0, 0, 0, 7, 6, 2, 0, 1, 0, 3, 1, 0, 0, 4, 1, 0, 0}}}},
        {"colours of some lines",
         "beep\nfire weapon\nbeep\n",
         "textDocument/semanticTokens/range",
         {{"textDocument", {{"uri", kUri}}}, {"range", range(1, 0, 1, 3)}},
         {{"data", {1, 0, 4, 0, 0, 0, 5, 6, 0, 0}}}},
        {"a character beyond the basic plane counts two",
         "; \xF0\x9F\x98\x80 note\n",
         "textDocument/semanticTokens/full",
         {{"textDocument", {{"uri", kUri}}}},
         {{"data", {0, 0, 9, 2, 0}}}},
        {"hover past the end", kHunter, "textDocument/hover", at(999, 999), nullptr},
        {"hover past a line's end", kHunter, "textDocument/hover", at(6, 999), nullptr},
        {"definition past the end", kHunter, "textDocument/definition", at(999, 0), nullptr},
        {"completion past the end",
         kHunter,
         "textDocument/completion",
         at(999, 999),
         {{"items", {{{"label", "shoot"}}}}}},
    };
    // One server answers every case in turn, so each case also shows the server still works after
    // the ones before it.
    ServerProcess server;
    server.start();
    // Each case takes a fresh id, which also serves as the document version passed to open.
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.open(kUri, c.program, id);
        server.request(id, c.method, c.params);
        // replyTo sets aside the diagnostics notification the open triggers and reads on to the
        // reply with this id.
        const std::optional<json> reply = server.replyTo(id);
        ASSERT_TRUE(reply) << "no answer";
        // An error reply has no "result", so the case stops here and shows the whole reply.
        ASSERT_TRUE(reply->contains("result")) << reply->dump();
        const json& result = (*reply)["result"];
        EXPECT_TRUE(c.expected.is_null() ? result.is_null() : matchesJson(result, c.expected)) << result.dump();
        // Closing the URI lets the next case reopen it with its own program.
        server.notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
        ++id;
    }
    // finish closes the server's input instead of sending shutdown and exit, so the expected
    // status is 1.
    EXPECT_EQ(server.finish(), 1);  // the input ended without shutdown and exit
}

// Writes the program to a temporary file named after this process's id, runs the CLI's verify on
// it through popen, and reads all of the CLI's standard output; the path is wrapped in single
// quotes for the shell, and the file is removed afterwards.
std::string runVerify(const std::string& program) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lsp_verify_" + std::to_string(getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << program;
    std::string out;
    FILE* pipe = popen((std::string(ZENTRIK_CLI) + " verify '" + file.string() + "'").c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    std::filesystem::remove(file);
    return out;
}

// The findings as `zentrik-cli verify` prints them: "LINE: message: statement".
std::string asVerifyPrints(const json& diagnostics) {
    std::string out;
    for (const json& d : diagnostics)
        if (d["message"].get<std::string>().find("never run") == std::string::npos)
            out += std::to_string(d["range"]["start"]["line"].get<int>() + 1) + ": " + d["message"].get<std::string>() +
                   "\n";
    return out;
}

// Checks each program's published diagnostics twice: against the expected fragments, and, turned
// back into text by asVerifyPrints, against what the CLI prints for the same program.
TEST(LspSession, DiagnosticsAreVerifyFindings) {
    std::string longProgram;
    for (int i = 0; i < 2003; ++i) longProgram += i == 5 ? "jump\n" : "beep\n";
    // Severity is the protocol's number: 1 is error, 2 is warning.
    const struct {
        const char* name;
        std::string program;
        json expected;
    } cases[] = {
        {"every finding",
         "move forwards\nif shield is up beep\nbeep\nif ~v1 > 3 then beep\ngoto nowhere\ngosub elsewhere\n"
         "endif\nIf Shield Is Up Then\nbeep\n",
         {{{"message", "Unrecognized command: move forwards"},
           {"severity", 1},
           {"source", "Verify"},
           {"range", range(0, 0, 0, 13)}},
          {{"message", "IF statement missing THEN: if shield is up beep"}, {"severity", 1}},
          {{"message", "Advanced IF statement missing VALUE keyword: if ~v1 > 3 then beep"},
           {"range", {{"start", {{"line", 3}}}}}},
          {{"message", "goto to a missing label: goto nowhere"}},
          {{"message", "gosub to a missing label: gosub elsewhere"}},
          {{"message", "end if without an open block: endif"}},
          {{"message", "IF block never closed (no END IF): If Shield Is Up Then"}, {"severity", 2}}}},
        {"lines past the last line a program runs",
         longProgram,
         {{{"message", "Unrecognized command: jump"}, {"range", {{"start", {{"line", 5}}}}}},
          {{"message", "lines after line 2001 never run"}, {"severity", 2}, {"range", range(2001, 0, 2003, 0)}}}},
        {"a clean program", "start:\nscan forward\nif scan found enemy then fire weapon\ngoto start\n", json::array()},
    };
    ServerProcess server;
    server.start();
    int version = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.open(kUri, c.program, version++);
        // Reads on, setting aside other messages, until diagnostics for kUri arrive; there is no
        // request id to wait for.
        const std::optional<json> diagnostics = server.diagnosticsOf(kUri);
        ASSERT_TRUE(diagnostics);
        EXPECT_TRUE(matchesJson(*diagnostics, c.expected)) << diagnostics->dump();
        // matchesJson accepts any array as a match for an empty expected array, so a clean program
        // needs this separate emptiness check.
        if (c.expected.empty()) {
            EXPECT_TRUE(diagnostics->empty()) << diagnostics->dump();
        }
        EXPECT_EQ(asVerifyPrints(*diagnostics), runVerify(c.program));
        server.notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
        // After didClose, the server publishes an empty list for the URI, and that is the next
        // diagnostics message read.
        EXPECT_EQ(server.diagnosticsOf(kUri), json::array());  // closing clears them
    }
}

TEST(LspSession, ChangesArriveAsEdits) {
    ServerProcess server;
    server.start();
    server.open(kUri, "; \xF0\x9F\x98\x80 x\nbeep\n");
    EXPECT_EQ(server.diagnosticsOf(kUri), json::array());
    const struct {
        const char* name;
        json changes;
        json expected;
    } cases[] = {
        {"a word replaced",
         {{{"range", range(1, 1, 1, 3)}, {"text", "le"}}},
         {{{"message", "Unrecognized command: blep"}}}},
        {"after a character beyond the basic plane",
         {{{"range", range(0, 5, 0, 6)}, {"text", "y\ngoto z"}}},
         {{{"message", "goto to a missing label: goto z"}, {"range", {{"start", {{"line", 1}}}}}},
          {{"message", "Unrecognized command: blep"}, {"range", {{"start", {{"line", 2}}}}}}}},
        {"two edits in order",
         {{{"range", range(0, 0, 1, 0)}, {"text", ""}}, {{"range", range(0, 5, 0, 6)}, {"text", "y"}}},
         {{{"message", "goto to a missing label: goto y"}, {"range", range(0, 0, 0, 6)}},
          {{"message", "Unrecognized command: blep"}}}},
        {"the whole text", {{{"text", "beep\nbeep\n"}}}, json::array()},
        {"past the end appends",
         {{{"range", range(9, 9, 9, 9)}, {"text", "zap\n"}}},
         {{{"message", "Unrecognized command: zap"}, {"range", {{"start", {{"line", 2}}}}}}}},
    };
    // Versions continue from open's default of 1.
    int version = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.notify("textDocument/didChange",
                      {{"textDocument", {{"uri", kUri}, {"version", version++}}}, {"contentChanges", c.changes}});
        const std::optional<json> diagnostics = server.diagnosticsOf(kUri);
        ASSERT_TRUE(diagnostics);
        EXPECT_TRUE(matchesJson(*diagnostics, c.expected)) << diagnostics->dump();
        // matchesJson only requires each expected finding to appear, so the count check rules out
        // extra findings.
        EXPECT_EQ(diagnostics->size(), c.expected.size()) << diagnostics->dump();
    }
}

// Sends raw bytes, one bad message at a time. Each must get an error reply with a JSON-RPC code
// (-32700 parse error, -32600 invalid request, -32601 method not found, -32602 invalid params),
// and a hover sent afterwards must still get a result.
TEST(LspSession, BadMessagesGetErrorRepliesAndTheServerGoesOn) {
    // Frames a body behind a Content-Length header that counts its bytes.
    const auto framed = [](const std::string& body) {
        return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const struct {
        const char* name;
        std::string bytes;
        json expected;
    } cases[] = {
        {"malformed JSON",
         framed("{\"jsonrpc\": \"2.0\", \"id\": 5, \"method\""),
         {{"id", nullptr}, {"error", {{"code", -32700}}}}},
        {"a header without a length", "Content-Type: x\r\n\r\n", {{"id", nullptr}, {"error", {{"code", -32700}}}}},
        {"a length that is no number", "Content-Length: ten\r\n\r\n", {{"error", {{"code", -32700}}}}},
        {"an unknown method",
         framed(R"({"jsonrpc":"2.0","id":5,"method":"textDocument/rename","params":{}})"),
         {{"id", 5}, {"error", {{"code", -32601}}}}},
        {"no method", framed(R"({"jsonrpc":"2.0","id":5})"), {{"id", 5}, {"error", {{"code", -32600}}}}},
        {"not an object", framed("[1, 2]"), {{"id", nullptr}, {"error", {{"code", -32600}}}}},
        {"a document never opened",
         framed(
             R"({"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///none"},"position":{"line":0,"character":0}}})"),
         {{"id", 5}, {"error", {{"code", -32602}}}}},
        {"parameters of the wrong kind",
         framed(
             R"({"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///tmp/program.txt"},"position":{"line":"one"}}})"),
         {{"id", 5}, {"error", {{"code", -32602}}}}},
        {"initialize twice",
         framed(R"({"jsonrpc":"2.0","id":5,"method":"initialize","params":{}})"),
         {{"id", 5}, {"error", {{"code", -32600}}}}},
    };
    ServerProcess server;
    server.start();
    // Opens kHunter so the follow-up hovers at (6, 0) have a document to answer from; "initialize
    // twice" counts as a second initialize because start() already sent one.
    server.open(kUri, kHunter);
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.writeRaw(c.bytes);
        std::optional<json> reply;
        // Skips messages that carry a method, such as diagnostics notifications, up to the first
        // reply.
        while ((reply = server.next()) && reply->contains("method")) {}  // diagnostics
        ASSERT_TRUE(reply) << "no answer";
        EXPECT_TRUE(matchesJson(*reply, c.expected)) << reply->dump();
        server.request(id, "textDocument/hover", at(6, 0));
        // The id counts up from 100, so each follow-up hover is a distinct request.
        const std::optional<json> after = server.replyTo(id++);
        ASSERT_TRUE(after) << "the server stopped";
        EXPECT_TRUE(after->contains("result"));
    }
}

// Starts four servers, one per part of the life cycle, each in its own scope so its destructor
// kills and reaps it before the next starts.
TEST(LspSession, LifeCycle) {
    {
        SCOPED_TRACE("a request before initialize");
        ServerProcess server;
        // There is no start() here, so the request arrives before initialize and gets -32002, the
        // protocol's server-not-initialized code.
        server.request(1, "textDocument/hover", at(0, 0));
        // value_or(json()) turns a missing reply into null, which fails the match instead of
        // throwing.
        EXPECT_TRUE(matchesJson(server.replyTo(1).value_or(json()), {{"error", {{"code", -32002}}}}));
    }
    {
        SCOPED_TRACE("shutdown, then exit");
        ServerProcess server;
        server.start();
        server.request(1, "shutdown", nullptr);
        // The shutdown reply is compared whole: a null result and nothing more.
        EXPECT_EQ(server.replyTo(1).value_or(json()), json({{"jsonrpc", "2.0"}, {"id", 1}, {"result", nullptr}}));
        server.request(2, "textDocument/hover", at(0, 0));
        EXPECT_TRUE(matchesJson(server.replyTo(2).value_or(json()), {{"error", {{"code", -32600}}}}));
        server.notify("exit", nullptr);
        // exit after shutdown ends the server with status 0; the next scope shows exit without
        // shutdown gives 1.
        EXPECT_EQ(server.waitForExit(), 0);
    }
    {
        SCOPED_TRACE("exit without shutdown");
        ServerProcess server;
        server.start();
        server.notify("exit", nullptr);
        EXPECT_EQ(server.waitForExit(), 1);
    }
    {
        SCOPED_TRACE("a request cancelled as it came");
        ServerProcess server;
        server.start();
        server.open(kUri, kHunter);
        const std::string request =
            json({{"jsonrpc", "2.0"}, {"id", 9}, {"method", "textDocument/completion"}, {"params", at(0, 0)}}).dump();
        const std::string cancel =
            json({{"jsonrpc", "2.0"}, {"method", "$/cancelRequest"}, {"params", {{"id", 9}}}}).dump();
        // Both frames go out in one write, so the cancellation can be read before the completion
        // is answered; the reply then carries -32800, request cancelled.
        server.writeRaw("Content-Length: " + std::to_string(request.size()) + "\r\n\r\n" + request +
                        "Content-Length: " + std::to_string(cancel.size()) + "\r\n\r\n" + cancel);
        EXPECT_TRUE(matchesJson(server.replyTo(9).value_or(json()), {{"error", {{"code", -32800}}}}));
    }
}

// Opens a program of about 10 MiB of three repeating lines; opening it, editing its first line and
// querying far into it must each be answered within ServerProcess's patience.
TEST(LspSession, TenMegabyteProgram) {
    std::string program;
    // 10u << 20 is 10 × 1,048,576 bytes; the loop stops after the first whole repetition that
    // reaches that size.
    while (program.size() < (10u << 20))
        program += "scan forward\nif scan found enemy then fire weapon\nmove forward\n";
    ServerProcess server;
    server.start();
    server.open(kUri, program);
    const std::optional<json> diagnostics = server.diagnosticsOf(kUri);
    ASSERT_TRUE(diagnostics);
    // A program that is otherwise clean reports only the limit on lines run.
    EXPECT_TRUE(matchesJson(*diagnostics, {{{"message", "lines after line 2001 never run"}}})) << diagnostics->dump();
    // Swapping two letters of the first "scan" gives one unrecognised command.
    server.notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                             {"contentChanges", {{{"range", range(0, 0, 0, 4)}, {"text", "sacn"}}}}});
    EXPECT_TRUE(matchesJson(server.diagnosticsOf(kUri).value_or(json()),
                            {{{"message", "Unrecognized command: sacn forward"}}}));
    // Line 100000 is "if scan found enemy then fire weapon": seven words of the language.
    server.request(1, "textDocument/semanticTokens/range",
                   {{"textDocument", {{"uri", kUri}}}, {"range", range(100000, 0, 100000, 9)}});
    const json tokens = server.replyTo(1).value_or(json())["result"]["data"];
    ASSERT_EQ(tokens.size(), 35u) << tokens.dump();
    EXPECT_EQ(tokens[0], 100000);
    server.request(2, "textDocument/hover", at(1, 25));
    EXPECT_TRUE(
        matchesJson(server.replyTo(2).value_or(json()), {{"result", {{"contents", {{"value", "primary weapon"}}}}}}));
    // Even after all of that, a shutdown followed by exit must end with status 0.
    server.request(3, "shutdown", nullptr);
    EXPECT_TRUE(server.replyTo(3));
    server.notify("exit", nullptr);
    EXPECT_EQ(server.waitForExit(), 0);
}

}  // namespace
}  // namespace zentrik::test
