/*
 * Draws small levels as text, lets the player run across them and compares where the run ends, how
 * many steps it took and which messages it gave. lay() turns a drawing into cells, objects and
 * monsters and remembers the cell marked 'S'; run() then plays the run out and records the cells
 * passed in path, from which steps() counts. The map must therefore be laid before the run, with
 * options and blindness set in between. The last test leaves run() aside and sends keys through
 * play_level() instead.
 */
#include "actions/running.h"

#include <string>
#include <utility>
#include <vector>

#include "creatures/monster_turns.h"
#include "data/creatures.h"
#include "objects/inventory.h"
#include "player/options.h"
#include "player/turn.h"
#include "player/turn_fixture.h"

namespace {

constexpr int EAST = 6;
constexpr int WEST = 4;

// A map for running, drawn from its top-left corner at (1, 1) of the level.
//   #  granite the lamp has shown      .  floor
//   @  the player, on floor            S  where the run must end, on floor
//   o  a dagger on the floor           '  an open door
//   +  a closed door                   s  a secret door in the wall
//   ^  a hidden trap                   m  a monster on lit floor, not yet seen
struct run_case {
  const char* name;
  std::vector<std::string> map;
  int direction;
  bool cut_corners;
  bool examine_corners;
  bool through_doors;
  int steps;  // steps the run makes, worked out by hand
};

class RunningTest : public TurnLevelTest {
 protected:
  // Cell (r, c) of a drawing lands at (TOP + r, LEFT + c), so an '@' in the second row and second
  // column stands at (2, 2).
  static constexpr int TOP = 1;
  static constexpr int LEFT = 1;

  int stop_row = -1;
  int stop_col = -1;
  std::vector<std::pair<int, int>> path;

  void SetUp() override {
    TurnLevelTest::SetUp();
    turn.player_has_light = 1;
    pack.inventory[SLOT_LIGHT].special = 1000;
  }

  // Takes the first kind after 0 that lacks MOVE_INVISIBLE, so that the monster drawn as 'm' can
  // come into view; falls back to kind 1 if there is none.
  static uint16_t visible_kind() {
    for (uint16_t kind = 1; kind < CREATURE_KIND_COUNT; ++kind)
      if (!(creature_table[kind].move_flags & MOVE_INVISIBLE)) return kind;
    return 1;
  }

  void lay(const std::vector<std::string>& map) {
    // Replacing whole cells also drops the object and monster slots of the map before, which must
    // not outlive the lists emptied next. Tests that lay several maps in turn depend on this.
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) cave.grid[y][x] = cave_cell{0, 0, FEAT_GRANITE, CELL_PERM_LIT};
    clear_level_lists();
    player.row = -1;
    for (int r = 0; r < static_cast<int>(map.size()); ++r) {
      for (int c = 0; c < static_cast<int>(map[r].size()); ++c) {
        const int y = TOP + r, x = LEFT + c;
        cave_cell& cell = cave.grid[y][x];
        const char ch = map[r][c];
        if (ch == '#') continue;
        cell = cave_cell{0, 0, FEAT_CORRIDOR, 0};
        switch (ch) {
          case '@': place_player(y, x); break;
          case 'S': stop_row = y; stop_col = x; break;
          case 'o': place_object(y, x, dagger()); break;
          case '\'': place_object(y, x, KIND_OPEN_DOOR); break;
          case '+':
            cell.feature = FEAT_BLOCKED;
            cell.flags = CELL_PERM_LIT;
            place_object(y, x, KIND_CLOSED_DOOR);
            break;
          case 's':
            cell.feature = FEAT_BLOCKED;
            cell.flags = CELL_PERM_LIT;
            place_object(y, x, KIND_SECRET_DOOR);
            break;
          case '^': place_object(y, x, KIND_FIRST_TRAP).category = CAT_HIDDEN_TRAP; break;
          case 'm':
            cell.flags = CELL_PERM_LIT;
            place_monster(y, x, visible_kind(), false);
            break;
          default: break;
        }
      }
    }
    choose_view(player.row, player.col, true);
  }

