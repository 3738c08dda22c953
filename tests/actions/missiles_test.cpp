// Throwing and firing across the hall: the keys of the command, how far a
// missile flies, where it lands, and what it does to a monster it meets.
#include "actions/missiles.h"

#include "actions/combat.h"
#include "actions/combat_fixture.h"
#include "objects/naming.h"
#include "player/turn.h"

namespace {

// A player with a middling shooting skill throws east along the hall, and the monster, if there is
// one, stands three cells away. Tests fix the draws first, then read the landing cell, the pack
// and the messages.
class MissilesThrow : public CombatFixture {
 protected:
  static constexpr int MONSTER_COL = START_COL + 3;

  int16_t slot = 0;

  void SetUp() override {
    CombatFixture::SetUp();
    player.record.shoot_skill = 50;
  }

  static int carry(const item_record& item) {
    const int at = pack_add(item);
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_NE(at, NO_SLOT);
    return at;
  }
  static std::string bare_name(const item_record& item) {
    char name[OBJDES_SIZE];
    objdes(name, item, 0);
    return name;
  }
  // Throws pack slot a to the east, the generator steered just before;
  // false, throwing nothing, when no state gives the draws. Assert it at the
  // call, as steer.
  template <typename Draws>
  [[nodiscard]] static bool throw_east(Draws draws) {
    // Nothing between here and the command may draw from the generator, or the throw would no
    // longer get the draws asked for.
    if (!steer(draws)) return false;
    term.message_pending = 0;  // the last message was read
    // The a picks the first pack slot and the 6 is east.
    headless_set_keys("a6");
    // Cleared because the command sets it when no time is taken; a test can then tell a real throw
    // by the 0 that remains.
    turn.free_turn = 0;
    throw_command();
    return true;
  }
  // The missile's 1d1, then the one draw in ten that breaks it.
  static bool lands() {
    // The result can only be 1 and is ignored, but the call keeps these draws in the same order as
    // the command's own.
    random_upto(1);
    return random_upto(10) != 1;
  }
  static const item_record* floor_object(int y, int x) {
    // Slot 0 stands for an empty cell, so it becomes null. Otherwise the pointer leads into the
    // floor list itself and must not be kept across a change to that list.
    const uint8_t at = cave.grid[y][x].object_slot;
    return at == 0 ? nullptr : &lists.floor_item_list[at];
  }
  // The missile's 1d1, a natural 20, and no critical for a chance up to `critical`.
  static auto sure_hit(int critical) {
    // The limit is captured by value, since the returned lambda outlives this call. A 20 hits
    // whatever the skill, and a draw of 5000 above the limit rules out the critical that would
    // upset the damage sums.
    return [critical] {
      random_upto(1);
      return random_upto(20) == 20 && random_upto(5000) > critical;
    };
  }
};

TEST_F(MissilesThrow, NothingCarriedNothingThrown) {
  // No keys are supplied: the refusal comes before any question.
  throw_command();
  EXPECT_EQ(last_message(), "But you are not carrying anything.");
  EXPECT_EQ(turn.free_turn, 1);
}

TEST_F(MissilesThrow, EscapeAtEitherQuestionTakesNoTime) {
  carry(sure_item("& Dagger (Stiletto)", CAT_SWORD));
  // The first string escapes from the choice of item, the second from the direction after an item
  // was chosen. Neither may cost the turn, the dagger or a floor slot.
  for (const char* keys : {"\x1b", "a\x1b"}) {
    headless_set_keys(keys);
    turn.free_turn = 0;
    throw_command();
    EXPECT_EQ(turn.free_turn, 1) << keys;
    EXPECT_EQ(pack.count, 1) << keys;
    EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT) << keys;
  }
}

TEST_F(MissilesThrow, AMissileStopsBeforeAWall) {
  // The wall is four cells away, so the dagger must come down on the third, the last open cell of
  // its path.
  cave.grid[START_ROW][START_COL + 4].feature = FEAT_GRANITE;
  carry(sure_item("& Dagger (Stiletto)", CAT_SWORD));
  ASSERT_TRUE(throw_east(lands));
  EXPECT_EQ(turn.free_turn, 0);
  EXPECT_EQ(pack.count, 0);
  EXPECT_EQ(pack.carried_weight, 0);
  const item_record* landed = floor_object(START_ROW, START_COL + 3);
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->kind_index, kind_named("& Dagger (Stiletto)", CAT_SWORD));
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 1);
}

