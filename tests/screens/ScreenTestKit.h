#pragma once
// Shared steps of the screen tests: the whole game started headless, the current screen by its
// class, and finger positions for tower footprints on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "effects/FSpriteParticle.h"
#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "levels/Level.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "screens/GameInProgressScreen.h"
#include "support/GameHarness.h"
#include "towers/Tower.h"
#include "towers/Towers.h"

namespace tavix::test {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
        ClearEffects();
        GameHarnessOptions options;
        options.seed = 7;
        options.settings = ExtraSettings();
        options.screenWidth = ScreenSize().x;
        options.screenHeight = ScreenSize().y;
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Start());
        RefreshPooledWisps();
        harness->RunFrames(2);
    }
    void TearDown() override {
        // The effect layers outlive the game, but their pictures go with this game's atlases.
        ClearEffects();
        harness.reset();
    }
    // Pooled wisps of an earlier game still point at that game's atlas; give them this one's.
    static void RefreshPooledWisps() {
        WispManager& wisps = *WispManager::INSTANCE();
        const int pooled = wisps.GetDeadParticleCount();
        for (int i = 0; i < pooled; ++i)
            wisps.GetParticle();
        for (const auto& particle : wisps.GetLiveParticles()) {
            if (auto* sprite = dynamic_cast<FSpriteParticle*>(particle.get())) {
                sprite->GetSprite()->SetElementByName("wisp");
            }
        }
        wisps.RetireAllParticles();
    }
    static void ClearEffects() {
        PopManager::INSTANCE()->RetireAllParticles();
        WispManager::INSTANCE()->RetireAllParticles();
        TavixWordParticleManager::INSTANCE()->RetireAllParticles();
    }

    virtual std::map<std::string, Settings::Value> ExtraSettings() { return {}; }
    // The screen, in points, that the game starts on.
    virtual FVector2 ScreenSize() { return {480, 600}; }

    TavixBehaviour& Game() { return harness->Behaviour(); }
    PlayerGameData& Player() { return *Game().playerGameData; }
    Level& CurrentLevel() { return *Game().currentLevel; }
    Board& CurrentBoard() { return *CurrentLevel().GetBoard(); }

    template <typename T>
    T* Screen() {
        return dynamic_cast<T*>(Game().GetCurrentScreen().get());
    }
    GameInProgressScreen& Play() {
        auto* screen = Screen<GameInProgressScreen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // From the level select screen: choose the level and press PLAY.
    void StartGame(const std::string& levelName) {
        Preferences::SetSelectedLevelName(levelName);
        Game().ShowScreen(ScreenId::GAME_IN_PROGRESS);
        harness->RunFrames(2);
        ASSERT_NE(Screen<GameInProgressScreen>(), nullptr);
        ASSERT_EQ(Play().GetState(), GameState::CHOOSING_TOWER);
    }

    // The design point where a finger puts a tower's top-left tile at (x, y), with or without
    // the cursor offset that holds the tower two tiles above the finger.
    static FVector2 FingerFor(int x, int y) {
        using UI = UIConstants;
        const float offset = Preferences::IsCursorOffset() ? 2 * UI::BOARD_TILE_SIZE : 0;
        return {
            UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + UI::BOARD_TILE_SIZE * static_cast<float>(x + 1),
            UI::BOARD_POS.y + UI::BOARD_HALF_SIZE -
                UI::BOARD_TILE_SIZE * static_cast<float>(y + 1) - offset};
    }
    // The design point where a mouse puts a tower's top-left tile at (x, y): right under it.
    static FVector2 PointerFor(int x, int y) {
        using UI = UIConstants;
        return {
            UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + UI::BOARD_TILE_SIZE * static_cast<float>(x + 1),
            UI::BOARD_POS.y + UI::BOARD_HALF_SIZE -
                UI::BOARD_TILE_SIZE * static_cast<float>(y + 1)};
    }
    // The centre of a footprint on screen, where a tap selects the tower standing there.
    static FVector2 TowerCentre(int x, int y) {
        return GameInProgressScreen::FootprintCentre(x, y);
    }
    FVector2 TowerButton(int index) {
        return harness->DesignPositionOf(*Play().GetChooseTowerButtonSprite(index));
    }
    // Drags kind `index` from its button and drops it with its top-left tile at (x, y).
    void DragTower(int index, int x, int y) {
        harness->Drag(TowerButton(index), FingerFor(x, y), 12);
        harness->RunFrames(2);
    }
    // A tower put straight onto the board, as if placed earlier.
    void PutTower(int index, int x, int y) {
        auto tower = Towers::TEMPLATES()[static_cast<size_t>(index)]->Duplicate();
        tower->SetPosition(x, y);
        ASSERT_TRUE(CurrentBoard().AddTower(tower)) << x << "," << y;
    }
    std::string ToastText() {
        const auto& label = Game().GetToastLabel();
        return label ? label->GetText() : "";
    }

    std::unique_ptr<GameHarness> harness;
};

}  // namespace tavix::test
