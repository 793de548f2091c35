#include "browser/FContainerPagelet.h"

#include "browser/PageletListener.h"
#include "platform/Platform.h"
#include "platform/util/Log.h"

namespace tavix {

FContainerPagelet::FContainerPagelet(const Style& style) : _style(style) {}

FContainerPagelet::~FContainerPagelet() {
    Stop();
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

void FContainerPagelet::Start() {
    if (_updateConnection != 0 || !Platform::HasCurrent()) return;
    _updatePlatform = &Platform::Current();
    _updateConnection = _updatePlatform->Stage().SignalUpdate.Connect(
        [this](float seconds) { HandleUpdate(seconds); });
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

void FContainerPagelet::RequestMaximize() {
    if (_pageletListener) _pageletListener->RequestMaximize(this);
}

void FContainerPagelet::RequestMinimize() {
    if (_pageletListener) _pageletListener->RequestMinimize(this);
}

}  // namespace tavix
