#pragma once
// The look handed to the document browser, its pagelets, the dialogs and the particle
// managers: four fonts, the control colours and the atlas element names of every control.
#include <string>

#include "platform/util/FMath.h"

namespace tavix {

// A plain record of fonts, colours and element names; an empty name means "none".
struct Style {
    // Every field empty: colours all zero, names empty, scales 0.
    Style() = default;
    Style(const Style&) = default;
    Style& operator=(const Style&) = default;
    bool operator==(const Style&) const = default;

    // The browser's own look, used when nobody hands it another.
    static const Style& DEFAULT();
    // Empty but for the radio button, arrow, slider, maximize, minimize, back and home element
    // names, which the browser's look and the game's draw from the same pictures.
    static Style WithCommonControlElements();

    FColor color = FColor::Clear();
    FColor pressedColor = FColor::Clear();
    FColor backgroundColor = FColor::Clear();
    FColor backgroundPressedColor = FColor::Clear();
    // Kept in the record; nothing reads them.
    FColor textColor = FColor::Clear();
    FColor textDisabledColor = FColor::Clear();

    std::string buttonBackgroundElementName;
    std::string tickElementName;
    std::string crossElementName;
    std::string radioElementName;
    std::string radioSelectedElementName;
    std::string arrowUpElementName;
    std::string arrowRightElementName;
    std::string arrowDownElementName;
    std::string arrowLeftElementName;
    std::string sliderBackgroundElementName;
    std::string sliderBarElementName;
    std::string sliderEndCapLeftElementName;
    std::string sliderEndCapRightElementName;
    std::string maximizeElementName;
    std::string minimizeElementName;
    std::string backElementName;
    std::string homeElementName;

    std::string fontNameNormal;
    std::string fontNameBold;
    std::string fontNameItalic;
    std::string fontNameBoldItalic;

    float defaultLabelScale = 0;
    float defaultBrowserTextScale = 0;

    std::string browserPreviousPageElementName;
    std::string browserNextPageElementName;
    std::string browserPreviousPagePressedElementName;
    std::string browserNextPagePressedElementName;
    std::string browserPageIndicatorElementName;
    std::string browserPageIndicatorCurrentElementName;
    std::string browserPageIndicatorPressedElementName;
    std::string browserPageIndicatorCurrentPressedElementName;
    std::string browserPageIndicatorCentreElementName;
    std::string browserPageIndicatorCentreCurrentElementName;
    std::string browserPageIndicatorCentrePressedElementName;
    std::string browserPageIndicatorCentreCurrentPressedElementName;
    std::string browserPageIndicatorCentreLeftElementName;
    std::string browserPageIndicatorCentreRightElementName;
    std::string browserPageIndicatorCentreCurrentLeftElementName;
    std::string browserPageIndicatorCentreCurrentRightElementName;
};

}  // namespace tavix
