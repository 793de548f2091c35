// The keyboard away from the board: the arrows walk a visible focus over the screen's or the
// open dialog's buttons, Enter presses the focused one, Left and Right turn a dialog's pages,
// and the new highscore's initials are typed.
#include <tuple>

#include "dialogs/NewHighscoreInitialsPagelet.h"
#include "dialogs/TavixDialog.h"
#include "screens/LevelSelectScreen.h"
#include "screens/ScreenTestKit.h"

namespace tavix::test {
namespace {

class KeyboardTest : public ScreenTest {
  protected:
    void Keys(std::initializer_list<FKey> keys) {
        for (FKey k : keys) {
            harness->PressKey(k);
            harness->RunFrames(1);
        }
    }
    KeyFocus& Focus() { return *Game().GetKeyFocus(); }
    // The focused level button's index, -1 for any other button.
    int FocusedLevel() {
        for (int i = 0; i < LevelSelectScreen::LEVEL_COUNT; ++i) {
            if (Focus().GetFocused() == Screen<LevelSelectScreen>()->GetSelectButton(i).get()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(KeyboardTest, ArrowsWalkTheScreensButtonsRowByRowAndEnterPressesTheFocusedOne) {
    ASSERT_NE(Screen<LevelSelectScreen>(), nullptr);
    EXPECT_EQ(Focus().GetFocused(), nullptr);
    Keys({FKey::Down});  // the first arrow shows the focus on the top-left button (help)
    ASSERT_NE(Focus().GetFocused(), nullptr);
    EXPECT_TRUE(Focus().IsShown());
    EXPECT_EQ(FocusedLevel(), -1);
    // Along the title bar to the options' gear, then down the level grid's right column.
    for (const auto& [key, level] : std::vector<std::pair<FKey, int>>{{FKey::Right, -1},
                                                                      {FKey::Down, 2},
                                                                      {FKey::Left, 1},
                                                                      {FKey::Down, 4},
                                                                      {FKey::Left, 3},
                                                                      {FKey::Left, 3},  // the edge
                                                                      {FKey::Down, 6}}) {
        Keys({key});
        EXPECT_EQ(FocusedLevel(), level);
    }
    Keys({FKey::Enter});
    EXPECT_EQ(Preferences::GetSelectedLevelName(), "\"BLACK ICE\"");  // stored quoted
    // Below the grid, the control bar: OPTIONS opens its dialog, whose buttons take over.
    Keys({FKey::Down, FKey::Enter});
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::OPTIONS);
    harness->RunFrames(20);
    EXPECT_EQ(Focus().GetFocused(), nullptr);
    Keys({FKey::Down});
    ASSERT_NE(Focus().GetFocused(), nullptr);
    EXPECT_EQ(Focus().GetScope(), Game().GetCurrentDialog().get());
    // It starts on the dialog's content: Enter there must not close it.
    auto* options = dynamic_cast<TavixDialog*>(Game().GetCurrentDialog().get());
    ASSERT_NE(options, nullptr);
    EXPECT_NE(Focus().GetFocused(), options->GetCloseButton().get());
    // The pointer in use hides the focus.
    harness->Hover({0, 0});
    harness->RunFrames(1);
    EXPECT_FALSE(Focus().IsShown());
}

TEST_F(KeyboardTest, LeftAndRightTurnTheHelpsPagesAndEscapeClosesIt) {
    Game().ShowDialog(DialogId::INSTRUCTIONS);
    harness->RunFrames(20);
    auto* dialog = dynamic_cast<TavixDialog*>(Game().GetCurrentDialog().get());
    ASSERT_NE(dialog, nullptr);
    const auto& browser = *dialog->GetContentBrowser();
    ASSERT_GT(browser.GetPageCount(), 2);
    Keys({FKey::Right, FKey::Right});
    EXPECT_EQ(browser.GetCurrentPageIndex(), 2);
    Keys({FKey::Left});
    EXPECT_EQ(browser.GetCurrentPageIndex(), 1);
    Keys({FKey::Left, FKey::Left});  // no page before the first
    EXPECT_EQ(browser.GetCurrentPageIndex(), 0);
    Keys({FKey::Escape});
    EXPECT_FALSE(Game().IsDialogOpen());
}

TEST_F(KeyboardTest, InitialsAreTypedBackspacedAndSubmittedByEnter) {
    StartGame("EASY");
    Player().score = 5000;
    Game().ShowDialog(DialogId::NEW_HIGHSCORE);
    harness->RunFrames(20);
    NewHighscoreInitialsPagelet* entry = nullptr;
    std::vector<FNode*> todo{Game().GetCurrentDialog().get()};
    while (!todo.empty() && !entry) {
        FNode* n = todo.back();
        todo.pop_back();
        entry = dynamic_cast<NewHighscoreInitialsPagelet*>(n);
        if (auto* c = dynamic_cast<FContainer*>(n)) {
            for (const auto& child : c->Children())
                todo.push_back(child.get());
        }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->GetColumnMarker()->IsVisible());  // untouched, it looks as it always did
    // P and Escape are letters here, or do nothing: the entry is never closed by a keystroke.
    Keys({FKey::Q, FKey::P, FKey::Escape, FKey::X, FKey::Backspace, FKey::Backspace, FKey::Z});
    EXPECT_EQ(entry->GetInitialChars(), "ZPX");
    EXPECT_TRUE(entry->GetColumnMarker()->IsVisible());
    EXPECT_EQ(entry->GetTypingColumn(), 1);
    // Up and Down step the column's letter as its arrows do, wrapping.
    Keys({FKey::Down, FKey::Down, FKey::Down, FKey::Left, FKey::Up});
    EXPECT_EQ(entry->GetInitialChars(), "YSX");
    EXPECT_EQ(Game().GetCurrentDialogId(), DialogId::NEW_HIGHSCORE);
    Keys({FKey::Enter});
    EXPECT_FALSE(Game().IsDialogOpen());
    EXPECT_EQ(Preferences::GetPreviousInitials(), "YSX");
}

TEST_F(KeyboardTest, ThePlayScreensButtonsShowTheirKeysOnlyWhereThereIsAKeyboard) {
    StartGame("EASY");
    ASSERT_NE(harness->FindSprite("key_cap"), nullptr);
    for (const char* key : {"M", "ESC", "F", "N", "7"})
        EXPECT_TRUE(harness->IsTextVisible(key)) << key;
    // The selected tower's bar: its cancel, sell and upgrade keys; a detonating kind's D.
    PutTower(0, 8, 8);
    PutTower(6, 2, 12);
    for (const auto& [x, y, middle] : {std::tuple{8, 8, "S"}, std::tuple{2, 12, "D"}}) {
        harness->Tap(TowerCentre(x, y));
        harness->RunFrames(2);
        ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
        for (const char* key : {"ESC", "U", middle})
            EXPECT_TRUE(harness->IsTextVisible(key)) << key;
    }
    // A phone has no keys to show.
    FDeviceTraits phone;
    phone.keyboard = false;
    harness->GetPlatform().SetDeviceTraits(phone);
    Game().ShowScreen(ScreenId::LEVEL_SELECT);
    harness->RunFrames(2);
    StartGame("EASY");
    EXPECT_EQ(harness->FindSprite("key_cap"), nullptr);
}

}  // namespace
}  // namespace tavix::test
