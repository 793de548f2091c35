#pragma once
// The browser's copies of the baked sounds: each WAV clip as FLAC (lossless, the same samples)
// where that is the smaller download once gzipped, else the WAV itself. Browsers decode FLAC
// natively; the desktop keeps its WAV clips.
#include <filesystem>

namespace tavix::baker {

// Writes the copy of every WAV clip in `sounds` (a baked "sounds" folder) into `out`; prints
// each clip's sizes. Throws on failure, including a clip that is not the baker's kind of WAV
// (16-bit PCM, mono).
void WriteWebSounds(const std::filesystem::path& sounds, const std::filesystem::path& out);

}  // namespace tavix::baker
