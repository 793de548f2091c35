// The generic controls: checkbox, radio group and slider, through the real touch dispatch;
// and the layered container of the double pages.
#include <gtest/gtest.h>

#include "browser/BrowserFixture.h"
#include "browser/CheckboxPagelet.h"
#include "browser/MultiLayerFContainer.h"
#include "browser/PageletFactory.h"
#include "browser/RadioButtonGroupPagelet.h"
#include "browser/SliderPagelet.h"
#include "platform/util/Log.h"
#include "widgets/ChangeColorButton.h"
#include "widgets/StretchProgressBarFContainer.h"

namespace tavix {
namespace {

using test::BrowserFixture;

// A sprite with no element gives an empty string, so a comparison with an expected name fails with
// readable text instead of dereferencing null.
std::string ElementName(const FSprite& s) {
    return s.GetElement() ? s.GetElement()->name : "";
}

TEST_F(BrowserFixture, CheckboxShowsItsLabelAndFlipsOnRelease) {
    auto box = std::make_shared<CheckboxPagelet>(test::TestStyle());
    box->SetConfigParameter("label", "Sound_effects");
    box->SetConfigParameter("ticked", "true");
    // option_button is 200 × 40.
    EXPECT_FLOAT_EQ(box->GetWidth(), 200);
    EXPECT_FLOAT_EQ(box->GetHeight(), 42);
    // The second Start must build nothing more, so the child count stays at 3.
    box->Start();
    box->Start();
    EXPECT_EQ(box->GetChildCount(), 3);
    EXPECT_EQ(box->GetLabel()->GetText(), "Sound effects");
    EXPECT_EQ(box->GetLabel()->GetFontName(), "tbolditalic");
    // Positions count from the centre of the 200-wide button, whose left edge is at -100: the
    // label's x is 40 in from it, at -60, and the tick sprite's is 20 in, at -80.
    EXPECT_FLOAT_EQ(box->GetLabel()->GetX(), 40 - 100);
    EXPECT_FLOAT_EQ(box->GetTickSprite()->GetX(), 20 - 100);
    EXPECT_FLOAT_EQ(box->GetTickSprite()->GetScaleX(), 2);  // tick 20 high, scaled to 40
    EXPECT_EQ(ElementName(*box->GetTickSprite()), "tick");
    EXPECT_TRUE(box->IsTicked());

    _platform->Stage().AddChild(box);
    Tap({0, 0});
    EXPECT_FALSE(box->IsTicked());
    EXPECT_EQ(ElementName(*box->GetTickSprite()), "cross");
    Tap({0, 0});
    EXPECT_TRUE(box->IsTicked());
    // The checkbox ignores a request to maximize: the flag stays false.
    box->SetMaximized(true);
    EXPECT_FALSE(box->IsMaximized());
    box->RemoveFromContainer();
}

TEST_F(BrowserFixture, CheckboxTickedOnlyByExactTrue) {
    for (const char* value : {"True", "1", "yes", ""}) {
        CheckboxPagelet box(test::TestStyle());
        box.SetConfigParameter("ticked", value);
        box.Start();
        EXPECT_FALSE(box.IsTicked()) << value;
        EXPECT_EQ(ElementName(*box.GetTickSprite()), "cross");
    }
}

TEST_F(BrowserFixture, RadioGroupSizesFromConfigAndSelectsByTouch) {
    auto group = std::make_shared<RadioButtonGroupPagelet>(test::TestStyle());
    group->SetConfigParameter("labels", "A;B;C");
    group->SetConfigParameter("selected", "1");
    // Known before Start, for the layout: 40 × 3 + 2 × 2.
    EXPECT_FLOAT_EQ(group->GetHeight(), 124);
    EXPECT_FLOAT_EQ(group->GetWidth(), 200);
    group->Start();
    ASSERT_EQ(group->GetButtonCount(), 3);
    EXPECT_FLOAT_EQ(group->GetHeight(), 124);
    // Rows are 42 apart, 40 of button and 2 of spacing, and the group is centred on 0. The total
    // of 124 puts the top edge at 62, and half a button below that is 42.
    const float ys[] = {42, 0, -42};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(group->GetButtons()[i]->GetY(), ys[i]);
        EXPECT_FLOAT_EQ(group->GetRadioSprites()[i]->GetY(), ys[i]);
        EXPECT_FLOAT_EQ(group->GetLabels()[i]->GetY(), ys[i]);
        EXPECT_FLOAT_EQ(group->GetLabels()[i]->GetX(), 40 - 100);
        EXPECT_FLOAT_EQ(group->GetRadioSprites()[i]->GetX(), 20 - 100);
    }
    EXPECT_EQ(group->GetLabels()[2]->GetText(), "C");
    EXPECT_EQ(group->GetSelectedIndex(), 1);
    EXPECT_EQ(ElementName(*group->GetRadioSprites()[1]), "radio_button_selected");
    EXPECT_EQ(ElementName(*group->GetRadioSprites()[0]), "radio_button");

