#include "wizard/item_create.h"

#include <cstdio>

#include "data/object_kinds.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/player.h"
#include "wizard/answers.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/lists.h"
#include "world/view.h"

namespace {


// One numeric question of the form: the answer must lie in [low, high],
// the range of the field it goes to.
struct field_question {
  const char* prompt;
  int width;
  int64_t low;
  int64_t high;
  bool hex = false;
  int col = -1;  // the column the answer is read at; -1 right after the prompt
};

// Asks until the answer fits; false on ESC.
bool ask_field(const field_question& q, int64_t& value) {
  for (;;) {
    const answer_kind answer = q.hex ? ask_hex(q.prompt, q.col, q.width, value) : ask_decimal(q.prompt, q.col, q.width, value);
    if (answer == answer_kind::escaped) return false;
    if (value >= q.low && value <= q.high) return true;
    bell();
  }
}

constexpr int64_t I16_LOW = INT16_MIN;
constexpr int64_t I16_HIGH = INT16_MAX;

// Category, symbol and sub-kind, asked until the pair names an object the
// game knows; the kind found is returned in kind.
bool ask_kind(item_record& item, int16_t& kind) {
  for (;;) {
    int64_t category;
    if (!ask_field({"Tval   : ", 3, 1, UINT8_MAX}, category)) return false;
    prompt_text("Tchar  : ", 0, 0);
    char symbol[2] = "";
    if (!read_text_field(symbol, 0, 9, 1)) return false;
    int64_t sub_kind;
    if (!ask_field({"Subval : ", 5, 0, UINT8_MAX}, sub_kind)) return false;
    kind = known_kind_of(static_cast<uint8_t>(category), static_cast<uint8_t>(sub_kind));
    // An unknown pair starts over from the category; nothing has been stored in item yet.
    if (kind < 0) {
      bell();
      continue;
    }
    item.category = static_cast<uint8_t>(category);
    item.sub_kind = static_cast<uint8_t>(sub_kind);
    // An empty symbol falls back to the one of the kind found.
    item.symbol = symbol[0] != '\0' ? static_cast<uint8_t>(symbol[0]) : object_kind_table[kind].symbol;
    return true;
  }
}

bool ask_fields(item_record& item) {
  int64_t v;
  if (!ask_field({"Weight : ", 5, 0, I16_HIGH}, v)) return false;
  item.weight = static_cast<int16_t>(v);
  if (!ask_field({"Number : ", 5, 1, UINT8_MAX}, v)) return false;
  item.count = static_cast<uint8_t>(v);
  if (!ask_field({"Damage (dice): ", 3, 0, UINT8_MAX}, v)) return false;
  item.damage_dice[0] = static_cast<uint8_t>(v);
  if (!ask_field({"Damage (sides): ", 3, 0, UINT8_MAX}, v)) return false;
  item.damage_dice[1] = static_cast<uint8_t>(v);
  if (!ask_field({"+To hit: ", 3, I16_LOW, I16_HIGH}, v)) return false;
  item.to_hit = static_cast<int16_t>(v);
  if (!ask_field({"+To dam: ", 3, I16_LOW, I16_HIGH}, v)) return false;
  item.to_dam = static_cast<int16_t>(v);
  if (!ask_field({"AC     : ", 3, I16_LOW, I16_HIGH}, v)) return false;
  item.base_ac = static_cast<int16_t>(v);
  if (!ask_field({"+To AC : ", 3, I16_LOW, I16_HIGH}, v)) return false;
  item.to_ac = static_cast<int16_t>(v);
  if (!ask_field({"P1     : ", 5, I16_LOW, I16_HIGH}, v)) return false;
  item.special = static_cast<int16_t>(v);
  if (!ask_field({"Flags (In HEX): ", 8, 0, UINT32_MAX, true}, v)) return false;
  item.flags = static_cast<uint32_t>(v);
  if (!ask_field({"Cost : ", 8, INT32_MIN, INT32_MAX}, v)) return false;
  item.cost = static_cast<int32_t>(v);
  if (!ask_field({"Level : ", 3, 0, UINT8_MAX, false, 10}, v)) return false;
  item.level = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

int16_t known_kind_of(uint8_t category, uint8_t sub_kind) {
  // Refused before the search, so a table row of that category would not be found either.
  if (category == CAT_NOTHING) return -1;
  for (int k = 0; k < OBJECT_KIND_COUNT; ++k)
    if (object_kind_table[k].category == category && object_kind_table[k].sub_kind == sub_kind)
      return static_cast<int16_t>(k);
  return -1;
}

void create_item() {
  show_message("Warning: This routine can cause a fatal error.");
  // The form's prompts take the top line: the warning is acknowledged first.
  show_message(nullptr);
  item_record item{};
  item.kind_index = KIND_BLANK;
  item.ego_index = 0;
  std::snprintf(item.inscription, sizeof item.inscription, "%s", "wizard item");
  item.ident = IDENT_KNOWN | IDENT_STORE;

  int16_t kind;
  if (!ask_kind(item, kind) || !ask_fields(item)) return;
  // Names and worth are read from the kind: the item takes the kind its
  // category and sub-kind belong to.
  item.kind_index = static_cast<uint16_t>(kind);

  if (!ask_yes_no("Allocate?")) {
    show_message("Aborted.");
    return;
  }
  if (cave.grid[player.row][player.col].object_slot != 0) (void)delete_floor_object(player.row, player.col);
  const int16_t slot = take_object_slot();
  if (slot == NO_OBJECT_SLOT) {
    show_message("Aborted.");
    return;
  }
  lists.floor_item_list[slot] = item;
  cave.grid[player.row][player.col].object_slot = static_cast<uint8_t>(slot);
  show_message("Allocated.");
}
