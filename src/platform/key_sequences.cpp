#include "platform/key_sequences.h"

#include <cstring>

namespace {

constexpr int HOME = SCAN_HOME;
constexpr int UP = SCAN_UP;
constexpr int PGUP = SCAN_PGUP;
constexpr int GREY_MINUS = SCAN_GREY_MINUS;
constexpr int LEFT = SCAN_LEFT;
constexpr int CENTRE = SCAN_CENTRE;
constexpr int RIGHT = SCAN_RIGHT;
constexpr int GREY_PLUS = SCAN_GREY_PLUS;
constexpr int END = SCAN_END;
constexpr int DOWN = SCAN_DOWN;
constexpr int PGDN = SCAN_PGDN;
constexpr int INS = SCAN_INS;
constexpr int DEL = SCAN_DEL;

constexpr int pad(int scan) { return keypad_key(scan); }
constexpr int shift(int scan) { return shifted_keypad_key(scan); }

// clang-format off
constexpr key_sequence sequences[] = {
    // bytes            key
    // Cursor keys, in the normal and the application cursor mode.
    {"\x1b[A",          pad(UP)},
    {"\x1b[B",          pad(DOWN)},
    {"\x1b[C",          pad(RIGHT)},
    {"\x1b[D",          pad(LEFT)},
    {"\x1bOA",          pad(UP)},
    {"\x1bOB",          pad(DOWN)},
    {"\x1bOC",          pad(RIGHT)},
    {"\x1bOD",          pad(LEFT)},
    // Home and End: xterm's two modes, then the VT220 family (Find and
    // Select on a VT220; screen, tmux and the Linux console), then rxvt.
    {"\x1b[H",          pad(HOME)},
    {"\x1b[F",          pad(END)},
    {"\x1bOH",          pad(HOME)},
    {"\x1bOF",          pad(END)},
    {"\x1b[1~",         pad(HOME)},
    {"\x1b[4~",         pad(END)},
    {"\x1b[7~",         pad(HOME)},
    {"\x1b[8~",         pad(END)},
    {"\x1b[5~",         pad(PGUP)},
    {"\x1b[6~",         pad(PGDN)},
    {"\x1b[2~",         pad(INS)},
    {"\x1b[3~",         pad(DEL)},
    // The keypad's centre with Num Lock off: xterm's two modes, the Linux
    // console.
    {"\x1b[E",          pad(CENTRE)},
    {"\x1bOE",          pad(CENTRE)},
    {"\x1b[G",          pad(CENTRE)},
    // The application keypad: the digits, the decimal key (a comma in some
    // layouts), Enter and the operators.
    {"\x1bOp",          pad(INS)},
    {"\x1bOq",          pad(END)},
    {"\x1bOr",          pad(DOWN)},
    {"\x1bOs",          pad(PGDN)},
    {"\x1bOt",          pad(LEFT)},
    {"\x1bOu",          pad(CENTRE)},
    {"\x1bOv",          pad(RIGHT)},
    {"\x1bOw",          pad(HOME)},
    {"\x1bOx",          pad(UP)},
    {"\x1bOy",          pad(PGUP)},
    {"\x1bOn",          pad(DEL)},
    {"\x1bOl",          pad(DEL)},
    {"\x1bOk",          pad(GREY_PLUS)},
    {"\x1bOm",          pad(GREY_MINUS)},
    {"\x1bOM",          13},
    {"\x1bOj",          '*'},
    {"\x1bOo",          '/'},
    {"\x1bOX",          '='},
    // Shift: xterm's modifier form (also tmux's).
    {"\x1b[1;2A",       shift(UP)},
    {"\x1b[1;2B",       shift(DOWN)},
    {"\x1b[1;2C",       shift(RIGHT)},
    {"\x1b[1;2D",       shift(LEFT)},
    {"\x1b[1;2H",       shift(HOME)},
    {"\x1b[1;2F",       shift(END)},
    {"\x1b[5;2~",       shift(PGUP)},
    {"\x1b[6;2~",       shift(PGDN)},
    {"\x1b[2;2~",       shift(INS)},
    {"\x1b[3;2~",       shift(DEL)},
    {"\x1b[1;2E",       shift(CENTRE)},
    // Shift: rxvt's lower-case cursor keys and its $ forms.
    {"\x1b[a",          shift(UP)},
    {"\x1b[b",          shift(DOWN)},
    {"\x1b[c",          shift(RIGHT)},
    {"\x1b[d",          shift(LEFT)},
    {"\x1b[7$",         shift(HOME)},
    {"\x1b[8$",         shift(END)},
    {"\x1b[5$",         shift(PGUP)},
    {"\x1b[6$",         shift(PGDN)},
    {"\x1b[2$",         shift(INS)},
    {"\x1b[3$",         shift(DEL)},
};
// clang-format on

}  // namespace

