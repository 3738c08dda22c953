// A character of average statistics standing on a lit floor of an empty
// dungeon level, with nothing carried, and the object kinds the pack tests
// use.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "player/player.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/lists.h"

namespace inventory_kinds {
constexpr uint16_t RATION = 21;            // food 80, sub_kind 90
constexpr uint16_t MAIN_GAUCHE = 28;       // sword 23, sub_kind 1, 3 lb
constexpr uint16_t STILETTO = 30;          // sword 23, sub_kind 3, 1.2 lb
constexpr uint16_t ZWEIHANDER = 50;        // sword 23, 28 lb
constexpr uint16_t LONG_BOW = 75;          // launcher 20
constexpr uint16_t ARROW = 80;             // arrow 12, sub_kind 193
constexpr uint16_t TORCH = 86;             // light 15, sub_kind 193
constexpr uint16_t SOFT_CAP = 94;          // helm 33, armour 2
constexpr uint16_t ROBE = 102;             // soft armour 36, armour 2
constexpr uint16_t SOFT_LEATHER = 103;     // soft armour 36, armour 8, 8 lb
constexpr uint16_t CLOAK = 123;            // cloak 32, armour 1, 1 lb
constexpr uint16_t GAIN_STR_RING = 132;    // PROP_STR
constexpr uint16_t TELEPORT_RING = 138;    // cursed
constexpr uint16_t ADORNMENT_RING = 143;
constexpr uint16_t SUSTAIN_STR_RING = 156;
constexpr uint16_t GAIN_STR_POTION = 225;  // potion 75, sub_kind 67
constexpr uint16_t CLW_POTION = 237;       // potion 75, sub_kind 79
constexpr uint16_t MAGE_BOOK = 318;        // magic book 90
constexpr uint16_t STORE_RATIONS = 344;    // five rations
constexpr uint16_t STORE_TORCHES = 365;    // five torches, sub_kind 192
constexpr uint16_t UP_STAIR = 370;
}  // namespace inventory_kinds

class InventoryFixture : public GameTest {
 protected:
  static constexpr int PLAYER_Y = 10;
  static constexpr int PLAYER_X = 20;

  void SetUp() override {
    GameTest::SetUp();
    for (int s = 0; s < STAT_COUNT; ++s) {
      player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
      player.stat_mod[s] = 0;
    }
    player.record.weight = 150;
    player.condition.digestion_rate = 2;
    cave.level_rows = DUNGEON_ROWS;
    cave.level_cols = DUNGEON_COLS;
    player.row = PLAYER_Y;
    player.col = PLAYER_X;
    cave.grid[PLAYER_Y][PLAYER_X].feature = FEAT_LIT_FLOOR;
    cave.grid[PLAYER_Y][PLAYER_X].monster_slot = PLAYER_SLOT;
    screens.clear();
    headless_set_key_hook(capture_screen);
  }
  void TearDown() override {
    headless_set_key_hook(nullptr);
    GameTest::TearDown();
  }

  static item_record make(uint16_t kind, int count = 0) {
    item_record item;
    make_item(item, kind);
    if (count > 0) item.count = static_cast<uint8_t>(count);
    return item;
  }
  // Known as a store sells it, so names do not depend on the flavors.
  static item_record known(uint16_t kind, int count = 0) {
    item_record item = make(kind, count);
    make_store_item(item);
    return item;
  }
  static int add(const item_record& item) { return pack_add(item); }

  // Puts an item straight into an equipment slot, as wearing it would.
  static void put_on(const item_record& item, int slot) {
    pack.inventory[slot] = item;
    ++pack.equip_count;
    pack.carried_weight += stack_weight(item);
    apply_item_bonuses(item, 1);
  }

  static std::vector<uint8_t> pack_categories() {
    std::vector<uint8_t> out;
    for (int i = 0; i < pack.count; ++i) out.push_back(pack.inventory[i].category);
    return out;
  }

  static bool history_has(const char* text) {
    for (const auto& line : term.message_history) {
      if (std::strcmp(line, text) == 0) return true;
    }
    return false;
  }

  // A row of the screen as it was when the n-th key was read.
  static std::string screen_row(std::size_t n, int r) {
    if (n >= screens.size()) return "<no key read>";
    std::string s = screens[n].substr(static_cast<std::size_t>(r) * (SCREEN_COLS + 1), SCREEN_COLS);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static std::string pad(int column, const std::string& text) { return std::string(column, ' ') + text; }

  static inline std::vector<std::string> screens;
  static void capture_screen() { screens.push_back(headless_screen_text()); }
};

// The same, with a character in play: the end of the key queue then reads
// as ESC instead of ending the run.
class PlayingInventoryTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    game.character_ready = 1;
  }
};
