/*
 * Flies a bolt or ball step by step from a start cell and deals its damage where it lands. Both
 * cast functions look up the element's traits, give up when that fails, and then walk with
 * bolt_step, drawing a symbol in open cells and wiping the one behind. A bolt hands the struck
 * cell to strike_with_bolt. A ball hands its centre to explode_ball, which goes over the
 * surrounding cells twice: first to do the harm, then to redraw them.
 */
#include "magic/bolts.h"

#include "actions/combat.h"
#include "creatures/monster_turns.h"
#include "frame/terminal.h"
#include "magic/monster_effects.h"
#include "objects/predicates.h"
#include "player/player.h"
#include "player/stats.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/view.h"

namespace {

constexpr int BALL_RADIUS = 2;
constexpr uint8_t BOLT_SYMBOL = '*';

void draw_bolt_symbol(int y, int x) {
  if (cell_on_view(y, x) && player.condition.blind_count < 1) put_map_char(BOLT_SYMBOL, y, x);
}

// The monster in the cell is lit for a moment so that the player sees what
// the magic struck; the cell keeps its own light afterwards.
class lit_for_a_moment {
 public:
  lit_for_a_moment(int y, int x) : cell_(cave.grid[y][x]), flags_(cell_.flags) {
    // The light has to be on before the update, so that visibility is worked out with the monster
    // lit.
    cell_.flags |= CELL_PERM_LIT;
    update_visibility(cell_.monster_slot);
  }
  // Only the permanent light bit is put back from the saved flags; changes made to the other bits
  // in the meantime are kept.
  ~lit_for_a_moment() { cell_.flags = static_cast<uint8_t>((cell_.flags & ~CELL_PERM_LIT) | (flags_ & CELL_PERM_LIT)); }
  lit_for_a_moment(const lit_for_a_moment&) = delete;
  lit_for_a_moment& operator=(const lit_for_a_moment&) = delete;

 private:
  cave_cell& cell_;
  uint8_t flags_;
};

// Holds a value at the ends of the 16-bit range instead of wrapping it: 40000 becomes 32767.
int16_t clamp16(int32_t v) {
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(v);
}

void strike_with_bolt(const element_traits& traits, int y, int x, int16_t damage, const char* name) {
  const int16_t index = cave.grid[y][x].monster_slot;
  {
    // The block ends the light at once. It is needed only to refresh the monster's visibility
    // before the names below are made.
    const lit_for_a_moment light(y, x);
  }
  show_message_f("The %s strikes %s.", name, monster_name_mid(index).text);
  const int16_t hurt = clamp16(element_damage(traits, index, damage));
  // Taken before the hit, while the slot still belongs to this monster.
  const monster_name_text who = monster_name_start(index);
  if (monster_take_hit(index, hurt) != MONSTER_LIVES) {
    announce_kill(who, " dies in a fit of agony.");
  } else if (hurt > 0) {
    // A survivor that took no damage gives no cry.
    show_message_f("%s screams in agony.", who.text);
  }
}

// Calls visit (row, col, distance) for each in-bounds cell within the
// ball's radius of the centre.
template <typename Visit>
void for_ball_cells(int16_t row, int16_t col, Visit visit) {
  // Scans the 5 by 5 square around the centre; the distance test then trims the corners that lie
  // too far out.
  for (int y = row - BALL_RADIUS; y <= row + BALL_RADIUS; ++y) {
    for (int x = col - BALL_RADIUS; x <= col + BALL_RADIUS; ++x) {
      if (!cell_in_bounds(y, x)) continue;
      const int distance = grid_distance(row, col, y, x);
      if (distance <= BALL_RADIUS) visit(y, x, distance);
    }
  }
}

void explode_ball(const element_traits& traits, int16_t row, int16_t col, int16_t damage, const char* name) {
  int hurt = 0;
  int killed = 0;
  for_ball_cells(row, col, [&](int y, int x, int distance) {
    // Cells that the centre cannot see are sheltered, items included.
    if (!line_of_sight(row, col, y, x)) return;
    cave_cell& cell = cave.grid[y][x];
    // Items come before the wall test, so one in a sight-blocking cell can be destroyed too. The
    // test then sees the cell as the removal left it.
    if (cell.object_slot != 0 && floor_harmed(traits.floor_harm, lists.floor_item_list[cell.object_slot])) delete_floor_object(y, x);
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) return;
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
      const int16_t index = cell.monster_slot;
      ++hurt;
      const lit_for_a_moment light(y, x);
      const int32_t full = element_damage(traits, index, damage);
      // Damage is divided by distance plus one: 60 does 60 at the centre, 30 at distance 1 and 20
      // at distance 2.
      if (monster_take_hit(index, clamp16(full / (distance + 1))) != MONSTER_LIVES) ++killed;
    } else {
      draw_bolt_symbol(y, x);
    }
  });
  // A second pass, so that the symbols of the whole blast stand together before they are wiped.
  for_ball_cells(row, col, [](int y, int x, int) {
    if (cell_on_view(y, x)) draw_cell(y, x);
  });
  if (hurt == 1) show_message_f("The %s envelopes a creature!", name);
  if (hurt > 1) show_message_f("The %s envelopes several creatures!", name);
  if (killed == 1) show_message("There is a scream of agony!");
  if (killed > 1) show_message("There are several screams of agony!");
  // Done once after the whole blast rather than after each kill.
  check_experience();
}

}  // namespace

void bolt_step(int direction, int16_t& row, int16_t& col) { (void)step_in_direction(direction, row, col); }

void cast_bolt(int16_t element, int direction, int16_t row, int16_t col, int16_t damage, const char* name) {
  element_traits traits;
  if (!get_flags(element, traits)) return;
  int16_t y = row;
  int16_t x = col;
  for (int16_t d = 1;; ++d) {
    const int16_t from_y = y;
    const int16_t from_x = x;
    bolt_step(direction, y, x);
    // Wiped before the range test: the pass with d = 19 makes no hit but still clears the symbol
    // drawn at step 18.
    draw_cell(from_y, from_x);
    if (d > BOLT_RANGE || cave.grid[y][x].feature >= FEAT_MIN_SIGHT_BLOCK) return;
    if (cave.grid[y][x].monster_slot >= FIRST_MONSTER_SLOT) {
      strike_with_bolt(traits, y, x, damage, name);
      return;
    }
    draw_bolt_symbol(y, x);
  }
}

void cast_ball(int16_t element, int direction, int16_t row, int16_t col, int16_t damage, const char* name) {
  element_traits traits;
  if (!get_flags(element, traits)) return;
  int16_t y = row;
  int16_t x = col;
  for (int16_t d = 1;; ++d) {
    const int16_t from_y = y;
    const int16_t from_x = x;
    bolt_step(direction, y, x);
    draw_cell(from_y, from_x);
    if (d > BOLT_RANGE) return;
    const cave_cell& cell = cave.grid[y][x];
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) {
      // Bursts in the open cell before the obstacle, which is the start cell when the first step
      // is already blocked.
      explode_ball(traits, from_y, from_x, damage, name);
      return;
    }
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
      explode_ball(traits, y, x, damage, name);
      return;
    }
    draw_bolt_symbol(y, x);
  }
}
