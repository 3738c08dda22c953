// Whole games on many seeds, played by random keys in a child process each.
// Before every key the world is checked for agreement between the grid, the
// player and the lists; a disagreement, a crash, a sanitizer report or a
// hang fails the run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "data/creatures.h"
#include "data/object_kinds.h"
#include "frame/game.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "frame/startup.h"
#include "magic/spells.h"
#include "platform/console.h"
#include "player/commands.h"
#include "player/player.h"
#include "savefile/byte_stream.h"
#include "savefile/save.h"
#include "savefile/save_decoder.h"
#include "savefile/save_image.h"
#include "savefile/save_reader.h"
#include "soak/store_guide.h"
#include "support/process.h"
#include "support/world_check.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

constexpr int CHILD_SECONDS = 60;

void fail(const char* what) {
  std::fprintf(stderr, "world check failed: %s (turn %ld, depth %d)\n", what, static_cast<long>(game.turn),
               player.dungeon_level);
  std::_Exit(3);
}

// What a game reached, written by the child as it exits.
int32_t most_turns = 0;
int16_t deepest = 0;
uint32_t entries_worked = 0;  // the spells or prayers cast with success
int round_trips = 0;          // saved and restored along the way
long keys_read = 0;           // keys the game asked for in this run
uint32_t actions_done = 0;    // bits: searched, tunnelled, disarmed, bashed
std::string stats_path;

// Kinds of potion, scroll, wand, staff and mushroom whose flavor the game
// has learned or marked tried: each was used at least once.
int kinds_used() {
  int used = 0;
  for (int g : {FLAVOR_GROUP_STAFF, FLAVOR_GROUP_WAND, FLAVOR_GROUP_SCROLL, FLAVOR_GROUP_POTION, FLAVOR_GROUP_MUSHROOM})
    for (uint8_t entry : flavors.knowledge[g]) used += (entry & (FLAVOR_TRIED | FLAVOR_KNOWN)) != 0;
  return used;
}

void write_stats() {
  if (std::FILE* f = std::fopen(stats_path.c_str(), "w")) {
    std::fprintf(f, "%ld %d %d %d %d %d %d %ld %d\n", static_cast<long>(most_turns), deepest,
                 __builtin_popcount(entries_worked), kinds_used(), store_visits, __builtin_popcount(actions_done),
                 round_trips, keys_read, std::strcmp(game.death_cause, "(saved)") == 0 ? 1 : 0);
    std::fclose(f);
  }
}

// Every few turns the character finds a random potion, scroll, wand, staff
// or piece of food in the pack, as wizard object creation would make it,
// so that the item commands among the random keys have things to use. The
// picks come from a generator of their own, leaving the game's draws alone.
constexpr int32_t TURNS_PER_GIFT = 40;
int32_t last_gift_turn = 0;
std::mt19937 gift_picks;

void give_random_item() {
  if (game.turn - last_gift_turn < TURNS_PER_GIFT || pack.count >= PACK_SIZE - 2) return;
  last_gift_turn = game.turn;
  static constexpr uint8_t usable[] = {CAT_POTION1, CAT_POTION2, CAT_SCROLL1, CAT_SCROLL2, CAT_WAND, CAT_STAFF, CAT_FOOD};
  uint16_t kind;
  do {
    kind = static_cast<uint16_t>(gift_picks() % DUNGEON_KIND_COUNT);
  } while (std::find(std::begin(usable), std::end(usable), object_kind_table[kind].category) == std::end(usable));
  item_record item;
  make_item(item, kind);
  if (item.category == CAT_WAND || item.category == CAT_STAFF) item.special = static_cast<int16_t>(gift_picks() % 8);
  (void)pack_add(item);
}

// A caster is given every book and entry of its kind once, and its mana
// back before every key, so that its random casts reach every effect.
constexpr uint16_t FIRST_MAGIC_BOOK = 318;
constexpr uint16_t FIRST_PRAYER_BOOK = 322;
constexpr int BOOKS_OF_A_KIND = 4;
constexpr int16_t CASTER_MANA = 200;
bool magic_granted = false;

