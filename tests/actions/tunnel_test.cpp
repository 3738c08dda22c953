/*
 * Digs with tunnel_command and dig_through and checks the message, the cell and the turn flag that
 * come back. The helpers work on one cell, just east of the player's start: a test fills it with
 * rock, rubble, a door or a monster, puts a weapon in the pack, tunnels and reads the shared cave,
 * turn and term state. The test of tools against terrains foretells the attempt that succeeds by
 * replaying the random generator, so it depends on how many numbers the digging code draws. Tests
 * that loop over cases rebuild the level with fresh, because the cave, pack and generator would
 * otherwise carry over.
 */
#include "actions/tunnel.h"

#include <string>
#include <vector>

#include "data/creatures.h"
#include "objects/inventory.h"
#include "player/turn.h"
#include "player/turn_fixture.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/random.h"

namespace {

constexpr int EAST = 6;

class TunnelTest : public TurnLevelTest {
 protected:
  static constexpr int WALL_COL = START_COL + 1;

  // Runs the fixture's own teardown and setup again in mid-test, so the next case starts without
  // the weapon, objects and dug cells of the last one.
  void fresh(uint32_t seed) {
    TearDown();
    SetUp();
    rng_set_state(seed - 1);  // the generator now stands at seed
  }

  static void wield(const char* name, uint8_t category) {
    make_item(pack.inventory[SLOT_WEAPON], kind_named(name, category));
  }
  static cave_cell& east() { return cave.grid[START_ROW][WALL_COL]; }
  static std::string last() { return last_message(); }
  // The flag is cleared before every command, so a 1 read afterwards was set by this command and
  // not by an earlier one.
  static void tunnel_east() {
    turn.free_turn = 0;
    term.message_pending = 0;
    tunnel_command(EAST);
  }
};

enum class tool { hands, dagger, pick, heavy_pick };
// The order matters: the values index the grounds table in the test below, so a new terrain needs
// its row at the same place.
enum class terrain { granite, magma, quartz, rubble };

// Replays the generator from a state: the attempt (counting from 1) at
// which the draw of 1..die beats the difficulty, or 0 within `attempts`.
// Rock: power > least + draw. Rubble: draw of 1..180 < power.
int attempt_that_digs(uint32_t state, int power, int least, int die, bool rubble, int attempts) {
  // Uses the same "one less" convention as fresh, so replay and real digging begin from the same
  // state. They stay in step only while each failed attempt takes exactly one number from the
  // generator.
  rng_set_state(state - 1);
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    // Granite with power 185 needs 185 > 80 + draw, so draws of 1 to 104 out of 1200 get through.
    // Power 7 can never pass 80 + 1, whatever the seed.
    const int draw = static_cast<int>(rng_next() % static_cast<uint32_t>(die)) + 1;
    if (rubble ? draw < power : power > least + draw) return attempt;
  }
  return 0;
}

