// The save and restore procedures in a scratch directory: who may be
// written over, the questions when a save fails, and what a restore says.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "creatures/memory.h"
#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/interrupts.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "savefile/damaged_files.h"
#include "savefile/restore.h"
#include "savefile/save_decoder.h"
#include "savefile/save_fixture.h"
#include "savefile/save_writer.h"
#include "support/process.h"

namespace {

// Keeps the save file and the score file in a scratch directory of each test's own. The score file
// is created empty at the start, so it shows up in directory listings too.
class SaveProcedure : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    set_text_field(game.save_file_path, PATH_TEXT_SIZE, path("game.sav").c_str());
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, path("scores").c_str());
    dir.write("scores", "");
  }
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  // Every message shown since the start, oldest first.
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (int i = 1; i <= MESSAGE_HISTORY_SIZE; ++i) {
      // The history is a ring whose index points at the newest message, so the oldest is one past
      // it. In a ring of 4 with index 2 the order is 3, 0, 1, 2. Places not used yet are empty and
      // are skipped.
      const char* m = term.message_history[(term.message_history_index + i) % MESSAGE_HISTORY_SIZE];
      if (*m) out.emplace_back(m);
    }
    return out;
  }
  // Compares whole messages, so a text must match to the last full stop.
  static bool shown(const std::string& text) {
    for (const std::string& m : messages())
      if (m == text) return true;
    return false;
  }
  // The file of a live game, ready in the directory, and a fresh game
  // state that has not begun to play.
  void stored_game(const std::string& name, const std::string& file) {
    // Callers pass save_bytes() as the argument, so the file is taken from the played game before
    // the reset here wipes it.
    dir.write(name, file);
    reset_game_state();
    // The reset clears the paths given in SetUp, so both are set again.
    set_text_field(game.save_file_path, PATH_TEXT_SIZE, path(name).c_str());
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, path("scores").c_str());
  }
  scratch_dir dir;
};

TEST_F(SaveProcedure, ASaveIsWrittenOnceAndLeavesTheGameStored) {
  make_game(8, 2);
  ASSERT_TRUE(save_game());
  EXPECT_EQ(game.character_stored, 1);
  EXPECT_EQ(game.turn, -1);
  const std::string first = dir.read("game.sav");
  decoded_save d;
  EXPECT_TRUE(decode_save(first, d));
  // A change after the first save shows whether the second one writes. It must return true and
  // leave the file alone, because the character is already stored.
  player.record.gold = 99;
  EXPECT_TRUE(save_game());
  EXPECT_EQ(dir.read("game.sav"), first);
}

TEST_F(SaveProcedure, ACtrlCWhileTheFileIsWrittenIsOnlyCounted) {
  make_game(8, 2);
  // Stands for a Ctrl-C that came in during the save: the request must be cleared, counted once as
  // ignored, and the signals armed again afterwards.
  interrupt_requested = 1;  // arrived while the save was being written
  ASSERT_TRUE(save_game());
  EXPECT_EQ(interrupt_requested, 0);
  EXPECT_EQ(interrupts.ignored_signal_count, 1);
  EXPECT_EQ(interrupts.signal_state, signal_status::armed);
}

TEST_F(SaveProcedure, ASaveAtTheEndOfTheGameLeavesSignalsHeldOff) {
  make_game(8, 2);
  // The caller held the signals off before the save, so the save must not arm them on its way out.
  inhibit_signals();
  ASSERT_TRUE(save_game());
  EXPECT_EQ(interrupts.signal_state, signal_status::inhibited);
}

TEST_F(SaveProcedure, ANewCharacterNeverWritesOverAnExistingFileUnasked) {
  make_game(8, 2);
  // The game was made and not restored, so it has no claim on a file that already has this name.
  dir.write("game.sav", "an older game");
  dir.write("other.sav", "another game");
  // Each failure shows two messages, the first waiting at "-more-"; no to
  // the deletion; a second existing name; no again; then a free name.
  script_keys("  n" + path("other.sav") + "\r  n" + path("fresh.sav") + "\r");
  ASSERT_TRUE(save_game());
  EXPECT_EQ(dir.read("game.sav"), "an older game");
  EXPECT_EQ(dir.read("other.sav"), "another game");
  decoded_save d;
  EXPECT_TRUE(decode_save(dir.read("fresh.sav"), d));
  EXPECT_TRUE(shown("Can't create new file " + path("game.sav")));
  EXPECT_TRUE(shown("Savefile '" + path("game.sav") + "' fails."));
  EXPECT_TRUE(shown("Can't create new file " + path("other.sav")));
  // The name that worked becomes the game's own path, not just the target of this one save.
  EXPECT_STREQ(game.save_file_path, path("fresh.sav").c_str());
}

