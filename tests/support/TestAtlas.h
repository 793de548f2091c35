#pragma once
// Small synthetic atlases and a font for tests that need pictures by name without the baker.
#include <string>
#include <vector>

namespace tavix::test {

struct TestElement {
    std::string name;
    int width;
    int height;
};

// The TexturePacker text of an atlas of plain elements packed in rows on one 4096² page.
std::string TestAtlasJson(const std::vector<TestElement>& elements, const std::string& image);

// Loads an atlas of plain elements into the shared atlas manager (elements already there
// are kept). Returns false if the atlas did not load.
bool LoadTestAtlas(const std::vector<TestElement>& elements);

// Loads the font fontName (default "visitor2") with a fixed-pitch ASCII glyph set: line
// height 40, glyphs 20 × 28 below a 6-unit top gap, advance 22; g, j, p, q, y reach 8 units
// lower and "," and ";" 6 lower.
bool LoadTestFont(const std::string& fontName = "visitor2");

// Clears the shared atlas manager, then loads the elements and the test font.
void ResetTestAtlases(const std::vector<TestElement>& elements = {});

}  // namespace tavix::test
