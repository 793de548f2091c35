/*
 * Writes atlas and font descriptions as text and feeds them to the shared atlas manager, so no
 * picture files are created. The font needs its sheet as an atlas element, so the sheet is loaded
 * before the font text that refers to it.
 */
#include "support/TestAtlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/FAtlasManager.h"

namespace tavix::test {

namespace {
// Gives each atlas its own image name; it isn't reset when the manager is cleared.
int g_atlasCounter = 0;
}

std::string TestAtlasJson(const std::vector<TestElement>& elements, const std::string& image) {
    nlohmann::json frames = nlohmann::json::object();
    int x = 0, y = 0, rowHeight = 0;
    const int pageSize = 4096;
    for (const auto& e : elements) {
        // Starts a new row when the element would cross the right edge. Elements 100 wide advance
        // by 102, so 40 fit in a row, the last ending at 4078.
        if (x + e.width > pageSize) {
            x = 0;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        // A repeated name replaces the earlier frame, though both take up space.
        frames[e.name + ".png"] = {
            {"frame", {{"x", x}, {"y", y}, {"w", e.width}, {"h", e.height}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", e.width}, {"h", e.height}}},
            {"sourceSize", {{"w", e.width}, {"h", e.height}}}};
        x += e.width + 2;
        rowHeight = std::max(rowHeight, e.height);
    }
    nlohmann::json atlas = {
        {"frames", frames},
        {"meta", {{"image", image}, {"size", {{"w", pageSize}, {"h", pageSize}}}}}};
    return atlas.dump(1);
}

bool LoadTestAtlas(const std::vector<TestElement>& elements) {
    std::string image = "test_atlas_" + std::to_string(++g_atlasCounter) + ".png";
    return FAtlasManager::Shared().LoadAtlasFromText(TestAtlasJson(elements, image), ".",
                                                     "test atlas");
}

bool LoadTestFont(const std::string& fontName) {
    const std::string sheet = fontName + "_test_sheet";
    // The sheet is added once per font name until the manager is cleared. Its 384 × 264 size must
    // match scaleW and scaleH below.
    if (!FAtlasManager::Shared().DoesContainElementWithName(sheet)) {
        if (!LoadTestAtlas({{sheet, 16 * 24, 6 * 44}})) return false;
    }
    std::ostringstream fnt;
    fnt << "info face=\"test\" size=32\n";
    fnt << "common lineHeight=40 base=34 scaleW=384 scaleH=264 pages=1\n";
    fnt << "page id=0 file=\"test.png\"\n";
    fnt << "chars count=95\n";
    for (int c = 32; c < 127; ++c) {
        int index = c - 32;
        // Cells are 24 × 44, 16 to a row: "A" is 65, so index 33, column 1, row 2, at (24, 88).
        int gx = (index % 16) * 24, gy = (index / 16) * 44;
        int h = 28;
        std::string s(1, static_cast<char>(c));
        if (std::string("gjpqy").find(static_cast<char>(c)) != std::string::npos) h = 36;
        if (c == ',' || c == ';') h = 34;
        // The space has no picture but still advances 22.
        int w = c == ' ' ? 0 : 20;
        fnt << "char id=" << c << " x=" << gx << " y=" << gy << " width=" << w
            << " height=" << (c == ' ' ? 0 : h)
            << " xoffset=1 yoffset=6 xadvance=22 page=0 chnl=15\n";
    }
    return FAtlasManager::Shared().LoadFontFromText(fontName, sheet, fnt.str());
}

void ResetTestAtlases(const std::vector<TestElement>& elements) {
    // Clearing also drops the font's sheet, so the font is loaded again afterwards.
    FAtlasManager::Shared().Clear();
    if (!elements.empty()) LoadTestAtlas(elements);
    LoadTestFont();
}

}  // namespace tavix::test
