#include "creatures/monster_turns.h"

#include <cstdlib>

#include "actions/combat.h"
#include "actions/tunnel.h"
#include "creatures/memory.h"
#include "creatures/monster_melee.h"
#include "creatures/monster_spells.h"
#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// Nonzero while a pass runs: a pass started inside it (a teleport of the
// player, a detection) must not drop records the running pass has yet to
// reach, nor move one it has done into a slot it will visit.

constexpr int16_t NOISE_DRAW = 1024;   // the cube of a draw is set against the stealth
constexpr int NOISE_EXPONENT = 29;     // 2 to this, less the stealth
constexpr int16_t SLEEP_NOISE = 100;   // sleep lost to a noise at distance 1
constexpr int16_t LAZY_WAKE_CHANCE = 50;   // 1 in this while the player rests or is held
constexpr int16_t STUN_RECOVERY = 5000;
constexpr int16_t CONFUSION_RECOVERY = 8;
constexpr int16_t WANDER_CHANCE = 200;     // a chasing monster now and then wanders
constexpr int BREED_TRIES = 19;
constexpr int BREED_CROWD = 4;             // no breeding among this many monsters
constexpr int16_t ROCK_DAMAGE_DICE = 8;    // 8d8 to a monster caught in rock
constexpr int32_t SEEN_MAGIC_TIMES = 20;   // then it is known to act by magic alone

// The test that picks the fall-back order of a row of the direction table.
enum class fallback_test : uint8_t { steeper, above, left };

struct direction_row {
  uint8_t octant;
  uint8_t first;
  fallback_test test;
  uint8_t when_true[4];
  uint8_t otherwise[4];
};

// Octant code: 8 when the monster is above the player, 4 when right of it,
// then 2 when far more vertical, 1 when far more horizontal.
constexpr direction_row direction_table[] = {
    // octant, first, test, when the test holds, otherwise
    {0, 9, fallback_test::steeper, {8, 6, 7, 3}, {6, 8, 3, 7}},
    {1, 6, fallback_test::above, {3, 9, 2, 8}, {9, 3, 8, 2}},
    {2, 8, fallback_test::left, {9, 7, 6, 4}, {7, 9, 4, 6}},
    {4, 7, fallback_test::steeper, {8, 4, 9, 1}, {4, 8, 1, 9}},
    {5, 4, fallback_test::above, {1, 7, 2, 8}, {7, 1, 8, 2}},
    {6, 8, fallback_test::left, {9, 7, 6, 4}, {7, 9, 4, 6}},
    {8, 3, fallback_test::steeper, {2, 6, 1, 9}, {6, 2, 9, 1}},
    {9, 6, fallback_test::above, {3, 9, 2, 8}, {9, 3, 8, 2}},
    {10, 2, fallback_test::left, {3, 1, 6, 4}, {1, 3, 4, 6}},
    {12, 1, fallback_test::steeper, {2, 4, 3, 7}, {4, 2, 7, 3}},
    {13, 4, fallback_test::above, {1, 7, 2, 8}, {7, 1, 8, 2}},
    {14, 2, fallback_test::left, {3, 1, 6, 4}, {1, 3, 4, 6}},
};
static_assert(sizeof direction_table / sizeof direction_table[0] == 12);

const creature_record& creature_of(int16_t index) { return creature_table[lists.monster_list[index].kind]; }

bool is_dead(int16_t index) { return lists.monster_list[index].hit_points < 0; }

bool is_player_cell(int y, int x) { return y == player.row && x == player.col; }

// The noise the player makes this move reaches a sleeper: the cube of a
// draw of 1..1024 against 2 to the power 29 less the stealth. The exponent
// is kept within the 32 bits of the threshold.
bool heard_noise() {
  const uint32_t r = static_cast<uint32_t>(random_upto(NOISE_DRAW));
  int exponent = NOISE_EXPONENT - player.record.stealth;
  if (exponent < 0) exponent = 0;
  if (exponent > 31) exponent = 31;
  return r * r * r <= (1u << exponent);
}

// The sleeper notices the player, or sleeps on; sets woke or ignored.
void wake_by_noise(monster_record& m, bool& woke, bool& ignored) {
  if (player.condition.aggravates) {
    m.sleep = 0;
    return;
  }
  const bool alert = player.condition.rest_count == 0 && player.condition.paralysis_count < 1;
  if (!alert && random_upto(LAZY_WAKE_CHANCE) != 1) return;
  if (!heard_noise()) return;
  const int32_t distance = m.distance < 1 ? 1 : m.distance;
  m.sleep = static_cast<int16_t>(m.sleep - SLEEP_NOISE / distance);
  if (m.sleep > 0) {
    ignored = true;
  } else {
    woke = true;
    m.sleep = 0;
  }
}

