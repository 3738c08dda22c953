/*
 * Checks how the map is shown: which section of the level is on screen, which symbol a cell gets,
 * and how lamp and room light change the cells. Tests write terrain, objects and creatures
 * straight into the shared globals, call a view function, then read back the cell flags, the view
 * record and the console. A section is 22 rows by 66 columns and sections start 11 rows and 33
 * columns apart, so neighbours overlap by half. The view must be chosen before the screen is read,
 * because its offsets turn map cells into screen positions.
 */
#include "world/view.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/config.h"
#include "objects/item.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "platform/console.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr uint16_t FLOATING_EYE = 18;  // drawn as 'e'

// The Park-Miller step, computed here independently of the game's generator. The 64-bit factor
// keeps the product from overflowing before the remainder is taken.
uint32_t reference_next(uint32_t state) { return static_cast<uint32_t>(state * 16807ull % 2147483647ull); }

class ViewTest : public GameTest {
 protected:
  // The base set-up runs first, so the level size and view values written here are the ones a test
  // starts with. The last section index is 4 both ways, which covers rows 44..65 and columns
  // 132..197.
  void SetUp() override {
    GameTest::SetUp();
    cave.level_rows = DUNGEON_ROWS;
    cave.level_cols = DUNGEON_COLS;
    view.max_row = 4;
    view.max_col = 4;
    // The turn loop forces a fresh choice of section this way.
    view.row = -1;
    view.col = -1;
  }

  // Must come before choose_view, since the limits of 0 are what hold the view in section 0, 0.
  static void use_town() {
    cave.level_rows = TOWN_ROWS;
    cave.level_cols = TOWN_COLS;
    view.max_row = 0;
    view.max_col = 0;
  }

  // Leaves the mark on the old cell alone, so a test that moves the player has to clear that
  // cell's monster_slot itself; otherwise two cells would claim the player.
  static void place_player(int y, int x) {
    player.row = static_cast<int16_t>(y);
    player.col = static_cast<int16_t>(x);
    cave.grid[y][x].monster_slot = PLAYER_SLOT;
  }

  // Takes the next free slot and links the cell to it. The cell stores the slot in 8 bits, so a
  // test must keep the number of objects small enough to fit.
  static void put_object(int y, int x, uint8_t category, uint8_t symbol) {
    const int16_t slot = lists.object_top++;
    lists.floor_item_list[slot].category = category;
    lists.floor_item_list[slot].symbol = symbol;
    cave.grid[y][x].object_slot = static_cast<uint8_t>(slot);
  }

  // Record and cell have to agree, so the position goes into the creature's record and the slot
  // into the grid. Visibility is set by hand because it is independent of the light on the cell.
  static void put_creature(int y, int x, uint16_t kind, bool visible) {
    const int16_t slot = lists.monster_top++;
    lists.monster_list[slot].kind = kind;
    lists.monster_list[slot].row = static_cast<uint8_t>(y);
    lists.monster_list[slot].column = static_cast<uint8_t>(x);
    lists.monster_list[slot].visible = visible ? 1 : 0;
    cave.grid[y][x].monster_slot = static_cast<uint8_t>(slot);
  }

  static void set_cell(int y, int x, uint8_t feature, uint8_t flags) {
    cave.grid[y][x].feature = feature;
    cave.grid[y][x].flags = flags;
  }

  // What the screen shows for the map cell (y, x).
  static uint8_t shown(int y, int x) { return console_char_at(y - view.row_offset, x - view.col_offset); }
};

