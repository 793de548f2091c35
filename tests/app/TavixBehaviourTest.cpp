#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameSounds.h"
#include "app/ScreenTable.h"
#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "persistence/Preferences.h"
#include "support/GameHarness.h"
#include "widgets/ChangeColorButton.h"

namespace tavix {
namespace {

using test::GameHarness;
using test::GameHarnessOptions;
using Events = std::vector<std::string>;

Events g_events;

// A screen that notes when it is built and started, and what the shell had ready by then.
class TestScreen : public SizedFContainer {
  public:
    explicit TestScreen(std::string name) : _name(std::move(name)) {
        g_events.push_back("build " + _name);
    }
    float GetWidth() const override { return 480; }
    float GetHeight() const override { return 600; }
    void Start() {
        auto* behaviour = TavixBehaviour::INSTANCE;
        g_events.push_back("start " + _name);
        startedWithInstance = behaviour != nullptr;
        startedWithSoundPlayer = behaviour && behaviour->GetSoundPlayer();
        startedOnStage = IsOnStage();
    }
    bool startedWithInstance = false;
    bool startedWithSoundPlayer = false;
    bool startedOnStage = false;

  private:
    std::string _name;
};

// A dialog that folds away over 0.2 s after Hide, as the real ones do.
class TestDialog : public SizedFContainer {
  public:
    explicit TestDialog(std::string name) : _name(std::move(name)) {}
    float GetWidth() const override { return 432; }
    float GetHeight() const override { return 480; }
    void Show(FContainer& parent) override {
        g_events.push_back("show " + _name);
        SizedFContainer::Show(parent);
    }
    void Hide() override {
        g_events.push_back("hide " + _name);
        auto self = shared_from_this();
        Platform::Current().Tweens().To(self, 0.2f, FTweenConfig().ScaleY(0).OnComplete([self] {
            self->RemoveFromContainer();
        }));
    }

  private:
    std::string _name;
};

template <typename T>
ScreenTable::ScreenFactory ScreenNamed(const std::string& name) {
    return [name] {
        auto screen = std::make_shared<T>(name);
        return BuiltScreen{screen, [screen] { screen->Start(); }};
    };
}

ScreenTable::DialogFactory DialogNamed(const std::string& name) {
    return [name] { return std::make_shared<TestDialog>(name); };
}

class TavixBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        ScreenTable::Reset();
        ScreenTable::SetScreenFactory(ScreenId::LEVEL_SELECT, ScreenNamed<TestScreen>("levels"));
        ScreenTable::SetScreenFactory(ScreenId::GAME_OVER, ScreenNamed<TestScreen>("over"));
        // Only the test's own screens: the game's other two stay out.
        ScreenTable::SetScreenFactory(ScreenId::GAME_IN_PROGRESS, nullptr);
        ScreenTable::SetScreenFactory(ScreenId::HIGHSCORES, nullptr);
        ScreenTable::SetDialogFactory(DialogId::MAIN_MENU, DialogNamed("menu"));
        ScreenTable::SetDialogFactory(DialogId::OPTIONS, DialogNamed("options"));
    }
    void TearDown() override { ScreenTable::Reset(); }

    static GameHarnessOptions Synthetic() {
        GameHarnessOptions o;
        o.assets = GameHarnessOptions::Assets::Synthetic;
        o.syntheticElements = {{"face", 100, 40}};
        return o;
    }
};

