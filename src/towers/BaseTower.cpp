/*
 * Holds what the tower kinds share: placement on the board, level and state, choice of target, the
 * base sprite's animation, and saving. Derived kinds advance stateElapsed and decide when a state
 * ends; SetState then restarts the timer and picks the base animation. That animation depends on
 * both level and state, so Upgrade changes the level before the state, and Load restores both
 * before it rebuilds the animator. The place is kept both as a tile and as a centre point, and
 * ranges are measured from the centre.
 */
#include "towers/BaseTower.h"

#include <algorithm>

#include "app/UIConstants.h"
#include "board/Board.h"
#include "board/Point.h"
#include "board/Vector2Utils.h"
#include "creeps/Creep.h"
#include "effects/OneFrameFSpriteAnimator.h"
#include "persistence/SavedNumbers.h"
#include "persistence/Serializer.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {
std::shared_ptr<const FSpriteAnimation> OneFrame(const char* element, float seconds) {
    auto animation = std::make_shared<FSpriteAnimation>();
    animation->AddFrame(element, seconds);
    return animation;
}
}  // namespace

// Built on first use and shared by all towers. CreateBaseAnimator compares these pointers to see
// whether the animation changes, so each call must return the same object.
const std::shared_ptr<const FSpriteAnimation>& BaseTower::BASE_READY_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = OneFrame("tower_base", 0.001f);
    return animation;
}

const std::shared_ptr<const FSpriteAnimation>& BaseTower::BASE_MAX_LEVEL_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation =
        OneFrame("tower_base_max_level", 0.001f);
    return animation;
}

const std::shared_ptr<const FSpriteAnimation>& BaseTower::BASE_UPGRADING_ANIMATION() {
    static const std::shared_ptr<const FSpriteAnimation> animation = [] {
        auto a = std::make_shared<FSpriteAnimation>();
        a->AddFrame("tower_base_upgrading_1", 0.5f);
        a->AddFrame("tower_base_upgrading_2", 0.5f);
        return a;
    }();
    return animation;
}

BaseTower::BaseTower() : _position(std::make_shared<Point>(0, 0)) {
    baseSprite = MakeTowerSizedSprite("tower_base");
    // The base sprite has to exist by now, since the animator takes it as its target.
    BaseTower::CreateBaseAnimator();
}

BaseTower::~BaseTower() = default;

std::shared_ptr<FSprite> BaseTower::MakeSprite(const std::string& elementName, float scale) {
    auto sprite = std::make_shared<FSprite>(elementName);
    sprite->SetScale(scale);
    return sprite;
}

std::shared_ptr<FSprite> BaseTower::MakeTowerSizedSprite(const std::string& elementName) {
    return MakeSprite(elementName, UIConstants::BOARD_TOWER_SIZE / 100.0f);
}

std::shared_ptr<FSprite> BaseTower::MakeSourceSizedSprite(const std::string& elementName) {
    auto sprite = std::make_shared<FSprite>(elementName);
    sprite->SetScale(TowerSizeOverSourceWidth(*sprite));
    return sprite;
}

// A picture 200 wide gets half the scale of one 100 wide, so both end up one tower wide. A missing
// element or a width that is not positive falls back to the scale of MakeTowerSizedSprite.
float BaseTower::TowerSizeOverSourceWidth(const FSprite& sprite) {
    const FAtlasElement* element = sprite.GetElement();
    if (!element || !(element->sourceWidth > 0)) return UIConstants::BOARD_TOWER_SIZE / 100.0f;
    return UIConstants::BOARD_TOWER_SIZE / element->sourceWidth;
}

void BaseTower::SetState(int newState) {
    // Setting the current state again must not restart its timer.
    if (newState == state) return;
    state = newState;
    stateElapsed = 0;
    CreateBaseAnimator();
}