TEST_F(ViewTest, ForcedChoiceCentresTheSection) {
  // The section is (y - 5) / 11 by (x - 16) / 33, limited to the last one. For (30, 100) that is
  // 25 / 11 = 2 and 84 / 33 = 2, giving top 22 and left 66.
  struct row { int y, x; int16_t section_row, section_col, top, left; };
  // clang-format off
  const row rows[] = {
      {2, 20, 0, 0, 0, 0},       // (2 - 5) / 11 truncates to 0
      {15, 48, 0, 0, 0, 0},      // 10 / 11 and 32 / 33
      {16, 49, 1, 1, 11, 33},    // 11 / 11 and 33 / 33
      {30, 100, 2, 2, 22, 66},
      {65, 197, 4, 4, 44, 132},  // 5 and 5 clamped to the last section
  };
  // clang-format on
  for (const row& r : rows) {
    SCOPED_TRACE("row " + std::to_string(&r - &rows[0]));
    // No section has index -1, so even the rows that expect section 0, 0 count as a change and
    // return true.
    view.row = -1;
    view.col = -1;
    EXPECT_TRUE(choose_view(r.y, r.x, true)) << r.y << "," << r.x;
    EXPECT_EQ(view.row, r.section_row) << r.y << "," << r.x;
    EXPECT_EQ(view.col, r.section_col) << r.y << "," << r.x;
    EXPECT_EQ(view.top, r.top);
    EXPECT_EQ(view.bottom, r.top + 21);
    EXPECT_EQ(view.left, r.left);
    EXPECT_EQ(view.right, r.left + 65);
    // The offsets place the map one row down and 13 columns in: the top row lands on screen row 1
    // and the left column on screen column 13.
    EXPECT_EQ(view.row_offset, r.top - 1);
    EXPECT_EQ(view.col_offset, r.left - 13);
    EXPECT_FALSE(choose_view(r.y, r.x, true)) << "the same section again";
  }
}

TEST_F(ViewTest, UnforcedChoiceMovesOnlyNearAnEdge) {
  ASSERT_TRUE(choose_view(10, 30, true));  // section 0, 0: rows 0..21, columns 0..65
  struct step { int y, x; bool changed; int16_t section_row, section_col; };
  const step steps[] = {
      {19, 30, false, 0, 0},  // bottom - 2 is still inside
      {1, 1, false, 0, 0},    // near the top, but (1 - 5) / 11 is section 0 again
      {20, 30, true, 1, 0},   // past bottom - 2: (20 - 5) / 11 = 1
      {20, 62, false, 1, 0},  // right - 3 is still inside
      {20, 63, true, 1, 1},   // (63 - 16) / 33 = 1
      {13, 36, false, 1, 1},  // top + 2 and left + 3 are inside
      {12, 36, true, 0, 1},   // (12 - 5) / 11 = 0
  };
  // The steps share one view, so each starts from the section the previous one left, and their
  // order matters. Rows and columns are judged separately: in the last step (36 - 16) / 33 would
  // be 0, yet the column section stays 1, because column 36 is still inside the margin and just
  // the row is chosen again.
  for (const step& s : steps) {
    EXPECT_EQ(choose_view(s.y, s.x, false), s.changed) << s.y << "," << s.x;
    EXPECT_EQ(view.row, s.section_row) << s.y << "," << s.x;
    EXPECT_EQ(view.col, s.section_col) << s.y << "," << s.x;
  }
}

TEST_F(ViewTest, TownViewNeverScrolls) {
  use_town();
  EXPECT_TRUE(choose_view(10, 30, true));
  // Cell (20, 64) would give 15 / 11 = 1 and 48 / 33 = 1, but the limit of 0 holds both at 0, so
  // neither a cell near an edge nor a forced choice reports a change.
  for (auto [y, x] : {std::pair{1, 1}, std::pair{20, 64}, std::pair{20, 1}, std::pair{1, 64}, std::pair{11, 33}}) {
    EXPECT_FALSE(choose_view(y, x, false)) << y << "," << x;
    EXPECT_FALSE(choose_view(y, x, true)) << y << "," << x;
    EXPECT_EQ(view.row, 0);
    EXPECT_EQ(view.col, 0);
  }
}

TEST_F(ViewTest, SectorChangeEndsARunWhenAsked) {
  ASSERT_TRUE(choose_view(10, 30, true));
  place_player(20, 30);
  turn.player_has_light = 1;
  turn.running = 4;
  // Row 20 lies past bottom - 2 = 19, so this scrolls to section 1 and returns true.
  EXPECT_TRUE(scroll_map_to(20, 30, false));
  EXPECT_EQ(turn.running, 4) << "the option is off";

  opt.stop_on_sector_change = 1;
  // Goes back to section 0, so that the next scroll crosses a boundary again. The run is set once
  // more afterwards, as this scroll is itself a section change with the option on.
  ASSERT_TRUE(scroll_map_to(10, 30, true));
  turn.running = 4;
  EXPECT_TRUE(scroll_map_to(20, 30, false));
  EXPECT_EQ(turn.running, 0);
  // The lamp was laid again around the player, now that the run is over.
  EXPECT_TRUE(view.lamp_on);
  // A diagonal neighbour of the player at (20, 30), so it is reached just when the lamp covers the
  // full block of nine cells.
  EXPECT_TRUE(cave.grid[21][31].flags & CELL_TEMP_LIT);
}

