/*
 * Exercises the rules around a player's turn, first by calling single functions and then by
 * running whole turns through play_game_turn and play_level. The tests share no local model: they
 * write to the global player, turn, term, lists and cave records, call the function and read the
 * same records back. The classes that play whole turns call enter_level first, which clears
 * leftover run, repeat and teleport state and marks the player's cell. Keys are queued in advance,
 * or the player is paralysed so that none are needed, and random outcomes are pinned by setting
 * the generator's state.
 */
#include "player/turn.h"

#include <string>

#include "player/options.h"
#include "player/turn_fixture.h"
#include "world/random.h"

namespace {

class TurnTest : public TurnLevelTest {};

// Zero hit points is still alive; only a negative total kills. The 20 points go to 15, then 0,
// then -1, which ends the game, leaves the level and takes away the winner flag.
TEST_F(TurnTest, DamageBelowZeroEndsTheGameWithTheFirstCause) {
  game.winner_flag = 1;
  take_damage(5, "a kobold");
  EXPECT_EQ(player.record.hp, 15);
  EXPECT_EQ(game.over, 0);
  EXPECT_EQ(turn.leave_level_flag, 0);

  take_damage(15, "a kobold");
  EXPECT_EQ(player.record.hp, 0);
  EXPECT_EQ(game.over, 0);

  take_damage(1, "poison");
  EXPECT_EQ(game.over, 1);
  EXPECT_EQ(turn.leave_level_flag, 1);
  EXPECT_EQ(game.winner_flag, 0);
  EXPECT_STREQ(game.death_cause, "poison");

  // Damage after death must not replace the recorded cause.
  take_damage(3, "starvation");
  EXPECT_STREQ(game.death_cause, "poison");
}

TEST_F(TurnTest, InvulnerabilityTakesNoDamage) {
  // No timed-effects turn is run here, so the running count alone has to stop the damage.
  player.condition.invulnerable_count = 3;
  take_damage(500, "a dragon");
  EXPECT_EQ(player.record.hp, 20);
  EXPECT_EQ(game.over, 0);
}

// Monster speeds move by the same amount as the player's, seen or unseen: with -1, a speed of 1
// becomes 0 and -2 becomes -3.
TEST_F(TurnTest, SpeedShiftsCarryEveryLiveMonster) {
  const int16_t a = place_monster(12, 20, 1, true);
  const int16_t b = place_monster(12, 22, 1, false);
  lists.monster_list[a].speed = 1;
  lists.monster_list[b].speed = -2;
  // monster_top is the next slot to be handed out, so this record lies just past the live ones.
  lists.monster_list[lists.monster_top].speed = 0;  // a free slot stays as it is
  shift_speed(-1);
  EXPECT_EQ(player.condition.speed_adjust, -1);
  EXPECT_NE(player.condition.status & STATUS_REDRAW_SPEED, 0u);
  EXPECT_EQ(lists.monster_list[a].speed, 0);
  EXPECT_EQ(lists.monster_list[b].speed, -3);
  EXPECT_EQ(lists.monster_list[lists.monster_top].speed, 0);
}

// Searching adds 1 to both speed_adjust and digestion_rate, and switching it off must take back
// exactly that.
TEST_F(TurnTest, SearchingCostsSpeedAndFoodUntilItStops) {
  player.condition.digestion_rate = 2;
  search_mode_on();
  EXPECT_NE(player.condition.status & STATUS_SEARCHING, 0u);
  EXPECT_EQ(player.condition.speed_adjust, 1);
  EXPECT_EQ(player.condition.digestion_rate, 3);
  EXPECT_EQ(row(23).substr(38, 9), "Searching");
  // Searching's own slowdown is not shown as a speed.
  EXPECT_EQ(row(23).find("Slow"), std::string::npos);
  search_mode_off();
  EXPECT_EQ(player.condition.status & STATUS_SEARCHING, 0u);
  EXPECT_EQ(player.condition.speed_adjust, 0);
  EXPECT_EQ(player.condition.digestion_rate, 2);
}

TEST_F(TurnTest, InterruptionEndsRepetitionsRestsAndRunsButSearchingOnlyWhenAsked) {
  const struct {
    bool stop_search;
    bool still_searching;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    search_mode_on();
    term.repeat_count = 7;
    turn.running = 3;
    player.condition.rest_count = 10;
    player.condition.status |= STATUS_RESTING;
    interrupt_activity(c.stop_search, false);
    EXPECT_EQ(term.repeat_count, 0);
    EXPECT_EQ(turn.running, 0);
    EXPECT_EQ(player.condition.rest_count, 0);
    EXPECT_EQ(player.condition.status & STATUS_RESTING, 0u);
    EXPECT_EQ((player.condition.status & STATUS_SEARCHING) != 0, c.still_searching);
    // The first row leaves searching on. It is switched off here so that the next row starts the
    // mode from the normal speed and food use.
    if (c.still_searching) search_mode_off();
  }
}

TEST_F(TurnTest, StoppingARestGivesBackTheFoodItSaved) {
  player.condition.rest_count = 12;
  player.condition.status = STATUS_RESTING;
  player.condition.digestion_rate = 1;
  stop_resting();
  EXPECT_EQ(player.condition.rest_count, 0);
  EXPECT_EQ(player.condition.status & STATUS_RESTING, 0u);
  EXPECT_EQ(player.condition.digestion_rate, 2);
}

// The hall has room at every distance asked, so each teleport moves the
// player, never beyond the distance, and some landings use more than half
// of it (the search halves its way in from a random cell).
TEST_F(TurnTest, TeleportLandsOnOpenFloorWithinReach) {
  // Two distances are tried: one that fits inside the hall in some directions and runs past its
  // walls in others, and a short one.
  for (const int16_t distance : {int16_t{10}, int16_t{3}}) {
    int farthest = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      place_player(START_ROW, START_COL);
      shift_player_light(START_ROW, START_COL, START_ROW, START_COL);
      turn.teleport_pending = 1;
      // A fixed state for each landing makes a failure repeatable from the seed in its message.
      rng_set_state(seed);
      teleport_player(distance);
      const int moved = grid_distance(player.row, player.col, START_ROW, START_COL);
      EXPECT_EQ(turn.teleport_pending, 0) << "distance " << distance << " seed " << seed;
      EXPECT_GE(moved, 1) << "distance " << distance << " seed " << seed;
      EXPECT_LE(moved, distance) << "distance " << distance << " seed " << seed;
      // This relies on the feature numbering, in which open floor does not come after
      // FEAT_CORRIDOR.
      EXPECT_LE(cave.grid[player.row][player.col].feature, FEAT_CORRIDOR) << "distance " << distance;
      EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT) << "distance " << distance;
      EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, moved > 0 ? 0 : PLAYER_SLOT);
      if (moved > farthest) farthest = moved;
    }
    // Integer division makes the bounds 5 and 1, so the best of the 20 landings must be at least 6
    // cells away for distance 10 and 2 for distance 3.
    EXPECT_GT(farthest, distance / 2) << "distance " << distance;
  }
}

