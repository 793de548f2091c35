/*
 * Checks that the options dialog starts from the stored settings and that each tap acts at once,
 * without closing the dialog. Pagelets are found by name and their page is brought up where
 * needed, since a control must be on stage to be tapped. A change is then followed through the
 * Preferences getter, the raw settings entry and, where there is one, the effect on audio, display
 * or platform. One test changes the device traits between openings and compares which controls and
 * words the dialog offers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/UIConstants.h"
#include "browser/CheckboxPagelet.h"
#include "dialogs/ScreenOrientationRadioButtonGroupPagelet.h"
#include "dialogs/SoundVolumeSliderPagelet.h"
#include "persistence/Preferences.h"
#include "support/DialogFixture.h"
#include "widgets/ChangeColorButton.h"

namespace tavix::test {
namespace {

class OptionsTest : public DialogTest {
  protected:
    std::shared_ptr<TavixDialog> OpenOptions() { return Open(DialogId::OPTIONS); }
    // Shows the page that holds the pagelet, so that it can be tapped.
    void ShowPageOf(TavixDialog& dialog, const FContainerPagelet& pagelet) {
        auto browser = dialog.GetContentBrowser();
        const auto& pages = browser->GetPageContainers();
        for (size_t i = 0; i < pages.size(); ++i) {
            // The page is found by the identity of its container, and its position in the list is
            // the number DisplayPage takes.
            if (pagelet.GetContainer() == pages[i].get()) browser->DisplayPage(static_cast<int>(i));
        }
        // Fails when no page held the pagelet, which would otherwise show up only as a tap without
        // effect. It ends this helper, not the calling test.
        ASSERT_TRUE(pagelet.IsOnStage());
    }
};

// Ties together three views of one option: the pagelet's name in the dialog, its key in the raw
// settings and the getter the game reads.
struct CheckboxCase {
    const char* name;
    const char* key;
    std::function<bool()> read;
};

TEST_F(OptionsTest, EachCheckboxStartsFromItsOptionAndWritesEveryTapAtOnce) {
    const std::vector<CheckboxCase> cases = {
        {"muteSound", Preferences::MUTE_SOUND_KEY, [] { return Preferences::IsMuteSound(); }},
        {"dragAndDrop", Preferences::DRAG_N_DROP_KEY, [] { return Preferences::IsDragNDrop(); }},
        {"offsetCursor", Preferences::CURSOR_OFFSET_KEY,
         [] { return Preferences::IsCursorOffset(); }},
        {"placementFeedback", Preferences::CURSOR_MOVEMENT_FEEDBACK_KEY,
         [] { return Preferences::IsCursorMovementFeedbackEnabled(); }},
        {"zoomView", Preferences::ZOOM_VIEW_KEY, [] { return Preferences::IsZoomView(); }},
        {"showRoutes", Preferences::SHOW_ROUTES_KEY, [] { return Preferences::IsShowRoutes(); }},
        {"autosaveOnExit", Preferences::AUTOSAVE_ON_EXIT_KEY,
         [] { return Preferences::IsAutosaveOnExit(); }},
    };
    auto dialog = OpenOptions();
    ASSERT_TRUE(dialog);
    for (const CheckboxCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = Pagelet<CheckboxPagelet>(*dialog, c.name);
        ASSERT_TRUE(box);
        // The starting value is read, not assumed, so the same steps work for options that are on
        // and for those that are off by default.
        const bool before = c.read();
        EXPECT_EQ(box->IsTicked(), before);
        ShowPageOf(*dialog, *box);
        TapButton(*box->GetButton());
        EXPECT_EQ(box->IsTicked(), !before);
        EXPECT_EQ(c.read(), !before);
        // Stored at once, in the stored-settings way: 0 for yes.
        EXPECT_EQ(game->GetSettings().GetInt(c.key, -1), before ? 1 : 0);
        // The second tap checks the way back and also restores the option, so that the next case
        // does not run with, say, the sound muted.
        TapButton(*box->GetButton());
        EXPECT_EQ(c.read(), before);
    }
}

TEST_F(OptionsTest, TheCheckboxesShowTheirLabels) {
    auto dialog = OpenOptions();
    ASSERT_TRUE(dialog);
    auto box = Pagelet<CheckboxPagelet>(*dialog, "muteSound");
    // The label is checked along with the box because the next line dereferences both.
    ASSERT_TRUE(box && box->GetLabel());
    EXPECT_EQ(box->GetLabel()->GetText(), "MUTE SOUND");
    EXPECT_TRUE(game->IsTextVisible("MUTE SOUND"));
    EXPECT_TRUE(game->IsTextVisible("SOUND"));  // the heading
}

TEST_F(OptionsTest, MutingSilencesTheGameAtOnce) {
    auto dialog = OpenOptions();
    auto mute = Pagelet<CheckboxPagelet>(*dialog, "muteSound");
    ASSERT_TRUE(mute);
    // A tap toggles, so the box has to be clear for the tap below to mute.
    ASSERT_FALSE(mute->IsTicked());
    TapButton(*mute->GetButton());
    // Read while the dialog is still open: the mute must not wait until the options are closed.
    EXPECT_FLOAT_EQ(game->Audio().GetMasterVolume(), 0);
}

TEST_F(OptionsTest, SwitchingZoomViewOffShrinksTheDisplayAtOnce) {
    auto dialog = OpenOptions();
    auto zoom = Pagelet<CheckboxPagelet>(*dialog, "zoomView");
    ASSERT_TRUE(zoom);
    // Zoom has to be on first, so that the later tap is the one that switches it off.
    if (!zoom->IsTicked()) {
        ShowPageOf(*dialog, *zoom);
        TapButton(*zoom->GetButton());
    }
    // Measured with zoom on, so the check below is relative: a scale of 1 would have to become
    // 0.95.
    const float zoomed = Behaviour().GetParentLayer()->GetScaleX();
    TapButton(*zoom->GetButton());
    ASSERT_FALSE(Preferences::IsZoomView());
    EXPECT_FLOAT_EQ(Behaviour().GetParentLayer()->GetScaleX(), zoomed * 0.95f);
}

TEST_F(OptionsTest, TheOrientationChoiceIsStoredAndHandedToThePlatform) {
    auto dialog = OpenOptions();
    auto group = Pagelet<ScreenOrientationRadioButtonGroupPagelet>(*dialog, "orientation");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetSelectedIndex(), 0);
    ASSERT_EQ(group->GetButtonCount(), 3);
    ShowPageOf(*dialog, *group);
    for (const char* text : {"AUTO", "PORTRAIT", "LANDSCAPE"})
        EXPECT_TRUE(game->IsTextVisible(text)) << text;
    // The group already stands on 0, so that choice comes last, when tapping it is a real change
    // back from 2.
    const struct {
        int index;
        FScreenOrientation allowed;
    } cases[] = {{1, FScreenOrientation::Portrait},
                 {2, FScreenOrientation::Landscape},
                 {0, FScreenOrientation::Auto}};
    for (const auto& c : cases) {
        TapButton(*group->GetButtons()[static_cast<size_t>(c.index)]);
        EXPECT_EQ(group->GetSelectedIndex(), c.index);
        EXPECT_EQ(Preferences::GetScreenOrientation(), c.index);
        // The button's index is itself the stored number. The -1 tells a missing entry from a
        // stored 0.
        EXPECT_EQ(game->GetSettings().GetInt(Preferences::SCREEN_ORIENTATION_KEY, -1), c.index);
        EXPECT_EQ(game->GetPlatform().GetAllowedOrientation(), c.allowed);
    }
}

TEST_F(OptionsTest, TheVolumeSliderStartsAtTheStoredVolumeAndStoresEachStep) {
    // Stored before the dialog opens, because the slider takes its starting position from it.
    Preferences::SetVolume(0.5f);
    auto dialog = OpenOptions();
    auto slider = Pagelet<SoundVolumeSliderPagelet>(*dialog, "volume");
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.5f);
    ShowPageOf(*dialog, *slider);
    // One arrow tap moves the volume by 0.02: right gives 0.52, and the two taps to the left then
    // give 0.50 and 0.48.
    TapButton(*slider->GetRightArrowButton());
    EXPECT_FLOAT_EQ(Preferences::GetVolume(), 0.52f);
    EXPECT_FLOAT_EQ(game->GetSettings().GetFloat(Preferences::VOLUME_KEY, -1), 0.52f);
    TapButton(*slider->GetLeftArrowButton());
    TapButton(*slider->GetLeftArrowButton());
    EXPECT_FLOAT_EQ(Preferences::GetVolume(), 0.48f);
}

class StoredOptionsTest : public OptionsTest {
  protected:
    // The settings are filled before the base SetUp, so the game starts with them as if they came
    // from an earlier run. Both differ from what an unset choice would have to prove: 2 is not the
    // orientation group's default of 0.
    void SetUp() override {
        options.settings[Preferences::SCREEN_ORIENTATION_KEY] = 2;
        options.settings[Preferences::DRAG_N_DROP_KEY] = Preferences::BOOLEAN_TRUE;
        OptionsTest::SetUp();
    }
};

TEST_F(StoredOptionsTest, TheDialogOpensOnTheStoredChoices) {
    auto dialog = OpenOptions();
    ASSERT_TRUE(dialog);
    auto group = Pagelet<ScreenOrientationRadioButtonGroupPagelet>(*dialog, "orientation");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetSelectedIndex(), 2);
    auto drag = Pagelet<CheckboxPagelet>(*dialog, "dragAndDrop");
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->IsTicked());
}

TEST_F(OptionsTest, OnlyWhatTheDeviceHasIsOfferedAndTheWordsFitIt) {
    struct DeviceCase {
        const char* name;
        // In the cases below the first flag goes with the offset cursor box and the word "tap",
        // the second with the orientation choice. The laptop has only the first, which shows that
        // the two are judged separately.
        FDeviceTraits traits;
        bool offset, orientation;
        const char* volumeWords;
    };
    const std::vector<DeviceCase> cases = {
        {"phone", {true, true}, true, true, "tap the arrows"},
        {"desktop", {false, false}, false, false, "click the arrows"},
        {"laptop with a touch screen", {true, false}, true, false, "tap the arrows"},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is opened, since its contents are chosen for the device at that
        // point.
        game->GetPlatform().SetDeviceTraits(c.traits);
        auto dialog = OpenOptions();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(Pagelet<CheckboxPagelet>(*dialog, "offsetCursor") != nullptr, c.offset);
        EXPECT_EQ(
            Pagelet<ScreenOrientationRadioButtonGroupPagelet>(*dialog, "orientation") != nullptr,
            c.orientation);
        EXPECT_TRUE(Pagelet<CheckboxPagelet>(*dialog, "showRoutes"));  // the rest stays
        // The hint may be on a page that is not on display, so the labels of every page are
        // searched instead of the visible texts.
        bool worded = false;
        const auto& pages = dialog->GetContentBrowser()->GetPageContainers();
        for (const auto& page : pages) {
            for (const auto& child : page->Children()) {
                auto* label = dynamic_cast<FLabel*>(child.get());
                // The cast gives null for children that are not labels, and the test of label
                // skips those.
                worded |= label && label->GetText().find(c.volumeWords) != std::string::npos;
            }
        }
        EXPECT_TRUE(worded) << c.volumeWords;
        // Closes the dialog and lets it go, so that the next case opens one fitted to its own
        // traits.
        Behaviour().ShowDialog(DialogId::NONE);
        game->RunSeconds(0.4f);
    }
}

}  // namespace
}  // namespace tavix::test
