/*
 * Resolves the player's blows from the first roll to the aftermath of a death. melee_attack
 * settles the number of blows and the aim, then takes each blow through roll_to_hit, the damage
 * steps and monster_take_hit. A death first drops treasure; what the player saw of it comes back
 * as bits that feed the monster recall, and experience follows before the monster leaves its list.
 * These steps share the global player, pack, lists and recall state, so whatever reads the
 * monster's record must run before it is removed.
 */
#include "actions/combat.h"

#include <algorithm>
#include <cstdio>

#include "creatures/memory.h"
#include "data/blows.h"
#include "data/classes.h"
#include "data/creatures.h"
#include "data/criticals.h"
#include "data/slays.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "player/status.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/lists.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int MONSTER_NAME_SIZE = 64;
constexpr int16_t HIT_DIE = 20;
constexpr int16_t CRITICAL_DIE = 5000;
constexpr int16_t CRITICAL_GRADE_DIE = 650;
constexpr int32_t CRITICAL_PLUS_WEIGHT = 5;
constexpr int16_t CONFUSE_LEVEL_DIE = 40;
constexpr int16_t LEARN_NO_SLEEP_DIE = 4;
constexpr int32_t EXPERIENCE_FRACTION_ONE = 65536;
// Bits 26..31 of the drop seen count the items that showed (modulo 64);
// bits 26..30 of the remembered moves the most ever seen at once.
constexpr int TREASURE_COUNT_SHIFT = 26;
constexpr int16_t SEEN_COUNT_MODULO = 64;
constexpr uint32_t TREASURE_COUNT_MAX = 31;
constexpr int PLACE_TRIES = 21;
constexpr int16_t SCATTER_DIE = 5;     // offsets -2..2 around the cell
constexpr int16_t SCATTER_OFFSET = 3;
constexpr int CARRY_KIND_SHIFT = 24;   // CARRY_OBJECTS and CARRY_GOLD read as 1..3

// Converts without clamping, so values that may exceed 16 bits have to be limited first, as
// roll_to_hit does with its chance.
int16_t to16(int32_t value) { return static_cast<int16_t>(value); }

bool is_missile(uint8_t category) {
  return category >= CAT_FIRST_MISSILE && category <= CAT_LAST_MISSILE;
}

bool slays_with(uint8_t category) {
  return category == CAT_SHOT || category == CAT_BOLT || category == CAT_ARROW ||
         category == CAT_HAFTED || category == CAT_POLEARM || category == CAT_SWORD ||
         category == CAT_FLASK;
}

void monster_name(char (&out)[MONSTER_NAME_SIZE], const monster_record& m) {
  if (m.visible)
    std::snprintf(out, sizeof out, "the %s", creature_table[m.kind].name);
  else
    std::snprintf(out, sizeof out, "it");
}

// The touch of confusion spends itself on the first blow that lands.
void confusing_touch_hits(monster_record& m, const char* name) {
  const creature_record& c = creature_table[m.kind];
  player.condition.confusing_touch = 0;
  show_message("Your hands stop glowing.");
  // A creature of level 40 or more is always unaffected, since the roll of 1 to 40 must reach its
  // level.
  if ((c.defense_flags & DEF_NO_SLEEP) || random_upto(CONFUSE_LEVEL_DIE) < c.level) {
    show_message_f("%s is unaffected.", name);
  } else {
    show_message_f("%s appears confused.", name);
    m.confused = 1;
  }
  if (m.visible && random_upto(LEARN_NO_SLEEP_DIE) == 1)
    recall.memory[m.kind].seen_defenses |= c.defense_flags & DEF_NO_SLEEP;
}

// A wielded missile or spike is spent by the blow that lands with it.
void use_up_wielded_missile() {
  item_record& weapon = pack.inventory[SLOT_WEAPON];
  pack.carried_weight -= weapon.weight;
  player.condition.status |= STATUS_CHECK_WEIGHT;
  if (weapon.count > 1) {
    --weapon.count;
    return;
  }
  --pack.equip_count;
  // The bonuses are taken off using a copy of the item, and before the slot is cleared, because
  // afterwards the slot no longer says what to take off. compute_bonuses comes last to work from
  // the emptied slot.
  const item_record spent = weapon;
  apply_item_bonuses(spent, -1);
  make_item(weapon, KIND_NOTHING);
  compute_bonuses();
}

