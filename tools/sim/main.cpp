// tumbra-sim: the level soak. Plays many seeded quick-play levels headless with the autoplay and
// checks the rules of a sound match after every frame (see LevelWatch). Each level runs in its
// own process, forked after the assets are loaded, so levels are independent, a crash is caught
// as a broken rule of its level, and a level replays exactly in the game from its seed.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AppAssets.h"
#include "LevelRun.h"
#include "ShopRun.h"
#include "SoakSummary.h"
#include "match/StartLevel.h"
#include "VersusRun.h"
#include "engine/platform/Prefs.h"
#include "startup/GameData.h"

namespace {

// Defaults double as "not given" marks: 0 for levels, matches and versus lets Parse tell which
// soak was asked for, and 0 jobs is replaced there by the core count.
struct Args {
  bool help = false;
  int levels = 0;
  uint64_t seed = 1;
  int fromLevel = 0, toLevel = 60;
  int jobs = 0;
  bool pauses = false;
  bool shop = false;
  int dayEvery = 5;
  int versus = 0;  // players of a versus soak; 0 for the level soak
  int matches = 0;
  int rounds = 3;
};

const char* kUsage =
    "usage: tumbra-sim --levels N [--seed S] [--from-level A --to-level B] [--jobs J] [--pauses | --shop [--day-every K]]\n"
    "  --levels N       quick-play levels to play, each from a fresh start\n"
    "  --seed S         seed of the first level; level i is seeded S + i (default 1)\n"
    "  --from-level A   lowest start level (default 0)\n"
    "  --to-level B     highest start level (default 60); start levels cycle from A to B\n"
    "  --jobs J         levels played at once (default: the number of cores)\n"
    "  --pauses         also pause and resume at random moments\n"
    "  --shop           play the N levels on one store, so the coins carry over, and shop on the\n"
    "                   menu after each one by pressing its buttons (buy, upgrade, coin packs and\n"
    "                   the offers through the store, outfits, missions, the daily reward, ads);\n"
    "                   the game starts again each day and halfway through; checks the economy\n"
    "                   after every press and the saved keys at the end; starts at --from-level,\n"
    "                   plays in one process\n"
    "                   (--jobs is not used)\n"
    "  --day-every K    with --shop: the calendar moves on a day every K levels (default 5)\n"
    "  --help           show this help\n"
    "Prints one JSON line per level and a summary line; exits 1 when a rule was broken.\n"
    "\n"
    "usage: tumbra-sim --versus P --matches N [--seed S] [--jobs J] [--rounds R]\n"
    "  --versus P       local versus: P players (1-4) played by the AI through their own controls,\n"
    "                   computer stickmen in the other slots\n"
    "  --matches N      versus matches to play, each from a fresh start; match i is seeded S + i\n"
    "  --rounds R       round wins a match goes to (default 3)\n"
    "Prints one JSON line per match and a summary line; exits 1 when a rule was broken.\n";

template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  // from_chars takes no leading spaces or plus sign and reports overflow as an error. Checking
  // that it stopped at the end refuses trailing text, so "12x" fails instead of reading as 12.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Reads the options in two passes: the loop checks each value by itself, then the chain after it
// checks which options fit together. Returns nullopt with `error` filled on the first problem;
// `error` must come in empty, since the second pass decides by whether it still is.
std::optional<Args> Parse(int argc, char** argv, std::string& error) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string o = argv[i];
    if (o == "--pauses") {
      a.pauses = true;
      continue;
    }
    if (o == "--shop") {
      a.shop = true;
      continue;
    }
    if (o == "--help" || o == "-h") {
      // Help returns at once, skipping the checks on combinations, so it works without --levels.
      a.help = true;
      return a;
    }
    // Every option from here on takes a value, so the flags without one must be handled above. The
    // next argument is taken whatever it looks like: "--seed --pauses" fails as a bad value for
    // --seed.
    if (i + 1 >= argc) {
      error = "option " + o + " needs a value";
      return std::nullopt;
    }
    std::string v = argv[++i];
    bool ok = false;
    if (o == "--levels") ok = ParseNumber(v, a.levels) && a.levels > 0;
    else if (o == "--seed") ok = ParseNumber(v, a.seed);
    else if (o == "--from-level" || o == "--to-level") {
      // The start levels the game itself accepts (its --start-level), and no others.
      std::optional<int> level = StartLevel::Parse(v);
      // StartLevel words its own refusal, so this returns directly instead of reaching the general
      // "bad value" message.
      if (!level) {
        error = StartLevel::Refusal(o, v);
        return std::nullopt;
      }
      (o == "--from-level" ? a.fromLevel : a.toLevel) = *level;
      ok = true;
    }
    else if (o == "--day-every") ok = ParseNumber(v, a.dayEvery) && a.dayEvery > 0;
    else if (o == "--jobs") ok = ParseNumber(v, a.jobs) && a.jobs > 0;
    else if (o == "--versus") ok = ParseNumber(v, a.versus) && a.versus >= 1 && a.versus <= 4;
    else if (o == "--matches") ok = ParseNumber(v, a.matches) && a.matches > 0;
    else if (o == "--rounds") ok = ParseNumber(v, a.rounds) && a.rounds >= 1 && a.rounds <= 10;
    else {
      error = "unknown option " + o;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value \"" + v + "\" for " + o;
      return std::nullopt;
    }
  }
  if (a.versus > 0) {
    if (a.matches <= 0) error = "--versus needs --matches";
    else if (a.levels > 0 || a.shop || a.pauses) error = "--versus plays matches, not levels";
  } else if (a.matches > 0) {
    error = "--matches goes with --versus";
  } else if (a.levels <= 0) error = "--levels is required";
  else if (a.toLevel < a.fromLevel) error = "--to-level must not be below --from-level";
  else if (a.shop && a.pauses) error = "--shop and --pauses do not go together";
  if (!error.empty()) return std::nullopt;
  // hardware_concurrency may return 0 when the count is unknown; at least one job is needed or
  // RunAll would never start a worker.
  if (a.jobs == 0) a.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return a;
}

