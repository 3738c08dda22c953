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
