// A game in progress driven through the real touch dispatch and frame loop: placing towers in
// both modes and the three refusals, selecting, upgrading and selling, the wave strip, the
// counters and the pause.
#include "ScreenTestKit.h"
#include "app/ScreenTable.h"
#include "board/Point.h"
#include "creeps/Creep.h"
#include "levels/LevelProgressTracker.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/Button.h"

namespace tavix::test {
namespace {

// Plays whole headless games by simulated touches and frames, then reads back the play screen's
// labels and sprites, the board's towers and creeps, and the player's power. Each test opens a
// level with StartGame on a game of its own, started by the kit's fixture. Touches and direct
// edits are followed by a few frames, so that the screen has caught up before it is read. To reach
// a state quickly, some tests set the power by hand or put towers straight onto the board with
// PutTower. A tower kind is passed about as an index, and the same number picks its template,
// button, price label and count label.
constexpr int ANTIVIRUS = 0;

// Takes the price from the template, so the expectations follow a change of price. The index is
// not checked here and must be that of an existing template.
int Cost(int index) {
    return Towers::TEMPLATES()[static_cast<size_t>(index)]->GetPurchaseCost();
}

// Adds nothing to the kit's fixture; it gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test, so no harness is carried over.
class PlayScreenTest : public ScreenTest {};

TEST_F(PlayScreenTest, NewGameShowsTheCountersAndTheChooseTowerBar) {
    StartGame("EASY");
    GameInProgressScreen& play = Play();
    // The counters are padded with zeros to a fixed width: seven digits for the score, two for the
    // lives, four for the power. Later tests rely on the starting values, computing what is left
    // as 100 minus the price.
    EXPECT_EQ(play.GetScoreLabel()->GetText(), "0000000");
    EXPECT_EQ(play.GetLivesLabel()->GetText(), "10");
    EXPECT_EQ(play.GetPowerLabel()->GetText(), "0100");
    EXPECT_TRUE(play.GetChooseTowerControlBar()->IsVisible());
    EXPECT_FALSE(play.GetPlacingTowerControlBar()->IsVisible());
    EXPECT_FALSE(play.GetSelectedTowerControlBar()->IsVisible());
    // EASY limits RECHARGER to 3 and E.M.P. to 1; the rest have no count label.
    EXPECT_EQ(play.GetChooseTowerAvailabilityLabel(5)->GetText(), "COUNT: 3");
    EXPECT_EQ(play.GetChooseTowerAvailabilityLabel(6)->GetText(), "COUNT: 1");
    // A kind without a limit has a null label, not an empty one, so callers must test the pointer
    // before using it.
    EXPECT_EQ(play.GetChooseTowerAvailabilityLabel(ANTIVIRUS), nullptr);
    EXPECT_EQ(play.GetChooseTowerCostLabel(ANTIVIRUS)->GetText(), std::to_string(Cost(ANTIVIRUS)));
}

// How far a child of the tower bar reaches down and up, in the bar's units: what a sprite
// draws of its picture, the glyphs of a label.
struct Reach {
    // Y grows upwards, so bottom is the smaller number. The gap between two stacked children is
    // the upper one's bottom minus the lower one's top, and a negative gap means they overlap.
    float bottom;
    float top;
};
// Measures the drawn part of the picture without its transparent trim. With a rect top of 32,
// trimY 10, frameHeight 40, scale 0.5 and y 100, the top is 100 + 0.5 * 22 = 111 and the bottom
// 100 + 0.5 * (22 - 40) = 91.
Reach ReachOf(const FSprite& sprite) {
    const FAtlasElement& e = *sprite.GetElement();
    const float top = sprite.GetTextureRect().Top() - e.trimY;
    const float s = sprite.GetScaleY();
    return {sprite.GetY() + s * (top - e.frameHeight), sprite.GetY() + s * top};
}
// The text rect is in the label's own unscaled units, so its edges are scaled before the label's
// position is added.
Reach ReachOf(const FLabel& label) {
    const FRect r = label.GetTextRect();
    const float s = label.GetScaleY();
    return {label.GetY() + s * r.Bottom(), label.GetY() + s * r.Top()};
}

TEST_F(PlayScreenTest, ALimitedKindsCountHasRoomBetweenItsIconAndItsPrice) {
    StartGame("DRIP FEED");
    GameInProgressScreen& play = Play();
    const FContainer& bar = *play.GetChooseTowerControlBar();
    std::vector<std::string> limited;
    for (int i = 0; i < static_cast<int>(Towers::NAMES_BUYABLE().size()); ++i) {
        const auto& count = play.GetChooseTowerAvailabilityLabel(i);
        // No count label means no limit in this level, so there is nothing to fit between icon and
        // price.
        if (!count) continue;
        const std::string& name = Towers::NAMES_BUYABLE()[static_cast<size_t>(i)];
        limited.push_back(name);
        SCOPED_TRACE(name);
        const FSprite* icon = nullptr;
        for (int c = 0; c < bar.GetChildCount(); ++c) {
            // The icon is looked up among the bar's children by its picture's name and by sharing
            // the count's x, which ties it to the same button. The x values are compared exactly,
            // so shifting either one sideways makes the search fail.
            const auto* sprite = dynamic_cast<const FSprite*>(bar.GetChildAt(c).get());
            if (sprite && sprite->GetX() == count->GetX() && sprite->GetElement() &&
                sprite->GetElement()->name == Towers::GetIconElementName(i))
                icon = sprite;
        }
        // Must stop the test here, since the icon is dereferenced on the next line.
        ASSERT_NE(icon, nullptr);
        const Reach picture = ReachOf(*icon);
        const Reach label = ReachOf(*count);
        const Reach price = ReachOf(*play.GetChooseTowerCostLabel(i));
        const Reach button = ReachOf(*play.GetChooseTowerButtonSprite(i));
        // Clear gaps down the button: icon, count, price, the button's edge.
        EXPECT_GE(picture.bottom - label.top, 2);
        EXPECT_GE(label.bottom - price.top, 2);
        EXPECT_GE(price.bottom - button.bottom, 4);
    }
    // Also guards against an empty pass: if no count label existed, the loop would skip every kind
    // and check no gap at all. The order is that of NAMES_BUYABLE.
    EXPECT_EQ(limited, (std::vector<std::string>{"FIREWALL", "MD5 HASH", "RECHARGER", "E.M.P."}));
}

TEST_F(PlayScreenTest, DragAndDropPlacesAndPaysForTheTower) {
    StartGame("EASY");
    // FingerFor allows for the cursor offset, so the tower lands on (6, 6) whether or not that
    // preference is on.
    DragTower(ANTIVIRUS, 6, 6);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    const auto& tower = CurrentBoard().GetTowerList().front();
    EXPECT_EQ(tower->GetName(), "ANTIVIRUS");
    EXPECT_EQ(tower->GetPosition()->x, 6);
    EXPECT_EQ(tower->GetPosition()->y, 6);
    EXPECT_EQ(Player().power, 100 - Cost(ANTIVIRUS));
    // The two fixed zeros fit only while the remaining power has two digits: 85 left reads "0085",
    // but a price above 90 would need a third zero.
    EXPECT_EQ(Play().GetPowerLabel()->GetText(), "00" + std::to_string(100 - Cost(ANTIVIRUS)));
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    EXPECT_FALSE(Play().GetPlacingTowerSprite()->IsVisible());
}

TEST_F(PlayScreenTest, SnapsToTheNearestTileCornerAndStaysOnTheBoard) {
    StartGame("EASY");
    // Without the offset the finger marks the middle of the two-by-two footprint, so the top-left
    // tile is the finger's distance in tiles from the board's corner, less one, rounded and then
    // clamped to 0..18.
    Preferences::SetCursorOffset(false);
    struct Case {
        FVector2 finger;
        int x, y;
    };
    // The first finger is 1/24 of a tile in, giving -0.96, held at 0. The second is 479/24 = 19.96
    // tiles in, giving 18.96, which rounds to 19 and is held at 18 because the footprint needs two
    // tiles.
    for (const Case& c : {Case{{-239, 251}, 0, 0}, Case{{239, -227}, 18, 18},
                          // off the board while dragging: held on its edge
                          Case{{-300, 100}, 0, 5}, Case{{0, 400}, 9, 0},
                          // a little either side of a tile corner
                          Case{{-240 + 2.6f * 24, 252 - 5.4f * 24}, 2, 4},
                          Case{{-240 + 3.4f * 24, 252 - 4.6f * 24}, 2, 4}}) {
        // Each case takes a fresh tower off its button, which is why the loop has to end back in
        // CHOOSING_TOWER with the power restored.
        harness->Press(TowerButton(ANTIVIRUS));
        harness->Move({0, 0});
        harness->Move(c.finger);
        harness->RunFrames(1);
        EXPECT_EQ(Play().GetCursorPosition().x, c.x) << c.finger.x << "," << c.finger.y;
        EXPECT_EQ(Play().GetCursorPosition().y, c.y) << c.finger.x << "," << c.finger.y;
        Player().power = 0;  // the drop is refused, the tower stays to be cancelled
        harness->Release(c.finger);
        harness->RunFrames(2);
        // An assert, because the cancel button tapped next is of use only while a tower is being
        // placed.
        ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
        harness->TapNode(*Play().GetPlacingTowerControlBar()->GetCancelButton());
        harness->RunFrames(2);
        ASSERT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
        Player().power = 100;
    }
}

TEST_F(PlayScreenTest, CursorOffsetHoldsTheTowerTwoTilesAboveTheFinger) {
    StartGame("EASY");
    Preferences::SetCursorOffset(true);
    // 3.4 tiles below the top edge: gy = 1.4, nearest 1, row 0.
    const FVector2 finger{-240 + 8 * 24, 252 - 3.4f * 24};
    harness->Press(TowerButton(ANTIVIRUS));
    harness->Move({finger.x, -100});
    // In tiles the finger is at 8 across and 3.4 down. Taking off the two-tile offset and the one
    // tile to the footprint's corner gives (7, 0.4), which rounds to (7, 0).
    harness->Move(finger);
    harness->RunFrames(1);
    EXPECT_EQ(Play().GetCursorPosition().y, 0);
    EXPECT_EQ(Play().GetCursorPosition().x, 7);
    EXPECT_TRUE(Play().GetBracketsSprite()->IsVisible());
    EXPECT_TRUE(Play().GetPlacingTowerSprite()->IsVisible());
    // In the feedback grid, indices 2 and 3 are the tower's own tiles and lower ones the margin.
    // Here (2, 2) is board tile (7, 0), while (2, 0) is two rows higher, at row -2.
    EXPECT_TRUE(Play().GetFeedbackSprite(2, 2)->IsVisible());
    // The margin above row 0 lies off the board.
    EXPECT_FALSE(Play().GetFeedbackSprite(2, 0)->IsVisible());
    harness->Release(finger);
}

TEST_F(PlayScreenTest, TheThreeRefusalsShowTheirToastAndTakeNoPower) {
    StartGame("EASY");
    // The one entrance is at the top left; a wall of towers across rows 2 and 3 from the left
    // edge leaves only columns 18 and 19 open.
    Player().power = 1000;
    // Nine towers at x = 0, 2, ... 16 cover columns 0 to 17. A tower at (18, 2) would fill the
    // last two columns and close the route.
    for (int x = 0; x < 18; x += 2)
        PutTower(ANTIVIRUS, x, 2);
    harness->RunFrames(1);
    // Read after the wall stands, so the comparisons below measure the refused drops alone.
    const int power = Player().power;

    DragTower(ANTIVIRUS, 18, 2);
    EXPECT_EQ(ToastText(), "BLOCKING PATHS!");
    EXPECT_EQ(Player().power, power);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 9u);
    // The refused tower is still being placed; it may be moved and tried again.
    EXPECT_EQ(Play().GetState(), GameState::PLACING_TOWER);
    // Picks the held tower up where it was refused and drops it on the wall's tower at x = 8, so
    // the refusal is now for an occupied square and not for a closed route.
    harness->Drag(FingerFor(18, 2), FingerFor(8, 2), 6);
    harness->RunFrames(2);
    EXPECT_EQ(ToastText(), "POSITION BLOCKED!");
    EXPECT_EQ(Player().power, power);
    harness->TapNode(*Play().GetPlacingTowerControlBar()->GetCancelButton());
    harness->RunFrames(2);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);

