/*
 * Draws the icon sprites and lists them in a table of name, size and drawing function. Most
 * drawings work in a 128-unit square and are wrapped by Icon, which calls IconSpace to fit that
 * square to the sprite's width; DrawNoWeapon has the table's signature already and calls IconSpace
 * itself. Within a drawing, shapes go down from back to front, so reordering calls changes what is
 * hidden. The single coin and the coin stack share DrawCoinFace, and no state is kept between
 * calls.
 */
#include <cmath>

#include "IconDrawings.h"
#include "Palette.h"
#include "SpriteDef.h"

namespace artgen {
namespace {

using namespace palette;

constexpr Vec2 kCentre{64.0f, 64.0f};

// Every measure is a fraction of `r`, so the coin keeps its proportions at both sizes used here:
// the inner ring sits at 37.4 units for radius 52 and at 23 for radius 32.
void DrawCoinFace(const Painter& q, Vec2 c, float r) {
    const Shape disc = Circle(c, r);
    q.Solid(disc, kGold);
    q.Band(disc, r * 0.14f, Darker(kGold, 0.2f));
    q.Fill(Ring(c, r * 0.72f, r * 0.1f), Darker(kGold, 0.22f));
    q.Fill(Star(c, r * 0.42f, r * 0.19f, 5, -kPi / 2.0f, 1.5f), Darker(kGold, 0.16f));
    q.Fill(Arc(c, r * 0.86f, r * 0.1f, kPi * 1.1f, kPi * 1.4f), WithAlpha(kWhite, 0.75f));
}

// A coin lying flat, seen slightly from above: top face plus its rim below.
void DrawFlatCoin(const Painter& q, Vec2 top, float rx, float ry, float thickness) {
    // Two ellipses `thickness` apart, joined by a rectangle, form the coin's side. The face goes
    // on afterwards and covers the upper part, leaving the rim visible below.
    const Shape edge = Union({Ellipse(top, {rx, ry}), Rect(top.x - rx, top.y, top.x + rx, top.y + thickness),
                              Ellipse({top.x, top.y + thickness}, {rx, ry})});
    q.Solid(edge, Darker(kGold, 0.25f));
    const Shape face = Ellipse(top, {rx, ry});
    q.Fill(face, kGold);
    // The smaller gold ellipse on top turns this dark one into an engraved ring. With radii 32 and
    // 12 the ring is about 3.8 units wide at the sides but 1.7 at front and back, which suits the
    // flattened view.
    q.Fill(Ellipse(top, {rx * 0.68f, ry * 0.62f}), Darker(kGold, 0.12f));
    q.Fill(Ellipse(top, {rx * 0.56f, ry * 0.48f}), kGold);
}

void DrawHeal(const Painter& q) {
    // The polygon's side corners lie about 26.1 units from the circle centres, just inside their
    // radius of 27, so the straight sides leave the two lobes without a step.
    const Shape heart = Union({Circle({44, 48}, 27), Circle({84, 48}, 27),
                               Polygon({{19.5f, 57}, {64, 112}, {108.5f, 57}, {64, 40}}, 2)});
    q.Shaded(heart, kRed, 8.0f);
    q.Fill(Circle({38, 38}, 7), WithAlpha(kWhite, 0.7f));
    const Shape cross = Union(Rect(55, 44, 73, 90, 4), Rect(41, 58, 87, 76, 4));
    q.Fill(cross, kCream);
}

std::vector<Vec2> ShieldPoints(float s) {
    std::vector<Vec2> v{{24, 24}, {64, 12}, {104, 24}, {102, 64}, {88, 92}, {64, 116}, {40, 92}, {26, 64}};
    // Scales about {64, 62}, so a smaller shield stays centred in the full one: at 0.74 the corner
    // {24, 24} moves to about {34.4, 33.9}.
    for (Vec2& p : v) p = Vec2{64, 62} + (p - Vec2{64, 62}) * s;
    return v;
}

void DrawImmortal(const Painter& q) {
    const Shape outer = Polygon(ShieldPoints(1.0f), 4);
    q.Shaded(outer, kGold, 6.0f);
    const Shape inner = Polygon(ShieldPoints(0.74f), 3);
    // The same shape grown by 2 goes underneath to leave a dark line around the teal field; drawn
    // after it, it would cover the field.
    q.Fill(Grow(inner, 2), Darker(kGold, 0.35f));
    q.Fill(inner, kTeal);
    // The rectangle ends at x 64, the shield's middle, so the left half alone is lightened.
    q.Fill(Intersect(inner, Rect(0, 0, 64, 128)), Lighter(kTeal, 0.2f));
    q.Fill(Star({64, 60}, 17, 7, 5, -kPi / 2, 1), kCream);
}

void DrawFreeze(const Painter& q) {
    std::vector<Shape> parts{Circle(kCentre, 12)};
    for (int i = 0; i < 6; ++i) {
        // Six arms stand 60 degrees apart, the first pointing straight up with its end at {64,
        // 14}. Each arm forks 30 units out, with twigs turned 0.85 radians to either side.
        const float a = kPi / 3.0f * static_cast<float>(i) - kPi / 2.0f;
        parts.push_back(Capsule(kCentre, kCentre + FromAngle(a, 50), 5.5f));
        const Vec2 fork = kCentre + FromAngle(a, 30);
        parts.push_back(Capsule(fork, fork + FromAngle(a - 0.85f, 17), 4.5f));
        parts.push_back(Capsule(fork, fork + FromAngle(a + 0.85f, 17), 4.5f));
    }
    // Hub, arms and twigs are merged before drawing, so they get one treatment as a single flake
    // instead of overlapping as separate pieces.
    const Shape flake = Union(parts);
    q.Solid(flake, Lighter(kSky, 0.45f));
    q.Fill(Star(kCentre, 10, 5, 6, -kPi / 2), kWhite);
}

void DrawJump(const Painter& q) {
    const Shape arrow = Polygon({{64, 12}, {110, 60}, {82, 60}, {82, 108}, {46, 108}, {46, 60}, {18, 60}}, 4);
    q.Shaded(arrow, kGreen, 7.0f);
    q.Fill(Capsule({50, 68}, {50, 98}, 3), WithAlpha(kWhite, 0.55f));
}

void DrawAttack(const Painter& q) {
    const Rgba skin = kCream;
    const Shape palm = Rect(26, 52, 100, 108, 18);
    q.Shaded(palm, skin, 6.0f);
    for (int i = 0; i < 4; ++i) {
        // Four fingers of 18.5 units fill the palm's width exactly, from 26 to 100. They reach
        // down to y 66, past the palm's top at 52, so no gap shows between them.
        const float x = 26.0f + 18.5f * static_cast<float>(i);
        const Shape finger = Rect(x, 28, x + 18.5f, 66, 9);
        q.Solid(finger, skin);
        q.Band(finger, -5.0f, kWhite);
    }
    // Drawn after the fingers so that the thumb lies across them and closes the fist.
    const Shape thumb = RotatedBox({50, 76}, {24, 9}, -0.12f, 9);
    q.Solid(thumb, skin);
    q.Band(thumb, 4.0f, Darker(skin, 0.12f));
    for (float y : {30.0f, 50.0f, 70.0f}) {
        q.Solid(Capsule({108, y + 8}, {122, y + 2}, 2.5f), kOrange);
    }
}

void DrawGift(const Painter& q) {
    const Shape box = Rect(22, 58, 106, 114, 6);
    q.Shaded(box, kRed, 6.0f);
    const Shape lid = Rect(16, 42, 112, 64, 6);
    q.Shaded(lid, Lighter(kRed, 0.1f), 4.0f);
    q.Solid(Rect(56, 64, 72, 114), kGold);
    q.Solid(Rect(55, 42, 73, 64), kGold);
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors both the centre (x 46 or 82) and the angle. The hole uses the same centre
        // and angle as the loop, which keeps the ribbon even all round.
        const Shape loop = Subtract(RotatedBox({64 + side * 18, 30}, {17, 10}, side * -0.45f, 9),
                                    RotatedBox({64 + side * 18, 30}, {8, 3}, side * -0.45f, 3));
        q.Solid(loop, kGold);
    }
    // The knot comes last to cover the inner ends of both loops.
    q.Solid(Circle({64, 38}, 8), Darker(kGold, 0.1f));
}

void DrawShop(const Painter& q) {
    // The handle goes down before the basket, which then hides the part of the frame running
    // behind it.
    const Shape handle = Polyline({{8, 24}, {22, 24}, {40, 84}, {100, 84}}, 4.5f);
    q.Solid(handle, kSlate);
    const Shape basket = Polygon({{28, 34}, {112, 34}, {100, 74}, {40, 74}}, 3);
    q.Shaded(basket, kTeal, 6.0f);
    for (float x : {50.0f, 70.0f, 90.0f}) q.Fill(Capsule({x, 42}, {x - 1, 66}, 2.5f), Darker(kTeal, 0.35f));
    for (float x : {46.0f, 92.0f}) {
        q.Solid(Circle({x, 102}, 10), kSlate);
        q.Fill(Circle({x, 102}, 3.5f), kInk);
    }
}

void DrawSettings(const Painter& q) {
    std::vector<Shape> parts{Circle(kCentre, 40)};
    for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4.0f * static_cast<float>(i);
        // The angle that places a tooth also turns its box, so the teeth point straight outwards,
        // 45 degrees apart.
        parts.push_back(RotatedBox(kCentre + FromAngle(a, 45), {10, 11}, a, 3));
    }
    // The hole is cut after the union; subtracting it from the disc alone would leave the merge to
    // decide what fills it.
    const Shape gear = Subtract(Union(parts), Circle(kCentre, 17));
    q.Shaded(gear, kSteel, 6.0f);
    q.Fill(Ring(kCentre, 17 + 2, 4), kInk);
    q.Fill(Ring(kCentre, 29, 3), Darker(kSteel, 0.15f));
}

