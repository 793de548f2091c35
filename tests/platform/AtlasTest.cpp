/*
 * Loads small atlas and font descriptions from text into the shared FAtlasManager and checks what
 * comes out: texture coordinates, sprite quads, glyphs, log lines and refusals. The manager is one
 * object for the whole process, so each test starts by clearing it, through the fixture or by
 * itself, and clears it again at the end. Fonts are loaded after the atlas, because their glyphs
 * are placed inside one of its elements. LogCapture collects the lines logged while it exists,
 * which lets the tests count one line per refusal.
 */
#include <gtest/gtest.h>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"

namespace tavix {
namespace {

// A 200 × 100 page with a plain, a trimmed and a rotated frame.
const char* ATLAS = R"({
  "frames": {
    "plain.png": {"frame": {"x": 0, "y": 0, "w": 40, "h": 20}, "rotated": false, "trimmed": false,
                  "spriteSourceSize": {"x": 0, "y": 0, "w": 40, "h": 20}, "sourceSize": {"w": 40, "h": 20}},
    "trim": {"frame": {"x": 50, "y": 0, "w": 10, "h": 6}, "rotated": false, "trimmed": true,
             "spriteSourceSize": {"x": 4, "y": 2, "w": 10, "h": 6}, "sourceSize": {"w": 20, "h": 10}},
    "turned": {"frame": {"x": 100, "y": 0, "w": 30, "h": 10}, "rotated": true, "trimmed": false,
               "spriteSourceSize": {"x": 0, "y": 0, "w": 30, "h": 10}, "sourceSize": {"w": 30, "h": 10}},
    "sheet": {"frame": {"x": 0, "y": 40, "w": 64, "h": 32}, "rotated": false, "trimmed": false,
              "spriteSourceSize": {"x": 0, "y": 0, "w": 64, "h": 32}, "sourceSize": {"w": 64, "h": 32}}
  },
  "meta": {"image": "page.png", "size": {"w": 200, "h": 100}}
})";

// Gives each test a manager holding only the atlas above.
class Atlas : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing also forgets which missing names have been logged, so an earlier test cannot
        // swallow a line that a later one counts.
        FAtlasManager::Shared().Clear();
        ASSERT_TRUE(FAtlasManager::Shared().LoadAtlasFromText(ATLAS, "dir", "test"));
    }
    void TearDown() override { FAtlasManager::Shared().Clear(); }
};

TEST_F(Atlas, ElementsCarryPageRectangleAndSourceSize) {
    const FAtlasElement* plain = FAtlasManager::Shared().GetElementWithName("plain");
    ASSERT_NE(plain, nullptr);  // the ".png" of the key is not part of the name
    EXPECT_EQ(plain->sourceWidth, 40);
    // Corner 2 is the region's bottom right: 40 / 200 and 20 / 100.
    EXPECT_EQ(plain->uv[2], FVector2(0.2f, 0.2f));
    EXPECT_EQ(FAtlasManager::Shared().Pages().at(0).imageFile,
              std::filesystem::path("dir/page.png"));
    const FAtlasElement* turned = FAtlasManager::Shared().GetElementWithName("turned");
    // Stored a quarter turn clockwise: the picture's top-left corner is the region's top-right.
    EXPECT_EQ(turned->uv[0], FVector2(110 / 200.0f, 0));
    // The frame's w and h describe the upright picture, 30 × 10. Turned, it covers 10 × 30 on the
    // page, x 100 to 110 and y 0 to 30, so its bottom-right corner lies at the region's bottom
    // left.
    EXPECT_EQ(turned->uv[2], FVector2(100 / 200.0f, 30 / 100.0f));
}

TEST_F(Atlas, TrimmedSpriteDrawsOnlyItsPixelsWhereTheyWereInTheSource) {
    FSprite sprite("trim");
    EXPECT_EQ(sprite.GetTextureRect(), FRect(-10, -5, 20, 10));  // untrimmed, centred
    FDrawList list;
    sprite.Draw(list, FMatrix{}, 1);
    ASSERT_EQ(list.quads.size(), 1u);
    // 4 from the left, 2 from the top of the 20 × 10 source.
    EXPECT_EQ(list.quads[0].corners[0], FVector2(-6, 3));
    // With y pointing up, the source's top left is (-10, 5). Moving 4 right and 2 down gives (-6,
    // 3), and the 10 × 6 trimmed pixels end at (4, -3).
    EXPECT_EQ(list.quads[0].corners[2], FVector2(4, -3));
}

