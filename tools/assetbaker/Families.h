#pragma once
// The picture families; each adds its pictures to the set.
#include "PictureSet.h"

namespace tavix::baker {

void AddBoardPictures(PictureSet& set);   // board backgrounds, level buttons, the CPU
void AddTowerPictures(PictureSet& set);   // sockets, turrets, firing and charge frames
void AddCreepPictures(PictureSet& set);   // creep bodies, faces, indicators, health bars
void AddEffectPictures(PictureSet& set);  // beams, arcs, range, cursors, pops
void AddUiPictures(PictureSet& set);      // bars, buttons, panels, dialogs
void AddIconPictures(PictureSet& set);    // white icons, control icons, letters, trophy
void AddFontPicture(PictureSet& set);     // the glyph sheet "visitor2"
void AddRoutePictures(PictureSet& set);   // the dot of the creeps' routes

}  // namespace tavix::baker
