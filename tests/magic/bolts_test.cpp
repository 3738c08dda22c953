/*
 * Casts bolts and balls along keypad directions and checks whom they reach, how much they hurt and
 * what the player is told. The tests place kobolds, walls and objects, cast from the player's
 * position, and read the monster records, the grid and the messages since mark_messages. A bolt
 * spends itself on the first monster within 18 cells, while a ball bursts there, or on the last
 * open cell before a wall, and weakens with distance. The last test runs these and the line magic
 * of beams.h along the rim of the level, where a step too far would leave the grid.
 */
#include "magic/bolts.h"

#include <string>
#include <vector>

#include "magic/beams.h"
#include "magic/monster_bolts.h"
#include "magic/monster_effects.h"
#include "magic/monster_magic_fixture.h"
#include "player/stats.h"

namespace {

using messages = std::vector<std::string>;
constexpr int RIGHT = 6;
constexpr int UP = 8;

class Bolts : public MonsterMagicTest {};

TEST_F(Bolts, ABoltReachesEighteenCellsAndNoFarther) {
  // A bolt of 10 takes a kobold from 100 to 90 at 1 and at 18 cells; at 19 it falls short.
  const struct {
    int offset;
    int16_t hp_after;
  } cases[] = {{1, 90}, {18, 90}, {19, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const int16_t k = add_monster(START_ROW, START_COL + c.offset, kobold(), true);
    cast_bolt(ELEMENT_MAGIC_MISSILE, RIGHT, player.row, player.col, 10, "Magic Missile");
    EXPECT_EQ(lists.monster_list[k].hit_points, c.hp_after);
    // Otherwise the kobold at distance 1 would stop the bolts meant for those farther away.
    remove_monster(k);
  }
}

TEST_F(Bolts, AWallOrDoorStopsTheBoltAndTheFirstMonsterTakesIt) {
  const int16_t near = add_monster(START_ROW, START_COL + 3, kobold(), true);
  const int16_t far = add_monster(START_ROW, START_COL + 5, kobold(), true);
  mark_messages();
  cast_bolt(ELEMENT_MAGIC_MISSILE, RIGHT, player.row, player.col, 7, "Magic Missile");
  EXPECT_EQ(messages_since(), (messages{"The Magic Missile strikes the Kobold.", "The Kobold screams in agony."}));
  EXPECT_EQ(lists.monster_list[near].hit_points, 93);
  EXPECT_EQ(lists.monster_list[far].hit_points, 100);

  const int16_t behind = add_monster(START_ROW - 4, START_COL, kobold(), true);
  // Two cells up, between the player and the kobold at four, so the bolt must end before reaching
  // it.
  wall(START_ROW - 2, START_COL, FEAT_BLOCKED);
  cast_bolt(ELEMENT_MAGIC_MISSILE, UP, player.row, player.col, 7, "Magic Missile");
  EXPECT_EQ(lists.monster_list[behind].hit_points, 100);
}

TEST_F(Bolts, ElementsHurtTheirBreathersAQuarterAndTheVulnerableDouble) {
  // With a damage of 19, a creature that breathes the element takes 19 / 4 = 4 in whole numbers
  // and keeps 96; a vulnerable one takes 38 and keeps 62; the rest take 19 and keep 81. Only the
  // first two outcomes teach the player something, a breath or a weakness.
  const struct {
    const char* creature;
    int16_t element;
    int16_t hp_after;
    uint32_t learned_spells;
    uint16_t learned_defenses;
  } cases[] = {
      {"Red Dragon Bat", ELEMENT_FIRE, 100 - 19 / 4, BREATH_FIRE, 0},
      {"White Icky-Thing", ELEMENT_FIRE, 100 - 19 * 2, 0, DEF_HURT_FIRE},
      {"White Icky-Thing", ELEMENT_FROST, 100 - 19, 0, 0},
      {"Red Dragon Bat", ELEMENT_MAGIC_MISSILE, 100 - 19, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.creature) + " element " + std::to_string(c.element));
    // The red bat and the icky-thing come up twice each, so what an earlier case taught has to be
    // forgotten for the learned flags to be exact.
    recall = {};
    const int16_t m = add_monster(START_ROW, START_COL + 2, creature_named(c.creature), true);
    cast_bolt(c.element, RIGHT, player.row, player.col, 19, "Bolt");
    EXPECT_EQ(lists.monster_list[m].hit_points, c.hp_after);
    EXPECT_EQ(memory_of(m).seen_spells, c.learned_spells);
    EXPECT_EQ(memory_of(m).seen_defenses, c.learned_defenses);
    remove_monster(m);
  }
}

TEST_F(Bolts, AKillIsToldWithTheNameTheMonsterHadAndGivesExperience) {
  // An unseen kobold: "it" before the blow, "It" for its death.
  const int16_t k = add_monster(START_ROW, START_COL + 2, kobold(), false, 5);
  // The complement is an int, hence the cast back to the width of the flags.
  cave.grid[START_ROW][START_COL + 2].flags &= static_cast<uint8_t>(~CELL_PERM_LIT);
  // Taken before the cast, so that the drop by one shows that the dead monster's record was given
  // up.
  const int16_t top = lists.monster_top;
  mark_messages();
  cast_bolt(ELEMENT_LIGHTNING, RIGHT, player.row, player.col, 20, "Lightning Bolt");
  // Lit for a moment, the kobold is seen when struck.
  ASSERT_FALSE(messages_since().empty());
  // The name was fixed while the bolt lit the cell, and the death message below uses the same one.
  EXPECT_EQ(messages_since()[0], "The Lightning Bolt strikes the Kobold.");
  EXPECT_EQ(messages_since().back(), "The Kobold dies in a fit of agony.");
  EXPECT_EQ(lists.monster_top, top - 1);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].monster_slot, 0);
  // The light was only lent.
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].flags & CELL_PERM_LIT, 0);
  // A level-1 kobold is worth 5 to a level-1 character.
  EXPECT_EQ(player.record.experience, 5);
  (void)k;
}