TEST_F(Atlas, AMissingNameIsLoggedOnceHoweverOftenItIsAskedFor) {
    auto& manager = FAtlasManager::Shared();
    LogCapture log;
    for (int frame = 0; frame < 300; ++frame) {
        EXPECT_EQ(manager.GetElementWithName("nope"), nullptr);
        EXPECT_EQ(manager.GetElementWithName("cpu"), nullptr);
        EXPECT_EQ(manager.GetFontWithName("nofont"), nullptr);
        // Building a sprite looks the name up too, and must not add a second line for "cpu".
        FSprite sprite("cpu");  // as a screen built each frame would ask
    }
    EXPECT_EQ(manager.FindElement("other"), nullptr);  // the silent lookup stays silent
    // 300 rounds leave one line per name, in the order first asked for. A fatal check, since the
    // lines are indexed next.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_NE(log.Lines()[0].find("nope"), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("cpu"), std::string::npos);
    EXPECT_NE(log.Lines()[2].find("nofont"), std::string::npos);
    // Atlases loaded afresh may lack it again: that is news once more.
    manager.Clear();
    EXPECT_EQ(manager.GetElementWithName("cpu"), nullptr);
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(Atlas, CraftedNumbersAreRefusedWhereTheyAreRead) {
    // Each would overflow a conversion to int, or make a glyph's place on its sheet unknowable.
    const std::string frame = R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}},)";
    // -3e9 lies below the smallest 32-bit int, -2147483648, and 1e39 is beyond even the range of a
    // float, about 3.4e38. The 4 × 4 frame would fit the 8 × 8 page, so the size of a number is
    // what these cases turn on.
    const std::string atlases[] = {
        frame + R"("meta": {"image": "p.png", "size": {"w": 1e30, "h": 8}}})",
        frame + R"("meta": {"image": "p.png", "size": {"w": 8, "h": -3e9}}})",
        R"({"frames": {"a": {"frame": {"x": 1e30, "y": 0, "w": 4, "h": 4}}}, "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})",
        R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 4, "h": 1e300}}}, "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})",
        R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 1e300, "h": 4}}}, "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})",
        R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "spriteSourceSize": {"x": -1e39, "y": 0}}}, "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})",
    };
    for (const std::string& text : atlases) {
        LogCapture log;
        EXPECT_FALSE(FAtlasManager::Shared().LoadAtlasFromText(text, ".", "bad")) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }
    const std::string common = "common lineHeight=40 base=30\n";
    // NaN compares false with every bound, so a test such as x < low || x > high would let it
    // through. The kerning id 3e9 exceeds the largest 32-bit int, 2147483647.
    const std::string fonts[] = {
        common + "char id=1e30 x=0 y=0 width=4 height=4\n",
        common + "char id=65 x=nan y=0 width=4 height=4\n",
        common + "char id=65 x=0 y=0 width=inf height=4\n",
        common + "kerning first=3e9 second=48 amount=-2\n",
        "common lineHeight=inf base=30\n",
    };
    for (const std::string& text : fonts) {
        // A new capture each round, so the count below belongs to this text alone.
        LogCapture log;
        EXPECT_FALSE(FAtlasManager::Shared().LoadFontFromText("bad", "sheet", text)) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }
    // A refused font must not stay registered under its name, not even in part.
    EXPECT_EQ(FAtlasManager::Shared().GetFontWithName("bad"), nullptr);
}

TEST_F(Atlas, BrokenDescriptorsAreRefusedWholeWithOneLine) {
    // Among these are text that does not parse, a description without "meta", a frame without its
    // height, and a 10 × 10 frame on an 8 × 8 page.
    const char* cases[] = {
        "not json",
        R"({"frames": {}})",
        R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 10}}}, "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})",
        R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 10, "h": 10}}}, "meta": {"image": "p.png", "size": {"w": 8, "h": 8}}})",
        R"({"frames": {}, "meta": {"image": "../../etc/p.png", "size": {"w": 8, "h": 8}}})",
    };
    for (const char* text : cases) {
        LogCapture log;
        // The fixture's own page is already there, so the count is compared before and after
        // instead of with zero.
        size_t pages = FAtlasManager::Shared().Pages().size();
        EXPECT_FALSE(FAtlasManager::Shared().LoadAtlasFromText(text, ".", "bad")) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(FAtlasManager::Shared().Pages().size(), pages);
    }
    // Two of the refused texts define "a"; a load that added elements before finding the fault
    // would leave it behind.
    EXPECT_FALSE(FAtlasManager::Shared().DoesContainElementWithName("a"));
}