TEST_F(TavixBehaviourTest, StartUpBuildsTheLayersInOrderAndShowsTheLevelSelectScreen) {
    auto options = Synthetic();
    options.fakeAds = true;
    options.settings["adUnitId"] = std::string("unit-7");
    options.settings["muteSound"] = 0;  // stored "muted"
    GameHarness game(std::move(options));
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    EXPECT_EQ(TavixBehaviour::INSTANCE, &b);
    // The options are read before anything plays.
    EXPECT_TRUE(Preferences::IsMuteSound());
    EXPECT_FLOAT_EQ(game.GetPlatform().GetAudio().GetMasterVolume(), 0);

    const auto& parent = b.GetParentLayer();
    ASSERT_EQ(parent->GetContainer(), &game.GetPlatform().Stage());
    ASSERT_EQ(parent->GetChildCount(), 4);
    EXPECT_EQ(parent->GetChildAt(0), b.GetScreenLayer());
    EXPECT_EQ(parent->GetChildAt(1), b.GetDialogLayer());
    EXPECT_EQ(parent->GetChildAt(2), b.GetToastLayer());
    // The frame round the design area, drawn over everything else.
    auto frame = std::dynamic_pointer_cast<FContainer>(parent->GetChildAt(3));
    ASSERT_TRUE(frame && frame->GetChildCount() == 2);
    EXPECT_TRUE(frame->IsVisible());
    auto outer = std::dynamic_pointer_cast<FSprite>(frame->GetChildAt(0));
    auto inner = std::dynamic_pointer_cast<FSprite>(frame->GetChildAt(1));
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->GetElement()->name, "bg_outer_stencil");
    EXPECT_FLOAT_EQ(outer->GetScale(), 30);
    EXPECT_EQ(inner->GetElement()->name, "bg_stencil");
    EXPECT_FLOAT_EQ(inner->GetScale(), 1.5f);

    // The toast waits above the design area.
    EXPECT_FLOAT_EQ(b.GetToastContainer()->GetY(), 324);
    auto toast = std::dynamic_pointer_cast<FSprite>(b.GetToastContainer()->GetChildAt(0));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetElement()->name, "toast");
    EXPECT_EQ(toast->GetColor(), FColor(0.5f, 0.5f, 0.5f, 1));

    const auto& backdrop = b.GetDialogLayerBackgroundButton();
    EXPECT_EQ(backdrop->GetContainer(), b.GetDialogLayer().get());
    EXPECT_FALSE(backdrop->IsVisible());
    EXPECT_FLOAT_EQ(backdrop->GetScale(), 10);

    // "1" advances like "0" so counters line up.
    FFont* font = FAtlasManager::Shared().GetFontWithName("visitor2");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->GetChar('1')->advance, font->GetChar('0')->advance);

    // The first screen is started in the screen layer with the shell ready around it, and
    // the advert is asked for afterwards.
    EXPECT_EQ(b.GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
    auto screen = std::dynamic_pointer_cast<TestScreen>(b.GetCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetContainer(), b.GetScreenLayer().get());
    EXPECT_TRUE(screen->startedWithInstance);
    EXPECT_TRUE(screen->startedWithSoundPlayer);
    EXPECT_TRUE(screen->startedOnStage);
    EXPECT_EQ(g_events, (Events{"build levels", "start levels"}));
    test::FakeAdService* ads = game.FakeAds();
    EXPECT_EQ(ads->initialised, 1);
    EXPECT_EQ(ads->created, 1);
    EXPECT_EQ(ads->requested, 1);
    EXPECT_EQ(ads->unitId, "unit-7");
    EXPECT_FALSE(b.IsDialogOpen());
}

TEST_F(TavixBehaviourTest, ScreenFitFollowsTheZoomOptionAndTheWindow) {
    auto options = Synthetic();
    options.screenWidth = 960;
    options.screenHeight = 800;
    options.settings["zoomView"] = 1;  // stored "no": a margin is left
    GameHarness game(std::move(options));
    ASSERT_TRUE(game.Start());
    EXPECT_FLOAT_EQ(game.Behaviour().GetParentLayer()->GetScale(), 800.0f / 600 * 0.95f);
    game.Resize(720, 1100);
    EXPECT_FLOAT_EQ(game.Behaviour().GetParentLayer()->GetScale(), 1.5f * 0.95f);
    Preferences::SetZoomView(true);
    game.Behaviour().HandleResize();
    EXPECT_FLOAT_EQ(game.Behaviour().GetParentLayer()->GetScale(), 1.5f);
    EXPECT_EQ(game.Behaviour().GetParentLayer()->GetPosition(), FVector2(0, 0));
    // Design-area points land where the fit puts them.
    EXPECT_EQ(game.ToStage({100, -200}), FVector2(150, -300));
}

