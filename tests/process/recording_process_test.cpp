// Recordings through the real binary: a recorded game replays headless to
// the screens and files of the recorded run, in a scratch directory of its
// own; a killed game leaves a recording that replays up to its last key;
// bad recordings are refused before anything is played.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/town_path.h"

namespace {

// A new Human Warrior with the default name, in the town.
const std::string NEW_CHARACTER = " am\x1b" "a\r ";
// The same after a -w start, whose wizard question comes first.
const std::string NEW_WIZARD = " yam\x1b" "a\r ";
constexpr std::size_t SCREEN_TEXT_BYTES = 25 * 81;

// Keys a wandering player might press: moves, runs, rest, search, looks at
// the pack and the map, and the odd prompt answered or escaped.
std::string wandering_keys(unsigned seed, std::size_t count) {
  static const std::string alphabet = "hjklyubnhjklyubnHJKLYUBN...sssiiCR\x1b\x1b\x1b \r yn<>";
  std::mt19937 generator(seed);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(alphabet[pick(generator)]);
  return keys;
}

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    played.write("scores", "");
    played.write("QUARN.CNF", "KEYBOARD ROGUE\n");
  }
  process_result record(const std::string& name, const std::string& keys, const std::vector<std::string>& args = {}) {
    return run_quarn(played, args,
                     {{"QUARN_RECORD", played.path() + "/" + name}, {"QUARN_SCREENS", played.path() + "/" + name + ".screens"}},
                     keys);
  }
  // Replays into watched/<name>/, with the screens in watched/<name>.screens.
  process_result replay(const std::string& name, const std::string& recording_path) {
    return run_quarn(watched, {},
                     {{"QUARN_REPLAY", recording_path},
                      {"QUARN_REPLAY_DIR", watched.path() + "/" + name},
                      {"QUARN_SCREENS", watched.path() + "/" + name + ".screens"}});
  }
  // A file of the played directory as the replay rebuilt it.
  std::string replayed_file(const std::string& name, const std::string& file) {
    return watched.read(name + played.path() + "/" + file);
  }

  scratch_dir played;
  scratch_dir watched;
};

TEST_F(Recording, ALongGameReplaysToTheSameScreensAndSave) {
  const process_result played_run = record("long.rec", NEW_CHARACTER + wandering_keys(2026, 4000));
  ASSERT_EQ(played_run.status, 0) << played_run.err;
  const std::string screens = played.read("long.rec.screens");
  ASSERT_GT(screens.size(), 100 * SCREEN_TEXT_BYTES) << "the game took too few keys to tell anything";
  ASSERT_TRUE(played.exists("QUARN.SAV"));

  const std::string save_before = played.read("QUARN.SAV");
  const process_result replay_run = replay("long", played.path() + "/long.rec");
  ASSERT_EQ(replay_run.status, 0) << replay_run.err;
  EXPECT_NE(replay_run.err.find("The replay of " + played.path() + "/long.rec ended"), std::string::npos)
      << replay_run.err;
  const std::string replayed = watched.read("long.screens");
  ASSERT_EQ(replayed.size(), screens.size());
  for (std::size_t at = 0; at < screens.size(); at += SCREEN_TEXT_BYTES)
    ASSERT_EQ(replayed.substr(at, SCREEN_TEXT_BYTES), screens.substr(at, SCREEN_TEXT_BYTES))
        << "screen " << at / SCREEN_TEXT_BYTES;
  EXPECT_EQ(replayed_file("long", "QUARN.SAV"), save_before);
  EXPECT_EQ(replayed_file("long", "scores"), played.read("scores"));
  // The player's own files are as the played game left them.
  EXPECT_EQ(played.read("QUARN.SAV"), save_before);
}

// The first screen of a run that shows the town.
std::vector<std::string> first_town_screen(const std::string& screens) {
  for (std::size_t at = 0; at + SCREEN_TEXT_BYTES <= screens.size(); at += SCREEN_TEXT_BYTES) {
    const std::string screen = screens.substr(at, SCREEN_TEXT_BYTES);
    if (screen.find("Town level") == std::string::npos || screen.find('@') == std::string::npos) continue;
    std::vector<std::string> rows;
    for (std::size_t line = 0; line < 25; ++line) rows.push_back(screen.substr(line * 81, 80));
    return rows;
  }
  return {};
}

