#include "savefile/save_reader.h"

#include <bitset>
#include <cstring>
#include <iterator>
#include <utility>

#include "data/classes.h"
#include "data/object_kinds.h"
#include "data/races.h"
#include "endgame/scores.h"
#include "frame/config.h"
#include "magic/spells.h"
#include "objects/enchant.h"
#include "player/options.h"
#include "savefile/byte_stream.h"
#include "stores/stock.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr uint8_t SAVED_WALL_SYMBOL = '#';
constexpr int CELL_COUNT = DUNGEON_ROWS * DUNGEON_COLS;
constexpr uint32_t FORCED_OPTION_BITS = (1u << 9) | (1u << 10);

// A count or index out of its range fails the stream like a short file.
void refuse() { save.stream.failed = true; }

void get_player_record(player_record_type& p) {
  save_get_string(p.name, sizeof p.name);
  save_get_byte(p.is_male);
  save_get_long(p.gold);
  save_get_long(p.max_experience);
  save_get_long(p.experience);
  uint16_t w[24];
  save_get_words(w, std::size(w));
  p.experience_fraction = w[0];
  p.age = w[1];
  p.height = w[2];
  p.weight = w[3];
  p.level = w[4];
  p.max_depth = w[5];
  // clang-format off
  int16_t* const signed_fields[] = {
      &p.search_skill, &p.search_frequency, &p.fight_skill,  &p.shoot_skill,  &p.max_mana,
      &p.max_hp,       &p.to_hit_bonus,     &p.to_damage_bonus, &p.armour_class, &p.to_ac_bonus,
      &p.shown_to_hit, &p.shown_to_damage,  &p.shown_armour_class, &p.shown_to_ac, &p.disarm_skill,
      &p.save_skill,   &p.social_class,     &p.stealth,
  };
  // clang-format on
  static_assert(std::size(signed_fields) == 18);
  for (std::size_t i = 0; i < std::size(signed_fields); ++i) *signed_fields[i] = static_cast<int16_t>(w[6 + i]);
  save_get_byte(p.class_index);
  save_get_byte(p.race_index);
  save_get_byte(p.hit_die);
  save_get_byte(p.exp_factor);
  save_get_word(p.mana);
  save_get_word(p.mana_fraction);
  save_get_word(p.hp);
  save_get_word(p.hp_fraction);
  for (auto& line : p.history) save_get_string(line, sizeof line);
}

void get_condition(player_condition_type& c) {
  save_get_long(c.status);
  // clang-format off
  int16_t* const counters[] = {
      &c.rest_count,         &c.blind_count,         &c.paralysis_count,  &c.confusion_count,
      &c.food,               &c.digestion_rate,      &c.reserved_count,   &c.speed_adjust,
      &c.haste_count,        &c.slow_count,          &c.fear_count,       &c.poison_count,
      &c.hallucination_count, &c.protect_evil_count, &c.invulnerable_count, &c.hero_count,
      &c.super_hero_count,   &c.blessed_count,       &c.heat_resist_count, &c.cold_resist_count,
      &c.detect_invisible_count, &c.recall_count,    &c.infravision,      &c.infravision_count,
  };
  // clang-format on
  static_assert(std::size(counters) == 24);
  for (int16_t* counter : counters) save_get_word(*counter);
  // clang-format off
  uint8_t* const flags[] = {
      &c.see_invisible, &c.random_teleport, &c.free_action, &c.slow_digestion, &c.aggravates,
      &c.resist_fire,   &c.resist_cold,     &c.resist_acid, &c.regenerates,    &c.resist_lightning,
      &c.feather_fall,  &c.sustain_str,     &c.sustain_int, &c.sustain_wis,    &c.sustain_con,
      &c.sustain_dex,   &c.sustain_chr,     &c.confusing_touch, &c.new_spells,
  };
  // clang-format on
  static_assert(std::size(flags) == 19);
  for (uint8_t* flag : flags) save_get_byte(*flag);
}

void get_store(store_record& s) {
  save_get_long(s.closed_until);
  save_get_word(s.insult_count);
  save_get_byte(s.owner);
  save_get_byte(s.item_count);
  save_get_word(s.good_buys);
  save_get_word(s.bad_buys);
  if (s.item_count > STORE_SLOTS) return refuse();
  for (int i = 0; i < s.item_count; ++i) {
    save_get_long(s.stock[i].price);
    save_get_item(s.stock[i].item);
  }
  for (int i = s.item_count; i < STORE_SLOTS; ++i) {
    s.stock[i].price = 0;
    blank_item(s.stock[i].item);
  }
}

