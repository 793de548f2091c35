#pragma once
// The base of every screen: a 480 × 600 container that listens to the frame, resize and touch
// signals, and to a desktop pointer's hover and secondary click, while it is on the stage.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/FTouch.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/tween/FTween.h"
#include "platform/util/Signal.h"
#include "widgets/SizedFContainer.h"

namespace tavix {

class Button;
class FStage;
class MirroredTileFill;
class Platform;
class RowedBar;

class BaseScreen : public SizedFContainer, public FMultiTouchable {
  public:
    ~BaseScreen() override;

    virtual void Start();
    virtual void HandleResize(bool wasOrientationChange);
    // Once per displayed frame with the frame time.
    virtual void HandleUpdate(float seconds);
    void HandleMultiTouch(const std::vector<FTouch>& touches) override;
    // A pointer resting at a stage position with no button held, and a right click there
    // (desktops only): nothing unless a screen has a use for them.
    virtual void HandleHover(FVector2 position) { (void)position; }
    virtual void HandleSecondaryClick(FVector2 position) { (void)position; }
    virtual void CreateAndAddChildren() {}

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    float GetWidth() const override { return 480; }
    float GetHeight() const override { return 600; }

    // A label in the style's normal font, added to the container (the screen when none).
    std::shared_ptr<FLabel> AddLabel(const std::string& text, float x, float y, float scale,
                                     FContainer* container = nullptr);

    // A control bar button at (x, y) in the container with its icon and text beneath.
    static std::shared_ptr<Button> AddControlButton(FContainer& container, float x, float y,
                                                    const std::string& upElement,
                                                    const std::string& downElement,
                                                    const std::string& iconElement,
                                                    const std::string& text,
                                                    std::shared_ptr<FSprite>* icon = nullptr);

    // The three parts of a screen that the layout moves as wholes: the score bar's, the
    // board's and the control bar's. Nodes in a band keep their design-area coordinates.
    enum class Band { TOP, BOARD, BOTTOM };
    // A new container in the given band, added to the container (the screen when none); a bar's
    // band is a RowedBar, so it may be given rows.
    std::shared_ptr<FContainer> AddBand(Band band, FContainer* container = nullptr);
    // Makes an existing container of the screen's move with the band.
    void FollowBand(Band band, const std::shared_ptr<FContainer>& container);
    // A bar inside a bar's band (a child of the band's container) whose rows are its own.
    void FollowBarRows(Band band, const std::shared_ptr<RowedBar>& bar);
    // Moves the screen's children from the given index on, in their order, into a new band at
    // the end of the screen, and returns that band's container.
    std::shared_ptr<FContainer> GatherIntoBand(Band band, int firstChildIndex);
    // Moves the bands and refills the circuit round the board for the current layout.
    void ApplyLayout();
    // Where a point of the 480 × 600 design area is drawn in the top layer, with the bands and
    // rows of this screen as they stand.
    FVector2 DesignToTopLayer(FVector2 design) const;

    // Runs a tween on one of this screen's nodes; it is dropped when the screen leaves the
    // stage, so a tween that repeats forever does not outlive the screen.
    void AddTween(const std::shared_ptr<FNode>& node, float seconds, const FTweenConfig& config);

  protected:
    // After each layout change, for what a screen shows differently in bar rows.
    virtual void HandleLayoutApplied() {}
    // The selected level's board picture at the board's place with its CPU on the home tile.
    void AddLevelPreview(const std::string& levelName, std::shared_ptr<FSprite>& backgroundSprite,
                         std::shared_ptr<FSprite>& cpuSprite, FContainer* container = nullptr);
    static void PlaceLevelPreview(const std::string& levelName, FSprite& backgroundSprite,
                                  FSprite& cpuSprite);
    // The title picture across the top with the help (left) and menu (right) buttons.
    void AddTitleBar(const std::string& titleElement, FContainer* container = nullptr);
    // Behind everything, the circuit of the level's board continued over the screen around it
    // (on screens of another shape than the design area's); follows the level shown.
    void AddSurround(const std::string& levelName);
    void SetSurroundLevel(const std::string& levelName);

  private:
    void Disconnect();
    void StopTweens();

    std::vector<std::shared_ptr<FNode>> _tweenedNodes;
    bool BandHasRows(Band band) const;

    std::vector<std::pair<Band, std::weak_ptr<FContainer>>> _bands;
    std::vector<std::pair<Band, std::weak_ptr<RowedBar>>> _rowedBars;
    std::shared_ptr<MirroredTileFill> _surround;
    std::string _surroundElement;

    FStage* _stage = nullptr;
    ConnectionId _updateConnection = 0;
    ConnectionId _resizeConnection = 0;
    Platform* _platform = nullptr;
    ConnectionId _hoverConnection = 0;
    ConnectionId _secondaryClickConnection = 0;
};

}  // namespace tavix
