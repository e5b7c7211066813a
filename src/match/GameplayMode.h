/*
 * Names the kinds of match that can be played; quick play is zero.
 */
#pragma once

enum class GameplayMode { QUICK_PLAY = 0 };
