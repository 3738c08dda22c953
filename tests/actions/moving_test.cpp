/*
 * Moves a player one cell at a time, nearly always east, and checks where the step ends, what it
 * costs and what it says. A test prepares the cell to the east with a wall, door, object, monster
 * or room floor, calls move_player and reads the result from the player, cave, pack and turn
 * state. The free_turn flag tells the outcomes apart: 1 means that no game time passed, 0 that the
 * turn was used. The second argument of move_player says whether objects are picked up.
 */
#include "actions/moving.h"

#include <string>

#include "objects/inventory.h"
#include "player/options.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/random.h"

namespace {

// Directions are numbered as on the numeric keypad, with 5 in the middle for staying put.
constexpr int EAST = 6;
constexpr int STAY = 5;

class MovingTest : public TurnLevelTest {
 protected:
  static constexpr int EAST_COL = START_COL + 1;

  uint16_t dagger() { return kind_named("& Dagger (Stiletto)", CAT_SWORD); }
  uint16_t flask() { return kind_named("& Flask~ of oil", CAT_FLASK); }

  // The position is held twice, in the player and as a mark in the cave cell. The two must agree
  // after a move, whether it succeeded or was blocked.
  void expect_at(int y, int x) {
    EXPECT_EQ(player.row, y);
    EXPECT_EQ(player.col, x);
    EXPECT_EQ(cave.grid[y][x].monster_slot, PLAYER_SLOT);
  }
};

TEST_F(MovingTest, AStepOntoFloorMovesThePlayerAndItsMark) {
  move_player(EAST, true);
  expect_at(START_ROW, EAST_COL);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, 0);
  EXPECT_EQ(turn.free_turn, 0);
}

// Old and new cell are the same here, so a move that cleared the old mark after setting the new
// one would wipe the player off the map.
TEST_F(MovingTest, StayingInPlaceKeepsThePlayerOnTheGrid) {
  move_player(STAY, true);
  expect_at(START_ROW, START_COL);
  EXPECT_EQ(turn.free_turn, 0);
}

TEST_F(MovingTest, BlockedStepsTakeNoTimeAndTellWhatBlocks) {
  const struct {
    uint16_t kind;  // KIND_NOTHING for a plain wall
    const char* text;
  } cases[] = {
      {KIND_NOTHING, nullptr},
      {KIND_RUBBLE, "There is rubble blocking your way."},
      {KIND_CLOSED_DOOR, "There is a closed door blocking your way."},
  };
  for (const auto& c : cases) {
    // The row is named by its index, since the first one has no text to show.
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // A fresh cell for each row, so that the rubble of one row does not lie under the door of the
    // next.
    cave.grid[START_ROW][EAST_COL] = cave_cell{};
    cave.grid[START_ROW][EAST_COL].feature = c.kind == KIND_NOTHING ? FEAT_GRANITE : FEAT_BLOCKED;
    if (c.kind != KIND_NOTHING) place_object(START_ROW, EAST_COL, c.kind);
    turn.free_turn = 0;
    term.message_pending = 0;
    const int16_t before = term.message_history_index;
    move_player(EAST, true);
    expect_at(START_ROW, START_COL);
    EXPECT_EQ(turn.free_turn, 1);
    // A plain wall blocks without a word; rubble and a closed door give one message each.
    EXPECT_EQ(messages_after(before), c.text ? 1 : 0);
    if (c.text) {
      EXPECT_EQ(last_message(), c.text);
    }
  }
}

TEST_F(MovingTest, ARunStoppedByAWallSaysNothing) {
  place_object(START_ROW, EAST_COL, KIND_RUBBLE);
  cave.grid[START_ROW][EAST_COL].feature = FEAT_BLOCKED;
  // The same rubble as in the test above, but met at a run: the run ends and the message is left
  // out.
  turn.running = 5;
  const int16_t before = term.message_history_index;
  move_player(EAST, true);
  EXPECT_EQ(turn.running, 0);
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(messages_after(before), 0);
}

TEST_F(MovingTest, WalkingIntoAMonsterAttacksButRunningIntoItStops) {
  place_monster(START_ROW, EAST_COL, 1, true);
  // The first step only ends the run: no attack is made and the turn is free. The second, now a
  // walk, attacks and uses the turn, and in both the player stays where it was.
  turn.running = 3;
  move_player(EAST, true);
  EXPECT_EQ(turn.running, 0);
  EXPECT_EQ(turn.free_turn, 1);
  expect_at(START_ROW, START_COL);

  turn.free_turn = 0;
  move_player(EAST, true);
  EXPECT_EQ(turn.free_turn, 0);
  expect_at(START_ROW, START_COL);
}

