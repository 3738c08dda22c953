// Damaged files are refused whole, and the older layouts are read.
#include <gtest/gtest.h>

#include "creatures/memory.h"
#include "savefile/damaged_files.h"
#include "savefile/save_decoder.h"
#include "savefile/save_fixture.h"

namespace {

class RefusedFile : public SaveTest {
 protected:
  // A live game with some of everything the damages aim at.
  std::string good_file() {
    make_game(77, 5);
    // Set before play so that the file holds at least one memory entry for the damages to aim at,
    // whatever the random walk meets.
    recall.memory[3].kills = 1;
    play_a_while(77, 20);
    // Monsters start at slot 2 and floor objects at slot 1, so these bounds mean at least one of
    // each.
    EXPECT_GT(lists.monster_top, 2);
    EXPECT_GT(lists.object_top, 1);
    EXPECT_GT(pack.count, 0);
    return save_bytes();
  }
};

TEST_F(RefusedFile, EveryDamageRefusesTheWholeFile) {
  const std::string good = good_file();
  auto image = std::make_unique<save_image>();
  // The undamaged file has to pass first; otherwise the refusals below would prove nothing.
  ASSERT_TRUE(decode_save_file(std::vector<uint8_t>(good.begin(), good.end()), *image));
  for (const damaged_file& bad : damaged_files(good)) {
    // A fresh image for each file keeps values of an earlier one from hiding what this one lacks.
    image = std::make_unique<save_image>();
    EXPECT_FALSE(decode_save_file(std::vector<uint8_t>(bad.bytes.begin(), bad.bytes.end()), *image))
        << bad.what;
  }
}

TEST_F(RefusedFile, OlderLayoutsAreRead) {
  const std::string good = good_file();
  decoded_save now;
  ASSERT_TRUE(decode_save(good, now));
  struct row {
    int minor, patch;
    bool has_best, has_cause;
  };
  // The rows stand on both sides of each change of layout: 5.2.2 and 5.2.1, 5.2.0 and 5.1.9, 5.1.3
  // and 5.1.2, 5.1.0 and 5.0.15.
  const row rows[] = {{2, 9, true, true},   {2, 2, true, true},   {2, 1, false, true},
                      {2, 0, false, true},  {1, 9, false, false}, {1, 3, false, false},
                      {1, 2, false, false}, {1, 0, false, false}, {0, 15, false, false}, {0, 14, false, false}};
  for (const row& r : rows) {
    SCOPED_TRACE("5." + std::to_string(r.minor) + "." + std::to_string(r.patch));
    const std::string old = older_layout(good, r.minor, r.patch);
    auto image = std::make_unique<save_image>();
    ASSERT_TRUE(decode_save_file(std::vector<uint8_t>(old.begin(), old.end()), *image));
    EXPECT_EQ(image->version[1], r.minor);
    EXPECT_STREQ(image->player.name, "Tester");
    EXPECT_EQ(image->game_turn, now.game_turn);
    EXPECT_EQ(image->monster_top - 2, static_cast<int>(now.monsters.size()));
    EXPECT_EQ(image->stores[3].owner, now.stores[3].owner);
    // The best score and creation time are absent before 5.2.2, so the reader must give 0 there
    // and not take bytes of the next section for them.
    EXPECT_EQ(image->best_score, r.has_best ? now.best_score : 0);
    EXPECT_EQ(image->start_time, r.has_best ? now.start_time : 0);
    EXPECT_EQ(std::string(image->death_cause), r.has_cause ? now.death_cause : "");
    // Before 5.2.2 the beep and the counts are turned on whatever the file says.
    if (!r.has_best) {
      // 0x600 is bits 9 and 10 together; both must be set.
      EXPECT_EQ(image->options & 0x600u, 0x600u);
    }
    // The save time exists from 5.1.0 on, even where it lies behind the level; 5.0 files have none
    // and give 0.
    const bool time_kept = r.minor >= 1;
    EXPECT_EQ(image->save_time, time_kept ? now.save_time : 0);
  }
}

}  // namespace
