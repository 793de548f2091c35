#pragma once
// A platform with the synthetic font (fixed metrics) under four style font names, a few plain
// elements, and helpers to drive touches and read what a page holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "browser/SinglePageBrowser.h"
#include "platform/Platform.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "support/TestAtlas.h"

namespace tavix::test {

// Font metrics of the synthetic font at scale 1: "W" 28 high, "Wg" 36, "W," 34, "Ty" 36;
// n letters are 22 (n - 1) + 21 wide from the label's left edge.
constexpr float LINE = 1.2f * 36;
inline float TextWidth(size_t letters) {
    return letters == 0 ? 0 : 22.0f * static_cast<float>(letters - 1) + 21;
}

inline Style TestStyle() {
    Style s = Style::DEFAULT();
    s.fontNameNormal = "tnormal";
    s.fontNameBold = "tbold";
    s.fontNameItalic = "titalic";
    s.fontNameBoldItalic = "tbolditalic";
    s.defaultBrowserTextScale = 1;
    s.defaultLabelScale = 1;
    return s;
}

class BrowserFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTestAtlases({{"pic", 50, 40},
                          {"tall", 100, 1000},
                          {"paper", 64, 64},
                          {"shine", 16, 16},
                          {"shadow", 16, 16},
                          {"option_button", 200, 40},
                          {"tick", 20, 20},
                          {"cross", 20, 20},
                          {"radio_button", 30, 30},
                          {"radio_button_selected", 30, 30},
                          {"radio_button_pressed", 30, 30},
                          {"arrow_left", 40, 40},
                          {"arrow_right", 40, 40},
                          {"slider_background", 210, 20},
                          {"slider_bar", 10, 20}});
        for (const char* font : {"tnormal", "tbold", "titalic", "tbolditalic"}) {
            LoadTestFont(font);
        }
        _platform = std::make_unique<Platform>();
        _platform->SetScreenSize(600, 400);
    }
    void TearDown() override {
        _platform.reset();
        ResetTestAtlases();
    }

    std::shared_ptr<SinglePageBrowser> MakeBrowser(float w, float h, const std::string& markup) {
        auto b = std::make_shared<SinglePageBrowser>(TestStyle());
        b->SetSize(w, h);
        b->SetContent(markup, true);
        return b;
    }

    static std::vector<FLabel*> Labels(const FContainer& page) {
        std::vector<FLabel*> out;
        for (const auto& child : page.Children()) {
            if (auto* l = dynamic_cast<FLabel*>(child.get())) out.push_back(l);
        }
        return out;
    }
    static std::vector<FSprite*> Sprites(const FContainer& page) {
        std::vector<FSprite*> out;
        for (const auto& child : page.Children()) {
            if (auto* s = dynamic_cast<FSprite*>(child.get())) out.push_back(s);
        }
        return out;
    }

    // A tap or drag in stage coordinates, through the real touch dispatch.
    void Press(FVector2 p) {
        _platform->Touches().Press(1, p);
        _platform->AdvanceFrame(1 / 60.0f);
    }
    void Move(FVector2 p) {
        _platform->Touches().Move(1, p);
        _platform->AdvanceFrame(1 / 60.0f);
    }
    void Release(FVector2 p) {
        _platform->Touches().Release(1, p);
        _platform->AdvanceFrame(1 / 60.0f);
    }
    void Tap(FVector2 p) {
        Press(p);
        Release(p);
    }

    std::unique_ptr<Platform> _platform;
};

}  // namespace tavix::test
