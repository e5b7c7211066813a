#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "Atlas.h"
#include "Backgrounds.h"
#include "MusicTracks.h"
#include "SoundEffects.h"

namespace {

// The game reads a folder of clips from its index.txt, never by listing it: an Android package
// cannot list its assets.
void WriteIndex(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".wav") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::ofstream out(folder / "index.txt");
    out << "# the clips of this folder, written by tumbra-artgen\n";
    for (const auto& name : names) out << name << "\n";
    if (!out) throw std::runtime_error("cannot write " + (folder / "index.txt").string());
}

}  // namespace

// tumbra-artgen OUTPUT_DIR: draws and synthesises every asset of the game into OUTPUT_DIR
// (art/, sound/ and music/ with their index.txt, icon/). The output depends on nothing but this
// program.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        const std::filesystem::path out(argv[1]);
        for (const char* dir : {"art", "sound", "music", "icon"}) std::filesystem::create_directories(out / dir);
        // Music takes longest, so it runs beside the pictures instead of after them.
        std::future<void> music = std::async(std::launch::async, [&out] { artgen::WriteMusic(out / "music"); });
        artgen::WriteAtlas(out / "art");
        artgen::WriteBackgrounds(out / "art");
        artgen::WriteSoundEffects(out / "sound");
        artgen::WriteAppIcon(out / "icon");
        music.get();
        WriteIndex(out / "sound");
        WriteIndex(out / "music");
        IMG_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tumbra-artgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("tumbra-artgen: assets written to %s in %.1f s\n", argv[1], seconds);
    return 0;
}
