/*
 * Lets the player try to disarm a trap or a chest in a neighbouring cell. disarm_command finds the
 * target and passes it, with the result of disarm_skill_now, to disarm_trap or disarm_chest. Those
 * draw once for success and, when that fails, ask sets_off whether the failure springs the trap.
 * The gain_experience here does not call check_experience, so both success paths must do that
 * themselves after the payment.
 */
#include "actions/disarm.h"

#include <algorithm>

#include "actions/doors.h"
#include "actions/moving.h"
#include "actions/traps.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "player/commands.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int32_t HINDRANCE_DIVISOR = 10;
// Below this skill every failure sets the trap off; above, a failure does
// when a draw of 1..skill falls below it.
constexpr int32_t CLUMSY_SKILL = 6;

void nothing_to_disarm() {
  show_message("I do not see anything to disarm there.");
  turn.free_turn = 1;
}

// The sum is made in 64 bits and clamped, so no amount can overflow the 32-bit total.
void gain_experience(int32_t amount) {
  const int64_t sum = int64_t{player.record.experience} + amount;
  player.record.experience = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// At skill 20 the draws 1 to 5 set it off, 5 in 20. The first test also keeps a zero or negative
// skill from reaching the draw.
bool sets_off(int32_t skill) { return skill < CLUMSY_SKILL || random_upto_wide(skill) < CLUMSY_SKILL; }

// The player steps into the trap's cell unconfused. After a set-off the
// confusion the trap brings adds to what the player had.
void step_onto_trap(int direction, bool set_off) {
  int16_t& confusion = player.condition.confusion_count;
  // move_player has to see a zero count, so the old one is set aside. With 4 before and 7 brought
  // by the trap, a set-off leaves 11; after a disarming the count is 4 again.
  const int16_t saved = confusion;
  confusion = 0;
  move_player(direction, false);
  confusion = set_off ? static_cast<int16_t>(std::min<int32_t>(int32_t{confusion} + saved, INT16_MAX)) : saved;
}

void disarm_trap(int direction, int y, int x, const item_record& trap, int32_t skill) {
  // Skill 30 against level 50 gives a bound of 80, so draws 1 to 79 succeed. A skill above the
  // trap's level cannot fail.
  if (random_upto(100) < skill + 100 - trap.level) {
    show_message("You have disarmed the trap.");
    gain_experience(trap.special);
    // The trap must be gone before the step, or the player would walk into it.
    static_cast<void>(delete_floor_object(y, x));
    step_onto_trap(direction, false);
    check_experience();
  } else if (sets_off(skill)) {
    show_message("You set the trap off!");
    step_onto_trap(direction, true);
  } else {
    show_message_keep_count("You failed to disarm the trap.");
  }
}

void disarm_chest(int y, int x, item_record& chest, int32_t skill) {
  if (!is_identified(chest)) {
    show_message("I don't see a trap.");
    turn.free_turn = 1;
    return;
  }
  if (!(chest.flags & CHEST_TRAP_MASK)) {
    show_message("The chest was not trapped.");
    turn.free_turn = 1;
    return;
  }
  const int32_t difficulty = chest.level;
  // Harder than a floor trap, with no 100 added: skill 40 against level 10 succeeds on draws 1 to
  // 29.
  if (random_upto(100) < skill - difficulty) {
    chest.flags &= ~CHEST_TRAP_MASK;
    // Disarming leaves the lock in place, and the label shows which state remains.
    chest.ego_index = (chest.flags & CHEST_LOCKED) ? SPECIAL_LOCKED : SPECIAL_DISARMED;
    show_message("You have disarmed the chest.");
    make_known(chest);
    gain_experience(difficulty);
    check_experience();
  } else if (sets_off(skill)) {
    show_message("You set a trap off!");
    // Done before the trap springs, because an explosion can destroy the chest and leave this
    // reference stale.
    make_known(chest);
    spring_chest_trap(y, x);
  } else {
    show_message_keep_count("You failed to disarm the chest.");
  }
}

bool player_cell_lit() {
  return (cave.grid[player.row][player.col].flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) != 0;
}

}  // namespace

int32_t disarm_skill_now() {
  const player_condition_type& p = player.condition;
  int32_t skill = lock_picking_skill();
  // Blindness and darkness share one cut. Integer division drops the rest: 59 becomes 5, which is
  // already below CLUMSY_SKILL.
  if (p.blind_count > 0 || !player_cell_lit()) skill /= HINDRANCE_DIVISOR;
  if (p.confusion_count > 0) skill /= HINDRANCE_DIVISOR;
  if (p.hallucination_count > 0) skill /= HINDRANCE_DIVISOR;
  return skill;
}

void disarm_command() {
  int direction;
  if (!ask_direction(nullptr, direction)) return;
  int16_t y = player.row;
  int16_t x = player.col;
  if (!step_in_direction(direction, y, x)) {
    nothing_to_disarm();
    return;
  }
  const cave_cell& cell = cave.grid[y][x];
  if (cell.object_slot == 0) {
    nothing_to_disarm();
    return;
  }
  item_record& item = lists.floor_item_list[cell.object_slot];
  const bool disarmable = item.category == CAT_VISIBLE_TRAP || item.category == CAT_CHEST;
  // A monster matters just where there is something to disarm; otherwise the answer is the same
  // with or without one.
  if (disarmable && cell.monster_slot >= FIRST_MONSTER_SLOT) {
    in_your_way(cell.monster_slot);
    return;
  }
  if (item.category == CAT_VISIBLE_TRAP) {
    // A copy: disarming takes the trap off the floor.
    const item_record trap = item;
    disarm_trap(direction, y, x, trap, disarm_skill_now());
  } else if (item.category == CAT_CHEST) {
    disarm_chest(y, x, item, disarm_skill_now());
  } else {
    nothing_to_disarm();
  }
}
