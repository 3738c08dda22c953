/*
 * Runs the inventory command and a separate prompt for picking one item. inventory_command loops:
 * a key goes to dispatch, which shows a list, or reaches wear, take_off, drop or exchange_weapons,
 * and then the next key is read below the list. turn.free_turn starts at 1 and a handler sets it
 * to 0 once its action has happened, which ends the loop. The session remembers whether the screen
 * was saved, while pack.list_mode and pack.list_column outlive the call so that the next one can
 * draw the same list again. choose_item uses the same lists but touches none of that state.
 */
#include "objects/inventory_screens.h"

#include <cstdio>
#include <cstring>

#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/inventory_lists.h"
#include "objects/naming.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "world/cave.h"

namespace {

// The longest help line has 27 characters, so from column 52 it ends at column 78.
constexpr int HELP_COLUMN_MAX = 52;
constexpr int COMMAND_PROMPT_COLUMN = 60;
// Also stored as the pending key when a list should come back without resuming a selection.
constexpr int KEY_BLANK = ' ';

// clang-format off
constexpr const char* help_lines[] = {
  "  ESC: exit",
  "  w  : wear or wield object",
  "  t  : take off item",
  "  d  : drop object",
  "  x  : exchange weapons",
  "  i  : inventory of pack",
  "  e  : list used equipment",
};
// clang-format on
constexpr int HELP_LINE_COUNT = sizeof help_lines / sizeof help_lines[0];
static_assert(HELP_LINE_COUNT == 7);

// Letters name slots in either case; an upper-case one asks first.
int letter_index(int key) {
  // 'c' and 'C' both give 2. Any other key gives -1, which the callers' range tests turn down.
  if (key >= 'a' && key <= 'z') return key - 'a';
  if (key >= 'A' && key <= 'Z') return key - 'A';
  return -1;
}

bool is_upper_letter(int key) { return key >= 'A' && key <= 'Z'; }

// The meaning of flags depends on the category, so ask this only of things that can be worn or
// wielded.
bool is_cursed(const item_record& item) { return (item.flags & PROP_CURSED) != 0; }

bool object_under_player() {
  // The position is tested before it indexes the grid; a place outside counts as having no object.
  if (player.row < 0 || player.row >= DUNGEON_ROWS || player.col < 0 || player.col >= DUNGEON_COLS) return false;
  return cave.grid[player.row][player.col].object_slot != 0;
}

// The pack slots of wearable things; the sort keeps them together.
struct slot_run {
  // Both ends are inclusive, so first > last is the empty run.
  int first;
  int last;
  bool empty() const { return first > last; }
};

// Relies on the pack being sorted from high category to low. With slots 0-1 above the wearable
// categories, 2-4 wearable and 5 below, first stops at 2 and last ends at 4. With nothing wearable
// the two cross: slots 0-1 above and 2 below give first 2, last 1. An empty pack gives 0 and -1.
slot_run wearable_run() {
  slot_run run{0, -1};
  int i = 0;
  while (i < pack.count && pack.inventory[i].category > CAT_LAST_WEARABLE) ++i;
  run.first = i;
  for (int j = 0; j < pack.count; ++j) {
    if (pack.inventory[j].category >= CAT_FIRST_WEARABLE) run.last = j;
  }
  return run;
}

// The inventory command: what one call has on screen, the selection of an
// item and what is done with it.
enum class selecting { wear, drop, take_off, throw_off };

const char* verb_of(selecting kind) {
  switch (kind) {
    case selecting::wear: return "Wear/Wield";
    case selecting::drop: return "Drop";
    case selecting::take_off: return "Take off";
    default: return "Throw off";
  }
}

// Tells whether a chosen letter is a pack slot itself or a position among the used equipment that
// equipment_slot_at must translate.
bool from_pack(selecting kind) { return kind == selecting::wear || kind == selecting::drop; }

// What one call of the inventory command has done to the screen.
struct session {
  // True once save_screen has run, so it also tells whether the screen must be restored on
  // leaving.
  bool list_shown = false;
  // Rows the list takes from row 1; the command prompt goes on the row after them.
  int list_lines = 0;
  // Set when a selection should not be resumed next turn; cleared before each command.
  bool selection_ended = false;
};

void show_list(session& s, int16_t mode) {
  // The screen is saved once, before the first list. Later lists go back to that saved screen
  // first, so a short list leaves no rows of a longer one behind.
  if (s.list_shown) restore_screen();
  else save_screen();
  s.list_shown = true;
  pack.list_mode = mode;
  const bool weights = opt.show_weights != 0;
  // Starting from the last column used keeps successive lists from jumping back to the right; the
  // result is stored again at the end.
  int column = pack.list_column;
  switch (mode) {
    case LIST_EQUIPMENT:
      column = show_equipment(weights, column);
      s.list_lines = pack.equip_count;
      break;
    case LIST_PACK:
      column = show_pack(0, pack.count - 1, weights, column, nullptr);
      s.list_lines = pack.count;
      break;
    case LIST_WEARABLE: {
      const slot_run run = wearable_run();
      column = show_pack(run.first, run.last, weights, column, nullptr);
      // An empty run is counted as 0 lines here; slots 2-4 make 3.
      s.list_lines = run.empty() ? 0 : run.last - run.first + 1;
      break;
    }
    default:
      if (column > HELP_COLUMN_MAX) column = HELP_COLUMN_MAX;
      // Row 0 stays free for the header, so help line i goes on row i + 1.
      for (int i = 0; i < HELP_LINE_COUNT; ++i) prompt_text(help_lines[i], i + 1, column);
      s.list_lines = HELP_LINE_COUNT;
      break;
  }
  pack.list_column = static_cast<int16_t>(column);
}

int16_t matching_list(const session& s, selecting kind) {
  switch (kind) {
    case selecting::wear:
      // A full pack list already on screen will do for wearing, because the letters on offer are
      // pack slots in both lists.
      return s.list_shown && pack.list_mode == LIST_PACK ? LIST_PACK : LIST_WEARABLE;
    case selecting::drop: return LIST_PACK;
    default: return LIST_EQUIPMENT;
  }
}

// Serves both taking off into the pack and throwing off to the floor. Each early return leaves
// turn.free_turn alone, so a refusal costs no turn.
void take_off(session& s, int slot, bool throw_off) {
  const item_record& item = pack.inventory[slot];
  if (is_cursed(item)) {
    show_message("Hmmm, it seems to be cursed.");
    return;
  }
  // Without room in the pack, taking off becomes a drop if the player agrees. The floor is tested
  // here because the t command, unlike d, has not looked at it.
  if (!throw_off && !pack_room_for(item)) {
    if (object_under_player()) {
      show_message("You can't carry it.");
      return;
    }
    if (!ask_yes_no("You can't carry it.  Drop it?")) return;
    throw_off = true;
  }
  if (throw_off) {
    if (!drop_item(slot, true)) return;
    // Sets the running total to exactly zero once nothing is left.
    if (inventory_empty()) pack.carried_weight = 0;
    s.selection_ended = true;
  } else {
    // The item refers to the equipment slot itself, so it must be added to the pack before that
    // slot is emptied. If pack_add finds no slot, the item stays on.
    const int pack_slot = pack_add(item);
    if (pack_slot == NO_SLOT) return;
    remove_equipment(slot, pack_slot);
  }
  check_burden();
  turn.free_turn = 0;
}

// The hand for a ring: a free one, or the one the player names.
bool choose_ring_hand(int& target) {
  // The right hand is tried first; the player is asked only when both hands hold a ring.
  if (!item_in_use(pack.inventory[SLOT_RIGHT_HAND])) {
    target = SLOT_RIGHT_HAND;
    return true;
  }
  if (!item_in_use(pack.inventory[SLOT_LEFT_HAND])) {
    target = SLOT_LEFT_HAND;
    return true;
  }
  for (;;) {
    int key;
    if (!ask_key("Put ring on which hand (l/r/L/R)?", key)) return false;
    switch (key) {
      case 'l': target = SLOT_LEFT_HAND; return true;
      case 'r': target = SLOT_RIGHT_HAND; return true;
      // The target is written before the player confirms, so it means nothing when the result is
      // false; wear returns at once in that case.
      case 'L': target = SLOT_LEFT_HAND; return confirm_item("Replace", target);
      case 'R': target = SLOT_RIGHT_HAND; return confirm_item("Replace", target);
      default: bell(); break;
    }
  }
}

// Every check that can refuse comes first, and only then are pack, weight and equipment changed. A
// cursed old item cannot be replaced.
void wear(int slot) {
  const item_record& item = pack.inventory[slot];
  int target = wear_slot(item.category);
  if (target == NO_SLOT) {
    show_message("IMPOSSIBLE: I don't see how you can use that.");
    return;
  }
  // Only this slot offers a choice; the call may change target to the left hand.
  if (target == SLOT_RIGHT_HAND && !choose_ring_hand(target)) return;
  item_record& old = pack.inventory[target];
  char text[OBJDES_SIZE];
  if (item_in_use(old) && is_cursed(old)) {
    objdes(text, old, 0);
    show_message_f("The %s you are %sappears to be cursed.", text,
                   target == SLOT_WEAPON ? "wielding " : "wearing ");
    return;
  }
  // One taken from a stack leaves the stack in its slot, so the old item
  // needs a slot of its own.
  const bool stack_stays = item.count > 1 && takes_one_at_a_time(item.sub_kind);
  // Wearing one of a stack of 3 leaves 2 in the slot, so the old item needs room elsewhere. A
  // single item frees its own slot, and no test is needed.
  if (item_in_use(old) && stack_stays && !pack_room_for(old)) {
    show_message("You will have to drop something first.");
    return;
  }
  // A copy is needed because the reference points into the pack, which pack_remove_one is about to
  // change.
  item_record worn = item;
  // Makes the weight added next that of one item: from a stack of 20 weighing 4 each it adds 4,
  // not 80.
  if (stack_stays) worn.count = 1;
  pack.carried_weight += stack_weight(worn);
  pack_remove_one(slot);
  if (item_in_use(old)) {
    const item_record taken_off = old;
    // As an argument, pack_add runs before remove_equipment, which needs the pack slot it returns.
    // The removal from the pack above has already made room.
    remove_equipment(target, pack_add(taken_off));
  }
  pack.inventory[target] = worn;
  ++pack.equip_count;
  // A factor of 1 puts the bonuses on; exchange_weapons passes -1 to take them off.
  apply_item_bonuses(worn, 1);
  const char* how = "You are wearing";
  if (target == SLOT_WEAPON) how = "You are wielding";
  else if (target == SLOT_LIGHT) how = "Your light source is";
  objdes(text, worn, 1);
  show_message_f("%s %s (%c)", how, text, equipment_letter(target));
  if (target == SLOT_WEAPON) pack.heavy_weapon = 0;
  check_burden();
  if (is_cursed(worn)) {
    show_message("Oops! It feels deathly cold!");
    // The marks go on the record in the slot, since worn is only a copy. From now on objdes adds
    // "damned" in braces, and the cost of -1 marks a known curse.
    pack.inventory[target].ident = static_cast<uint8_t>(pack.inventory[target].ident | IDENT_SENSED_CURSED);
    pack.inventory[target].cost = -1;
  }
  turn.free_turn = 0;
}

// A stack brings up the question whether to drop all of it, which also serves as the confirmation,
// so upper matters only for a single item.
void drop(session& s, int slot, bool upper) {
  const item_record& item = pack.inventory[slot];
  bool drop_all = true;
  if (item.count > 1) {
    char text[OBJDES_SIZE];
    describe_as_question(text, item);
    char question[OBJDES_SIZE + 16];
    std::snprintf(question, sizeof question, "Drop all %s [y/n]", text);
    prompt_text(question, 0, 0);
    const int key = read_key();
    erase_line(0);
    // Here n means dropping less than the whole stack, not calling it off. Any key but y or n
    // abandons the drop, with a beep unless it was ESC.
    if (key == 'n') {
      drop_all = false;
    } else if (key != 'y') {
      if (key != KEY_ESCAPE) bell();
      return;
    }
  } else if (upper && !confirm_item("Drop", slot)) {
    return;
  }
  if (!drop_item(slot, drop_all)) return;
  if (inventory_empty()) pack.carried_weight = 0;
  check_burden();
  s.selection_ended = true;
  turn.free_turn = 0;
}

// The letters on offer, as pack or equipment slots.
void selection_range(selecting kind, int& first, int& last) {
  if (kind == selecting::wear) {
    const slot_run run = wearable_run();
    first = run.first;
    last = run.last;
  } else if (kind == selecting::drop) {
    first = 0;
    last = pack.count - 1;
  } else {
    // For equipment the range counts used places, not slot numbers: three items in use give
    // letters a-c, whichever slots hold them.
    first = 0;
    last = pack.equip_count - 1;
  }
}

void select_item(session& s, selecting kind) {
  if (s.list_shown && pack.list_mode != matching_list(s, kind)) show_list(s, matching_list(s, kind));
  for (;;) {
    int first, last;
    // Worked out again on each round because '/' may have switched between pack and equipment.
    selection_range(kind, first, last);
    // Stays empty when there is nothing on the other side, and an empty swap also turns the '/'
    // key off below.
    const char* swap = "";
    if (kind == selecting::drop && pack.equip_count > 0) swap = ", / for Equip";
    if (kind == selecting::throw_off && pack.count > 0) swap = ", / for Inven";
    char prompt[LIST_TEXT_SIZE];
    // Wearable slots 2-4 with no list shown give "(c-e, * to list, space to break, ESC to exit)
    // Wear/Wield which one?".
    std::snprintf(prompt, sizeof prompt, "(%c-%c%s%s, space to break, ESC to exit) %s which one?", 'a' + first,
                  'a' + last, s.list_shown ? "" : ", * to list", swap, verb_of(kind));
    int key;
    if (!ask_key(prompt, key)) return;
    // Both keys show the list, but the space goes back to the command prompt while '*' asks again.
    if (key == KEY_BLANK || key == '*') {
      show_list(s, matching_list(s, kind));
      if (key == KEY_BLANK) {
        s.selection_ended = true;
        return;
      }
      continue;
    }
    if (key == '/' && swap[0] != '\0') {
      kind = kind == selecting::drop ? selecting::throw_off : selecting::drop;
      if (s.list_shown) show_list(s, matching_list(s, kind));
      continue;
    }
    const bool upper = is_upper_letter(key);
    const int index = letter_index(key);
    if (index < 0 || index < first || index > last) {
      bell();
      continue;
    }
    const int slot = from_pack(kind) ? index : equipment_slot_at(index);
    // Dropping is left out because drop asks its own question. Declining ends the selection
    // instead of asking for another letter.
    if (upper && kind != selecting::drop && !confirm_item(verb_of(kind), slot)) return;
    switch (kind) {
      case selecting::wear: wear(slot); break;
      case selecting::drop: drop(s, slot, upper); break;
      case selecting::take_off: take_off(s, slot, false); break;
      case selecting::throw_off: take_off(s, slot, true); break;
    }
    // Returns whether or not the action worked; the caller finds out from turn.free_turn.
    return;
  }
}

void exchange_weapons() {
  item_record& main = pack.inventory[SLOT_WEAPON];
  item_record& spare = pack.inventory[SLOT_SPARE_WEAPON];
  if (!item_in_use(main) && !item_in_use(spare)) {
    show_message("But you are wielding no weapons.");
    return;
  }
  char text[OBJDES_SIZE];
  // Only the weapon in hand can block the exchange; the spare one may be cursed and still be
  // swapped in.
  if (item_in_use(main) && is_cursed(main)) {
    objdes(text, main, 0);
    show_message_f("The %s you are wielding appears to be cursed.", text);
    return;
  }
  // Whole records trade places, empty ones too, so equip_count stays as it is. After the swap the
  // bonuses of the weapon now spare come off before those of the new main one go on.
  const item_record held = main;
  main = spare;
  spare = held;
  if (item_in_use(spare)) apply_item_bonuses(spare, -1);
  if (item_in_use(main)) {
    apply_item_bonuses(main, 1);
    objdes(text, main, 1);
    show_message_f("Primary weapon   : %s", text);
  } else {
    show_message("No primary weapon.");
  }
  pack.heavy_weapon = 0;
  check_burden();
  turn.free_turn = 0;
}

void dispatch(session& s, int key) {
  switch (key) {
    case '?':
      show_list(s, LIST_HELP);
      break;
    case 'e':
      if (pack.equip_count == 0) show_message("You are not using any equipment.");
      else show_list(s, LIST_EQUIPMENT);
      break;
    case 'i':
      if (pack.count == 0) show_message("You are not carrying anything.");
      else show_list(s, LIST_PACK);
      break;
    case 'd':
      if (inventory_empty()) {
        show_message("But you're not carrying anything.");
      } else if (object_under_player()) {
        show_message("There's no room to drop anything here.");
      } else {
        // Starts with the equipment when the pack is empty or the equipment list is on screen; '/'
        // can still change sides.
        const bool equipment = pack.count == 0 || (s.list_shown && pack.list_mode == LIST_EQUIPMENT);
        select_item(s, equipment ? selecting::throw_off : selecting::drop);
      }
      break;
    case 't':
      // A full pack is refused before any item is asked for, even if the item could join a stack.
      if (pack.equip_count == 0) show_message("You are not using any equipment.");
      else if (pack.count >= PACK_SIZE) show_message("You will have to drop something first.");
      else select_item(s, selecting::take_off);
      break;
    case 'w':
      if (wearable_run().empty()) show_message("You have nothing to wear or wield.");
      else select_item(s, selecting::wear);
      break;
    case 'x':
      exchange_weapons();
      break;
    // Does nothing on purpose: a call resumed with this key has already redrawn its list and just
    // goes on to the prompt.
    case KEY_BLANK:
      break;
    default:
      bell();
      break;
  }
}

// The top line over a list, telling what it shows.
void show_list_header() {
  char text[LIST_TEXT_SIZE];
  switch (pack.list_mode) {
    case LIST_PACK: {
      // Weights are in tenths of a pound, so 1234 is printed as 123.4.
      const int carried = static_cast<int>(pack.carried_weight);
      if (opt.show_weights && pack.count > 0) {
        const int limit = static_cast<int>(weight_limit());
        std::snprintf(text, sizeof text, "You are carrying %d.%d pounds. Your capacity is %d.%d pounds. %s",
                      carried / 10, carried % 10, limit / 10, limit % 10, "In your pack is -");
      } else {
        std::snprintf(text, sizeof text, "You are carrying %d.%d pounds. In your pack there is %s", carried / 10,
                      carried % 10, pack.count > 0 ? "-" : "nothing.");
      }
      break;
    }
    case LIST_WEARABLE:
      std::snprintf(text, sizeof text, "%s",
                    wearable_run().empty() ? "You have nothing you could wield." : "You could wield -");
      break;
    case LIST_EQUIPMENT:
      std::snprintf(text, sizeof text, "%s", pack.equip_count > 0 ? "You are using -" : "You are not using anything.");
      break;
    default:
      std::snprintf(text, sizeof text, "%s", "Allowed commands:");
      break;
  }
  prompt_text(text, 0, 0);
}

}  // namespace

