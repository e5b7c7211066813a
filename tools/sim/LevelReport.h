#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// What one soak level found: the line printed for it and the rules it broke.
struct LevelReport {
  unsigned long long seed = 0;
  int startLevel = 0;
  std::string arena;     // the first wave's arena
  int waves = 0;
  std::string result = "stuck";  // "won", "lost", "stuck", or "stalemate" (quit; breaks the soak)
  double gameSeconds = 0;        // from Play to the results (or to the limit)
  std::map<std::string, int> deaths;  // by cause
  int kills = 0;            // deaths credited to a stickman
  int enemyOnEnemy = 0;     // of them, enemies killed by another enemy
  double fighterSeconds = 0;  // seconds of living stickmen in the fight, summed over the four
  double armedSeconds = 0;    // of them, seconds with a weapon in hand
  int coins = 0;         // paid by the level
  int resultCoins = 0;   // of them, paid at once by the results
  int bonusCoins = 0;    // of them, paid by the bonus advertisement
  int coinPayments = 0;  // changes of the coin balance while the results were shown
  int wavesCleared = 0;       // wave changes begun
  int slowMotionWaves = 0;    // of them, seen in slow motion (half speed, half step)
  int weaponsDropped = 0;     // by the periodic drops
  int weaponsPickedUp = 0;    // of them, taken into a stickman's hand
  int crateWaves = 0;         // waves fought with crates falling
  int cratesDropped = 0;
  int cratesExploded = 0;     // of them, blown up before the wave or the match was cleared
  double hazardDamage = 0;    // health taken from stickmen by the arena's hazards in the fight
  int downs = 0;              // times a living stickman lay down in the fight (for 0.5 s or more)
  int downsOver3s = 0;        // down for more than 3 s after it fell or was last hit
  int downsOver3sPinned = 0;  // of those, with another living stickman right on or under it
  int selfInflictedFalls = 0;  // kill-zone deaths with no other hit in the 3 s before
  double longestDown = 0;     // game seconds, after it fell or was last hit
  int startWeapon = -2;       // in the player's hand when the first fight began; -1 fists, -2 not seen
  bool freeTrial = false;     // that weapon was the free trial's
  bool stalemate = false;  // 60 s without a death while two or more lived
  std::map<std::string, int> pauses;  // pauses made, by the moment they were made in (--pauses)
  std::vector<std::string> broken;  // each broken rule, once, with what was seen

  void Break(const std::string& rule) {
    if (std::find(broken.begin(), broken.end(), rule) == broken.end()) broken.push_back(rule);
  }
};
