/*
 * Splits marked-up text into lines of coloured runs, sizes them in output pixels and draws each
 * run as a cached picture. Measuring and drawing derive the pixel size from the font size and the
 * root's scale, then share one layout step. That step fills the lines, the line height and the
 * widget's size, so drawing runs it before asking for the label's rectangle.
 */
#include "engine/widgets/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

namespace {
TextCache::Style StyleOf(bool bold) { return bold ? TextCache::Style::Bold : TextCache::Style::Regular; }

// A soft hyphen (U+00AD) marks where a long word may be broken; unbroken it is not drawn.
std::string WithoutSoftHyphens(std::string text) {
  // Erasing pulls the rest of the text back, so the search resumes at the same index.
  for (size_t at = text.find("\xC2\xAD"); at != std::string::npos; at = text.find("\xC2\xAD", at)) text.erase(at, 2);
  return text;
}
}  // namespace

void Label::Layout(TextCache& cache, int pixelSize) {
  // Draw comes through here each time; the text is parsed and measured again only when one of
  // these four inputs differs.
  if (laidOutText_ == text && laidOutPixels_ == pixelSize && laidOutBold_ == bold && laidOutMaxWidth_ == maxWidth)
    return;
  laidOutText_ = text;
  laidOutPixels_ = pixelSize;
  laidOutBold_ = bold;
  laidOutMaxWidth_ = maxWidth;
  auto measure = [&](int px) {
    lines_.assign(1, Line{});
    for (const TextMarkup::Run& run : TextMarkup::Parse(WithoutSoftHyphens(text))) {
      size_t start = 0;
      // The end counts as a start too: "a\n" leaves start at 2, equal to the size, and the last
      // line stays empty but keeps its height.
      while (start <= run.text.size()) {
        size_t nl = run.text.find('\n', start);
        std::string piece = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!piece.empty()) {
          lines_.back().runs.push_back({piece, run.color});
          lines_.back().width += cache.MeasureWidth(piece, px, StyleOf(bold));
        }
        if (nl == std::string::npos) break;
        lines_.push_back(Line{});
        start = nl + 1;
      }
    }
    int widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    return widest;
  };
  pixelSize_ = pixelSize;
  int widest = measure(pixelSize_);
  float scale = static_cast<float>(pixelSize) / std::max(fontSize, 1.0f);  // pixels per reference unit
  if (maxWidth > 0.0f && widest > maxWidth * scale) {
    // Shrinks in proportion, rounding down: 42 px text 400 px wide with 300 px allowed becomes 31
    // px. At the floor of 4 px it may still be too wide.
    pixelSize_ = std::max(4, static_cast<int>(std::floor(pixelSize * (maxWidth * scale) / widest)));
    widest = measure(pixelSize_);
  }
  lineHeight_ = cache.LineHeight(pixelSize_, StyleOf(bold));
  float rows = static_cast<float>(lines_.size());
  // The first line takes its full height and later ones a spaced step: three 40 px lines at
  // spacing 1.5 give 160 px.
  float height = lineHeight_ * (1.0f + (rows - 1.0f) * lineSpacing);
  size = Vector2(widest / scale, height / scale);
}

void Label::Measure() {
  RenderSystem* rs = RenderSystem::Current();
  UIRoot* root = Root();
  // Returning here leaves the previous size in place.
  if (!rs || !root || !rs->Text().HasFonts()) return;
  Layout(rs->Text(), std::max(1, static_cast<int>(std::lround(fontSize * root->Scale()))));
}

void Label::Draw(const DrawArgs& args) {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs || text.empty()) return;
  TextCache& cache = rs->Text();
  Layout(cache, std::max(1, static_cast<int>(std::lround(fontSize * args.root.Scale()))));
  SDL_FRect box = args.root.RectToCanvas(RootRect());
  float step = lineHeight_ * lineSpacing;
  float shadowOffset = std::max(1.0f, pixelSize_ * 0.06f);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    float x = box.x;
    if (alignment == Alignment::Center) x += (box.w - line.width) * 0.5f;
    if (alignment == Alignment::Right) x += box.w - line.width;
    x = std::round(x);
    float y = std::round(box.y + step * static_cast<float>(i));
    for (const TextMarkup::Run& run : line.runs) {
      // The colour goes into the cached picture; only a fade is applied when drawing.
      Color own = run.color * color * args.tint;
      float fade = own.a * args.alpha;
      own.a = 1.0f;
      const TextCache::Entry* e =
          cache.Get(args.canvas.Sdl(), run.text, pixelSize_, StyleOf(bold), Canvas::ToSdl(own));
      if (!e) continue;
      SDL_FRect dst{x, y, static_cast<float>(e->width), static_cast<float>(e->height)};
      if (shadow) {
        const TextCache::Entry* s = cache.Get(args.canvas.Sdl(), run.text, pixelSize_, StyleOf(bold),
                                              Canvas::ToSdl(shadowColor.WithAlpha(1.0f)));
        SDL_FRect sd{dst.x + shadowOffset, dst.y + shadowOffset, dst.w, dst.h};
        // The shadow's picture is opaque, so its strength is applied here and fades with the text:
        // 0.55 at half fade draws at 0.275.
        if (s) args.canvas.Image(s->texture, sd, SDL_FRect{0, 0, 1, 1}, Canvas::ToSdl(Color(1, 1, 1, shadowColor.a * fade)));
      }
      args.canvas.Image(e->texture, dst, SDL_FRect{0, 0, 1, 1}, Canvas::ToSdl(Color(1, 1, 1, fade)));
      x += static_cast<float>(e->width);
    }
  }
}

}  // namespace engine
