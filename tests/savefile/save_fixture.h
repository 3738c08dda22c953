// A character of fixed numbers in a generated level of a chosen depth,
// played for a while on random moves; helpers to take the game's save file
// as bytes and to put one back.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/starting_kit.h"
#include "player/player.h"
#include "player/turn.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_image.h"
#include "savefile/save_reader.h"
#include "stores/stock.h"
#include "support/game_test.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/monster_list.h"
#include "world/random.h"

class SaveTest : public GameTest {
 protected:
  void TearDown() override {
    headless_set_key_hook(nullptr);
    GameTest::TearDown();
  }

  // Keys handed out one at a time as the game asks, so that the input
  // flush at the start of a save does not throw them away.
  static std::string& script() {
    static std::string keys;
    return keys;
  }
  static void script_keys(const std::string& keys) {
    script() = keys;
    headless_set_keys("");
    headless_set_key_hook([] {
      if (headless_keys_left() == 0 && !script().empty()) {
        headless_add_keys(script().substr(0, 1));
        script().erase(0, 1);
      }
    });
  }

  // A sturdy Human Warrior at the depth, the level generated around it.
  static void make_game(uint32_t seed, int16_t depth) {
    seed_generators(seed);
    build_creature_level_index();
    build_object_level_index();
    game.roguelike_keys = 1;
    set_text_field(player.record.name, PLAYER_NAME_SIZE, "Tester");
    set_text_field(player.record.history[0], HISTORY_LINE_SIZE, "You are the only child of a tester.");
    player.record.is_male = 1;
    player.record.level = 5;
    player.record.exp_factor = 100;
    player.record.max_hp = player.record.hp = 400;
    player.record.gold = 1234;
    player.record.max_depth = static_cast<uint16_t>(depth);
    for (int s = 0; s < STAT_COUNT; ++s) player.stat_max[s] = player.stat_cur[s] = player.stat_use[s] = static_cast<uint8_t>(14 + s);
    for (int i = 0; i < MAX_PLAYER_LEVEL; ++i) player.hp_table[i] = static_cast<int16_t>(10 * (i + 1));
    give_starting_kit();
    player.condition.food = 7500;
    player.condition.digestion_rate = 2;
    player.condition.invulnerable_count = 30000;  // the walk must not end in death
    player.condition.resist_fire = 1;
    player.condition.regenerates = 2;
    player.condition.sustain_con = 3;
    player.condition.sustain_dex = 4;
    game.character_ready = 1;
    game.start_time = 1700000000;
    init_stores();
    maintain_stores();
    player.dungeon_level = depth;
    generate_level();
    cave.grid[player.row][player.col].monster_slot = PLAYER_SLOT;
    game.turn = 0;
  }

  // Random moves, one key a turn, until the player leaves the level. A
  // turn that wants more keys (a "-more-") meets the end of the queue, which
  // answers ESC; the count of such ends is cleared for the next turn.
  static void play_a_while(uint32_t seed, int turns) {
    std::mt19937 gen(seed);
    static const std::string moves = "hjklyubn";
    enter_level();
    for (int i = 0; i < turns && !turn.leave_level_flag && !game.over; ++i) {
      headless_set_keys(std::string(1, moves[gen() % moves.size()]));
      play_game_turn();
      term.input_eof_count = 0;
    }
    headless_set_keys("");
  }

  // The file the game would write now.
  static std::string save_bytes() {
    build_save_file();
    std::string file(save.stream.bytes.begin(), save.stream.bytes.end());
    save_stream_begin_write();
    return file;
  }

  // Puts a file into the game as a restore does after its checks.
  static bool load_bytes(const std::string& file) {
    auto image = std::make_unique<save_image>();
    if (!decode_save_file(std::vector<uint8_t>(file.begin(), file.end()), *image)) return false;
    apply_saved_memory(*image);
    apply_saved_game(*image);
    return true;
  }
};
