#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <string>

#include "engine/core/Log.h"

namespace sf {

// The device's thread calls this for every buffer it needs; the mixer is only touched under the
// device lock, which SDL holds around this call.
void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * 2);
  backend->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

#ifdef __EMSCRIPTEN__
namespace {
// The backend whose device opens at the page's first touch or key.
SdlAudioBackend* waitingForThePage = nullptr;
}  // namespace

// The page calls this on the player's first touch or key (web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void squadfire_audio_allowed() { SdlAudioBackend::OpenWaitingDevice(); }

void SdlAudioBackend::OpenWaitingDevice() {
  SdlAudioBackend* backend = waitingForThePage;
  waitingForThePage = nullptr;
  if (backend) backend->OpenDevice();
}
#endif

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: SDL audio cannot start (") + SDL_GetError() + ")");
    return nullptr;
  }
  // The mixer lives before the device opens: the callback may run as soon as the device unpauses,
  // and needs a backend to call into, so the backend is made first with a closed device.
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, 48000));
#ifdef __EMSCRIPTEN__
  // A browser plays sound only after the player's first touch or key, and making the page's audio
  // context costs a phone tens of milliseconds of the boot: the device opens at that first touch,
  // and the mixer keeps the voices started before it (the menu's music) until then.
  waitingForThePage = backend.get();
  return backend;
#else
  if (!backend->OpenDevice()) return nullptr;  // the destructor quits the subsystem
  return backend;
#endif
}

bool SdlAudioBackend::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes, so the mixer always
  // writes float stereo at 48 kHz.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Warning(std::string("audio: no SDL audio device opens (") + SDL_GetError() + ")");
    return false;
  }
  device_ = device;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("audio: SDL device open with driver ") + (driver ? driver : "?"));
  SDL_PauseAudioDevice(device, 0);
  return true;
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int sampleRate)
    : device_(device), sampleRate_(sampleRate), mixer_(std::make_unique<AudioMixer>(sampleRate, 2)) {}

SdlAudioBackend::~SdlAudioBackend() {
#ifdef __EMSCRIPTEN__
  if (waitingForThePage == this) waitingForThePage = nullptr;
#endif
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

template <class F>
void SdlAudioBackend::Locked(F&& change) const {
  if (device_ != 0) SDL_LockAudioDevice(device_);
  change(*mixer_);
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
  Locked([&](AudioMixer& m) { m.Start(voice, start); });
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
  Locked([&](AudioMixer& m) { m.Stop(voice); });
}

void SdlAudioBackend::UpdateVoice(VoiceId voice, float volume, bool muted) {
  Locked([&](AudioMixer& m) { m.Update(voice, volume, muted); });
}

void SdlAudioBackend::SetMuted(bool muted) {
  Locked([&](AudioMixer& m) { m.SetMuted(muted); });
}

std::size_t SdlAudioBackend::voiceCount() const {
  std::size_t count = 0;
  Locked([&](AudioMixer& m) { count = m.voiceCount(); });
  return count;
}

}  // namespace sf
