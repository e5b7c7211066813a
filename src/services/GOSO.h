#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class LinkOpener;
class ShareSheet;
}  // namespace engine

// Sharing a picture of the game and rating it on its store page. Neither can fail the game: a
// picture that cannot be taken or written, a share layer or a link opener that refuses, each
// only leaves a line in the log.
class GOSO : public engine::Behaviour {
 public:
  static constexpr const char* kFileName = "shared img.png";
  static constexpr const char* kSubject = "I'm playing this awesome game!";

  std::string url;  // the game's store page; the shared text and what rating opens
  engine::ShareSheet* shareSheet = nullptr;  // not owned; none: the picture is only written
  engine::LinkOpener* linkOpener = nullptr;  // not owned

  // The picture of the frame being drawn, after it is drawn, as kFileName in the cache folder
  // (replacing the last one), handed to the share layer with kSubject and `url`.
  void Share();
  void Rate();
  static std::filesystem::path SharedFile();

 private:
  engine::Coroutine TakeSSAndShare();
  // Written beside the shared file and renamed over it: the share layer never sees half a PNG.
  static bool WritePicture(const std::filesystem::path& file, std::string& error);

  engine::CoroutineHandle coroShare;
};