    _platform->Stage().AddChild(group);
    // At y -42 the tap falls on the third row, so the selection moves from index 1 to 2 and the
    // old row has to lose its mark.
    Tap({0, -42});
    EXPECT_EQ(group->GetSelectedIndex(), 2);
    EXPECT_EQ(ElementName(*group->GetRadioSprites()[2]), "radio_button_selected");
    EXPECT_EQ(ElementName(*group->GetRadioSprites()[1]), "radio_button");

    // Adding by code grows the group by a button and a spacing.
    group->AddRadioButton("D");
    EXPECT_FLOAT_EQ(group->GetHeight(), 124 + 42);
    // The rows are laid out afresh around the centre: with four the height is 166, so the first
    // button moves up from 42 to 83 - 20 = 63.
    EXPECT_FLOAT_EQ(group->GetButtons()[0]->GetY(), 63);
    // An index outside the choices selects none.
    group->SetSelectedIndex(7);
    for (const auto& s : group->GetRadioSprites())
        EXPECT_EQ(ElementName(*s), "radio_button");
    group->RemoveFromContainer();
}

TEST_F(BrowserFixture, RadioGroupEmptyPiecesAndBadSelection) {
    LogCapture log;
    RadioButtonGroupPagelet group(test::TestStyle());
    // An empty piece between two semicolons still makes a button, so later indices keep their
    // place. A selection that is not a number falls back to index 0 and leaves one log line.
    group.SetConfigParameter("labels", "A;;C");
    group.SetConfigParameter("selected", "x");
    group.Start();
    ASSERT_EQ(group.GetButtonCount(), 3);
    EXPECT_EQ(group.GetLabels()[1]->GetText(), "");
    EXPECT_EQ(group.GetSelectedIndex(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);

    // With no labels there are no rows: the height is 0, and the aspect ratio must then come out
    // as 0, not as infinity or NaN.
    RadioButtonGroupPagelet none(test::TestStyle());
    EXPECT_FLOAT_EQ(none.GetHeight(), 0);
    EXPECT_FLOAT_EQ(none.GetAspectRatio(), 0);
}

// A slider 300 wide: its bar is 210 wide.
Style SliderStyle() {
    Style s = test::TestStyle();
    s.buttonBackgroundElementName = "slider_face";
    return s;
}

TEST_F(BrowserFixture, SliderFollowsTouchesAndArrows) {
    test::LoadTestAtlas({{"slider_face", 300, 40}});
    auto slider = std::make_shared<SliderPagelet>(SliderStyle());
    slider->Start();
    EXPECT_FLOAT_EQ(slider->GetBarWidth(), 210);
    // The arrows sit 20 in from the ends of the face, at -130 and 130, outside the bar, which
    // spans -105 to 105.
    EXPECT_FLOAT_EQ(slider->GetLeftArrowButton()->GetX(), 20 - 150);
    EXPECT_FLOAT_EQ(slider->GetRightArrowButton()->GetX(), 150 - 20);
    _platform->Stage().AddChild(slider);

    // A touch maps to (x + 105) / 210: 52.5 gives 157.5 / 210 = 0.75, and -52.5 gives 0.25.
    // Results past either end are clamped to 0..1.
    Press({52.5f, 0});
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.75f);
    EXPECT_FLOAT_EQ(slider->GetBar()->GetCurrentProportion(), 0.75f);
    Move({-52.5f, 5});
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.25f);
    Move({400, 0});  // dragged beyond the right end
    EXPECT_FLOAT_EQ(slider->GetProportion(), 1);
    Move({-400, 0});
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0);
    Release({-400, 0});

    slider->SetProportion(1);
    Tap({130, 0});  // right arrow at 1 stays at 1
    EXPECT_FLOAT_EQ(slider->GetProportion(), 1);
    // One tap on an arrow is a step of 0.02.
    Tap({-130, 0});
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.98f);

    // Begun on the background beyond the bar's range: taken, but no change.
    Press({107, 0});
    // The bar ends at x 105. Mapped like a touch on the bar, 107 would give 212 / 210, clamped to
    // 1, so an unchanged 0.98 shows that the press was not mapped.
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.98f);
    Release({107, 0});
    // Outside the slider: not taken.
    slider->SetProportion(0.5f);
    // Had this press been taken, the move to 50 would set 155 / 210, about 0.74. A drag needs its
    // press to land on the slider.
    Press({0, 100});
    Move({50, 0});
    Release({50, 0});
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.5f);
    // Invisible: not taken.
    slider->SetVisible(false);
    Press({52.5f, 0});
    Release({52.5f, 0});
    EXPECT_FLOAT_EQ(slider->GetProportion(), 0.5f);
    slider->RemoveFromContainer();
}

