#pragma once
// The catalogue of the nine levels in menu order: names, descriptions, background pictures,
// CPU tiles and titles, and the level made from its name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Point.h"

namespace tavix {

class Level;

class Levels {
  public:
    static constexpr const char* EASY_LEVEL_NAME = "EASY";
    static constexpr const char* NORMAL_LEVEL_NAME = "NORMAL";
    static constexpr const char* HARD_LEVEL_NAME = "HARD";
    static constexpr const char* TROJAN_SWARM_LEVEL_NAME = "TROJAN SWARM";
    static constexpr const char* TRAPPED_LEVEL_NAME = "TRAPPED!";
    static constexpr const char* FORKED_PATH_LEVEL_NAME = "FORKED PATH";
    static constexpr const char* BLACK_ICE_LEVEL_NAME = "\"BLACK ICE\"";
    static constexpr const char* LAST_STAND_LEVEL_NAME = "LAST STAND";
    static constexpr const char* DRIP_FEED_LEVEL_NAME = "DRIP FEED";

    using LevelFactory = std::function<std::shared_ptr<Level>()>;

    static const std::vector<std::string>& LEVEL_NAMES_LIST();
    static const std::vector<std::string>& LEVEL_DESCRIPTIONS_LIST();
    static const std::vector<LevelFactory>& LEVEL_CLASSES_LIST();
    static const std::vector<std::string>& LEVEL_BOARD_BACKGROUND_ATLAS_ELEMENT_LIST();
    static const std::vector<Point>& LEVEL_CPU_HOME_POSITION_LIST();
    static const std::vector<std::string>& LEVEL_NAME_AND_PAR_TIME_LIST();

    // A new level of the name's class; the first level for a name not in the catalogue. None,
    // with one log line, when it cannot be made.
    static std::shared_ptr<Level> GetLevelByName(const std::string& name);
    // The entries of the name; those of the first level for a name not in the catalogue.
    static const std::string& GetLevelDescriptionByName(const std::string& name);
    // The atlas element name of the level's board background.
    static const std::string& GetBackgroundByName(const std::string& name);
    static const Point& GetHomePositionByName(const std::string& name);
    static const std::string& GetLevelTitleByName(const std::string& name);
    // The name's place in the catalogue, or 0.
    static size_t IndexOf(const std::string& name);
};

}  // namespace tavix