struct symbol_case {
  const char* name;
  std::function<void()> setup;
  uint8_t symbol;
};

TEST_F(ViewTest, CellSymbolTakesTheFirstRuleThatApplies) {
  // These are constexpr so that the lambdas below can use them without capturing anything.
  constexpr int Y = 5;
  constexpr int X = 7;
  // clang-format off
  const symbol_case cases[] = {
      {"player, even unlit and blind",
       [] { place_player(Y, X); player.condition.status |= STATUS_BLIND; }, '@'},
      {"player running, self hidden: the floor beneath",
       [] { place_player(Y, X); turn.running = 3; set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); }, '.'},
      {"player running, self shown",
       [] { place_player(Y, X); turn.running = 3; opt.show_self_running = 1; }, '@'},
      {"blind hides a visible monster on lit floor",
       [] {
         player.condition.status |= STATUS_BLIND;
         set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT);
         put_creature(Y, X, FLOATING_EYE, true);
       },
       ' '},
      {"visible monster on an unlit cell", [] { put_creature(Y, X, FLOATING_EYE, true); }, 'e'},
      {"unseen monster on lit floor",
       [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_creature(Y, X, FLOATING_EYE, false); }, '.'},
      {"object on an unlit, unnoted cell",
       [] { set_cell(Y, X, FEAT_CORRIDOR, 0); put_object(Y, X, CAT_OPEN_DOOR, '\''); }, ' '},
      {"noted door", [] { set_cell(Y, X, FEAT_CORRIDOR, CELL_REMEMBERED); put_object(Y, X, CAT_OPEN_DOOR, '\''); }, '\''},
      {"unseen trap on lit floor",
       [] { set_cell(Y, X, FEAT_LIT_FLOOR, CELL_PERM_LIT); put_object(Y, X, CAT_HIDDEN_TRAP, '^'); }, '.'},
      {"found trap", [] { set_cell(Y, X, FEAT_DARK_FLOOR, CELL_TEMP_LIT); put_object(Y, X, CAT_VISIBLE_TRAP, '^'); }, '^'},
      {"lamp-lit closed-door floor without its door", [] { set_cell(Y, X, FEAT_BLOCKED, CELL_TEMP_LIT); }, '.'},
      {"granite", [] { set_cell(Y, X, FEAT_GRANITE, CELL_PERM_LIT); }, '#'},
      {"magma with seams off", [] { set_cell(Y, X, FEAT_MAGMA, CELL_PERM_LIT); }, '#'},
      {"magma with seams on", [] { opt.highlight_seams = 1; set_cell(Y, X, FEAT_MAGMA, CELL_PERM_LIT); }, '%'},
      {"quartz with seams on", [] { opt.highlight_seams = 1; set_cell(Y, X, FEAT_QUARTZ, CELL_TEMP_LIT); }, '%'},
      {"granite with seams on", [] { opt.highlight_seams = 1; set_cell(Y, X, FEAT_GRANITE, CELL_PERM_LIT); }, '#'},
      {"permanent wall with seams on", [] { opt.highlight_seams = 1; set_cell(Y, X, FEAT_PERMANENT, CELL_PERM_LIT); }, '#'},
      {"configured wall", [] { config.wall_char = 219; set_cell(Y, X, FEAT_GRANITE, CELL_PERM_LIT); }, 219},
      {"configured floor", [] { config.floor_char = 250; set_cell(Y, X, FEAT_CORRIDOR, CELL_PERM_LIT); }, 250},
      {"lit floor not yet seen", [] { set_cell(Y, X, FEAT_LIT_FLOOR, 0); }, ' '},
  };
  // clang-format on
  for (const symbol_case& c : cases) {
    // Options, wall and floor characters and the cell itself would otherwise carry over into the
    // next case.
    reset_game_state();
    c.setup();
    EXPECT_EQ(cell_symbol(Y, X), c.symbol) << c.name;
  }
}

