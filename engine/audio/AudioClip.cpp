/*
 * Measures a WAV file through SDL and keeps only its description: the decoded samples are freed at
 * once, and whoever plays the clip opens its path again.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include "engine/platform/DataFile.h"

namespace engine {

namespace {
uint64_t gNextClipId = 1;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  SDL_RWops* rw = DataFile::Open(file, error);
  if (!rw) return nullptr;
  // The 1 makes SDL close rw on success and failure alike.
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &bytes)) {
    error = file.string() + ": not a readable WAV file (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  if (frameBytes <= 0 || format.freq <= 0) {
    error = file.string() + ": the WAV header has no usable format";
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = file.stem().string();
  clip->file_ = file;
  clip->frequency_ = format.freq;
  clip->channels_ = format.channels;
  // For 88200 bytes of 16-bit stereo at 44100 Hz, frameBytes is 4, giving 22050 frames and 0.5
  // seconds.
  clip->length_ = static_cast<float>(static_cast<double>(bytes) / frameBytes / format.freq);
  clip->id_ = gNextClipId++;
  return clip;
}

}  // namespace engine
