/*
 * Paints the game's background pictures and saves them as numbered PNG files. Each scene is a
 * function that fills shapes from back to front, so a later call covers an earlier one and the
 * order of calls is the depth of the picture. Random details come from a generator with a fixed
 * seed per scene, which makes them repeat from run to run; adding or moving a draw from it changes
 * the details after it. The kScenes table ties a picture's number to its scene.
 */
#include "Backgrounds.h"

#include <cmath>
#include <iterator>
#include <string>

#include "Palette.h"
#include "Scenery.h"
#include "StickFigure.h"

namespace artgen {
namespace {

using namespace palette;
using namespace scenery;

void DuskCity(const Painter& p) {
    Rng rng(0xC17);
    SkyBands(p, {Mix(kNavy, kPurple, 0.45f), Mix(kPurple, kRed, 0.45f), Mix(kRed, kOrange, 0.55f),
                 Mix(kOrange, kGold, 0.5f)}, 560, 7);
    Sun(p, {860, 420}, 100, Lighter(kGold, 0.3f), kGold, 3);
    const Rgba cloud = Mix(kRed, kGold, 0.35f);
    Cloud(p, {260, 170}, 46, cloud);
    Cloud(p, {1040, 120}, 36, cloud);
    Cloud(p, {620, 250}, 28, Lighter(cloud, 0.15f));
    Skyline(p, rng, 600, 120, 300, Mix(kPurple, kNavy, 0.4f), {}, 0.0f);
    Skyline(p, rng, 640, 80, 220, Mix(kNavy, kInk, 0.2f), Mix(kGold, kCream, 0.3f), 0.28f);
    p.Fill(Rect(0, 640, kWidth, kHeight), kInk);
    // A strip 8 high along the top of the ground, which must be filled after it to show.
    p.Fill(Rect(0, 640, kWidth, 648), Mix(kNavy, kSlate, 0.3f));
}

void Desert(const Painter& p) {
    Rng rng(0xDE5);
    SkyBands(p, {kSky, Lighter(kSky, 0.35f), Lighter(kSky, 0.6f), Mix(kCream, kGold, 0.2f)}, 520, 6);
    Sun(p, {1010, 150}, 70, Lighter(kCream, 0.6f), kCream, 3);
    const Rgba mesaFar = Mix(Mix(kOrange, kPurple, 0.4f), kCream, 0.45f);
    // The skyline of flat-topped blocks, each given as left, right and top; y grows downwards, so
    // a smaller y is higher. Outside the blocks it stays at 520, and a slope 40 wide leads up to
    // each top. For the first block, x = 40 gives edge = (40 - 20) / 40 = 0.5 and y = 380 + 140 *
    // 0.5 = 450; from x = 60 to 300 edge is at least 1 and y is 380.
    const Curve mesas = [](float x) {
        const float blocks[][3] = {{60, 300, 380}, {420, 560, 430}, {800, 1010, 360}, {1120, 1230, 410}};
        float y = 520;
        for (const auto& b : blocks) {
            const float slope = 40;
            if (x > b[0] - slope && x < b[1] + slope) {
                const float edge = std::min(x - (b[0] - slope), (b[1] + slope) - x) / slope;
                y = std::min(y, b[2] + (520 - b[2]) * std::max(0.0f, 1.0f - edge));
            }
        }
        return y;
    };
    Land(p, mesas, mesaFar);
    Land(p, Rolling(540, 18, 900, 0.5f), Mix(kGold, kOrange, 0.25f));
    Land(p, Rolling(590, 22, 700, 2.1f), Mix(kOrange, kGold, 0.45f));
    // Uses the same Rolling values as the land just drawn, so the cacti follow that hill, set 8
    // below its line. Change both together, or they float or sink.
    for (float x : {180.0f, 690.0f, 1150.0f}) Cactus(p, {x, Rolling(590, 22, 700, 2.1f)(x) + 8}, rng.Range(70, 110), Mix(kGreen, kInk, 0.35f));
    Land(p, Rolling(650, 14, 1100, 4.0f), Darker(kOrange, 0.12f));
    p.Fill(Rect(0, 680, kWidth, kHeight), Darker(kOrange, 0.3f));
}

void SnowyMountains(const Painter& p) {
    Rng rng(0x5A0);
    SkyBands(p, {Mix(kSky, kNavy, 0.3f), Lighter(kSky, 0.6f)}, 520, 6);
    Cloud(p, {300, 140}, 40, WithAlpha(kWhite, 0.8f));
    Cloud(p, {980, 200}, 30, WithAlpha(kWhite, 0.7f));
    // The curve is kept because the snow must sit on the very same peaks as the land. A second
    // call to Peaks would draw new random values and give other mountains.
    const Curve far = Peaks(rng, 480, 180, 300, 220, 360);
    Land(p, far, Mix(kSteel, kSky, 0.45f));
    SnowCaps(p, far, 300, Lighter(kSky, 0.75f));
    const Curve near = Peaks(rng, 560, 120, 220, 180, 300);
    Land(p, near, kSlate);
    SnowCaps(p, near, 420, kCream);
    PineForest(p, rng, 600, 50, 90, 34, Mix(kTeal, kNavy, 0.65f));
    Land(p, Rolling(650, 10, 900, 1.0f), kWhite);
    // Reaches 2 past the sides and the bottom, so the shape's own edges fall outside the picture.
    p.Fill(Ridge(Rolling(690, 8, 700, 2.5f), -2, kWidth + 2, kHeight + 2), Mix(kSteel, kWhite, 0.55f));
    for (int i = 0; i < 60; ++i) {
        p.Fill(Circle({rng.Range(0.0f, kWidth), rng.Range(0.0f, 600.0f)}, rng.Range(1.5f, 3.5f)), WithAlpha(kWhite, 0.8f));
    }
}

// Builds upwards from baseY. The red bands start 10, 34 and 58 below the top, so the shaft should
// be at least 68 high to hold them. The rim is filled last and stands out 4 on each side.
void Chimney(const Painter& p, float x, float baseY, float height, Rgba colour) {
    p.Fill(Rect(x - 16, baseY - height, x + 16, baseY), colour);
    for (float y = baseY - height + 10; y < baseY - height + 60; y += 24) {
        p.Fill(Rect(x - 16, y, x + 16, y + 10), kRed);
    }
    p.Fill(Rect(x - 20, baseY - height - 8, x + 20, baseY - height + 2, 2), colour);
}

void Factory(const Painter& p) {
    Rng rng(0xFAC);
    SkyBands(p, {Mix(kTeal, kNavy, 0.6f), Mix(kTeal, kSteel, 0.5f), Mix(kCream, kSteel, 0.3f),
                 Mix(kOrange, kCream, 0.45f)}, 560, 7);
    Sun(p, {300, 430}, 80, Lighter(kOrange, 0.35f), kOrange, 2);
    const Rgba smoke = WithAlpha(Mix(kSteel, kCream, 0.4f), 0.85f);
    for (Vec2 s : {Vec2{560, 200}, Vec2{640, 150}, Vec2{740, 110}, Vec2{980, 250}, Vec2{1040, 200}}) {
        // Puffs grow to the right: 35.2 at x = 560 and 44.8 at x = 1040.
        Cloud(p, s, 34 + (s.x - 500) * 0.02f, smoke);
    }
    Skyline(p, rng, 560, 60, 160, Mix(kTeal, kNavy, 0.35f), {}, 0.0f);
    const Rgba plant = Mix(kNavy, kInk, 0.3f);
    Chimney(p, 560, 600, 330, plant);
    Chimney(p, 960, 600, 280, plant);
    // A sawtooth outline: each tooth climbs from 500 to 450 over 70 and falls back over the next
    // 20. It begins 4 left of the picture and closes 4 right of it, so no side edge shows.
    std::vector<Vec2> roof{{-4, 640}, {-4, 500}};
    for (float x = -4; x < kWidth; x += 90) {
        roof.push_back({x + 70, 450});
        roof.push_back({x + 90, 500});
    }
    roof.push_back({kWidth + 4, 500});
    roof.push_back({kWidth + 4, 640});
    p.Fill(Polygon(roof), plant);
    for (float x = 20; x < kWidth; x += 90) {
        for (float y = 520; y < 600; y += 32) {
            // Three rows, at 520, 552 and 584. Where the chance fails nothing is drawn, and the
            // wall's colour stays as a gap.
            if (rng.Chance(0.7)) p.Fill(Rect(x, y, x + 44, y + 16, 2), Mix(kOrange, kGold, 0.4f));
        }
    }
    p.Fill(Capsule({-10, 430}, {kWidth + 10, 430}, 9), Mix(kSlate, kNavy, 0.3f));
    for (float x : {200.0f, 760.0f}) {
        // Filled after the pipe, which therefore seems to run behind these blocks. Their lower
        // ends stop at 640, where the ground begins.
        p.Fill(Rect(x, 380, x + 150, 640, 20), Mix(kSlate, kNavy, 0.5f));
        for (float lx = x + 20; lx < x + 140; lx += 26) p.Fill(Rect(lx, 394, lx + 4, 640), plant);
    }
    p.Fill(Rect(0, 640, kWidth, kHeight), kInk);
    p.Fill(Rect(0, 640, kWidth, 650), Mix(kSlate, kNavy, 0.4f));
}

void NightForest(const Painter& p) {
    Rng rng(0xF0E);
    SkyBands(p, {Mix(kInk, kNavy, 0.3f), Mix(kNavy, kPurple, 0.55f)}, 560, 6);
    Stars(p, rng, 140, 420, kCream);
    Moon(p, {950, 160}, 62, kCream, kSteel);
    // Three rows from far to near, each standing lower and with larger sizes than the one before.
    PineForest(p, rng, 520, 90, 170, 44, Mix(kNavy, kPurple, 0.35f));
    PineForest(p, rng, 580, 110, 200, 52, Mix(kNavy, kTeal, 0.25f));
    PineForest(p, rng, 640, 130, 230, 62, Mix(kNavy, kInk, 0.55f));
    for (int i = 0; i < 18; ++i) {
        Glow(p, {rng.Range(0.0f, kWidth), rng.Range(400.0f, 660.0f)}, rng.Range(10.0f, 18.0f),
             WithAlpha(Lighter(kGold, 0.3f), 0.8f));
    }
    // Comes last so that it cuts off the glows: one at y = 660 with radius 18 would reach 678, but
    // the ground covers it from 668.
    p.Fill(Rect(0, 668, kWidth, kHeight), kInk);
}

void Menu(const Painter& p) {
    Rng rng(0x3E7);
    p.Fill(Rect(0, 0, kWidth, kHeight), kOrange);
    const Vec2 focus{640, 700};
    const int rays = 18;
    for (int i = 0; i < rays; ++i) {
        // Shares the half turn above the focus among 18 rays, 10 degrees apiece. A ray fills 5 of
        // them, so the orange shows between; its length of 1600 carries the tips out of the
        // picture.
        const float a0 = kPi + kPi * static_cast<float>(i) / rays - 0.02f;
        const float a1 = a0 + kPi / rays * 0.5f;
        p.Fill(Polygon({focus, focus + FromAngle(a0, 1600), focus + FromAngle(a1, 1600)}), Mix(kOrange, kGold, 0.45f));
    }
    for (int k = 0; k < 4; ++k) {
        // The four strips all start at the top and are 150, 114, 78 and 42 high. They overlap, so
        // the tint deepens upwards: the top 42 carry all four, about half opaque together (1 -
        // 0.84^4).
        p.Fill(Rect(0, 0, kWidth, 150.0f - 36.0f * k), WithAlpha(Mix(kRed, kPurple, 0.3f), 0.16f));
    }
    Sun(p, {640, 640}, 200, Lighter(kGold, 0.35f), kCream, 2);
    const Curve hills = Rolling(600, 40, 1280, 0.4f);
    Land(p, hills, kNavy);
    Land(p, Rolling(670, 14, 640, 1.3f), kInk);
    const struct {
        float x;
        const StickPose* pose;
        float facing;
        float lift;
    } fighters[] = {{170, &kPoseKick, 1, 0}, {330, &kPoseReel, -1, 0}, {950, &kPosePunch, 1, 0}, {1090, &kPoseLeap, -1, 40}};
    const Rgba heads[] = {kCream, kTeal, kRed, kGold};
    for (int i = 0; i < 4; ++i) {
        const float torso = 62;
        // Hips are set from the hill's height at the fighter's x: 62 * 1.05 = 65.1 above it, and
        // 40 more for the leaping one. Changing the hills moves the fighters with them.
        const Vec2 hip{fighters[i].x, hills(fighters[i].x) - torso * 1.05f - fighters[i].lift};
        DrawStickFigure(p, *fighters[i].pose, hip, torso, fighters[i].facing, kInk, heads[i]);
    }
    p.Fill(Star({268, 420}, 34, 14, 8, 0.2f), kCream);
    p.Fill(Star({1030, 450}, 26, 10, 8, 0.0f), kCream);
    for (int i = 0; i < 14; ++i) {
        const Vec2 c{rng.Range(60.0f, 1220.0f), rng.Range(40.0f, 380.0f)};
        // Leaves the upper middle free of small stars. A skipped star is not replaced, so fewer
        // than 14 may appear.
        if (c.x > 380 && c.x < 900 && c.y > 60) continue;
        p.Fill(Star(c, rng.Range(6.0f, 12.0f), 2.5f, 4, 0.0f), WithAlpha(kCream, 0.85f));
    }
}

// The position here is the number in the file name, so DuskCity becomes bg_0.png. Reordering the
// entries renumbers the pictures.
void (*const kScenes[])(const Painter&) = {DuskCity, Desert, SnowyMountains, Factory, NightForest, Menu};
static_assert(std::size(kScenes) == kBackgroundCount, "one scene per background picture");

}  // namespace

// `index` must be from 0 to kBackgroundCount - 1; it is used on the table as it comes.
Image DrawBackground(int index) {
    Image image(static_cast<int>(kWidth), static_cast<int>(kHeight));
    kScenes[index](Painter(image));
    return image;
}

void WriteBackgrounds(const std::filesystem::path& artDir) {
    for (int i = 0; i < kBackgroundCount; ++i) {
        DrawBackground(i).SavePng(artDir / ("bg_" + std::to_string(i) + ".png"));
    }
}

}  // namespace artgen
