/*
 * Writes the character as a plain text sheet: attributes, fighting figures, abilities, background,
 * worn equipment and pack. write_character_sheet opens the file, passes it to write_sheet and
 * learns from closing it whether the text arrived. write_sheet only prints what the global player
 * and pack hold at that moment, so whatever the sheet should show must be settled before the call,
 * as show_tombstone does by making the items known first.
 */
#include "files/character_sheet.h"

#include <cstdio>

#include "data/classes.h"
#include "data/races.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/naming.h"
#include "platform/files.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"

namespace {

// The ASCII page break. It stands before the first page, before the inventory list and at the end,
// so a printer starts each part on a new page.
constexpr char FORM_FEED = 12;

// clang-format off
// Labels of the equipment places, slot 22 onwards.
constexpr const char* equipment_labels[EQUIPMENT_SIZE] = {
    "You are wielding", "Worn on head",      "Worn around neck",  "Worn on body",
    "Worn on shield arm", "Worn on hands",   "Right ring finger", "Left  ring finger",
    "Worn on feet",     "Worn about body",   "Light source is",   "Secondary weapon",
};
// clang-format on

// An existing file is replaced only when the player agrees.
bool player_agrees_to_replace(const char* path) {
  // Handed to create_text_file, which calls it with the path. A question longer than 159
  // characters is cut, not overrun.
  char question[160];
  std::snprintf(question, sizeof question, "Replace existing file %s?", path);
  return ask_yes_no(question);
}

// Fills the caller's buffer and returns it, so the call can stand among the arguments of fprintf.
// Use it once per fprintf with the same buffer, or both places would show the same text.
const char* stat_shown(int s, char (&text)[STAT_TEXT_SIZE]) {
  stat_text(player.stat_use[s], text);
  return text;
}

void write_sheet(std::FILE* f) {
  const player_record_type& p = player.record;
  // An index outside the table leaves the field blank, but its width still holds the columns in
  // place.
  const char* race = p.race_index < RACE_COUNT ? race_table[p.race_index].name : "";
  const char* cls = p.class_index < CLASS_COUNT ? class_table[p.class_index].name : "";
  char st[STAT_TEXT_SIZE];

  std::fprintf(f, "%c\n\n", FORM_FEED);
  // Label and colon fill 14 columns in each row of the left block: " Name" is 5 and gets %9s, "
  // Class" is 6 and gets %8s. A changed label needs its width changed too. The middle block does
  // the same with 15.
  std::fprintf(f, " Name%9s %-23s", ":", p.name);
  std::fprintf(f, " Age%11s %6d", ":", p.age);
  std::fprintf(f, "   STR : %s\n", stat_shown(STAT_STR, st));
  std::fprintf(f, " Race%9s %-23s", ":", race);
  std::fprintf(f, " Height%8s %6d", ":", p.height);
  std::fprintf(f, "   INT : %s\n", stat_shown(STAT_INT, st));
  std::fprintf(f, " Sex%10s %-23s", ":", p.is_male ? "Male" : "Female");
  std::fprintf(f, " Weight%8s %6d", ":", p.weight);
  std::fprintf(f, "   WIS : %s\n", stat_shown(STAT_WIS, st));
  std::fprintf(f, " Class%8s %-23s", ":", cls);
  std::fprintf(f, " Social Class : %6d", p.social_class);
  std::fprintf(f, "   DEX : %s\n", stat_shown(STAT_DEX, st));
  std::fprintf(f, " Title%8s %-23s", ":", character_title());
  // Stands in for the empty middle column, 15 for a label and 7 for its number. The row below pads
  // 34 + 26 = 60, the width of the left and middle columns together, so CHR falls under CON.
  std::fprintf(f, "%22s", " ");
  std::fprintf(f, "   CON : %s\n", stat_shown(STAT_CON, st));
  std::fprintf(f, "%34s", " ");
  std::fprintf(f, "%26s", " ");
  std::fprintf(f, "   CHR : %s\n\n", stat_shown(STAT_CHR, st));

  std::fprintf(f, " + To Hit    : %6d", p.shown_to_hit);
  std::fprintf(f, "%8sLevel      : %6d", " ", p.level);
  std::fprintf(f, "    Max Hit Points : %6d\n", p.max_hp);
  std::fprintf(f, " + To Damage : %6d", p.shown_to_damage);
  std::fprintf(f, "%8sExperience : %6ld", " ", static_cast<long>(p.experience));
  std::fprintf(f, "    Cur Hit Points : %6d\n", p.hp);
  std::fprintf(f, " + To AC     : %6d", p.shown_to_ac);
  std::fprintf(f, "%8sMax Exp    : %6ld", " ", static_cast<long>(p.max_experience));
  std::fprintf(f, "    Max Mana%8s %6d\n", ":", p.max_mana);
  std::fprintf(f, "   Total AC  : %6d", p.shown_armour_class);
  std::fprintf(f, "%8sExp to Adv : %6ld", " ", static_cast<long>(experience_threshold(p.level)));
  std::fprintf(f, "    Cur Mana%8s %6d\n", ":", p.mana);
  // Skips the left column: 15 for label and colon, 6 for the number and 8 blanks, which puts Gold
  // under Exp to Adv.
  std::fprintf(f, "%29sGold%8s %6ld\n\n", " ", ":", static_cast<long>(p.gold));

  const ability_words words = character_ability_words();
  char infra[24];
  // Infravision is kept in tens of feet: 3 prints as "30 feet".
  std::snprintf(infra, sizeof infra, "%d feet", player.condition.infravision * 10);
  std::fprintf(f, "(Miscellaneous Abilities)\n\n");
  std::fprintf(f, " Fighting    : %-10s", words.fighting);
  std::fprintf(f, "   Stealth     : %-10s", words.stealth);
  std::fprintf(f, "   Perception  : %s\n", words.perception);
  std::fprintf(f, " Bows/Throw  : %-10s", words.shooting);
  std::fprintf(f, "   Disarming   : %-10s", words.disarming);
  std::fprintf(f, "   Searching   : %s\n", words.searching);
  std::fprintf(f, " Saving Throw: %-10s", words.saving);
  std::fprintf(f, "   Magic Device: %-10s", words.device);
  std::fprintf(f, "   Infra-Vision: %s\n\n", infra);

  std::fprintf(f, "Character Background\n");
  for (const auto& line : p.history) std::fprintf(f, "%s\n", line);

  char description[160];
  std::fprintf(f, "\n  [Character's Equipment List]\n\n");
  // Advances only for filled places, so the letters run on without gaps: with just a weapon and
  // body armour worn, they are a and b.
  char letter = 'a';
  for (int slot = SLOT_WEAPON; slot < INVENTORY_SIZE; ++slot) {
    if (pack.inventory[slot].category == CAT_NOTHING) continue;
    objdes(description, pack.inventory[slot], 1);
    // The label goes by place, not by letter, so equipment_labels needs one text for each slot
    // from SLOT_WEAPON up, in slot order.
    std::fprintf(f, "  %c) %-19s: %s\n", letter++, equipment_labels[slot - SLOT_WEAPON], description);
  }
  // The letter has not moved, so the loop printed nothing.
  if (letter == 'a') std::fprintf(f, "  Character has no equipment in use.\n");

  std::fprintf(f, "%c\n\n", FORM_FEED);
  std::fprintf(f, "  [General Inventory List]\n\n");
  for (int slot = 0; slot < pack.count && slot < PACK_SIZE; ++slot) {
    objdes(description, pack.inventory[slot], 1);
    // Pack items lie without gaps from slot 0, so here the letter follows from the slot number.
    std::fprintf(f, "%c) %s\n", 'a' + slot, description);
  }
  if (pack.count <= 0) std::fprintf(f, "  Character has no objects in inventory.\n");
  std::fprintf(f, "%c", FORM_FEED);
}

}  // namespace

bool write_character_sheet(const char* path) {
  std::FILE* f = create_text_file(path, player_agrees_to_replace);
  // Null covers a refused replacement as well as a failed open, and both get the same message.
  if (f == nullptr) {
    char text[160];
    std::snprintf(text, sizeof text, "Can't open file %s:", path);
    show_message(text);
    return false;
  }
  prompt_text("Writing character sheet...", 0, 0);
  // Brings the note to the screen before the writing starts.
  refresh_screen();
  write_sheet(f);
  // write_sheet ignores the results of its fprintf calls, so this is the only place where a failed
  // write is noticed.
  if (!close_text_file(f)) {
    // A full disk shows only here.
    char text[160];
    std::snprintf(text, sizeof text, "Can't write file %s:", path);
    show_message(text);
    return false;
  }
  show_message("Completed.");
  return true;
}
