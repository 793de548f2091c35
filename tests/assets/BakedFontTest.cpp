// The baked pixel font: full printable ASCII, even digits, real descenders, one clean load.
#include <gtest/gtest.h>

#include "platform/scene/FAtlasManager.h"
#include "platform/storage/Resources.h"
#include "platform/util/Log.h"
#include "support/TestPaths.h"

namespace tavix {
namespace {

class BakedFont : public ::testing::Test {
  protected:
    // The atlases go in before the font, whose glyph sheet, visitor2, is one of their elements. A
    // failed step ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        FAtlasManager::Shared().Clear();
        Resources resources(test::BakedAssetsDir());
        LogCapture log;
        ASSERT_TRUE(FAtlasManager::Shared().LoadAtlas(resources, "Atlases/1_main"));
        ASSERT_TRUE(FAtlasManager::Shared().LoadAtlas(resources, "Atlases/2_bg"));
        ASSERT_TRUE(FAtlasManager::Shared().LoadFont(resources, "visitor2", "visitor2",
                                                     "Atlases/visitor2"));
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        font = FAtlasManager::Shared().GetFontWithName("visitor2");
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { FAtlasManager::Shared().Clear(); }
    // Borrowed from the shared manager, fetched anew for each test and not to be used after
    // TearDown clears it.
    FFont* font = nullptr;
};

TEST_F(BakedFont, CoversPrintableAscii) {
    // Both ends count: 95 codes from the space to the tilde.
    for (int c = 32; c <= 126; ++c) {
        const FFontChar* ch = font->GetChar(c);
        ASSERT_NE(ch, nullptr) << "char " << c;
        EXPECT_GT(ch->advance, 0) << "char " << c;
        // The space draws nothing, so only its advance matters.
        if (c != ' ') {
            EXPECT_GT(ch->width, 0) << "char " << static_cast<char>(c);
            EXPECT_GT(ch->height, 0) << "char " << static_cast<char>(c);
        }
    }
}

TEST_F(BakedFont, DigitsShareOneAdvance) {
    // Exact equality with the zero: a number keeps its width while its digits change but not how
    // many there are.
    const float zero = font->GetChar('0')->advance;
    for (int c = '1'; c <= '9'; ++c)
        EXPECT_EQ(font->GetChar(c)->advance, zero) << static_cast<char>(c);
}

TEST_F(BakedFont, LineLayoutAndDescenders) {
    EXPECT_GE(font->LineHeight(), 36);
    EXPECT_LE(font->LineHeight(), 44);
    EXPECT_GT(font->Base(), 0);
    EXPECT_LT(font->Base(), font->LineHeight());
    // Capitals and digits sit on the baseline; descenders and the comma hang below it.
    for (char c : std::string("AHMZ0189")) {
        // Offsets run downwards from the top of the line, so offsetY + height is the glyph's lower
        // edge.
        const FFontChar* ch = font->GetChar(c);
        EXPECT_FLOAT_EQ(ch->offsetY + ch->height, font->Base()) << c;
    }
    for (char c : std::string("gjpqy,;")) {
        // The lower edge must pass the baseline yet stay within the line, or it would reach into
        // the next one.
        const FFontChar* ch = font->GetChar(c);
        EXPECT_GT(ch->offsetY + ch->height, font->Base()) << c;
        EXPECT_LE(ch->offsetY + ch->height, font->LineHeight()) << c;
    }
    // Lower case is shorter than upper case.
    EXPECT_GT(font->GetChar('a')->offsetY, font->GetChar('A')->offsetY);
}

TEST_F(BakedFont, GlyphsAreDistinct) {
    // Two characters drawn from the same sheet pixels would mean a broken glyph table.
    for (int a = 33; a <= 126; ++a)
        for (int b = a + 1; b <= 126; ++b) {
            // Only a glyph's corner on the sheet is compared, and both coordinates must match to
            // fail, since glyphs in one row may share their y. The space is left out, having no
            // pixels.
            const FFontChar* ca = font->GetChar(a);
            const FFontChar* cb = font->GetChar(b);
            EXPECT_FALSE(ca->x == cb->x && ca->y == cb->y)
                << static_cast<char>(a) << static_cast<char>(b);
        }
}

}  // namespace
}  // namespace tavix
