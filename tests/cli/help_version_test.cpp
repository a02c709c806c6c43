// zentrik-cli --help and --version answer on stdout and succeed; a command
// line without a command still prints the usage on stderr and fails.

#include <gtest/gtest.h>

#include "support/cli_run.h"

namespace zentrik::test {
namespace {

TEST(CliHelpVersion, AnswersOnStdoutAndOnlyThere) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outStart, errStart;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage:\n  zentrik-cli battle", ""},
        {{"-h"}, 0, "usage:\n  zentrik-cli battle", ""},
        {{"--version"}, 0, "zentrik-cli ", ""},
        {{}, 2, "", "usage:\n"},
        {{"--helpful"}, 2, "", "usage:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(nothing)" : c.args.front());
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.starts_with(c.outStart)) << r.out;
        EXPECT_TRUE(r.err.starts_with(c.errStart)) << r.err;
        if (c.outStart.empty()) {
            EXPECT_EQ(r.out, "");
        }
        if (c.errStart.empty()) {
            EXPECT_EQ(r.err, "");
        }
    }
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line";
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos) << version.out;
}

}  // namespace
}  // namespace zentrik::test
