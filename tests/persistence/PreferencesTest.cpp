// The stored options: defaults, the 0-is-yes convention, which writes flush at once, and the
// master volume that the sound options drive.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>

#include "persistence/Preferences.h"
#include "platform/Platform.h"
#include "platform/audio/Audio.h"
#include "platform/storage/Settings.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// Binds Preferences to a fresh Settings and NullAudio for each test, so no test sees values that
// another one stored. Settings is built without a file here; the storage tests at the end use a
// real one.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audio.SetMasterVolume(0.25f);  // anything but what the options give
        Preferences::Bind(&settings, &audio);
    }
    // Preferences was given the addresses of this fixture's members, which are destroyed after
    // TearDown. Unbinding first keeps it from holding pointers to dead objects.
    void TearDown() override { Preferences::Bind(nullptr, nullptr); }

    Settings settings;
    NullAudio audio;
};

TEST_F(PreferencesTest, NoStoredSettingsGiveTheDefaults) {
    // Init applies a volume even when nothing is stored: the 0.25 from SetUp has to become 1.0.
    Preferences::Init();
    EXPECT_FALSE(Preferences::IsMuteSound());
    EXPECT_EQ(Preferences::GetVolume(), 1.0f);
    EXPECT_EQ(audio.GetMasterVolume(), 1.0f);
    EXPECT_EQ(Preferences::GetPreviousInitials(), "AAA");
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "NORMAL");
    EXPECT_TRUE(Preferences::IsDragNDrop());
    EXPECT_TRUE(Preferences::IsCursorOffset());
    EXPECT_TRUE(Preferences::IsCursorMovementFeedbackEnabled());
    EXPECT_TRUE(Preferences::IsZoomView());
    EXPECT_TRUE(Preferences::IsShowRoutes());
    EXPECT_EQ(Preferences::GetScreenOrientation(), Preferences::SCREEN_ORIENTATION_AUTO);
    // Reading wrote nothing.
    EXPECT_TRUE(settings.Values().empty());
}

TEST_F(PreferencesTest, InitReadsTheStoredSoundOptions) {
    settings.SetInt("muteSound", 0);  // 0 means yes: muted
    settings.SetFloat("volume", 0.4f);
    // Muting changes only what is applied. GetVolume still gives the stored 0.4 while the master
    // volume is 0.
    Preferences::Init();
    EXPECT_TRUE(Preferences::IsMuteSound());
    EXPECT_EQ(Preferences::GetVolume(), 0.4f);
    EXPECT_EQ(audio.GetMasterVolume(), 0.0f);

    settings.SetInt("muteSound", 1);
    // A second Init reads the settings again, so the changed mute option takes effect and 0.4
    // reaches the audio.
    Preferences::Init();
    EXPECT_FALSE(Preferences::IsMuteSound());
    EXPECT_EQ(audio.GetMasterVolume(), 0.4f);
}

TEST_F(PreferencesTest, YesNoOptionsAreStoredAsZeroForYesAndFlushedAtOnce) {
    struct Option {
        const char* key;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    // Each row ties a stored key to its setter and getter, so one loop checks them all alike. The
    // key is spelled out because stored settings depend on it.
    const Option options[] = {
        {"dragNDrop", Preferences::SetDragNDrop, Preferences::IsDragNDrop},
        {"cursorOffset", Preferences::SetCursorOffset, Preferences::IsCursorOffset},
        {"cursorMovementFeedbackEnabled", Preferences::SetCursorMovementFeedbackEnabled,
         Preferences::IsCursorMovementFeedbackEnabled},
        {"zoomView", Preferences::SetZoomView, Preferences::IsZoomView},
        {"showRoutes", Preferences::SetShowRoutes, Preferences::IsShowRoutes},
        {"muteSound", Preferences::SetMuteSound, Preferences::IsMuteSound},
    };
    for (const auto& option : options) {
        // Both values are tried, so a getter that merely returned its default would fail on one of
        // them.
        for (bool value : {false, true}) {
            settings.SetString("unrelated", "pending");  // something left to flush
            option.set(value);
            // The fallback of -1 is neither yes nor no, so a setter that wrote nothing under this
            // key fails here.
            EXPECT_EQ(settings.GetInt(option.key, -1), value ? 0 : 1) << option.key;
            EXPECT_EQ(option.get(), value) << option.key;
            EXPECT_FALSE(settings.HasPendingChanges()) << option.key;
        }
    }
    // Only 0 is yes; any other stored number is no.
    settings.SetInt("dragNDrop", 5);
    EXPECT_FALSE(Preferences::IsDragNDrop());
    // With no stored number the caller's default decides, whichever it is.
    EXPECT_FALSE(Preferences::GetStoredBoolean("absent", false));
    EXPECT_TRUE(Preferences::GetStoredBoolean("absent", true));
}

TEST_F(PreferencesTest, OtherOptionsAreStoredWithoutAFlush) {
    Preferences::Init();
    Preferences::SetVolume(0.5f);
    EXPECT_TRUE(settings.HasPendingChanges());
    EXPECT_EQ(settings.GetFloat("volume", -1), 0.5f);
    // Commit empties the pending state between the steps, so each later check can only be met by
    // the setter called just before it.
    Preferences::Commit();
    EXPECT_FALSE(settings.HasPendingChanges());

    Preferences::SetPreviousInitials("xyz");
    EXPECT_TRUE(settings.HasPendingChanges());
    EXPECT_EQ(settings.GetString("previousInitials"), "xyz");
    // The text is stored as typed and turned to upper case only on reading.
    EXPECT_EQ(Preferences::GetPreviousInitials(), "XYZ");
    Preferences::Commit();

    // The quotation marks belong to the level's name and have to come back with it.
    Preferences::SetSelectedLevelName("\"BLACK ICE\"");
    EXPECT_TRUE(settings.HasPendingChanges());
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "\"BLACK ICE\"");
    Preferences::Commit();

    // Numbers outside the three orientations come back unchanged.
    Preferences::SetScreenOrientation(7);
    EXPECT_TRUE(settings.HasPendingChanges());
    EXPECT_EQ(settings.GetInt("screenOrientation"), 7);
    EXPECT_EQ(Preferences::GetScreenOrientation(), 7);
}

