#include "savefile/save_writer.h"

#include <cstring>
#include <iterator>
#include <memory>

#include "endgame/scores.h"
#include "frame/config.h"
#include "magic/spells.h"
#include "objects/enchant.h"
#include "objects/inventory.h"
#include "platform/system.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "stores/stock.h"
#include "world/view.h"

namespace {

constexpr int32_t SECONDS_PER_DAY = 86400;
constexpr uint8_t SAVED_WALL_SYMBOL = '#';

void put_memory(const save_image& image) {
  for (uint16_t k = 0; k < CREATURE_KIND_COUNT; ++k) {
    const monster_memory_record& m = image.memory[k];
    if (!memory_worth_keeping(m)) continue;
    save_put_word(k);
    save_put_long(m.seen_moves);
    save_put_long(m.seen_spells);
    save_put_word(m.kills);
    save_put_word(m.deaths);
    save_put_word(m.seen_defenses);
    save_put_byte(m.wake_count);
    save_put_byte(m.ignore_count);
    save_put_bytes(m.attack_counts, CREATURE_ATTACK_SLOTS);
  }
  save_put_word(SAVE_MEMORY_END);
}

void put_player_record(const player_record_type& p) {
  save_put_string(p.name);
  save_put_byte(p.is_male);
  save_put_long(static_cast<uint32_t>(p.gold));
  save_put_long(static_cast<uint32_t>(p.max_experience));
  save_put_long(static_cast<uint32_t>(p.experience));
  // clang-format off
  const uint16_t words[] = {
      p.experience_fraction, p.age, p.height, p.weight, p.level, p.max_depth,
      static_cast<uint16_t>(p.search_skill), static_cast<uint16_t>(p.search_frequency),
      static_cast<uint16_t>(p.fight_skill), static_cast<uint16_t>(p.shoot_skill),
      static_cast<uint16_t>(p.max_mana), static_cast<uint16_t>(p.max_hp),
      static_cast<uint16_t>(p.to_hit_bonus), static_cast<uint16_t>(p.to_damage_bonus),
      static_cast<uint16_t>(p.armour_class), static_cast<uint16_t>(p.to_ac_bonus),
      static_cast<uint16_t>(p.shown_to_hit), static_cast<uint16_t>(p.shown_to_damage),
      static_cast<uint16_t>(p.shown_armour_class), static_cast<uint16_t>(p.shown_to_ac),
      static_cast<uint16_t>(p.disarm_skill), static_cast<uint16_t>(p.save_skill),
      static_cast<uint16_t>(p.social_class), static_cast<uint16_t>(p.stealth),
  };
  // clang-format on
  static_assert(std::size(words) == 24);
  save_put_words(words, std::size(words));
  save_put_byte(p.class_index);
  save_put_byte(p.race_index);
  save_put_byte(p.hit_die);
  save_put_byte(p.exp_factor);
  save_put_word(static_cast<uint16_t>(p.mana));
  save_put_word(p.mana_fraction);
  save_put_word(static_cast<uint16_t>(p.hp));
  save_put_word(p.hp_fraction);
  for (const auto& line : p.history) save_put_string(line);
}

void put_condition(const player_condition_type& c) {
  save_put_long(c.status);
  // clang-format off
  const int16_t counters[] = {
      c.rest_count,         c.blind_count,         c.paralysis_count,  c.confusion_count,
      c.food,               c.digestion_rate,      c.reserved_count,   c.speed_adjust,
      c.haste_count,        c.slow_count,          c.fear_count,       c.poison_count,
      c.hallucination_count, c.protect_evil_count, c.invulnerable_count, c.hero_count,
      c.super_hero_count,   c.blessed_count,       c.heat_resist_count, c.cold_resist_count,
      c.detect_invisible_count, c.recall_count,    c.infravision,      c.infravision_count,
  };
  // clang-format on
  static_assert(std::size(counters) == 24);
  save_put_words(counters, std::size(counters));
  // clang-format off
  // The file's order: regeneration comes before lightning, constitution
  // before dexterity.
  const uint8_t flags[] = {
      c.see_invisible, c.random_teleport, c.free_action, c.slow_digestion, c.aggravates,
      c.resist_fire,   c.resist_cold,     c.resist_acid, c.regenerates,    c.resist_lightning,
      c.feather_fall,  c.sustain_str,     c.sustain_int, c.sustain_wis,    c.sustain_con,
      c.sustain_dex,   c.sustain_chr,     c.confusing_touch, c.new_spells,
  };
  // clang-format on
  static_assert(std::size(flags) == 19);
  save_put_bytes(flags, std::size(flags));
}

void put_store(const store_record& s) {
  save_put_long(static_cast<uint32_t>(s.closed_until));
  save_put_word(static_cast<uint16_t>(s.insult_count));
  save_put_byte(s.owner);
  save_put_byte(s.item_count);
  save_put_word(s.good_buys);
  save_put_word(s.bad_buys);
  for (int i = 0; i < s.item_count && i < STORE_SLOTS; ++i) {
    save_put_long(static_cast<uint32_t>(s.stock[i].price));
    save_put_item(s.stock[i].item);
  }
}

uint8_t cell_byte(const cave_cell& c) { return static_cast<uint8_t>((c.feature & 0x0F) | ((c.flags & 0x0F) << 4)); }

void put_marks(const save_image& image, bool monsters) {
  for (int y = 0; y < DUNGEON_ROWS; ++y)
    for (int x = 0; x < DUNGEON_COLS; ++x) {
      const cave_cell& c = image.cells[y][x];
      const uint8_t slot = monsters ? c.monster_slot : c.object_slot;
      if (slot == 0) continue;
      save_put_byte(static_cast<uint8_t>(y));
      save_put_byte(static_cast<uint8_t>(x));
      save_put_byte(slot);
    }
  save_put_byte(SAVE_MARKS_END);
}

// Runs of one cell byte, at most 255 long. The first pair is (0, 0) unless
// the first cell's byte is 0.
void put_cells(const save_image& image) {
  uint8_t count = 0;
  uint8_t value = 0;
  for (int y = 0; y < DUNGEON_ROWS; ++y)
    for (int x = 0; x < DUNGEON_COLS; ++x) {
      const uint8_t b = cell_byte(image.cells[y][x]);
      if (b == value && count < 255) {
        ++count;
        continue;
      }
      save_put_byte(count);
      save_put_byte(value);
      count = 1;
      value = b;
    }
  save_put_byte(count);
  save_put_byte(value);
}

void put_level(const save_image& image) {
  const int16_t header[] = {image.dungeon_level, image.player_row, image.player_col,   image.bred_count,
                            image.level_rows,    image.level_cols, image.max_view_row, image.max_view_col};
  save_put_words(header, std::size(header));
  put_marks(image, true);
  put_marks(image, false);
  put_cells(image);
  save_put_word(static_cast<uint16_t>(image.object_top));
  for (int i = FIRST_OBJECT_SLOT; i < image.object_top; ++i) {
    // Secret doors wear the configured wall character; the file keeps '#'.
    item_record item = image.floor_items[i];
    if (item.symbol == config.wall_char) item.symbol = SAVED_WALL_SYMBOL;
    save_put_item(item);
  }
  save_put_word(static_cast<uint16_t>(image.monster_top));
  for (int i = FIRST_MONSTER_SLOT; i < image.monster_top; ++i) save_put_monster(image.monsters[i]);
}

}  // namespace

