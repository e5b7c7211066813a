/*
 * Captures a picture of the game and passes it to the share layer, and opens the store page for
 * rating. Share starts a coroutine that waits for the end of the frame, has WritePicture store the
 * file, and only then calls the share sheet.
 */
#include "services/GOSO.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/ScreenCapture.h"

std::filesystem::path GOSO::SharedFile() { return engine::Paths::CacheDir() / kFileName; }

void GOSO::Share() {
  // Stops a capture still waiting for its frame, so two calls within one frame share one picture.
  StopCoroutine(coroShare);
  coroShare = StartCoroutine(TakeSSAndShare());
}

engine::Coroutine GOSO::TakeSSAndShare() {
  co_await engine::WaitForEndOfFrame{};
  std::filesystem::path file = SharedFile();
  std::string error;
  if (!WritePicture(file, error)) {
    engine::Log::Warning("The picture to share could not be taken: ", error);
    co_return;
  }
  engine::Log::Info("The picture to share is in ", file.string());
  if (shareSheet && !shareSheet->Share(file, kSubject, url, error)) {
    engine::Log::Warning("The picture could not be shared: ", error);
  }
}

bool GOSO::WritePicture(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path part = file;
  part += ".part";
  std::error_code ec;
  if (engine::ScreenCapture::CaptureScreenshot(part, error)) {
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    error = file.string() + ": " + ec.message();
  }
  // Clears away the partial file after a failed capture or rename. This overload reports through
  // ec instead of throwing, and the message in `error` has already been built.
  std::filesystem::remove(part, ec);
  return false;
}

void GOSO::Rate() {
  std::string error;
  if (!linkOpener) {
    engine::Log::Warning("The store page cannot be opened here: ", url);
  } else if (!linkOpener->Open(url, error)) {
    engine::Log::Warning("The store page could not be opened: ", error);
  }
}
