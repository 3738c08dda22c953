// Adding a character's entry to the shared score file, and finding it again.
#include "endgame/scores.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "platform/console.h"
#include "platform/files.h"
#include "player/player.h"
#include "support/game_test.h"
#include "support/process.h"
#include "support/score_bytes.h"

namespace {

// Ends games against a score file whose bytes are prepared beforehand, then checks the result,
// either as raw bytes or through the game's own reader. ScoreRecord sets up one character, Hero,
// whose start time, race, class and sex tie him to his entries; finish_with gives him points and a
// cause and runs record_score, and file_entries reads the list back. ScoreInPlace reuses all this
// but makes file creation fail, so that the list is changed in place, and can also make a chosen
// write fail to stand for a killed game.
constexpr int32_t OUR_START = 700000;

// Leads the file once, before the first entry, so a test builds a whole file by appending encoded
// entries to it.
const std::string VERSION_531{"\x05\x03\x01", 3};

// Someone else's character, and the current character's saved entry.
plain_score_entry other(int32_t points, const char* name) {
  // Start time 12, sex, race and class all differ from Hero's, so such an entry is not taken for
  // his.
  return {.points = points, .start_time = 12, .sex = 'F', .race = 1, .cls = 2, .name = name, .cause = "Orc"};
}
plain_score_entry ours_saved(int32_t points) {
  // Sex, race, class and start time repeat what SetUp gives the current character. The cause
  // "(saved)" marks the entry as one that a later ending may replace.
  return {.points = points, .start_time = OUR_START, .sex = 'M', .race = 2, .cls = 1, .name = "Hero",
          .cause = "(saved)"};
}

struct listed {
  int32_t points;
  std::string name;
  std::string cause;
};

class ScoreRecord : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    set_text_field(config.score_file_path, PATH_TEXT_SIZE, (dir.path() + "/scores").c_str());
    set_text_field(player.record.name, PLAYER_NAME_SIZE, "Hero");
    player.record.is_male = 1;
    player.record.race_index = 2;
    player.record.class_index = 1;
    game.start_time = OUR_START;
  }

  // Ends the game with exactly these points (empty pack, town level).
  void finish_with(int32_t points, const char* cause) {
    // With no gold, an empty pack and level 0, experience counts one for one, so the entry's
    // points equal this number.
    player.record.max_experience = points;
    set_death_cause(cause);
    record_score();
  }

  std::vector<listed> file_entries() {
    std::vector<listed> out;
    std::FILE* f = std::fopen(config.score_file_path, "rb");
    // A file that cannot be opened reads as an empty list.
    if (f == nullptr) return out;
    // Reading the version also moves past its three bytes, to where the entries start. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(read_score_version(f), 1);
    score_record e;
    while (read_score_entry(f, e)) out.push_back({e.points, e.name, e.death_cause});
    std::fclose(f);
    return out;
  }

  scratch_dir dir;
};

// Flattens the list into one string, such as "500 A Orc; 400 Hero kobold; ", so one comparison
// covers order, points, names and causes.
std::string describe(const std::vector<listed>& entries) {
  std::string s;
  for (const listed& e : entries) s += std::to_string(e.points) + " " + e.name + " " + e.cause + "; ";
  return s;
}