TEST_F(TunnelTest, TurnsToDigThroughEachTerrainWithEachTool) {
  // Strength 10. The dagger (1d5) digs with (10 + 5) / 2 = 7; the pick of
  // power 3 with 10 + 150 + 25 = 185; any weapon too heavy digs with 0.
  const struct {
    terrain ground;
    tool held;
    int power;     // worked out above; -1 for bare hands
    bool gets_through;
  // clang-format off
  } cases[] = {
      {terrain::granite, tool::hands, -1, false},  {terrain::magma, tool::hands, -1, false},
      {terrain::quartz, tool::hands, -1, false},   {terrain::rubble, tool::hands, -1, false},
      {terrain::granite, tool::dagger, 7, false},  {terrain::magma, tool::dagger, 7, false},
      {terrain::quartz, tool::dagger, 7, false},   {terrain::rubble, tool::dagger, 7, true},
      {terrain::granite, tool::pick, 185, true},   {terrain::magma, tool::pick, 185, true},
      {terrain::quartz, tool::pick, 185, true},    {terrain::rubble, tool::pick, 185, true},
      {terrain::granite, tool::heavy_pick, 0, false}, {terrain::magma, tool::heavy_pick, 0, false},
      {terrain::rubble, tool::heavy_pick, 0, false},
  };
  // clang-format on
  const struct {
    uint8_t feature;
    // The difficulty of rock runs from least + 1 to least + die, for example 11 to 610 for magma.
    // Rubble leaves least unused, since its comparison takes the draw alone.
    int least, die;
    const char* failure;
  } grounds[] = {
      {FEAT_GRANITE, 80, 1200, "You tunnel into the granite wall."},
      {FEAT_MAGMA, 10, 600, "You tunnel into the magma intrusion."},
      {FEAT_QUARTZ, 10, 400, "You tunnel into the quartz vein."},
      {FEAT_BLOCKED, 0, 180, "You dig in the rubble."},
  };
  // Enough for the slowest pairs that can succeed: the dagger clears rubble on draws 1 to 6 of
  // 180, about one try in 30, and the pick cuts granite about one try in 12.
  constexpr int ATTEMPTS = 600;
  for (const auto& c : cases) {
    const auto& g = grounds[static_cast<int>(c.ground)];
    const bool rubble = c.ground == terrain::rubble;
    for (uint32_t seed : {1234u, 77777u}) {
      SCOPED_TRACE("ground " + std::to_string(static_cast<int>(c.ground)) + ", tool " +
                   std::to_string(static_cast<int>(c.held)) + ", seed " + std::to_string(seed));
      fresh(seed);
      east().feature = g.feature;
      if (rubble) place_object(START_ROW, WALL_COL, KIND_RUBBLE);
      if (c.held == tool::dagger) wield("& Dagger (Main Gauche)", CAT_SWORD);
      if (c.held == tool::pick || c.held == tool::heavy_pick) wield("& Dwarven Pick", CAT_DIGGER);
      pack.heavy_weapon = c.held == tool::heavy_pick;
      const int expected =
          c.held == tool::hands ? 0 : attempt_that_digs(seed, c.power, g.least, g.die, rubble, ATTEMPTS);
      // Checks the table against the replay first, so a seed that happens to miss within the limit
      // shows up here and not as a digging error.
      EXPECT_EQ(expected != 0, c.gets_through);
      // The replay has moved the generator on, so it is put back to where fresh left it before the
      // real digging starts.
      rng_set_state(seed - 1);
      int dug = 0;
      for (int attempt = 1; attempt <= ATTEMPTS && dug == 0; ++attempt) {
        tunnel_east();
        EXPECT_EQ(turn.free_turn, 0);
        // Rubble is an object lying on a blocked cell, so success means that the slot is empty or
        // holds something other than rubble. For rock it is the cell's feature that drops below
        // FEAT_GRANITE.
        if (rubble ? east().object_slot == 0 || lists.floor_item_list[east().object_slot].category != CAT_RUBBLE
                   : east().feature < FEAT_GRANITE)
          dug = attempt;
        else if (c.held == tool::hands)
          ASSERT_EQ(last(), "You dig with your hands, making no progress.");
        else
          ASSERT_EQ(last(), g.failure);
      }
      EXPECT_EQ(dug, expected);
      if (dug != 0) {
        EXPECT_EQ(east().feature, FEAT_CORRIDOR);
        if (!rubble) {
          EXPECT_EQ(last(), "You have finished the tunnel.");
        }
      }
    }
  }
}

TEST_F(TunnelTest, TreasureInAVeinIsFoundWhenTheVeinIsDugOpen) {
  wield("& Dwarven Pick", CAT_DIGGER);
  player.stat_use[STAT_STR] = 118;  // power 118 + 175 = 293 against 11..410
  east().feature = FEAT_QUARTZ;
  east().flags |= CELL_TEMP_LIT;
  put_gold(START_ROW, WALL_COL);
  int attempts = 0;
  // With power 293 a draw of 1 to 282 out of 400 opens the vein, so the limit of 100 only keeps a
  // broken dig from looping for ever.
  while (east().feature == FEAT_QUARTZ && attempts < 100) {
    ++attempts;
    tunnel_east();
  }
  ASSERT_EQ(east().feature, FEAT_CORRIDOR);
  EXPECT_EQ(last(), "You have finished the tunnel.");
  // The history is a ring. Adding its size before taking one away keeps the index from going
  // negative when the newest message sits in slot 0.
  const int16_t previous = static_cast<int16_t>((term.message_history_index + MESSAGE_HISTORY_SIZE - 1) % MESSAGE_HISTORY_SIZE);
  EXPECT_EQ(std::string(term.message_history[previous]), "You have found something!");
  ASSERT_NE(east().object_slot, 0);
  EXPECT_EQ(lists.floor_item_list[east().object_slot].category, CAT_GOLD);
}