void get_stores(save_image& image) {
  for (store_record& s : image.stores) get_store(s);
  image.has_stores = true;
}

void get_marks(save_image& image, bool monsters) {
  for (;;) {
    uint8_t row;
    save_get_byte(row);
    if (save.stream.failed || row == SAVE_MARKS_END) return;
    uint8_t col, slot;
    save_get_byte(col);
    save_get_byte(slot);
    if (row >= DUNGEON_ROWS || col >= DUNGEON_COLS) return refuse();
    cave_cell& cell = image.cells[row][col];
    (monsters ? cell.monster_slot : cell.object_slot) = slot;
  }
}

void get_cells(save_image& image) {
  int filled = 0;
  while (filled < CELL_COUNT) {
    uint8_t count, value;
    save_get_byte(count);
    save_get_byte(value);
    if (save.stream.failed) return;
    if (filled + count > CELL_COUNT) return refuse();
    for (int i = 0; i < count; ++i, ++filled) {
      cave_cell& cell = image.cells[filled / DUNGEON_COLS][filled % DUNGEON_COLS];
      cell.feature = value & 0x0F;
      cell.flags = static_cast<uint8_t>(value >> 4);
    }
  }
}

// The object categories of the object table, and the empty one.
std::bitset<256> known_categories() {
  std::bitset<256> known;
  known.set(CAT_NOTHING);
  for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) known.set(object_kind_table[kind].category);
  return known;
}

bool item_valid(const item_record& item, const std::bitset<256>& categories) {
  if (item.kind_index >= OBJECT_KIND_COUNT || item.ego_index >= SPECIAL_NAME_COUNT) return false;
  if (!categories.test(item.category)) return false;
  if (item.category != CAT_NOTHING && item.count < 1) return false;
  return true;
}

bool stat_valid(uint8_t value) { return value >= STAT_MIN_VALUE && value <= STAT_MAX_VALUE; }

bool player_valid(const save_image& image, const std::bitset<256>& categories) {
  const player_record_type& p = image.player;
  if (p.race_index >= RACE_COUNT || p.class_index >= CLASS_COUNT) return false;
  if (p.level < 1 || p.level > MAX_PLAYER_LEVEL) return false;
  for (int s = 0; s < STAT_COUNT; ++s)
    if (!stat_valid(image.stat_max[s]) || !stat_valid(image.stat_cur[s]) || !stat_valid(image.stat_use[s]))
      return false;
  if (image.message_history_index < 0 || image.message_history_index >= MESSAGE_HISTORY_SIZE) return false;
  for (uint8_t entry : image.spell_order)
    if (entry >= SPELL_ORDER_SIZE && entry != SPELL_ORDER_EMPTY) return false;
  if (image.pack_count < 0 || image.pack_count > PACK_SIZE) return false;
  if (image.equip_count < 0 || image.equip_count > EQUIPMENT_SIZE) return false;
  for (int slot = 0; slot < INVENTORY_SIZE; ++slot) {
    const item_record& item = image.inventory[slot];
    if (!item_valid(item, categories)) return false;
    // The pack is packed from slot 0.
    if (slot < PACK_SIZE && (item.category != CAT_NOTHING) != (slot < image.pack_count)) return false;
  }
  if (image.has_stores) {
    for (int s = 0; s < STORE_COUNT; ++s) {
      const store_record& store = image.stores[s];
      // The owner of store s is one of the rows s, s + 6 and s + 12.
      if (store.owner >= OWNER_COUNT || store.owner % STORE_COUNT != s) return false;
      for (int i = 0; i < store.item_count; ++i)
        if (!item_valid(store.stock[i].item, categories) || store.stock[i].item.category == CAT_NOTHING) return false;
    }
  }
  return true;
}

