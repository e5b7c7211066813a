#include "Palette.h"
#include "SpriteDef.h"

// The numbers that tell the four fighters apart on their heads whatever their colour or outfit:
// 1 is the player ("You"), 2 to 4 the enemies the match's panel names after them. Each is a
// 64 x 64 sprite centred on the head with the head's own size, a white figure with the house ink
// outline, so it reads on every slot colour, on the white hit flash and over any costume piece.
namespace artgen {
namespace {

using namespace palette;

constexpr float kStroke = 5.5f;   // half the figure's stroke, in sprite pixels
constexpr float kTop = 14.0f;     // the figures run from here...
constexpr float kBottom = 50.0f;  // ...down to here, inside the head's disc
constexpr float kDeg = kPi / 180.0f;

void Figure(const Painter& p, const Shape& figure) {
    p.Outline(figure, kOutline * 0.75f, kInk);
    p.Fill(figure, kWhite);
}

void DrawOne(const Painter& p, float, float) {
    Figure(p, Union(Capsule({34, kTop}, {34, kBottom}, kStroke), Capsule({34, kTop}, {24, kTop + 8}, kStroke)));
}

void DrawTwo(const Painter& p, float, float) {
    const Vec2 centre{32, kTop + 10};
    const Vec2 shoulder = centre + FromAngle(35 * kDeg, 10.0f);
    Figure(p, Union({Arc(centre, 10.0f, 2 * kStroke, -195 * kDeg, 35 * kDeg),
                     Capsule(shoulder, {21, kBottom}, kStroke), Capsule({21, kBottom}, {43, kBottom}, kStroke)}));
}

void DrawThree(const Painter& p, float, float) {
    const float middle = (kTop + kBottom) * 0.5f;
    Figure(p, Union(Arc({31, kTop + 8.5f}, 8.5f, 2 * kStroke, -160 * kDeg, 90 * kDeg),
                    Arc({31, middle + 9.5f}, 9.5f, 2 * kStroke, -90 * kDeg, 160 * kDeg)));
}

void DrawFour(const Painter& p, float, float) {
    const float bar = kBottom - 11.0f;
    Figure(p, Union({Capsule({37, kTop}, {20, bar}, kStroke), Capsule({20, bar}, {45, bar}, kStroke),
                     Capsule({37, kTop}, {37, kBottom}, kStroke)}));
}

}  // namespace

std::vector<SpriteDef> SlotMarkSprites() {
    return {
        {"mark_1", 64, 64, DrawOne},
        {"mark_2", 64, 64, DrawTwo},
        {"mark_3", 64, 64, DrawThree},
        {"mark_4", 64, 64, DrawFour},
    };
}

}  // namespace artgen
