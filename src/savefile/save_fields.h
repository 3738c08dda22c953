// The fields of every save record, in file order, written once for both
// directions. Each transfer takes an Io, which is either the writer (it puts
// each field into the byte stream) or the reader (it fills each field from
// the stream), so a field cannot be written and not read.
//
// An Io offers:
//   static constexpr bool reading;
//   u8(field), u16(field), u32(field)  one field of 1, 2 or 4 bytes
//   text(char (&field)[N])             a string and its terminating NUL
//   count(value, limit)                how many entries follow: the writer
//                                      clamps to 0..limit; the reader refuses
//                                      a value outside it and answers -1
//   failed()                           the stream has met an error
//   level_follows(image)               whether the level part is there
//   level_marks(image, monsters)       the monster or object marks of the
//                                      grid, and level_cells(image) its cells,
//                                      each in the direction's own encoding
// and the reader refuse(), which fails the stream like a short file.
// The record is const when writing, so the writer's field functions take
// const references.
#pragma once

#include <cstddef>
#include <cstdint>

#include <cstring>
#include <type_traits>

#include "creatures/memory.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/enchant.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "player/player.h"
#include "savefile/byte_stream.h"
#include "savefile/save_image.h"
#include "stores/stock.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

// Secret doors wear the configured wall character in the game; the file
// keeps '#'.
constexpr uint8_t SAVED_WALL_SYMBOL = '#';
constexpr uint32_t FORCED_OPTION_BITS = (1u << 9) | (1u << 10);

template <class Io, class T, std::size_t N>
void transfer_u8s(Io& io, T (&fields)[N]) {
  for (auto& field : fields) io.u8(field);
}

template <class Io, class T, std::size_t N>
void transfer_u16s(Io& io, T (&fields)[N]) {
  for (auto& field : fields) io.u16(field);
}

template <class Io, class Item>
void transfer_item(Io& io, Item& item) {
  io.u16(item.kind_index);
  io.u8(item.ego_index);
  io.text(item.inscription);
  io.u32(item.flags);
  io.u8(item.category);
  io.u8(item.symbol);
  io.u16(item.special);
  io.u32(item.cost);
  io.u8(item.sub_kind);
  io.u8(item.count);
  io.u16(item.weight);
  io.u16(item.to_hit);
  io.u16(item.to_dam);
  io.u16(item.base_ac);
  io.u16(item.to_ac);
  transfer_u8s(io, item.damage_dice);
  io.u8(item.level);
  io.u8(item.ident);
}

// A floor object, whose symbol the file keeps as '#' where the game shows
// the configured wall character.
template <class Io, class Item>
void transfer_floor_item(Io& io, Item& item) {
  if constexpr (Io::reading) {
    transfer_item(io, item);
    if (item.symbol == SAVED_WALL_SYMBOL) item.symbol = config.wall_char;
  } else {
    item_record saved = item;
    if (saved.symbol == config.wall_char) saved.symbol = SAVED_WALL_SYMBOL;
    transfer_item(io, saved);
  }
}

template <class Io, class Monster>
void transfer_monster(Io& io, Monster& m) {
  io.u16(m.hit_points);
  io.u16(m.sleep);
  io.u16(m.speed);
  io.u16(m.kind);
  io.u8(m.row);
  io.u8(m.column);
  io.u8(m.distance);
  io.u8(m.visible);
  io.u8(m.stunned);
  io.u8(m.confused);
}

// One creature kind's memory; the kind's number goes before it.
template <class Io, class Memory>
void transfer_memory_entry(Io& io, Memory& m) {
  io.u32(m.seen_moves);
  io.u32(m.seen_spells);
  io.u16(m.kills);
  io.u16(m.deaths);
  io.u16(m.seen_defenses);
  io.u8(m.wake_count);
  io.u8(m.ignore_count);
  transfer_u8s(io, m.attack_counts);
}

