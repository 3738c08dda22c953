#include <cstring>
#include <string>

#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "support/game_test.h"

namespace {

// A Human character with constitution 10 (no hit-point adjustment) and a
// hit-point table that rises by 10 a level.
class StatsExperienceTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player.record.class_index = 0;
    player.record.level = 1;
    player.record.exp_factor = 100;
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
    for (int i = 0; i < MAX_PLAYER_LEVEL; ++i) player.hp_table[i] = static_cast<int16_t>(10 * (i + 1));
    player.record.max_hp = 10;
    player.record.hp = 10;
  }

  // Whether the message history holds the text.
  static bool history_has(const char* text) {
    for (const auto& line : term.message_history) {
      if (std::strcmp(line, text) == 0) return true;
    }
    return false;
  }
};

TEST_F(StatsExperienceTest, ThresholdsScaleByTheFactorAndClampTheLevel) {
  EXPECT_EQ(experience_threshold(1), 10u);
  EXPECT_EQ(experience_threshold(40), 10000000u);
  player.record.exp_factor = 130;
  EXPECT_EQ(experience_threshold(39), 6500000u);
  EXPECT_EQ(experience_threshold(40), 13000000u);
  // A character not yet made, and a retired winner above level 40.
  EXPECT_EQ(experience_threshold(0), 13u);
  EXPECT_EQ(experience_threshold(45), 13000000u);
}

TEST_F(StatsExperienceTest, OneGainCanCrossSeveralLevels) {
  // 100 >= 10: level 2, next threshold 25, 100 becomes 25 + 75 / 2 = 62;
  // 62 >= 25: level 3, threshold 45, 62 becomes 45 + 17 / 2 = 53;
  // 53 < 70: stop at level 4.
  headless_set_keys("  ");  // acknowledges the first two welcomes at -more-
  player.record.experience = 100;
  check_experience();
  EXPECT_EQ(player.record.level, 4);
  EXPECT_EQ(player.record.experience, 53);
  EXPECT_EQ(player.record.max_experience, 53);
  EXPECT_TRUE(history_has("Welcome to level 2."));
  EXPECT_TRUE(history_has("Welcome to level 3."));
  EXPECT_TRUE(history_has("Welcome to level 4."));
  // Hit points follow the level: player.hp_table[3] = 40, kept full.
  EXPECT_EQ(player.record.max_hp, 40);
  EXPECT_EQ(player.record.hp, 40);
  EXPECT_EQ(row(14).substr(6), "    53");
}

TEST_F(StatsExperienceTest, TwiceTheNeededExperienceKeepsHalfTheExcess) {
  // Level 5 needs 100; 200 gives level 6, whose threshold 140 leaves an
  // excess of 60, half of which is kept: 170, short of level 7's 200.
  player.record.level = 5;
  player.record.experience = 200;
  headless_set_keys(" ");
  check_experience();
  EXPECT_EQ(player.record.level, 7);
  EXPECT_EQ(player.record.experience, 170);
}

TEST_F(StatsExperienceTest, ShortOfTheThresholdNothingChanges) {
  player.record.experience = 9;
  player.record.max_experience = 20;
  check_experience();
  EXPECT_EQ(player.record.level, 1);
  EXPECT_EQ(player.record.experience, 9);
  EXPECT_EQ(player.record.max_experience, 20);
  player.record.experience = 10;
  check_experience();
  EXPECT_EQ(player.record.level, 2);
  EXPECT_EQ(player.record.experience, 10);
}

TEST_F(StatsExperienceTest, MageAtLevelThirtyNineRisesToFortyAndStops) {
  player.record.class_index = 1;
  player.record.exp_factor = 130;  // Human 100 + Mage 30
  player.record.level = 39;
  player.record.experience = 6500000;
  headless_set_keys(" ");  // the new-spells message waits at -more-
  check_experience();
  EXPECT_EQ(player.record.level, 40);
  EXPECT_EQ(player.record.experience, 6500000);
  EXPECT_TRUE(history_has("Welcome to level 40."));
}

TEST_F(StatsExperienceTest, ExperienceIsCappedBelowTenMillion) {
  player.record.level = 40;
  player.record.experience = 10500000;
  check_experience();
  EXPECT_EQ(player.record.experience, 9999999);
  EXPECT_EQ(player.record.max_experience, 9999999);
  EXPECT_EQ(player.record.level, 40);
  EXPECT_EQ(row(14).substr(6), "9999999");
}

TEST_F(StatsExperienceTest, NegativeExperienceGainsNoLevel) {
  player.record.experience = -5;
  check_experience();
  EXPECT_EQ(player.record.level, 1);
  EXPECT_EQ(player.record.experience, -5);
}

TEST_F(StatsExperienceTest, RetiredWinnerAboveFortyStaysPut) {
  player.record.level = 45;
  player.record.experience = 9999999;
  player.record.max_hp = 400;
  player.record.hp = 400;
  check_experience();
  EXPECT_EQ(player.record.level, 45);
  // The hit points read the last row of the table: 0 x 45 + 400.
  update_max_hp();
  EXPECT_EQ(player.record.max_hp, 400);
}

TEST_F(StatsExperienceTest, MaximumHitPointsKeepTheFillRatio) {
  player.record.level = 2;
  player.record.max_hp = 10;
  player.record.hp = 7;
  player.record.hp_fraction = 32768;  // 7.5 of 10
  update_max_hp();                    // m = player.hp_table[1] = 20
  EXPECT_EQ(player.record.max_hp, 20);
  EXPECT_EQ(player.record.hp, 15);
  EXPECT_EQ(player.record.hp_fraction, 0);
  EXPECT_TRUE(player.condition.status & STATUS_REDRAW_HP);
}

TEST_F(StatsExperienceTest, MaximumHitPointsRules) {
  // Never below level + 1: constitution 3 takes 4 a level.
  player.record.level = 3;
  player.stat_use[STAT_CON] = 3;
  player.record.max_hp = 30;
  player.record.hp = 30;
  update_max_hp();  // -4 x 3 + 30 = 18
  EXPECT_EQ(player.record.max_hp, 18);
  player.hp_table[2] = 5;
  update_max_hp();  // -12 + 5 is below 4
  EXPECT_EQ(player.record.max_hp, 4);

  player.stat_use[STAT_CON] = 10;
  player.hp_table[2] = 30;
  player.condition.status = STATUS_HERO | STATUS_SUPER_HERO;
  update_max_hp();
  EXPECT_EQ(player.record.max_hp, 60);

  // No maximum yet: nothing is set.
  player.record.max_hp = 0;
  player.record.hp = 0;
  player.condition.status = 0;
  update_max_hp();
  EXPECT_EQ(player.record.max_hp, 0);
  EXPECT_EQ(player.condition.status, 0u);
}

TEST_F(StatsExperienceTest, MaximumHitPointsBeforeTheLevelIsSet) {
  player.record.level = 0;
  player.record.max_hp = 5;
  player.record.hp = 5;
  update_max_hp();  // reads player.hp_table[0] = 10
  EXPECT_EQ(player.record.max_hp, 10);
  EXPECT_EQ(player.record.hp, 10);
}

TEST_F(StatsExperienceTest, FarOverfullHitPointsDoNotOverflow) {
  player.record.level = 1;
  player.hp_table[0] = 2;
  player.record.max_hp = 1;
  player.record.hp = 32767;
  update_max_hp();
  EXPECT_EQ(player.record.max_hp, 2);
  EXPECT_EQ(player.record.hp, 32767);
}

}  // namespace