TEST_F(ScoreRecord, EmptyFileGetsTheVersionAndOneEntry) {
  dir.write("scores", "");
  player.record.max_experience = 1000;
  player.record.max_depth = 3;
  // A hundredth of the gold counts, rounded down: 123 here, which makes the sum 1000 + 300 + 123 +
  // 100.
  player.record.gold = 12345;
  player.dungeon_level = 2;
  player.record.max_hp = 45;
  player.record.hp = -3;
  player.record.level = 14;
  set_death_cause("an Orc");
  record_score();
  // 1000 + 100 x 3 + 12345 / 100 + 50 x 2.
  constexpr int32_t points = 1523;
  std::string bytes = dir.read("scores");
  ASSERT_EQ(bytes.size(), 3u + 73u);
  EXPECT_EQ(bytes.substr(0, 3), VERSION_531);
  // The chain starts at 0 and each stored byte is the XOR of the plain ones so far.
  EXPECT_EQ(uint8_t(bytes[3]), 0);
  EXPECT_EQ(uint8_t(bytes[4]), points & 0xff);
  // 1523 is 0x05F3, low byte first: F3 is stored as it is, then F3 ^ 05 = F6. The two high bytes
  // are zero, so the chain stays at F6.
  EXPECT_EQ(uint8_t(bytes[5]), (points & 0xff) ^ (points >> 8));
  EXPECT_EQ(uint8_t(bytes[6]), uint8_t(bytes[5]));

  // The same bytes go through the game's reader as well, so writer and reader must agree on where
  // every field lies.
  std::FILE* f = std::fopen(config.score_file_path, "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(read_score_version(f), 1);
  score_record e;
  ASSERT_TRUE(read_score_entry(f, e));
  std::fclose(f);
  EXPECT_EQ(e.points, points);
  EXPECT_EQ(e.start_time, OUR_START);
  EXPECT_EQ(e.owner_id, 0);
  EXPECT_EQ(e.max_hp, 45);
  // Hit points are below zero at death, so the field must keep its sign.
  EXPECT_EQ(e.hp, -3);
  EXPECT_EQ(e.dungeon_level, 2);
  EXPECT_EQ(e.level, 14);
  EXPECT_EQ(e.max_depth, 3);
  EXPECT_EQ(e.sex, 'M');
  EXPECT_EQ(e.race_index, 2);
  EXPECT_EQ(e.class_index, 1);
  EXPECT_STREQ(e.name, "Hero");
  EXPECT_STREQ(e.death_cause, "Orc");
}

TEST_F(ScoreRecord, PointsCountTheInventoryAndBestScore) {
  player.record.max_experience = 10;
  item_record potion{};
  potion.category = CAT_POTION1;  // flavor unknown: worth 20
  potion.sub_kind = 79;
  potion.cost = 15;
  potion.count = 1;
  pack.inventory[0] = potion;
  item_record cloak{};
  cloak.category = CAT_CLOAK;  // unidentified: worth its kind's base cost
  cloak.kind_index = KIND_NOTHING;
  cloak.cost = 999;
  pack.inventory[SLOT_CLOAK] = cloak;
  pack.inventory[SLOT_LIGHT].cost = 5000;  // an empty slot counts nothing
  // The cloak's own cost of 999 is ignored, as its kind has a base cost of 0. The light slot has a
  // cost but no category set, which makes it empty.
  EXPECT_EQ(total_points(), 10 + 20 + 0);
  // The best score is a floor under the total: 31 beats the computed 30, while 29 below leaves 30
  // standing.
  endgame.best_score = 31;
  EXPECT_EQ(total_points(), 31);
  endgame.best_score = 29;
  EXPECT_EQ(total_points(), 30);
}

TEST_F(ScoreRecord, EqualPointsGoBeforeTheOldEntry) {
  dir.write("scores", VERSION_531 + encode_score_entry(other(500, "Aleph")) + encode_score_entry(other(300, "Beth")));
  // The new entry goes in front of the first one whose points are not higher, so Hero's 300 lands
  // after 500 and pushes the older 300 down.
  finish_with(300, "a kobold");
  auto entries = file_entries();
  ASSERT_EQ(entries.size(), 3u) << describe(entries);
  EXPECT_EQ(entries[0].name, "Aleph");
  EXPECT_EQ(entries[1].name, "Hero");
  EXPECT_EQ(entries[1].cause, "kobold");
  EXPECT_EQ(entries[2].name, "Beth");
  EXPECT_EQ(entries[2].points, 300);
}

TEST_F(ScoreRecord, SavedEntryMovesAndDeathReplacesIt) {
  // Another character of our race, class and sex, saved but born at another time.
  plain_score_entry twin = ours_saved(150);
  // One second is the only difference that identity can rest on here, since the name is not part
  // of it. Twin must stay in place through all four endings below.
  twin.start_time = OUR_START + 1;
  twin.name = "Twin";
  dir.write("scores", VERSION_531 + encode_score_entry(other(1000, "Aleph")) + encode_score_entry(other(400, "Beth")) +
                          encode_score_entry(twin) + encode_score_entry(other(100, "Gimel")));
  // Hero has no entry yet, so 200 is a plain insertion between 400 and 150.
  finish_with(200, "(saved)");
  EXPECT_EQ(describe(file_entries()),
            "1000 Aleph Orc; 400 Beth Orc; 200 Hero (saved); 150 Twin (saved); 100 Gimel Orc; ");
  // Now the saved 200 lies below the new place. It must vanish as 500 goes in above Beth, so the
  // list stays at five entries.
  finish_with(500, "(saved)");
  EXPECT_EQ(describe(file_entries()),
            "1000 Aleph Orc; 500 Hero (saved); 400 Beth Orc; 150 Twin (saved); 100 Gimel Orc; ");
  finish_with(1500, "(saved)");
  EXPECT_EQ(describe(file_entries()),
            "1500 Hero (saved); 1000 Aleph Orc; 400 Beth Orc; 150 Twin (saved); 100 Gimel Orc; ");
  // With equal points the new entry's place is that of the saved one, which is overwritten: the
  // points stay and only the cause changes.
  finish_with(1500, "a slammed gate");
  EXPECT_EQ(describe(file_entries()),
            "1500 Hero slammed gate; 1000 Aleph Orc; 400 Beth Orc; 150 Twin (saved); 100 Gimel Orc; ");
}

TEST_F(ScoreRecord, BetterSavedEntryBlocksAWorseOne) {
  const std::string before = VERSION_531 + encode_score_entry(other(5000, "Aleph")) +
                             encode_score_entry(ours_saved(2000)) + encode_score_entry(other(300, "Beth"));
  dir.write("scores", before);
  // On its way down to the place for 1000 the scan meets Hero's saved 2000 and gives up, so not a
  // byte of the file may change.
  finish_with(1000, "a kobold");
  EXPECT_EQ(dir.read("scores"), before);

  // A saved entry of another class is someone else's and blocks nothing.
  plain_score_entry other_class = ours_saved(2000);
  // Race, sex and start time still match, so the class alone makes this a different character.
  other_class.cls = 4;
  dir.write("scores", VERSION_531 + encode_score_entry(other_class));
  finish_with(1000, "a kobold");
  EXPECT_EQ(describe(file_entries()), "2000 Hero (saved); 1000 Hero kobold; ");
}

// Entries of a thousand different games (two equal ones in a row would be
// the leftover of a killed update).
std::string entries_of_games(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    plain_score_entry entry = other(9000, "Aleph");
    entry.start_time = 100 + i;
    out += encode_score_entry(entry);
  }
  return out;
}