TEST_F(SaveProcedure, GivingUpLeavesTheBurdenToBeWorkedOutAgain) {
  make_game(8, 2);
  dir.write("game.sav", "an older game");
  // The burden's share of the speed is set up as 2 of 2. Giving up must take it out, leaving 0,
  // and ask for the weight check that puts it back; otherwise the slowness would be counted twice
  // or lost.
  pack.slowness = 2;
  player.condition.speed_adjust = 2;
  // Two spaces pass the messages, n refuses the deletion, and ESC at the question for a new name
  // gives up the save.
  script_keys("  n\x1b");
  EXPECT_FALSE(save_game());
  EXPECT_EQ(dir.read("game.sav"), "an older game");
  EXPECT_EQ(game.character_stored, 0);
  EXPECT_NE(player.condition.status & STATUS_CHECK_WEIGHT, 0u);
  EXPECT_EQ(player.condition.speed_adjust, 0);
}

TEST_F(SaveProcedure, DeletingTheOldFileOnRequestLetsTheSaveThrough) {
  make_game(8, 2);
  dir.write("game.sav", "an older game");
  script_keys("  y");
  ASSERT_TRUE(save_game());
  decoded_save d;
  EXPECT_TRUE(decode_save(dir.read("game.sav"), d));
}

TEST_F(SaveProcedure, AFileThatCannotBeMadeSaysSo) {
  make_game(8, 2);
  // The directory does not exist, so nothing can be created. The message is the same as for a name
  // already taken.
  set_text_field(game.save_file_path, PATH_TEXT_SIZE, path("no/such/dir/game.sav").c_str());
  script_keys("  n\x1b");
  EXPECT_FALSE(save_game());
  EXPECT_TRUE(shown("Can't create new file " + path("no/such/dir/game.sav")));
}

TEST_F(SaveProcedure, TheSaveTimeNeverFallsBeforePlayBegan) {
  make_game(8, 2);
  save.play_start_time = 2000000000;
  auto image = std::make_unique<save_image>();
  // The clock reads earlier than the start of play, so the time becomes the start plus one day:
  // 2000000000 + 86400. A clock even five seconds past the start is taken as it is.
  capture_save_image(*image, 1900000000);
  EXPECT_EQ(image->save_time, 2000086400);
  capture_save_image(*image, 2000000005);
  EXPECT_EQ(image->save_time, 2000000005);
}

TEST_F(SaveProcedure, RestoringALiveGame) {
  make_game(8, 4);
  play_a_while(8, 30);
  // Copied now, because stored_game resets the state these are compared with.
  const int16_t saved_row = player.row, saved_col = player.col, depth = player.dungeon_level;
  const int32_t turn = game.turn;
  stored_game("game.sav", save_bytes());
  // Starts at 1, so the 0 afterwards must have been set by the restore: the level came from the
  // file.
  int16_t need_new_level = 1;
  ASSERT_TRUE(restore_game(need_new_level));
  EXPECT_EQ(need_new_level, 0);
  EXPECT_EQ(game.character_ready, 1);
  EXPECT_EQ(game.turn, turn);
  EXPECT_EQ(player.row, saved_row);
  EXPECT_EQ(player.col, saved_col);
  EXPECT_EQ(player.dungeon_level, depth);
  EXPECT_STREQ(game.death_cause, "(alive and well)");
  // This mark, with the path it was restored from, is what lets the save below replace the file.
  // No keys are scripted for it.
  EXPECT_EQ(save.file_restored, 1);
  EXPECT_NE(save.play_start_time, 0);
  EXPECT_EQ(row(0).substr(0, 22), "Restoring Character...");
  // Its own file is written over without a question.
  ASSERT_TRUE(save_game());
  decoded_save d;
  EXPECT_TRUE(decode_save(dir.read("game.sav"), d));
  EXPECT_EQ(d.game_turn, turn);
}

TEST_F(SaveProcedure, RestoringMessagesForPanicSavesAndOlderVersions) {
  make_game(8, 4);
  game.panic_saved = 1;
  const std::string file = save_bytes();
  // Both conditions are met in one file: a panic save in the layout of 5.2.1. The message names
  // the version without its patch number.
  stored_game("game.sav", older_layout(file, 2, 1));
  int16_t need_new_level = 1;
  ASSERT_TRUE(restore_game(need_new_level));
  EXPECT_TRUE(shown("This game is from a panic save.  Score will not be added to scoreboard."));
  EXPECT_TRUE(shown("Save file version 5.2 accepted on game version 5.3."));
  // This message comes with marks in no_score_flags, as the tests of scored and raised characters
  // show; a panic save alone does not bring it.
  EXPECT_FALSE(shown("This save file cannot be used to get on the score board."));
}

