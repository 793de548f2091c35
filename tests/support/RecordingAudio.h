/*
 * Replaces sound output with plain records that tests read straight from the public fields. A clip
 * id is an index into the list of loaded paths, which is how a one-shot or loop started by id is
 * recorded by path. Tests fill the missing set before the code under test loads its clips.
 */
#pragma once
// Audio for tests: clips "load" for any acceptable path except the ones marked missing, and
// every load, one-shot and loop change is recorded.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/storage/Resources.h"

namespace tavix::test {

class RecordingAudio : public Audio {
  public:
    struct Shot {
        std::string path;
        float volume;
    };
    struct LoopState {
        std::string path;
        float volume;
        bool running;
    };

    std::set<std::string> missing;   // paths that fail to load
    std::vector<std::string> loads;  // every LoadClip call, in order
    std::vector<Shot> shots;         // every one-shot, in order
    // Each change overwrites the loop's entry, so this holds the latest state; stopped loops stay
    // in it.
    std::map<AudioLoopId, LoopState> loops;

    // The call is recorded before any check, so failed and repeated loads are listed too. Loading
    // a, b, a returns 0, 1, 0 and records three loads.
    AudioClipId LoadClip(const std::string& path) override {
        loads.push_back(path);
        if (missing.count(path) || !Resources::IsAcceptablePath(path)) return -1;
        auto it = std::find(_paths.begin(), _paths.end(), path);
        if (it != _paths.end()) return static_cast<AudioClipId>(it - _paths.begin());
        _paths.push_back(path);
        return static_cast<AudioClipId>(_paths.size() - 1);
    }
    // An id that was never handed out, such as the -1 of a failed load, is still recorded, with
    // the path "(none)".
    void PlayOneShot(AudioClipId clip, float volume) override {
        shots.push_back({PathOf(clip), volume});
    }
    AudioLoopId StartLoop(AudioClipId clip, float volume) override {
        // A failed clip starts nothing and uses up no loop id.
        if (clip < 0) return -1;
        AudioLoopId id = _nextLoop++;
        loops[id] = {PathOf(clip), volume, true};
        return id;
    }
    void SetLoopVolume(AudioLoopId loop, float volume) override {
        // Looked up with find because indexing the map would create an entry for an unknown id.
        auto it = loops.find(loop);
        if (it != loops.end()) it->second.volume = volume;
    }
    void StopLoop(AudioLoopId loop) override {
        auto it = loops.find(loop);
        if (it != loops.end()) it->second.running = false;
    }
    // Kept for reading back only; recorded volumes are not scaled by it.
    void SetMasterVolume(float volume) override { _master = volume; }
    float GetMasterVolume() const override { return _master; }

    // The paths of the one-shots played so far.
    std::vector<std::string> ShotPaths() const {
        std::vector<std::string> paths;
        for (const auto& s : shots)
            paths.push_back(s.path);
        return paths;
    }
    size_t RunningLoopCount() const {
        size_t n = 0;
        for (const auto& [id, loop] : loops)
            n += loop.running ? 1 : 0;
        return n;
    }

  private:
    std::string PathOf(AudioClipId clip) const {
        return clip >= 0 && static_cast<size_t>(clip) < _paths.size()
                   ? _paths[static_cast<size_t>(clip)]
                   : std::string("(none)");
    }
    // Append only: removing or reordering paths would change the meaning of ids already returned.
    std::vector<std::string> _paths;
    AudioLoopId _nextLoop = 1;
    float _master = 1;
};

}  // namespace tavix::test
