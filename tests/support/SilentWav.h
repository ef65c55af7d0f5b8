// Silent sound for fixtures that need one: the bytes of a WAV file to put on disk, and a clip made
// in memory with no file at all.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sf::test {

/// The bytes of a mono 16-bit PCM WAV of `frames` frames of silence at `rate` Hz.
std::string SilentWav(int frames = 441, int rate = 44100);
/// A clip named `name` of `seconds` of silence at `rate` Hz with `channels` channels.
std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds, int rate = 1000, int channels = 1);

}  // namespace sf::test
