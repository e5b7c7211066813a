/*
 * Draws the stickman's head and costume pieces as layered shapes in head space, where smaller y is
 * higher and -x is the back of the head. A drawing builds its main shapes, puts them down in the
 * caller's colours, then adds shading and details derived with Darker and Lighter. Later calls go
 * over earlier ones, so their order matters. Nothing is kept between calls.
 */
#include "CostumeDrawings.h"

#include "Palette.h"

namespace artgen {

using namespace palette;

void DrawHead(const Painter& q, Rgba colour) {
    const Shape head = Circle({}, kHeadRadius - kOutline);
    q.Solid(head, colour);
    q.Band(head, 5.0f, Darker(colour, 0.12f));
}

void DrawCowboyHat(const Painter& q, Rgba felt, Rgba band) {
    // Crown, brim and band strip all turn about this pivot by the same angle; changing it for one
    // alone would pull the hat apart.
    const Vec2 pivot{0, -24};
    const float tilt = -0.1f;
    const Shape brim = Rotate(Union(Ellipse({0, -22}, {52, 9}), Ellipse({-44, -27}, {10, 6})), pivot, tilt);
    const Shape crown = Rotate(Polygon({{-26, -24}, {-23, -52}, {-9, -60}, {0, -53}, {9, -60}, {23, -52}, {26, -24}}, 4),
                               pivot, tilt);
    q.Figure({{crown, felt}, {brim, felt}});
    q.Band(crown, -6.0f, Lighter(felt, 0.3f));
    // The strip is 80 units wide, far wider than the crown, and the intersection trims it to the
    // crown's slanting sides.
    q.Fill(Intersect(crown, Rotate(Rect(-40, -36, 40, -27), pivot, tilt)), band);
    q.Band(brim, 4.0f, Darker(felt, 0.2f));
}

void DrawHeadband(const Painter& q, Rgba cloth) {
    // A circle 1.5 units larger than the head, cut to y -20..-7, makes a band that follows the
    // head's curve and stands slightly proud of it.
    const Shape band = Intersect(Circle({}, kHeadRadius + 1.5f), Rect(-40, -20, 40, -7));
    const Shape tails = Union(Polygon({{-30, -18}, {-46, -30}, {-58, -28}, {-48, -18}, {-32, -9}}, 2),
                              Polygon({{-30, -13}, {-44, -2}, {-56, 8}, {-42, 6}, {-30, -5}}, 2));
    const Shape knot = Circle({-30, -13}, 7);
    q.Figure({{tails, Darker(cloth, 0.12f)}, {band, cloth}, {knot, cloth}});
    q.Band(band, 3.5f, Darker(cloth, 0.2f));
    q.Fill(Ellipse({-30, -15}, {3.5f, 2.5f}), Lighter(cloth, 0.4f));
}

void DrawCape(const Painter& q, Rgba cloth, Rgba clasp) {
    const Shape cape = Polygon({{-10, 28}, {8, 30}, {6, 50}, {2, 100}, {-2, 148}, {-18, 142}, {-32, 150},
                                {-46, 141}, {-58, 146}, {-48, 100}, {-30, 54}}, 3);
    q.Solid(cape, cloth);
    // The fold repeats the cape's rear edge points from {-32, 150} round to {-30, 54}; clipping it
    // to the cape keeps the shade inside.
    const Shape fold = Polygon({{-20, 40}, {-12, 60}, {-24, 146}, {-32, 150}, {-46, 141}, {-58, 146}, {-48, 100}, {-30, 54}});
    q.Fill(Intersect(cape, fold), Darker(cloth, 0.18f));
    q.Fill(Capsule({-6, 62}, {-12, 132}, 2), Darker(cloth, 0.28f));
    q.Fill(Capsule({-34, 70}, {-44, 126}, 2), Darker(cloth, 0.34f));
    q.Solid(Circle({4, 34}, 6), clasp);
}

void DrawKnightHelmet(const Painter& q, Rgba metal, Rgba plume) {
    std::vector<Shape> puffs;
    for (int i = 0; i < 6; ++i) {
        // t runs from 0 to 1 along an arc that sweeps backwards: the first puff sits at -0.35 pi
        // with radius 11, the last at -0.95 pi with radius 6, so the plume tapers towards the
        // back.
        const float t = static_cast<float>(i) / 5.0f;
        const Vec2 at = Vec2{-18, -36} + FromAngle(-kPi * (0.35f + 0.6f * t), 22.0f);
        puffs.push_back(Circle(at, 11.0f - 5.0f * t));
    }
    const Shape plumeShape = Union(puffs);
    const Shape shell = Union(Circle({0, -4}, 38), Rect(-38, -4, 38, 36, 10));
    q.Figure({{plumeShape, plume}, {shell, metal}});
    q.Band(plumeShape, -4.0f, Lighter(plume, 0.3f));
    q.Band(shell, 6.0f, Darker(metal, 0.22f));
    q.Fill(Capsule({0, -40}, {0, 32}, 3), Lighter(metal, 0.3f));
    q.Fill(Rect(6, -6, 39, 4, 2), kInk);
    for (float y : {14.0f, 22.0f}) {
        for (float x : {14.0f, 22.0f, 30.0f}) q.Fill(Circle({x, y}, 2.2f), kInk);
    }
}

void DrawBandana(const Painter& q, Rgba cloth, Rgba dots) {
    const Shape cap = Intersect(Circle({}, kHeadRadius + 2.0f), Rect(-40, -40, 40, -5));
    const Shape tails = Union(Polygon({{-28, -14}, {-48, 6}, {-42, 14}, {-26, -4}}, 2),
                              Polygon({{-28, -12}, {-38, 16}, {-30, 20}, {-22, -2}}, 2));
    const Shape knot = Circle({-30, -10}, 7);
    q.Figure({{tails, Darker(cloth, 0.12f)}, {cap, cloth}, {knot, cloth}});
    for (Vec2 d : {Vec2{-12, -24}, Vec2{6, -28}, Vec2{20, -16}, Vec2{-20, -12}, Vec2{2, -14}}) {
        // Clipping guards dots that are moved or enlarged. At present none is cut: the outermost,
        // {6, -28}, reaches about 32.1 units from the centre and the cap's radius is 34.
        q.Fill(Intersect(Circle(d, 3.5f), cap), dots);
    }
    q.Band(cap, 3.5f, Darker(cloth, 0.2f));
    q.Fill(Capsule({-22, -8}, {30, 12}, 2), kInk);
    q.Fill(Ellipse({20, 4}, {8, 7}), kInk);
}

void DrawRobotVisor(const Painter& q, Rgba metal, Rgba glass, Rgba bulb) {
    const Shape antenna = Capsule({-4, -30}, {-10, -50}, 2.5f);
    const Shape ball = Circle({-10, -54}, 6);
    // The circle of radius 35 ends the visor before the rectangle's right edge at 42, so its front
    // follows the curve of the head.
    const Shape visor = Intersect(Circle({}, kHeadRadius + 3.0f), Rect(-6, -14, 42, 8, 4));
    const Shape ear = Circle({-8, -3}, 10);
    q.Figure({{antenna, metal}, {ball, bulb}, {ear, metal}, {visor, glass}});
    q.Fill(Circle({-12, -57}, 2), WithAlpha(kWhite, 0.8f));
    q.Fill(Circle({-8, -3}, 4), Darker(metal, 0.3f));
    q.Band(visor, -4.0f, Lighter(glass, 0.45f));
    q.Fill(Capsule({14, -3}, {26, -3}, 2), WithAlpha(kWhite, 0.7f));
}

}  // namespace artgen
