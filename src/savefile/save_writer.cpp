#include "savefile/save_writer.h"

#include <cstring>
#include <memory>
#include <utility>

#include "endgame/scores.h"
#include "frame/config.h"
#include "magic/spells.h"
#include "objects/enchant.h"
#include "objects/inventory.h"
#include "platform/system.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_fields.h"
#include "world/monster_list.h"
#include "world/random.h"
#include "stores/stock.h"
#include "world/view.h"

namespace {

constexpr int32_t SECONDS_PER_DAY = 86400;

// The low four bits of feature fill the low half and those of flags the high half: feature 3 with
// flags 5 gives 0x53. A flag above bit 3 would not reach the file.
uint8_t cell_byte(const cave_cell& c) { return static_cast<uint8_t>((c.feature & 0x0F) | ((c.flags & 0x0F) << 4)); }

// Puts each field of a record into the byte stream.
struct stream_writer {
  static constexpr bool reading = false;

  template <class T>
  void u8(const T& field) {
    static_assert(sizeof(T) == 1);
    save_put_byte(static_cast<uint8_t>(field));
  }
  template <class T>
  void u16(const T& field) {
    static_assert(sizeof(T) == 2);
    save_put_word(static_cast<uint16_t>(field));
  }
  template <class T>
  void u32(const T& field) {
    static_assert(sizeof(T) == 4);
    save_put_long(static_cast<uint32_t>(field));
  }
  void text(const char* field) { save_put_string(field); }
  template <class T>
  int count(const T& value, int limit) {
    if (std::cmp_less(value, 0)) return 0;
    return std::cmp_greater(value, limit) ? limit : static_cast<int>(value);
  }
  bool failed() const { return save.stream.failed; }

  // A dead character's file ends with the memory and the options.
  bool level_follows(const save_image& image) { return image.has_level && (image.options & SAVE_DEAD_BIT) == 0; }

  // Row, column and slot of each cell with a monster (or an object), then
  // the end mark.
  void level_marks(const save_image& image, bool monsters) {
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
  void level_cells(const save_image& image) {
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
};

}  // namespace

void capture_save_image(save_image& image, int32_t now) {
  image.version[0] = SAVE_VERSION_MAJOR;
  image.version[1] = SAVE_VERSION_MINOR;
  image.version[2] = SAVE_VERSION_PATCH;
  std::memcpy(image.memory, recall.memory, sizeof image.memory);
  image.options = current_options_word();
  if (game.over) image.options |= SAVE_DEAD_BIT;
  if (game.winner_flag) image.options |= SAVE_RETIRED_BIT;
  const auto capture = [](auto& image_field, const auto& game_field) { copy_field(image_field, game_field); };
  link_player_part(capture, image);
  // The file keeps the low 16 bits of the weight.
  image.carried_weight = static_cast<int16_t>(pack.carried_weight);
  std::memcpy(image.stores, stores.list, sizeof stores.list);
  image.has_stores = true;
  // A clock set back since play began must not make the stores age
  // backwards on the next restore.
  image.save_time = now < save.play_start_time ? static_cast<int32_t>(static_cast<int64_t>(save.play_start_time) + SECONDS_PER_DAY)
                                          : now;
  set_text_field(image.death_cause, DEATH_CAUSE_SIZE, game.death_cause);
  const int32_t points = total_points();
  image.best_score = endgame.best_score > points ? endgame.best_score : points;
  image.has_level = !game.over;
  link_level_part(capture, image);
}

void encode_save_image(const save_image& image) {
  const save_layout layout = save_layout_of(SAVE_VERSION_MAJOR, SAVE_VERSION_MINOR, SAVE_VERSION_PATCH);
  stream_writer io;
  transfer_memory_part(io, image, layout);
  transfer_player_part(io, image, layout);
  transfer_level_part(io, image, layout);
}

bool write_save_body() {
  if (term.input_eof_count != 0) game.over = 0;
  // Large: the level grid alone is 52 KB.
  auto image = std::make_unique<save_image>();
  capture_save_image(*image, static_cast<int32_t>(platform_time_now()));
  encode_save_image(*image);
  return !save.stream.failed;
}