void DrawShare(const Painter& q) {
    const Vec2 a{90, 30}, b{36, 64}, c{90, 98};
    const Shape links = Union(Capsule(a, b, 5.5f), Capsule(b, c, 5.5f));
    const Shape nodes = Union({Circle(a, 17), Circle(b, 17), Circle(c, 17)});
    q.Figure({{links, kTeal}, {nodes, kTeal}});
    for (Vec2 n : {a, b, c}) q.Fill(Circle(n + Vec2{-5, -5}, 5), WithAlpha(kWhite, 0.6f));
}

void DrawStar(const Painter& q) {
    // The centre is at y 68, not 64, because a five-pointed star reaches further up than down: 58
    // units to the top tip but about 47 to the lower ones. Before rounding it spans y 10 to 115,
    // close to centred in the square.
    const Shape star = Star({64, 68}, 58, 25, 5, -kPi / 2, 4);
    q.Shaded(star, kGold, 8.0f);
    q.Fill(Capsule({52, 40}, {46, 54}, 4), WithAlpha(kWhite, 0.7f));
}

void DrawSound(const Painter& q) {
    const Shape speaker = Polygon({{18, 48}, {40, 48}, {66, 24}, {66, 104}, {40, 80}, {18, 80}}, 4);
    q.Shaded(speaker, kCream, 6.0f);
    // Both waves share the centre {66, 64} on the speaker's front edge, and their angle ranges are
    // symmetric about 0, so they open to the right.
    q.Solid(Arc({66, 64}, 22, 9, -0.75f, 0.75f), kCream);
    q.Solid(Arc({66, 64}, 42, 9, -0.8f, 0.8f), kCream);
}

