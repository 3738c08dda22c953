/*
 * Logs what a game takes from outside (keys, clock values, file contents, outcomes of file
 * operations) and later feeds the same answers back in the same order, inside a scratch directory.
 * recording_arm comes first: it either loads a recording to replay or starts gathering events in
 * memory. recording_settle then opens the output file or drops what was gathered, and
 * recording_finish ends either mode. While recording, events pass through add_event into a buffer
 * that goes to disk with each key. During a replay, take hands the events out in turn and ends the
 * program when the game asks for a different kind.
 */
#include "platform/recording.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/console.h"
#include "platform/console_backend.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/system.h"

namespace {

// The file starts with these eight bytes and the format's own number; a
// change of layout takes a new number, and older files are refused.
constexpr char MAGIC[] = "QUARNREC";
// Leaves out the terminating zero that the literal adds to MAGIC.
constexpr std::size_t MAGIC_SIZE = 8;
constexpr uint8_t FORMAT_VERSION = 2;
// The environment the game's rules read; a replay runs with these values.
constexpr const char* RECORDED_ENVIRONMENT[] = {"USER", "HOME", "QUARN_SAV", "PATH", "TZ"};
// A file bigger than this is not copied into a recording (the game's own
// limits for its files are far below it).
constexpr std::size_t FILE_COPY_LIMIT = 16u << 20;
// The parser's bound on the number of arguments and on the length of the version, argument and
// environment strings, so that a damaged length cannot ask for huge amounts of memory.
constexpr std::size_t ARGUMENT_LIMIT = 4096;
// About three days; small enough that the rounding in recording_note_key cannot overflow 32 bits.
constexpr uint32_t DELAY_LIMIT_MS = 1u << 28;
// Pauses before keys are kept to this precision.
constexpr uint32_t DELAY_UNIT_MS = 10;
// Key codes run from the lowest special value to below the shifted
// extended keys' end; they are stored counted from the lowest.
constexpr int KEY_CODE_BASE = CONSOLE_ARITH_ERROR;
constexpr int KEY_CODE_LIMIT = (CONSOLE_EXTENDED | CONSOLE_SHIFTED) * 2;
// Replay pacing: gaps longer than this are cut, and the speed steps.
constexpr uint32_t LONGEST_REPLAY_GAP_MS = 3000;
constexpr int FASTEST_SPEED = 64;

// --- checksums and numbers -------------------------------------------------

struct crc_table {
  uint32_t entry[256];
  constexpr crc_table() : entry() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // The inner subtraction gives all ones when the low bit is set and zero otherwise, so the
      // polynomial is applied without a branch.
      for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
      entry[i] = c;
    }
  }
};
constexpr crc_table CRC;

