/*
 * Turns the argument list into a filled Options or one error message. Parse walks the list once
 * from left to right and checks each value as it meets it, so the first mistake ends the parse and
 * later ones go unreported. A repeated option overwrites the earlier value. Options are not
 * checked against each other here; main decides how they combine.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "match/StartLevel.h"
#include "VersusDemo.h"
#include "ui/DevScreenOpener.h"

namespace {

// The whole string must be the number. For "10s" stod reads two of three characters, so the length
// test refuses it. Text with no number, or one out of range, makes stod throw, which becomes
// false. stod also accepts "inf" and "nan", so isfinite turns those away. `out` may have been
// written even when the result is false.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// from_chars takes no leading space or sign for an unsigned type, so "-1" and "+5" fail at the
// first character. "12x" stops before the end and is refused, and a number of 2^64 or more reports
// an error instead of wrapping.
bool ParseUInt(const std::string& s, uint64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

}  // namespace

// Kept in step with Parse by hand: a new option needs a line here and a branch there. The screen
// and stage names are written out too, while Parse checks against the lists of DevScreenOpener and
// VersusDemo.
const char* Options::Usage() {
  return "usage: tumbra [options]\n"
         "  --headless        run without a window or audio device, as fast as possible\n"
         "  --seconds S       stop after S seconds of game time (headless default 10)\n"
         "  --seed N          seed the random generator (a seeded headless run repeats exactly)\n"
         "  --data-dir DIR    keep the save data in DIR instead of the user's data folder\n"
         "  --stats FILE      write run statistics as JSON to FILE at exit\n"
         "  --screenshot FILE save the last frame as a PNG to FILE at exit\n"
         "  --size WxH        the window's size, or the headless screenshot's (default 1280x720)\n"
         "  --autoplay        the player's stickman and the menus play themselves (demos, soak runs)\n"
         "  --dev             developer keys: H defeats the enemies, O hands out a weapon\n"
         "  --start-level L   start quick play at level L (0 is \"Level 1\"), to replay a soak level\n"
         "  --screen NAME     open a menu screen once the menu is up (for screenshots): menu, reward,\n"
         "                    shop, shop-outfits, shop-powerups, shop-bundles, coins, missions,\n"
         "                    options, starter, special, quit\n"
         "  --versus-demo ST  local versus with four players who play themselves, shown at a stage\n"
         "                    (for screenshots): join, round, banner, results\n"
         "  --help            show this help\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves `i` onto it, so the loop's own step then
    // passes over it. The value is taken as it stands, even when it starts with dashes, which is
    // how "--seed -1" gets the message about integers and not one about a missing value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseDouble(v, s) || s <= 0) {
        error = "--seconds needs a positive number, not \"" + v + "\"";
        return std::nullopt;
      }
      // The limit is 31,536,000 seconds; exactly that many still pass.
      if (s > kMaxSeconds) {
        error = "--seconds " + v + " is more than a year of game time";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseUInt(v, n)) {
        error = "--seed needs a non-negative integer, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--start-level") {
      if (!value(v)) return std::nullopt;
      o.startLevel = StartLevel::Parse(v);
      // Asks whether the optional is filled, so level 0 does not count as a failure.
      if (!o.startLevel) {
        error = StartLevel::Refusal(a, v);
        return std::nullopt;
      }
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      const auto& names = DevScreenOpener::Names();
      // An exact match, case included, so a mistyped name stops the program before anything is
      // opened.
      if (std::find(names.begin(), names.end(), v) == names.end()) {
        error = "--screen does not know the screen \"" + v + "\"";
        return std::nullopt;
      }
      o.screen = v;
    } else if (a == "--versus-demo") {
      if (!value(v)) return std::nullopt;
      const auto& stages = VersusDemo::Stages();
      if (std::find(stages.begin(), stages.end(), v) == stages.end()) {
        error = "--versus-demo does not know the stage \"" + v + "\" (join, round, banner, results)";
        return std::nullopt;
      }
      o.versusDemo = v;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      // An empty string is how main recognises that no folder was given, so an explicit empty
      // value is refused here instead of quietly meaning the default.
      if (o.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (a == "--stats") {
      if (!value(o.statsFile)) return std::nullopt;
      if (o.statsFile.empty()) {
        error = "--stats needs a file name";
        return std::nullopt;
      }
    } else if (a == "--size") {
      std::string v;
      if (!value(v)) return std::nullopt;
      size_t x = v.find('x');
      uint64_t w = 0, h = 0;
      // The order matters: the missing "x" is caught before substr uses its position, and the
      // range is tested on the 64-bit numbers before they are narrowed to int. "1280x720" splits
      // at index 4 into 1280 and 720; "1280x720x2" fails because its second part is "720x2".
      if (x == std::string::npos || !ParseUInt(v.substr(0, x), w) || !ParseUInt(v.substr(x + 1), h) || w < kMinSide ||
          h < kMinSide || w > kMaxSide || h > kMaxSide) {
        error = "--size needs a width and a height from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                " pixels, as in 1280x720, not \"" + v + "\"";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) return std::nullopt;
      if (o.screenshotFile.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
    } else {
      // Bare words land here as well, as the game takes no positional arguments.
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}
