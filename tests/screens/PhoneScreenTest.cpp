// On a 390 × 844 phone every control of every screen and dialog is hit over at least 44 points
// each way, whatever the size of its picture, and the dialogs' text is large enough to read.
#include <algorithm>
#include <functional>
#include <sstream>

#include "ScreenTestKit.h"
#include "dialogs/TavixDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/PausedBanner.h"
#include "screens/ScoreBar.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

constexpr float THUMB_POINTS = 44;

// A rectangle of a node's own units measured on the stage.
FVector2 StageSize(const FNode& node, const FRect& rect) {
    const FVector2 a = node.LocalToGlobal({rect.Left(), rect.Bottom()});
    const FVector2 b = node.LocalToGlobal({rect.Right(), rect.Top()});
    return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void ForEachVisible(const FNode& node, const std::function<void(const FNode&)>& visit) {
    if (!node.IsVisible() || node.GetAlpha() <= 0) return;
    visit(node);
    if (auto* container = dynamic_cast<const FContainer*>(&node)) {
        for (const auto& child : container->Children())
            ForEachVisible(*child, visit);
    }
}

// The smallest capital height, in points, of the text of a dialog's document.
float SmallestCapHeight(const TavixDialog& dialog) {
    float smallest = 1e9f;
    ForEachVisible(*dialog.GetContentBrowser(), [&](const FNode& node) {
        auto* label = dynamic_cast<const FLabel*>(&node);
        if (!label || label->GetText().find_first_not_of(" \n") == std::string::npos) return;
        const FFont* font = FAtlasManager::Shared().GetFontWithName(label->GetFontName());
        const FFontChar* capital = font ? font->GetChar('H') : nullptr;
        if (!capital) return;
        const float unit = (label->LocalToGlobal({0, 1}) - label->LocalToGlobal({0, 0})).Length();
        smallest = std::min(smallest, capital->height * unit);
    });
    return smallest;
}

class PhoneScreenTest : public ScreenTest {
  protected:
    FVector2 ScreenSize() override { return {390, 844}; }

    // Every visible, enabled button's hit area in points; fails for any under a thumb's width.
    float CheckButtons(const std::string& where) {
        float smallest = 1e9f;
        int count = 0;
        ForEachVisible(harness->GetPlatform().Stage(), [&](const FNode& node) {
            auto* button = dynamic_cast<const Button*>(&node);
            if (!button || !button->IsEnabled() || !button->GetBackgroundSprite()) return;
            // The dialog backdrop is a button that only swallows touches.
            if (button == Game().GetDialogLayerBackgroundButton().get()) return;
            const FVector2 size = StageSize(*button->GetBackgroundSprite(), button->GetHitRect());
            ++count;
            smallest = std::min({smallest, size.x, size.y});
            const FVector2 at = harness->DesignPositionOf(*button);
            EXPECT_GE(std::min(size.x, size.y), THUMB_POINTS)
                << where << ": the button at (" << at.x << ", " << at.y << ") is hit over "
                << size.x << " x " << size.y << " points";
        });
        EXPECT_GT(count, 0) << where;
        RecordProperty(where, std::to_string(smallest));
        return smallest;
    }
    void CheckDialog(DialogId id, const std::string& where) {
        Game().ShowDialog(id);
        harness->RunFrames(60);
        ASSERT_TRUE(Game().IsDialogOpen()) << where;
        CheckButtons(where);
        Game().ShowDialog(DialogId::NONE);
        harness->RunFrames(30);
    }
};

TEST_F(PhoneScreenTest, LevelSelectHighscoresAndTheirDialogs) {
    CheckButtons("level select");
    CheckDialog(DialogId::MAIN_MENU, "main menu");
    CheckDialog(DialogId::INSTRUCTIONS, "instructions");
    CheckDialog(DialogId::CREDITS, "credits");
    CheckDialog(DialogId::OPTIONS, "options");
    Game().ShowScreen(ScreenId::HIGHSCORES);
    harness->RunFrames(30);
    CheckButtons("highscores");
}

TEST_F(PhoneScreenTest, PlayScreenItsBarsThePauseMenuAndGameOver) {
    StartGame("EASY");
    CheckButtons("play");
    // The tower buttons are hit on their pictures.
    for (int i = 0; i < 7; ++i) {
        const FSprite& sprite = *Play().GetChooseTowerButtonSprite(i);
        const FVector2 size = StageSize(sprite, sprite.GetTextureRect());
        EXPECT_GE(std::min(size.x, size.y), THUMB_POINTS) << "tower button " << i;
    }
    PutTower(0, 6, 6);
    harness->RunFrames(2);
    harness->Tap(TowerCentre(6, 6));
    harness->RunFrames(30);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    CheckButtons("selected tower");
    CheckDialog(DialogId::PAUSE_MENU, "pause menu");
    Game().AbandonCurrentGame();
    harness->RunFrames(60);
    if (Game().IsDialogOpen()) {
        CheckButtons("new highscore");
        Game().ShowDialog(DialogId::NONE);
        harness->RunFrames(30);
    }
    ASSERT_NE(Screen<GameOverScreen>(), nullptr);
    CheckButtons("game over");
}

TEST_F(PhoneScreenTest, ThePausedBannerStandsOnTheBoardAndAnswersThere) {
    StartGame("EASY");
    Play().SetPlanning(true);
    harness->RunFrames(2);
    const PausedBanner& banner = *Play().GetPausedBanner();
    ASSERT_TRUE(banner.IsVisible());
    // Its buttons stand on the board wherever the layout moves it (to the right on a phone
    // turned on its side), and take a thumb.
    const FSprite& board = *CurrentBoard().GetBackgroundSprite();
    const FRect boardRect = board.GetTextureRect();
    for (const FVector2 size : {FVector2(844, 390), FVector2(390, 844)}) {
        harness->Resize(size.x, size.y);
        harness->RunFrames(2);
        for (const auto& button : {banner.GetResumeButton(), banner.GetMenuButton()}) {
            const FVector2 at = button->LocalToGlobal({0, 0});
            EXPECT_TRUE(boardRect.Contains(board.GlobalToLocal(at)))
                << size.x << " x " << size.y << ": " << at.x << ", " << at.y;
            EXPECT_TRUE(banner.Covers(at));
        }
    }
    CheckButtons("planning");
    harness->TapNode(*banner.GetResumeButton());
    harness->RunFrames(2);
    EXPECT_FALSE(Play().IsPlanning());
    EXPECT_FALSE(banner.IsVisible());
}

TEST_F(PhoneScreenTest, TheBarsKeepClearOfTheSafeAreaInsets) {
    StartGame("EASY");
    const Button& pause = *Play().GetScoreBar().GetPauseButton();
    const Button& sound = *Play().GetScoreBar().GetMuteButton();
    auto edges = [](const Button& b) {
        const FRect r = b.GetBackgroundSprite()->GetTextureRect();
        return std::pair{b.GetBackgroundSprite()->LocalToGlobal({0, r.Top()}).y,
                         b.GetBackgroundSprite()->LocalToGlobal({0, r.Bottom()}).y};
    };
    // Stage y is up from the centre: the screen's top edge is at 422. The score bar's first row
    // (the sound button's) is at the top edge, its second (the pause button's) right under it.
    EXPECT_NEAR(edges(sound).first, 422, 0.01);
    harness->GetPlatform().Stage().SetSafeInsets({47, 0, 34, 0});
    harness->RunFrames(1);
    EXPECT_NEAR(edges(sound).first, 422 - 47, 0.01);
    EXPECT_LT(edges(pause).first, edges(sound).second + 4);
    EXPECT_GT(edges(pause).first, edges(sound).second - 4);
    // The control bar's lower row above the home bar, and a tap there still reaches it.
    const FSprite& button = *Play().GetChooseTowerButtonSprite(6);
    const FRect r = button.GetTextureRect();
    EXPECT_NEAR(button.LocalToGlobal({0, r.Bottom()}).y, -422 + 34, 0.5);
    harness->Drag(TowerButton(6), FingerFor(6, 6), 8);
    harness->RunFrames(2);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);
}

