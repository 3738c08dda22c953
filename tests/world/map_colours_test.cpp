// The colours of the map and of the status numbers: the table itself, the
// colour of each kind of cell, and that colour never changes what is drawn.
#include "world/map_colours.h"

#include <functional>
#include <set>
#include <string>

#include "data/colours.h"
#include "data/creatures.h"
#include "frame/config.h"
#include "objects/item.h"
#include "player/options.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn.h"
#include "platform/console.h"
#include "support/game_test.h"
#include "support/lookups.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// Colours that read on a dark and on a light background alike: never
// black, and none of the pale bright green, yellow and cyan.
const std::set<uint8_t> readable = {ATTR_RED,  ATTR_GREEN,      ATTR_YELLOW,     ATTR_MAGENTA,        ATTR_CYAN,
                                    ATTR_NORMAL, ATTR_GREY, ATTR_BRIGHT_RED, ATTR_BRIGHT_BLUE, ATTR_BRIGHT_MAGENTA,
                                    ATTR_BOLD};

// A class number is used directly as an index into colour_table, so row i has to hold class i. A
// row added or moved out of step would give the classes after it the wrong colour.
TEST(ColourTable, RowsAreInOrderAndReadable) {
  for (int i = 0; i < COLOUR_CLASS_COUNT; ++i) {
    EXPECT_EQ(colour_table[i].what, i) << "row " << i;
    EXPECT_TRUE(readable.count(colour_table[i].attr)) << "row " << i;
  }
  // insert(...).second is false when the symbol is already in the set, so a symbol listed in two
  // rows fails here. The finished set then serves the loop below, where the symbol of each
  // creature kind must have a row.
  std::set<char> symbols;
  for (const auto& row : creature_symbol_colours) {
    EXPECT_TRUE(symbols.insert(row.symbol).second) << "twice: " << row.symbol;
    EXPECT_TRUE(readable.count(row.attr)) << row.symbol;
  }
  for (int k = 0; k < CREATURE_KIND_COUNT; ++k)
    EXPECT_TRUE(symbols.count(creature_table[k].symbol)) << creature_table[k].name;
  // What the player must not learn from a colour: a secret door is the
  // wall's colour; and the floor once seen is told from the floor in light.
  EXPECT_EQ(colour_table[COLOUR_SECRET_DOOR].attr, colour_table[COLOUR_GRANITE].attr);
  EXPECT_NE(colour_table[COLOUR_REMEMBERED_FLOOR].attr, colour_table[COLOUR_LIT_FLOOR].attr);
}

// Every kind of object is drawn in the colour of its own category: only
// junk is drawn as junk (a hidden trap is never drawn at all).
TEST(ColourTable, EveryObjectKindHasItsCategorysColour) {
  // The check is one-sided: it proves that a kind does not fall into COLOUR_JUNK, not that it gets
  // the right class. The exact colours of a few kinds are tested in
  // EachCellTakesTheColourOfWhatIsDrawn.
  for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k) {
    item_record item{};
    make_item(item, k);
    if (item.category == CAT_NOTHING || item.category == CAT_JUNK || item.category == CAT_HIDDEN_TRAP) continue;
    EXPECT_NE(item_colour_class(item, FEAT_LIT_FLOOR), COLOUR_JUNK) << object_kind_table[k].name;
  }
}

// Fixture that gives a test a dungeon-sized level and lets it place features, objects and
// creatures straight into the global cave and lists, without generating a level.
class MapColours : public GameTest {
 protected:
  // The base SetUp runs first, so the values written here are the ones that remain. The view
  // position starts at -1, which matches no index counted from 0.
  void SetUp() override {
    GameTest::SetUp();
    cave.level_rows = DUNGEON_ROWS;
    cave.level_cols = DUNGEON_COLS;
    view.max_row = 4;
    view.max_col = 4;
    view.row = -1;
    view.col = -1;
  }
  // Replaces all the flags of the cell but leaves its object and monster slots alone, so it may be
  // called before or after put_kind and put_creature.
  static void set_cell(int y, int x, uint8_t feature, uint8_t flags) {
    cave.grid[y][x].feature = feature;
    cave.grid[y][x].flags = flags;
  }
  // Takes the next slot at the top of the object list and links the cell to it. The cell holds the
  // slot in eight bits, so a test must not place so many objects that the slot passes 255.
  static void put_kind(int y, int x, uint16_t kind) {
    const int16_t slot = lists.object_top++;
    make_item(lists.floor_item_list[slot], kind);
    cave.grid[y][x].object_slot = static_cast<uint8_t>(slot);
  }
  // Fills in only the kind, the place and the visible mark; the other fields keep what the list
  // entry held. The position is written twice, in the record and as the slot in the cell, and the
  // two must agree. The mark is set by hand because no step here works out what the player sees.
  static void put_creature(int y, int x, uint16_t kind) {
    const int16_t slot = lists.monster_top++;
    lists.monster_list[slot].kind = kind;
    lists.monster_list[slot].row = static_cast<uint8_t>(y);
    lists.monster_list[slot].column = static_cast<uint8_t>(x);
    lists.monster_list[slot].visible = 1;
    cave.grid[y][x].monster_slot = static_cast<uint8_t>(slot);
  }
  // One row as headless_screen_colours gives it: a digit for each column, '7' being the normal
  // colour, and a line end. With 80 columns that makes 81 characters, hence the 81 in the offsets
  // below.
  static std::string plain_row() { return std::string(SCREEN_COLS, '7') + "\n"; }
  static uint16_t creature_named(const char* name) {
    return creature_where([name](const creature_record& c) { return std::string(c.name) == name; });
  }
};