bool level_valid(const save_image& image, const std::bitset<256>& categories) {
  const bool town_shape = image.level_rows == TOWN_ROWS && image.level_cols == TOWN_COLS &&
                          image.max_view_row == 0 && image.max_view_col == 0;
  const bool dungeon_shape = image.level_rows == DUNGEON_ROWS && image.level_cols == DUNGEON_COLS &&
                             image.max_view_row == (DUNGEON_ROWS - VIEW_ROWS) / VIEW_SECTION_ROWS &&
                             image.max_view_col == (DUNGEON_COLS - VIEW_COLS) / VIEW_SECTION_COLS;
  if (image.dungeon_level < 0 || (image.dungeon_level == 0 ? !town_shape : !dungeon_shape)) return false;
  if (image.player_row < 0 || image.player_row >= image.level_rows || image.player_col < 0 ||
      image.player_col >= image.level_cols)
    return false;
  if (image.object_top < FIRST_OBJECT_SLOT || image.object_top > FLOOR_ITEM_SLOTS) return false;
  if (image.monster_top < FIRST_MONSTER_SLOT || image.monster_top > MONSTER_SLOTS) return false;
  if (image.bred_count < 0) return false;
  bool object_seen[FLOOR_ITEM_SLOTS] = {};
  int player_marks = 0;
  for (int y = 0; y < DUNGEON_ROWS; ++y)
    for (int x = 0; x < DUNGEON_COLS; ++x) {
      const cave_cell& c = image.cells[y][x];
      if ((c.monster_slot != 0 || c.object_slot != 0) && (y >= image.level_rows || x >= image.level_cols))
        return false;
      if (c.monster_slot == PLAYER_SLOT) {
        if (y != image.player_row || x != image.player_col) return false;
        ++player_marks;
      } else if (c.monster_slot != 0) {
        if (c.monster_slot >= image.monster_top) return false;
        const monster_record& m = image.monsters[c.monster_slot];
        if (m.row != y || m.column != x) return false;
      }
      if (c.object_slot != 0) {
        if (c.object_slot >= image.object_top || object_seen[c.object_slot]) return false;
        object_seen[c.object_slot] = true;
      }
    }
  if (player_marks != 1) return false;
  for (int i = FIRST_MONSTER_SLOT; i < image.monster_top; ++i) {
    const monster_record& m = image.monsters[i];
    if (m.kind >= CREATURE_KIND_COUNT) return false;
    if (m.row >= image.level_rows || m.column >= image.level_cols) return false;
    // A monster killed during the monster pass has already left the grid.
    if (m.hit_points >= 0 && image.cells[m.row][m.column].monster_slot != i) return false;
  }
  for (int i = FIRST_OBJECT_SLOT; i < image.object_top; ++i)
    if (!item_valid(image.floor_items[i], categories)) return false;
  return true;
}

void apply_options(uint32_t word) {
  // clang-format off
  int16_t* const settings[SAVE_OPTION_COUNT] = {
      &opt.cut_corners,   &opt.examine_corners, &opt.show_self_running, &opt.stop_on_sector_change,
      &opt.prompt_pickup, &game.roguelike_keys,      &opt.show_weights,      &opt.highlight_seams,
      &opt.run_through_doors, &term.opt_beep,        &opt.show_counts,
  };
  // clang-format on
  for (int bit = 0; bit < SAVE_OPTION_COUNT; ++bit) *settings[bit] = (word >> bit) & 1u ? 1 : 0;
}

}  // namespace

void save_get_item(item_record& item) {
  save_get_word(item.kind_index);
  save_get_byte(item.ego_index);
  save_get_string(item.inscription, sizeof item.inscription);
  save_get_long(item.flags);
  save_get_byte(item.category);
  save_get_byte(item.symbol);
  save_get_word(item.special);
  save_get_long(item.cost);
  save_get_byte(item.sub_kind);
  save_get_byte(item.count);
  save_get_word(item.weight);
  save_get_word(item.to_hit);
  save_get_word(item.to_dam);
  save_get_word(item.base_ac);
  save_get_word(item.to_ac);
  save_get_bytes(item.damage_dice, 2);
  save_get_byte(item.level);
  save_get_byte(item.ident);
}

void save_get_monster(monster_record& m) {
  save_get_word(m.hit_points);
  save_get_word(m.sleep);
  save_get_word(m.speed);
  save_get_word(m.kind);
  save_get_byte(m.row);
  save_get_byte(m.column);
  save_get_byte(m.distance);
  save_get_byte(m.visible);
  save_get_byte(m.stunned);
  save_get_byte(m.confused);
}