// Complementing on entry and exit lets calls be chained: start with 0, pass each result to the
// next call, and the outcome equals one pass over the joined data.
uint32_t crc_step(uint32_t crc, const uint8_t* data, std::size_t size) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = CRC.entry[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Folds the sign into the lowest bit so that small numbers of either sign make short varints: 0,
// -1, 1, -2 become 0, 1, 2, 3.
uint64_t zigzag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
// The low bit selects a mask of all ones or zero: 3 gives 1 ^ -1, which is -2.
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// Seven bits to a byte, lowest first, with the top bit set on all but the last: 300 is written as
// 0xAC 0x02.
void put_varint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void put_text(std::string& out, const std::string& text) {
  put_varint(out, text.size());
  out += text;
}

// Low byte first whatever the machine's own order, as byte_reader::u32 expects.
void put_u32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Walks a buffer it does not own, which must outlive it. at_ never passes size_, so size_ - at_
// cannot wrap. After a failed read the position may already have moved, so the caller has to give
// up rather than try again.
class byte_reader {
 public:
  byte_reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t offset() const { return at_; }
  bool at_end() const { return at_ == size_; }
  bool byte(uint8_t& out) {
    if (at_ >= size_) return false;
    out = data_[at_++];
    return true;
  }
  bool varint(uint64_t& out) {
    out = 0;
    // Ten bytes at most; a tenth byte that still has its top bit set makes the number invalid.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b;
      if (!byte(b)) return false;
      out |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool bytes(std::size_t count, std::vector<uint8_t>& out) {
    // Compared with what is left, because at_ + count could overflow on a damaged length.
    if (count > size_ - at_) return false;
    out.assign(data_ + at_, data_ + at_ + count);
    at_ += count;
    return true;
  }
  bool text(std::string& out, std::size_t limit) {
    uint64_t length;
    if (!varint(length) || length > limit || length > size_ - at_) return false;
    out.assign(reinterpret_cast<const char*>(data_ + at_), static_cast<std::size_t>(length));
    at_ += length;
    return true;
  }
  bool u32(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!byte(b)) return false;
      out |= static_cast<uint32_t>(b) << (8 * i);
    }
    return true;
  }
  // The checksum of every byte read so far.
  uint32_t crc_through_here() {
    // Adds just the bytes since the last call, so a check at each key does not rescan the file.
    // Call it before reading a stored check: the check's own bytes are counted in the next call,
    // which matches how the recorder keeps running_crc.
    crc_ = crc_step(crc_, data_ + crc_at_, at_ - crc_at_);
    crc_at_ = at_;
    return crc_;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::size_t crc_at_ = 0;
  uint32_t crc_ = 0;
};

// --- state ------------------------------------------------------------------

recording_mode mode = recording_mode::off;
std::string game_version_text;
std::string header;        // written first once the file is open
std::string pending;       // events not yet written
uint32_t running_crc = 0;  // over every byte of the file so far, held ones included
int record_fd = -1;
// While recording, the value the next difference is taken from; during a replay, the value handed
// out last.
int64_t last_clock = 0;
timespec last_key_time{};

std::string replay_file;
std::string scratch_directory;
recording_contents replayed;
std::size_t next_event = 0;
bool replay_left_game = false;
int replay_speed = 1;
bool replay_paused = false;
uint32_t last_replayed_delay = 0;
std::vector<std::string> argument_store;
// Points into the strings of argument_store, which must not change once the game has been given
// these pointers.
std::vector<char*> argument_pointers;

// Counts the bytes in the checksum at once but only buffers them; they reach the file at the next
// key or at recording_finish.
void add_event(const std::string& bytes) {
  running_crc = crc_step(running_crc, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  pending += bytes;
}

void write_pending() {
  // While the recording is merely armed there is no descriptor yet, so pending is kept and goes on
  // growing until recording_settle.
  if (record_fd < 0 || pending.empty()) return;
  // A failed write stops the recording; the game goes on.
  if (!platform_write_all(record_fd, reinterpret_cast<const uint8_t*>(pending.data()), pending.size())) {
    ::close(record_fd);
    record_fd = -1;
    mode = recording_mode::off;
  }
  pending.clear();
}

bool read_whole(const std::string& path, std::vector<uint8_t>& data, std::size_t limit) {
  data.clear();
  // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  uint8_t chunk[8192];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // Tested before the chunk is added, so data never holds more than limit bytes. On a false
    // return it may still hold the part already read.
    if (data.size() + static_cast<std::size_t>(n) > limit) {
      ok = false;
      break;
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  ::close(fd);
  return ok;
}

std::string current_directory() {
  char buffer[PATH_MAX];
  // The fallback is absolute too, since the parser refuses a header whose directory does not start
  // with a slash.
  if (::getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return current_directory() + "/" + path;
}

void make_directories(const std::string& path) {
  // Makes each parent in turn: /a/b/c gives /a, then /a/b, and the last call makes the whole path.
  // Results are ignored because a directory that exists also counts as an error; a real failure
  // shows when the caller enters the directory or opens a file there.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    (void)::mkdir(path.substr(0, slash).c_str(), 0700);
  (void)::mkdir(path.c_str(), 0700);
}

// The fault handlers may only write what is ready beforehand.
void prepare_fault_note(const std::string& path) {
  char note[FATAL_EXTRA_TEXT_SIZE];
  std::snprintf(note, sizeof note, "The recording of this game is in %s: please attach it to your report.\n",
                path.c_str());
  set_fatal_extra_text(note);
}

std::string build_header(int argc, char** argv) {
  // The order of the fields here must match parse_recording. The checksum comes last and covers
  // everything before it, the magic included.
  std::string out(MAGIC, MAGIC_SIZE);
  out.push_back(static_cast<char>(FORMAT_VERSION));
  put_text(out, game_version_text);
  put_varint(out, static_cast<uint64_t>(argc));
  for (int i = 0; i < argc; ++i) put_text(out, argv[i]);
  // The count is stored ahead of the pairs, so the list is walked twice. Unset variables are left
  // out, which is how a replay knows to unset them.
  std::size_t present = 0;
  for (const char* name : RECORDED_ENVIRONMENT) present += std::getenv(name) != nullptr;
  put_varint(out, present);
  for (const char* name : RECORDED_ENVIRONMENT)
    if (const char* value = std::getenv(name)) {
      put_text(out, name);
      put_text(out, value);
    }
  put_text(out, current_directory());
  put_u32(out, crc_step(0, reinterpret_cast<const uint8_t*>(out.data()), out.size()));
  return out;
}

// --- replay -------------------------------------------------------------------

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "QUARN: the recording %s cannot be replayed: %s.\n", replay_file.c_str(), why.c_str());
  std::fflush(stderr);
  std::exit(1);
}

// The game asked for something the recording does not hold there: it is
// no longer the recorded game, so the replay stops rather than go on.
[[noreturn]] void left_the_game(const char* asked) {
  // Keeps recording_finish from reporting that the replay ended normally.
  replay_left_game = true;
  std::fprintf(stderr, "QUARN: the replay of %s left the recorded game at input %zu (the game asked for %s).\n",
               replay_file.c_str(), next_event + 1, asked);
  platform_exit(1);
}

// The next event, when it is of the kind asked for; nullptr past the end.
const recording_event* take(uint8_t tag, const char* asked) {
  // Running out of events is not an error: each caller has its own answer for it, such as
  // CONSOLE_EOF for a key or the last known time for the clock.
  if (next_event >= replayed.events.size()) return nullptr;
  const recording_event& event = replayed.events[next_event];
  if (event.tag != tag) left_the_game(asked);
  ++next_event;
  return &event;
}

void set_environment() {
  // Cleared first, so that a variable missing from the recording is missing in the replay as well,
  // whatever the watcher's environment holds.
  for (const char* name : RECORDED_ENVIRONMENT) ::unsetenv(name);
  for (const auto& [name, value] : replayed.environment) ::setenv(name.c_str(), value.c_str(), 1);
  ::tzset();
}

void start_replay(const char* path, int& argc, char**& argv) {
  replay_file = path;
  std::vector<uint8_t> bytes;
  // Half the range rather than all of it, so that the size test in read_whole cannot overflow.
  if (!read_whole(path, bytes, SIZE_MAX / 2)) refuse("it cannot be read");
  std::string error;
  if (!parse_recording(bytes.data(), bytes.size(), replayed, error)) refuse(error);
  if (replayed.game_version != game_version_text)
    refuse("it was made by version " + replayed.game_version + " of the game, and this is version " +
           game_version_text);
  if (const char* chosen = std::getenv("QUARN_REPLAY_DIR"); chosen && *chosen) {
    // Made absolute now, because the working directory changes further down.
    scratch_directory = absolute(chosen);
    make_directories(scratch_directory);
  } else {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quarn-replay-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) refuse("no scratch directory can be made");
    // mkdtemp has replaced the X characters in place, so pattern now holds the real name.
    scratch_directory = pattern;
  }
  // The screen dump goes where it was asked for, not into the scratch.
  for (const char* name : {"QUARN_SCREEN", "QUARN_SCREENS", "QUARN_CAST"})
    if (const char* dump = std::getenv(name); dump && *dump) ::setenv(name, absolute(dump).c_str(), 1);
  // The recorded directory starts with a slash, so plain joining works: /tmp/r and /home/u give
  // /tmp/r/home/u. recording_path maps absolute paths by the same prefix, so relative and absolute
  // names of one file still meet.
  const std::string inside = scratch_directory + replayed.directory;
  make_directories(inside);
  if (::chdir(inside.c_str()) != 0) refuse("its scratch directory cannot be entered");
  set_environment();
  argument_store = replayed.arguments;
  argument_pointers.clear();
  for (auto& argument : argument_store) argument_pointers.push_back(argument.data());
  // argv ends in a null pointer by convention; argc does not count it.
  argument_pointers.push_back(nullptr);
  argc = static_cast<int>(argument_store.size());
  argv = argument_pointers.data();
  mode = recording_mode::replaying;
}

uint32_t elapsed_ms(const timespec& since) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative and the sum still comes out right: from 1.9 s to 2.1 s is
  // 1000 - 800 = 200 ms.
  const int64_t ms = (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
  return ms < 0 ? 0 : (ms > DELAY_LIMIT_MS ? DELAY_LIMIT_MS : static_cast<uint32_t>(ms));
}

// A key of the watcher's during a terminal replay; true when the replay is
// to stop.
bool watcher_key(int key, bool& step) {
  switch (key) {
    case '+': replay_speed = replay_speed < FASTEST_SPEED ? replay_speed * 2 : FASTEST_SPEED; break;
    case '-': replay_speed = replay_speed > 1 ? replay_speed / 2 : 1; break;
    case ' ': replay_paused = !replay_paused; break;
    case '.':
      // Shows one key and stays paused, so pressing it repeatedly steps through the game key by
      // key.
      replay_paused = true;
      step = true;
      break;
    case 'q':
    case 27:
    case CONSOLE_EOF: return true;
    default: break;
  }
  return false;
}

// Waits out the recorded gap before a key, at the chosen speed, taking the
// watcher's keys meanwhile. False when the watcher stopped the replay.
bool pace(uint32_t delay_ms) {
  // A recorded minute is cut to 3000 ms, which at speed 4 becomes a wait of 750 ms.
  const uint32_t gap = delay_ms < LONGEST_REPLAY_GAP_MS ? delay_ms : LONGEST_REPLAY_GAP_MS;
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    bool step = false;
    // Worked out afresh on each turn, so a change of speed acts on the gap already under way.
    const uint32_t wait = gap / static_cast<uint32_t>(replay_speed);
    const uint32_t spent = elapsed_ms(start);
    if (!replay_paused && spent >= wait) return true;
    // Asked before poll, which sees only unread terminal input and would miss a key the display
    // side already holds.
    if (!display_key_waiting()) {
      pollfd in{STDIN_FILENO, POLLIN, 0};
      // The subtraction cannot wrap: unless the replay is paused, spent >= wait has returned
      // above. A paused replay waits without a time limit.
      const int timeout = replay_paused ? -1 : static_cast<int>(wait - spent);
      if (::poll(&in, 1, timeout) <= 0) continue;
      // Readable bytes need not make a whole key yet; reading now could block past the gap.
      if (!display_key_waiting()) continue;
    }
    if (watcher_key(display_read_key(), step)) return false;
    if (step) return true;
  }
}

}  // namespace

