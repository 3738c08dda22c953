// Every spell and prayer cast once on a small lit hall with a kobold three
// cells to the player's right, each row checking the one result that shows
// its effect ran.
#include "magic/spell_effects.h"

#include <functional>
#include <string>

#include "data/classes.h"
#include "data/spells.h"
#include "magic/monster_magic_fixture.h"
#include "magic/spell_commands.h"
#include "objects/flavors.h"
#include "player/command_table.h"
#include "player/turn.h"

namespace {

// Kind of object expected under the player after spell 16 and prayer 13.
constexpr uint16_t FOOD_OF_MAGIC = 397;
constexpr uint16_t WARDING_RUNE = 398;

// Public: the rows of the tables below set the scene through it.
class SpellEffects : public MonsterMagicTest {
 public:
  static constexpr int KOBOLD_COL = START_COL + 3;

  // Sets the numbers the rows compare with: hp_raised looks for more than 100 hit points, and
  // prayer 27 expects 300, a gain of 200. Level 10 holds unless a row raises it.
  void SetUp() override {
    MonsterMagicTest::SetUp();
    player.record.level = 10;
    player.record.hp = 100;
    kobold_ = add_monster(START_ROW, KOBOLD_COL, kobold(), true);
  }
  const monster_record& target() const { return lists.monster_list[kobold_]; }
  // The monster now in the kobold's cell, or nullptr.
  static const monster_record* at_kobold_cell() {
    const uint8_t slot = cave.grid[START_ROW][KOBOLD_COL].monster_slot;
    // Slots below FIRST_MONSTER_SLOT do not stand for a monster, so a cell the kobold has left
    // gives nullptr and not a wrong record.
    return slot >= FIRST_MONSTER_SLOT ? &lists.monster_list[slot] : nullptr;
  }
  // The special value is set after make_item so that the row's number, 0 by default, replaces what
  // the kind starts with. Rows that then read pack.inventory[0] count on the pack having been
  // empty.
  static int carry(uint16_t kind, int16_t special = 0) {
    item_record item;
    make_item(item, kind);
    item.special = special;
    return pack_add(item);
  }
  static bool moved() { return player.row != START_ROW || player.col != START_COL; }
  static bool hp_raised() { return player.record.hp > 100; }
  // A killed kobold leaves its cell, so an empty cell counts as hurt and a damage roll may kill or
  // not. An unhurt kobold is taken to have 100 hit points.
  static bool kobold_hurt() {
    const monster_record* m = at_kobold_cell();
    return m == nullptr || m->hit_points < 100;
  }
  static bool said(const std::string& text) {
    for (const auto& m : term.message_history)
      if (text == m) return true;
    return false;
  }
  // Slot 0 means no object, and testing it first keeps entry 0 of the list from being taken for
  // one.
  static bool object_under_player(uint16_t kind) {
    const uint8_t slot = cave.grid[player.row][player.col].object_slot;
    return slot != 0 && lists.floor_item_list[slot].kind_index == kind;
  }
  static void room_wall_at(int y, int x) {
    cave.grid[y][x].feature = FEAT_GRANITE;
    cave.grid[y][x].flags |= CELL_ROOM;
  }
  // Returns a reference, so hide_trap can write the category and a row can read it back after the
  // cast. An object must already lie in the cell.
  static uint8_t& hidden_trap_category() { return lists.floor_item_list[cave.grid[START_ROW - 1][START_COL].object_slot].category; }
  static void hide_trap() {
    place_object(START_ROW - 1, START_COL, KIND_FIRST_TRAP);
    hidden_trap_category() = CAT_HIDDEN_TRAP;
  }
  // The door goes below the player and the trap above, so spell 5 can be tested on both at once.
  static void hide_door() {
    place_object(START_ROW + 1, START_COL, KIND_SECRET_DOOR);
    cave.grid[START_ROW + 1][START_COL].feature = FEAT_BLOCKED;
  }
  static bool door_found() {
    return lists.floor_item_list[cave.grid[START_ROW + 1][START_COL].object_slot].category == CAT_CLOSED_DOOR;
  }
  // The kobold is removed first to free its cell. Prayers 24 and 26 use the replacement, whose
  // kind has the undead defence, and kobold_ must follow to the new index.
  void make_undead() {
    remove_monster(kobold_);
    kobold_ = add_monster(START_ROW, KOBOLD_COL, defended(DEF_UNDEAD), true);
  }

