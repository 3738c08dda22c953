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
    player_record.class_index = 0;
    player_record.level = 1;
    player_record.exp_factor = 100;
    for (int s = 0; s < STAT_COUNT; ++s) stat_max[s] = stat_cur[s] = stat_use[s] = 10;
    for (int i = 0; i < MAX_PLAYER_LEVEL; ++i) hp_table[i] = static_cast<int16_t>(10 * (i + 1));
    player_record.max_hp = 10;
    player_record.hp = 10;
  }

  // Whether the message history holds the text.
  static bool history_has(const char* text) {
    for (const auto& line : message_history) {
      if (std::strcmp(line, text) == 0) return true;
    }
    return false;
  }
};

TEST_F(StatsExperienceTest, ThresholdsScaleByTheFactorAndClampTheLevel) {
  EXPECT_EQ(experience_threshold(1), 10u);
  EXPECT_EQ(experience_threshold(40), 10000000u);
  player_record.exp_factor = 130;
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
  player_record.experience = 100;
  check_experience();
  EXPECT_EQ(player_record.level, 4);
  EXPECT_EQ(player_record.experience, 53);
  EXPECT_EQ(player_record.max_experience, 53);
  EXPECT_TRUE(history_has("Welcome to level 2."));
  EXPECT_TRUE(history_has("Welcome to level 3."));
  EXPECT_TRUE(history_has("Welcome to level 4."));
  // Hit points follow the level: hp_table[3] = 40, kept full.
  EXPECT_EQ(player_record.max_hp, 40);
  EXPECT_EQ(player_record.hp, 40);
  EXPECT_EQ(row(14).substr(6), "    53");
}

TEST_F(StatsExperienceTest, TwiceTheNeededExperienceKeepsHalfTheExcess) {
  // Level 5 needs 100; 200 gives level 6, whose threshold 140 leaves an
  // excess of 60, half of which is kept: 170, short of level 7's 200.
  player_record.level = 5;
  player_record.experience = 200;
  headless_set_keys(" ");
  check_experience();
  EXPECT_EQ(player_record.level, 7);
  EXPECT_EQ(player_record.experience, 170);
}

TEST_F(StatsExperienceTest, ShortOfTheThresholdNothingChanges) {
  player_record.experience = 9;
  player_record.max_experience = 20;
  check_experience();
  EXPECT_EQ(player_record.level, 1);
  EXPECT_EQ(player_record.experience, 9);
  EXPECT_EQ(player_record.max_experience, 20);
  player_record.experience = 10;
  check_experience();
  EXPECT_EQ(player_record.level, 2);
  EXPECT_EQ(player_record.experience, 10);
}

TEST_F(StatsExperienceTest, MageAtLevelThirtyNineRisesToFortyAndStops) {
  player_record.class_index = 1;
  player_record.exp_factor = 130;  // Human 100 + Mage 30
  player_record.level = 39;
  player_record.experience = 6500000;
  headless_set_keys(" ");  // the new-spells message waits at -more-
  check_experience();
  EXPECT_EQ(player_record.level, 40);
  EXPECT_EQ(player_record.experience, 6500000);
  EXPECT_TRUE(history_has("Welcome to level 40."));
}

TEST_F(StatsExperienceTest, ExperienceIsCappedBelowTenMillion) {
  player_record.level = 40;
  player_record.experience = 10500000;
  check_experience();
  EXPECT_EQ(player_record.experience, 9999999);
  EXPECT_EQ(player_record.max_experience, 9999999);
  EXPECT_EQ(player_record.level, 40);
  EXPECT_EQ(row(14).substr(6), "9999999");
}

TEST_F(StatsExperienceTest, NegativeExperienceGainsNoLevel) {
  player_record.experience = -5;
  check_experience();
  EXPECT_EQ(player_record.level, 1);
  EXPECT_EQ(player_record.experience, -5);
}

TEST_F(StatsExperienceTest, RetiredWinnerAboveFortyStaysPut) {
  player_record.level = 45;
  player_record.experience = 9999999;
  player_record.max_hp = 400;
  player_record.hp = 400;
  check_experience();
  EXPECT_EQ(player_record.level, 45);
  // The hit points read the last row of the table: 0 x 45 + 400.
  update_max_hp();
  EXPECT_EQ(player_record.max_hp, 400);
}

TEST_F(StatsExperienceTest, MaximumHitPointsKeepTheFillRatio) {
  player_record.level = 2;
  player_record.max_hp = 10;
  player_record.hp = 7;
  player_record.hp_fraction = 32768;  // 7.5 of 10
  update_max_hp();                    // m = hp_table[1] = 20
  EXPECT_EQ(player_record.max_hp, 20);
  EXPECT_EQ(player_record.hp, 15);
  EXPECT_EQ(player_record.hp_fraction, 0);
  EXPECT_TRUE(player_condition.status & STATUS_REDRAW_HP);
}

TEST_F(StatsExperienceTest, MaximumHitPointsRules) {
  // Never below level + 1: constitution 3 takes 4 a level.
  player_record.level = 3;
  stat_use[STAT_CON] = 3;
  player_record.max_hp = 30;
  player_record.hp = 30;
  update_max_hp();  // -4 x 3 + 30 = 18
  EXPECT_EQ(player_record.max_hp, 18);
  hp_table[2] = 5;
  update_max_hp();  // -12 + 5 is below 4
  EXPECT_EQ(player_record.max_hp, 4);

  stat_use[STAT_CON] = 10;
  hp_table[2] = 30;
  player_condition.status = STATUS_HERO | STATUS_SUPER_HERO;
  update_max_hp();
  EXPECT_EQ(player_record.max_hp, 60);

  // No maximum yet: nothing is set.
  player_record.max_hp = 0;
  player_record.hp = 0;
  player_condition.status = 0;
  update_max_hp();
  EXPECT_EQ(player_record.max_hp, 0);
  EXPECT_EQ(player_condition.status, 0u);
}

TEST_F(StatsExperienceTest, MaximumHitPointsBeforeTheLevelIsSet) {
  player_record.level = 0;
  player_record.max_hp = 5;
  player_record.hp = 5;
  update_max_hp();  // reads hp_table[0] = 10
  EXPECT_EQ(player_record.max_hp, 10);
  EXPECT_EQ(player_record.hp, 10);
}

TEST_F(StatsExperienceTest, FarOverfullHitPointsDoNotOverflow) {
  player_record.level = 1;
  hp_table[0] = 2;
  player_record.max_hp = 1;
  player_record.hp = 32767;
  update_max_hp();
  EXPECT_EQ(player_record.max_hp, 2);
  EXPECT_EQ(player_record.hp, 32767);
}

}  // namespace