TEST_F(ViewTest, HallucinationShowsARandomCharacterOneTimeInTwelve) {
  set_cell(5, 7, FEAT_LIT_FLOOR, CELL_PERM_LIT);
  player.condition.hallucination_count = 10;
  // A draw of 12 * k gives random_upto (12) = 1; the next draw picks the
  // character.
  rng.state = static_cast<uint32_t>(12ull * 1000 * 1407677000ull % 2147483647ull);
  const uint32_t pick = reference_next(12000);
  // The character lies in 32..126, the printable ASCII range. Here pick is 201684000, whose
  // remainder by 95 is 45, so the code is 77, an 'M'.
  EXPECT_EQ(cell_symbol(5, 7), pick % 95 + 1 + 31);
  // Any other first draw leaves the cell as it is, after one draw.
  rng.state = static_cast<uint32_t>(12001ull * 1407677000ull % 2147483647ull);
  EXPECT_EQ(cell_symbol(5, 7), '.');
  EXPECT_EQ(rng.state, 12001u);
  // The player's own cell is drawn before any hallucination, without a draw.
  place_player(5, 7);
  EXPECT_EQ(cell_symbol(5, 7), '@');
  EXPECT_EQ(rng.state, 12001u);
}

TEST_F(ViewTest, DrawMapWritesTheShownSectionOnly) {
  ASSERT_TRUE(choose_view(16, 49, true));  // section 1, 1: rows 11..32, columns 33..98
  // Reaches past both side edges of the section, so a drawing loop that runs too far would leave a
  // visible trace.
  for (int x = 30; x <= 100; ++x) set_cell(20, x, FEAT_LIT_FLOOR, CELL_PERM_LIT);
  set_cell(21, 33, FEAT_GRANITE, CELL_PERM_LIT);
  set_cell(21, 34, FEAT_GRANITE, 0);  // never seen
  set_cell(10, 40, FEAT_GRANITE, CELL_PERM_LIT);  // the row above the section
  place_player(20, 40);
  console_put_char(10, 5, 'S');   // the status column of screen row 10 = map row 20
  console_put_char(11, 14, 'x');  // stale map text of screen row 11 = map row 21
  draw_map();
  // 13 columns left of the map keep the 'S', then columns 33..39 give 7 dots, the player stands at
  // 40, and 41..98 give 58 more dots: 66 map columns in all.
  EXPECT_EQ(row(10), std::string("     S       ") + std::string(7, '.') + "@" + std::string(58, '.'));
  // Map column 34 is screen column 14, where the stale 'x' stood. The unseen granite has to be
  // written as a blank; skipping the cell would leave old text behind.
  EXPECT_EQ(row(11), std::string(13, ' ') + "#");
  EXPECT_EQ(row(0), "") << "the row above the section is not drawn";
  EXPECT_EQ(shown(20, 33), '.');
  EXPECT_EQ(console_char_at(10, 79), ' ') << "column 99 is not drawn";
}

TEST_F(ViewTest, DrawCellOnlyOnTheShownSection) {
  ASSERT_TRUE(choose_view(16, 49, true));
  set_cell(11, 33, FEAT_GRANITE, CELL_PERM_LIT);
  set_cell(10, 33, FEAT_GRANITE, CELL_PERM_LIT);
  set_cell(11, 32, FEAT_GRANITE, CELL_PERM_LIT);
  // The corners of the section are inside, and one step beyond them in either direction is
  // outside.
  EXPECT_TRUE(cell_on_view(11, 33));
  EXPECT_TRUE(cell_on_view(32, 98));
  EXPECT_FALSE(cell_on_view(10, 33));
  EXPECT_FALSE(cell_on_view(11, 32));
  EXPECT_FALSE(cell_on_view(33, 98));
  EXPECT_FALSE(cell_on_view(32, 99));
  draw_cell(11, 33);
  // Without the section check this cell would land on screen row 0, and the next one on column 12,
  // both outside the map area.
  draw_cell(10, 33);
  draw_cell(11, 32);
  EXPECT_EQ(console_char_at(1, 13), '#');
  // Counting over the whole screen catches a stray symbol wherever it may have been written.
  const std::string screen = headless_screen_text();
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '#'), 1);
}

