/*
 * Draws the daily-mission icons as layered vector shapes and lists them as 128 by 128 sprites. The
 * drawing functions share no state and lay out their shapes around the centre (64, 64), with y
 * growing downwards. The order of calls within a function matters, since later shapes are painted
 * over earlier ones.
 */
#include "IconDrawings.h"
#include "Palette.h"
#include "SpriteDef.h"

// One icon per daily-mission kind, in the order of the mission ids.
namespace artgen {
namespace {

using namespace palette;

void DrawSkull(const Painter& q) {
    // Cranium and jaw are joined before shading, so no seam shows where they overlap.
    const Shape skull = Union(Circle({64, 54}, 42), Rect(40, 70, 88, 108, 12));
    q.Shaded(skull, kCream, 7.0f);
    q.Fill(Ellipse({47, 58}, {12, 13}), kInk);
    q.Fill(Ellipse({81, 58}, {12, 13}), kInk);
    q.Fill(Polygon({{64, 72}, {57, 84}, {71, 84}}, 1.5f), kInk);
    for (float x : {54.0f, 64.0f, 74.0f}) q.Fill(Capsule({x, 94}, {x, 106}, 2.2f), Darker(kCream, 0.45f));
    q.Fill(Circle({43, 54}, 3.5f), kWhite);
}

void DrawBurst(const Painter& q) {
    const Shape outer = Star({64, 64}, 60, 36, 10, -kPi / 2, 3);
    q.Solid(outer, kOrange);
    // Ten points are 0.628 radians apart, so turning the inner star by 0.3 puts its tips almost
    // midway between the outer ones.
    q.Fill(Star({64, 64}, 40, 24, 10, -kPi / 2 + 0.3f, 2), kGold);
    q.Fill(Circle({64, 64}, 14), kCream);
}

void DrawHeadshot(const Painter& q) {
    q.Solid(Capsule({64, 96}, {64, 140}, 5), kInk);
    q.Solid(Circle({64, 64}, 30), kWhite);
    q.Band(Circle({64, 64}, 30), 5.0f, Hex(0xd8dde6));
    std::vector<Shape> sight{Ring({64, 64}, 44, 7)};
    for (int i = 0; i < 4; ++i) {
        // Quarter turns give the four arms, each running from radius 32 to 58 and so crossing the
        // ring at 44.
        const Vec2 d = FromAngle(kPi / 2 * i);
        sight.push_back(Capsule(Vec2{64, 64} + d * 32, Vec2{64, 64} + d * 58, 4));
    }
    q.Solid(Union(sight), kRed);
    q.Solid(Circle({64, 64}, 6), kRed);
}

void DrawTrophy(const Painter& q) {
    const Shape handles = Union(Arc({34, 40}, 15, 9, kPi * 0.5f, kPi * 1.5f), Arc({94, 40}, 15, 9, -kPi * 0.5f, kPi * 0.5f));
    const Shape cup = Polygon({{30, 18}, {98, 18}, {96, 46}, {84, 66}, {70, 76}, {58, 76}, {44, 66}, {32, 46}}, 3);
    const Shape stem = Rect(56, 72, 72, 96);
    q.Figure({{handles, kGold}, {stem, Darker(kGold, 0.15f)}, {cup, kGold}});
    q.Band(cup, 7.0f, Darker(kGold, 0.2f));
    q.Fill(Capsule({44, 28}, {46, 48}, 4), WithAlpha(kWhite, 0.7f));
    q.Fill(Star({66, 40}, 14, 6, 5, -kPi / 2, 1), Darker(kGold, 0.22f));
    // The base starts at y 94, two pixels above the stem's lower end, so no gap opens between
    // them.
    const Shape base = Rect(36, 94, 92, 114, 5);
    q.Shaded(base, kWood, 5.0f);
    q.Fill(Rect(52, 100, 76, 106, 2), kGold);
}

void DrawLightning(const Painter& q) {
    const Shape bolt = Polygon({{74, 6}, {28, 70}, {60, 70}, {46, 122}, {100, 50}, {68, 50}, {88, 6}}, 3);
    q.Shaded(bolt, kGold, 6.0f);
    q.Fill(Capsule({70, 18}, {50, 52}, 3), WithAlpha(kWhite, 0.7f));
}

void DrawFlag(const Painter& q) {
    const Shape cloth = Polygon({{38, 22}, {70, 14}, {106, 26}, {104, 66}, {70, 56}, {38, 64}}, 3);
    const Shape pole = Rect(28, 14, 38, 118, 4);
    q.Figure({{pole, kSlate}, {cloth, kRed}});
    // The shaded strip reuses the cloth's three lower corners, so it follows the waving bottom
    // edge; change both polygons together.
    q.Fill(Polygon({{38, 44}, {70, 36}, {105, 46}, {104, 66}, {70, 56}, {38, 64}}), Darker(kRed, 0.18f));
    q.Fill(Star({70, 36}, 11, 5, 5, -kPi / 2, 1), kCream);
    q.Solid(Circle({33, 12}, 8), kGold);
}

}  // namespace

// The number in a name ties the icon to its mission id, so inserting or reordering entries without
// renumbering would show the wrong picture. The coin stack has no drawing function of its own
// here.
std::vector<SpriteDef> MissionSprites() {
    return {
        {"mission0", 128, 128, Icon<DrawSkull>},
        {"mission1", 128, 128, Icon<DrawBurst>},
        {"mission2", 128, 128, Icon<DrawHeadshot>},
        {"mission3", 128, 128, Icon<DrawTrophy>},
        {"mission4", 128, 128, Icon<DrawLightning>},
        {"mission5", 128, 128, Icon<DrawFlag>},
        {"mission6", 128, 128, Icon<DrawCoinStack>},
    };
}

}  // namespace artgen