template <class Io, class Player>
void transfer_player_record(Io& io, Player& p) {
  io.text(p.name);
  io.u8(p.is_male);
  io.u32(p.gold);
  io.u32(p.max_experience);
  io.u32(p.experience);
  io.u16(p.experience_fraction);
  io.u16(p.age);
  io.u16(p.height);
  io.u16(p.weight);
  io.u16(p.level);
  io.u16(p.max_depth);
  io.u16(p.search_skill);
  io.u16(p.search_frequency);
  io.u16(p.fight_skill);
  io.u16(p.shoot_skill);
  io.u16(p.max_mana);
  io.u16(p.max_hp);
  io.u16(p.to_hit_bonus);
  io.u16(p.to_damage_bonus);
  io.u16(p.armour_class);
  io.u16(p.to_ac_bonus);
  io.u16(p.shown_to_hit);
  io.u16(p.shown_to_damage);
  io.u16(p.shown_armour_class);
  io.u16(p.shown_to_ac);
  io.u16(p.disarm_skill);
  io.u16(p.save_skill);
  io.u16(p.social_class);
  io.u16(p.stealth);
  io.u8(p.class_index);
  io.u8(p.race_index);
  io.u8(p.hit_die);
  io.u8(p.exp_factor);
  io.u16(p.mana);
  io.u16(p.mana_fraction);
  io.u16(p.hp);
  io.u16(p.hp_fraction);
  for (auto& line : p.history) io.text(line);
}

template <class Io, class Condition>
void transfer_condition(Io& io, Condition& c) {
  io.u32(c.status);
  io.u16(c.rest_count);
  io.u16(c.blind_count);
  io.u16(c.paralysis_count);
  io.u16(c.confusion_count);
  io.u16(c.food);
  io.u16(c.digestion_rate);
  io.u16(c.reserved_count);
  io.u16(c.speed_adjust);
  io.u16(c.haste_count);
  io.u16(c.slow_count);
  io.u16(c.fear_count);
  io.u16(c.poison_count);
  io.u16(c.hallucination_count);
  io.u16(c.protect_evil_count);
  io.u16(c.invulnerable_count);
  io.u16(c.hero_count);
  io.u16(c.super_hero_count);
  io.u16(c.blessed_count);
  io.u16(c.heat_resist_count);
  io.u16(c.cold_resist_count);
  io.u16(c.detect_invisible_count);
  io.u16(c.recall_count);
  io.u16(c.infravision);
  io.u16(c.infravision_count);
  // The file's order: regeneration comes before lightning, constitution
  // before dexterity.
  io.u8(c.see_invisible);
  io.u8(c.random_teleport);
  io.u8(c.free_action);
  io.u8(c.slow_digestion);
  io.u8(c.aggravates);
  io.u8(c.resist_fire);
  io.u8(c.resist_cold);
  io.u8(c.resist_acid);
  io.u8(c.regenerates);
  io.u8(c.resist_lightning);
  io.u8(c.feather_fall);
  io.u8(c.sustain_str);
  io.u8(c.sustain_int);
  io.u8(c.sustain_wis);
  io.u8(c.sustain_con);
  io.u8(c.sustain_dex);
  io.u8(c.sustain_chr);
  io.u8(c.confusing_touch);
  io.u8(c.new_spells);
}

// A store and the entries of its stock in use; the reader empties the
// entries after them.
template <class Io, class Store>
void transfer_store(Io& io, Store& s) {
  io.u32(s.closed_until);
  io.u16(s.insult_count);
  io.u8(s.owner);
  io.u8(s.item_count);
  io.u16(s.good_buys);
  io.u16(s.bad_buys);
  const int entries = io.count(s.item_count, STORE_SLOTS);
  if (entries < 0) return;
  for (int i = 0; i < entries; ++i) {
    io.u32(s.stock[i].price);
    transfer_item(io, s.stock[i].item);
  }
  if constexpr (Io::reading) {
    for (int i = entries; i < STORE_SLOTS; ++i) {
      s.stock[i].price = 0;
      blank_item(s.stock[i].item);
    }
  }
}