void DrawMusic(const Painter& q) {
    const Shape heads = Union(Rotate(Ellipse({38, 96}, {19, 13}), {38, 96}, -0.4f),
                              Rotate(Ellipse({92, 84}, {19, 13}), {92, 84}, -0.4f));
    // Each stem's right edge matches its head's centre plus the radius of 19: 38 + 19 = 57 and 92
    // + 19 = 111. Move a head and its stem together.
    const Shape stems = Union(Rect(48, 26, 57, 94), Rect(102, 14, 111, 82));
    const Shape beam = Polygon({{48, 24}, {111, 10}, {111, 32}, {48, 46}});
    q.Figure({{stems, kCream}, {beam, kCream}, {heads, kCream}});
    q.Fill(Rotate(Ellipse({33, 92}, {6, 3}), {33, 92}, -0.4f), kWhite);
}

void DrawAdsOff(const Painter& q) {
    const Shape badge = Rect(16, 36, 112, 92, 12);
    q.Shaded(badge, kCream, 5.0f);
    const Shape a = Union(Polyline({{28, 82}, {40, 46}, {52, 82}}, 4.5f), Capsule({34, 70}, {46, 70}, 3.5f));
    // The half circle of radius 18 around y 64 runs from 46 to 82, the same span as the upright,
    // so the letter closes at both ends.
    const Shape d = Union(Capsule({64, 46}, {64, 82}, 4.5f), Arc({68, 64}, 18, 9, -kPi / 2, kPi / 2));
    q.Fill(Union(a, d), kInk);
    // The two angles differ by exactly pi, so the bar passes through the centre from upper left to
    // lower right. Its ends, 50 units out, sit under the ring at 52.
    const Shape ban = Union(Ring(kCentre, 52, 11), Capsule(kCentre + FromAngle(-kPi * 0.75f, 50),
                                                           kCentre + FromAngle(kPi * 0.25f, 50), 5.5f));
    q.Solid(ban, kRed);
}

