/*
 * Hands out a new clip number per acceptable path, even a repeated one.
 */
#include "platform/audio/Audio.h"

#include "platform/storage/Resources.h"

namespace tavix {

AudioClipId NullAudio::LoadClip(const std::string& resourcePath) {
    if (!Resources::IsAcceptablePath(resourcePath)) return -1;
    return _nextClip++;
}

}  // namespace tavix
