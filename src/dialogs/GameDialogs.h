/*
 * Each class passes a title and a document path to TavixDialog and adds no behaviour of its own.
 * Separate classes, each with a constructor that takes no arguments, let the dialog table build
 * every one of them in the same way.
 */
#pragma once
// The dialogs of the game, each the framed dialog with its own title, document and style.
#include "dialogs/TavixDialog.h"

namespace tavix {

class MainMenuDialog : public TavixDialog {
  public:
    MainMenuDialog() : TavixDialog("MAIN MENU", "dialogs/main_menu") {}
};

class InstructionsDialog : public TavixDialog {
  public:
    InstructionsDialog();
};

class CreditsDialog : public TavixDialog {
  public:
    CreditsDialog();
    const std::shared_ptr<FLabel>& GetVersionLabel() const { return _versionLabel; }

  private:
    // Shared with the child list, so the label can be reached after the constructor has added it.
    std::shared_ptr<FLabel> _versionLabel;
};

class OptionsDialog : public TavixDialog {
  public:
    OptionsDialog() : TavixDialog("OPTIONS", "dialogs/options") {}
};

class PauseMenuDialog : public TavixDialog {
  public:
    PauseMenuDialog() : TavixDialog("PAUSED", "dialogs/pause_menu") {}
};

class NewHighscoreDialog : public TavixDialog {
  public:
    NewHighscoreDialog() : TavixDialog("NEW HIGHSCORE!", "dialogs/new_highscore") {}
};

class ContinueGameDialog : public TavixDialog {
  public:
    ContinueGameDialog() : TavixDialog("WELCOME BACK!", "dialogs/continue_game") {}
};

}  // namespace tavix
