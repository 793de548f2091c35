// Markup documents, however damaged, are tokenized, built and laid out into pages without a
// crash or a hang, and paging through them stays within the pages made.
#include <cstdint>
#include <memory>
#include <string>

#include "browser/Parser.h"
#include "browser/SinglePageBrowser.h"
#include "platform/Platform.h"
#include "platform/util/Log.h"
#include "support/TestAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavix;
    static Platform* platform = [] {
        Log::SetSink([](const std::string&) {});
        test::ResetTestAtlases({{"pic", 50, 40}, {"tall", 100, 1000}, {"paper", 64, 64}});
        auto* p = new Platform();
        p->SetScreenSize(480, 600);
        return p;
    }();
    (void)platform;
    std::string text(reinterpret_cast<const char*>(data), size);
    Parser::ParseIntoXMLTags(text);
    Style style = Style::DEFAULT();
    style.fontNameNormal = style.fontNameBold = style.fontNameItalic = style.fontNameBoldItalic =
        "visitor2";
    auto browser = std::make_shared<SinglePageBrowser>(style);
    browser->SetSize(size % 2 ? 400.0f : 150.0f, size % 3 ? 500.0f : 90.0f);
    browser->SetContent(text, true);
    int pages = browser->GetPageCount();
    for (int i = 0; i < pages + 1 && i < 50; ++i)
        browser->NextPage();
    if (browser->GetPageCount() != pages) __builtin_trap();
    FDrawList list;
    browser->Draw(list, FMatrix{}, 1);
    browser.reset();
    FReleasePool::Drain();
    return 0;
}
