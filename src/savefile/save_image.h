// Everything a save file holds, as one record. A save is taken from the
// game into an image and then written; a file is read into an image, checked
// whole, and only then put into the game, so a refused file changes
// nothing.
#pragma once

#include <cstdint>

#include "creatures/memory.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "stores/stock.h"
#include "world/cave.h"
#include "world/lists.h"

constexpr uint8_t SAVE_VERSION_MAJOR = 5;
constexpr uint8_t SAVE_VERSION_MINOR = 3;
constexpr uint8_t SAVE_VERSION_PATCH = 1;

constexpr uint16_t SAVE_MEMORY_END = 0xFFFF;
constexpr uint8_t SAVE_MARKS_END = 0xFF;
constexpr int SAVE_OPTION_COUNT = 11;
constexpr uint32_t SAVE_RETIRED_BIT = 1u << 30;
constexpr uint32_t SAVE_DEAD_BIT = 1u << 31;
constexpr int FLAVOR_KNOWLEDGE_BYTES = FLAVOR_GROUP_COUNT * FLAVOR_GROUP_SIZE;
static_assert(FLAVOR_KNOWLEDGE_BYTES == 448);

// What one version's layout holds; see save_layout_of.
struct save_layout {
  bool accepted = false;
  bool extra_word = false;          // a word between the memory and the options
  bool forced_options = false;      // bits 9 and 10 are turned on, not read
  bool has_best_and_start = false;  // best score and creation time
  bool has_death_cause = false;
  bool stores_in_player_part = false;
  bool save_time_after_stores = false;  // where the stores come last
};

// The reader's decision for a version, and the differences of its layout.
save_layout save_layout_of(uint8_t major, uint8_t minor, uint8_t patch);

struct save_image {
  uint8_t version[3];
  monster_memory_record memory[CREATURE_KIND_COUNT];
  uint32_t options;
  player_record_type player;
  uint8_t stat_max[STAT_COUNT];
  uint8_t stat_cur[STAT_COUNT];
  int16_t stat_mod[STAT_COUNT];
  uint8_t stat_use[STAT_COUNT];
  player_condition_type condition;
  int16_t missile_serial;
  int32_t game_turn;
  int16_t pack_count;
  item_record inventory[INVENTORY_SIZE];
  int16_t carried_weight;
  int16_t equip_count;
  uint32_t spells_learned;
  uint32_t spells_worked;
  uint32_t spells_forgotten;
  uint8_t spell_order[SPELL_ORDER_SIZE];
  uint8_t flavor_knowledge[FLAVOR_GROUP_COUNT][FLAVOR_GROUP_SIZE];
  uint32_t flavor_seed;
  uint32_t town_seed;
  int16_t message_history_index;
  char message_history[MESSAGE_HISTORY_SIZE][MESSAGE_TEXT_SIZE];
  int16_t panic_saved;
  int16_t winner_flag;
  int16_t no_score_flags;
  int16_t hp_table[MAX_PLAYER_LEVEL];
  store_record stores[STORE_COUNT];
  bool has_stores;
  int32_t save_time;
  char death_cause[DEATH_CAUSE_SIZE];
  int32_t best_score;
  int32_t start_time;
  bool has_level;
  int16_t dungeon_level;
  int16_t player_row;
  int16_t player_col;
  int16_t bred_count;
  int16_t level_rows;
  int16_t level_cols;
  int16_t max_view_row;
  int16_t max_view_col;
  cave_cell cells[DUNGEON_ROWS][DUNGEON_COLS];
  int16_t object_top;
  item_record floor_items[FLOOR_ITEM_SLOTS];
  int16_t monster_top;
  monster_record monsters[MONSTER_SLOTS];
};

// A memory entry is written when anything but its wake and ignore counts
// is set.
bool memory_worth_keeping(const monster_memory_record& m);

// The options word of the current settings, without the two marks.
uint32_t current_options_word();