TEST_F(MovingTest, AnAfraidPlayerDoesNotAttack) {
  place_monster(START_ROW, EAST_COL, 1, true);
  // Fear turns the attack into a message, which makes it a handy sign that an attack was tried.
  // The next two tests use it in the same way.
  player.condition.fear_count = 4;
  move_player(EAST, true);
  EXPECT_EQ(last_message(), "You are too afraid!");
  expect_at(START_ROW, START_COL);
}

TEST_F(MovingTest, AnUnseenMonsterInAWallIsNotFoundByWalking) {
  cave.grid[START_ROW][EAST_COL].feature = FEAT_GRANITE;
  place_monster(START_ROW, EAST_COL, 1, false);
  // If the step were taken for an attack, the fear message would give the hidden monster away. The
  // silence below shows that the wall was looked at first.
  player.condition.fear_count = 4;
  const int16_t before = term.message_history_index;
  move_player(EAST, true);
  // The wall blocks, silently; no attack is tried.
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(messages_after(before), 0);
}

TEST_F(MovingTest, AnUnseenMonsterOnTheFloorIsAttacked) {
  place_monster(START_ROW, EAST_COL, 1, false);
  player.condition.fear_count = 4;
  move_player(EAST, true);
  // On open floor there is no wall to stop the step, so the unseen monster is met and the attack
  // is tried.
  EXPECT_EQ(last_message(), "You are too afraid!");
  expect_at(START_ROW, START_COL);
}

TEST_F(MovingTest, GoldIsAlwaysTaken) {
  item_record& gold = place_object(START_ROW, EAST_COL, KIND_FIRST_TREASURE);
  // The cost of a treasure is the amount found: 100 + 25 = 125, which must also appear on the
  // screen's status row.
  gold.cost = 25;
  player.record.gold = 100;
  // Pickup is turned off, and the gold is taken all the same.
  move_player(EAST, false);
  EXPECT_EQ(player.record.gold, 125);
  EXPECT_EQ(cave.grid[START_ROW][EAST_COL].object_slot, 0);
  EXPECT_EQ(last_message(), "You have found 25 gold pieces worth of copper.");
  EXPECT_NE(row(20).find("125"), std::string::npos);
}

TEST_F(MovingTest, AnObjectIsPickedUpIntoThePack) {
  place_object(START_ROW, EAST_COL, flask());
  move_player(EAST, true);
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[0].category, CAT_FLASK);
  EXPECT_EQ(cave.grid[START_ROW][EAST_COL].object_slot, 0);
  // The letter in brackets is the pack slot, a being the first.
  EXPECT_EQ(last_message(), "You have a Flask of oil. (a)");
}

TEST_F(MovingTest, TheNoPickupStepLeavesObjectsLying) {
  place_object(START_ROW, EAST_COL, flask());
  const int16_t before = term.message_history_index;
  // The player still enters the cell and stands on the flask, without a message.
  move_player(EAST, false);
  expect_at(START_ROW, EAST_COL);
  EXPECT_EQ(pack.count, 0);
  EXPECT_NE(cave.grid[START_ROW][EAST_COL].object_slot, 0);
  EXPECT_EQ(messages_after(before), 0);
}

TEST_F(MovingTest, AFullPackRefusesEvenWithoutPickingUp) {
  // The pack is filled with daggers so that a flask finds no free slot and nothing of its kind to
  // join.
  for (int i = 0; i < PACK_SIZE; ++i) {
    item_record item;
    make_item(item, dagger());
    ASSERT_NE(pack_add(item), NO_SLOT);
  }
  place_object(START_ROW, EAST_COL, flask());
  // Pickup is off, yet the refusal is shown; with room in the pack, the same step is silent.
  move_player(EAST, false);
  EXPECT_EQ(last_message(), "You can't carry a Flask of oil.");
  EXPECT_NE(cave.grid[START_ROW][EAST_COL].object_slot, 0);
}

TEST_F(MovingTest, ThePickupPromptAsksFirst) {
  opt.prompt_pickup = 1;
  place_object(START_ROW, EAST_COL, flask());
  headless_set_keys("n");
  move_player(EAST, true);
  EXPECT_EQ(pack.count, 0);
  EXPECT_NE(cave.grid[START_ROW][EAST_COL].object_slot, 0);

  // Back to the start, because the first answer left the player on the flask and it is the step
  // onto the cell that asks.
  place_player(START_ROW, START_COL);
  headless_set_keys("y");
  move_player(EAST, true);
  EXPECT_EQ(pack.count, 1);
  EXPECT_EQ(cave.grid[START_ROW][EAST_COL].object_slot, 0);
}

