// A first-level character of average statistics on a lit floor with an
// empty pack, the kinds of the object table found by name, and items made
// in the pack as the dungeon would give them (flavor unknown).
#pragma once

#include <cstring>
#include <string>

#include "data/object_kinds.h"
#include "frame/game.h"
#include "objects/flavors.h"
#include "objects/inventory_fixture.h"
#include "platform/console.h"
#include "player/turn.h"
#include "support/lookups.h"

class ItemsFixture : public PlayingInventoryTest {
 protected:
  void SetUp() override {
    PlayingInventoryTest::SetUp();
    cave.grid[PLAYER_Y][PLAYER_X].flags |= CELL_PERM_LIT;
    player.record.level = 1;
    player.record.exp_factor = 100;
    player.record.max_hp = player.record.hp = 20;
    player.condition.food = 5000;
    term.message_pending = 0;
  }

  // Makes count items of the kind in the pack, flavor as found; their slot.
  static int carry_unknown(uint16_t kind, int count = 1) { return add(make(kind, count)); }

  // Makes an item of the kind in the pack as a store sells it; its slot.
  static int carry(uint16_t kind) { return add(known(kind)); }

  static void empty_pack() {
    while (pack.count > 0) pack_remove_one(0);
  }

  static const char* latest_message() { return term.message_history[term.message_history_index]; }

  // Forgets the messages shown so far, so a check sees only what follows.
  static void clear_messages() {
    for (auto& line : term.message_history) line[0] = '\0';
  }

  // Runs a command with the keys queued, on a clean message history.
  template <typename Command>
  static void run(Command command, const char* keys) {
    clear_messages();
    headless_set_keys(keys);
    term.message_pending = 0;
    turn.free_turn = 0;
    command();
  }
};