TEST_F(ViewTest, VisibilityIsAnyOfTheThreeLightFlags) {
  // CELL_ROOM records where a cell belongs and not whether it has been seen, so it gives no
  // visibility by itself.
  const uint8_t flags[] = {CELL_PERM_LIT, CELL_TEMP_LIT, CELL_REMEMBERED, CELL_ROOM, 0};
  const bool visible[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) {
    set_cell(3, 3, FEAT_DARK_FLOOR, flags[i]);
    EXPECT_EQ(cell_is_visible(3, 3), visible[i]) << "flags " << int(flags[i]);
  }
}

TEST_F(ViewTest, RoomLightStopsAtTheBlockEdge) {
  ASSERT_TRUE(choose_view(10, 30, true));
  // A dark room spanning blocks: rows 5..15, columns 20..50, walls included.
  for (int y = 5; y <= 15; ++y)
    for (int x = 20; x <= 50; ++x) {
      const bool wall = y == 5 || y == 15 || x == 20 || x == 50;
      set_cell(y, x, wall ? FEAT_GRANITE : FEAT_DARK_FLOOR, CELL_ROOM);
    }
  set_cell(8, 10, FEAT_CORRIDOR, 0);  // not a room cell
  set_cell(7, 25, FEAT_LIT_FLOOR, CELL_ROOM | CELL_PERM_LIT);
  // Lighting works on blocks of 11 rows by 33 columns. Cell (8, 25) lies in rows 0..10 and columns
  // 0..32, so a room that crosses a block edge is lit just in part by one call. Within the block,
  // dark floor turns into lit floor and walls gain permanent light.
  illuminate_room(8, 25);
  EXPECT_EQ(cave.grid[8][25].feature, FEAT_LIT_FLOOR);
  EXPECT_EQ(cave.grid[8][25].flags, CELL_ROOM | CELL_PERM_LIT);
  EXPECT_EQ(cave.grid[10][32].feature, FEAT_LIT_FLOOR) << "the block's last cell";
  EXPECT_EQ(cave.grid[5][20].feature, FEAT_GRANITE) << "walls keep their feature";
  EXPECT_TRUE(cave.grid[5][20].flags & CELL_PERM_LIT);
  EXPECT_EQ(cave.grid[11][25].feature, FEAT_DARK_FLOOR) << "row 11 is the next block";
  EXPECT_FALSE(cave.grid[11][25].flags & CELL_PERM_LIT);
  EXPECT_EQ(cave.grid[8][33].feature, FEAT_DARK_FLOOR) << "column 33 is the next block";
  EXPECT_FALSE(cave.grid[8][33].flags & CELL_PERM_LIT);
  EXPECT_EQ(cave.grid[8][10].flags, 0) << "corridors are not room";
  // No draw_map call has been made, so these symbols show that the cells are drawn as they are
  // lit.
  EXPECT_EQ(shown(8, 25), '.');
  EXPECT_EQ(shown(5, 20), '#');
  EXPECT_EQ(shown(8, 33), ' ');
  EXPECT_EQ(shown(11, 25), ' ');
}

