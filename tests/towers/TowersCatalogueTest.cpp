/*
 * Holds the tower catalogue to written-out values: names and their order, picture elements, costs,
 * refunds, ranges, damages, times and description texts. One order of the eight kinds runs through
 * the name, template and picture lists, so an index means the same tower in each of them. The
 * numbers are read through the Tower interface after SetLevel, which changes the level without an
 * upgrade. The last test checks that duplicating a tower gives its kind in a new state, whatever
 * has happened to the tower.
 */
#include <gtest/gtest.h>

#include "TowerTestSupport.h"
#include "towers/AdaptiveTower.h"
#include "towers/AntivirusTower.h"
#include "towers/BaseTower.h"
#include "towers/BlackIceTower.h"
#include "towers/EMPTower.h"
#include "towers/FirewallTower.h"
#include "towers/HeuristicsTower.h"
#include "towers/MD5HashTower.h"
#include "towers/RechargerTower.h"
#include "towers/Towers.h"

namespace tavix {
namespace {

using test::TowerTest;
using CatalogueTest = TowerTest;

// An index into the names also picks the template and the pictures, so a kind that moves in the
// order must move in each of these lists.
TEST_F(CatalogueTest, NamesOrderAndBuyableKinds) {
    const std::vector<std::string> expected = {"ANTIVIRUS", "HEURISTICS",   "FIREWALL",
                                               "ADAPTIVE",  "MD5 HASH",     "RECHARGER",
                                               "E.M.P.",    "\"BLACK ICE\""};
    EXPECT_EQ(Towers::NAMES(), expected);
    // The quotation marks belong to the name: nine characters of BLACK ICE and two quotes make 11.
    EXPECT_EQ(Towers::NAMES()[7].size(), 11u);
    // The buyable names are the first seven, so the one kind that cannot be bought has to stay
    // last.
    EXPECT_EQ(Towers::NAMES_BUYABLE(),
              std::vector<std::string>(expected.begin(), expected.begin() + 7));

    ASSERT_EQ(Towers::TEMPLATES().size(), 8u);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Towers::TEMPLATES()[i]->GetName(), expected[i]);
        EXPECT_EQ(Towers::IndexOf(expected[i]), static_cast<int>(i));
    }
    // Lookup needs the exact name, with its quotes and capitals; anything else gives -1.
    EXPECT_EQ(Towers::IndexOf("BLACK ICE"), -1);
    EXPECT_EQ(Towers::IndexOf("antivirus"), -1);
}

TEST_F(CatalogueTest, IconAndPlacingElements) {
    // Listed in catalogue order, which is not the order of the gun numbers: index 2, the firewall,
    // has gun4, and index 4, the MD5 hash tower, has gun3.
    const std::vector<std::string> icons = {
        "turret_gun1_level0", "turret_gun2_icon", "turret_gun4_level0", "turret_gun6_level0",
        "turret_gun3_level0", "turret_gun5_icon", "turret_gun8_level0"};
    const std::vector<std::string> placing = {"gun1_placing", "gun2_placing", "gun4_placing",
                                              "gun6_placing", "gun3_placing", "gun5_placing",
                                              "gun8_placing"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Towers::GetIconElementName(i), icons[static_cast<size_t>(i)]);
        EXPECT_EQ(Towers::GetPlacingElementName(i), placing[static_cast<size_t>(i)]);
        EXPECT_EQ(Towers::GetIconElementName(*Towers::TEMPLATES()[static_cast<size_t>(i)]),
                  icons[static_cast<size_t>(i)]);
    }
    // 7 is a valid template index, but that kind is not buyable and so has no icon or placing
    // picture; -1 and 8 lie outside the catalogue. All three give an empty result.
    for (int i : {-1, 7, 8}) {
        EXPECT_FALSE(Towers::GetIconElementName(i).has_value()) << i;
        EXPECT_FALSE(Towers::GetPlacingElementName(i).has_value()) << i;
    }
    EXPECT_FALSE(Towers::GetIconElementName(BlackIceTower()).has_value());
}

// Expected values of one kind. The lists are indexed by level, 0 to 5: buy[0] is the purchase
// price and buy[n] the price of the upgrade to level n, while sell[n] is the refund at level n.
struct KindNumbers {
    std::shared_ptr<Tower> tower;
    std::vector<int> buy;
    std::vector<int> sell;
    std::vector<float> range;
    std::vector<float> damage;
    bool sellable;
    bool detonating;
};

