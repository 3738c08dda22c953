// The first statistics of a new character after -w SEED: the draws between
// the seeding and the roll are the generator's skip and the six store
// owners, so the roll shows both are in their place.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "support/process.h"

namespace {

// The six statistics in the order STR, INT, WIS, DEX, CON, CHR, read from
// the "XXX : " labels of the character screen.
std::array<int, 6> shown_stats(const std::string& screen) {
  static const char* labels[] = {"STR : ", "INT : ", "WIS : ", "DEX : ", "CON : ", "CHR : "};
  std::array<int, 6> stats{};
  for (int s = 0; s < 6; ++s) {
    const std::size_t at = screen.find(labels[s]);
    stats[s] = at == std::string::npos ? -1 : std::atoi(screen.c_str() + at + 6);
  }
  return stats;
}

TEST(FirstRollProcess, TheOwnersAreDrawnBeforeTheFirstCharacter) {
  // Worked out from the generator: state = seed + 122214 (mod 2^31 - 2, plus
  // 1), a skip of random_upto(100) draws, six owner draws random_upto(3),
  // then 18 dice of 3, 4, 5 sides rerolled until their total is 43..53; a
  // Human's race adjustments are all 0. Without the owner draws seed 123
  // would roll 15 13 13 12 12 13.
  struct row {
    const char* seed;
    std::array<int, 6> stats;
  };
  // clang-format off
  const row rows[] = {
    {"-w123", {11, 10, 15, 14, 15, 13}},
    {"-w4242", {11, 12, 17, 11, 13, 16}},
  };
  // clang-format on
  for (const row& r : rows) {
    SCOPED_TRACE(r.seed);
    scratch_dir dir;
    dir.write("scores", "");
    dir.write("QUARN.CNF", "");
    // News, wizard question, a Human, male; the input ends at the reroll
    // question, and the screen as it stood there is written out.
    const process_result p =
        run_quarn(dir, {"-n", r.seed}, {{"QUARN_SCREEN", dir.path() + "/screen.txt"}}, " yam");
    EXPECT_EQ(p.status, 0);
    const std::string screen = dir.read("screen.txt");
    ASSERT_NE(screen.find("Hit space to reroll or ESC to accept characteristics: "), std::string::npos) << screen;
    EXPECT_EQ(shown_stats(screen), r.stats) << screen;
  }
}

}  // namespace
