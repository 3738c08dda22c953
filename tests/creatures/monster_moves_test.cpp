#include <string>
#include <vector>

#include "creatures/monster_turns_fixture.h"
#include "objects/item.h"
#include "player/player.h"
#include "support/steer.h"
#include "world/cave.h"
#include "world/doors.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/lists.h"
#include "world/monster_list.h"

namespace {

class MonsterTurnsDirections : public MonsterTurnsTest {};
class MonsterTurnsDoors : public MonsterTurnsTest {};
class MonsterTurnsMoves : public MonsterTurnsTest {};
class MonsterTurnsBreeding : public MonsterTurnsTest {};
class MonsterTurnsRock : public MonsterTurnsTest {};

constexpr int WEST = 4;
constexpr int EAST = 6;

// The object lying in (y, x).
item_record& object_at(int y, int x) { return lists.floor_item_list[cave.grid[y][x].object_slot]; }

void put_closed_door(int y, int x, int16_t value) {
  place_closed_door(y, x);
  object_at(y, x).special = value;
}

void lay_object(int y, int x, uint16_t kind) {
  const int16_t slot = take_object_slot();
  make_item(lists.floor_item_list[slot], kind);
  cave.grid[y][x].object_slot = static_cast<uint8_t>(slot);
}

// The first object kind of the category.
uint16_t object_kind_of(uint8_t category) {
  for (uint16_t kind = 0; kind < KIND_NOTHING; ++kind) {
    item_record probe;
    make_item(probe, kind);
    if (probe.category == category) return kind;
  }
  ADD_FAILURE() << "no object of category " << int{category};
  return KIND_NOTHING;
}

// The five directions from the octant of the monster's offset from the
// player, as the direction table gives them.
TEST_F(MonsterTurnsDirections, OffsetPicksTheTableRow) {
  struct row {
    int dy;
    int dx;
    int want[MOVE_CHOICES];
  };
  // clang-format off
  const row rows[] = {
      // monster row - player row, column - column, directions
      {1, -1, {9, 6, 8, 3, 7}},  {2, -1, {9, 8, 6, 7, 3}},  {0, -5, {6, 9, 3, 8, 2}},
      {-1, -5, {6, 3, 9, 2, 8}}, {3, 0, {8, 7, 9, 4, 6}},   {3, -1, {8, 9, 7, 6, 4}},
      {1, 1, {7, 4, 8, 1, 9}},   {2, 1, {7, 8, 4, 9, 1}},   {0, 4, {4, 7, 1, 8, 2}},
      {-1, 4, {4, 1, 7, 2, 8}},  {4, 1, {8, 7, 9, 4, 6}},   {-1, -1, {3, 6, 2, 9, 1}},
      {-2, -1, {3, 2, 6, 1, 9}}, {-4, 1, {2, 1, 3, 4, 6}},  {-4, -1, {2, 3, 1, 6, 4}},
      {-1, 1, {1, 4, 2, 7, 3}},  {-2, 1, {1, 2, 4, 3, 7}},
  };
  // clang-format on
  const uint16_t kind = chaser();
  for (const row& r : rows) {
    const int16_t slot = add_monster(START_ROW + r.dy, START_COL + r.dx, kind);
    int got[MOVE_CHOICES];
    choose_directions(slot, got);
    EXPECT_EQ(std::vector<int>(got, got + MOVE_CHOICES), std::vector<int>(r.want, r.want + MOVE_CHOICES))
        << "offset " << r.dy << ", " << r.dx;
    remove_monster(slot);
  }
}

// Opening, unlocking, forcing and bashing doors, each with a draw fixed in
// advance: whatever happens to the door, the move is spent on it and the
// monster does not step into it nor try the way east.
TEST_F(MonsterTurnsDoors, DoorTrialsUseTheMoveAndThirtyTwoBitOdds) {
  struct row {
    bool opener;
    int16_t hp;
    int16_t value;  // door value: > 0 locked, < 0 stuck
    uint32_t draw;  // what the generator gives next
    uint8_t category_after;
    int16_t value_after;  // 99: burst, so 0 or broken (-1) by the next draw
    bool burst_message;
  };
  // clang-format off
  const row rows[] = {
      // opener, hp, value, draw, category after, value after, "burst open"
      {true, 1000, 0, 16807, CAT_OPEN_DOOR, 0, false},
      {true, 1000, 5, 16807, CAT_CLOSED_DOOR, 0, false},   // 16808 < 40 x 985: unlocked
      {true, 20, 5, 16807, CAT_CLOSED_DOOR, 5, false},     // 638 of 21 x 55 >= 40 x 5
      {true, 2000, 1, 16807, CAT_CLOSED_DOOR, 0, false},   // 16808 of 2001 x 51 < 79560
      {true, 2000, 1, 84035, CAT_CLOSED_DOOR, 1, false},   // 84036 >= 79560; the range passes 16 bits
      {true, 1000, -5, 16807, CAT_OPEN_DOOR, 99, true},    // 16808 < 40 x 985: burst
      {true, 20, -5, 16807, CAT_CLOSED_DOOR, -5, false},   // 638 >= 200
      {false, 1000, 0, 16807, CAT_OPEN_DOOR, 99, true},    // 16808 < 40 x 980: bashed
      {false, 30, 0, 16807, CAT_CLOSED_DOOR, 0, false},    // 1928 of 31 x 80 >= 400
      {false, 2000, -12, 84035, CAT_CLOSED_DOOR, -12, false},  // 84036 of 2001 x 92 >= 78720
      {false, 2000, 12, 16807, CAT_OPEN_DOOR, 99, true},   // 16808 < 78720
      {false, 20, 0, 16807, CAT_CLOSED_DOOR, 0, false},    // 40 x 0: never
  };
  // clang-format on
  carve_row(START_ROW, START_COL + 1, START_COL + 10, false);
  const uint16_t opener = walker(MOVE_NORMAL | MOVE_OPENS_DOORS, WALK_BITS);
  const uint16_t basher = chaser();
  const int door_col = START_COL + 5;
  for (const row& r : rows) {
    put_closed_door(START_ROW, door_col, r.value);
    const int16_t slot = add_monster(START_ROW, door_col + 1, r.opener ? opener : basher, r.hp);
    pass.learned_moves = 0;
    mark_messages();
    next_draw_is(r.draw);
    const int directions[] = {WEST, EAST};
    try_moves(slot, directions, 2);

    const std::string what = std::string(r.opener ? "opener" : "basher") + " hp " + std::to_string(r.hp) +
                             " door " + std::to_string(r.value) + " draw " + std::to_string(r.draw);
    const item_record& door = object_at(START_ROW, door_col);
    EXPECT_EQ(door.category, r.category_after) << what;
    if (r.value_after == 99)
      EXPECT_TRUE(door.special == 0 || door.special == -1) << what;
    else
      EXPECT_EQ(door.special, r.value_after) << what;
    const bool open = r.category_after == CAT_OPEN_DOOR;
    EXPECT_EQ(cave.grid[START_ROW][door_col].feature, open ? FEAT_CORRIDOR : FEAT_BLOCKED) << what;
    EXPECT_EQ(lists.monster_list[slot].column, door_col + 1) << what;
    EXPECT_EQ(count_message("You hear a door burst open!"), r.burst_message ? 1 : 0) << what;
    EXPECT_EQ((pass.learned_moves & MOVE_OPENS_DOORS) != 0, r.opener && open) << what;

    remove_monster(slot);
    delete_floor_object(START_ROW, door_col);
    carve(START_ROW, door_col, false);
  }
}

// A monster that opens doors opens one on one turn and steps into the
// doorway on the next.
TEST_F(MonsterTurnsDoors, OpenerOpensThenStepsIn) {
  carve_row(START_ROW, START_COL + 1, START_COL + 6, false);
  put_closed_door(START_ROW, START_COL + 5, 0);
  const int16_t slot = add_monster(START_ROW, START_COL + 6, walker(MOVE_NORMAL | MOVE_OPENS_DOORS, WALK_BITS));
  monster_pass(true);
  EXPECT_EQ(object_at(START_ROW, START_COL + 5).category, CAT_OPEN_DOOR);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 6);
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 5);
  expect_marks_agree();
}