TEST_F(ViewTest, LampLightsTheBlockAroundThePlayerAndNotesLandmarks) {
  ASSERT_TRUE(choose_view(10, 30, true));
  turn.player_has_light = 1;
  for (int y = 8; y <= 12; ++y)
    for (int x = 8; x <= 13; ++x) set_cell(y, x, FEAT_CORRIDOR, 0);
  set_cell(9, 9, FEAT_GRANITE, 0);
  set_cell(11, 9, FEAT_MAGMA, 0);
  put_object(9, 10, CAT_CLOSED_DOOR, '+');
  put_object(9, 11, CAT_HIDDEN_TRAP, '^');
  put_object(11, 10, CAT_GOLD, '$');
  put_object(11, 11, CAT_STORE_DOOR, '1');
  place_player(10, 10);
  // The same cell as start and end lays the lamp without a move, covering rows and columns 9..11.
  // Walls it touches gain permanent light and landmarks are remembered, so both outlast the lamp,
  // whereas plain floor is seen just while lit.
  shift_player_light(10, 10, 10, 10);
  EXPECT_TRUE(view.lamp_on);
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x) EXPECT_TRUE(cave.grid[y][x].flags & CELL_TEMP_LIT) << y << "," << x;
  EXPECT_FALSE(cave.grid[10][12].flags & CELL_TEMP_LIT);
  EXPECT_TRUE(cave.grid[9][9].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[11][9].flags & CELL_PERM_LIT);
  EXPECT_TRUE(cave.grid[9][10].flags & CELL_REMEMBERED);
  EXPECT_FALSE(cave.grid[9][11].flags & CELL_REMEMBERED) << "an unseen trap is not noted";
  EXPECT_FALSE(cave.grid[11][10].flags & CELL_REMEMBERED) << "gold is not a landmark";
  EXPECT_TRUE(cave.grid[11][11].flags & CELL_REMEMBERED);
  EXPECT_EQ(shown(10, 10), '@');
  EXPECT_EQ(shown(9, 10), '+');
  EXPECT_EQ(shown(11, 10), '$');

  // One step right: the lamp leaves column 9; walls stay lit, doors noted.
  cave.grid[10][10].monster_slot = 0;
  place_player(10, 11);
  // The lit block goes from columns 9..11 to 10..12, so column 9 alone goes dark. There the two
  // walls keep their symbol through the permanent flag, and the corridor between them turns blank.
  shift_player_light(10, 10, 10, 11);
  EXPECT_TRUE(view.lamp_on);
  for (int y = 9; y <= 11; ++y) {
    EXPECT_FALSE(cave.grid[y][9].flags & CELL_TEMP_LIT) << y;
    for (int x = 10; x <= 12; ++x) EXPECT_TRUE(cave.grid[y][x].flags & CELL_TEMP_LIT) << y << "," << x;
  }
  EXPECT_EQ(shown(9, 9), '#');
  EXPECT_EQ(shown(11, 9), '#');
  EXPECT_EQ(shown(10, 9), ' ') << "unlit corridor";
  EXPECT_EQ(shown(9, 10), '+') << "a noted door stays drawn";
  EXPECT_EQ(shown(11, 10), '$');
  EXPECT_EQ(shown(10, 10), '.');
  EXPECT_EQ(shown(10, 11), '@');
}

TEST_F(ViewTest, BlindnessPutsTheLampOut) {
  ASSERT_TRUE(choose_view(10, 30, true));
  turn.player_has_light = 1;
  for (int y = 8; y <= 12; ++y)
    for (int x = 8; x <= 13; ++x) set_cell(y, x, FEAT_CORRIDOR, 0);
  place_player(10, 10);
  shift_player_light(10, 10, 10, 10);
  ASSERT_TRUE(view.lamp_on);
  // The count alone is set here, while the symbol cases set the status bit. The shift must still
  // put out the old light, though it lays none at the new cell.
  player.condition.blind_count = 5;
  cave.grid[10][10].monster_slot = 0;
  place_player(10, 11);
  shift_player_light(10, 10, 10, 11);
  EXPECT_FALSE(view.lamp_on);
  // Covers the old and the new lamp block with a margin, so light left behind on either would be
  // found.
  for (int y = 8; y <= 12; ++y)
    for (int x = 8; x <= 13; ++x) EXPECT_FALSE(cave.grid[y][x].flags & CELL_TEMP_LIT) << y << "," << x;
  EXPECT_EQ(shown(10, 10), ' ');
  EXPECT_EQ(shown(10, 11), '@');
}

TEST_F(ViewTest, RunningWithoutSelfDisplayLeavesTheLampOut) {
  ASSERT_TRUE(choose_view(10, 30, true));
  turn.player_has_light = 1;
  for (int y = 8; y <= 12; ++y)
    for (int x = 8; x <= 13; ++x) set_cell(y, x, FEAT_CORRIDOR, 0);
  // Outside the first lamp block of columns 9..11, so the permanent light checked later has to
  // come from the step taken during the run.
  set_cell(9, 12, FEAT_GRANITE, 0);
  place_player(10, 10);
  shift_player_light(10, 10, 10, 10);
  ASSERT_TRUE(view.lamp_on);
  turn.running = 2;
  cave.grid[10][10].monster_slot = 0;
  place_player(10, 11);
  // With the run hiding the player, the old light goes out and no new light is laid, but walls
  // beside the new cell are still recorded. The player's cell then shows the unlit corridor, a
  // blank.
  shift_player_light(10, 10, 10, 11);
  EXPECT_FALSE(view.lamp_on);
  EXPECT_FALSE(cave.grid[10][12].flags & CELL_TEMP_LIT);
  EXPECT_TRUE(cave.grid[9][12].flags & CELL_PERM_LIT) << "walls are still seen";
  EXPECT_EQ(shown(10, 11), ' ') << "the player is not drawn while running";
  // The next step of the run lays no light either; stopping lays it again.
  shift_player_light(10, 11, 10, 11);
  EXPECT_FALSE(view.lamp_on);
  turn.running = 0;
  // No move is needed to get the light back; calling the shift in place once the run is over is
  // enough.
  shift_player_light(10, 11, 10, 11);
  EXPECT_TRUE(view.lamp_on);
  EXPECT_TRUE(cave.grid[10][12].flags & CELL_TEMP_LIT);
}

