/*
 * Applies magic to monsters already picked out by slot, and spreads a breath over an area that may
 * hold objects, monsters and the player. The naming, saving throw, speed and damage helpers read
 * the monster's record in lists and its kind in creature_table, and some of them write what the
 * player learns into recall. breath_area looks up the element's traits first, then hands each
 * struck cell to the monster or player routine. Slots passed in must hold a live monster, as no
 * helper checks them.
 */
#include "magic/monster_effects.h"

#include <algorithm>
#include <cstdio>

#include "actions/combat.h"
#include "actions/element_damage.h"
#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "objects/predicates.h"
#include "player/player.h"
#include "player/stats.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int BREATH_RADIUS = 2;
constexpr uint8_t BREATH_SYMBOL = '*';
// Each ten failed picks a teleport looks this much farther.
constexpr int16_t TELEPORT_PICKS_PER_STEP = 10;
constexpr int16_t TELEPORT_DISTANCE_STEP = 5;
// Past this the whole level is within reach; growing further only risks
// the arithmetic.
constexpr int16_t TELEPORT_DISTANCE_MAX = DUNGEON_COLS;
// A level with no free cell at all would otherwise never let go.
constexpr int32_t TELEPORT_PICKS_MAX = 100000;
// Monsters at this speed or faster are not hastened by aggravation.
constexpr int16_t AGGRAVATE_SPEED_LIMIT = 2;
// Monster saving throws are a die of the deepest creature level.
constexpr int16_t MONSTER_SAVE_DIE = 40;

// The text is returned by value, so it stays usable after the monster's slot is emptied. A name
// too long for the buffer is cut, not overrun.
monster_name_text name_monster(int16_t index, const char* article, const char* unseen) {
  monster_name_text name;
  const monster_record& m = lists.monster_list[index];
  if (m.visible) {
    std::snprintf(name.text, sizeof name.text, "%s %s", article, creature_table[m.kind].name);
  } else {
    std::snprintf(name.text, sizeof name.text, "%s", unseen);
  }
  return name;
}

// The damage an element does to a creature of this kind, before distance.
int32_t breath_on_creature(const element_traits& traits, const creature_record& c, int16_t damage) {
  // The weakness is tested first, so a kind with both traits takes double. Unlike element_damage,
  // nothing is learned here. Damage 30 becomes 60 on a weak kind and 7 on a resistant one.
  if (c.defense_flags & traits.double_bit) return int32_t{damage} * 2;
  if (c.spell_flags & traits.resist_bits) return damage / 4;
  return damage;
}

// The treasure seen dropped joins what the player knows of the kind, as a
// kill teaches it: the carry bits seen, and in bits 26..30 the most items
// ever seen dropped at once. The drop counts in bits 26..31.
constexpr int TREASURE_COUNT_SHIFT = 26;
constexpr uint32_t TREASURE_COUNT_MAX = 31;
constexpr uint32_t TREASURE_COUNT_MASK = TREASURE_COUNT_MAX << TREASURE_COUNT_SHIFT;

void learn_drop(monster_memory_record& memory, uint32_t seen) {
  // The count kept is a maximum, not a sum: known 3 and seen 2 leaves 3, while a drop of 40 is
  // held at 31 so that it cannot spill out of its five bits. The count is masked out of both words
  // before the new one is put in, and WINS_GAME is never learned from a drop.
  const uint32_t known = (memory.seen_moves & TREASURE_COUNT_MASK) >> TREASURE_COUNT_SHIFT;
  const uint32_t count = std::max(known, std::min(seen >> TREASURE_COUNT_SHIFT, TREASURE_COUNT_MAX));
  const uint32_t seen_bits = seen & ~(TREASURE_COUNT_MASK | WINS_GAME);
  memory.seen_moves = (memory.seen_moves & ~TREASURE_COUNT_MASK) | seen_bits | (count << TREASURE_COUNT_SHIFT);
}

void breathe_on_monster(const element_traits& traits, int16_t index, int16_t damage, int distance,
                        int16_t breather) {
  monster_record& m = lists.monster_list[index];
  const creature_record& c = creature_table[m.kind];
  // Doubling or quartering comes before the division by distance: 60 points on an ordinary kind
  // give 60 at the centre, 30 one cell off and 20 at two.
  const int32_t hurt = breath_on_creature(traits, c, damage) / (distance + 1);
  // Hit points stay within their 16 bits however hard the breath.
  m.hit_points = static_cast<int16_t>(std::max<int32_t>(int32_t{m.hit_points} - hurt, INT16_MIN));
  m.sleep = 0;
  // Exactly 0 hit points still counts as alive; death needs a negative total.
  if (m.hit_points >= 0) return;
  // The drop and the learning both read the record, so they must come before the slot is removed
  // or marked.
  const uint32_t seen = monster_drop(m.row, m.column, c.move_flags);
  if (m.visible) learn_drop(recall.memory[m.kind], seen);
  if (index > breather) {
    remove_monster(index);
  } else {
    mark_monster_dead(index);
  }
}