void recover_from_stun(int16_t index) {
  monster_record& m = lists.monster_list[index];
  const int32_t level = creature_of(index).level;
  if (random_upto(STUN_RECOVERY) < level * level)
    m.stunned = 0;
  else
    --m.stunned;
  if (m.stunned != 0) return;
  if (m.visible)
    show_message_f("The %s recovers and glares at you.", creature_of(index).name);
  else
    show_message("It recovers and glares at you.");
}

// One move of one monster and what the player learns from it.
void take_move(int16_t index) {
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_of(index);
  pass.learned_moves = 0;
  bool woke = false;
  bool ignored = false;
  if (m.visible || m.distance <= c.notice_range) {
    if (m.sleep > 0) wake_by_noise(m, woke, ignored);
    if (m.stunned > 0) recover_from_stun(index);
    if (m.sleep == 0 && m.stunned == 0) monster_act(index);
  }
  // A monster that died on this move (in rock) is still looked at, and what
  // it showed before dying is remembered; it only makes no further moves.
  update_visibility(index);
  if (!m.visible) return;
  monster_memory_record& memory = recall.memory[m.kind];
  if (woke)
    memory_count_up(memory.wake_count);
  else if (ignored)
    memory_count_up(memory.ignore_count);
  memory.seen_moves |= pass.learned_moves;
}

// The live monsters' distance and visibility, for a pass inside a pass.
void refresh_visibility_only() {
  for (int16_t index = static_cast<int16_t>(lists.monster_top - 1); index >= FIRST_MONSTER_SLOT; --index) {
    if (is_dead(index)) continue;
    monster_record& m = lists.monster_list[index];
    m.distance = static_cast<uint8_t>(grid_distance(m.row, m.column, player.row, player.col));
    update_visibility(index);
  }
}

void random_directions(int (&directions)[MOVE_CHOICES]) {
  for (int& d : directions) d = random_upto(9);
}

// The victim in slot other dies to a monster that eats it or breeds onto its
// cell. A slot the pass has done can go at once; one still to come is only
// marked, for the pass to drop when it gets there.
void kill_in_way(int16_t other, int16_t index) {
  if (other > index)
    remove_monster(other);
  else
    mark_monster_dead(other);
}

bool may_eat(const creature_record& eater, int16_t other) {
  return (eater.move_flags & MOVE_EATS_OTHERS) && eater.kill_exp >= creature_of(other).kill_exp;
}

int monsters_around(int y, int x) {
  int k = 0;
  for (int i = y - 1; i <= y + 1; ++i)
    for (int j = x - 1; j <= x + 1; ++j)
      if (cell_in_bounds(i, j) && cave.grid[i][j].monster_slot > PLAYER_SLOT) ++k;
  return k < 1 ? 1 : k;
}

void try_breeding(int16_t index) {
  const monster_record& m = lists.monster_list[index];
  const int rest = std::abs(static_cast<int>(player.condition.rest_count));
  if (lists.bred_count > BREEDING_LIMIT || rest % BREEDING_RATE != 0) return;
  const int k = monsters_around(m.row, m.column);
  if (k >= BREED_CROWD || random_upto(static_cast<int16_t>(BREEDING_RATE * k)) != 1) return;
  if (breed_monster(m.row, m.column, m.kind, index)) pass.learned_moves |= MOVE_BREEDS;
}

// A monster caught in rock: it steps out if it can, else the rock hurts it
// and it either dies there or digs itself free.
void escape_rock(int16_t index) {
  monster_record& m = lists.monster_list[index];
  int directions[8];
  int count = 0;
  for (int d = 1; d <= 9; ++d) {
    if (d == 5) continue;
    int16_t y = m.row;
    int16_t x = m.column;
    if (!step_in_direction(d, y, x)) continue;
    if (cave.grid[y][x].feature <= FEAT_MAX_OPEN_FLOOR && !is_player_cell(y, x)) directions[count++] = d;
  }
  if (count > 0) {
    const int pick = random_upto(static_cast<int16_t>(count)) - 1;
    const int first = directions[0];
    directions[0] = directions[pick];
    directions[pick] = first;
    try_moves(index, directions, count < MOVE_CHOICES ? count : MOVE_CHOICES);
  }
  if (cave.grid[m.row][m.column].feature < FEAT_MIN_WALL) return;
  const int row = m.row;
  const int col = m.column;
  const bool died =
      monster_take_hit(index, roll_dice(ROCK_DAMAGE_DICE, ROCK_DAMAGE_DICE), index) != MONSTER_LIVES;
  if (died) {
    show_message("You hear a scream muffled by rock!");
    check_experience();
  } else {
    show_message("A creature digs itself out from the rock!");
    // Any power beats no difficulty: the rock always gives way.
    (void)dig_through(row, col, 1, 0);
  }
}

