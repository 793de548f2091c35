#pragma once
// The game's version, as the credits and --version show it.
namespace tavix {
inline constexpr const char* TAVIX_VERSION = "2.8";
}