TEST_F(SaveProcedure, AnAlreadyScoredCharacterIsMarked) {
  make_game(8, 4);
  // The file is taken while the character lives and the score is entered afterwards, so the
  // restore meets a living character whose entry is already on the board.
  const std::string file = save_bytes();
  // The character's final entry is in the score file.
  set_death_cause("a Kobold");
  record_score();
  stored_game("game.sav", file);
  int16_t need_new_level = 1;
  ASSERT_TRUE(restore_game(need_new_level));
  EXPECT_TRUE(shown("This character is already on the scoreboard; it will not be scored again."));
  EXPECT_TRUE(shown("This save file cannot be used to get on the score board."));
  EXPECT_NE(player.no_score_flags & NO_SCORE_DUPLICATE, 0);
}

TEST_F(SaveProcedure, ADeadCharactersFileLeavesOnlyItsMemory) {
  make_game(8, 4);
  recall.memory[40].deaths = 1;
  game.over = 1;
  // A dead character's file has no level and restores no player, so the restore returns false and
  // asks for a new level, yet the creature memory, here a death by kind 40, is carried over.
  const std::string file = save_bytes();
  stored_game("game.sav", file);
  int16_t need_new_level = 0;
  EXPECT_FALSE(restore_game(need_new_level));
  EXPECT_EQ(need_new_level, 1);
  EXPECT_EQ(game.turn, -1);
  EXPECT_EQ(game.character_ready, 0);
  EXPECT_EQ(recall.memory[40].deaths, 1);
  EXPECT_STREQ(player.record.name, "");
  EXPECT_EQ(row(0).substr(0, 40), "Restoring Memory of a departed spirit...");
}

TEST_F(SaveProcedure, AWizardMayRaiseTheDeadIntoTheTown) {
  make_game(8, 4);
  // Values a dead character could have: hit points must rise to 0 and the poison fall to 1, so
  // that the raised one doesn't die again at once.
  player.record.hp = -5;
  player.condition.poison_count = 9;
  game.over = 1;
  stored_game("game.sav", save_bytes());
  // Set after stored_game, whose reset would clear it. The restore uses the request up, as the 0
  // below shows.
  game.wizard_requested = 1;
  script_keys("y");
  int16_t need_new_level = 0;
  ASSERT_TRUE(restore_game(need_new_level));
  // The dead character's file holds no level, so one has to be made, and the depth is put to 0.
  EXPECT_EQ(need_new_level, 1);
  EXPECT_EQ(player.record.hp, 0);
  EXPECT_EQ(player.condition.poison_count, 1);
  EXPECT_EQ(player.dungeon_level, 0);
  EXPECT_EQ(game.wizard_requested, 0);
  EXPECT_NE(player.no_score_flags & NO_SCORE_RESURRECTED, 0);
  EXPECT_TRUE(shown("This save file cannot be used to get on the score board."));
}

TEST_F(SaveProcedure, ARetiredCharacterCannotBeRaised) {
  make_game(8, 4);
  // A winner whose game is over counts as retired, and the wizard's request is then refused.
  game.winner_flag = 1;
  game.over = 1;
  stored_game("game.sav", save_bytes());
  game.wizard_requested = 1;
  script_keys(" ");
  int16_t need_new_level = 0;
  EXPECT_FALSE(restore_game(need_new_level));
  EXPECT_TRUE(shown("Sorry, this character is retired from quarn."));
  EXPECT_TRUE(shown("You can not resurrect a retired character."));
}

TEST(StoreDays, HalfADayOrMoreCountsAsADayUpToTen) {
  struct row {
    int64_t away;
    int64_t days;
  };
  // Days are rounded to the nearest and kept between 0 and 10: 3 days and 2 hours give 3, 11:59
  // hours give 0, 12 hours give 1, 30 days give 10, and a clock set back by an hour gives 0.
  const row rows[] = {{3 * 86400 + 2 * 3600, 3}, {11 * 3600 + 59 * 60, 0}, {12 * 3600, 1},
                      {30 * 86400, 10},          {-3600, 0},               {0, 0}};
  for (const row& r : rows) EXPECT_EQ(store_days_away(1700000000 + r.away, 1700000000), r.days) << r.away;
}

}  // namespace

