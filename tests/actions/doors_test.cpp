/*
 * Tests opening, closing and lock picking on a door or chest in the cell east of the player. A
 * door's state lives in two places, its object in the floor list and the feature of its cell, and
 * the two must agree, so the helpers check both. The object's special number tells how a closed
 * door is held: 0 unlocked, positive locked, negative stuck; on an open door 1 means broken. Most
 * tests call the commands directly with a queued key, while the repeat tests go through play_level
 * to see the count at work.
 */
#include "actions/doors.h"

#include <string>

#include "data/creatures.h"
#include "objects/flavors.h"
#include "player/commands.h"
#include "player/turn.h"
#include "player/turn_fixture.h"

namespace {

class DoorsTest : public TurnLevelTest {
 protected:
  static constexpr int DOOR_COL = START_COL + 1;

  // A closed door east of the player with the given lock value.
  static item_record& closed_door(int16_t lock) {
    item_record& door = place_object(START_ROW, DOOR_COL, KIND_CLOSED_DOOR);
    door.special = lock;
    cave.grid[START_ROW][DOOR_COL].feature = FEAT_BLOCKED;
    return door;
  }
  // Looked up through the cell on each call, so it shows whatever object lies there now; the chest
  // tests use it for their chest.
  static item_record& door_item() { return lists.floor_item_list[cave.grid[START_ROW][DOOR_COL].object_slot]; }
  static void expect_open() {
    EXPECT_EQ(door_item().category, CAT_OPEN_DOOR);
    EXPECT_EQ(cave.grid[START_ROW][DOOR_COL].feature, FEAT_CORRIDOR);
  }
  static void expect_closed() {
    EXPECT_EQ(door_item().category, CAT_CLOSED_DOOR);
    EXPECT_EQ(cave.grid[START_ROW][DOOR_COL].feature, FEAT_BLOCKED);
  }
  static void open_east() {
    headless_set_keys("6");
    turn.free_turn = 0;
    open_command();
  }
  static void close_east() {
    headless_set_keys("6");
    turn.free_turn = 0;
    close_command();
  }
};

TEST_F(DoorsTest, LockPickingSkillAddsDexterityIntelligenceTrainingAndLevel) {
  EXPECT_EQ(lock_picking_skill(), 0 + 0 + 1 + 0);
  player.stat_use[STAT_DEX] = 18;  // disarm adjustment 4, counted twice
  player.stat_use[STAT_INT] = 18;  // adjustment 3
  player.record.disarm_skill = 30;
  player.record.class_index = 3;  // gains 4 a level, a third of it counted
  player.record.level = 9;
  // The sum is 53. The level's share is multiplied before it is divided: 9 x 4 / 3 is 12, while 4
  // / 3 x 9 in whole numbers would give 9.
  EXPECT_EQ(lock_picking_skill(), 8 + 30 + 3 + 36 / 3);
}

TEST_F(DoorsTest, AnUnlockedDoorOpens) {
  closed_door(0);
  term.repeat_count = 3;
  open_east();
  expect_open();
  EXPECT_EQ(turn.free_turn, 0);
  // Finished work has to end the repetition, or the rest of the count would go on trying a door
  // that is already open.
  EXPECT_EQ(term.repeat_count, 0);
}

TEST_F(DoorsTest, APickedLockGivesOnePointOfExperienceAndOpens) {
  closed_door(5);
  player.record.disarm_skill = 200;
  open_east();
  expect_open();
  EXPECT_EQ(player.record.experience, 1);
  EXPECT_EQ(last_message(), "You have picked the lock.");
}

TEST_F(DoorsTest, AFailedPickKeepsTheRepeatCountSoTheCommandTriesAgain) {
  closed_door(50);
  turn.remembered_direction = 6;
  turn.use_last_direction = 1;
  term.repeat_count = 4;
  turn.free_turn = 0;
  open_command();
  expect_closed();
  EXPECT_EQ(last_message(), "You failed to pick the lock.");
  EXPECT_EQ(term.repeat_count, 4);
  EXPECT_EQ(turn.free_turn, 0);
  // A failed try leaves the lock as it was, so each retry faces the same 50.
  EXPECT_EQ(door_item().special, 50);
}

TEST_F(DoorsTest, StuckDoorsAndConfusedHandsKeepTheDoorShut) {
  // The second row shows that a stuck door is reported before confusion is. Skill is set to 200
  // below so that a lack of it cannot be what keeps the door shut.
  const struct {
    int16_t lock;
    int16_t confusion;
    const char* text;
  } cases[] = {
      {-5, 0, "It appears to be stuck."},
      {-5, 3, "It appears to be stuck."},
      {5, 3, "You are too confused to pick the lock."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    // Each row starts the object list again from its first slot, so doors of earlier rows do not
    // pile up.
    lists.object_top = FIRST_OBJECT_SLOT;
    closed_door(c.lock);
    player.record.disarm_skill = 200;
    player.condition.confusion_count = c.confusion;
    term.message_pending = 0;
    open_east();
    expect_closed();
    EXPECT_EQ(door_item().special, c.lock);
    EXPECT_EQ(last_message(), c.text);
    EXPECT_EQ(turn.free_turn, 0);
  }
}

TEST_F(DoorsTest, AMonsterInTheDoorwayIsInTheWay) {
  closed_door(0);
  place_monster(START_ROW, DOOR_COL, 1, true);
  open_east();
  expect_closed();
  EXPECT_EQ(last_message(), std::string("The ") + creature_table[1].name + " is in your way!");
  EXPECT_EQ(turn.free_turn, 0);

  // The same monster, now unseen: the message must not give its name away.
  lists.monster_list[cave.grid[START_ROW][DOOR_COL].monster_slot].visible = 0;
  term.message_pending = 0;
  open_east();
  EXPECT_EQ(last_message(), "Something is in your way!");
}

TEST_F(DoorsTest, NothingToOpenOrCloseTakesNoTime) {
  open_east();
  EXPECT_EQ(last_message(), "I do not see anything you can open there.");
  EXPECT_EQ(turn.free_turn, 1);
  term.message_pending = 0;
  close_east();
  EXPECT_EQ(last_message(), "I do not see anything you can close there.");
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(DoorsTest, CancellingTheDirectionTakesNoTime) {
  closed_door(0);
  headless_set_keys("\x1b");
  turn.free_turn = 0;
  open_command();
  expect_closed();
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(DoorsTest, AnOpenDoorCloses) {
  place_object(START_ROW, DOOR_COL, KIND_OPEN_DOOR);
  cave.grid[START_ROW][DOOR_COL].feature = FEAT_CORRIDOR;
  close_east();
  expect_closed();
  // A door closed by hand comes out unlocked, neither locked nor stuck.
  EXPECT_EQ(door_item().special, 0);
  EXPECT_EQ(turn.free_turn, 0);
}

TEST_F(DoorsTest, ABrokenDoorCannotBeClosed) {
  item_record& door = place_object(START_ROW, DOOR_COL, KIND_OPEN_DOOR);
  door.special = 1;
  cave.grid[START_ROW][DOOR_COL].feature = FEAT_CORRIDOR;
  close_east();
  EXPECT_EQ(door_item().category, CAT_OPEN_DOOR);
  EXPECT_EQ(last_message(), "The door appears to be broken.");
}

TEST_F(DoorsTest, AMonsterInAnOpenDoorwayIsInTheWay) {
  place_object(START_ROW, DOOR_COL, KIND_OPEN_DOOR);
  cave.grid[START_ROW][DOOR_COL].feature = FEAT_CORRIDOR;
  place_monster(START_ROW, DOOR_COL, 1, false);
  close_east();
  EXPECT_EQ(door_item().category, CAT_OPEN_DOOR);
  EXPECT_EQ(last_message(), "Something is in your way!");
}

// The open command repeated by a count through the turn loop.
class DoorsRepeatTest : public DoorsTest {
 protected:
  void SetUp() override {
    DoorsTest::SetUp();
    enter_level();
  }
  static int messages_reading(const char* text) {
    int n = 0;
    // Each match adds 1. text is a char pointer, so std::string is there to compare the words and
    // not the addresses.
    for (const auto& m : term.message_history) n += std::string(m) == text;
    return n;
  }
};

TEST_F(DoorsRepeatTest, AFailedPickIsRetriedForTheWholeCount) {
  closed_door(50);  // beyond this character's skill
  // The keys give a count of 3, the open command and direction 6. A single 6 serves all three
  // tries because the retries reuse the direction.
  headless_set_keys("#3o6");
  play_level();
  expect_closed();
  EXPECT_EQ(messages_reading("You failed to pick the lock."), 3);
  // Three turns of trying and the turn that met the end of the input.
  EXPECT_EQ(game.turn, 4);
}

TEST_F(DoorsRepeatTest, APickedLockEndsTheRepetition) {
  closed_door(5);
  player.record.disarm_skill = 200;
  headless_set_keys("#3o6");
  play_level();
  expect_open();
  EXPECT_EQ(messages_reading("You have picked the lock."), 1);
  EXPECT_EQ(player.record.experience, 1);
  // One turn for the pick and one that met the end of the input: the two tries left of the count
  // are dropped.
  EXPECT_EQ(game.turn, 2);
}

class DoorsChestTest : public DoorsTest {
 protected:
  // Level and cost get known numbers for the checks below, and the lock is added to the flags the
  // chest already has.
  item_record& chest() {
    item_record& item = place_object(START_ROW, DOOR_COL, kind_named("& Small wooden chest", CAT_CHEST));
    item.level = 7;
    item.cost = 300;
    item.flags |= CHEST_LOCKED;
    return item;
  }
};

TEST_F(DoorsChestTest, APickedChestLockGivesTheChestsLevelAndEmptiesIt) {
  chest();
  player.record.disarm_skill = 200;
  open_east();
  const item_record& opened = door_item();
  // The reward is the chest's level, 7, where a door's lock gives 1.
  EXPECT_EQ(player.record.experience, 7);
  EXPECT_EQ(opened.flags, 0u);
  EXPECT_EQ(opened.ego_index, 46);
  EXPECT_EQ(opened.cost, 0);
  EXPECT_TRUE(is_identified(opened));
}

TEST_F(DoorsChestTest, AChestWhoseLockHoldsIsNeitherOpenedNorTrapped) {
  item_record& item = chest();
  item.flags |= CHEST_GAS;
  open_east();
  // The failed pick ends the command before the trap is reached: no later message shows anything
  // going off, and lock, gas and cost stay as they were.
  EXPECT_EQ(last_message(), "You failed to pick the lock.");
  EXPECT_NE(door_item().flags & CHEST_LOCKED, 0u);
  EXPECT_NE(door_item().flags & CHEST_GAS, 0u);
  EXPECT_EQ(door_item().cost, 300);
  EXPECT_FALSE(is_identified(door_item()));
}

}  // namespace
