// A small dungeon level for the turn and the player's moves: granite all
// round, one dark floor hall, and a healthy, fed character in it.
#pragma once

#include <cstring>
#include <string>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/item.h"
#include "player/player.h"
#include "support/game_test.h"
#include "support/lookups.h"
#include "world/cave.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/view.h"

class TurnLevelTest : public GameTest {
 protected:
  static constexpr int HALL_TOP = 5;
  static constexpr int HALL_BOTTOM = 15;
  static constexpr int HALL_LEFT = 5;
  static constexpr int HALL_RIGHT = 45;
  static constexpr int START_ROW = 10;
  static constexpr int START_COL = 10;

  void SetUp() override {
    GameTest::SetUp();
    player.dungeon_level = 1;
    clear_level();
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) cave.grid[y][x].feature = FEAT_GRANITE;
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave.grid[y][x].feature = FEAT_DARK_FLOOR;
    place_player(START_ROW, START_COL);
    choose_view(START_ROW, START_COL, true);
    game.turn = 0;
    game.character_ready = 1;
    player.record.level = 1;
    player.record.exp_factor = 100;
    player.record.max_hp = 20;
    player.record.hp = 20;
    player.condition.food = 5000;
    for (int s = 0; s < STAT_COUNT; ++s) {
      player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = 10;
    }
  }

  static void place_player(int y, int x) {
    if (player.row >= 0) cave.grid[player.row][player.col].monster_slot = 0;
    player.row = static_cast<int16_t>(y);
    player.col = static_cast<int16_t>(x);
    cave.grid[y][x].monster_slot = PLAYER_SLOT;
  }

  // A floor object of the kind in (y, x); returns its record.
  static item_record& place_object(int y, int x, uint16_t kind) {
    const int16_t slot = lists.object_top++;
    make_item(lists.floor_item_list[slot], kind);
    cave.grid[y][x].object_slot = static_cast<uint8_t>(slot);
    return lists.floor_item_list[slot];
  }

  // A monster record of the kind in (y, x), awake; returns its slot.
  static int16_t place_monster(int y, int x, uint16_t kind, bool visible) {
    const int16_t slot = lists.monster_top++;
    monster_record& m = lists.monster_list[slot];
    m = monster_record{};
    m.hit_points = 10;
    m.kind = kind;
    m.row = static_cast<uint8_t>(y);
    m.column = static_cast<uint8_t>(x);
    m.visible = visible ? 1 : 0;
    cave.grid[y][x].monster_slot = static_cast<uint8_t>(slot);
    return slot;
  }

  // How many messages were shown since the history index was `from`.
  static int messages_after(int16_t from) {
    return (term.message_history_index - from + MESSAGE_HISTORY_SIZE) % MESSAGE_HISTORY_SIZE;
  }
};

// The same level with a character who can take many blows: 200 hit points
// at level 1, kept when constitution changes.
class SturdyLevelTest : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    player.hp_table[0] = 200;
    player.record.max_hp = 200;
    player.record.hp = 200;
  }
};
