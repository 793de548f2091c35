// The web backend's parts that need no browser: the page's options, the key table, the frame
// time, and the floating-point text conversion the web toolchain's C++ library lacks (held
// against this library's own std::to_chars / std::from_chars).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/FrameStep.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebOptions.h"
#include "platform/web/compat/FloatCharConv.h"

namespace tavix {
namespace {

TEST(WebOptions, AutomationOptionsAreReadAndAnythingElseIsLeftAloneWithALine) {
    // Covers both spellings, the value as the next word and the value joined on by an equals sign.
    WebOptionsResult r = ParseWebOptions(
        {"--seed", "7", "--fixed-dt=0.0166667", "--frames", "30", "--utm_source", "x"});
    // Has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(r.options.seed);
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.0166667);
    EXPECT_EQ(r.options.frames, 30);
    // "--utm_source" is unknown; "x" then reads as one more unknown word.
    EXPECT_EQ(r.problems.size(), 2u);

    struct Case {
        std::vector<std::string> args;
    };
    // Each bad value leaves its option at the default, with one line.
    for (const Case& c :
         {Case{{"--frames", "0"}}, Case{{"--frames", "-3"}}, Case{{"--fixed-dt", "nan"}},
          Case{{"--fixed-dt", "0"}}, Case{{"--seed", "seven"}}, Case{{"--seed"}},
          Case{{"--frames", "--seed", "3"}}}) {
        WebOptionsResult bad = ParseWebOptions(c.args);
        // Zero is also the default, so for "--frames 0" it is the reported problem below that
        // shows the value was refused.
        EXPECT_EQ(bad.options.frames, 0) << c.args[0];
        EXPECT_EQ(bad.options.fixedDt, 0) << c.args[0];
        EXPECT_GE(bad.problems.size(), 1u) << c.args[0];
    }
    // A value-less key followed by another option does not swallow it.
    WebOptionsResult next = ParseWebOptions({"--frames", "--seed", "3"});
    // Had --frames taken "--seed" as its value, the seed would be unset and "3" a stray word.
    ASSERT_TRUE(next.options.seed);
    EXPECT_EQ(*next.options.seed, 3u);
}

// The codes name a key's position, not the character it types, so the keyboard layout plays no
// part. Several codes may share one game key, as Numpad8 does with Digit8. "Keya", "KeyAB" and
// "Key1" hold the letter rule to "Key" plus exactly one capital letter.
TEST(WebKeys, TheGameKeysAndFullScreenByTheirPlaceOnTheKeyboard) {
    struct Case {
        const char* code;
        bool modifier;
        WebKeyAction action;
        // Compared only when action is GameKey; in the other rows Escape just fills the place.
        FKey key;
    };
    const Case cases[] = {
        {"Escape", false, WebKeyAction::GameKey, FKey::Escape},
        {"BrowserBack", false, WebKeyAction::GameKey, FKey::Back},
        {"Digit1", false, WebKeyAction::GameKey, FKey::Digit1},
        {"Numpad8", false, WebKeyAction::GameKey, FKey::Digit8},
        {"KeyU", false, WebKeyAction::GameKey, FKey::U},
        {"Space", false, WebKeyAction::GameKey, FKey::Space},
        {"KeyM", false, WebKeyAction::GameKey, FKey::M},
        {"KeyF", false, WebKeyAction::GameKey, FKey::F},
        {"F11", false, WebKeyAction::ToggleFullscreen, FKey::Escape},
        {"Digit9", false, WebKeyAction::None, FKey::Escape},
        {"KeyR", false, WebKeyAction::GameKey, FKey::R},
        {"KeyZ", false, WebKeyAction::GameKey, FKey::Z},
        {"ArrowLeft", false, WebKeyAction::GameKey, FKey::Left},
        {"NumpadEnter", false, WebKeyAction::GameKey, FKey::Enter},
        {"Backspace", false, WebKeyAction::GameKey, FKey::Backspace},
        {"Keya", false, WebKeyAction::None, FKey::Escape},
        {"KeyAB", false, WebKeyAction::None, FKey::Escape},
        {"Key1", false, WebKeyAction::None, FKey::Escape},
        // The browser's own shortcuts stay its own.
        {"KeyS", true, WebKeyAction::None, FKey::Escape},
        {"F11", true, WebKeyAction::None, FKey::Escape},
    };
    for (const Case& c : cases) {
        const WebKeyMeaning m = WebKeyFor(c.code, c.modifier);
        EXPECT_EQ(m.action, c.action) << c.code;
        if (c.action == WebKeyAction::GameKey) {
            EXPECT_EQ(m.key, c.key) << c.code;
        }
    }
}

// The first argument is the fixed step and the second the measured time. A fixed step above zero
// wins outright, even against 5 measured seconds; zero selects the measured time, held between 0
// and MAX_FRAME_SECONDS.
TEST(FrameStep, AFrameIsTheFixedStepOrTheRealTimeHeldToATenth) {
    EXPECT_DOUBLE_EQ(FrameSeconds(0.02, 5.0), 0.02);
    EXPECT_DOUBLE_EQ(FrameSeconds(0, 0.016), 0.016);
    // A tab that slept for a minute, or a clock that went back, does not move the game on.
    EXPECT_DOUBLE_EQ(FrameSeconds(0, 60.0), MAX_FRAME_SECONDS);
    EXPECT_DOUBLE_EQ(FrameSeconds(0, -1.0), 0.0);
}

// Write adds no terminating zero that this relies on: the length comes from the returned end
// pointer. 64 characters leave ample room for the shortest text of a double.
template <class T>
std::string Written(T value) {
    char text[64];
    auto r = charconv::Write(text, text + sizeof text, value);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

// Writes the value, reads it back and requires the same number with the whole text consumed. A
// failed ASSERT leaves just this helper, so the caller's loop goes on to its next value.
template <class T>
void ExpectRoundTrip(T value) {
    const std::string text = Written(value);
    T back{};
    auto r = charconv::Read(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
    // NaN equals nothing, itself included, so it needs its own check.
    if (std::isnan(value)) {
        EXPECT_TRUE(std::isnan(back)) << text;
    } else {
        EXPECT_EQ(back, value) << text;
        // -0.0 == 0.0 is true, so a lost minus sign would get past the comparison above.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    }
    // No longer than the library's own shortest text, bar its choice of fixed or exponent form.
    char theirs[64];
    auto t = std::to_chars(theirs, theirs + sizeof theirs, value);
    // The slack of 4 allows for the other form: for 100000 the library may write "1e+05", 5
    // characters, where "100000" takes 6.
    EXPECT_LE(text.size(), static_cast<size_t>(t.ptr - theirs) + 4) << text;
}

TEST(FloatCharConv, WrittenNumbersReadBackExactlyAndShort) {
    for (float f :
         {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 1.25f, 100.0f, 3.4028235e38f, 1e-45f,
          1.17549435e-38f, 123456789.0f, 0.016666668f, std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::nanf("")})
        ExpectRoundTrip(f);
    for (double d : {0.0, 0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 1e21, -2.5})
        ExpectRoundTrip(d);
    // The fixed seed gives the same bit patterns on each run. Random bits, unlike random values in
    // a range, spread over all exponents, subnormals included; infinities and NaN are skipped here
    // because the list above has them.
    std::mt19937 bits(11);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t b = bits();
        float f;
        // Copies the bits as they are; assigning the integer to the float would convert its value
        // instead.
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f)) ExpectRoundTrip(f);
    }
    EXPECT_EQ(Written(0.5f), "0.5");
    EXPECT_EQ(Written(-1.0f), "-1");
    EXPECT_EQ(Written(100.0f), "100");
    char small[2];
    // No way of writing 0.125 fits into two characters, so the call has to report the lack of
    // room.
    EXPECT_EQ(charconv::Write(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
}

// Runs both readers over the same text and compares error code, stopping point and value. "1e" is
// read as 1 and stops before the "e", "0x1p3" is read as 0 and stops before the "x", while a
// leading space or plus sign is refused.
TEST(FloatCharConv, ReadingTakesWhatTheStandardTakesAndStopsWhereItStops) {
    const char* const texts[] = {"1.5",   "-0",  "12abc", "1e5",      "1e",  "abc",  " 1",
                                 "+1",    "-",   "",      "0x1p3",    ".5",  "5.",   "1e40",
                                 "-1e40", "inf", "-nan",  "1.5e-3,2", "--1", "1e-50"};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        // 42 marks an untouched output: after any error, out of range included, it must still be
        // there.
        float ours = 42, theirs = 42;
        auto a = charconv::Read(text, end, ours);
        auto b = std::from_chars(text, end, theirs);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        // Where no number was found the stopping point is not compared. An out-of-range number
        // such as "1e40" is still consumed, so there it is.
        if (a.ec == std::errc() || a.ec == std::errc::result_out_of_range) {
            EXPECT_EQ(a.ptr - text, b.ptr - text) << '"' << text << '"';
        }
        // For "-nan" the error code and stopping point have to do, because comparing two NaNs for
        // equality would fail.
        if (a.ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs) << '"' << text << '"';
        }
        if (a.ec != std::errc()) {
            EXPECT_EQ(ours, 42) << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace tavix