TEST_F(TavixBehaviourTest, OrientationPreference) {
    struct Case {
        int stored;
        FScreenOrientation allowed;
    };
    const Case cases[] = {{0, FScreenOrientation::Auto},
                          {1, FScreenOrientation::Portrait},
                          {2, FScreenOrientation::Landscape},
                          {7, FScreenOrientation::Auto}};
    for (const Case& c : cases) {
        auto options = Synthetic();
        options.settings["screenOrientation"] = c.stored;
        GameHarness game(std::move(options));
        ASSERT_TRUE(game.Start());
        EXPECT_EQ(game.GetPlatform().GetAllowedOrientation(), c.allowed) << c.stored;
    }
}

TEST_F(TavixBehaviourTest, MissingAtlasFailsStartUpWithOneLineAndNoCrash) {
    auto options = Synthetic();
    GameHarness game(std::move(options));
    // Take the background atlas away before start-up.
    std::filesystem::path root = game.GetPlatform().GetResources().Root();
    std::filesystem::remove(root / "Atlases/2_bg.json");
    EXPECT_FALSE(game.Start());
    EXPECT_TRUE(game.LogContains("Atlases/2_bg"));
    EXPECT_EQ(game.Behaviour().GetCurrentScreenId(), ScreenId::NONE);
    // Everything the rest of the game may call stays harmless.
    game.Behaviour().ShowToast("HELLO");
    game.Behaviour().ShowDialog(DialogId::MAIN_MENU);
    game.Behaviour().ShowScreen(ScreenId::GAME_OVER);
    game.Behaviour().HandleResize();
    GameSounds::PlayZap();
    game.RunFrames(3);
    EXPECT_FALSE(game.Behaviour().IsDialogOpen());
    EXPECT_TRUE(g_events.empty());
}

TEST_F(TavixBehaviourTest, ShowScreenRebuildsOnlyOnAChangeOfId) {
    GameHarness game(Synthetic());
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    auto first = b.GetCurrentScreen();
    b.ShowScreen(ScreenId::LEVEL_SELECT);
    EXPECT_EQ(b.GetCurrentScreen(), first);
    // An id without a class does nothing.
    b.ShowScreen(ScreenId::HIGHSCORES);
    EXPECT_EQ(b.GetCurrentScreenId(), ScreenId::LEVEL_SELECT);
    EXPECT_EQ(b.GetCurrentScreen(), first);
    b.ShowScreen(ScreenId::GAME_OVER);
    EXPECT_EQ(b.GetCurrentScreenId(), ScreenId::GAME_OVER);
    EXPECT_EQ(first->GetContainer(), nullptr);
    EXPECT_EQ(b.GetScreenLayer()->GetChildCount(), 1);
    b.ShowScreen(ScreenId::LEVEL_SELECT);
    EXPECT_NE(b.GetCurrentScreen(), first);  // a new one each time
    EXPECT_EQ(g_events, (Events{"build levels", "start levels", "build over", "start over",
                                "build levels", "start levels"}));
}

