/*
 * Walks a straight line of cells from a start cell and changes the terrain, floor items and
 * monsters it meets. Each walk keeps its own y and x, moves them with bolt_step, and looks at the
 * cell's feature, object and monster to choose what happens. Lighting and disarming treat the
 * start cell too, while door destruction, stone to mud and wall building step first and leave it
 * out. Where a hit can kill, the monster's name is taken before monster_take_hit, so that the
 * message can still use it afterwards.
 */
#include "magic/beams.h"

#include <algorithm>

#include "actions/combat.h"
#include "actions/traps.h"
#include "actions/tunnel.h"
#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "magic/bolts.h"
#include "magic/monster_effects.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "player/player.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// The start cell and BOLT_RANGE steps.
constexpr int LIGHT_BEAM_CELLS = BOLT_RANGE + 1;
// Counts the start cell, so it makes 19 steps: the same reach as DOOR_DESTRUCTION_CELLS, which
// leaves the start out.
constexpr int DISARM_LINE_CELLS = 20;
constexpr int DOOR_DESTRUCTION_CELLS = 19;
constexpr int16_t LIGHT_DICE = 2;
constexpr int16_t LIGHT_SIDES = 8;
constexpr int16_t ROCK_REMOVER_DAMAGE = 100;
constexpr int16_t WALL_DICE = 4;
constexpr int16_t WALL_SIDES = 8;
// A monster that cannot move out of the new rock is crushed by it.
constexpr int16_t WALL_CRUSH_DAMAGE = 3000;
// Direction 5 is left out because bolt_step does not move for it: such a beam would spend all its
// passes on the start cell.
constexpr int STARLIGHT_DIRECTIONS[] = {1, 2, 3, 4, 6, 7, 8, 9};

bool is_trap(uint8_t category) { return category == CAT_HIDDEN_TRAP || category == CAT_VISIBLE_TRAP; }

// Only the lock and trap bits are cleared; other flag bits stay. Both callers test flags != 0
// first, so a chest without flags gives no click.
void unlock_chest(item_record& chest) {
  show_message("Click!");
  chest.flags &= ~(CHEST_LOCKED | CHEST_TRAP_MASK);
  chest.ego_index = SPECIAL_UNLOCKED;
  make_known(chest);
}

// The cell has just been lit, so visibility is brought up to date before the visible test that
// decides whether the weakness is remembered. kind and name are copied before the hit, because a
// kill can hand the slot to another record.
void light_monster(int16_t index) {
  update_visibility(index);
  const uint16_t kind = lists.monster_list[index].kind;
  if (!(creature_table[kind].defense_flags & DEF_HURT_LIGHT)) return;
  if (lists.monster_list[index].visible) recall.memory[kind].seen_defenses |= DEF_HURT_LIGHT;
  const monster_name_text name = monster_name_start(index);
  if (monster_take_hit(index, roll_dice(LIGHT_DICE, LIGHT_SIDES)) != MONSTER_LIVES) {
    announce_kill(name, " shrivels away in the light!");
  } else {
    show_message_f("%s cringes from the light!", name.text);
  }
}

// Adds in 32 bits and stops at the top of the range: 32760 + 20 gives 32767, where a 16-bit sum
// would turn negative.
int16_t add_hit_points(int16_t hp, int16_t gain) {
  return static_cast<int16_t>(std::min<int32_t>(int32_t{hp} + gain, INT16_MAX));
}

// A monster caught where a wall is built.
void wall_in_monster(int16_t index) {
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  if (c.move_flags & MOVE_PASSES_WALLS) {
    // Creatures of rock feed on it.
    if (c.symbol == 'E' || c.symbol == 'X') m.hit_points = add_hit_points(m.hit_points, roll_dice(WALL_DICE, WALL_SIDES));
    // A monster that passes walls takes no damage here, whether or not it fed on the rock.
    return;
  }
  // A monster that only attacks has nowhere to go and takes the fixed 3000; others take 4d8, that
  // is 4 to 32.
  const int16_t damage = (c.move_flags & MOVE_ONLY_ATTACK) ? WALL_CRUSH_DAMAGE : roll_dice(WALL_DICE, WALL_SIDES);
  const monster_name_text name = monster_name_start(index);
  show_message_f("%s wails out in pain!", name.text);
  if (monster_take_hit(index, damage) != MONSTER_LIVES) announce_kill(name, " is embedded in the rock.");
}

}  // namespace

void light_beam(int direction, int16_t row, int16_t col) {
  int16_t y = row;
  int16_t x = col;
  for (int n = 0; n < LIGHT_BEAM_CELLS; ++n) {
    if (n > 0) bolt_step(direction, y, x);
    cave_cell& cell = cave.grid[y][x];
    // Tested before any lighting, so the wall or door that ends the beam is not lit by it.
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) return;
    if (!(cell.flags & (CELL_PERM_LIT | CELL_TEMP_LIT))) {
      // Set before the drawing calls, so that the cell already counts as lit when they run.
      cell.flags |= CELL_PERM_LIT;
      if (cell.feature == FEAT_LIT_FLOOR && cell_on_view(y, x)) {
        illuminate_room(y, x);
      } else {
        draw_cell(y, x);
      }
    }
    // Matters for a cell that had only temporary light: it skipped the block above and gets its
    // permanent light here, without a redraw.
    cell.flags |= CELL_PERM_LIT;
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) light_monster(cell.monster_slot);
  }
}

