/*
 * Ties a screen to the signals of the stage and platform while it is shown, and keeps its parts
 * placed for the current layout. Arriving on the stage connects the signals; leaving it, or
 * destruction, undoes them and ends the recorded tweens. Containers and bars are registered per
 * band as weak pointers, and each registration ends in ApplyLayout, which reads
 * UIConstants::layout, moves the bands, lets the bars arrange their rows and refills the surround.
 * The remaining methods build common pieces, such as level previews, the title bar and control
 * buttons, in a given container.
 */
#include "screens/BaseScreen.h"

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "effects/PopManager.h"
#include "effects/TavixWordParticleManager.h"
#include "effects/WispManager.h"
#include "levels/Levels.h"
#include "platform/Platform.h"
#include "platform/scene/FStage.h"
#include "screens/RowedBar.h"
#include "widgets/ChangeElementButton.h"
#include "widgets/MirroredTileFill.h"

namespace tavix {

// The signal callbacks capture this, so they must be gone before the object is. Repeating both
// calls after the screen has left the stage does no harm.
BaseScreen::~BaseScreen() {
    Disconnect();
    StopTweens();
}

// Each node is held by a shared pointer until StopTweens, so it stays alive while listed. With no
// current platform, no tween starts and nothing is recorded.
void BaseScreen::AddTween(const std::shared_ptr<FNode>& node, float seconds,
                          const FTweenConfig& config) {
    if (!Platform::HasCurrent()) return;
    _tweenedNodes.push_back(node);
    Platform::Current().Tweens().To(node, seconds, config);
}

void BaseScreen::StopTweens() {
    if (!_tweenedNodes.empty() && Platform::HasCurrent()) {
        FTweenManager& tweens = Platform::Current().Tweens();
        for (const auto& node : _tweenedNodes)
            tweens.RemoveTweensOf(node.get());
    }
    _tweenedNodes.clear();
}

// Being told again of the stage it already listens to changes nothing, which prevents double
// connections. On a move to another stage, the old connections are undone before new ids overwrite
// theirs.
void BaseScreen::HandleAddedToStage() {
    FStage* stage = GetStage();
    if (!stage || stage == _stage) return;
    Disconnect();
    _stage = stage;
    _updateConnection =
        stage->SignalUpdate.Connect([this](float seconds) { HandleUpdate(seconds); });
    _resizeConnection =
        stage->SignalResize.Connect([this](bool orientation) { HandleResize(orientation); });
    stage->GetTouchManager().AddMultiTouchTarget(this);
    if (Platform::HasCurrent()) {
        _platform = &Platform::Current();
        _hoverConnection = _platform->SignalHover.Connect([this](FVector2 p) { HandleHover(p); });
        _secondaryClickConnection = _platform->SignalSecondaryClick.Connect(
            [this](FVector2 p) { HandleSecondaryClick(p); });
    }
}

void BaseScreen::HandleRemovedFromStage() {
    Disconnect();
    StopTweens();
}

void BaseScreen::Disconnect() {
    if (!_stage) return;
    _stage->SignalUpdate.Disconnect(_updateConnection);
    _stage->SignalResize.Disconnect(_resizeConnection);
    _stage->GetTouchManager().RemoveMultiTouchTarget(this);
    _stage = nullptr;
    _updateConnection = 0;
    _resizeConnection = 0;
    // Only the platform that issued the hover and click ids may take them back. The stored pointer
    // is compared by address before it is used, as that platform may have been replaced by now.
    if (_platform && Platform::HasCurrent() && &Platform::Current() == _platform) {
        _platform->SignalHover.Disconnect(_hoverConnection);
        _platform->SignalSecondaryClick.Disconnect(_secondaryClickConnection);
    }
    _platform = nullptr;
    _hoverConnection = 0;
    _secondaryClickConnection = 0;
}

void BaseScreen::Start() {
    HandleResize(false);
}

void BaseScreen::HandleResize(bool wasOrientationChange) {
    (void)wasOrientationChange;
    // Comes first because ApplyLayout works from the shared UIConstants::layout, so the behaviour
    // has its turn before the bands are placed.
    if (TavixBehaviour::INSTANCE) TavixBehaviour::INSTANCE->HandleResize();
    ApplyLayout();
}

// The node joins its parent before FollowBand registers it and applies the layout, so it is
// already in place on return.
std::shared_ptr<FContainer> BaseScreen::AddBand(Band band, FContainer* container) {
    auto node = band == Band::BOARD
                    ? std::make_shared<FContainer>()
                    : std::static_pointer_cast<FContainer>(std::make_shared<RowedBar>());
    (container ? container : this)->AddChild(node);
    FollowBand(band, node);
    return node;
}

// A RowedBar goes into both lists: _bands moves it as a whole and _rowedBars lets it arrange its
// rows. FollowBarRows uses only the second, since there the bar's parent already moves with the
// band.
void BaseScreen::FollowBand(Band band, const std::shared_ptr<FContainer>& container) {
    _bands.emplace_back(band, container);
    if (auto bar = std::dynamic_pointer_cast<RowedBar>(container))
        _rowedBars.emplace_back(band, bar);
    ApplyLayout();
}

void BaseScreen::FollowBarRows(Band band, const std::shared_ptr<RowedBar>& bar) {
    _rowedBars.emplace_back(band, bar);
    ApplyLayout();
}

bool BaseScreen::BandHasRows(Band band) const {
    for (const auto& [b, weak] : _rowedBars) {
        auto bar = weak.lock();
        if (b == band && bar && bar->HasRows()) return true;
    }
    return false;
}

std::shared_ptr<FContainer> BaseScreen::GatherIntoBand(Band band, int firstChildIndex) {
    // Copied first, because RemoveChild changes the child list and the copies keep the nodes alive
    // while they have no parent. The index may not exceed the child count. With children A, B, C
    // and index 1, the screen ends up holding A and the band, which holds B and C.
    std::vector<std::shared_ptr<FNode>> moved(Children().begin() + std::max(0, firstChildIndex),
                                              Children().end());
    for (const auto& node : moved)
        RemoveChild(node.get());
    auto container = AddBand(band);
    for (const auto& node : moved)
        container->AddChild(node);
    return container;
}

void BaseScreen::ApplyLayout() {
    const ScreenLayout& layout = UIConstants::layout;
    // A bar's band in rows stands at the origin; its bars place their rows themselves.
    const bool rows[] = {layout.rows.on && BandHasRows(Band::TOP),
                         layout.rows.on && BandHasRows(Band::BOTTOM)};
    for (const auto& [band, weak] : _bands) {
        auto node = weak.lock();
        if (!node) continue;
        // BOARD is ruled out first because rows has entries only for TOP (0) and BOTTOM (1).
        if (band != Band::BOARD && rows[band == Band::TOP ? 0 : 1]) {
            node->SetPosition(0, 0);
            continue;
        }
        node->SetPosition(band == Band::TOP      ? layout.topOffset
                          : band == Band::BOTTOM ? layout.bottomOffset
                                                 : layout.boardOffset);
    }
    // Called with rows on or off, so a bar also hears when rows are switched off.
    for (const auto& [band, weak] : _rowedBars) {
        if (auto bar = weak.lock()) bar->Arrange(layout, band == Band::TOP);
    }
    // Runs after each registration as well as after a resize, so an override may find the screen
    // only partly built.
    HandleLayoutApplied();
    if (!_surround) return;
    _surround->SetVisible(!layout.IsStandard());
    if (layout.IsStandard()) {
        _surround->RemoveAllChildren();
        return;
    }
    // Tiles of half the board, lined up with its corners, so the board sits on the pattern.
    using UI = UIConstants;
    const FVector2 corner =
        UI::BOARD_POS + layout.boardOffset - FVector2(UI::BOARD_HALF_SIZE, UI::BOARD_HALF_SIZE);
    _surround->Fill(_surroundElement, layout.visible, corner, UI::BOARD_HALF_SIZE);
}

// With rows off, a point outside both bands, or no suitable bar, the layout's plain placement is
// used. Otherwise the first arranged, visible bar of the band is kept until one that is not a
// whole row replaces it and ends the search: of W, W, S, where each W is a whole row, S is chosen.
FVector2 BaseScreen::DesignToTopLayer(FVector2 design) const {
    const ScreenLayout& layout = UIConstants::layout;
    const FVector2 placed = layout.Place(design);
    if (!layout.rows.on) return placed;
    const bool top = ScreenLayout::InTopBand(design);
    if (!top && !ScreenLayout::InBottomBand(design)) return placed;
    const Band band = top ? Band::TOP : Band::BOTTOM;
    // The bar shown there that breaks by x (a layer all in one row says less).
    const RowedBar* chosen = nullptr;
    for (const auto& [b, weak] : _rowedBars) {
        auto bar = weak.lock();
        if (b != band || !bar || !bar->IsArranged() || !bar->IsVisible()) continue;
        if (!chosen) chosen = bar.get();
        if (!bar->IsWholeRow()) {
            chosen = bar.get();
            break;
        }
    }
    return chosen ? chosen->PlaceDesignPoint(design) : placed;
}

void BaseScreen::AddSurround(const std::string& levelName) {
    _surround = std::make_shared<MirroredTileFill>();
    AddChildAtIndex(_surround, 0);
    SetSurroundLevel(levelName);
}

void BaseScreen::SetSurroundLevel(const std::string& levelName) {
    // "board_background_N" is continued by "board_surround_N".
    std::string element = Levels::GetBackgroundByName(levelName);
    const std::string prefix = "board_background_";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // name without the prefix is used as it stands.
    if (element.rfind(prefix, 0) == 0) element = "board_surround_" + element.substr(prefix.size());
    if (element == _surroundElement) return;
    _surroundElement = element;
    ApplyLayout();
}

// An open dialog freezes these effects, as their time is not advanced. Without a behaviour they
// run on.
void BaseScreen::HandleUpdate(float seconds) {
    TavixBehaviour* behaviour = TavixBehaviour::INSTANCE;
    if (behaviour && behaviour->IsDialogOpen()) return;
    PopManager::INSTANCE()->Update(seconds);
    WispManager::INSTANCE()->Update(seconds);
    TavixWordParticleManager::INSTANCE()->Update(seconds);
}

void BaseScreen::HandleMultiTouch(const std::vector<FTouch>& touches) {
    (void)touches;
}

std::shared_ptr<FLabel> BaseScreen::AddLabel(const std::string& text, float x, float y, float scale,
                                             FContainer* container) {
    auto label = std::make_shared<FLabel>(UIConstants::STYLE().fontNameNormal, text);
    label->SetPosition(x, y);
    label->SetScale(scale);
    (container ? container : this)->AddChild(label);
    return label;
}

void BaseScreen::PlaceLevelPreview(const std::string& levelName, FSprite& backgroundSprite,
                                   FSprite& cpuSprite) {
    using UI = UIConstants;
    backgroundSprite.SetElementByName(Levels::GetBackgroundByName(levelName));
    backgroundSprite.SetPosition(UI::BOARD_POS);
    const FAtlasElement* element = backgroundSprite.GetElement();
    // The check avoids dividing by zero; without a usable element the sprite keeps the scale it
    // had.
    if (element && element->sourceWidth > 0) {
        backgroundSprite.SetScale(UI::BOARD_SIZE / element->sourceWidth);
    }
    const Point& home = Levels::GetHomePositionByName(levelName);
    // The half tile aims at the tile's centre, and home.y counts down from the top edge while
    // screen y grows upwards. Home (0, 0) lies half a tile right of the left edge and half a tile
    // below the top one.
    cpuSprite.SetPosition(UI::BOARD_POS.x - UI::BOARD_HALF_SIZE +
                              (static_cast<float>(home.x) + 0.5f) * UI::BOARD_TILE_SIZE,
                          UI::BOARD_POS.y + UI::BOARD_HALF_SIZE -
                              (static_cast<float>(home.y) + 0.5f) * UI::BOARD_TILE_SIZE);
    cpuSprite.SetScale(UI::BOARD_TILE_SIZE * 3 / 160);
}

void BaseScreen::AddLevelPreview(const std::string& levelName,
                                 std::shared_ptr<FSprite>& backgroundSprite,
                                 std::shared_ptr<FSprite>& cpuSprite, FContainer* container) {
    backgroundSprite = std::make_shared<FSprite>();
    cpuSprite = std::make_shared<FSprite>("cpu");
    PlaceLevelPreview(levelName, *backgroundSprite, *cpuSprite);
    FContainer& parent = container ? *container : *this;
    parent.AddChild(backgroundSprite);
    parent.AddChild(cpuSprite);
}

void BaseScreen::AddTitleBar(const std::string& titleElement, FContainer* container) {
    using UI = UIConstants;
    FContainer& parent = container ? *container : *this;
    auto title = std::make_shared<FSprite>(titleElement);
    title->SetPosition(UI::SCORE_BAR_POS);
    title->SetScale(UI::SCORE_BAR_HEIGHT / 48);
    parent.AddChild(title);
    const float buttonScale = UI::SCORE_BAR_HEIGHT / 48;
    const float iconScale = UI::SCORE_BAR_HEIGHT / 64;
    struct Side {
        FVector2 position;
        const char* icon;
        DialogId dialog;
    };
    for (const Side& side :
         {Side{UI::SCORE_BAR_LEFT_BUTTON_POS, "button_icon_help", DialogId::INSTRUCTIONS},
          Side{UI::SCORE_BAR_RIGHT_BUTTON_POS, "button_icon_menu", DialogId::MAIN_MENU}}) {
        auto button = std::make_shared<ChangeElementButton>("button_normal", "button_active");
        button->SetPosition(side.position);
        button->SetScale(buttonScale);
        auto icon = std::make_shared<FSprite>(side.icon);
        // The icon is the button's child and takes on its scale, so that is divided out: (height /
        // 64) / (height / 48) = 0.75.
        icon->SetScale(iconScale / buttonScale);
        button->AddChild(icon);
        // Copied by value, since side refers to a temporary list that is gone when the button is
        // released.
        const DialogId dialog = side.dialog;
        button->SignalRelease.Connect([dialog](Button&) {
            if (TavixBehaviour::INSTANCE) TavixBehaviour::INSTANCE->ShowDialog(dialog);
        });
        parent.AddChild(button);
    }
}

// Icon and label are siblings of the button, not its children, so their positions and scales are
// the container's, and moving the button alone leaves them behind. Empty text makes no label.
std::shared_ptr<Button> BaseScreen::AddControlButton(FContainer& container, float x, float y,
                                                     const std::string& upElement,
                                                     const std::string& downElement,
                                                     const std::string& iconElement,
                                                     const std::string& text,
                                                     std::shared_ptr<FSprite>* iconOut) {
    using UI = UIConstants;
    auto button = std::make_shared<ChangeElementButton>(upElement, downElement);
    button->SetPosition(x, y);
    button->SetScale(UI::CONTROL_BAR_HEIGHT / 72);
    container.AddChild(button);
    auto icon = std::make_shared<FSprite>(iconElement);
    icon->SetPosition(x, y + 5);
    icon->SetScale(UI::CONTROL_BAR_HEIGHT * 0.5f / 100);
    container.AddChild(icon);
    if (iconOut) *iconOut = icon;
    if (!text.empty()) {
        auto label = std::make_shared<FLabel>(UI::STYLE().fontNameNormal, text);
        label->SetPosition(x, y - 22.5f);
        label->SetScale(UI::CONTROL_BUTTON_LABEL_SCALE);
        container.AddChild(label);
    }
    return button;
}

}  // namespace tavix