recording_mode recording_current_mode() { return mode; }

void recording_arm(int& argc, char**& argv, const char* game_version) {
  game_version_text = game_version;
  // A replay takes precedence over recording and replaces the caller's argc and argv, so call this
  // before the arguments are looked at.
  if (const char* path = std::getenv("QUARN_REPLAY"); path && *path) {
    start_replay(path, argc, argv);
    return;
  }
  header = build_header(argc, argv);
  // The header's own checksum is included, as it is on the parser's side.
  running_crc = crc_step(0, reinterpret_cast<const uint8_t*>(header.data()), header.size());
  pending.clear();
  last_clock = 0;
  ::clock_gettime(CLOCK_MONOTONIC, &last_key_time);
  mode = recording_mode::armed;
}

void recording_settle(const char* configured_name) {
  // Makes a second call, or a call during a replay, do nothing.
  if (mode != recording_mode::armed) return;
  const char* env = std::getenv("QUARN_RECORD");
  // A non-empty QUARN_RECORD wins over the configured name; with neither, the events gathered so
  // far are thrown away.
  std::string name = env && *env ? env : (configured_name ? configured_name : "");
  if (!name.empty()) {
    record_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (record_fd < 0) std::fprintf(stderr, "QUARN warning: cannot write the recording %s\n", name.c_str());
  }
  if (record_fd < 0) {
    mode = recording_mode::off;
    header.clear();
    pending.clear();
    return;
  }
  // Set before write_pending, which switches the mode off when the write fails; the other way
  // round, that would be undone.
  mode = recording_mode::recording;
  prepare_fault_note(absolute(name));
  // The header goes in front of the events gathered while armed, the order in which running_crc
  // counted them.
  pending.insert(0, header);
  header.clear();
  write_pending();
}

