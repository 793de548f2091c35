/*
 * Registers the newest platform as current and steps its scene. AdvanceFrame runs input, updates
 * and tweens; BuildDrawList then writes into one member list, so a returned reference shows the
 * latest build. Pending settings are flushed by Shutdown, not by the destructor body.
 */
#include "platform/Platform.h"

#include <cstdlib>

#include "platform/util/Log.h"

namespace tavix {

namespace {
Platform* g_current = nullptr;
}

Platform::Platform(Services services)
    : _settings(services.settings ? std::move(services.settings) : std::make_unique<Settings>()),
      _audio(services.audio ? std::move(services.audio) : std::make_unique<NullAudio>()),
      _ads(services.ads ? std::move(services.ads) : std::make_unique<OfflineAdService>()),
      _resources(services.assetRoot),
      _stage(std::make_unique<FStage>()) {
    if (g_current) Log::Write("A second platform replaces the current one");
    g_current = this;
}

Platform::~Platform() {
    _tweens.RemoveAll();
    _stage.reset();
    // Drained after the stage, so whatever its teardown puts in the pool goes too.
    FReleasePool::Drain();
    // A newer platform may already be current; destroying an older one must leave it so.
    if (g_current == this) g_current = nullptr;
}

Platform& Platform::Current() {
    if (!g_current) {
        Log::Write("No platform has been created");
        std::abort();
    }
    return *g_current;
}

bool Platform::HasCurrent() {
    return g_current != nullptr;
}

void Platform::AdvanceFrame(float frameSeconds, double realSeconds) {
    ++_frameCount;
    _stage->GetTouchManager().HandleTouches(_touchTracker.TakeFrameTouches(frameSeconds));
    if (auto hover = _touchTracker.TakeHover()) SignalHover.Emit(*hover);
    _stage->SignalUpdate.Emit(frameSeconds);
    _tweens.Update(frameSeconds);
    _settings->Update(realSeconds);
    // Comes last, so nodes removed by the handlers above outlive the frame's steps.
    FReleasePool::Drain();
}

const FDrawList& Platform::BuildDrawList() {
    _stage->BuildDrawList(_drawList);
    return _drawList;
}

bool Platform::Shutdown() {
    return !_settings->HasPendingChanges() || _settings->Flush();
}

}  // namespace tavix