save_layout read_save_header(save_image& image) {
  for (uint8_t& v : image.version) v = save_get_header_byte();
  // The fourth byte starts the chain of the body.
  (void)save_get_header_byte();
  if (save.stream.failed) return save_layout{};
  return save_layout_of(image.version[0], image.version[1], image.version[2]);
}

void read_save_memory(save_image& image, const save_layout& layout) {
  for (;;) {
    uint16_t k;
    save_get_word(k);
    if (save.stream.failed || k == SAVE_MEMORY_END) break;
    if (k >= CREATURE_KIND_COUNT) return refuse();
    monster_memory_record& m = image.memory[k];
    save_get_long(m.seen_moves);
    save_get_long(m.seen_spells);
    save_get_word(m.kills);
    save_get_word(m.deaths);
    save_get_word(m.seen_defenses);
    save_get_byte(m.wake_count);
    save_get_byte(m.ignore_count);
    save_get_bytes(m.attack_counts, CREATURE_ATTACK_SLOTS);
  }
  if (layout.extra_word) {
    uint16_t ignored;
    save_get_word(ignored);
  }
  save_get_long(image.options);
  if (layout.forced_options) image.options |= FORCED_OPTION_BITS;
}

void read_save_player(save_image& image, const save_layout& layout) {
  get_player_record(image.player);
  save_get_bytes(image.stat_max, STAT_COUNT);
  save_get_bytes(image.stat_cur, STAT_COUNT);
  save_get_words(image.stat_mod, STAT_COUNT);
  save_get_bytes(image.stat_use, STAT_COUNT);
  get_condition(image.condition);
  save_get_word(image.missile_serial);
  save_get_long(image.game_turn);
  save_get_word(image.pack_count);
  if (image.pack_count < 0 || image.pack_count > PACK_SIZE) return refuse();
  for (int i = 0; i < image.pack_count; ++i) save_get_item(image.inventory[i]);
  for (int i = image.pack_count; i < PACK_SIZE; ++i) blank_item(image.inventory[i]);
  for (int i = PACK_SIZE; i < INVENTORY_SIZE; ++i) save_get_item(image.inventory[i]);
  save_get_word(image.carried_weight);
  save_get_word(image.equip_count);
  save_get_long(image.spells_learned);
  save_get_long(image.spells_worked);
  save_get_long(image.spells_forgotten);
  save_get_bytes(image.spell_order, SPELL_ORDER_SIZE);
  save_get_bytes(&image.flavor_knowledge[0][0], FLAVOR_KNOWLEDGE_BYTES);
  save_get_long(image.flavor_seed);
  save_get_long(image.town_seed);
  save_get_word(image.message_history_index);
  for (auto& line : image.message_history) save_get_string(line, sizeof line);
  save_get_word(image.panic_saved);
  save_get_word(image.winner_flag);
  save_get_word(image.no_score_flags);
  save_get_words(image.hp_table, MAX_PLAYER_LEVEL);
  image.has_stores = false;
  image.save_time = 0;
  if (layout.stores_in_player_part) {
    get_stores(image);
    save_get_long(image.save_time);
  }
  image.death_cause[0] = '\0';
  if (layout.has_death_cause) save_get_string(image.death_cause, sizeof image.death_cause);
  image.best_score = 0;
  image.start_time = 0;
  if (layout.has_best_and_start) {
    save_get_long(image.best_score);
    save_get_long(image.start_time);
  }
}

void read_save_level(save_image& image, const save_layout& layout) {
  image.has_level = save_more_bytes();
  if (!image.has_level) return;
  int16_t header[8];
  save_get_words(header, std::size(header));
  image.dungeon_level = header[0];
  image.player_row = header[1];
  image.player_col = header[2];
  image.bred_count = header[3];
  image.level_rows = header[4];
  image.level_cols = header[5];
  image.max_view_row = header[6];
  image.max_view_col = header[7];
  get_marks(image, true);
  get_marks(image, false);
  get_cells(image);
  save_get_word(image.object_top);
  if (image.object_top < 0 || image.object_top > FLOOR_ITEM_SLOTS) return refuse();
  for (int i = FIRST_OBJECT_SLOT; i < image.object_top; ++i) {
    save_get_item(image.floor_items[i]);
    if (image.floor_items[i].symbol == SAVED_WALL_SYMBOL) image.floor_items[i].symbol = config.wall_char;
  }
  for (int i = image.object_top; i < FLOOR_ITEM_SLOTS; ++i) blank_item(image.floor_items[i]);
  save_get_word(image.monster_top);
  if (image.monster_top < 0 || image.monster_top > MONSTER_SLOTS) return refuse();
  for (int i = FIRST_MONSTER_SLOT; i < image.monster_top; ++i) save_get_monster(image.monsters[i]);
  if (!layout.stores_in_player_part) {
    get_stores(image);
    if (layout.save_time_after_stores) save_get_long(image.save_time);
  }
}

