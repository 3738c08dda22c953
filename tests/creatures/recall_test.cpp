/*
 * Checks the text that recall_creature shows for a creature kind, and the line breaking done by
 * recall_write. The cases write what is remembered straight into the global recall.memory, set the
 * player's level and wizard mode, queue keys on the headless terminal and read the screen back row
 * by row. Keys have to be queued before the call, because the text ends in a pause that waits for
 * one. Wizard mode shows full knowledge without a lasting change to the stored memory, which is
 * checked both after the call and at the moment the key is read.
 */
#include "creatures/recall.h"

#include <cstring>
#include <string>
#include <vector>

#include "creatures/memory.h"
#include "data/creatures.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "support/game_test.h"

namespace {

// Row numbers in creature_table, which index recall.memory as well; a row inserted ahead of one of
// them would make it name another creature.
constexpr int URCHIN = 0;
constexpr int IDIOT = 1;
constexpr int KOBOLD = 16;
constexpr int BLACK_BAT = 100;
constexpr int MATURE_MULTI_HUED = 261;
constexpr int ANCIENT_MULTI_HUED = 276;  // level 40
constexpr int BALROG = 278;              // level 100, wins the game

// The paragraph as the screen shows it: whole words, at most 79 characters
// a row, the blank at a break dropped.
std::vector<std::string> wrapped(const std::string& text) {
  std::vector<std::string> rows;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the blank before the word: a line of 70 takes a word of 8, since 70 + 1 + 8 = 79,
    // but not one of 9. A word longer than 79 would stay whole here, so the paragraphs must not
    // hold one.
    if (!line.empty() && line.size() + 1 + word.size() > 79) {
      rows.push_back(line);
      line.clear();
    } else if (!line.empty()) {
      line += ' ';
    }
    line += word;
    // Steps over the blank. After the last word end is text.size(), so at passes the end and the
    // loop stops.
    at = end + 1;
  }
  rows.push_back(line);
  return rows;
}

// The paragraph is wrapped by itself because it starts on the row below the heading, and the pause
// prompt takes a row of its own after it.
std::vector<std::string> expected(const std::string& name, const std::string& paragraph) {
  std::vector<std::string> rows{"The " + name + ":"};
  for (const std::string& r : wrapped(paragraph)) rows.push_back(r);
  rows.push_back("--pause--");
  return rows;
}

class RecallTest : public GameTest {
 protected:
  // Rows 0 to recall.row are read inclusive, since the row where writing stopped holds the pause
  // prompt. The :: is needed because this method hides the global of the same name. The single
  // blank queued answers the pause and must come back as the key.
  std::vector<std::string> recall(int kind) {
    headless_set_keys(" ");
    blank_screen();
    const int key = recall_creature(kind);
    EXPECT_EQ(key, ' ');
    std::vector<std::string> rows;
    for (int r = 0; r <= ::recall.row; ++r) rows.push_back(row(r));
    return rows;
  }
  // The whole text on one line, for the checks of one sentence.
  std::string recall_text(int kind) {
    // The blank added after each row stands for the one dropped at a line break, so a sentence is
    // found wherever it was wrapped.
    std::string text;
    for (const std::string& r : recall(kind)) text += r + " ";
    return text;
  }
};

struct memory_case {
  const char* what;
  int kind;
  bool wizard;
  int16_t player_level;
  monster_memory_record memory;
  const char* name;
  const char* paragraph;
};