    // One short of the price is the boundary case. The spot at (10, 10) is free and leaves the
    // route open, so price is the only ground for refusal.
    Player().power = Cost(ANTIVIRUS) - 1;
    DragTower(ANTIVIRUS, 10, 10);
    EXPECT_EQ(ToastText(), "REQUIRES " + std::to_string(Cost(ANTIVIRUS)) + " POWER!");
    EXPECT_EQ(Player().power, Cost(ANTIVIRUS) - 1);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 9u);
}

TEST_F(PlayScreenTest, SelectThenConfirmPlacesOnlyAfterTheBoardWasTouched) {
    StartGame("EASY");
    // With dragging off, a tap on the tower's button starts the placement, and the drop is
    // replaced by the PLACE button.
    Preferences::SetDragNDrop(false);
    harness->Tap(TowerButton(ANTIVIRUS));
    harness->RunFrames(2);
    ASSERT_EQ(Play().GetState(), GameState::PLACING_TOWER);
    auto& bar = *Play().GetPlacingTowerControlBar();
    EXPECT_EQ(bar.GetMessageLabel()->GetText(), "SELECT TOWER POSITION...");
    EXPECT_EQ(bar.GetTowerNameLabel()->GetText(), "ANTIVIRUS");

    // The board has not been touched yet, so PLACE must neither add a tower nor take power.
    harness->TapNode(*bar.GetPlaceButton());
    harness->RunFrames(2);
    EXPECT_TRUE(CurrentBoard().GetTowerList().empty());
    EXPECT_EQ(Player().power, 100);

    // Pressed at column 4 but lifted at column 5. The x of 5 checked below shows that the last
    // position counts, not the first.
    harness->Press(FingerFor(4, 8));
    harness->Move(FingerFor(5, 8));
    harness->Release(FingerFor(5, 8));
    harness->RunFrames(1);
    EXPECT_TRUE(CurrentBoard().GetTowerList().empty());  // lifting only fixes the position
    EXPECT_EQ(bar.GetMessageLabel()->GetText(), "PLACE TOWER");
    harness->TapNode(*bar.GetPlaceButton());
    harness->RunFrames(2);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    EXPECT_EQ(CurrentBoard().GetTowerList().front()->GetPosition()->x, 5);
    EXPECT_EQ(Player().power, 100 - Cost(ANTIVIRUS));
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);

    // The next placement starts unpositioned again.
    harness->Tap(TowerButton(ANTIVIRUS));
    harness->RunFrames(2);
    harness->TapNode(*bar.GetPlaceButton());
    harness->RunFrames(2);
    EXPECT_EQ(CurrentBoard().GetTowerList().size(), 1u);
}

