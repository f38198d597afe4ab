/*
 * Tests the command-line parser and the input-script parser, and then how a script's console
 * events run against a live console. Bad input sits in tables whose rows pair a text with a
 * fragment of the expected message, so the wording around the fragment is free to change. The
 * option tests each build a fresh parser from one shared option list. The final test goes beyond
 * parsing: it applies scripts at given frames and checks that one bad line keeps the good lines of
 * its frame from running.
 */
#include "apps/common/CommandLine.h"
#include "apps/common/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/platform/console/DebugConsole.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The middle string decides whether an option takes a value: it is empty for --headless, which
// therefore rejects "=1", while the other two carry a placeholder and insist on a value.
app::CommandLine Cli() {
    return app::CommandLine(
        "prog", {{"--headless", "", "no window"}, {"--frames", "N", "frames"}, {"--dt", "S", "step"}});
}

struct ParseCase {
    std::vector<const char*> args;
    bool ok;
    const char* error;  // fragment of the message when not ok
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, AcceptsKnownOptionsAndNamesWrongOnes) {
    auto [args, ok, error] = GetParam();
    // Parse expects the program name first, as main receives it; the table rows list only what
    // follows.
    std::vector<const char*> argv{"prog"};
    argv.insert(argv.end(), args.begin(), args.end());
    app::CommandLine cli = Cli();
    EXPECT_EQ(cli.Parse(static_cast<int>(argv.size()), argv.data()), ok);
    // Rows that parse leave their error text empty, and it is not looked at.
    if (!ok) {
        EXPECT_NE(cli.Error().find(error), std::string::npos) << cli.Error();
    }
}

// The first two rows show that a value may follow as the next argument or after an equals sign.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineParse,
                         ::testing::Values(ParseCase{{"--headless", "--frames", "10"}, true, ""},
                                           ParseCase{{"--frames=10"}, true, ""},
                                           ParseCase{{"--bogus"}, false, "unknown option '--bogus'"},
                                           ParseCase{{"--frames"}, false, "needs a value"},
                                           ParseCase{{"--headless=1"}, false, "takes no value"},
                                           ParseCase{{"stray"}, false, "unexpected argument 'stray'"}));

TEST(CommandLine, NumbersAreCheckedForFormAndRange) {
    const char* argv[] = {"prog", "--frames", "12x", "--dt", "5"};
    app::CommandLine cli = Cli();
    // Parsing succeeds although "12x" is no number: values are kept as text, and their form and
    // range are checked only when Int or Float reads them.
    ASSERT_TRUE(cli.Parse(5, argv));
    long long frames = 0;
    EXPECT_FALSE(cli.Int("--frames", 0, 100, frames));
    EXPECT_NE(cli.Error().find("not a whole number"), std::string::npos);
    double dt = 0;
    // Here 5 is a well-formed number above the maximum of 1.0, so the message gives the range
    // instead of complaining about the form.
    EXPECT_FALSE(cli.Float("--dt", 0.0001, 1.0, dt));
    EXPECT_NE(cli.Error().find("between"), std::string::npos);
}

TEST(CommandLine, AnOptionGivenTwiceKeepsEveryValueInOrderAndReadsAsTheLast) {
    // Mixes both ways of giving a value, to show that they land in the same list.
    const char* argv[] = {"prog", "--frames", "3", "--frames=7", "--headless"};
    app::CommandLine cli = Cli();
    ASSERT_TRUE(cli.Parse(5, argv));
    EXPECT_EQ(cli.Values("--frames"), (std::vector<std::string>{"3", "7"}));
    EXPECT_EQ(cli.Value("--frames"), "7");
    // An option that was not given yields an empty list.
    EXPECT_TRUE(cli.Values("--dt").empty());
}

TEST(InputScript, ParsesEventsInFrameThenFileOrder) {
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(
        app::InputScript::Parse("# comment\n"
                                "30 down 0.50 0.20\n"
                                "31 move 0.62 0.20   # trailing comment\n"
                                "\n"
                                "10 key P\n"
                                "31 up\n"
                                "200 tap 0.5 0.08\n",
                                script, error))
        << error;
    // Seven lines give five events, since the comment and the blank line produce none. The frames
    // 30, 31, 10, 31, 200 come out as 10, 30, 31, 31, 200, with the move still ahead of the up on
    // frame 31.
    ASSERT_EQ(script.events.size(), 5u);
    EXPECT_EQ(script.events[0].frame, 10);
    EXPECT_EQ(script.events[0].key, "P");
    EXPECT_EQ(script.events[1].kind, app::ScriptedInput::Kind::Down);
    EXPECT_FLOAT_EQ(script.events[2].x, 0.62f);
    EXPECT_EQ(script.events[3].kind, app::ScriptedInput::Kind::Up) << "same frame keeps file order";
    EXPECT_EQ(script.events[4].kind, app::ScriptedInput::Kind::Tap);
}