// Whole screens are compared, so the heading, the line breaks and the pause count too. A kill is
// worth its experience times the creature's level over the player's: 55000 * 100 / 18 gives the
// Balrog's 305555.56. The dragon's memory holds 7 in its low spell bits while the text says 1 time
// in 5, so the number printed is not the one remembered.
TEST_F(RecallTest, KindsAndWhatIsKnownOfThemMakeTheTextWordForWord) {
  // clang-format off
  const memory_case cases[] = {
      {"never met", BLACK_BAT, false, 1, {}, "Giant Black Bat",
       "No known battles to the death are recalled. Nothing is known about its attack."},
      {"never met, from the town", URCHIN, false, 1, {}, "Filthy Street Urchin",
       "No known battles to the death are recalled. It lives in the town. Nothing is known about its attack."},
      {"two kills, its gait and an attack", KOBOLD, false, 3,
       {MOVE_NORMAL, 0, 2, 0, 0, 4, 0, {5, 0, 0, 0}}, "Kobold",
       "At least 2 of these creatures have been killed by contributors to your monster memory. It is normally "
       "found at depths of 50 feet, and moves at normal speed. A kill of this evil creature is worth 1.67 "
       "points for a 3rd level character. It is fairly observant of intruders, which it may notice from 100 "
       "feet. It can hit to attack."},
      {"a death, breaths and spells seen", MATURE_MULTI_HUED, false, 11,
       {0, BREATH_LIGHTNING | BREATH_GAS | BREATH_FIRE | SPELL_CONFUSE | SPELL_SCARE | 7, 0, 1, DEF_WARM_BLOODED,
        0, 0, {0, 0, 3, 0}},
       "Mature Multi-Hued Dragon",
       "1 of the contributors to your monster memory has been killed by this creature, and it is not ever known "
       "to have been defeated. It can breathe lightning, poison gases and fire, and is also magical, casting "
       "spells which confuse or terrify; 1 time in 5. It is warm blooded. It can bite to attack."},
      {"everything, by the wizard", IDIOT, true, 1, {}, "Blubbering Idiot",
       "At least 32767 of these creatures have been killed by contributors to your monster memory. It lives in "
       "the town, and moves a bit erratically at normal speed. A kill of this creature is worth 0.00 points "
       "for a 1st level character. It has an armor rating of 1 and a life rating of 1d2. It can open doors and "
       "pick up objects. It is susceptible to frost and fire. It is warm blooded. It is ever vigilant for "
       "intruders, which it may notice from 60 feet. It can drool."},
      {"everything about the last creature, by the wizard", BALROG, true, 18, {}, "Balrog",
       "At least 32767 of these creatures have been killed by contributors to your monster memory. It is "
       "normally found at depths of 2500 feet, and moves very quickly. A kill of this evil creature is worth "
       "305555.56 points for an 18th level character. It can breathe fire, and is also magical, casting spells "
       "which teleport its prey, cause serious wounds, paralyse its prey, induce blindness, summon the undead, "
       "slow its prey or drain mana; 1 time in 3. It has an armor rating of 125 and a maximized life rating of "
       "75d40. It can move invisibly, open doors, pass through walls, kill weaker creatures and pick up "
       "objects. It cannot be charmed or slept. It is ever vigilant for intruders, which it may notice from 400 "
       "feet. It may carry up to 16 objects or treasures. It can hit to shoot flames with damage 10d12, trample "
       "to attack with damage 8d12, and touch to absorb charges. Killing one of these wins the game!"},
  };
  // clang-format on
  for (const memory_case& c : cases) {
    SCOPED_TRACE(c.what);
    ::recall.memory[c.kind] = c.memory;
    // Set on every pass, so that a wizard case cannot lend its full knowledge to a case after it.
    player.wizard_mode = c.wizard;
    player.record.level = c.player_level;
    EXPECT_EQ(recall(c.kind), expected(c.name, c.paragraph));
    EXPECT_EQ(std::memcmp(&::recall.memory[c.kind], &c.memory, sizeof c.memory), 0) << "the memory changed";
  }
}

// The Kobold gives 5 points at level 1, so each row is 5 over the level, rounded to the nearest
// hundredth: 5 / 8 = 0.625 gives 0.63. The levels also pick the wording: exactly 1.00 takes the
// singular, 8, 11 and 18 take "an", and 11 and 12 end in "th" where 21 and 22 end in "st" and
// "nd".
TEST_F(RecallTest, AKillIsWorthItsPointsAndHundredthsForThePlayersLevel) {
  const struct {
    int16_t level;
    const char* words;
  // clang-format off
  } cases[] = {
      {1, "worth 5.00 points for a 1st level character."},
      {3, "worth 1.67 points for a 3rd level character."},
      {5, "worth 1.00 point for a 5th level character."},
      {8, "worth 0.63 points for an 8th level character."},
      {11, "worth 0.45 points for an 11th level character."},
      {12, "worth 0.42 points for a 12th level character."},
      {18, "worth 0.28 points for an 18th level character."},
      {21, "worth 0.24 points for a 21st level character."},
      {22, "worth 0.23 points for a 22nd level character."},
      {23, "worth 0.22 points for a 23rd level character."},
  };
  // clang-format on
  ::recall.memory[KOBOLD].kills = 1;
  for (const auto& c : cases) {
    player.record.level = c.level;
    const std::string text = recall_text(KOBOLD);
    EXPECT_NE(text.find(std::string("A kill of this evil creature is ") + c.words), std::string::npos)
        << "level " << c.level << ": " << text;
  }
}

// The kills needed fall as the creature's level rises: 77 for the level 0 urchin, 7 for the level
// 40 dragon. Both kinds are tried on either side of the threshold.
TEST_F(RecallTest, TheArmourShowsOnceEnoughAreKilled) {
  const struct {
    int kind;
    uint16_t kills;
    bool shown;
  // clang-format off
  } cases[] = {
      {URCHIN, 76, false}, {URCHIN, 77, true}, {ANCIENT_MULTI_HUED, 6, false}, {ANCIENT_MULTI_HUED, 7, true},
  };
  // clang-format on
  player.record.level = 10;
  for (const auto& c : cases) {
    ::recall.memory[c.kind].kills = c.kills;
    const bool shown = recall_text(c.kind).find(" It has an armor rating of ") != std::string::npos;
    EXPECT_EQ(shown, c.shown) << "kind " << c.kind << ", " << c.kills << " kills";
  }
}