void breathe_on_player(int16_t element, int16_t damage, int distance, const char* cause) {
  // However far off or weak the breath, at least 1 point gets through. Element codes without a
  // case below leave the player unhurt.
  const int16_t hurt = static_cast<int16_t>(std::max(damage / (distance + 1), 1));
  switch (element) {
    case ELEMENT_LIGHTNING: lightning_damage(hurt, cause); break;
    case ELEMENT_POISON_GAS: poison_damage(hurt, cause); break;
    case ELEMENT_ACID: acid_damage(hurt, cause); break;
    case ELEMENT_FROST: cold_damage(hurt, cause); break;
    case ELEMENT_FIRE: fire_damage(hurt, cause); break;
    default: break;
  }
}

// Calls visit (row, col, distance) for each cell of the area.
template <typename Visit>
void for_breath_cells(int16_t row, int16_t col, Visit visit) {
  // Walks the 5 x 5 block around the centre and lets grid_distance trim it. The bounds test comes
  // before the visit, so visitors may index the grid freely.
  for (int y = row - BREATH_RADIUS; y <= row + BREATH_RADIUS; ++y) {
    for (int x = col - BREATH_RADIUS; x <= col + BREATH_RADIUS; ++x) {
      if (!cell_in_bounds(y, x)) continue;
      const int distance = grid_distance(row, col, y, x);
      if (distance <= BREATH_RADIUS) visit(y, x, distance);
    }
  }
}

}  // namespace

monster_name_text monster_name_start(int16_t index) { return name_monster(index, "The", "It"); }
monster_name_text monster_name_mid(int16_t index) { return name_monster(index, "the", "it"); }

bool monster_resists_sleep(int16_t index) {
  const creature_record& c = creature_table[lists.monster_list[index].kind];
  // The die stands on the left of the test so that it is rolled even for kinds that never sleep,
  // keeping to one draw per call. A level 10 creature resists on 1..9, which is 9 chances in 40.
  return random_upto(MONSTER_SAVE_DIE) < c.level || (c.defense_flags & DEF_NO_SLEEP);
}

bool monster_resists_slow(int16_t index) {
  // Here an equal roll resists too, so level 10 gives 10 chances in 40, and from level 40 up the
  // slowing always fails.
  return random_upto(MONSTER_SAVE_DIE) <= creature_table[lists.monster_list[index].kind].level;
}

void learn_no_sleep(int16_t index) {
  const monster_record& m = lists.monster_list[index];
  // Callers come here after any successful save, so the flag is tested again to keep a lucky roll
  // from being taken for the trait.
  if (m.visible && (creature_table[m.kind].defense_flags & DEF_NO_SLEEP))
    recall.memory[m.kind].seen_defenses |= DEF_NO_SLEEP;
}

void change_monster_speed(int16_t index, int16_t change) {
  monster_record& m = lists.monster_list[index];
  m.speed = static_cast<int16_t>(std::clamp<int32_t>(int32_t{m.speed} + change, INT16_MIN, INT16_MAX));
}

void announce_kill(const monster_name_text& name, const char* words) {
  show_message_f("%s%s", name.text, words);
  check_experience();
}

int32_t element_damage(const element_traits& traits, int16_t index, int16_t damage) {
  const uint16_t kind = lists.monster_list[index].kind;
  const creature_record& c = creature_table[kind];
  // The result is 32 bits wide because doubling can exceed the 16 bits of damage. Learning does
  // not depend on the monster being seen.
  if (c.defense_flags & traits.double_bit) {
    recall.memory[kind].seen_defenses |= traits.double_bit;
    return int32_t{damage} * 2;
  }
  if (c.spell_flags & traits.resist_bits) {
    recall.memory[kind].seen_spells |= traits.resist_bits;
    return damage / 4;
  }
  return damage;
}

bool get_flags(int16_t element, element_traits& traits) {
  // On failure traits is left unfilled, so a caller must not read it after false.
  if (element < 0 || element >= ELEMENT_COUNT) {
    show_message("ERROR in get_flags()\n");
    return false;
  }
  traits = element_traits_table[element];
  return true;
}

