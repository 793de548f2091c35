/*
 * Drives the game mostly through synthetic touches and checks after each sequence that the game
 * ended up where the touches should have led. PlayUntil picks an action from the current screen
 * and dialog; a turn of play is then a save, a purchase, an upgrade or an idle frame. Time
 * advances in Frame alone, so the deadlines are all values of _frames. The first failure is kept
 * and ends PlayUntil's loop. Any frame may end the game, so sequences ask for the play screen
 * again after running frames.
 */
#include "SoakPlayer.h"

#include <algorithm>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "board/Board.h"
#include "dialogs/NewHighscoreInitialsPagelet.h"
#include "dialogs/TavixDialog.h"
#include "levels/Level.h"
#include "levels/LevelProgressTracker.h"
#include "levels/Levels.h"
#include "persistence/PlayerGameData.h"
#include "persistence/Preferences.h"
#include "persistence/SaveGame.h"
#include "platform/scene/FStage.h"
#include "platform/util/Signal.h"
#include "screens/GameInProgressScreen.h"
#include "screens/GameOverControlBarContainer.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/PlacingTowerControlBarContainer.h"
#include "screens/SelectedTowerControlBarContainer.h"
#include "support/GameHarness.h"
#include "support/LevelTestKit.h"
#include "support/RecordingAudio.h"
#include "towers/Tower.h"
#include "towers/Towers.h"
#include "widgets/Button.h"