TEST_F(ScoreRecord, ScanGivesUpAfterAThousandEntries) {
  // The thousand entries all beat 10 points, so the scan reaches its limit without finding a place
  // and nothing is added.
  std::string full = VERSION_531 + entries_of_games(SCORE_FILE_MAX_SCAN);
  dir.write("scores", full);
  finish_with(10, "a kobold");
  EXPECT_EQ(dir.read("scores").size(), full.size());

  // With 999 entries the scan reaches the end of the list one step before its limit, so Hero
  // becomes the thousandth and last.
  std::string nearly = VERSION_531 + entries_of_games(SCORE_FILE_MAX_SCAN - 1);
  dir.write("scores", nearly);
  finish_with(10, "a kobold");
  auto entries = file_entries();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(SCORE_FILE_MAX_SCAN));
  EXPECT_EQ(entries.back().name, "Hero");
}

TEST_F(ScoreRecord, NoEntryWhenTheGameMayNotScore) {
  // The flags are tried one at a time, so that each is shown to bar the entry by itself.
  for (int16_t flag : {NO_SCORE_RESURRECTED, NO_SCORE_WIZARD, NO_SCORE_DUPLICATE}) {
    dir.write("scores", "");
    player.no_score_flags = flag;
    finish_with(100, "a kobold");
    EXPECT_EQ(dir.read("scores"), "") << flag;
  }
  // Cleared so that the panic save alone is the reason for the refusal below.
  player.no_score_flags = 0;
  game.panic_saved = 1;
  finish_with(100, "a kobold");
  EXPECT_EQ(dir.read("scores"), "");
  EXPECT_STREQ(term.message_history[term.message_history_index],
               "Sorry, scores for games restored from panic save files are not saved.");
}

TEST_F(ScoreRecord, BadFilesAreLeftAlone) {
  // Version 5.2.1 is refused, and the file must stay byte for byte as it was, with neither a new
  // header nor a new entry.
  const std::string old = std::string("\x05\x02\x01", 3) + encode_score_entry(other(10, "Aleph"));
  dir.write("scores", old);
  finish_with(100, "a kobold");
  EXPECT_EQ(dir.read("scores"), old);

  // One byte is too short for a version but is not an empty file either, so it must not be treated
  // as a fresh list.
  dir.write("scores", "\x05");
  finish_with(100, "a kobold");
  EXPECT_EQ(dir.read("scores"), "\x05");

  set_text_field(config.score_file_path, PATH_TEXT_SIZE, (dir.path() + "/missing").c_str());
  // Answers the pause at the error message.
  headless_set_keys(" ");
  finish_with(100, "a kobold");
  EXPECT_EQ(std::string(term.message_history[term.message_history_index]),
            "Error opening score file \"" + dir.path() + "/missing\"\n");
  EXPECT_FALSE(dir.exists("missing"));
}