void DrawVideo(const Painter& q) {
    const Shape body = Rect(12, 26, 116, 102, 24);
    q.Shaded(body, kRed, 7.0f);
    // The corners average x 63.3, so the triangle's visual weight sits near the middle although
    // its box, 52 to 86, is off centre.
    const Shape play = Polygon({{52, 44}, {86, 64}, {52, 84}}, 4);
    q.Solid(play, kCream);
}

void DrawLock(const Painter& q) {
    // The arc's ends are at x 40 and 88, where the two legs of width 12 are centred. The legs run
    // to y 66, below the body's top at 58, and the body drawn next hides their ends.
    const Shape shackle = Union({Arc({64, 52}, 24, 12, kPi, 2 * kPi), Rect(34, 50, 46, 66), Rect(82, 50, 94, 66)});
    q.Shaded(shackle, kSteel, 4.0f);
    const Shape body = Rect(26, 58, 102, 114, 12);
    q.Shaded(body, kGold, 7.0f);
    q.Fill(Union(Circle({64, 80}, 9), Polygon({{59, 82}, {69, 82}, {72, 100}, {56, 100}}, 1)), kInk);
}

// A rucksack with its flap and a side pocket: the weapons carried into a level.
void DrawBackpack(const Painter& q) {
    // Strap, bag, flap, pocket and buckle are drawn in that order: the bag covers the strap's
    // ends, and the buckle straddles the flap's lower edge at y 62.
    q.Shaded(Arc({64, 34}, 18, 7, kPi, 2 * kPi), kSteel, 3.0f);
    q.Shaded(Rect(28, 32, 100, 112, 18), Darker(kGold, 0.25f), 7.0f);
    q.Shaded(Rect(28, 32, 100, 62, 16), kGold, 5.0f);
    q.Shaded(Rect(42, 74, 86, 102, 8), Darker(kGold, 0.1f), 4.0f);
    q.Fill(Rect(58, 56, 70, 70, 3), kInk);
}