template <class Io, class Image>
void transfer_stores(Io& io, Image& image) {
  for (auto& s : image.stores) transfer_store(io, s);
  if constexpr (Io::reading) image.has_stores = true;
}

// The creature memory, each kind worth keeping with its number before it
// and an end mark after the last, then the options word (with the older
// layouts' extra word before it).
template <class Io, class Image>
void transfer_memory_part(Io& io, Image& image, const save_layout& layout) {
  if constexpr (Io::reading) {
    for (;;) {
      uint16_t k = 0;
      io.u16(k);
      if (io.failed() || k == SAVE_MEMORY_END) break;
      if (k >= CREATURE_KIND_COUNT) return io.refuse();
      transfer_memory_entry(io, image.memory[k]);
    }
  } else {
    for (uint16_t k = 0; k < CREATURE_KIND_COUNT; ++k) {
      if (!memory_worth_keeping(image.memory[k])) continue;
      io.u16(k);
      transfer_memory_entry(io, image.memory[k]);
    }
    io.u16(SAVE_MEMORY_END);
  }
  if (layout.extra_word) {
    uint16_t ignored = 0;
    io.u16(ignored);
  }
  io.u32(image.options);
  if constexpr (Io::reading) {
    if (layout.forced_options) image.options |= FORCED_OPTION_BITS;
  }
}

// The character, the pack and equipment, the spells, the flavors, the
// messages and the rest of the player's part, as the layout has them.
template <class Io, class Image>
void transfer_player_part(Io& io, Image& image, const save_layout& layout) {
  transfer_player_record(io, image.player);
  transfer_u8s(io, image.stat_max);
  transfer_u8s(io, image.stat_cur);
  transfer_u16s(io, image.stat_mod);
  transfer_u8s(io, image.stat_use);
  transfer_condition(io, image.condition);
  io.u16(image.missile_serial);
  io.u32(image.game_turn);
  io.u16(image.pack_count);
  const int carried = io.count(image.pack_count, PACK_SIZE);
  if (carried < 0) return;
  for (int i = 0; i < carried; ++i) transfer_item(io, image.inventory[i]);
  if constexpr (Io::reading) {
    for (int i = carried; i < PACK_SIZE; ++i) blank_item(image.inventory[i]);
  }
  for (int i = PACK_SIZE; i < INVENTORY_SIZE; ++i) transfer_item(io, image.inventory[i]);
  io.u16(image.carried_weight);
  io.u16(image.equip_count);
  io.u32(image.spells_learned);
  io.u32(image.spells_worked);
  io.u32(image.spells_forgotten);
  transfer_u8s(io, image.spell_order);
  for (auto& group : image.flavor_knowledge) transfer_u8s(io, group);
  io.u32(image.flavor_seed);
  io.u32(image.town_seed);
  io.u16(image.message_history_index);
  for (auto& line : image.message_history) io.text(line);
  io.u16(image.panic_saved);
  io.u16(image.winner_flag);
  io.u16(image.no_score_flags);
  transfer_u16s(io, image.hp_table);
  if constexpr (Io::reading) {
    image.has_stores = false;
    image.save_time = 0;
    image.death_cause[0] = '\0';
    image.best_score = 0;
    image.start_time = 0;
  }
  if (layout.stores_in_player_part) {
    transfer_stores(io, image);
    io.u32(image.save_time);
  }
  if (layout.has_death_cause) io.text(image.death_cause);
  if (layout.has_best_and_start) {
    io.u32(image.best_score);
    io.u32(image.start_time);
  }
}

