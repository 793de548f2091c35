#pragma once
// The bar above the board: the score, lives and power counters, the mute and pause buttons, the
// game's clock against the level's par time, the game speed's button, and the wave strip with
// the slots of the waves around the next one and the seconds until it comes, which sends it
// early.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "screens/RowedBar.h"

namespace tavix {

class Button;
class Level;
class PlayerGameData;

class ScoreBar {
  public:
    struct Layers {
        FContainer& waveStrip;   // the wave slots' pictures and names
        FContainer& controls;    // the bar itself, its counters and buttons
        FContainer& highlights;  // the wave strip's button, over everything
    };
    struct Actions {
        std::function<void()> sendNextWave;
        std::function<void()> toggleMute;
        std::function<void()> pause;
        std::function<void()> cycleSpeed;
    };

    // Adds the bar's nodes to the layers, each in its place.
    void Build(const Layers& layers, Actions actions);
    // In two rows: the sound button, the score and the wave strip, then the lives, the power
    // and the pause button. The wave strip's layer stays whole in the first row.
    static RowedBar::Rows Rows();
    static RowedBar::Rows WaveStripRows();
    // Broken into rows, the bar's picture is drawn in two pieces, one a row.
    void ShowInRows(bool rows);

    void RefreshCounters(const PlayerGameData& player);
    void UpdateMuteIcons(bool muted);
    // The strip slides towards the next wave as its time comes.
    void UpdateWaveStrip(Level& level);
    // With no lives left the lives counter flashes, by the game time.
    void FlashLives(float totalGameTime);
    // Minutes and seconds of game time, against the par time where the level has one (a
    // negative par time: none); past par the clock turns red.
    void ShowClock(float totalGameTime, float parTime);
    void ShowSpeed(int speed);

    // "M:SS" for a time in seconds (whole seconds, rounded down; never below zero).
    static std::string ClockText(float seconds);

    const std::shared_ptr<FLabel>& GetScoreLabel() const { return scoreLabel; }
    const std::shared_ptr<FLabel>& GetLivesLabel() const { return livesLabel; }
    const std::shared_ptr<FLabel>& GetPowerLabel() const { return powerLabel; }
    const std::shared_ptr<Button>& GetWaveStripButton() const { return waveStripButton; }
    const std::shared_ptr<Button>& GetMuteButton() const { return muteButton; }
    const std::shared_ptr<Button>& GetPauseButton() const { return pauseButton; }
    const std::shared_ptr<FSprite>& GetMuteIcon() const { return muteIcon; }
    const std::shared_ptr<FSprite>& GetUnmuteIcon() const { return unmuteIcon; }
    const std::shared_ptr<FSprite>& GetWaveSprite(int k) const {
        return waveSprites[static_cast<size_t>(k)];
    }
    const std::shared_ptr<FLabel>& GetWaveLabel(int k) const {
        return waveLabels[static_cast<size_t>(k)];
    }
    const std::shared_ptr<FLabel>& GetClockLabel() const { return clockLabel; }
    const std::shared_ptr<FLabel>& GetCountdownLabel() const { return countdownLabel; }
    const std::shared_ptr<Button>& GetSpeedButton() const { return speedButton; }
    const std::shared_ptr<FLabel>& GetSpeedLabel() const { return speedLabel; }

  private:
    void BuildWaveStrip(const Layers& layers, std::function<void()> sendNextWave);
    void BuildCounters(FContainer& controls);
    void BuildButtons(FContainer& controls, Actions& actions);

    std::shared_ptr<FSprite> barPicture;
    std::array<std::shared_ptr<FSprite>, 2> rowPictures;
    std::shared_ptr<FSprite> muteIcon;
    std::shared_ptr<FSprite> unmuteIcon;
    std::shared_ptr<Button> muteButton;
    std::shared_ptr<Button> pauseButton;
    std::array<std::shared_ptr<FSprite>, 4> waveSprites;
    std::array<std::shared_ptr<FLabel>, 4> waveLabels;
    std::shared_ptr<Button> waveStripButton;
    std::shared_ptr<FLabel> scoreLabel;
    std::shared_ptr<FLabel> livesLabel;
    std::shared_ptr<FLabel> powerLabel;
    std::shared_ptr<FLabel> clockLabel;
    std::shared_ptr<FLabel> countdownLabel;
    std::shared_ptr<FLabel> countdownShadow;
    std::shared_ptr<Button> speedButton;
    std::shared_ptr<FLabel> speedLabel;
    int clockShownSeconds = -1;
};

}  // namespace tavix
