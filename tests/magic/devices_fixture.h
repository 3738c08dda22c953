// The lit hall of the monster tests with a character who can use magic
// devices, and wands and staffs made in the pack by name and charges, their
// flavor as found in the dungeon.
#pragma once

#include <string>

#include "magic/monster_magic_fixture.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/turn.h"

class DevicesTest : public MonsterMagicTest {
 public:
  static constexpr int START_COL_FOR_TESTS = START_COL;

 protected:
  void SetUp() override {
    MonsterMagicTest::SetUp();
    // Skill enough that a device fails only on a draw of 1 or 2 in 30000.
    player.record.save_skill = 30000;
    player.record.class_index = 1;  // mage
  }

  // The hall of SetUp again: no monsters, no objects, every cell lit, the
  // player back at the start.
  static void fresh_hall() {
    clear_level();
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) cave.grid[y][x].feature = FEAT_GRANITE;
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) {
        cave.grid[y][x].feature = FEAT_DARK_FLOOR;
        cave.grid[y][x].flags |= CELL_PERM_LIT;
      }
    player.row = -1;
    place_player(START_ROW, START_COL);
    choose_view(START_ROW, START_COL, true);
    draw_map();
  }

  static int carry_device(const char* name, uint8_t category, int16_t charges) {
    item_record item;
    make_item(item, kind_named(name, category));
    item.special = charges;
    return pack_add(item);
  }

  static void empty_pack() {
    while (pack.count > 0) pack_remove_one(0);
  }

  // Runs the command with the keys queued, then enough blanks for every
  // -more- it shows; every message from its start is kept.
  template <typename Command>
  void run(Command command, const std::string& keys) {
    headless_set_keys(keys + std::string(60, ' '));
    mark_messages();
    turn.free_turn = 0;
    command();
  }

  bool shown(const std::string& text) const {
    for (const auto& m : messages_since())
      if (m == text) return true;
    return false;
  }
};
