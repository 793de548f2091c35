#pragma once
// Test stand-ins for the board's tests and benchmarks: a plain walking creep, a scriptable tower,
// the pictures the board and its layouts show, and a class table that knows both stand-ins.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardClasses.h"
#include "board/Point.h"
#include "creeps/BaseCreep.h"
#include "creeps/CreepClasses.h"
#include "persistence/ClassTable.h"
#include "persistence/PersistenceClasses.h"
#include "persistence/Serializer.h"
#include "support/TestAtlas.h"
#include "towers/Tower.h"

namespace tavix::test {

// The board's own pictures (background, CPU and cursor frames) and the pops and wisps of a
// creep's death.
inline std::vector<TestElement> BoardTestElements() {
    // The numbered names start at 1, not 0: pop1 to pop10, cursor1 to cursor4 and so on, 35
    // elements in all.
    std::vector<TestElement> elements{{"cpu", 160, 160}, {"wisp", 16, 16}};
    for (int i = 1; i <= 10; ++i)
        elements.push_back({"pop" + std::to_string(i), 48, 48});
    for (int i = 1; i <= 4; ++i)
        elements.push_back({"cursor" + std::to_string(i), 32, 32});
    for (int i = 1; i <= 9; ++i)
        elements.push_back({"board_background_" + std::to_string(i), 512, 512});
    for (int i = 1; i <= 10; ++i)
        elements.push_back({"cpu_damage_" + std::to_string(i), 160, 160});
    return elements;
}

// A creep that walks at a fixed speed with ten life at level 1; its visual is a plain container.
class BoardTestCreep : public BaseCreep {
  public:
    // Leaves the stats alone; a creep made this way gets its speed from Load.
    BoardTestCreep() = default;
    explicit BoardTestCreep(int creepLevel, float speed = 1, float lifeMultiplier = 1,
                            float bountyMultiplier = 1)
        : BaseCreep(nullptr, creepLevel, lifeMultiplier, bountyMultiplier), _speed(speed) {
        // Called here because _speed is set only after the base constructor has finished, and
        // SetStats copies it into maxSpeed.
        SetStats();
    }

    std::string GetName() const override { return "BOARD TEST CREEP"; }
    void SetStats() override {
        SetDefaultLifeAmount(10);
        SetDefaultPowerBounty();
        maxSpeed = _speed;
        scale = GetDefaultScale(level);
    }
    // The copy is built from the level, speed and two multipliers alone. Its constructor works the
    // stats out afresh, and it has no container until CreateContainer is called on it.
    std::shared_ptr<Creep> Duplicate() const override {
        return std::make_shared<BoardTestCreep>(level, _speed, maxLifeMultiplier,
                                                powerBountyMultiplier);
    }

    std::shared_ptr<FContainer> GetContainer() const override { return _container; }
    void CreateContainer() override { _container = std::make_shared<FContainer>(); }
    void UpdateContainer(float) override {}
    void Die() override {
        BaseCreep::Die();
        // The container is null until CreateContainer has run, so a creep can die without ever
        // having been given a visual.
        if (_container) _container->RemoveFromContainer();
    }

    void Save(Serializer& serializer, const std::string& keyPrefix) override {
        BaseCreep::Save(serializer, keyPrefix);
        serializer.SaveFloat(keyPrefix, "tsp", _speed);
    }
    // Reads in the order Save writes, base part first, with the same "tsp" key. SetStats is not
    // called here, so the restored _speed does not by itself change maxSpeed.
    void Load(Serializer& serializer, const std::string& keyPrefix) override {
        BaseCreep::Load(serializer, keyPrefix);
        _speed = serializer.LoadFloat(keyPrefix, "tsp");
    }

  private:
    float _speed = 1;
    std::shared_ptr<FContainer> _container;
};

// A tower that does what the test tells it each step; Show and Hide put a marker node in the
// base layer and take it out again.
class BoardTestTower : public Tower, public Serializable {
  public:
    using UpdateHandler = std::function<void(BoardTestTower& tower, float seconds)>;

    BoardTestTower() = default;
    explicit BoardTestTower(std::string towerName) : _name(std::move(towerName)) {}
    BoardTestTower(std::string towerName, int x, int y) : _name(std::move(towerName)) {
        SetPosition(x, y);
    }

