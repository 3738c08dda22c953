#include "platform/key_sequences.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The keypad's PC scan codes.
constexpr int HOME = 0x47, UP = 0x48, PGUP = 0x49, GREY_MINUS = 0x4A, LEFT = 0x4B, CENTRE = 0x4C,
              RIGHT = 0x4D, GREY_PLUS = 0x4E, END = 0x4F, DOWN = 0x50, PGDN = 0x51, INS = 0x52,
              DEL = 0x53;
constexpr int pad(int scan) { return CONSOLE_EXTENDED | scan; }
constexpr int shift(int scan) { return CONSOLE_EXTENDED | CONSOLE_SHIFTED | scan; }

// Feeds the bytes; a '|' in the text stands for the escape delay passing.
std::vector<int> decode(const std::string& text) {
  key_decoder decoder;
  std::vector<int> keys;
  for (char c : text) {
    if (c == '|')
      decoder.expire();
    else
      decoder.feed(static_cast<uint8_t>(c));
    for (int key; decoder.next_key(key);) keys.push_back(key);
  }
  return keys;
}

struct sequence_case {
  const char* terminal;
  const char* bytes;
  int key;
};

// clang-format off
// What each terminal family sends, from its description and its keypad.
const sequence_case family_cases[] = {
    {"xterm cursor, normal",        "\x1b[A",     pad(UP)},
    {"xterm cursor, normal",        "\x1b[D",     pad(LEFT)},
    {"xterm cursor, application",   "\x1bOB",     pad(DOWN)},
    {"xterm cursor, application",   "\x1bOC",     pad(RIGHT)},
    {"xterm Home, normal",          "\x1b[H",     pad(HOME)},
    {"xterm End, application",      "\x1bOF",     pad(END)},
    {"xterm keypad 5",              "\x1b[E",     pad(CENTRE)},
    {"xterm keypad 5, application", "\x1bOE",     pad(CENTRE)},
    {"xterm PgUp",                  "\x1b[5~",    pad(PGUP)},
    {"xterm PgDn",                  "\x1b[6~",    pad(PGDN)},
    {"xterm Ins",                   "\x1b[2~",    pad(INS)},
    {"xterm Del",                   "\x1b[3~",    pad(DEL)},
    {"xterm Shift-Up",              "\x1b[1;2A",  shift(UP)},
    {"xterm Shift-Home",            "\x1b[1;2H",  shift(HOME)},
    {"xterm Shift-PgDn",            "\x1b[6;2~",  shift(PGDN)},
    {"application keypad 0",        "\x1bOp",     pad(INS)},
    {"application keypad 1",        "\x1bOq",     pad(END)},
    {"application keypad 2",        "\x1bOr",     pad(DOWN)},
    {"application keypad 3",        "\x1bOs",     pad(PGDN)},
    {"application keypad 4",        "\x1bOt",     pad(LEFT)},
    {"application keypad 5",        "\x1bOu",     pad(CENTRE)},
    {"application keypad 6",        "\x1bOv",     pad(RIGHT)},
    {"application keypad 7",        "\x1bOw",     pad(HOME)},
    {"application keypad 8",        "\x1bOx",     pad(UP)},
    {"application keypad 9",        "\x1bOy",     pad(PGUP)},
    {"application keypad .",        "\x1bOn",     pad(DEL)},
    {"application keypad ,",        "\x1bOl",     pad(DEL)},
    {"application keypad +",        "\x1bOk",     pad(GREY_PLUS)},
    {"application keypad -",        "\x1bOm",     pad(GREY_MINUS)},
    {"application keypad Enter",    "\x1bOM",     13},
    {"application keypad *",        "\x1bOj",     '*'},
    {"application keypad /",        "\x1bOo",     '/'},
    {"rxvt Home",                   "\x1b[7~",    pad(HOME)},
    {"rxvt End",                    "\x1b[8~",    pad(END)},
    {"rxvt Shift-Up",               "\x1b[a",     shift(UP)},
    {"rxvt Shift-Left",             "\x1b[d",     shift(LEFT)},
    {"rxvt Shift-Home",             "\x1b[7$",    shift(HOME)},
    {"rxvt Shift-PgUp",             "\x1b[5$",    shift(PGUP)},
    {"rxvt Shift-End",              "\x1b[8$",    shift(END)},
    {"screen, tmux, linux Home",    "\x1b[1~",    pad(HOME)},
    {"screen, tmux, linux End",     "\x1b[4~",    pad(END)},
    {"linux keypad 5",              "\x1b[G",     pad(CENTRE)},
};
// clang-format on

