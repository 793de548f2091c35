#pragma once
// Drawing of the tower sockets and of each turret kind at each level, shared by the tower
// pictures, the placing ghosts and the button icons.
#include <cairo.h>

namespace tavix::baker {

enum class SocketLook { Normal, MaxLevel, UpgradingBright, UpgradingDim };

void DrawSocket(cairo_t* cr, SocketLook look);
// gun is 1 .. 8, level 0 .. 5; the turret is centred in a 100 × 100 picture, pointing up.
void DrawTurret(cairo_t* cr, int gun, int level, bool firing = false);

}  // namespace tavix::baker