// The level: its header, the marks and cells (each direction's own
// encoding: Io::level_marks and Io::level_cells), the floor objects and the
// monsters; for the oldest layouts the stores and the save time after it.
template <class Io, class Image>
void transfer_level_part(Io& io, Image& image, const save_layout& layout) {
  if (!io.level_follows(image)) return;
  io.u16(image.dungeon_level);
  io.u16(image.player_row);
  io.u16(image.player_col);
  io.u16(image.bred_count);
  io.u16(image.level_rows);
  io.u16(image.level_cols);
  io.u16(image.max_view_row);
  io.u16(image.max_view_col);
  io.level_marks(image, true);
  io.level_marks(image, false);
  io.level_cells(image);
  io.u16(image.object_top);
  const int objects_end = io.count(image.object_top, FLOOR_ITEM_SLOTS);
  if (objects_end < 0) return;
  for (int i = FIRST_OBJECT_SLOT; i < objects_end; ++i) transfer_floor_item(io, image.floor_items[i]);
  if constexpr (Io::reading) {
    for (int i = objects_end; i < FLOOR_ITEM_SLOTS; ++i) blank_item(image.floor_items[i]);
  }
  io.u16(image.monster_top);
  const int monsters_end = io.count(image.monster_top, MONSTER_SLOTS);
  if (monsters_end < 0) return;
  for (int i = FIRST_MONSTER_SLOT; i < monsters_end; ++i) transfer_monster(io, image.monsters[i]);
  if (!layout.stores_in_player_part) {
    transfer_stores(io, image);
    if (layout.save_time_after_stores) io.u32(image.save_time);
  }
}

// The image's fields that are plain copies of the game's state, each with
// the field of the game it is copied from when saving and back to when
// restoring. link(image_field, game_field) is called for each; the fields
// with a rule of their own (the memory and options, the weight, the stores,
// the death cause, the best score, the save time) are the callers'.
template <class Link, class Image>
void link_player_part(Link&& link, Image& image) {
  link(image.player, player.record);
  link(image.stat_max, player.stat_max);
  link(image.stat_cur, player.stat_cur);
  link(image.stat_mod, player.stat_mod);
  link(image.stat_use, player.stat_use);
  link(image.condition, player.condition);
  link(image.missile_serial, treasure.missile_serial);
  link(image.game_turn, game.turn);
  link(image.pack_count, pack.count);
  link(image.inventory, pack.inventory);
  link(image.equip_count, pack.equip_count);
  link(image.spells_learned, player.spells_learned);
  link(image.spells_worked, player.spells_worked);
  link(image.spells_forgotten, player.spells_forgotten);
  link(image.spell_order, player.spell_order);
  link(image.flavor_knowledge, flavors.knowledge);
  link(image.flavor_seed, rng.flavor_seed);
  link(image.town_seed, rng.town_seed);
  link(image.message_history_index, term.message_history_index);
  link(image.message_history, term.message_history);
  link(image.panic_saved, game.panic_saved);
  link(image.winner_flag, game.winner_flag);
  link(image.no_score_flags, player.no_score_flags);
  link(image.hp_table, player.hp_table);
  link(image.start_time, game.start_time);
}

template <class Link, class Image>
void link_level_part(Link&& link, Image& image) {
  link(image.dungeon_level, player.dungeon_level);
  link(image.player_row, player.row);
  link(image.player_col, player.col);
  link(image.bred_count, lists.bred_count);
  link(image.level_rows, cave.level_rows);
  link(image.level_cols, cave.level_cols);
  link(image.max_view_row, view.max_row);
  link(image.max_view_col, view.max_col);
  link(image.cells, cave.grid);
  link(image.object_top, lists.object_top);
  link(image.floor_items, lists.floor_item_list);
  link(image.monster_top, lists.monster_top);
  link(image.monsters, lists.monster_list);
}

// One field copied whole, arrays included; both sides have the same type.
template <class T>
void copy_field(T& to, const T& from) {
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(&to, &from, sizeof to);
  } else {
    to = from;
  }
}
