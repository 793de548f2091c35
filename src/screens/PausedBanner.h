#pragma once
// The small banner over the top of the board while the game is paused for planning: PAUSED, a
// button that lets time run again and one that opens the pause menu.
#include <functional>
#include <memory>

#include "platform/scene/FContainer.h"
#include "platform/scene/FLabel.h"
#include "platform/scene/FSprite.h"

namespace tavix {

class Button;

class PausedBanner : public FContainer {
  public:
    // Where it stands: centred on the board's top rows.
    static FVector2 Position();

    PausedBanner(std::function<void()> resume, std::function<void()> openMenu);

    // True for a stage position on the banner (its touches are its own, not the board's).
    bool Covers(FVector2 position) const;

    const std::shared_ptr<Button>& GetResumeButton() const { return resumeButton; }
    const std::shared_ptr<Button>& GetMenuButton() const { return menuButton; }
    const std::shared_ptr<FLabel>& GetTitleLabel() const { return titleLabel; }

  private:
    std::shared_ptr<FSprite> background;
    std::shared_ptr<FLabel> titleLabel;
    std::shared_ptr<Button> resumeButton;
    std::shared_ptr<Button> menuButton;
};

}  // namespace tavix
