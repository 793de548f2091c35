/*
 * Keeps one button in a scope focused and marks it with four corner sprites. Move gathers the
 * candidate buttons afresh for every arrow, compares their faces in stage coordinates and stores
 * the winner as a weak pointer; PlaceMarker then turns that face into the marker layer's units.
 * Update repeats the placement and drops a focus whose button can no longer be used. Being focused
 * and being shown are separate states: Hide ends only the second, so the next arrow brings the
 * same button back instead of moving on.
 */
#include "widgets/KeyFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavix {

namespace {

constexpr float CORNER_SIZE = 24;
constexpr float OUTSET = 3;     // the corners stand this far outside the button
constexpr float ROW_SLACK = 4;  // centres this close in height count as one row
constexpr float ACROSS_WEIGHT = 3;

// A node's own flag stays set while a dialog around it is hidden or faded out, so the walk goes up
// through every container. Any alpha above 0 passes, even halfway through a fade.
bool VisibleAllTheWay(const FNode& node) {
    for (const FNode* n = &node; n; n = n->GetContainer()) {
        if (!n->IsVisible() || n->GetAlpha() <= 0) return false;
    }
    return true;
}

// Goes depth first and skips hidden branches; a button ends its branch, so buttons nested inside a
// button are not found. The order of out matters to Move, where the earlier of two equal
// candidates wins.
void Collect(const FContainer& container, std::vector<Button*>& out) {
    for (const auto& child : container.Children()) {
        if (!child->IsVisible()) continue;
        if (auto* button = dynamic_cast<Button*>(child.get())) {
            // GlobalRect dereferences the background sprite, so a button without one must be kept
            // out here. The walk upwards also covers containers above the scope.
            if (button->IsEnabled() && button->IsOnStage() && button->GetBackgroundSprite() &&
                VisibleAllTheWay(*button)) {
                out.push_back(button);
            }
            continue;
        }
        if (auto* inner = dynamic_cast<FContainer*>(child.get())) Collect(*inner, out);
    }
}

// A button's face in stage coordinates, as the smallest upright box around it.
FRect GlobalRect(const Button& button) {
    const FSprite& face = *button.GetBackgroundSprite();
    const FRect r = face.GetTextureRect();
    // All four corners are converted because under a rotation any of them can become the leftmost
    // or the highest.
    const std::array<FVector2, 4> corners = {
        face.LocalToGlobal({r.Left(), r.Bottom()}), face.LocalToGlobal({r.Right(), r.Bottom()}),
        face.LocalToGlobal({r.Left(), r.Top()}), face.LocalToGlobal({r.Right(), r.Top()})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const FVector2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {left, bottom, right - left, top - bottom};
}

FVector2 Centre(const FRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

KeyFocus::KeyFocus(std::shared_ptr<FContainer> markerLayer, const FColor& color)
    : _markerLayer(std::move(markerLayer)), _marker(std::make_shared<FContainer>()) {
    // Corner i is turned by i times 90 degrees and stays child i of the marker; PlaceMarker relies
    // on that order.
    for (int i = 0; i < 4; ++i) {
        auto corner = std::make_shared<FSprite>("focus_corner");
        corner->SetColor(color);
        corner->SetRotation(90.0f * static_cast<float>(i));
        const FAtlasElement* e = corner->GetElement();
        // Brings the picture to CORNER_SIZE whatever its source width: one 48 wide gets scale 0.5.
        // The test avoids a division by zero.
        if (e && e->sourceWidth > 0) corner->SetScale(CORNER_SIZE / e->sourceWidth);
        _marker->AddChild(corner);
    }
    _marker->SetVisible(false);
    if (_markerLayer) _markerLayer->AddChild(_marker);
}

// The layer is shared and may outlive this object, and it would go on holding the marker.
KeyFocus::~KeyFocus() {
    _marker->RemoveFromContainer();
}

void KeyFocus::SetScope(std::shared_ptr<FContainer> scope, const Button* notFirst) {
    // Naming the current scope again changes nothing, not even notFirst, so repeated calls keep
    // the focus.
    if (scope == _scope.lock()) return;
    _scope = scope;
    _notFirst = notFirst;
    _focused.reset();
    Hide();
}

std::vector<Button*> KeyFocus::Candidates() const {
    std::vector<Button*> out;
    if (auto scope = _scope.lock()) Collect(*scope, out);
    return out;
}

// An expired pointer locks to null and the cast passes null on, so callers need only one test.
Button* KeyFocus::GetFocused() const {
    return dynamic_cast<Button*>(_focused.lock().get());
}

bool KeyFocus::Move(FKey direction) {
    FVector2 axis;
    switch (direction) {
        case FKey::Up:
            axis = {0, 1};
            break;
        case FKey::Down:
            axis = {0, -1};
            break;
        case FKey::Left:
            axis = {-1, 0};
            break;
        case FKey::Right:
            axis = {1, 0};
            break;
        default:
            return false;
    }
    const std::vector<Button*> candidates = Candidates();
    if (candidates.empty()) return false;
    Button* focused = GetFocused();
    // The focused button may have been disabled, hidden or taken out of the scope since the last
    // arrow; it then counts as no focus and the choice starts over.
    if (focused && std::find(candidates.begin(), candidates.end(), focused) == candidates.end()) {
        focused = nullptr;
    }
    Button* best = nullptr;
    if (!focused || !_shown) {
        // The first arrow shows where the focus is, on the top row's leftmost button unless
        // one was focused already.
        best = focused;
        if (!best) {
            FVector2 bestCentre;
            for (Button* b : candidates) {
                // The excluded button is still taken when it is the only one there is.
                if (b == _notFirst && candidates.size() > 1) continue;
                const FVector2 c = Centre(GlobalRect(*b));
                // Centres at heights 100 and 103 are one row, so the one further left wins; at 100
                // and 105 the higher one wins.
                const bool higher = !best || c.y > bestCentre.y + ROW_SLACK;
                const bool sameRowLefter =
                    best && std::abs(c.y - bestCentre.y) <= ROW_SLACK && c.x < bestCentre.x;
                if (higher || sameRowLefter) {
                    best = b;
                    bestCentre = c;
                }
            }
        }
    } else {
        const FRect fromRect = GlobalRect(*focused);
        const FVector2 from = Centre(fromRect);
        float bestScore = std::numeric_limits<float>::max();
        for (Button* b : candidates) {
            if (b == focused) continue;
            const FRect r = GlobalRect(*b);
            const FVector2 d = Centre(r) - from;
            // The distance is split into a part along the arrow and a part to its side. For Left
            // and an offset of (-50, 10), along is 50 and across is 10.
            const float along = d.x * axis.x + d.y * axis.y;
            const float across = std::abs(d.x * axis.y - d.y * axis.x);
            // Leaves out buttons behind the focused one and those about level with it.
            if (along <= ROW_SLACK) continue;
            // A button in the same row (or column) counts as straight ahead; one beside it
            // must be much nearer to win.
            const bool inLine = axis.x != 0
                                    ? r.Bottom() < fromRect.Top() && r.Top() > fromRect.Bottom()
                                    : r.Left() < fromRect.Right() && r.Right() > fromRect.Left();
            // Far more to the side than ahead is no longer that way.
            if (!inLine && across > 2 * along) continue;
            const float score = along + (inLine ? 0 : ACROSS_WEIGHT * across);
            if (score < bestScore) {
                bestScore = score;
                best = b;
            }
        }
        if (!best) return true;  // at the edge: the focus stays where it is
    }
    if (!best) return false;
    _focused = best->weak_from_this();
    _shown = true;
    // Restarts the glow at its middle value, so each move looks the same.
    _clock = 0;
    PlaceMarker();
    return true;
}

// Needs a shown focus: after Hide it returns false although the button is still remembered. The
// state is tested again here because it may have changed since the last Move or Update.
bool KeyFocus::Activate() {
    auto keep = _focused.lock();
    Button* button = GetFocused();
    if (!button || !_shown || !button->IsEnabled() || !button->IsOnStage()) return false;
    // The button's own handlers may close what holds it; it lives until they are done.
    button->UpdateDisplayPressed();
    button->SignalPress.Emit(*button);
    button->UpdateDisplayNormal();
    button->SignalRelease.Emit(*button);
    return true;
}

void KeyFocus::Hide() {
    _shown = false;
    _marker->SetVisible(false);
}

void KeyFocus::Update(float frameSeconds) {
    _clock += frameSeconds;
    Button* focused = GetFocused();
    if (focused &&
        (!focused->IsOnStage() || !focused->IsEnabled() || !VisibleAllTheWay(*focused))) {
        _focused.reset();
        focused = nullptr;
    }
    // _shown stays as it was; without a focused button the next arrow makes a first choice anyway.
    if (!focused) {
        _marker->SetVisible(false);
        return;
    }
    if (_shown) PlaceMarker();
}

void KeyFocus::PlaceMarker() {
    Button* focused = GetFocused();
    if (!focused || !_markerLayer) return;
    const FRect r = GlobalRect(*focused);
    const FVector2 low = _markerLayer->GlobalToLocal({r.Left(), r.Bottom()});
    const FVector2 high = _markerLayer->GlobalToLocal({r.Right(), r.Top()});
    // Gives 12 - 3 = 9: a corner's centre lies 9 inside the button's edge, so its own outer edge
    // reaches 3 beyond it. On a button from 0 to 100 the centres are at 9 and 91.
    const float half = CORNER_SIZE / 2 - OUTSET;
    // Top-left, then clockwise, as the corners are turned.
    const std::array<FVector2, 4> at = {
        FVector2{low.x + half, high.y - half}, FVector2{high.x - half, high.y - half},
        FVector2{high.x - half, low.y + half}, FVector2{low.x + half, low.y + half}};
    for (int i = 0; i < 4; ++i) {
        _marker->GetChildAt(i)->SetPosition(at[static_cast<size_t>(i)].x,
                                            at[static_cast<size_t>(i)].y);
    }
    // A slow glow, so the eye finds it without it flashing.
    _marker->SetAlpha(0.75f + 0.25f * std::sin(_clock * 5));
    _marker->SetVisible(true);
}

}  // namespace tavix
