/*
 * Paints the weapons out of simple shapes at fixed coordinates. Each weapon's function passes its
 * main parts to Figure in one list, then paints details such as seams and gleams over them. Small
 * helpers keep grips, trigger guards and highlights alike from weapon to weapon. The Weapon
 * template adapts these functions to the signature the sprite table needs and scales the painter,
 * so they never deal with the real sprite size. Details are tied to the parts beneath only by
 * their numbers, so moving a part means moving its details by hand.
 */
#include <cmath>

#include "Palette.h"
#include "SpriteDef.h"

// Weapons in side view, muzzle to the right, in a 200 x 100 unit box. The same pictures serve as
// shop icons and as the weapon held in the arena, so each must read by silhouette alone.
namespace artgen {
namespace {

using namespace palette;

const Rgba kBlack = Mix(kInk, kSlate, 0.25f);
const Rgba kOlive = Mix(kGreen, kInk, 0.5f);

// A hand grip hanging from its top edge, raked back by `rake` (units of x per unit of drop).
Shape Grip(float xBack, float xFront, float top, float drop, float rake, float rounding = 3.0f) {
    // A positive rake moves the bottom edge left, away from the muzzle. The pistol's drop of 40 at
    // 0.25 gives 10, so its grip runs from 64..92 at the top to 54..82 at the bottom.
    const float shift = drop * rake;
    return Polygon({{xBack, top}, {xFront, top}, {xFront - shift, top + drop}, {xBack - shift, top + drop}},
                   rounding);
}

// With y down, angles 0 to kPi cover the lower half of the circle, so the guard hangs open side up
// from the height of `centre`.
Shape TriggerGuard(Vec2 centre, float radius) { return Arc(centre, radius, 4.5f, 0.0f, kPi); }

// Slants back 2 units over a drop of 8. Where a weapon has a guard, the caller passes a point 2
// units behind the guard's centre.
void Trigger(const Painter& q, Vec2 at) { q.Fill(Capsule(at, at + Vec2{-2.0f, 8.0f}, 2.2f), kInk); }

void Seam(const Painter& q, Vec2 a, Vec2 b, Rgba colour, float width = 1.6f) {
    q.Fill(Capsule(a, b, width), colour);
}

void Gleam(const Painter& q, float x0, float x1, float y) {
    q.Fill(Capsule({x0, y}, {x1, y}, 1.8f), WithAlpha(kWhite, 0.55f));
}

void Stripes(const Painter& q, const Shape& area, Rgba a, Rgba b, float pitch) {
    q.Fill(area, a);
    const Bounds& r = area.bounds();
    // Each band leans right by the area's full height, so the first must start that far to the
    // left or the top left corner would lack stripes. For an area from x 140 to 160 and 26 high,
    // the start is 114. `pitch` must be positive, or the loop would not end.
    for (float x = r.x0 - (r.y1 - r.y0); x < r.x1; x += pitch * 2.0f) {
        // The sideways shift equals the height, which gives 45 degree stripes; they are `pitch`
        // wide with gaps of the same width.
        const Shape band = Polygon({{x, r.y1}, {x + pitch, r.y1}, {x + pitch + (r.y1 - r.y0), r.y0},
                                    {x + (r.y1 - r.y0), r.y0}});
        // The bands run past both sides of the area, so each is cut to it.
        q.Fill(Intersect(area, band), b);
    }
}

void DrawPistol(const Painter& q) {
    const Shape slide = Rect(58, 30, 150, 48, 4);
    // Starts 4 units above the slide's lower edge; the overlap leaves no gap between the two.
    const Shape frame = Rect(64, 44, 142, 58, 3);
    const Shape grip = Grip(64, 92, 54, 40, 0.25f, 4);
    const Shape sights = Union(Rect(140, 25, 147, 31, 1), Rect(60, 25, 68, 31, 1));
    q.Figure({{sights, kBlack}, {TriggerGuard({103, 57}, 10), kGunmetal}, {frame, kGunmetal},
              {grip, kBlack}, {slide, kSteel}});
    // Grooves at x 68, 73, 78 and 83. They end at y 44, short of the long seam at 46.
    for (int i = 0; i < 4; ++i) Seam(q, {68.0f + 5 * i, 33}, {68.0f + 5 * i, 44}, Darker(kSteel, 0.3f), 1.2f);
    Seam(q, {60, 46}, {148, 46}, Darker(kSteel, 0.35f), 1.0f);
    Gleam(q, 90, 140, 34);
    Trigger(q, {101, 56});
    // At this height the raked grip's rear edge has moved back from 64 to 59.5, so the dot still
    // lies inside it.
    q.Fill(Circle({64, 72}, 3), kSlate);
}

void DrawRevolver(const Painter& q) {
    const Shape barrel = Rect(100, 31, 184, 43, 3);
    const Shape rib = Rect(100, 26, 178, 32, 2);
    const Shape frame = Rect(58, 28, 106, 52, 5);
    const Shape hammer = Polygon({{56, 30}, {60, 16}, {70, 18}, {68, 30}}, 2);
    const Shape grip = Polygon({{58, 46}, {80, 48}, {72, 70}, {64, 92}, {40, 94}, {46, 70}}, 5);
    // Stands 4 units above and below the frame, so the bulge shows in the silhouette.
    const Shape cylinder = Rect(72, 24, 106, 56, 7);
    q.Figure({{hammer, kBlack}, {TriggerGuard({86, 56}, 10), kGunmetal}, {grip, kWood},
              {frame, kGunmetal}, {rib, kSteel}, {barrel, kSteel}, {cylinder, Lighter(kSteel, 0.15f)},
              {Rect(176, 20, 182, 27, 1), kBlack}});
    // Two flutes along the cylinder, their ends 6 units in from its front and back.
    Seam(q, {78, 35}, {100, 35}, Darker(kSteel, 0.35f), 2.2f);
    Seam(q, {78, 46}, {100, 46}, Darker(kSteel, 0.35f), 2.2f);
    Gleam(q, 112, 170, 34);
    // Both grain lines lean back as they drop, following the grip.
    Seam(q, {58, 62}, {46, 86}, Darker(kWood, 0.25f), 1.5f);
    Seam(q, {66, 64}, {56, 88}, Darker(kWood, 0.25f), 1.5f);
    Trigger(q, {84, 56});
}

void DrawUzi(const Painter& q) {
    const Shape body = Rect(44, 30, 152, 56, 5);
    const Shape barrel = Union(Rect(150, 38, 176, 46, 2), Rect(168, 35, 178, 49, 2));
    // The base plate is 4 units wider than the magazine on each side.
    const Shape magazine = Union(Rect(86, 54, 106, 96, 3), Rect(82, 92, 110, 99, 2));
    // Cutting out the middle leaves an open stock with bars 6 to 7 units thick. Its front end runs
    // 4 units into the body.
    const Shape stock = Subtract(Rect(12, 34, 48, 54, 6), Rect(19, 40, 42, 48, 3));
    const Shape knob = Rect(112, 23, 126, 31, 2);
    q.Figure({{stock, kGunmetal}, {knob, kBlack}, {TriggerGuard({120, 58}, 9), kGunmetal},
              {magazine, kBlack}, {barrel, kBlack}, {body, kGunmetal}});
    Seam(q, {48, 44}, {148, 44}, Darker(kGunmetal, 0.35f), 1.4f);
    // Slots 2 wide every 5 units, the last ending at 146, inside the body's 152.
    for (int i = 0; i < 5; ++i) q.Fill(Rect(124.0f + 5 * i, 34, 126.0f + 5 * i, 41), kBlack);
    // Stops at 116 so that it does not run into the slots, which begin at 124.
    Gleam(q, 52, 116, 35);
    Trigger(q, {118, 57});
}

void DrawShotgun(const Painter& q) {
    const Shape barrel = Rect(70, 30, 196, 39, 2);
    const Shape tube = Rect(96, 39, 182, 47, 2);
    // Wraps the whole height of the tube and reaches 2 units up over the barrel.
    const Shape pump = Rect(112, 37, 162, 53, 5);
    const Shape receiver = Rect(58, 28, 106, 52, 4);
    const Shape stock = Polygon({{60, 30}, {60, 56}, {14, 74}, {6, 68}, {6, 44}, {30, 36}}, 4);
    q.Figure({{stock, kWood}, {TriggerGuard({84, 54}, 9), kGunmetal}, {barrel, kSteel}, {tube, kGunmetal},
              {receiver, kGunmetal}, {pump, kWood}, {Rect(188, 25, 193, 30, 1), kBlack}});
    for (int i = 0; i < 6; ++i) {
        // Grooves from x 120 to 155, centred to within a unit on the pump's 112 to 162.
        Seam(q, {120.0f + 7 * i, 41}, {120.0f + 7 * i, 49}, Darker(kWood, 0.35f), 1.3f);
    }
    // Follows the slope of the stock and stops at x 58, where the receiver begins.
    Seam(q, {8, 56}, {58, 40}, Lighter(kWood, 0.25f), 1.6f);
    Gleam(q, 110, 186, 33);
    q.Fill(Rect(72, 36, 92, 40, 1), kBlack);
    Trigger(q, {82, 54});
}

void DrawRifle(const Painter& q) {
    const Rgba body = kOlive;
    const Shape receiver = Rect(62, 30, 132, 52, 4);
    const Shape handguard = Rect(128, 32, 168, 49, 6);
    const Shape barrel = Union(Rect(166, 37, 190, 43, 2), Rect(186, 34, 196, 46, 2));
    // The foot goes one unit into the handguard, whose top is at 32, so the post does not float.
    const Shape post = Polygon({{158, 33}, {163, 20}, {169, 20}, {170, 33}}, 1);
    // A bar on two legs that reach one unit into the receiver. Between the legs a see-through gap
    // stays open from y 27 to 30, which marks the shape as a handle.
    const Shape handle = Union(Rect(74, 20, 124, 27, 3), Union(Rect(78, 24, 84, 31), Rect(114, 24, 120, 31)));
    // Leans forward 12 units on its way down, and its top is hidden 2 units deep in the receiver.
    const Shape magazine = Polygon({{98, 50}, {116, 50}, {128, 86}, {110, 92}}, 3);
    const Shape grip = Grip(70, 86, 50, 30, 0.3f);
    const Shape stock = Polygon({{62, 32}, {62, 52}, {20, 62}, {10, 62}, {10, 34}, {20, 32}}, 3);
    q.Figure({{stock, body}, {grip, kBlack}, {magazine, kBlack}, {post, kBlack}, {handle, kBlack},
              {barrel, kBlack}, {handguard, Darker(body, 0.25f)}, {receiver, body}});
    // Vents 4 wide with 4 between them, from 136 to 164 within the handguard's 128 to 168.
    for (int i = 0; i < 4; ++i) q.Fill(Rect(136.0f + 8 * i, 37, 140.0f + 8 * i, 44, 1), kBlack);
    Seam(q, {66, 41}, {128, 41}, Darker(body, 0.3f), 1.2f);
    Gleam(q, 70, 122, 34);
    Seam(q, {14, 40}, {56, 38}, Lighter(body, 0.2f), 1.4f);
}

void DrawSniper(const Painter& q) {
    const Rgba body = Mix(kWood, kCream, 0.35f);
    const Shape barrel = Union(Rect(108, 40, 192, 45, 2), Rect(184, 37, 198, 48, 2));
    const Shape receiver = Rect(58, 34, 114, 52, 4);
    // The second polygon is a hole behind the grip, so the background shows through the stock.
    const Shape stock = Subtract(Polygon({{60, 36}, {60, 54}, {16, 66}, {6, 60}, {6, 40}, {24, 36}}, 3),
                                 Polygon({{38, 45}, {52, 45}, {52, 50}, {30, 56}}, 2));
    const Shape grip = Grip(64, 80, 50, 28, 0.3f);
    const Shape scope = Union({Rect(76, 19, 132, 28, 4), Rect(66, 14, 80, 33, 3), Rect(126, 15, 140, 32, 3)});
    // Bridges the space between scope and receiver, overlapping each by one unit: 27 against the
    // scope's 28, and 35 against the receiver's 34.
    const Shape mount = Rect(90, 27, 112, 35, 1);
    // The legs start one unit below the barrel; their rounded ends close that gap.
    const Shape bipod = Union(Capsule({150, 46}, {140, 92}, 2.5f), Capsule({154, 46}, {168, 92}, 2.5f));
    q.Figure({{bipod, kGunmetal}, {grip, kBlack}, {stock, body}, {barrel, kBlack}, {mount, kBlack},
              {receiver, body}, {scope, kBlack}});
    // A thin strip of glass just inside the front edge of the scope's forward ring, which ends at
    // 140.
    q.Fill(Rect(136, 18, 139, 29, 1), kTeal);
    Gleam(q, 82, 124, 21);
    Seam(q, {62, 44}, {112, 44}, Darker(body, 0.3f), 1.2f);
    q.Fill(Capsule({104, 34}, {110, 28}, 2), kSteel);
    Trigger(q, {84, 52});
}

void DrawGrenadeLauncher(const Painter& q) {
    const Shape tube = Rect(80, 24, 178, 58, 8);
    const Shape muzzle = Rect(170, 20, 186, 62, 5);
    const Shape receiver = Rect(60, 28, 88, 56, 4);
    const Shape stock = Polygon({{62, 32}, {62, 58}, {16, 78}, {6, 72}, {6, 48}, {28, 38}}, 4);
    const Shape forend = Rect(98, 54, 152, 66, 5);
    const Shape sight = Rect(90, 12, 100, 26, 2);
    const Shape grip = Grip(66, 82, 54, 26, 0.3f);
    q.Figure({{stock, kWood}, {grip, kWood}, {sight, kBlack}, {forend, kWood}, {tube, kOlive},
              {receiver, kSteel}, {muzzle, kBlack}});
    // The bands stop 2 units short of the tube's top and bottom edges.
    for (float x : {104.0f, 146.0f}) q.Fill(Rect(x, 26, x + 8, 56, 1), kOrange);
    q.Band(tube, 6.0f, Darker(kOlive, 0.25f));
    // Painted after the orange bands so that the highlight runs across both of them.
    Gleam(q, 110, 168, 30);
    // The opening is centred on the muzzle's front edge and drawn as a narrow ellipse, as if seen
    // slightly from the front.
    q.Fill(Ellipse({186, 41}, {4, 15}), kInk);
    Seam(q, {10, 60}, {58, 44}, Lighter(kWood, 0.25f), 1.6f);
}

void DrawBouncer(const Painter& q) {
    std::vector<Vec2> coil;
    // Nine points, 7.5 apart, alternate between y 34 and 58. The first, at 106, lies inside the
    // chamber and the last, at 166, meets the cup, so both ends of the spring are attached.
    for (int i = 0; i <= 8; ++i) coil.push_back({106.0f + 7.5f * i, (i % 2 == 0) ? 34.0f : 58.0f});
    const Shape spring = Polyline(coil, 3.5f);
    const Shape chamber = Circle({84, 46}, 27);
    const Shape knob = Circle({52, 46}, 13);
    const Shape cup = Rect(166, 28, 180, 64, 6);
    const Shape grip = Grip(70, 92, 66, 28, 0.25f, 5);
    q.Figure({{grip, kBlack}, {knob, kOrange}, {spring, kSteel}, {cup, kOrange}, {chamber, kTeal}});
    q.Band(chamber, 6.0f, Darker(kTeal, 0.25f));
    q.Fill(Circle({84, 46}, 15), Mix(kNavy, kTeal, 0.3f));
    q.Fill(Circle({88, 50}, 8), kRed);
    // From 1.1 to 1.45 times kPi is the upper left of the circle, since kPi points left and 1.5
    // kPi points up.
    q.Fill(Arc({84, 46}, 12, 3, kPi * 1.1f, kPi * 1.45f), WithAlpha(kWhite, 0.7f));
    // Spans x 178 to 198, so it rests 2 units inside the cup and stays within the 200 unit box. It
    // is painted after the figure and therefore covers the cup's front edge.
    const Shape ball = Circle({188, 46}, 10);
    q.Solid(ball, kRed);
    q.Fill(Circle({185, 42}, 3.5f), WithAlpha(kWhite, 0.8f));
    q.Fill(Circle({48, 42}, 4), WithAlpha(kWhite, 0.6f));
}

void DrawDoubleBarrel(const Painter& q) {
    const Shape barrels = Rect(72, 27, 196, 47, 3);
    const Shape forend = Rect(84, 44, 132, 55, 5);
    const Shape action = Rect(58, 27, 92, 53, 5);
    const Shape stock = Polygon({{62, 30}, {62, 56}, {40, 60}, {10, 80}, {4, 74}, {4, 46}, {30, 36}}, 4);
    const Shape hammer = Polygon({{60, 30}, {54, 18}, {62, 17}, {68, 30}}, 2);
    q.Figure({{stock, kWood}, {hammer, kBlack}, {TriggerGuard({76, 56}, 8), kGunmetal}, {barrels, kSteel},
              {action, Lighter(kSteel, 0.2f)}, {forend, kWood}});
    // One rectangle stands for both barrels; this seam halfway between y 27 and 47 divides them.
    Seam(q, {92, 37}, {196, 37}, Darker(kSteel, 0.4f), 1.4f);
    q.Fill(Rect(190, 27, 196, 47, 1), Darker(kSteel, 0.2f));
    // One gleam for each barrel, 4 units below its upper edge.
    Gleam(q, 100, 184, 31);
    Gleam(q, 100, 184, 41);
    Seam(q, {8, 58}, {58, 40}, Lighter(kWood, 0.25f), 1.6f);
    // Slanted strokes, the last ending at x 120, within the wooden part's 84 to 132.
    for (int i = 0; i < 4; ++i) Seam(q, {92.0f + 8 * i, 47}, {96.0f + 8 * i, 53}, Darker(kWood, 0.3f), 1.1f);
    Trigger(q, {74, 55});
}

void DrawMinigun(const Painter& q) {
    // Three barrels 8 units high with 3 unit gaps between them.
    const Shape barrels = Union({Rect(96, 25, 194, 33, 3), Rect(96, 36, 194, 44, 3), Rect(96, 47, 194, 55, 3)});
    // The clamps stick out 4 units above and below the barrels, enough to show in the silhouette.
    const Shape clamps = Union(Rect(120, 21, 128, 59, 3), Rect(176, 21, 184, 59, 3));
    const Shape housing = Rect(38, 20, 104, 62, 10);
    // From kPi to twice kPi is the upper half of the circle. Its centre sits on the housing's top
    // edge, so both ends of the handle meet the housing.
    const Shape handle = Arc({70, 20}, 17, 7, kPi, 2 * kPi);
    const Shape spade = Rect(20, 28, 40, 54, 5);
    q.Figure({{handle, kBlack}, {spade, kBlack}, {barrels, kSteel}, {clamps, kBlack}, {housing, kGunmetal}});
    // Lies between the clamps, which end at 128 and start again at 176, and 1.5 units above each
    // barrel's middle.
    for (float y : {29.0f, 40.0f, 51.0f}) Gleam(q, 132, 172, y - 1.5f);
    q.Band(housing, 7.0f, Darker(kGunmetal, 0.3f));
    q.Fill(Rect(52, 30, 90, 34, 2), Lighter(kGunmetal, 0.2f));
    q.Fill(Rect(52, 40, 90, 44, 2), Lighter(kGunmetal, 0.2f));
    const Vec2 belt[] = {{70, 68}, {62, 74}, {55, 82}, {50, 91}};
    for (Vec2 b : belt) {
        // The angle from (78, 60) to the cartridge, less a quarter turn, lays the box's long side
        // across the belt. For the first one, at (70, 68), that is 135 - 90 = 45 degrees.
        const float angle = std::atan2(b.y - 60.0f, b.x - 78.0f) - kPi / 2.0f;
        q.Solid(RotatedBox(b, {6.5f, 3.5f}, angle, 1.5f), kGold);
    }
    q.Fill(Rect(40, 48, 100, 52, 1), kOrange);
}

void DrawDeagle(const Painter& q) {
    // The cut upper front corner, from (154, 22) to (164, 30), sets this slide apart from the
    // pistol's plain rectangle.
    const Shape slide = Polygon({{54, 22}, {154, 22}, {164, 30}, {164, 46}, {54, 46}}, 2);
    const Shape frame = Rect(60, 44, 152, 59, 3);
    const Shape grip = Grip(62, 96, 55, 42, 0.22f, 4);
    const Shape hammer = Polygon({{56, 24}, {46, 16}, {54, 14}, {62, 24}}, 2);
    q.Figure({{hammer, kBlack}, {TriggerGuard({108, 58}, 11), kBlack}, {frame, kBlack}, {grip, kBlack},
              {slide, Lighter(kSteel, 0.25f)}});
    for (int i = 0; i < 5; ++i) Seam(q, {62.0f + 5 * i, 26}, {62.0f + 5 * i, 42}, Darker(kSteel, 0.2f), 1.2f);
    Seam(q, {92, 34}, {160, 34}, Darker(kSteel, 0.15f), 1.2f);
    Gleam(q, 96, 150, 27);
    q.Fill(Rect(158, 36, 164, 42, 1), kInk);
    // Each line is 8 lower and 2 further back than the one before, close to the grip's rake of
    // 0.22, which gives 1.76.
    for (int i = 0; i < 3; ++i) Seam(q, {70.0f - 2 * i, 66.0f + 8 * i}, {88.0f - 2 * i, 66.0f + 8 * i}, kGunmetal, 1.3f);
    Trigger(q, {106, 57});
}

void DrawSmg(const Painter& q) {
    const Shape receiver = Rect(56, 30, 140, 48, 6);
    const Shape handguard = Rect(132, 32, 170, 48, 7);
    const Shape barrel = Rect(168, 37, 186, 43, 2);
    // The upper half of a ring, standing as a hoop above the handguard.
    const Shape hood = Arc({164, 30}, 6, 3.5f, kPi, 2 * kPi);
    const Shape magazine = Polygon({{110, 46}, {122, 46}, {134, 86}, {122, 89}}, 3);
    const Shape grip = Grip(70, 86, 46, 30, 0.28f);
    // The 6 unit gap between the rods keeps the stock open. They run 4 units into the receiver and
    // 5 into the butt, so both joints are covered.
    const Shape rods = Union(Rect(14, 32, 60, 36), Rect(14, 42, 60, 46));
    const Shape butt = Rect(8, 27, 19, 51, 3);
    q.Figure({{rods, kSteel}, {butt, kBlack}, {magazine, kBlack}, {grip, kBlack},
              {TriggerGuard({94, 50}, 8), kGunmetal}, {hood, kBlack}, {barrel, kSteel},
              {handguard, kBlack}, {receiver, kGunmetal}});
    // Slots 3 wide every 7 units, from 138 to 162 within the handguard's 132 to 170.
    for (int i = 0; i < 4; ++i) q.Fill(Rect(138.0f + 7 * i, 36, 141.0f + 7 * i, 44, 1), kGunmetal);
    Gleam(q, 64, 128, 35);
    Seam(q, {60, 43}, {136, 43}, Darker(kGunmetal, 0.35f), 1.2f);
    Trigger(q, {92, 50});
}

void DrawBazooka(const Painter& q) {
    const Shape tube = Rect(18, 28, 176, 54, 6);
    // Flares from 30 units high to 46 towards the mouth, starting 4 units inside the tube. The
    // rear cone does the same in the other direction, from 26 to 42.
    const Shape front = Polygon({{172, 26}, {192, 18}, {192, 64}, {172, 56}}, 2);
    const Shape back = Polygon({{22, 28}, {6, 20}, {6, 62}, {22, 54}}, 2);
    const Shape grips = Union(Rect(86, 52, 100, 82, 4), Rect(120, 52, 132, 76, 4));
    const Shape pad = Rect(44, 50, 74, 62, 4);
    const Shape sight = Rect(100, 14, 118, 30, 3);
    // Starts 2 units inside the front cone, so only the pointed tip sticks out, up to x 199.
    const Shape rocket = Polygon({{190, 30}, {199, 41}, {190, 52}}, 1);
    q.Figure({{rocket, kRed}, {grips, kBlack}, {pad, kBlack}, {sight, kBlack}, {front, kBlack},
              {back, kBlack}, {tube, kOlive}});
    // Painted before the band on the tube, so that the shading also falls on the stripes.
    Stripes(q, Rect(140, 28, 160, 54), kGold, kInk, 5.0f);
    q.Band(tube, 6.0f, Darker(kOlive, 0.25f));
    // Ends at 134, before the stripes start at 140.
    Gleam(q, 28, 134, 33);
    q.Fill(Rect(104, 18, 114, 24, 1), kTeal);
    Trigger(q, {92, 54});
}

void DrawRicochet(const Painter& q) {
    const Shape body = Polygon({{40, 28}, {118, 28}, {136, 40}, {118, 60}, {62, 60}, {40, 48}}, 2);
    const Shape barrel = Polygon({{124, 34}, {176, 34}, {190, 42}, {176, 50}, {124, 50}}, 2);
    const Shape finTop = Polygon({{138, 34}, {150, 16}, {166, 16}, {160, 34}}, 2);
    const Shape finLow = Polygon({{138, 50}, {150, 66}, {166, 66}, {160, 50}}, 2);
    const Shape grip = Grip(62, 84, 58, 32, 0.28f, 3);
    q.Figure({{grip, kBlack}, {finTop, kTeal}, {finLow, kTeal}, {barrel, kSteel}, {body, kPurple}});
    q.Band(body, 6.0f, Darker(kPurple, 0.25f));
    // A lighter strip along the top 5 units. Its front end leans with the body's sloped nose,
    // which passes x 125.5 at y 33.
    q.Fill(Polygon({{40, 28}, {118, 28}, {126, 33}, {44, 33}}), Lighter(kPurple, 0.25f));
    q.Fill(Polyline({{56, 46}, {72, 36}, {88, 52}, {104, 36}, {120, 44}}, 2.6f), Lighter(kTeal, 0.45f));
    // A faint disc beneath a brighter one half its radius makes the muzzle glow. It reaches x 199,
    // just inside the box.
    q.Fill(Circle({190, 42}, 9), WithAlpha(Lighter(kTeal, 0.5f), 0.35f));
    q.Fill(Circle({190, 42}, 4.5f), Lighter(kTeal, 0.6f));
    Gleam(q, 130, 172, 38);
}

void DrawBlaster(const Painter& q) {
    const Shape body = Ellipse({82, 44}, {40, 21});
    const Shape barrel = Rect(114, 36, 170, 52, 6);
    // The rings shrink towards the muzzle, 30, 26 and 22 high, and share the barrel's centre line
    // at y 44.
    const Shape rings = Union({Rect(124, 29, 132, 59, 3), Rect(142, 31, 150, 57, 3), Rect(160, 33, 166, 55, 3)});
    const Shape fin = Polygon({{58, 28}, {72, 6}, {90, 8}, {86, 28}}, 3);
    const Shape grip = Grip(66, 90, 58, 34, 0.3f, 5);
    q.Figure({{fin, Darker(kRed, 0.2f)}, {grip, kBlack}, {barrel, kSteel}, {rings, kGold}, {body, kRed}});
    q.Band(body, 6.0f, Darker(kRed, 0.25f));
    q.Fill(Circle({84, 40}, 10), kInk);
    // Leaves 2.5 units of the ink disc showing as a rim.
    q.Fill(Circle({84, 40}, 7.5f), Lighter(kSky, 0.2f));
    q.Fill(Circle({81, 37}, 2.5f), kWhite);
    // The halo goes down before the solid ball so that it shows only around it.
    q.Fill(Circle({178, 44}, 16), WithAlpha(Lighter(kTeal, 0.5f), 0.3f));
    q.Solid(Circle({176, 44}, 9), Lighter(kTeal, 0.35f));
    q.Fill(Circle({178, 42}, 4), kWhite);
    q.Fill(Capsule({54, 34}, {70, 28}, 2.5f), WithAlpha(kWhite, 0.6f));
}

void DrawGoldenGun(const Painter& q) {
    const Rgba gold = kGold;
    const Rgba deep = Darker(kGold, 0.3f);
    const Shape barrel = Rect(98, 31, 190, 41, 3);
    const Shape lug = Rect(98, 40, 152, 47, 2);
    const Shape frame = Polygon({{58, 27}, {106, 27}, {106, 52}, {62, 52}}, 3);
    const Shape hammer = Union(Circle({54, 24}, 6), Capsule({54, 24}, {62, 30}, 3));
    const Shape grip = Polygon({{60, 48}, {84, 50}, {74, 92}, {50, 93}, {54, 70}}, 5);
    q.Figure({{hammer, deep}, {TriggerGuard({90, 54}, 10), deep}, {grip, Darker(kGold, 0.12f)},
              {lug, deep}, {barrel, gold}, {frame, gold}, {Rect(182, 25, 188, 31, 1), deep}});
    q.Band(frame, 5.0f, deep);
    Gleam(q, 106, 182, 34);
    // Runs from the left over the top and round to the bottom, leaving the lower left quarter open
    // as a scroll.
    q.Fill(Arc({78, 40}, 7, 2, -kPi * 0.9f, kPi * 0.5f), deep);
    q.Fill(Arc({124, 44}, 3, 1.6f, 0, kPi * 1.5f), gold);
    // Turned about its own centre, so the inlay tilts without moving and the red stone still sits
    // in its middle.
    q.Fill(Rotate(Ellipse({67, 70}, {8, 14}), {67, 70}, 0.25f), Lighter(kCream, 0.3f));
    q.Solid(Circle({67, 70}, 3.5f), kRed);
    // Two four-pointed sparkles; an inner radius far below the outer one makes the points thin.
    q.Fill(Star({170, 22}, 9, 2.5f, 4, 0), kWhite);
    q.Fill(Star({64, 34}, 6, 1.8f, 4, 0), kWhite);
    Trigger(q, {88, 54});
}

// With the draw function as a template argument, each weapon gets its own plain function, which is
// what SpriteDef's bare function pointer can hold.
template <void (*Draw)(const Painter&)>
void Weapon(const Painter& p, float w, float) {
    // The scale comes from the width alone: 200 gives 1 and 400 would give 2. The height is
    // ignored, so an entry in the table must stay twice as wide as high to fit the whole box.
    Draw(p.Within({}, w / 200.0f));
}

}  // namespace

std::vector<SpriteDef> WeaponSprites() {
    return {
        {"weapon_pistol", 200, 100, Weapon<DrawPistol>},
        {"weapon_revolver", 200, 100, Weapon<DrawRevolver>},
        {"weapon_uzi", 200, 100, Weapon<DrawUzi>},
        {"weapon_shotgun", 200, 100, Weapon<DrawShotgun>},
        {"weapon_rifle", 200, 100, Weapon<DrawRifle>},
        {"weapon_sniper", 200, 100, Weapon<DrawSniper>},
        {"weapon_grenade_launcher", 200, 100, Weapon<DrawGrenadeLauncher>},
        {"weapon_bouncer", 200, 100, Weapon<DrawBouncer>},
        {"weapon_double_barrel", 200, 100, Weapon<DrawDoubleBarrel>},
        {"weapon_minigun", 200, 100, Weapon<DrawMinigun>},
        {"weapon_deagle", 200, 100, Weapon<DrawDeagle>},
        {"weapon_smg", 200, 100, Weapon<DrawSmg>},
        {"weapon_bazooka", 200, 100, Weapon<DrawBazooka>},
        {"weapon_ricochet", 200, 100, Weapon<DrawRicochet>},
        {"weapon_blaster", 200, 100, Weapon<DrawBlaster>},
        {"weapon_golden_gun", 200, 100, Weapon<DrawGoldenGun>},
    };
}

}  // namespace artgen
