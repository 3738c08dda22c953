/*
 * Asks for a depth, a count and a file name, then makes that many random objects one after another
 * and writes each one's level and name as a line of text. The whole sample passes through a single
 * borrowed floor slot that no grid cell points at and that is given back at the end.
 */
#include "wizard/object_sample.h"

#include <cstdio>

#include "frame/terminal.h"
#include "objects/enchant.h"
#include "objects/flavors.h"
#include "objects/item.h"
#include "objects/naming.h"
#include "platform/files.h"
#include "wizard/answers.h"
#include "world/floor_list.h"
#include "world/lists.h"

namespace {

constexpr int FILE_NAME_LENGTH = 64;

// An existing file is replaced only when the player agrees.
bool player_agrees_to_replace(const char* path) {
  char question[MESSAGE_TEXT_SIZE + FILE_NAME_LENGTH];
  std::snprintf(question, sizeof question, "Replace existing file %s?", path);
  return ask_yes_no(question);
}

}  // namespace

void write_object_sample(std::FILE* f, int32_t level, int32_t count) {
  std::fprintf(f, "*** Random Object Sampling:\n");
  std::fprintf(f, "*** %d objects\n", count);
  std::fprintf(f, "*** For Level %d\n", level);
  std::fprintf(f, "\n\n");
  // Taking a slot from a full list compacts it, which can remove objects from the level the player
  // is on.
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) return;
  item_record& item = lists.floor_item_list[slot];
  char name[OBJDES_SIZE];
  for (int32_t i = 0; i < count; ++i) {
    // pick_object_kind returns a position in the level index, so the kind has to be read out of
    // objects_by_level.
    const int16_t kind = level_index.objects_by_level[pick_object_kind(static_cast<int16_t>(level))];
    make_item(item, static_cast<uint16_t>(kind));
    enchant_item(slot, static_cast<int16_t>(level));
    make_store_item(item);
    if (item.flags & PROP_CURSED) item.ident |= IDENT_SENSED_CURSED;
    objdes(name, item, 1);
    std::fprintf(f, "%d %s\n", item.level, name);
  }
  release_object_slot(slot);
}

void sample_objects() {
  int64_t level;
  if (ask_decimal("Produce objects on what level?: ", 32, 10, level) == answer_kind::escaped) return;
  int64_t count;
  if (ask_decimal("Produce how many objects?: ", 27, 10, count) == answer_kind::escaped) return;
  // Checked as 64-bit numbers, before the casts to narrower types. A count above the limit is cut
  // rather than refused, so 50000 gives 10000.
  if (count < 1 || level < 0 || level > SAMPLE_LEVEL_LIMIT) {
    show_message("Parameters no good.");
    return;
  }
  if (count > SAMPLE_COUNT_LIMIT) count = SAMPLE_COUNT_LIMIT;

  prompt_text("File name: ", 0, 0);
  char path[FILE_NAME_LENGTH + 1] = "";
  if (!read_text_field(path, 0, 11, FILE_NAME_LENGTH) || path[0] == '\0') return;
  std::FILE* f = create_text_file(path, player_agrees_to_replace);
  if (f == nullptr) {
    show_message("File could not be opened.");
    return;
  }
  char text[MESSAGE_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%d random objects being produced...", static_cast<int>(count));
  show_message(text);
  refresh_screen();
  write_object_sample(f, static_cast<int32_t>(level), static_cast<int32_t>(count));
  // Buffered output can still fail at the close, so success is announced only after it.
  if (!close_text_file(f)) {
    show_message("File could not be written.");
    return;
  }
  show_message("Completed.");
}