void recording_finish() {
  if (mode == recording_mode::recording) {
    std::string end(1, 'E');
    add_event(end);
    std::string check;
    put_u32(check, running_crc);
    // Appended directly, not through add_event, because the final check does not cover itself.
    pending += check;
    write_pending();
    // A failed write has already closed the descriptor.
    if (record_fd >= 0) ::close(record_fd);
    record_fd = -1;
    mode = recording_mode::off;
  } else if (mode == recording_mode::replaying) {
    mode = recording_mode::off;
    if (!replay_left_game)
      std::fprintf(stderr, "The replay of %s ended; its files are in %s.\n", replay_file.c_str(),
                   scratch_directory.c_str());
  }
}

// Stays true after the last event; the end of the recording shows up as CONSOLE_EOF from
// replay_read_key.
bool replay_has_keys() { return mode == recording_mode::replaying; }

int replay_read_key(bool paced) {
  while (next_event < replayed.events.size() && replayed.events[next_event].tag == 'W') ++next_event;
  // W events the game did not ask about were skipped above; any other kind in the way means the
  // replay has diverged.
  const recording_event* event = take('K', "a key");
  if (event == nullptr) return CONSOLE_EOF;
  last_replayed_delay = event->delay_ms;
  if (paced && !pace(event->delay_ms)) {
    // Drops the remaining events, so that later requests also find the recording at its end.
    next_event = replayed.events.size();
    return CONSOLE_EOF;
  }
  return static_cast<int>(event->value);
}

