#include <cstring>
#include <string>
#include <vector>

#include "data/backgrounds.h"
#include "data/races.h"
#include "player/creation.h"
#include "player/player.h"
#include "support/game_test.h"
#include "world/random.h"

namespace {

int social_change(const background_record& e) { return e.social_bonus - BACKGROUND_SOCIAL_BIAS; }

std::vector<int> chart_entries(int chart) {
  std::vector<int> out;
  for (int i = 0; i < BACKGROUND_COUNT; ++i)
    if (background_table[i].chart == chart) out.push_back(i);
  return out;
}

using history_lines = char[HISTORY_LINES][HISTORY_LINE_SIZE];

// Checks that the lines hold the whole text, in order, broken only at
// spaces, each within the 60 columns of the field, and each broken where
// the next word would not fit.
void expect_sound_split(const std::string& text, const history_lines& lines) {
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  std::string rest = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  for (int i = 0; i < HISTORY_LINES; ++i) {
    std::string line = lines[i];
    ASSERT_LE(line.size(), 60u) << line;
    ASSERT_EQ(rest.compare(0, line.size(), line), 0) << "line " << i << ": " << line;
    if (i + 1 < HISTORY_LINES && !std::string(lines[i + 1]).empty()) {
      // More text followed, so this line was broken: the rest was longer
      // than 60 and the following word ends at or past column 60.
      ASSERT_GT(rest.size(), 60u);
      std::size_t word = rest.find_first_not_of(' ', line.size());
      std::size_t word_end = rest.find(' ', word);
      if (word_end == std::string::npos) word_end = rest.size();
      ASSERT_GE(word_end, 60u) << line;
    }
    rest = rest.substr(line.size());
    std::size_t next = rest.find_first_not_of(' ');
    rest = next == std::string::npos ? "" : rest.substr(next);
  }
  EXPECT_EQ(rest, "") << "text left over";
}

TEST(CreationBackgroundTable, ChartsAreConsecutiveRisingAndEndAt100) {
  int previous_chart = 0;
  for (int i = 0; i < BACKGROUND_COUNT; ++i) {
    const background_record& e = background_table[i];
    ASSERT_NE(e.text, nullptr);
    if (e.chart != previous_chart) {
      ASSERT_GT(e.chart, previous_chart) << "chart " << int{e.chart} << " is split, at entry " << i;
      if (i > 0) {
        EXPECT_EQ(background_table[i - 1].roll, 100) << "chart ending at entry " << i - 1;
      }
      previous_chart = e.chart;
    } else {
      EXPECT_GT(e.roll, background_table[i - 1].roll) << "entry " << i;
    }
    if (e.next_chart != 0) {
      EXPECT_FALSE(chart_entries(e.next_chart).empty()) << "entry " << i;
    }
  }
  EXPECT_EQ(background_table[BACKGROUND_COUNT - 1].roll, 100);
  for (int r = 0; r < RACE_COUNT; ++r) EXPECT_FALSE(chart_entries(3 * r + 1).empty()) << race_table[r].name;
}

TEST(CreationBackgroundTable, TellingEntries) {
  EXPECT_STREQ(background_table[0].text, "You are the illegitimate and unacknowledged child ");
  EXPECT_EQ(social_change(background_table[0]), -25);
  EXPECT_STREQ(background_table[4].text, "of a Serf.  ");
  EXPECT_EQ(social_change(background_table[10]), 90);
  EXPECT_EQ(social_change(background_table[55]), 100);
  EXPECT_STREQ(background_table[55].text, "King.  ");
  EXPECT_EQ(social_change(background_table[56]), -40);
  EXPECT_EQ(background_table[61].next_chart, 2);  // the adopted Half-Orc joins the human chain
  EXPECT_EQ(social_change(background_table[101]), 10);
  EXPECT_EQ(social_change(background_table[107]), 1);
  EXPECT_STREQ(background_table[99].text, "silver hair, and a fair complexion.");
  EXPECT_STREQ(background_table[127].text, "leprous skin.");
  EXPECT_EQ(background_table[127].chart, 66);
}

// Split cases worked out by hand.
TEST(CreationBackground, SplitsAtTheLastSpaceWithinSixty) {
  history_lines lines;
  // "of a Serf." would end at column 60, with its space past the first 60
  // characters: the line breaks before "Serf.". The last line is 60 long.
  split_background(
      "You are the illegitimate and unacknowledged child of a Serf.  You are the black sheep of the family.  "
      "You have dark brown eyes, straight black hair, and a dark complexion.",
      lines);
  EXPECT_STREQ(lines[0], "You are the illegitimate and unacknowledged child of a");
  EXPECT_STREQ(lines[1], "Serf.  You are the black sheep of the family.  You have");
  EXPECT_STREQ(lines[2], "dark brown eyes, straight black hair, and a dark complexion.");
  EXPECT_STREQ(lines[3], "");
  EXPECT_EQ(std::strlen(lines[2]), 60u);

  std::strcpy(lines[3], "left over");
  split_background("   short text.   ", lines);
  EXPECT_STREQ(lines[0], "short text.");
  EXPECT_STREQ(lines[1], "");
  EXPECT_STREQ(lines[3], "");

  split_background("", lines);
  for (const auto& line : lines) EXPECT_STREQ(line, "");

  // A piece without any space to break at is cut at the field's end.
  std::string unbroken(70, 'x');
  split_background(unbroken.c_str(), lines);
  EXPECT_EQ(std::string(lines[0]), std::string(60, 'x'));
  EXPECT_EQ(std::string(lines[1]), std::string(10, 'x'));
}

// Every chain of every race: the history never needs more than four lines,
// and the longest line is 60 characters, which the field holds whole.
TEST(CreationBackground, EveryChainFitsTheHistoryField) {
  std::size_t longest = 0;
  long chains = 0;
  history_lines lines;
  std::vector<std::pair<int, std::string>> stack;
  for (int r = 0; r < RACE_COUNT; ++r) stack.push_back({3 * r + 1, ""});
  while (!stack.empty()) {
    auto [chart, text] = stack.back();
    stack.pop_back();
    if (chart == 0) {
      ++chains;
      split_background(text.c_str(), lines);
      expect_sound_split(text, lines);
      if (::testing::Test::HasFatalFailure()) return;
      for (const auto& line : lines) longest = std::max(longest, std::strlen(line));
      continue;
    }
    for (int i : chart_entries(chart)) {
      stack.push_back({background_table[i].next_chart, text + background_table[i].text});
    }
  }
  EXPECT_GT(chains, 100000);
  EXPECT_EQ(longest, 60u);
}

// The draws of a background, in order: the social roll, then
// one percentile roll per chart, taking the first entry whose roll is at
// least the number drawn.
struct expected_background {
  std::string text;
  int social;
  int first_chart;
};

expected_background replay_background(int race) {
  expected_background out{"", random_upto(4), 0};
  int chart = 3 * race + 1;
  while (chart != 0) {
    int roll = random_upto(100);
    for (int i : chart_entries(chart)) {
      if (background_table[i].roll >= roll) {
        if (out.first_chart == 0) out.first_chart = chart;
        out.text += background_table[i].text;
        out.social += social_change(background_table[i]);
        chart = background_table[i].next_chart;
        break;
      }
    }
  }
  return out;
}

class CreationBackgroundRoll : public GameTest {};

TEST_F(CreationBackgroundRoll, FollowsTheRaceChainWithItsDraws) {
  bool clamped_high = false;
  bool clamped_low = false;
  for (int race = 0; race < RACE_COUNT; ++race) {
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
      rng_set_state(seed * 7919);
      expected_background expected = replay_background(race);
      uint32_t after = rng_get_state();

      rng_set_state(seed * 7919);
      player.record.race_index = static_cast<uint8_t>(race);
      roll_background();
      ASSERT_EQ(rng_get_state(), after) << "race " << race << " seed " << seed;

      history_lines lines;
      split_background(expected.text.c_str(), lines);
      for (int i = 0; i < HISTORY_LINES; ++i) ASSERT_STREQ(player.record.history[i], lines[i]);
      int social = expected.social > 100 ? 100 : (expected.social < 1 ? 1 : expected.social);
      ASSERT_EQ(player.record.social_class, social) << "race " << race << " seed " << seed;
      clamped_high |= expected.social > 100;
      clamped_low |= expected.social < 1;
    }
  }
  EXPECT_TRUE(clamped_high);
  EXPECT_TRUE(clamped_low);
}

// Runs of spaces made one, so that text broken across lines still matches.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out.push_back(c);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string whole_history() {
  std::string text;
  for (const auto& line : player.record.history) text += std::string(line) + " ";
  return squeezed(text);
}

bool has_text_of_chart(const std::string& text, int chart, bool at_start) {
  for (int i : chart_entries(chart)) {
    std::size_t at = text.find(squeezed(background_table[i].text));
    if (at != std::string::npos && (!at_start || at == 0)) return true;
  }
  return false;
}

TEST_F(CreationBackgroundRoll, HumanAndElfChainsStartWhereTheyShould) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    rng_set_state(seed);
    player.record.race_index = 0;
    roll_background();
    std::string human = whole_history();
    EXPECT_TRUE(has_text_of_chart(human, 1, true)) << human;
    EXPECT_TRUE(has_text_of_chart(human, 3, false)) << human;

    rng_set_state(seed);
    player.record.race_index = 2;
    roll_background();
    std::string elf = whole_history();
    EXPECT_TRUE(has_text_of_chart(elf, 7, true)) << elf;
    EXPECT_TRUE(has_text_of_chart(elf, 8, false)) << elf;
  }
}

}  // namespace
