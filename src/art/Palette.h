#pragma once

#include "engine/math/Color.h"

// The game's flat palette, shared by every screen so they read as one.
namespace Palette {
inline const engine::Color Ink = engine::Color::FromBytes(29, 35, 48);
inline const engine::Color Cream = engine::Color::FromBytes(250, 240, 220);
inline const engine::Color Gold = engine::Color::FromBytes(255, 234, 0);  // "You Win", highlights
inline const engine::Color Grey = engine::Color::FromBytes(200, 200, 200);  // "You Lose"
inline const engine::Color Shade{0.05f, 0.06f, 0.1f, 0.9f};  // behind dialogs and advertisements
}  // namespace Palette