uint32_t replay_last_delay_ms() { return last_replayed_delay; }

bool replay_key_waiting() {
  // Only positive answers are recorded, so anything but a W here means no key was waiting. That is
  // a normal answer, which is why take is not used.
  if (next_event < replayed.events.size() && replayed.events[next_event].tag == 'W') {
    ++next_event;
    return true;
  }
  return false;
}

void recording_note_key(int key) {
  if (mode != recording_mode::armed && mode != recording_mode::recording) return;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const uint32_t delay = elapsed_ms(last_key_time);
  last_key_time = now;
  std::string event(1, 'K');
  // Most keys are a byte and most pauses under a second and a quarter, so
  // a key takes four bytes: the tag, the key, the pause, the check.
  put_varint(event, static_cast<uint64_t>(key - KEY_CODE_BASE));
  // Rounded to the nearest unit and capped at what the parser accepts: 1234 ms is stored as 123
  // and replayed as 1230 ms.
  put_varint(event, std::min((delay + DELAY_UNIT_MS / 2) / DELAY_UNIT_MS, DELAY_LIMIT_MS / DELAY_UNIT_MS));
  add_event(event);
  const char check = static_cast<char>(running_crc & 0xFF);
  // The check byte is the low byte of the checksum before it, and is then counted itself, so each
  // check depends on all the earlier ones.
  running_crc = crc_step(running_crc, reinterpret_cast<const uint8_t*>(&check), 1);
  pending.push_back(check);
  // Writing at each key means a killed game loses only what came after its last one.
  write_pending();
}

void recording_note_key_waiting(bool waiting) {
  if (!waiting || (mode != recording_mode::armed && mode != recording_mode::recording)) return;
  add_event("W");
}

int64_t replay_clock() {
  // Past the end of the recording the last time is repeated, so the clock stands still rather than
  // jumping to the present.
  if (const recording_event* event = take('T', "the time")) last_clock = event->value;
  return last_clock;
}

