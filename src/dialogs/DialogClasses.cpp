/*
 * Supplies the tables that turn an id or a name into a new object. Dialogs hands its caller a map
 * of functions, and a dialog is built when one of these is called, not when the map is made.
 * RegisterPagelets fills two shared factories instead, one for pagelets and one for includes, and
 * has to run before markup that names those classes is turned into objects.
 */
#include "dialogs/DialogClasses.h"

#include "browser/IncludeFactory.h"
#include "browser/PageletFactory.h"
#include "dialogs/ContinueGamePagelet.h"
#include "dialogs/DeviceInclude.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/HeadingPagelet.h"
#include "dialogs/MainMenuPagelet.h"
#include "dialogs/NewHighscoreInitialsPagelet.h"
#include "dialogs/OptionCheckboxPagelets.h"
#include "dialogs/PauseMenuPagelet.h"
#include "dialogs/ScreenOrientationRadioButtonGroupPagelet.h"
#include "dialogs/SoundVolumeSliderPagelet.h"
#include "dialogs/TavixCheckboxPagelet.h"
#include "dialogs/TavixRadioButtonGroupPagelet.h"

namespace tavix {

namespace {

// One function per dialog class, all with the same signature, so their addresses fit the map's
// value type. The pointer converts to the base and still destroys the full T.
template <typename T>
std::shared_ptr<SizedFContainer> Make() {
    return std::make_shared<T>();
}

}  // namespace

// The map is built anew on each call. NONE has no entry, since it stands for having no dialog open
// and there is nothing to build.
std::map<DialogId, DialogClasses::DialogFactory> DialogClasses::Dialogs() {
    return {
        {DialogId::MAIN_MENU, &Make<MainMenuDialog>},
        {DialogId::INSTRUCTIONS, &Make<InstructionsDialog>},
        {DialogId::CREDITS, &Make<CreditsDialog>},
        {DialogId::OPTIONS, &Make<OptionsDialog>},
        {DialogId::PAUSE_MENU, &Make<PauseMenuDialog>},
        {DialogId::NEW_HIGHSCORE, &Make<NewHighscoreDialog>},
        {DialogId::CONTINUE_GAME, &Make<ContinueGameDialog>},
    };
}

void DialogClasses::RegisterPagelets() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The text is the key a pagelet is looked up by, so it has to stay the same as the name used
    // in the documents even if the class is renamed.
    PageletFactory::Register<MainMenuPagelet>("MainMenuPagelet");
    PageletFactory::Register<PauseMenuPagelet>("PauseMenuPagelet");
    PageletFactory::Register<NewHighscoreInitialsPagelet>("NewHighscoreInitialsPagelet");
    PageletFactory::Register<HeadingPagelet>("HeadingPagelet");
    PageletFactory::Register<TavixCheckboxPagelet>("TavixCheckboxPagelet");
    PageletFactory::Register<TavixRadioButtonGroupPagelet>("TavixRadioButtonGroupPagelet");
    PageletFactory::Register<MuteSoundCheckboxPagelet>("MuteSoundCheckboxPagelet");
    PageletFactory::Register<DragAndDropTowersCheckboxPagelet>("DragAndDropTowersCheckboxPagelet");
    PageletFactory::Register<OffsetCursorCheckboxPagelet>("OffsetCursorCheckboxPagelet");
    PageletFactory::Register<TowerPlacementFeedbackCheckboxPagelet>(
        "TowerPlacementFeedbackCheckboxPagelet");
    PageletFactory::Register<ZoomViewCheckboxPagelet>("ZoomViewCheckboxPagelet");
    PageletFactory::Register<LargeTextCheckboxPagelet>("LargeTextCheckboxPagelet");
    PageletFactory::Register<ShowRoutesCheckboxPagelet>("ShowRoutesCheckboxPagelet");
    PageletFactory::Register<ScreenOrientationRadioButtonGroupPagelet>(
        "ScreenOrientationRadioButtonGroupPagelet");
    PageletFactory::Register<SoundVolumeSliderPagelet>("SoundVolumeSliderPagelet");
    PageletFactory::Register<AutosaveOnExitCheckboxPagelet>("AutosaveOnExitCheckboxPagelet");
    PageletFactory::Register<ContinueGamePagelet>("ContinueGamePagelet");
    // The dialogs' markup that depends on the device.
    IncludeFactory::Register("DeviceInclude", [] { return std::make_unique<DeviceInclude>(); });
}

}  // namespace tavix