TEST_F(Recording, ARestoredGameWithAShopVisitAndADeathReplays) {
  ASSERT_EQ(record("first.rec", NEW_WIZARD + "\x18", {"-w7"}).status, 0);
  ASSERT_TRUE(played.exists("QUARN.SAV"));
  const std::string to_shop = keys_to_nearest_shop(first_town_screen(played.read("first.rec.screens")));
  ASSERT_FALSE(to_shop.empty());
  // The second run restores, walks into the nearest shop, leaves it and
  // quits: the tombstone.
  const process_result second = record("second.rec", " y\x1b" + to_shop + "\x1bQy\x1b\x1b\x1b\x1b", {"-w7"});
  ASSERT_EQ(second.status, 0) << second.err;
  const std::string screens = played.read("second.rec.screens");
  ASSERT_NE(screens.find("<f>ile character description."), std::string::npos);
  ASSERT_NE(screens.find("ESC) Exit from Building."), std::string::npos);
  ASSERT_NE(screens.find("RIP"), std::string::npos);
  // A wizard's game is not scored, so the list stays as it was.
  const std::string scores = played.read("scores");

  played.write("QUARN.SAV", "the replay must not read this");
  const process_result replay_run = replay("second", played.path() + "/second.rec");
  ASSERT_EQ(replay_run.status, 0) << replay_run.err;
  EXPECT_EQ(watched.read("second.screens"), screens);
  EXPECT_EQ(replayed_file("second", "scores"), scores);
  EXPECT_EQ(played.read("QUARN.SAV"), "the replay must not read this");
}

// A game that records while it waits on a pipe for more keys.
const std::map<std::string, std::string> KILLED_GAME = {{"QUARN_RECORD", "killed.rec"}, {"QUARN_SCREENS", "killed.screens"}};

TEST_F(Recording, AKilledGameReplaysUpToItsLastKey) {
  std::string killed_screens;
  {
    piped_game game(played, NEW_WIZARD + wandering_keys(11, 300), {"-w11"}, KILLED_GAME);
    ASSERT_TRUE(game.wait_until_keys_taken());
    game.signal(SIGKILL);
    EXPECT_EQ(game.finish(), 128 + SIGKILL);
    killed_screens = played.read("killed.screens");
  }
  ASSERT_GT(killed_screens.size(), 100 * SCREEN_TEXT_BYTES);
  const process_result replay_run = replay("killed", played.path() + "/killed.rec");
  ASSERT_EQ(replay_run.status, 0) << replay_run.err;
  // After the last key the replay meets the end of input (and saves), so
  // its screens go on where the killed game's stop.
  const std::string replayed = watched.read("killed.screens");
  ASSERT_GE(replayed.size(), killed_screens.size());
  EXPECT_EQ(replayed.substr(0, killed_screens.size()), killed_screens);
}

TEST_F(Recording, AnInternalFaultNamesTheRecording) {
  piped_game game(played, NEW_CHARACTER, {}, KILLED_GAME);
  ASSERT_TRUE(game.wait_until_keys_taken());
  game.signal(SIGSEGV);
  EXPECT_EQ(game.finish(), 128 + SIGSEGV);
  EXPECT_NE(played.read(".stderr").find("The recording of this game is in " + played.path() +
                                        "/killed.rec: please attach it to your report."),
            std::string::npos)
      << played.read(".stderr");
}

TEST_F(Recording, TheConfigurationCanAskForARecording) {
  played.write("QUARN.CNF", "KEYBOARD ROGUE\nRECORD kept.rec\n");
  ASSERT_EQ(run_quarn(played, {}, {}, NEW_CHARACTER + "jjj\x18").status, 0);
  ASSERT_TRUE(played.exists("kept.rec"));
  const std::string save = played.read("QUARN.SAV");
  const process_result replay_run = replay("kept", played.path() + "/kept.rec");
  ASSERT_EQ(replay_run.status, 0) << replay_run.err;
  EXPECT_EQ(replayed_file("kept", "QUARN.SAV"), save);
}

