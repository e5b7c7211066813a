#pragma once

#include <string>
#include <vector>

#include "engine/render/TextCache.h"
#include "engine/widgets/TextMarkup.h"
#include "engine/widgets/Widget.h"

namespace engine {

// UTF-8 text with colour mark-up (see TextMarkup) and line breaks. Its size follows the text
// (measured at the last draw, or by Measure); the pivot places the block and the alignment
// places each line within it. Text is rendered at the output's pixel size, so it stays sharp
// at any window size.
class Label : public Widget {
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  float fontSize = 28.0f;  // reference units (pixels at 1280 x 720)
  bool bold = false;
  Alignment alignment = Alignment::Center;
  float maxWidth = 0.0f;   // reference units; wider text shrinks to fit; 0 for no limit
  float lineSpacing = 1.0f;
  bool shadow = false;     // a soft drop shadow for text over busy pictures
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.55f};

  void SetText(std::string t) { text = std::move(t); }
  // Updates `size` from the text at the current scale (needs the running render system's fonts).
  void Measure();
  void Draw(const DrawArgs& args) override;

 private:
  struct Line {
    std::vector<TextMarkup::Run> runs;
    int width = 0;
  };
  void Layout(TextCache& cache, int pixelSize);

  std::string laidOutText_;
  int laidOutPixels_ = -1;
  bool laidOutBold_ = false;
  float laidOutMaxWidth_ = 0.0f;
  int pixelSize_ = 0;
  int lineHeight_ = 0;
  std::vector<Line> lines_;
};

}  // namespace engine
