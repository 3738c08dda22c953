// A character standing on a lit floor with an empty pack, made into a
// caster of a chosen class, level and spell statistic, and the book kinds
// the spell tests carry.
#pragma once

#include <functional>
#include <initializer_list>

#include "data/classes.h"
#include "frame/game.h"
#include "magic/spells.h"
#include "objects/inventory_fixture.h"
#include "support/steer.h"
#include "world/random.h"

namespace spell_kinds {
constexpr uint16_t BEGINNERS_MAGIK = 318;    // magic entries 0..6
constexpr uint16_t MAGIK_I = 319;            // magic entries 7..15
constexpr uint16_t BEGINNERS_HANDBOOK = 322; // prayer entries 0..7
}  // namespace spell_kinds

namespace class_rows {
constexpr uint8_t WARRIOR = 0;
constexpr uint8_t MAGE = 1;
constexpr uint8_t PRIEST = 2;
constexpr uint8_t ROGUE = 3;
constexpr uint8_t RANGER = 4;
constexpr uint8_t PALADIN = 5;
}  // namespace class_rows

class SpellsFixture : public PlayingInventoryTest {
 protected:
  void SetUp() override {
    PlayingInventoryTest::SetUp();
    cave.grid[PLAYER_Y][PLAYER_X].flags |= CELL_PERM_LIT;
    for (uint8_t& slot : player.spell_order) slot = SPELL_ORDER_EMPTY;
  }

  // The class at the level, its spell statistic at value; nothing known.
  static void become(uint8_t class_index, uint16_t level, uint8_t value) {
    player.record.class_index = class_index;
    player.record.level = level;
    const int s = class_table[class_index].spell_type == SPELL_TYPE_PRAYER ? STAT_WIS : STAT_INT;
    player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = value;
  }

  // Learns the entries in this order, as studying them would.
  static void know(std::initializer_list<int> entries) {
    int slot = 0;
    for (int e : entries) {
      player.spells_learned |= 1u << e;
      player.spell_order[slot++] = static_cast<uint8_t>(e);
    }
  }

  static int carry(uint16_t kind) { return add(known(kind)); }

};
