#pragma once
// The game's root: starts everything up, owns the screen, dialog and toast layers, switches
// screens and dialogs by id, shows toasts and paces interstitial adverts. Every other part
// reaches it through INSTANCE.
#include <memory>
#include <string>

#include "app/ScreenId.h"
#include "app/SoundPlayer.h"
#include "app/Version.h"
#include "persistence/Preferences.h"
#include "platform/FBehaviour.h"
#include "platform/input/FKey.h"
#include "platform/input/FPadButton.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/tween/FTween.h"
#include "platform/util/Signal.h"
#include "widgets/ChangeColorButton.h"
#include "widgets/KeyFocus.h"
#include "widgets/SizedFContainer.h"

namespace tavix {

class GameInProgressScreen;
class Level;
class Platform;
class PlayerGameData;

class TavixBehaviour : public FBehaviour {
  public:
    // The running behaviour; set first thing at start.
    static inline TavixBehaviour* INSTANCE = nullptr;
    static constexpr float INTERSTITIAL_AD_PERIOD_SECONDS = 600;
    static constexpr const char* VERSION = TAVIX_VERSION;
    // The stored setting holding the advert unit identifier (empty when absent).
    static constexpr const char* AD_UNIT_ID_KEY = "adUnitId";
    // Where the toast waits, just above the design area, and where it drops to: over the top
    // of the board, just under the score bar, whose numbers stay in view.
    static constexpr float TOAST_HIDDEN_Y = 324;
    static constexpr float TOAST_SHOWN_Y = 226;

    TavixBehaviour() = default;
    ~TavixBehaviour() override;
    TavixBehaviour(const TavixBehaviour&) = delete;
    TavixBehaviour& operator=(const TavixBehaviour&) = delete;

    void Start(Platform& platform) override;
    void Update(float frameSeconds) override;
    // False when start-up could not load the atlases or the font (the log names which); the
    // program should then end with a failure.
    bool StartedOk() const { return _startedOk; }

    void ShowScreen(ScreenId id);
    void ShowDialog(DialogId id);
    bool IsDialogOpen() const { return _currentDialog != nullptr; }
    void ShowToast(const std::string& message);
    // Refits the design area to the screen and applies the fit to the top layer.
    void HandleResize();
    // Writes pending settings, then asks the platform to end the program.
    void Quit();
    // Escape (or a phone's Back) closes an open dialog, or cancels the placing of a tower, or
    // pauses a game in progress; the new-highscore entry is not closed by it, so a keystroke
    // never loses an entry. Back on the level select with no dialog open quits. P pauses and
    // resumes. The other keys go to the play screen while no dialog is open. Away from the
    // board, the arrows walk a focus over the open dialog's or the screen's buttons and Enter
    // presses the focused one; Left and Right turn a dialog's pages where it has more than one;
    // a dialog part that reads keys (the initials) hears them first.
    void HandleKey(FKey key);
    KeyFocus* GetKeyFocus() const { return _keyFocus.get(); }
    // A game controller: Start pauses and resumes as P does, Back is Escape; over menus and
    // dialogs the directions walk the focus, A presses and B closes as Escape does; on the board
    // the play screen takes them.
    void HandlePadButton(FPadButton button);
    // The program is ending or going out of sight: with the autosave option on, the game in
    // progress is saved as SAVE GAME saves it, but into the exit-save slot, so the player's own
    // save is never replaced (and, when the program goes on, the game is paused); the stored
    // settings are written out in any case.
    void HandleSuspend();
    // The current screen when it is the play screen.
    GameInProgressScreen* GetPlayScreen() const;

    bool CreateAndLoadInterstitial();
    bool IsTimeForInterstitial() const;
    bool ShowInterstitial();

    ScreenId GetCurrentScreenId() const { return _currentScreenId; }
    DialogId GetCurrentDialogId() const { return _currentDialogId; }
    const std::shared_ptr<SizedFContainer>& GetCurrentScreen() const { return _currentScreen; }
    const std::shared_ptr<SizedFContainer>& GetCurrentDialog() const { return _currentDialog; }
    SoundPlayer* GetSoundPlayer() const { return soundPlayer.get(); }
    float GetSecondsSinceAdDisplayed() const { return _secondsSinceAdDisplayed; }
    void SetSecondsSinceAdDisplayed(float seconds) { _secondsSinceAdDisplayed = seconds; }
    bool HasInterstitialAd() const { return _interstitialAd; }

