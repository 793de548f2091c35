#include "browser/IncludeResource.h"

#include "platform/Platform.h"
#include "platform/util/Log.h"

namespace tavix {

void IncludeResource::SetConfigParameter(const std::string& name, const std::string& value) {
    if (name == "path") {
        _path = value;
        _hasPath = true;
    }
}

std::string IncludeResource::GetContent() {
    if (!_hasPath) return "";
    if (!Platform::HasCurrent()) {
        Log::Write("no resources to include '" + _path + "' from");
        return "";
    }
    // The resources refuse absolute paths and "..", so only the game's own documents come in.
    auto text = Platform::Current().GetResources().ReadText(_path);
    return text ? *text : "";
}

}  // namespace tavix