uint32_t crc32_of(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

TEST_F(Recording, BadRecordingsAreRefusedBeforeAnythingIsPlayed) {
  ASSERT_EQ(record("good.rec", NEW_CHARACTER + "jjj\x18").status, 0);
  const std::string good = played.read("good.rec");
  // Another game version, with a header that is otherwise sound: the
  // version text "5.3.1" follows the magic and the format byte.
  std::string other_version = good;
  ASSERT_EQ(other_version.substr(10, 5), "5.3.1");
  other_version[14] = '0';
  const std::size_t header_end = other_version.find("QUARN.CNF") - 2 - 4;
  const uint32_t crc = crc32_of(other_version.substr(0, header_end));
  for (int i = 0; i < 4; ++i) other_version[header_end + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);

  std::string damaged = good;
  damaged[damaged.size() / 2] ^= 0x10;
  struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"other_version.rec", other_version, "it was made by version 5.3.0 of the game, and this is version 5.3.1"},
      {"damaged.rec", damaged, "it is damaged at byte"},
      {"format.rec", "QUARNREC\x01", "it is in another recording format (1, this game reads 2)"},
      {"keys.rec", NEW_CHARACTER, "it is not a recording of this game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    watched.write(c.name, c.bytes);
    const process_result r = replay(c.name, watched.path() + "/" + c.name);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("QUARN: the recording " + watched.path() + "/" + c.name + " cannot be replayed: " +
                         c.reason),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(watched.exists(std::string(c.name) + ".screens"));
  }
}

// One event line of an asciicast: [seconds, "o", "text"], the text's JSON
// escapes undone (the game's text here is plain ASCII).
bool parse_cast_event(const std::string& line, double& seconds, std::string& text) {
  const std::size_t comma = line.find(", \"o\", \"");
  if (line.size() < 2 || line[0] != '[' || comma == std::string::npos || line.substr(line.size() - 2) != "\"]")
    return false;
  seconds = std::stod(line.substr(1, comma - 1));
  text.clear();
  for (std::size_t i = comma + 8; i + 2 < line.size(); ++i) {
    if (line[i] != '\\') {
      text.push_back(line[i]);
      continue;
    }
    if (line[++i] == 'u') {
      text.push_back(static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16)));
      i += 4;
    } else {
      text.push_back(line[i]);
    }
  }
  return true;
}

// A frame of a cast as the screen it draws: each cell's character and the
// SGR parameters in force where it is written ("" where plain), the pens
// sent (and those that change nothing), and every other control sequence.
struct cast_screen {
  std::vector<std::string> text;
  std::vector<std::vector<std::string>> pens;
  int pens_sent = 0;
  int unchanged_pens = 0;
  std::string pen_at_end;
  std::vector<std::string> controls;
};

cast_screen draw_cast_frame(const std::string& frame) {
  cast_screen screen;
  screen.text.assign(1, "");
  screen.pens.assign(1, {});
  std::string pen;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (frame[i] == '\x1b' && i + 1 < frame.size() && frame[i + 1] == '[') {
      const std::size_t last = frame.find_first_of("ABCDHJKm", i + 2);
      if (last == std::string::npos) break;
      const std::string sequence = frame.substr(i, last + 1 - i);
      if (frame[last] == 'm') {
        std::string next = sequence.substr(2, sequence.size() - 3);
        if (next == "0") next.clear();
        ++screen.pens_sent;
        if (next == pen) ++screen.unchanged_pens;
        pen = next;
      } else {
        screen.controls.push_back(sequence);
      }
      i = last;
    } else if (frame.compare(i, 2, "\r\n") == 0) {
      screen.text.emplace_back();
      screen.pens.emplace_back();
      ++i;
    } else if ((static_cast<unsigned char>(frame[i]) & 0xC0) != 0x80) {
      screen.text.back().push_back(frame[i]);
      screen.pens.back().push_back(pen);
    }
  }
  screen.pen_at_end = pen;
  return screen;
}

class Cast : public Recording {
 protected:
  // Records the keys and turns the recording into a cast: its frames' texts.
  std::vector<std::string> record_and_convert(const std::string& keys, const std::vector<std::string>& args = {}) {
    if (record("cast.rec", keys, args).status != 0) return {};
    const std::string command = "QUARN_BINARY=" + std::string(QUARN_BINARY) + " sh " + QUARN_SOURCE_DIR +
                                "/tools/cast " + played.path() + "/cast.rec " + watched.path() +
                                "/game.cast >/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::istringstream cast(watched.read("game.cast"));
    std::string line;
    std::getline(cast, line);
    EXPECT_EQ(line.rfind("{\"version\": 2, \"width\": 80, \"height\": 25", 0), 0u) << line;
    std::vector<std::string> frames;
    double last_time = 0;
    while (std::getline(cast, line)) {
      double seconds = 0;
      std::string text;
      EXPECT_TRUE(parse_cast_event(line, seconds, text)) << line.substr(0, 80);
      EXPECT_GE(seconds, last_time);
      last_time = seconds;
      frames.push_back(text);
    }
    return frames;
  }
};

