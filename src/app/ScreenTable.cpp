/*
 * Builds screens and dialogs by id from two maps of factories. Each map is a function-local
 * static, filled from the game's own list on first use; lookups read it, the setters change single
 * entries, and a reset assigns the list anew.
 */
#include "app/ScreenTable.h"

#include <map>

#include "dialogs/DialogClasses.h"

// Screens and dialogs, one include each.
#include "screens/GameInProgressScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/HighscoresScreen.h"
#include "screens/LevelSelectScreen.h"

namespace tavix {

namespace {

std::map<ScreenId, ScreenTable::ScreenFactory> GameScreens() {
    return {
        {ScreenId::LEVEL_SELECT, &ScreenTable::Make<LevelSelectScreen>},
        {ScreenId::GAME_IN_PROGRESS, &ScreenTable::Make<GameInProgressScreen>},
        {ScreenId::GAME_OVER, &ScreenTable::Make<GameOverScreen>},
        {ScreenId::HIGHSCORES, &ScreenTable::Make<HighscoresScreen>},
    };
}

std::map<DialogId, ScreenTable::DialogFactory> GameDialogs() {
    // The dialogs' own table, one line per dialog.
    return DialogClasses::Dialogs();
}

std::map<ScreenId, ScreenTable::ScreenFactory>& Screens() {
    // Filled on the first call, so no other static object has to be constructed before it.
    static std::map<ScreenId, ScreenTable::ScreenFactory> screens = GameScreens();
    return screens;
}

std::map<DialogId, ScreenTable::DialogFactory>& Dialogs() {
    static std::map<DialogId, ScreenTable::DialogFactory> dialogs = GameDialogs();
    return dialogs;
}

}  // namespace

BuiltScreen ScreenTable::CreateScreen(ScreenId id) {
    auto it = Screens().find(id);
    // An entry can also hold an empty function, and calling one would throw. The caller gets a
    // null screen, which ShowScreen tests before it takes the old screen down.
    if (it == Screens().end() || !it->second) return {};
    return it->second();
}

std::shared_ptr<SizedFContainer> ScreenTable::CreateDialog(DialogId id) {
    auto it = Dialogs().find(id);
    if (it == Dialogs().end() || !it->second) return nullptr;
    return it->second();
}

void ScreenTable::SetScreenFactory(ScreenId id, ScreenFactory factory) {
    if (factory) {
        Screens()[id] = std::move(factory);
    } else {
        // Erasing an id that has no entry does nothing.
        Screens().erase(id);
    }
}

void ScreenTable::SetDialogFactory(DialogId id, DialogFactory factory) {
    if (factory) {
        Dialogs()[id] = std::move(factory);
    } else {
        Dialogs().erase(id);
    }
}

void ScreenTable::Reset() {
    // Assigning the whole map also drops ids that were added, not just entries that were replaced.
    Screens() = GameScreens();
    Dialogs() = GameDialogs();
}

}  // namespace tavix