TEST_F(PlayScreenTest, ALimitedKindAtItsLimitDoesNotReact) {
    StartGame("EASY");
    // Ample power rules out the price as the reason for the button staying dead, leaving only the
    // limit.
    Player().power = 1000;
    PutTower(6, 10, 10);  // the one E.M.P. EASY allows
    harness->RunFrames(1);
    harness->Tap(TowerButton(6));
    harness->RunFrames(2);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    // -1 stands for no button held, so the tap did not even begin a press.
    EXPECT_EQ(Play().GetTowerButtonPressedIndex(), -1);
}

TEST_F(PlayScreenTest, SelectUpgradeAndSellATower) {
    StartGame("EASY");
    DragTower(ANTIVIRUS, 8, 8);
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);
    auto tower = CurrentBoard().GetTowerList().front();

    // Taps the middle of the footprint whose top-left tile is (8, 8), so the touch falls well
    // inside the tower.
    harness->Tap(TowerCentre(8, 8));
    harness->RunFrames(2);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    auto& bar = *Play().GetSelectedTowerControlBar();
    EXPECT_EQ(bar.GetSelectedTower(), tower);
    EXPECT_TRUE(Play().GetCursorSprite()->IsVisible());
    EXPECT_TRUE(Play().GetRangeSprite()->IsVisible());
    EXPECT_EQ(bar.GetDescriptionLabel()->GetText(), tower->GetDescription());

    // Short of the price: red, and the button does nothing.
    const int upgradeCost = tower->GetUpgradeCost();
    // One below the price and then exactly the price are tried in turn, which pins the comparison:
    // equal power is enough.
    Player().power = upgradeCost - 1;
    harness->RunFrames(1);
    EXPECT_EQ(bar.GetUpgradeAmountLabel()->GetColor(), FColor(1, 0, 0, 1));
    harness->TapNode(*bar.GetUpgradeButton());
    harness->RunFrames(1);
    EXPECT_EQ(tower->GetLevel(), 0);
    EXPECT_EQ(Player().power, upgradeCost - 1);

    Player().power = upgradeCost;
    harness->RunFrames(1);
    EXPECT_EQ(bar.GetUpgradeAmountLabel()->GetColor(), FColor(1, 1, 1, 1));
    harness->TapNode(*bar.GetUpgradeButton());
    harness->RunFrames(1);
    // The level rises and the price is taken as soon as the upgrade starts; the run of 8 seconds
    // only waits for the upgrading state to end.
    EXPECT_EQ(tower->GetLevel(), 1);
    EXPECT_EQ(tower->GetState(), Tower::STATE_UPGRADING);
    EXPECT_EQ(Player().power, 0);
    EXPECT_TRUE(harness->IsTextVisible("UPGRADING..."));
    harness->RunSeconds(8);
    EXPECT_NE(tower->GetState(), Tower::STATE_UPGRADING);
    EXPECT_FALSE(harness->IsTextVisible("UPGRADING..."));
    // The range is read after the upgrade, so a circle left at an outdated size would fail. A
    // range of 4 tiles needs a scale of 24 * 4 * 2 / 256 = 0.75.
    EXPECT_FLOAT_EQ(Play().GetRangeSprite()->GetScale(), 24 * tower->GetRange() * 2 / 256);

    // Selling pays only once the sale is over and the board has taken the tower off.
    const int refund = tower->GetSellValue();
    // Starting from zero makes the final balance equal to the refund alone. The refund was read
    // before the sale began, while the tower was in its normal state.
    Player().power = 0;
    harness->TapNode(*bar.GetSellButton());
    harness->RunFrames(1);
    EXPECT_EQ(tower->GetState(), Tower::STATE_SELLING);
    EXPECT_TRUE(harness->IsTextVisible("SELLING..."));
    EXPECT_EQ(Player().power, 0);
    harness->RunSeconds(6);
    EXPECT_TRUE(CurrentBoard().GetTowerList().empty());
    EXPECT_EQ(Player().power, refund);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
}

