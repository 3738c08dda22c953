/*
 * Plays the look command with scripted keys in a lit hall and compares the lines it shows, in
 * order, with those expected. A hook run at key reads stores the whole screen, and look() cuts the
 * top line out of these captures and adds the final message. A finding waits for a key, so the key
 * string must hold the direction followed by an answer for each expected pause. The captures are
 * shared by the hook and look(), which empties them before it starts.
 */
#include "actions/look.h"

#include <string>
#include <vector>

#include "creatures/memory.h"
#include "objects/naming.h"
#include "player/options.h"
#include "player/turn_fixture.h"

namespace {

constexpr uint16_t KOBOLD = 16;

// The lit hall of the turn fixture, its walls lit too, the player in it.
class LookTest : public TurnLevelTest {
 protected:
  // The base set-up comes first because it builds the hall whose cells are lit here. The loops
  // reach one cell past the hall on all sides to take in its walls.
  void SetUp() override {
    TurnLevelTest::SetUp();
    for (int y = HALL_TOP - 1; y <= HALL_BOTTOM + 1; ++y)
      for (int x = HALL_LEFT - 1; x <= HALL_RIGHT + 1; ++x) cave.grid[y][x].flags |= CELL_PERM_LIT;
    screens.clear();
    headless_set_key_hook([] { screens.push_back(headless_screen_text()); });
  }
  void TearDown() override {
    // The hook goes before the base tears down, so that no later key read adds to the captures.
    headless_set_key_hook(nullptr);
    TurnLevelTest::TearDown();
  }

  // A visible kobold, dx columns and dy rows from the player.
  static int16_t kobold_at(int dy, int dx) {
    // Rows come before columns in the arguments, and negative values mean north and west. The last
    // argument makes the monster visible.
    const int16_t slot = place_monster(START_ROW + dy, START_COL + dx, KOBOLD, true);
    return slot;
  }
  // Clears the cell's mark and lowers the top of the list by one, so it is right only for the
  // monster placed last.
  static void remove_monster(int16_t slot) {
    const monster_record& m = lists.monster_list[slot];
    cave.grid[m.row][m.column].monster_slot = 0;
    --lists.monster_top;
  }
  // Built with the game's own naming code, so the expected line follows that code rather than a
  // copy of its wording.
  static std::string dagger_name() {
    char text[OBJDES_SIZE];
    item_record dagger;
    make_item(dagger, kind_named("& Dagger (Stiletto)", CAT_SWORD));
    objdes(text, dagger, 1);
    return text;
  }

  // Looks with the keys; returns the top line at every key read after the
  // direction, and the final message.
  std::vector<std::string> look(const char* keys) {
    screens.clear();
    // Marks the last message as read, so a leftover from an earlier look cannot ask for a pause
    // and eat one of the keys.
    term.message_pending = 0;
    headless_set_keys(keys);
    look_command();
    std::vector<std::string> lines;
    // Capture 0 was taken while the command waited for its direction, so the findings start at 1.
    // With nothing found, the result is the final message alone.
    for (std::size_t i = 1; i < screens.size(); ++i) {
      // The screen text runs row after row, so its first SCREEN_COLS characters are the top line;
      // the padding blanks are then trimmed.
      std::string s = screens[i].substr(0, SCREEN_COLS);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      lines.push_back(s);
    }
    lines.push_back(last_message());
    return lines;
  }

  // Static because the hook captures nothing and can reach no member of a fixture object.
  static inline std::vector<std::string> screens;
};

TEST_F(LookTest, FindingsComeInOrderOfTheConeThenTheVeins) {
  kobold_at(0, 3);
  place_object(START_ROW + 1, START_COL + 5, kind_named("& Dagger (Stiletto)", CAT_SWORD));
  cave.grid[START_ROW][START_COL + 8].feature = FEAT_MAGMA;
  opt.highlight_seams = 1;
  const std::vector<std::string> findings = {
      "You see a Kobold. [(r)ecall]",
      "You see " + dagger_name() + " ---pause---",
      "You see some dark rock ---pause---",
  };
  // Direction 6 is east and 5 looks all around. The three spaces answer the three pauses; the
  // closing line differs with the direction.
  const struct {
    const char* keys;
    const char* last;
  } cases[] = {{"6   ", "That's all you see in that direction."}, {"5   ", "That's all you see."}};
  for (const auto& c : cases) {
    std::vector<std::string> want = findings;
    want.push_back(c.last);
    EXPECT_EQ(look(c.keys), want) << c.keys;
  }

  // Without the highlight there is no second pass.
  opt.highlight_seams = 0;
  EXPECT_EQ(look("6  "), (std::vector<std::string>{findings[0], findings[1], "That's all you see in that direction."}));
}

// The dagger lies in view but is never mentioned, since the escape ends the search at the kobold.
TEST_F(LookTest, EscapeAtTheFirstPauseAbortsTheLook) {
  kobold_at(0, 3);
  place_object(START_ROW + 1, START_COL + 5, kind_named("& Dagger (Stiletto)", CAT_SWORD));
  EXPECT_EQ(look("6\x1b"), (std::vector<std::string>{"You see a Kobold. [(r)ecall]", "--Aborting look--"}));
}

TEST_F(LookTest, RecallIsOfferedForAMonsterAndItsKeyIsTheAnswer) {
  kobold_at(0, 3);
  // The r answers the kobold's own pause and brings up the recall, and the space closes it. That
  // makes two captures after the direction, plus the final message.
  const std::vector<std::string> seen = look("6r ");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "The Kobold:");
  EXPECT_EQ(seen[2], "That's all you see in that direction.");
  // ESC at the recall's pause aborts the look.
  EXPECT_EQ(look("6r\x1b").back(), "--Aborting look--");
}

