#pragma once
// Runs the whole game on the baked assets and opens its dialogs, with helpers to reach the
// dialog on show, its pagelets and their buttons, and to tap them through the real touch
// dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/TavixBehaviour.h"
#include "browser/FContainerPagelet.h"
#include "dialogs/TavixDialog.h"
#include "platform/Platform.h"
#include "support/GameHarness.h"
#include "widgets/Button.h"

namespace tavix::test {

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GameHarness::HaveBakedAssets()) GTEST_SKIP() << "no baked assets in this build";
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->Start());
        game->RunFrames(2);
    }

    TavixBehaviour& Behaviour() { return game->Behaviour(); }
    size_t FrameHandlers() { return game->GetPlatform().Stage().SignalUpdate.HandlerCount(); }

    // Opens the dialog and lets it unfold completely.
    std::shared_ptr<TavixDialog> Open(DialogId id) {
        Behaviour().ShowDialog(id);
        game->RunSeconds(0.4f);
        return Current();
    }
    std::shared_ptr<TavixDialog> Current() {
        return std::dynamic_pointer_cast<TavixDialog>(Behaviour().GetCurrentDialog());
    }
    template <typename T>
    std::shared_ptr<T> Pagelet(const TavixDialog& dialog, const std::string& name) {
        auto& registry = dialog.GetContentBrowser()->GetPageletRegistry();
        PageletRegistryEntry* entry = registry.GetEntry(name);
        return entry ? std::dynamic_pointer_cast<T>(entry->pagelet) : nullptr;
    }
    void TapButton(const Button& button) { game->TapNode(*button.GetBackgroundSprite()); }
    bool ToastShows(const std::string& text) {
        const auto& label = Behaviour().GetToastLabel();
        return label && label->GetText() == text;
    }

    GameHarnessOptions options;
    std::unique_ptr<GameHarness> game;
};

}  // namespace tavix::test
