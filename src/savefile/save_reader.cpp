/*
 * Turns the bytes of a save file into a save_image, checks it, and copies an accepted image into
 * the running game. decode_save_file drives the reading in file order: header, creature memory and
 * options, then player and level unless the options mark the character dead. Errors gather in the
 * shared save.stream.failed flag, which is looked at between steps rather than returned by each
 * read. The apply functions check nothing, so the image must have passed its checks before they
 * are called.
 */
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
#include "savefile/save_fields.h"
#include "stores/stock.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "world/view.h"

namespace {

constexpr int CELL_COUNT = DUNGEON_ROWS * DUNGEON_COLS;

// Fills each field of a record from the byte stream.
struct stream_reader {
  static constexpr bool reading = true;

  template <class T>
  void u8(T& field) {
    // The width is part of the file format: a field whose type changes size stops the build here.
    static_assert(sizeof(T) == 1);
    save_get_byte(field);
  }
  template <class T>
  void u16(T& field) {
    static_assert(sizeof(T) == 2);
    save_get_word(field);
  }
  template <class T>
  void u32(T& field) {
    static_assert(sizeof(T) == 4);
    save_get_long(field);
  }
  template <std::size_t N>
  void text(char (&field)[N]) {
    save_get_string(field, N);
  }
  // A count or index out of its range fails the stream like a short file.
  void refuse() { save.stream.failed = true; }
  template <class T>
  int count(const T& value, int limit) {
    // These compare by value whatever the signedness of the field, so a negative count is refused
    // as such. The limit itself is allowed.
    if (std::cmp_less(value, 0) || std::cmp_greater(value, limit)) {
      refuse();
      return -1;
    }
    return static_cast<int>(value);
  }
  bool failed() const { return save.stream.failed; }

  bool level_follows(save_image& image) {
    image.has_level = save_more_bytes();
    return image.has_level;
  }

  void level_marks(save_image& image, bool monsters) {
    for (;;) {
      uint8_t row;
      save_get_byte(row);
      // Without the failure test, a list cut off before its end mark would keep the loop running.
      if (save.stream.failed || row == SAVE_MARKS_END) return;
      uint8_t col, slot;
      save_get_byte(col);
      save_get_byte(slot);
      if (row >= DUNGEON_ROWS || col >= DUNGEON_COLS) return refuse();
      cave_cell& cell = image.cells[row][col];
      (monsters ? cell.monster_slot : cell.object_slot) = slot;
    }
  }

  void level_cells(save_image& image) {
    int filled = 0;
    // Each pair is a run length and a cell byte. A length of 0 adds no cells, as in the writer's
    // first pair of (0, 0); the loop still ends, because running out of bytes fails the stream.
    while (filled < CELL_COUNT) {
      uint8_t count, value;
      save_get_byte(count);
      save_get_byte(value);
      if (save.stream.failed) return;
      // Tested before the run is written, so it cannot spill past the grid: with 10 cells left, a
      // count of 11 is refused and 10 ends the loop.
      if (filled + count > CELL_COUNT) return refuse();
      for (int i = 0; i < count; ++i, ++filled) {
        cave_cell& cell = image.cells[filled / DUNGEON_COLS][filled % DUNGEON_COLS];
        // The low four bits are the feature and the high four the flags: 0x52 gives feature 2 and
        // flags 5.
        cell.feature = value & 0x0F;
        cell.flags = static_cast<uint8_t>(value >> 4);
      }
    }
  }
};

// The object categories of the object table, and the empty one.
std::bitset<256> known_categories() {
  std::bitset<256> known;
  known.set(CAT_NOTHING);
  for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) known.set(object_kind_table[kind].category);
  return known;
}

