#pragma once
// The yes/no options of the options dialog: each starts from its stored preference and
// writes every change back at once.
#include "dialogs/TavixCheckboxPagelet.h"

namespace tavix {

// Ticked while the sound is muted.
class MuteSoundCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    MuteSoundCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when towers are placed by dragging them onto the board.
class DragAndDropTowersCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    DragAndDropTowersCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when a tower being placed stands above the finger rather than under it.
class OffsetCursorCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    OffsetCursorCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when the tiles under a tower being placed show whether it may stand there.
class TowerPlacementFeedbackCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    TowerPlacementFeedbackCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when the game fills the screen without a margin; the display refits at once.
class ZoomViewCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    ZoomViewCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when the dialogs' text is drawn larger; the dialogs opened next show it.
class LargeTextCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    LargeTextCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when the creeps' routes are drawn on the board, and previewed while placing a tower.
class ShowRoutesCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    ShowRoutesCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

// Ticked when the game in progress is kept as the saved game whenever the program is closed or
// sent to the background.
class AutosaveOnExitCheckboxPagelet : public TavixCheckboxPagelet {
  public:
    AutosaveOnExitCheckboxPagelet();
    void SetTicked(bool isTicked) override;
};

}  // namespace tavix