// A monster that cannot open doors batters one until it bursts, staying put
// meanwhile, and walks through afterwards; a weak one never gets through.
TEST_F(MonsterTurnsDoors, BasherBurstsTheDoorAndAWeakOneNeverDoes) {
  // Dead ends behind the doors: the only way on is through them.
  carve_row(START_ROW, START_COL + 1, START_COL + 6, false);
  put_closed_door(START_ROW, START_COL + 5, 0);
  const int16_t strong = add_monster(START_ROW, START_COL + 6, chaser(), 1000);
  int turns = 0;
  while (object_at(START_ROW, START_COL + 5).category == CAT_CLOSED_DOOR && turns < 60) {
    mark_messages();
    monster_pass(true);
    ++turns;
    EXPECT_EQ(lists.monster_list[strong].column, START_COL + 6);
  }
  ASSERT_EQ(object_at(START_ROW, START_COL + 5).category, CAT_OPEN_DOOR);
  EXPECT_EQ(count_message("You hear a door burst open!"), 1);
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[strong].column, START_COL + 5);
  remove_monster(strong);
  delete_floor_object(START_ROW, START_COL + 5);
  cave.grid[START_ROW][START_COL + 5].feature = FEAT_GRANITE;

  put_closed_door(START_ROW, START_COL + 3, 0);
  const int16_t weak = add_monster(START_ROW, START_COL + 4, chaser(), 20);
  for (int turn = 0; turn < 60; ++turn) monster_pass(true);
  EXPECT_EQ(object_at(START_ROW, START_COL + 3).category, CAT_CLOSED_DOOR);
  EXPECT_EQ(lists.monster_list[weak].column, START_COL + 4);
}