TEST(KeySequences, EachFamilysSequenceIsItsKey) {
  for (const sequence_case& c : family_cases) {
    EXPECT_EQ(key_for_sequence(c.bytes), c.key) << c.terminal;
    EXPECT_EQ(decode(c.bytes), std::vector<int>{c.key}) << c.terminal;
  }
}

TEST(KeySequences, TheTableHasEachSequenceOnceAndDecodesEveryRow) {
  std::set<std::string> seen;
  for (const key_sequence& known : known_key_sequences()) {
    EXPECT_TRUE(seen.insert(known.bytes).second) << "twice: " << known.bytes + 1;
    EXPECT_NE(known.key, KEY_IGNORED) << known.bytes + 1;
    EXPECT_EQ(decode(known.bytes), std::vector<int>{known.key}) << known.bytes + 1;
  }
}

TEST(KeySequences, KeysWithNoMeaningAreSwallowedWhole) {
  const char* ignored[] = {
      "\x1b[1;3B",  // Alt-Down, which once read as a step up and right
      "\x1b[1;5A",  // Ctrl-Up
      "\x1b[5;3~",  // Alt-PgUp
      "\x1bOa",     // rxvt's Ctrl-Up
      "\x1b[7^",    // rxvt's Ctrl-Home
      "\x1b[99z",   // nobody's
      "\x1b[[A",    // the Linux console's F1
      "\x1bOP",     // F1
      "\x1b[15~",   // F5
      "\x1b[Z",     // back tab
  };
  for (const char* bytes : ignored) {
    EXPECT_EQ(key_for_sequence(bytes), KEY_IGNORED) << bytes + 1;
    // Nothing of it arrives: the key typed after it is the only one.
    EXPECT_EQ(decode(std::string(bytes) + "j"), std::vector<int>{'j'}) << bytes + 1;
  }
}

TEST(KeySequences, EscapeAloneAndEscapeWithAnotherKey) {
  struct escape_case {
    const char* bytes;
    std::vector<int> keys;
  };
  // clang-format off
  const escape_case cases[] = {
      {"\x1b", {}},                               // still waiting for what follows
      {"\x1b|", {27}},                            // the delay passed: the Escape key
      {"\x1b" "C", {27, 'C'}},                    // typed together: two keys, in order
      {"\x1b\x1b[A", {27, pad(UP)}},              // Escape, then a cursor key
      {"\x1b|\x1b|", {27, 27}},
      {"\x1b[|j", {'j'}},                         // a sequence cut short is dropped
      {"\x1bO|k", {'k'}},
      {"\x1b[1\x03", {3}},                        // Ctrl-C inside a sequence still counts
      {"\x1b[1\x1b[B", {pad(DOWN)}},              // a new ESC starts over
      {"q\x1b[Bq", {'q', pad(DOWN), 'q'}},
  };
  // clang-format on
  for (const escape_case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
}

TEST(KeySequences, ASequenceInPiecesIsOneKeyWhenItIsWhole) {
  key_decoder decoder;
  const std::string bytes = "\x1b[1;2B";
  int key = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    decoder.feed(static_cast<uint8_t>(bytes[i]));
    EXPECT_TRUE(decoder.in_sequence()) << i;
    EXPECT_FALSE(decoder.next_key(key)) << i;
  }
  decoder.feed(static_cast<uint8_t>(bytes.back()));
  EXPECT_FALSE(decoder.in_sequence());
  ASSERT_TRUE(decoder.next_key(key));
  EXPECT_EQ(key, shift(DOWN));
  EXPECT_FALSE(decoder.next_key(key));
}

TEST(KeySequences, AnOverlongSequenceIsDroppedAndDecodingGoesOn) {
  EXPECT_EQ(decode("\x1b[" + std::string(40, '1') + "A" + "\x1bOx"), std::vector<int>{pad(UP)});
  // Bytes above 127 (a UTF-8 character) are plain keys, as typed.
  EXPECT_EQ(decode("\xc3\xa9"), (std::vector<int>{0xc3, 0xa9}));
}

}  // namespace

namespace {

TEST(KeySequences, ASequenceOutsideTheTableIsLookedUpAndTheTableComesFirst) {
  key_decoder decoder;
  // A terminal whose description names one more key, F13, and calls the
  // keypad's 8 something else.
  decoder.set_lookup([](std::string_view bytes) {
    if (bytes == "\x1b[25~") return int{'F'};
    return bytes == "\x1bOx" ? int{'X'} : KEY_IGNORED;
  });
  std::vector<int> keys;
  for (char c : std::string("\x1b[25~\x1b[26~\x1bOx")) {
    decoder.feed(static_cast<uint8_t>(c));
    for (int key; decoder.next_key(key);) keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<int>{'F', pad(UP)}));
}

}  // namespace
