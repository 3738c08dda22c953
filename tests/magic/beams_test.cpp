/*
 * Sends the magic that works along a line from the start cell and checks what it does to cells,
 * objects and monsters. The tests lay out walls, objects or monsters in the fixture's hall, call
 * mark_messages, cast, and then compare the grid, the records and the messages told since the
 * mark. Much of the checking is about where a line ends: light passes through monsters up to a
 * wall, disarming stops at a door, door destruction goes on through doors, and stone to mud ends
 * at the first thing it dissolves. The boolean results tell whether the player noticed something,
 * which is not the same as whether anything changed.
 */
#include "magic/beams.h"

#include <string>
#include <vector>

#include "magic/monster_magic_fixture.h"

namespace {

using messages = std::vector<std::string>;
// Directions follow the numeric keypad: 6 raises the column, 8 lowers the row and 2 raises it.
constexpr int RIGHT = 6;

class Beams : public MonsterMagicTest {
 protected:
  // A floor object of the kind in (y, x) on a cell that blocks sight when
  // the object does (doors, rubble).
  item_record& put(int y, int x, uint16_t kind, uint8_t feature = FEAT_DARK_FLOOR) {
    // The feature is set apart from the object because placing a door or rubble here does not by
    // itself choose what the cell blocks; callers pass FEAT_BLOCKED for that. The returned record
    // lets a test set its state and look at it again after the cast.
    cave.grid[y][x].feature = feature;
    return place_object(y, x, kind);
  }
  // Both ends are included. Clearing all the flags removes the permanent light, so that any light
  // found later must come from the magic. The feature is reset to floor too, so walls have to be
  // placed after this call.
  static void darken_row(int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) {
      cave.grid[y][x].flags = 0;
      cave.grid[y][x].feature = FEAT_DARK_FLOOR;
    }
  }
};

TEST_F(Beams, LightLightsTheLineUpToAWallAndBurnsThoseLightHarms) {
  darken_row(START_ROW, START_COL, START_COL + 20);
  // Placed after the darkening, which would have turned it back into floor. The light covers the
  // columns before it, the start cell included, but not the wall itself.
  wall(START_ROW, START_COL + 15);
  const int16_t harmed = add_monster(START_ROW, START_COL + 3, defended(DEF_HURT_LIGHT), true, 100);
  const int16_t plain = add_monster(START_ROW, START_COL + 6, kobold(), true, 100);
  mark_messages();
  light_beam(RIGHT, START_ROW, START_COL);
  for (int x = START_COL; x < START_COL + 15; ++x) {
    SCOPED_TRACE(x);
    EXPECT_NE(cave.grid[START_ROW][x].flags & CELL_PERM_LIT, 0);
  }
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 15].flags & CELL_PERM_LIT, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 16].flags & CELL_PERM_LIT, 0);
  // 2d8 to the one light harms; the line goes on to the kobold, unharmed.
  EXPECT_GE(lists.monster_list[harmed].hit_points, 84);
  EXPECT_LE(lists.monster_list[harmed].hit_points, 98);
  EXPECT_EQ(lists.monster_list[plain].hit_points, 100);
  EXPECT_EQ(messages_since(), messages{the(harmed, " cringes from the light!")});
  // Compared for equality: the light teaches this one defense and nothing else.
  EXPECT_EQ(recall.memory[lists.monster_list[harmed].kind].seen_defenses, DEF_HURT_LIGHT);
}

TEST_F(Beams, StarlightShinesAllEightWays) {
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y) darken_row(y, HALL_LEFT, HALL_RIGHT);
  mark_messages();
  starlight(START_ROW, START_COL);
  EXPECT_EQ(messages_since(), messages{"The end of the staff bursts into a blue shimmering light."});
  // The last cells checked on the eight lines, in keypad order 1, 2, 3, 4, 6, 7, 8, 9. The start
  // is (10, 10), so seven of them lie five steps out, while the one to the right lies 18 steps
  // out, at the limit of the range.
  const int ends[][2] = {{15, 5}, {15, 10}, {15, 15}, {10, 5}, {10, 28}, {5, 5}, {5, 10}, {5, 15}};
  for (const auto& e : ends) {
    SCOPED_TRACE(std::to_string(e[0]) + "," + std::to_string(e[1]));
    EXPECT_NE(cave.grid[e[0]][e[1]].flags & CELL_PERM_LIT, 0);
  }
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 19].flags & CELL_PERM_LIT, 0);  // past the range
  // Two columns over and one row down lies between the line to the right and the diagonal, so no
  // line crosses it.
  EXPECT_EQ(cave.grid[START_ROW + 1][START_COL + 2].flags & CELL_PERM_LIT, 0);  // off every line
}