// Costs, refunds, ranges and damages at every level, read through the tower interface.
TEST_F(CatalogueTest, PerLevelNumbersThroughTheInterface) {
    // Zeros are real expectations here. The E.M.P. reports no range or damage through the
    // interface, though its description at level 3 says 200, and it counts as sellable with a
    // refund of 0. For the adaptive and black ice towers the damage is that of one 0.03 s tick.
    std::vector<KindNumbers> kinds = {
        {std::make_shared<AntivirusTower>(),
         {5, 5, 10, 15, 20, 50},
         {3, 6, 12, 15, 27, 63},
         {3, 3, 3, 3, 3, 4.5f},
         {5, 10, 15, 20, 25, 30},
         true,
         false},
        {std::make_shared<HeuristicsTower>(),
         {20, 10, 20, 30, 40, 180},
         {12, 18, 24, 42, 66, 174},
         {5, 6, 7, 8, 9, 12},
         {10, 20, 30, 40, 50, 100},
         true,
         false},
        {std::make_shared<FirewallTower>(),
         {20, 20, 20, 20, 20, 100},
         {12, 24, 36, 48, 60, 120},
         {4, 4, 4, 4, 4, 4},
         {2, 4, 6, 8, 10, 20},
         true,
         false},
        {std::make_shared<AdaptiveTower>(),
         {10, 10, 20, 30, 40, 80},
         {6, 12, 24, 42, 66, 114},
         {5, 5, 5, 5, 5, 7},
         {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 1.5f},
         true,
         false},
        {std::make_shared<MD5HashTower>(),
         {100, 50, 100, 150, 200, 400},
         {60, 90, 150, 240, 360, 480},
         {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f},
         {50, 100, 150, 200, 250, 500},
         true,
         false},
        {std::make_shared<RechargerTower>(),
         {40, 45, 50, 55, 60, 100},
         {24, 51, 81, 114, 150, 210},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         true,
         false},
        {std::make_shared<EMPTower>(),
         {100, 100, 100, 100, 100, 100},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         true,
         true},
        {std::make_shared<BlackIceTower>(),
         {10, 25, 50, 100, 150, 300},
         {0, 0, 0, 0, 0, 0},
         {6, 7, 8, 9, 10, 12},
         {0.75f, 1.5f, 2.25f, 3, 6, 15},
         false,
         false},
    };
    for (auto& kind : kinds) {
        Tower& tower = *kind.tower;
        SCOPED_TRACE(tower.GetName());
        EXPECT_EQ(tower.GetPurchaseCost(), kind.buy[0]);
        EXPECT_EQ(tower.IsPlayerSellable(), kind.sellable);
        EXPECT_EQ(tower.IsDetonatingType(), kind.detonating);
        for (int level = 0; level <= 5; ++level) {
            tower.SetLevel(level);
            const size_t i = static_cast<size_t>(level);
            // At level 0 this expects buy[1]. Level 5 has no next upgrade, so the cost is 0, and
            // the condition also keeps the index from running past the list.
            EXPECT_EQ(tower.GetUpgradeCost(), level < 5 ? kind.buy[i + 1] : 0) << level;
            EXPECT_EQ(tower.GetSellValue(), kind.sell[i]) << level;
            EXPECT_FLOAT_EQ(tower.GetRange(), kind.range[i]) << level;
            // The form with a level must agree with the one that uses the tower's current level.
            EXPECT_FLOAT_EQ(tower.GetRange(level), kind.range[i]) << level;
            EXPECT_FLOAT_EQ(tower.GetDamage(), kind.damage[i]) << level;
            EXPECT_FLOAT_EQ(tower.GetDamage(level), kind.damage[i]) << level;
        }
    }
}

TEST_F(CatalogueTest, TimingTables) {
    // A full antivirus cycle lasts 1.2 s, and 0.6 s at the top level.
    for (int level = 0; level <= 4; ++level) {
        EXPECT_FLOAT_EQ(AntivirusTower::FIRING_TIME + AntivirusTower::RELOAD_TIME[level], 1.2f);
    }
    EXPECT_FLOAT_EQ(AntivirusTower::FIRING_TIME + AntivirusTower::RELOAD_TIME[5], 0.6f);
    EXPECT_FLOAT_EQ(HeuristicsTower::FIRING_TIME, 1);
    EXPECT_FLOAT_EQ(FirewallTower::FIRING_TIME, 0.4f);
    EXPECT_FLOAT_EQ(AdaptiveTower::FIRING_TIME, 0.03f);
    EXPECT_FLOAT_EQ(BlackIceTower::FIRING_TIME, 0.03f);
    EXPECT_FLOAT_EQ(MD5HashTower::FIRING_TIME, 0.75f);
    EXPECT_FLOAT_EQ(EMPTower::FIRING_TIME, 1.5f);
    // Shots per second, the inverse of the firing time: about 33.3, which turns 0.75 damage a tick
    // into 25 a second.
    EXPECT_FLOAT_EQ(AdaptiveTower::RATE_OF_FIRE, 1 / 0.03f);
    // Seconds by level: an upgrade from level 4 to 5 takes the last entry, 8 s. Level 0 is never
    // upgraded to, so its entry is 0.
    EXPECT_EQ(BaseTower::UPGRADE_TIME, (std::array<float, 6>{0, 1, 2, 3, 5, 8}));
}

