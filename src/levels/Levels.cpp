/*
 * Keeps the level catalogue as six parallel lists tied together by position alone. IndexOf turns a
 * name into that position, and the lookups by name read their list there, so a new level needs an
 * entry at the same place in all six. Each list is built on its first use and lives until the
 * program ends, which is why references to its entries can be handed out.
 */
#include "levels/Levels.h"

#include <algorithm>
#include <exception>

#include "levels/LevelKinds.h"
#include "platform/util/Log.h"

namespace tavix {

const std::vector<std::string>& Levels::LEVEL_NAMES_LIST() {
    static const std::vector<std::string> list = {
        EASY_LEVEL_NAME,         NORMAL_LEVEL_NAME,     HARD_LEVEL_NAME,
        TROJAN_SWARM_LEVEL_NAME, TRAPPED_LEVEL_NAME,    FORKED_PATH_LEVEL_NAME,
        BLACK_ICE_LEVEL_NAME,    LAST_STAND_LEVEL_NAME, DRIP_FEED_LEVEL_NAME};
    return list;
}

const std::vector<std::string>& Levels::LEVEL_DESCRIPTIONS_LIST() {
    static const std::vector<std::string> list = {
        "ONE ENTRANCE; 50% VIRUS\nHEALTH; POWER BONUS.",
        "TWO ENTRANCES, VIRUSES\nHAVE NORMAL HEALTH.",
        "TWO ENTRANCES, VIRUSES\nHAVE 150% HEALTH.",
        "TWO ENTRANCES, A TIDE\nOF TROJANS!",
        "FOUR CORNER ENTRANCES,\nCPU TRAPPED IN THE MIDDLE.",
        "A FRIED MICROCHIP\nMAKES A FORK IN THE PATH.",
        "HELPED BY A MILITARY-\nGRADE \"BLACK ICE\" TOWER...",
        "HOLD THEM OFF AS LONG\nAS YOU CAN...",
        "THEY JUST KEEP COMING."};
    return list;
}

const std::vector<Levels::LevelFactory>& Levels::LEVEL_CLASSES_LIST() {
    // Holds functions instead of levels, so each call makes a fresh level with its own board and
    // attack.
    static const std::vector<LevelFactory> list = {
        [] { return std::make_shared<EasyLevel>(); },
        [] { return std::make_shared<NormalLevel>(); },
        [] { return std::make_shared<HardLevel>(); },
        [] { return std::make_shared<TrojanSwarmLevel>(); },
        [] { return std::make_shared<TrappedLevel>(); },
        [] { return std::make_shared<ForkedPathLevel>(); },
        [] { return std::make_shared<BlackIceLevel>(); },
        [] { return std::make_shared<LastStandLevel>(); },
        [] { return std::make_shared<DripFeedLevel>(); }};
    return list;
}

const std::vector<std::string>& Levels::LEVEL_BOARD_BACKGROUND_ATLAS_ELEMENT_LIST() {
    // The picture numbers do not follow the menu order: TROJAN SWARM, at index 3, has picture 9,
    // and the last two levels have 8 and 7.
    static const std::vector<std::string> list = {
        "board_background_1", "board_background_2", "board_background_3",
        "board_background_9", "board_background_4", "board_background_5",
        "board_background_6", "board_background_8", "board_background_7"};
    return list;
}

const std::vector<Point>& Levels::LEVEL_CPU_HOME_POSITION_LIST() {
    // The levels on the two-entrance board, LAST STAND at index 7 among them, share tile 18, 18.
    static const std::vector<Point> list = {{18, 18}, {18, 18}, {18, 18}, {18, 18}, {10, 10},
                                            {10, 9},  {10, 18}, {18, 18}, {10, 4}};
    return list;
}

const std::vector<std::string>& Levels::LEVEL_NAME_AND_PAR_TIME_LIST() {
    // Written by hand, not put together from the names and GetParTime, so a par time changed in a
    // level must be changed here too. The names differ in places: "TRAPPED!" has no exclamation
    // mark here.
    static const std::vector<std::string> list = {
        "EASY (PAR TIME 25:00)",          "NORMAL (PAR TIME 25:00)",
        "HARD (PAR TIME 25:00)",          "TROJAN SWARM (PAR TIME 15:00)",
        "TRAPPED (PAR TIME 25:00)",       "FORKED PATH (PAR TIME 25:00)",
        "\"BLACK ICE\" (PAR TIME 25:00)", "LAST STAND",
        "DRIP FEED (PAR TIME 25:00)"};
    return list;
}

size_t Levels::IndexOf(const std::string& name) {
    const auto& names = LEVEL_NAMES_LIST();
    auto it = std::find(names.begin(), names.end(), name);
    // An unknown name gives 0, just as "EASY" does, so the result is a valid index into the lists
    // but cannot show that the name was missing.
    return it == names.end() ? 0 : static_cast<size_t>(it - names.begin());
}

std::shared_ptr<Level> Levels::GetLevelByName(const std::string& name) {
    try {
        std::shared_ptr<Level> level = LEVEL_CLASSES_LIST()[IndexOf(name)]();
        // Thrown only to reach the handler below, so that an empty result is logged and answered
        // with null in the same way as a constructor that throws. Callers must test for null.
        if (!level) throw std::runtime_error("no level was made");
        return level;
    } catch (const std::exception& error) {
        Log::Write("Unable to load level " + name + ": " + error.what());
        return nullptr;
    }
}

const std::string& Levels::GetLevelDescriptionByName(const std::string& name) {
    return LEVEL_DESCRIPTIONS_LIST()[IndexOf(name)];
}

const std::string& Levels::GetBackgroundByName(const std::string& name) {
    return LEVEL_BOARD_BACKGROUND_ATLAS_ELEMENT_LIST()[IndexOf(name)];
}

const Point& Levels::GetHomePositionByName(const std::string& name) {
    return LEVEL_CPU_HOME_POSITION_LIST()[IndexOf(name)];
}

const std::string& Levels::GetLevelTitleByName(const std::string& name) {
    return LEVEL_NAME_AND_PAR_TIME_LIST()[IndexOf(name)];
}

}  // namespace tavix