bool item_valid(const item_record& item, const std::bitset<256>& categories) {
  // Empty slots are held to this too: an item of CAT_NOTHING still needs both indexes inside their
  // tables, though its count may be anything.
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
  // With a pack_count of 3, slots 0 to 2 must hold something and the other pack slots must be
  // empty. Slots from PACK_SIZE on may have gaps and are not compared with equip_count.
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
  // Level 0 must have exactly the town shape and deeper levels the dungeon shape. The view limits
  // are compared as well, so they cannot disagree with the size.
  const bool town_shape = image.level_rows == TOWN_ROWS && image.level_cols == TOWN_COLS &&
                          image.max_view_row == 0 && image.max_view_col == 0;
  const bool dungeon_shape = image.level_rows == DUNGEON_ROWS && image.level_cols == DUNGEON_COLS &&
                             image.max_view_row == (DUNGEON_ROWS - VIEW_ROWS) / VIEW_SECTION_ROWS &&
                             image.max_view_col == (DUNGEON_COLS - VIEW_COLS) / VIEW_SECTION_COLS;
  if (image.dungeon_level < 0 || (image.dungeon_level == 0 ? !town_shape : !dungeon_shape)) return false;
  if (image.player_row < 0 || image.player_row >= image.level_rows || image.player_col < 0 ||
      image.player_col >= image.level_cols)
    return false;
  // Both tops are one past the last slot in use, so the full array size is legal and the first
  // slot number means an empty list.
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
        // The monster's own position must agree, which also keeps one monster from being marked in
        // two cells.
        if (m.row != y || m.column != x) return false;
      }
      if (c.object_slot != 0) {
        // The bound on object_top makes the slot a good index for object_seen. A slot met twice
        // would be one object lying in two cells.
        if (c.object_slot >= image.object_top || object_seen[c.object_slot]) return false;
        object_seen[c.object_slot] = true;
      }
    }
  if (player_marks != 1) return false;
  for (int i = FIRST_MONSTER_SLOT; i < image.monster_top; ++i) {
    const monster_record& m = image.monsters[i];
    if (m.kind >= CREATURE_KIND_COUNT) return false;
    // The grid was checked against the list above; this goes from list to grid and finds living
    // monsters without a mark. The position must be bounded before it indexes the cells.
    if (m.row >= image.level_rows || m.column >= image.level_cols) return false;
    // A monster killed during the monster pass has already left the grid.
    if (m.hit_points >= 0 && image.cells[m.row][m.column].monster_slot != i) return false;
  }
  for (int i = FIRST_OBJECT_SLOT; i < image.object_top; ++i)
    if (!item_valid(image.floor_items[i], categories)) return false;
  return true;
}

// Bit i sets entry i of the list, so reordering the entries would change the meaning of saved
// files. A word of 0x21, bits 0 and 5, turns on cut_corners and roguelike_keys and clears the
// other settings.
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

save_layout read_save_header(save_image& image) {
  for (uint8_t& v : image.version) v = save_get_header_byte();
  // The fourth byte starts the chain of the body.
  (void)save_get_header_byte();
  if (save.stream.failed) return save_layout{};
  return save_layout_of(image.version[0], image.version[1], image.version[2]);
}

void read_save_memory(save_image& image, const save_layout& layout) {
  stream_reader io;
  transfer_memory_part(io, image, layout);
}

void read_save_player(save_image& image, const save_layout& layout) {
  stream_reader io;
  transfer_player_part(io, image, layout);
}

void read_save_level(save_image& image, const save_layout& layout) {
  stream_reader io;
  transfer_level_part(io, image, layout);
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
  // copy_field takes the destination first, while the link functions pass the image's field first.
  // The writer gives the same functions a lambda that copies the other way.
  const auto apply = [](const auto& image_field, auto& game_field) { copy_field(game_field, image_field); };
  link_player_part(apply, image);
  // The file keeps only the low 16 bits of the weight; it is what the pack
  // and equipment hold.
  pack.carried_weight = 0;
  // Needs the inventory that link_player_part has just filled. Adding up the stacks restores the
  // full figure, where a weight of 70000 would have been stored as 4464.
  for (const item_record& item : pack.inventory)
    if (item_in_use(item)) pack.carried_weight += stack_weight(item);
  if (image.has_stores) std::memcpy(stores.list, image.stores, sizeof stores.list);
  set_death_cause(image.death_cause);
  endgame.best_score = image.best_score;
  if (image.has_level) link_level_part(apply, image);
}

bool decode_save_file(std::vector<uint8_t> bytes, save_image& image) {
  save_stream_begin_read(bytes);
  const save_layout layout = read_save_header(image);
  bool ok = save_read_ok() && layout.accepted;
  if (ok) read_save_memory(image, layout);
  // The dead bit is in the options word, so the memory section must be read first. If that read
  // failed, this block is skipped and the test after it makes the result false.
  if (ok && save_read_ok() && (image.options & SAVE_DEAD_BIT) == 0) {
    read_save_player(image, layout);
    read_save_level(image, layout);
    // A living character's file must bring a level; save_image_valid alone would let an image
    // without one pass.
    ok = image.has_level && save_image_valid(image);
  }
  ok = ok && save_read_ok();
  // Reached on success and failure alike, so the stream goes back to writing whatever the file
  // held.
  save_stream_begin_write();
  return ok;
}