    // A plain pointer that does not keep the board alive.
    void SetParent(Board* board) override { _parent = board; }
    Board* GetParent() const { return _parent; }
    std::string GetName() const override { return _name; }
    int GetState() const override { return _state; }
    void SetState(int state) override { _state = state; }
    float GetCurrentStateProportion() const override { return 0; }
    // Changes the existing Point in place, so whoever holds the pointer from GetPosition sees the
    // tower move.
    void SetPosition(int x, int y) override { _position->set(x, y); }
    const std::shared_ptr<Point>& GetPosition() const override { return _position; }
    // Levels are held to 0 to 5: -3 becomes 0 and 9 becomes 5.
    void SetLevel(int level) override { _level = level < 0 ? 0 : (level > 5 ? 5 : level); }
    int GetLevel() const override { return _level; }
    float GetRange() const override { return 3; }
    float GetRange(int) const override { return 3; }
    float GetDamage() const override { return 1; }
    float GetDamage(int) const override { return 1; }
    float GetRateOfFire() const override { return 1; }
    float GetRateOfFire(int) const override { return 1; }
    int GetPurchaseCost() const override { return 10; }
    int GetUpgradeCost() const override { return 10; }
    std::string GetDescription() const override { return _name; }
    int GetSellValue() const override { return 5; }
    bool Upgrade() override { return false; }
    int GetKills() const override { return 0; }
    // The count goes up before the handler runs, so a handler reading updateCount sees 1 on its
    // first call. Without a handler the step is only counted.
    void Update(float seconds) override {
        ++updateCount;
        if (onUpdate) onUpdate(*this, seconds);
    }
    void SetSelectedTarget(std::shared_ptr<Creep> target) override { _target = std::move(target); }
    const std::shared_ptr<Creep>& GetSelectedTarget() const override { return _target; }
    // Never picks a creep by itself; a test that wants a target sets one with SetSelectedTarget.
    std::shared_ptr<Creep> SelectTarget(const std::vector<std::shared_ptr<Creep>>&) override {
        return nullptr;
    }
    // Only the name is carried over. The copy starts at level 0 with its own Point and marker, and
    // without handler, layers or parent.
    std::shared_ptr<Tower> Duplicate() const override {
        return std::make_shared<BoardTestTower>(_name);
    }
    bool IsPlayerSellable() const override { return true; }
    bool IsDetonatingType() const override { return false; }
    void SetBaseLayer(std::shared_ptr<FContainer> layer) override { _baseLayer = std::move(layer); }
    void SetTurretLayer(std::shared_ptr<FContainer> layer) override {
        _turretLayer = std::move(layer);
    }
    void SetFiringEffectsLayer(std::shared_ptr<FContainer> layer) override {
        _firingLayer = std::move(layer);
    }
    const std::shared_ptr<FContainer>& GetBaseLayer() const { return _baseLayer; }
    const std::shared_ptr<FContainer>& GetTurretLayer() const { return _turretLayer; }
    const std::shared_ptr<FContainer>& GetFiringEffectsLayer() const { return _firingLayer; }
    void Show() override {
        // Does nothing until a base layer has been set, and IsShown then stays false.
        if (_baseLayer) _baseLayer->AddChild(_marker);
    }
    void Hide() override { _marker->RemoveFromContainer(); }
    // Being shown is not stored as a flag: it is read from whether the marker has a parent
    // container, which Show gives it and Hide takes away.
    bool IsShown() const { return _marker->GetContainer() != nullptr; }
    bool Contains(const FTouch&) const override { return false; }

    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    // Name, state and position are saved. Level, target, layers and handler are not, so after a
    // load they hold whatever the receiving object already had.
    void Save(Serializer& serializer, const std::string& keyPrefix) override {
        serializer.SaveString(keyPrefix, "n", _name);
        serializer.SaveInt(keyPrefix, "s", _state);
        serializer.SaveItem(keyPrefix, "p", _position);
    }
    void Load(Serializer& serializer, const std::string& keyPrefix) override {
        _name = serializer.LoadString(keyPrefix, "n").value_or("");
        _state = serializer.LoadInt(keyPrefix, "s");
        // Load swaps in the loaded Point instead of changing the old one, so a pointer taken from
        // GetPosition earlier no longer follows the tower. If no point comes back the present one
        // stays, which keeps _position from becoming null.
        if (auto p = serializer.LoadItem<Point>(keyPrefix, "p")) _position = p;
    }

    int updateCount = 0;
    // Gets the tower itself, so one handler can serve several towers and may change the tower's
    // state or target.
    UpdateHandler onUpdate;

  private:
    std::string _name = "ANTIVIRUS";
    Board* _parent = nullptr;
    int _state = STATE_READY;
    int _level = 0;
    std::shared_ptr<Point> _position = std::make_shared<Point>();
    std::shared_ptr<Creep> _target;
    std::shared_ptr<FContainer> _baseLayer;
    std::shared_ptr<FContainer> _turretLayer;
    std::shared_ptr<FContainer> _firingLayer;
    std::shared_ptr<FContainer> _marker = std::make_shared<FContainer>();
    int32_t _serialUID = 0;
};

// The game's saved classes of the routes, grid, creeps and board, plus the two stand-ins.
inline const ClassTable& BoardTestClassTable() {
    // Built once, on the first call, and shared by all later ones; callers get a const reference
    // that stays good until the program ends.
    static const ClassTable table = [] {
        ClassTable t;
        RegisterPersistenceClasses(t);
        RegisterBoardClasses(t);
        RegisterCreepClasses(t);
        // The names go with the saved data's classes, so they have to be the same when saving and
        // loading.
        t.Register<BoardTestCreep>("BoardTestCreep");
        t.Register<BoardTestTower>("BoardTestTower");
        return t;
    }();
    return table;
}

// The root of a test's save pass: one board, stored as an item so that loading creates it by
// its class.
class BoardHolder : public Serializable {
  public:
    std::shared_ptr<Board> board;

    void SetSerialUID(int32_t serialUID) override { _serialUID = serialUID; }
    int32_t GetSerialUID() const override { return _serialUID; }
    void Save(Serializer& serializer, const std::string& keyPrefix) override {
        serializer.SaveItem(keyPrefix, "b", board);
    }
    void Load(Serializer& serializer, const std::string& keyPrefix) override {
        // Replaces the held board with what the serializer returns, so a test should check the
        // pointer before using it.
        board = serializer.LoadItem<Board>(keyPrefix, "b");
    }

  private:
    int32_t _serialUID = 0;
};

}  // namespace tavix::test
