// Saving and restoring on many seeds and depths: the file read back by an
// independent decoder holds what the game held, and a restored game saves
// to the same fields again.
#include <gtest/gtest.h>

#include <cstring>

#include "creatures/memory.h"
#include "frame/config.h"
#include "player/options.h"
#include "savefile/save_decoder.h"
#include "savefile/save_fixture.h"
#include "support/world_check.h"
#include "world/cave.h"
#include "world/view.h"

namespace {

// Returns a value, so it can't use the ASSERT macros, which need a void function. After a failure
// the caller goes on with whatever was decoded up to then.
decoded_save decode_or_fail(const std::string& file) {
  decoded_save d;
  EXPECT_TRUE(decode_save(file, d)) << "the file does not decode";
  return d;
}

// Two saves of one game differ in the chain start and the save time only.
void drop_save_moment(decoded_save& d) {
  d.header[3] = 0;
  d.save_time = 0;
}

// The feature fills the low four bits and the flags the high four: feature 3 with flags 2 gives
// 0x23.
uint8_t cell_byte(const cave_cell& c) { return static_cast<uint8_t>(c.feature | (c.flags << 4)); }

using SaveRoundTrip = SaveTest;

TEST_F(SaveRoundTrip, FieldsOfTheFileAreTheGamesOnManySeedsAndDepths) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    for (int16_t depth : {0, 1, 4, 12, 33}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " depth " + std::to_string(depth));
      // Thirty games are played in this one test, six seeds by five depths, so each must start
      // from a clean state.
      reset_game_state();
      make_game(seed * 7717, depth);
      play_a_while(seed, 120);
      // The walk stops early when the player leaves the level; this makes sure that enough turns
      // passed for the state to differ from a newly made game.
      EXPECT_GT(game.turn, 10) << "the game was not played";
      // Checked before saving, so that a fault found after the restore must come from the save or
      // the restore.
      ASSERT_EQ(world_fault(), nullptr);
      const std::string file = save_bytes();
      const decoded_save d = decode_or_fail(file);

      EXPECT_EQ(d.header[0], 5);
      EXPECT_EQ(d.header[1], 3);
      EXPECT_EQ(d.header[2], 1);
      EXPECT_EQ(d.name, "Tester");
      EXPECT_EQ(d.gold, player.record.gold);
      EXPECT_EQ(d.game_turn, game.turn);
      EXPECT_EQ(d.hp, player.record.hp);
      EXPECT_EQ(d.record_words[4], player.record.level);
      EXPECT_EQ(d.history[0], "You are the only child of a tester.");
      // make_game sets each statistic to 14 plus its index, so the sixth is 19.
      EXPECT_EQ(d.stat_use[5], 19);
      // Regeneration is written before lightning, constitution before
      // dexterity.
      EXPECT_EQ(d.abilities[5], 1);
      // The fixture gives fire resistance 1, regeneration 2, constitution 3 and dexterity 4. As
      // the numbers differ, two swapped neighbours can't pass unnoticed.
      EXPECT_EQ(d.abilities[8], 2);
      EXPECT_EQ(d.abilities[9], 0);
      EXPECT_EQ(d.abilities[14], 3);
      EXPECT_EQ(d.abilities[15], 4);
      EXPECT_EQ(d.counters[4], player.condition.food);
      ASSERT_EQ(d.pack.size(), static_cast<std::size_t>(pack.count));
      for (int i = 0; i < pack.count; ++i) {
        EXPECT_EQ(d.pack[static_cast<std::size_t>(i)].kind, pack.inventory[i].kind_index);
        EXPECT_EQ(d.pack[static_cast<std::size_t>(i)].count, pack.inventory[i].count);
      }
      EXPECT_EQ(d.equipment.size(), 12u);
      EXPECT_EQ(d.options & 0x20u, 0x20u);  // the roguelike keys
      // Bits 30 and 31 mark a winner and a dead character; this one is neither.
      EXPECT_EQ(d.options >> 30, 0u);
      EXPECT_EQ(d.start_time, 1700000000);
      EXPECT_EQ(d.death_cause, game.death_cause);
      ASSERT_EQ(d.stores.size(), 6u);
      for (int s = 0; s < STORE_COUNT; ++s) {
        const decoded_store& st = d.stores[static_cast<std::size_t>(s)];
        EXPECT_EQ(st.owner, stores.list[s].owner);
        ASSERT_EQ(st.count, stores.list[s].item_count);
        // An empty store would let the loop below pass without comparing an item.
        EXPECT_GT(st.count, 0);
        for (int i = 0; i < st.count; ++i) {
          EXPECT_EQ(st.stock[static_cast<std::size_t>(i)].first, stores.list[s].stock[i].price);
          EXPECT_EQ(st.stock[static_cast<std::size_t>(i)].second.kind, stores.list[s].stock[i].item.kind_index);
        }
      }

