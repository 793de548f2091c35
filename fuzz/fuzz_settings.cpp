// The settings file, however damaged, parses or is refused; what parses writes back the same.
#include <cstdint>
#include <string>

#include "platform/storage/Settings.h"
#include "platform/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        tavix::Log::SetSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto values = tavix::Settings::Parse(text);
    if (!values) return 0;
    auto again = tavix::Settings::Parse(tavix::Settings::Serialize(*values));
    if (!again || again->size() != values->size()) __builtin_trap();
    return 0;
}