TEST_F(PlayScreenTest, DetonatingAndUnsellableTowersShowTheirOwnButton) {
    // The quotation marks are part of the level's name, which is looked up as a whole.
    StartGame("\"BLACK ICE\"");
    ASSERT_EQ(CurrentBoard().GetTowerList().size(), 1u);  // the level's own tower at (9, 9)
    auto blackIce = CurrentBoard().GetTowerList().front();
    harness->Tap(TowerCentre(9, 9));
    harness->RunFrames(2);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    auto& bar = *Play().GetSelectedTowerControlBar();
    EXPECT_EQ(bar.GetSellDetonateIconSprite()->GetElement(),
              FAtlasManager::Shared().FindElement("shoppingcart_icon_not_allowed"));
    EXPECT_FALSE(harness->IsTextVisible("SELL"));
    // The button can still be tapped on a tower that may not be sold, but the tap must not start a
    // sale.
    harness->TapNode(*bar.GetSellButton());
    harness->RunFrames(1);
    EXPECT_NE(blackIce->GetState(), Tower::STATE_SELLING);

    Player().power = 1000;
    PutTower(6, 2, 12);  // an E.M.P.
    // Tapped while the first tower is still selected: the selection moves straight over without an
    // empty tap in between.
    harness->Tap(TowerCentre(2, 12));
    harness->RunFrames(2);
    ASSERT_EQ(bar.GetSelectedTower()->GetName(), "E.M.P.");
    auto emp = bar.GetSelectedTower();
    EXPECT_TRUE(harness->IsTextVisible("DETONATE"));
    EXPECT_EQ(bar.GetSellDetonateIconSprite()->GetElement(),
              FAtlasManager::Shared().FindElement("detonate_icon"));
    // The sell button doubles as the detonator for this kind, so the same tap leads to
    // STATE_FIRING and not to STATE_SELLING.
    harness->TapNode(*bar.GetSellButton());
    harness->RunFrames(1);
    EXPECT_EQ(emp->GetState(), Tower::STATE_FIRING);
    EXPECT_EQ(Player().power, 1000);
    // A detonated tower leaves without a refund and the bar closes.
    harness->RunSeconds(10);
    EXPECT_EQ(CurrentBoard().GetTowerCount("E.M.P."), 0);
    EXPECT_EQ(Player().power, 1000);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    // Once the tower has gone its place under the limit is free again, so the level's one E.M.P.
    // can be bought a second time.
    EXPECT_EQ(Play().GetChooseTowerAvailabilityLabel(6)->GetText(), "COUNT: 1");
}

