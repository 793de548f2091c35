#pragma once
// The sound volume slider: starts at the stored volume and stores every change at once.
#include "browser/SliderPagelet.h"

namespace tavix {

class SoundVolumeSliderPagelet : public SliderPagelet {
  public:
    SoundVolumeSliderPagelet();

    void SetProportion(float proportion) override;
};

}  // namespace tavix
