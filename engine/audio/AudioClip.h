#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound loaded from a WAV file. Its length comes from the file's own header, so it is known
// with or without an audio device.
class AudioClip {
 public:
  // Null on failure, with `error` naming the file and the reason.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);

  const std::string& Name() const { return name_; }  // the file name without extension
  const std::filesystem::path& File() const { return file_; }
  float Length() const { return length_; }  // seconds
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  uint64_t Id() const { return id_; }  // unique for the run, for backends that cache per clip

 private:
  AudioClip() = default;
  std::string name_;
  std::filesystem::path file_;
  float length_ = 0.0f;
  int frequency_ = 0;
  int channels_ = 0;
  uint64_t id_ = 0;
};

}  // namespace engine
