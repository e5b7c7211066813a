/*
 * Draws the arena's objects as layered flat shapes and lists them with their names and pixel
 * sizes. Most drawings use fixed coordinates in a 128 unit square and go into the table through
 * Icon, while the spikes and the hot plate lay themselves out from the width and height they are
 * given. Within a drawing the order of calls is the stacking order, so moving a line can hide a
 * detail or uncover a joint.
 */
#include <cmath>

#include "IconDrawings.h"
#include "Palette.h"
#include "SpriteDef.h"

// Things in the arena: pushable crates, bombs and the hazards.
namespace artgen {
namespace {

using namespace palette;

void DrawCrate(const Painter& q) {
    const Shape box = Rect(6, 6, 122, 122, 6);
    q.Solid(box, Darker(kWood, 0.25f));
    const Shape inner = Rect(20, 20, 108, 108, 2);
    q.Fill(Grow(inner, 2), kInk);
    q.Fill(inner, kWood);
    // The seams at 49 and 79 stay clear of the stripe, whose ink border spans 51.5 to 76.5.
    for (float y : {49.0f, 79.0f}) q.Fill(Rect(20, y - 1.5f, 108, y + 1.5f), Darker(kWood, 0.35f));
    // Clipping to the panel cuts off the capsule's round ends, so the brace seems to run under the
    // frame.
    const Shape brace = Intersect(Capsule({20, 108}, {108, 20}, 9), inner);
    q.Fill(Grow(brace, 2.5f), kInk);
    q.Fill(brace, Lighter(kWood, 0.15f));
    q.Band(Rect(6, 6, 122, 122, 6), -5.0f, Lighter(Darker(kWood, 0.25f), 0.25f));
    const Shape stripe = Rect(6, 54, 122, 74);
    q.Fill(Grow(stripe, 2.5f), kInk);
    q.Fill(stripe, kGold);
    // Each ink bar is 10 wide in a pitch of 20, leaving equal gold gaps, and leans 20 to the right
    // on its way up. Starting at -10 puts the first bar's top at 10 to 20, which fills the left
    // end; the intersection trims what runs past the stripe.
    for (float x = -10.0f; x < 130.0f; x += 20.0f) {
        q.Fill(Intersect(stripe, Polygon({{x, 74}, {x + 10, 74}, {x + 30, 54}, {x + 20, 54}})), kInk);
    }
    for (Vec2 c : {Vec2{13, 13}, Vec2{115, 13}, Vec2{13, 115}, Vec2{115, 115}}) {
        q.Fill(Circle(c, 3.5f), kSteel);
    }
}

void DrawBomb(const Painter& q) {
    // Fuse, cap and body are painted in that order so that each one hides the inner end of the one
    // before.
    const Shape fuse = Polyline({{88, 40}, {98, 28}, {108, 26}, {114, 18}}, 3);
    q.Solid(fuse, kWood);
    const Shape cap = RotatedBox({82, 46}, {13, 9}, -0.8f, 2);
    q.Solid(cap, kSteel);
    const Shape body = Circle({54, 80}, 40);
    q.Solid(body, kNavy);
    q.Band(body, 8.0f, kInk);
    q.Fill(Rotate(Ellipse({38, 60}, {13, 8}), {38, 60}, -0.7f), WithAlpha(kWhite, 0.55f));
    q.Fill(Circle({30, 76}, 4), WithAlpha(kWhite, 0.35f));
    q.Fill(Circle({116, 16}, 12), WithAlpha(kGold, 0.45f));
    q.Solid(Star({116, 16}, 12, 5, 8, 0.2f), kGold);
    q.Fill(Star({116, 16}, 6, 2.5f, 8, 0.0f), kWhite);
}

void DrawLaserTurret(const Painter& q) {
    const Shape base = Polygon({{22, 122}, {106, 122}, {94, 94}, {34, 94}}, 3);
    const Shape neck = Rect(54, 76, 74, 96);
    const Shape head = Circle({62, 64}, 27);
    const Shape barrel = Rect(62, 56, 112, 72, 4);
    const Shape emitter = Rect(108, 51, 120, 77, 3);
    // The head comes last to cover the inner end of the barrel and the top of the neck, while the
    // shared outline leaves no ink between the parts.
    q.Figure({{base, kSlate}, {neck, kGunmetal}, {barrel, kNavy}, {emitter, kRed}, {head, kSteel}});
    q.Band(head, 6.0f, Darker(kSteel, 0.25f));
    q.Band(base, 6.0f, Darker(kSlate, 0.3f));
    q.Fill(Intersect(head, Rect(30, 70, 95, 78)), kOrange);
    q.Fill(Circle({64, 58}, 9), kInk);
    q.Fill(Circle({64, 58}, 6), kRed);
    q.Fill(Circle({62, 56}, 2), kWhite);
    q.Fill(Circle({122, 64}, 7), WithAlpha(Lighter(kRed, 0.4f), 0.6f));
    q.Fill(Rect(30, 104, 98, 108, 2), Darker(kSlate, 0.35f));
}

void DrawSpikes(const Painter& p, float w, float h) {
    const int count = 5;
    // Four units stay free at either side: a width of 128 gives a pitch of 24, with the first
    // tooth standing between 5 and 27.
    const float pitch = (w - 8.0f) / count;
    std::vector<Shape> teeth;
    for (int i = 0; i < count; ++i) {
        const float x = 4.0f + pitch * i;
        teeth.push_back(Polygon({{x + 1, h - 16}, {x + pitch * 0.5f, 6}, {x + pitch - 1, h - 16}}, 1.5f));
    }
    const Shape base = Rect(4, h - 20, w - 4, h - 4, 3);
    for (const Shape& t : teeth) p.Solid(t, kSteel);
    // Shading the right half of each tooth waits until all the outlines are down, as a neighbour's
    // outline could otherwise cover it.
    for (int i = 0; i < count; ++i) {
        const float x = 4.0f + pitch * i;
        p.Fill(Intersect(teeth[i], Rect(x + pitch * 0.5f, 0, x + pitch, h)), Darker(kSteel, 0.25f));
    }
    // The slab starts 4 units above the feet of the teeth and is painted after them, so their
    // lower edges and outlines disappear behind it.
    p.Solid(base, kGunmetal);
    p.Band(base, -4.0f, Lighter(kGunmetal, 0.25f));
    for (float x = 14.0f; x < w - 8.0f; x += 24.0f) p.Fill(Circle({x, h - 12}, 2.5f), kInk);
}

// A turret that turns: drawn round its pivot (the picture's centre), the barrel to the right.
void DrawTurretHead(const Painter& q) {
    const Shape mount = Circle({64, 64}, 40);
    const Shape barrel = Rect(64, 54, 116, 74, 5);
    const Shape emitter = Rect(110, 48, 124, 80, 3);
    const Shape head = Circle({64, 64}, 30);
    q.Solid(mount, Darker(kSlate, 0.2f));
    q.Figure({{barrel, kNavy}, {emitter, kRed}, {head, kSteel}});
    q.Band(head, 7.0f, Darker(kSteel, 0.25f));
    q.Fill(Circle({64, 64}, 12), kInk);
    q.Fill(Circle({64, 64}, 8), kRed);
    q.Fill(Circle({61, 61}, 2.5f), kWhite);
    // The limit of 6.2 lies just under a full turn, so the quarter steps give four bolts and not a
    // fifth on top of the first. The added 0.785 sets them on the diagonals, clear of the barrel.
    for (float a = 0.0f; a < 6.2f; a += 1.5708f) {
        q.Fill(Circle({64 + 35 * std::cos(a + 0.785f), 64 + 35 * std::sin(a + 0.785f)}, 3), kInk);
    }
    q.Fill(Circle({122, 64}, 6), WithAlpha(Lighter(kRed, 0.4f), 0.7f));
}

// A fixed beam's emitter: a small block with its lens on the right.
void DrawLaserEmitter(const Painter& q) {
    const Shape box = Rect(14, 34, 100, 94, 8);
    const Shape lens = Rect(96, 46, 118, 82, 4);
    q.Figure({{box, kGunmetal}, {lens, kRed}});
    q.Band(box, -6.0f, Lighter(kGunmetal, 0.25f));
    for (float y : {50.0f, 64.0f, 78.0f}) q.Fill(Rect(26, y - 2, 80, y + 2, 2), kInk);
    q.Fill(Circle({114, 64}, 9), WithAlpha(Lighter(kRed, 0.5f), 0.75f));
}

// A hot grill: dark bars over a glowing bed, the heat rising off it.
void DrawHotPlate(const Painter& p, float w, float h) {
    const Shape bed = Rect(2, h - 28, w - 2, h - 2, 4);
    p.Solid(bed, Darker(kRed, 0.2f));
    p.Fill(Rect(8, h - 24, w - 8, h - 12, 3), kOrange);
    p.Fill(Rect(14, h - 21, w - 14, h - 15, 2), Lighter(kGold, 0.3f));
    // Painted over the glowing layers, the bars split them into separate slots.
    for (float x = 12.0f; x < w - 6.0f; x += 16.0f) p.Fill(Rect(x - 3, h - 28, x + 3, h - 2, 2), kInk);
    // Flames step by 32 from 20, twice the bar pitch, so each rises midway between two bars: 20
    // lies between the bars at 12 and 28.
    for (float x = 20.0f; x < w - 10.0f; x += 32.0f) {
        const Shape flame = Polygon({{x - 7, h - 28}, {x - 2, h - 46}, {x + 1, h - 38}, {x + 5, h - 56}, {x + 8, h - 28}}, 2);
        p.Fill(flame, WithAlpha(kOrange, 0.8f));
        p.Fill(Polygon({{x - 3, h - 28}, {x + 3, h - 44}, {x + 5, h - 28}}, 1), WithAlpha(kGold, 0.9f));
    }
}

}  // namespace

std::vector<SpriteDef> PropSprites() {
    return {
        {"crate", 128, 128, Icon<DrawCrate>},
        {"bomb", 128, 128, Icon<DrawBomb>},
        {"laser_turret", 128, 128, Icon<DrawLaserTurret>},
        {"spikes", 128, 64, DrawSpikes},
        {"turret_head", 128, 128, Icon<DrawTurretHead>},
        {"laser_emitter", 128, 128, Icon<DrawLaserEmitter>},
        {"hot_plate", 128, 64, DrawHotPlate},
    };
}

}  // namespace artgen
