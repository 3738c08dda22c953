#include "savefile/save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/interrupts.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "platform/files.h"
#include "player/player.h"
#include "player/turn.h"
#include "savefile/byte_stream.h"
#include "savefile/save_image.h"
#include "savefile/save_writer.h"
#include "world/random.h"

namespace {

constexpr int NEW_NAME_COLUMN = 31;
constexpr int NEW_NAME_LENGTH = 45;

// Only the file this game came from is replaced without a question; any
// other existing file is the player's to give up.
bool may_replace(const char* path) {
  if (save.file_restored && std::strcmp(path, save.restored_file_path) == 0) return true;
  return player.wizard_mode && ask_yes_no("Can't make new savefile. Overwrite old?");
}

}  // namespace

void build_save_file() {
  save_stream_begin_write();
  save_put_header_byte(SAVE_VERSION_MAJOR);
  save_put_header_byte(SAVE_VERSION_MINOR);
  save_put_header_byte(SAVE_VERSION_PATCH);
  save_put_header_byte(static_cast<uint8_t>(random_upto(256) - 1));
  (void)write_save_body();
}

bool write_save_file(const char* path) {
  if (game.character_stored) return true;
  if (platform_path_too_long(path)) {
    show_message(SAVE_NAME_TOO_LONG);
    return false;
  }
  // The end of the game holds signals off already; a save made there must
  // not arm them again.
  const bool was_armed = interrupts.signal_state == signal_status::armed;
  inhibit_signals();
  interrupt_activity(true, false);
  // The file holds the speed without the pack's slowness; the burden is
  // worked out again after a restore.
  shift_speed(static_cast<int16_t>(-pack.slowness));
  pack.slowness = 0;

  file_write_result result = file_write_result::exists;
  const bool exists = platform_file_exists(path);
  if (!exists || may_replace(path)) {
    build_save_file();
    result = save.stream.failed ? file_write_result::write_failed
                                : platform_write_file_atomic(path, save.stream.bytes.data(),
                                                             save.stream.bytes.size(), exists);
  }
  save_stream_begin_write();
  if (was_armed) allow_signals_after_file_work();
  if (result != file_write_result::written) {
    // The burden comes back at the next turn, so the speed stays right.
    player.condition.status |= STATUS_CHECK_WEIGHT;
    if (result == file_write_result::write_failed)
      show_message_f("Error writing to file %s", path);
    else
      show_message_f("Can't create new file %s", path);
    return false;
  }
  game.character_stored = 1;
  game.turn = -1;
  return true;
}

bool save_game() {
  for (;;) {
    if (write_save_file(game.save_file_path)) return true;
    show_message_f("Savefile '%s' fails.", game.save_file_path);
    bool deleted = false;
    if (platform_file_exists(game.save_file_path) && ask_yes_no("File exists. Delete old savefile?")) {
      deleted = platform_remove_file(game.save_file_path);
      if (!deleted) show_message_f("Can't delete '%s'", game.save_file_path);
    }
    if (!deleted) {
      prompt_text("New Savefile [ESC to give up]:", 0, 0);
      char name[NEW_NAME_LENGTH + 1] = "";
      if (!read_text_field(name, 0, NEW_NAME_COLUMN, NEW_NAME_LENGTH)) return false;
      if (name[0] != '\0') set_text_field(game.save_file_path, PATH_TEXT_SIZE, name);
    }
    const std::string saving = std::string("Saving with ") + game.save_file_path + "...";
    prompt_text(saving.c_str(), 0, 0);
  }
}