void save_put_item(const item_record& item) {
  save_put_word(item.kind_index);
  save_put_byte(item.ego_index);
  save_put_string(item.inscription);
  save_put_long(item.flags);
  save_put_byte(item.category);
  save_put_byte(item.symbol);
  save_put_word(static_cast<uint16_t>(item.special));
  save_put_long(static_cast<uint32_t>(item.cost));
  save_put_byte(item.sub_kind);
  save_put_byte(item.count);
  save_put_word(static_cast<uint16_t>(item.weight));
  save_put_word(static_cast<uint16_t>(item.to_hit));
  save_put_word(static_cast<uint16_t>(item.to_dam));
  save_put_word(static_cast<uint16_t>(item.base_ac));
  save_put_word(static_cast<uint16_t>(item.to_ac));
  save_put_bytes(item.damage_dice, 2);
  save_put_byte(item.level);
  save_put_byte(item.ident);
}

void save_put_monster(const monster_record& m) {
  save_put_word(static_cast<uint16_t>(m.hit_points));
  save_put_word(static_cast<uint16_t>(m.sleep));
  save_put_word(static_cast<uint16_t>(m.speed));
  save_put_word(m.kind);
  const uint8_t bytes[] = {m.row, m.column, m.distance, m.visible, m.stunned, m.confused};
  save_put_bytes(bytes, std::size(bytes));
}