TEST_F(BrowserFixture, SliderTrackSpansTheBarsWholeRange) {
    Style s = SliderStyle();
    s.sliderBackgroundElementName = "slider_track";
    s.sliderBarElementName = "slider_fill";
    test::LoadTestAtlas(
        {{"slider_face", 300, 40}, {"slider_track", 32, 24}, {"slider_fill", 32, 24}});
    SliderPagelet slider(s);
    slider.SetProportion(0.25f);
    slider.Start();
    const auto& track = slider.GetBar()->GetBackgroundSprite();
    ASSERT_TRUE(track);
    // The drawn width is the texture's width times the scale: the 32-wide track has to be
    // stretched by 210 / 32 = 6.5625.
    EXPECT_FLOAT_EQ(track->GetTextureRect().width * track->GetScaleX(), 210);
    EXPECT_FLOAT_EQ(track->GetX(), 0);
    const auto& fill = slider.GetBar()->GetSprite();
    EXPECT_FLOAT_EQ(fill->GetTextureRect().width * fill->GetScaleX(), 52.5f);
}

TEST_F(BrowserFixture, SliderClampsAndKeepsItsValueBeforeStart) {
    SliderPagelet slider(test::TestStyle());
    slider.SetProportion(1.7f);
    EXPECT_FLOAT_EQ(slider.GetProportion(), 1);
    slider.SetProportion(-3);
    EXPECT_FLOAT_EQ(slider.GetProportion(), 0);
    // Before Start the slider holds the value itself; Start then passes it on, so the bar shows
    // 0.4 without another SetProportion.
    slider.SetProportion(0.4f);
    slider.Start();
    EXPECT_FLOAT_EQ(slider.GetBar()->GetCurrentProportion(), 0.4f);
}

TEST_F(BrowserFixture, ControlsComeFromTheFactoryIntoTheFlow) {
    EXPECT_NE(std::dynamic_pointer_cast<CheckboxPagelet>(PageletFactory::Create("CheckboxPagelet")),
              nullptr);
    EXPECT_EQ(PageletFactory::Create("checkboxpagelet"), nullptr);
    auto b = MakeBrowser(600, 400,
                         "<pagelet name=\"r\" classname=\"RadioButtonGroupPagelet\" labels=\"A;B\" "
                         "width=\"100\"/><pagelet name=\"s\" classname=\"SliderPagelet\"/>");
    auto radio = std::dynamic_pointer_cast<RadioButtonGroupPagelet>(
        b->GetPageletRegistry().GetEntry("r")->pagelet);
    ASSERT_NE(radio, nullptr);
    // 200 × 82 natural; at width 100 it is 41 high.
    EXPECT_FLOAT_EQ(radio->GetScaleX(), 0.5f);
    // The browser's top edge is at 200, half its height of 400. The group's centre lies 30 plus
    // half its scaled height, 41 / 2, below that, at 149.5.
    EXPECT_FLOAT_EQ(radio->GetY(), 200 - (30 + 20.5f));
    EXPECT_EQ(radio->GetButtonCount(), 2);
    ASSERT_NE(b->GetPageletRegistry().GetEntry("s"), nullptr);
}

TEST(MultiLayerFContainer, LayersByName) {
    MultiLayerFContainer c({"bottom", "top"});
    auto a = std::make_shared<FNode>();
    auto x = std::make_shared<FNode>();
    auto y = std::make_shared<FNode>();
    c.AddChild(a, "top");
    c.AddChild(x, "bottom");
    // Index 0 counts within the named layer, so y is placed before a in top and bottom is left as
    // it was.
    c.AddChildAtIndex(y, 0, "top");
    // A child for an unknown layer is not added, which keeps the count at 3.
    c.AddChild(std::make_shared<FNode>(), "missing");
    EXPECT_EQ(c.GetChildCount(), 3);
    EXPECT_TRUE(c.Contains(a.get()));
    EXPECT_EQ(c.GetLayer("top")->GetChildAt(0).get(), y.get());
    EXPECT_EQ(c.GetLayer("bottom")->GetChildAt(0).get(), x.get());
    FNode stray;
    EXPECT_FALSE(c.Contains(&stray));
    MultiLayerFContainer empty;
    EXPECT_EQ(empty.GetChildCount(), 0);
    c.AddLayer("more");
    // The qualified call counts the base class's own children, which are the layers: bottom, top
    // and more. That it equals the earlier count of 3 nodes is a coincidence.
    EXPECT_EQ(c.FContainer::GetChildCount(), 3);
}

}  // namespace
}  // namespace tavix