void inventory_command(uint8_t key) {
  // Assume no turn is used until a handler says otherwise.
  turn.free_turn = 1;
  session s;
  if (turn.inventory_command_pending != 0) {
    turn.inventory_command_pending = 0;
    // If the screen changed in between, a bare list is dropped without asking, while a selection
    // is resumed only with consent. Nothing has been saved yet, so returning here needs no
    // restore.
    if (term.screen_changed && (key == KEY_BLANK || !ask_yes_no("Continuing with inventory command?"))) return;
    if (pack.list_mode != LIST_NONE) show_list(s, pack.list_mode);
  } else {
    // A fresh command forgets the earlier list and lets the first new one sit as far right as it
    // can.
    pack.list_mode = LIST_NONE;
    pack.list_column = SCREEN_COLS - 1;
  }
  int command = key;
  for (;;) {
    s.selection_ended = false;
    dispatch(s, command);
    if (!turn.free_turn) {
      if (s.list_shown) {
        // Wearing and taking off pick up their selection again next turn unless it was ended;
        // other commands only bring the list back.
        const bool continues = (command == 'w' || command == 't') && !s.selection_ended;
        turn.inventory_command_pending = static_cast<uint8_t>(continues ? command : KEY_BLANK);
        // Cleared on leaving, so the next call can tell whether the screen changed since.
        term.screen_changed = 0;
        erase_line(0);
      }
      break;
    }
    // Without a list the command handles one key and leaves; with one it keeps asking until ESC or
    // a used turn.
    if (!s.list_shown) break;
    show_list_header();
    const int row = s.list_lines + 1;
    prompt_text("e/i/t/w/x/d/?/ESC:", row, COMMAND_PROMPT_COLUMN);
    command = read_key();
    clear_line_from(row, COMMAND_PROMPT_COLUMN);
    if (command == KEY_ESCAPE) break;
  }
  if (s.list_shown) restore_screen();
  compute_bonuses();
}