// The upgrading look also serves selling, and it wins over the top-level look, so a tower on its
// last upgrade shows the top-level base only once that upgrade is over.
void BaseTower::CreateBaseAnimator() {
    const bool upgrading = state == STATE_UPGRADING || state == STATE_SELLING;
    const auto& animation = upgrading             ? BASE_UPGRADING_ANIMATION()
                            : _level == MAX_LEVEL ? BASE_MAX_LEVEL_ANIMATION()
                                                  : BASE_READY_ANIMATION();
    // Most state changes keep the animation (ready, firing, reloading): the animator in place
    // then only starts again, as a new one would.
    const bool reusable =
        baseAnimator && baseAnimator->GetAnimationPtr() == animation &&
        (dynamic_cast<const OneFrameFSpriteAnimator*>(baseAnimator.get()) == nullptr) == upgrading;
    // The cast test asks for a plain animator while upgrading or selling and for the one-frame
    // kind otherwise. Ready to firing therefore keeps the animator, and ready to upgrading
    // replaces it.
    if (!reusable) {
        if (upgrading) {
            baseAnimator = std::make_unique<FSpriteAnimator>(animation);
        } else {
            baseAnimator = std::make_unique<OneFrameFSpriteAnimator>(animation);
        }
    }
    baseAnimator->SetTarget(baseSprite);
    baseAnimator->Rewind();
}

// x and y name the top-left of the tower's four tiles, so the centre lies on their shared corner,
// at (x + 1, y + 1). Board rows count downwards while sprite and centre coordinates grow upwards,
// hence the flipped y: tile (0, 0) has its centre at (-9, 9) and tile (9, 9) at (0, 0).
void BaseTower::SetPosition(int x, int y) {
    _position->set(x, y);
    const float tile = UIConstants::BOARD_TILE_SIZE;
    const float half = UIConstants::BOARD_HALF_SIZE;
    const float px = static_cast<float>(x + 1) * tile - half;
    const float py = half - static_cast<float>(y + 1) * tile;
    baseSprite->SetPosition(px, py);
    if (turretSprite) turretSprite->SetPosition(px, py);
    _centrePoint = FVector2{static_cast<float>(x + 1 - 10), static_cast<float>(10 - (y + 1))};
}

// Leaves the base animation alone; the SetState in Upgrade or the rebuild in Load brings it up to
// date.
void BaseTower::SetLevel(int level) {
    const int clamped = std::clamp(level, STARTING_LEVEL, MAX_LEVEL);
    if (clamped == _level) return;
    _level = clamped;
    ShowTurretForLevel();
}

void BaseTower::ShowTurretForLevel() {
    if (!turretSprite) return;
    const std::string name = TurretElementName(_level);
    if (!name.empty()) turretSprite->SetElementByName(name);
}

bool BaseTower::Upgrade() {
    if (_level >= MAX_LEVEL) return false;
    // The level goes first, because SetState overrides and the upgrade time read _level as the
    // level being upgraded to.
    SetLevel(_level + 1);
    SetState(STATE_UPGRADING);
    return true;
}

float BaseTower::FiringOrReloadingProportion(float firingTime, float reloadTime) const {
    switch (state) {
        case STATE_FIRING:
            return ProportionOf(firingTime);
        case STATE_RELOADING:
            return ProportionOf(reloadTime);
        default:
            // Named with its class, because an override that calls this helper would otherwise be
            // called back without end.
            return BaseTower::GetCurrentStateProportion();
    }
}

float BaseTower::GetCurrentStateProportion() const {
    switch (state) {
        case STATE_UPGRADING:
            return ProportionOf(At(UPGRADE_TIME, _level));
        case STATE_SELLING:
            return ProportionOf(SELL_TIME);
        default:
            return 1;
    }
}

float BaseTower::ProportionOf(float length) const {
    // Written as a negated test so that NaN counts as finished too, along with zero and negative
    // lengths.
    if (!(length > 0)) return 1;
    return std::clamp(stateElapsed / length, 0.0f, 1.0f);
}

const std::vector<std::shared_ptr<Creep>>& BaseTower::CreepList() const {
    // Gives the returned reference something to refer to while the tower has no board.
    static const std::vector<std::shared_ptr<Creep>> none;
    return parent ? parent->GetCreepList() : none;
}

// The first living creep in list order wins, not the nearest, and the old target is dropped even
// if no new one is found. The limit is strict: with a range of 3, a creep at 2.9 is chosen and one
// at exactly 3 is not.
std::shared_ptr<Creep> BaseTower::SelectTarget(
    const std::vector<std::shared_ptr<Creep>>& creepList) {
    _selectedTarget = nullptr;
    const float range = GetRange();
    for (const auto& creep : creepList) {
        if (!creep || creep->GetState() == Creep::STATE_DEAD) continue;
        if (Vector2Utils::DistanceBetweenPoints(_centrePoint, creep->GetCentrePoint()) < range) {
            _selectedTarget = creep;
            return _selectedTarget;
        }
    }
    return nullptr;
}

