#include "dialogs/TavixDialog.h"

#include <algorithm>
#include <vector>

#include "app/TavixBehaviour.h"
#include "app/UIConstants.h"
#include "browser/FContainerPagelet.h"
#include "dialogs/DialogClasses.h"
#include "persistence/Preferences.h"
#include "platform/Platform.h"
#include "platform/scene/FStage.h"
#include "platform/tween/FTween.h"

namespace tavix {

namespace {

constexpr float TITLE_X = -24;
constexpr float TITLE_Y = 214;
constexpr float BROWSER_Y = -40;
constexpr float BROWSER_WIDTH = 420;
constexpr float BROWSER_HEIGHT = 460;
constexpr float CLOSE_X = 192;
constexpr float CLOSE_Y = 216;
// The lower border of the "dialog" picture's title strip. The browser reaches above it, so its
// page's top margin starts there (margins are fractions of twice the width of a browser taller
// than wide); the browser adds the paragraph gap below.
constexpr float TITLE_STRIP_BOTTOM = 180;
constexpr float BROWSER_TOP_MARGIN =
    (BROWSER_Y + BROWSER_HEIGHT / 2 - TITLE_STRIP_BOTTOM) / (2 * BROWSER_WIDTH);
// The largest a dialog grows, and the part of the screen it may cover.
constexpr float MAX_SCALE = 1.1f;
constexpr float SCREEN_FRACTION = 0.97f;

void CollectTouchables(FNode& node, std::vector<FSingleTouchable*>& out) {
    if (auto* touchable = dynamic_cast<FSingleTouchable*>(&node)) out.push_back(touchable);
    if (auto* container = dynamic_cast<FContainer*>(&node)) {
        for (const auto& child : container->Children())
            CollectTouchables(*child, out);
    }
}

}  // namespace

TavixDialog::TavixDialog(const std::string& title, const std::string& contentResourcePath)
    : TavixDialog(title, contentResourcePath, UIConstants::STYLE()) {}

bool TavixDialog::IsTallPanel() {
    const ScreenLayout& layout = UIConstants::layout;
    return layout.kind == ScreenLayout::Kind::TALL &&
           layout.visible.height * SCREEN_FRACTION >= TALL_HEIGHT * MAX_SCALE;
}

bool TavixDialog::IsWidePanel() {
    const ScreenLayout& layout = UIConstants::layout;
    return layout.kind == ScreenLayout::Kind::SIDE &&
           layout.visible.width * SCREEN_FRACTION >= WIDE_WIDTH * MAX_SCALE;
}

float TavixDialog::TextFactor() {
    return (IsTallPanel() || IsWidePanel() ? TALL_TEXT_FACTOR : 1.0f) *
           (Preferences::IsLargeText() ? LARGE_TEXT_FACTOR : 1.0f);
}

float TavixDialog::ScaleOnScreen(float width, float height) {
    const ScreenLayout& layout = UIConstants::layout;
    if (layout.IsStandard() || width <= 0 || height <= 0) return 1;
    return std::min({MAX_SCALE, layout.visible.width * SCREEN_FRACTION / width,
                     layout.visible.height * SCREEN_FRACTION / height});
}

FVector2 TavixDialog::FromStandardPanel(FVector2 local) const {
    const float rise = (_height - HEIGHT) / 2;
    // The page buttons' band along the panel's bottom edge.
    constexpr float PAGE_BUTTONS_TOP = 60 - HEIGHT / 2;
    // The close button and the page arrows keep to their sides of a wider panel.
    const float widen = (_width - WIDTH) / 2;
    const bool edge = (local.y < PAGE_BUTTONS_TOP || local.y >= TITLE_STRIP_BOTTOM) &&
                      std::abs(local.x) > WIDTH / 2 - 60;
    const float x = edge ? local.x + (local.x < 0 ? -widen : widen) : local.x;
    return {x, local.y < PAGE_BUTTONS_TOP ? local.y - rise : local.y + rise};
}

TavixDialog::TavixDialog(const std::string& title, const std::string& contentResourcePath,
                         const Style& style)
    : FContainerDialog(style) {
    DialogClasses::RegisterPagelets();
    const bool tall = IsTallPanel();
    const bool wide = !tall && IsWidePanel();
    // The panel's top part (title, close button) moves up by the extra height; the browser
    // keeps its centre and grows into it at both ends.
    const float extra = tall ? TALL_HEIGHT - HEIGHT : 0;
    _height = HEIGHT + extra;
    const float rise = extra / 2;
    // A wider panel keeps its title in the middle and its close button in the corner.
    _width = wide ? WIDE_WIDTH : WIDTH;
    const float widen = _width - WIDTH;
    const float browserWidth = BROWSER_WIDTH + widen;
    _style.defaultBrowserTextScale *= TextFactor();
    const Style& gameStyle = UIConstants::STYLE();
    SoundPlayer* soundPlayer =
        TavixBehaviour::INSTANCE ? TavixBehaviour::INSTANCE->GetSoundPlayer() : nullptr;

    _backgroundSprite = std::make_shared<FSprite>(tall   ? "dialog_tall"
                                                  : wide ? "dialog_wide"
                                                         : "dialog");
    AddChild(_backgroundSprite);

    // The title is always in the game's own font, whatever style the document uses.
    _titleLabel = std::make_shared<FLabel>(gameStyle.fontNameBoldItalic, title);
    _titleLabel->SetColor(UIConstants::TEXT_ALT_COLOR);
    _titleLabel->SetScale(gameStyle.defaultLabelScale * 0.5f);
    _titleLabel->SetPosition(TITLE_X, TITLE_Y + rise);
    AddChild(_titleLabel);

    _contentBrowser = std::make_shared<TavixSinglePageBrowser>(_style);
    _contentBrowser->SetPosition(0, BROWSER_Y);
    // Margins are fractions of twice the width of a browser taller than wide, else of its
    // width: kept the same in points on every panel.
    const float browserHeight = BROWSER_HEIGHT + extra;
    const float base = browserHeight > browserWidth ? 2 * browserWidth : browserWidth;
    const float margins = 2 * BROWSER_WIDTH / base;
    _contentBrowser->SetSize(browserWidth, browserHeight, 0.01f * margins,
                             BROWSER_TOP_MARGIN * margins, 0.01f * margins, 0.14f * margins);
    _contentBrowser->SetSwipePagingEnabled(true);
    _contentBrowser->SetTapPagingEnabled(true);
    _contentBrowser->SetSoundPlayer(soundPlayer);
    AddChild(_contentBrowser);
    if (!contentResourcePath.empty()) {
        // The document's pagelets are created and started by this first layout.
        _contentBrowser->SetContentFromTextAsset(contentResourcePath, false);
        _contentBrowser->UpdateLayout();
        for (const auto& [name, entry] : _contentBrowser->GetPageletRegistry().Entries())
            entry.pagelet->SetSoundPlayer(soundPlayer);
    }

    _closeButton = std::make_shared<ChangeElementButton>("button_normal", "button_active");
    _closeButton->SetPosition(CLOSE_X + widen / 2, CLOSE_Y + rise);
    _closeButton->SetScale(UIConstants::SCORE_BAR_HEIGHT / 48);
    _closeButton->SignalRelease.Connect([](Button&) {
        if (TavixBehaviour::INSTANCE) TavixBehaviour::INSTANCE->ShowDialog(DialogId::NONE);
    });
    AddChild(_closeButton);
    auto closeIcon = std::make_shared<FSprite>("button_icon_cancel");
    closeIcon->SetPosition(CLOSE_X + widen / 2, CLOSE_Y + rise);
    closeIcon->SetScale(UIConstants::SCORE_BAR_HEIGHT / 64);
    AddChild(closeIcon);
}

TavixDialog::~TavixDialog() {
    if (_registeredStage) _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
    if (Platform::HasCurrent()) {
        FTweenManager& tweens = Platform::Current().Tweens();
        if (_showTween) tweens.Remove(_showTween.get());
        if (_hideTween) tweens.Remove(_hideTween.get());
    }
}

void TavixDialog::StopTweens() {
    FTweenManager* tweens = Platform::HasCurrent() ? &Platform::Current().Tweens() : nullptr;
    for (auto* tween : {&_showTween, &_hideTween}) {
        if (!*tween) continue;
        (*tween)->Stop();
        if (tweens) tweens->Remove(tween->get());
        tween->reset();
    }
}

void TavixDialog::Show(FContainer& parent) {
    if (!Platform::HasCurrent()) return;
    SetAlpha(0);
    SetScaleX(_targetScale);
    SetScaleY(0);
    parent.AddChild(shared_from_this());
    StopTweens();
    _showTween = Platform::Current().Tweens().To(
        shared_from_this(), SHOW_HIDE_TWEEN_DURATION,
        FTweenConfig().Alpha(1).ScaleY(_targetScale).Ease(FEase::QuadOut));
}

void TavixDialog::Hide() {
    _hiding = true;
    MakeInert();
    StopTweens();
    if (!Platform::HasCurrent()) {
        RemoveFromContainer();
        return;
    }
    std::weak_ptr<FNode> weak = weak_from_this();
    _hideTween = Platform::Current().Tweens().To(
        shared_from_this(), SHOW_HIDE_TWEEN_DURATION,
        FTweenConfig().Alpha(0).ScaleY(0).Ease(FEase::QuadIn).OnComplete([weak] {
            if (auto self = weak.lock()) self->RemoveFromContainer();
        }));
}

void TavixDialog::MakeInert() {
    FStage* stage = GetStage();
    if (!stage) return;
    std::vector<FSingleTouchable*> touchables;
    CollectTouchables(*this, touchables);
    for (FSingleTouchable* touchable : touchables) {
        // A touch already taken (a finger still on SUBMIT) ends unheard as well.
        stage->GetTouchManager().RemoveSingleTouchTarget(touchable);
        if (auto* button = dynamic_cast<Button*>(touchable)) button->SetEnabled(false);
    }
}

bool TavixDialog::HandleSingleTouchBegan(const FTouch& touch) {
    if (_hiding || !IsVisible() || !IsOnStage()) return false;
    FVector2 p = _backgroundSprite->GlobalToLocal(touch.position);
    return _backgroundSprite->GetTextureRect().Contains(p);
}

void TavixDialog::HandleAddedToStage() {
    FContainerDialog::HandleAddedToStage();
    if (!_registeredStage && GetStage() && !_hiding) {
        _registeredStage = GetStage();
        // Ordered at the panel, so everything drawn over the panel is offered a touch first.
        _registeredStage->GetTouchManager().AddSingleTouchTarget(this, _backgroundSprite.get());
    }
}

void TavixDialog::HandleRemovedFromStage() {
    if (_registeredStage) {
        _registeredStage->GetTouchManager().RemoveSingleTouchTarget(this);
        _registeredStage = nullptr;
    }
    FContainerDialog::HandleRemovedFromStage();
    // A dialog is never shown again once it has left: its pagelets stop listening to frames.
    _contentBrowser->GetPageletRegistry().StopAndClear();
}

}  // namespace tavix