// Secret doors: opened (and the move spent) by those who open doors;
// others, like rubble, it simply blocks, and they try the next way.
TEST_F(MonsterTurnsDoors, SecretDoorAndRubble) {
  carve_row(START_ROW, START_COL + 1, START_COL + 10, false);
  place_secret_door(START_ROW, START_COL + 5);
  const uint16_t opener = walker(MOVE_NORMAL | MOVE_OPENS_DOORS, WALK_BITS);
  const int directions[] = {WEST, EAST};

  const int16_t basher = add_monster(START_ROW, START_COL + 6, chaser());
  try_moves(basher, directions, 2);
  EXPECT_EQ(lists.monster_list[basher].column, START_COL + 7);
  EXPECT_EQ(object_at(START_ROW, START_COL + 5).category, CAT_SECRET_DOOR);
  remove_monster(basher);

  const int16_t slot = add_monster(START_ROW, START_COL + 6, opener);
  try_moves(slot, directions, 2);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 6);
  EXPECT_EQ(object_at(START_ROW, START_COL + 5).category, CAT_OPEN_DOOR);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 5].feature, FEAT_CORRIDOR);

  put_rubble(START_ROW, START_COL + 7);
  const int back[] = {EAST, WEST};
  try_moves(slot, back, 2);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 5);
}