// Replay takes only a report, so what it needs from the command line is kept here; main sets it
// before any soak runs.
bool gPauses = false;
// Filled at the start of RunShopSoak. Coins carry over between shop levels, so the command that
// repeats one level is the command for the whole run.
std::string gShopReplay;

// The soak stocks some players with weapons before the level, so the level replays exactly only
// in the soak itself.
std::string Replay(const LevelReport& r) {
  // Giving the level's own seed and the same level as both ends of the range makes the single
  // replayed level, at i = 0, get exactly this seed and start level.
  std::string seed = std::to_string(r.seed), level = std::to_string(r.startLevel);
  return std::string("tumbra-sim --levels 1") + (gPauses ? " --pauses" : "") + " --seed " + seed + " --from-level " +
         level + " --to-level " + level;
}

// The parent's side of one child: `fd` is the read end of its pipe, `index` the place of its plan
// in the plans, and `out` the text received so far, which is complete only at end of file.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  size_t index = 0;
  std::string out;
};

// Runs `makeLine` in a child process that hands back its one JSON line through a pipe.
Worker SpawnLine(const std::function<std::string()>& makeLine, size_t index) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("tumbra-sim: pipe");
    std::exit(2);
  }
  // The child gets a copy of the unwritten stdout buffer; emptying it first keeps earlier lines
  // from being printed a second time by a flush in the child.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("tumbra-sim: fork");
    std::exit(2);
  }
  // The child must leave through _exit on every path here, or it would return into RunAll and go
  // on as a second parent. An exception out of makeLine is caught nowhere up the stack, so it ends
  // the child by a signal and Finish reports a crash.
  if (pid == 0) {
    close(fds[0]);
    std::string line = makeLine() + "\n";
    // write may take only part of a long line, so it goes on from where the last call stopped. A
    // full pipe blocks the child until the parent reads.
    for (size_t done = 0; done < line.size();) {
      ssize_t n = write(fds[1], line.data() + done, line.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
    // _exit skips the static destructors and exit handlers inherited from the parent.
    _exit(0);
  }
  // The parent must drop its write end before the next fork. While any process holds it open, read
  // never reports end of file, and a later child would inherit it.
  close(fds[1]);
  return {pid, fds[0], index, {}};
}

// A worker's line, or why it ended without one (a crash, an abort), which breaks its plan's rules.
std::optional<nlohmann::json> Finish(Worker& w, const char* what, std::string& failure) {
  // Called once the pipe has reached its end, so the wait is short; it also reaps the child, so
  // that no zombies pile up over a long soak.
  int status = 0;
  waitpid(w.pid, &status, 0);
  close(w.fd);
  // A clean exit is not enough: text that does not parse as JSON falls through to the failure
  // below, which then shows status 0.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    try {
      return nlohmann::json::parse(w.out);
    } catch (const std::exception&) {
    }
  }
  // The number shown is the raw wait status, not the exit code.
  failure = WIFSIGNALED(status) ? std::string("the game crashed (signal ") + strsignal(WTERMSIG(status)) + ")"
                                : std::string("the ") + what + "'s process failed (status " + std::to_string(status) + ")";
  return std::nullopt;
}

