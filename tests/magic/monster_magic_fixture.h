// The lit hall of the monster tests with the player in it, for the magic
// that acts on monsters: creatures picked by name or by what they are,
// walls and floor objects put by hand.
#pragma once

#include <cstring>

#include "creatures/monster_attack_fixture.h"
#include "world/floor_list.h"

class MonsterMagicTest : public MonsterAttackTest {
 protected:
  void SetUp() override {
    MonsterAttackTest::SetUp();
    player.record.level = 1;
    player.record.experience = 0;
    player.record.experience_fraction = 0;
    player.record.max_experience = 0;
  }

  static uint16_t creature_named(const char* name) {
    return creature_where([name](const creature_record& c) { return std::strcmp(c.name, name) == 0; });
  }
  static uint16_t kobold() { return creature_named("Kobold"); }
  // A kind with all of these defence bits and none of the others asked.
  static uint16_t defended(uint16_t with, uint16_t without = 0) {
    return creature_where([=](const creature_record& c) {
      return (c.defense_flags & with) == with && (c.defense_flags & without) == 0 && !(c.move_flags & WINS_GAME);
    });
  }
  static void wall(int y, int x, uint8_t feature = FEAT_GRANITE) { cave.grid[y][x].feature = feature; }
  static const monster_memory_record& memory_of(int16_t slot) { return recall.memory[lists.monster_list[slot].kind]; }
  static std::string the(int16_t slot, const char* words) {
    return std::string("The ") + creature_table[lists.monster_list[slot].kind].name + words;
  }
};
