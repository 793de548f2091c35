// The command line and the scripted-input format: what is accepted, what is refused and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/DesignFit.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlOptions.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

TEST(SdlOptionsTest, GoodCommandLinesParse) {
    // Values are given both as a separate word and after an equals sign (--screenshot=/tmp/a.png),
    // so both spellings have to reach the same option fields.
    auto r = ParseSdlOptions({"--headless", "--frames", "3", "--screenshot=/tmp/a.png",
                              "--screenshot-every", "2", "--size", "800x500", "--fixed-dt", "0.02",
                              "--seed", "42", "--assets", "/x/assets", "--data-dir", "/x/data",
                              "--script", "s.txt"});
    ASSERT_TRUE(r.Ok()) << r.error;
    const SdlOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.screenshot, "/tmp/a.png");
    EXPECT_EQ(o.screenshotEvery, 2);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 500);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    // The seed is optional, so its presence is asserted before it is dereferenced; a failed ASSERT
    // leaves the test here.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.assetsDir, "/x/assets");
    EXPECT_EQ(o.dataDir, "/x/data");
    EXPECT_EQ(o.script, "s.txt");
    // An empty command line is valid: no option is mandatory.
    EXPECT_TRUE(ParseSdlOptions({}).Ok());
    EXPECT_TRUE(ParseSdlOptions({"--help"}).options.help);
    EXPECT_TRUE(ParseSdlOptions({"--version"}).options.version);
}

TEST(SdlOptionsTest, BadCommandLinesAreRefusedWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Each row pairs the arguments with text the error must contain. The numeric rows cover a
    // missing value, zero, a negative and trailing characters (3x). "nan" has its own row because
    // it can be read as a floating-point number, yet every ordering comparison with it is false,
    // so a plain "<= 0" check would let it through. Other rows refuse combinations:
    // --screenshot-every without --screenshot, and --fullscreen together with --headless.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"level1"}, "level1"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "3x"}, "--frames"},
        {{"--size", "800"}, "--size"},
        {{"--size", "0x600"}, "--size"},
        {{"--size", "800x"}, "--size"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "fast"}, "--fixed-dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot-every", "5"}, "--screenshot"},
        {{"--screenshot", "a.png", "--screenshot-every", "0"}, "--screenshot-every"},
        {{"--headless", "--fullscreen"}, "--fullscreen"},
        {{"--headless=yes"}, "--headless"},
        {{"--assets="}, "--assets"},
    };
    for (const Case& c : cases) {
        auto r = ParseSdlOptions(c.args);
        // The arguments are joined only to identify the failing row in the test output.
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_FALSE(r.Ok()) << joined;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << "→ " << r.error;
    }
}

TEST(SdlOptionsTest, DataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because a later setenv or unsetenv may invalidate the pointers getenv
    // returned. The null checks matter too: a std::string must not be built from a null pointer.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), "/data/xdg/tavix");
    // A relative XDG_DATA_HOME counts as unset, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/tavix");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/tavix");
    // The pointer is tested, not the saved string, so a variable that was set but empty comes back
    // empty, while one that was absent stays unset.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST(SdlOptionsTest, NumberedScreenshotsCarryTheFrame) {
    // The frame is padded to six digits and goes before the extension, so the names sort in frame
    // order; a name without an extension gains .png.
    EXPECT_EQ(SdlApp::NumberedScreenshot("shots/out.png", 60), "shots/out_000060.png");
    EXPECT_EQ(SdlApp::NumberedScreenshot("out", 7), "out_000007.png");
}

TEST(DesignFitTest, TheDesignAreaIsScaledByTheSmallerRatioAndCentred) {
    struct Case {
        float w, h, scale;
    };
    // The design area is 480 by 600. At 960x800 the ratios are 2 and 1.33, so height decides; at
    // 720x1600 they are 1.5 and 2.67, so width does; 800x500 shrinks to 0.83.
    const Case cases[] = {
        {480, 600, 1}, {960, 800, 800.0f / 600}, {720, 1600, 1.5f}, {800, 500, 500.0f / 600}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DesignAreaScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
        // Stage coordinates have their origin in the centre, so the design's top edge lands at 300
        // times the scale with no offset: 400 at 960x800, but only 450 of the available 800 at
        // 720x1600.
        FVector2 top = DesignAreaToStage({0, 300}, c.w, c.h);
        EXPECT_FLOAT_EQ(top.y, 300 * c.scale);
        EXPECT_FLOAT_EQ(DesignAreaToStage({0, 0}, c.w, c.h).x, 0);
    }
    // The last argument multiplies the fitted scale, here 1, so 100 becomes 95.
    EXPECT_FLOAT_EQ(DesignAreaToStage({100, 0}, 480, 600, 0.95f).x, 95);
}

