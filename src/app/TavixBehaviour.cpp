#include "app/TavixBehaviour.h"

#include "app/ScreenTable.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "dialogs/TavixDialog.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "levels/Levels.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "platform/Platform.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"
#include "screens/BaseScreen.h"
#include "screens/GameInProgressScreen.h"
#include "widgets/KeyTaker.h"

namespace tavix {

namespace {

constexpr const char* MAIN_ATLAS = "Atlases/1_main";
constexpr const char* BACKGROUND_ATLAS = "Atlases/2_bg";
constexpr const char* FONT_NAME = "visitor2";
constexpr const char* FONT_PATH = "Atlases/visitor2";
constexpr float DIALOG_Y = 12;
constexpr float BACKDROP_ALPHA = 0.5f;
constexpr float BACKDROP_FADE_SECONDS = 0.25f;
constexpr float TOAST_MOVE_SECONDS = 0.25f;
constexpr float TOAST_HOLD_SECONDS = 2.5f;

FScreenOrientation AllowedOrientation(int preference) {
    switch (preference) {
        case Preferences::SCREEN_ORIENTATION_PORTRAIT:
            return FScreenOrientation::Portrait;
        case Preferences::SCREEN_ORIENTATION_LANDSCAPE:
            return FScreenOrientation::Landscape;
        default:
            return FScreenOrientation::Auto;  // 0, and any number we do not know
    }
}

}  // namespace

TavixBehaviour::~TavixBehaviour() {
    if (_platform && Platform::HasCurrent() && &Platform::Current() == _platform) {
        _platform->GetAds().SetClosedHandler(nullptr);
        _platform->designToStage = nullptr;
        FTweenManager& tweens = _platform->Tweens();
        if (_toastTweenChain) tweens.Remove(_toastTweenChain.get());
        if (_backdropFade) tweens.Remove(_backdropFade.get());
        if (_parentLayer) _parentLayer->RemoveFromContainer();
        if (_resizeConnection) _platform->Stage().SignalResize.Disconnect(_resizeConnection);
        if (_keyConnection) _platform->SignalKey.Disconnect(_keyConnection);
        if (_hoverConnection) _platform->SignalHover.Disconnect(_hoverConnection);
        if (_padConnection) _platform->SignalPadButton.Disconnect(_padConnection);
        if (_suspendConnection) _platform->SignalSuspend.Disconnect(_suspendConnection);
    }
    _keyFocus.reset();
    soundPlayer.reset();
    if (INSTANCE == this) INSTANCE = nullptr;
}

GameInProgressScreen* TavixBehaviour::GetPlayScreen() const {
    if (_currentScreenId != ScreenId::GAME_IN_PROGRESS) return nullptr;
    return dynamic_cast<GameInProgressScreen*>(_currentScreen.get());
}

std::shared_ptr<FContainer> TavixBehaviour::KeyFocusScope() const {
    if (_currentDialog) return _currentDialog;
    if (_currentScreenId == ScreenId::GAME_IN_PROGRESS) return nullptr;
    return _currentScreen;
}

void TavixBehaviour::SetKeyFocusScope() {
    // A dialog's arrows start on its content, not on its close button.
    const auto* framed = dynamic_cast<const TavixDialog*>(_currentDialog.get());
    _keyFocus->SetScope(KeyFocusScope(), framed ? framed->GetCloseButton().get() : nullptr);
}

bool TavixBehaviour::HandleMenuKey(FKey key) {
    if (_currentDialog) {
        if (KeyTaker* taker = KeyTaker::FindIn(*_currentDialog); taker && taker->TakeKey(key)) {
            return true;
        }
        auto* framed = dynamic_cast<TavixDialog*>(_currentDialog.get());
        const auto* browser = framed ? framed->GetContentBrowser().get() : nullptr;
        if (browser && browser->GetPageCount() > 1 && (key == FKey::Left || key == FKey::Right)) {
            if (key == FKey::Right) {
                framed->GetContentBrowser()->NextPage();
            } else {
                framed->GetContentBrowser()->PreviousPage();
            }
            return true;
        }
    }
    if (!_keyFocus) return false;
    SetKeyFocusScope();
    if (!_keyFocus->GetScope()) return false;
    if (key == FKey::Enter) return _keyFocus->Activate();
    return _keyFocus->Move(key);
}

void TavixBehaviour::HandleKey(FKey key) {
    if (HandleMenuKey(key)) return;
    GameInProgressScreen* play = GetPlayScreen();
    const bool escape = key == FKey::Escape || key == FKey::Back;
    if (escape || key == FKey::P) {
        if (IsDialogOpen()) {
            // P closes only the pause menu, and lets time run as its RESUME does.
            const bool closes = escape ? _currentDialogId != DialogId::NEW_HIGHSCORE
                                       : _currentDialogId == DialogId::PAUSE_MENU;
            if (closes) ShowDialog(DialogId::NONE);
            if (closes && !escape && play) play->SetPlanning(false);
            return;
        }
        if (!play) {
            // A phone's Back leaves the game from its first screen, as it leaves any page.
            if (key == FKey::Back && _currentScreenId == ScreenId::LEVEL_SELECT) Quit();
            return;
        }
        if (escape && play->CancelPlacing()) return;
        // P pauses with the board in view, and resumes.
        if (!escape) {
            play->SetPlanning(!play->IsPlanning());
            return;
        }
        play->OpenPauseMenu();
        return;
    }
    if (play && !IsDialogOpen()) play->HandleKey(key);
}

void TavixBehaviour::HandlePadButton(FPadButton button) {
    if (button == FPadButton::Start) {
        HandleKey(FKey::P);
        return;
    }
    if (button == FPadButton::Back) {
        HandleKey(FKey::Escape);
        return;
    }
    GameInProgressScreen* play = GetPlayScreen();
    if (play && !IsDialogOpen()) {
        play->HandlePadButton(button);
        return;
    }
    switch (button) {
        case FPadButton::Up:
            HandleKey(FKey::Up);
            break;
        case FPadButton::Down:
            HandleKey(FKey::Down);
            break;
        case FPadButton::Left:
            HandleKey(FKey::Left);
            break;
        case FPadButton::Right:
            HandleKey(FKey::Right);
            break;
        case FPadButton::A:
            HandleKey(FKey::Enter);
            break;
        case FPadButton::B:
            if (IsDialogOpen()) HandleKey(FKey::Escape);
            break;
        default:
            break;
    }
}

void TavixBehaviour::HandleSuspend() {
    if (Preferences::IsAutosaveOnExit() && GetPlayScreen() && playerGameData &&
        !playerGameData->gameOver) {
        if (SaveCurrentGame(Preferences::EXIT_SAVE_SLOT)) {
            _exitSaveLevel = currentLevel;
            const Board& board = *currentLevel->GetBoard();
            Log::Write(
                "Saved the game in progress: " + currentLevel->GetName() + ", wave " +
                std::to_string(currentLevel->GetLevelProgressTracker()->GetNextCreepWaveIndex()) +
                ", " + std::to_string(board.GetTowerList().size()) + " towers, " +
                std::to_string(board.GetCreepList().size()) + " creeps");
        }
        // Sent away rather than ending: back again, the player finds the game paused.
        if (!_platform->IsQuitRequested() && !IsDialogOpen()) ShowDialog(DialogId::PAUSE_MENU);
    }
    if (Preferences::GetSettings().HasPendingChanges()) Preferences::Commit();
}

void TavixBehaviour::Start(Platform& platform) {
    INSTANCE = this;
    _platform = &platform;
    // The options follow whichever platform is current.
    Preferences::Bind(nullptr, nullptr);
    Preferences::Init();
    platform.SetAllowedOrientation(AllowedOrientation(Preferences::GetScreenOrientation()));

    if (!LoadAtlasesAndFont()) {
        // Nothing can be drawn; the rest of start-up would only fill the log.
        _startedOk = false;
        return;
    }

    UIConstants::Init();
    soundPlayer = std::make_unique<SoundPlayer>(platform.GetAudio(), platform.Tweens());

    FStage& stage = platform.Stage();
    _parentLayer = std::make_shared<FContainer>();
    _parentLayer->SetScale(UIConstants::screenScale);
    _parentLayer->SetPosition(UIConstants::screenPosition);
    stage.AddChild(_parentLayer);
    _screenLayer = std::make_shared<FContainer>();
    _dialogLayer = std::make_shared<FContainer>();
    _toastLayer = std::make_shared<FContainer>();
    _parentLayer->AddChild(_screenLayer);
    _parentLayer->AddChild(_dialogLayer);
    _parentLayer->AddChild(_toastLayer);
    // The frame around the design area, drawn over everything else.
    _frameLayer = std::make_shared<FContainer>();
    _parentLayer->AddChild(_frameLayer);
    auto outerStencil = std::make_shared<FSprite>("bg_outer_stencil");
    outerStencil->SetScale(30);
    _frameLayer->AddChild(outerStencil);
    auto stencil = std::make_shared<FSprite>("bg_stencil");
    stencil->SetScale(1.5f);
    _frameLayer->AddChild(stencil);

    _toastContainer = std::make_shared<FContainer>();
    _toastContainer->SetY(TOAST_HIDDEN_Y);
    // Out of sight only while it waits: above a screen's top edge, a notch may show it.
    _toastContainer->SetVisible(false);
    auto toastBackground = std::make_shared<FSprite>("toast");
    toastBackground->SetColor(FColor(0.5f, 0.5f, 0.5f, 1));
    _toastContainer->AddChild(toastBackground);
    _toastLayer->AddChild(_toastContainer);
    _toastDropTweenConfig = FTweenConfig().Y(TOAST_SHOWN_Y).Ease(FEase::Linear);
    _toastRiseTweenConfig = FTweenConfig().Y(TOAST_HIDDEN_Y).Ease(FEase::Linear);

    // Being the front-most button over the screen, the backdrop swallows the touches that
    // start on it while a dialog is open.
    _dialogLayerBackgroundButton = std::make_shared<ChangeColorButton>(
        "dialog_layer_background", FColor::White(), FColor::White());
    _dialogLayerBackgroundButton->SetScale(10);
    _dialogLayerBackgroundButton->SetVisible(false);
    _dialogLayer->AddChild(_dialogLayerBackgroundButton);

    // A window may be resized before any screen listens; the fit follows it regardless.
    _resizeConnection = stage.SignalResize.Connect([this](bool) { HandleResize(); });
    HandleResize();
    _keyConnection = platform.SignalKey.Connect([this](FKey key) { HandleKey(key); });
    // The pointer in use hides the keyboard's focus until the next arrow.
    _hoverConnection = platform.SignalHover.Connect([this](FVector2) {
        if (_keyFocus) _keyFocus->Hide();
    });
    _padConnection =
        platform.SignalPadButton.Connect([this](FPadButton button) { HandlePadButton(button); });
    _keyFocus = std::make_unique<KeyFocus>(_toastLayer, UIConstants::STYLE().color);
    _suspendConnection = platform.SignalSuspend.Connect([this] { HandleSuspend(); });
    platform.designToStage = [this](FVector2 design) {
        auto* screen = dynamic_cast<BaseScreen*>(_currentScreen.get());
        FVector2 placed =
            screen ? screen->DesignToTopLayer(design) : UIConstants::layout.Place(design);
        // A point of an open dialog, as the dialog stands on the design area, goes to the
        // same part of the dialog as it stands now.
        if (auto* dialog = dynamic_cast<TavixDialog*>(_currentDialog.get())) {
            const FVector2 local = dialog->FromStandardPanel(design - FVector2(0, DIALOG_Y));
            placed = local * dialog->GetTargetScale() + FVector2(0, dialog->GetY());
        }
        return placed * UIConstants::screenScale + UIConstants::screenPosition;
    };

    playerGameData = std::make_shared<PlayerGameData>();

    _startedOk = true;
    ShowScreen(ScreenId::LEVEL_SELECT);
    // The game the program was closed on is offered back before anything else.
    if (Preferences::GetSaveGameSummary(Preferences::EXIT_SAVE_SLOT)) {
        ShowDialog(DialogId::CONTINUE_GAME);
    }

    platform.GetAds().Initialise();
    CreateAndLoadInterstitial();
}

bool TavixBehaviour::LoadAtlasesAndFont() {
    FAtlasManager& atlases = _platform->Atlases();
    const Resources& resources = _platform->GetResources();
    for (const char* atlas : {MAIN_ATLAS, BACKGROUND_ATLAS}) {
        if (!atlases.LoadAtlas(resources, atlas)) {
            Log::Write(std::string("Start-up failed: the atlas ") + atlas + " could not be loaded");
            return false;
        }
    }
    if (!atlases.LoadFont(resources, FONT_NAME, FONT_NAME, FONT_PATH)) {
        Log::Write(std::string("Start-up failed: the font ") + FONT_PATH + " could not be loaded");
        return false;
    }
    // Counters line up when "1" is as wide as "0".
    FFont* font = atlases.GetFontWithName(FONT_NAME);
    const FFontChar* zero = font ? font->GetChar('0') : nullptr;
    if (zero) font->SetAdvance('1', zero->advance);
    return true;
}

void TavixBehaviour::Update(float frameSeconds) {
    _secondsSinceAdDisplayed += frameSeconds;
    if (_keyFocus) {
        SetKeyFocusScope();
        _keyFocus->Update(frameSeconds);
    }
    if (_saveToBeSaid) SayHowTheSaveEnded();
}

void TavixBehaviour::HandleResize() {
    UIConstants::Init();
    if (!_parentLayer) return;
    _parentLayer->SetScale(UIConstants::screenScale);
    _parentLayer->SetPosition(UIConstants::screenPosition);
    const ScreenLayout& layout = UIConstants::layout;
    _frameLayer->SetVisible(layout.IsStandard());
    // Toasts drop from the top edge, over the score bar's band.
    _toastLayer->SetPosition(layout.topOffset);
    if (auto* screen = dynamic_cast<BaseScreen*>(_currentScreen.get())) screen->ApplyLayout();
}

void TavixBehaviour::ShowScreen(ScreenId id) {
    if (id == _currentScreenId || !_screenLayer) return;
    // Won, lost or abandoned, every game ends on the game over screen.
    if (id == ScreenId::GAME_OVER) UseUpExitSave();
    BuiltScreen built = ScreenTable::CreateScreen(id);
    if (!built.screen) return;
    _currentScreenId = id;
    if (_currentScreen) _currentScreen->RemoveFromContainer();
    _currentScreen = built.screen;
    _screenLayer->AddChild(_currentScreen);
    if (built.start) built.start();
}

void TavixBehaviour::FadeBackdrop(bool in) {
    FTweenManager& tweens = _platform->Tweens();
    // A fade still running from the last change must not finish over this one.
    if (_backdropFade) tweens.Remove(_backdropFade.get());
    auto button = _dialogLayerBackgroundButton;
    // Fading out, it no longer stands between the player and the screen.
    button->SetEnabled(in);
    if (in) {
        button->SetVisible(true);
        button->SetAlpha(0);
        _backdropFade = tweens.To(button, BACKDROP_FADE_SECONDS,
                                  FTweenConfig().Alpha(BACKDROP_ALPHA).Ease(FEase::QuadOut));
    } else {
        std::weak_ptr<ChangeColorButton> weak = button;
        _backdropFade = tweens.To(button, BACKDROP_FADE_SECONDS,
                                  FTweenConfig().Alpha(0).Ease(FEase::QuadIn).OnComplete([weak] {
                                      if (auto b = weak.lock()) b->SetVisible(false);
                                  }));
    }
}

void TavixBehaviour::ShowDialog(DialogId id) {
    if (id == _currentDialogId || !_dialogLayer) return;
    // The options opened from the pause menu close back to it: the game stays paused.
    if (id == DialogId::OPTIONS) _optionsReturnToPause = _currentDialogId == DialogId::PAUSE_MENU;
    if (id == DialogId::NONE && _currentDialogId == DialogId::OPTIONS && _optionsReturnToPause &&
        GetPlayScreen()) {
        id = DialogId::PAUSE_MENU;
    }
    const bool wasOpen = _currentDialog != nullptr;
    if (wasOpen) {
        // Counts as closed at once, while it is still folding away.
        std::shared_ptr<SizedFContainer> old = std::move(_currentDialog);
        _currentDialog = nullptr;
        _currentDialogId = DialogId::NONE;
        old->Hide();
        if (id == DialogId::NONE) {
            FadeBackdrop(false);
            return;
        }
    }
    std::shared_ptr<SizedFContainer> dialog = ScreenTable::CreateDialog(id);
    if (!dialog) {
        // The backdrop of a dialog just closed must not stay behind.
        if (wasOpen) FadeBackdrop(false);
        return;
    }
    _currentDialogId = id;
    _currentDialog = dialog;
    dialog->SetScale(TavixDialog::ScaleOnScreen(dialog->GetWidth(), dialog->GetHeight()));
    // Centred on a screen of another shape; just below the score bar on the design area's.
    dialog->SetY(UIConstants::layout.IsStandard() ? DIALOG_Y : 0);
    dialog->Show(*_dialogLayer);
    if (!wasOpen) FadeBackdrop(true);
}

void TavixBehaviour::ShowToast(const std::string& message) {
    if (!_toastContainer) return;
    FTweenManager& tweens = _platform->Tweens();
    if (_toastTweenChain) {
        _toastTweenChain->Stop();
        tweens.Remove(_toastTweenChain.get());
        _toastTweenChain.reset();
    }
    if (_toastLabel) _toastContainer->RemoveChild(_toastLabel.get());
    const Style& style = UIConstants::STYLE();
    _toastLabel = std::make_shared<FLabel>(style.fontNameBoldItalic, message);
    _toastLabel->SetColor(style.color);
    _toastLabel->SetScale(style.defaultLabelScale * 0.5f);
    _toastContainer->AddChild(_toastLabel);
    _toastContainer->SetY(TOAST_HIDDEN_Y);
    _toastContainer->SetVisible(true);

    auto chain = std::make_shared<FTweenChain>();
    chain
        ->Append(
            std::make_shared<FTween>(_toastContainer, TOAST_MOVE_SECONDS, _toastDropTweenConfig))
        .AppendPause(TOAST_HOLD_SECONDS)
        .Append(
            std::make_shared<FTween>(_toastContainer, TOAST_MOVE_SECONDS, _toastRiseTweenConfig));
    std::weak_ptr<FTweenChain> weak = chain;
    chain->OnComplete([this, weak] {
        if (_toastTweenChain && _toastTweenChain == weak.lock()) {
            _toastTweenChain.reset();
            _toastContainer->SetVisible(false);
        }
    });
    _toastTweenChain = chain;
    tweens.Add(chain);
}

void TavixBehaviour::Quit() {
    if (!_platform) return;
    Preferences::Commit();
    _platform->RequestQuit();
}

bool TavixBehaviour::CreateAndLoadInterstitial() {
    if (!_platform) return false;
    AdService& ads = _platform->GetAds();
    if (_interstitialAd) ads.DestroyAdvert();
    ads.CreateAdvert(_platform->GetSettings().GetString(AD_UNIT_ID_KEY, ""));
    ads.SetClosedHandler([this] {
        // A fresh advert is always on its way once one has been seen.
        _platform->GetAds().DestroyAdvert();
        _interstitialAd = false;
        CreateAndLoadInterstitial();
    });
    ads.RequestAdvert();
    _interstitialAd = true;
    return true;
}

bool TavixBehaviour::IsTimeForInterstitial() const {
    return _secondsSinceAdDisplayed > INTERSTITIAL_AD_PERIOD_SECONDS;
}

bool TavixBehaviour::ShowInterstitial() {
    if (!IsTimeForInterstitial()) return false;
    if (!_interstitialAd) {
        CreateAndLoadInterstitial();
        return false;
    }
    AdService& ads = _platform->GetAds();
    if (ads.IsLoaded()) {
        ads.ShowAdvert();
        _secondsSinceAdDisplayed = 0;
        return true;
    }
    // Not loaded yet: ask again, and try no sooner than in a quarter period.
    CreateAndLoadInterstitial();
    _secondsSinceAdDisplayed += INTERSTITIAL_AD_PERIOD_SECONDS * -0.25f;
    return false;
}

void TavixBehaviour::CreateLevel() {
    currentLevel = Levels::GetLevelByName(Preferences::GetSelectedLevelName());
}

bool TavixBehaviour::SaveCurrentGame(int slot) {
    if (_currentScreenId != ScreenId::GAME_IN_PROGRESS || !currentLevel || !playerGameData) {
        return false;
    }
    SaveGame saveGame;
    saveGame.level = currentLevel;
    saveGame.playerGameData = playerGameData;
    if (!Preferences::SetSaveGame(saveGame, slot)) return false;
    Preferences::SetSaveGamePresent(true, slot);
    return true;
}

void TavixBehaviour::SaveCurrentGameAndSay() {
    _saveToBeSaid = SaveCurrentGame();
    if (_saveToBeSaid) {
        SayHowTheSaveEnded();
    } else {
        // Still paused: the player may resume, or try again once there is room.
        ShowToast("SAVE FAILED!");
    }
}

void TavixBehaviour::SayHowTheSaveEnded() {
    const FStoredCopy copy = _platform->GetStoredCopy();
    if (copy == FStoredCopy::Copying) return;
    _saveToBeSaid = false;
    if (copy == FStoredCopy::Failed) {
        ShowToast("SAVE FAILED!");
        return;
    }
    ShowToast("GAME SAVED!");
    if (_currentDialogId == DialogId::PAUSE_MENU) ShowDialog(DialogId::NONE);
}

void TavixBehaviour::RestoreSaveGameAndSay(int slot, const char* loaded) {
    if (RestoreSaveGame(slot)) {
        ShowDialog(DialogId::NONE);
        ShowToast(loaded);
    } else {
        ShowToast("LOAD FAILED!");
    }
}

bool TavixBehaviour::RestoreSaveGame(int slot) {
    if (!Preferences::IsSaveGamePresent(slot)) {
        Log::Write("couldn't restore game");
        return false;
    }
    std::shared_ptr<SaveGame> saveGame = Preferences::GetSaveGame(slot);
    if (!saveGame || !saveGame->level || !saveGame->playerGameData ||
        !saveGame->level->GetBoard() || !_screenLayer) {
        if (saveGame) Log::Write("couldn't restore game");
        return false;
    }
    currentLevel = saveGame->level;
    playerGameData = saveGame->playerGameData;
    // Played on, the exit save stays where it is until this game ends or closes again, so that
    // a game cut short (a crash, a power cut) is still there to continue.
    if (slot == Preferences::EXIT_SAVE_SLOT) _exitSaveLevel = currentLevel;
    _currentScreenId = ScreenId::GAME_IN_PROGRESS;
    if (_currentScreen) _currentScreen->RemoveFromContainer();
    auto screen = std::make_shared<GameInProgressScreen>();
    _currentScreen = screen;
    _screenLayer->AddChild(screen);
    screen->Start(*saveGame);
    return true;
}

bool TavixBehaviour::IsExitSaveOfCurrentGame() const {
    const std::shared_ptr<Level> level = _exitSaveLevel.lock();
    return level && level == currentLevel;
}

void TavixBehaviour::UseUpExitSave() {
    if (!IsExitSaveOfCurrentGame()) return;
    _exitSaveLevel.reset();
    if (Preferences::IsSaveGamePresent(Preferences::EXIT_SAVE_SLOT)) {
        Preferences::ClearSaveGame(Preferences::EXIT_SAVE_SLOT);
        Log::Write("The game the exit save held has ended; the exit save is cleared");
    }
}

void TavixBehaviour::AbandonCurrentGame() {
    ShowScreen(ScreenId::GAME_OVER);
}

}  // namespace tavix
