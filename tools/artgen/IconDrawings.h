#pragma once

#include "Painter.h"

// Icon drawings that more than one sprite uses. All draw into a 128 x 128 unit square.
namespace artgen {

void DrawCoin(const Painter& p);
void DrawCoinStack(const Painter& p);
// A painter whose units make a `size`-pixel-wide sprite 128 units wide.
Painter IconSpace(const Painter& p, float size);

// Adapts a 128-unit icon drawing to the sprite table's signature.
template <void (*Draw)(const Painter&)>
void Icon(const Painter& p, float width, float) {
    Draw(IconSpace(p, width));
}

}  // namespace artgen