TEST_F(LookTest, NothingOfInterest) {
  // Not reported: a hidden trap, an object on an unlit cell, granite alone.
  place_object(START_ROW, START_COL + 2, KIND_FIRST_TRAP).category = CAT_HIDDEN_TRAP;
  // No light flag is left on this cell, so the dagger placed there lies in the dark.
  cave.grid[START_ROW + 1][START_COL + 3].flags = 0;
  place_object(START_ROW + 1, START_COL + 3, kind_named("& Dagger (Stiletto)", CAT_SWORD));
  opt.highlight_seams = 1;
  // One key is enough: without a finding there is no pause to answer.
  EXPECT_EQ(look("6"), (std::vector<std::string>{"You see nothing of interest in that direction."}));
  EXPECT_EQ(look("5"), (std::vector<std::string>{"You see nothing of interest."}));
}

TEST_F(LookTest, AMonsterInAWallIsNamedThenTheWall) {
  // The offset works out to the column of the hall's left wall, one cell west of its floor.
  kobold_at(0, HALL_LEFT - 1 - START_COL);
  cave.grid[START_ROW][HALL_LEFT - 1].feature = FEAT_GRANITE;
  EXPECT_EQ(look("4  "), (std::vector<std::string>{"You see a Kobold. [(r)ecall]", "It is on a granite wall ---pause---",
                                                    "That's all you see in that direction."}));
}

// A straight cone spreads half as far sideways as it reaches forward: at 6 columns, 3 rows off is
// in and 4 is out. A diagonal one starts on that same line, so for 9 a cell 2 up and 4 across is
// seen by both, while 1 up and 4 across is not. Sight ends after 20 cells.
TEST_F(LookTest, TheConeOfEachDirection) {
  const struct {
    const char* keys;
    int dy, dx;
    bool found;
  // clang-format off
  } cases[] = {
      {"6 ", 0, 3, true},   {"4 ", 0, 3, false},  {"6 ", 1, 6, true},   {"6 ", 3, 6, true},
      {"6 ", 4, 6, false},  {"9 ", -2, 2, true},  {"9 ", 0, 3, false},  {"9 ", -2, 4, true},
      {"9 ", -1, 4, false}, {"1 ", 2, -2, true},  {"3 ", 2, 2, true},   {"7 ", -2, -2, true},
      {"8 ", -4, 0, true},  {"2 ", 4, 0, true},   {"2 ", -4, 0, false}, {"5 ", -3, -4, true},
      {"6 ", 0, 21, false}, {"6 ", 0, 20, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    const int16_t slot = kobold_at(c.dy, c.dx);
    // The front line is the kobold if it was found and the closing message if not; look() returns
    // at least that one line.
    const bool found = look(c.keys).front() == "You see a Kobold. [(r)ecall]";
    EXPECT_EQ(found, c.found) << c.keys << " at " << c.dy << ", " << c.dx;
    // Taken away so that the next row has a single monster to find.
    remove_monster(slot);
  }
}

TEST_F(LookTest, ABlindOrDreamingPlayerCannotLook) {
  player.condition.blind_count = 3;
  EXPECT_EQ(look("6"), (std::vector<std::string>{"You can't see a damn thing!"}));
  // Cured first, so that the second refusal can only come from the dreaming.
  player.condition.blind_count = 0;
  player.condition.hallucination_count = 3;
  EXPECT_EQ(look("6"), (std::vector<std::string>{"You can't believe what you are seeing! It's like a dream!"}));
}

TEST_F(LookTest, NothingOffTheLevelIsRead) {
  // The town takes the grid's top-left corner; the shown section is pushed
  // past its bottom, where the grid holds a lit floor and a seen monster
  // that are no part of the level.
  cave.level_rows = TOWN_ROWS;
  cave.level_cols = TOWN_COLS;
  view.row = 1;
  set_view_bounds();
  // Three rows inside the level and three beyond it get the same lit floor, so the floor itself
  // gives no hint of the edge.
  for (int y = TOWN_ROWS - 3; y < TOWN_ROWS + 3; ++y)
    for (int x = 5; x < 15; ++x) cave.grid[y][x] = cave_cell{0, 0, FEAT_LIT_FLOOR, CELL_PERM_LIT};
  place_player(TOWN_ROWS - 2, 10);
  // Three rows due south of the player and marked visible, so it is near enough and in line. Only
  // the level's bounds can keep it out of the findings.
  place_monster(TOWN_ROWS + 1, 10, KOBOLD, true);
  EXPECT_EQ(look("2"), (std::vector<std::string>{"You see nothing of interest in that direction."}));
  EXPECT_EQ(look("5"), (std::vector<std::string>{"You see nothing of interest."}));
}

}  // namespace