// The count field keeps the largest drop seen, not a sum: seeing 3 items after 5 leaves 5, and
// seeing 40 stores 31, the most its five bits hold. The other bits of seen are merged in.
void learn_from_kill(uint16_t kind, uint32_t seen) {
  monster_memory_record& r = recall.memory[kind];
  const uint32_t count_mask = TREASURE_COUNT_MAX << TREASURE_COUNT_SHIFT;
  uint32_t count = (r.seen_moves & count_mask) >> TREASURE_COUNT_SHIFT;
  uint32_t seen_count = seen >> TREASURE_COUNT_SHIFT;
  if (seen_count > TREASURE_COUNT_MAX) seen_count = TREASURE_COUNT_MAX;
  if (seen_count > count) count = seen_count;
  const uint32_t seen_bits = seen & ~(count_mask | WINS_GAME);
  r.seen_moves = (r.seen_moves & ~count_mask) | seen_bits | (count << TREASURE_COUNT_SHIFT);
  memory_count_up(r.kills);
}

// The kill is worth kill_exp x creature level / player level, with the
// remainder kept in 1/65536 so that small kills add up.
void gain_kill_experience(const creature_record& c) {
  const uint32_t earned = static_cast<uint32_t>(c.kill_exp) * c.level;
  // A character of level 0 does not exist in play; it counts as level 1.
  const uint32_t level = player.record.level < 1 ? 1 : player.record.level;
  uint32_t gain = earned / level;
  // A kill_exp of 30 at creature level 5 for a player of level 20 earns 150 / 20 = 7, and the
  // remainder 10 becomes 32768. A second such kill brings the fraction to 65536 and so yields 8.
  // Both parts are below 65536, so one carry is enough.
  uint32_t fraction = (earned % level) * EXPERIENCE_FRACTION_ONE / level +
                      player.record.experience_fraction;
  if (fraction >= EXPERIENCE_FRACTION_ONE) {
    ++gain;
    fraction -= EXPERIENCE_FRACTION_ONE;
  }
  player.record.experience_fraction = static_cast<uint16_t>(fraction);
  player.record.experience =
      static_cast<int32_t>(static_cast<int64_t>(player.record.experience) + gain);
}

bool takes_treasure(int y, int x, int row, int col) {
  // The bounds test must come first, since the lines after it index the grid with y and x.
  if (!cell_in_bounds(y, x) || !line_of_sight(row, col, y, x)) return false;
  const cave_cell& cell = cave.grid[y][x];
  return cell.feature < FEAT_BLOCKED && cell.object_slot == 0;
}

// True for a heap of gold, false for an object.
bool gold_next(int kind) {
  if (kind == TREASURE_OBJECTS) return false;
  if (kind == TREASURE_MIXED) return random_upto(100) > 49;
  return true;
}

// The bits add up independently. With all five set the most is 1 + 1 + 2 + 4 + 8 = 16 items, well
// inside the six-bit count that monster_drop reports.
int drops_called_for(uint32_t bits) {
  int n = 0;
  if ((bits & CARRY_60) && random_upto(100) < 60) ++n;
  if ((bits & CARRY_90) && random_upto(100) < 90) ++n;
  if (bits & CARRY_1D2) n += random_upto(2);
  if (bits & CARRY_2D2) n += roll_dice(2, 2);
  if (bits & CARRY_4D2) n += roll_dice(4, 2);
  return n;
}

void win_the_game() {
  game.winner_flag = 1;
  draw_winner_indicator();
  show_message("*** CONGRATULATIONS *** You have won the game.");
  show_message("You cannot save this game, but you may retire when ready.");
}

}  // namespace

int16_t item_damage_roll(const item_record& item) {
  // A die without sides rolls nothing: such dice come only from made-up or
  // damaged items, and must not reach the generator as an empty range.
  if (item.damage_dice[1] < 1) return 0;
  return roll_dice_pair(item.damage_dice);
}

int16_t class_skill_per_level(int column) {
  const class_level_record& row = player_class_levels();
  switch (column) {
    case 0: return row.fight;
    case 1: return row.shoot;
    case 2: return row.device;
    case 3: return row.disarm;
    case 4: return row.save;
    default: return 0;
  }
}

bool roll_to_hit(int16_t base, int16_t level, int16_t plus, int16_t ac, int column) {
  interrupt_activity(true, false);
  // Base 40, bonus 5 and level 10 at 3 per level give 40 + 15 + 30 = 85. Against armour class 30
  // the last roll then succeeds 55 times in 85.
  int32_t chance = base + plus * 3 + level * static_cast<int32_t>(class_skill_per_level(column));
  const int16_t d = random_upto(HIT_DIE);
  if (d == 1) return false;
  if (d == HIT_DIE) return true;
  // Must precede the last roll, which needs a range of at least 1. It follows the natural 1 and
  // 20, so even a hopeless attack hits on a 20.
  if (chance <= 0) return false;
  // Beyond the generator's range every armour class is beaten anyway.
  if (chance > INT16_MAX) chance = INT16_MAX;
  return random_upto(to16(chance)) > ac;
}