// The rune of protection holds a monster back unless 1 in 3000 falls below
// its level; then it breaks and the monster walks on.
TEST_F(MonsterTurnsDoors, RuneOfProtectionHoldsOrBreaks) {
  carve_row(START_ROW, START_COL + 1, START_COL + 10, true);
  const int rune_col = START_COL + 5;
  lay_object(START_ROW, rune_col, KIND_WARDING_RUNE);
  ASSERT_EQ(object_at(START_ROW, rune_col).category, CAT_VISIBLE_TRAP);
  ASSERT_EQ(object_at(START_ROW, rune_col).sub_kind, SUB_KIND_WARDING_RUNE);
  const int directions[] = {WEST, EAST};

  // Held: a level 1 creature needs a draw below 1. It goes the other way.
  const uint16_t weak = creature_where([](const creature_record& c) { return c.level == 1 && (c.move_flags & MOVE_NORMAL); });
  const int16_t walker_slot = add_monster(START_ROW, rune_col + 1, weak);
  next_upto_is(3000, 1);
  try_moves(walker_slot, directions, 2);
  EXPECT_EQ(lists.monster_list[walker_slot].column, rune_col + 2);
  remove_monster(walker_slot);

  // A creature that only attacks spends its move on the rune.
  const int16_t sitter = add_monster(START_ROW, rune_col + 1, walker(MOVE_ONLY_ATTACK, WALK_BITS));
  next_upto_is(3000, 3000);
  try_moves(sitter, directions, 2);
  EXPECT_EQ(lists.monster_list[sitter].column, rune_col + 1);
  remove_monster(sitter);

  // Broken: a draw of 1 is below level 2.
  const uint16_t strong = creature_where([](const creature_record& c) { return c.level >= 2 && (c.move_flags & MOVE_NORMAL); });
  const int16_t breaker = add_monster(START_ROW, rune_col + 1, strong);
  mark_messages();
  next_upto_is(3000, 1);
  try_moves(breaker, directions, 2);
  EXPECT_EQ(lists.monster_list[breaker].column, rune_col);
  EXPECT_EQ(cave.grid[START_ROW][rune_col].object_slot, 0);
  EXPECT_EQ(count_message("The rune of protection is broken!"), 0) << "the player stands elsewhere";

  // The player standing on the rune hears it break.
  lay_object(START_ROW, rune_col - 1, KIND_WARDING_RUNE);
  place_player(START_ROW, rune_col - 1);
  mark_messages();
  next_upto_is(3000, 1);
  const int at_player[] = {WEST};
  try_moves(breaker, at_player, 1);
  EXPECT_EQ(count_message("The rune of protection is broken!"), 1);
  EXPECT_EQ(cave.grid[START_ROW][rune_col - 1].object_slot, 0);
  EXPECT_EQ(lists.monster_list[breaker].column, rune_col) << "it attacks instead of stepping";
}

// Stepping at the player is an attack; an unseen attacker in the light is
// shown first.
TEST_F(MonsterTurnsMoves, StepAtThePlayerAttacksFromWhereItStands) {
  carve_row(START_ROW, START_COL + 1, START_COL + 3, true);
  const int16_t slot = add_monster(START_ROW, START_COL + 1, chaser());
  const int directions[] = {WEST, EAST};
  try_moves(slot, directions, 2);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 1);
  EXPECT_EQ(lists.monster_list[slot].visible, 1);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, PLAYER_SLOT);
}

// A move that leads back onto the monster's own cell keeps it there, on
// the grid; it counts as its move.
TEST_F(MonsterTurnsMoves, MoveOntoItsOwnCellKeepsTheMonster) {
  carve_row(START_ROW, START_COL + 1, START_COL + 8, true);
  const int16_t slot = add_monster(START_ROW, START_COL + 5, chaser());
  lists.monster_list[slot].visible = 1;
  lists.monster_list[slot].confused = 1;
  ASSERT_TRUE(steer([] {
    for (int i = 0; i < MOVE_CHOICES; ++i)
      if (random_upto(9) != 5) return false;
    return true;
  }));
  monster_pass(true);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 5);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 5].monster_slot, slot);
  EXPECT_EQ(lists.monster_list[slot].visible, 1);
  EXPECT_EQ(console_char_at(START_ROW - view.row_offset, START_COL + 5 - view.col_offset),
            static_cast<uint8_t>(creature_table[lists.monster_list[slot].kind].symbol));
}

