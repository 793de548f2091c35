// Input scripts (--script), however damaged, parse into events in time order that all come due,
// and feeding them to the touch tracker never breaks it.
#include <cstdint>
#include <string>

#include "platform/DesignFit.h"
#include "platform/input/FTouchTracker.h"
#include "platform/sdl/InputScript.h"
#include "platform/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavix;
    static bool quiet = [] {
        Log::SetSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    InputScript script =
        InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    const auto& events = script.Events();
    for (size_t i = 1; i < events.size(); ++i) {
        if (events[i].time < events[i - 1].time) __builtin_trap();
    }
    FTouchTracker tracker;
    size_t taken = 0;
    // Frames a quarter second apart, skipping straight to the next event's time.
    for (double t = 0; !script.IsFinished(); t += 0.25) {
        if (taken < events.size() && events[taken].time > t) t = events[taken].time;
        for (const ScriptEvent& e : script.TakeDue(t)) {
            ++taken;
            FVector2 p = DesignAreaToStage(e.design, 480, 600, 1);
            switch (e.action) {
                case ScriptAction::Tap:
                case ScriptAction::Press:
                    tracker.Press(0, p);
                    break;
                case ScriptAction::Move:
                    tracker.Move(0, p);
                    break;
                case ScriptAction::Release:
                    tracker.Release(0, p);
                    break;
                default:
                    break;
            }
        }
        tracker.TakeFrameTouches(0.25f);
        if (taken > events.size()) __builtin_trap();
    }
    if (taken != events.size()) __builtin_trap();
    return 0;
}