void grant_magic() {
  const uint8_t type = player_spell_type();
  if (type == SPELL_TYPE_NONE) return;
  if (!magic_granted) {
    magic_granted = true;
    player.record.level = MAX_PLAYER_LEVEL;
    player.spells_learned = 0;
    for (int e = 0; e < SPELL_COUNT; ++e)
      if (class_spell(e).spell_level < SPELL_LEVEL_NEVER) player.spells_learned |= uint32_t{1} << e;
    const uint16_t first = type == SPELL_TYPE_MAGIC ? FIRST_MAGIC_BOOK : FIRST_PRAYER_BOOK;
    for (int b = 0; b < BOOKS_OF_A_KIND; ++b) {
      item_record book;
      make_item(book, static_cast<uint16_t>(first + b));
      (void)pack_add(book);
    }
  }
  player.record.max_mana = CASTER_MANA;
  player.record.mana = CASTER_MANA;
}

// Saves the game, puts the file back into it and saves again: the two files
// must hold the same fields, and the world must still be sound. The
// generator is put back, so the game goes on as it would have.
std::mt19937 round_trip_gen;
int keys_to_round_trip = 0;
void save_round_trip() {
  if (term.input_eof_count != 0 || game.over) return;
  ++round_trips;
  const uint32_t state = rng_get_state();
  build_save_file();
  const std::string first(save.stream.bytes.begin(), save.stream.bytes.end());
  auto image = std::make_unique<save_image>();
  if (!decode_save_file(std::vector<uint8_t>(first.begin(), first.end()), *image)) fail("saved game refused");
  apply_saved_memory(*image);
  apply_saved_game(*image);
  build_save_file();
  const std::string second(save.stream.bytes.begin(), save.stream.bytes.end());
  save_stream_begin_write();
  rng_set_state(state);
  decoded_save a, b;
  if (!decode_save(first, a) || !decode_save(second, b)) fail("saved game does not decode");
  a.header[3] = b.header[3] = 0;
  a.save_time = b.save_time = 0;
  if (!(a == b)) fail("restored game saves differently");
  if (const char* fault = world_fault()) fail(fault);
}

// Runs before every key the game reads.
void check_world() {
  ++keys_read;
  store_guide();
  if (!game.character_ready || game.turn <= 0 || player.row < 0) return;
  if (const char* fault = store_fault()) fail(fault);
  grant_magic();
  give_random_item();
  if (game.turn > most_turns) most_turns = game.turn;
  if (player.dungeon_level > deepest) deepest = player.dungeon_level;
  entries_worked |= player.spells_worked;
  if (turn.last_command == 's') actions_done |= 1;
  if (turn.last_command < 32 && command_direction(turn.last_command) != 0) actions_done |= 2;
  if (turn.last_command == 'D') actions_done |= 4;
  if (turn.last_command == 'f') actions_done |= 8;
  if (const char* fault = world_fault()) fail(fault);
  if (--keys_to_round_trip <= 0) {
    keys_to_round_trip = 50 + static_cast<int>(round_trip_gen() % 300);
    save_round_trip();
  }
}

// Mostly moves and runs, with looks around, counts, prompts answered at
// random and every other key.
// Human characters of three classes take turns: a Warrior, a Mage who
// casts and a Priest who prays.
char class_key(unsigned seed) { return "abc"[seed % 3]; }