TEST_F(Beams, DisarmingRemovesTrapsUnlocksAndStopsAtTheFirstDoor) {
  put(START_ROW, START_COL + 2, KIND_FIRST_TRAP);
  item_record& chest = put(START_ROW, START_COL + 3, kind_named("& Small wooden chest", CAT_CHEST));
  // Locked and trapped at once: both flags must go, and the chest must be marked as unlocked.
  chest.flags = CHEST_LOCKED | CHEST_GAS;
  item_record& door = put(START_ROW, START_COL + 5, KIND_CLOSED_DOOR, FEAT_BLOCKED);
  door.special = 7;  // locked
  // Behind the door, so it has to survive: unlocking the door does not open the way for the rest
  // of the line.
  put(START_ROW, START_COL + 7, KIND_FIRST_TRAP);
  mark_messages();
  EXPECT_TRUE(disarm_line(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].object_slot, 0);
  EXPECT_EQ(chest.flags, 0u);
  EXPECT_EQ(chest.ego_index, SPECIAL_UNLOCKED);
  EXPECT_EQ(door.special, 0);
  EXPECT_NE(cave.grid[START_ROW][START_COL + 7].object_slot, 0);
  // The whole line gives a single message, though a trap, a chest and a door were dealt with.
  EXPECT_EQ(messages_since(), messages{"Click!"});

  // A secret door is found and becomes a closed door.
  item_record& secret = put(START_ROW - 1, START_COL, KIND_SECRET_DOOR, FEAT_BLOCKED);
  EXPECT_TRUE(disarm_line(8, START_ROW, START_COL));
  EXPECT_EQ(secret.category, CAT_CLOSED_DOOR);
  EXPECT_NE(cave.grid[START_ROW - 1][START_COL].flags & CELL_REMEMBERED, 0);
  // Nothing on the line: nothing to notice.
  EXPECT_FALSE(disarm_line(2, START_ROW, START_COL));
}

TEST_F(Beams, DoorDestructionGoesOnThroughTheDoorsItDestroys) {
  put(START_ROW, START_COL + 2, KIND_CLOSED_DOOR, FEAT_BLOCKED);
  // An open door and a trap are destroyed as well as closed doors, so three objects go before the
  // rubble.
  put(START_ROW, START_COL + 4, KIND_OPEN_DOOR);
  put(START_ROW, START_COL + 6, KIND_FIRST_TRAP);
  put(START_ROW, START_COL + 8, KIND_RUBBLE, FEAT_BLOCKED);
  put(START_ROW, START_COL + 10, KIND_CLOSED_DOOR, FEAT_BLOCKED);
  mark_messages();
  EXPECT_TRUE(door_destruction_line(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].object_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].feature, FEAT_CORRIDOR);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 4].object_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 6].object_slot, 0);
  // Rubble is no door: it stays, and stops the line.
  EXPECT_NE(cave.grid[START_ROW][START_COL + 8].object_slot, 0);
  EXPECT_NE(cave.grid[START_ROW][START_COL + 10].object_slot, 0);
  // Three messages for the three objects removed; the rubble and the door behind it add none.
  EXPECT_EQ(messages_since().size(), 3u);
  EXPECT_EQ(messages_since()[0], "There is a bright flash of light!");
}

