/*
 * Collects its settings first, then turns them into markup when GetContent is called. A path
 * settles the matter: the touch and pointer sentences count only when no path was given.
 */
#include "dialogs/DeviceInclude.h"

#include "platform/Platform.h"
#include "platform/util/Log.h"

namespace tavix {

void DeviceInclude::SetConfigParameter(const std::string& name, const std::string& value) {
    if (name == "path") {
        _resource.SetConfigParameter(name, value);
        _hasPath = true;
    } else if (name == "needs") {
        _needs = value;
    } else if (name == "touch") {
        _touchText = value;
    } else if (name == "pointer") {
        _pointerText = value;
    }
}

std::string DeviceInclude::GetContent() {
    // Without a platform to ask, the device is taken to have everything.
    const FDeviceTraits traits =
        Platform::HasCurrent() ? Platform::Current().GetDeviceTraits() : FDeviceTraits{};
    if (_hasPath) {
        bool has = true;
        if (_needs == "touch") {
            has = traits.touchScreen;
        } else if (_needs == "turning") {
            has = traits.turnsPicture;
        } else if (!_needs.empty()) {
            // An unknown need leaves a log entry and keeps the document in rather than dropping
            // it.
            Log::Write("device include: unknown need '" + _needs + "'; included");
        }
        return has ? _resource.GetContent() : "";
    }
    const std::string& text = traits.touchScreen ? _touchText : _pointerText;
    // A missing sentence yields nothing at all, not an empty paragraph.
    return text.empty() ? "" : "<p>" + text + "</p>";
}

}  // namespace tavix
