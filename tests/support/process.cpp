/*
 * Runs the game or another program as a child process inside a scratch directory, with its output
 * captured in files there. One path feeds a fixed set of keys from a file, waits for the child to
 * end and returns its status and output together. The other keeps a pipe to a running game, so a
 * test can wait for the keys to be read, send a signal or close the input before collecting the
 * status. Both use the headless console and make the scratch directory the child's home.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

scratch_dir::scratch_dir() {
  // mkdtemp overwrites the X's in place, so this has to be a writable array.
  char pattern[] = "/tmp/quarn-test-XXXXXX";
  path_ = ::mkdtemp(pattern);
}

scratch_dir::~scratch_dir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void scratch_dir::write(const std::string& name, const std::string& contents) const {
  // The temporary stream closes at the end of the statement, so the contents are written out
  // before a child opens the file.
  std::ofstream(path_ + "/" + name, std::ios::binary) << contents;
}

std::string scratch_dir::read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool scratch_dir::exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

process_result run_quarn(const scratch_dir& dir, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& keys) {
  return run_program(QUARN_BINARY, dir, args, env, keys);
}

process_result run_program(const std::string& binary, const scratch_dir& dir, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, const std::string& keys) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    auto eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // These defaults come before the caller's entries, which can override them; an empty value there
  // removes the variable.
  vars.erase("QUARN_SAV");
  vars.erase("COMSPEC");
  vars["HOME"] = dir.path();
  vars["QUARN_CONSOLE"] = "headless";
  vars["PATH"] = "/usr/bin:/bin";
  for (const auto& [k, v] : env) {
    if (v.empty())
      vars.erase(k);
    else
      vars[k] = v;
  }
  dir.write(".keys", keys);

  pid_t pid = ::fork();
  if (pid == 0) {
    // A relative binary path would be resolved from the scratch directory after this, and execve
    // does not search PATH.
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    int in = ::open(".keys", O_RDONLY);
    int out = ::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<std::string> env_text;
    for (const auto& [k, v] : vars) env_text.push_back(k + "=" + v);
    // Pointers are taken only once env_text is complete, since growing it could move the strings.
    std::vector<char*> envp;
    for (auto& s : env_text) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_text{binary};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_text) argv.push_back(s.data());
    argv.push_back(nullptr);
    ::execve(binary.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  process_result result;
  // Death by a signal is reported as 128 plus its number, so SIGKILL (9) gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = dir.read(".stdout");
  result.err = dir.read(".stderr");
  return result;
}

piped_game::piped_game(const scratch_dir& dir, const std::string& keys, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  std::vector<std::string> words = {QUARN_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::dup2(fds[0], 0);
    ::close(fds[1]);
    ::dup2(::open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("QUARN_CONSOLE", "headless", 1);
    ::unsetenv("QUARN_SAV");
    ::unsetenv("QUARN_KEYS");
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(QUARN_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(fds[0]);
  // While this end stays open, a game that has read every key blocks instead of meeting end of
  // input.
  keys_ = fds[1];
  (void)!::write(keys_, keys.data(), keys.size());
}

piped_game::~piped_game() {
  if (keys_ >= 0) ::close(keys_);
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    (void)finish();
  }
}

bool piped_game::wait_until_keys_taken() const {
  // Up to 1000 polls 10 ms apart, so about ten seconds before giving up.
  for (int i = 0; i < 1000; ++i) {
    int left = 0;
    if (::ioctl(keys_, FIONREAD, &left) == 0 && left == 0) {
      // An empty pipe shows only that the keys were read; the pause gives the game time to act on
      // them.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void piped_game::signal(int sig) const { ::kill(pid_, sig); }

void piped_game::close_keys() {
  ::close(keys_);
  keys_ = -1;
}

int piped_game::finish() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Stops the destructor from killing or waiting for a process already collected.
  reaped_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
