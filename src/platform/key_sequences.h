// The escape sequences that terminals send for the cursor keys, the editing
// keys and the numeric keypad, and what each stands for in the game. Free of
// curses, so that every backend that gets raw bytes decodes them the same
// way: the curses backend teaches curses the ones a terminal description
// lacks, and a backend that has only bytes runs them through key_decoder.
//
// A key, as these routines give it, is what console_read_key returns: a
// plain byte (0..255), or CONSOLE_EXTENDED | PC scan code, with
// CONSOLE_SHIFTED added for the Shift forms. The keypad keys carry the scan
// codes 0x47 (Home) to 0x53 (Del), which the game translates through the
// keypad table of the key set in force.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console.h"

// The keys of the numeric keypad, by their PC scan codes.
constexpr int SCAN_HOME = 0x47;
constexpr int SCAN_UP = 0x48;
constexpr int SCAN_PGUP = 0x49;
constexpr int SCAN_GREY_MINUS = 0x4A;
constexpr int SCAN_LEFT = 0x4B;
constexpr int SCAN_CENTRE = 0x4C;
constexpr int SCAN_RIGHT = 0x4D;
constexpr int SCAN_GREY_PLUS = 0x4E;
constexpr int SCAN_END = 0x4F;
constexpr int SCAN_DOWN = 0x50;
constexpr int SCAN_PGDN = 0x51;
constexpr int SCAN_INS = 0x52;
constexpr int SCAN_DEL = 0x53;

constexpr int keypad_key(int scan) { return CONSOLE_EXTENDED | scan; }
constexpr int shifted_keypad_key(int scan) { return CONSOLE_EXTENDED | CONSOLE_SHIFTED | scan; }

// A sequence the game has no meaning for (the Alt and Ctrl forms of the
// cursor keys, function keys, anything unknown): it is swallowed whole.
constexpr int KEY_IGNORED = -4;

struct key_sequence {
  const char* bytes;  // starting with ESC, zero-terminated
  int key;            // what it stands for; KEY_IGNORED for none
};

// Every sequence the game knows, of xterm (and the terminals that follow
// it, VTE's among them), rxvt and urxvt, screen, tmux, the Linux console and
// the VT220, in both keypad modes.
std::span<const key_sequence> known_key_sequences();

// What a whole sequence stands for: KEY_IGNORED when it is not known.
int key_for_sequence(std::string_view bytes);

// Turns the bytes of a terminal, in any pieces, into keys.
//
//   key_decoder decoder;
//   for each byte read: decoder.feed(byte), then
//     while (decoder.next_key(key)) use(key);
//   (one byte gives at most two keys; the decoder holds eight, and drops
//   the oldest beyond that)
//   while decoder.in_sequence(): wait at most the escape delay for the next
//     byte; if none came, decoder.expire() (a lone ESC is then the Escape
//     key) and take the keys again.
//
// A control sequence (ESC [ ... final byte, ESC O and one byte, and rxvt's
// forms that end in $) is one key, or nothing when it is not known. ESC
// followed by anything else is the Escape key, then that byte. Other bytes
// are keys of their own.
class key_decoder {
 public:
  // Where a whole sequence is not in the table, it is looked up here (the
  // curses backend asks the terminal's own description); the lookup gives
  // KEY_IGNORED for a sequence it does not know either.
  using sequence_lookup = int (*)(std::string_view bytes);
  void set_lookup(sequence_lookup lookup) { fallback = lookup; }

  void feed(uint8_t byte);
  // The escape delay passed with no further byte.
  void expire();
  // Between an ESC and the end of its sequence.
  [[nodiscard]] bool in_sequence() const { return state != decode_state::plain; }
  // The oldest decoded key not yet taken; false when there is none.
  [[nodiscard]] bool next_key(int& key);

 private:
  enum class decode_state { plain, escape, csi, csi_bracket, ss3 };
  static constexpr std::size_t MAX_SEQUENCE = 16;
  static constexpr std::size_t MAX_KEYS = 8;

  void finish_sequence();
  void emit(int key);

  sequence_lookup fallback = nullptr;
  decode_state state = decode_state::plain;
  char sequence[MAX_SEQUENCE] = {};
  std::size_t length = 0;
  bool overlong = false;
  int keys[MAX_KEYS] = {};
  std::size_t key_head = 0;
  std::size_t key_count = 0;
};
