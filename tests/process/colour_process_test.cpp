// The colour dump of a headless game: the town drawn with COLOR in the
// configuration, and without colour when the keyword is missing or NO_COLOR
// is set. The characters are the same every time.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace {

// The colour each character of the town screen is drawn in: the town's
// walls are permanent, its people are 'p', and the player, the entrances
// and the staircase are bold. The status column and the lines above and
// below the map are never coloured while hit points are full.
char town_colour(int row, int col, char ch) {
  if (row < 1 || row > 22 || col < 13) return '7';
  switch (ch) {
    case '#': return '8';
    case 'p': return 'c';
    case '@': case '>': case '1': case '2': case '3': case '4': case '5': case '6': return 'f';
    default: return '7';
  }
}

TEST(ColourProcess, TheTownInColourAndWithout) {
  const struct {
    const char* config;
    const char* no_colour;
    bool coloured;
  } cases[] = {
      {"COLOR\n", "", true},
      {"COLOR\n", "1", false},
      {"KEYBOARD ROGUE\n", "", false},
  };
  std::string first_text;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.config) + " NO_COLOR=" + c.no_colour);
    scratch_dir dir;
    dir.write("scores", "");
    dir.write("QUARN.CNF", c.config);
    // News, wizard question, a male Human warrior named Tester, then the
    // town, where the keys end.
    const process_result p = run_quarn(
        dir, {"-w7"},
        {{"QUARN_SCREEN", dir.path() + "/screen.txt"}, {"QUARN_SCREEN_COLOURS", dir.path() + "/colours.txt"},
         {"NO_COLOR", c.no_colour}},
        " yam\x1b" "aTester\r ");
    EXPECT_EQ(p.status, 0);
    const std::string text = dir.read("screen.txt");
    const std::string colours = dir.read("colours.txt");
    ASSERT_NE(text.find("Town level"), std::string::npos) << text;
    ASSERT_EQ(colours.size(), text.size());
    std::string expected = text;
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col) {
        const std::size_t at = static_cast<std::size_t>(row * 81 + col);
        expected[at] = c.coloured ? town_colour(row, col, text[at]) : '7';
      }
    EXPECT_EQ(colours, expected) << text;
    if (first_text.empty())
      first_text = text;
    else
      EXPECT_EQ(text, first_text);
  }
}

}  // namespace
