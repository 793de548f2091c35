// Atlas descriptors and font descriptors, however damaged, load or are refused, and what loads
// can be drawn.
#include <cstdint>
#include <string>

#include "platform/scene/FAtlasManager.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"
#include "platform/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        tavix::Log::SetSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    using namespace tavix;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first part is the atlas, the rest after a form feed is the font.
    std::string atlas = text, font;
    if (auto cut = text.find('\f'); cut != std::string::npos) {
        atlas = text.substr(0, cut);
        font = text.substr(cut + 1);
    }
    auto& manager = FAtlasManager::Shared();
    manager.Clear();
    if (manager.LoadAtlasFromText(atlas, ".", "fuzz")) {
        FDrawList list;
        for (const auto& name : manager.ElementNames()) {
            FSprite sprite(manager.FindElement(name));
            sprite.Draw(list, FMatrix{}, 1);
            if (manager.LoadFontFromText("f", name, font)) {
                FLabel label("f", "Hello, World 0123\nglyphs");
                label.GetTextRect();
                label.Draw(list, FMatrix{}, 1);
            }
        }
    }
    manager.Clear();
    return 0;
}