TEST_F(PhoneScreenTest, TheBarsAreDrawnLargerInTwoRowsClearOfTheBoard) {
    // Each picture's size on the stage, in points.
    auto drawn = [](const Button& b) {
        return StageSize(*b.GetBackgroundSprite(), b.GetBackgroundSprite()->GetTextureRect());
    };
    StartGame("EASY");
    const ScoreBar& bar = Play().GetScoreBar();
    for (const Button* b : {bar.GetMuteButton().get(), bar.GetPauseButton().get()}) {
        EXPECT_GE(std::min(drawn(*b).x, drawn(*b).y), 56) << "a score bar button";
    }
    EXPECT_GE(drawn(*bar.GetWaveStripButton()).y, 48) << "the wave strip";
    float lowestBarPoint = 1e9f, highestControlPoint = -1e9f;
    for (int i = 0; i < 7; ++i) {
        const FSprite& sprite = *Play().GetChooseTowerButtonSprite(i);
        const FRect r = sprite.GetTextureRect();
        const FVector2 size = StageSize(sprite, r);
        EXPECT_GE(size.x, 80) << "tower button " << i;
        EXPECT_GE(size.y, 88) << "tower button " << i;
        highestControlPoint = std::max(highestControlPoint, sprite.LocalToGlobal({0, r.Top()}).y);
        EXPECT_LE(std::abs(sprite.LocalToGlobal({r.Left(), 0}).x), 195.01f) << "off the screen";
        EXPECT_LE(std::abs(sprite.LocalToGlobal({r.Right(), 0}).x), 195.01f) << "off the screen";
    }
    for (const Button* b : {bar.GetMuteButton().get(), bar.GetPauseButton().get()}) {
        const FSprite& sprite = *b->GetBackgroundSprite();
        lowestBarPoint =
            std::min(lowestBarPoint, sprite.LocalToGlobal({0, sprite.GetTextureRect().Bottom()}).y);
    }
    const FSprite& board = *CurrentBoard().GetBackgroundSprite();
    const FRect boardRect = board.GetTextureRect();
    EXPECT_GT(lowestBarPoint, board.LocalToGlobal({0, boardRect.Top()}).y);
    EXPECT_LT(highestControlPoint, board.LocalToGlobal({0, boardRect.Bottom()}).y);

    PutTower(0, 6, 6);
    harness->RunFrames(2);
    harness->Tap(TowerCentre(6, 6));
    harness->RunFrames(30);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    const auto& selected = *Play().GetSelectedTowerControlBar();
    for (const Button* b : {selected.GetCancelButton().get(), selected.GetSellButton().get(),
                            selected.GetUpgradeButton().get()}) {
        EXPECT_GE(drawn(*b).y, 88) << "a button of the selected tower's bar";
    }
    // A tap on UPGRADE in its row upgrades the tower.
    const int power = Game().playerGameData->power;
    harness->TapNode(*selected.GetUpgradeButton());
    harness->RunFrames(2);
    EXPECT_LT(Game().playerGameData->power, power);
}

