#pragma once
// Keys a backend reports to the game: Escape on a desktop keyboard, Back on a phone.
namespace tavix {

enum class FKey { Escape, Back };

}  // namespace tavix