TEST_F(RecallTest, WhatItCarriesByTheDropsSeen) {
  // The kobold drops objects or gold with a 60% chance.
  const struct {
    uint32_t seen;
    // The largest drop seen, kept in seen_moves from bit 26 up. One reads as "sometimes" with a
    // singular noun, two as "one or two", three as "up to 3".
    uint32_t most_dropped;
    const char* words;
  } cases[] = {
      {CARRY_GOLD, 1, " It may sometimes carry treasure. "},
      {CARRY_GOLD, 3, " It may carry up to 3 treasures. "},
      {CARRY_OBJECTS, 1, " It may sometimes carry an object. "},
      {CARRY_OBJECTS | CARRY_GOLD, 1, " It may sometimes carry an object or treasure. "},
      {CARRY_OBJECTS | CARRY_GOLD, 2, " It may carry one or two objects or treasures. "},
  };
  for (const auto& c : cases) {
    ::recall.memory[KOBOLD].seen_moves = c.seen | (c.most_dropped << 26);
    const std::string text = recall_text(KOBOLD);
    EXPECT_NE(text.find(c.words), std::string::npos) << c.words << " in: " << text;
  }
}

TEST_F(RecallTest, TheWizardsKnowledgeIsGoneBeforeTheKeyIsRead) {
  // Static because the key hook below is a lambda without captures and can reach only statics and
  // globals. It is assigned separately so that a repeated run starts from the same record.
  static monster_memory_record before;
  before = monster_memory_record{0, SPELL_SCARE | 2, 3, 1, DEF_EVIL, 7, 9, {1, 2, 0, 0}};
  ::recall.memory[BALROG] = before;
  player.wizard_mode = 1;
  game.character_ready = 1;  // at the end of input a game in play goes on with ESC
  static int checked;
  checked = 0;
  // Runs when the key is read, so it sees the memory while the text is still on the screen: the
  // real record has to be back by then, not just on return.
  headless_set_key_hook([] {
    EXPECT_EQ(std::memcmp(&::recall.memory[BALROG], &before, sizeof before), 0) << "overridden at the pause";
    ++checked;
  });
  const struct {
    const char* keys;
    int key;
  } cases[] = {{" ", ' '}, {"\x1b", KEY_ESCAPE}, {"", KEY_ESCAPE}};  // the last: the input has ended
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    headless_set_keys(c.keys);
    EXPECT_EQ(recall_creature(BALROG), c.key);
    EXPECT_EQ(std::memcmp(&::recall.memory[BALROG], &before, sizeof before), 0);
  }
  headless_set_key_hook(nullptr);
  // One call of the hook for each of the three cases; without this count a hook that never ran
  // would pass unnoticed.
  EXPECT_EQ(checked, 3);
}

// The steps build on each other, and wizard mode comes last because it makes even the urchin, of
// which nothing is remembered, count as known.
TEST_F(RecallTest, AnythingKnown) {
  EXPECT_FALSE(anything_known(KOBOLD));
  ::recall.memory[KOBOLD].wake_count = 5;  // wakefulness alone tells nothing
  EXPECT_FALSE(anything_known(KOBOLD));
  ::recall.memory[KOBOLD].attack_counts[3] = 1;
  EXPECT_TRUE(anything_known(KOBOLD));
  ::recall.memory[BLACK_BAT].deaths = 1;
  EXPECT_TRUE(anything_known(BLACK_BAT));
  player.wizard_mode = 1;
  EXPECT_TRUE(anything_known(URCHIN));
}

TEST_F(RecallTest, LinesBreakBetweenWordsOrHardAtTheScreenEdge) {
  const struct {
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      // 79 characters fill the row exactly.
      {std::string(79, 'a') + "\n", {std::string(79, 'a')}},
      // A word that would reach column 79 goes to the next row.
      {std::string(70, 'a') + " bbbbbbbbbb\n", {std::string(70, 'a'), "bbbbbbbbbb"}},
      {std::string(78, 'a') + " b\n", {std::string(78, 'a'), "b"}},
      // Nothing to break at: cut at the edge, the rest on the next row.
      {std::string(85, 'c') + "\n", {std::string(79, 'c'), std::string(6, 'c')}},
      {std::string(200, 'd') + "\n", {std::string(79, 'd'), std::string(79, 'd'), std::string(42, 'd')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(&c - &cases[0]));
    blank_screen();
    ::recall.row = 0;
    ::recall.length = 0;
    recall_write(c.text.c_str());
    std::vector<std::string> rows;
    // Stops short of recall.row, unlike the fixture's reader: the newline ending each text has
    // already moved on to the next, still empty row.
    for (int r = 0; r < ::recall.row; ++r) rows.push_back(row(r));
    EXPECT_EQ(rows, c.rows) << c.text;
    EXPECT_EQ(::recall.length, 0);
  }
}

}  // namespace
