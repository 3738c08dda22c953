#include "platform/console_curses_keys.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/console_backend.h"
#include "platform/key_sequences.h"
#include "platform/key_wake.h"
#include "platform/signals.h"

namespace {

constexpr int CTRL_C = 3;
constexpr int CTRL_Z = 26;
constexpr int MIN_ROWS = 24;

// The keys of a terminal description by their standard curses codes.
struct code_key {
  int code;
  int key;
};

// clang-format off
const code_key standard_keys[] = {
    // curses code      the game's key
    {KEY_HOME,          keypad_key(SCAN_HOME)},
    {KEY_A1,            keypad_key(SCAN_HOME)},
    {KEY_FIND,          keypad_key(SCAN_HOME)},
    {KEY_UP,            keypad_key(SCAN_UP)},
    {KEY_PPAGE,         keypad_key(SCAN_PGUP)},
    {KEY_A3,            keypad_key(SCAN_PGUP)},
    {KEY_LEFT,          keypad_key(SCAN_LEFT)},
    {KEY_B2,            keypad_key(SCAN_CENTRE)},
    {KEY_BEG,           keypad_key(SCAN_CENTRE)},
    {KEY_RIGHT,         keypad_key(SCAN_RIGHT)},
    {KEY_END,           keypad_key(SCAN_END)},
    {KEY_C1,            keypad_key(SCAN_END)},
    {KEY_SELECT,        keypad_key(SCAN_END)},
    {KEY_DOWN,          keypad_key(SCAN_DOWN)},
    {KEY_NPAGE,         keypad_key(SCAN_PGDN)},
    {KEY_C3,            keypad_key(SCAN_PGDN)},
    {KEY_IC,            keypad_key(SCAN_INS)},
    {KEY_DC,            keypad_key(SCAN_DEL)},
    {KEY_SHOME,         shifted_keypad_key(SCAN_HOME)},
    {KEY_SFIND,         shifted_keypad_key(SCAN_HOME)},
    {KEY_SR,            shifted_keypad_key(SCAN_UP)},
    {KEY_SPREVIOUS,     shifted_keypad_key(SCAN_PGUP)},
    {KEY_SLEFT,         shifted_keypad_key(SCAN_LEFT)},
    {KEY_SRIGHT,        shifted_keypad_key(SCAN_RIGHT)},
    {KEY_SEND,          shifted_keypad_key(SCAN_END)},
    {KEY_SF,            shifted_keypad_key(SCAN_DOWN)},
    {KEY_SNEXT,         shifted_keypad_key(SCAN_PGDN)},
    {KEY_SIC,           shifted_keypad_key(SCAN_INS)},
    {KEY_SDC,           shifted_keypad_key(SCAN_DEL)},
    {KEY_ENTER,         13},
};

// Keys that have no standard code: curses numbers them by their names in
// the terminal description, differently from one description to the next.
struct named_key {
  const char* name;
  int key;
};

const named_key named_keys[] = {
    // name   the game's key
    {"ka2",   keypad_key(SCAN_UP)},
    {"kb1",   keypad_key(SCAN_LEFT)},
    {"kb3",   keypad_key(SCAN_RIGHT)},
    {"kc2",   keypad_key(SCAN_DOWN)},
    {"kp5",   keypad_key(SCAN_CENTRE)},
    {"kpZRO", keypad_key(SCAN_INS)},
    {"kpDOT", keypad_key(SCAN_DEL)},
    {"kpCMA", keypad_key(SCAN_DEL)},
    {"kpADD", keypad_key(SCAN_GREY_PLUS)},
    {"kpSUB", keypad_key(SCAN_GREY_MINUS)},
    {"kpMUL", '*'},
    {"kpDIV", '/'},
    {"kUP",   shifted_keypad_key(SCAN_UP)},
    {"kDN",   shifted_keypad_key(SCAN_DOWN)},
};
// clang-format on

std::map<int, int> code_keys;  // curses code -> the game's key; other codes mean nothing
key_decoder decoder;
std::deque<int> ready;         // keys read and not yet handed out
bool input_ended = false;
volatile std::sig_atomic_t resize_requested = 0;

void on_window_change(int) {
  resize_requested = 1;
  wake_key_reader();
}

void learn_key_codes() {
  code_keys.clear();
  for (const code_key& standard : standard_keys) code_keys[standard.code] = standard.key;
  for (const named_key& named : named_keys) {
    char* bytes = tigetstr(named.name);
    if (bytes == nullptr || bytes == reinterpret_cast<char*>(-1)) continue;
    const int code = key_defined(bytes);
    if (code > 0) code_keys[code] = named.key;
  }
}

// A whole sequence that the table does not hold: what the terminal's own
// description makes of it, by the code curses gives it.
int described_key(std::string_view bytes) {
  const std::string text(bytes);
  const int code = key_defined(text.c_str());
  if (code <= 0) return KEY_IGNORED;
  const auto found = code_keys.find(code);
  return found == code_keys.end() ? KEY_IGNORED : found->second;
}

void stop_for_job_control() {
  def_prog_mode();
  endwin();
  stop_process_for_job_control();
  reset_prog_mode();
  display_forget_shown();
  clearok(stdscr, TRUE);
}

void handle_resize() {
  resize_requested = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  clearok(stdscr, TRUE);
  display_forget_shown();
}

bool window_too_small() { return LINES < MIN_ROWS || COLS < SCREEN_COLS; }

void take_decoded() {
  for (int key; decoder.next_key(key);) {
    // Keys mean nothing while the game cannot be shown.
    if (window_too_small()) continue;
    if (key == CTRL_Z) {
      stop_for_job_control();
      continue;
    }
    ready.push_back(key == CTRL_C ? CONSOLE_INTERRUPT : key);
  }
}

enum class wait_result { input, woken, nothing, hung_up };

// Sleeps until the terminal has bytes or a signal handler wakes us, for at
// most timeout_ms (-1: for as long as it takes).
wait_result wait_for_input(int timeout_ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {key_wake_fd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int n = ::poll(fds, count, timeout_ms);
  if (n < 0) return errno == EINTR ? wait_result::woken : wait_result::hung_up;
  if (n == 0) return wait_result::nothing;
  if (count == 2 && (fds[1].revents & POLLIN)) {
    key_wake_drain();
    return wait_result::woken;
  }
  if (fds[0].revents & POLLIN) return wait_result::input;
  return wait_result::hung_up;
}

// Takes the next piece of input: one wait and one read of all the bytes
// there are. Only inside an escape sequence is the wait timed, by the
// escape delay. Without block, false when nothing is there now.
bool read_some(bool block) {
  const bool in_sequence = decoder.in_sequence();
  if (block && !in_sequence) display_refresh();
  switch (wait_for_input(in_sequence ? get_escdelay() : (block ? -1 : 0))) {
    case wait_result::nothing:
      if (!in_sequence) return false;
      decoder.expire();
      take_decoded();
      return true;
    case wait_result::woken:
      return true;
    case wait_result::hung_up:
      input_ended = true;
      return false;
    case wait_result::input:
      break;
  }
  uint8_t bytes[64];
  const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) {
    // A terminal that went away reads as the end of input.
    input_ended = true;
    return false;
  }
  for (ssize_t i = 0; i < n; ++i) {
    decoder.feed(bytes[i]);
    take_decoded();
  }
  return true;
}

}  // namespace

void curses_keys_open() {
  typeahead(-1);  // every refresh is sent whole, with no look at the input
  learn_key_codes();
  ready.clear();
  decoder = key_decoder{};
  decoder.set_lookup(described_key);
  input_ended = false;
  (void)key_wake_open();
  struct sigaction action {};
  action.sa_handler = on_window_change;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

bool curses_keys_waiting() {
  while (ready.empty())
    if (input_ended || !read_some(false)) return false;
  return true;
}

int curses_keys_read() {
  for (;;) {
    if (!ready.empty()) {
      const int key = ready.front();
      ready.pop_front();
      return key;
    }
    if (hangup_requested || input_ended) return CONSOLE_EOF;
    if (arith_error_requested) {
      arith_error_requested = 0;
      return CONSOLE_ARITH_ERROR;
    }
    if (interrupt_requested) {
      interrupt_requested = 0;
      return CONSOLE_INTERRUPT;
    }
    if (suspend_requested) {
      stop_for_job_control();
      continue;
    }
    if (resize_requested) handle_resize();
    (void)read_some(true);
  }
}
