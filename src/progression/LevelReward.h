#pragma once

// The coins the results of a level pay: a level line for a win and three lines for the player's
// kills, damage and headshots, scaled by the level and halved on a loss, paid into the store at
// once; and a bonus of that total times a drawn multiplier for one watched rewarded ad. One object
// serves every level of the run: a level's results pay once and their bonus once at most, however
// often they are shown or an ad reports.
class LevelReward {
 public:
  struct Tuning {
    float levelGrowth = 0;    // factor of the fight's coins per level number
    int levelCoins = 0;       // coins per level number + 1, for a won level only
    int killCoins = 0;        // coins per enemy death credited to the player, at level 0
    float damageCoins = 0;    // coins per point of damage dealt, at level 0
    float headShotCoins = 0;  // coins per headshot, at level 0
    float lossShare = 0;      // share of the fight's coins a lost level pays
    int minMultiplier = 0;    // the bonus multiplier is drawn from minMultiplier to maxMultiplier,
    int maxMultiplier = 0;    // both included
  };

  // What the player did in the level, as the results' lines show it.
  struct Fight {
    int kills = 0;
    float damage = 0;
    int headShots = 0;
  };

  // The coins of the results' four lines.
  struct Payout {
    int levelCoins = 0, killCoins = 0, damageCoins = 0, headShotCoins = 0;
    int Total() const;  // stops at the largest int rather than wrapping
    bool operator==(const Payout&) const = default;
  };

  explicit LevelReward(const Tuning& tuning);

  const Tuning tuning;

  // The lines of level `level` (counted from 0). Single precision in the order the rules are
  // written in; every line is rounded to the nearest coin, halves to the even neighbour.
  Payout Compute(int level, bool win, const Fight& fight) const;
  // `total` × `multiplier`, stopping at the largest int.
  static int Bonus(int total, int multiplier);

  // A new level is being fought: nothing of it is paid yet.
  void NewLevel();
  // The level ended: its lines become the ones shown and their total `currentCoinEarned`.
  const Payout& Reckon(int level, bool win, const Fight& fight);
  // Pays the reckoned total, once for the level, and draws the bonus's multiplier.
  void PayLevel();
  // The results of the level just ended have been paid (they are shown with coins).
  bool LevelPaid() const { return levelPaid_; }
  const Payout& Lines() const { return lines_; }
  int BonusCoins() const { return Bonus(currentCoinEarned, currentMultiplier); }
  // A bonus is worth an ad: the level paid something and its bonus is not paid yet.
  bool OffersBonus() const;
  // Pays the bonus once; false when there is none to pay.
  bool PayBonus();

  int currentCoinEarned = 0;  // paid for the level just ended
  int currentMultiplier = 0;  // of the bonus offered for it

 private:
  Payout lines_;
  bool levelPaid_ = false;
  bool bonusPaid_ = false;
};
