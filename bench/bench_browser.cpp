// Parsing and laying out a long document: what opening a dialog costs.
#include <benchmark/benchmark.h>

#include "browser/Parser.h"
#include "browser/SinglePageBrowser.h"
#include "platform/Platform.h"
#include "support/TestAtlas.h"

namespace {

using namespace tavix;

// Builds the text from one fixed paragraph repeated, so its length grows with the count and each
// run gets the same input.
std::string LongDocument(int paragraphs) {
    std::string s = "<h1>Instructions for defending the computer</h1>";
    for (int i = 0; i < paragraphs; ++i) {
        s += "<p>Creeps enter the board through the openings in its edge and walk to the "
             "[b]CPU[b]; every creep that arrives costs a life. Place towers on [i]free[i] "
             "tiles, upgrade them, sell them, and keep a route open, always.</p>";
        // The img and pbr tags come at different intervals: 10 paragraphs get one of each (i = 3
        // and i = 5), 100 paragraphs get 14 and 9.
        if (i % 7 == 3) s += "<img src=\"pic\" width=\"30%\" style=\"top_left\"/>";
        if (i % 11 == 5) s += "<pbr/>";
    }
    return s;
}

// All four font slots name one font, so the bold and italic runs of LongDocument ask for no second
// one.
Style BenchStyle() {
    Style s = Style::DEFAULT();
    s.fontNameNormal = s.fontNameBold = s.fontNameItalic = s.fontNameBoldItalic = "visitor2";
    s.defaultBrowserTextScale = 0.5f;
    return s;
}

void BM_ParseDocument(benchmark::State& state) {
    // The text is built before the loop, so only the parsing is timed.
    const std::string text = LongDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = Parser::ParseElements(text, "");
        benchmark::DoNotOptimize(document);
    }
    // The library wants the total over all iterations and divides it by the time to give a rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDocument)->Arg(10)->Arg(100);

void BM_LayoutDocument(benchmark::State& state) {
    test::ResetTestAtlases({{"pic", 50, 40},
                            {"arrow_left", 40, 40},
                            {"arrow_right", 40, 40},
                            {"radio_button", 30, 30},
                            {"radio_button_pressed", 30, 30}});
    Platform platform;
    auto document = Parser::ParseElements(LongDocument(static_cast<int>(state.range(0))), "");
    auto browser = std::make_shared<SinglePageBrowser>(BenchStyle());
    browser->SetSize(432, 480);
    // Parsed and set once, ahead of the loop, so that each iteration lays out the same document
    // again.
    browser->SetContent(document, false);
    for (auto _ : state) {
        browser->UpdateLayout();
        benchmark::DoNotOptimize(browser->GetPageCount());
    }
    state.counters["pages"] = browser->GetPageCount();
}
BENCHMARK(BM_LayoutDocument)->Arg(10)->Arg(100);

}  // namespace