std::span<const key_sequence> known_key_sequences() { return sequences; }

int key_for_sequence(std::string_view bytes) {
  for (const key_sequence& known : sequences)
    if (bytes == known.bytes) return known.key;
  return KEY_IGNORED;
}

void key_decoder::emit(int key) {
  // The queue holds far more than one byte can produce; a caller that
  // never takes its keys loses the oldest.
  if (key_count == MAX_KEYS) {
    key_head = (key_head + 1) % MAX_KEYS;
    --key_count;
  }
  keys[(key_head + key_count) % MAX_KEYS] = key;
  ++key_count;
}

bool key_decoder::next_key(int& key) {
  if (key_count == 0) return false;
  key = keys[key_head];
  key_head = (key_head + 1) % MAX_KEYS;
  --key_count;
  return true;
}

void key_decoder::finish_sequence() {
  const std::string_view bytes(sequence, length);
  int key = overlong ? KEY_IGNORED : key_for_sequence(bytes);
  if (key == KEY_IGNORED && !overlong && fallback != nullptr) key = fallback(bytes);
  if (key != KEY_IGNORED) emit(key);
  state = decode_state::plain;
  length = 0;
  overlong = false;
}

void key_decoder::feed(uint8_t byte) {
  constexpr uint8_t ESC = 27;
  if (state == decode_state::plain) {
    if (byte != ESC) {
      emit(byte);
      return;
    }
    state = decode_state::escape;
    sequence[0] = static_cast<char>(ESC);
    length = 1;
    return;
  }
  if (state == decode_state::escape) {
    if (byte == '[' || byte == 'O') {
      sequence[length++] = static_cast<char>(byte);
      state = byte == '[' ? decode_state::csi : decode_state::ss3;
      return;
    }
    // ESC and another key typed together (or Alt with a key): two keys.
    emit(ESC);
    state = decode_state::plain;
    length = 0;
    feed(byte);
    return;
  }
  // A control byte inside a sequence cuts it short: what came before is
  // dropped, and the byte counts on its own.
  if (byte < 0x20 || byte > 0x7E) {
    state = decode_state::plain;
    length = 0;
    overlong = false;
    feed(byte);
    return;
  }
  if (length < MAX_SEQUENCE) {
    sequence[length++] = static_cast<char>(byte);
  } else {
    overlong = true;
  }
  switch (state) {
    case decode_state::ss3:
      finish_sequence();
      return;
    case decode_state::csi_bracket:
      // The Linux console's function keys: ESC [ [ and one letter.
      finish_sequence();
      return;
    case decode_state::csi:
      if (byte == '[' && length == 3) {
        state = decode_state::csi_bracket;
        return;
      }
      // The final byte ends it; rxvt ends its Shift forms with $ after a
      // number.
      if (byte >= 0x40 ||
          (byte == '$' && length >= 2 && sequence[length - 2] >= '0' && sequence[length - 2] <= '9'))
        finish_sequence();
      return;
    default:
      return;
  }
}

void key_decoder::expire() {
  if (state == decode_state::escape) emit(27);
  state = decode_state::plain;
  length = 0;
  overlong = false;
}