TEST_F(Cast, TheConverterMakesACastOfTheRecordedScreens) {
  const std::vector<std::string> frames = record_and_convert(NEW_CHARACTER + "jjll\x18");
  ASSERT_GT(frames.size(), 1u);
  // The last frame is the last screen the played game waited on: the home
  // and cursor moves around it, its rows joined by CR LF.
  const std::string screens = played.read("cast.rec.screens");
  const std::string last_screen = screens.substr(screens.size() - SCREEN_TEXT_BYTES);
  std::string rows;
  for (std::size_t r = 0; r < 25; ++r) rows += last_screen.substr(r * 81, 80) + (r < 24 ? "\r\n" : "");
  const std::string& last_text = frames.back();
  EXPECT_EQ(last_text.substr(0, 3), "\x1b[H");
  EXPECT_EQ(last_text.substr(3, rows.size()), rows);
  // Without colour a frame sends no pen at all: only the clear, the home
  // and the cursor move.
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const cast_screen screen = draw_cast_frame(frames[f]);
    EXPECT_EQ(screen.pens_sent, 0) << "frame " << f;
    ASSERT_GE(screen.controls.size(), 2u) << "frame " << f;
    std::vector<std::string> controls = {"\x1b[H", screen.controls.back()};
    if (f == 0) controls.insert(controls.begin(), "\x1b[2J");
    EXPECT_EQ(screen.controls, controls) << "frame " << f;
    EXPECT_EQ(screen.controls.back().back(), 'H') << "frame " << f;
  }
}

// With colour on, each cell goes out in its map colour: the permanent walls
// of the town grey (244 of the 256), the player, the shop entrances and the
// stairs bold, lit floor and the status column plain. A pen goes out only
// where the colour changes, and every frame ends plain.
TEST_F(Cast, AColouredGameCastsItsColours) {
  played.write("QUARN.CNF", "KEYBOARD ROGUE\nCOLOR\n");
  // A seeded town, where the player starts on open floor and no townsperson
  // stands on an entrance, so every bold cell of the count is in sight.
  const std::vector<std::string> frames = record_and_convert(NEW_WIZARD + "jjll\x18", {"-w7"});
  const std::vector<std::string> town = first_town_screen(played.read("cast.rec.screens"));
  ASSERT_FALSE(town.empty());
  std::size_t coloured_frames = 0;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const cast_screen screen = draw_cast_frame(frames[f]);
    EXPECT_EQ(screen.unchanged_pens, 0) << "frame " << f;
    EXPECT_EQ(screen.pen_at_end, "") << "frame " << f;
    if (screen.text != town) continue;
    ++coloured_frames;
    std::size_t walls = 0, bold = 0, plain = 0;
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 80; ++c) {
        const char ch = screen.text[r][c];
        const std::string& pen = screen.pens[r][c];
        SCOPED_TRACE("frame " + std::to_string(f) + " row " + std::to_string(r) + " column " + std::to_string(c));
        const bool on_map = r >= 1 && r <= 22 && c >= 13;
        if (on_map && ch == '#') {
          EXPECT_EQ(pen, "0;38;5;244");
          ++walls;
        } else if (on_map && (ch == '@' || ch == '>' || (ch >= '1' && ch <= '6'))) {
          EXPECT_EQ(pen, "0;1");
          ++bold;
        } else if (!on_map || ch == '.' || ch == ' ') {
          EXPECT_EQ(pen, "");
          ++plain;
        }
      }
    }
    // The town's border alone is 2 * 66 + 2 * 20 walls; six shops and the
    // stair and the player.
    EXPECT_GT(walls, 172u);
    EXPECT_EQ(bold, 8u);
    EXPECT_GT(plain, 0u);
  }
  EXPECT_GT(coloured_frames, 0u);
}

}  // namespace