std::shared_ptr<Creep> BaseTower::SelectTarget() {
    return SelectTarget(CreepList());
}

void BaseTower::AddTo(const std::shared_ptr<FContainer>& layer,
                      const std::shared_ptr<FNode>& node) {
    if (layer && node) layer->AddChild(node);
}

void BaseTower::RemoveFromParent(const std::shared_ptr<FNode>& node) {
    if (node) node->RemoveFromContainer();
}

// Board points are measured in tiles: (0, 0) maps to BOARD_POS, and (-9, 9) lies nine tiles to the
// left of it and nine above.
FVector2 BaseTower::ScreenPointOf(FVector2 boardPoint) {
    return FVector2{UIConstants::BOARD_POS.x + boardPoint.x * UIConstants::BOARD_TILE_SIZE,
                    UIConstants::BOARD_POS.y + boardPoint.y * UIConstants::BOARD_TILE_SIZE};
}

void BaseTower::Show() {
    AddTo(baseLayer, baseSprite);
    AddTo(turretLayer, turretSprite);
}

void BaseTower::Hide() {
    RemoveFromParent(baseSprite);
    RemoveFromParent(turretSprite);
}

// The touch is brought into the base sprite's own coordinates, so its position and scale need no
// handling here. The turret does not count.
bool BaseTower::Contains(const FTouch& touch) const {
    const FVector2 local = baseSprite->GlobalToLocal(touch.position);
    return baseSprite->GetTextureRect().Contains(local);
}

void BaseTower::Save(Serializer& serializer, const std::string& keyPrefix) {
    serializer.SaveInt(keyPrefix, "x", _position->x);
    serializer.SaveInt(keyPrefix, "y", _position->y);
    serializer.SaveFloat(keyPrefix, "cx", _centrePoint.x);
    serializer.SaveFloat(keyPrefix, "cy", _centrePoint.y);
    serializer.SaveInt(keyPrefix, "l", _level);
    serializer.SaveInt(keyPrefix, "k", kills);
    serializer.SaveInt(keyPrefix, "s", state);
    serializer.SaveFloat(keyPrefix, "se", stateElapsed);
    serializer.SaveItem(keyPrefix, "st", _selectedTarget);
}

void BaseTower::Load(Serializer& serializer, const std::string& keyPrefix) {
    // The footprint's top-left tile leaves room for the other three on the board.
    const int lastTile = Board::DEFAULT_WIDTH - 2;
    const int x = SavedNumbers::LoadInt(serializer, keyPrefix, "x", 0, lastTile);
    const int y = SavedNumbers::LoadInt(serializer, keyPrefix, "y", 0, lastTile);
    SetPosition(x, y);
    // SetPosition has just worked this out from the tile; it is passed as the fallback for the
    // saved centre.
    const FVector2 centre = _centrePoint;
    // The furthest a centre can lie from the middle: a board 20 wide gives 9, which matches tiles
    // 0 and 18.
    const float reach = static_cast<float>(Board::DEFAULT_WIDTH) / 2 - 1;
    _centrePoint =
        FVector2{SavedNumbers::LoadFloat(serializer, keyPrefix, "cx", -reach, reach, centre.x),
                 SavedNumbers::LoadFloat(serializer, keyPrefix, "cy", -reach, reach, centre.y)};
    SetLevel(SavedNumbers::LoadInt(serializer, keyPrefix, "l", STARTING_LEVEL, MAX_LEVEL));
    kills = SavedNumbers::LoadInt(serializer, keyPrefix, "k", 0, SavedNumbers::MAX_COUNT);
    // Assigned directly, since SetState would zero the timer and run overrides that play sounds.
    // The check below relies on ready being the lowest state number and sold the highest.
    state = serializer.LoadInt(keyPrefix, "s");
    if (state < STATE_READY || state > STATE_SOLD) {
        Log::Write("tower loaded with unknown state " + std::to_string(state) + "; made ready");
        state = STATE_READY;
    }
    stateElapsed =
        SavedNumbers::LoadFloat(serializer, keyPrefix, "se", 0, SavedNumbers::MAX_SECONDS, 0);
    // Only the look of the base follows the loaded state and level; no entry effects run.
    CreateBaseAnimator();
    // Anything but a creep here fails the load.
    _selectedTarget = serializer.LoadItem<Creep>(keyPrefix, "st");
}

}  // namespace tavix