TEST_F(TavixBehaviourTest, DialogsAndTheirBackdrop) {
    GameHarness game(Synthetic());
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    const auto& backdrop = b.GetDialogLayerBackgroundButton();
    g_events.clear();

    // Closing with nothing open does nothing.
    b.ShowDialog(DialogId::NONE);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(backdrop->IsVisible());

    b.ShowDialog(DialogId::MAIN_MENU);
    EXPECT_TRUE(b.IsDialogOpen());
    auto menu = b.GetCurrentDialog();
    EXPECT_EQ(menu->GetContainer(), b.GetDialogLayer().get());
    EXPECT_EQ(b.GetDialogLayer()->GetChildAt(1), menu);  // above the backdrop
    EXPECT_FLOAT_EQ(menu->GetY(), 12);
    EXPECT_FLOAT_EQ(menu->GetScale(), 1);
    EXPECT_TRUE(backdrop->IsVisible());
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 0);
    game.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 0.5f);

    // Replacing the dialog leaves the backdrop as it is.
    b.ShowDialog(DialogId::OPTIONS);
    EXPECT_EQ(b.GetCurrentDialogId(), DialogId::OPTIONS);
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 0.5f);
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 0.5f);
    EXPECT_TRUE(backdrop->IsVisible());
    game.RunSeconds(0.3f);
    EXPECT_EQ(menu->GetContainer(), nullptr);  // folded away

    // Closed from the moment it is asked, while it still folds away.
    auto options = b.GetCurrentDialog();
    b.ShowDialog(DialogId::NONE);
    EXPECT_FALSE(b.IsDialogOpen());
    EXPECT_EQ(b.GetCurrentDialogId(), DialogId::NONE);
    EXPECT_TRUE(options->IsOnStage());
    game.RunSeconds(0.3f);
    EXPECT_FALSE(options->IsOnStage());
    EXPECT_FALSE(backdrop->IsVisible());
    EXPECT_FLOAT_EQ(backdrop->GetAlpha(), 0);
    EXPECT_EQ(g_events, (Events{"show menu", "hide menu", "show options", "hide options"}));
}

TEST_F(TavixBehaviourTest, ReopeningWhileTheBackdropFadesOutKeepsItVisible) {
    GameHarness game(Synthetic());
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    b.ShowDialog(DialogId::MAIN_MENU);
    game.RunSeconds(0.3f);
    b.ShowDialog(DialogId::NONE);
    game.RunFrames(3);
    b.ShowDialog(DialogId::MAIN_MENU);
    game.RunSeconds(0.5f);
    EXPECT_TRUE(b.GetDialogLayerBackgroundButton()->IsVisible());
    EXPECT_FLOAT_EQ(b.GetDialogLayerBackgroundButton()->GetAlpha(), 0.5f);
}

TEST_F(TavixBehaviourTest, AnOpenDialogsBackdropTakesTheTouchesMeantForTheScreen) {
    GameHarness game(Synthetic());
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    auto button = std::make_shared<ChangeColorButton>("face", FColor::White(), FColor::Black());
    b.GetCurrentScreen()->AddChild(button);
    int presses = 0;
    button->SignalRelease.Connect([&](Button&) { ++presses; });
    game.Tap({0, 0});
    EXPECT_EQ(presses, 1);
    b.ShowDialog(DialogId::MAIN_MENU);
    game.Tap({0, 0});
    EXPECT_EQ(presses, 1);
    b.ShowDialog(DialogId::NONE);
    game.RunSeconds(0.3f);
    game.Tap({0, 0});
    EXPECT_EQ(presses, 2);
}

TEST_F(TavixBehaviourTest, HarnessTouchesLandAtDesignPointsWhateverTheFit) {
    auto options = Synthetic();
    options.screenWidth = 720;
    options.screenHeight = 1100;
    GameHarness game(std::move(options));
    ASSERT_TRUE(game.Start());
    auto button = std::make_shared<ChangeColorButton>("face", FColor::White(), FColor::Black());
    button->SetPosition(100, -200);
    game.Behaviour().GetCurrentScreen()->AddChild(button);
    Events seen;
    button->SignalPress.Connect([&](Button&) { seen.push_back("press"); });
    button->SignalRelease.Connect([&](Button&) { seen.push_back("release"); });
    button->SignalReleaseOutside.Connect([&](Button&) { seen.push_back("outside"); });
    EXPECT_EQ(game.DesignPositionOf(*button), FVector2(100, -200));
    game.TapNode(*button);
    game.Tap({151, -200});  // just right of the 100-wide face
    game.Drag({100, -200}, {0, 0}, 5);
    EXPECT_EQ(seen, (Events{"press", "release", "press", "outside"}));
}

