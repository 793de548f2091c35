#include "browser/FContainerPagelet.h"

#include "browser/PageletListener.h"
#include "platform/Platform.h"
#include "platform/util/Log.h"
#include "widgets/ToggleButton.h"

namespace tavix {

FContainerPagelet::FContainerPagelet(const Style& style) : _style(style) {}

FContainerPagelet::~FContainerPagelet() = default;

void FContainerPagelet::Start() {
    if (_updateConnection != 0 || !Platform::HasCurrent()) return;
    _updatePlatform = &Platform::Current();
    auto& signal = _updatePlatform->Stage().SignalUpdate;
    // A pagelet dropped without Stop (a dialog's browser simply goes) may die while the stage
    // itself is being torn down, when it cannot reach the signal; so the handler watches for
    // its pagelet's end and takes itself off then.
    std::weak_ptr<FNode> self = weak_from_this();
    auto id = std::make_shared<ConnectionId>(0);
    *id = signal.Connect([this, self, id, &signal](float seconds) {
        if (self.expired()) {
            signal.Disconnect(*id);
            return;
        }
        HandleUpdate(seconds);
    });
    _updateConnection = *id;
}

void FContainerPagelet::Stop() {
    if (_updateConnection == 0) return;
    // The platform may have gone (and another come) since Start.
    if (Platform::HasCurrent() && &Platform::Current() == _updatePlatform) {
        _updatePlatform->Stage().SignalUpdate.Disconnect(_updateConnection);
    }
    _updateConnection = 0;
    _updatePlatform = nullptr;
}

void FContainerPagelet::SetConfigParameter(const std::string& name, const std::string& value) {
    if (GetConfigParameter(name)) {
        Log::Write("pagelet '" + _name + "' already has the parameter " + name);
        return;
    }
    _configParametersDictionary.emplace_back(name, value);
}

const std::string* FContainerPagelet::GetConfigParameter(const std::string& name) const {
    for (const auto& [key, value] : _configParametersDictionary) {
        if (key == name) return &value;
    }
    return nullptr;
}

float FContainerPagelet::GetAspectRatio() {
    float height = GetHeight();
    // A pagelet without height yet (a radio group without choices) must not divide by zero.
    return height != 0 ? GetWidth() / height : 0.0f;
}

void FContainerPagelet::SetMaximized(bool maximized) {
    _maximized = maximized;
    if (_maximizeButton) {
        _maximizeButton->SetEnabled(true);
        _maximizeButton->SetOn(maximized);
    }
}

void FContainerPagelet::RequestMaximize() {
    if (_pageletListener) _pageletListener->RequestMaximize(this);
}

void FContainerPagelet::RequestMinimize() {
    if (_pageletListener) _pageletListener->RequestMinimize(this);
}

}  // namespace tavix
