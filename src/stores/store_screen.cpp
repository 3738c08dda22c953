/*
 * A visit draws the whole store screen once and then loops over keys until ESC or until a purchase
 * or sale reports that the player was thrown out. Buying and selling leave the bargaining to the
 * haggle functions, and on a deal they move gold and item between player and store and redraw only
 * the part of the list that changed. stores.view_top selects the half of the stock on display, and
 * the letters a player types count from it, so it must be kept valid whenever entries come or go.
 */
#include "stores/store_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/naming.h"
#include "objects/predicates.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "stores/haggle.h"
#include "stores/stock.h"
#include "world/view.h"

namespace {

constexpr int FIRST_STOCK_ROW = 5;
// Rows 5 to 16 hold the 12 entries of one half, so these two and STORE_PAGE must change together.
constexpr int LAST_STOCK_ROW = 16;
constexpr int PRICE_COLUMN = 59;
constexpr int TEXT_SIZE = OBJDES_SIZE + 16;

// What one deal hands over: a single item of a stack sold singly, else the
// whole stack.
item_record traded_part(const item_record& item) {
  // Listing, room checks and haggling all use such a copy, so the player bargains for the same
  // count that was shown.
  item_record part = item;
  if (takes_one_at_a_time(item.sub_kind) && item.sub_kind >= SUB_KIND_FIRST_STACKING) part.count = 1;
  return part;
}

void show_store_gold() {
  char text[TEXT_SIZE];
  std::snprintf(text, sizeof text, "Gold Remaining : %ld", static_cast<long>(player.record.gold));
  clear_line_from(18, 17);
  put_text(text, 18, 17);
}

void show_store_commands() {
  clear_line_from(20, 0);
  put_text("You may:", 20, 0);
  clear_line_from(21, 0);
  put_text(" p) Purchase an item.           b) Browse store's inventory.", 21, 0);
  clear_line_from(22, 0);
  put_text(" s) Sell an item.               i/e/t/w/x) Inventory/Equipment Lists.", 22, 0);
  clear_line_from(23, 0);
  put_text("ESC) Exit from Building.        ^R) Redraw the screen.", 23, 0);
}

// The price as the player sees it: fixed, or the base price by charisma.
void format_price(char* out, std::size_t size, int32_t price, bool padded) {
  if (price > 0) {
    std::snprintf(out, size, "%9ld [Fixed]", static_cast<long>(price));
    return;
  }
  // The minus sign only marks the price as open to haggling and is taken off first: a stored -200
  // at an adjustment of 110 percent shows as 220.
  const int32_t shown = scale_price(-price, price_adjust());
  std::snprintf(out, size, padded ? "%9ld" : "%ld", static_cast<long>(shown));
}

void show_stock(int store, int from) {
  const store_record& s = stores.list[store];
  // Drawing can start in the middle of a half, leaving the rows above as they are. From entry 15
  // the half starts at 12, so the first row drawn is 8, with letter d.
  const int page = from - from % STORE_PAGE;
  const int end = std::min(page + STORE_PAGE, int{s.item_count});
  int row = FIRST_STOCK_ROW + from % STORE_PAGE;
  for (int i = from; i < end; ++i, ++row) {
    char name[OBJDES_SIZE];
    objdes(name, traded_part(s.stock[i].item), 1);
    char text[TEXT_SIZE];
    std::snprintf(text, sizeof text, "%c) %s", 'a' + i % STORE_PAGE, name);
    clear_line_from(row, 0);
    put_text(text, row, 0);
    format_price(text, sizeof text, s.stock[i].price, true);
    clear_line_from(row, PRICE_COLUMN);
    put_text(text, row, PRICE_COLUMN);
  }
  // Blanks the rows below the last entry, which may still show an item that has since been sold.
  for (; row <= LAST_STOCK_ROW; ++row) clear_line_from(row, 0);
  clear_line_from(17, 60);
  if (s.item_count > STORE_PAGE) put_text("- cont. -", 17, 60);
}

void show_stock_price(int store, int index) {
  char text[TEXT_SIZE];
  format_price(text, sizeof text, stores.list[store].stock[index].price, false);
  const int row = FIRST_STOCK_ROW + index % STORE_PAGE;
  clear_line_from(row, PRICE_COLUMN);
  put_text(text, row, PRICE_COLUMN);
}

void show_store(int store) {
  blank_screen();
  put_text(store_owner(store).title, 3, 9);
  put_text("Item", 4, 3);
  put_text("Asking Price", 4, 60);
  show_store_gold();
  show_store_commands();
  show_stock(store, stores.view_top);
}

// A letter of the listed entries; false on ESC.
bool choose_stock_entry(int& index, const char* prompt, int first, int last) {
  char text[TEXT_SIZE];
  std::snprintf(text, sizeof text, "(Items %c-%c, ESC to exit) %s", 'a' + first, 'a' + last, prompt);
  bool chosen = false;
  for (;;) {
    prompt_text(text, 0, 0);
    const int key = read_key();
    if (key == KEY_ESCAPE) break;
    // Only lower-case letters count. The index is relative to the listed half, so the caller adds
    // view_top, and it is left unchanged on ESC.
    if (key >= 'a' + first && key <= 'a' + last) {
      index = key - 'a';
      chosen = true;
      break;
    }
    bell();
  }
  erase_line(0);
  return chosen;
}

// True when the owner threw the player out.
bool buy_from_store(int store) {
  store_record& s = stores.list[store];
  if (s.item_count == 0) {
    show_message("I am currently out of stock.");
    return false;
  }
  // The last letter depends on the half: with 20 entries the first half offers a to l (last is 11)
  // and the second a to h (last is 7).
  int last = s.item_count - 1;
  if (stores.view_top == STORE_PAGE)
    last = s.item_count - 1 - STORE_PAGE;
  else if (s.item_count > STORE_PAGE - 1)
    last = STORE_PAGE - 1;
  int letter = 0;
  bool thrown = false;
  if (choose_stock_entry(letter, "Which item are you interested in? ", 0, last)) {
    const int entry = letter + stores.view_top;
    // A copy, because remove_stock later shifts or blanks the entry it came from.
    const item_record bought = traded_part(s.stock[entry].item);
    if (!pack_room_for(bought)) {
      show_message("You cannot carry that many different items.");
    } else {
      int32_t price = s.stock[entry].price;
      // A fixed price is taken as it stands. Otherwise haggling starts from the negative base
      // price, and price holds the agreed sum after a deal.
      const int result = price > 0 ? HAGGLE_DEAL : haggle_to_buy(store, bought, price);
      if (result == HAGGLE_DEAL) {
        // The gold is checked only once a price is agreed, and coming up short counts as an
        // insult, which may end the visit.
        if (player.record.gold < price) {
          thrown = add_insult(store);
          if (!thrown) {
            show_deal_remark();
            show_message("Liar!  You have not the gold!");
          }
        } else {
          show_deal_remark();
          forgive_insult(store);
          player.record.gold -= price;
          const int slot = pack_add(bought);
          // Read before the removal: an unchanged count afterwards means that the entry is still
          // there with part of its stack.
          const int entries_before = s.item_count;
          remove_stock(store, entry, true);
          if (slot != NO_SLOT) {
            char name[OBJDES_SIZE];
            objdes(name, pack.inventory[slot], 1);
            char text[TEXT_SIZE];
            std::snprintf(text, sizeof text, "You have %s (%c)", name, 'a' + slot);
            show_message(text);
          }
          check_burden();
          // Happens when the only entry of the second half is bought, as 13 entries become 12 with
          // view_top at 12, and also when the store is emptied.
          if (stores.view_top >= s.item_count) {
            stores.view_top = 0;
            show_stock(store, 0);
          } else if (entries_before == s.item_count) {
            // The agreed price becomes the fixed price of what is left of the stack, so the next
            // one is bought without haggling.
            if (s.stock[entry].price < 0) s.stock[entry].price = price;
            show_stock_price(store, entry);
          } else {
            // The entry is gone and those behind it moved up one, so everything from its row down
            // is redrawn.
            show_stock(store, entry);
          }
          show_store_gold();
        }
      } else if (result == HAGGLE_THROWN_OUT) {
        thrown = true;
      }
    }
  }
  show_store_commands();
  erase_line(1);
  return thrown;
}

// True when the owner threw the player out.
bool sell_to_store(int store) {
  bool mask[PACK_SIZE] = {};
  bool any = false;
  for (int i = 0; i < pack.count; ++i) {
    // The mask limits the choice to the pack slots whose category this store buys.
    mask[i] = store_buys[store](pack.inventory[i].category);
    any = any || mask[i];
  }
  bool thrown = false;
  int slot = 0;
  if (!any) {
    show_message("You have nothing to sell to this store!");
  } else if (choose_item(slot, "Which one? ", 0, pack.count - 1, mask)) {
    item_record sold = traded_part(pack.inventory[slot]);
    char name[OBJDES_SIZE];
    objdes(name, sold, 1);
    char text[TEXT_SIZE];
    std::snprintf(text, sizeof text, "Selling %s (%c)", name, 'a' + slot);
    show_message(text);
    if (!store_has_room(store, sold)) {
      show_message("I have not the room in my store to keep it.");
    } else {
      int32_t price = 0;
      const int result = haggle_to_sell(store, sold, price);
      if (result == HAGGLE_DEAL) {
        show_deal_remark();
        forgive_insult(store);
        player.record.gold += price;
        // Identifying can change the item in the pack, so the part is copied again afterwards.
        // Both must come before pack_remove_one, after which the slot may hold something else.
        identify_pack_item(slot);
        sold = traded_part(pack.inventory[slot]);
        make_known(sold);
        pack_remove_one(slot);
        objdes(name, sold, 1);
        std::snprintf(text, sizeof text, "You've sold %s", name);
        show_message(text);
        int position = -1;
        add_to_stock(store, sold, position);
        check_burden();
        // The store prices the item again, now identified, and may not take it. Position is then
        // -1 and the list stays as it was, though the player has been paid.
        if (position >= 0) {
          // Position 14 belongs to the half starting at 12. If the other half is on display the
          // view switches and is drawn in full, else only the rows from the new entry down.
          const int half = position < STORE_PAGE ? 0 : STORE_PAGE;
          if (half == stores.view_top) {
            show_stock(store, position);
          } else {
            stores.view_top = static_cast<int16_t>(half);
            show_stock(store, half);
          }
        }
        show_store_gold();
      } else if (result == HAGGLE_THROWN_OUT) {
        thrown = true;
      } else if (result == HAGGLE_WORTHLESS) {
        // Offering something worthless counts as an insult too, so it can get the player thrown
        // out.
        show_message("How dare you!");
        show_message("I will not buy that!");
        thrown = add_insult(store);
      }
    }
  }
  erase_line(1);
  show_store_commands();
  return thrown;
}

void browse(int store) {
  const store_record& s = stores.list[store];
  if (stores.view_top == 0) {
    if (s.item_count > STORE_PAGE)
      stores.view_top = STORE_PAGE;
    else
      show_message("Entire inventory is shown.");
  } else {
    stores.view_top = 0;
  }
  show_stock(store, stores.view_top);
}

// The pack and equipment commands, carried on while they hand back a key.
void pack_command(int store, int key) {
  // The prices shown depend on charisma, which a change of equipment may alter; the list is
  // redrawn only if it did.
  const uint8_t charisma = player.stat_use[STAT_CHR];
  inventory_command(static_cast<uint8_t>(key));
  while (turn.inventory_command_pending != 0) inventory_command(turn.inventory_command_pending);
  if (player.stat_use[STAT_CHR] != charisma) show_stock(store, stores.view_top);
  turn.free_turn = 0;
}

}  // namespace