TEST_F(MissilesThrow, OneLeavesTheStackAndTheRestStays) {
  item_record flasks = sure_item("& Flask~ of oil", CAT_FLASK);
  flasks.count = 3;
  carry(flasks);
  // Taken before the throw, so that the loss can be compared with the weight of a single flask and
  // not of the stack.
  const int32_t weight = pack.carried_weight;
  ASSERT_TRUE(throw_east(lands));
  EXPECT_EQ(pack.inventory[0].count, 2);
  EXPECT_EQ(pack.carried_weight, weight - flasks.weight);
  EXPECT_TRUE(player.condition.status & STATUS_CHECK_WEIGHT);
  // Strength would carry a flask (100 + 200) / 10 = 30 cells, but a thrown object is held to 10.
  const item_record* landed = floor_object(START_ROW, START_COL + 10);
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->count, 1);
}

TEST_F(MissilesThrow, ABrokenMissileDisappears) {
  const item_record dagger = sure_item("& Dagger (Stiletto)", CAT_SWORD);
  carry(dagger);
  // The opposite of lands: a 1 on the draw of ten breaks the missile, and no floor slot is taken.
  ASSERT_TRUE(throw_east([] {
    random_upto(1);
    return random_upto(10) == 1;
  }));
  EXPECT_EQ(last_message(), "The " + bare_name(dagger) + " disappears.");
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT);
}

TEST_F(MissilesThrow, TheRangeComesFromStrengthAndWeightOrFromTheLauncher) {
  const struct {
    const char* name;
    uint8_t category;
    // A weight of 0 is a case of its own: it gives the full range of 10 rather than a division by
    // zero.
    int16_t weight;  // -1 keeps the kind's own
    // Null when nothing is wielded. A launcher sets the range only for its own ammunition; the
    // sling leaves an arrow at the 10 of a bare hand.
    const char* launcher;
    int range;
  // clang-format off
  } cases[] = {
      // (strength 10 x 10 + 200) / weight, at most 10
      {"& Dagger (Stiletto)", CAT_SWORD, 200, nullptr, 1},
      {"& Dagger (Stiletto)", CAT_SWORD, 150, nullptr, 2},
      {"& Dagger (Stiletto)", CAT_SWORD, 0, nullptr, 10},
      {"& Arrow~", CAT_ARROW, -1, nullptr, 10},
      {"& Arrow~", CAT_ARROW, -1, "& Long Bow", 30},
      {"& Arrow~", CAT_ARROW, -1, "& Short Bow", 25},
      {"& Arrow~", CAT_ARROW, -1, "& Sling", 10},  // not its ammunition
      {"& Iron Shot~", CAT_SHOT, -1, "& Sling", 20},
      {"& Bolt~", CAT_BOLT, -1, "& Light Crossbow", 25},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Lists, cells and pack are emptied for every row. A missile left from the row before could
    // otherwise be found in place of the new one, and would spoil the count below.
    clear_level_lists();
    for (int x = START_COL; x <= HALL_RIGHT; ++x) cave.grid[START_ROW][x].object_slot = 0;
    reset_inventory_state();
    if (c.launcher) wield(sure_item(c.launcher, CAT_LAUNCHER));
    item_record missile = sure_item(c.name, c.category);
    if (c.weight >= 0) missile.weight = c.weight;
    carry(missile);
    ASSERT_TRUE(throw_east(lands));
    EXPECT_NE(floor_object(START_ROW, START_COL + c.range), nullptr) << c.name << " " << c.range;
    // One object on the whole level, so the missile found at the expected cell is the only one
    // that landed.
    EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT + 1) << c.name << " " << c.range;
  }
}

