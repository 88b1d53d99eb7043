// SDL device open and the callback into the mixer.
#include "platform/sdl/audio/SdlAudio.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform {
namespace {

// Runs on SDL's audio thread. A stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes
// asks the mixer for 1024 frames.
void fill(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<engine::AudioMixer*>(user);
  mixer->mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace

bool SdlAudio::open(engine::AudioMixer& mixer) {
  // Reopening releases the earlier device first, so its handle is not lost.
  close();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      engine::logWarning(std::string("no sound: SDL audio unavailable: ") + SDL_GetError());
      return false;
    }
    // Remembers that audio was started here, so close leaves a subsystem started elsewhere
    // running.
    initialisedHere_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &fill;
  // The callback keeps this pointer, so the mixer must outlive the open device.
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    engine::logWarning(std::string("no sound: cannot open an audio device: ") + SDL_GetError());
    if (initialisedHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedHere_ = false;
    return false;
  }
  // SDL opens devices paused; the callback starts only now.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  if (device_ != 0) {
    // Stops the callback before the subsystem is quit.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (initialisedHere_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedHere_ = false;
  }
}

}  // namespace platform