namespace tavix::soak {

namespace {

constexpr int FRAMES_PER_SECOND = 60;
// A dialog takes a little under half a second to unfold or fold.
constexpr int DIALOG_FRAMES = 30;
// Longest time on one screen and dialog without progress in play before the run calls it stuck.
constexpr int64_t STUCK_FRAMES = 90 * FRAMES_PER_SECOND;
// LAST STAND sends a wave every 30 seconds; four times that without one is a stall.
constexpr int64_t WAVE_STALL_FRAMES = 120 * FRAMES_PER_SECOND;
// A refused footprint is tried again after a game minute (the creep standing on it has gone).
constexpr int64_t REFUSAL_FRAMES = 60 * FRAMES_PER_SECOND;
// The game over screen is read for a few seconds before REPLAY.
constexpr int64_t GAME_OVER_READING_FRAMES = 3 * FRAMES_PER_SECOND;

// INSTANCE is dereferenced unchecked, so the behaviour must exist before the player does anything.
TavixBehaviour& Behaviour() {
    return *TavixBehaviour::INSTANCE;
}

// The design point where a finger puts a tower's top-left tile at (x, y).
FVector2 FingerFor(int x, int y) {
    using UI = UIConstants;
    // With the cursor offset on, the finger goes two tiles lower than the tower's place. The + 1
    // aims at the middle of a footprint two tiles wide: tile (3, 5) gives a point four tiles from
    // the board's left edge and six below its top.
    const float offset = Preferences::IsCursorOffset() ? 2 * UI::BOARD_TILE_SIZE : 0;
    return {UI::BOARD_POS.x - UI::BOARD_HALF_SIZE + UI::BOARD_TILE_SIZE * static_cast<float>(x + 1),
            UI::BOARD_POS.y + UI::BOARD_HALF_SIZE -
                UI::BOARD_TILE_SIZE * static_cast<float>(y + 1) - offset};
}

std::string ScreenName(ScreenId id) {
    switch (id) {
        case ScreenId::NONE:
            return "none";
        case ScreenId::LEVEL_SELECT:
            return "level select";
        case ScreenId::GAME_IN_PROGRESS:
            return "play";
        case ScreenId::GAME_OVER:
            return "game over";
        case ScreenId::HIGHSCORES:
            return "highscores";
    }
    return "unknown";
}

}  // namespace

SoakPlayer::SoakPlayer(test::GameHarness& game, SoakPlayerSettings settings)
    : _game(game), _settings(settings) {}

// Counted in frames, not by a clock: 5400 frames are 90 seconds however fast the machine ran them.
double SoakPlayer::GameSeconds() const {
    return static_cast<double>(_frames) / FRAMES_PER_SECOND;
}

void SoakPlayer::Frame() {
    // The harness's recording audio keeps every sound played, which a test reads back; the
    // soak does not, and drops them so that only the game's own memory is measured.
    auto& shots = _game.Audio().shots;
    if (shots.size() >= 1024) shots.clear();
    _game.Frame();
    _game.GetPlatform().BuildDrawList();
    // Raised before the callback, so Frames() read inside onFrame already includes this frame.
    ++_frames;
    if (onFrame) onFrame();
}

void SoakPlayer::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

// Later calls change nothing: what follows a first failure is often only its consequence. The wave
// in the text is 0 when the play screen is gone.
void SoakPlayer::Fail(const std::string& reason) {
    if (_failure.empty())
        _failure = reason + " (at " + std::to_string(_frames) + " frames, wave " +
                   std::to_string(CurrentWave()) + ", game " + std::to_string(_gamesStarted) + ")";
}

// Press, Move and Release all use finger 0, so together they make one gesture, and each runs a
// frame before the next touch is sent.
void SoakPlayer::Press(FVector2 design) {
    _game.GetPlatform().Touches().Press(0, _game.ToStage(design));
    Frame();
}

void SoakPlayer::Move(FVector2 design) {
    _game.GetPlatform().Touches().Move(0, _game.ToStage(design));
    Frame();
}

void SoakPlayer::Release(FVector2 design) {
    _game.GetPlatform().Touches().Release(0, _game.ToStage(design));
    Frame();
}

void SoakPlayer::Tap(FVector2 design) {
    Press(design);
    Release(design);
}

// The position is read once, so press and release land on the same point even if the node moves in
// between.
void SoakPlayer::TapNode(const FNode& node) {
    Tap(_game.DesignPositionOf(node));
}

// Null away from the play screen. The pointer owns nothing, so it must be fetched again after
// frames that may have changed the screen.
GameInProgressScreen* SoakPlayer::Play() const {
    return dynamic_cast<GameInProgressScreen*>(Behaviour().GetCurrentScreen().get());
}

int SoakPlayer::CurrentWave() const {
    if (!Play() || !Behaviour().currentLevel) return 0;
    return Behaviour().currentLevel->GetLevelProgressTracker()->GetNextCreepWaveIndex();
}

int SoakPlayer::CreepCount() const {
    return Play() ? Behaviour().currentLevel->GetBoard()->GetCreepCount() : 0;
}

int SoakPlayer::TowerCount() const {
    return Play() ? static_cast<int>(Behaviour().currentLevel->GetBoard()->GetTowerList().size())
                  : 0;
}

std::string SoakPlayer::ToastText() const {
    const auto& label = Behaviour().GetToastLabel();
    return label ? label->GetText() : "";
}

std::shared_ptr<Tower> SoakPlayer::TowerAt(int x, int y) const {
    return SoakStrategy::TowerAt(*Behaviour().currentLevel, x, y);
}

// The frame target is checked between actions only, so a run can pass it by the length of one
// sequence, such as a save followed by a load.
void SoakPlayer::PlayUntil(int64_t frames) {
    while (_frames < frames && !Failed()) {
        // Each branch has to run a frame or record a failure. Otherwise this loop would spin for
        // good, since the stall watch measures in frames as well. Game over is taken with a dialog
        // open too, because FinishGameOver handles the highscore dialog itself.
        const ScreenId screen = Behaviour().GetCurrentScreenId();
        if (screen == ScreenId::LEVEL_SELECT && !Behaviour().IsDialogOpen()) {
            StartFromLevelSelect();
        } else if (screen == ScreenId::GAME_IN_PROGRESS && !Behaviour().IsDialogOpen()) {
            PlayTurn();
        } else if (screen == ScreenId::GAME_OVER) {
            FinishGameOver();
        } else {
            Frame();
        }
        WatchForStall();
    }
}

// Keeps two clocks: one for time on the same screen and dialog, and one for time on the same wave
// during play. It is called between actions, so a pause menu opened and closed within one save
// does not restart either.
void SoakPlayer::WatchForStall() {
    const ScreenId screen = Behaviour().GetCurrentScreenId();
    const int dialog = static_cast<int>(Behaviour().GetCurrentDialogId());
    if (screen != _watchedScreen || dialog != _watchedDialog) {
        _watchedScreen = screen;
        _watchedDialog = dialog;
        _watchedSince = _frames;
        // No wave has index -1, so the wave clock starts afresh when play is next seen without a
        // dialog.
        _watchedWave = -1;
    }
    if (screen == ScreenId::GAME_IN_PROGRESS && dialog == 0) {
        const int wave = CurrentWave();
        // Any change counts, not just a rise, because loading a save can set the wave back.
        if (wave != _watchedWave) {
            _watchedWave = wave;
            _waveSince = _frames;
        } else if (_frames - _waveSince > WAVE_STALL_FRAMES) {
            Fail("no new wave for " + std::to_string(WAVE_STALL_FRAMES / FRAMES_PER_SECOND) +
                 " seconds of play");
        }
        // Play may stay on one screen for hours, so the limit below must not apply to it.
        return;
    }
    if (_frames - _watchedSince > STUCK_FRAMES) {
        Fail("stuck on the " + ScreenName(screen) + " screen with dialog " +
             std::to_string(dialog));
    }
}

void SoakPlayer::StartFromLevelSelect() {
    auto* screen = dynamic_cast<LevelSelectScreen*>(Behaviour().GetCurrentScreen().get());
    // Without a button to tap yet, wait one frame; if it never comes, the stall watch ends the
    // run.
    if (!screen || !screen->GetPlayButton()) {
        Frame();
        return;
    }
    // The player does not choose a level itself: LAST STAND has to be selected beforehand.
    if (Preferences::GetSelectedLevelName() != Levels::LAST_STAND_LEVEL_NAME) {
        Fail("the level select screen has " + Preferences::GetSelectedLevelName() +
             " selected, not " + Levels::LAST_STAND_LEVEL_NAME);
        return;
    }
    TapNode(*screen->GetPlayButton());
    RunFrames(2);
    if (Behaviour().GetCurrentScreenId() == ScreenId::GAME_IN_PROGRESS) {
        ++_gamesStarted;
        // Refusals belong to the old board, and the first save is due one full interval into the
        // game: 60 seconds make 3600 frames. The -1 lets the next game over be recorded.
        _refusedUntil.clear();
        _nextSaveFrame = _frames + static_cast<int64_t>(_settings.saveEverySeconds * 60);
        _gameOverSince = -1;
    }
}

void SoakPlayer::PlayTurn() {
    GameInProgressScreen* play = Play();
    if (!play || !Behaviour().currentLevel) {
        Fail("the play screen has no game");
        return;
    }
    _highestWave = std::max(_highestWave, CurrentWave());
    // A save that falls due in another state stays due until the tower buttons are back. It goes
    // before a decision, and only one of the two happens in a turn.
    if (_frames >= _nextSaveFrame && play->GetState() == GameState::CHOOSING_TOWER) {
        _nextSaveFrame = _frames + static_cast<int64_t>(_settings.saveEverySeconds * 60);
        SaveThroughPauseMenu();
        return;
    }
    if (_frames >= _nextDecisionFrame) {
        // Set before deciding, so the frames a purchase takes count towards the interval. At 0.5
        // seconds that is 30 frames, and a purchase that succeeds uses 12: press, eight moves,
        // release and two more.
        _nextDecisionFrame = _frames + static_cast<int64_t>(_settings.decideEverySeconds * 60);
        Decide();
        return;
    }
    Frame();
}

void SoakPlayer::Decide() {
    GameInProgressScreen* play = Play();
    if (play->GetState() != GameState::CHOOSING_TOWER) {
        Frame();
        return;
    }
    // The callback hides plan entries refused a short while ago. Expired ones need no erasing, as
    // only a frame number still ahead counts.
    const SoakDecision decision = _strategy.Decide(
        *Behaviour().currentLevel, Behaviour().playerGameData->power, [&](size_t i) {
            auto refused = _refusedUntil.find(i);
            return refused != _refusedUntil.end() && refused->second > _frames;
        });
    if (decision.action == SoakDecision::Action::BUY) {
        if (!Buy(SoakStrategy::Plan()[decision.planIndex])) {
            ++_refusals;
            // Without this pause the strategy could offer the same blocked footprint at every
            // decision and never reach the next one in the plan.
            _refusedUntil[decision.planIndex] = _frames + REFUSAL_FRAMES;
        }
    } else if (decision.action == SoakDecision::Action::UPGRADE) {
        Upgrade(decision.tower);
    } else {
        Frame();
    }
}

bool SoakPlayer::Buy(const PlannedTower& planned) {
    GameInProgressScreen* play = Play();
    const FVector2 from = _game.DesignPositionOf(*play->GetChooseTowerButtonSprite(planned.kind));
    const FVector2 to = FingerFor(planned.x, planned.y);
    Press(from);
    constexpr int steps = 8;
    // Runs from 1 to 8, so the moves go by eighths and the last lands on the target, where the
    // finger is then released.
    for (int i = 1; i <= steps; ++i)
        Move(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
    RunFrames(2);
    if (Failed()) return false;
    // The drag ran frames, so the pointer from before it may be stale.
    play = Play();
    if (!play) {
        // The game ended while the tower was dragged.
        return false;
    }
    auto tower = TowerAt(planned.x, planned.y);
    // The board decides whether the purchase worked, not the screen state: a tower of the planned
    // kind must stand on the planned tile.
    if (tower && tower->GetName() == Towers::NAMES()[static_cast<size_t>(planned.kind)]) {
        ++_purchases;
        return true;
    }
    // Refused (a creep on the footprint, or a route it would close): the tower is still being
    // placed, and the player cancels it.
    if (play->GetState() == GameState::PLACING_TOWER ||
        play->GetPendingState() == GameState::PLACING_TOWER) {
        TapNode(*play->GetPlacingTowerControlBar()->GetCancelButton());
        RunFrames(2);
        // No play screen here means that the game ended in these frames, which is not a failure.
        if (Play() && Play()->GetState() != GameState::CHOOSING_TOWER)
            Fail("cancelling a refused placement did not return to the tower buttons");
    } else if (play->GetState() != GameState::CHOOSING_TOWER) {
        Fail("a tower dragged onto the board left the play screen in an unexpected state");
    }
    return false;
}

// The decision held by Decide keeps the tower alive through the frames run here, even if the board
// lets go of it.
bool SoakPlayer::Upgrade(const std::shared_ptr<Tower>& tower) {
    const Point at = *tower->GetPosition();
    Tap(GameInProgressScreen::FootprintCentre(at.x, at.y));
    RunFrames(2);
    GameInProgressScreen* play = Play();
    if (!play || Failed()) return false;
    // The very same tower object must be selected; a neighbour picked by the tap counts as a
    // failure.
    if (play->GetState() != GameState::SHOWING_SELECTED_TOWER ||
        play->GetSelectedTowerControlBar()->GetSelectedTower() != tower) {
        Fail("tapping the tower at " + std::to_string(at.x) + "," + std::to_string(at.y) +
             " did not select it");
        return false;
    }
    // Read before the tap, because a successful upgrade changes the level and can change the other
    // two.
    const int level = tower->GetLevel();
    const int cost = tower->GetUpgradeCost();
    const int power = Behaviour().playerGameData->power;
    auto& bar = *play->GetSelectedTowerControlBar();
    TapNode(*bar.GetUpgradeButton());
    if (!Play()) return false;
    bool upgraded = tower->GetLevel() == level + 1;
    if (upgraded) {
        ++_upgrades;
    } else if (power >= cost && tower->GetState() != Tower::STATE_UPGRADING) {
        Fail("an affordable upgrade of " + tower->GetName() + " did not take");
        return false;
    }
    TapNode(*bar.GetCancelButton());
    RunFrames(2);
    if (Play() && Play()->GetState() != GameState::CHOOSING_TOWER)
        Fail("closing the selected tower did not return to the tower buttons");
    return upgraded;
}

void SoakPlayer::SaveThroughPauseMenu() {
    TapNode(*Play()->GetPauseButton());
    RunFrames(DIALOG_FRAMES);
    if (Behaviour().GetCurrentScreenId() != ScreenId::GAME_IN_PROGRESS) return;  // game over
    if (Behaviour().GetCurrentDialogId() != DialogId::PAUSE_MENU) {
        Fail("the pause button did not open the pause menu");
        return;
    }
    // Found by its shown text, so a change of wording in the menu has to be made here too.
    FLabel* save = _game.FindLabel("SAVE GAME");
    if (!save) {
        Fail("the pause menu shows no SAVE GAME");
        return;
    }
    TapNode(*save);
    // Checked right after the tap, before the folding frames run: the dialog must already count as
    // closed and the toast must show the result.
    if (Behaviour().IsDialogOpen() || ToastText() != "GAME SAVED!") {
        Fail("saving through the pause menu failed (toast \"" + ToastText() + "\")");
        return;
    }
    ++_saves;
    RunFrames(DIALOG_FRAMES);
    // With 10, saves 10, 20 and 30 are loaded back. The test for > 0 comes first, so that 0
    // switches loading off and never reaches the remainder. The game may also have ended while the
    // dialog folded.
    if (_settings.loadEverySaves > 0 && _saves % _settings.loadEverySaves == 0 &&
        Behaviour().GetCurrentScreenId() == ScreenId::GAME_IN_PROGRESS)
        LoadThroughMainMenu();
}

void SoakPlayer::LoadThroughMainMenu() {
    // What the stored game holds, read on its own; the restored game must be that game.
    std::shared_ptr<SaveGame> stored = Preferences::GetSaveGame(0);
    if (!stored || !stored->level || !stored->playerGameData) {
        Fail("the saved game does not read back");
        return;
    }
    const std::string expected = test::SavedText(stored->level, stored->playerGameData);
    Behaviour().ShowDialog(DialogId::MAIN_MENU);
    RunFrames(DIALOG_FRAMES);
    FLabel* load = _game.FindLabel("LOAD SAVED GAME");
    if (Behaviour().GetCurrentDialogId() != DialogId::MAIN_MENU || !load) {
        Fail("the main menu shows no LOAD SAVED GAME");
        return;
    }
    // The restore happens while the release is dispatched, and the new play screen takes its
    // first step in the frame signal that follows. A handler connected now runs in that signal
    // before the new screen's, and sees the restored game exactly as it was read.
    const std::shared_ptr<Level> before = Behaviour().currentLevel;
    std::string restored;
    FStage& stage = _game.GetPlatform().Stage();
    ScopedConnection look(stage.SignalUpdate, stage.SignalUpdate.Connect([&](float) {
        // A changed level pointer shows that the restore has happened; before keeps the old level
        // alive, so the new one cannot share its address. Only the first snapshot is kept, as the
        // tap runs two frames and by the second the game could have moved on.
        if (restored.empty() && Behaviour().currentLevel != before && Behaviour().currentLevel &&
            Behaviour().playerGameData)
            restored = test::SavedText(Behaviour().currentLevel, Behaviour().playerGameData);
    }));
    TapNode(*load);
    // The handler refers to locals of this call, so it is disconnected as soon as the tap is over.
    look.Reset();
    if (Behaviour().GetCurrentScreenId() != ScreenId::GAME_IN_PROGRESS ||
        Behaviour().IsDialogOpen() || ToastText() != "SAVE GAME LOADED!") {
        Fail("loading through the main menu failed (toast \"" + ToastText() + "\")");
        return;
    }
    const std::string difference = test::FirstDifference(expected, restored);
    if (!difference.empty()) {
        Fail("the loaded game differs from the stored one: " + difference);
        return;
    }
    ++_loads;
    RunFrames(DIALOG_FRAMES);
}

// Called again and again while the screen stays: it records the game once, submits a highscore if
// asked, waits out the reading time and then taps REPLAY.
void SoakPlayer::FinishGameOver() {
    if (_gameOverSince < 0) {
        _gameOverSince = _frames;
        const PlayerGameData& player = *Behaviour().playerGameData;
        GameRecord record;
        // Read from the level directly, because CurrentWave gives 0 away from the play screen.
        record.waves =
            Behaviour().currentLevel
                ? Behaviour().currentLevel->GetLevelProgressTracker()->GetNextCreepWaveIndex()
                : 0;
        record.score = player.score;
        record.seconds = player.totalGameTime;
        record.won = player.won;
        _highestWave = std::max(_highestWave, record.waves);
        _finishedGames.push_back(record);
    }
    if (Behaviour().GetCurrentDialogId() == DialogId::NEW_HIGHSCORE) {
        // The dialog must unfold before its button is tapped. Any null in the lookups below ends
        // in the one failure.
        RunFrames(DIALOG_FRAMES);
        auto dialog = std::dynamic_pointer_cast<TavixDialog>(Behaviour().GetCurrentDialog());
        PageletRegistryEntry* entry =
            dialog ? dialog->GetContentBrowser()->GetPageletRegistry().GetEntry("initials")
                   : nullptr;
        auto initials = entry
                            ? std::dynamic_pointer_cast<NewHighscoreInitialsPagelet>(entry->pagelet)
                            : nullptr;
        if (!initials) {
            Fail("the new highscore dialog has no initials entry");
            return;
        }
        TapNode(*initials->GetSubmitButton()->GetBackgroundSprite());
        RunFrames(DIALOG_FRAMES);
        if (Behaviour().IsDialogOpen()) Fail("submitting the highscore left the dialog open");
        return;
    }
    // The reading time counts from the first call for this game, so 180 frames must pass, with
    // time spent in the highscore dialog included.
    if (Behaviour().IsDialogOpen() || _frames - _gameOverSince < GAME_OVER_READING_FRAMES) {
        Frame();
        return;
    }
    auto* screen = dynamic_cast<GameOverScreen*>(Behaviour().GetCurrentScreen().get());
    if (!screen || !screen->GetControlBar()) {
        Fail("the game over screen has no control bar");
        return;
    }
    TapNode(*screen->GetControlBar()->GetReplayButton());
    RunFrames(2);
    if (Behaviour().GetCurrentScreenId() != ScreenId::GAME_IN_PROGRESS ||
        Behaviour().currentLevel->GetName() != Levels::LAST_STAND_LEVEL_NAME) {
        Fail("REPLAY did not start a new LAST STAND game");
        return;
    }
    // REPLAY skips the level select screen, so the resets done there for a new game are repeated
    // here.
    ++_gamesStarted;
    _refusedUntil.clear();
    _nextSaveFrame = _frames + static_cast<int64_t>(_settings.saveEverySeconds * 60);
    _gameOverSince = -1;
}

}  // namespace tavix::soak
