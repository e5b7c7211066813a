#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "versus/VersusScore.h"

namespace {

// A run of rounds, 'w' + slot digit for a won round, 'd' for a draw, and what the score says
// after it: the rounds and draws counted (nothing after the match is over) and the winner.
struct Case {
  const char* name;
  int roundsToWin;
  std::vector<std::string> rounds;
  int rounds_counted, draws, winner;
};

TEST(VersusScoreTest, RoundsDrawsAndTheWinnerOfAMatch) {
  const Case cases[] = {
      {"one round decides a match to one", 1, {"w2"}, 1, 0, 2},
      {"draws win nobody anything", 2, {"d", "w0", "d", "w0"}, 4, 2, 0},
      {"the first to the wins takes it", 3, {"w1", "w0", "w1", "w0", "w1"}, 5, 0, 1},
      {"nothing counts once it is over", 1, {"w3", "w1", "d"}, 1, 0, 3},
      {"only draws: no winner yet", 2, {"d", "d", "d"}, 3, 3, VersusScore::kNoWinner},
      {"a slot out of range scores nothing", 1, {"w7", "w-"}, 0, 0, VersusScore::kNoWinner},
  };
  for (const Case& c : cases) {
    VersusScore s(c.roundsToWin);
    for (const std::string& r : c.rounds) {
      if (r == "d") {
        s.RoundDrawn();
      } else {
        s.RoundWon(r[1] == '-' ? -1 : r[1] - '0');
      }
    }
    EXPECT_EQ(s.Rounds(), c.rounds_counted) << c.name;
    EXPECT_EQ(s.Draws(), c.draws) << c.name;
    EXPECT_EQ(s.Winner(), c.winner) << c.name;
    EXPECT_EQ(s.Over(), c.winner != VersusScore::kNoWinner) << c.name;
  }
}

TEST(VersusScoreTest, KillsFallsAndCausesAreKeptPerSlot) {
  VersusScore s(3);
  s.Killed(1);
  s.Killed(1);
  s.Killed(-1);  // nobody's kill
  s.Fell(2);
  s.Died("kill_zone");
  s.Died("punch");
  s.Died("punch");
  EXPECT_EQ(s.Kills(1), 2);
  EXPECT_EQ(s.Kills(0), 0);
  EXPECT_EQ(s.Falls(2), 1);
  EXPECT_EQ(s.Deaths().at("punch"), 2);
  EXPECT_EQ(s.Deaths().at("kill_zone"), 1);
}

}  // namespace
