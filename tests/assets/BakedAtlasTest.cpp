// The baked atlases: every element the game asks for, at its size, loading without complaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/FAtlasManager.h"
#include "platform/storage/Resources.h"
#include "platform/util/Log.h"
#include "support/TestPaths.h"

namespace tavix {
namespace {

using test::ReadFile;

// The size is the untrimmed source size: the size test compares it with sourceWidth and
// sourceHeight, not with the frame cut out for the page.
struct Expected {
    std::string name;
    int width;
    int height;
};

// Names with a decimal range: prefix + i + suffix for i in [first, last].
void Range(std::vector<Expected>& out, const std::string& prefix, int first, int last,
           const std::string& suffix, int w, int h) {
    // Both ends are included and numbers carry no leading zeros: "cpu_damage_" with 1 and 10 gives
    // cpu_damage_1 to cpu_damage_10.
    for (int i = first; i <= last; ++i)
        out.push_back({prefix + std::to_string(i) + suffix, w, h});
}

// Every element of the art list with its size.
std::vector<Expected> ArtList() {
    // Each name belongs here once. A name listed twice would still be found by every lookup, but
    // it would push the expected total past the atlas's element count.
    std::vector<Expected> e;
    Range(e, "board_background_", 1, 9, "", 512, 512);
    Range(e, "board_surround_", 1, 9, "", 256, 256);
    e.push_back({"cpu", 160, 160});
    Range(e, "cpu_damage_", 1, 10, "", 160, 160);
    for (const char* n :
         {"tower_base", "tower_base_max_level", "tower_base_upgrading_1", "tower_base_upgrading_2"})
        e.push_back({n, 100, 100});
    // Names with two numbers: the outer loop fixes the gun, the range the level. Gun 3 gives
    // turret_gun3_level0 to turret_gun3_level5, and eight guns give 48 entries.
    for (int gun = 1; gun <= 8; ++gun)
        Range(e, "turret_gun" + std::to_string(gun) + "_level", 0, 5, "", 100, 100);
    // The suffix follows the number, so these are turret_gun1_level0_firing and so on, six entries
    // beside the six plain ones of the same gun.
    Range(e, "turret_gun1_level", 0, 5, "_firing", 100, 100);
    e.push_back({"turret_gun2_icon", 100, 100});
    e.push_back({"turret_gun5_icon", 100, 100});
    Range(e, "turret_gun2_reloading_", 1, 8, "", 100, 100);
    Range(e, "turret_gun4_firing_", 1, 8, "", 148, 128);
    Range(e, "turret_gun5_reloading_", 1, 11, "", 100, 100);
    Range(e, "turret_gun8_bubbles", 1, 14, "", 100, 100);
    e.push_back({"turret_gun8_glow", 100, 100});
    e.push_back({"turret_gun8_shockwave", 160, 160});
    // Gun 7 is left out on purpose of the exact total: a placing picture for it in the atlas would
    // need an entry here.
    for (int gun : {1, 2, 3, 4, 5, 6, 8})
        e.push_back({"gun" + std::to_string(gun) + "_placing", 100, 100});
    Range(e, "laser_beam_", 1, 3, "", 16, 1);
    // Same prefix and numbers as the line above; only the suffix keeps laser_beam_1 and
    // laser_beam_1_splash apart.
    Range(e, "laser_beam_", 1, 3, "_splash", 16, 16);
    Range(e, "arc_", 1, 11, "", 64, 24);
    e.push_back({"range", 256, 256});
    Range(e, "cursor", 1, 4, "", 32, 32);
    e.push_back({"brackets", 64, 64});
    e.push_back({"brackets_refused", 64, 64});
    e.push_back({"cursor_movement_feedback_unblocked", 32, 32});
    e.push_back({"cursor_movement_feedback_blocked", 32, 32});
    e.push_back({"route_dot", 16, 16});
    e.push_back({"route_dot_new", 16, 16});
    e.push_back({"creep1", 100, 100});
    e.push_back({"creep2", 100, 100});
    Range(e, "creep4_", 1, 7, "", 100, 100);
    e.push_back({"creep5", 100, 100});
    // Three by three names, creep5_1_1 to creep5_3_3.
    for (int m = 1; m <= 3; ++m)
        Range(e, "creep5_" + std::to_string(m) + "_", 1, 3, "", 100, 100);
    // Frame counts differ from face to face, and the array counts from 0 while the names count
    // from 1. For f = 4 the lookup is faceFrames[3] = 10, giving face_4_1 to face_4_10. All ten
    // faces together add 80 entries.
    const int faceFrames[10] = {8, 8, 7, 10, 8, 7, 9, 8, 7, 8};
    for (int f = 1; f <= 10; ++f)
        Range(e, "face_" + std::to_string(f) + "_", 1, faceFrames[f - 1], "", 100, 100);
    // Starting at 0 makes one more picture than the last number says: 21 health bars, and 17
    // progress bars on the next line.
    Range(e, "health_bar_", 0, 20, "", 32, 6);
    Range(e, "progress_bar_", 0, 16, "", 200, 24);
    for (const char* n :
         {"creep1_indicator", "creep2_indicator", "creep5_indicator", "creep4_indicator"})
        e.push_back({n, 40, 40});
    e.push_back({"wisp", 16, 16});
    Range(e, "pop", 1, 10, "", 48, 48);
    for (const char* n : {"score_bar", "title", "game_over", "level_won"})
        e.push_back({n, 480, 48});
    e.push_back({"score_bar_first_row", 306, 48});
    e.push_back({"score_bar_second_row", 178, 48});
    e.push_back({"button_normal", 48, 48});
    e.push_back({"button_active", 48, 48});
    for (const char* n : {"help", "gears", "menu", "pause", "sound", "mute", "cancel", "ok", "play",
                          "power", "save", "star"})
        e.push_back({std::string("button_icon_") + n, 64, 64});
    e.push_back({"control_tower_bookend", 9, 72});
    e.push_back({"control_tower_button", 66, 72});
    e.push_back({"control_tower_button_active", 66, 72});
    e.push_back({"power", 120, 120});
    e.push_back({"control_button", 120, 72});
    e.push_back({"control_button_active", 120, 72});
    e.push_back({"control_button_2", 240, 72});
    e.push_back({"control_button_2_active", 240, 72});
    e.push_back({"control_button_3", 360, 72});
    e.push_back({"control_button_3_active", 360, 72});
    e.push_back({"control_button_4", 450, 100});
    e.push_back({"control_button_4_active", 450, 100});
    for (const char* n :
         {"back_icon", "settings_icon", "highscores_icon", "play_icon", "levels_icon",
          "detonate_icon", "shoppingcart_icon", "shoppingcart_icon_not_allowed", "upgrade_icon",
          "drag_and_drop_icon", "move_icon", "place_icon"})
        e.push_back({n, 100, 100});
    e.push_back({"blank_120x42", 120, 42});
    e.push_back({"blank_200x200", 200, 200});
    e.push_back({"blank_2x2", 2, 2});
    e.push_back({"select_wave_indicator", 120, 42});
    for (const char* n : {"easy", "normal", "hard", "trojan_swarm", "surrounded", "forked_path",
                          "black_ice", "drip_feed", "last_stand"}) {
        // Each name stands for two entries, plain and highlighted, so nine names add 18.
        e.push_back({std::string("select_") + n, 200, 200});
        e.push_back({std::string("select_") + n + "_highlighted", 200, 200});
    }
    e.push_back({"select_level_active", 200, 200});
    e.push_back({"box", 416, 416});
    for (const char* n : {"victory", "defeat", "highscores"})
        e.push_back({n, 320, 64});
    e.push_back({"dialog", 432, 480});
    e.push_back({"dialog_tall", 432, 720});
    e.push_back({"dialog_wide", 648, 480});
    e.push_back({"dialog_layer_background", 128, 128});
    e.push_back({"bg_stencil", 340, 420});
    e.push_back({"bg_outer_stencil", 64, 64});
    e.push_back({"toast", 360, 44});
    e.push_back({"focus_corner", 24, 24});
    e.push_back({"key_cap", 28, 28});
    e.push_back({"tooltip", 240, 96});
    e.push_back({"trophy", 100, 100});
    // One-letter names, 26 in all; stepping a char from 'a' to 'z' relies on the letters being
    // contiguous, as in ASCII.
    for (char c = 'a'; c <= 'z'; ++c)
        e.push_back({std::string(1, c), 100, 100});
    for (const char* n : {"arrow_up", "arrow_down", "arrow_left", "arrow_right", "arrow_back",
                          "home", "maximize", "minimize"})
        e.push_back({n, 100, 100});
    for (const char* n :
         {"tick", "cross", "radio_button", "radio_button_selected", "radio_button_pressed"})
        e.push_back({n, 64, 64});
    e.push_back({"option_button", 400, 80});
    for (const char* n : {"page_previous", "page_next", "page_indicator", "page_indicator_current"})
        e.push_back({n, 64, 64});
    for (const char* n :
         {"slider_background", "slider_bar", "slider_end_cap_left", "slider_end_cap_right"})
        e.push_back({n, 32, 24});
    for (const char* n : {"paper", "shine", "shadow"})
        e.push_back({n, 256, 256});
    return e;
}

// Gives every test the same two atlases in the process-wide manager and empties it afterwards, so
// that no test depends on what another one loaded.
class BakedAtlases : public ::testing::Test {
  protected:
    void SetUp() override {
        // Elements left in the shared manager by an earlier test would be counted in ElementCount
        // and ElementNames, so it is emptied before loading too.
        FAtlasManager::Shared().Clear();
        Resources resources(test::BakedAssetsDir());
        LogCapture log;
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests may take both
        // atlases as loaded. TearDown still runs.
        ASSERT_TRUE(FAtlasManager::Shared().LoadAtlas(resources, "Atlases/1_main"));
        ASSERT_TRUE(FAtlasManager::Shared().LoadAtlas(resources, "Atlases/2_bg"));
        // The message after << is evaluated only when the check fails, so front() is reached only
        // when there is at least one line.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    }
    void TearDown() override { FAtlasManager::Shared().Clear(); }
};

TEST_F(BakedAtlases, HoldEveryElementOfTheArtListAtItsSize) {
    const auto& atlas = FAtlasManager::Shared();
    const auto expected = ArtList();
    // Checks both directions: the loop finds names the atlas lacks, the total after it finds
    // elements the list lacks.
    for (const auto& e : expected) {
        const FAtlasElement* element = atlas.FindElement(e.name);
        ASSERT_NE(element, nullptr) << e.name;
        EXPECT_EQ(element->sourceWidth, e.width) << e.name;
        EXPECT_EQ(element->sourceHeight, e.height) << e.name;
        EXPECT_FALSE(element->rotated) << e.name;
    }
    // The glyph sheet is the only element beyond the list.
    EXPECT_NE(atlas.FindElement("visitor2"), nullptr);
    // The extra one is visitor2, looked up just above. Any new picture in the atlases therefore
    // needs an entry in ArtList.
    EXPECT_EQ(atlas.ElementCount(), expected.size() + 1);
}

TEST_F(BakedAtlases, ExactExtentPicturesAreNotTrimmed) {
    // Hit areas, beam cross-sections, stencils and the glyph sheet must keep every pixel.
    for (const char* name : {"blank_120x42", "blank_200x200", "blank_2x2", "laser_beam_1",
                             "bg_stencil", "bg_outer_stencil", "visitor2", "board_background_5"}) {
        const FAtlasElement* e = FAtlasManager::Shared().FindElement(name);
        ASSERT_NE(e, nullptr) << name;
        // The flag and the sizes are checked separately, so a frame cut smaller without being
        // marked as trimmed fails as well.
        EXPECT_FALSE(e->trimmed) << name;
        EXPECT_EQ(e->frameWidth, e->sourceWidth) << name;
        EXPECT_EQ(e->frameHeight, e->sourceHeight) << name;
    }
}

TEST_F(BakedAtlases, TrimmedFramesStayInsideTheirSourceRectangle) {
    for (const auto& name : FAtlasManager::Shared().ElementNames()) {
        const FAtlasElement* e = FAtlasManager::Shared().FindElement(name);
        EXPECT_GE(e->trimX, 0) << name;
        EXPECT_GE(e->trimY, 0) << name;
        // The trim offset is where the frame begins inside the source. With a source 100 wide,
        // trimX 10 and a frame of 90 end exactly at 100 and pass; a frame of 91 would not.
        EXPECT_LE(e->trimX + e->frameWidth, e->sourceWidth) << name;
        EXPECT_LE(e->trimY + e->frameHeight, e->sourceHeight) << name;
        // An empty frame would satisfy the bounds above, so it is ruled out on its own.
        EXPECT_GT(e->frameWidth, 0) << name;
        EXPECT_GT(e->frameHeight, 0) << name;
    }
}

// Frames on one page never overlap, and keep the padding apart, so that linear filtering never
// mixes two pictures.
TEST_F(BakedAtlases, FramesOnAPageKeepApart) {
    // Borrowed pointers into the shared manager, good only while it is neither cleared nor
    // reloaded; they stay within this test body.
    std::vector<const FAtlasElement*> all;
    for (const auto& name : FAtlasManager::Shared().ElementNames())
        all.push_back(FAtlasManager::Shared().FindElement(name));
    const int gap = 2;  // extruded edges may touch only beyond this
    // Visits each pair once. Starting j after i also keeps a frame from being compared with
    // itself, which would count as an overlap.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const FAtlasElement* a = all[i];
            const FAtlasElement* b = all[j];
            // Coordinates are relative to a page, so equal positions on different pages are no
            // overlap.
            if (a->pageIndex != b->pageIndex) continue;
            // Being clear along one axis is enough. A frame at x 10 and 20 wide needs its right
            // neighbour at 32 or beyond; at 31 the pair passes only if one lies above the other
            // with the same gap.
            const bool apart = a->frameX + a->frameWidth + gap <= b->frameX ||
                               b->frameX + b->frameWidth + gap <= a->frameX ||
                               a->frameY + a->frameHeight + gap <= b->frameY ||
                               b->frameY + b->frameHeight + gap <= a->frameY;
            EXPECT_TRUE(apart) << a->name << " and " << b->name;
        }
}

// PNG stores numbers with the highest byte first: bytes 00 00 08 00 make 2048. The cast to
// unsigned char comes first because a signed char of 0x80 or more would otherwise spread its sign
// into the upper bits. The caller makes sure that at + 3 lies inside the string.
uint32_t BigEndian(const std::string& s, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

TEST_F(BakedAtlases, PagesAreRgbaPngsOfTheDescribedSizeWithinTheLimit) {
    const auto& pages = FAtlasManager::Shared().Pages();
    ASSERT_GE(pages.size(), 2u);
    for (const auto& page : pages) {
        EXPECT_LE(page.width, 2048);
        EXPECT_LE(page.height, 2048);
        const std::string png = ReadFile(page.imageFile);
        // The 8-byte signature and the 25 bytes of the IHDR chunk make 33, so the fixed offsets
        // read below exist.
        ASSERT_GT(png.size(), 33u) << page.imageFile;
        // The text starts at 1, as the signature's first byte is not a letter.
        EXPECT_EQ(png.substr(1, 3), "PNG") << page.imageFile;
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // Signature, chunk length and chunk type take 16 bytes; width and then height follow, four
        // bytes each.
        EXPECT_EQ(BigEndian(png, 16), static_cast<uint32_t>(page.width)) << page.imageFile;
        EXPECT_EQ(BigEndian(png, 20), static_cast<uint32_t>(page.height)) << page.imageFile;
        EXPECT_EQ(png[24], 8);  // bits per channel
        EXPECT_EQ(png[25], 6);  // colour type: RGBA
    }
}

TEST_F(BakedAtlases, FurtherPagesAreListedBesideTheFirst) {
    // Every page file the baker wrote is reachable from its atlas's first descriptor.
    size_t written = 0;
    // Looks at this directory only, not below it, and takes each .json file as one page's
    // descriptor; a JSON file of another kind placed here would upset the count.
    for (const auto& entry :
         std::filesystem::directory_iterator(test::BakedAssetsDir() / "Atlases"))
        if (entry.path().extension() == ".json") ++written;
    // SetUp names only the two first descriptors, so with more files than that the numbers agree
    // only if loading followed the further pages.
    EXPECT_EQ(FAtlasManager::Shared().Pages().size(), written);
    auto meta =
        nlohmann::json::parse(ReadFile(test::BakedAssetsDir() / "Atlases" / "1_main.json"))["meta"];
    EXPECT_EQ(meta["image"], "1_main.png");
}

}  // namespace
}  // namespace tavix
