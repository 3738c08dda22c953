/*
 * Fills the fixed-size text fields and returns the program's global state to its load-time values.
 * A death cause goes through the same bounded copy as other text. In the reset, tables that need
 * content are emptied first and rebuilt after, so the order within each such pair matters.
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
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

// A null text is stored as an empty one. strncpy pads the rest with zeros, so equal texts leave
// equal bytes, which the defaulted operator== of the state structs compares in full.
void set_text_field(char* field, int size, const char* text) {
  if (size <= 0) return;
  std::strncpy(field, text ? text : "", static_cast<std::size_t>(size - 1));
  field[size - 1] = '\0';
}

void set_death_cause(const char* text) { set_text_field(game.death_cause, DEATH_CAUSE_SIZE, text); }

// Every state struct goes back to its load-time value; the few that hold
// records whose empty form is not all zero are filled in again.
void reset_game_state() {
  // Assigning {} applies the member initialisers, so game.turn becomes -1 and not 0.
  game = {};
  config = {};
  term = {};
  interrupts = {};
  opt = {};
  turn = {};
  player = {};
  run = {};
  look = {};
  rng = {};
  cave = {};
  view = {};
  lists = {};
  clear_level_lists();
  level_index = {};
  build_creature_level_index();
  build_object_level_index();
  reset_flavors_state();
  treasure = {};
  reset_stores_state();
  reset_inventory_state();
  recall = {};
  pass = {};
  endgame = {};
  save = {};
}
