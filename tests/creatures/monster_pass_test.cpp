#include <string>

#include "platform/console.h"

#include "creatures/monster_turns_fixture.h"
#include "frame/game.h"
#include "player/player.h"
#include "player/turn.h"
#include "support/steer.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/monster_list.h"

namespace {

class MonsterTurnsPass : public MonsterTurnsTest {};
class MonsterTurnsWaking : public MonsterTurnsTest {};
class MonsterTurnsVisibility : public MonsterTurnsTest {};

// The number of moves by stored speed, game turn and rest.
TEST_F(MonsterTurnsPass, MovesPerTurnFollowSpeedTurnAndRest) {
  struct row {
    int16_t speed;
    int32_t turn;
    int16_t rest;
    int16_t moves;
  };
  // clang-format off
  const row rows[] = {
      // speed, game turn, rest count, moves
      {3, 7, 0, 3},   {3, 7, 5, 1},  {3, 7, -1, 1}, {2, 0, 0, 2},  {1, 5, 0, 1},
      {0, 4, 0, 1},   {0, 5, 0, 0},  {0, 5, 9, 0},  {-1, 6, 0, 1}, {-1, 7, 0, 0},
      {-1, 8, 0, 0},  {-2, 8, 0, 1}, {-2, 10, 0, 0},
  };
  // clang-format on
  for (const row& r : rows) {
    game.turn = r.turn;
    player.condition.rest_count = r.rest;
    EXPECT_EQ(moves_this_turn(r.speed), r.moves) << "speed " << r.speed << " turn " << r.turn << " rest " << r.rest;
  }
}

// A chaser of speed 3 in a dark corridor closes three cells in one turn,
// one while the player rests.
TEST_F(MonsterTurnsPass, FastChaserStepsOncePerMoveAndOnceWhileResting) {
  carve_row(START_ROW, START_COL + 1, START_COL + 20, false);
  const uint16_t kind = chaser();
  const int16_t slot = add_monster(START_ROW, START_COL + 6, kind);
  lists.monster_list[slot].speed = 3;
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 3);
  EXPECT_EQ(lists.monster_list[slot].distance, 3);

  player.condition.rest_count = 20;
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 2);
  expect_marks_agree();
}

// An unseen monster beyond its notice range does nothing at all.
TEST_F(MonsterTurnsPass, UnseenMonsterOutOfNoticeRangeStaysPut) {
  carve_row(START_ROW, START_COL + 1, START_COL + 40, false);
  const uint16_t kind = chaser();
  const int range = creature_table[kind].notice_range;
  const int16_t far = add_monster(START_ROW, START_COL + range + 1, kind);
  const int16_t near = add_monster(START_ROW, START_COL + range, kind);
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[far].column, START_COL + range + 1);
  EXPECT_LT(lists.monster_list[near].column, START_COL + range);
}

// A killed monster left marked in the list is dropped when the pass reaches
// it; the record moved into its slot, already done, does not act again.
TEST_F(MonsterTurnsPass, MarkedDeadMonsterIsDroppedAndNeverActs) {
  carve_row(START_ROW, START_COL + 1, START_COL + 20, false);
  const uint16_t kind = chaser();
  const int16_t dead = add_monster(START_ROW, START_COL + 4, kind);
  const int16_t live = add_monster(START_ROW, START_COL + 6, kind);
  mark_monster_dead(dead);
  monster_pass(true);
  ASSERT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 1);
  // The live one moved once and now sits in the dead one's slot.
  EXPECT_EQ(lists.monster_list[dead].column, START_COL + 5);
  EXPECT_EQ(lists.monster_list[live].hit_points, 0);
  expect_marks_agree();
}