TEST_F(Atlas, FontGlyphsLieWithinTheirSheetElement) {
    const char* fnt =
        "info face=\"x y\" size=32\n"
        "common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1\n"
        "char id=65 x=8 y=4 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0\n"
        "char id=48 x=20 y=4 width=10 height=20 xoffset=1 yoffset=5 xadvance=12 page=0\n"
        "char id=49 x=32 y=4 width=6 height=20 xoffset=1 yoffset=5 xadvance=8 page=0\n"
        "kerning first=65 second=48 amount=-2\n";
    // Needs the "sheet" element that SetUp loaded: 64 × 32 pixels at (0, 40) on the page.
    ASSERT_TRUE(FAtlasManager::Shared().LoadFontFromText("f", "sheet", fnt));
    FFont* font = FAtlasManager::Shared().GetFontWithName("f");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->LineHeight(), 40);
    const FFontChar* a = font->GetChar('A');
    ASSERT_NE(a, nullptr);
    // Glyph positions count from the sheet's corner, so x is 0 + 8 and y is 40 + 4, each divided
    // by the page's size.
    EXPECT_EQ(a->uv[0], FVector2(8 / 200.0f, 44 / 100.0f));  // the sheet starts at y 40
    // The kerning line names the characters by code: 65 is 'A' and 48 is '0'.
    EXPECT_EQ(font->GetKerning('A', '0'), -2);
    EXPECT_EQ(font->GetChar('Z'), nullptr);
    // Gives '1', loaded with an advance of 8, the 12 of '0', so that both digits take the same
    // room.
    font->SetAdvance('1', font->GetChar('0')->advance);
    EXPECT_EQ(font->GetChar('1')->advance, 12);

    LogCapture log;
    EXPECT_FALSE(FAtlasManager::Shared().LoadFontFromText("g", "no_sheet", fnt));
    EXPECT_FALSE(FAtlasManager::Shared().LoadFontFromText("h", "sheet", "char id=65 x=0\n"));
    // This glyph would reach from x 60 to 70 on a sheet 64 wide.
    EXPECT_FALSE(FAtlasManager::Shared().LoadFontFromText(
        "i", "sheet", "common lineHeight=40\nchar id=65 x=60 y=0 width=10 height=10\n"));
    // One line for each of the three refusals: an unknown sheet, a text with no common line, and a
    // glyph that leaves its sheet.
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace tavix

namespace tavix {
namespace {

// Elements belong to the manager and keep their address through Clear, so a sprite may go on
// holding a plain pointer. Clear blanks an element and a later load of the same name fills it
// again. Freeing elements in Clear would leave such sprites with dangling pointers.
TEST(AtlasReload, HandedOutPointersSurviveClearAndAReloadRefillsThem) {
    auto& manager = FAtlasManager::Shared();
    manager.Clear();
    ASSERT_TRUE(manager.LoadAtlasFromText(ATLAS, "dir", "first"));
    const FAtlasElement* plain = manager.FindElement("plain");
    FSprite sprite(plain);
    manager.Clear();
    // Still a valid object, with nothing to draw.
    FDrawList list;
    sprite.Draw(list, FMatrix{}, 1);
    // Either no quad is drawn or each has equal opposite corners and so covers no area.
    for (const auto& q : list.quads)
        EXPECT_EQ(q.corners[0], q.corners[2]);
    // The same name loaded again fills the very object the sprite holds.
    std::string moved = ATLAS;
    // The first match is the "frame" of "plain"; its "spriteSourceSize" contains the same text but
    // comes later and stays as it is.
    const std::string from = "\"x\": 0, \"y\": 0, \"w\": 40";
    moved.replace(moved.find(from), from.size(), "\"x\": 8, \"y\": 0, \"w\": 40");
    ASSERT_TRUE(manager.LoadAtlasFromText(moved, "dir", "second"));
    // Compares addresses, not contents: the reload must reuse the object. The values below are
    // then read through the pointer obtained before Clear.
    EXPECT_EQ(manager.FindElement("plain"), plain);
    EXPECT_EQ(plain->frameX, 8);
    EXPECT_EQ(plain->frameWidth, 40);
    manager.Clear();
}

}  // namespace
}  // namespace tavix