TEST_F(TavixBehaviourTest, ToastDropsHoldsAndRisesAndASecondOneCutsItShort) {
    GameHarness game(Synthetic());
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    const auto& toast = b.GetToastContainer();
    // It drops below the score bar, over the board, so the counters stay readable.
    EXPECT_LT(TavixBehaviour::TOAST_SHOWN_Y + 22, UIConstants::SCORE_BAR_POS.y - 24);
    b.ShowToast("GAME SAVED!");
    ASSERT_TRUE(b.GetToastLabel());
    EXPECT_EQ(b.GetToastLabel()->GetText(), "GAME SAVED!");
    EXPECT_FLOAT_EQ(b.GetToastLabel()->GetScale(), 0.75f);
    EXPECT_EQ(b.GetToastLabel()->GetFontName(), "visitor2");
    game.RunSeconds(0.25f);
    EXPECT_NEAR(toast->GetY(), TavixBehaviour::TOAST_SHOWN_Y, 0.01f);
    game.RunSeconds(0.75f);  // 1 s in
    EXPECT_NEAR(toast->GetY(), TavixBehaviour::TOAST_SHOWN_Y, 0.01f);

    b.ShowToast("HIGHSCORE SAVED!");
    EXPECT_FLOAT_EQ(toast->GetY(), 324);
    EXPECT_EQ(toast->GetChildCount(), 2);  // background and the new text only
    EXPECT_EQ(b.GetToastLabel()->GetText(), "HIGHSCORE SAVED!");
    game.RunSeconds(0.125f);
    EXPECT_GT(toast->GetY(), TavixBehaviour::TOAST_SHOWN_Y + 4);
    EXPECT_LT(toast->GetY(), TavixBehaviour::TOAST_HIDDEN_Y - 4);
    // The first toast's rise (due 2.75 s after it began) no longer happens.
    game.RunSeconds(2.5f);
    EXPECT_NEAR(toast->GetY(), TavixBehaviour::TOAST_SHOWN_Y, 0.01f);
    game.RunSeconds(0.5f);
    EXPECT_NEAR(toast->GetY(), 324, 0.01f);
    // The text stays, hidden above the area, until the next toast.
    EXPECT_EQ(b.GetToastLabel()->GetContainer(), toast.get());
}

TEST_F(TavixBehaviourTest, AdvertPacing) {
    auto options = Synthetic();
    options.fakeAds = true;
    options.frameSeconds = 0.5f;
    GameHarness game(std::move(options));
    ASSERT_TRUE(game.Start());
    TavixBehaviour& b = game.Behaviour();
    test::FakeAdService& ads = *game.FakeAds();

    // Not loaded, not time yet: no advert.
    game.RunSeconds(600);
    EXPECT_FLOAT_EQ(b.GetSecondsSinceAdDisplayed(), 600);
    EXPECT_FALSE(b.IsTimeForInterstitial());  // strictly more than 600
    EXPECT_FALSE(b.ShowInterstitial());
    ads.loaded = true;
    EXPECT_FALSE(b.ShowInterstitial());
    EXPECT_EQ(ads.shown, 0);

    // Time, but not loaded: a fresh request and a back-off of 150 s.
    ads.loaded = false;
    game.Frame();
    EXPECT_TRUE(b.IsTimeForInterstitial());
    int requests = ads.requested;
    EXPECT_FALSE(b.ShowInterstitial());
    EXPECT_EQ(ads.requested, requests + 1);
    EXPECT_FLOAT_EQ(b.GetSecondsSinceAdDisplayed(), 450.5f);
    ads.loaded = true;
    game.RunSeconds(149.5f);  // back at 600: still not time
    EXPECT_FALSE(b.ShowInterstitial());
    EXPECT_EQ(ads.shown, 0);
    game.Frame();
    EXPECT_TRUE(b.ShowInterstitial());
    EXPECT_EQ(ads.shown, 1);
    EXPECT_FLOAT_EQ(b.GetSecondsSinceAdDisplayed(), 0);

    // Closing it destroys it and fetches the next one at once.
    int created = ads.created;
    int destroyed = ads.destroyed;
    ads.CloseShownAdvert();
    EXPECT_EQ(ads.destroyed, destroyed + 1);
    EXPECT_EQ(ads.created, created + 1);
    EXPECT_EQ(ads.requested, requests + 2);
    ads.loaded = true;
    game.RunSeconds(300);
    EXPECT_FALSE(b.ShowInterstitial());
    EXPECT_EQ(ads.shown, 1);
}