// A confused creature that only attacks never moves; confusion ends on a
// 1 in 8 after the stagger.
TEST_F(MonsterTurnsMoves, ConfusedSitterStaysAndConfusionEnds) {
  for (int y = START_ROW - 3; y <= START_ROW + 3; ++y) carve_row(y, START_COL + 2, START_COL + 8, false);
  const int16_t slot = add_monster(START_ROW, START_COL + 5, walker(MOVE_ONLY_ATTACK, WALK_BITS));
  lists.monster_list[slot].confused = 1;
  for (int move = 0; move < 40 && lists.monster_list[slot].confused; ++move) {
    monster_act(slot);
    EXPECT_EQ(lists.monster_list[slot].row, START_ROW);
    EXPECT_EQ(lists.monster_list[slot].column, START_COL + 5);
  }

  const int16_t stagger = add_monster(START_ROW, START_COL + 3, chaser());
  lists.monster_list[stagger].confused = 1;
  ASSERT_TRUE(steer([] {
    for (int i = 0; i < MOVE_CHOICES; ++i) random_upto(9);
    return random_upto(8) == 1;
  }));
  monster_act(stagger);
  EXPECT_EQ(lists.monster_list[stagger].confused, 0);
  lists.monster_list[stagger].confused = 1;
  ASSERT_TRUE(steer([] {
    for (int i = 0; i < MOVE_CHOICES; ++i) random_upto(9);
    return random_upto(8) != 1;
  }));
  monster_act(stagger);
  EXPECT_EQ(lists.monster_list[stagger].confused, 1);
}

// An eater kills a weaker monster in its way and takes its cell: at once
// when the victim's slot is done this turn, by marking when it is still to
// come. A stronger one, or any one for a non-eater, blocks the way.
TEST_F(MonsterTurnsMoves, EaterKillsTheWeakerAndIsBlockedByTheStronger) {
  carve_row(START_ROW, START_COL + 1, START_COL + 12, true);
  const uint16_t eater = creature_where([](const creature_record& c) {
    return (c.move_flags & MOVE_EATS_OTHERS) && !(c.move_flags & MOVE_PASSES_WALLS) && c.spell_flags == 0;
  });
  const uint16_t prey = chaser();
  ASSERT_GE(creature_table[eater].kill_exp, creature_table[prey].kill_exp);
  const int directions[] = {WEST, EAST};

  // Victim below the eater's slot: marked, left for the pass.
  const int16_t low = add_monster(START_ROW, START_COL + 4, prey);
  const int16_t cube = add_monster(START_ROW, START_COL + 5, eater);
  lists.monster_list[low].visible = 1;
  pass.learned_moves = 0;
  try_moves(cube, directions, 2);
  EXPECT_EQ(lists.monster_list[low].hit_points, -1);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 2);
  EXPECT_EQ(lists.monster_list[cube].column, START_COL + 4);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 4].monster_slot, cube);
  EXPECT_NE(pass.learned_moves & MOVE_EATS_OTHERS, 0u);
  drop_dead_monster(low);
  ASSERT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 1);

  // Victim above: removed at once.
  const int16_t eater_slot = FIRST_MONSTER_SLOT;
  const int16_t high = add_monster(START_ROW, START_COL + 3, prey);
  ASSERT_GT(high, eater_slot);
  pass.learned_moves = 0;
  try_moves(eater_slot, directions, 2);
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 1);
  EXPECT_EQ(lists.monster_list[eater_slot].column, START_COL + 3);
  EXPECT_EQ(pass.learned_moves & MOVE_EATS_OTHERS, 0u) << "the victim was not seen";

  // Stronger: blocks, and the eater goes the other way.
  const uint16_t mighty = creature_where([eater](const creature_record& c) {
    return c.kill_exp > creature_table[eater].kill_exp && !(c.move_flags & MOVE_EATS_OTHERS);
  });
  add_monster(START_ROW, START_COL + 2, mighty);
  try_moves(eater_slot, directions, 2);
  EXPECT_EQ(lists.monster_list[eater_slot].column, START_COL + 4);

  // A non-eater is blocked by anyone.
  const int16_t blocked = add_monster(START_ROW, START_COL + 5, mighty);
  try_moves(blocked, directions, 2);
  EXPECT_EQ(lists.monster_list[blocked].column, START_COL + 6);
  expect_marks_agree();
}

