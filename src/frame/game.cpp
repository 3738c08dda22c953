/*
 * Defines the flags, paths and clocks that the parts of the program share, and returns the whole
 * game to its load-time state. The full reset clears these first and then calls each subsystem's
 * own reset. A global added anywhere needs its starting value repeated in the matching reset, or
 * it will carry over from one run to the next.
 */
#include "frame/game.h"

#include <cstring>

#include "actions/look.h"
#include "actions/running.h"
#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "creatures/recall.h"
#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/end_of_input.h"
#include "frame/interrupts.h"
#include "player/commands.h"
#include "frame/terminal.h"
#include "objects/enchant.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "savefile/save.h"
#include "stores/haggle.h"
#include "stores/stock.h"
#include "stores/store_screen.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

int16_t game_over = 0;
int16_t character_ready = 0;
int16_t character_stored = 0;
int16_t wizard_requested = 0;
int16_t roguelike_keys = 0;
int16_t panic_saved = 0;
int16_t winner_flag = 0;
int32_t game_turn = -1;
int32_t start_time = 0;
char save_file_path[PATH_TEXT_SIZE] = "";
char default_save_name[PATH_TEXT_SIZE] = "";
char death_cause[DEATH_CAUSE_SIZE] = "";
int16_t usage_at_exit = 0;

void set_text_field(char* field, int size, const char* text) {
  if (size <= 0) return;
  // Copies at most size - 1 characters and fills the rest with zeros; a null text counts as empty.
  // A text that fills the field gets no terminator from strncpy, so the next line sets it: the
  // death cause, of 81 bytes, keeps 80 characters. The text must not overlap the field.
  std::strncpy(field, text ? text : "", static_cast<std::size_t>(size - 1));
  field[size - 1] = '\0';
}

void set_death_cause(const char* text) { set_text_field(death_cause, DEATH_CAUSE_SIZE, text); }

void reset_game_flags() {
  game_over = 0;
  character_ready = 0;
  character_stored = 0;
  wizard_requested = 0;
  roguelike_keys = 0;
  panic_saved = 0;
  winner_flag = 0;
  game_turn = -1;
  start_time = 0;
  // Clears every byte, not just the first, so that the whole array matches its value at load.
  std::memset(save_file_path, 0, sizeof save_file_path);
  std::memset(default_save_name, 0, sizeof default_save_name);
  std::memset(death_cause, 0, sizeof death_cause);
  usage_at_exit = 0;
}

// Each subsystem returns its own globals to their load-time values.
void reset_game_state() {
  reset_game_flags();
  reset_config_state();
  reset_terminal_state();
  reset_end_of_input_state();
  reset_interrupt_state();
  reset_options_state();
  reset_commands_state();
  reset_player_state();
  reset_turn_state();
  reset_running_state();
  reset_look_state();
  reset_random_state();
  reset_cave_state();
  reset_view_state();
  reset_lists_state();
  reset_generate_state();
  reset_flavors_state();
  reset_enchant_state();
  reset_stores_state();
  reset_haggle_state();
  reset_store_screen_state();
  reset_inventory_state();
  reset_monster_memory_state();
  reset_recall_state();
  reset_monster_turns_state();
  reset_scores_state();
  reset_save_state();
}