      ASSERT_TRUE(d.has_level);
      EXPECT_EQ(d.level_header[0], depth);
      EXPECT_EQ(d.level_header[1], player.row);
      EXPECT_EQ(d.level_header[2], player.col);
      EXPECT_EQ(d.level_header[4], cave.level_rows);
      EXPECT_EQ(d.level_header[5], cave.level_cols);
      // The player's own mark is among the monster marks.
      bool player_marked = false;
      for (const auto& m : d.monster_marks)
        if (m[2] == PLAYER_SLOT) player_marked = m[0] == player.row && m[1] == player.col;
      EXPECT_TRUE(player_marked);
      // Monsters begin at slot 2 and the player's mark adds one: a monster_top of 5 means slots 2,
      // 3 and 4, so four marks.
      EXPECT_EQ(d.monster_marks.size(), static_cast<std::size_t>(lists.monster_top - 2 + 1));
      // One flag gathers all 13068 comparisons, so a shifted grid gives one failure and not
      // thousands.
      bool cells_match = true;
      for (int y = 0; y < DUNGEON_ROWS; ++y)
        for (int x = 0; x < DUNGEON_COLS; ++x)
          cells_match = cells_match && d.cells[static_cast<std::size_t>(y * DUNGEON_COLS + x)] ==
                                           cell_byte(cave.grid[y][x]);
      EXPECT_TRUE(cells_match);
      for (const auto& run : d.runs) EXPECT_LE(run.first, 255);
      ASSERT_EQ(d.floor.size(), static_cast<std::size_t>(lists.object_top - 1));
      ASSERT_EQ(d.monsters.size(), static_cast<std::size_t>(lists.monster_top - 2));
      for (int i = 2; i < lists.monster_top; ++i) {
        // The file lists monsters without the two slots in front, so slot i is entry i - 2.
        const auto& m = d.monsters[static_cast<std::size_t>(i - 2)];
        EXPECT_EQ(m[0], lists.monster_list[i].hit_points);
        EXPECT_EQ(m[3], lists.monster_list[i].kind);
        EXPECT_EQ(m[4], lists.monster_list[i].row);
        EXPECT_EQ(m[5], lists.monster_list[i].column);
      }

      // Restored into a fresh game, the world is sound and saves the same.
      reset_game_state();
      ASSERT_TRUE(load_bytes(file));
      EXPECT_EQ(world_fault(), nullptr);
      decoded_save again = decode_or_fail(save_bytes());
      decoded_save first = d;
      drop_save_moment(first);
      drop_save_moment(again);
      // Comparing decoded fields, not stored bytes, is necessary: a different chain start changes
      // the whole body even when the game is the same.
      EXPECT_TRUE(first == again);
    }
  }
}

// An entry is written only when it holds more than wake and ignore counts. Kinds 5 and 6 are
// dropped, while 7 is kept for its kills and takes its wake count along, and 9 is kept for a
// single attack count.
TEST_F(SaveRoundTrip, MemoryWithOnlyWakeAndIgnoreCountsIsNotKept) {
  make_game(5, 1);
  recall.memory[5].wake_count = 3;
  recall.memory[6].ignore_count = 2;
  recall.memory[7].kills = 2;
  recall.memory[7].wake_count = 9;
  recall.memory[9].attack_counts[3] = 1;
  const decoded_save d = decode_or_fail(save_bytes());
  ASSERT_EQ(d.memory.size(), 2u);
  EXPECT_EQ(d.memory[0].first, 7);
  EXPECT_EQ(d.memory[1].first, 9);
  const std::string file = save_bytes();
  reset_game_state();
  ASSERT_TRUE(load_bytes(file));
  // The count of 3 set above is gone after the restore, which is the expected loss.
  EXPECT_EQ(recall.memory[5].wake_count, 0);
  EXPECT_EQ(recall.memory[6].ignore_count, 0);
  EXPECT_EQ(recall.memory[7].kills, 2);
  EXPECT_EQ(recall.memory[7].wake_count, 9);
}

TEST_F(SaveRoundTrip, SecretDoorsAreWrittenAsHashAndReadBackAsTheWallCharacter) {
  config.wall_char = 219;
  make_game(11, 3);
  int secret = 0;
  // Adds 1 for each object shown with the wall character, which is how a secret door looks on the
  // floor list.
  for (int i = FIRST_OBJECT_SLOT; i < lists.object_top; ++i) secret += lists.floor_item_list[i].symbol == config.wall_char;
  // Without a secret door the counts below would agree as 0 and 0. If level generation changes,
  // another seed may be needed here.
  ASSERT_GT(secret, 0) << "the level has no secret door";
  const std::string file = save_bytes();
  const decoded_save d = decode_or_fail(file);
  int hashes = 0, walls = 0;
  for (const decoded_item& item : d.floor) {
    hashes += item.symbol == '#';
    walls += item.symbol == 219;
  }
  EXPECT_EQ(hashes, secret);
  EXPECT_EQ(walls, 0);
  reset_game_state();
  // Must be set after the reset and before the load, since the load turns '#' into the wall
  // character configured at that moment.
  config.wall_char = 219;
  ASSERT_TRUE(load_bytes(file));
  int restored = 0;
  for (int i = FIRST_OBJECT_SLOT; i < lists.object_top; ++i) restored += lists.floor_item_list[i].symbol == 219;
  EXPECT_EQ(restored, secret);
}