TEST_F(TavixBehaviourTest, OfflineAdvertsNeverShowAndUseTheStoredUnit) {
    auto options = Synthetic();
    options.frameSeconds = 1;
    GameHarness game(std::move(options));
    ASSERT_TRUE(game.Start());
    auto& offline = dynamic_cast<OfflineAdService&>(game.GetPlatform().GetAds());
    EXPECT_EQ(offline.UnitId(), "");
    game.RunSeconds(601);
    EXPECT_FALSE(game.Behaviour().ShowInterstitial());
    EXPECT_FLOAT_EQ(game.Behaviour().GetSecondsSinceAdDisplayed(), 451);
}

TEST_F(TavixBehaviourTest, QuitWritesPendingSettingsFirst) {
    auto dir = std::filesystem::temp_directory_path() / ("tavix-quit-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto options = Synthetic();
        options.settingsFile = dir / "settings.json";
        GameHarness game(std::move(options));
        ASSERT_TRUE(game.Start());
        Preferences::SetSelectedLevelName("EASY");  // stored without a flush
        EXPECT_TRUE(game.GetSettings().HasPendingChanges());
        game.Behaviour().Quit();
        EXPECT_TRUE(game.GetPlatform().IsQuitRequested());
        EXPECT_FALSE(game.GetSettings().HasPendingChanges());
        std::ifstream in(dir / "settings.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("EASY"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(TavixBehaviourTest, GameSoundsPlayThroughTheBehavioursPlayer) {
    GameHarness game(Synthetic());
    ASSERT_TRUE(game.Start());
    GameSounds::PlayCreepDeath();
    GameSounds::PlayVictory();
    GameSounds::PlayZap();
    GameSounds::PlayZap();
    auto paths = game.Audio().ShotPaths();
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0], "sounds/short_pop_sound");
    EXPECT_EQ(paths[1], "sounds/victory");
    EXPECT_EQ(paths[2].rfind("sounds/zap", 0), 0u);
    EXPECT_NE(paths[2], paths[3]);
    for (const auto& shot : game.Audio().shots)
        EXPECT_FLOAT_EQ(shot.volume, 1);
}

}  // namespace
}  // namespace tavix

namespace tavix {
namespace {

TEST(TavixBehaviourBaked, StartsOnTheBakedAssetsWithEveryShellPicture) {
    if (!test::GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
    test::GameHarness game;
    ASSERT_TRUE(game.Start());
    game.Behaviour().ShowToast("GAME SAVED!");
    game.RunSeconds(0.5f);
    for (const auto& line : game.LogLines())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    EXPECT_TRUE(game.IsTextVisible("GAME SAVED!"));
    ASSERT_TRUE(game.FindSprite("bg_stencil"));
    // The stencil's window is the design area: 320 × 400 at 1.5.
    EXPECT_FLOAT_EQ(game.FindSprite("bg_stencil")->GetWidth(), 340 * 1.5f);
    // The toast is drawn: its text has quads in the draw list.
    const FDrawList& list = game.GetPlatform().BuildDrawList();
    EXPECT_GT(list.quads.size(), 5u);
}

}  // namespace
}  // namespace tavix