std::string random_keys(unsigned seed, int count) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> pick(0, 99), any(1, 127);
  static const std::string moves = "hjklyubn.";
  static const std::string runs = "HJKLYUBN";
  std::string keys = " y";   // the wizard question of -w
  keys += "am\x1b";          // a Human male, the stats as rolled
  keys.push_back(class_key(seed));
  keys += "\r ";             // the default name
  const char cast = class_key(seed) == 'b' ? 'm' : 'p';
  while (static_cast<int>(keys.size()) < count) {
    int p = pick(gen);
    if (class_key(seed) != 'a' && p >= 63 && p < 71) {  // a book, an entry, a direction or item, a key for a prompt
      keys.push_back(cast);
      keys.push_back(static_cast<char>('a' + gen() % 6));
      keys.push_back(static_cast<char>('a' + gen() % 9));
      keys.push_back(static_cast<char>((gen() % 2) ? '1' + gen() % 9 : 'a' + gen() % 26));
      keys.push_back(static_cast<char>('a' + gen() % 26));
      continue;
    }
    if (p >= 71 && p < 77) {  // eat, quaff, read, aim or use: an item, a direction, an answer
      keys.push_back("EqrzZ"[gen() % 5]);
      keys.push_back(static_cast<char>('a' + gen() % 12));
      keys.push_back(static_cast<char>('1' + gen() % 9));
      keys.push_back(static_cast<char>('a' + gen() % 12));
      continue;
    }
    if (p >= 77 && p < 83) {  // search, or tunnel, disarm or bash in a random direction
      const char letter = moves[static_cast<std::size_t>(gen() % 8)];
      if (p < 79) {
        keys.push_back('s');
      } else if (p < 81) {
        if (p == 80) keys.push_back(static_cast<char>('1' + gen() % 9));  // a count: dig on
        keys.push_back(static_cast<char>(letter & 0x1F));
      } else {
        keys.push_back(p == 81 ? 'D' : 'f');
        keys.push_back(letter);
      }
      continue;
    }
    if (p == 99) {  // a wizard jump to another depth
      keys += "\x04" + std::to_string(gen() % 30) + "\r";
      continue;
    }
    if (p >= 36 && p < 39) {  // a look in a direction or all around
      keys += 'x';
      keys.push_back(moves[static_cast<std::size_t>(gen() % moves.size())]);
      continue;
    }
    char k;
    if (p < 36) k = moves[static_cast<std::size_t>(gen() % moves.size())];
    else if (p < 45) k = runs[static_cast<std::size_t>(gen() % runs.size())];
    else if (p < 52) k = static_cast<char>('0' + gen() % 10);
    else if (p < 58) k = 27;
    else if (p < 63) k = (gen() % 2) ? ' ' : '\r';
    else k = static_cast<char>(any(gen));
    if (k == '!' || k == '$') continue;  // no shell: it would wait on the terminal
    // No wizard summoning or character editing: a monster called to the
    // player's side every few hundred keys, or hit points typed down to a
    // digit, end the games before they get to use what they find.
    if (k == '&' || k == ('E' & 0x1F)) continue;
    keys.push_back(k);
  }
  return keys;
}

struct game_result {
  int status;
  long turns;
  int depth;
  int worked;  // distinct spells or prayers cast with success
  int items;   // kinds of item used
  int store_visits;
  int actions;  // of search, tunnel, disarm and bash, how many were done
  int round_trips;
  int restores = 0;  // runs that went on from the save file of the one before
};

// One run of the game on the keys; a run after the first restores the save
// file that the one before left with Ctrl-X.
game_result play_segment(const scratch_dir& dir, unsigned seed, const std::string& keys, bool fresh_game,
                         long& keys_read, bool& saved) {
  dir.write("keys", keys);
  std::remove((dir.path() + "/stats").c_str());
  pid_t pid = fork();
  if (pid == 0) {
    alarm(CHILD_SECONDS);
    if (chdir(dir.path().c_str()) != 0) std::_Exit(4);
    setenv("HOME", dir.path().c_str(), 1);
    setenv("QUARN_CONSOLE", "headless", 1);
    setenv("QUARN_KEYS", (dir.path() + "/keys").c_str(), 1);
    unsetenv("QUARN_SAV");
    if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(4);
    reset_game_state();
    gift_picks.seed(seed);
    store_guide_start(seed);
    stats_path = dir.path() + "/stats";
    std::atexit(write_stats);
    round_trip_gen.seed(seed);
    headless_set_key_hook(check_world);
    std::string seed_arg = "-w" + std::to_string(seed);
    char name[] = "quarn";
    char fresh[] = "-n";
    char* argv[] = {name, fresh, seed_arg.data(), nullptr};
    if (fresh_game) run_game(3, argv);
    argv[1] = seed_arg.data();
    run_game(2, argv);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  game_result result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), 0, 0, 0, 0, 0, 0, 0};
  int stored = 0;
  keys_read = 0;
  if (std::FILE* f = std::fopen((dir.path() + "/stats").c_str(), "r")) {
    if (std::fscanf(f, "%ld %d %d %d %d %d %d %ld %d", &result.turns, &result.depth, &result.worked, &result.items,
                    &result.store_visits, &result.actions, &result.round_trips, &keys_read, &stored) != 9)
      result.turns = 0;
    std::fclose(f);
  }
  saved = stored != 0;
  return result;
}

