#pragma once
// The one place that reads and writes the player's stored options, and applies the sound
// options to the master audio volume. Yes/no options are stored as 0 for yes and 1 for no.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "persistence/HiscoreTable.h"

namespace tavix {

class Audio;
class BasicSerializer;
class SaveGame;
class Settings;

class Preferences {
  public:
    static constexpr int BOOLEAN_TRUE = 0;
    static constexpr int BOOLEAN_FALSE = 1;
    static constexpr int SCREEN_ORIENTATION_AUTO = 0;
    static constexpr int SCREEN_ORIENTATION_PORTRAIT = 1;
    static constexpr int SCREEN_ORIENTATION_LANDSCAPE = 2;

    static constexpr const char* MUTE_SOUND_KEY = "muteSound";
    static constexpr const char* VOLUME_KEY = "volume";
    static constexpr const char* PREVIOUS_INITIALS_KEY = "previousInitials";
    static constexpr const char* SELECTED_LEVEL_NAME_KEY = "selectedLevelName";
    static constexpr const char* DRAG_N_DROP_KEY = "dragNDrop";
    static constexpr const char* CURSOR_OFFSET_KEY = "cursorOffset";
    static constexpr const char* CURSOR_MOVEMENT_FEEDBACK_KEY = "cursorMovementFeedbackEnabled";
    static constexpr const char* SCREEN_ORIENTATION_KEY = "screenOrientation";
    static constexpr const char* ZOOM_VIEW_KEY = "zoomView";
    static constexpr const char* LARGE_TEXT_KEY = "largeText";
    static constexpr const char* SHOW_ROUTES_KEY = "showRoutes";

    static constexpr const char* DEFAULT_INITIALS = "AAA";
    // The normal level, chosen until the player picks another.
    static constexpr const char* DEFAULT_LEVEL_NAME = "NORMAL";
    static constexpr float DEFAULT_VOLUME = 1.0f;

    // Where the options live and where the volume goes; null for either means the current
    // platform's. Tests hand in memory-only settings.
    static void Bind(Settings* settings, Audio* audio);

    // Reads the sound options and applies the volume; first of all start-up steps.
    static void Init();

    static bool IsMuteSound() { return _muteSound; }
    // Applies at once and is flushed at once.
    static void SetMuteSound(bool muteSound);
    static float GetVolume() { return _volume; }
    // Kept within 0 to 1; stored without a flush.
    static void SetVolume(float volume);
    // The master volume: 0 while muted, else the volume.
    static void SetAudioVolume();

    // Upper case, whatever was stored.
    static std::string GetPreviousInitials();
    static void SetPreviousInitials(const std::string& initials);
    static std::string GetSelectedLevelName();
    static void SetSelectedLevelName(const std::string& levelName);

    static bool IsDragNDrop();
    static void SetDragNDrop(bool dragNDrop);
    static bool IsCursorOffset();
    static void SetCursorOffset(bool cursorOffset);
    static bool IsCursorMovementFeedbackEnabled();
    static void SetCursorMovementFeedbackEnabled(bool enabled);
    static bool IsZoomView();
    static void SetZoomView(bool zoomView);
    // The dialogs' text drawn larger still (off unless stored).
    static bool IsLargeText();
    static void SetLargeText(bool largeText);
    // The creeps' routes drawn on the board, and their preview while placing; yes when absent.
    static bool IsShowRoutes();
    static void SetShowRoutes(bool showRoutes);

    // Any stored number comes back unchanged; callers treat unknown ones as auto.
    static int GetScreenOrientation();
    static void SetScreenOrientation(int orientation);

    // Whether the game in progress is saved when the program is closed or sent away (default
    // yes).
    static constexpr const char* AUTOSAVE_ON_EXIT_KEY = "autosaveOnExit";
    static bool IsAutosaveOnExit();
    static void SetAutosaveOnExit(bool autosave);

    // A yes/no option: absent gives the default, stored 0 is yes. Setting one flushes.
    static bool GetStoredBoolean(const std::string& name, bool defaultValue);
    static void SetStoredBoolean(const std::string& name, bool value);

    // Saved games and highscore tables.
    static constexpr const char* SAVE_GAME_PRESENT_KEY_PREFIX = "sgPresent.";
    static constexpr const char* SAVE_GAME_KEY_PREFIX = "s.";
    static constexpr const char* HISCORE_TABLE_KEY_SUFFIX = ".hiscoreTable";
    static constexpr const char* SAVE_GAME_ROOT_PREFIX = "sg";
    // The player's own save (SAVE GAME in the pause menu), and the one the game makes of itself
    // when the program closes or is sent away, kept apart so neither replaces the other.
    static constexpr int PLAYER_SAVE_SLOT = 0;
    static constexpr int EXIT_SAVE_SLOT = 1;

    // What a menu names a saved game by: its level and the wave it had reached.
    struct SaveGameSummary {
        std::string levelName;
        int32_t wave = 0;
        // "EASY, WAVE 34"
        std::string ToString() const;
    };

    // The level's stored table, or the empty one when none is stored or it does not read;
    // always titled "HIGHSCORES (" + level name + ")".
    static HiscoreTable GetHiscoreTable(const std::string& levelName);
    // Stored without a flush.
    static void SetHiscoreTable(const std::string& levelName, const HiscoreTable& table);
    static bool IsSaveGamePresent(int slot);
    // Stores and flushes.
    static void SetSaveGamePresent(bool present, int slot);
    // Writes the saved game's text into the slot and flushes; false when nothing was written.
    static bool SetSaveGame(SaveGame& saveGame, int slot);
    // A new saved game read from the slot; none, with one log line, when the slot is empty or
    // its text cannot be read. Nothing that exists already is touched.
    static std::shared_ptr<SaveGame> GetSaveGame(int slot);
    // The level and wave of the game stored in the slot, read from its text without building
    // it; none when the slot is empty or its text does not name a level of the catalogue.
    static std::optional<SaveGameSummary> GetSaveGameSummary(int slot);
    // Empties the slot (its flag and its text) and flushes.
    static void ClearSaveGame(int slot);
    // The one serialiser of the saved-game passes, reused for each.
    static BasicSerializer& GetSerializer();

    // Writes everything pending to persistent storage now.
    static void Commit();

    static Settings& GetSettings();
    static Audio& GetAudio();

  private:
    static inline bool _muteSound = false;
    static inline float _volume = 0.0f;
    static inline Settings* _settings = nullptr;
    static inline Audio* _audio = nullptr;
};

}  // namespace tavix