struct BadLine {
    const char* text;
    const char* error;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// Each text must fail to parse, and its message must contain the row's fragment.
TEST_P(InputScriptErrors, NamesTheLine) {
    app::InputScript script;
    std::string error;
    EXPECT_FALSE(app::InputScript::Parse(GetParam().text, script, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Lines are counted from one, and the first row shows that a good line before the bad one still
// counts. The last two values lie just outside the 32-bit range, which runs from -2147483648 to
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadLine{"1 down 0.5 0.5\nx up\n", "line 2: 'x' is not a frame number"},
        BadLine{"5 jump\n", "line 1: unknown event 'jump'"},
        BadLine{"5 down 0.5\n", "takes 2 argument(s), got 1"}, BadLine{"5 down 1.5 0.5\n", "between 0 and 1"},
        BadLine{"5 key Hyper\n", "unknown key 'Hyper'"}, BadLine{"-3 up\n", "is not a frame number"},
        BadLine{"1 up\n5 console\n", "line 2: 'console' needs the name"},
        BadLine{"5 console 7\n", "'console' needs the name"},
        BadLine{"5 console Coins 2147483648\n", "the console value '2147483648' is not a 32-bit integer"},
        BadLine{"5 console Coins -2147483649\n", "is not a 32-bit integer"}));

TEST(InputScript, AConsoleLineTakesTheRestAsItsNameAndALastIntegerAsItsValue) {
    struct Case {
        const char* line;
        const char* name;
        std::optional<int32_t> value;
    };
    // The last word becomes the value only when all of it is an integer: "Cards -3" gives -3,
    // while "Mission 3x" stays a name with no value. Spaces around the name and a trailing comment
    // are dropped.
    const Case cases[] = {
        {"120 console Coins 500", "Coins", 500},
        {"120 console Plane Upgrade Cards -3", "Plane Upgrade Cards", -3},
        {"300 console Reset Game (Restart Required)", "Reset Game (Restart Required)", std::nullopt},
        {"1 console   Level    2147483647  # comment", "Level", 2147483647},
        {"1 console Mission 3x", "Mission 3x", std::nullopt},
    };
    for (const Case& c : cases) {
        app::InputScript script;
        std::string error;
        ASSERT_TRUE(app::InputScript::Parse(c.line, script, error)) << c.line << ": " << error;
        ASSERT_EQ(script.events.size(), 1u);
        EXPECT_EQ(script.events[0].kind, app::ScriptedInput::Kind::Console);
        EXPECT_EQ(script.events[0].key, c.name) << c.line;
        EXPECT_EQ(script.events[0].value, c.value) << c.line;
    }
}

TEST(InputScript, AConsoleLineThatDoesNotFitItsEntryStopsItsWholeFrame) {
    engine::Engine engine;
    engine::DebugConsole console(engine);
    // The console entries capture these locals by reference, so a changed count shows that a line
    // really ran.
    int coins = 0;
    int resets = 0;
    console.AddInt(
        "Coins", [&] { return coins; }, [&](int v) { coins = v; });
    console.AddAction("Reset", [&] { ++resets; });

    struct Case {
        const char* script;
        const char* error;
    };
    // In each script the first line is valid and the second is not, and both fall on frame 3.
    const Case cases[] = {
        {"3 console Coins 5\n3 console Gold 1\n", "line 2: console 'Gold' names no action or variable"},
        {"3 console Coins 5\n3 console Coins\n", "line 2: console 'Coins' is a variable and needs a value"},
        {"3 console Coins 5\n3 console Reset 2\n", "line 2: console 'Reset' is an action and takes no value"},
    };
    for (const Case& c : cases) {
        app::InputScript script;
        std::string error;
        // Parsing passes because the parser knows nothing of the console's entries; a name or
        // value that does not fit is found only by Apply.
        ASSERT_TRUE(app::InputScript::Parse(c.script, script, error)) << error;
        size_t cursor = 0;
        // Frame 2 has no events due, so the bad line further on does not matter yet.
        EXPECT_TRUE(script.Apply(2, cursor, console, error));
        EXPECT_FALSE(script.Apply(3, cursor, console, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(coins, 0) << "the good line of the frame did not run either";
        EXPECT_EQ(resets, 0);
    }

    // The same entries used correctly do run, so the zeros above come from the refused frame and
    // not from entries that do nothing.
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::InputScript::Parse("3 console Coins 5\n3 console Reset\n", script, error));
    size_t cursor = 0;
    EXPECT_TRUE(script.Apply(3, cursor, console, error)) << error;
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(resets, 1);
}

}  // namespace