// A caster that pulls the player to it runs a visibility pass inside the
// monster pass. That inner pass must not drop the dead record below, or
// the monster already done would be moved into its slot and act twice.
TEST_F(MonsterTurnsPass, InnerVisibilityPassNeverMakesAMonsterActTwice) {
  carve_row(START_ROW, START_COL + 1, START_COL + 30, true);
  player.record.stealth = -10;  // every noise is heard
  const uint16_t puller = creature_where([](const creature_record& c) {
    return (c.spell_flags & SPELL_TELEPORT_TO) && !(c.move_flags & MOVE_BREEDS);
  });
  const uint16_t sleeper = chaser();
  const int16_t dead = add_monster(START_ROW, START_COL + 25, sleeper);
  const int16_t caster = add_monster(START_ROW, START_COL + 10, puller);
  const int16_t watched = add_monster(START_ROW, START_COL + 4, sleeper);
  mark_monster_dead(dead);
  lists.monster_list[watched].sleep = 30000;
  lists.monster_list[watched].visible = 1;

  const uint32_t spells = creature_table[puller].spell_flags;
  int count = 0;
  int pull_index = -1;
  for (int bit = 4; bit < 32; ++bit) {
    if (!(spells & (1u << bit))) continue;
    if (bit == 6) pull_index = count;
    ++count;
  }
  const int16_t frequency = static_cast<int16_t>(spells & SPELL_FREQUENCY_MASK);
  ASSERT_TRUE(steer([&] {
    random_upto(1024);  // the sleeper hears the player
    return random_upto(frequency) == 1 && random_upto(static_cast<int16_t>(count)) - 1 == pull_index;
  }));
  const int16_t caster_row = lists.monster_list[caster].row;
  const int16_t caster_col = lists.monster_list[caster].column;
  monster_pass(true);

  EXPECT_LE(grid_distance(player.row, player.col, caster_row, caster_col), 1) << "the player was pulled";
  ASSERT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 2);
  const int16_t sleeper_slot = cave.grid[START_ROW][START_COL + 4].monster_slot;
  ASSERT_GE(sleeper_slot, FIRST_MONSTER_SLOT);
  EXPECT_EQ(lists.monster_list[sleeper_slot].sleep, 30000 - 100 / 4) << "heard the player once";
  EXPECT_EQ(recall.memory[sleeper].ignore_count, 1);
  expect_marks_agree();
}

// Rock that does not give way kills a weak monster at once; a fast one
// makes no further moves of its turn once dead.
TEST_F(MonsterTurnsPass, FastMonsterDyingInRockStopsMoving) {
  carve_row(START_ROW, START_COL + 1, START_COL + 5, false);
  const uint16_t kind = chaser();
  const int16_t slot = add_monster(START_ROW + 2, START_COL + 2, kind, 1);
  lists.monster_list[slot].speed = 3;
  mark_messages();
  monster_pass(true);
  EXPECT_EQ(count_message("You hear a scream muffled by rock!"), 1);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
  EXPECT_EQ(cave.grid[START_ROW + 2][START_COL + 2].monster_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW + 2][START_COL + 2].feature, FEAT_GRANITE);
}

// A seen sleeper in rock beside the player wakes to the noise and dies in
// the rock on that same move: its waking was seen and is remembered.
TEST_F(MonsterTurnsPass, WakingSeenOnTheMoveAMonsterDiesIsRemembered) {
  const uint16_t kind = chaser();
  // Below the player, walled in on every other side: no way out.
  const int16_t slot = add_monster(START_ROW + 1, START_COL, kind, 1);
  cave.grid[START_ROW + 1][START_COL].flags |= CELL_PERM_LIT;
  lists.monster_list[slot].visible = 1;
  lists.monster_list[slot].sleep = 50;
  player.record.stealth = -5;  // every noise is heard: 100 / 1 wakes it
  mark_messages();
  monster_pass(true);
  EXPECT_EQ(count_message("You hear a scream muffled by rock!"), 1);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
  EXPECT_EQ(recall.memory[kind].wake_count, 1);
}

// Nothing moves once the player is dead.
TEST_F(MonsterTurnsPass, PassStopsWhenThePlayerHasDied) {
  carve_row(START_ROW, START_COL + 1, START_COL + 20, false);
  const int16_t slot = add_monster(START_ROW, START_COL + 6, chaser());
  game.over = 1;
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 6);
}

