// zentrik-cli: runs battles and handles game files without any window.

#include <iostream>
#include <new>
#include <string_view>

#include "commands.h"

namespace zentrik::cli {

namespace {

// The same text goes to stdout for --help and to stderr with a usage error.
void printUsage(std::ostream& out) {
    out << "usage:\n"
           "  zentrik-cli battle [--home DIR] [--map TITLE | --map-file FILE] [--seed N]\n"
           "                     [--set NAME=VALUE]... [--army A,B,...] [--script FILE]\n"
           "                     [--trace FILE] [--json FILE] [--password TEXT] [--jobs J]\n"
           "                     [--literal] FILE.ai...\n"
           "  zentrik-cli debug [battle options] FILE.ai...   (commands on stdin: break U:L [if COND],\n"
           "                     delete N, continue, step, next, click, until N, print WHAT, where,\n"
           "                     watch WHAT, quit, help)\n"
           "  zentrik-cli battle --card FILE.card.json [--home DIR] [--script FILE] [--trace FILE]\n"
           "                     [--json FILE] [--password TEXT]\n"
           "  zentrik-cli debug --card FILE.card.json [--click N] [--home DIR] [--script FILE]\n"
           "                     [--trace FILE] [--json FILE] [--password TEXT]\n"
           "  zentrik-cli bench [--home DIR] [--literal | --compare] [--battle]\n"
           "  zentrik-cli encode [--legacy] PLAIN_TEXT_FILE OUT.ai\n"
           "  zentrik-cli decode [--password TEXT] FILE.ai\n"
           "  zentrik-cli map-checksum [--write] FILE.map\n"
           "  zentrik-cli verify FILE.ai\n"
           "  zentrik-cli scenario [--home DIR] [--seed N] [--jobs J] FILE.scn\n"
           "  zentrik-cli tournament [--home DIR] [--group G] [--seed N] [--jobs J] [--map TITLE]\n"
           "                         [--set NAME=VALUE]... [LIST]\n"
           "  zentrik-cli league [--home DIR] [--map TITLE]... [--seeds N] [--group G] [--jobs J]\n"
           "                     [--shard I/N] [--set NAME=VALUE]... FILE.ai...\n"
           "  zentrik-cli league-merge FILES...\n"
           "  zentrik-cli replay-html SCRIPT OUT.html [--title TEXT]\n"
           "  zentrik-cli ladder init|add|run|table|replay|export|import DB ...   (zentrik-cli ladder --help)\n"
           "  zentrik-cli ladder play-shard SHARD --out RESULT ...\n"
           "  zentrik-cli compare [--home DIR] [--testbed DIR] [--map TITLE]... [--set NAME=VALUE]...\n"
           "                      [--jobs J] [--alpha A] [--beta B] [--margin M] [--max-games N]\n"
           "                      NEW.ai OLD.ai\n"
           "  zentrik-cli --help | --version\n";
}

}  // namespace

// Commands return this for a bad command line, so status 2 marks a usage error apart from 1, a run
// that failed.
int usage() {
    printUsage(std::cerr);
    return 2;
}

}  // namespace zentrik::cli

int main(int argc, char** argv) {
    using namespace zentrik::cli;
    // With no command at all, only the usage is shown.
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    // --help and --version are checked before the command table and ignore whatever follows them.
    if (command == "--help" || command == "-h") {
        printUsage(std::cout);
        return 0;
    }
    if (command == "--version") {
        // ZENTRIK_VERSION must be a string literal, as it is joined to the text at compile time.
        std::cout << "zentrik-cli " ZENTRIK_VERSION "\n";
        return 0;
    }
    // The command's own arguments start after the command name.
    const Args args(argv + 2, argv + argc);
    struct Entry {
        std::string_view name;
        int (*run)(const Args&);
    };
    // Names are matched exactly and in table order; the first match runs and returns its status.
    static constexpr Entry kCommands[] = {
        {"battle", runBattle},         {"bench", runBench},   {"debug", runDebug},  {"encode", runEncode}, {"decode", runDecode},
        {"map-checksum", runMapChecksum}, {"verify", runVerify},
        {"scenario", runScenario},     {"tournament", runTournamentCommand},
        {"league", runLeague},         {"league-merge", runLeagueMerge},
        {"replay-html", runReplayHtml},
        {"ladder", runLadderCommand},  {"compare", runCompare},
    };
    for (const Entry& e : kCommands) {
        if (command != e.name) continue;
        // std::bad_alloc thrown anywhere inside a command becomes status 1 with a message, while
        // other exceptions leave main.
        try {
            return e.run(args);
        } catch (const std::bad_alloc&) {
            // An input larger than memory is refused, never a crash.
            std::cerr << "zentrik-cli: not enough memory for this input\n";
            return 1;
        }
    }
    // An unknown command name gets the usage and status 2.
    return usage();
}