TEST_F(ScoreRecord, DeathCauseLosesItsArticle) {
  // The rule behind the table: a leading lower-case a goes, then an n right after it, then the
  // blanks that follow. No blank is required, so "acid" becomes "cid" and "anaconda" becomes
  // "aconda". A capital or a blank in front keeps the text whole. The last case also shows the cut
  // at 24 characters.
  const struct {
    const char* cause;
    const char* stored;
  } cases[] = {
      {"an Orc", "Orc"},
      {"a slammed gate", "slammed gate"},
      {"acid", "cid"},
      {"a   bat", "bat"},
      {"an", ""},
      {"anaconda", "aconda"},
      {"(saved)", "(saved)"},
      {"An Orc", "An Orc"},
      {" a kobold", " a kobold"},
      {"Ripe Old Age", "Ripe Old Age"},
      {"a Grip, Farmer Maggot's Dog of old", "Grip, Farmer Maggot's Do"},
  };
  for (const auto& c : cases) {
    char stored[SCORE_CAUSE_SIZE];
    // Filled with x so that a terminator left unwritten would show up as extra text in the
    // comparison.
    std::memset(stored, 'x', sizeof stored);
    trim_death_cause(stored, c.cause);
    EXPECT_STREQ(stored, c.stored) << c.cause;
  }
}

TEST_F(ScoreRecord, AlreadyScoredOnlyByAFinalEntryOfThisCharacter) {
  dir.write("scores", "");
  EXPECT_FALSE(character_already_scored());
  dir.write("scores", VERSION_531 + encode_score_entry(other(900, "Aleph")) + encode_score_entry(ours_saved(500)));
  // Hero's entry is there, but "(saved)" means that his game can still go on, so it is not final.
  EXPECT_FALSE(character_already_scored());

  plain_score_entry final_entry = ours_saved(500);
  // A real cause of death turns the same entry into a final one.
  final_entry.cause = "kobold";
  dir.write("scores", VERSION_531 + encode_score_entry(other(900, "Aleph")) + encode_score_entry(final_entry));
  EXPECT_TRUE(character_already_scored());
  player.record.is_male = 0;
  EXPECT_FALSE(character_already_scored());
  // Put back before the start time changes, so that each mismatch is tested alone.
  player.record.is_male = 1;
  game.start_time = OUR_START + 1;
  EXPECT_FALSE(character_already_scored());

  game.start_time = OUR_START;
  // The matching final entry is still in the file, but the foreign version is refused before it
  // can count.
  dir.write("scores", std::string("\x04\x03\x01", 3) + encode_score_entry(final_entry));
  EXPECT_FALSE(character_already_scored());
  EXPECT_STREQ(term.message_history[term.message_history_index],
               "Sorry. This scorefile is from a different version of quarn.");
}

}  // namespace