TEST_F(TurnTest, TeleportNeverLandsOnAMonster) {
  // Every cell of the hall but one holds a monster.
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = HALL_LEFT; x <= HALL_LEFT + 4; ++x)
      if (cave.grid[y][x].monster_slot == 0 && lists.monster_top < MONSTER_SLOTS)
        place_monster(y, x, 1, true);
  // The monsters fill the five leftmost columns. The rest of the hall becomes granite except for
  // one cell, which is the player's own, so each teleport has to end there.
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = HALL_LEFT + 5; x <= HALL_RIGHT; ++x) cave.grid[y][x].feature = FEAT_GRANITE;
  cave.grid[HALL_TOP][HALL_LEFT + 5].feature = FEAT_DARK_FLOOR;
  // Moving the player also clears the mark on the starting cell, which is now granite.
  place_player(HALL_TOP, HALL_LEFT + 5);
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    rng_set_state(seed);
    teleport_player(100);
    EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT);
    EXPECT_EQ(player.row, HALL_TOP);
    EXPECT_EQ(player.col, HALL_LEFT + 5);
  }
}

// The only floor left is under the player. The search must still come to an end, clear the pending
// flag and keep the player's mark in the grid.
TEST_F(TurnTest, TeleportWithNowhereToGoLeavesThePlayerWhereTheyStand) {
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x)
      if (y != START_ROW || x != START_COL) cave.grid[y][x].feature = FEAT_GRANITE;
  turn.teleport_pending = 1;
  rng_set_state(99);
  teleport_player(100);
  EXPECT_EQ(turn.teleport_pending, 0);
  EXPECT_EQ(player.row, START_ROW);
  EXPECT_EQ(player.col, START_COL);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, PLAYER_SLOT);
}

