/*
 * Renders every song in its own asynchronous task and waits for them.
 */
#include "MusicTracks.h"

#include <future>
#include <string>
#include <vector>

#include "MusicRenderer.h"
#include "Wav.h"

namespace artgen {

void WriteMusic(const std::filesystem::path& musicDir) {
    std::vector<std::future<void>> jobs;
    for (const music::Song& song : music::Songs()) {
        jobs.push_back(std::async(std::launch::async, [song, musicDir] {
            WriteWav(musicDir / (std::string(song.file) + ".wav"), music::RenderSong(song, kMusicRate));
        }));
    }
    // get() rethrows a task's exception; the remaining tasks still finish as the vector is
    // destroyed.
    for (std::future<void>& job : jobs) job.get();
}

}  // namespace artgen