namespace {

// Where no new file can be made beside the list (a directory only root may
// write), the list is changed in place.
class ScoreInPlace : public ScoreRecord {
 protected:
  void TearDown() override {
    // Zero switches an injected failure off. Both are cleared here, even after a failed assertion,
    // so that none reaches a later test.
    fail_file_operation(file_operation::create, 0);
    fail_file_operation(file_operation::write, 0);
    ScoreRecord::TearDown();
  }
  static std::string list_of(std::initializer_list<std::pair<int32_t, const char*>> entries) {
    std::string out = VERSION_531;
    int start = 50;
    for (const auto& [points, name] : entries) {
      plain_score_entry entry = other(points, name);
      // Start times run 51, 52 and so on, so entries within one list differ even with equal names
      // and points and are not taken for a repeat.
      entry.start_time = ++start;
      out += encode_score_entry(entry);
    }
    return out;
  }
  // Replacing the list by a new file would change its inode, so an equal number before and after
  // shows that the same file was rewritten. Zero means that the file could not be examined.
  ino_t inode() const {
    struct stat info {};
    return ::stat(config.score_file_path, &info) == 0 ? info.st_ino : 0;
  }
};

TEST_F(ScoreInPlace, TheListComesOutAsAReplacementWouldMakeIt) {
  struct case_ {
    std::string before;
    int32_t points;
    const char* after;
  };
  // clang-format off
  const case_ cases[] = {
      {"", 700, "700 Hero kobold; "},
      {list_of({{500, "A"}, {300, "B"}}), 900, "900 Hero kobold; 500 A Orc; 300 B Orc; "},
      {list_of({{500, "A"}, {300, "B"}}), 400, "500 A Orc; 400 Hero kobold; 300 B Orc; "},
      {list_of({{500, "A"}, {300, "B"}}), 100, "500 A Orc; 300 B Orc; 100 Hero kobold; "},
      // The character's own saved entry below is overwritten, not kept.
      {list_of({{500, "A"}, {300, "B"}}) + encode_score_entry(ours_saved(200)) + list_of({{100, "C"}}).substr(3),
       400, "500 A Orc; 400 Hero kobold; 300 B Orc; 100 C Orc; "},
  };
  // clang-format on
  for (const case_& c : cases) {
    dir.write("scores", c.before);
    const ino_t was = inode();
    // The next attempt to create a file fails, which forces the in-place way. It is armed again
    // for each case.
    fail_file_operation(file_operation::create, 1);
    finish_with(c.points, "a kobold");
    EXPECT_EQ(describe(file_entries()), c.after) << c.points;
    EXPECT_EQ(inode(), was) << "changed in place";
  }
}

TEST_F(ScoreInPlace, AnUpdateCutShortAtAnyWriteLosesNoEntryAndTheNextGameTidiesUp) {
  const std::string before = list_of({{5000, "A"}, {4000, "B"}, {3000, "C"}, {2000, "D"}, {1000, "E"}});
  // Hero's 3500 moves C, D and E down one place: four writes, the last one
  // Hero's own. Failing write n stands for a game killed after n - 1.
  for (int n = 1; n <= 4; ++n) {
    dir.write("scores", before);
    fail_file_operation(file_operation::create, 1);
    // To lose nothing the entries must move from the bottom up: E to a new sixth place, D to E's,
    // C to D's, then Hero to C's. A stop at write 1 leaves the list as it was, at 2 it leaves E
    // twice, at 3 D twice and at 4 C twice.
    fail_file_operation(file_operation::write, n);
    headless_set_keys(" ");  // the failure is shown and acknowledged
    finish_with(3500, "a kobold");
    EXPECT_EQ(std::string(term.message_history[term.message_history_index]).substr(0, 25), "Error opening score file ") << n;
    // Switched off before the next game, whose own writes must go through.
    fail_file_operation(file_operation::write, 0);
    std::map<std::string, int> seen;
    for (const listed& e : file_entries()) ++seen[e.name];
    int twice = 0;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      EXPECT_GE(seen[name], 1) << "lost " << name << " at write " << n;
      if (seen[name] == 2) ++twice;
    }
    // Hero's entry is written last, so whichever write fails, he is not in the list.
    EXPECT_EQ(seen["Hero"], 0) << n;
    // A moved entry is copied before its old place is reused, so one stop leaves at most one entry
    // doubled.
    EXPECT_LE(twice, 1) << n;

    // The next game, changing the list in place too, leaves no repeat.
    set_text_field(player.record.name, PLAYER_NAME_SIZE, "Zed");
    fail_file_operation(file_operation::create, 1);
    finish_with(100, "a kobold");
    EXPECT_EQ(describe(file_entries()), "5000 A Orc; 4000 B Orc; 3000 C Orc; 2000 D Orc; 1000 E Orc; 100 Zed kobold; ")
        << n;
    // The next round counts on the name Hero again.
    set_text_field(player.record.name, PLAYER_NAME_SIZE, "Hero");
  }
}

TEST_F(ScoreInPlace, ARepeatLeftByAKilledGameGoesAtTheNextReplacementToo) {
  // Dropping the three version bytes leaves a bare entry, which is appended twice: two identical
  // neighbours, as a killed in-place update leaves them.
  const std::string c = list_of({{3000, "C"}}).substr(3);
  dir.write("scores", list_of({{5000, "A"}}) + c + c);
  // File creation is not made to fail here, so this update goes through a replacement file, which
  // must drop the repeat too.
  finish_with(100, "a kobold");
  EXPECT_EQ(describe(file_entries()), "5000 A Orc; 3000 C Orc; 100 Hero kobold; ");
}

}  // namespace