TEST_F(TurnTest, EnteringALevelSetsItUp) {
  player.dungeon_level = 4;
  player.record.max_depth = 2;
  // These leftovers from the previous level must not carry over into the new one.
  term.repeat_count = 5;
  turn.leave_level_flag = 1;
  turn.running = 4;
  turn.teleport_pending = 1;
  search_mode_on();
  // Without its mark the cell looks empty, which shows that enter_level puts the player into the
  // grid itself.
  cave.grid[START_ROW][START_COL].monster_slot = 0;
  enter_level();
  EXPECT_EQ(player.record.max_depth, 4);
  EXPECT_EQ(term.repeat_count, 0);
  EXPECT_EQ(turn.leave_level_flag, 0);
  EXPECT_EQ(turn.running, 0);
  EXPECT_EQ(turn.teleport_pending, 0);
  EXPECT_EQ(player.condition.status & STATUS_SEARCHING, 0u);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, PLAYER_SLOT);
  EXPECT_NE(view.row, -1);
  EXPECT_NE(view.col, -1);
  EXPECT_TRUE(cell_on_view(START_ROW, START_COL));
  // Each level counts as 50 feet, so level 4 reads 200 feet.
  EXPECT_EQ(row(23).substr(65), "200 feet");
  // The player is drawn.
  EXPECT_EQ(row(START_ROW - view.row_offset)[START_COL - view.col_offset], '@');
}

TEST_F(TurnTest, ADeeperMaximumIsKept) {
  player.dungeon_level = 1;
  player.record.max_depth = 9;
  enter_level();
  EXPECT_EQ(player.record.max_depth, 9);
}

// The count includes the step already taken, so a count of 1 leaves none and the run ends.
TEST_F(TurnTest, ARunStartedWithACountOfOneStopsAfterItsFirstStep) {
  turn.running = 1;
  term.repeat_count = 1;
  settle_repeat_count();
  EXPECT_EQ(turn.running, 0);
  EXPECT_EQ(term.repeat_count, 0);
}

// Steps left are the count less one: 3 gives 2, and a run without a count gives -1, which does not
// stop it. A count of 1 is left out because it ends the run, as the test above shows.
TEST_F(TurnTest, ARunsCountBecomesItsStepsLeft) {
  const struct {
    int16_t count;
    int16_t steps_left;
  } cases[] = {{3, 2}, {2, 1}, {0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    turn.running = 1;
    term.repeat_count = c.count;
    settle_repeat_count();
    EXPECT_EQ(turn.running, 1) << c.count;
    EXPECT_EQ(turn.run_steps_left, c.steps_left) << c.count;
    EXPECT_EQ(term.repeat_count, 0);
  }
}

TEST_F(TurnTest, ARepeatedCommandUsesUpItsCountUnlessItWasFree) {
  term.repeat_count = 4;
  turn.free_turn = 0;
  settle_repeat_count();
  EXPECT_EQ(term.repeat_count, 3);
  // A command that took no time drops the remaining 3 repeats at once instead of using up one.
  turn.free_turn = 1;
  settle_repeat_count();
  EXPECT_EQ(term.repeat_count, 0);
}

// Whole turns driven by keys, in the original key set.
class TurnPlayTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    enter_level();
  }
};

// The space costs no time, so the same turn goes on to read the 5, which stays in place and uses
// it. Both keys are gone after one tick of the clock.
TEST_F(TurnPlayTest, FreeCommandsLetThePlayerGoOnInTheSameTurn) {
  headless_set_keys(" 5");
  play_game_turn();
  EXPECT_EQ(game.turn, 1);
  EXPECT_EQ(headless_keys_left(), 0u);
  EXPECT_EQ(player.row, START_ROW);
  EXPECT_EQ(player.col, START_COL);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, PLAYER_SLOT);
}

