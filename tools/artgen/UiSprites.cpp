/*
 * Paints the interface pictures and lists them in a table of names, sizes and draw functions. The
 * table holds only function pointers, so building it draws nothing. Helpers shared by several
 * sprites take their colours as parameters, and thin wrappers with the signature the table needs
 * choose those colours. Many insets, radii and line widths are fixed pixel counts, so a new size
 * in the table changes a picture's proportions as well as its scale.
 */
#include <algorithm>

#include "Palette.h"
#include "SpriteDef.h"

namespace artgen {
namespace {

using namespace palette;

// Slots: a light rim around a recessed dark well, so coloured item icons pop inside.
void DrawSlot(const Painter& p, float w, float h, Rgba rim, Rgba well) {
    const float o = kOutline;
    const Shape frame = Rect(o, o, w - o, h - o, 24.0f);
    p.Solid(frame, rim);
    p.Band(frame, 6.0f, Darker(rim, 0.18f));
    // The bottom inset is 4 pixels larger than the others, so the rim is thicker below: a 160
    // pixel slot has its well from y 16 to 140.
    const Shape inner = Rect(16.0f, 16.0f, w - 16.0f, h - 20.0f, 14.0f);
    // Filled before the well, so 3 pixels of ink remain visible around it.
    p.Fill(Grow(inner, 3.0f), kInk);
    p.Fill(inner, well);
    p.Band(inner, -8.0f, Darker(well, 0.25f));
}

void DrawFrame(const Painter& p, float w, float h) {
    DrawSlot(p, w, h, kCream, Mix(kSlate, kNavy, 0.35f));
}

void DrawFrameSelected(const Painter& p, float w, float h) {
    DrawSlot(p, w, h, kGold, Mix(kTeal, kNavy, 0.25f));
    const float o = kOutline;
    // A 4 pixel ring. The inner radius is also 4 smaller, 18 against 22, which keeps the thickness
    // even round the corners.
    p.Fill(Subtract(Rect(o + 2, o + 2, w - o - 2, h - o - 2, 22.0f), Rect(o + 6, o + 6, w - o - 6, h - o - 6, 18.0f)),
           WithAlpha(kWhite, 0.55f));
}

// Buttons stand on a darker lip so they read as pressable.
void DrawButton(const Painter& p, float w, float h, Rgba face) {
    const float o = kOutline;
    // The radius is capped at half the body's height, so a low button gets fully round ends
    // instead of an impossible corner.
    const float r = std::min(28.0f, (h - 2 * o) * 0.5f);
    const Shape body = Rect(o, o, w - o, h - o, r);
    p.Solid(body, Darker(face, 0.28f));
    // Ends 10 pixels above the body, leaving the darker colour visible below as the lip.
    const Shape top = Rect(o, o, w - o, h - o - 10.0f, r);
    p.Fill(top, face);
    p.Band(top, -7.0f, Lighter(face, 0.3f));
    p.Fill(Capsule({o + r * 0.8f, o + 11.0f}, {o + r * 0.8f + 26.0f, o + 11.0f}, 3.5f),
           WithAlpha(kWhite, 0.8f));
}

void DrawBt(const Painter& p, float w, float h) { DrawButton(p, w, h, kOrange); }
void DrawBtSelect(const Painter& p, float w, float h) { DrawButton(p, w, h, kGold); }

void DrawPanel(const Painter& p, float w, float h, Rgba fill, Rgba line) {
    const float o = kOutline;
    const Shape body = Rect(o, o, w - o, h - o, 32.0f);
    p.Solid(body, fill);
    // A 3 pixel line, with the radii 3 apart so that it stays even at the corners.
    p.Fill(Subtract(Rect(14, 14, w - 14, h - 14, 22.0f), Rect(17, 17, w - 17, h - 17, 19.0f)), line);
}

void DrawPanelLight(const Painter& p, float w, float h) {
    DrawPanel(p, w, h, kCream, Darker(kCream, 0.12f));
}

void DrawPanelDark(const Painter& p, float w, float h) {
    DrawPanel(p, w, h, kNavy, Mix(kNavy, kSlate, 0.45f));
}

void DrawRoundButton(const Painter& p, float w, float h, Rgba face) {
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.5f - kOutline;
    const Shape body = Circle(c, r);
    p.Solid(body, Darker(face, 0.28f));
    // Moving the centre up 5 and shrinking the radius by 5 keeps the top edges together and leaves
    // a 10 pixel lip at the bottom.
    const Shape top = Circle({c.x, c.y - 5.0f}, r - 5.0f);
    p.Fill(top, face);
    p.Band(top, -7.0f, Lighter(face, 0.3f));
}

void DrawBtRound(const Painter& p, float w, float h) { DrawRoundButton(p, w, h, kOrange); }

void DrawBtPause(const Painter& p, float w, float h) {
    DrawRoundButton(p, w, h, kTeal);
    const float s = w / 128.0f;
    // The bars are laid out for a 128 unit wide button and scaled by width alone. They centre on y
    // 60, close to the raised face's centre at 59.
    const Painter q = p.Within({}, s);
    for (float x : {50.0f, 78.0f}) q.Solid(Rect(x - 8, 38, x + 8, 82, 4), kCream);
}

void DrawPadBase(const Painter& p, float w, float h) {
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f - 6.0f;
    p.Fill(Circle(c, r), WithAlpha(kInk, 0.22f));
    p.Fill(Ring(c, r - 6.0f, 8.0f), WithAlpha(kWhite, 0.55f));
    p.Fill(Ring(c, r + 1.0f, 3.0f), WithAlpha(kInk, 0.45f));
    for (int i = 0; i < 4; ++i) {
        // Quarter turns put the arrowheads at right, bottom, left and top. On a 220 pixel pad r is
        // 104, so the tips lie 84 from the centre and the bases 66.
        const float a = kPi * 0.5f * static_cast<float>(i);
        const Vec2 tip = c + FromAngle(a, r - 20.0f);
        const Vec2 l = c + FromAngle(a - 0.12f, r - 38.0f);
        const Vec2 rr = c + FromAngle(a + 0.12f, r - 38.0f);
        p.Fill(Polygon({tip, l, rr}, 2.0f), WithAlpha(kWhite, 0.6f));
    }
}

void DrawPadKnob(const Painter& p, float w, float h) {
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f - 5.0f;
    // Shows as a 3 pixel rim, and faintly through the knob too, since the white above it is not
    // fully opaque.
    p.Fill(Circle(c, r + 3.0f), WithAlpha(kInk, 0.5f));
    p.Fill(Circle(c, r), WithAlpha(kWhite, 0.88f));
    p.Fill(Ring(c, r * 0.62f, 4.0f), WithAlpha(kSteel, 0.9f));
    p.Fill(Ellipse({c.x - r * 0.3f, c.y - r * 0.45f}, {r * 0.28f, r * 0.14f}), WithAlpha(kWhite, 0.9f));
}

void DrawBarBg(const Painter& p, float w, float h) {
    p.Fill(Rect(0, 0, w, h, h * 0.5f), WithAlpha(kInk, 0.9f));
}

// White so the game tints it; the lower third is a little darker for a rounded look.
void DrawBarFill(const Painter& p, float w, float h) {
    // The radius is half the bar's own height, which makes the ends round: a 16 pixel sprite has a
    // 12 pixel bar and radius 6.
    const Shape bar = Rect(2, 2, w - 2, h - 2, (h - 4) * 0.5f);
    p.Fill(bar, kWhite);
    p.Band(bar, h * 0.3f, Hex(0xd4d9e2));
}

// The keyboard and gamepad focus: a bright rounded outline, sliced around any button.
void DrawFocusRing(const Painter& p, float w, float h) {
    const Shape outer = Rect(1, 1, w - 1, h - 1, 20.0f);
    const Shape inner = Rect(9, 9, w - 9, h - 9, 13.0f);
    p.Fill(Subtract(outer, inner), WithAlpha(kInk, 0.55f));
    // Gold covers pixels 3 to 8 of the dark ring's 1 to 9, leaving a dark edge on both sides that
    // separates it from any background.
    p.Fill(Subtract(Rect(3, 3, w - 3, h - 3, 18.0f), Rect(8, 8, w - 8, h - 8, 14.0f)), kGold);
}

// Reaches one pixel past every side, so the shape's edge falls outside the sprite and the border
// pixels are covered whole.
void DrawWhite(const Painter& p, float w, float h) { p.Fill(Rect(-1, -1, w + 1, h + 1), kWhite); }

void DrawSoftCircle(const Painter& p, float w, float h) {
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f - 1.0f;
    p.Fill(Circle(c, r), [c, r](Vec2 q) {
        const float t = Length(q - c) / r;
        // Full white out to 78% of the radius, then a smooth fade to nothing: at 0.89 of the
        // radius edge is 0.5 and so is the alpha.
        const float edge = std::clamp((1.0f - t) / 0.22f, 0.0f, 1.0f);
        return WithAlpha(kWhite, edge * edge * (3.0f - 2.0f * edge));
    });
}

void DrawGlow(const Painter& p, float w, float h) {
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f;
    p.Fill(Circle(c, r), [c, r](Vec2 q) {
        // Squaring makes the light fall off quickly, to 0.25 halfway out. The clamp matters
        // because a negative t would turn positive again when squared.
        const float t = std::clamp(1.0f - Length(q - c) / r, 0.0f, 1.0f);
        return WithAlpha(kWhite, t * t);
    });
}

}  // namespace

std::vector<SpriteDef> UiSprites() {
    return {
        {"khung_nho", 160, 160, DrawFrame},
        {"khung_nho_chon", 160, 160, DrawFrameSelected},
        {"bt", 240, 90, DrawBt},
        {"bt_select", 240, 90, DrawBtSelect},
        {"panel", 256, 256, DrawPanelLight},
        {"panel_dark", 256, 256, DrawPanelDark},
        {"bt_round", 128, 128, DrawBtRound},
        {"bt_pause", 128, 128, DrawBtPause},
        {"pad_base", 220, 220, DrawPadBase},
        {"pad_knob", 100, 100, DrawPadKnob},
        {"bar_bg", 128, 16, DrawBarBg},
        {"bar_fill", 128, 16, DrawBarFill},
        {"white", 16, 16, DrawWhite},
        {"focus_ring", 64, 64, DrawFocusRing},
        {"circle", 64, 64, DrawSoftCircle},
        {"glow", 64, 64, DrawGlow},
    };
}

}  // namespace artgen