TEST_F(SaveRoundTrip, TwoSavesDifferInEveryBodyByteButNotInPlainBytes) {
  make_game(3, 2);
  const std::string first = save_bytes();
  // Saving is repeated until the fourth header byte differs, because equal chain starts would give
  // equal bodies.
  std::string second = save_bytes();
  while (second[3] == first[3]) second = save_bytes();
  ASSERT_EQ(first.size(), second.size());
  std::vector<uint8_t> a = unscramble(first), b = unscramble(second);
  int same_stored = 0;
  // The difference between the chain starts passes down the body while the plain bytes agree.
  // Starts 0x10 and 0x13 differ by 0x03; a plain 0x41 is stored as 0x51 and 0x52, which again
  // differ by 0x03.
  for (std::size_t i = 4; i < first.size(); ++i) same_stored += first[i] == second[i];
  EXPECT_EQ(same_stored, 0);
  decoded_save da = decode_or_fail(first), db = decode_or_fail(second);
  drop_save_moment(da);
  drop_save_moment(db);
  EXPECT_TRUE(da == db);
}

TEST_F(SaveRoundTrip, ALevelOfOneCellByteIsCodedInRunsOf255) {
  make_game(3, 2);
  for (auto& row : cave.grid)
    for (cave_cell& c : row) {
      c.feature = FEAT_GRANITE;
      c.flags = 0;
    }
  decoded_save d = decode_or_fail(save_bytes());
  // 13068 cells are 51 full runs of 255 and one of 63. The run in front is empty: coding starts
  // with a count of 0 for cell byte 0, and the first granite cell closes that run at once.
  ASSERT_EQ(d.runs.size(), 53u);
  EXPECT_EQ(d.runs[0], std::make_pair(uint8_t{0}, uint8_t{0}));
  for (std::size_t i = 1; i <= 51; ++i) EXPECT_EQ(d.runs[i], std::make_pair(uint8_t{255}, FEAT_GRANITE));
  EXPECT_EQ(d.runs[52], std::make_pair(uint8_t{63}, FEAT_GRANITE));

  // The flags are still 0 from the loop above, so each cell byte becomes 0. That matches the value
  // coding starts with, so no empty run comes first and 52 runs are left.
  for (auto& row : cave.grid)
    for (cave_cell& c : row) c.feature = FEAT_NOTHING;
  d = decode_or_fail(save_bytes());
  ASSERT_EQ(d.runs.size(), 52u);
  EXPECT_EQ(d.runs[0], std::make_pair(uint8_t{255}, uint8_t{0}));
  EXPECT_EQ(d.runs[51], std::make_pair(uint8_t{63}, uint8_t{0}));
}

TEST_F(SaveRoundTrip, ADeadCharactersFileEndsAfterItsCreationTime) {
  make_game(3, 2);
  recall.memory[12].deaths = 1;
  game.over = 1;
  const std::string file = save_bytes();
  const decoded_save d = decode_or_fail(file);
  // Bit 31 tells a reader that the file ends without a level.
  EXPECT_EQ(d.options >> 31, 1u);
  EXPECT_FALSE(d.has_level);
  EXPECT_EQ(d.start_time, 1700000000);
  EXPECT_EQ(d.name, "Tester");
}

TEST_F(SaveRoundTrip, AtTheEndOfInputTheFileIsNotMarkedDead) {
  make_game(3, 2);
  game.over = 1;
  // With the input at its end, the save treats the game as still going on: it clears game.over
  // itself, leaves bit 31 unset and writes the level.
  term.input_eof_count = 1;
  const decoded_save d = decode_or_fail(save_bytes());
  EXPECT_EQ(d.options >> 31, 0u);
  EXPECT_TRUE(d.has_level);
  EXPECT_EQ(game.over, 0);
}

TEST_F(SaveRoundTrip, OptionsAndMarksGoToTheirBits) {
  make_game(3, 2);
  // All the other settings are cleared, so the exact comparison below also catches a setting that
  // lands on a wrong bit.
  for (int16_t* setting : {&opt.examine_corners, &opt.show_self_running, &opt.stop_on_sector_change,
                           &opt.prompt_pickup, &opt.show_weights, &opt.highlight_seams, &opt.run_through_doors,
                           &term.opt_beep})
    *setting = 0;
  opt.cut_corners = 1;
  opt.show_counts = 1;
  // make_game turns the roguelike keys on, which would add bit 5.
  game.roguelike_keys = 0;
  game.winner_flag = 1;
  const decoded_save d = decode_or_fail(save_bytes());
  EXPECT_EQ(d.options, (1u << 0) | (1u << 10) | (1u << 30));
}

}  // namespace