// One row of the table test: setup builds the cell from a freshly reset game, and colour is what
// is expected with colour on. With colour off each row expects ATTR_NORMAL instead.
struct colour_case {
  const char* name;
  std::function<void()> setup;
  uint8_t colour;
};

// The cell that the cases share. Row and column differ, so code that swapped them would look at
// cell (7, 5), which no case fills.
constexpr int Y = 5;
constexpr int X = 7;

// Each case runs twice, with colour off and then on. The colour is asked for with the symbol that
// cell_symbol gives for the same cell, so the two functions are tested as a pair.
TEST_F(MapColours, EachCellTakesTheColourOfWhatIsDrawn) {
  // clang-format off
  const colour_case cases[] = {
      {"player", [] { cave.grid[Y][X].monster_slot = PLAYER_SLOT; }, ATTR_BOLD},
      {"lit room floor", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); }, ATTR_NORMAL},
      {"floor in the lamp", [] { set_cell(Y, X, FEAT_CORRIDOR, CELL_TEMP_LIT); }, ATTR_NORMAL},
      {"floor only remembered", [] { set_cell(Y, X, FEAT_CORRIDOR, CELL_REMEMBERED); }, ATTR_GREY},
      {"unseen trap looks like its floor",
       [] { set_cell(Y, X, FEAT_CORRIDOR, CELL_REMEMBERED); put_kind(Y, X, kind_named("a covered pit", CAT_HIDDEN_TRAP)); },
       ATTR_GREY},
      {"granite", [] { set_cell(Y, X, FEAT_GRANITE, CELL_PERM_LIT); }, ATTR_NORMAL},
      {"permanent wall", [] { set_cell(Y, X, FEAT_PERMANENT, CELL_PERM_LIT); }, ATTR_GREY},
      {"magma, seams off: a plain wall", [] { set_cell(Y, X, FEAT_MAGMA, CELL_PERM_LIT); }, ATTR_NORMAL},
      {"magma, seams on", [] { opt.highlight_seams = 1; set_cell(Y, X, FEAT_MAGMA, CELL_PERM_LIT); }, ATTR_RED},
      {"quartz, seams on", [] { opt.highlight_seams = 1; set_cell(Y, X, FEAT_QUARTZ, CELL_PERM_LIT); }, ATTR_BOLD},
      {"secret door", [] { set_cell(Y, X, FEAT_BLOCKED, CELL_PERM_LIT); put_kind(Y, X, KIND_SECRET_DOOR); }, ATTR_NORMAL},
      {"closed door", [] { set_cell(Y, X, FEAT_BLOCKED, CELL_REMEMBERED); put_kind(Y, X, kind_named("& closed door", CAT_CLOSED_DOOR)); },
       ATTR_YELLOW},
      {"down staircase",
       [] { set_cell(Y, X, FEAT_CORRIDOR, CELL_REMEMBERED); put_kind(Y, X, kind_named("a down staircase", CAT_DOWN_STAIR)); },
       ATTR_BOLD},
      {"rune", [] { set_cell(Y, X, FEAT_CORRIDOR, CELL_REMEMBERED); put_kind(Y, X, KIND_WARDING_RUNE); }, ATTR_BRIGHT_BLUE},
      {"found pit",
       [] {
         set_cell(Y, X, FEAT_CORRIDOR, CELL_REMEMBERED);
         put_kind(Y, X, kind_named("a covered pit", CAT_HIDDEN_TRAP));
         // The object is the same covered pit as in the unseen trap case; only its category
         // changes. That alone turns the cell from the grey of its remembered floor to the bright
         // red of a trap.
         lists.floor_item_list[cave.grid[Y][X].object_slot].category = CAT_VISIBLE_TRAP;
       },
       ATTR_BRIGHT_RED},
      {"copper", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_kind(Y, X, kind_named("copper", CAT_GOLD)); }, ATTR_RED},
      {"silver", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_kind(Y, X, kind_named("silver", CAT_GOLD)); }, ATTR_GREY},
      {"gold", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_kind(Y, X, kind_named("gold", CAT_GOLD)); }, ATTR_YELLOW},
      {"mithril", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_kind(Y, X, kind_named("mithril", CAT_GOLD)); }, ATTR_CYAN},
      {"rubies", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_kind(Y, X, kind_named("rubies", CAT_GOLD)); },
       ATTR_BRIGHT_MAGENTA},
      {"gold in a vein", [] { set_cell(Y, X, FEAT_MAGMA, CELL_PERM_LIT); put_kind(Y, X, kind_named("gold", CAT_GOLD)); },
       ATTR_BRIGHT_MAGENTA},
      {"a potion", [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_kind(Y, X, kind_named("Cure Light Wounds", CAT_POTION1)); },
       ATTR_BRIGHT_BLUE},
      {"a creature by its symbol", [] { put_creature(Y, X, creature_named("Floating Eye")); }, ATTR_BRIGHT_BLUE},
      {"a dragon by its breath", [] { put_creature(Y, X, creature_named("Young Red Dragon")); }, ATTR_BRIGHT_RED},
      {"a bat by its breath", [] { put_creature(Y, X, creature_named("Blue Dragon Bat")); }, ATTR_BRIGHT_BLUE},
      {"many breaths", [] { put_creature(Y, X, creature_named("Young Multi-Hued Dragon")); }, ATTR_BRIGHT_MAGENTA},
      {"the undead", [] { put_creature(Y, X, creature_named("Skeleton Orc")); }, ATTR_GREY},
      {"the invisible, seen", [] { put_creature(Y, X, creature_named("Clear Icky-Thing")); }, ATTR_CYAN},
      {"blind: nothing", [] { player.condition.status |= STATUS_BLIND; set_cell(Y, X, FEAT_GRANITE, CELL_PERM_LIT); },
       ATTR_NORMAL},
  };
  // clang-format on
  for (const colour_case& c : cases) {
    for (int16_t on : {0, 1}) {
      // Cases leave things behind: objects in the cell, highlight_seams, the blind status. Without
      // a reset before each run, the granite case would still have the covered pit of an earlier
      // case in its cell.
      reset_game_state();
      c.setup();
      // Set after the reset and the setup, so that neither can change the switch under test.
      config.colour_on = on;
      const uint8_t symbol = cell_symbol(Y, X);
      EXPECT_EQ(cell_colour(Y, X, symbol), on ? c.colour : ATTR_NORMAL) << c.name << (on ? "" : ", colour off");
    }
  }
}