TEST_F(MissilesThrow, AFiredArrowIsMultipliedAndIgnoresTheDamageBonus) {
  item_record bow = sure_item("& Long Bow", CAT_LAUNCHER);
  bow.to_dam = 1;
  wield(bow);
  item_record arrow = sure_item("& Arrow~", CAT_ARROW);
  arrow.to_dam = 2;
  carry(arrow);
  // This bonus must not show in the result: with 7 added, the arrow would take more than the 12
  // expected.
  player.record.to_damage_bonus = 7;
  slot = place_monster(START_ROW, MONSTER_COL, WHITE_CENTIPEDE, true);
  // Enough to survive the hit, so the damage can be read from what is left.
  lists.monster_list[slot].hit_points = 30;
  // Shooting 4 x level 1 + weight 2: a critical needs 6 or less.
  ASSERT_TRUE(throw_east(sure_hit(6)));
  EXPECT_EQ(last_message(), "The " + bare_name(arrow) + " hits the Giant White Centipede.");
  // (1 + 2 + 1) x 3
  EXPECT_EQ(lists.monster_list[slot].hit_points, 30 - 12);
  EXPECT_EQ(lists.object_top, FIRST_OBJECT_SLOT) << "a hit uses the missile up";
}

TEST_F(MissilesThrow, AnUnseenTargetIsOnlyHeard) {
  const item_record arrow = sure_item("& Arrow~", CAT_ARROW);
  carry(arrow);
  slot = place_monster(START_ROW, MONSTER_COL, WHITE_CENTIPEDE, false);
  // With no points left, the weakest hit kills, and the test need not depend on the size of the
  // damage.
  lists.monster_list[slot].hit_points = 0;
  // The throw shows more than one message, and the cry is not the last. The history from this
  // point on is searched for it.
  const int16_t before = term.message_history_index;
  ASSERT_TRUE(throw_east(sure_hit(6)));
  const std::vector<std::string> shown = messages_since(before);
  EXPECT_EQ(count_of(shown, "You hear a cry as the " + bare_name(arrow) + " finds a mark."), 1);
  EXPECT_EQ(last_message(), "You have killed something!");
  EXPECT_EQ(player.record.experience, 6);
}

TEST_F(MissilesThrow, ASeenKillIsNamed) {
  carry(sure_item("& Arrow~", CAT_ARROW));
  slot = place_monster(START_ROW, MONSTER_COL, WHITE_CENTIPEDE, true);
  lists.monster_list[slot].hit_points = 0;
  ASSERT_TRUE(throw_east(sure_hit(6)));
  EXPECT_EQ(last_message(), "You have killed the Giant White Centipede.");
  EXPECT_EQ(player.record.experience, 6);
  // The kill is entered in the monster memory, and the list is back at its first slot, so the body
  // is gone from the level.
  EXPECT_EQ(recall.memory[WHITE_CENTIPEDE].kills, 1);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
}

TEST_F(MissilesThrow, AMissFallsInFrontOfTheMonster) {
  carry(sure_item("& Arrow~", CAT_ARROW));
  slot = place_monster(START_ROW, MONSTER_COL, WHITE_CENTIPEDE, true);
  // Only a natural 20 hits for so poor a shot; a miss is one draw.
  player.record.shoot_skill = -1000;
  // Three draws for a miss: the 1d1, a roll to hit below 20, and the draw that would break the
  // arrow.
  ASSERT_TRUE(throw_east([] {
    random_upto(1);
    return random_upto(20) < 20 && random_upto(10) != 1;
  }));
  EXPECT_EQ(lists.monster_list[slot].hit_points, 10);
  // The cell just west of the monster, the last one the arrow crossed before it.
  EXPECT_NE(floor_object(START_ROW, MONSTER_COL - 1), nullptr);
}

TEST_F(MissilesThrow, ThrownOilBurnsWhatFireHurts) {
  item_record flask = sure_item("& Flask~ of oil", CAT_FLASK);
  // The flask's own bonus counts: with its 1d1 it makes 10, which fire against a creature hurt by
  // it raises to 15.
  flask.to_dam = 9;
  carry(flask);
  slot = place_monster(START_ROW, MONSTER_COL, WHITE_ICKY_THING, true);
  lists.monster_list[slot].hit_points = 30;
  // Shooting 4 + weight 10: a critical needs 14 or less.
  ASSERT_TRUE(throw_east(sure_hit(14)));
  // (1 + 9) x 3 / 2
  EXPECT_EQ(lists.monster_list[slot].hit_points, 30 - 15);
  // Seeing the fire do extra harm teaches the player this weakness, and nothing else about the
  // creature's defences.
  EXPECT_EQ(recall.memory[WHITE_ICKY_THING].seen_defenses, DEF_HURT_FIRE);
}

}  // namespace
