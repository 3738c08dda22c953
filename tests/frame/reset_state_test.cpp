// Every global of the game's state is returned to its load-time value by
// reset_game_state. The globals are found from the core library's symbol
// table (its writable data and zero-filled sections, outside the platform
// layer), so a new global cannot be forgotten: the test writes a pattern
// over each one, resets, and compares with the values after the first reset.
#include "frame/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_test.h"

namespace {

std::string run_command(const std::string& command) {
  std::string output;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
    pclose(p);
  }
  return output;
}

struct global_symbol {
  std::string object;
  std::string name;
  std::size_t size;
  unsigned char* address = nullptr;
};

// The platform layer holds the process's own state (the open console, the
// signal flags, the file seam of the tests, the recording being made),
// which no game reset may touch.
bool platform_object(const std::string& object) {
  for (const char* name : {"console", "signals", "system", "text_file", "files", "recording"})
    if (object.rfind(name, 0) == 0) return true;
  return false;
}

bool tool_symbol(const std::string& name) {
  return name.rfind("__", 0) == 0 || name.rfind("_ZGV", 0) == 0 || name.find("asan") != std::string::npos ||
         name.find("sancov") != std::string::npos || name.rfind("DW.ref", 0) == 0;
}

// Writable globals of the core library: object, name and size.
std::vector<global_symbol> library_globals(const std::string& library) {
  std::vector<global_symbol> out;
  std::istringstream lines(run_command("objdump -t '" + library + "' 2>/dev/null"));
  std::string line;
  std::string object;
  while (std::getline(lines, line)) {
    const std::size_t format = line.find(":     file format");
    if (format != std::string::npos) {
      object = line.substr(0, format);
      continue;
    }
    // address flags section size name; data objects only.
    std::istringstream fields(line);
    std::string address, binding, kind, section, size_text, name;
    if (!(fields >> address >> binding)) continue;
    if (binding != "l" && binding != "g") continue;
    if (!(fields >> kind)) continue;
    if (kind != "O") continue;
    if (!(fields >> section >> size_text >> name)) continue;
    if (section != ".bss" && section != ".data" && section.rfind(".bss.", 0) != 0 && section.rfind(".data.", 0) != 0)
      continue;
    if (section.rfind(".data.rel.ro", 0) == 0 || section.rfind(".data.rel.local.DW", 0) == 0) continue;
    if (platform_object(object) || tool_symbol(name)) continue;
    out.push_back({object, name, static_cast<std::size_t>(std::stoull(size_text, nullptr, 16))});
  }
  return out;
}

// Symbol addresses of this test program, by name; names defined more than
// once (in different files' unnamed namespaces) map to 0.
std::map<std::string, uintptr_t> program_addresses() {
  std::map<std::string, uintptr_t> out;
  std::istringstream lines(run_command("nm --defined-only /proc/" + std::to_string(getpid()) + "/exe 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string address, kind, name;
    if (!(fields >> address >> kind >> name)) continue;
    const uintptr_t value = static_cast<uintptr_t>(std::stoull(address, nullptr, 16));
    const auto [it, fresh] = out.emplace(name, value);
    if (!fresh) it->second = 0;
  }
  return out;
}

class ResetState : public GameTest {};

TEST_F(ResetState, ResetGameStateResetsEveryGlobal) {
  const std::string binary = QUARN_BINARY;
  const std::string library = binary.substr(0, binary.rfind('/')) + "/libquarn_core.a";
  std::vector<global_symbol> globals = library_globals(library);
  const std::map<std::string, uintptr_t> addresses = program_addresses();
  if (globals.empty() || addresses.empty()) GTEST_SKIP() << "objdump or nm could not read " << library;
  const auto anchor = addresses.find("game_over");
  ASSERT_NE(anchor, addresses.end());
  const uintptr_t load_bias = reinterpret_cast<uintptr_t>(&game_over) - anchor->second;

  std::set<std::string> unplaced;
  std::vector<global_symbol> placed;
  for (global_symbol& g : globals) {
    const auto it = addresses.find(g.name);
    if (it == addresses.end() || it->second == 0 || g.size == 0) {
      unplaced.insert(g.object + " " + g.name);
      continue;
    }
    g.address = reinterpret_cast<unsigned char*>(it->second + load_bias);
    placed.push_back(g);
  }
  // Sanity: the well-known globals are among those found.
  ASSERT_GT(placed.size(), 50u);
  EXPECT_TRUE(unplaced.empty()) << "globals whose address is ambiguous: " << ::testing::PrintToString(unplaced);

  std::vector<std::vector<unsigned char>> at_load;
  for (const global_symbol& g : placed) at_load.emplace_back(g.address, g.address + g.size);
  for (const global_symbol& g : placed) std::memset(g.address, 0xA5, g.size);
  reset_game_state();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const global_symbol& g = placed[i];
    EXPECT_EQ(std::memcmp(g.address, at_load[i].data(), g.size), 0)
        << g.name << " (" << g.object << ") is not reset by reset_game_state";
  }
}

}  // namespace
