/*
 * Draws, packs and synthesises the game's assets in memory and checks measurable properties of the
 * results: names, spacing, coverage, loudness, length and smooth loops. No reference pictures or
 * recordings are compared, so art and music may change freely as long as they stay inside these
 * limits. The two name tables are the contract with the game's lookups. The tests share no state
 * and can run in any order; the PNG test alone touches the disk, through one temporary file it
 * removes at its end.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "Atlas.h"
#include "Effects.h"
#include "Instruments.h"
#include "MusicRenderer.h"
#include "MusicTracks.h"
#include "SoundEffects.h"
#include "Wav.h"

namespace artgen {
namespace {

// The names the game looks sprites up by.
const char* const kRequiredSprites[] = {
    "khung_nho", "khung_nho_chon", "bt", "bt_select", "panel", "panel_dark", "bt_round", "bt_pause",
    "pad_base", "pad_knob", "bar_bg", "bar_fill", "white", "circle", "glow", "no_weapon_sprite",
    "mission0", "mission1", "mission2", "mission3", "mission4", "mission5", "mission6", "coin",
    "coin_stack", "heal", "immortal", "freeze", "icon_jump", "icon_attack", "icon_gift", "icon_shop",
    "icon_settings", "icon_share", "icon_star", "icon_sound", "icon_music", "icon_ads_off", "icon_video",
    "icon_lock", "weapon_pistol", "weapon_revolver", "weapon_uzi", "weapon_shotgun", "weapon_rifle",
    "weapon_sniper", "weapon_grenade_launcher", "weapon_bouncer", "weapon_double_barrel", "weapon_minigun",
    "weapon_deagle", "weapon_smg", "weapon_bazooka", "weapon_ricochet", "weapon_blaster",
    "weapon_golden_gun", "outfit_classic", "outfit_ninja", "outfit_cowboy", "outfit_hero", "outfit_knight",
    "outfit_pirate", "outfit_robot", "costume_hat", "costume_band", "costume_cape", "costume_helmet",
    "costume_bandana", "costume_visor", "head", "mark_1", "mark_2", "mark_3", "mark_4", "crate", "bomb",
    "laser_turret", "spikes", "turret_head", "laser_emitter", "hot_plate",
};

// The check against this table goes one way: a name listed here without an effect fails, while an
// effect whose name is not listed passes unnoticed.
const char* const kRequiredSounds[] = {
    "hit", "jump", "pickup", "punch", "death", "shot_single", "shot_multiple", "shot_burst",
    "shot_grenade", "shot_bounce", "explosion", "click", "coin", "countdown", "fight", "win", "lose",
};

TEST(Atlas, HasEverySpriteTheGameNamesOnce) {
    const AtlasLayout layout = PackAtlas(AllSprites(), 2048);
    // A multiset keeps repeats, so a name packed twice counts 2 and fails as surely as a missing
    // one; a set would hide the second copy.
    std::multiset<std::string> names;
    for (const AtlasRect& r : layout.rects) names.insert(r.name);
    for (const char* name : kRequiredSprites) EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(Atlas, SpritesLieInsideTheSheetWithoutTouching) {
    const AtlasLayout layout = PackAtlas(AllSprites(), 2048);
    for (std::size_t i = 0; i < layout.rects.size(); ++i) {
        const AtlasRect& a = layout.rects[i];
        // Starting at 1 leaves column 0 and row 0 for the sprite's extruded border.
        EXPECT_GE(a.x, 1) << a.name;
        EXPECT_GE(a.y, 1) << a.name;
        // a.x + a.w is the column just past the sprite, where its right border goes. In a sheet
        // 2048 wide, a sprite 100 wide may start at 1947 at the latest: its border then falls in
        // column 2047, the last one.
        EXPECT_LE(a.x + a.w, layout.width - 1) << a.name;
        EXPECT_LE(a.y + a.h, layout.height - 1) << a.name;
        // Starting at i + 1 compares each pair once. The 2 in the test is one border pixel for
        // each sprite: one at x 1 and 10 wide fills columns 1 to 10 with its border in 11, so a
        // neighbour at 13, with its border in 12, is just far enough. A gap along one axis is
        // enough.
        for (std::size_t j = i + 1; j < layout.rects.size(); ++j) {
            const AtlasRect& b = layout.rects[j];
            // Each sprite's one-pixel extruded border must stay clear of its neighbours'.
            const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                               b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

TEST(Atlas, EverySpriteDrawsSomethingVisible) {
    for (const SpriteDef& s : AllSprites()) {
        Image picture(s.width, s.height);
        s.draw(Painter(picture), static_cast<float>(s.width), static_cast<float>(s.height));
        int opaque = 0;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) opaque += picture.At(x, y).a > 0.5f ? 1 : 0;
        }
        // The division is in whole numbers: a 64 by 64 sprite gives 4096 / 20 = 204, so at least
        // 205 pixels must be more than half opaque. A faint haze alone does not count as a
        // drawing.
        EXPECT_GT(opaque, s.width * s.height / 20) << s.name;
    }
}

TEST(Png, SavedPixelsReadBackWithStraightAlpha) {
    Image image(4, 2);
    image.Blend(0, 0, Hex(0xf08a24), 1.0f);
    image.Blend(1, 0, Hex(0x22a89a), 0.5f);
    // The process id keeps test runs going on side by side from overwriting each other's file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("artgen_test_" + std::to_string(getpid()) + ".png");
    image.SavePng(path);
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    // This must be an ASSERT, since the lines below read through the surface.
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, so pixel n starts
    // at px[4 * n] and its alpha is at 4 * n + 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(rgba->w, 4);
    EXPECT_EQ(px[0], 0xf0);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[4 + 0], 0x22);  // half coverage keeps the colour, halves the alpha
    // Half of 255 is 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(px[4 + 3], 128, 1);
    // Pixel 2 was never drawn on and must come back fully transparent.
    EXPECT_EQ(px[8 + 3], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

// Effects play over the music and over each other: at its loudest each stays under the music's
// average loudness yet within 12 dB of it, and two at their peaks together stay under full scale.
TEST(Sound, EveryEffectIsAudibleUnderTheMusicWithHeadroomShortAndClickFree) {
    std::set<std::string> names;
    for (const SoundEffect& e : SoundEffects()) {
        names.insert(std::string(e.name));
        const Signal s = e.make();
        EXPECT_LT(s.LoudestRms(kLoudnessWindow), kMusicLoudness) << e.name;
        // A quarter of the amplitude is 20 * log10(0.25), about -12 dB.
        EXPECT_GT(s.LoudestRms(kLoudnessWindow), 0.25f * kMusicLoudness) << e.name;
        EXPECT_LT(s.Peak(), 0.5f) << e.name;
        EXPECT_LE(s.size(), static_cast<std::size_t>(3 * kEffectRate)) << e.name;
        // Playback starts from silence and falls back to it, so a first or last sample far from
        // zero would be heard as a click.
        EXPECT_LT(std::fabs(s.samples().front()), 0.02f) << e.name;
        EXPECT_LT(std::fabs(s.samples().back()), 0.02f) << e.name;
    }
    for (const char* name : kRequiredSounds) EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(Sound, WavFilesLoadInSdlAsSixteenBitMono) {
    const Signal s = SoundEffects().front().make();
    const std::vector<std::uint8_t> bytes = EncodeWav(s);
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, even when loading fails. The stream only points
    // into `bytes`, which must therefore outlive this call.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &data,
                             &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(format.freq, kEffectRate);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    // SDL reports the length in bytes, two for each 16-bit sample.
    EXPECT_EQ(length, s.size() * 2);
    SDL_FreeWAV(data);
}

// A loop must be long, and its end must run into its start as smoothly as any two neighbouring
// samples inside it; a jump there is an audible click every time the music wraps.
TEST(Music, EveryTrackIsAMinuteLongAndLoopsWithoutAJump) {
    const std::vector<music::Song> songs = music::Songs();
    ASSERT_GE(songs.size(), 3u);
    for (const music::Song& song : songs) {
        const Signal s = music::RenderSong(song, kMusicRate);
        const std::vector<float>& v = s.samples();
        EXPECT_GE(static_cast<double>(v.size()) / kMusicRate, 60.0) << song.file;
        EXPECT_LT(s.Peak(), 1.0f) << song.file;
        std::vector<float> steps;
        for (std::size_t i = 1; i < v.size(); ++i) steps.push_back(std::fabs(v[i] - v[i - 1]));
        // Puts the 99th percentile of the steps in its sorted place without sorting the rest. A
        // percentile rather than the maximum keeps a few sharp attacks from loosening the limit
        // for the wrap from last sample to first.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(v.front() - v.back()), typical) << song.file;
    }
}

// What rings past the end of a loop (a held note, its echoes, its reverb) must sound at the
// start of the loop, as it would when the loop plays on.
TEST(Music, TailsCrossingTheLoopPointComeBackAtTheStart) {
    const int rate = 8000;
    // Sums the squares over the half-open range from `from` up to but not including `to`.
    const auto energy = [](const Signal& s, std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s.samples()[i]) * s.samples()[i];
        return sum;
    };
    Signal note(rate, rate, true);
    instruments::Pad(note, {0.9, 0.3, 60.0, 1.0f});
    EXPECT_GT(energy(note, 0, rate / 10), 0.01) << "the note's release";

    const std::size_t delay = rate * 3 / 10;  // not a divisor of the loop, so echoes do not pile up
    Signal click(rate, rate, true);
    // The click is at 8000 - 4800 + 10 = 3210, so its echoes fall at 5610 and 8010, and the second
    // wraps to 10. The eleventh would land on 5610 again, but ten halvings leave about 0.001 of
    // it, well inside the tolerance.
    click.Add(rate - 2 * static_cast<std::int64_t>(delay) + 10, 1.0f);
    Signal echoed(rate, rate, true);
    effects::Echo(click, echoed, 0.3, 0.5f, 1.0f);
    EXPECT_NEAR(echoed.samples()[rate - delay + 10], 1.0f, 0.01f) << "the first echo";
    EXPECT_NEAR(echoed.samples()[10], 0.5f, 0.01f) << "the second echo, past the loop point";

    Signal late(rate, rate, true);
    // The impulse sits 50 samples before the end, so whatever is found in the first 800 samples
    // has come round the loop point.
    late.Add(rate - 50, 1.0f);
    Signal reverb(rate, rate, true);
    effects::Reverb(late, reverb, 0.8f, 0.3f, 1.0f);
    EXPECT_GT(energy(reverb, 0, rate / 10), 1e-6) << "the reverb tail";
}

}  // namespace
}  // namespace artgen