void learn_only_magic(const monster_record& m) {
  monster_memory_record& memory = recall.memory[m.kind];
  memory_count_up(memory.attack_counts[0]);
  if (memory.attack_counts[0] > SEEN_MAGIC_TIMES) memory.seen_moves |= MOVE_ONLY_MAGIC;
}

// The random part of a creature's movement that takes this move, if any.
uint32_t random_move_bit(uint32_t flags) {
  if ((flags & MOVE_RANDOM_75) && random_upto(100) < 75) return MOVE_RANDOM_75;
  if ((flags & MOVE_RANDOM_40) && random_upto(100) < 40) return MOVE_RANDOM_40;
  if ((flags & MOVE_RANDOM_20) && random_upto(100) < 20) return MOVE_RANDOM_20;
  return 0;
}

void walk(int16_t index) {
  const monster_record& m = lists.monster_list[index];
  const uint32_t flags = creature_of(index).move_flags;
  int directions[MOVE_CHOICES];
  if (const uint32_t bit = random_move_bit(flags)) {
    random_directions(directions);
    pass.learned_moves |= bit;
    try_moves(index, directions, MOVE_CHOICES);
  } else if (flags & MOVE_NORMAL) {
    if (random_upto(WANDER_CHANCE) == 1)
      random_directions(directions);
    else
      choose_directions(index, directions);
    pass.learned_moves |= MOVE_NORMAL;
    try_moves(index, directions, MOVE_CHOICES);
  } else if (flags & MOVE_ONLY_ATTACK) {
    if (m.distance < 2) {
      choose_directions(index, directions);
      try_moves(index, directions, MOVE_CHOICES);
    } else {
      pass.learned_moves |= MOVE_ONLY_ATTACK;
    }
  } else if ((flags & MOVE_ONLY_MAGIC) && m.distance < 2) {
    learn_only_magic(m);
  }
}

// What a door in the way does to a monster's move. Returns whether the
// door used the move up.
bool force_door(int16_t index, int y, int x) {
  item_record& door = lists.floor_item_list[cave.grid[y][x].object_slot];
  const monster_record& m = lists.monster_list[index];
  const int32_t hp = m.hit_points;
  const int32_t v = door.special;
  if (creature_of(index).move_flags & MOVE_OPENS_DOORS) {
    bool opened = false;
    bool burst = false;
    if (door.category == CAT_CLOSED_DOOR) {
      if (v == 0) {
        opened = true;
      } else if (v > 0) {
        if (random_upto_wide((hp + 1) * (50 + v)) < 40 * (hp - 10 - v)) door.special = 0;
      } else if (random_upto_wide((hp + 1) * (50 - v)) < 40 * (hp - 10 + v)) {
        show_message("You hear a door burst open!");
        interrupt_activity(true, false);
        opened = true;
        burst = true;
      }
    } else if (door.category == CAT_SECRET_DOOR) {
      opened = true;
    } else {
      return false;
    }
    if (opened) {
      make_item(door, KIND_OPEN_DOOR);
      if (burst) door.special = static_cast<int16_t>(1 - random_upto(2));
      cave.grid[y][x].feature = FEAT_CORRIDOR;
      draw_cell(y, x);
      pass.learned_moves |= MOVE_OPENS_DOORS;
    }
    return true;
  }
  if (door.category != CAT_CLOSED_DOOR) return false;
  const int32_t strength = v < 0 ? -v : v;
  if (random_upto_wide((hp + 1) * (80 + strength)) < 40 * (hp - 20 - strength)) {
    make_item(door, KIND_OPEN_DOOR);
    door.special = static_cast<int16_t>(1 - random_upto(2));
    cave.grid[y][x].feature = FEAT_CORRIDOR;
    draw_cell(y, x);
    show_message("You hear a door burst open!");
    interrupt_activity(true, false);
  }
  return true;
}

