#include "soak/store_guide.h"

#include <deque>
#include <string>
#include <utility>

#include "frame/game.h"
#include "objects/item.h"
#include "platform/console.h"
#include "player/player.h"
#include "stores/stock.h"
#include "world/cave.h"
#include "world/lists.h"

namespace {

// Guide keys are put in front of the random ones, each read as the game asks
// for it.
std::mt19937 guide_rng;
int injected_left = 0;   // guide keys still ahead of the random ones
int walk_steps = 0;      // steps left of a walk to a store
int store_actions = 0;   // actions taken in the store being visited

void inject(const std::string& keys) {
  headless_push_keys_front(keys);
  injected_left = static_cast<int>(keys.size()) - 1;  // the first is read now
}

bool in_store() { return console_row_text(20).rfind("You may:", 0) == 0; }

// The key of the first step of a shortest walk to the nearest store
// entrance other than the one underfoot; 0 when none can be reached.
char step_to_store() {
  static const int dy[] = {-1, 1, 0, 0, -1, -1, 1, 1};
  static const int dx[] = {0, 0, -1, 1, -1, 1, -1, 1};
  static const char keys[] = "kjhlyubn";
  static int first[TOWN_ROWS][TOWN_COLS];
  for (auto& r : first)
    for (int& f : r) f = -2;
  std::deque<std::pair<int, int>> open;
  first[player.row][player.col] = -1;
  open.emplace_back(player.row, player.col);
  while (!open.empty()) {
    auto [y, x] = open.front();
    open.pop_front();
    for (int d = 0; d < 8; ++d) {
      const int ny = y + dy[d];
      const int nx = x + dx[d];
      if (ny < 0 || nx < 0 || ny >= TOWN_ROWS || nx >= TOWN_COLS || first[ny][nx] != -2) continue;
      const cave_cell& c = cave.grid[ny][nx];
      if (c.feature > FEAT_MAX_FLOOR) continue;
      first[ny][nx] = first[y][x] == -1 ? d : first[y][x];
      if (c.object_slot != 0 && lists.floor_item_list[c.object_slot].category == CAT_STORE_DOOR)
        return keys[first[ny][nx]];
      open.emplace_back(ny, nx);
    }
  }
  return 0;
}

std::string random_store_action() {
  const std::string offer = std::to_string(guide_rng() % 2000 + 1);
  switch (guide_rng() % 9) {
    case 0:
    case 1: return std::string("p") + static_cast<char>('a' + guide_rng() % 12) + offer + "\r";
    case 2:
    case 3: return std::string("s") + static_cast<char>('a' + guide_rng() % 22) + offer + "\r";
    case 4: return (guide_rng() % 2 ? "+" : "-") + std::to_string(guide_rng() % 300) + "\r";
    case 5: return "\r";
    case 6: return "b";
    case 7: return guide_rng() % 2 ? "i" : "e";
    default: return " ";
  }
}

}  // namespace

int store_visits = 0;

void store_guide_start(unsigned seed) {
  guide_rng.seed(seed);
  injected_left = 0;
  walk_steps = 0;
  store_actions = 0;
  store_visits = 0;
}

void store_guide() {
  if (injected_left > 0) {
    --injected_left;
    return;
  }
  if (!game.character_ready || player.dungeon_level != 0 || game.turn <= 0) {
    walk_steps = 0;
    return;
  }
  if (in_store()) {
    if (store_actions == 0) ++store_visits;
    walk_steps = 0;
    if (++store_actions > 25) {
      store_actions = 0;
      inject("\x1b\x1b\x1b\x1b");
    } else {
      inject(random_store_action());
    }
    return;
  }
  store_actions = 0;
  if (walk_steps == 0 && guide_rng() % 150 == 0) walk_steps = 200;
  if (walk_steps > 0) {
    --walk_steps;
    if (const char k = step_to_store()) inject(std::string(1, k));
  }
}

// What is wrong with the stores, nullptr when they agree with their counts
// and keep their order.
const char* store_fault() {
  for (const store_record& s : stores.list) {
    if (s.item_count > STORE_SLOTS) return "store stock beyond its slots";
    for (int i = 0; i < s.item_count; ++i) {
      if (s.stock[i].item.count < 1) return "store entry of no items";
      if (i > 0 && s.stock[i].item.category > s.stock[i - 1].item.category) return "store stock out of order";
    }
    for (int i = s.item_count; i < STORE_SLOTS; ++i)
      if (s.stock[i].item.category != CAT_NOTHING) return "store entry beyond the count";
  }
  if (player.record.gold < 0) return "negative gold";
  return nullptr;
}