bool save_image_valid(const save_image& image) {
  if (save.stream.failed) return false;
  const std::bitset<256> categories = known_categories();
  if (!player_valid(image, categories)) return false;
  return !image.has_level || level_valid(image, categories);
}

bool save_read_ok() { return !save.stream.failed; }

void apply_saved_memory(const save_image& image) {
  std::memcpy(recall.memory, image.memory, sizeof recall.memory);
  apply_options(image.options);
}

void apply_saved_game(const save_image& image) {
  player.record = image.player;
  std::memcpy(player.stat_max, image.stat_max, sizeof player.stat_max);
  std::memcpy(player.stat_cur, image.stat_cur, sizeof player.stat_cur);
  std::memcpy(player.stat_mod, image.stat_mod, sizeof player.stat_mod);
  std::memcpy(player.stat_use, image.stat_use, sizeof player.stat_use);
  player.condition = image.condition;
  treasure.missile_serial = image.missile_serial;
  game.turn = image.game_turn;
  pack.count = image.pack_count;
  std::memcpy(pack.inventory, image.inventory, sizeof pack.inventory);
  // The file keeps only the low 16 bits of the weight; it is what the pack
  // and equipment hold.
  pack.carried_weight = 0;
  for (const item_record& item : pack.inventory)
    if (item_in_use(item)) pack.carried_weight += stack_weight(item);
  pack.equip_count = image.equip_count;
  player.spells_learned = image.spells_learned;
  player.spells_worked = image.spells_worked;
  player.spells_forgotten = image.spells_forgotten;
  std::memcpy(player.spell_order, image.spell_order, sizeof player.spell_order);
  std::memcpy(flavors.knowledge, image.flavor_knowledge, sizeof flavors.knowledge);
  rng.flavor_seed = image.flavor_seed;
  rng.town_seed = image.town_seed;
  term.message_history_index = image.message_history_index;
  std::memcpy(term.message_history, image.message_history, sizeof term.message_history);
  game.panic_saved = image.panic_saved;
  game.winner_flag = image.winner_flag;
  player.no_score_flags = image.no_score_flags;
  std::memcpy(player.hp_table, image.hp_table, sizeof player.hp_table);
  if (image.has_stores) std::memcpy(stores.list, image.stores, sizeof stores.list);
  set_death_cause(image.death_cause);
  endgame.best_score = image.best_score;
  game.start_time = image.start_time;
  if (!image.has_level) return;
  player.dungeon_level = image.dungeon_level;
  player.row = image.player_row;
  player.col = image.player_col;
  lists.bred_count = image.bred_count;
  cave.level_rows = image.level_rows;
  cave.level_cols = image.level_cols;
  view.max_row = image.max_view_row;
  view.max_col = image.max_view_col;
  std::memcpy(cave.grid, image.cells, sizeof cave.grid);
  lists.object_top = image.object_top;
  std::memcpy(lists.floor_item_list, image.floor_items, sizeof lists.floor_item_list);
  lists.monster_top = image.monster_top;
  std::memcpy(lists.monster_list, image.monsters, sizeof lists.monster_list);
}

bool decode_save_file(std::vector<uint8_t> bytes, save_image& image) {
  save_stream_begin_read(bytes);
  const save_layout layout = read_save_header(image);
  bool ok = save_read_ok() && layout.accepted;
  if (ok) read_save_memory(image, layout);
  if (ok && save_read_ok() && (image.options & SAVE_DEAD_BIT) == 0) {
    read_save_player(image, layout);
    read_save_level(image, layout);
    ok = image.has_level && save_image_valid(image);
  }
  ok = ok && save_read_ok();
  save_stream_begin_write();
  return ok;
}
