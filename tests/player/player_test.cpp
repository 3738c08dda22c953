/*
 * Checks how a statistic's number becomes text, and that one call puts the game's globals back to
 * zero or empty. The reset test dirties fields of both player and turn, calls reset_game_state,
 * then reads the same fields back, so a field left out of the reset keeps its old value and fails.
 */
#include "player/player.h"

#include <cstring>

#include "frame/game.h"
#include "player/stats.h"
#include "player/turn.h"
#include "support/game_test.h"

namespace {

class PlayerTest : public GameTest {};

// Values up to 18 are right-aligned as they stand. Above that the part over 18 follows the slash
// in two digits, so 45 gives 45 - 18 = 27. At 118 the part is 100, which takes up the leading
// blank as well.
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
  std::strcpy(player.record.name, "Tester");
  player.record.level = 12;
  player.record.hp = 40;
  player.record.history[3][0] = 'x';
  player.condition.status = STATUS_BLIND | STATUS_HERO;
  player.condition.blind_count = 9;
  player.condition.hallucination_count = 3;
  player.condition.new_spells = 2;
  player.stat_cur[STAT_DEX] = 77;
  player.stat_mod[STAT_CON] = -3;
  player.row = 10;
  player.col = 20;
  player.dungeon_level = 5;
  // The late elements hp_table[39] and spell_order[31] are set because clearing just the front of
  // an array would leave them behind.
  player.hp_table[39] = 300;
  player.spell_order[31] = 7;
  player.spells_learned = 0xFFFFFFFFu;
  player.spells_forgotten = 1;
  player.no_score_flags = NO_SCORE_WIZARD;
  player.wizard_mode = 1;
  turn.running = 4;
  turn.player_has_light = 1;
  turn.leave_level_flag = 1;
  turn.free_turn = 1;
  turn.inventory_command_pending = 'w';

  reset_game_state();

  EXPECT_STREQ(player.record.name, "");
  EXPECT_EQ(player.record.level, 0);
  EXPECT_EQ(player.record.hp, 0);
  EXPECT_EQ(player.record.history[3][0], '\0');
  EXPECT_EQ(player.condition.status, 0u);
  EXPECT_EQ(player.condition.blind_count, 0);
  EXPECT_EQ(player.condition.hallucination_count, 0);
  EXPECT_EQ(player.condition.new_spells, 0);
  EXPECT_EQ(player.stat_cur[STAT_DEX], 0);
  EXPECT_EQ(player.stat_mod[STAT_CON], 0);
  EXPECT_EQ(player.row, 0);
  EXPECT_EQ(player.col, 0);
  EXPECT_EQ(player.dungeon_level, 0);
  EXPECT_EQ(player.hp_table[39], 0);
  EXPECT_EQ(player.spell_order[31], 0);
  EXPECT_EQ(player.spells_learned, 0u);
  EXPECT_EQ(player.spells_forgotten, 0u);
  EXPECT_EQ(player.no_score_flags, 0);
  EXPECT_EQ(player.wizard_mode, 0);
  EXPECT_EQ(turn.running, 0);
  EXPECT_EQ(turn.player_has_light, 0);
  EXPECT_EQ(turn.leave_level_flag, 0);
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(turn.inventory_command_pending, 0);
}

}  // namespace