// Overwrites the lower command lines, which buying and selling put back with show_store_commands.
void show_haggle_commands(bool selling) {
  clear_line_from(21, 0);
  put_text(selling ? "Specify an asking-price in gold pieces." : "Specify an offer in gold pieces.", 21, 0);
  clear_line_from(22, 0);
  put_text("ESC) Quit Haggling.", 22, 0);
  erase_line(23);
}

void visit_store(int store) {
  if (store < 0 || store >= STORE_COUNT) return;
  const store_record& s = stores.list[store];
  // The closing turn itself still counts as closed: with closed_until 500 the door is locked on
  // turn 500 and opens on 501.
  if (s.closed_until != 0 && s.closed_until >= game.turn) {
    show_message("The doors are locked.");
    return;
  }
  // view_top outlives a visit, so it is reset before the first drawing.
  stores.view_top = 0;
  show_store(store);
  for (;;) {
    move_cursor(20, 9);
    term.message_pending = 0;
    int key = 0;
    if (!ask_key(nullptr, key)) break;
    // The pack commands work in either case, while b, p and s must be lower case.
    const int lower = std::tolower(key);
    if (key == 'b') {
      browse(store);
    } else if (lower == 'e' || lower == 'i' || lower == 't' || lower == 'w' || lower == 'x') {
      pack_command(store, lower);
    } else if (key == 'p') {
      if (buy_from_store(store)) break;
    } else if (key == 's') {
      if (sell_to_store(store)) break;
    } else if (key == KEY_REDRAW) {
      show_store(store);
    } else {
      bell();
    }
  }
  // The store took over the whole screen, so the status, map and depth are all drawn again.
  blank_screen();
  draw_status_display();
  draw_map();
  draw_depth();
}