namespace {

// Makes single file operations fail on demand and checks what is left in the directory afterwards.
class SaveFailures : public SaveProcedure {
 protected:
  std::string names_in_dir() const {
    // readdir gives names in no fixed order; the set sorts them, so that the tests can compare one
    // string. Names starting with a dot are left out, "." and ".." among them.
    std::set<std::string> names;
    DIR* d = ::opendir(dir.path().c_str());
    while (const dirent* e = d != nullptr ? ::readdir(d) : nullptr)
      if (e->d_name[0] != '.') names.insert(e->d_name);
    if (d != nullptr) ::closedir(d);
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
  }
  void TearDown() override {
    // A count of 0 switches a failure off. It is done for each operation, so that a test which
    // stops early can't make file writing fail in the next one.
    for (file_operation op : {file_operation::create, file_operation::write, file_operation::fsync,
                              file_operation::rename, file_operation::link})
      fail_file_operation(op, 0);
    SaveProcedure::TearDown();
  }
  // The game was restored from game.sav and has played on since.
  std::string restored_and_played_on() {
    make_game(8, 2);
    EXPECT_TRUE(save_game());
    const std::string first = dir.read("game.sav");
    // Takes the place of a real restore: the mark and the matching path allow the overwrite, and
    // clearing character_stored keeps the next save from returning at once as already done.
    save.file_restored = 1;
    set_text_field(save.restored_file_path, PATH_TEXT_SIZE, path("game.sav").c_str());
    game.character_stored = 0;
    // Differs from the 1234 of the first save, so the old and the new file can be told apart.
    player.record.gold = 12345;
    return first;
  }
};

TEST_F(SaveFailures, AFailingStepLeavesTheLastGoodSaveAndSaysSo) {
  const file_operation failing[] = {file_operation::write, file_operation::fsync, file_operation::rename};
  for (file_operation op : failing) {
    const std::string first = restored_and_played_on();
    fail_file_operation(op, 1, ENOSPC);
    EXPECT_FALSE(write_save_file(game.save_file_path)) << static_cast<int>(op);
    fail_file_operation(op, 0);
    // Whichever step fails, the old bytes must still be there in full; the new ones may take the
    // name only after they are written and synced.
    EXPECT_EQ(dir.read("game.sav"), first) << static_cast<int>(op);
    EXPECT_TRUE(shown("Error writing to file " + path("game.sav"))) << static_cast<int>(op);
    // Still unstored, so that a later attempt really writes.
    EXPECT_EQ(game.character_stored, 0);
    // Nothing is left beside it.
    EXPECT_EQ(names_in_dir(), "game.sav scores ") << static_cast<int>(op);
  }
  // Once the disk has room again, the save goes through.
  EXPECT_TRUE(write_save_file(game.save_file_path));
  decoded_save d;
  ASSERT_TRUE(decode_save(dir.read("game.sav"), d));
}

TEST_F(SaveFailures, ANameTooLongForTheSystemIsSaidSo) {
  make_game(8, 2);
  set_text_field(game.save_file_path, PATH_TEXT_SIZE, path(std::string(250, 's')).c_str());
  EXPECT_FALSE(write_save_file(game.save_file_path));
  EXPECT_TRUE(shown("Savefile name is too long for this system."));
  // Only the score file from SetUp is there: no save and no half-made file.
  EXPECT_EQ(names_in_dir(), "scores ");
}

TEST_F(SaveFailures, ALinkedSaveFileIsWrittenThroughTheLink) {
  restored_and_played_on();
  ASSERT_EQ(::mkdir(path("keep").c_str(), 0700), 0);
  ASSERT_EQ(::rename(path("game.sav").c_str(), path("keep/real.sav").c_str()), 0);
  // The relative target is looked up from the directory that holds the link, so it leads to the
  // file just moved.
  ASSERT_EQ(::symlink("keep/real.sav", path("game.sav").c_str()), 0);
  ASSERT_TRUE(write_save_file(game.save_file_path));
  struct stat info {};
  // lstat looks at the link itself, where stat would follow it. A rename onto the link's own name
  // would have put a plain file in its place.
  ASSERT_EQ(::lstat(path("game.sav").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  decoded_save d;
  ASSERT_TRUE(decode_save(dir.read("keep/real.sav"), d));
  // The earlier save held 1234, so this amount proves that the new data reached the file behind
  // the link.
  EXPECT_EQ(d.gold, 12345);
}

}  // namespace
