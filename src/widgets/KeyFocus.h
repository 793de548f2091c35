#pragma once
// The keyboard's focus over the buttons of one part of the screen (a dialog, or the screen when
// no dialog is open): an arrow moves it to the nearest button that way, Enter presses the
// focused button as a tap would, and four corners in the style's colour show where it is.
#include <memory>
#include <vector>

#include "platform/input/FKey.h"
#include "platform/scene/FContainer.h"
#include "platform/scene/FSprite.h"
#include "widgets/Button.h"

namespace tavix {

class KeyFocus {
  public:
    // The corners are drawn in markerLayer, which should lie above the buttons.
    KeyFocus(std::shared_ptr<FContainer> markerLayer, const FColor& color);
    ~KeyFocus();
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

    // The part whose buttons the focus walks; a new one starts without a focus. The first arrow
    // goes to the top-left button other than notFirst (a dialog's close button), if any.
    void SetScope(std::shared_ptr<FContainer> scope, const Button* notFirst = nullptr);
    const FContainer* GetScope() const { return _scope.lock().get(); }

    // Up, Down, Left or Right: the first one shows the focus on the top-left-most button, later
    // ones move it; false when the key is no arrow or there is no button to go to.
    bool Move(FKey direction);
    // Presses and releases the focused button; false when nothing is focused.
    bool Activate();
    // Hides the corners until the next arrow (the pointer is in use).
    void Hide();

    // Follows the focused button wherever it moves (a dialog unfolding, a page turning); drops
    // the focus when the button goes away, is hidden or disabled.
    void Update(float frameSeconds);

    Button* GetFocused() const;
    bool IsShown() const { return _shown; }
    // The buttons the focus may go to: every enabled button visible on stage inside the scope.
    std::vector<Button*> Candidates() const;

  private:
    void PlaceMarker();

    std::shared_ptr<FContainer> _markerLayer;
    std::shared_ptr<FContainer> _marker;
    std::weak_ptr<FContainer> _scope;
    std::weak_ptr<FNode> _focused;
    const Button* _notFirst = nullptr;
    bool _shown = false;
    float _clock = 0;
};

}  // namespace tavix
