/*
 * Uses staffs through the real command with queued keys and checks what they do, what they cost
 * and what the player learns. One table-driven test runs a row per situation: it resets the shared
 * state, lets the row arrange the scene, uses the staff once and then asks the row whether the
 * effect happened. The other tests cover uses that are refused, fail or find no charges, and
 * staffs whose flag bits match no ordinary effect. Since player, pack, lists and cave are global,
 * the resets before a case are what keep the cases apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "magic/devices_fixture.h"
#include "magic/item_use.h"
#include "magic/staffs.h"

namespace {

class Staffs : public DevicesTest {};

// One situation for one kind of staff. setup runs after the resets and before the staff is used;
// effect runs afterwards and returns whether the world changed as expected.
struct staff_case {
  const char* kind;
  std::function<void()> setup;
  const char* message;  // nullptr: none of its own to look for
  // Whether this use teaches the flavor. When it does not, the staff must be marked as tried
  // instead.
  bool known;
  std::function<bool()> effect;
};

// A cell of the view beside the player that nothing lights.
constexpr int DARK_ROW = 12;
constexpr int DARK_COL = 14;

TEST_F(Staffs, EachKindActsAroundThePlayer) {
  // The loop assigns a fresh value to player.condition and never replaces the object, so this
  // reference stays good in every row.
  player_condition_type& c = player.condition;
  // Written by the setup lambdas and read by the effect lambdas, which both capture it by
  // reference, so it has to outlive the table.
  int16_t target = 0;
  auto kobold_near = [&] { target = add_monster(START_ROW, START_COL + 3, kobold(), true); };
  auto evil_near = [&] { target = add_monster(START_ROW, START_COL + 3, defended(DEF_EVIL), true); };
  // The cell must start unseen, or a detection staff would have nothing new to show and the row
  // could not tell whether it worked.
  auto unlit_cell = [] { cave.grid[DARK_ROW][DARK_COL].flags &= ~CELL_SEEN_MASK; };
  // Wears the cloak by writing the slot directly, so the equipment count has to be raised by hand.
  // The loop blanks the slot and zeroes the count before each row to match.
  auto cursed_cloak = [] {
    item_record cloak;
    make_item(cloak, kind_named("& Cloak", CAT_CLOAK));
    cloak.flags = PROP_CURSED;
    pack.inventory[SLOT_CLOAK] = cloak;
    ++pack.equip_count;
  };
  // clang-format off
  const staff_case cases[] = {
      {"Light", [] {}, "You are surrounded by a white light.", true, [] { return true; }},
      {"Door/Stair Location", [] {}, nullptr, false, [] { return true; }},
      {"Door/Stair Location",
       [&] {
         unlit_cell();
         // The effect looks the door up through the cell's object slot after the use and expects
         // the secret door to have become a closed one.
         place_object(DARK_ROW, DARK_COL, KIND_SECRET_DOOR);
       },
       nullptr, true, [] { return lists.floor_item_list[cave.grid[DARK_ROW][DARK_COL].object_slot].category == CAT_CLOSED_DOOR; }},
      {"Trap Location",
       [&] {
         unlit_cell();
         place_object(DARK_ROW, DARK_COL, KIND_FIRST_TRAP + 1);  // a hidden trap
       },
       nullptr, true, [] { return (cave.grid[DARK_ROW][DARK_COL].flags & CELL_REMEMBERED) != 0; }},
      {"Treasure Location",
       [&] {
         unlit_cell();
         place_object(DARK_ROW, DARK_COL, KIND_FIRST_TREASURE);
       },
       nullptr, true, [] { return (cave.grid[DARK_ROW][DARK_COL].flags & CELL_REMEMBERED) != 0; }},
      {"Object Location",
       [&] {
         unlit_cell();
         place_object(DARK_ROW, DARK_COL, kind_named("& Ration~ of Food", CAT_FOOD));
       },
       nullptr, true, [] { return (cave.grid[DARK_ROW][DARK_COL].flags & CELL_REMEMBERED) != 0; }},
      {"Teleportation", [] {}, nullptr, true, [] { return player.row != START_ROW || player.col != START_COL; }},
      {"Earthquakes", [] {}, nullptr, true, [] { return true; }},
      {"Summoning", [] {}, nullptr, true, [] { return lists.monster_top > 2; }},
      {"*Destruction*", [] {}, "There is a searing blast of light!", true, [&] { return c.blind_count >= 11; }},
      {"Starlight", [] {}, "The end of the staff bursts into a blue shimmering light.", true, [] { return true; }},
      {"Haste Monsters", kobold_near, "The Kobold starts moving faster.", true,
       [&] { return lists.monster_list[target].speed == 1; }},
      {"Haste Monsters", [] {}, nullptr, false, [] { return true; }},
      {"Cure Light Wounds", [] { player.record.hp = 100; }, nullptr, true,
       [] { return player.record.hp >= 101 && player.record.hp <= 108; }},
      {"Cure Light Wounds", [] {}, nullptr, false, [] { return player.record.hp == 500; }},
      {"Detect Invisible", [] {}, nullptr, false, [] { return true; }},
      // Hasted already: longer haste, nothing learned.
      {"Speed", [] {}, nullptr, true, [&] { return c.haste_count >= 16 && c.haste_count <= 45; }},
      {"Speed", [&] { c.haste_count = 10; }, nullptr, false, [&] { return c.haste_count >= 26 && c.haste_count <= 55; }},
      {"Slowness", [] {}, nullptr, true, [&] { return c.slow_count >= 16 && c.slow_count <= 45; }},
      {"Remove Curse", cursed_cloak, "The staff glows blue for a moment..", true,
       [] { return (pack.inventory[SLOT_CLOAK].flags & PROP_CURSED) == 0; }},
      // Blind: the curse goes silently, and the flavor is still learned.
      {"Remove Curse", [&] { cursed_cloak(); c.blind_count = 20; }, nullptr, true,
       [&] { return (pack.inventory[SLOT_CLOAK].flags & PROP_CURSED) == 0 && !shown("The staff glows blue for a moment.."); }},
      {"Remove Curse", [] {}, nullptr, false, [] { return true; }},
      {"Detect Evil", evil_near, "You sense the presence of evil!", true, [] { return true; }},
      // One use ends at most one of blindness, poison and confusion.
      {"Curing", [&] { c.blind_count = 30; c.poison_count = 20; }, nullptr, true,
       [&] { return c.blind_count == 1 && c.poison_count == 20; }},
      {"Curing", [&] { c.poison_count = 20; c.confusion_count = 9; }, nullptr, true,
       [&] { return c.poison_count == 1 && c.confusion_count == 9; }},
      {"Curing", [] {}, nullptr, false, [] { return true; }},
      {"Dispel Evil", evil_near, nullptr, true, [&] { return lists.monster_list[target].hit_points < 100; }},
      {"Darkness",
       [] {
         // Turns the player's cell and its eight neighbours into corridor. The effect then reads
         // the cell to the player's right, inside that block, for the loss of its permanent light.
         for (int y = START_ROW - 1; y <= START_ROW + 1; ++y)
           for (int x = START_COL - 1; x <= START_COL + 1; ++x) cave.grid[y][x].feature = FEAT_CORRIDOR;
       },
       "Darkness surrounds you.", true,
       [] { return (cave.grid[START_ROW][START_COL + 1].flags & CELL_PERM_LIT) == 0; }},
  };
  // clang-format on
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.kind) + (row.known ? " noticed" : " unnoticed"));
    fresh_hall();
    // Several kinds appear in more than one row. Without this, a flavor learned in one row would
    // still be known in a later row that expects it to stay unknown.
    reset_flavors_state();
    empty_pack();
    blank_item(pack.inventory[SLOT_CLOAK]);
    pack.equip_count = 0;
    player.condition = player_condition_type{};
    // A wide gap between 100 and 500 keeps healing clear of the maximum: the cure row may gain 1
    // to 8 points, while the row at full health must stay at 500 and teach nothing.
    player.record.hp = player.record.max_hp = 500;
    // Must follow the resets, which would undo the wounds, afflictions and cloak that it sets.
    row.setup();
    const int slot = carry_device(row.kind, CAT_STAFF, 5);
    run(use_command, "a");
    // Zero means the use took the player's turn, whether or not anything was noticed.
    EXPECT_EQ(turn.free_turn, 0);
    if (row.message != nullptr) {
      EXPECT_TRUE(shown(row.message)) << row.message;
    }
    EXPECT_TRUE(row.effect());
    // Stops the test if the staff is no longer in its slot, since the charge and flavor checks
    // below would then describe some other item.
    ASSERT_EQ(pack.inventory[slot].category, CAT_STAFF);
    EXPECT_EQ(pack.inventory[slot].special, 4);
    // Known and tried are opposites here: one use must leave exactly one of them set.
    EXPECT_EQ(flavor_known(pack.inventory[slot]) != 0, row.known);
    EXPECT_EQ(flavor_tried(pack.inventory[slot]), !row.known);
  }
}

// Having nothing to use, or escaping from the prompt, leaves the turn free. A fumbled attempt or
// an empty staff costs the turn but no charge.
TEST_F(Staffs, RefusalsFailuresAndEmptyStaffs) {
  empty_pack();
  run(use_command, "a");
  EXPECT_EQ(last_message(), "But you are not carrying anything.");
  EXPECT_EQ(turn.free_turn, 1);
  (void)carry_device("Magic Missile", CAT_WAND, 3);
  run(use_command, "a");
  EXPECT_EQ(last_message(), "You are not carrying any staffs.");
  EXPECT_EQ(turn.free_turn, 1);
  const struct {
    const char* what;
    // Values this extreme settle the skill roll in advance, so neither case depends on the random
    // draw.
    int16_t save_skill;
    int16_t charges;
    const char* message;
    bool marked_empty;
  } cases[] = {
      {"unskilled", -1000, 4, "You failed to use the staff properly.", false},
      {"empty", 30000, 0, "The staff has no charges left.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    empty_pack();
    player.record.save_skill = c.save_skill;
    const int slot = carry_device("Light", CAT_STAFF, c.charges);
    run(use_command, "a");
    EXPECT_EQ(turn.free_turn, 0);
    EXPECT_EQ(last_message(), c.message);
    EXPECT_EQ(pack.inventory[slot].special, c.charges);
    // Only finding the staff empty marks it so. A fumble says nothing about its charges, and
    // neither outcome marks the flavor as tried.
    EXPECT_EQ((pack.inventory[slot].ident & IDENT_SENSED_EMPTY) != 0, c.marked_empty);
    EXPECT_FALSE(flavor_tried(pack.inventory[slot]));
  }
  empty_pack();
  // With success assured, an unspent charge after the escape can only come from the cancelled
  // prompt and not from a failed attempt.
  player.record.save_skill = 30000;
  (void)carry_device("Light", CAT_STAFF, 2);
  run(use_command, "\x1b");
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(pack.inventory[0].special, 2);
}

TEST_F(Staffs, BitsNoStaffCarriesAreReportedOrDoNothing) {
  const struct {
    uint32_t flags;
    bool reported;
  } cases[] = {{1u << 8, true}, {1u << 23, true}, {1u << 25, true}, {1u << 30, true}, {1u << 31, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    empty_pack();
    reset_flavors_state();
    const int slot = carry_device("Light", CAT_STAFF, 3);
    // The flags choose the effect, so the item keeps its Light kind but must not shine.
    pack.inventory[slot].flags = c.flags;
    run(use_command, "a");
    EXPECT_EQ(shown("Internal error in staffs()"), c.reported);
    EXPECT_FALSE(shown("You are surrounded by a white light."));
    // The charge goes and the flavor counts as tried even though nothing happened, both for the
    // reported bits and for the silent bit 31.
    EXPECT_EQ(pack.inventory[slot].special, 2);
    EXPECT_TRUE(flavor_tried(pack.inventory[slot]));
  }
}

}  // namespace
