#pragma once
// The colours the board backgrounds mark their openings and walls with (0xRRGGBB). The tests
// look for them at the layouts' tiles in the baked pictures, so this is the one place they are
// chosen; nothing else on a board comes near them.
#include <cstdint>

namespace tavix::baker::marks {

inline constexpr uint32_t ENTRANCE = 0x30e8a8;  // the gates creeps come in by
inline constexpr uint32_t WALL = 0xd0602c;      // solid blocks no tower may stand on

}  // namespace tavix::baker::marks