TEST_F(PlayScreenTest, TappingEmptyGroundDeselects) {
    StartGame("EASY");
    DragTower(ANTIVIRUS, 8, 8);
    harness->Tap(TowerCentre(8, 8));
    harness->RunFrames(2);
    ASSERT_EQ(Play().GetState(), GameState::SHOWING_SELECTED_TOWER);
    // The only tower stands on tiles 8 and 9 both ways, so (14, 4) is bare board.
    harness->Tap(TowerCentre(14, 4));
    harness->RunFrames(2);
    EXPECT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    EXPECT_FALSE(Play().GetCursorSprite()->IsVisible());
    EXPECT_FALSE(Play().GetRangeSprite()->IsVisible());
}

// Each slot of the strip shows its creep's picture and, under it, the count and the wave's name;
// the two must not cover each other, and both must fit inside the bar's window (40 high).
TEST_F(PlayScreenTest, TheWaveStripsPictureAndTextKeepApartInsideTheBar) {
    StartGame("EASY");
    harness->RunSeconds(15);  // the next wave's slot halfway in, the one after at the edge
    for (int k : {2, 3}) {
        const FSprite& sprite = *Play().GetWaveIndicatorSprite(k);
        const FLabel& label = *Play().GetWaveIndicatorLabel(k);
        ASSERT_TRUE(sprite.IsVisible()) << "slot " << k;
        // After 15 seconds slot 3 is at x = 90, beyond the window's edge at 60, so its text is
        // hidden and there is nothing to measure.
        if (!label.IsVisible()) continue;  // its slot out of the window
        const FRect picture = sprite.GetTextureRect();
        const FRect text = label.GetTextRect();
        const float pictureBottom = sprite.GetY() + picture.Bottom() * sprite.GetScaleY();
        const float pictureTop = sprite.GetY() + picture.Top() * sprite.GetScaleY();
        const float textBottom = label.GetY() + text.Bottom() * label.GetScaleY();
        const float textTop = label.GetY() + text.Top() * label.GetScaleY();
        EXPECT_GE(pictureBottom, textTop) << "slot " << k;
        // The window is 40 high about this middle line, hence the 20 either way in the two checks
        // below.
        const float barMiddle = UIConstants::SCORE_BAR_POS.y;
        EXPECT_LE(pictureTop, barMiddle + 20) << "slot " << k;
        EXPECT_GE(textBottom, barMiddle - 20) << "slot " << k;
    }
}

