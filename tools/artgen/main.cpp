#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>

#include "Atlas.h"
#include "Backgrounds.h"
#include "MusicTracks.h"
#include "SoundEffects.h"

// tumbra-artgen OUTPUT_DIR: draws and synthesises every asset of the game into OUTPUT_DIR
// (art/, sound/, music/). The output depends on nothing but this program.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        const std::filesystem::path out(argv[1]);
        for (const char* dir : {"art", "sound", "music"}) std::filesystem::create_directories(out / dir);
        // Music takes longest, so it runs beside the pictures instead of after them.
        std::future<void> music = std::async(std::launch::async, [&out] { artgen::WriteMusic(out / "music"); });
        artgen::WriteAtlas(out / "art");
        artgen::WriteBackgrounds(out / "art");
        artgen::WriteSoundEffects(out / "sound");
        music.get();
        IMG_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumbra-artgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("tumbra-artgen: assets written to %s in %.1f s\n", argv[1], seconds);
    return 0;
}
