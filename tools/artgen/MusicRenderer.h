#pragma once

#include "Signal.h"
#include "Song.h"

namespace artgen::music {

// Plays a song into a looping signal exactly its whole bars long, mixed and mastered.
Signal RenderSong(const Song& song, int rate);

double SongSeconds(const Song& song);

}  // namespace artgen::music
