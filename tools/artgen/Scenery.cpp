/*
 * Paints the layers of a 1280 by 720 backdrop: sky, lights, land, buildings and plants. Nothing
 * here sorts by depth, so callers must paint from the farthest layer to the nearest. Rolling and
 * Peaks return curves that Land and SnowCaps turn into filled ridges, and both must get the same
 * curve for the snow to fit its mountain. The seeded pieces advance the caller's Rng, so adding or
 * moving a random draw changes everything drawn from it afterwards.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace artgen::scenery {

void SkyBands(const Painter& p, std::initializer_list<Rgba> stops, float horizon, int bands) {
    const std::vector<Rgba> colours(stops);
    // Maps 0 to 1 across the stops: with three stops, 0.75 gives f = 1.5, halfway between the
    // second and the third. The index stops at the last pair so that 1 still has a right-hand
    // neighbour, which means at least two stops are needed.
    const auto colourAt = [&colours](float t) {
        const float f = t * static_cast<float>(colours.size() - 1);
        const std::size_t i = std::min(static_cast<std::size_t>(f), colours.size() - 2);
        return Mix(colours[i], colours[i + 1], f - static_cast<float>(i));
    };
    // The last stop covers the whole canvas first, so the area below the horizon is never left
    // unpainted.
    p.Fill(Rect(0, 0, kWidth, kHeight), colours.back());
    for (int i = 0; i < bands; ++i) {
        const float t0 = static_cast<float>(i) / bands;
        const float t1 = static_cast<float>(i + 1) / bands;
        // The power makes the bands shrink on the way down: four bands over a horizon of 400 have
        // edges at 140, 258, 350 and 400 after rounding.
        const float y0 = horizon * (1.0f - std::pow(1.0f - t0, 1.5f));
        const float y1 = horizon * (1.0f - std::pow(1.0f - t1, 1.5f));
        // Whole-number edges let neighbouring bands meet without a blended seam. Dividing by bands
        // - 1 gives the last band the last stop, and the max avoids a division by zero when there
        // is one band.
        p.Fill(Rect(0, std::floor(y0), kWidth, std::floor(y1)),
               colourAt(static_cast<float>(i) / std::max(1, bands - 1)));
    }
}

void Sun(const Painter& p, Vec2 centre, float radius, Rgba core, Rgba halo, int rings) {
    // Each disc lies over the larger ones, so the faint halo adds up toward the core. A radius of
    // 50 with three rings paints discs of 92, 78 and 64.
    for (int k = rings; k >= 1; --k) {
        p.Fill(Circle(centre, radius + radius * 0.28f * k), WithAlpha(halo, 0.14f));
    }
    p.Fill(Circle(centre, radius), core);
}

void Moon(const Painter& p, Vec2 centre, float radius, Rgba light, Rgba shadow) {
    for (int k = 3; k >= 1; --k) p.Fill(Circle(centre, radius * (1.0f + 0.35f * k)), WithAlpha(light, 0.06f));
    const Shape disc = Circle(centre, radius);
    p.Fill(disc, light);
    // The shading disc has the moon's own radius but sits lower and to the right, which leaves a
    // bright crescent at the upper left.
    p.Fill(Intersect(disc, Circle(centre + Vec2{radius * 0.35f, radius * 0.2f}, radius)), Mix(light, shadow, 0.25f));
    for (Vec2 c : {Vec2{-0.35f, -0.25f}, Vec2{0.2f, 0.35f}, Vec2{0.4f, -0.35f}, Vec2{-0.1f, 0.05f}}) {
        const float r = radius * (0.12f + 0.06f * std::fabs(c.x));
        p.Fill(Intersect(disc, Circle(centre + c * radius, r)), Mix(light, shadow, 0.45f));
    }
}

void Stars(const Painter& p, Rng& rng, int count, float maxY, Rgba colour) {
    for (int i = 0; i < count; ++i) {
        const Vec2 c{rng.Range(0.0f, kWidth), rng.Range(0.0f, maxY)};
        // Stars fade as they near maxY, where the factor has fallen to 0.4; maxY must be above
        // zero.
        const float brightness = rng.Range(0.35f, 1.0f) * (1.0f - 0.6f * c.y / maxY);
        if (rng.Chance(0.1)) {
            p.Fill(Star(c, 7.0f, 1.6f, 4, 0.0f), WithAlpha(colour, brightness));
        } else {
            p.Fill(Circle(c, rng.Range(1.0f, 2.3f)), WithAlpha(colour, brightness));
        }
    }
}

void Cloud(const Painter& p, Vec2 centre, float size, Rgba colour) {
    const Shape puffs = Union({Circle(centre + Vec2{-size * 0.9f, 0}, size * 0.55f),
                               Circle(centre + Vec2{-size * 0.2f, -size * 0.35f}, size * 0.75f),
                               Circle(centre + Vec2{size * 0.6f, -size * 0.15f}, size * 0.6f),
                               Circle(centre + Vec2{size * 1.2f, size * 0.1f}, size * 0.4f)});
    // The cut at 0.45 of the size below the centre trims the two outer puffs, which reach 0.55 and
    // 0.5, and gives the cloud a flat base.
    const Shape flat = Rect(centre.x - size * 2.0f, centre.y - size * 2.0f, centre.x + size * 2.0f,
                            centre.y + size * 0.45f);
    p.Fill(Intersect(puffs, flat), colour);
}

Curve Rolling(float base, float amplitude, float wavelength, float phase) {
    return [=](float x) {
        // The three weights add up to 1, so the curve stays within amplitude of base. The uneven
        // frequencies keep the hills from repeating at every wavelength.
        const float t = x / wavelength * 2.0f * kPi + phase;
        return base - amplitude * (0.6f * std::sin(t) + 0.3f * std::sin(t * 2.3f + 1.7f) +
                                   0.1f * std::sin(t * 5.1f + 0.4f));
    };
}

Curve Peaks(Rng& rng, float base, float minRise, float maxRise, float minGap, float maxGap) {
    // Copies of the returned curve share this one table instead of copying the points.
    auto points = std::make_shared<std::vector<Vec2>>();
    float x = -maxGap;
    bool peak = rng.Chance(0.5);
    while (x < kWidth + maxGap) {
        // Valleys rise at most half of minRise, so with a positive minRise every peak stands above
        // its neighbours.
        const float rise = peak ? rng.Range(minRise, maxRise) : rng.Range(0.0f, minRise * 0.5f);
        points->push_back({x, base - rise});
        // Half a gap per step, because a peak and a valley together make one full gap. The gaps
        // must be positive for the loop to end and for the slope division below to work.
        x += rng.Range(minGap, maxGap) * 0.5f;
        peak = !peak;
    }
    return [points](float px) {
        const std::vector<Vec2>& v = *points;
        auto it = std::upper_bound(v.begin(), v.end(), px, [](float value, Vec2 q) { return value < q.x; });
        if (it == v.begin()) return v.front().y;
        if (it == v.end()) return v.back().y;
        const Vec2 b = *it;
        const Vec2 a = *(it - 1);
        return a.y + (b.y - a.y) * (px - a.x) / (b.x - a.x);
    };
}

void Land(const Painter& p, const Curve& top, Rgba colour) {
    // The two extra units push the soft side and bottom edges off the canvas.
    p.Fill(Ridge(top, -2.0f, kWidth + 2.0f, kHeight + 2.0f), colour);
}

void SnowCaps(const Painter& p, const Curve& mountains, float snowLine, Rgba snow) {
    const Curve line = [snowLine](float x) {
        // A triangle wave with a period of 36: 1 at x = 0, 0 at 18 and 1 again at 36, which makes
        // the jagged teeth of the snow line.
        const float tooth = std::fabs(std::fmod(x, 36.0f) / 18.0f - 1.0f);
        return snowLine + 14.0f * tooth + 6.0f * std::sin(x * 0.013f);
    };
    // The canvas minus everything below the snow line leaves the region above it; the mountain
    // then clips that region to its own outline.
    const Shape above = Subtract(Rect(-2, -2, kWidth + 2, kHeight + 2), Ridge(line, -4, kWidth + 4, kHeight + 4));
    p.Fill(Intersect(Ridge(mountains, -2.0f, kWidth + 2.0f, kHeight + 2.0f), above), snow);
}

void Skyline(const Painter& p, Rng& rng, float baseY, float minHeight, float maxHeight, Rgba colour,
             Rgba windows, float litChance) {
    float x = rng.Range(-60.0f, 0.0f);
    while (x < kWidth) {
        const float w = rng.Range(60.0f, 130.0f);
        const float h = rng.Range(minHeight, maxHeight);
        const float top = baseY - h;
        std::vector<Shape> parts{Rect(x, top, x + w, baseY + 2)};
        // The upper end is excluded, so the values are 0 to 3, and 3 keeps a plain flat roof.
        const int roof = rng.Range(0, 4);
        if (roof == 0) parts.push_back(Rect(x + w * 0.25f, top - h * 0.12f, x + w * 0.75f, top + 1));
        if (roof == 1) parts.push_back(Capsule({x + w * 0.6f, top}, {x + w * 0.6f, top - 40}, 2.5f));
        if (roof == 2) {
            parts.push_back(Rect(x + w * 0.15f, top - 26, x + w * 0.45f, top + 1, 3));
            parts.push_back(Rect(x + w * 0.2f, top - 30, x + w * 0.4f, top - 20, 2));
        }
        p.Fill(Union(parts), colour);
        if (litChance > 0.0f) {
            for (float wy = top + 14.0f; wy < baseY - 16.0f; wy += 20.0f) {
                for (float wx = x + 10.0f; wx < x + w - 14.0f; wx += 16.0f) {
                    if (rng.Chance(litChance)) p.Fill(Rect(wx, wy, wx + 7, wy + 10, 1), windows);
                }
            }
        }
        // The next building may overlap this one by up to 10 or stand up to 14 away. Since none is
        // narrower than 60, x always moves forward.
        x += w + rng.Range(-10.0f, 14.0f);
    }
}

void PineTree(const Painter& p, Vec2 foot, float height, Rgba colour) {
    const float w = height * 0.42f;
    std::vector<Shape> parts{Rect(foot.x - height * 0.04f, foot.y - height * 0.2f, foot.x + height * 0.04f, foot.y + 2)};
    // Tiers overlap so no gap shows between them: at height 100 their bases lie 12, 38 and 64
    // above the foot and their tips 54, 80 and 106.
    for (int tier = 0; tier < 3; ++tier) {
        const float base = foot.y - height * (0.12f + 0.26f * tier);
        const float tip = base - height * 0.42f;
        const float half = w * (1.0f - 0.22f * tier);
        parts.push_back(Polygon({{foot.x - half, base}, {foot.x, tip}, {foot.x + half, base}}, 1.0f));
    }
    p.Fill(Union(parts), colour);
}

void PineForest(const Painter& p, Rng& rng, float baseY, float minHeight, float maxHeight, float spacing,
                Rgba colour) {
    // Starting left of the canvas and ending beyond its right side lets trees be cut by both
    // edges; spacing must be positive for x to advance.
    for (float x = rng.Range(-spacing, 0.0f); x < kWidth + spacing; x += spacing * rng.Range(0.6f, 1.2f)) {
        PineTree(p, {x, baseY + rng.Range(-6.0f, 6.0f)}, rng.Range(minHeight, maxHeight), colour);
    }
    // Up past the lowest tier, so the layer behind never shows between the trunks.
    p.Fill(Rect(-2, baseY - minHeight * 0.2f, kWidth + 2, kHeight + 2), colour);
}

void Cactus(const Painter& p, Vec2 foot, float height, Rgba colour) {
    const float r = height * 0.08f;
    const Shape trunk = Capsule(foot + Vec2{0, 4}, foot + Vec2{0, -height}, r);
    // Each arm runs out sideways and then up. At height 100 the left one leaves at 42 and ends at
    // 72, the right one at 55 and 85, so the two never look mirrored.
    const Shape left = Polyline({foot + Vec2{0, -height * 0.42f}, foot + Vec2{-height * 0.28f, -height * 0.42f},
                                 foot + Vec2{-height * 0.28f, -height * 0.72f}}, r * 0.75f);
    const Shape right = Polyline({foot + Vec2{0, -height * 0.55f}, foot + Vec2{height * 0.26f, -height * 0.55f},
                                  foot + Vec2{height * 0.26f, -height * 0.85f}}, r * 0.75f);
    p.Fill(Union({trunk, left, right}), colour);
}

void Glow(const Painter& p, Vec2 centre, float radius, Rgba colour) {
    p.Fill(Circle(centre, radius), [centre, radius, colour](Vec2 q) {
        // Squaring the falloff gathers the light near the centre: halfway out only a quarter of
        // the colour's alpha remains.
        const float t = std::clamp(1.0f - Length(q - centre) / radius, 0.0f, 1.0f);
        return WithAlpha(colour, colour.a * t * t);
    });
    p.Fill(Circle(centre, radius * 0.18f), WithAlpha(colour, 1.0f));
}

}  // namespace artgen::scenery
