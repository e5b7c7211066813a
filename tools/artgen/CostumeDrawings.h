#pragma once

#include "Color.h"
#include "Painter.h"

// Costume pieces in head space: the head's centre is the origin, its radius is kHeadRadius
// units, and the stickman faces +x. The same drawings make the greyscale in-game pieces and the
// coloured outfit icons.
namespace artgen {

inline constexpr float kHeadRadius = 32.0f;

void DrawHead(const Painter& q, Rgba colour);
void DrawCowboyHat(const Painter& q, Rgba felt, Rgba band);
void DrawHeadband(const Painter& q, Rgba cloth);
void DrawCape(const Painter& q, Rgba cloth, Rgba clasp);
void DrawKnightHelmet(const Painter& q, Rgba metal, Rgba plume);
void DrawBandana(const Painter& q, Rgba cloth, Rgba dots);
void DrawRobotVisor(const Painter& q, Rgba metal, Rgba glass, Rgba bulb);

}  // namespace artgen