// Turns a finished worker into a report. When the child left no line, the report is rebuilt from
// the plan, so the failure still carries the seed and start level a replay needs.
LevelReport Collect(Worker& w, const LevelPlan& plan) {
  std::string failure;
  if (auto line = Finish(w, "level", failure)) return SoakSummary::FromLine(*line);
  LevelReport r;
  r.seed = plan.seed;
  r.startLevel = plan.startLevel;
  r.broken.push_back(failure);
  return r;
}

// The versus counterpart of Collect: a match whose process died still yields a report with its
// seed, players and one broken rule.
VersusReport CollectVersus(Worker& w, const VersusPlan& plan) {
  std::string failure;
  if (auto line = Finish(w, "match", failure)) return VersusReport::FromLine(*line);
  VersusReport r;
  r.seed = plan.seed;
  r.players = plan.players;
  r.Break(failure);
  return r;
}

// Plays every plan in a child process of its own, `jobs` at a time, and prints the plans' lines
// in their order, each as soon as every earlier one is done.
template <typename Plan, typename Report>
std::vector<Report> RunAll(const std::vector<Plan>& plans, int jobs, const std::function<std::string(const Plan&)>& play,
                           Report (*collect)(Worker&, const Plan&), const std::function<std::string(const Report&)>& line) {
  // Reports land by plan index in whatever order workers finish; an empty slot means that plan is
  // still waiting or running.
  std::vector<std::optional<Report>> reports(plans.size());
  std::vector<Worker> running;
  size_t next = 0, printed = 0;
  while (printed < plans.size()) {
    while (running.size() < static_cast<size_t>(jobs) && next < plans.size()) {
      const Plan& plan = plans[next];
      // The lambda holds `plan` by reference, which is sound because SpawnLine calls it before
      // returning, and only in the child.
      running.push_back(SpawnLine([&] { return play(plan); }, next));
      ++next;
    }
    // Built anew on each turn in the order of `running`, so that fds[k] belongs to running[k] in
    // the loop below.
    std::vector<pollfd> fds;
    for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
    // A failed poll, such as one interrupted by a signal, leaves no results to read, so the turn
    // starts over.
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    // Goes backwards because finished workers are erased on the way: erasing k = 1 shifts only
    // later entries, which have already been handled, and fds still matches the rest.
    for (size_t k = running.size(); k-- > 0;) {
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = running[k];
      char buf[4096];
      // One read per worker and turn, so none holds up the others. After a hangup the remaining
      // bytes are still read first, and only then does read return 0.
      ssize_t n = read(w.fd, buf, sizeof buf);
      if (n > 0) {
        w.out.append(buf, static_cast<size_t>(n));
        continue;
      }
      // End of file or a read error: the worker is done. Collecting closes its descriptor, and
      // erasing it frees a place that the next turn fills.
      reports[w.index] = collect(w, plans[w.index]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // If plan 2 finishes before plan 0, its line waits here; once 0 and 1 are in, all three are
    // printed together. The flush lets a reader of a piped output follow along.
    while (printed < plans.size() && reports[printed]) {
      std::printf("%s\n", line(*reports[printed]).c_str());
      std::fflush(stdout);
      ++printed;
    }
  }
  std::vector<Report> all;
  // The loop above ends only when every report has been printed, so each optional holds a value.
  for (auto& r : reports) all.push_back(std::move(*r));
  return all;
}

std::string ShopReplay(const LevelReport&) { return gShopReplay; }

// Runs the whole shop soak in this process and prints only after RunShop returns: a line for each
// level, then the level summary extended with the shop's own figures. Returns 2 when the journal
// cannot be opened, 1 for a broken rule and 0 otherwise.
int RunShopSoak(const AppAssets& assets, const Args& args) {
  gShopReplay = "tumbra-sim --shop --levels " + std::to_string(args.levels) + " --seed " + std::to_string(args.seed) +
                " --from-level " + std::to_string(args.fromLevel) + " --day-every " + std::to_string(args.dayEvery);
  // As in the game: the kill tests check the store after a kill against every commit that landed.
  if (const char* journal = std::getenv("TUMBRA_COMMIT_JOURNAL"); journal && *journal && !engine::Prefs::JournalTo(journal)) {
    std::fprintf(stderr, "tumbra-sim: cannot write the commit journal %s\n", journal);
    return 2;
  }
  ShopReport shop = RunShop(assets, {args.seed, args.levels, args.fromLevel, args.dayEvery});
  // A run that stopped short counts as broken even if no rule was recorded; the matching entry for
  // the summary is added further down.
  bool broken = !shop.broken.empty() || static_cast<int>(shop.levels.size()) < args.levels;
  for (const LevelReport& r : shop.levels) {
    std::printf("%s\n", SoakSummary::LevelLine(r).dump().c_str());
    broken = broken || SoakSummary::Broken(r);
  }
  nlohmann::ordered_json summary = SoakSummary::Summary(shop.levels, ShopReplay);
  summary["coins_earned"] = shop.coinsEarned;
  summary["coins_spent"] = shop.coinsSpent;
  summary["coins_held"] = shop.coinsHeld;
  summary["shop_steps"] = shop.steps;
  summary["days"] = shop.days;
  summary["game_starts"] = shop.sessions;
  nlohmann::ordered_json missions = nlohmann::ordered_json::object();
  // Mean progress is per drawn mission, rounded to two decimals: progress 2 over 3 drawn gives
  // 66.67, then 67, then 0.67. A kind never drawn gets 0 instead of a division by zero.
  for (const auto& [kind, m] : shop.missions) {
    missions[kind] = {{"drawn", m.drawn},
                      {"done", m.done},
                      {"collected", m.collected},
                      {"mean_progress", m.drawn ? std::round(100.0 * m.progress / m.drawn) / 100.0 : 0.0}};
  }
  summary["missions"] = missions;
  nlohmann::ordered_json perDay = nlohmann::ordered_json::array();
  for (const ShopDay& d : shop.perDay) {
    nlohmann::ordered_json dayMissions = nlohmann::ordered_json::object();
    for (const auto& [kind, m] : d.missions)
      dayMissions[kind] = {{"drawn", m.drawn}, {"done", m.done}, {"collected", m.collected}};
    perDay.push_back({{"day", d.day},
                      {"levels", d.levels},
                      {"coins_held", d.coinsHeld},
                      {"coins_earned", d.coinsEarned},
                      {"coins_spent", d.coinsSpent},
                      {"weapon_levels", d.weaponLevels},
                      {"missions", dayMissions}});
  }
  summary["per_day"] = perDay;
  summary["saved_keys"] = shop.savedKeys;
  if (static_cast<int>(shop.levels.size()) < args.levels)
    shop.broken.push_back("the run ended after " + std::to_string(shop.levels.size()) + " levels");
  // Rules of the run as a whole join the summary's list of broken rules, each with the first seed
  // and the replay command of the full run.
  for (const std::string& rule : shop.broken)
    summary["broken"].push_back({{"seed", args.seed}, {"rule", rule}, {"replay", gShopReplay}});
  std::printf("%s\n", summary.dump().c_str());
  return broken ? 1 : 0;
}

// Each match is written as JSON in its child, read back by CollectVersus and written again for
// printing, so a field missing from either Line or FromLine is lost on the way to the summary.
int RunVersusSoak(const AppAssets& assets, const Args& args) {
  std::vector<VersusPlan> plans;
  for (int i = 0; i < args.matches; ++i) plans.push_back({args.seed + static_cast<uint64_t>(i), args.versus, args.rounds});
  std::vector<VersusReport> all = RunAll<VersusPlan, VersusReport>(
      plans, args.jobs, [&](const VersusPlan& plan) { return RunVersus(assets, plan).Line().dump(); }, CollectVersus,
      [](const VersusReport& r) { return r.Line().dump(); });
  bool broken = false;
  // A stuck match fails the soak even when it broke no rule.
  for (const VersusReport& r : all) broken = broken || !r.broken.empty() || r.stuck;
  std::printf("%s\n", VersusSummary(all, args.rounds).dump().c_str());
  return broken ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto args = Parse(argc, argv, error);
  // Bad options and failed loading exit with 2, which keeps them apart from 1, a soak that ran and
  // found a broken rule.
  if (!args) {
    std::fprintf(stderr, "tumbra-sim: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (args->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  gPauses = args->pauses;
  AppAssets assets;
  try {
    // A failed lookup is thrown so that it shares the message and exit code of a failed load.
    // Loading has to finish before any fork, since the children use this copy of the assets.
    if (!GameData::Locate(error)) throw std::runtime_error(error);
    assets.Load(GameData::GeneratedDir());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tumbra-sim: %s\n", e.what());
    return 2;
  }
  if (args->shop) return RunShopSoak(assets, *args);
  if (args->versus > 0) return RunVersusSoak(assets, *args);

  std::vector<LevelPlan> plans;
  // Both ends count, so levels 3 to 5 give a span of 3 and the plans cycle 3, 4, 5, 3. Parse has
  // refused a range that runs backwards, so the span is at least 1 and the modulo below is valid.
  int span = args->toLevel - args->fromLevel + 1;
  for (int i = 0; i < args->levels; ++i)
    plans.push_back({args->seed + static_cast<uint64_t>(i), args->fromLevel + i % span, args->pauses});

  // The template arguments are spelled out because they cannot be deduced from lambdas passed as
  // std::function. RunLevel runs in the child; the last lambda prints in the parent.
  std::vector<LevelReport> all = RunAll<LevelPlan, LevelReport>(
      plans, args->jobs, [&](const LevelPlan& plan) { return SoakSummary::LevelLine(RunLevel(assets, plan)).dump(); },
      Collect, [](const LevelReport& r) { return SoakSummary::LevelLine(r).dump(); });
  bool broken = false;
  for (const LevelReport& r : all) broken = broken || SoakSummary::Broken(r);
  std::printf("%s\n", SoakSummary::Summary(all, Replay).dump().c_str());
  return broken ? 1 : 0;
}
