// A hall of dark floor with the player in it, a monster to fight, and the
// means to pick a generator state whose next draws come out as a test needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "creatures/memory.h"
#include "data/creatures.h"
#include "objects/inventory.h"
#include "player/turn_fixture.h"
#include "support/steer.h"
#include "world/random.h"

class CombatFixture : public TurnLevelTest {
 protected:
  static constexpr int EAST = 6;

  // Creature kinds of the catalogue the scenarios fight.
  static constexpr uint16_t STREET_URCHIN = 0;         // town, level 0, nothing to fear
  static constexpr uint16_t GREY_MUSHROOM = 8;         // cannot be charmed or slept
  static constexpr uint16_t YELLOW_CENTIPEDE = 9;      // 2 points at level 1
  static constexpr uint16_t WHITE_CENTIPEDE = 10;      // 6 points at level 1, carries nothing
  static constexpr uint16_t WHITE_ICKY_THING = 11;     // hurt by fire
  static constexpr uint16_t ANCIENT_RED_DRAGON = 273;  // dragon and evil
  static constexpr uint16_t EMPEROR_LICH = 275;        // undead and evil
  static constexpr uint16_t BALROG = 278;              // killing it wins the game

  void SetUp() override {
    TurnLevelTest::SetUp();
    // The recall outlives characters; every scenario starts knowing nothing.
    recall = {};
    ASSERT_EQ(creature_table[WHITE_CENTIPEDE].move_flags & CARRY_AMOUNT_MASK, 0u);
    ASSERT_TRUE(creature_table[BALROG].move_flags & WINS_GAME);
  }

  // Every message shown since the history index was `from`, oldest first.
  static std::vector<std::string> messages_since(int16_t from) {
    std::vector<std::string> out;
    const int n = messages_after(from);
    for (int i = 1; i <= n; ++i) out.push_back(term.message_history[(from + i) % MESSAGE_HISTORY_SIZE]);
    return out;
  }
  static int count_of(const std::vector<std::string>& messages, const std::string& text) {
    int n = 0;
    for (const std::string& m : messages) n += m == text;
    return n;
  }

  // An object of the named kind whose damage dice are 1d1, so that its
  // damage is known although the roll still draws.
  static item_record sure_item(const char* name, uint8_t category) {
    item_record item;
    make_item(item, kind_named(name, category));
    item.damage_dice[0] = 1;
    item.damage_dice[1] = 1;
    return item;
  }

  static void wield(const item_record& item) {
    pack.inventory[SLOT_WEAPON] = item;
    ++pack.equip_count;
    pack.carried_weight += stack_weight(item);
  }

  static void light_hall() {
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].flags |= CELL_PERM_LIT;
  }

  // Floor objects of a category anywhere on the level.
  static int floor_count(uint8_t category) {
    int n = 0;
    for (int16_t i = FIRST_OBJECT_SLOT; i < lists.object_top; ++i) n += lists.floor_item_list[i].category == category;
    return n;
  }
};