// What the player sees a monster do is remembered for its kind.
TEST_F(MonsterTurnsPass, SeenMovementIsRememberedUnseenIsNot) {
  carve_row(START_ROW, START_COL + 1, START_COL + 3, false);
  carve_row(START_ROW, START_COL + 4, START_COL + 20, true);
  const uint16_t seen_kind = chaser();
  const uint16_t unseen_kind = creature_where([seen_kind](const creature_record& c) {
    return (c.move_flags & WALK_BITS) == MOVE_NORMAL && c.spell_flags == 0 && &c != &creature_table[seen_kind];
  });
  const int16_t seen = add_monster(START_ROW, START_COL + 6, seen_kind);
  const int16_t unseen = add_monster(START_ROW, START_COL + 3, unseen_kind);
  monster_pass(true);
  ASSERT_EQ(lists.monster_list[seen].column, START_COL + 5);
  ASSERT_EQ(lists.monster_list[unseen].column, START_COL + 2);
  EXPECT_EQ(recall.memory[seen_kind].seen_moves, MOVE_NORMAL);
  EXPECT_EQ(recall.memory[unseen_kind].seen_moves, 0u);
}

// The noise test: the cube of a draw of 1..1024 against 2 to the power
// 29 less the stealth, the exponent kept to 0..31; a heard noise costs
// 100 / distance of sleep.
TEST_F(MonsterTurnsWaking, NoiseAgainstStealthAndDistance) {
  struct row {
    int16_t stealth;
    int16_t draw;   // what random_upto (1024) gives
    int16_t sleep;  // before
    int16_t after;
  };
  // clang-format off
  const row rows[] = {
      // stealth, draw, sleep before, sleep after (distance 2)
      {10, 80, 250, 200},  // 80^3 = 512000 <= 2^19
      {10, 81, 250, 250},  // 81^3 = 531441 > 2^19
      {29, 1, 250, 200},   {29, 2, 250, 250},
      {40, 1, 250, 200},   {40, 2, 250, 250},  // the exponent stops at 0
      {-5, 1024, 250, 200},                    // and at 31
      {10, 80, 50, 0},                         // the last 50 wake it
  };
  // clang-format on
  carve_row(START_ROW, START_COL + 1, START_COL + 5, true);
  const uint16_t kind = chaser();
  for (const row& r : rows) {
    SCOPED_TRACE("row " + std::to_string(&r - &rows[0]));
    recall.memory[kind] = monster_memory_record{};
    const int16_t slot = add_monster(START_ROW, START_COL + 2, kind);
    lists.monster_list[slot].sleep = r.sleep;
    lists.monster_list[slot].visible = 1;
    player.record.stealth = r.stealth;
    next_upto_is(1024, r.draw);
    monster_pass(true);
    EXPECT_EQ(lists.monster_list[slot].sleep, r.after) << "stealth " << r.stealth << " draw " << r.draw;
    const bool heard = r.after != r.sleep;
    EXPECT_EQ(recall.memory[kind].ignore_count, heard && r.after > 0 ? 1 : 0);
    EXPECT_EQ(recall.memory[kind].wake_count, r.after == 0 ? 1 : 0);
    remove_monster(slot);
  }
}

// While the player rests a sleeper listens only 1 time in 50; an
// aggravating player wakes it outright.
TEST_F(MonsterTurnsWaking, RestingIsQuietAndAggravationWakes) {
  carve_row(START_ROW, START_COL + 1, START_COL + 5, true);
  const uint16_t kind = chaser();
  player.record.stealth = -5;  // any noise that is made is heard
  player.condition.rest_count = 30;
  const int16_t slot = add_monster(START_ROW, START_COL + 4, kind);
  lists.monster_list[slot].sleep = 1000;
  lists.monster_list[slot].visible = 1;
  next_upto_is(50, 2);
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].sleep, 1000);
  next_upto_is(50, 1);
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].sleep, 1000 - 25);

  player.condition.aggravates = 1;
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].sleep, 0);
  EXPECT_EQ(recall.memory[kind].wake_count, 0) << "not seen waking by itself";
}