void recording_note_clock(int64_t value) {
  if (mode != recording_mode::armed && mode != recording_mode::recording) return;
  std::string event(1, 'T');
  // Differences stay short: 1003 after 1000 is stored as 6, a single byte. The first is taken from
  // 0.
  put_varint(event, zigzag(value - last_clock));
  last_clock = value;
  add_event(event);
}

std::string recording_path(const char* path) {
  // Relative paths need no change, since the replay already runs inside the scratch copy of the
  // recorded directory.
  if (mode != recording_mode::replaying || path == nullptr || path[0] != '/') return path ? path : "";
  return scratch_directory + path;
}

void replay_prepare_read(const char* path) {
  // Has to run before the game opens the file: it puts the contents recorded for this read in
  // place, replacing whatever an earlier read or write left there.
  if (mode != recording_mode::replaying) return;
  const recording_event* event = take('F', "a file");
  if (event == nullptr) return;
  const std::string real = recording_path(path);
  // The recording holds no contents for this read, so the file is removed and the game's own open
  // finds nothing.
  if (event->value == 0) {
    (void)::unlink(real.c_str());
    return;
  }
  const std::size_t slash = real.rfind('/');
  if (slash != std::string::npos && slash > 0) make_directories(real.substr(0, slash));
  const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) left_the_game("a file that cannot be rebuilt");
  const bool ok = platform_write_all(fd, event->data.data(), event->data.size());
  ::close(fd);
  if (!ok) left_the_game("a file that cannot be rebuilt");
}

void recording_note_read(const char* path, bool ok) {
  if (mode != recording_mode::armed && mode != recording_mode::recording) return;
  std::vector<uint8_t> contents;
  // Reads the file again after the game did. A failed read and a file over the limit are both
  // noted as 0, without contents.
  const bool copied = ok && read_whole(path, contents, FILE_COPY_LIMIT);
  std::string event(1, 'F');
  put_text(event, path);
  event.push_back(copied ? 1 : 0);
  if (copied) {
    put_varint(event, contents.size());
    event.append(reinterpret_cast<const char*>(contents.data()), contents.size());
  }
  add_event(event);
}

bool replay_outcome(int& value) {
  // On false, value is untouched, and the caller has to get the outcome by carrying out the
  // operation itself.
  if (mode != recording_mode::replaying) return false;
  const recording_event* event = take('O', "the outcome of a file operation");
  if (event == nullptr) return false;
  value = static_cast<int>(event->value);
  return true;
}

void recording_note_outcome(int value) {
  if (mode != recording_mode::armed && mode != recording_mode::recording) return;
  std::string event(1, 'O');
  put_varint(event, zigzag(value));
  add_event(event);
}

