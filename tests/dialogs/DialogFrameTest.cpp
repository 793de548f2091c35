/*
 * Opens the game's dialogs in a running game and checks their frame: unfolding and folding, what
 * happens to touches meanwhile, the page controls, line spacing and what is left after closing.
 * Most tests open a dialog by its id through the fixture, act on it with taps at real screen
 * positions, and let game time pass so that the animations can finish. A dialog counts as closed
 * for the game as soon as it starts to fold, but leaves its layer only when the fold is over, so
 * the tests wait before they look for leftovers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UIConstants.h"
#include "browser/CheckboxPagelet.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/TavixSinglePageBrowser.h"
#include "levels/Levels.h"
#include "persistence/Preferences.h"
#include "support/DialogFixture.h"
#include "widgets/ChangeColorButton.h"

namespace tavix::test {
namespace {

struct DialogCase {
    DialogId id;
    std::string title;
};

// Built at the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<DialogCase>& AllDialogs() {
    static const std::vector<DialogCase> cases = {
        {DialogId::MAIN_MENU, "MAIN MENU"}, {DialogId::INSTRUCTIONS, "INSTRUCTIONS"},
        {DialogId::CREDITS, "CREDITS"},     {DialogId::OPTIONS, "OPTIONS"},
        {DialogId::PAUSE_MENU, "PAUSED"},   {DialogId::NEW_HIGHSCORE, "NEW HIGHSCORE!"},
    };
    return cases;
}

TEST_F(DialogTest, EveryDialogOpensWithItsDocumentAndClosesByItsButtonLeavingNothingBehind) {
    Behaviour().currentLevel = Levels::GetLevelByName("NORMAL");  // a game just played
    for (const DialogCase& c : AllDialogs()) {
        SCOPED_TRACE(c.title);
        // Both numbers are taken before opening, so that the checks below see only what this one
        // dialog added.
        const size_t handlersBefore = FrameHandlers();
        const size_t linesBefore = game->LogLines().size();
        auto dialog = Open(c.id);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetContainer(), Behaviour().GetDialogLayer().get());
        // The fixture's Open gives back a dialog that has finished unfolding.
        EXPECT_FLOAT_EQ(dialog->GetScaleY(), 1);
        EXPECT_FLOAT_EQ(dialog->GetAlpha(), 1);
        EXPECT_FLOAT_EQ(dialog->GetY(), 12);
        EXPECT_TRUE(game->IsTextVisible(c.title));
        // The document was found, read and laid out without a complaint.
        EXPECT_GE(dialog->GetContentBrowser()->GetPageCount(), 1);
        // (The includes that word a document for the device say what they bring in.)
        for (size_t i = linesBefore; i < game->LogLines().size(); ++i) {
            // Any line beyond these two kinds counts as a complaint. The failure is added without
            // stopping, so one run reports all the bad lines of a dialog.
            const std::string& line = game->LogLines()[i];
            if (line.starts_with("creating Include 'DeviceInclude'") ||
                line.starts_with("raw content from include = ")) {
                continue;
            }
            ADD_FAILURE() << "log: " << line;
        }

        TapButton(*dialog->GetCloseButton());
        EXPECT_FALSE(Behaviour().IsDialogOpen());
        // The game already sees no open dialog, but the panel is still folding and needs this time
        // to leave its layer.
        game->RunSeconds(0.4f);
        // The test's own pointer keeps the dialog alive, so it can still be asked about its state
        // after it has gone from the screen.
        EXPECT_EQ(dialog->GetContainer(), nullptr);
        EXPECT_FALSE(dialog->GetTitleLabel()->IsOnStage());
        // Its pagelets have stopped: the frame's work is what it was before it opened.
        EXPECT_EQ(FrameHandlers(), handlersBefore);
        EXPECT_EQ(dialog->GetContentBrowser()->GetPageletRegistry().Count(), 0u);
    }
}

// Forty rounds make even a small leak per opening visible in the number of frame handlers. The
// weak pointer checks the other side: once the first dialog has closed, nothing may keep it alive.
TEST_F(DialogTest, OpeningTheMainMenuOverAndOverLeavesNoPageletRunning) {
    const size_t handlersBefore = FrameHandlers();
    std::weak_ptr<TavixDialog> first;
    for (int i = 0; i < 40; ++i) {
        auto dialog = Open(DialogId::MAIN_MENU);
        // A shared pointer here would itself keep the dialog alive and spoil the check at the end.
        if (i == 0) first = dialog;
        Behaviour().ShowDialog(DialogId::NONE);
        game->RunSeconds(0.3f);
    }
    EXPECT_EQ(FrameHandlers(), handlersBefore);
    EXPECT_TRUE(first.expired());
}

TEST_F(DialogTest, ClosingDuringTheOpeningFoldsFromWhereItStood) {
    // Shown directly and not through Open, which would wait until the dialog stood fully open.
    Behaviour().ShowDialog(DialogId::CREDITS);
    game->RunSeconds(0.1f);
    auto dialog = Current();
    ASSERT_TRUE(dialog);
    // The bounds are wide because only "somewhere in between" matters; the exact height depends on
    // the frame steps and the easing.
    const float halfOpen = dialog->GetScaleY();
    EXPECT_GT(halfOpen, 0.1f);
    EXPECT_LT(halfOpen, 0.95f);
    Behaviour().ShowDialog(DialogId::NONE);
    EXPECT_FLOAT_EQ(dialog->GetScaleY(), halfOpen);  // stopped, not jumped to either end
    // One frame is enough to tell: if the opening still ran beside the folding, the panel could
    // grow or stand still.
    game->Frame();
    EXPECT_LT(dialog->GetScaleY(), halfOpen);  // the opening no longer pulls it up
    game->RunSeconds(0.3f);
    EXPECT_EQ(dialog->GetContainer(), nullptr);
}

TEST_F(DialogTest, ATouchOnThePanelIsSwallowedAndOneOffItIsNot) {
    auto dialog = Open(DialogId::CREDITS);
    ASSERT_TRUE(dialog);
    // A button of the screen below, under an empty part of the panel; the backdrop is out of
    // the way so that only the dialog stands between them.
    Behaviour().GetDialogLayerBackgroundButton()->SetVisible(false);
    auto below =
        std::make_shared<ChangeColorButton>("blank_200x200", FColor::White(), FColor::White());
    below->SetPosition(-150, 217);
    // It goes on the screen layer, behind the dialog, and can get a tap only if the dialog lets it
    // through.
    Behaviour().GetScreenLayer()->AddChild(below);
    int released = 0;
    below->SignalRelease.Connect([&](Button&) { ++released; });

    game->Tap({-150, 217});  // on the panel's title strip, away from every control
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(Behaviour().IsDialogOpen());

    // The same button moved beside the panel takes its tap.
    below->SetPosition(236, -200);
    // The second tap shows that the button works at all. Without it, the first check would also
    // pass for a button that never hears anything.
    game->Tap({232, -200});
    EXPECT_EQ(released, 1);
}

// The options stay on the stage while they fold, so their buttons could still be hit. Both the
// stored setting and the tick are compared, as either could change without the other.
TEST_F(DialogTest, AFoldingDialogTakesNoTouches) {
    auto dialog = Open(DialogId::OPTIONS);
    ASSERT_TRUE(dialog);
    auto mute = Pagelet<CheckboxPagelet>(*dialog, "muteSound");
    ASSERT_TRUE(mute);
    // Read, not assumed, so the test holds whatever the setting was before.
    const bool muted = Preferences::IsMuteSound();
    Behaviour().ShowDialog(DialogId::NONE);
    EXPECT_TRUE(dialog->IsHiding());
    TapButton(*mute->GetButton());
    EXPECT_EQ(Preferences::IsMuteSound(), muted);
    EXPECT_EQ(mute->IsTicked(), muted);
    // The refusal also covers the panel itself: it no longer claims a touch while it is on its way
    // out.
    EXPECT_FALSE(dialog->HandleSingleTouchBegan(FTouch{}));
}

// The tap is split around the start of the fold: pressed while the dialog is open, released when
// it is closing. Refusing new touches would not be enough here; the one already held has to be
// dropped as well.
TEST_F(DialogTest, AFingerHeldOnAButtonWhenTheDialogStartsToFoldIsNotHeard) {
    auto dialog = Open(DialogId::OPTIONS);
    auto mute = Pagelet<CheckboxPagelet>(*dialog, "muteSound");
    ASSERT_TRUE(mute);
    const bool ticked = mute->IsTicked();
    // Worked out before the fold starts, because the button moves with the shrinking panel.
    const FVector2 at = game->DesignPositionOf(*mute->GetButton()->GetBackgroundSprite());
    game->Press(at);
    Behaviour().ShowDialog(DialogId::NONE);
    game->Release(at);
    EXPECT_EQ(mute->IsTicked(), ticked);
}

TEST_F(DialogTest, OnePageDocumentsShowNoPageControlsAndLongOnesShowOneDotPerPage) {
    auto menu = Open(DialogId::MAIN_MENU);
    ASSERT_TRUE(menu);
    auto browser = menu->GetContentBrowser();
    EXPECT_EQ(browser->GetPageCount(), 1);
    EXPECT_TRUE(browser->GetPageIndicatorButtons().empty());
    EXPECT_FALSE(browser->GetNextPageButton()->IsVisible());
    EXPECT_FALSE(browser->GetPreviousPageButton()->IsVisible());

    auto help = Open(DialogId::INSTRUCTIONS);
    ASSERT_TRUE(help);
    browser = help->GetContentBrowser();
    const int pages = browser->GetPageCount();
    // The spacing check below reads the first two dots, so the page count is asserted before them.
    ASSERT_GE(pages, 4);
    ASSERT_EQ(static_cast<int>(browser->GetPageIndicatorButtons().size()), pages);
    EXPECT_FALSE(browser->GetPreviousPageButton()->IsVisible());
    EXPECT_TRUE(browser->GetNextPageButton()->IsVisible());
    // One row along the bottom band, evenly spaced, inside the browser.
    const float a = browser->GetPageIndicatorAreaHeight();
    const auto& dots = browser->GetPageIndicatorButtons();
    for (const auto& dot : dots) {
        // Heights are measured from the browser's centre, so the bottom edge is at minus half its
        // height and the middle of the band is half a band above that.
        EXPECT_FLOAT_EQ(dot->GetY(), a / 2 - browser->GetHeight() / 2);
        EXPECT_GT(dot->GetX(), -browser->GetWidth() / 2);
        EXPECT_LT(dot->GetX(), browser->GetWidth() / 2);
    }
    const float spacing = dots[1]->GetX() - dots[0]->GetX();
    EXPECT_GT(spacing, 0);
    // The last dot has to be as far from the first as that many equal gaps: five pages make four
    // gaps.
    EXPECT_NEAR(dots.back()->GetX() - dots.front()->GetX(), spacing * (pages - 1), 0.01f);

    // The next-page button turns the page; the last page hides it.
    for (int i = 1; i < pages; ++i) {
        TapButton(*browser->GetNextPageButton());
        EXPECT_EQ(browser->GetCurrentPageIndex(), i);
    }
    EXPECT_FALSE(browser->GetNextPageButton()->IsVisible());
    EXPECT_TRUE(browser->GetPreviousPageButton()->IsVisible());
}

TEST_F(DialogTest, AFewPageDotsStandTogetherInTheMiddleWithSmallPageButtonsAtTheEnds) {
    auto options = Open(DialogId::OPTIONS);
    ASSERT_TRUE(options);
    auto browser = options->GetContentBrowser();
    const auto& dots = browser->GetPageIndicatorButtons();
    ASSERT_EQ(dots.size(), 5u);
    const float a = browser->GetPageIndicatorAreaHeight();
    // With few pages the dots keep half a band between them instead of spreading over the whole
    // width.
    EXPECT_NEAR(dots[1]->GetX() - dots[0]->GetX(), 0.5f * a, 0.01f);
    // Dots placed evenly about the centre have a first and a last position that cancel out.
    EXPECT_NEAR(dots[0]->GetX() + dots[4]->GetX(), 0, 0.01f);  // centred
    const float w = browser->GetWidth();
    // The page buttons sit 0.3 of a band in from either edge, as mirror images of each other.
    EXPECT_NEAR(browser->GetNextPageButton()->GetX(), w / 2 - 0.3f * a, 0.01f);
    EXPECT_NEAR(browser->GetPreviousPageButton()->GetX(), 0.3f * a - w / 2, 0.01f);
    // Drawn at 0.35 of the band: the button's face is that high.
    const auto& face = browser->GetNextPageButton()->GetBackgroundSprite();
    // The picture's own height times the button's scale is the height at which it is drawn.
    EXPECT_NEAR(face->GetElement()->sourceHeight * browser->GetNextPageButton()->GetScaleY(),
                0.35f * a, 0.01f);
    // The current page's dot shows the current look, the others the plain one.
    EXPECT_EQ(dots[0]->GetBackgroundSprite()->GetElement()->name, "page_indicator_current");
    EXPECT_EQ(dots[1]->GetBackgroundSprite()->GetElement()->name, "page_indicator");
    // A dot leads straight to its page: this one jumps from page 0 to page 2 without passing
    // through page 1.
    TapButton(*dots[2]);
    EXPECT_EQ(browser->GetCurrentPageIndex(), 2);
    EXPECT_EQ(dots[2]->GetBackgroundSprite()->GetElement()->name, "page_indicator_current");
}

TEST_F(DialogTest, TighterLinesThanThePlainBrowser) {
    auto help = Open(DialogId::INSTRUCTIONS);
    ASSERT_TRUE(help);
    // A plain browser with the same style and area serves as the measure, so the test checks the
    // ratio and keeps working if the font or style changes.
    SinglePageBrowser plain(UIConstants::INSTRUCTIONS_DIALOG_STYLE());
    plain.SetSize(420, 460, 0.01f, 0.01f, 0.01f, 0.14f);
    // Needs the style and the size set above, as the break sizes are read right after it.
    plain.CalculateLineBreakSize();
    auto browser = help->GetContentBrowser();
    EXPECT_FLOAT_EQ(browser->GetDefaultLineBreakSize(), plain.GetDefaultLineBreakSize() * 0.85f);
    EXPECT_FLOAT_EQ(browser->GetDefaultParagraphBreakSize(),
                    plain.GetDefaultParagraphBreakSize() * 0.5f);
    // Two sizes of zero would satisfy the ratios above as well.
    EXPECT_GT(browser->GetDefaultLineBreakSize(), 0);
}

// The heading opening a page keeps below the title strip (its lower border 180 above the dialog's
// centre) the gap that the page's paragraphs keep between them.
TEST_F(DialogTest, APagesFirstHeadingKeepsTheParagraphGapBelowTheTitleStrip) {
    const struct {
        DialogId id;
        const char* heading;
    } cases[] = {{DialogId::OPTIONS, "SOUND"}, {DialogId::INSTRUCTIONS, "THE GOAL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        auto dialog = Open(c.id);
        ASSERT_TRUE(dialog);
        const FLabel* label = game->FindLabel(c.heading);
        ASSERT_NE(label, nullptr);
        // The label's top edge is known in the label's own space. It goes through global space
        // into the dialog's, where the strip's border at 180 is measured.
        const float top =
            dialog->GlobalToLocal(label->LocalToGlobal({0, label->GetTextRect().Top()})).y;
        const float gap = dialog->GetContentBrowser()->GetDefaultParagraphBreakSize();
        EXPECT_GT(gap, 0);
        // A tenth of the gap is allowed as slack: with a gap of 20, the heading's top may stand at
        // 162 or lower.
        EXPECT_LE(top, 180 - gap * 0.9f);
        TapButton(*dialog->GetCloseButton());
        // Lets the old dialog leave before the next case looks for a heading by its text.
        game->RunSeconds(0.4f);
    }
}

TEST_F(DialogTest, ADialogWithoutADocumentIsOnlyItsFrame) {
    // Made by hand, not through the game's own ShowDialog, so the test also has to show and hide
    // it itself.
    auto dialog = std::make_shared<TavixDialog>("EMPTY", "");
    EXPECT_EQ(dialog->GetContentBrowser()->GetPageCount(), 0);
    dialog->SetScale(1);
    EXPECT_FLOAT_EQ(dialog->GetScaleX(), 1);
    dialog->Show(*Behaviour().GetDialogLayer());
    game->RunSeconds(0.4f);
    EXPECT_TRUE(game->IsTextVisible("EMPTY"));
    EXPECT_TRUE(game->FindSprite("dialog"));
    EXPECT_TRUE(game->FindSprite("button_icon_cancel"));
    // Without a parent a framed dialog does not show itself anywhere.
    auto other = std::make_shared<TavixDialog>("OTHER", "");
    // A call without a layer is allowed and leaves the dialog off the stage.
    other->Show();
    EXPECT_EQ(other->GetContainer(), nullptr);
    dialog->Hide();
    // Time for the fold to finish before the test ends.
    game->RunSeconds(0.4f);
}

TEST_F(DialogTest, CreditsShowTheVersion) {
    auto credits = std::dynamic_pointer_cast<CreditsDialog>(Open(DialogId::CREDITS));
    ASSERT_TRUE(credits);
    // Put together from the game's own constant, so a new version number needs no change here.
    EXPECT_TRUE(game->IsTextVisible(std::string("VERSION: ") + TavixBehaviour::VERSION + " free"));
    EXPECT_FLOAT_EQ(credits->GetVersionLabel()->GetY(), -220);
}

}  // namespace
}  // namespace tavix::test
