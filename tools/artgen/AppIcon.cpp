/*
 * Paints the application icon onto one image and saves it as a PNG. The layers go on from back to
 * front, tile, border, shadow, figure and burst, so the order of the calls decides what covers
 * what.
 */
#include "AppIcon.h"

#include "Color.h"
#include "Image.h"
#include "Painter.h"
#include "Shape.h"
#include "StickFigure.h"

namespace artgen {

void WriteAppIcon(const std::filesystem::path& iconDir) {
    Image image(kAppIconSize, kAppIconSize);
    // Drawn in a 256-unit square whatever the pixel size.
    const Painter p(image, kAppIconSize / 256.0f);
    const Shape tile = Rect(8, 8, 248, 248, 44);
    // The blend follows the height: at y = 128 the two colours mix equally.
    p.Fill(tile, [](Vec2 at) { return Mix(Hex(0xffb347), Hex(0xe2553a), at.y / 256.0f); });
    p.Band(tile, 22, Hex(0xb8402b, 0.55f));
    p.Fill(Ellipse({128, 214}, {70, 12}), Hex(0x000000, 0.22f));
    DrawStickFigure(p, kPosePunch, {120, 150}, 62, 1.0f, Hex(0x1d1f26), Hex(0xfaf6ee));
    // A burst where the fist lands.
    p.Fill(Polygon({{196, 72}, {206, 86}, {224, 80}, {212, 95}, {226, 108}, {208, 104}, {202, 121}, {197, 104},
                    {180, 106}, {192, 93}, {180, 80}, {196, 85}},
                   2.0f),
           Hex(0xfff3b0));
    image.SavePng(iconDir / "tumbra.png");
}

}  // namespace artgen