TEST_F(PhoneScreenTest, ATowerDrawnSmallerThanAThumbIsFoundByATouchBesideIt) {
    StartGame("EASY");
    PutTower(0, 6, 6);
    harness->RunFrames(2);
    // Two design units right of the footprint's edge: about 1.6 points on this phone.
    const FVector2 beside = TowerCentre(6, 6) + FVector2(UIConstants::BOARD_TOWER_SIZE / 2 + 2, 0);
    harness->Tap(beside);
    harness->RunFrames(10);
    EXPECT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    // Where a tower is a thumb wide or more, only the tower itself answers.
    harness->Tap(TowerCentre(14, 14));
    harness->RunFrames(10);
    harness->Resize(480, 600);
    harness->RunFrames(2);
    ASSERT_NE(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    harness->Tap(beside);
    harness->RunFrames(10);
    EXPECT_NE(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
}

TEST_F(PhoneScreenTest, DialogTextReachesTenPointCapsAndLargeTextGoesBeyond) {
    float capHeight[2] = {0, 0};
    for (const bool large : {false, true}) {
        Preferences::SetLargeText(large);
        for (const DialogId id : {DialogId::INSTRUCTIONS, DialogId::OPTIONS, DialogId::CREDITS}) {
            Game().ShowDialog(id);
            harness->RunFrames(60);
            auto* dialog = dynamic_cast<TavixDialog*>(Game().GetCurrentDialog().get());
            ASSERT_NE(dialog, nullptr);
            EXPECT_GT(dialog->GetHeight(), TavixDialog::HEIGHT);  // the tall panel
            const float cap = SmallestCapHeight(*dialog);
            EXPECT_GE(cap, 10) << static_cast<int>(id) << (large ? " large" : "");
            RecordProperty(
                std::string(large ? "large " : "") + "cap " + std::to_string(static_cast<int>(id)),
                std::to_string(cap));
            if (id == DialogId::INSTRUCTIONS) capHeight[large] = cap;
            Game().ShowDialog(DialogId::NONE);
            harness->RunFrames(30);
        }
    }
    EXPECT_NEAR(capHeight[1] / capHeight[0], TavixDialog::LARGE_TEXT_FACTOR, 0.05f);
}

TEST_F(PhoneScreenTest, InLandscapeDialogsGetTheWidePanelAndItsLargerText) {
    harness->Resize(844, 390);
    harness->RunFrames(2);
    for (const DialogId id : {DialogId::INSTRUCTIONS, DialogId::OPTIONS, DialogId::CREDITS}) {
        Game().ShowDialog(id);
        harness->RunFrames(60);
        auto* dialog = dynamic_cast<TavixDialog*>(Game().GetCurrentDialog().get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetWidth(), TavixDialog::WIDE_WIDTH);
        const float cap = SmallestCapHeight(*dialog);
        EXPECT_GE(cap, 9.5f) << static_cast<int>(id);
        RecordProperty("landscape cap " + std::to_string(static_cast<int>(id)),
                       std::to_string(cap));
        // The whole panel on the screen, the close button in its corner and answering there.
        const FVector2 corner = dialog->LocalToGlobal({dialog->GetWidth() / 2, 0});
        EXPECT_LE(corner.x, 422);
        CheckButtons("landscape dialog " + std::to_string(static_cast<int>(id)));
        harness->TapNode(*dialog->GetCloseButton());
        harness->RunFrames(30);
        EXPECT_FALSE(Game().IsDialogOpen()) << static_cast<int>(id);
    }
}

}  // namespace
}  // namespace tavix::test

