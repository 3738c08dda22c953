// Runs the quarn binary in a fresh temporary directory that is also HOME.
#pragma once

#include <map>
#include <string>
#include <vector>

struct process_result {
  int status = -1;
  std::string out;
  std::string err;
};

class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

// env entries replace or add variables; an empty value removes one. The run
// is headless unless env sets QUARN_CONSOLE otherwise; keys go to its stdin.
process_result run_quarn(const scratch_dir& dir, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {}, const std::string& keys = "");
// The same for another build or an installed copy of the game.
process_result run_program(const std::string& binary, const scratch_dir& dir, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env = {}, const std::string& keys = "");

// A headless game in the background that reads its keys from a pipe, so a
// test can wait until it has taken them, then signal it or end its input.
// Its standard output and error go to ".stdout" and ".stderr" in dir.
class piped_game {
 public:
  piped_game(const scratch_dir& dir, const std::string& keys, const std::vector<std::string>& args = {},
             const std::map<std::string, std::string>& env = {});
  ~piped_game();
  piped_game(const piped_game&) = delete;
  piped_game& operator=(const piped_game&) = delete;
  // Waits until the game has taken every key written (then a little more,
  // so that it sits waiting for the next); false after about ten seconds.
  bool wait_until_keys_taken() const;
  void signal(int sig) const;
  void close_keys();
  // Exit status, or 128 + the signal that ended it.
  int finish();

 private:
  int pid_ = -1;
  int keys_ = -1;
  bool reaped_ = false;
};