  uint16_t dagger() { return kind_named("& Dagger (Stiletto)", CAT_SWORD); }

  // Starts the run and plays it out as the turn loop does: after every step
  // the monsters' visibility is brought up to date.
  void run(int direction) {
    path.clear();
    auto note = [this] {
      // A pass that leaves the player where he was must not count as a step.
      if (path.empty() || path.back() != std::make_pair<int, int>(player.row, player.col))
        path.emplace_back(player.row, player.col);
    };
    note();
    run_start(direction);
    monster_pass(false);
    note();
    // Bounds the loop, so that a run that never stops fails the check below instead of hanging the
    // tests.
    for (int guard = 0; turn.running != 0 && guard < 1000; ++guard) {
      run_step();
      monster_pass(false);
      note();
    }
    // A fatal failure returns from run() only; the calling test still goes on to its own checks.
    ASSERT_EQ(turn.running, 0) << "the run never ended";
  }
  // path begins with the starting cell, which is no step: the straight corridor leaves seven cells
  // and so six steps. Call it only after run().
  int steps() const { return static_cast<int>(path.size()) - 1; }
};

// Each row can be traced on its drawing. In the bend the player starts in column 1 of the drawing
// and the passage turns down in column 4: going round takes three steps east and three down, six
// in all, while cutting the corner takes two east, one diagonally and two down, five. The T
// junction ends one cell short of the crossing passage.
TEST_F(RunningTest, FixtureMapsStopWhereTheRulesSay) {
  // clang-format off
  const run_case cases[] = {
      {"straight corridor", {"#########", "#@.....S#", "#########"}, EAST, true, true, false, 6},
      {"bend, cutting the corner",
       {"#######", "#@...##", "####.##", "####.##", "####S##", "#######"}, EAST, true, true, false, 5},
      {"bend, going round the corner",
       {"#######", "#@...##", "####.##", "####.##", "####S##", "#######"}, EAST, false, true, false, 6},
      {"T junction", {"#######.#", "#@....S.#", "#######.#"}, EAST, true, true, false, 5},
      {"room entrance",
       {"##########", "#####....#", "#@..S....#", "#####....#", "##########"}, EAST, true, true, false, 3},
      {"open room, far wall",
       {"##########", "#........#", "#.@.....S#", "#........#", "##########"}, EAST, true, true, false, 6},
      {"open room, opening in the wall beside",
       {"####.#####", "#@.S.....#", "#........#", "##########"}, EAST, true, true, false, 2},
      {"open door ahead", {"#########", "#@..S'..#", "#########"}, EAST, true, true, false, 3},
      {"open door, running through doors", {"#########", "#@...'.S#", "#########"}, EAST, true, true, true, 6},
      {"closed door, running through doors", {"#########", "#@..S+..#", "#########"}, EAST, true, true, true, 3},
      {"object ahead", {"#########", "#@..So..#", "#########"}, EAST, true, true, false, 3},
      {"secret door in the side wall", {"####s####", "#@.....S#", "#########"}, EAST, true, true, false, 6},
      {"monster coming into view round a bend",
       {"#######", "#@..S##", "####.##", "####.##", "####.##", "####m##", "#######"}, EAST, false, true, false,
       3},
  };
  // clang-format on
  for (const run_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that a drawing without an 'S' cannot pass on the goal of the row before.
    stop_row = stop_col = -1;
    lay(c.map);
    opt.cut_corners = c.cut_corners;
    opt.examine_corners = c.examine_corners;
    opt.run_through_doors = c.through_doors;
    run(c.direction);
    EXPECT_EQ(player.row, stop_row);
    EXPECT_EQ(player.col, stop_col);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(cave.grid[player.row][player.col].monster_slot, PLAYER_SLOT);
  }
}

