/*
 * Brings a saved game back in stages: the file is read whole into memory, decoded into a
 * save_image, checked, and only then copied over the running game. Control runs from header to
 * creature memory, then, for a character not marked dead, to the player part and the level. Any
 * failure before the copy goes through refuse_file, which ends the program. Once the state is in
 * place, after_restore works out what depends on the clock, the burden and the score list.
 */
#include "savefile/restore.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "endgame/finish.h"
#include "endgame/scores.h"
#include "frame/interrupts.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "platform/files.h"
#include "platform/system.h"
#include "player/player.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_image.h"
#include "savefile/save_reader.h"
#include "stores/stock.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t MOST_DAYS_AWAY = 10;

// Puts game.turn at -1, so no live game is in progress when finish_game runs. Nothing after a call
// to this is reached.
[[noreturn]] void fatal_exit() {
  game.turn = -1;
  put_text("Please try again without that savefile.", 1, 0);
  allow_signals_after_file_work();
  finish_game();
}

// Empties the stream, so no bytes of the refused file stay in it. Since it never returns, the
// checks in restore_game need no else branch.
[[noreturn]] void refuse_file() {
  save_stream_begin_write();
  show_message("Error during reading of file.");
  fatal_exit();
}

// Edits the image, not the game, so the result still has to pass save_image_valid. Poison is cut
// to 1 rather than cleared, and the no-score flag makes after_restore say that the character
// cannot score.
void resurrect(save_image& image) {
  put_text("Attempting a resurrection!", 0, 0);
  if (image.player.hp < 0) {
    image.player.hp = 0;
    image.player.hp_fraction = 0;
  }
  if (image.condition.food < 0) image.condition.food = 0;
  if (image.condition.poison_count > 1) image.condition.poison_count = 1;
  image.dungeon_level = 0;
  image.no_score_flags = static_cast<int16_t>(image.no_score_flags | NO_SCORE_RESURRECTED);
}

// Must run after the image is applied, because it tests game.turn and the player's own flags. A
// departed character gets only the version notice.
void after_restore(const save_image& image) {
  const bool alive = game.turn >= 0;
  if (alive) {
    if (game.panic_saved == 1) {
      show_message("This game is from a panic save.  Score will not be added to scoreboard.");
    } else if ((player.no_score_flags & NO_SCORE_DUPLICATE) == 0 && character_already_scored()) {
      show_message("This character is already on the scoreboard; it will not be scored again.");
      player.no_score_flags = static_cast<int16_t>(player.no_score_flags | NO_SCORE_DUPLICATE);
    }
    // The saved speed leaves out the pack's slowness, so both burden fields start at zero before
    // check_burden works them out again. A stale slowness here would be counted against a speed
    // that never included it.
    pack.heavy_weapon = 0;
    pack.slowness = 0;
    check_burden();
    const int64_t now = platform_time_now();
    save.play_start_time = static_cast<int32_t>(now);
    for (int64_t day = store_days_away(now, image.save_time); day > 0; --day) maintain_stores();
    if (player.no_score_flags != 0) show_message("This save file cannot be used to get on the score board.");
  }
  if (image.version[0] != SAVE_VERSION_MAJOR || image.version[1] != SAVE_VERSION_MINOR) {
    show_message_f("Save file version %d.%d %s on game version %d.%d.", image.version[0], image.version[1],
                   image.version[0] == SAVE_VERSION_MAJOR ? "accepted" : "very risky", SAVE_VERSION_MAJOR,
                   SAVE_VERSION_MINOR);
  }
}

}  // namespace

int64_t store_days_away(int64_t now, int64_t saved) {
  const int64_t elapsed = now < saved ? 0 : now - saved;
  // Adding half a day rounds to the nearest day: 43199 seconds give 0, 43200 give 1 and 129600
  // give 2.
  const int64_t days = (elapsed + SECONDS_PER_DAY / 2) / SECONDS_PER_DAY;
  return days > MOST_DAYS_AWAY ? MOST_DAYS_AWAY : days;
}