// In the pass an eater moving first takes the weaker monster before that
// one gets to act.
TEST_F(MonsterTurnsMoves, EaterInThePassTakesItsPreyBeforeThePreyMoves) {
  carve_row(START_ROW, START_COL + 1, START_COL + 12, false);
  const uint16_t eater = creature_where([](const creature_record& c) {
    return (c.move_flags & WALK_BITS) == (MOVE_NORMAL | MOVE_EATS_OTHERS | MOVE_PICKS_UP) && c.spell_flags == 0;
  });
  add_monster(START_ROW, START_COL + 2, chaser());
  const int16_t cube = add_monster(START_ROW, START_COL + 3, eater);
  lists.monster_list[cube].speed = 1;
  monster_pass(true);
  ASSERT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 1);
  EXPECT_EQ(lists.monster_list[FIRST_MONSTER_SLOT].kind, eater);
  EXPECT_EQ(lists.monster_list[FIRST_MONSTER_SLOT].column, START_COL + 2);
  expect_marks_agree();
}

// Ordinary objects in the way of a creature that picks up are destroyed;
// stairs and the like are walked over; other creatures leave all alone.
TEST_F(MonsterTurnsMoves, PickerDestroysOrdinaryObjectsOnly) {
  carve_row(START_ROW, START_COL + 1, START_COL + 12, false);
  const uint16_t picker = walker(MOVE_NORMAL | MOVE_PICKS_UP, WALK_BITS);
  const uint16_t food = object_kind_of(CAT_FOOD);
  lay_object(START_ROW, START_COL + 6, food);
  ASSERT_TRUE(place_up_stairs(START_ROW, START_COL + 5));
  lay_object(START_ROW, START_COL + 9, food);
  const int west[] = {WEST};

  const int16_t slot = add_monster(START_ROW, START_COL + 7, picker);
  pass.learned_moves = 0;
  try_moves(slot, west, 1);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 6);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 6].object_slot, 0);
  EXPECT_EQ(pass.learned_moves, MOVE_PICKS_UP);
  try_moves(slot, west, 1);
  EXPECT_EQ(lists.monster_list[slot].column, START_COL + 5);
  EXPECT_EQ(object_at(START_ROW, START_COL + 5).category, CAT_UP_STAIR);

  const int16_t plain = add_monster(START_ROW, START_COL + 10, chaser());
  try_moves(plain, west, 1);
  EXPECT_EQ(lists.monster_list[plain].column, START_COL + 9);
  EXPECT_EQ(object_at(START_ROW, START_COL + 9).category, CAT_FOOD);
}

// Through rock, but never through permanent walls.
TEST_F(MonsterTurnsMoves, PassingWallsButNotPermanentOnes) {
  const uint16_t ghost = creature_where([](const creature_record& c) {
    return (c.move_flags & MOVE_PASSES_WALLS) && (c.move_flags & MOVE_NORMAL) && !(c.move_flags & MOVE_RANDOM_MASK) &&
           c.spell_flags == 0;
  });
  const int16_t slot = add_monster(START_ROW + 3, START_COL, ghost);
  int directions[MOVE_CHOICES];
  choose_directions(slot, directions);
  pass.learned_moves = 0;
  try_moves(slot, directions, MOVE_CHOICES);
  EXPECT_EQ(lists.monster_list[slot].row, START_ROW + 2);
  EXPECT_EQ(pass.learned_moves & MOVE_PASSES_WALLS, MOVE_PASSES_WALLS);

  const int y = START_ROW + 10;
  const int x = START_COL + 10;
  for (int i = y - 1; i <= y + 1; ++i)
    for (int j = x - 1; j <= x + 1; ++j) cave.grid[i][j].feature = FEAT_PERMANENT;
  const int16_t caged = add_monster(y, x, ghost);
  const int all[] = {1, 2, 3, 4, 6};
  try_moves(caged, all, MOVE_CHOICES);
  const int rest[] = {7, 8, 9, 9, 9};
  try_moves(caged, rest, MOVE_CHOICES);
  EXPECT_EQ(lists.monster_list[caged].row, y);
  EXPECT_EQ(lists.monster_list[caged].column, x);
}

