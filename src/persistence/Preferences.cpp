/*
 * Keeps the player's options, highscore tables and saved games as values in the platform's
 * settings, or in those given to Bind. The sound options are also cached in static members and
 * pushed to the audio, so Init must run before their getters mean anything; the other options are
 * read from the settings at each call. Yes/no options are flushed as they are set, while texts,
 * the volume and the orientation wait for a later flush. Saved games go through one shared
 * serialiser, one pass at a time.
 */
#include "persistence/Preferences.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "levels/Level.h"
#include "levels/Levels.h"
#include "persistence/BasicSerializer.h"
#include "persistence/PlayerGameData.h"
#include "persistence/SaveGame.h"
#include "persistence/SerializedData.h"
#include "platform/Platform.h"
#include "platform/util/Log.h"

namespace tavix {

namespace {
// A hand-edited or damaged file may hold any number; the audio only takes 0 to 1.
float SaneVolume(float volume) {
    // This test comes first because clamp's comparisons are false for NaN, which would pass
    // through unchanged.
    if (std::isnan(volume)) {
        Log::Write("Volume is not a number; using full volume");
        return Preferences::DEFAULT_VOLUME;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

// Only the pointers are kept, so both objects must outlive their use here or be replaced by
// another Bind.
void Preferences::Bind(Settings* settings, Audio* audio) {
    _settings = settings;
    _audio = audio;
}

Settings& Preferences::GetSettings() {
    return _settings ? *_settings : Platform::Current().GetSettings();
}

Audio& Preferences::GetAudio() {
    return _audio ? *_audio : Platform::Current().GetAudio();
}

// Both cached values are set before SetAudioVolume, which reads them; until then the cached volume
// is 0.
void Preferences::Init() {
    _muteSound = GetStoredBoolean(MUTE_SOUND_KEY, false);
    _volume = SaneVolume(GetSettings().GetFloat(VOLUME_KEY, DEFAULT_VOLUME));
    SetAudioVolume();
}

// The volume itself is left alone, so unmuting brings back the earlier level.
void Preferences::SetMuteSound(bool muteSound) {
    _muteSound = muteSound;
    SetAudioVolume();
    SetStoredBoolean(MUTE_SOUND_KEY, muteSound);
}

void Preferences::SetVolume(float volume) {
    // A change made while muted is remembered and stored, but the master volume stays 0 until the
    // sound is unmuted.
    _volume = SaneVolume(volume);
    SetAudioVolume();
    GetSettings().SetFloat(VOLUME_KEY, _volume);
}

void Preferences::SetAudioVolume() {
    GetAudio().SetMasterVolume(_muteSound ? 0.0f : _volume);
}

std::string Preferences::GetPreviousInitials() {
    std::string initials = GetSettings().GetString(PREVIOUS_INITIALS_KEY, DEFAULT_INITIALS);
    // The characters pass as unsigned char because toupper is undefined for negative values. Only
    // this copy changes, not the stored text.
    std::transform(initials.begin(), initials.end(), initials.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return initials;
}

// Not flushed here: the text stays pending until Commit or another call that flushes.
void Preferences::SetPreviousInitials(const std::string& initials) {
    GetSettings().SetString(PREVIOUS_INITIALS_KEY, initials);
}

std::string Preferences::GetSelectedLevelName() {
    return GetSettings().GetString(SELECTED_LEVEL_NAME_KEY, DEFAULT_LEVEL_NAME);
}

void Preferences::SetSelectedLevelName(const std::string& levelName) {
    GetSettings().SetString(SELECTED_LEVEL_NAME_KEY, levelName);
}

bool Preferences::IsDragNDrop() {
    return GetStoredBoolean(DRAG_N_DROP_KEY, true);
}

void Preferences::SetDragNDrop(bool dragNDrop) {
    SetStoredBoolean(DRAG_N_DROP_KEY, dragNDrop);
}

bool Preferences::IsCursorOffset() {
    return GetStoredBoolean(CURSOR_OFFSET_KEY, true);
}

void Preferences::SetCursorOffset(bool cursorOffset) {
    SetStoredBoolean(CURSOR_OFFSET_KEY, cursorOffset);
}

bool Preferences::IsCursorMovementFeedbackEnabled() {
    return GetStoredBoolean(CURSOR_MOVEMENT_FEEDBACK_KEY, true);
}

void Preferences::SetCursorMovementFeedbackEnabled(bool enabled) {
    SetStoredBoolean(CURSOR_MOVEMENT_FEEDBACK_KEY, enabled);
}

bool Preferences::IsZoomView() {
    return GetStoredBoolean(ZOOM_VIEW_KEY, true);
}

void Preferences::SetZoomView(bool zoomView) {
    SetStoredBoolean(ZOOM_VIEW_KEY, zoomView);
}

bool Preferences::IsLargeText() {
    return GetStoredBoolean(LARGE_TEXT_KEY, false);
}

void Preferences::SetLargeText(bool largeText) {
    SetStoredBoolean(LARGE_TEXT_KEY, largeText);
}

bool Preferences::IsShowRoutes() {
    return GetStoredBoolean(SHOW_ROUTES_KEY, true);
}

void Preferences::SetShowRoutes(bool showRoutes) {
    SetStoredBoolean(SHOW_ROUTES_KEY, showRoutes);
}

int Preferences::GetScreenOrientation() {
    return GetSettings().GetInt(SCREEN_ORIENTATION_KEY, SCREEN_ORIENTATION_AUTO);
}

void Preferences::SetScreenOrientation(int orientation) {
    GetSettings().SetInt(SCREEN_ORIENTATION_KEY, orientation);
}

bool Preferences::IsAutosaveOnExit() {
    return GetStoredBoolean(AUTOSAVE_ON_EXIT_KEY, true);
}

void Preferences::SetAutosaveOnExit(bool autosave) {
    SetStoredBoolean(AUTOSAVE_ON_EXIT_KEY, autosave);
}

bool Preferences::GetStoredBoolean(const std::string& name, bool defaultValue) {
    // The default goes in as its stored number, so an absent option compares like a stored one.
    // Any number other than 0 reads as no: a stored 7 gives false even where the default is yes.
    return GetSettings().GetInt(name, defaultValue ? BOOLEAN_TRUE : BOOLEAN_FALSE) == BOOLEAN_TRUE;
}

void Preferences::SetStoredBoolean(const std::string& name, bool value) {
    GetSettings().SetInt(name, value ? BOOLEAN_TRUE : BOOLEAN_FALSE);
    Commit();
}

HiscoreTable Preferences::GetHiscoreTable(const std::string& levelName) {
    const std::string text = GetSettings().GetString(levelName + HISCORE_TABLE_KEY_SUFFIX, "");
    std::optional<HiscoreTable> stored;
    // An empty text counts as no table and is not given to the parser.
    if (!text.empty()) stored = HiscoreTable::FromString(text);
    HiscoreTable table = stored ? std::move(*stored) : HiscoreTable::GetEmptyHiscoreTable();
    table.SetTitle("HIGHSCORES (" + levelName + ")");
    return table;
}

void Preferences::SetHiscoreTable(const std::string& levelName, const HiscoreTable& table) {
    GetSettings().SetString(levelName + HISCORE_TABLE_KEY_SUFFIX, table.ToString());
}

bool Preferences::IsSaveGamePresent(int slot) {
    return GetStoredBoolean(SAVE_GAME_PRESENT_KEY_PREFIX + std::to_string(slot), false);
}

void Preferences::SetSaveGamePresent(bool present, int slot) {
    SetStoredBoolean(SAVE_GAME_PRESENT_KEY_PREFIX + std::to_string(slot), present);
}

// Built on first use and shared by saving and loading, so a pass must not start inside another
// one.
BasicSerializer& Preferences::GetSerializer() {
    static BasicSerializer serializer;
    return serializer;
}

// Leaves the slot's present flag alone. The caller sets it with SetSaveGamePresent, without which
// GetSaveGameSummary finds no game in the slot.
bool Preferences::SetSaveGame(SaveGame& saveGame, int slot) {
    BasicSerializer& serializer = GetSerializer();
    std::string text = serializer.SavePass(saveGame, SAVE_GAME_ROOT_PREFIX);
    // Let go of the saved objects and their numbers, so that the next pass starts clean.
    serializer.Reset();
    if (text.empty()) {
        Log::Write("couldn't save game");
        return false;
    }
    // Reached only with a text in hand, so a failed pass leaves the slot's earlier save as it was.
    GetSettings().SetString(SAVE_GAME_KEY_PREFIX + std::to_string(slot), text);
    // A save that did not reach the disk is no save; the settings have said why.
    return GetSettings().Flush();
}

std::shared_ptr<SaveGame> Preferences::GetSaveGame(int slot) {
    BasicSerializer& serializer = GetSerializer();
    // Starts the pass without objects or numbers from earlier use of the shared serialiser, such
    // as by another caller of GetSerializer.
    serializer.Reset();
    const std::string key = SAVE_GAME_KEY_PREFIX + std::to_string(slot);
    if (!GetSettings().HasKey(key)) {
        Log::Write("save game JSON is null!");
        return nullptr;
    }
    auto saveGame = std::make_shared<SaveGame>();
    bool loaded =
        serializer.LoadPass(GetSettings().GetString(key, ""), *saveGame, SAVE_GAME_ROOT_PREFIX);
    serializer.Reset();
    // LoadPass has said why it refused the text.
    if (!loaded) return nullptr;
    // A text can load and still yield no level or no player data; such a half game is not handed
    // out.
    if (!saveGame->level || !saveGame->playerGameData) {
        Log::Write("couldn't restore game");
        return nullptr;
    }
    return saveGame;
}

std::string Preferences::SaveGameSummary::ToString() const {
    return levelName + ", WAVE " + std::to_string(wave);
}

std::optional<Preferences::SaveGameSummary> Preferences::GetSaveGameSummary(int slot) {
    if (!IsSaveGamePresent(slot)) return std::nullopt;
    const std::string key = SAVE_GAME_KEY_PREFIX + std::to_string(slot);
    if (!GetSettings().HasKey(key)) return std::nullopt;
    // Only the key and value lists are read here; no level is built. FromJson logs the reason when
    // it refuses the text.
    std::optional<SerializedData> data = SerializedData::FromJson(GetSettings().GetString(key));
    if (!data) return std::nullopt;
    // The keys the level and its progress tracker are saved under, below the root.
    const std::string level = std::string(SAVE_GAME_ROOT_PREFIX) + ".l";
    // With the root "sg" the name is read from "sg.l.n" and the wave from "sg.l.l.ncwi", so these
    // paths must follow any change to the keys used in saving.
    const std::string* name = data->FindString(level + ".n");
    if (!name) return std::nullopt;
    const auto& names = Levels::LEVEL_NAMES_LIST();
    // A name outside the catalogue makes the whole summary absent, so a damaged text cannot put
    // arbitrary words in a menu.
    if (std::find(names.begin(), names.end(), *name) == names.end()) return std::nullopt;
    SaveGameSummary summary;
    summary.levelName = *name;
    // A missing or negative wave shows as 0.
    summary.wave = std::max(data->GetInt(level + ".l.ncwi", 0), 0);
    return summary;
}

void Preferences::ClearSaveGame(int slot) {
    // Deleted before the flag is cleared, because clearing the flag flushes and so writes out both
    // changes together.
    GetSettings().DeleteKey(SAVE_GAME_KEY_PREFIX + std::to_string(slot));
    SetSaveGamePresent(false, slot);
}

void Preferences::Commit() {
    GetSettings().Flush();
}

}  // namespace tavix