TEST_F(TurnPlayTest, AStepTakesTheTurn) {
  headless_set_keys("66");
  play_game_turn();
  EXPECT_EQ(player.col, START_COL + 1);
  EXPECT_EQ(headless_keys_left(), 1u);
  play_game_turn();
  EXPECT_EQ(player.col, START_COL + 2);
}

// Three turns take the three steps, and a fourth finds the input at its end, which makes the clock
// 4.
TEST_F(TurnPlayTest, TheLevelIsPlayedUntilTheInputEnds) {
  headless_set_keys("666");
  play_level();
  EXPECT_EQ(player.col, START_COL + 3);
  EXPECT_NE(term.input_eof_count, 0);
  EXPECT_EQ(game.turn, 4);
}

// A paralysed player gives no command, so a whole turn runs without keys.
class TurnPassTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    enter_level();
    player.condition.paralysis_count = 100;
    // No new monster this turn: its placement would change the count.
    for (uint32_t seed = 1;; ++seed) {
      // Trying a seed uses up its first draw, so the state is set again once a good one is found.
      // This works only while the turn makes that roll before any other draw.
      rng_set_state(seed);
      if (random_upto(160) != 1) {
        rng_set_state(seed);
        break;
      }
    }
  }
};

TEST_F(TurnPassTest, TheMonsterListIsCompactedWithFewerThanTenFreeSlots) {
  const struct {
    int16_t top;
    // The two tops lie on either side of the limit and depend on the size of the monster list.
    bool compacted;
  } cases[] = {{115, false}, {116, true}};
  for (const auto& c : cases) {
    clear_level_lists();
    // Clearing the lists leaves the cells alone, so old slot numbers are wiped here before new
    // monsters are placed. The player's mark goes too and is put back afterwards.
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].monster_slot = 0;
    cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
    // Sleeping monsters all over the hall, away from the player's row.
    for (int i = 0; lists.monster_top < c.top; ++i) {
      // A row holds 41 monsters and every second row is used: number 0 stands in row 5, number 41
      // in row 7 and number 82 in row 9. Row 10, the player's, is never reached.
      const int y = HALL_TOP + i / (HALL_RIGHT - HALL_LEFT + 1) * 2;
      const int x = HALL_LEFT + i % (HALL_RIGHT - HALL_LEFT + 1);
      // A long sleep keeps the monsters from acting during the turn.
      lists.monster_list[place_monster(y, x, 1, false)].sleep = 30000;
    }
    const int16_t before = term.message_history_index;
    term.message_pending = 0;
    play_game_turn();
    bool shown = false;
    // Other messages may follow the one sought, so all those since the mark are searched. The
    // history is a ring, hence the remainder.
    for (int i = 1; i <= messages_after(before); ++i)
      shown = shown ||
              std::string(term.message_history[(before + i) % MESSAGE_HISTORY_SIZE]) == "Compacting monsters...";
    EXPECT_EQ(shown, c.compacted) << c.top;
  }
}

TEST_F(TurnPassTest, EachTurnAdvancesTheClockAndUsesFood) {
  player.condition.digestion_rate = 2;
  // This local hides the global turn record for the rest of the test; it holds the clock's earlier
  // value.
  const int32_t turn = game.turn;
  play_game_turn();
  EXPECT_EQ(game.turn, turn + 1);
  EXPECT_EQ(player.condition.food, 4998);
  EXPECT_EQ(player.condition.paralysis_count, 99);
}

// The paralysed player gives no command, yet the pending teleport must still be carried out and
// the player's mark must follow to the landing cell.
TEST_F(TurnPassTest, APendingTeleportHappensAfterTheCommand) {
  turn.teleport_pending = 1;
  play_game_turn();
  EXPECT_EQ(turn.teleport_pending, 0);
  EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT);
}

TEST_F(TurnPassTest, ThePlayerLevelEndsWhenThePlayerDies) {
  player.condition.poison_count = 100;
  // At 0 hit points the first point of poison brings the total to -1, and play_level must then
  // return even though the paralysis has many turns left.
  player.record.hp = 0;
  play_level();
  EXPECT_EQ(game.over, 1);
  EXPECT_STREQ(game.death_cause, "poison");
}

}  // namespace
