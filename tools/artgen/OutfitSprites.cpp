#include "CostumeDrawings.h"
#include "IconDrawings.h"
#include "Palette.h"
#include "SpriteDef.h"

// Outfit icons for the shop, the greyscale costume pieces the game tints and wears, and the
// head itself. Every piece sprite puts the head's centre at kPiece (in sprite pixels) with the
// head at its in-game size (radius kHeadRadius), so the game draws any piece at the head's place.
namespace artgen {
namespace {

using namespace palette;

constexpr Vec2 kPiece{64.0f, 64.0f};

// Greyscale for tinting: white main colour, a light grey second colour.
const Rgba kTintMain = kWhite;
const Rgba kTintSecond = Hex(0xc9ced8);

void Bust(const Painter& q) {
    const Shape body = Union({Capsule({64, 80}, {64, 140}, 5), Capsule({64, 104}, {38, 132}, 5),
                              Capsule({64, 104}, {90, 132}, 5)});
    q.Fill(body, kInk);
}

Painter IconHead(const Painter& q) { return q.Within({64, 60}, 0.78f); }

void DrawClassic(const Painter& q) {
    Bust(q);
    DrawHead(IconHead(q), kWhite);
}

void DrawNinja(const Painter& q) {
    Bust(q);
    DrawHead(IconHead(q), kWhite);
    DrawHeadband(IconHead(q), kRed);
}

void DrawCowboy(const Painter& q) {
    Bust(q);
    DrawHead(IconHead(q), kWhite);
    DrawCowboyHat(IconHead(q), kWood, Darker(kWood, 0.45f));
}

// The shop shows the hero's cape from the front, spread behind the shoulders, where a side view
// would hide it behind the body.
void DrawHero(const Painter& q) {
    const Shape cape = Polygon({{48, 86}, {80, 86}, {104, 112}, {118, 132}, {10, 132}, {24, 112}}, 4);
    q.Solid(cape, kRed);
    q.Fill(Intersect(cape, Polygon({{64, 86}, {80, 86}, {104, 112}, {118, 132}, {64, 132}})), Darker(kRed, 0.18f));
    q.Fill(Capsule({40, 104}, {28, 128}, 2.5f), Darker(kRed, 0.3f));
    q.Fill(Capsule({88, 104}, {100, 128}, 2.5f), Darker(kRed, 0.35f));
    Bust(q);
    DrawHead(IconHead(q), kWhite);
    q.Solid(Star({64, 94}, 10, 4.5f, 5, -kPi / 2, 1), kGold);
}

void DrawKnight(const Painter& q) {
    Bust(q);
    DrawKnightHelmet(IconHead(q), kSteel, kRed);
}

void DrawPirate(const Painter& q) {
    Bust(q);
    DrawHead(IconHead(q), kWhite);
    DrawBandana(IconHead(q), kRed, kCream);
}

void DrawRobot(const Painter& q) {
    Bust(q);
    DrawHead(IconHead(q), kWhite);
    DrawRobotVisor(IconHead(q), kSteel, kTeal, kRed);
}

void PieceHat(const Painter& p, float, float) { DrawCowboyHat(p.Within(kPiece), kTintMain, kTintSecond); }
void PieceBand(const Painter& p, float, float) { DrawHeadband(p.Within(kPiece), kTintMain); }
void PieceCape(const Painter& p, float, float) { DrawCape(p.Within(kPiece), kTintMain, kTintSecond); }
void PieceHelmet(const Painter& p, float, float) { DrawKnightHelmet(p.Within(kPiece), kTintMain, kTintSecond); }
void PieceBandana(const Painter& p, float, float) { DrawBandana(p.Within(kPiece), kTintMain, kTintSecond); }
void PieceVisor(const Painter& p, float, float) {
    DrawRobotVisor(p.Within(kPiece), kTintMain, kTintSecond, kTintMain);
}

// The head sprite is a plain disc, white for tinting, with a soft darker rim and no outline.
void DrawHeadSprite(const Painter& p, float w, float) {
    const Vec2 c{w * 0.5f, w * 0.5f};
    const float r = w * 0.5f - 1.0f;
    p.Fill(Circle(c, r), [c, r](Vec2 at) {
        const float t = Length(at - c) / r;
        const float rim = t < 0.8f ? 0.0f : (t - 0.8f) / 0.2f;
        return Mix(kWhite, Hex(0xc4cad6), rim * rim);
    });
}

}  // namespace

std::vector<SpriteDef> OutfitSprites() {
    return {
        {"outfit_classic", 128, 128, Icon<DrawClassic>},
        {"outfit_ninja", 128, 128, Icon<DrawNinja>},
        {"outfit_cowboy", 128, 128, Icon<DrawCowboy>},
        {"outfit_hero", 128, 128, Icon<DrawHero>},
        {"outfit_knight", 128, 128, Icon<DrawKnight>},
        {"outfit_pirate", 128, 128, Icon<DrawPirate>},
        {"outfit_robot", 128, 128, Icon<DrawRobot>},
        {"costume_hat", 128, 128, PieceHat},
        {"costume_band", 128, 128, PieceBand},
        {"costume_cape", 128, 224, PieceCape},
        {"costume_helmet", 128, 128, PieceHelmet},
        {"costume_bandana", 128, 128, PieceBandana},
        {"costume_visor", 128, 128, PieceVisor},
        {"head", 64, 64, DrawHeadSprite},
    };
}

}  // namespace artgen