// A game on its keys. Ctrl-X saves and ends a run; the next run restores the
// file and goes on with the keys that were left.
game_result play_one(unsigned seed, int keys) {
  scratch_dir dir;
  dir.write("scores", "");
  dir.write("QUARN.CNF", "");
  const std::string all = random_keys(seed, keys);
  game_result total{0, 0, 0, 0, 0, 0, 0, 0};
  std::size_t offset = 0;
  for (int run = 0; run < 50 && offset < all.size(); ++run) {
    long keys_read = 0;
    bool saved = false;
    // A restored game first shows the character screen.
    const std::string part = run == 0 ? all : " " + all.substr(offset);
    const game_result r = play_segment(dir, seed, part, run == 0, keys_read, saved);
    total.status = r.status;
    total.turns = std::max(total.turns, r.turns);
    total.depth = std::max(total.depth, r.depth);
    total.worked = std::max(total.worked, r.worked);
    total.items = std::max(total.items, r.items);
    total.store_visits += r.store_visits;
    total.actions = std::max(total.actions, r.actions);
    total.round_trips += r.round_trips;
    total.restores += run > 0;
    if (r.status != 0 || !saved) break;
    offset += static_cast<std::size_t>(std::max(keys_read - (run == 0 ? 0L : 1L), 1L));
  }
  return total;
}

int setting(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

TEST(Soak, RandomKeysOnManySeeds) {
  const int games = setting("QUARN_SOAK_GAMES", 40);
  const int keys = setting("QUARN_SOAK_KEYS", 8000);
  long turns = 0;
  int below_town = 0;
  int casters = 0;
  int worked = 0;
  int items = 0;
  int visits = 0;
  long saves = 0;
  int restores = 0;
  int actions = 0;
  for (int seed = 1; seed <= games; ++seed) {
    const unsigned game_seed = static_cast<unsigned>(seed) * 7919 % 32000;
    game_result r = play_one(game_seed, keys);
    EXPECT_EQ(r.status, 0) << "game " << seed;
    turns += r.turns;
    items += r.items;
    visits += r.store_visits;
    actions += r.actions;
    below_town += r.depth > 0;
    saves += r.round_trips;
    restores += r.restores;
    if (class_key(game_seed) != 'a') {
      ++casters;
      worked += r.worked;
    }
  }
  std::printf(
      "soak: %d games, %ld turns, %d went below the town, %d casters worked %d entries, %d item kinds used, "
      "%d store visits, %d of search, tunnel, disarm and bash, %ld saved and restored in play, %d games restored "
      "from their files\n",
      games, turns, below_town, casters, worked, items, visits, actions, saves, restores);
  // The keys must really play: most games get into the dungeon, and the
  // casters get many of their spells and prayers off.
  EXPECT_GT(turns, 20L * games);
  EXPECT_GT(below_town, games / 2);
  EXPECT_GT(worked, 5 * casters);
  // and the characters use the things they find,
  EXPECT_GT(items, games);
  // and walk into the stores,
  EXPECT_GT(visits, games / 4);
  // and search, tunnel, disarm and bash, nearly every game all four.
  EXPECT_GT(actions, 3 * games);
  // and the games are saved and restored along the way.
  EXPECT_GT(saves, static_cast<long>(games));
}

}  // namespace