void breath_area(int16_t element, int16_t row, int16_t col, int16_t damage, const char* cause,
                 int16_t breather) {
  element_traits traits;
  if (!get_flags(element, traits)) return;
  // The first pass does all the harm and leaves the marks standing, so the whole breath is on the
  // screen at once; the second pass then redraws the area.
  for_breath_cells(row, col, [&](int y, int x, int distance) {
    if (!line_of_sight(row, col, y, x)) return;
    cave_cell& cell = cave.grid[y][x];
    // Objects are tested before the wall check, so one lying in a sight-blocking cell can still be
    // destroyed. Past that check such a cell is neither marked nor searched for a target.
    if (cell.object_slot != 0 && floor_harmed(traits.floor_harm, lists.floor_item_list[cell.object_slot])) {
      delete_floor_object(y, x);
    }
    if (cell.feature >= FEAT_MIN_SIGHT_BLOCK) return;
    if (cell_on_view(y, x) && player.condition.blind_count < 1) put_map_char(BREATH_SYMBOL, y, x);
    if (cell.monster_slot >= FIRST_MONSTER_SLOT) {
      breathe_on_monster(traits, cell.monster_slot, damage, distance, breather);
    } else if (cell.monster_slot == PLAYER_SLOT) {
      breathe_on_player(element, damage, distance, cause);
    }
  });
  // Redrawing after all the damage shows the cells as they now are, without dead monsters or lost
  // objects. It covers every cell on view in the radius, marked or not.
  for_breath_cells(row, col, [](int y, int x, int) {
    if (cell_on_view(y, x)) draw_cell(y, x);
  });
}

void teleport_monster(int16_t index, int16_t distance) {
  monster_record& m = lists.monster_list[index];
  int y = m.row;
  int x = m.column;
  int16_t picks = 0;
  bool found = false;
  // Picks off the level are drawn again without counting toward the
  // growth of the distance, but every pick counts toward the bound.
  for (int32_t total = 0; total < TELEPORT_PICKS_MAX && !found; ++total) {
    // Each offset runs from -distance to distance: for 20 the draw is 1..41, less 21, giving
    // -20..20.
    y = m.row + random_upto(static_cast<int16_t>(2 * distance + 1)) - distance - 1;
    x = m.column + random_upto(static_cast<int16_t>(2 * distance + 1)) - distance - 1;
    if (!cell_in_bounds(y, x)) continue;
    if (++picks >= TELEPORT_PICKS_PER_STEP) {
      picks = 0;
      distance = std::min<int16_t>(static_cast<int16_t>(distance + TELEPORT_DISTANCE_STEP),
                                   TELEPORT_DISTANCE_MAX);
    }
    const cave_cell& cell = cave.grid[y][x];
    // The slot must be 0, which rules out the player's cell, other monsters and the monster's own
    // present cell.
    found = cell.feature < FEAT_MIN_SIGHT_BLOCK && cell.monster_slot == 0;
  }
  // When the picks run out the monster simply stays where it was.
  if (!found) return;
  // The mark is moved and the old cell redrawn while the record still holds the old position;
  // changing row and column sooner would lose the cell to clear.
  move_monster_mark(m.row, m.column, y, x);
  draw_cell(m.row, m.column);
  m.row = static_cast<uint8_t>(y);
  m.column = static_cast<uint8_t>(x);
  // Visibility is cleared and the distance renewed first, so that update_visibility judges the
  // monster afresh from its new cell.
  m.visible = 0;
  m.distance = static_cast<uint8_t>(grid_distance(player.row, player.col, y, x));
  update_visibility(index);
}

bool aggravate_monsters(int16_t distance) {
  bool stirred = false;
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    monster_record& m = lists.monster_list[i];
    m.sleep = 0;
    // Waking reaches every monster, but only those near and slow enough gain speed: 1 becomes 2,
    // and 2 stays. The result tells of hastening alone, so it can be false though sleepers woke.
    if (m.distance <= distance && m.speed < AGGRAVATE_SPEED_LIMIT) {
      m.speed = static_cast<int16_t>(m.speed + 1);
      stirred = true;
    }
  }
  if (stirred) show_message("You hear a sudden stirring in the distance!");
  return stirred;
}

bool sleep_adjacent(int16_t row, int16_t col) {
  bool slept = false;
  for (int y = row - 1; y <= row + 1; ++y) {
    for (int x = col - 1; x <= col + 1; ++x) {
      // Cells off the level are skipped, so the centre may lie on its edge. The centre itself is
      // included.
      if (y < 0 || y >= cave.level_rows || x < 0 || x >= cave.level_cols) continue;
      const int16_t index = cave.grid[y][x].monster_slot;
      if (index < FIRST_MONSTER_SLOT) continue;
      monster_record& m = lists.monster_list[index];
      const monster_name_text name = monster_name_start(index);
      if (monster_resists_sleep(index)) {
        learn_no_sleep(index);
        show_message_f("%s is unaffected.", name.text);
      } else {
        m.sleep = MAGIC_SLEEP_TURNS;
        show_message_f("%s falls asleep.", name.text);
        slept = true;
      }
    }
  }
  return slept;
}
