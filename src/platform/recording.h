// Recordings of whole runs, and their replay. A recording holds what the
// game was started with (the command line, the environment it reads) and
// then every outside input in the order the game read it: keys with the
// time since the last one, clock values, files read and the outcomes of
// file operations. A replay hands the same inputs back, so the game draws
// the same screens and writes the same files, into a scratch directory of
// its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class recording_mode { off, armed, recording, replaying };
recording_mode recording_current_mode();

// Start of a run. QUARN_REPLAY=file loads and checks that recording (a
// refused one ends the process with a message on stderr and status 1),
// moves into the scratch directory and hands back the recorded command
// line in argc/argv. Otherwise inputs are kept in memory until
// recording_settle decides whether they go to a file.
void recording_arm(int& argc, char**& argv, const char* game_version);
// After the configuration is read: QUARN_RECORD=path, else the name given
// (the RECORD keyword; empty for none), starts the recording; with neither
// the kept inputs are dropped and nothing more is kept.
void recording_settle(const char* configured_name);
// Writes what is still held and closes the file; a replay says it ended.
void recording_finish();

// Console hooks.
bool replay_has_keys();
int replay_read_key(bool paced);
// The recorded time before the key replay_read_key last gave.
uint32_t replay_last_delay_ms();
bool replay_key_waiting();
void recording_note_key(int key);
void recording_note_key_waiting(bool waiting);

// Clock hooks.
int64_t replay_clock();
void recording_note_clock(int64_t value);

// File hooks. The path a file operation really uses (inside the scratch
// directory during a replay).
std::string recording_path(const char* path);
// Before a file is opened for reading: a replay puts the recorded contents
// in place (or removes the file if it was missing).
void replay_prepare_read(const char* path);
// After a file was opened for reading (ok false: it could not be).
void recording_note_read(const char* path, bool ok);
// Existence tests and outcomes of operations (small integers).
bool replay_outcome(int& value);
void recording_note_outcome(int value);

// The format, for the reader's checks and its fuzz target.
struct recording_event {
  uint8_t tag = 0;        // 'K' key, 'W' key waiting, 'T' clock, 'F' file, 'O' outcome
  int64_t value = 0;      // key code, clock value, outcome; 'F': 1 present, 0 missing
  uint32_t delay_ms = 0;  // 'K': time since the previous key
  std::vector<uint8_t> data;  // 'F': the file's contents
};

struct recording_contents {
  std::string game_version;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;  // name, value (absent ones left out)
  std::string directory;  // where the game ran
  std::vector<recording_event> events;
};

// Reads a whole recording; false with the reason when it is damaged or of
// another format.
[[nodiscard]] bool parse_recording(const uint8_t* data, std::size_t size, recording_contents& contents,
                                   std::string& error);