bool restore_game(int16_t& need_new_level) {
  inhibit_signals();
  // Stays 1 unless a level is taken from the file, so a dead or resurrected character leaves the
  // caller to make one.
  need_new_level = 1;
  if (!platform_file_exists(game.save_file_path)) {
    allow_signals_after_file_work();
    show_message("Savefile does not exist.");
    return false;
  }
  blank_screen();
  const std::string present = std::string("Savefile ") + game.save_file_path + " present. Attempting restore.";
  put_text(present.c_str(), 23, 0);
  if (game.turn >= 0) {
    show_message("IMPOSSIBLE! Attempt to restore while still alive!");
    fatal_exit();
  }
  std::vector<uint8_t> bytes;
  if (!platform_read_file(game.save_file_path, bytes, SAVE_FILE_LIMIT)) {
    platform_make_readable(game.save_file_path);
    if (!platform_read_file(game.save_file_path, bytes, SAVE_FILE_LIMIT)) {
      show_message("Can't open file for reading.");
      fatal_exit();
    }
  }
  game.turn = -1;
  save_stream_begin_read(bytes);

  put_text("Restoring Memory...", 0, 0);
  auto image = std::make_unique<save_image>();
  // The stream is tested before the layout: a header cut short reads as zeros, which would
  // otherwise be reported as a different version.
  const save_layout layout = read_save_header(*image);
  if (!save_read_ok()) refuse_file();
  if (!layout.accepted) {
    put_text("Sorry. This savefile is from a different version of quarn.", 2, 0);
    refuse_file();
  }
  read_save_memory(*image, layout);
  if (!save_read_ok()) refuse_file();
  // Clearing the dead mark sends the code below on to the player part, which must then be in the
  // file or the read fails. A retired character's marks are left alone.
  if (game.wizard_requested) {
    if (image->options & SAVE_RETIRED_BIT) {
      show_message("Sorry, this character is retired from quarn.");
      show_message("You can not resurrect a retired character.");
    } else if ((image->options & SAVE_DEAD_BIT) && ask_yes_no("Resurrect a dead character?")) {
      image->options &= ~SAVE_DEAD_BIT;
    }
  }

  const bool dead = (image->options & SAVE_DEAD_BIT) != 0;
  bool resurrected = false;
  if (!dead) {
    read_save_player(*image, layout);
    if (!save_read_ok()) refuse_file();
    // Layouts before 5.2.2 hold no creation time and the reader leaves it 0, so the present time
    // stands in.
    if (!layout.has_best_and_start) image->start_time = static_cast<int32_t>(platform_time_now());
    // Bytes left after the player part mean a level follows. A file that ends here is taken only
    // in a requested wizard game with a turn of 0 or more, and becomes a resurrection.
    if (save_more_bytes()) {
      put_text("Restoring Character...", 0, 0);
      read_save_level(*image, layout);
      if (!save_read_ok() || image->game_turn < 0) refuse_file();
    } else if (game.wizard_requested && image->game_turn >= 0) {
      image->has_level = false;
      resurrect(*image);
      resurrected = true;
    } else {
      refuse_file();
    }
    if (!save_image_valid(*image)) refuse_file();
  } else {
    put_text("Restoring Memory of a departed spirit...", 0, 0);
  }

  // The whole file has passed: only now does the game take it.
  save_stream_begin_write();
  // The creature memory is taken for the dead as well; the rest of the game only for the living.
  apply_saved_memory(*image);
  if (!dead) {
    apply_saved_game(*image);
    if (resurrected) {
      player.dungeon_level = 0;
      game.wizard_requested = 0;
    } else {
      need_new_level = 0;
      if (player.record.hp >= 0) set_death_cause("(alive and well)");
    }
    game.character_ready = 1;
  } else {
    game.turn = -1;
  }
  // may_replace in save.cpp compares the path with this one, so a later save to the same file asks
  // nothing.
  save.file_restored = 1;
  set_text_field(save.restored_file_path, PATH_TEXT_SIZE, game.save_file_path);
  allow_signals_after_file_work();
  after_restore(*image);
  return game.turn >= 0;
}