TEST_F(Bolts, AnUnknownElementDoesNothing) {
  const int16_t k = add_monster(START_ROW, START_COL + 2, kobold(), true);
  mark_messages();
  cast_bolt(7, RIGHT, player.row, player.col, 20, "Bolt");
  cast_ball(-1, RIGHT, player.row, player.col, 20, "Ball");
  // One report from each cast, for a number above the known elements and for one below them. The
  // line break is part of the message text.
  EXPECT_EQ(messages_since(), (messages{"ERROR in get_flags()\n", "ERROR in get_flags()\n"}));
  EXPECT_EQ(lists.monster_list[k].hit_points, 100);
}

TEST_F(Bolts, ABallBurstsOnTheFirstMonsterAndWeakensWithDistance) {
  // Centre (10, 15); a pillar at (12, 15) hides (13, 15) from it.
  const int16_t centre = add_monster(START_ROW, START_COL + 5, kobold(), true);
  const int16_t one = add_monster(START_ROW - 1, START_COL + 5, kobold(), true);
  const int16_t two = add_monster(START_ROW, START_COL + 7, kobold(), true);
  const int16_t diagonal = add_monster(START_ROW + 2, START_COL + 7, kobold(), true);  // distance 3
  // Placed straight between the centre and the hidden kobold. That one is three cells away, so
  // distance alone would spare it as well.
  wall(START_ROW + 2, START_COL + 5);
  const int16_t hidden = add_monster(START_ROW + 3, START_COL + 5, kobold(), true);
  mark_messages();
  cast_ball(ELEMENT_POISON_GAS, RIGHT, player.row, player.col, 60, "Stinking Cloud");
  // The damage is divided by distance + 1: 60 at the centre leaves 40, 60 / 2 = 30 leaves 70, and
  // 60 / 3 = 20 leaves 80. The diagonal one counts as distance 3, outside the burst, and keeps its
  // 100.
  EXPECT_EQ(lists.monster_list[centre].hit_points, 40);
  EXPECT_EQ(lists.monster_list[one].hit_points, 70);
  EXPECT_EQ(lists.monster_list[two].hit_points, 80);
  EXPECT_EQ(lists.monster_list[diagonal].hit_points, 100);
  EXPECT_EQ(lists.monster_list[hidden].hit_points, 100);
  EXPECT_EQ(messages_since(), messages{"The Stinking Cloud envelopes several creatures!"});
  // The player stood in the ball's way and was not touched.
  EXPECT_EQ(player.record.hp, 500);
}

TEST_F(Bolts, ABallThatMeetsAWallBurstsOnTheLastOpenCell) {
  wall(START_ROW, START_COL + 6);
  add_monster(START_ROW + 1, START_COL + 5, kobold(), true, 10);
  // Within 2 of the centre (10, 15), but behind the wall.
  add_monster(START_ROW, START_COL + 7, kobold(), true, 10);
  mark_messages();
  // The ball reaches the wall at column offset 6 and bursts at offset 5, one cell before it.
  cast_ball(ELEMENT_FROST, RIGHT, player.row, player.col, 30, "Frost Ball");
  // The kobold below the centre takes 30 / 2 and dies.
  EXPECT_EQ(cave.grid[START_ROW + 1][START_COL + 5].monster_slot, 0);
  // Looked up through the grid, because the death of the other kobold can move records in the list
  // and make a slot number kept from before wrong.
  const uint8_t behind = cave.grid[START_ROW][START_COL + 7].monster_slot;
  // Stops the test here if the kobold is gone, before the slot is used as an index.
  ASSERT_GE(behind, FIRST_MONSTER_SLOT);
  EXPECT_EQ(lists.monster_list[behind].hit_points, 10);
  EXPECT_EQ(messages_since(), (messages{"The Frost Ball envelopes a creature!", "There is a scream of agony!"}));
}