TEST_F(PlayScreenTest, TheWaveStripSendsTheNextWaveEarly) {
    StartGame("EASY");
    auto tracker = CurrentLevel().GetLevelProgressTracker();
    // The tracker counts waves from 0 while the strip's text counts from 1, so index 0 goes with
    // "1/50". Slot 2 holds the next wave and slot 1 the one already sent.
    EXPECT_EQ(tracker->GetNextCreepWaveIndex(), 0);
    EXPECT_FALSE(Play().GetWaveIndicatorSprite(0)->IsVisible());
    EXPECT_TRUE(Play().GetWaveIndicatorSprite(2)->IsVisible());
    EXPECT_EQ(Play().GetWaveIndicatorLabel(2)->GetText().substr(0, 4), "1/50");
    // The strip scrolls 60 to the left over the half minute before a wave; a text reads whole
    // or not at all: inside the window (60 either side) while its slot is, hidden once out.
    const auto halfWidth = [](const FLabel& label) {
        return label.GetTextRect().width * label.GetScaleX() / 2;
    };
    EXPECT_NEAR(Play().GetWaveIndicatorSprite(2)->GetX(), 60, 0.5f);
    const FLabel& next = *Play().GetWaveIndicatorLabel(2);
    EXPECT_TRUE(next.IsVisible());
    // The picture starts centred on the edge at 60, but the text is pulled in to fit: with a half
    // width of 20 its x may be at most 40. The extra 0.01 allows for float rounding.
    EXPECT_LE(next.GetX() + halfWidth(next), 60.01f);
    EXPECT_FALSE(Play().GetWaveIndicatorLabel(3)->IsVisible());
    // The strip moves 60 in 30 seconds, or 2 a second, so 15 seconds take slot 2 from 60 to 30,
    // with slot 3 another 60 behind at 90. The text no longer needs pulling in and shares the
    // picture's x.
    harness->RunSeconds(15);
    EXPECT_NEAR(Play().GetWaveIndicatorSprite(2)->GetX(), 30, 0.5f);
    EXPECT_NEAR(Play().GetWaveIndicatorLabel(2)->GetX(), 30, 0.5f);
    EXPECT_NEAR(Play().GetWaveIndicatorSprite(3)->GetX(), 90, 0.5f);
    EXPECT_FALSE(Play().GetWaveIndicatorLabel(3)->IsVisible());
    // Tapped with about 15 seconds still to go, so the step to the next wave comes from the button
    // and not from the timer.
    harness->TapNode(*Play().GetWaveIndicatorButton());
    harness->RunFrames(2);
    EXPECT_EQ(tracker->GetNextCreepWaveIndex(), 1);
    EXPECT_TRUE(Play().GetWaveIndicatorSprite(1)->IsVisible());
    EXPECT_EQ(Play().GetWaveIndicatorLabel(2)->GetText().substr(0, 4), "2/50");
    harness->RunSeconds(2);
    EXPECT_GT(CurrentBoard().GetCreepCount(), 0);
}

