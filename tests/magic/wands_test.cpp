/*
 * Drives wands the way a player does, by feeding keys to aim_command, and checks messages,
 * charges, flavour knowledge and the change in the hall. In the keys the first letter picks the
 * wand and the second the direction, so "a6" aims the first wand east. The tests share global
 * state (cave, pack, lists, turn, player), so the looping ones reset what an earlier case left
 * behind. The arithmetic behind a failed aim is checked by calling device_skill directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "magic/devices_fixture.h"
#include "magic/item_use.h"
#include "magic/wands.h"
#include "support/steer.h"
#include "world/floor_list.h"

namespace {

class Wands : public DevicesTest {};

// Where the target stands: three cells right of the player.
constexpr int EAST = DevicesTest::START_COL_FOR_TESTS + 3;

// setup runs in the fresh hall before the wand exists, effect after the aim. known decides both
// flavour checks: true expects a flavour known and not tried, false the reverse.
struct wand_case {
  const char* kind;
  std::function<void()> setup;
  const char* message;  // nullptr: none of its own to look for
  bool known;
  std::function<bool()> effect;
};

TEST_F(Wands, EachKindActsAlongTheLine) {
  int16_t target = 0;
  auto kobold_at_east = [&] { target = add_monster(START_ROW, EAST, kobold(), true); };
  // The kobold has to start with 100 hit points for this to mean anything: with fewer, a bolt that
  // missed would pass too.
  auto hurt = [&] { return lists.monster_list[target].hit_points < 100; };
  // clang-format off
  const wand_case cases[] = {
      {"Light",
       [&] {
         // Six cells go dark, up to the one the effect reads, so light already in the hall cannot
         // pass for the wand's.
         for (int x = START_COL; x <= START_COL + 5; ++x) cave.grid[START_ROW][x].flags &= ~CELL_PERM_LIT;
       },
       "A line of blue shimmering light appears.", true,
       [] { return (cave.grid[START_ROW][START_COL + 5].flags & CELL_PERM_LIT) != 0; }},
      {"Lightning Bolts", kobold_at_east, "The Lightning Bolt strikes the Kobold.", true, hurt},
      {"Frost Bolts", kobold_at_east, "The Frost Bolt strikes the Kobold.", true, hurt},
      {"Fire Bolts", kobold_at_east, "The Fire Bolt strikes the Kobold.", true, hurt},
      {"Magic Missile", kobold_at_east, "The Magic Missile strikes the Kobold.", true, hurt},
      // A room's wall: the mud is lit like the room, so the player sees it.
      {"Stone-to-Mud", [] { wall(START_ROW, EAST); cave.grid[START_ROW][EAST].flags |= CELL_ROOM; },
       "The wall turns into mud.", true,
       [] { return cave.grid[START_ROW][EAST].feature < FEAT_BLOCKED; }},
      // Nothing in reach of the mud: only tried.
      {"Stone-to-Mud", [] {}, nullptr, false, [] { return true; }},
      {"Heal Monster", [&] { kobold_at_east(); lists.monster_list[target].hit_points = 50; }, nullptr, true,
       [&] { return lists.monster_list[target].hit_points >= 54 && lists.monster_list[target].hit_points <= 74; }},
      {"Heal Monster", [] {}, nullptr, false, [] { return true; }},
      {"Haste Monster", kobold_at_east, "The Kobold starts moving faster.", true,
       [&] { return lists.monster_list[target].speed == 1; }},
      {"Drain Life", kobold_at_east, nullptr, true, [&] { return lists.monster_list[target].hit_points == 25; }},
      {"Trap/Door Destruction", [] { place_object(START_ROW, EAST, KIND_CLOSED_DOOR); cave.grid[START_ROW][EAST].feature = FEAT_BLOCKED; },
       "There is a bright flash of light!", true, [] { return cave.grid[START_ROW][EAST].object_slot == 0; }},
      {"Wall Building", [] {}, nullptr, true, [] { return cave.grid[START_ROW][START_COL + 1].feature == FEAT_MAGMA; }},
      {"Clone Monster", kobold_at_east, nullptr, true, [] { return lists.monster_top == 4; }},
      {"Teleport Away", kobold_at_east, nullptr, true,
       [&] { return lists.monster_list[target].column != EAST || lists.monster_list[target].row != START_ROW; }},
      {"Disarming", [] { place_object(START_ROW, EAST, KIND_FIRST_TRAP); cave.grid[START_ROW][EAST].flags |= CELL_PERM_LIT; },
       nullptr, true, [] { return cave.grid[START_ROW][EAST].object_slot == 0; }},
      {"Lightning Balls", kobold_at_east, "The Lightning Ball envelopes a creature!", true, hurt},
      {"Cold Balls", kobold_at_east, "The Cold Ball envelopes a creature!", true, hurt},
      {"Fire Balls", kobold_at_east, "The Fire Ball envelopes a creature!", true, hurt},
      {"Stinking Cloud", kobold_at_east, "The Stinking Cloud envelopes a creature!", true, hurt},
      {"Acid Balls", kobold_at_east, "The Acid Ball envelopes a creature!", true, hurt},
  };
  // clang-format on
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.kind) + (row.known ? " noticed" : " unnoticed"));
    // Clone Monster expects monster_top to be exactly 4 and Wall Building looks for magma beside
    // the player; leftovers of an earlier row would upset both.
    fresh_hall();
    // Stone-to-Mud and Heal Monster come twice, first noticed and then not. Without the reset the
    // second run would find the flavour already known.
    reset_flavors_state();
    empty_pack();
    row.setup();
    const int slot = carry_device(row.kind, CAT_WAND, 5);
    run(aim_command, "a6");
    EXPECT_EQ(turn.free_turn, 0);
    if (row.message != nullptr) {
      EXPECT_TRUE(shown(row.message)) << row.message;
    }
    EXPECT_TRUE(row.effect());
    EXPECT_EQ(pack.inventory[slot].special, 4);
    EXPECT_EQ(flavor_known(pack.inventory[slot]) != 0, row.known);
    EXPECT_EQ(flavor_tried(pack.inventory[slot]), !row.known);
  }
}

}  // namespace

namespace {

// The pack grows from nothing to a ration to a ration and a wand, so the calls get further each
// time before they stop. free_turn is 1 at every stop.
TEST_F(Wands, RefusalsAndCancellingTakeNoTime) {
  empty_pack();
  run(aim_command, "a");
  EXPECT_EQ(last_message(), "But you are not carrying anything.");
  EXPECT_EQ(turn.free_turn, 1);
  item_record ration;
  make_item(ration, kind_named("& Ration~ of Food", CAT_FOOD));
  (void)pack_add(ration);
  run(aim_command, "a");
  EXPECT_EQ(last_message(), "You are not carrying any wands.");
  EXPECT_EQ(turn.free_turn, 1);
  const int slot = carry_device("Magic Missile", CAT_WAND, 3);
  run(aim_command, "\x1b");
  EXPECT_EQ(turn.free_turn, 1);
  // ESC at the direction: the wand keeps its charge.
  run(aim_command, std::string("a") + '\x1b');
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(pack.inventory[slot].special, 3);
  EXPECT_FALSE(flavor_tried(pack.inventory[slot]));
}

// The two extremes of save_skill all but settle the skill draw. -1000 ends at the floor of 1, and
// a draw up to 1 cannot reach the 3 that succeeds in the Wonder test; 30000 makes a draw below 3
// very unlikely. Every row costs the turn but no charge.
TEST_F(Wands, SkillFailureAndEmptyWands) {
  const struct {
    const char* what;
    int16_t save_skill;
    int16_t charges;
    bool identified;
    const char* message;
    bool marked_empty;
  } cases[] = {
      // A skill of 1 never works, charged or not, and marks nothing.
      {"unskilled", -1000, 4, false, "You failed to use the wand properly.", false},
      {"unskilled, empty", -1000, 0, false, "You failed to use the wand properly.", false},
      {"empty", 30000, 0, false, "The wand has no charges left.", true},
      {"empty, identified", 30000, 0, true, "The wand has no charges left.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    empty_pack();
    reset_flavors_state();
    player.record.save_skill = c.save_skill;
    const int slot = carry_device("Magic Missile", CAT_WAND, c.charges);
    // Marks this one wand, not its flavour: flavor_known is still expected to be 0 below.
    if (c.identified) make_known(pack.inventory[slot]);
    run(aim_command, "a6");
    EXPECT_EQ(turn.free_turn, 0);
    EXPECT_EQ(last_message(), c.message);
    EXPECT_EQ(pack.inventory[slot].special, c.charges);
    EXPECT_EQ((pack.inventory[slot].ident & IDENT_SENSED_EMPTY) != 0, c.marked_empty);
    EXPECT_FALSE(flavor_tried(pack.inventory[slot]));
    EXPECT_EQ(flavor_known(pack.inventory[slot]), 0);
  }
}

// Intelligence adjustment, save_skill and class factor times level / 3 are added, item level and
// penalty taken off. The last row fixes the order of the two final steps: 1 + 0 + 0 - 4 is -3,
// halved toward zero -1, then raised to 1. With the floor applied first, halving 1 would give 0.
TEST_F(Wands, DeviceSkillByClassLevelIntelligenceAndConfusion) {
  const struct {
    uint8_t class_index;
    uint16_t level;
    uint8_t intelligence;
    int16_t save_skill;
    uint8_t item_level;
    int penalty;
    int16_t confusion;
    int16_t skill;
  } cases[] = {
      // mage: 4 x 10 / 3 = 13; 3 for intelligence 18; 3 + 20 + 13 - 5
      {1, 10, 18, 20, 5, 0, 0, 31},
      // halved toward zero when confused
      {1, 10, 18, 20, 5, 0, 3, 15},
      // priest at 40: 160 / 3 = 53; a staff takes 5 more
      {2, 40, 3, 10, 0, 5, 0, 58},
      // warrior: 2 x 1 / 3 = 0; 1 + 0 + 0 - 30 is below 1
      {0, 1, 10, 0, 30, 0, 0, 1},
      {0, 1, 10, 0, 4, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    player.record.class_index = c.class_index;
    player.record.level = c.level;
    player.stat_use[STAT_INT] = c.intelligence;
    player.record.save_skill = c.save_skill;
    player.condition.confusion_count = c.confusion;
    item_record wand;
    make_item(wand, kind_named("Magic Missile", CAT_WAND));
    wand.level = c.item_level;
    EXPECT_EQ(device_skill(wand, c.penalty), c.skill);
  }
}

TEST_F(Wands, AConfusedCharacterAimsAtRandom) {
  const int slot = carry_device("Wall Building", CAT_WAND, 2);
  player.condition.confusion_count = 5;
  run(aim_command, "a6");
  const auto shown_now = messages_since();
  ASSERT_FALSE(shown_now.empty());
  EXPECT_EQ(shown_now.front(), "You are confused.");
  EXPECT_EQ(pack.inventory[slot].special, 1);
  // The wall went up in one of the eight directions, never on the player.
  int walled = 0;
  // The nine cells include the player's own. A count of one, together with the check on that cell
  // below, puts the wall on a neighbour.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) walled += cave.grid[START_ROW + dy][START_COL + dx].feature == FEAT_MAGMA;
  EXPECT_EQ(walled, 1);
  EXPECT_NE(cave.grid[player.row][player.col].feature, FEAT_MAGMA);
}

TEST_F(Wands, WonderActsAsTheWandItPicksAndSpendsItsOwnCharge) {
  const int16_t k = add_monster(START_ROW, EAST, kobold(), true);
  const int slot = carry_device("Wonder", CAT_WAND, 3);
  // The steered condition has to repeat the draws of aim_command with the same sides in the same
  // order. Monster and wand are made beforehand, because a draw between steer and run would shift
  // the sequence.
  const int16_t skill = device_skill(pack.inventory[slot], 0);
  // The skill draw succeeds, then the pick is 14: bit 13, the magic missile.
  ASSERT_TRUE(steer([&] { return random_upto(skill) >= 3 && random_upto(23) == 14; }));
  run(aim_command, "a6");
  EXPECT_TRUE(shown("The Magic Missile strikes the Kobold."));
  EXPECT_LT(lists.monster_list[k].hit_points, 100);
  ASSERT_EQ(pack.inventory[slot].category, CAT_WAND);
  // Picks from 1 to 23 mean bits 0 to 22, so Wonder's own bit 23 cannot come up. The wand acted
  // through bit 13 but must still carry bit 23.
  EXPECT_EQ(pack.inventory[slot].flags, 1u << 23);
  EXPECT_EQ(pack.inventory[slot].special, 2);
  EXPECT_NE(flavor_known(pack.inventory[slot]), 0);
}

TEST_F(Wands, AnIdentifiedWandTellsItsChargesAndAnUnknownBitIsReported) {
  const int slot = carry_device("Wall Building", CAT_WAND, 5);
  make_known(pack.inventory[slot]);
  run(aim_command, "a6");
  EXPECT_EQ(last_message(), "You have 4 charges remaining.");
  // Removes the wall of the first aim, so the last check can tell whether a second one went up.
  // The wand stays in the pack with 4 charges.
  fresh_hall();
  // Takes the place of the wall-building bit. The aim still spends a charge, 4 to 3, but builds
  // nothing.
  pack.inventory[slot].flags = 1u << 27;
  run(aim_command, "a6");
  EXPECT_TRUE(shown("Internal error in wands()"));
  EXPECT_EQ(pack.inventory[slot].special, 3);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 1].feature, FEAT_DARK_FLOOR);
}

}  // namespace
