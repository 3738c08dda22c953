// Tiny fixed maps for the monsters' turns: solid granite with the cells a
// scenario carves out, the player in them, monsters placed by hand, creature
// kinds picked from the catalogue by what they do, and a way to say what the
// next draw of the generator gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "data/creature_record.h"
#include "data/creatures.h"
#include "frame/terminal.h"
#include "player/turn_fixture.h"
#include "support/lookups.h"
#include "support/steer.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

class MonsterTurnsTest : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    // Enough answers for every -more- a scenario can show.
    headless_set_keys(std::string(2000, ' '));
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) cave.grid[y][x] = cave_cell{0, 0, FEAT_GRANITE, 0};
    for (int x = 0; x < cave.level_cols; ++x) {
      cave.grid[0][x].feature = FEAT_PERMANENT;
      cave.grid[cave.level_rows - 1][x].feature = FEAT_PERMANENT;
    }
    for (int y = 0; y < cave.level_rows; ++y) {
      cave.grid[y][0].feature = FEAT_PERMANENT;
      cave.grid[y][cave.level_cols - 1].feature = FEAT_PERMANENT;
    }
    player.record.max_hp = 500;
    player.record.hp = 500;
    player.record.level = 10;
    player.record.save_skill = 1000;  // spells and touches are shrugged off
    player.record.stealth = 10;
    cave.grid[START_ROW][START_COL].feature = FEAT_LIT_FLOOR;
    cave.grid[START_ROW][START_COL].monster_slot = PLAYER_SLOT;
    seed_generators(4242);
  }

  // A row of floor cells (y, x1) .. (y, x2), lit for good when lit.
  static void carve_row(int y, int x1, int x2, bool lit) {
    for (int x = x1; x <= x2; ++x) carve(y, x, lit);
  }
  static void carve(int y, int x, bool lit) {
    cave_cell& cell = cave.grid[y][x];
    cell.feature = lit ? FEAT_LIT_FLOOR : FEAT_DARK_FLOOR;
    cell.flags = static_cast<uint8_t>(lit ? (cell.flags | CELL_PERM_LIT) : (cell.flags & ~CELL_PERM_LIT));
  }

  // A monster record of the kind in (y, x) with its own speed, awake and
  // unseen, its distance set; returns its slot.
  static int16_t add_monster(int y, int x, uint16_t kind, int16_t hp = 100) {
    const int16_t slot = place_monster(y, x, kind, false);
    monster_record& m = lists.monster_list[slot];
    m.hit_points = hp;
    m.speed = static_cast<int16_t>(creature_table[kind].speed_value - 10);
    m.distance = static_cast<uint8_t>(grid_distance(player.row, player.col, y, x));
    return slot;
  }

  // A creature whose movement bits, among those in mask, are exactly want,
  // with no spells, so that nothing but its walk draws from the generator.
  static uint16_t walker(uint32_t want, uint32_t mask) {
    return creature_where([=](const creature_record& c) {
      return (c.move_flags & mask) == want && c.spell_flags == 0 && !(c.move_flags & MOVE_BREEDS);
    });
  }
  static constexpr uint32_t WALK_BITS = MOVE_ONLY_ATTACK | MOVE_NORMAL | MOVE_ONLY_MAGIC | MOVE_RANDOM_MASK |
                                        MOVE_INVISIBLE | MOVE_OPENS_DOORS | MOVE_PASSES_WALLS |
                                        MOVE_EATS_OTHERS | MOVE_PICKS_UP | MOVE_BREEDS;
  // A plain chaser: moves at the player and nothing else.
  static uint16_t chaser() { return walker(MOVE_NORMAL, WALK_BITS); }

  // The next draw of the generator returns value, so that random_upto (n)
  // gives value mod n + 1. value must lie in 1 .. 2^31 - 2.
  static void next_draw_is(uint32_t value) {
    constexpr uint64_t MODULUS = 2147483647u;
    constexpr uint64_t MULTIPLIER_INVERSE = 1407677000u;  // 16807 x this = 1 mod 2^31 - 1
    rng.state = static_cast<uint32_t>(value * MULTIPLIER_INVERSE % MODULUS);
  }
  // The next random_upto (n) gives k (1 <= k <= n).
  static void next_upto_is(int16_t n, int16_t k) { next_draw_is(k == 1 ? static_cast<uint32_t>(n) : k - 1u); }


  // Every live monster stands on a cell that points back at it, and no
  // cell points at anything else.
  static void expect_marks_agree() {
    int marked = 0;
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) {
        const uint8_t slot = cave.grid[y][x].monster_slot;
        if (slot <= PLAYER_SLOT) continue;
        ++marked;
        ASSERT_LT(slot, lists.monster_top);
        EXPECT_EQ(lists.monster_list[slot].row, y);
        EXPECT_EQ(lists.monster_list[slot].column, x);
      }
    EXPECT_EQ(marked, lists.monster_top - FIRST_MONSTER_SLOT);
  }

  // Messages shown since mark_messages, oldest first.
  void mark_messages() { mark_ = term.message_history_index; }
  std::vector<std::string> messages_since() const {
    std::vector<std::string> out;
    for (int i = mark_; i != term.message_history_index;) {
      i = (i + 1) % MESSAGE_HISTORY_SIZE;
      out.emplace_back(term.message_history[i]);
    }
    return out;
  }
  int count_message(const std::string& text) const {
    int n = 0;
    for (const std::string& m : messages_since())
      if (m == text) ++n;
    return n;
  }

  int16_t mark_ = 0;
};
