/*
 * Tests the floating words that rise and fade, such as a "+25", from AddWord to their removal. The
 * first test uses the shared manager with the game's own style, which the fixture empties
 * beforehand; the others build a manager from a given style to check reuse and the choice of font.
 * A word is an FLabelParticle, so the tests cast the live particles to reach the label's text,
 * font and alpha.
 */
#include <gtest/gtest.h>

#include "effects/TavixWordParticleManager.h"
#include "effects/WordParticleManager.h"
#include "support/TestAtlas.h"

namespace tavix {
namespace {

class WordParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetTestAtlases();
        test::LoadTestFont("Arial_46_bold");
        TavixWordParticleManager::INSTANCE()->RetireAllParticles();
    }
};

TEST_F(WordParticleTest, WordRisesAHundredUnitsAndFadesOverItsSecondSecond) {
    auto& words = TavixWordParticleManager::INSTANCE();
    EXPECT_EQ(words->GetMaxParticleCount(), 10);
    words->AddWord(10, -20, "+25");
    ASSERT_EQ(words->GetLiveParticleCount(), 1);
    auto word = std::static_pointer_cast<FLabelParticle>(words->GetLiveParticles()[0]);
    EXPECT_EQ(word->GetLabel()->GetText(), "+25");
    EXPECT_EQ(word->GetLabel()->GetFontName(), "visitor2");
    EXPECT_FLOAT_EQ(word->GetContainer()->GetScale(), 1.5f);  // the game style's label scale
    EXPECT_EQ(words->GetChildCount(), 1);
    // Steps of 1/8 s add up exactly: the word is still alive at exactly 2 s.
    for (int i = 0; i < 12; ++i)
        words->Update(0.125f);
    // Twelve steps make 1.5 s, halfway through the fade that runs from 1 s to 2 s.
    EXPECT_FLOAT_EQ(word->GetLabel()->GetAlpha(), 0.5f);
    for (int i = 0; i < 4; ++i)
        words->Update(0.125f);
    // The word rises from -20 to 80 in its 2 s, which is 50 units per second.
    EXPECT_NEAR(word->GetContainer()->GetY(), 80, 1e-3f);
    EXPECT_NEAR(word->GetContainer()->GetX(), 10, 1e-3f);
    words->Update(0.01f);
    EXPECT_EQ(words->GetLiveParticleCount(), 0);
    EXPECT_EQ(words->GetChildCount(), 0);
}

TEST_F(WordParticleTest, AReusedWordShowsItsNewTextAtOnceAndOpaque) {
    WordParticleManager words(Style::DEFAULT());
    // Ten words fill the pool, so the next AddWord has to recycle the oldest.
    for (int i = 0; i < 10; ++i)
        words.AddWord(0, 0, "w" + std::to_string(i), 1);
    auto oldest = std::static_pointer_cast<FLabelParticle>(words.GetLiveParticles()[0]);
    EXPECT_EQ(oldest->GetLabel()->GetFontName(), "Arial_46_bold");
    // At 1.9 s the words are nearly transparent, so a reused label that kept its old alpha would
    // be noticed below.
    words.Update(1.9f);
    EXPECT_LT(oldest->GetLabel()->GetAlpha(), 0.2f);
    words.AddWord(5, 5, "again", 0.5f, {10, 0}, 1);
    EXPECT_EQ(words.GetLiveParticleCount(), 10);
    EXPECT_EQ(words.GetLiveParticles().back(), oldest);
    EXPECT_EQ(oldest->GetLabel()->GetText(), "again");
    EXPECT_EQ(oldest->GetLabel()->GetAlpha(), 1);
    EXPECT_FLOAT_EQ(oldest->GetContainer()->GetScale(), 0.5f);
    words.Update(0.5f);
    // In half a second x goes from 5 to 10, half of the 10 passed in.
    EXPECT_NEAR(oldest->GetContainer()->GetX(), 10, 1e-4f);
    // The others, now 2.4 s old, are gone.
    EXPECT_EQ(words.GetLiveParticleCount(), 1);
}

TEST_F(WordParticleTest, AStyleWithoutABoldFontFallsBackToTheDefaultOne) {
    // A default-constructed Style names no bold font of its own; the label must still end up with
    // one, here the font loaded in SetUp.
    WordParticleManager words{Style()};
    words.AddWord(0, 0, "x", 1);
    auto word = std::static_pointer_cast<FLabelParticle>(words.GetLiveParticles()[0]);
    EXPECT_EQ(word->GetLabel()->GetFontName(), Style::DEFAULT().fontNameBold);
}

}  // namespace
}  // namespace tavix