TEST_F(TunnelTest, RefusalsAreWordForWordAndOnlyTheEmptyOnesAreFree) {
  const struct {
    const char* what;
    uint8_t feature;
    uint16_t kind;  // KIND_NOTHING for none
    bool armed;
    const char* text;
    // The expected turn.free_turn: 1 where the refusal costs the player nothing, 0 where the turn
    // is spent, as it is on permanent rock and with bare hands.
    int16_t free;
  // clang-format off
  } cases[] = {
      {"open floor", FEAT_DARK_FLOOR, KIND_NOTHING, true, "Tunnel through what?  Empty air?!?", 1},
      {"a closed door", FEAT_BLOCKED, KIND_CLOSED_DOOR, true, "You can't tunnel through that.", 1},
      {"an open door", FEAT_CORRIDOR, KIND_OPEN_DOOR, true, "You can't tunnel through that.", 1},
      {"permanent rock", FEAT_PERMANENT, KIND_NOTHING, true, "This seems to be permanent rock.", 0},
      {"granite with bare hands", FEAT_GRANITE, KIND_NOTHING, false, "You dig with your hands, making no progress.",
       0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh(5);
    east().feature = c.feature;
    if (c.kind != KIND_NOTHING) place_object(START_ROW, WALL_COL, c.kind);
    if (c.armed) wield("& Dwarven Pick", CAT_DIGGER);
    tunnel_east();
    EXPECT_EQ(last(), c.text);
    EXPECT_EQ(turn.free_turn, c.free);
    EXPECT_EQ(east().feature, c.feature);
  }
}

TEST_F(TunnelTest, AMonsterInTheRockIsInTheWayAndIsFoughtUnlessThePlayerIsAfraid) {
  wield("& Dwarven Pick", CAT_DIGGER);
  east().feature = FEAT_GRANITE;
  place_monster(START_ROW, WALL_COL, 1, true);
  const std::string in_the_way = std::string("The ") + creature_table[1].name + " is in your way!";
  player.condition.fear_count = 3;
  // Marks the newest message, so that the ones after it can be counted and read in order from
  // before + 1, wrapping round the ring.
  int16_t before = term.message_history_index;
  tunnel_east();
  ASSERT_EQ(messages_after(before), 2);
  EXPECT_EQ(std::string(term.message_history[(before + 1) % MESSAGE_HISTORY_SIZE]), in_the_way);
  EXPECT_EQ(last(), "You are too afraid!");
  EXPECT_EQ(east().feature, FEAT_GRANITE);

  player.condition.fear_count = 0;
  before = term.message_history_index;
  tunnel_east();
  // A blow may add further messages, so only a lower bound is asked for here, while the frightened
  // player above gets exactly two.
  ASSERT_GE(messages_after(before), 2);
  EXPECT_EQ(std::string(term.message_history[(before + 1) % MESSAGE_HISTORY_SIZE]), in_the_way);
  const std::string attack = term.message_history[(before + 2) % MESSAGE_HISTORY_SIZE];
  // rfind with position 0 looks at the start of the text only, so this is a "begins with" test.
  // Either outcome will do, as the hit roll is not steered.
  EXPECT_TRUE(attack.rfind("You hit", 0) == 0 || attack.rfind("You miss", 0) == 0) << attack;
  EXPECT_EQ(east().feature, FEAT_GRANITE);
}

TEST_F(TunnelTest, DiggingAtASecretDoorSearchesAndMayFindIt) {
  wield("& Dwarven Pick", CAT_DIGGER);
  east().feature = FEAT_BLOCKED;
  place_object(START_ROW, WALL_COL, KIND_SECRET_DOOR);
  // The door has to be found on this single try, with no control over the dice, so the player's
  // cell is lit and the search skill is set high.
  cave.grid[START_ROW][START_COL].flags |= CELL_PERM_LIT;
  player.record.search_skill = 100;
  const int16_t before = term.message_history_index;
  tunnel_east();
  ASSERT_EQ(messages_after(before), 2);
  // The first message treats the door as plain granite, so the digger learns of it only if the
  // search that follows succeeds.
  EXPECT_EQ(std::string(term.message_history[(before + 1) % MESSAGE_HISTORY_SIZE]), "You tunnel into the granite wall.");
  EXPECT_EQ(last(), "You have found a secret door.");
  EXPECT_EQ(lists.floor_item_list[east().object_slot].category, CAT_CLOSED_DOOR);
}

TEST_F(TunnelTest, ARoomWallDugOpenTakesTheFloorOfItsLastRowWithRoomFloor) {
  // A room wall in the rock below the hall, a lit floor cell above right
  // of it and, in a later case, a dark one below left.
  constexpr int Y = 20, X = 20;
  const struct {
    bool dark_below;
    uint8_t feature;
    uint8_t lit;
  // clang-format off
  } cases[] = {
      {false, FEAT_LIT_FLOOR, CELL_PERM_LIT},
      {true, FEAT_DARK_FLOOR, 0},  // the later row wins
  };
  // clang-format on
  for (const auto& c : cases) {
    fresh(3);
    cave.grid[Y][X].flags = CELL_ROOM | CELL_REMEMBERED;
    cave.grid[Y - 1][X + 1].feature = FEAT_LIT_FLOOR;
    cave.grid[Y - 1][X + 1].flags = CELL_ROOM | CELL_PERM_LIT;
    // This cell is one row below the wall and the lit one is one row above. The scan reaches it
    // last, so the opened cell turns dark and loses its permanent light.
    if (c.dark_below) cave.grid[Y + 1][X - 1].feature = FEAT_DARK_FLOOR;
    EXPECT_TRUE(dig_through(Y, X, 100, 99));
    EXPECT_EQ(cave.grid[Y][X].feature, c.feature);
    EXPECT_EQ(cave.grid[Y][X].flags & CELL_PERM_LIT, c.lit);
    EXPECT_EQ(cave.grid[Y][X].flags & CELL_REMEMBERED, 0);
  }

  // Power must pass the difficulty; outside a room the rock becomes a
  // corridor.
  fresh(3);
  cave.grid[Y][X].feature = FEAT_MAGMA;
  // Equal power is not enough: 50 against 50 leaves the magma standing and 51 against 50 opens it.
  EXPECT_FALSE(dig_through(Y, X, 50, 50));
  EXPECT_EQ(cave.grid[Y][X].feature, FEAT_MAGMA);
  EXPECT_TRUE(dig_through(Y, X, 51, 50));
  EXPECT_EQ(cave.grid[Y][X].feature, FEAT_CORRIDOR);
}

TEST_F(TunnelTest, ARepeatedTunnelGoesOnThroughItsFailures) {
  wield("& Dagger (Main Gauche)", CAT_SWORD);
  east().feature = FEAT_GRANITE;
  enter_level();
  // The original key set: # count, then T and a direction.
  game.roguelike_keys = 0;
  // A count of 5, then T and direction 6, which is east. The dagger's power of 7 can never cut
  // granite, so all five tries must fail and none ends the repeat early.
  headless_set_keys("#5T6");
  play_level();
  int failures = 0;
  // Goes through the whole ring, so the total is right only if no earlier message has the same
  // text.
  for (const auto& m : term.message_history) failures += std::string(m) == "You tunnel into the granite wall.";
  EXPECT_EQ(failures, 5);
  EXPECT_EQ(game.turn, 6);
  EXPECT_EQ(east().feature, FEAT_GRANITE);
}

TEST_F(TunnelTest, TheLevelsEdgeIsNeverDugPastOrReadPast) {
  // A player on the outer row tunnelling outward meets the rock that
  // bounds the level.
  wield("& Dwarven Pick", CAT_DIGGER);
  cave.grid[0][START_COL].feature = FEAT_DARK_FLOOR;
  place_player(0, START_COL);
  turn.free_turn = 0;
  // From row 0 this direction leads to row -1, which the grid does not have. The command must
  // answer as for permanent rock without reading a cell there.
  tunnel_command(8);
  EXPECT_EQ(last(), "This seems to be permanent rock.");

  // A room wall on the grid's corner scans only the cells that exist.
  cave.grid[0][0].feature = FEAT_GRANITE;
  cave.grid[0][0].flags = CELL_ROOM;
  EXPECT_TRUE(dig_through(0, 0, 1, 0));
  // No neighbour of the corner is room floor, so even a cell marked as room falls back to a
  // corridor.
  EXPECT_EQ(cave.grid[0][0].feature, FEAT_CORRIDOR);
  cave.grid[cave.level_rows - 1][cave.level_cols - 1].flags = CELL_ROOM;
  EXPECT_TRUE(dig_through(cave.level_rows - 1, cave.level_cols - 1, 1, 0));
}

TEST_F(TunnelTest, AConfusedDiggerDigsWhereverItsHandsGo) {
  wield("& Dwarven Pick", CAT_DIGGER);
  player.stat_use[STAT_STR] = 118;
  // All eight neighbours become quartz, so a dig that goes astray still meets a vein that can be
  // opened, whichever way it turns.
  for (int y = START_ROW - 1; y <= START_ROW + 1; ++y)
    for (int x = START_COL - 1; x <= START_COL + 1; ++x)
      if (y != START_ROW || x != START_COL) cave.grid[y][x].feature = FEAT_QUARTZ;
  player.condition.confusion_count = 50;
  int empty_air = 0;
  for (int i = 0; i < 200; ++i) {
    tunnel_east();
    // tunnel_east clears the flag each time, so the sum counts the attempts that were free.
    empty_air += turn.free_turn;
  }
  int opened = 0;
  for (int y = START_ROW - 1; y <= START_ROW + 1; ++y)
    for (int x = START_COL - 1; x <= START_COL + 1; ++x) opened += cave.grid[y][x].feature < FEAT_GRANITE;
  // The player's own cell and at least one wall besides the east one.
  EXPECT_GT(opened - (east().feature < FEAT_GRANITE ? 1 : 0), 1);
  EXPECT_GT(empty_air, 0);  // direction 5 and cells already dug
}

}  // namespace
