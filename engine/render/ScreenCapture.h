#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/CapturedImage.h"

namespace engine {

class RenderTarget;

// Reads the drawn frame back as RGB and writes it as PNG. Capture before the frame is presented
// (a window's back buffer is undefined after presenting): from a sequence waiting for the end
// of the frame, or after the loop ends.
class ScreenCapture {
 public:
  static std::optional<CapturedImage> Capture(RenderTarget& target, std::string& error);
  static bool SavePng(const CapturedImage& image, const std::filesystem::path& file, std::string& error);
  // Draws the current frame through the running render system if it has not been drawn yet,
  // then captures and saves it.
  static bool CaptureScreenshot(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