// The colour belongs to the symbol the cell would normally show. When another character is passed
// for the cell, the colour must not give away what is really there.
TEST_F(MapColours, ASymbolTheRulesWouldNotGiveIsPlain) {
  config.colour_on = 1;
  set_cell(Y, X, FEAT_MAGMA, CELL_PERM_LIT);
  opt.highlight_seams = 1;
  // With seams highlighted, magma is drawn as '%' and gets its red; the 'Q' below does not fit the
  // cell and so stays normal.
  EXPECT_EQ(cell_colour(Y, X, '%'), ATTR_RED);
  EXPECT_EQ(cell_colour(Y, X, 'Q'), ATTR_NORMAL);
}

// A small map drawn with and without colour.
class DrawnMap : public MapColours {
 protected:
  // Builds the same scene from a full reset on each call, so two drawings differ only by the
  // arguments. The ASSERT_TRUE leaves just this helper when it fails, which is why callers wrap
  // the call in ASSERT_NO_FATAL_FAILURE.
  void draw(int16_t colour, int16_t hallucination) {
    reset_game_state();
    // Run again because the reset may undo the level size and view limits that choose_view is to
    // work with.
    MapColours::SetUp();
    ASSERT_TRUE(choose_view(16, 49, true));  // map row 20 is screen row 10, column x is x - 20
    // Columns 33 to 98 are 66 cells and land on screen columns 13 to 78, with a lit floor above a
    // magma seam.
    for (int x = 33; x <= 98; ++x) {
      set_cell(20, x, FEAT_LIT_FLOOR, CELL_PERM_LIT);
      set_cell(21, x, FEAT_MAGMA, CELL_PERM_LIT);
    }
    put_kind(20, 45, kind_named("copper", CAT_GOLD));
    put_creature(20, 50, creature_named("Young Red Dragon"));
    cave.grid[20][40].monster_slot = PLAYER_SLOT;
    opt.highlight_seams = 1;
    player.condition.hallucination_count = hallucination;
    // Fixed after the scene is built, so numbers drawn while building it cannot shift those drawn
    // by draw_map.
    rng.state = 4242;
    config.colour_on = colour;
    draw_map();
  }
};