void capture_save_image(save_image& image, int32_t now) {
  image.version[0] = SAVE_VERSION_MAJOR;
  image.version[1] = SAVE_VERSION_MINOR;
  image.version[2] = SAVE_VERSION_PATCH;
  std::memcpy(image.memory, recall.memory, sizeof image.memory);
  image.options = current_options_word();
  if (game.over) image.options |= SAVE_DEAD_BIT;
  if (game.winner_flag) image.options |= SAVE_RETIRED_BIT;
  image.player = player.record;
  std::memcpy(image.stat_max, player.stat_max, sizeof player.stat_max);
  std::memcpy(image.stat_cur, player.stat_cur, sizeof player.stat_cur);
  std::memcpy(image.stat_mod, player.stat_mod, sizeof player.stat_mod);
  std::memcpy(image.stat_use, player.stat_use, sizeof player.stat_use);
  image.condition = player.condition;
  image.missile_serial = treasure.missile_serial;
  image.game_turn = game.turn;
  image.pack_count = pack.count;
  std::memcpy(image.inventory, pack.inventory, sizeof pack.inventory);
  image.carried_weight = static_cast<int16_t>(pack.carried_weight);
  image.equip_count = pack.equip_count;
  image.spells_learned = player.spells_learned;
  image.spells_worked = player.spells_worked;
  image.spells_forgotten = player.spells_forgotten;
  std::memcpy(image.spell_order, player.spell_order, sizeof player.spell_order);
  std::memcpy(image.flavor_knowledge, flavors.knowledge, sizeof flavors.knowledge);
  image.flavor_seed = rng.flavor_seed;
  image.town_seed = rng.town_seed;
  image.message_history_index = term.message_history_index;
  std::memcpy(image.message_history, term.message_history, sizeof term.message_history);
  image.panic_saved = game.panic_saved;
  image.winner_flag = game.winner_flag;
  image.no_score_flags = player.no_score_flags;
  std::memcpy(image.hp_table, player.hp_table, sizeof player.hp_table);
  std::memcpy(image.stores, stores.list, sizeof stores.list);
  image.has_stores = true;
  // A clock set back since play began must not make the stores age
  // backwards on the next restore.
  image.save_time = now < save.play_start_time ? static_cast<int32_t>(static_cast<int64_t>(save.play_start_time) + SECONDS_PER_DAY)
                                          : now;
  set_text_field(image.death_cause, DEATH_CAUSE_SIZE, game.death_cause);
  const int32_t points = total_points();
  image.best_score = endgame.best_score > points ? endgame.best_score : points;
  image.start_time = game.start_time;
  image.has_level = !game.over;
  image.dungeon_level = player.dungeon_level;
  image.player_row = player.row;
  image.player_col = player.col;
  image.bred_count = lists.bred_count;
  image.level_rows = cave.level_rows;
  image.level_cols = cave.level_cols;
  image.max_view_row = view.max_row;
  image.max_view_col = view.max_col;
  std::memcpy(image.cells, cave.grid, sizeof cave.grid);
  image.object_top = lists.object_top;
  std::memcpy(image.floor_items, lists.floor_item_list, sizeof lists.floor_item_list);
  image.monster_top = lists.monster_top;
  std::memcpy(image.monsters, lists.monster_list, sizeof lists.monster_list);
}

void encode_save_image(const save_image& image) {
  put_memory(image);
  save_put_long(image.options);
  put_player_record(image.player);
  save_put_bytes(image.stat_max, STAT_COUNT);
  save_put_bytes(image.stat_cur, STAT_COUNT);
  save_put_words(image.stat_mod, STAT_COUNT);
  save_put_bytes(image.stat_use, STAT_COUNT);
  put_condition(image.condition);
  save_put_word(static_cast<uint16_t>(image.missile_serial));
  save_put_long(static_cast<uint32_t>(image.game_turn));
  save_put_word(static_cast<uint16_t>(image.pack_count));
  for (int i = 0; i < image.pack_count && i < PACK_SIZE; ++i) save_put_item(image.inventory[i]);
  for (int i = PACK_SIZE; i < INVENTORY_SIZE; ++i) save_put_item(image.inventory[i]);
  save_put_word(static_cast<uint16_t>(image.carried_weight));
  save_put_word(static_cast<uint16_t>(image.equip_count));
  save_put_long(image.spells_learned);
  save_put_long(image.spells_worked);
  save_put_long(image.spells_forgotten);
  save_put_bytes(image.spell_order, SPELL_ORDER_SIZE);
  save_put_bytes(&image.flavor_knowledge[0][0], FLAVOR_KNOWLEDGE_BYTES);
  save_put_long(image.flavor_seed);
  save_put_long(image.town_seed);
  save_put_word(static_cast<uint16_t>(image.message_history_index));
  for (const auto& line : image.message_history) save_put_string(line);
  save_put_word(static_cast<uint16_t>(image.panic_saved));
  save_put_word(static_cast<uint16_t>(image.winner_flag));
  save_put_word(static_cast<uint16_t>(image.no_score_flags));
  save_put_words(image.hp_table, MAX_PLAYER_LEVEL);
  for (const store_record& s : image.stores) put_store(s);
  save_put_long(static_cast<uint32_t>(image.save_time));
  save_put_string(image.death_cause);
  save_put_long(static_cast<uint32_t>(image.best_score));
  save_put_long(static_cast<uint32_t>(image.start_time));
  if (image.has_level && (image.options & SAVE_DEAD_BIT) == 0) put_level(image);
}

bool write_save_body() {
  if (term.input_eof_count != 0) game.over = 0;
  // Large: the level grid alone is 52 KB.
  auto image = std::make_unique<save_image>();
  capture_save_image(*image, static_cast<int32_t>(platform_time_now()));
  encode_save_image(*image);
  return !save.stream.failed;
}