    const std::shared_ptr<FContainer>& GetParentLayer() const { return _parentLayer; }
    const std::shared_ptr<FContainer>& GetScreenLayer() const { return _screenLayer; }
    const std::shared_ptr<FContainer>& GetDialogLayer() const { return _dialogLayer; }
    const std::shared_ptr<FContainer>& GetToastLayer() const { return _toastLayer; }
    const std::shared_ptr<FContainer>& GetToastContainer() const { return _toastContainer; }
    const std::shared_ptr<FLabel>& GetToastLabel() const { return _toastLabel; }
    const std::shared_ptr<ChangeColorButton>& GetDialogLayerBackgroundButton() const {
        return _dialogLayerBackgroundButton;
    }

    std::unique_ptr<SoundPlayer> soundPlayer;

    // The current game: a new level of the selected name (none when it cannot be made).
    void CreateLevel();
    // Stores the game in progress in the slot (the player's own unless told otherwise); false
    // away from the play screen or when the store fails.
    bool SaveCurrentGame(int slot = Preferences::PLAYER_SAVE_SLOT);
    // Replaces the current game by the one stored in the slot and plays it; false, with nothing
    // changed, when there is none or it cannot be read.
    bool RestoreSaveGame(int slot = Preferences::PLAYER_SAVE_SLOT);
    // A menu's load: the game in the slot played, the dialog closed and `loaded` said; or
    // "LOAD FAILED!", with the dialog left open so the player can choose something else.
    void RestoreSaveGameAndSay(int slot, const char* loaded);
    // The player's SAVE GAME from the pause menu: "GAME SAVED!" (and the menu closed) once the
    // platform has kept the file, "SAVE FAILED!" (still paused) when it has not. Where the
    // platform copies the file on to lasting storage, the message waits for that copy's end.
    void SaveCurrentGameAndSay();
    // Ends the game in progress as lost and shows the game over screen.
    void AbandonCurrentGame();
    // Whether the exit save holds the game being played (saved from it, or it was loaded from
    // there); that save is used up when this game ends.
    bool IsExitSaveOfCurrentGame() const;

    std::shared_ptr<Level> currentLevel;
    std::shared_ptr<PlayerGameData> playerGameData;

  private:
    bool LoadAtlasesAndFont();
    void FadeBackdrop(bool in);
    // Where the arrows walk: the open dialog, else the screen unless it is the board's.
    std::shared_ptr<FContainer> KeyFocusScope() const;
    void SetKeyFocusScope();
    bool HandleMenuKey(FKey key);
    // The game in progress has ended: an exit save of it has nothing left to continue.
    void UseUpExitSave();
    // Says how the save SaveCurrentGameAndSay made has ended, once that is known.
    void SayHowTheSaveEnded();

    Platform* _platform = nullptr;
    bool _startedOk = false;
    bool _interstitialAd = false;
    bool _saveToBeSaid = false;  // a save whose copy to lasting storage has not ended yet
    float _secondsSinceAdDisplayed = 0;
    std::shared_ptr<FContainer> _parentLayer;
    std::shared_ptr<FContainer> _screenLayer;
    std::shared_ptr<FContainer> _dialogLayer;
    std::shared_ptr<FContainer> _toastLayer;
    // The frame round the design area; only the standard layout shows it.
    std::shared_ptr<FContainer> _frameLayer;
    ScreenId _currentScreenId = ScreenId::NONE;
    std::shared_ptr<SizedFContainer> _currentScreen;
    DialogId _currentDialogId = DialogId::NONE;
    std::shared_ptr<SizedFContainer> _currentDialog;
    std::shared_ptr<ChangeColorButton> _dialogLayerBackgroundButton;
    bool _optionsReturnToPause = false;
    std::shared_ptr<FTween> _backdropFade;
    std::shared_ptr<FContainer> _toastContainer;
    std::shared_ptr<FLabel> _toastLabel;
    FTweenConfig _toastDropTweenConfig;
    FTweenConfig _toastRiseTweenConfig;
    std::shared_ptr<FTweenChain> _toastTweenChain;
    ConnectionId _resizeConnection = 0;
    ConnectionId _keyConnection = 0;
    ConnectionId _hoverConnection = 0;
    ConnectionId _padConnection = 0;
    std::unique_ptr<KeyFocus> _keyFocus;
    ConnectionId _suspendConnection = 0;
    // The level of the game the exit save was made from or loaded into; a new game or a
    // restore of the player's own save replaces the current level, and so no longer matches.
    std::weak_ptr<Level> _exitSaveLevel;
};

}  // namespace tavix