TEST_F(CatalogueTest, DescriptionsFollowTheLevel) {
    struct Case {
        std::shared_ptr<Tower> tower;
        int level;
        const char* text;
    };
    // Brackets hold the gain of the next level and are gone at level 5. Beam damage is shown per
    // second: adaptive at level 4 has 0.75 / 0.03 = 25 and next 1.5 / 0.03 = 50, hence [+25].
    // Antivirus at level 4 shows percentages because range goes from 3 to 4.5 and the cycle from
    // 1.2 s to 0.6 s, twice the rate.
    const std::vector<Case> cases = {
        {std::make_shared<AntivirusTower>(), 0, "DAMAGE: 5 [+5]"},
        {std::make_shared<AntivirusTower>(), 4, "DAMAGE: 25 [+5]\nRANGE +50%\nRATE OF FIRE +100%"},
        {std::make_shared<HeuristicsTower>(), 1,
         "DAMAGE: 20 [+10]\nRANGE: 6 [+1]\nSPLASH RANGE: 2.5 [+0.5]"},
        {std::make_shared<HeuristicsTower>(), 5, "DAMAGE: 100\nRANGE: 12\nSPLASH RANGE: 5"},
        {std::make_shared<FirewallTower>(), 4,
         "DAMAGE: 10 [+10]\nSPEED: 50%\nDURATION: 1.5 SECS [+1.5]"},
        {std::make_shared<FirewallTower>(), 5, "DAMAGE: 20\nSPEED: 50%\nDURATION: 3 SECONDS"},
        {std::make_shared<AdaptiveTower>(), 4,
         "DAMAGE: 25/SECOND [+25]\nRANGE: 5 [+2]\nARMOUR PIERCING"},
        {std::make_shared<MD5HashTower>(), 3, "DAMAGE 200 [+50]"},
        {std::make_shared<RechargerTower>(), 5, "POWER: 10\n(EVERY 2 SECONDS)"},
        {std::make_shared<EMPTower>(), 3,
         "DAMAGE: 200 [+300]\nSPEED: 20% [-10%]\nWEAKEN ARMOUR: 80% [+10%]"},
        {std::make_shared<EMPTower>(), 5,
         "DAMAGE: 1000\nFREEZES FOR 8 SECONDS!\nWEAKEN ARMOUR: 100%"},
        {std::make_shared<BlackIceTower>(), 0,
         "DAMAGE: 25/SECOND [+25]\nRANGE: 6 [+1]\nARMOUR PIERCING"},
        {std::make_shared<BlackIceTower>(), 4,
         "DAMAGE: 200/SECOND [+300]\nRANGE: 10 [+2]\nARMOUR PIERCING"},
    };
    for (const auto& c : cases) {
        c.tower->SetLevel(c.level);
        EXPECT_EQ(c.tower->GetDescription(), c.text) << c.tower->GetName() << " " << c.level;
    }
}

// Duplicate copies the kind and not the condition: level, state, position and kills start over.
TEST_F(CatalogueTest, TemplatesDuplicateIntoFreshTowers) {
    for (const auto& templ : Towers::TEMPLATES()) {
        auto tower = templ->Duplicate();
        // The changes are made to a duplicate, since the templates must stay at level 0. They give
        // the tower a level, place and state that a careless copy would carry along.
        tower->SetLevel(5);
        tower->SetPosition(4, 7);
        tower->SetState(BaseTower::STATE_SELLING);
        auto copy = tower->Duplicate();
        SCOPED_TRACE(tower->GetName());
        EXPECT_NE(copy.get(), tower.get());
        EXPECT_EQ(copy->GetName(), tower->GetName());
        EXPECT_EQ(copy->GetLevel(), 0);
        EXPECT_EQ(copy->GetState(), BaseTower::STATE_READY);
        EXPECT_EQ(copy->GetPosition()->x, 0);
        EXPECT_EQ(copy->GetPosition()->y, 0);
        EXPECT_EQ(copy->GetKills(), 0);
    }
    // The templates themselves are untouched.
    for (const auto& templ : Towers::TEMPLATES())
        EXPECT_EQ(templ->GetLevel(), 0);
}

}  // namespace
}  // namespace tavix