// Only the approach is checked: the trap lies three steps east of the start, so path[3] must be
// its cell. What follows once it is entered is left open.
TEST_F(RunningTest, AHiddenTrapDoesNotStopTheRunBeforeIt) {
  lay({"#########", "#@..^..#", "#########"});
  run(EAST);
  ASSERT_GE(steps(), 3);
  EXPECT_EQ(path[3], std::make_pair(TOP + 1, LEFT + 4));
}

// The passage turns down at the 'S', where the sighted runs of the table follow the bend. A blind
// player keeps going east until the wall stops him there.
TEST_F(RunningTest, ABlindPlayerRunsStraightWithoutLooking) {
  lay({"#######", "#@..S##", "####.##", "####.##", "#######"});
  player.condition.blind_count = 5;
  run(EAST);
  EXPECT_EQ(player.row, stop_row);
  EXPECT_EQ(player.col, stop_col);
}

// The corridor offers 150 free cells, so an end after 101 steps comes from the run's own limit and
// not from a wall.
TEST_F(RunningTest, ARunCatchesItsBreathAfterOneHundredAndOneSteps) {
  std::string corridor = "#@" + std::string(150, '.') + "#";
  lay({std::string(corridor.size(), '#'), corridor, std::string(corridor.size(), '#')});
  const int16_t before = term.message_history_index;
  run(EAST);
  EXPECT_EQ(steps(), 101);
  EXPECT_EQ(player.col, LEFT + 1 + 101);
  EXPECT_EQ(messages_after(before), 1);
  EXPECT_EQ(last_message(), "You stop running to catch your breath.");
}

TEST_F(RunningTest, TheEdgeOfTheLevelEndsARunAtOnce) {
  lay({"#"});
  // Open floor up to the level's last column, with nothing beyond it.
  for (int x = cave.level_cols - 12; x < cave.level_cols; ++x) cave.grid[0][x] = cave_cell{0, 0, FEAT_CORRIDOR, 0};
  place_player(0, cave.level_cols - 12);
  choose_view(player.row, player.col, true);
  const int16_t before = term.message_history_index;
  run(EAST);
  EXPECT_EQ(player.row, 0);
  EXPECT_EQ(player.col, cave.level_cols - 1);
  EXPECT_EQ(steps(), 11);
  EXPECT_EQ(messages_after(before), 0);

  // Starting off the level does nothing and takes no time.
  turn.free_turn = 0;
  run_start(EAST);
  EXPECT_EQ(turn.running, 0);
  EXPECT_EQ(turn.free_turn, 1);
  EXPECT_EQ(player.col, cave.level_cols - 1);
}

// The cell to the east is open, so only the wall to the west can account for the refusal.
TEST_F(RunningTest, StartingIntoAWallTakesNoTime) {
  lay({"###", "#@.", "###"});
  turn.free_turn = 0;
  run(WEST);
  EXPECT_EQ(steps(), 0);
  EXPECT_EQ(turn.free_turn, 1);
}

// The run keys through the turn loop: a count limits the run, in both key
// sets.
TEST_F(RunningTest, ARepeatCountLimitsTheRun) {
  // Six free cells lie ahead, so a run without a count covers six and the counts 3 and 2 must end
  // it early. One key set takes the count straight before "L"; the other takes "#" and the count,
  // then "." and the direction.
  const struct {
    bool roguelike;
    const char* keys;
    int steps;
  } cases[] = {
      {true, "3L", 3},
      {true, "L", 6},
      {false, "#2.6", 2},
      {false, ".6", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    lay({"#########", "#@......#", "#########"});
    const int start = player.col;
    game.roguelike_keys = c.roguelike;
    term.repeat_count = 0;
    term.input_eof_count = 0;
    enter_level();
    headless_set_keys(c.keys);
    play_level();
    EXPECT_EQ(player.col - start, c.steps);
    EXPECT_EQ(turn.running, 0);
  }
}

}  // namespace