TEST_F(Bolts, ABallPastItsRangeNeverBursts) {
  // Both kobolds are one cell from offset 18, the last the ball could reach. Had it burst there,
  // each would have been hurt, so their full hit points show that it just vanished.
  const int16_t k = add_monster(START_ROW, START_COL + 19, kobold(), true);
  const int16_t near_end = add_monster(START_ROW + 1, START_COL + 18, kobold(), true);
  mark_messages();
  cast_ball(ELEMENT_FIRE, RIGHT, player.row, player.col, 30, "Fire Ball");
  EXPECT_EQ(lists.monster_list[k].hit_points, 100);
  EXPECT_EQ(lists.monster_list[near_end].hit_points, 100);
  EXPECT_TRUE(messages_since().empty());
}

TEST_F(Bolts, ABallBurnsTheFloorObjectsItsElementDestroys) {
  const uint16_t scroll = kind_named("Light", CAT_SCROLL1);
  place_object(START_ROW, START_COL + 4, scroll);
  // Diagonally next to the burst at offset 5, while the scroll at offset 4 lies on the path
  // itself. Both must burn.
  place_object(START_ROW + 1, START_COL + 6, scroll);
  wall(START_ROW, START_COL + 6);
  cast_ball(ELEMENT_FIRE, RIGHT, player.row, player.col, 30, "Fire Ball");
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 4].object_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW + 1][START_COL + 6].object_slot, 0);
  // Frost leaves scrolls alone.
  place_object(START_ROW, START_COL + 4, scroll);
  cast_ball(ELEMENT_FROST, RIGHT, player.row, player.col, 30, "Frost Ball");
  // The wall still stands, so the frost ball bursts on the same cell as the fire ball did, and
  // only the element differs.
  EXPECT_NE(cave.grid[START_ROW][START_COL + 4].object_slot, 0);
}

TEST_F(Bolts, LinesAtTheLevelEdgeStayOnTheLevel) {
  // A level whose outer ring is open floor: the magic may not step off it.
  for (int y = 0; y < cave.level_rows; ++y)
    for (int x = 0; x < cave.level_cols; ++x) cave.grid[y][x].feature = FEAT_DARK_FLOOR;
  // In the top row, one step from the corner, so that upward lines would leave the grid at their
  // first step.
  place_player(0, 1);
  const int16_t corner = add_monster(0, 0, kobold(), true);
  // Includes 5, the keypad's middle, which is no direction of movement.
  for (int direction = 1; direction <= 9; ++direction) {
    cast_bolt(ELEMENT_FIRE, direction, player.row, player.col, 1, "Fire Bolt");
    cast_ball(ELEMENT_FIRE, direction, player.row, player.col, 1, "Fire Ball");
  }
  // Only the bolt and ball to the left found the corner monster.
  EXPECT_LT(lists.monster_list[corner].hit_points, 100);
  // From the far corner every line runs along or into the edge and stops
  // there; the corner's neighbours are all the sleep around it may touch.
  place_player(cave.level_rows - 1, cave.level_cols - 1);
  // Straight above the corner, in the path of direction 8, so the magic that follows has a monster
  // to act on.
  const int16_t beside = add_monster(cave.level_rows - 2, cave.level_cols - 1, kobold(), true);
  for (int direction = 1; direction <= 9; ++direction) {
    // Read afresh on each pass, so that every line starts from the cell the player's record gives
    // at that moment.
    const int16_t y = player.row;
    const int16_t x = player.col;
    cast_ball(ELEMENT_FIRE, direction, y, x, 1, "Fire Ball");
    light_beam(direction, y, x);
    (void)disarm_line(direction, y, x);
    (void)door_destruction_line(direction, y, x);
    (void)stone_to_mud(direction, y, x);
    (void)confuse_bolt(direction, y, x);
    (void)build_wall(direction, y, x);
  }
  (void)sleep_adjacent(player.row, player.col);
  // The kobold beside the corner was walled in up the edge, but it is
  // still where the grid says.
  ASSERT_LT(beside, lists.monster_top);
  // Record and grid must point at each other: the cell named by the kobold's row and column has to
  // hold its slot number. The ASSERT before it keeps the index within the monsters still in the
  // list.
  EXPECT_EQ(cave.grid[lists.monster_list[beside].row][lists.monster_list[beside].column].monster_slot, beside);
  EXPECT_EQ(player.row, cave.level_rows - 1);
  // The player's cell has to keep its mark too, since none of these lines may move the player or
  // overwrite the cell.
  EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT);
}

}  // namespace