bool choose_item(int& slot, const char* prompt, int first, int last, const bool* mask) {
  // A last slot beyond the weapon is the caller's way of asking for pack and equipment together.
  const bool with_equipment = last > SLOT_WEAPON;
  if (first < 0) first = 0;
  // Cuts the range to what the pack holds: with 5 items and last 9 it ends at 4. An empty pack
  // gives -1, which makes pack_has false.
  const int pack_last = with_equipment || last > pack.count - 1 ? pack.count - 1 : last;
  const bool pack_has = first <= pack_last;
  const bool equipment_has = with_equipment && pack.equip_count > 0;
  if (!pack_has && !equipment_has) {
    show_message("You are not carrying anything.");
    return false;
  }
  const bool weights = opt.show_weights != 0;
  bool on_pack = pack_has;
  bool list_shown = false;
  int column = SCREEN_COLS - 1;
  bool chosen = false;
  // Draws whichever side on_pack selects at that moment, so it must be called after the switch.
  // The mask applies to the pack only.
  auto show = [&]() {
    if (list_shown) restore_screen();
    else save_screen();
    list_shown = true;
    column = on_pack ? show_pack(first, pack_last, weights, column, mask) : show_equipment(weights, column);
  };
  for (;;) {
    char text[LIST_TEXT_SIZE + OBJDES_SIZE];
    const char low = on_pack ? static_cast<char>('a' + first) : 'a';
    const char high = static_cast<char>('a' + (on_pack ? pack_last : pack.equip_count - 1));
    if (with_equipment) {
      std::snprintf(text, sizeof text, "(%s: %c-%c,%s / for %s, or ESC) %s", on_pack ? "Inven" : "Equip", low, high,
                    list_shown ? "" : " * to see,", on_pack ? "Equip" : "Inven", prompt);
    } else {
      std::snprintf(text, sizeof text, "(Items %c-%c,%s ESC to exit) %s", low, high,
                    list_shown ? "" : " * for inventory list,", prompt);
    }
    prompt_text(text, 0, 0);
    const int key = read_key();
    if (key == KEY_ESCAPE) break;
    if (key == '*') {
      show();
      continue;
    }
    if (key == '/' && with_equipment) {
      // Switching to an empty side is refused with a message that waits for a key, so on_pack
      // always names a side with something in it.
      if (on_pack ? !equipment_has : !pack_has) {
        prompt_text(on_pack ? "But you're not using anything -more-" : "But you're not carrying anything -more-", 0,
                    0);
        (void)read_key();
        continue;
      }
      on_pack = !on_pack;
      if (list_shown) show();
      continue;
    }
    const int index = letter_index(key);
    int choice = NO_SLOT;
    // The prompt shows the plain range, so a letter within it can still be refused when the mask
    // leaves that slot out.
    if (on_pack && index >= first && index <= pack_last && (mask == nullptr || mask[index])) choice = index;
    if (!on_pack && index >= 0 && index < pack.equip_count) choice = equipment_slot_at(index);
    if (choice == NO_SLOT) {
      bell();
      continue;
    }
    // Saying no here ends the whole prompt with false. The caller's slot is written only on
    // success.
    if (is_upper_letter(key) && !confirm_item("Try", choice)) break;
    slot = choice;
    chosen = true;
    break;
  }
  if (list_shown) restore_screen();
  erase_line(0);
  return chosen;
}