// An open door with an arrow leaving through it: quit the game.
void DrawQuit(const Painter& q) {
    const Shape frame = Subtract(Rect(30, 22, 82, 108, 6), Rect(40, 32, 72, 98, 3));
    q.Shaded(frame, kSteel, 5.0f);
    // The door's free edge at x 64 has the same height of 66 as the hinge side but sits 8 units
    // lower, which makes it look swung open.
    q.Shaded(Polygon({{40, 32}, {64, 40}, {64, 106}, {40, 98}}, 2), Darker(kGold, 0.1f), 4.0f);
    const Shape arrow = Union(Rect(60, 58, 92, 72, 3), Polygon({{88, 46}, {110, 65}, {88, 84}}, 2));
    q.Shaded(arrow, kCream, 4.0f);
}

// A greyed-out pistol under a red "no" sign: the slot holds no weapon.
void DrawNoWeapon(const Painter& p, float w, float) {
    const Painter q = IconSpace(p, w);
    const Shape gun = Union({Rect(26, 40, 102, 58, 4), Rect(30, 54, 92, 64, 3),
                             Polygon({{32, 60}, {54, 60}, {48, 94}, {26, 94}}, 4)});
    // WithAlpha replaces whatever alpha Mix gives, so the gun is 0.9 opaque; the sign is drawn
    // over it afterwards.
    q.Fill(gun, WithAlpha(Mix(kSteel, kSlate, 0.4f), 0.9f));
    const Shape ban = Union(Ring(kCentre, 50, 11), Capsule(kCentre + FromAngle(-kPi * 0.75f, 48),
                                                           kCentre + FromAngle(kPi * 0.25f, 48), 5.5f));
    q.Solid(ban, kRed);
}

}  // namespace

// A 256-pixel sprite gets a scale of 2. Icon passes the width and ignores the height, so a sprite
// that is not square keeps the drawing's proportions.
Painter IconSpace(const Painter& p, float size) { return p.Within({}, size / 128.0f); }

void DrawCoin(const Painter& q) { DrawCoinFace(q, kCentre, 52); }

void DrawCoinStack(const Painter& q) {
    // Coins are stacked from the bottom up, from y 100 to y 44, so each one overlaps the coin
    // beneath it. The upright coin follows and stands in front.
    for (int i = 0; i < 5; ++i) DrawFlatCoin(q, {46, 100 - 14.0f * i}, 32, 12, 9);
    DrawCoinFace(q, {88, 84}, 32);
}

std::vector<SpriteDef> IconSprites() {
    return {
        {"coin", 128, 128, Icon<DrawCoin>},
        {"coin_stack", 128, 128, Icon<DrawCoinStack>},
        {"heal", 128, 128, Icon<DrawHeal>},
        {"immortal", 128, 128, Icon<DrawImmortal>},
        {"freeze", 128, 128, Icon<DrawFreeze>},
        {"icon_jump", 128, 128, Icon<DrawJump>},
        {"icon_attack", 128, 128, Icon<DrawAttack>},
        {"icon_gift", 128, 128, Icon<DrawGift>},
        {"icon_shop", 128, 128, Icon<DrawShop>},
        {"icon_settings", 128, 128, Icon<DrawSettings>},
        {"icon_share", 128, 128, Icon<DrawShare>},
        {"icon_star", 128, 128, Icon<DrawStar>},
        {"icon_sound", 128, 128, Icon<DrawSound>},
        {"icon_music", 128, 128, Icon<DrawMusic>},
        {"icon_ads_off", 128, 128, Icon<DrawAdsOff>},
        {"icon_video", 128, 128, Icon<DrawVideo>},
        {"icon_lock", 128, 128, Icon<DrawLock>},
        {"icon_quit", 128, 128, Icon<DrawQuit>},
        {"icon_backpack", 128, 128, Icon<DrawBackpack>},
        {"no_weapon_sprite", 128, 128, DrawNoWeapon},
    };
}

}  // namespace artgen