int attack_blows(int16_t weapon_weight, int16_t& to_hit_change) {
  const int32_t strength = player.stat_use[STAT_STR];
  const int32_t lift = strength * WIELD_WEIGHT_PER_STRENGTH;
  if (lift < weapon_weight) {
    // A lift of 200 against a weapon of 230 leaves one blow at -30.
    to_hit_change = to16(lift - weapon_weight);
    return 1;
  }
  to_hit_change = 0;
  // A weightless weapon is the lightest there is, not a division by zero.
  const int32_t weight = weapon_weight < 1 ? 1 : weapon_weight;
  const int32_t ratio = strength * 10 / weight;
  int row = 0;
  while (row < BLOWS_RATIO_ROWS - 1 && ratio >= blows_ratio_limits[row]) ++row;
  int column = 0;
  while (column < BLOWS_DEX_COLUMNS - 1 && player.stat_use[STAT_DEX] > blows_dex_tops[column]) ++column;
  return blows_table[row][column];
}

int16_t critical_hit(int16_t weight, int16_t plus, int16_t damage, int column) {
  // Skill 3 at level 10, weight 150 and a bonus of 5 give 30 + 150 + 25 = 205, a critical 205
  // times in 5000.
  const int32_t chance = static_cast<int32_t>(class_skill_per_level(column)) * player.record.level +
                         weight + plus * CRITICAL_PLUS_WEIGHT;
  if (random_upto(CRITICAL_DIE) > chance) return damage;
  // Weight counts a second time here, so heavy weapons get both more criticals and better grades.
  // The first row whose limit lies above the grade is used, and the last row takes the rest.
  const int32_t grade = weight + random_upto(CRITICAL_GRADE_DIE);
  int i = 0;
  while (i < CRITICAL_GRADES - 1 && grade >= critical_table[i].below) ++i;
  show_message(critical_table[i].message);
  return to16(damage * critical_table[i].multiplier + critical_table[i].bonus);
}

int16_t slay_damage(const item_record& item, int16_t damage, uint16_t kind) {
  if (!(item.flags & SLAY_PROPERTIES) || !slays_with(item.category)) return damage;
  const uint16_t defenses = creature_table[kind].defense_flags;
  // The first matching row wins and slays do not stack, so the order of slay_table decides between
  // several matches.
  for (const slay_record& slay : slay_table) {
    if ((defenses & slay.weakness) && (item.flags & slay.property)) {
      recall.memory[kind].seen_defenses |= slay.weakness;
      // Multiplying before dividing keeps the fraction: 7 at 3/2 gives 21 / 2 = 10, not 7.
      return to16(damage * slay.multiplier / slay.divisor);
    }
  }
  return damage;
}

void melee_attack(int row, int col) {
  const int16_t index = cave.grid[row][col].monster_slot;
  monster_record& m = lists.monster_list[index];
  // Copied out, like the name below, because the list slot may no longer hold this monster once a
  // blow kills it.
  const uint16_t kind = m.kind;
  const creature_record& c = creature_table[kind];
  m.sleep = 0;
  char name[MONSTER_NAME_SIZE];
  monster_name(name, m);

  const item_record& weapon = pack.inventory[SLOT_WEAPON];
  const bool armed = weapon.category != CAT_NOTHING;
  int16_t change = BARE_HANDED_TO_HIT;
  int blows = armed ? attack_blows(weapon.weight, change) : BARE_HANDED_BLOWS;
  // One blow at most, because use_up_wielded_missile may empty the slot that a second blow would
  // read.
  if (is_missile(weapon.category)) blows = 1;

  const int16_t level = static_cast<int16_t>(player.record.level);
  const int16_t plus = to16(change + player.record.to_hit_bonus);
  int16_t base = player.record.fight_skill;
  if (!m.visible) {
    // The product is halved as the unsigned number it was made as.
    const uint16_t skill = static_cast<uint16_t>(player.record.level * class_skill_per_level(SKILL_FIGHT));
    // With fight_skill 60, a bonus of 4 and level 10 at 3 per level, base falls to 30 - 8 - 15 =
    // 7. roll_to_hit adds 12 + 30, so the chance is 49 instead of 102.
    base = to16(player.record.fight_skill / 2 - plus * 2 - skill / 2);
  }

  for (; blows > 0; --blows) {
    if (!roll_to_hit(base, level, plus, c.armor_class, SKILL_FIGHT)) {
      show_message_f("You miss %s.", name);
      continue;
    }
    show_message_f("You hit %s.", name);
    int32_t damage;
    if (armed) {
      damage = slay_damage(weapon, item_damage_roll(weapon), kind);
      damage = critical_hit(weapon.weight, plus, to16(damage), SKILL_FIGHT);
    } else {
      damage = critical_hit(1, 0, roll_dice(1, 1), SKILL_FIGHT);
    }
    damage += player.record.to_damage_bonus;
    // A penalty to damage must not go below zero, since monster_take_hit treats a negative hit as
    // healing.
    if (damage < 0) damage = 0;
    // Has to come before the damage is dealt, while m is sure to be the monster that was struck.
    if (player.condition.confusing_touch) confusing_touch_hits(m, name);
    const bool died = monster_take_hit(index, to16(damage)) != MONSTER_LIVES;
    if (died) {
      show_message_f("You have slain %s.", name);
      check_experience();
    }
    // The weapon is spent after its dice and weight have been used, and before the break, so a
    // killing blow uses it up too.
    if (is_missile(weapon.category)) use_up_wielded_missile();
    if (died) break;
  }
}

