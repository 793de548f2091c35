/*
 * Loads the stored volume as the slider's starting proportion and writes it back on each change.
 */
#include "dialogs/SoundVolumeSliderPagelet.h"

#include "app/UIConstants.h"
#include "persistence/Preferences.h"

namespace tavix {

SoundVolumeSliderPagelet::SoundVolumeSliderPagelet() : SliderPagelet(UIConstants::STYLE()) {
    _proportion = Preferences::GetVolume();
}

void SoundVolumeSliderPagelet::SetProportion(float proportion) {
    SliderPagelet::SetProportion(proportion);
    // Stores the base's field, not the argument, so any adjustment made there is kept.
    Preferences::SetVolume(_proportion);
}

}  // namespace tavix
