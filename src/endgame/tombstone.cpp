// The tombstone of a character who died or quit, and the crown of a winner
// who retires.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/classes.h"
#include "endgame/finish.h"
#include "files/character_sheet.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/player_effects.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/inventory_lists.h"
#include "player/player.h"
#include "player/options.h"
#include "player/status.h"
#include "world/cave.h"

namespace {

constexpr int STONE_WIDTH = 31;

// The text centred in the stone's 31 columns; a longer text pushes the
// right border out, as on any stone carved too long.
std::string centre(const char* text) {
  // An odd character goes to the right half. "abc" gets 15 - 1 = 14 blanks on the left and 16 - 2
  // = 14 on the right, 31 in all.
  int n = static_cast<int>(std::strlen(text));
  int left = STONE_WIDTH / 2 - n / 2;
  int right = STONE_WIDTH - STONE_WIDTH / 2 - (n - n / 2);
  char line[160];
  std::snprintf(line, sizeof line, "%*s%s%*s", left, "", text, right, "");
  return line;
}

// format is used as a printf format with a single %s for the centred text, so it must be a literal
// and any percent sign in the scenery beside the stone must be doubled.
void carve(int row, int col, const char* format, const char* text) {
  char line[200];
  std::snprintf(line, sizeof line, format, centre(text).c_str());
  put_text(line, row, col);
}

// The record shows everything the character had, known for what it was.
void make_everything_known() {
  // Goes through the whole inventory array, worn places as well as the pack, and skips the empty
  // ones.
  for (auto& item : pack.inventory) {
    if (item.category == CAT_NOTHING) continue;
    learn_flavor(item);
    make_known(item);
  }
  // Comes after the loop, so that it works from items that are already known.
  compute_bonuses();
}

// An index outside the table gives an empty text, which is carved as a blank line.
const char* class_name() {
  return player.record.class_index < CLASS_COUNT ? class_table[player.record.class_index].name : "";
}

}  // namespace

// Draws the stone, then asks for the character record until it gets an answer it can carry out:
// ESC leaves at once, a file name writes the sheet, and an empty answer shows the record on
// screen.
void show_tombstone() {
  blank_screen();
  char text[100];
  put_text("_______________________", 1, 15);
  put_text("/", 2, 14);
  put_text("\\         ___", 2, 38);
  put_text("/", 3, 13);
  put_text("\\ ___   /   \\      ___", 3, 39);
  put_text("/            RIP            \\   \\  :   :     /   \\", 4, 12);
  put_text("/", 5, 11);
  put_text("\\  : _;,,,;_    :   :", 5, 41);
  carve(6, 10, "/%s\\,;_          _;,,,;_", player.record.name);
  put_text("|               the               |   ___", 7, 9);
  carve(8, 9, "| %s |  /   \\", game.winner_flag ? "Magnificent" : character_title());
  put_text("|", 9, 9);
  put_text("|  :   :", 9, 43);
  carve(10, 9, "| %s | _;,,,;_   ____",
        game.winner_flag ? (player.record.is_male ? "*King*" : "*Queen*") : class_name());
  // text is used again for each line below; carve has put its copy on the screen before the next
  // one is built.
  std::snprintf(text, sizeof text, "Level : %d", player.record.level);
  carve(11, 9, "| %s |          /    \\", text);
  std::snprintf(text, sizeof text, "%ld Exp", static_cast<long>(player.record.experience));
  carve(12, 9, "| %s |          :    :", text);
  std::snprintf(text, sizeof text, "%ld Au", static_cast<long>(player.record.gold));
  carve(13, 9, "| %s |          :    :", text);
  std::snprintf(text, sizeof text, "Died on Level : %d", player.dungeon_level);
  carve(14, 9, "| %s |         _;,,,,;_", text);
  put_text("|            killed by            |", 15, 9);
  std::snprintf(text, sizeof text, "%s.", game.death_cause);
  carve(16, 9, "| %s |", text);
  current_date_text(text);
  carve(17, 9, "| %s |", text);
  put_text("*|   *     *     *    *   *     *  | *", 18, 8);
  put_text("________)/\\\\_)_/___(\\/___(//_\\)/_\\//__\\\\(/_|_)_______", 19, 0);

  for (;;) {
    // Keys typed before the question appeared must not answer it. Inside the loop this also holds
    // after a failed write.
    flush_input();
    put_text("(ESC to abort, return to print on screen, or file name)", 23, 0);
    put_text("Character record?", 22, 0);
    // 60 characters, as the field allows, and the closing zero.
    char answer[61];
    if (!read_text_field(answer, 22, 18, 60)) return;
    // Comes after the ESC test, so leaving changes nothing, and before both branches, because the
    // file and the screen alike list the items.
    make_everything_known();
    if (answer[0] != '\0') {
      // write_character_sheet has already told the player why it failed, so the question is simply
      // asked again.
      if (write_character_sheet(answer)) return;
      continue;
    }
    blank_screen();
    show_character_screen();
    put_text("Type ESC to skip the inventory:", 23, 0);
    if (read_key() == KEY_ESCAPE) return;
    blank_screen();
    show_message("You are using:");
    (void)show_equipment(opt.show_weights != 0, 0);
    show_message("You are carrying:");
    clear_from_row(1);
    (void)show_pack(0, pack.count - 1, opt.show_weights != 0, 0, nullptr);
    show_message(nullptr);
    return;
  }
}

// Changes the character itself, then draws the crown. total_points and the score entry read these
// same fields, so the reward counts in the score list only if this runs before record_score. The
// cause begins with a capital, so trim_death_cause keeps it whole.
void retire_winner() {
  player.dungeon_level = 0;
  set_death_cause("Ripe Old Age");
  (void)restore_experience();
  player.record.level = static_cast<uint16_t>(player.record.level + 40);
  // Gold and experience are 32-bit and wrap at the top of their range.
  player.record.gold = static_cast<int32_t>(static_cast<int64_t>(player.record.gold) + 250000);
  player.record.max_experience = static_cast<int32_t>(static_cast<int64_t>(player.record.max_experience) + 5000000);
  // Copied after the maximum was raised, so the two figures agree on the sheet and the screen.
  player.record.experience = player.record.max_experience;
  blank_screen();
  put_text("#", 1, 34);
  put_text("#####", 2, 32);
  put_text("#", 3, 34);
  put_text(",,,  $$$  ,,,", 4, 28);
  put_text(",,=$   \"$$$$$\"   $=,,", 5, 24);
  put_text(",$$        $$$        $$,", 6, 22);
  put_text("*>         <*>         <*", 7, 22);
  put_text("$$         $$$         $$", 8, 22);
  put_text("\"$$        $$$        $$\"", 9, 22);
  put_text("\"$$       $$$       $$\"", 10, 23);
  put_text("*#########*#########*", 11, 24);
  put_text("*#########*#########*", 12, 24);
  put_text("Veni, Vidi, Vici!", 15, 26);
  put_text("I came, I saw, I conquered!", 16, 21);
  put_text(player.record.is_male ? "All Hail the Mighty King!" : "All Hail the Mighty Queen!", 17, 22);
  // Drops waiting keys, which would otherwise dismiss the crown before it was seen.
  flush_input();
  wait_key(23);
}
