/*
 * Checks what a search of the nine cells around the player finds, how often it draws from the
 * random generator, and how steps and the search command bring one about. The fixture hides a trap
 * and a door beside the player. Tests either use a chance at the end of the scale or replay the
 * generator beforehand to work out which search must succeed. A replay uses up draws, so the
 * generator is put back to the same state before the real searches start.
 */
#include "actions/search.h"

#include <string>
#include <vector>

#include "actions/moving.h"
#include "objects/flavors.h"
#include "player/status.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/random.h"

namespace {

class SearchTest : public TurnLevelTest {
 protected:
  // The hidden things of the fixture: an arrow trap north-west of the
  // player and a locked secret door east of it.
  static constexpr int TRAP_ROW = START_ROW - 1;
  static constexpr int TRAP_COL = START_COL - 1;
  static constexpr int DOOR_ROW = START_ROW;
  static constexpr int DOOR_COL = START_COL + 1;
  // Their places among the nine cells searched, row by row.
  static constexpr int TRAP_PLACE = 0;
  // The place is (row offset + 1) * 3 + (column offset + 1): the door at offset (0, 1) gives 3 + 2
  // = 5, the trap at (-1, -1) gives 0.
  static constexpr int DOOR_PLACE = 5;

  void SetUp() override {
    TurnLevelTest::SetUp();
    put_trap(TRAP_ROW, TRAP_COL, 1);
    item_record& door = place_object(DOOR_ROW, DOOR_COL, KIND_SECRET_DOOR);
    // A lock value to recognise later: finding the door must not change it.
    door.special = 7;
    cave.grid[DOOR_ROW][DOOR_COL].feature = FEAT_BLOCKED;
    light_player_cell(true);
  }

  static void light_player_cell(bool lit) {
    uint8_t& flags = cave.grid[START_ROW][START_COL].flags;
    flags = static_cast<uint8_t>(lit ? flags | CELL_PERM_LIT : flags & ~CELL_PERM_LIT);
  }
  // A cell without an object has slot 0, so this is meaningful only where something lies.
  static const item_record& at(int y, int x) { return lists.floor_item_list[cave.grid[y][x].object_slot]; }
  static bool trap_found() { return at(TRAP_ROW, TRAP_COL).category == CAT_VISIBLE_TRAP; }
  static bool door_found() { return at(DOOR_ROW, DOOR_COL).category == CAT_CLOSED_DOOR; }