// A stunned monster only recovers; it glares when the stun wears off.
TEST_F(MonsterTurnsWaking, StunWearsOffByOneOrAtOnce) {
  carve_row(START_ROW, START_COL + 1, START_COL + 8, true);
  const uint16_t kind = creature_where([](const creature_record& c) {
    return (c.move_flags & WALK_BITS) == MOVE_NORMAL && c.spell_flags == 0 && c.level >= 2;
  });
  const int16_t slot = add_monster(START_ROW, START_COL + 6, kind);
  lists.monster_list[slot].visible = 1;
  lists.monster_list[slot].stunned = 3;
  next_upto_is(5000, 5000);
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].stunned, 2);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 6);

  mark_messages();
  next_upto_is(5000, 1);  // below level squared
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].stunned, 0);
  EXPECT_EQ(count_message(std::string("The ") + creature_table[kind].name + " recovers and glares at you."), 1);

  // Unseen, it is "It".
  for (int x = START_COL + 1; x <= START_COL + 8; ++x) carve(START_ROW, x, false);
  monster_pass(false);
  lists.monster_list[slot].stunned = 1;
  mark_messages();
  next_upto_is(5000, 5000);
  monster_pass(true);
  EXPECT_EQ(count_message("It recovers and glares at you."), 1);
}

// A monster that only acts by magic, standing next to the player, is
// learned to do so after more than 20 such moves.
TEST_F(MonsterTurnsWaking, MagicOnlyMonsterIsLearnedAfterTwentyMoves) {
  carve_row(START_ROW, START_COL + 1, START_COL + 3, true);
  const uint16_t kind = creature_where([](const creature_record& c) {
    return (c.move_flags & MOVE_ONLY_MAGIC) && !(c.move_flags & (MOVE_RANDOM_MASK | MOVE_NORMAL | MOVE_ONLY_ATTACK));
  });
  const int16_t slot = add_monster(START_ROW, START_COL + 1, kind);
  const int16_t frequency = static_cast<int16_t>(creature_table[kind].spell_flags & SPELL_FREQUENCY_MASK);
  for (int move = 1; move <= 21; ++move) {
    // The spell is never tried this time.
    if (frequency > 0) next_upto_is(frequency, frequency);
    monster_act(slot);
    EXPECT_EQ(recall.memory[kind].attack_counts[0], move);
    EXPECT_EQ((recall.memory[kind].seen_moves & MOVE_ONLY_MAGIC) != 0, move > 20) << move;
  }
}

// Seen in a lit cell within 20, on the shown map, not blind.
TEST_F(MonsterTurnsVisibility, LitMonsterInSightIsSeenAndHidesAgain) {
  carve_row(START_ROW, START_COL + 1, START_COL + 25, true);
  const uint16_t kind = chaser();
  const int16_t near = add_monster(START_ROW, START_COL + 20, kind);
  const int16_t far = add_monster(START_ROW, START_COL + 21, kind);
  player.condition.rest_count = 50;
  term.screen_changed = 0;
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[near].visible, 1);
  EXPECT_EQ(lists.monster_list[far].visible, 0);
  EXPECT_EQ(term.screen_changed, 1);
  EXPECT_EQ(player.condition.rest_count, 0) << "a monster coming into view ends the rest";
  EXPECT_EQ(console_char_at(START_ROW - view.row_offset, START_COL + 20 - view.col_offset),
            static_cast<uint8_t>(creature_table[kind].symbol));

  term.screen_changed = 0;
  player.condition.status |= STATUS_BLIND;
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[near].visible, 0);
  EXPECT_EQ(term.screen_changed, 1);
}