  int16_t kobold_ = 0;
};

// One row of a table: setup changes the fresh scene through the fixture, the spell is cast, and
// happened judges the result. Since happened is given no fixture, it can use only the static
// helpers and the game's globals.
struct spell_case {
  int index;
  const char* keys;  // answers to the prompts: a direction, a letter
  std::function<void(SpellEffects&)> setup;
  std::function<bool()> happened;
};

// Fills the setup column, because calling an empty std::function would throw.
void no_setup(SpellEffects&) {}

// Fixed results are checked exactly: spell 6 takes 12 from 100 and leaves 88, spell 24 takes 48
// and leaves 52. Where the outcome can vary, a row accepts each form of it: spell 17 may use up
// the item or raise its special value, and spell 23 may slow the kobold or report it unaffected.
// Spell 30 is answered with k, the kobold's letter, and must leave no monster in the list.
TEST_F(SpellEffects, EveryMagicSpellDoesWhatItsRowSays) {
  // clang-format off
  const spell_case cases[] = {
      {0, "6", no_setup, [] { return kobold_hurt(); }},
      {1, "", no_setup, [] { return said("You sense the presence of monsters!"); }},
      {2, "", no_setup, [] { return moved(); }},
      {3, "", no_setup, [] { return said("You are surrounded by a white light."); }},
      {4, "", no_setup, [] { return hp_raised(); }},
      {5, "", [](SpellEffects&) { hide_trap(); hide_door(); },
       [] { return hidden_trap_category() == CAT_VISIBLE_TRAP && door_found(); }},
      {6, "6", no_setup, [] { return at_kobold_cell()->hit_points == 88; }},
      {7, "6", no_setup, [] { return at_kobold_cell()->confused == 1; }},
      {8, "6", no_setup, [] { return kobold_hurt(); }},
      {9, "", [](SpellEffects&) { place_object(START_ROW - 1, START_COL + 1, KIND_FIRST_TRAP); },
       [] { return cave.grid[START_ROW - 1][START_COL + 1].object_slot == 0; }},
      {10, "6", no_setup, [] { return at_kobold_cell()->sleep == 500; }},
      {11, "", [](SpellEffects&) { player.condition.poison_count = 10; }, [] { return player.condition.poison_count == 1; }},
      {12, "", no_setup, [] { return moved(); }},
      {13, "", [](SpellEffects&) {
         make_item(pack.inventory[SLOT_WEAPON], 30);
         // The curse is added once make_item has filled in the item. This one is in the weapon
         // slot, while prayer 14 gets its cursed item in the pack.
         pack.inventory[SLOT_WEAPON].flags |= PROP_CURSED;
       },
       [] { return (pack.inventory[SLOT_WEAPON].flags & PROP_CURSED) == 0; }},
      {14, "6", no_setup, [] { return kobold_hurt(); }},
      {15, "6", [](SpellEffects&) { room_wall_at(START_ROW, START_COL + 1); },
       [] { return cave.grid[START_ROW][START_COL + 1].feature < FEAT_MIN_SIGHT_BLOCK; }},
      {16, "", no_setup, [] { return object_under_player(FOOD_OF_MAGIC); }},
      {17, "a", [](SpellEffects&) { (void)carry(272, 0); },
       [] { return pack.count == 0 || pack.inventory[0].special > 0; }},
      {18, "", [](SpellEffects& t) { t.kobold_ = add_monster(START_ROW, START_COL + 1, kobold(), true); },
       [] { return lists.monster_list[cave.grid[START_ROW][START_COL + 1].monster_slot].sleep == 500; }},
      {19, "6", no_setup, [] { return at_kobold_cell() == nullptr || at_kobold_cell()->kind != kobold(); }},
      {20, "a", [](SpellEffects&) { (void)carry(kind_named("Cure Light Wounds", CAT_POTION1)); },
       [] { return is_identified(pack.inventory[0]); }},
      {21, "", no_setup, [] { return at_kobold_cell()->sleep == 500; }},
      {22, "6", no_setup, [] { return kobold_hurt(); }},
      {23, "6", no_setup, [] { return at_kobold_cell()->speed < 0 || said("The Kobold is unaffected."); }},
      {24, "6", no_setup, [] { return at_kobold_cell()->hit_points == 52; }},
      {25, "a", [](SpellEffects&) { (void)carry(272, 0); },
       [] { return pack.count == 0 || pack.inventory[0].special > 0; }},
      {26, "6", no_setup, [] { return at_kobold_cell() == nullptr; }},
      {27, "", no_setup, [] { return player.condition.haste_count >= 11; }},
      {28, "6", no_setup, [] { return at_kobold_cell() == nullptr || at_kobold_cell()->hit_points == 28; }},
      {29, "", no_setup, [] { return player.condition.blind_count >= 11 && said("There is a searing blast of light!"); }},
      {30, "k", no_setup, [] { return at_kobold_cell() == nullptr && lists.monster_top == FIRST_MONSTER_SLOT; }},
  };
  // clang-format on
  ASSERT_EQ(std::size(cases), static_cast<size_t>(SPELL_COUNT));
  // The count has been checked against SPELL_COUNT, so a spell cannot be added without a row here.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("magic spell ") + std::to_string(c.index));
    // gtest has already run SetUp once and will run TearDown after the test, so this order keeps
    // the calls in pairs while each row starts from a fresh hall.
    TearDown();
    SetUp();
    c.setup(*this);
    // The spaces after the scripted answer acknowledge the messages an effect prints, so a row
    // need not know how many there are.
    headless_set_keys(std::string(c.keys) + std::string(40, ' '));
    turn.free_turn = 0;
    // The effect is called directly, so no book, mana or learned spell has to be set up.
    cast_spell_effect(SPELL_TYPE_MAGIC, c.index);
    EXPECT_TRUE(c.happened());
    EXPECT_EQ(turn.free_turn, 0);
  }
}

