#include "wizard/wizard.h"

#include <cstdlib>

#include "files/help.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/turn.h"

void go_to_level_command() {
  long level;
  if (repeat_count > 0) {
    level = repeat_count > 99 ? 0 : repeat_count;
    repeat_count = 0;
  } else {
    prompt_text("Go to which level (0-99) ? ", 0, 0);
    char answer[11] = "";
    if (!read_text_field(answer, 0, 27, 10)) return;
    // Read wide, then limited: a long number must not wrap into a level.
    level = std::strtol(answer, nullptr, 10);
    if (level < 0) return;
    if (level > 99) level = 99;
  }
  dungeon_level = static_cast<int16_t>(level);
  leave_level_flag = 1;
}

void gain_experience_command() {
  if (repeat_count > 0) {
    player_record.experience = repeat_count;
    repeat_count = 0;
  } else if (player_record.experience == 0) {
    player_record.experience = 1;
  } else if (player_record.experience < INT32_MAX / 2) {
    player_record.experience *= 2;
  }
  check_experience();
}

void wizard_help_command() { show_help_file(roguelike_keys ? "rwizcmds.hlp" : "owizcmds.hlp"); }