void starlight(int16_t row, int16_t col) {
  // Blindness only hides the message; the beams are cast all the same.
  if (player.condition.blind_count < 1) show_message("The end of the staff bursts into a blue shimmering light.");
  for (int direction : STARLIGHT_DIRECTIONS) light_beam(direction, row, col);
}

bool disarm_line(int direction, int16_t row, int16_t col) {
  bool noticed = false;
  int16_t y = row;
  int16_t x = col;
  for (int n = 0; n < DISARM_LINE_CELLS; ++n) {
    if (n > 0) bolt_step(direction, y, x);
    cave_cell& cell = cave.grid[y][x];
    // The item is handled before the wall test at the end of the pass, so a closed or secret door
    // that stops the line is still treated.
    if (cell.object_slot != 0) {
      item_record& item = lists.floor_item_list[cell.object_slot];
      if (is_trap(item.category)) {
        if (delete_floor_object(y, x)) noticed = true;
      } else if (item.category == CAT_CLOSED_DOOR) {
        // noticed is left as it was, so a line that only frees closed doors returns false.
        item.special = 0;
      } else if (item.category == CAT_SECRET_DOOR) {
        cell.flags |= CELL_REMEMBERED;
        reveal_trap(y, x);
        noticed = true;
      } else if (item.category == CAT_CHEST && item.flags != 0) {
        unlock_chest(item);
        noticed = true;
      }
    }
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) break;
  }
  return noticed;
}

bool door_destruction_line(int direction, int16_t row, int16_t col) {
  bool noticed = false;
  int16_t y = row;
  int16_t x = col;
  for (int n = 0; n < DOOR_DESTRUCTION_CELLS; ++n) {
    bolt_step(direction, y, x);
    cave_cell& cell = cave.grid[y][x];
    if (cell.object_slot != 0) {
      item_record& item = lists.floor_item_list[cell.object_slot];
      const uint8_t category = item.category;
      if (is_trap(category) || category == CAT_OPEN_DOOR || category == CAT_CLOSED_DOOR ||
          category == CAT_SECRET_DOOR) {
        if (delete_floor_object(y, x)) {
          show_message("There is a bright flash of light!");
          noticed = true;
        }
      } else if (category == CAT_CHEST && item.flags != 0) {
        unlock_chest(item);
        noticed = true;
      }
    }
    // The feature is read after the item was dealt with, so the line goes on or stops by the state
    // in which the removal left the cell.
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) break;
  }
  return noticed;
}

bool stone_to_mud(int direction, int16_t row, int16_t col) {
  int16_t y = row;
  int16_t x = col;
  for (int16_t d = 0; d < BOLT_RANGE; ++d) {
    bolt_step(direction, y, x);
    cave_cell& cell = cave.grid[y][x];
    if (cell.feature >= FEAT_GRANITE && cell.feature <= FEAT_QUARTZ) {
      (void)dig_through(y, x, 1, 0);
      // The digging has been done either way; the result only tells whether the player could see
      // it.
      if (!cell_is_visible(y, x)) return false;
      show_message("The wall turns into mud.");
      return true;
    }
    // Permanent rock neither dissolves nor ends the line, and nothing else in its cell is looked
    // at.
    if (cell.feature == FEAT_PERMANENT) continue;
    if (cell.object_slot != 0 && cell.feature >= FEAT_MIN_SIGHT_BLOCK) {
      // Sight and name are both worked out before the deletion, since the item's record cannot be
      // relied on after it.
      const bool seen = cell_on_view(y, x) && cell_is_visible(y, x);
      char name[OBJDES_SIZE];
      objdes(name, lists.floor_item_list[cell.object_slot], 0);
      (void)delete_floor_object(y, x);
      if (!seen) return false;
      show_message_f("The %s turns into mud.", name);
      return true;
    }
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
      const int16_t index = cell.monster_slot;
      const uint16_t kind = lists.monster_list[index].kind;
      // A monster that the magic does not harm lets it pass, so a vulnerable one further along can
      // still be reached.
      if (!(creature_table[kind].defense_flags & DEF_HURT_ROCK_REMOVER)) continue;
      const monster_name_text name = monster_name_start(index);
      recall.memory[kind].seen_defenses |= DEF_HURT_ROCK_REMOVER;
      if (monster_take_hit(index, ROCK_REMOVER_DAMAGE) != MONSTER_LIVES) {
        announce_kill(name, " dissolves!");
      } else {
        show_message_f("%s grunts in pain!", name.text);
      }
      return false;
    }
  }
  return false;
}

bool build_wall(int direction, int16_t row, int16_t col) {
  bool built = false;
  int16_t y = row;
  int16_t x = col;
  for (int16_t d = 0; d < BOLT_RANGE; ++d) {
    bolt_step(direction, y, x);
    cave_cell& cell = cave.grid[y][x];
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) break;
    if (cell.object_slot != 0) (void)delete_floor_object(y, x);
    // Copied before the hit, because the line must end at this cell even when the monster dies and
    // leaves it.
    const int16_t index = cell.monster_slot;
    if (index >= FIRST_MONSTER_SLOT) wall_in_monster(index);
    // Either kind of light is noted before the flags are rewritten, and the new rock gets it as
    // permanent light. The remembered mark is dropped.
    const bool lit = (cell.flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) != 0;
    cell.feature = FEAT_MAGMA;
    cell.flags = static_cast<uint8_t>((cell.flags & ~(CELL_REMEMBERED | CELL_PERM_LIT)) | (lit ? CELL_PERM_LIT : 0));
    draw_cell(y, x);
    built = true;
    if (index >= FIRST_MONSTER_SLOT) break;
  }
  return built;
}