TEST_F(MovingTest, OnlyAPickupThatChangesTheOverloadIsQuestioned) {
  // Strength 10 and no body weight: a limit of 1300 tenths of a pound.
  ASSERT_EQ(weight_limit(), 1300);
  pack.carried_weight = 3000;
  // Kept in step with the weight set by hand: the overload is the weight divided by the limit plus
  // one, so 3000 / 1301 = 2. With the flask, 3010 still gives 2.
  pack.slowness = static_cast<int16_t>(3000 / 1301);
  // A flask (1 pound) leaves the overload at 2: taken without a question.
  place_object(START_ROW, EAST_COL, flask());
  move_player(EAST, true);
  EXPECT_EQ(pack.count, 1);

  // 2 x 45 pounds more makes 3910, an overload of 3: the player is asked,
  // and declines.
  place_player(START_ROW, START_COL);
  item_record& heavy = place_object(START_ROW, EAST_COL, dagger());
  // In tenths of a pound, so two daggers add 900. That passes 3 x 1301 = 3903 by a little, just
  // enough for the overload to grow.
  heavy.weight = 450;
  heavy.count = 2;
  headless_set_keys("n");
  move_player(EAST, true);
  EXPECT_EQ(pack.count, 1);
  EXPECT_NE(cave.grid[START_ROW][EAST_COL].object_slot, 0);
}

TEST_F(MovingTest, DoorsAndStairsUnderfootDoNothing) {
  place_object(START_ROW, EAST_COL, KIND_DOWN_STAIR);
  const int16_t before = term.message_history_index;
  // Pickup is on, but a staircase is not something to take: the player stands on it and it stays
  // in its cell.
  move_player(EAST, true);
  expect_at(START_ROW, EAST_COL);
  EXPECT_EQ(messages_after(before), 0);
  EXPECT_NE(cave.grid[START_ROW][EAST_COL].object_slot, 0);
}

TEST_F(MovingTest, SteppingOntoLitRoomFloorLightsTheRoom) {
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = EAST_COL; x <= EAST_COL + 5; ++x) {
      cave.grid[y][x].feature = FEAT_LIT_FLOOR;
      // An assignment, not an added flag, so it also clears any light the cell had and the test
      // starts from a dark room.
      cave.grid[y][x].flags = CELL_ROOM;
    }
  move_player(EAST, true);
  // The far corner is checked because it is not next to the player: its light must come from
  // lighting the room as a whole.
  EXPECT_NE(cave.grid[HALL_TOP][EAST_COL + 5].flags & CELL_PERM_LIT, 0);
}

TEST_F(MovingTest, ADoorwayLightsTheRoomBesideIt) {
  // The player steps into a dark doorway cell that belongs to the room.
  cave.grid[START_ROW][EAST_COL].flags = CELL_ROOM;
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = EAST_COL + 1; x <= EAST_COL + 5; ++x) {
      // The lit floor begins one column past the cell the player enters, so the step itself does
      // not land on it.
      cave.grid[y][x].feature = FEAT_LIT_FLOOR;
      cave.grid[y][x].flags = CELL_ROOM;
    }
  move_player(EAST, true);
  EXPECT_NE(cave.grid[HALL_BOTTOM][EAST_COL + 5].flags & CELL_PERM_LIT, 0);

  // A blind player lights nothing.
  for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
    for (int x = EAST_COL + 1; x <= EAST_COL + 5; ++x) cave.grid[y][x].flags = CELL_ROOM;
  // The cells were darkened again by the loop above, so the step is repeated from the start with
  // blindness as the one difference.
  place_player(START_ROW, START_COL);
  player.condition.blind_count = 3;
  move_player(EAST, true);
  EXPECT_EQ(cave.grid[HALL_BOTTOM][EAST_COL + 5].flags & CELL_PERM_LIT, 0);
}

TEST_F(MovingTest, AConfusedPlayerStaggers) {
  player.condition.confusion_count = 10;
  // A fixed state makes the 40 steps the same in every run, so the bounds below cannot fail by
  // chance.
  rng_set_state(31337);
  int astray = 0;
  for (int i = 0; i < 40; ++i) {
    place_player(START_ROW, START_COL);
    move_player(EAST, false);
    // A step that stays in place counts as astray too: whatever does not end one cell east does.
    if (player.row != START_ROW || player.col != EAST_COL) ++astray;
    EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT);
  }
  // Three steps in four take a random direction, one in nine of them east.
  EXPECT_GT(astray, 15);
  EXPECT_LT(astray, 40);
}

}  // namespace