// A rune of protection in the cell holds the monster back unless it breaks.
bool rune_holds(int16_t index, int y, int x) {
  const uint8_t slot = cave.grid[y][x].object_slot;
  if (slot == 0) return false;
  const item_record& item = lists.floor_item_list[slot];
  if (item.category != CAT_VISIBLE_TRAP || item.sub_kind != SUB_KIND_WARDING_RUNE) return false;
  if (random_upto(RUNE_STRENGTH) >= creature_of(index).level) return true;
  if (is_player_cell(y, x)) show_message("The rune of protection is broken!");
  delete_floor_object(y, x);
  return false;
}

// The monster steps into (y, x), destroying what it picks up there.
void step_to(int16_t index, int y, int x) {
  monster_record& m = lists.monster_list[index];
  const uint8_t slot = cave.grid[y][x].object_slot;
  if ((creature_of(index).move_flags & MOVE_PICKS_UP) && slot != 0 &&
      lists.floor_item_list[slot].category <= CAT_LAST_PORTABLE) {
    delete_floor_object(y, x);
    pass.learned_moves |= MOVE_PICKS_UP;
  }
  const int old_row = m.row;
  const int old_col = m.column;
  move_monster_mark(old_row, old_col, y, x);
  m.row = static_cast<uint8_t>(y);
  m.column = static_cast<uint8_t>(x);
  if (m.visible) {
    // Shown again, where it now stands, by the next visibility update.
    m.visible = 0;
    term.screen_changed = 1;
    draw_cell(old_row, old_col);
  }
  m.distance = static_cast<uint8_t>(grid_distance(y, x, player.row, player.col));
}

// One direction of try_moves; true when it used up the move.
bool try_direction(int16_t index, int direction) {
  const monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_of(index);
  int16_t y = m.row;
  int16_t x = m.column;
  step_in_direction(direction, y, x);
  const cave_cell& cell = cave.grid[y][x];
  if (cell.feature == FEAT_PERMANENT) return false;
  bool may_move = false;
  if (cell.feature <= FEAT_MAX_OPEN_FLOOR) {
    may_move = true;
  } else if (c.move_flags & MOVE_PASSES_WALLS) {
    may_move = true;
    pass.learned_moves |= MOVE_PASSES_WALLS;
  } else if (cell.object_slot != 0) {
    return force_door(index, y, x);
  }
  if (!may_move) return false;
  if (rune_holds(index, y, x)) return (c.move_flags & MOVE_ONLY_ATTACK) != 0;
  if (is_player_cell(y, x)) {
    // A fast monster may only now have come into view.
    if (!m.visible) update_visibility(index);
    monster_melee(index);
    return true;
  }
  const int16_t other = cell.monster_slot;
  if (other > PLAYER_SLOT && !(y == m.row && x == m.column)) {
    if (!may_eat(c, other)) return false;
    if (lists.monster_list[other].visible) pass.learned_moves |= MOVE_EATS_OTHERS;
    kill_in_way(other, index);
  }
  step_to(index, y, x);
  return true;
}

}  // namespace

int16_t moves_this_turn(int16_t speed) {
  if (speed > 0) return player.condition.rest_count != 0 ? 1 : speed;
  const int32_t period = 2 - static_cast<int32_t>(speed);
  return game.turn % period == 0 ? 1 : 0;
}

void monster_pass(bool with_moves) {
  if (pass.depth > 0) {
    refresh_visibility_only();
    return;
  }
  ++pass.depth;
  for (int16_t index = static_cast<int16_t>(lists.monster_top - 1); index >= FIRST_MONSTER_SLOT && !game.over; --index) {
    // Removals above a monster can shrink the list below the next slot.
    if (index >= lists.monster_top) continue;
    if (is_dead(index)) {
      drop_dead_monster(index);
      continue;
    }
    monster_record& m = lists.monster_list[index];
    m.distance = static_cast<uint8_t>(grid_distance(m.row, m.column, player.row, player.col));
    const int16_t moves = with_moves ? moves_this_turn(m.speed) : 0;
    if (moves > 0) {
      // A monster that dies during its moves makes no more of them.
      for (int16_t n = 0; n < moves && !game.over && !is_dead(index); ++n) take_move(index);
    } else {
      update_visibility(index);
    }
    if (is_dead(index)) drop_dead_monster(index);
  }
  --pass.depth;
}

