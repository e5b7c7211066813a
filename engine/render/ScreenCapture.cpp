/*
 * Reads the pixels of an SDL renderer into memory and writes them out as PNG. CaptureScreenshot
 * chains the steps: it draws the current frame if that has not happened yet, then passes Capture's
 * image to SavePng. Failures come back as false or an empty optional, with the reason in error.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"

namespace engine {

std::optional<CapturedImage> ScreenCapture::Capture(RenderTarget& target, std::string& error) {
  SDL_Renderer* renderer = target.Renderer();
  if (!renderer) {
    error = "nothing to capture: the render target has no renderer";
    return std::nullopt;
  }
  CapturedImage image;
  SDL_GetRendererOutputSize(renderer, &image.width, &image.height);
  // Three bytes per pixel with no row padding, matching the pitch of width * 3 below: 1280x720
  // takes 2,764,800 bytes. Widening before multiplying avoids int overflow.
  image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), image.width * 3) != 0) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return std::nullopt;
  }
  return image;
}

bool ScreenCapture::SavePng(const CapturedImage& image, const std::filesystem::path& file, std::string& error) {
  // The surface borrows the image's pixels without copying them, so the image must outlive it, and
  // freeing the surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgb.data()), image.width,
                                                            image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    error = std::string("cannot wrap the frame: ") + SDL_GetError();
    return false;
  }
  std::error_code ec;
  // The error code is not checked here; if the folder is missing, the save below fails and reports
  // it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  int rc = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = file.string() + ": cannot write the PNG (" + IMG_GetError() + ")";
    return false;
  }
  return true;
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, std::string& error) {
  RenderSystem* system = RenderSystem::Current();
  if (!system || !system->Target()) {
    error = "nothing to capture: no render target";
    return false;
  }
  if (!system->FrameIsDrawn()) system->DrawFrame();
  auto image = Capture(*system->Target(), error);
  return image && SavePng(*image, file, error);
}

}  // namespace engine