namespace tavix::test {
namespace {

// On the design area's own shape nothing moves: every band stays at its place, the frame
// round the design area shows and no circuit is drawn round the board.
class StandardLayoutTest : public ScreenTest {
  protected:
    void ExpectNothingMoved(const std::string& where) {
        EXPECT_TRUE(UIConstants::layout.IsStandard()) << where;
        ForEachVisible(harness->GetPlatform().Stage(), [&](const FNode& node) {
            if (auto* sprite = dynamic_cast<const FSprite*>(&node)) {
                const FAtlasElement* e = sprite->GetElement();
                EXPECT_FALSE(e && e->name.rfind("board_surround_", 0) == 0) << where;
            }
        });
        const auto& screen = *Game().GetCurrentScreen();
        ForEachVisible(screen, [&](const FNode& node) {
            // Bands and layers are plain containers at the screen's origin.
            if (node.GetContainer() == &screen && typeid(node) == typeid(FContainer)) {
                EXPECT_EQ(node.GetPosition(), FVector2(0, 0)) << where;
            }
        });
        EXPECT_EQ(harness->ToStage({0, 276}), FVector2(0, 276)) << where;
    }
};

TEST_F(StandardLayoutTest, EveryScreenKeepsTheDesignAreasPlaces) {
    ExpectNothingMoved("level select");
    Game().ShowScreen(ScreenId::HIGHSCORES);
    harness->RunFrames(2);
    ExpectNothingMoved("highscores");
    StartGame("EASY");
    ExpectNothingMoved("play");
    Game().AbandonCurrentGame();
    harness->RunFrames(2);
    ExpectNothingMoved("game over");
}

}  // namespace
}  // namespace tavix::test