void update_visibility(int16_t index) {
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_of(index);
  bool seen = false;
  if (m.distance <= MONSTER_SIGHT_LIMIT && !(player.condition.status & STATUS_BLIND) &&
      cell_on_view(m.row, m.column)) {
    if (player.wizard_mode) {
      seen = true;
    } else if (line_of_sight(player.row, player.col, m.row, m.column)) {
      const bool lit = (cave.grid[m.row][m.column].flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) != 0 ||
                       (turn.running != 0 && m.distance < 2 && turn.player_has_light);
      if (lit) {
        if (!(c.move_flags & MOVE_INVISIBLE)) {
          seen = true;
        } else if (player.condition.see_invisible) {
          seen = true;
          recall.memory[m.kind].seen_moves |= MOVE_INVISIBLE;
        }
      } else if (player.condition.infravision > 0 && m.distance <= player.condition.infravision &&
                 (c.defense_flags & DEF_WARM_BLOODED)) {
        seen = true;
        recall.memory[m.kind].seen_defenses |= DEF_WARM_BLOODED;
      }
    }
  }
  if (seen && !m.visible) {
    interrupt_activity(true, false);
    m.visible = 1;
    draw_cell(m.row, m.column);
    term.screen_changed = 1;
  } else if (!seen && m.visible) {
    m.visible = 0;
    draw_cell(m.row, m.column);
    term.screen_changed = 1;
  }
}

bool monster_visible_at(int row, int col) {
  const uint8_t slot = cave.grid[row][col].monster_slot;
  if (slot <= PLAYER_SLOT) return false;
  update_visibility(slot);
  return lists.monster_list[slot].visible != 0;
}

void monster_act(int16_t index) {
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_of(index);
  if (c.move_flags & MOVE_BREEDS) {
    try_breeding(index);
    // Making room for the young can cost the breeder its own slot.
    if (is_dead(index)) return;
  }
  if (!(c.move_flags & MOVE_PASSES_WALLS) && cave.grid[m.row][m.column].feature >= FEAT_MIN_WALL) {
    escape_rock(index);
    return;
  }
  if (m.confused != 0) {
    int directions[MOVE_CHOICES];
    random_directions(directions);
    if (!(c.move_flags & MOVE_ONLY_ATTACK)) try_moves(index, directions, MOVE_CHOICES);
    if (random_upto(CONFUSION_RECOVERY) == 1) m.confused = 0;
    return;
  }
  if (c.spell_flags != 0 && monster_cast(index)) return;
  walk(index);
}

void choose_directions(int16_t index, int (&directions)[MOVE_CHOICES]) {
  const monster_record& m = lists.monster_list[index];
  const int dy = m.row - player.row;
  const int dx = m.column - player.col;
  const int ay = std::abs(dy);
  const int ax = std::abs(dx);
  int octant = (dy < 0 ? 8 : 0) + (dx > 0 ? 4 : 0);
  if (ay > 2 * ax)
    octant += 2;
  else if (ax > 2 * ay)
    octant += 1;
  for (const direction_row& r : direction_table) {
    if (r.octant != octant) continue;
    bool holds = false;
    switch (r.test) {
      case fallback_test::steeper: holds = ay > ax; break;
      case fallback_test::above: holds = dy < 0; break;
      case fallback_test::left: holds = dx < 0; break;
    }
    const uint8_t(&rest)[4] = holds ? r.when_true : r.otherwise;
    directions[0] = r.first;
    for (int i = 0; i < 4; ++i) directions[i + 1] = rest[i];
    return;
  }
}

void try_moves(int16_t index, const int* directions, int count) {
  if (count > MOVE_CHOICES) count = MOVE_CHOICES;
  for (int i = 0; i < count; ++i)
    if (try_direction(index, directions[i])) return;
}

bool breed_monster(int row, int col, uint16_t kind, int16_t index) {
  const creature_record& breeder = creature_table[kind];
  for (int tries = 0; tries < BREED_TRIES; ++tries) {
    const int y = row - 2 + random_upto(3);
    const int x = col - 2 + random_upto(3);
    if ((y == row && x == col) || !cell_in_bounds(y, x)) continue;
    const cave_cell& cell = cave.grid[y][x];
    if (cell.feature > FEAT_MAX_OPEN_FLOOR || cell.object_slot != 0 || is_player_cell(y, x)) continue;
    if (cell.monster_slot > PLAYER_SLOT) {
      const int16_t other = cell.monster_slot;
      if (!may_eat(breeder, other)) continue;
      kill_in_way(other, index);
    }
    const bool placed = put_monster(y, x, kind, false, index);
    if (!placed) return false;
    ++lists.bred_count;
    return monster_visible_at(y, x);
  }
  return false;
}
