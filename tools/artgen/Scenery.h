#pragma once

#include <functional>
#include <initializer_list>

#include "Color.h"
#include "Painter.h"
#include "Rng.h"

// Pieces the backgrounds are layered from. Everything is flat colour in bands and silhouettes:
// it keeps the arena in front readable and the PNGs small.
namespace artgen::scenery {

inline constexpr float kWidth = 1280.0f;
inline constexpr float kHeight = 720.0f;

using Curve = std::function<float(float)>;  // screen y of a skyline at screen x

// Horizontal bands running through the colour stops from the top down to the horizon; they
// narrow toward the horizon. Stops close in hue avoid the muddy middle of a two-colour blend.
void SkyBands(const Painter& p, std::initializer_list<Rgba> stops, float horizon, int bands);
void Sun(const Painter& p, Vec2 centre, float radius, Rgba core, Rgba halo, int rings);
void Moon(const Painter& p, Vec2 centre, float radius, Rgba light, Rgba shadow);
void Stars(const Painter& p, Rng& rng, int count, float maxY, Rgba colour);
void Cloud(const Painter& p, Vec2 centre, float size, Rgba colour);

Curve Rolling(float base, float amplitude, float wavelength, float phase);
// Straight-sided peaks and valleys, seeded.
Curve Peaks(Rng& rng, float base, float minRise, float maxRise, float minGap, float maxGap);
void Land(const Painter& p, const Curve& top, Rgba colour);
// Snow on the parts of `mountains` above a wavy snow line at `snowLine`.
void SnowCaps(const Painter& p, const Curve& mountains, float snowLine, Rgba snow);

void Skyline(const Painter& p, Rng& rng, float baseY, float minHeight, float maxHeight, Rgba colour,
             Rgba windows, float litChance);
void PineTree(const Painter& p, Vec2 foot, float height, Rgba colour);
void PineForest(const Painter& p, Rng& rng, float baseY, float minHeight, float maxHeight, float spacing,
                Rgba colour);
void Cactus(const Painter& p, Vec2 foot, float height, Rgba colour);
void Glow(const Painter& p, Vec2 centre, float radius, Rgba colour);

}  // namespace artgen::scenery
