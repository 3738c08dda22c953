/*
 * Lets the player write a short text on a carried or worn item. The length of the item's
 * description decides how much may be typed, and the record changes only after the text field has
 * been accepted.
 */
#include "objects/inscriptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "objects/naming.h"

static_assert(INSCRIPTION_MAX_LENGTH == INSCRIPTION_SIZE - 1);

namespace {

// The description and the inscription share the 78 columns of a line.
constexpr int LINE_ROOM = 78;
constexpr int PROMPT_SIZE = 64;

}  // namespace

int inscription_room(int description_length) {
  // A description of 70 columns leaves 8, one of 60 leaves 18 and is held to 12, and one of 90
  // gives 0.
  return std::clamp(LINE_ROOM - description_length, 0, INSCRIPTION_MAX_LENGTH);
}

void inscribe_command() {
  if (pack.count <= 0 && pack.equip_count <= 0) {
    show_message("You are not carrying anything to inscribe.");
    return;
  }
  int slot;
  if (!choose_item(slot, "Which one? ", 0, INVENTORY_SIZE - 1, nullptr)) return;
  item_record& item = pack.inventory[slot];
  char description[OBJDES_SIZE];
  objdes(description, item, 1);
  show_message_f("Inscribing %s", description);

  char prompt[PROMPT_SIZE];
  if (item.inscription[0] != '\0') {
    std::snprintf(prompt, sizeof prompt, "Replace %.*s New inscription:", INSCRIPTION_MAX_LENGTH, item.inscription);
  } else {
    std::snprintf(prompt, sizeof prompt, "Inscription: ");
  }
  prompt_text(prompt, 0, 0);
  const int room = inscription_room(static_cast<int>(std::strlen(description)));
  char text[INSCRIPTION_SIZE] = "";
  // Typing starts in the column just after the prompt. Leaving the field without accepting it
  // keeps the old inscription.
  if (!read_text_field(text, 0, static_cast<int>(std::strlen(prompt)), room)) return;
  set_text_field(item.inscription, INSCRIPTION_SIZE, text);
}