// The lit floor has the normal colour and so looks like empty screen here; in its row only the
// player, the copper and the dragon stand out.
TEST_F(DrawnMap, ColoursEachCellAndOnlyWhenOn) {
  ASSERT_NO_FATAL_FAILURE(draw(0, 0));
  std::string plain;
  for (int r = 0; r < SCREEN_ROWS; ++r) plain += plain_row();
  EXPECT_EQ(headless_screen_colours(), plain);
  ASSERT_NO_FATAL_FAILURE(draw(1, 0));
  const std::string colours = headless_screen_colours();
  std::string floor_row = std::string(SCREEN_COLS, '7');
  floor_row[20] = 'f';  // the player, bold
  floor_row[25] = '1';  // copper, red
  floor_row[30] = '9';  // a fire-breathing dragon, bright red
  EXPECT_EQ(colours.substr(10 * 81, 81), floor_row + "\n");
  // Screen row 11 is map row 21, the seam: 13 plain columns, 66 red ones and one plain column make
  // 80.
  EXPECT_EQ(colours.substr(11 * 81, 81), std::string(13, '7') + std::string(66, '1') + "7\n");
  // Screen row 12 is map row 22, where the scene has nothing, so no colour may spill over from the
  // seam above.
  EXPECT_EQ(colours.substr(12 * 81, 81), plain_row());
}

// Hallucination draws a number for every cell drawn: colour adds none and
// changes no character.
TEST_F(DrawnMap, ColourChangesNeitherTextNorDraws) {
  // Both arrays are indexed by the colour switch: 0 for off, 1 for on.
  std::string text[2];
  uint32_t after[2];
  for (int16_t on : {0, 1}) {
    ASSERT_NO_FATAL_FAILURE(draw(on, 5));
    text[on] = headless_screen_text();
    after[on] = rng.state;
  }
  EXPECT_EQ(text[1], text[0]);
  EXPECT_EQ(after[1], after[0]);
  // Shows that hallucination really drew numbers. If it had drawn none, the equal states above
  // would prove nothing.
  EXPECT_NE(after[0], 4242u);
}

// A current value, its maximum and the digit expected for the number on screen: '7' normal, '3'
// yellow, '1' red. Each row is used for hit points and mana alike.
struct low_case {
  int16_t value;
  int16_t maximum;
  char colour;
};

// Current hit points and mana turn yellow below half their maximum and red
// below a quarter; only the number is coloured.
TEST_F(MapColours, StatusNumbersRunningLow) {
  // The limits are strict: 10 of 20 is still normal and 5 of 20 still yellow. The rows with a
  // maximum of 3 rule out truncated division: 3 / 2 is 1, and 1 is not below 1, yet 1 of 3 must be
  // yellow. Likewise 3 / 4 is 0, yet 0 of 3 must be red. With 0 of 0 nothing is below anything, so
  // it stays normal.
  const low_case cases[] = {
      {20, 20, '7'}, {10, 20, '7'}, {9, 20, '3'}, {5, 20, '3'}, {4, 20, '1'},
      {0, 20, '1'},  {-3, 20, '1'}, {0, 0, '7'},  {1, 3, '3'},  {0, 3, '1'},
  };
  for (const low_case& c : cases) {
    reset_game_state();
    config.colour_on = 1;
    player.record.hp = c.value;
    player.record.max_hp = c.maximum;
    player.record.mana = c.value;
    player.record.max_mana = c.maximum;
    draw_status_display();
    const std::string colours = headless_screen_colours();
    // Six columns of label, six of number and 68 to the right of them, 80 in all. Label and
    // remainder must stay normal whatever the colour of the number.
    const std::string expected = std::string(6, '7') + std::string(6, c.colour) + std::string(68, '7') + "\n";
    EXPECT_EQ(colours.substr(17 * 81, 81), expected) << c.value << " of " << c.maximum;
    EXPECT_EQ(colours.substr(15 * 81, 81), expected) << "mana " << c.value << " of " << c.maximum;
    // Row 16 lies between the mana and hit point rows and must not pick up a colour from either.
    EXPECT_EQ(colours.substr(16 * 81, 81), plain_row());
  }
  // A new maximum recolours the current value without writing it again.
  reset_game_state();
  config.colour_on = 1;
  player.record.hp = 9;
  player.record.max_hp = 10;
  draw_hp();
  // Column 11 is the last column of the number. 9 of 10 is above half, so it starts out normal.
  EXPECT_EQ(console_attr_at(17, 11), ATTR_NORMAL);
  // A marker put over the digit: if draw_max_hp wrote the number again, the 'x' would be gone at
  // the last check.
  console_put_char(17, 11, 'x');
  // 9 is below a quarter of 40, which is 10, so the unchanged current value must turn red.
  player.record.max_hp = 40;
  draw_max_hp();
  EXPECT_EQ(console_attr_at(17, 11), ATTR_RED);
  EXPECT_EQ(console_char_at(17, 11), 'x');
}

}  // namespace
