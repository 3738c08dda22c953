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
    dungeon_level = 1;
    clear_level();
    for (int y = 0; y < level_rows; ++y)
      for (int x = 0; x < level_cols; ++x) cave_grid[y][x].feature = FEAT_GRANITE;
    for (int y = HALL_TOP; y <= HALL_BOTTOM; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT; ++x) cave_grid[y][x].feature = FEAT_DARK_FLOOR;
    place_player(START_ROW, START_COL);
    choose_view(START_ROW, START_COL, true);
    game_turn = 0;
    character_ready = 1;
    player_record.level = 1;
    player_record.exp_factor = 100;
    player_record.max_hp = 20;
    player_record.hp = 20;
    player_condition.food = 5000;
    for (int s = 0; s < STAT_COUNT; ++s) {
      stat_max[s] = stat_cur[s] = stat_use[s] = 10;
    }
  }

  static void place_player(int y, int x) {
    if (player_row >= 0) cave_grid[player_row][player_col].monster_slot = 0;
    player_row = static_cast<int16_t>(y);
    player_col = static_cast<int16_t>(x);
    cave_grid[y][x].monster_slot = PLAYER_SLOT;
  }

  // A floor object of the kind in (y, x); returns its record.
  static item_record& place_object(int y, int x, uint16_t kind) {
    const int16_t slot = object_top++;
    make_item(floor_item_list[slot], kind);
    cave_grid[y][x].object_slot = static_cast<uint8_t>(slot);
    return floor_item_list[slot];
  }

  // A monster record of the kind in (y, x), awake; returns its slot.
  static int16_t place_monster(int y, int x, uint16_t kind, bool visible) {
    const int16_t slot = monster_top++;
    monster_record& m = monster_list[slot];
    m = monster_record{};
    m.hit_points = 10;
    m.kind = kind;
    m.row = static_cast<uint8_t>(y);
    m.column = static_cast<uint8_t>(x);
    m.visible = visible ? 1 : 0;
    cave_grid[y][x].monster_slot = static_cast<uint8_t>(slot);
    return slot;
  }

  // How many messages were shown since the history index was `from`.
  static int messages_after(int16_t from) {
    return (message_history_index - from + MESSAGE_HISTORY_SIZE) % MESSAGE_HISTORY_SIZE;
  }
};

// The same level with a character who can take many blows: 200 hit points
// at level 1, kept when constitution changes.
class SturdyLevelTest : public TurnLevelTest {
 protected:
  void SetUp() override {
    TurnLevelTest::SetUp();
    hp_table[0] = 200;
    player_record.max_hp = 200;
    player_record.hp = 200;
  }
};