int16_t monster_take_hit(int16_t index, int16_t damage, int16_t mover) {
  monster_record& m = lists.monster_list[index];
  // Healing magic is a negative hit; neither way may the hit points wrap.
  m.hit_points = static_cast<int16_t>(std::clamp<int32_t>(int32_t{m.hit_points} - damage, INT16_MIN, INT16_MAX));
  m.sleep = 0;
  // A monster at exactly 0 hit points still lives; it dies below that.
  if (m.hit_points >= 0) return MONSTER_LIVES;
  const uint16_t kind = m.kind;
  const creature_record& c = creature_table[kind];
  // The drop needs the monster's position, so it comes before removal, and its result is what the
  // recall learns from.
  const uint32_t seen = monster_drop(m.row, m.column, c.move_flags);
  if ((player.condition.blind_count <= 0 && m.visible) || (c.move_flags & WINS_GAME))
    learn_from_kill(kind, seen);
  gain_kill_experience(c);
  // The monster pass has already done the slots above the moving monster;
  // the others wait for it to reach them.
  if (mover < index)
    remove_monster(index);
  else
    mark_monster_dead(index);
  return static_cast<int16_t>(kind);
}

// Each item gets up to 21 tries at a free cell within two rows and columns, and is silently lost
// if none fits. Two objects and one heap in view return 2 + 256 = 258.
int16_t place_treasure_near(int row, int col, int count, int kind) {
  int16_t seen = 0;
  for (int item = 0; item < count; ++item) {
    for (int tries = 0; tries < PLACE_TRIES; ++tries) {
      const int y = row + random_upto(SCATTER_DIE) - SCATTER_OFFSET;
      const int x = col + random_upto(SCATTER_DIE) - SCATTER_OFFSET;
      if (!takes_treasure(y, x, row, col)) continue;
      // Rolled only once a cell is accepted, so failed tries do not disturb the choice. A mixed
      // drop is gold on 50 to 100, that is 51 times in 100.
      const bool gold = gold_next(kind);
      if (gold)
        put_gold(y, x);
      else
        put_object(y, x);
      draw_cell(y, x);
      // A full floor list leaves the cell empty: nothing is there to see.
      if (cave.grid[y][x].object_slot != 0 && cell_is_visible(y, x))
        seen = static_cast<int16_t>(seen + (gold ? SEEN_GOLD : SEEN_OBJECT));
      break;
    }
  }
  return seen;
}

uint32_t monster_drop(int row, int col, uint32_t drop_bits) {
  const int n = drops_called_for(drop_bits);
  const int16_t seen =
      n > 0 ? place_treasure_near(row, col, n, static_cast<int>((drop_bits >> CARRY_KIND_SHIFT) & 3)) : 0;
  // Winning depends on the kill alone, so it comes before the early return for a drop that was
  // empty or unseen.
  if (drop_bits & WINS_GAME) win_the_game();
  if (seen == 0) return 0;
  // Splits the code again: 258 gives 2 objects and 1 heap, so both carry bits are set and the
  // count field holds 3.
  const int16_t objects = seen % SEEN_GOLD;
  const int16_t heaps = seen / SEEN_GOLD;
  uint32_t result = 0;
  if (objects != 0) result |= CARRY_OBJECTS;
  if (heaps != 0) result |= CARRY_GOLD;
  result |= static_cast<uint32_t>((objects + heaps) % SEEN_COUNT_MODULO) << TREASURE_COUNT_SHIFT;
  return result;
}