// A breeder puts an awake young one of its kind next to itself.
TEST_F(MonsterTurnsBreeding, BreedMonsterPlacesAnAwakeNeighbour) {
  for (int y = START_ROW - 1; y <= START_ROW + 1; ++y) carve_row(y, START_COL + 1, START_COL + 3, true);
  const uint16_t kind = creature_where([](const creature_record& c) { return (c.move_flags & MOVE_BREEDS) != 0; });
  const int16_t parent = add_monster(START_ROW, START_COL + 2, kind);
  EXPECT_TRUE(breed_monster(START_ROW, START_COL + 2, kind, parent)) << "the young one is in sight";
  ASSERT_EQ(lists.monster_top, parent + 2);
  const monster_record& young = lists.monster_list[parent + 1];
  EXPECT_EQ(young.kind, kind);
  EXPECT_EQ(young.sleep, 0);
  EXPECT_LE(grid_distance(young.row, young.column, START_ROW, START_COL + 2), 1);
  EXPECT_EQ(young.visible, 1);
  EXPECT_EQ(lists.bred_count, 1);
  expect_marks_agree();
}

// Breeding by monster_act: never among 3 or more others, never while 76 or
// more bred monsters live, only when the rest count is a multiple of 7.
TEST_F(MonsterTurnsBreeding, CrowdLimitAndRestStopBreeding) {
  const int cy = START_ROW + 6;
  const int cx = START_COL + 10;
  for (int y = cy - 1; y <= cy + 1; ++y) carve_row(y, cx - 1, cx + 1, false);
  const uint16_t kind = creature_where([](const creature_record& c) {
    return (c.move_flags & MOVE_BREEDS) && !(c.move_flags & MOVE_EATS_OTHERS) && c.spell_flags == 0;
  });
  const uint16_t sitter = walker(MOVE_ONLY_ATTACK, WALK_BITS);
  const int16_t parent = add_monster(cy, cx, kind);

  // Acts many times, put back in the middle each time; counts the young.
  auto young_after = [&](int acts) {
    int young = 0;
    for (int i = 0; i < acts; ++i) {
      const int16_t before = lists.monster_top;
      monster_act(parent);
      monster_record& m = lists.monster_list[parent];
      if (m.row != cy || m.column != cx) {
        move_monster_mark(m.row, m.column, cy, cx);
        m.row = static_cast<uint8_t>(cy);
        m.column = static_cast<uint8_t>(cx);
      }
      while (lists.monster_top > before) {
        remove_monster(static_cast<int16_t>(lists.monster_top - 1));
        ++young;
      }
    }
    return young;
  };

  add_monster(cy - 1, cx - 1, sitter);
  add_monster(cy - 1, cx + 1, sitter);
  EXPECT_GT(young_after(300), 0) << "two neighbours leave room to breed";
  add_monster(cy + 1, cx + 1, sitter);
  EXPECT_EQ(young_after(300), 0) << "three neighbours make a crowd";
  remove_monster(static_cast<int16_t>(lists.monster_top - 1));

  lists.bred_count = 76;
  EXPECT_EQ(young_after(300), 0);
  lists.bred_count = 75;
  EXPECT_GT(young_after(300), 0);

  lists.bred_count = 0;
  player.condition.rest_count = 3;
  EXPECT_EQ(young_after(300), 0);
  player.condition.rest_count = -14;
  EXPECT_GT(young_after(300), 0);
}

