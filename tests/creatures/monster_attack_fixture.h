// A lit hall with the player and a monster beside it, the messages the
// player was shown, creature kinds picked from the catalogue by what they
// do, and a way to choose how the next dice fall.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "creatures/memory.h"
#include "data/creatures.h"
#include "data/monster_attacks.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "platform/console.h"
#include "player/turn_fixture.h"
#include "support/lookups.h"
#include "support/steer.h"
#include "world/monster_list.h"
#include "world/random.h"

class MonsterAttackTest : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    // What earlier tests taught about creatures must not count here.
    recall = {};
    // Enough answers for every -more- a scenario can show.
    headless_set_keys(std::string(400, ' '));
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].flags |= CELL_PERM_LIT;
    player.record.max_hp = 500;
    player.record.hp = 500;
    player.record.level = 10;
    player.record.save_skill = -1000;  // every saving throw fails unless a test says otherwise
    draw_map();
  }

  // A monster of the kind at (y, x), awake, its distance set; returns its slot.
  static int16_t add_monster(int y, int x, uint16_t kind, bool visible, int16_t hp = 100) {
    const int16_t slot = place_monster(y, x, kind, visible);
    lists.monster_list[slot].hit_points = hp;
    lists.monster_list[slot].distance = static_cast<uint8_t>(grid_distance(player.row, player.col, y, x));
    return slot;
  }

  static const monster_attack_record& first_attack(const creature_record& c) {
    return monster_attack_table[c.attacks[0]];
  }
  // The first creature whose first attack has this effect, and only one
  // attack, so that a scenario sees one blow.
  static uint16_t creature_with_single_attack(uint8_t effect) {
    return creature_where([effect](const creature_record& c) {
      return c.attacks[0] != 0 && c.attacks[1] == 0 && first_attack(c).attack_effect == effect;
    });
  }

  // A die thrown only to keep the draws in step; its value does not matter.
  static void skip_draw() { random_upto(2); }

  // Every message shown from now on is collected by messages_since.
  void mark_messages() {
    mark_ = term.message_history_index;
    term.message_pending = 0;
  }
  std::vector<std::string> messages_since() const {
    std::vector<std::string> out;
    for (int i = 1; i <= messages_after(mark_); ++i)
      out.emplace_back(term.message_history[(mark_ + i) % MESSAGE_HISTORY_SIZE]);
    return out;
  }

  int16_t mark_ = 0;
};
