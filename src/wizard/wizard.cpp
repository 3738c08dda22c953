/*
 * Carries out the debugging commands by changing the player and turn state directly or by calling
 * other game routines. Three of them read term.repeat_count as an argument and zero it once used,
 * falling back on a prompt or a default when there is none.
 */
#include "wizard/wizard.h"

#include <cstdlib>

#include "creatures/monster_turns.h"
#include "files/help.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/item_effects.h"
#include "magic/player_effects.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"
#include "world/floor_list.h"
#include "world/floor_objects.h"
#include "world/monster_list.h"
#include "world/view.h"

void cure_all_command() {
  (void)remove_curse();
  (void)cure_blindness();
  (void)cure_confusion();
  (void)cure_poison();
  (void)cure_fear();
  for (int s = 0; s < STAT_COUNT; ++s) (void)restore_stat(s);
}

void go_to_level_command() {
  long level;
  if (term.repeat_count > 0) {
    // A repeat count above 99 becomes level 0, while a typed number above 99 becomes level 99.
    level = term.repeat_count > 99 ? 0 : term.repeat_count;
    term.repeat_count = 0;
  } else {
    prompt_text("Go to which level (0-99) ? ", 0, 0);
    char answer[11] = "";
    if (!read_text_field(answer, 0, 27, 10)) return;
    // Read wide, then limited: a long number must not wrap into a level.
    level = std::strtol(answer, nullptr, 10);
    if (level < 0) return;
    if (level > 99) level = 99;
  }
  player.dungeon_level = static_cast<int16_t>(level);
  turn.leave_level_flag = 1;
}

void place_objects_command() {
  const int count = term.repeat_count > 0 ? term.repeat_count : 1;
  term.repeat_count = 0;
  objects_near(player.row, player.col, count);
  draw_map();
}

void summon_command() {
  // Copies keep the player's own position out of the call's reach.
  int16_t row = player.row;
  int16_t col = player.col;
  if (summon_near(row, col, true)) monster_pass(false);
}

// Doubling zero would gain nothing, so it becomes 1. From INT32_MAX / 2 upward the value stays as
// it is, which keeps the doubled result within 32 bits.
void gain_experience_command() {
  if (term.repeat_count > 0) {
    player.record.experience = term.repeat_count;
    term.repeat_count = 0;
  } else if (player.record.experience == 0) {
    player.record.experience = 1;
  } else if (player.record.experience < INT32_MAX / 2) {
    player.record.experience *= 2;
  }
  check_experience();
}

void wizard_help_command() { show_help_file(game.roguelike_keys ? "rwizcmds.hlp" : "owizcmds.hlp"); }