TEST_F(Beams, StoneToMudDissolvesTheFirstWallDoorOrRubble) {
  // Permanent rock is neither dissolved nor an end to the line: the magma two cells behind it
  // still turns to mud. The granite right after the magma must stay, since one cast removes one
  // thing.
  wall(START_ROW, START_COL + 3, FEAT_PERMANENT);
  wall(START_ROW, START_COL + 5, FEAT_MAGMA);
  wall(START_ROW, START_COL + 6);
  // Rock outside a room becomes dark corridor: the player sees nothing.
  mark_messages();
  // False although a cell was dug out, because the result reports only what the player could see.
  EXPECT_FALSE(stone_to_mud(RIGHT, START_ROW, START_COL));
  EXPECT_TRUE(messages_since().empty());
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 3].feature, FEAT_PERMANENT);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 5].feature, FEAT_CORRIDOR);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 5].flags & CELL_PERM_LIT, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 6].feature, FEAT_GRANITE);
  // A room's wall becomes floor lit like the room beside it.
  cave.grid[START_ROW][START_COL + 6].flags |= CELL_ROOM;
  mark_messages();
  EXPECT_TRUE(stone_to_mud(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(messages_since(), messages{"The wall turns into mud."});
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 6].feature, FEAT_DARK_FLOOR);
  EXPECT_NE(cave.grid[START_ROW][START_COL + 6].flags & CELL_PERM_LIT, 0);

  // The two earlier casts have cleared the way to this cell, so the third one meets the door.
  put(START_ROW, START_COL + 7, KIND_CLOSED_DOOR, FEAT_BLOCKED);
  mark_messages();
  EXPECT_TRUE(stone_to_mud(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 7].object_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 7].feature, FEAT_CORRIDOR);
  ASSERT_EQ(messages_since().size(), 1u);
  // The object's description may put words between "The" and "door", so only the start and the end
  // of the message are checked; rfind with position 0 tests for a prefix.
  EXPECT_EQ(messages_since()[0].rfind("The ", 0), 0u);
  EXPECT_NE(messages_since()[0].find("door turns into mud."), std::string::npos);
}

TEST_F(Beams, StoneToMudHurtsOnlyTheMonstersRockRemovalHarms) {
  // A monster that rock removal does not harm lets the line pass; the first one it does harm ends
  // it. That one loses 100 of its 150 hit points, and the one beyond keeps all of its own.
  const int16_t plain = add_monster(START_ROW, START_COL + 2, kobold(), true);
  const int16_t harmed = add_monster(START_ROW, START_COL + 4, defended(DEF_HURT_ROCK_REMOVER), true, 150);
  const int16_t beyond = add_monster(START_ROW, START_COL + 6, defended(DEF_HURT_ROCK_REMOVER), true, 150);
  mark_messages();
  // Hurting a monster does not count for the result, even though the player is told of it.
  EXPECT_FALSE(stone_to_mud(RIGHT, START_ROW, START_COL));
  EXPECT_EQ(lists.monster_list[plain].hit_points, 100);
  EXPECT_EQ(lists.monster_list[harmed].hit_points, 50);
  EXPECT_EQ(lists.monster_list[beyond].hit_points, 150);
  EXPECT_EQ(messages_since(), messages{the(harmed, " grunts in pain!")});
  EXPECT_EQ(recall.memory[lists.monster_list[harmed].kind].seen_defenses & DEF_HURT_ROCK_REMOVER, DEF_HURT_ROCK_REMOVER);
}

TEST_F(Beams, BuildingAWallFillsTheLineUpToTheFirstMonster) {
  // Lies where the first piece of wall will stand, and must be gone afterwards.
  place_object(START_ROW, START_COL + 1, kind_named("Light", CAT_SCROLL1));
  const int16_t k = add_monster(START_ROW, START_COL + 4, kobold(), true, 100);
  mark_messages();
  EXPECT_TRUE(build_wall(RIGHT, START_ROW, START_COL));
  // The monster's own cell is filled too, and the line ends there: the cell at +5 stays floor.
  for (int x = START_COL + 1; x <= START_COL + 4; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(cave.grid[START_ROW][x].feature, FEAT_MAGMA);
    EXPECT_NE(cave.grid[START_ROW][x].flags & CELL_PERM_LIT, 0);  // the hall was lit
  }
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 1].object_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 5].feature, FEAT_DARK_FLOOR);
  EXPECT_EQ(messages_since(), messages{"The Kobold wails out in pain!"});
  // The damage is 4 to 32, which leaves 68 to 96, so the kobold always survives to be checked.
  EXPECT_GE(lists.monster_list[k].hit_points, 100 - 32);
  EXPECT_LE(lists.monster_list[k].hit_points, 100 - 4);
  // Straight into a wall: nothing is built.
  EXPECT_FALSE(build_wall(RIGHT, START_ROW, START_COL));
}

}  // namespace
