/*
 * Builds styles as plain values in two layers: the names of the common controls first, then the
 * colours, fonts and browser pictures of the default look on top. DEFAULT hands out one shared,
 * unchanging instance of the result.
 */
#include "widgets/Style.h"

namespace tavix {

// Each call returns a fresh record, so a caller can fill in the rest without touching anyone
// else's style.
Style Style::WithCommonControlElements() {
    Style s;
    s.radioElementName = "radio_button";
    s.radioSelectedElementName = "radio_button_selected";
    s.arrowUpElementName = "arrow_up";
    s.arrowRightElementName = "arrow_right";
    s.arrowDownElementName = "arrow_down";
    s.arrowLeftElementName = "arrow_left";
    s.sliderBackgroundElementName = "slider_background";
    s.sliderBarElementName = "slider_bar";
    s.sliderEndCapLeftElementName = "slider_end_cap_left";
    s.sliderEndCapRightElementName = "slider_end_cap_right";
    s.maximizeElementName = "maximize";
    s.minimizeElementName = "minimize";
    s.backElementName = "arrow_back";
    s.homeElementName = "home";
    return s;
}

namespace {
// Fields not set here keep their empty values, among them the text colours and the pressed
// variants of the page arrows and page indicators.
Style MakeDefaultStyle() {
    Style s = Style::WithCommonControlElements();
    s.color = FColor(0.4f, 0.3f, 0.2f, 1);
    s.pressedColor = FColor(1, 0.75f, 0.5f, 1);
    s.backgroundColor = FColor(0.5f, 0.5f, 0.5f, 0.4f);
    s.backgroundPressedColor = FColor(0.9f, 0.9f, 0.9f, 0.6f);
    s.buttonBackgroundElementName = "option_button";
    s.tickElementName = "tick";
    s.crossElementName = "cross";
    s.fontNameNormal = "Arial_46_normal";
    s.fontNameBold = "Arial_46_bold";
    s.fontNameItalic = "Arial_46_italic";
    s.fontNameBoldItalic = "Arial_46_bolditalic";
    s.defaultLabelScale = 1;
    s.defaultBrowserTextScale = 1;
    s.browserPreviousPageElementName = "arrow_left";
    s.browserNextPageElementName = "arrow_right";
    // The centre, left and right indicators share the same two pictures, so only the current page
    // stands out; it uses the pressed radio button.
    s.browserPageIndicatorElementName = "radio_button";
    s.browserPageIndicatorCurrentElementName = "radio_button_pressed";
    s.browserPageIndicatorCentreElementName = "radio_button";
    s.browserPageIndicatorCentreCurrentElementName = "radio_button_pressed";
    s.browserPageIndicatorCentreLeftElementName = "radio_button";
    s.browserPageIndicatorCentreRightElementName = "radio_button";
    s.browserPageIndicatorCentreCurrentLeftElementName = "radio_button_pressed";
    s.browserPageIndicatorCentreCurrentRightElementName = "radio_button_pressed";
    return s;
}
}  // namespace

const Style& Style::DEFAULT() {
    // Built on the first call, which C++ makes safe across threads, and kept until the program
    // ends, so callers may hold on to the reference.
    static const Style style = MakeDefaultStyle();
    return style;
}

}  // namespace tavix