  // Replays the generator from a state: the first search (counting from
  // 1) whose draw for the given place among the nine is below the chance;
  // 0 when none of `searches` is.
  static int search_that_finds(uint32_t state, int place, int chance, int searches) {
    // rng_set_state(s - 1) restores the state that rng_get_state() reports as s, hence the
    // subtraction here and wherever a state is put back.
    rng_set_state(state - 1);
    for (int search = 1; search <= searches; ++search)
      for (int i = 0; i < 9; ++i) {
        const int draw = static_cast<int>(rng_next() % 100) + 1;
        // The draws for the other eight places are taken as well, because a search spends one on
        // each cell. The door, place 5, is thus decided by draw 6 in the first search and draw 15
        // in the second. The comparison is strict: a chance of 9 is met by draws 1 to 8.
        if (i == place && draw < chance) return search;
      }
    return 0;
  }
  // The earlier of two search numbers, 0 standing for never.
  static int first_of(int a, int b) {
    // A plain minimum would take the 0 for the earliest search; (0, 12) must give 12.
    if (a == 0) return b;
    if (b == 0) return a;
    return a < b ? a : b;
  }
};

// The replay in search_that_finds() holds only if this does. The row that deletes the trap and the
// door has to stay last, as the fixture is not rebuilt between rows.
TEST_F(SearchTest, EverySearchDrawsNineTimesWhateverLiesAround) {
  const struct {
    const char* what;
    int chance;
    bool emptied;
  } cases[] = {
      {"nothing can be found", 0, false},
      {"everything is found", 100, false},
      {"nothing is there", 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.emptied) {
      static_cast<void>(delete_floor_object(TRAP_ROW, TRAP_COL));
      static_cast<void>(delete_floor_object(DOOR_ROW, DOOR_COL));
    }
    rng_set_state(777);
    const uint32_t start = rng_get_state();
    for (int i = 0; i < 9; ++i) rng_next();
    const uint32_t after_nine = rng_get_state();
    rng_set_state(start - 1);
    search_around(player.row, player.col, c.chance);
    EXPECT_EQ(rng_get_state(), after_nine);
  }
}

TEST_F(SearchTest, ACertainSearchFindsTheTrapAndTheDoorInRowOrder) {
  term.message_pending = 0;
  const int16_t before = term.message_history_index;
  search_around(player.row, player.col, 100);
  ASSERT_EQ(messages_after(before), 2);
  // The history is a ring, so the index after the last entry wraps to 0.
  EXPECT_EQ(std::string(term.message_history[(before + 1) % MESSAGE_HISTORY_SIZE]), "You have found an arrow trap.");
  EXPECT_EQ(std::string(term.message_history[(before + 2) % MESSAGE_HISTORY_SIZE]), "You have found a secret door.");
  EXPECT_TRUE(trap_found());
  // The secret door becomes a closed door and keeps its lock.
  const item_record& door = at(DOOR_ROW, DOOR_COL);
  EXPECT_EQ(door.kind_index, KIND_CLOSED_DOOR);
  EXPECT_EQ(door.category, CAT_CLOSED_DOOR);
  EXPECT_EQ(door.symbol, '+');
  EXPECT_EQ(door.special, 7);
  EXPECT_EQ(cave.grid[DOOR_ROW][DOOR_COL].feature, FEAT_BLOCKED);
}

// Confusion, poor sight and hallucination each divide the chance by ten, dropping the remainder,
// and blindness and darkness together count once. Skill 250 with confusion and hallucination goes
// 250, 25, 2; skill 50 with every hindrance goes 50, 5, 0.
TEST_F(SearchTest, SearchesUntilFoundFollowTheChanceAndItsHindrances) {
  // skill, hindrances, and the chance a search then has (integer tenths).
  const struct {
    const char* what;
    int skill;
    bool confused, blind, dark, hallucinating;
    int chance;
  } cases[] = {
      {"clear sight", 25, false, false, false, false, 25},
      {"confused", 60, true, false, false, false, 6},
      {"in the dark", 90, false, false, true, false, 9},
      {"blind on a lit cell", 90, false, true, false, false, 9},
      {"blind in the dark: divided once", 90, false, true, true, false, 9},
      {"confused and hallucinating", 250, true, false, false, true, 2},
      {"every hindrance at skill 50", 50, true, true, true, true, 0},
  };
  // At 8 in 100, missing 200 times running has odds of about 6 in 100 million, so a find can be
  // demanded. At a chance of 2 only a draw of 1 succeeds, and about one series in eight would find
  // nothing.
  constexpr int SEARCHES = 200;
  for (const auto& c : cases) {
    for (uint32_t seed : {99u, 123456u}) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      // The framework sets up once per test, but each row and seed needs the trap and the door
      // hidden again.
      TearDown();
      SetUp();
      player.condition.confusion_count = c.confused ? 5 : 0;
      player.condition.blind_count = c.blind ? 5 : 0;
      player.condition.hallucination_count = c.hallucinating ? 5 : 0;
      light_player_cell(!c.dark);
      const int trap_search = search_that_finds(seed, TRAP_PLACE, c.chance, SEARCHES);
      const int door_search = search_that_finds(seed, DOOR_PLACE, c.chance, SEARCHES);
      rng_set_state(seed - 1);
      int trap_seen = 0;
      int door_seen = 0;
      for (int search = 1; search <= SEARCHES; ++search) {
        term.message_pending = 0;
        search_around(player.row, player.col, c.skill);
        if (!trap_seen && trap_found()) trap_seen = search;
        if (!door_seen && door_found()) door_seen = search;
      }
      // A hallucinating player's view draws when a find is drawn again, so
      // only the first find follows the replay there.
      EXPECT_EQ(first_of(trap_seen, door_seen), first_of(trap_search, door_search));
      if (!c.hallucinating) {
        EXPECT_EQ(trap_seen, trap_search);
        EXPECT_EQ(door_seen, door_search);
      }
      if (c.chance == 0) {
        EXPECT_EQ(trap_seen, 0);
        EXPECT_EQ(door_seen, 0);
      } else if (c.chance >= 9) {
        EXPECT_GT(trap_seen, 0);  // 200 tries at 8 in 100 or better
        EXPECT_GT(door_seen, 0);
      }
    }
  }
}