TEST_F(PlayScreenTest, WithZeroLivesTheGameGoesOnAndTheCounterFlashes) {
    StartGame("EASY");
    // Takes exactly the ten lives EASY starts with, bringing the counter to zero.
    Play().AddPlayerLives(-10);
    harness->RunFrames(2);
    EXPECT_EQ(Play().GetLivesLabel()->GetText(), "00");
    // Kept as a copy, to be compared with the colour half a second later. The wait must not be a
    // whole number of flash periods, or both samples would match.
    const FColor first = Play().GetLivesLabel()->GetColor();
    harness->RunSeconds(0.5f);
    EXPECT_NE(Play().GetLivesLabel()->GetColor(), first);
    EXPECT_EQ(CurrentBoard().GetCpuSprite()->GetElement(),
              FAtlasManager::Shared().FindElement("cpu_damage_10"));
    EXPECT_FALSE(Player().gameOver);
}

TEST_F(PlayScreenTest, MuteButtonTogglesTheStoredOptionAndItsIcon) {
    StartGame("EASY");
    // The option is stored outside the game and may start either way, so the checks are made
    // relative to this value.
    const bool muted = Preferences::IsMuteSound();
    harness->TapNode(*Play().GetMuteButton());
    harness->RunFrames(1);
    EXPECT_EQ(Preferences::IsMuteSound(), !muted);
    // The icon shows what the next tap will do: the unmute icon is visible while the sound is
    // muted.
    EXPECT_EQ(Play().GetUnmuteIcon()->IsVisible(), !muted);
    EXPECT_EQ(Play().GetMuteIcon()->IsVisible(), muted);
}

// A dialog that stays open until closed, standing in for the pause menu.
class StandInDialog : public SizedFContainer {
  public:
    float GetWidth() const override { return 432; }
    float GetHeight() const override { return 480; }
};

TEST_F(PlayScreenTest, WhileThePauseDialogIsOpenNothingMoves) {
    ScreenTable::SetDialogFactory(DialogId::PAUSE_MENU,
                                  [] { return std::make_shared<StandInDialog>(); });
    StartGame("EASY");
    // Sends the first wave early, so that two seconds later there is a creep to watch; front() on
    // an empty creep list would be undefined.
    harness->TapNode(*Play().GetWaveIndicatorButton());
    harness->RunSeconds(2);
    harness->TapNode(*Play().GetPauseButton());
    harness->RunFrames(1);
    ASSERT_TRUE(Game().IsDialogOpen());
    const float time = Player().totalGameTime;
    const FVector2 creep = CurrentBoard().GetCreepList().front()->GetPosition();
    harness->RunSeconds(3);
    // Compared exactly, because a paused game must not add even one frame's time.
    EXPECT_EQ(Player().totalGameTime, time);
    EXPECT_EQ(CurrentBoard().GetCreepList().front()->GetPosition().y, creep.y);
    Game().ShowDialog(DialogId::NONE);
    harness->RunSeconds(1);
    // Time moving on after the close shows that the dialog was what held the game still.
    EXPECT_GT(Player().totalGameTime, time);
    ScreenTable::Reset();
}

}  // namespace
}  // namespace tavix::test