bool parse_recording(const uint8_t* data, std::size_t size, recording_contents& contents, std::string& error) {
  contents = {};
  byte_reader in(data, size);
  std::vector<uint8_t> magic;
  uint8_t version = 0;
  if (!in.bytes(MAGIC_SIZE, magic) || std::memcmp(magic.data(), MAGIC, MAGIC_SIZE) != 0) {
    error = "it is not a recording of this game";
    return false;
  }
  if (!in.byte(version) || version != FORMAT_VERSION) {
    error = "it is in another recording format (" + std::to_string(version) + ", this game reads " +
            std::to_string(FORMAT_VERSION) + ")";
    return false;
  }
  // Sets the message and returns false, so that each failing test can return its result directly.
  auto damaged = [&](std::size_t at) {
    error = "it is damaged at byte " + std::to_string(at);
    return false;
  };
  uint64_t count;
  if (!in.text(contents.game_version, ARGUMENT_LIMIT) || !in.varint(count) || count > ARGUMENT_LIMIT)
    return damaged(in.offset());
  for (uint64_t i = 0; i < count; ++i) {
    std::string argument;
    if (!in.text(argument, ARGUMENT_LIMIT)) return damaged(in.offset());
    contents.arguments.push_back(argument);
  }
  if (!in.varint(count) || count > std::size(RECORDED_ENVIRONMENT)) return damaged(in.offset());
  for (uint64_t i = 0; i < count; ++i) {
    std::string name, value;
    if (!in.text(name, ARGUMENT_LIMIT) || !in.text(value, ARGUMENT_LIMIT)) return damaged(in.offset());
    bool known = false;
    for (const char* allowed : RECORDED_ENVIRONMENT) known = known || name == allowed;
    // Names outside the list are refused, because set_environment puts each pair into the process
    // environment.
    if (!known) return damaged(in.offset());
    contents.environment.emplace_back(name, value);
  }
  if (!in.text(contents.directory, PATH_MAX) || contents.directory.empty() || contents.directory[0] != '/')
    return damaged(in.offset());
  // Taken before the stored value is read, or those four bytes would be counted too.
  uint32_t header_crc = in.crc_through_here();
  uint32_t stored;
  if (!in.u32(stored) || stored != header_crc) return damaged(in.offset());
  if (contents.arguments.empty()) return damaged(in.offset());

  // Events count only up to the last check that holds: whatever a killed
  // game left after its last key is dropped.
  std::size_t checked_events = 0;
  while (!in.at_end()) {
    const std::size_t start = in.offset();
    recording_event event;
    uint64_t value = 0;
    if (!in.byte(event.tag)) return damaged(start);
    switch (event.tag) {
      case 'K': {
        uint64_t delay;
        // The bound also keeps the multiplication by DELAY_UNIT_MS within 32 bits.
        if (!in.varint(value) || !in.varint(delay) || delay > DELAY_LIMIT_MS / DELAY_UNIT_MS) return damaged(start);
        if (value >= static_cast<uint64_t>(KEY_CODE_LIMIT - KEY_CODE_BASE)) return damaged(start);
        event.value = static_cast<int64_t>(value) + KEY_CODE_BASE;
        event.delay_ms = static_cast<uint32_t>(delay) * DELAY_UNIT_MS;
        const uint32_t crc = in.crc_through_here();
        uint8_t check;
        if (!in.byte(check) || check != (crc & 0xFF)) return damaged(start);
        contents.events.push_back(std::move(event));
        // This check vouches for the key and everything before it, so the key is pushed first and
        // then counted; continue skips the shared push at the end of the loop.
        checked_events = contents.events.size();
        continue;
      }
      case 'W': break;
      case 'T':
        if (!in.varint(value)) return damaged(start);
        event.value = unzigzag(value);
        break;
      case 'F': {
        std::string path;
        uint8_t present;
        if (!in.text(path, PATH_MAX) || !in.byte(present) || present > 1) return damaged(start);
        event.value = present;
        if (present) {
          uint64_t length;
          if (!in.varint(length) || length > FILE_COPY_LIMIT || !in.bytes(static_cast<std::size_t>(length), event.data))
            return damaged(start);
        }
        break;
      }
      case 'O':
        if (!in.varint(value)) return damaged(start);
        event.value = unzigzag(value);
        break;
      case 'E': {
        const uint32_t crc = in.crc_through_here();
        // The end mark must be the last thing in the file. It is not kept as an event, and a file
        // without one is still accepted up to its last key.
        if (!in.u32(stored) || stored != crc || !in.at_end()) return damaged(start);
        checked_events = contents.events.size();
        continue;
      }
      // An unknown tag has no known length, so there is no way to skip to the next event.
      default: return damaged(start);
    }
    contents.events.push_back(std::move(event));
  }
  // With events K, W, T and no later check, checked_events is 1, and the W and the T are dropped.
  contents.events.resize(checked_events);
  // Clock values are kept as differences; the replay wants them whole.
  int64_t clock = 0;
  for (auto& event : contents.events)
    if (event.tag == 'T') {
      // Added as unsigned numbers, which wrap, where signed overflow would be undefined.
      // Differences of 1000, 3 and -1 become 1000, 1003 and 1002.
      clock = static_cast<int64_t>(static_cast<uint64_t>(clock) + static_cast<uint64_t>(event.value));
      event.value = clock;
    }
  return true;
}
