#include "objects/inventory_lists.h"

#include <cstdio>
#include <cstring>

#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/naming.h"
#include "player/player.h"

namespace {

constexpr int WEIGHT_COLUMN = 71;
constexpr int WEIGHT_WIDTH = 9;          // room kept for "%3d.%d lb"
constexpr int PACK_TEXT_MAX = 76;
constexpr int PACK_TEXT_MAX_WEIGHTS = 68;
constexpr int EQUIPMENT_TEXT_MAX = 60;
constexpr int EQUIPMENT_TEXT_MAX_WEIGHTS = 52;

// One line of a list before it is placed: its text and the stack weight.
struct list_line {
  char text[LIST_TEXT_SIZE];
  int32_t weight;
};

// Places the lines at the column the longest allows (never right of the
// given one) on rows 1, 2, ..., with the weight column when asked.
int place_lines(const list_line* lines, int n, bool weights, int column) {
  int longest = 0;
  for (int i = 0; i < n; ++i) {
    int length = static_cast<int>(std::strlen(lines[i].text)) + (weights ? WEIGHT_WIDTH : 0);
    if (length > longest) longest = length;
  }
  if (SCREEN_COLS - 1 - longest < column) column = SCREEN_COLS - 1 - longest;
  if (column < 0) column = 0;
  for (int i = 0; i < n; ++i) {
    // At the left edge there is no room to spare for the indent.
    prompt_text(column == 0 ? lines[i].text + 2 : lines[i].text, i + 1, column);
    if (weights) {
      char text[32];
      std::snprintf(text, sizeof text, "%3d.%d lb", static_cast<int>(lines[i].weight / 10),
                    static_cast<int>(lines[i].weight % 10));
      put_text(text, i + 1, WEIGHT_COLUMN);
    }
  }
  return column;
}

void describe_cut(char* out, const item_record& item, int limit) {
  objdes(out, item, 1);
  if (static_cast<int>(std::strlen(out)) > limit) out[limit] = '\0';
}

const char* equipment_label(int slot) {
  switch (slot) {
    case SLOT_WEAPON: return pack.heavy_weapon ? "Just lifting" : "Wielding";
    case SLOT_HEAD: return "On head";
    case SLOT_NECK: return "Around neck";
    case SLOT_BODY: return "On body";
    case SLOT_ARM: return "On arm";
    case SLOT_HANDS: return "On hands";
    case SLOT_RIGHT_HAND: return "On right hand";
    case SLOT_LEFT_HAND: return "On left hand";
    case SLOT_FEET: return "On feet";
    case SLOT_CLOAK: return "About body";
    case SLOT_LIGHT: return "Light source";
    default: return "Spare weapon";
  }
}

}  // namespace

int show_pack(int first, int last, bool weights, int column, const bool* mask) {
  if (first < 0) first = 0;
  if (last > pack.count - 1) last = pack.count - 1;
  list_line lines[PACK_SIZE];
  int n = 0;
  for (int slot = first; slot <= last; ++slot) {
    if (mask != nullptr && !mask[slot]) continue;
    char text[OBJDES_SIZE];
    describe_cut(text, pack.inventory[slot], weights ? PACK_TEXT_MAX_WEIGHTS : PACK_TEXT_MAX);
    // The name is already cut to fit; the precision tells the compiler so.
    std::snprintf(lines[n].text, LIST_TEXT_SIZE, "  %c) %.*s", 'a' + slot, PACK_TEXT_MAX, text);
    lines[n].weight = stack_weight(pack.inventory[slot]);
    ++n;
  }
  return place_lines(lines, n, weights, column);
}

int show_equipment(bool weights, int column) {
  list_line lines[EQUIPMENT_SIZE];
  int n = 0;
  for (int slot = SLOT_WEAPON; slot < INVENTORY_SIZE; ++slot) {
    if (!item_in_use(pack.inventory[slot])) continue;
    char text[OBJDES_SIZE];
    describe_cut(text, pack.inventory[slot], weights ? EQUIPMENT_TEXT_MAX_WEIGHTS : EQUIPMENT_TEXT_MAX);
    std::snprintf(lines[n].text, LIST_TEXT_SIZE, "  %c) %-14s: %.*s", 'a' + n, equipment_label(slot),
                  EQUIPMENT_TEXT_MAX, text);
    lines[n].weight = stack_weight(pack.inventory[slot]);
    ++n;
  }
  column = place_lines(lines, n, weights, column);
  clear_line_from(n + 1, column);
  return column;
}