TEST_F(ViewTest, RefreshLightsTheRoomUnderfoot) {
  view.row = 0;
  view.col = 0;
  // The section is written by hand here, so the edges and offsets have to be derived from it
  // before anything is drawn or read.
  set_view_bounds();
  turn.player_has_light = 1;
  for (int y = 2; y <= 8; ++y)
    for (int x = 2; x <= 12; ++x) set_cell(y, x, FEAT_LIT_FLOOR, CELL_ROOM);
  place_player(5, 5);
  refresh_player_view();
  // The far corner of the room is well beyond the lamp's reach, so its light must come from the
  // room itself.
  EXPECT_TRUE(cave.grid[2][12].flags & CELL_PERM_LIT);
  EXPECT_EQ(shown(2, 12), '.');
  EXPECT_EQ(shown(5, 5), '@');
}

TEST_F(ViewTest, RefreshFromARoomDoorwayLightsTheRoomBeside) {
  view.row = 0;
  view.col = 0;
  set_view_bounds();
  for (int y = 2; y <= 8; ++y)
    for (int x = 2; x <= 12; ++x) set_cell(y, x, FEAT_LIT_FLOOR, CELL_ROOM);
  set_cell(5, 13, FEAT_CORRIDOR, CELL_ROOM);  // the doorway in the room's wall
  place_player(5, 13);
  // The doorway is corridor but carries the room flag, so the refresh has to find the room through
  // the cells next to the player.
  refresh_player_view();
  EXPECT_TRUE(cave.grid[8][2].flags & CELL_PERM_LIT);

  // Clears the light laid above, which would otherwise make the blind check fail. That check reads
  // a cell flag and not the screen, so the view need not be chosen again.
  reset_game_state();
  for (int y = 2; y <= 8; ++y)
    for (int x = 2; x <= 12; ++x) set_cell(y, x, FEAT_LIT_FLOOR, CELL_ROOM);
  place_player(5, 5);
  player.condition.blind_count = 1;
  refresh_player_view();
  EXPECT_FALSE(cave.grid[8][2].flags & CELL_PERM_LIT) << "a blind player lights nothing";
}

TEST_F(ViewTest, RefreshRedrawsWhenTheSectionChanges) {
  ASSERT_TRUE(choose_view(10, 30, true));
  for (int x = 25; x <= 40; ++x) set_cell(20, x, FEAT_LIT_FLOOR, CELL_PERM_LIT);
  place_player(20, 30);
  // The player at row 20 is past the margin of section 0, so the refresh moves to rows 11..32.
  // Column 25 lies outside the lamp's block, which means its dot comes from redrawing the whole
  // section.
  refresh_player_view();
  EXPECT_EQ(view.row, 1);
  EXPECT_EQ(shown(20, 25), '.');
  EXPECT_EQ(shown(20, 30), '@');
}

TEST_F(ViewTest, MoveMonsterMarkCarriesTheSlot) {
  put_creature(4, 4, FLOATING_EYE, true);
  const uint8_t slot = cave.grid[4][4].monster_slot;
  move_monster_mark(4, 4, 4, 5);
  EXPECT_EQ(cave.grid[4][4].monster_slot, 0);
  EXPECT_EQ(cave.grid[4][5].monster_slot, slot);
  // When both cells are the same, clearing the old one after writing the new one would erase the
  // mark, and the creature would vanish from the grid.
  move_monster_mark(4, 5, 4, 5);
  EXPECT_EQ(cave.grid[4][5].monster_slot, slot) << "staying in place keeps the mark";
  place_player(6, 6);
  // The player's slot travels through the same call, so it needs the same protection.
  move_monster_mark(6, 6, 6, 6);
  EXPECT_EQ(cave.grid[6][6].monster_slot, PLAYER_SLOT);
}

}  // namespace
