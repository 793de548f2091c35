#pragma once
// An ordered list of frames, each an atlas element name shown for a time in seconds.
#include <string>
#include <vector>

namespace tavix {

class FSpriteAnimation {
  public:
    FSpriteAnimation() = default;

    // Appends a frame; the total duration grows by its time.
    void AddFrame(const std::string& elementName, float durationSeconds);

    int GetFrameCount() const { return static_cast<int>(_frames.size()); }
    // An index outside the animation logs one line and gives an empty name (or 0 s).
    const std::string& GetFrame(int index) const;
    float GetFrameDuration(int index) const;

    // The frame shown at a time: a time on a boundary belongs to the earlier frame, a negative
    // time gives frame 0 and anything past the next-to-last frame gives the last one. -1 when
    // the animation has no frames.
    int GetFrameIndexAtTime(float currentTime) const;
    const std::string& GetFrameAtTime(float currentTime) const;

    float GetTotalDuration() const { return _totalDuration; }

  private:
    std::vector<std::string> _frames;
    std::vector<float> _durations;
    float _totalDuration = 0;
};

}  // namespace tavix