// The ranges of the three blessings, prayers 2, 11 and 25, do not overlap: 13 to 24, 25 to 48 and
// 49 to 96, so a mix-up would fail. Starting poison at 10 tells two cures apart: prayer 7 halves
// it to 5, prayer 16 brings it down to 1.
TEST_F(SpellEffects, EveryPrayerDoesWhatItsRowSays) {
  // clang-format off
  const spell_case cases[] = {
      {0, "", no_setup, [] { return said("You sense the presence of evil!"); }},
      {1, "", no_setup, [] { return hp_raised(); }},
      {2, "", no_setup, [] { return player.condition.blessed_count >= 13 && player.condition.blessed_count <= 24; }},
      {3, "", [](SpellEffects&) { player.condition.fear_count = 9; }, [] { return player.condition.fear_count == 1; }},
      {4, "", no_setup, [] { return said("You are surrounded by a white light."); }},
      {5, "", [](SpellEffects&) { hide_trap(); }, [] { return hidden_trap_category() == CAT_VISIBLE_TRAP; }},
      {6, "", [](SpellEffects&) { hide_door(); }, [] { return door_found(); }},
      {7, "", [](SpellEffects&) { player.condition.poison_count = 10; }, [] { return player.condition.poison_count == 5; }},
      {8, "6", no_setup, [] { return at_kobold_cell()->confused == 1; }},
      {9, "", no_setup, [] { return moved(); }},
      {10, "", no_setup, [] { return hp_raised(); }},
      {11, "", no_setup, [] { return player.condition.blessed_count >= 25 && player.condition.blessed_count <= 48; }},
      {12, "", [](SpellEffects& t) { t.kobold_ = add_monster(START_ROW + 1, START_COL + 1, kobold(), true); },
       [] { return lists.monster_list[cave.grid[START_ROW + 1][START_COL + 1].monster_slot].sleep == 500; }},
      {13, "", no_setup, [] { return object_under_player(FOOD_OF_MAGIC); }},
      {14, "", [](SpellEffects&) {
         (void)carry(30);
         pack.inventory[0].flags |= PROP_CURSED;
       },
       [] { return (pack.inventory[0].flags & PROP_CURSED) == 0; }},
      {15, "", no_setup, [] {
         // One prayer has to set both counts, each to a value from 11 to 20.
         return player.condition.heat_resist_count >= 11 && player.condition.heat_resist_count <= 20 &&
                player.condition.cold_resist_count >= 11 && player.condition.cold_resist_count <= 20;
       }},
      {16, "", [](SpellEffects&) { player.condition.poison_count = 10; }, [] { return player.condition.poison_count == 1; }},
      // Holy: double on the evil kobold, (3d6 + 10) x 2 at least 26.
      {17, "6", no_setup, [] { return at_kobold_cell() == nullptr || at_kobold_cell()->hit_points <= 74; }},
      {18, "", no_setup, [] { return hp_raised(); }},
      {19, "", no_setup, [] {
         return player.condition.detect_invisible_count >= 25 && player.condition.detect_invisible_count <= 48;
       }},
      {20, "", no_setup, [] { return player.condition.protect_evil_count > 30; }},
      {21, "", no_setup, [] {
         // Counts cells inside the hall that have become wall. The bounds leave out the hall's own
         // walls, which would count even if the prayer did nothing. The row asks only that
         // something changed, not which cells.
         int changed = 0;
         for (int y = START_ROW - 8; y <= START_ROW + 8; ++y)
           for (int x = START_COL - 8; x <= START_COL + 8; ++x)
             if (y >= HALL_TOP && y <= HALL_BOTTOM && x >= HALL_LEFT && x <= HALL_RIGHT &&
                 cave.grid[y][x].feature >= FEAT_MIN_WALL)
               ++changed;
         return changed > 0;
       }},
      {22, "", no_setup, [] { return (cave.grid[HALL_TOP - 1][START_COL].flags & CELL_PERM_LIT) != 0; }},
      {23, "", no_setup, [] { return hp_raised(); }},
      {24, "", [](SpellEffects& t) { t.make_undead(); player.record.level = 40; },
       [] { return at_kobold_cell()->confused == 1; }},
      {25, "", no_setup, [] { return player.condition.blessed_count >= 49 && player.condition.blessed_count <= 96; }},
      {26, "", [](SpellEffects& t) { t.make_undead(); }, [] { return kobold_hurt(); }},
      {27, "", no_setup, [] { return player.record.hp == 300; }},
      {28, "", no_setup, [] { return kobold_hurt(); }},
      {29, "", no_setup, [] { return object_under_player(WARDING_RUNE); }},
      {30, "", [](SpellEffects&) { player.condition.poison_count = 10; },
       [] { return kobold_hurt() && player.record.hp == 500 && player.condition.poison_count == 1; }},
  };
  // clang-format on
  ASSERT_EQ(std::size(cases), static_cast<size_t>(SPELL_COUNT));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("prayer ") + std::to_string(c.index));
    TearDown();
    SetUp();
    c.setup(*this);
    // Only prayers 8 and 17 are given a direction; the others get nothing but spaces.
    headless_set_keys(std::string(c.keys) + std::string(40, ' '));
    turn.free_turn = 0;
    cast_spell_effect(SPELL_TYPE_PRAYER, c.index);
    EXPECT_TRUE(c.happened());
    EXPECT_EQ(turn.free_turn, 0);
  }
}

}  // namespace