TEST(InputScriptTest, ReadsTimedActionsInTimeOrder) {
    // The capture has to exist before Parse runs, since the checks below read what parsing logged.
    LogCapture log;
    InputScript s = InputScript::Parse(
        "# a comment line\n"
        "\n"
        "2.0 press 10 -20   # a trailing comment\n"
        "1.50 tap 0 -250\n"
        "2.1 move 12.5 -20\n"
        "2.2 release 14 -20\n"
        "3 key Escape\n"
        "3 fit 0.95\n"
        "4 screenshot /tmp/x.png\n"
        "5 quit\n",
        "test");
    EXPECT_TRUE(log.Lines().empty());
    const auto& e = s.Events();
    ASSERT_EQ(e.size(), 8u);
    // The tap at 1.5 stands after the press at 2.0 in the script, yet comes first once the events
    // are ordered by time.
    EXPECT_EQ(e[0].action, ScriptAction::Tap);
    EXPECT_DOUBLE_EQ(e[0].time, 1.5);
    EXPECT_EQ(e[0].design, FVector2(0, -250));
    EXPECT_EQ(e[1].action, ScriptAction::Press);
    EXPECT_EQ(e[2].action, ScriptAction::Move);
    EXPECT_EQ(e[2].design, FVector2(12.5f, -20));
    EXPECT_EQ(e[3].action, ScriptAction::Release);
    EXPECT_EQ(e[4].action, ScriptAction::Key);
    // Key names are stored in lower case, whatever the script's spelling.
    EXPECT_EQ(e[4].text, "escape");
    EXPECT_EQ(e[5].action, ScriptAction::Fit);  // same time: file order kept
    EXPECT_FLOAT_EQ(e[5].value, 0.95f);
    EXPECT_EQ(e[6].text, "/tmp/x.png");
    EXPECT_EQ(e[7].action, ScriptAction::Quit);

    // TakeDue includes events at exactly the given time and hands each out once: nothing at 1.49,
    // the tap and the press at 2.0, then the remaining six.
    EXPECT_EQ(s.TakeDue(1.49).size(), 0u);
    EXPECT_EQ(s.TakeDue(2.0).size(), 2u);
    EXPECT_EQ(s.TakeDue(100).size(), 6u);
    EXPECT_TRUE(s.IsFinished());
}

TEST(InputScriptTest, ReadsTheMouseHoverTheRightClickAndThePlayKeys) {
    LogCapture log;
    InputScript s = InputScript::Parse(
        "1 hover -40 20\n"
        "1 rightclick 5 6\n"
        "2 key 1\n"
        "2 key 8\n"
        "2 key U\n"
        "2 key space\n"
        "2 key m\n"
        "2 key q\n"
        "2 key Left\n"
        "2 key enter\n"
        "2 key backspace\n"
        "3 key 9\n"     // no such key
        "3 hover 1\n",  // one coordinate
        "mouse.txt");
    const auto& e = s.Events();
    // Thirteen lines, two of them refused, leave two pointer events and nine keys.
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e[0].action, ScriptAction::Hover);
    EXPECT_EQ(e[0].design, FVector2(-40, 20));
    EXPECT_EQ(e[1].action, ScriptAction::RightClick);
    EXPECT_EQ(e[1].design, FVector2(5, 6));
    std::vector<std::optional<FKey>> keys;
    // An event keeps the key's name as text; KeyNamed turns it into an FKey, or into an empty
    // optional that would fail the comparison below.
    for (size_t i = 2; i < e.size(); ++i)
        keys.push_back(InputScript::KeyNamed(e[i].text));
    EXPECT_EQ(keys, (std::vector<std::optional<FKey>>{FKey::Digit1, FKey::Digit8, FKey::U,
                                                      FKey::Space, FKey::M, FKey::Q, FKey::Left,
                                                      FKey::Enter, FKey::Backspace}));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(InputScript::KeyNamed("f11"));  // the program's own key, not the game's
    EXPECT_TRUE(InputScript::IsKnownKey("f11"));
}

TEST(InputScriptTest, EachBadLineIsLoggedWithItsNumberAndSkipped) {
    LogCapture log;
    InputScript s = InputScript::Parse(
        "soon tap 0 0\n"  // 1: no time
        "-1 tap 0 0\n"    // 2: negative time
        "1.0\n"           // 3: no action
        "1.0 tap 0\n"     // 4: one coordinate
        "1.0 tap a b\n"   // 5: not numbers
        "1.0 key tab\n"   // 6: unknown key
        "1.0 jump 1 2\n"  // 7: unknown action
        "1.0 fit 0\n"     // 8: no factor
        "1.0 quit now\n"  // 9: extra words
        "1.0 tap 5 6\n",  // 10: good
        "bad.txt");
    ASSERT_EQ(s.Events().size(), 1u);
    // Line numbers start at 1 and count refused lines too, so the surviving event still reports
    // its place in the script.
    EXPECT_EQ(s.Events()[0].line, 10);
    ASSERT_EQ(log.Lines().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NE(log.Lines()[i].find("bad.txt line " + std::to_string(i + 1) + ":"),
                  std::string::npos)
            << log.Lines()[i];
    }
}

}  // namespace
}  // namespace tavix