// A monster off the shown section of the map is not seen, however near.
TEST_F(MonsterTurnsVisibility, MonsterOffTheShownMapIsUnseen) {
  const int inside = view.right - 1;
  const int outside = view.right + 2;
  carve_row(START_ROW, inside - 12, outside + 2, true);
  place_player(START_ROW, inside - 10);
  const int16_t slot = add_monster(START_ROW, inside, chaser());
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[slot].visible, 1);
  ASSERT_FALSE(cell_on_view(START_ROW, outside));
  move_monster_mark(START_ROW, inside, START_ROW, outside);
  lists.monster_list[slot].column = static_cast<uint8_t>(outside);
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[slot].visible, 0);
}

// Invisible creatures need see-invisible; warm-blooded ones show in the
// dark to infravision; wizards see everything near; a running player's
// lamp shows the cell beside.
TEST_F(MonsterTurnsVisibility, InvisibleWarmBloodedWizardAndRunning) {
  carve_row(START_ROW, START_COL + 1, START_COL + 3, true);
  carve_row(START_ROW, START_COL + 4, START_COL + 10, false);
  const uint16_t ghost = creature_where([](const creature_record& c) { return (c.move_flags & MOVE_INVISIBLE) != 0; });
  const uint16_t warm = creature_where([](const creature_record& c) {
    return (c.defense_flags & DEF_WARM_BLOODED) && !(c.move_flags & MOVE_INVISIBLE);
  });
  const uint16_t cold = creature_where([](const creature_record& c) {
    return !(c.defense_flags & DEF_WARM_BLOODED) && !(c.move_flags & MOVE_INVISIBLE);
  });

  const int16_t invisible = add_monster(START_ROW, START_COL + 2, ghost);
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[invisible].visible, 0);
  EXPECT_EQ(recall.memory[ghost].seen_moves, 0u);
  player.condition.see_invisible = 1;
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[invisible].visible, 1);
  EXPECT_EQ(recall.memory[ghost].seen_moves, MOVE_INVISIBLE);
  remove_monster(invisible);

  player.condition.infravision = 5;
  const int16_t warm_in = add_monster(START_ROW, START_COL + 5, warm);
  const int16_t warm_out = add_monster(START_ROW, START_COL + 6, warm);
  const int16_t cold_in = add_monster(START_ROW, START_COL + 4, cold);
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[warm_in].visible, 1);
  EXPECT_EQ(lists.monster_list[warm_out].visible, 0);
  EXPECT_EQ(lists.monster_list[cold_in].visible, 0);
  EXPECT_EQ(recall.memory[warm].seen_defenses, DEF_WARM_BLOODED);

  player.condition.infravision = 0;
  player.wizard_mode = 1;
  cave.grid[START_ROW][START_COL + 7].feature = FEAT_GRANITE;  // out of sight, not out of reach
  const int16_t hidden = add_monster(START_ROW, START_COL + 8, cold);
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[hidden].visible, 1);
  EXPECT_EQ(lists.monster_list[cold_in].visible, 1);
  player.wizard_mode = 0;

  // Only the cell beside the player, while running with a light.
  carve_row(START_ROW, START_COL + 1, START_COL + 3, false);
  const int16_t beside = add_monster(START_ROW, START_COL + 1, cold);
  const int16_t two_off = add_monster(START_ROW, START_COL + 3, cold);
  turn.player_has_light = 1;
  turn.running = 1;
  monster_pass(false);
  EXPECT_EQ(lists.monster_list[beside].visible, 1);
  EXPECT_EQ(lists.monster_list[two_off].visible, 0);
}

// monster_visible_at looks only at monsters.
TEST_F(MonsterTurnsVisibility, VisibleAtReadsOnlyMonsterCells) {
  carve_row(START_ROW, START_COL + 1, START_COL + 3, true);
  add_monster(START_ROW, START_COL + 2, chaser());
  EXPECT_TRUE(monster_visible_at(START_ROW, START_COL + 2));
  EXPECT_FALSE(monster_visible_at(START_ROW, START_COL + 3));
  EXPECT_FALSE(monster_visible_at(START_ROW, START_COL));
}

}  // namespace