// A breeder shut in a small chamber fills it, never past its cells, and
// the list and the grid keep agreeing.
TEST_F(MonsterTurnsBreeding, BreederFillsAClosedChamber) {
  carve(START_ROW, START_COL + 12, false);
  place_player(START_ROW, START_COL + 12);
  for (int y = START_ROW + 2; y <= START_ROW + 4; ++y) carve_row(y, START_COL + 10, START_COL + 14, false);
  const uint16_t kind = creature_where([](const creature_record& c) {
    return (c.move_flags & MOVE_BREEDS) && !(c.move_flags & MOVE_EATS_OTHERS) && c.spell_flags == 0 &&
           c.speed_value == 11;
  });
  add_monster(START_ROW + 3, START_COL + 12, kind);
  for (int turn = 0; turn < 400; ++turn) {
    ++game.turn;
    monster_pass(true);
    ASSERT_LE(lists.monster_top - FIRST_MONSTER_SLOT, 15);
  }
  const int live = lists.monster_top - FIRST_MONSTER_SLOT;
  EXPECT_GE(live, 8) << "the chamber filled up";
  EXPECT_EQ(lists.bred_count, live - 1);
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    const monster_record& m = lists.monster_list[i];
    EXPECT_GE(m.row, START_ROW + 2);
    EXPECT_LE(m.row, START_ROW + 4);
    EXPECT_GE(m.column, START_COL + 10);
    EXPECT_LE(m.column, START_COL + 14);
  }
  expect_marks_agree();
}

// In rock with a way out the monster steps out; the list of ways holds
// only the open cells, one here.
TEST_F(MonsterTurnsRock, MonsterInRockStepsOutWhereItCan) {
  const int y = START_ROW + 5;
  const int x = START_COL + 5;
  carve(y + 1, x + 1, false);
  const int16_t slot = add_monster(y, x, chaser(), 50);
  mark_messages();
  monster_act(slot);
  EXPECT_EQ(lists.monster_list[slot].row, y + 1);
  EXPECT_EQ(lists.monster_list[slot].column, x + 1);
  EXPECT_EQ(lists.monster_list[slot].hit_points, 50);
  EXPECT_TRUE(messages_since().empty());
}

// With no way out, 8d8 of rock damage; a survivor digs itself out and its
// cell becomes floor as a tunnel would: like its room's floor in a room.
TEST_F(MonsterTurnsRock, SurvivorDigsOutAndTheCellBecomesFloor) {
  const int y = START_ROW + 5;
  const int x = START_COL + 5;
  const int16_t slot = add_monster(y, x, chaser(), 1000);
  mark_messages();
  monster_act(slot);
  EXPECT_EQ(count_message("A creature digs itself out from the rock!"), 1);
  EXPECT_GE(lists.monster_list[slot].hit_points, 1000 - 64);
  EXPECT_LE(lists.monster_list[slot].hit_points, 1000 - 8);
  EXPECT_EQ(cave.grid[y][x].feature, FEAT_CORRIDOR);
  EXPECT_EQ(cave.grid[y][x].monster_slot, slot);

  // In a room: the one open neighbour is taken by a monster it cannot pass,
  // so it tries that one way, fails, and digs out into lit room floor.
  const int ry = START_ROW + 10;
  const int rx = START_COL + 20;
  cave.grid[ry][rx].flags |= CELL_ROOM;
  carve(ry + 1, rx - 1, true);
  const uint16_t mighty = creature_where([](const creature_record& c) { return c.kill_exp > 1000; });
  add_monster(ry + 1, rx - 1, mighty);
  const int16_t boxed = add_monster(ry, rx, chaser(), 1000);
  monster_act(boxed);
  EXPECT_EQ(lists.monster_list[boxed].row, ry);
  EXPECT_EQ(lists.monster_list[boxed].column, rx);
  EXPECT_EQ(cave.grid[ry][rx].feature, FEAT_LIT_FLOOR);
  EXPECT_NE(cave.grid[ry][rx].flags & CELL_PERM_LIT, 0);
}

}  // namespace