TEST_F(PreferencesTest, StoredInitialsInLowerCaseComeBackInUpperCase) {
    settings.SetString("previousInitials", "abc");
    EXPECT_EQ(Preferences::GetPreviousInitials(), "ABC");
    // Reading converts a copy; the stored text stays in lower case.
    EXPECT_EQ(settings.GetString("previousInitials"), "abc");
}

TEST_F(PreferencesTest, MutingSilencesAtOnceAndTheVolumeWaitsForUnmuting) {
    Preferences::Init();
    Preferences::SetMuteSound(true);
    EXPECT_EQ(audio.GetMasterVolume(), 0.0f);
    // While muted, the new volume is stored and reported, but the audio stays at 0 until
    // SetMuteSound(false) applies the 0.5.
    Preferences::SetVolume(0.5f);
    EXPECT_EQ(Preferences::GetVolume(), 0.5f);
    EXPECT_EQ(settings.GetFloat("volume"), 0.5f);
    EXPECT_EQ(audio.GetMasterVolume(), 0.0f);
    Preferences::SetMuteSound(false);
    EXPECT_EQ(audio.GetMasterVolume(), 0.5f);
    EXPECT_EQ(settings.GetInt("muteSound", -1), 1);
}

TEST_F(PreferencesTest, AVolumeOutsideZeroToOneIsKeptInRange) {
    struct Case {
        float stored;
        float applied;
    };
    // 3.0 is cut to 1.0 and -2.0 to 0.0. NaN compares false with every number, so it needs its own
    // rule: it gives the full volume.
    for (Case c : {Case{3.0f, 1.0f}, Case{-2.0f, 0.0f}, Case{std::nanf(""), 1.0f}}) {
        settings.SetFloat("volume", c.stored);
        LogCapture log;
        Preferences::Init();
        EXPECT_EQ(Preferences::GetVolume(), c.applied) << c.stored;
        EXPECT_EQ(audio.GetMasterVolume(), c.applied) << c.stored;
    }
    // The setter keeps the applied volume in range too, without another Init.
    Preferences::SetVolume(1.5f);
    EXPECT_EQ(audio.GetMasterVolume(), 1.0f);
}

TEST(PreferencesStorageTest, FlushedOptionsReachTheFileAtOnce) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // directory.
    auto dir =
        std::filesystem::temp_directory_path() / ("tavix-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = dir / "settings.json";
    {
        Settings settings(file);
        NullAudio audio;
        Preferences::Bind(&settings, &audio);
        Preferences::SetVolume(0.75f);
        Preferences::SetZoomView(false);  // flushes the volume with it
        // A second Settings reads the file while the first is still alive, so the values must have
        // been written by the setter and not on destruction.
        Settings reread(file);
        EXPECT_EQ(reread.GetInt("zoomView", -1), 1);
        EXPECT_EQ(reread.GetFloat("volume", -1), 0.75f);
        // The settings and audio bound here end with this block, so they are unbound before it
        // closes.
        Preferences::Bind(nullptr, nullptr);
    }
    std::filesystem::remove_all(dir);
}

TEST(PreferencesStorageTest, UnboundPreferencesUseTheCurrentPlatform) {
    // Nothing is bound in this test, so both reads and writes have to go to the settings and audio
    // of this platform.
    Platform platform;
    platform.GetSettings().SetString("selectedLevelName", "HARD");
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "HARD");
    Preferences::SetMuteSound(true);
    EXPECT_EQ(platform.GetAudio().GetMasterVolume(), 0.0f);
    EXPECT_EQ(platform.GetSettings().GetInt("muteSound", -1), 0);
}

}  // namespace
}  // namespace tavix
