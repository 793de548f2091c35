/*
 * Lists the tower, turret, beam and effect pictures by name and loads them as one atlas of plain
 * elements. Fixed names come first, then loops add the numbered ones, and the finished list
 * replaces whatever the shared manager held.
 */
#include "support/TowerTestAtlas.h"

#include <string>
#include <vector>

#include "support/TestAtlas.h"

namespace tavix::test {

void LoadTowerTestAtlas() {
    std::vector<TestElement> elements = {
        {"tower_base", 100, 100},
        {"tower_base_max_level", 100, 100},
        {"tower_base_upgrading_1", 100, 100},
        {"tower_base_upgrading_2", 100, 100},
        {"turret_gun2_icon", 100, 100},
        {"turret_gun5_icon", 100, 100},
        {"turret_gun8_glow", 100, 100},
        {"turret_gun8_shockwave", 160, 160},
        {"laser_beam_1", 16, 1},
        {"laser_beam_2", 16, 1},
        {"laser_beam_3", 16, 1},
        {"laser_beam_1_splash", 16, 16},
        {"laser_beam_2_splash", 16, 16},
        {"laser_beam_3_splash", 16, 16},
        {"wisp", 8, 8},
        {"cursor1", 100, 100},
        {"cursor2", 100, 100},
        {"cursor3", 100, 100},
        {"cursor4", 100, 100},
    };
    // Eight guns with levels 0 to 5 make 48 pictures.
    for (int gun = 1; gun <= 8; ++gun) {
        for (int level = 0; level <= 5; ++level) {
            elements.push_back(
                {"turret_gun" + std::to_string(gun) + "_level" + std::to_string(level), 100, 100});
        }
    }
    // Only gun 1 has a firing picture for each level; gun 4's firing pictures are numbered 1 to 8
    // instead.
    for (int level = 0; level <= 5; ++level) {
        elements.push_back({"turret_gun1_level" + std::to_string(level) + "_firing", 100, 100});
    }
    for (int i = 1; i <= 8; ++i) {
        elements.push_back({"turret_gun2_reloading_" + std::to_string(i), 100, 100});
        elements.push_back({"turret_gun4_firing_" + std::to_string(i), 148, 128});
    }
    for (int i = 1; i <= 11; ++i) {
        elements.push_back({"turret_gun5_reloading_" + std::to_string(i), 100, 100});
        elements.push_back({"arc_" + std::to_string(i), 64, 24});
    }
    // These names have no underscore before the number, as in turret_gun8_bubbles1; lookups go by
    // exact name.
    for (int i = 1; i <= 14; ++i) {
        elements.push_back({"turret_gun8_bubbles" + std::to_string(i), 100, 100});
    }
    for (int i = 1; i <= 10; ++i)
        elements.push_back({"pop" + std::to_string(i), 32, 32});
    // The list is written out because gun 7 has no placing picture here.
    for (const char* name : {"gun1_placing", "gun2_placing", "gun3_placing", "gun4_placing",
                             "gun5_placing", "gun6_placing", "gun8_placing"}) {
        elements.push_back({name, 100, 100});
    }
    // Clears the manager before loading, so further atlases must be added after this call.
    ResetTestAtlases(elements);
}

}  // namespace tavix::test
