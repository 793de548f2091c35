// The tooltips of a resting mouse pointer: a tower button's price and figures, a placed tower's
// level and sell value, a creep's health and armour; beside what is pointed at and never over it,
// inside the design area; gone while a tower is being placed and after a touch.
#include "ScreenTestKit.h"
#include "creeps/Creep.h"
#include "levels/LevelProgressTracker.h"

namespace tavix::test {
namespace {

bool Overlap(const FRect& a, const FRect& b) {
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() &&
           b.Bottom() < a.Top();
}

class TooltipTest : public ScreenTest {
  protected:
    const HoverTooltip& Tip() { return Play().GetTooltip(); }
    std::string Text() { return Tip().IsShown() ? Tip().GetLabel()->GetText() : ""; }
    // The tooltip stands inside the design area and off the rectangle pointed at.
    void ExpectBeside(const FRect& target) {
        const FRect f = Tip().GetFrame();
        EXPECT_FALSE(Overlap(f, target));
        EXPECT_GE(f.Left(), -240);
        EXPECT_LE(f.Right(), 240);
        EXPECT_GE(f.Bottom(), -300);
        EXPECT_LE(f.Top(), 300);
    }
    static FRect Footprint(int x, int y) {
        const FVector2 c = TowerCentre(x, y);
        const float t = UIConstants::BOARD_TILE_SIZE;
        return {c.x - t, c.y - t, 2 * t, 2 * t};
    }
};

TEST_F(TooltipTest, TowerButtonsAndPlacedTowersTellTheirFiguresBesideThemselves) {
    StartGame("EASY");
    harness->UseMouse(true);
    harness->Hover(TowerButton(0));
    const std::string& name = Towers::NAMES_BUYABLE()[0];
    const int cost = Towers::TEMPLATES()[0]->GetPurchaseCost();
    EXPECT_EQ(Text().rfind(name + "\nCOST " + std::to_string(cost) + "\nDAMAGE ", 0), 0u) << Text();
    EXPECT_NE(Text().find("RANGE"), std::string::npos);
    EXPECT_NE(Text().find("RATE"), std::string::npos);
    const FVector2 button = TowerButton(0);
    ExpectBeside({button.x - 20, button.y - 20, 40, 40});

    // A placed tower, in the middle and on the top row (where the tooltip goes below it).
    PutTower(0, 8, 8);
    PutTower(0, 4, 0);
    for (const auto& [x, y] : {std::pair{8, 8}, std::pair{4, 0}}) {
        harness->Hover(TowerCentre(x, y));
        EXPECT_NE(Text().find("LEVEL 1"), std::string::npos) << Text();
        EXPECT_NE(Text().find("SELLS FOR " +
                              std::to_string(CurrentBoard().GetTowerList()[0]->GetSellValue())),
                  std::string::npos)
            << Text();
        ExpectBeside(Footprint(x, y));
    }
    // Off anything: gone; a click puts it away until the pointer moves again.
    harness->Hover(PointerFor(15, 15));
    EXPECT_FALSE(Tip().IsShown());
    harness->Hover(TowerCentre(8, 8));
    EXPECT_TRUE(Tip().IsShown());
    harness->Tap(PointerFor(15, 15));
    EXPECT_FALSE(Tip().IsShown());
    // Nor while a tower is being placed: the pointer carries it.
    harness->PressKey(FKey::Digit1);
    harness->Hover(TowerCentre(8, 8));
    EXPECT_FALSE(Tip().IsShown());
}

TEST_F(TooltipTest, ACreepUnderTheRestingPointerTellsItsHealthAsItChanges) {
    StartGame("EASY");
    harness->UseMouse(true);
    CurrentLevel().GetLevelProgressTracker()->SendNextWaveEarly();
    std::shared_ptr<Creep> creep;
    for (int i = 0; i < 600 && !creep; ++i) {
        harness->RunFrames(1);
        for (const auto& c : CurrentBoard().GetCreepList()) {
            const FVector2 p = c->GetPosition();
            if (p.x > 1 && p.y > 1 && p.x < 18 && p.y < 18) creep = c;
        }
    }
    ASSERT_NE(creep, nullptr);
    const float t = UIConstants::BOARD_TILE_SIZE;
    const auto at = [&] {
        const FVector2 p = creep->GetPosition();
        return FVector2{UIConstants::BOARD_POS.x - UIConstants::BOARD_HALF_SIZE + (p.x + 0.5f) * t,
                        UIConstants::BOARD_POS.y + UIConstants::BOARD_HALF_SIZE - (p.y + 0.5f) * t};
    };
    harness->Hover(at());
    EXPECT_EQ(Text().rfind(creep->GetName() + "\nHEALTH ", 0), 0u) << Text();
    EXPECT_NE(Text().find("ARMOUR"), std::string::npos);
    const FVector2 c = at();
    ExpectBeside({c.x - 0.5f * t, c.y - 0.5f * t, t, t});
    const std::string before = Text();
    creep->SetMaxLife(creep->GetMaxLife() * 3);  // a change the next frame shows
    harness->RunFrames(1);
    EXPECT_NE(Text(), before);
}

}  // namespace
}  // namespace tavix::test
