#include "player/player.h"

#include <cstring>

#include "frame/game.h"
#include "player/stats.h"
#include "player/turn.h"
#include "support/game_test.h"

namespace {

class PlayerTest : public GameTest {};

TEST_F(PlayerTest, StatisticsShowInSixColumns) {
  const struct {
    uint8_t value;
    const char* text;
  // clang-format off
  } cases[] = {
      {3, "     3"},  {17, "    17"}, {18, "    18"}, {19, " 18/01"},
      {45, " 18/27"}, {117, " 18/99"}, {118, "18/100"},
  };
  // clang-format on
  for (const auto& c : cases) {
    char text[STAT_TEXT_SIZE];
    stat_text(c.value, text);
    EXPECT_STREQ(text, c.text) << int{c.value};
  }
}

TEST_F(PlayerTest, ResetReturnsEveryPlayerGlobalToLoadTime) {
  std::strcpy(player_record.name, "Tester");
  player_record.level = 12;
  player_record.hp = 40;
  player_record.history[3][0] = 'x';
  player_condition.status = STATUS_BLIND | STATUS_HERO;
  player_condition.blind_count = 9;
  player_condition.hallucination_count = 3;
  player_condition.new_spells = 2;
  stat_cur[STAT_DEX] = 77;
  stat_mod[STAT_CON] = -3;
  player_row = 10;
  player_col = 20;
  dungeon_level = 5;
  hp_table[39] = 300;
  spell_order[31] = 7;
  spells_learned = 0xFFFFFFFFu;
  spells_forgotten = 1;
  no_score_flags = NO_SCORE_WIZARD;
  wizard_mode = 1;
  running = 4;
  player_has_light = 1;
  leave_level_flag = 1;
  free_turn = 1;
  inventory_command_pending = 'w';

  reset_game_state();

  EXPECT_STREQ(player_record.name, "");
  EXPECT_EQ(player_record.level, 0);
  EXPECT_EQ(player_record.hp, 0);
  EXPECT_EQ(player_record.history[3][0], '\0');
  EXPECT_EQ(player_condition.status, 0u);
  EXPECT_EQ(player_condition.blind_count, 0);
  EXPECT_EQ(player_condition.hallucination_count, 0);
  EXPECT_EQ(player_condition.new_spells, 0);
  EXPECT_EQ(stat_cur[STAT_DEX], 0);
  EXPECT_EQ(stat_mod[STAT_CON], 0);
  EXPECT_EQ(player_row, 0);
  EXPECT_EQ(player_col, 0);
  EXPECT_EQ(dungeon_level, 0);
  EXPECT_EQ(hp_table[39], 0);
  EXPECT_EQ(spell_order[31], 0);
  EXPECT_EQ(spells_learned, 0u);
  EXPECT_EQ(spells_forgotten, 0u);
  EXPECT_EQ(no_score_flags, 0);
  EXPECT_EQ(wizard_mode, 0);
  EXPECT_EQ(running, 0);
  EXPECT_EQ(player_has_light, 0);
  EXPECT_EQ(leave_level_flag, 0);
  EXPECT_EQ(free_turn, 0);
  EXPECT_EQ(inventory_command_pending, 0);
}

}  // namespace