// A lock alone is no trap: the second chest, which has only that, must give no message and stay
// unidentified. The fixture's trap and door are removed so that each message counted comes from a
// chest. The first search identifies the trapped chest, which is why the second one words its
// message differently.
TEST_F(SearchTest, ATrappedChestIsDiscoveredOnceAndRecognisedAfter) {
  item_record& chest = place_object(START_ROW + 1, START_COL, kind_named("& Small iron chest", CAT_CHEST));
  chest.flags = CHEST_LOCKED | CHEST_GAS;
  item_record& plain = place_object(START_ROW + 1, START_COL + 1, kind_named("& Small iron chest", CAT_CHEST));
  plain.flags = CHEST_LOCKED;
  static_cast<void>(delete_floor_object(TRAP_ROW, TRAP_COL));
  static_cast<void>(delete_floor_object(DOOR_ROW, DOOR_COL));
  term.message_pending = 0;
  int16_t before = term.message_history_index;
  search_around(player.row, player.col, 100);
  ASSERT_EQ(messages_after(before), 1);
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]), "You have discovered a trap on the chest!");
  EXPECT_TRUE(is_identified(at(START_ROW + 1, START_COL)));
  EXPECT_FALSE(is_identified(at(START_ROW + 1, START_COL + 1)));

  term.message_pending = 0;
  before = term.message_history_index;
  search_around(player.row, player.col, 100);
  ASSERT_EQ(messages_after(before), 1);
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]), "The chest is trapped!");
}

TEST_F(SearchTest, AFindEndsARun) {
  turn.running = 4;
  search_around(player.row, player.col, 100);
  EXPECT_EQ(turn.running, 0);
}

// The player starts one row below the usual cell and steps north onto it, which brings both the
// trap and the door within reach. In the second row the frequency of 10000 makes a search by
// chance unlikely, so the find speaks for the searching mode.
TEST_F(SearchTest, StepsSearchByFrequencyOrInSearchingMode) {
  // A step next to the trap and door with skill 100: whether they are
  // found says whether the step searched.
  const struct {
    const char* what;
    int16_t frequency;
    bool searching_mode;
    bool searched;
  } cases[] = {
      {"frequency below 2 searches every step", 1, false, true},
      {"searching mode searches every step", 10000, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    place_player(START_ROW + 1, START_COL);
    player.record.search_skill = 100;
    player.record.search_frequency = c.frequency;
    if (c.searching_mode) search_mode_on();
    // The step ends here, and in the dark the chance would fall from 100 to 10.
    cave.grid[START_ROW][START_COL].flags |= CELL_PERM_LIT;
    move_player(8, true);
    EXPECT_EQ(trap_found(), c.searched);
    EXPECT_EQ(door_found(), c.searched);
  }
}

// Without a find the count runs out after three turns, and the turn that meets the end of the
// input makes four. With a find the first search ends the repetition, so one turn and the last
// make two.
TEST_F(SearchTest, TheSearchCommandSearchesWithTheSkillAndRepeatsByItsCount) {
  const struct {
    const char* what;
    int16_t skill;
    bool found;
    const char* keys;
    int32_t turns;  // with the turn that met the end of the input
  } cases[] = {
      {"nothing found: three searches", 0, false, "#3s", 4},
      // The space answers the -more- between the two finds; a find ends
      // the repetition.
      {"the first search finds both", 100, true, "#3s ", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    enter_level();
    player.record.search_skill = c.skill;
    headless_set_keys(c.keys);
    play_level();
    EXPECT_EQ(trap_found(), c.found);
    EXPECT_EQ(door_found(), c.found);
    EXPECT_EQ(game.turn, c.turns);
  }
}

}  // namespace
