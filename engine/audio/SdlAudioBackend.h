// SdlAudioBackend: plays voices on an SDL audio device. The device's thread pulls float stereo at
// the device's rate through a callback that runs an AudioMixer; calls from the main thread lock
// the device while they change the mixer. The only file of the engine that includes SDL's audio
// header is its .cpp. With SDL_AUDIODRIVER=dummy a device opens (and plays in real time) on a
// machine without a sound card. In a browser the device opens at the page's first touch or key
// (browsers play nothing before it); voices started before then wait in the mixer.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace sf {

class SdlAudioBackend : public AudioBackend {
 public:
  /// Starts SDL's audio and opens the default device; null, with a warning saying why, when SDL's
  /// audio cannot start or no device opens. In a browser the device opens later, at
  /// OpenWaitingDevice. Main thread only.
  static std::unique_ptr<SdlAudioBackend> Open();
#ifdef __EMSCRIPTEN__
  /// Opens the device of the backend Open made, once (the page's first touch or key; a device that
  /// does not open is a warning, and the game plays on in silence). Main thread only.
  static void OpenWaitingDevice();
#endif
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* name() const override { return "sdl"; }
  void StartVoice(VoiceId voice, const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void UpdateVoice(VoiceId voice, float volume, bool muted) override;
  void SetMuted(bool muted) override;

  /// Voices the device is still mixing (they end by themselves at their clip's end).
  std::size_t voiceCount() const;
  /// The device's output rate in frames per second.
  int sampleRate() const { return sampleRate_; }

 private:
  SdlAudioBackend(std::uint32_t device, int sampleRate);
  /// Opens the default device for this backend's mixer and starts it; false, with a warning, when
  /// none opens.
  bool OpenDevice();
  /// Runs `change` on the mixer with the device's callback held off.
  template <class F>
  void Locked(F&& change) const;
  /// The device thread's request for `bytes` bytes of float stereo.
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_;
  int sampleRate_;
  std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace sf
