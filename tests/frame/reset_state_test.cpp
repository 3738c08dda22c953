// reset_game_state returns every state struct to its load-time value. Each
// row first leaves its struct changed (through the game where a routine
// does it, directly otherwise), then checks it after one reset.
#include "frame/game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actions/look.h"
#include "actions/running.h"
#include "creatures/memory.h"
#include "creatures/monster_turns.h"
#include "creatures/recall.h"
#include "data/flavors.h"
#include "endgame/scores.h"
#include "frame/config.h"
#include "frame/interrupts.h"
#include "frame/terminal.h"
#include "objects/enchant.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "player/options.h"
#include "player/player.h"
#include "player/turn.h"
#include "savefile/byte_stream.h"
#include "stores/stock.h"
#include "support/game_test.h"
#include "world/cave.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/lists.h"
#include "world/random.h"
#include "world/view.h"

namespace {

// Checks that one call of reset_game_state undoes changes to all the state structs in a table.
// Each row pairs an action that alters one struct with a test for its load-time value. The test
// first runs every action and confirms that the struct really differs, then resets once and checks
// all rows again. Where a value-initialised struct equals the load-time state, this helper
// compares the two with the struct's own equality operator; rows whose load-time values differ
// from that, such as flavors and stores, test their fields one by one.
template <class T>
bool is_default(const T& state) {
  return state == T{};
}

// Looks at these five fields only. An inscription counts as empty as soon as its first character
// is NUL, whatever bytes follow it.
bool is_empty_object(const item_record& item) {
  return item.category == CAT_NOTHING && item.kind_index == KIND_NOTHING && item.ego_index == 0 && item.ident == 0 &&
         item.inscription[0] == '\0';
}

// at_load must be false right after change and true after the reset. A new state struct needs a
// row of its own here, or nothing in this test notices when the reset leaves it out.
struct state_row {
  const char* name;
  std::function<void()> change;
  std::function<bool()> at_load;
};

class ResetState : public GameTest {};

TEST_F(ResetState, EveryStateStructReturnsToItsLoadTimeValue) {
  // The level indexes are computed tables, so they are built first and copied. The level_index row
  // later damages two entries and expects the reset to bring back exactly this copy, not zeros.
  build_creature_level_index();
  build_object_level_index();
  const level_index_state built = level_index;
  // clang-format off
  const state_row rows[] = {
      {"game", [] { game.turn = 1200; set_death_cause("a Grip, Farmer Maggot's Dog"); game.over = 1; },
       [] { return is_default(game) && game.turn == -1; }},
      {"config", [] { config.wall_char = 219; config.warning_pause_left = 0; },
       [] { return is_default(config) && config.wall_char == '#' && std::string(config.score_file_path) == "scores"; }},
      {"term", [] { show_message("You feel something in the air."); term.opt_beep = 0; },
       [] { return is_default(term) && term.opt_beep == 1; }},
      {"interrupts", [] { interrupts.signal_state = signal_status::interrupt; interrupts.ignored_signal_count = 3; },
       [] { return is_default(interrupts) && interrupts.signal_state == signal_status::armed; }},
      {"opt", [] { opt.cut_corners = 0; opt.show_weights = 1; },
       [] { return is_default(opt) && opt.cut_corners == 1 && opt.show_counts == 1; }},
      {"turn", [] { turn.running = 4; turn.last_command = 'R'; },
       [] { return is_default(turn); }},
      {"player", [] { player.record.gold = 600; player.stat_use[STAT_STR] = 18; player.dungeon_level = 3; },
       [] { return is_default(player); }},
      {"run", [] { run.dir = 6; run.open_area = 1; }, [] { return is_default(run); }},
      {"look", [] { look.forward_col = 1; look.count = 2; }, [] { return is_default(look); }},
      {"rng", [] { seed_generators(4242); }, [] { return is_default(rng) && rng.state == 1; }},
      {"cave", [] { player.dungeon_level = 2; seed_generators(77); generate_level(); },
       [] { return is_default(cave) && cave.level_rows == DUNGEON_ROWS; }},
      {"view", [] { view.row = 2; view.max_col = 5; view.lamp_on = 1; }, [] { return is_default(view); }},
      {"lists", [] { player.dungeon_level = 2; seed_generators(78); generate_level(); lists.bred_count = 5; },
       [] {
         // Every slot is checked and not just those below the top marks, because generate_level
         // may have filled slots that a reset of the marks alone would leave behind.
         for (const monster_record& m : lists.monster_list)
           if (!(m == monster_record{})) return false;
         for (const item_record& item : lists.floor_item_list)
           if (!is_empty_object(item)) return false;
         // An empty list does not start at slot 0: the tops return to the first usable monster and
         // object slots.
         return lists.monster_top == FIRST_MONSTER_SLOT && lists.object_top == FIRST_OBJECT_SLOT &&
                lists.bred_count == 0;
       }},
      {"level_index", [] { level_index.creatures[3] = 999; level_index.objects_by_level[0] = -1; },
       [&built] { return level_index == built; }},
      {"flavors", [] { seed_generators(91); shuffle_flavors(); flavors.knowledge[0][1] = 3; },
       [] {
         // The names start in a fixed order that shuffle_flavors changes, so each must be back at
         // its initial place in the table.
         for (int i = 0; i < FLAVOR_NAME_COUNT; ++i)
           if (flavors.names[i] != initial_flavor_names[i]) return false;
         // The names are not null at load time, so a plain comparison with a default struct would
         // fail. They have been checked above, so they are cleared in a copy and the remaining
         // fields are compared as a whole. The real flavors stay untouched.
         flavors_state rest = flavors;
         for (const char*& name : rest.names) name = nullptr;
         return is_default(rest);
       }},
      {"treasure", [] { treasure.missile_serial = 32767; }, [] { return is_default(treasure); }},
      {"stores", [] { seed_generators(5); init_stores(); stores.last_increment = 10; stores.view_top = 12; },
       [] {
         for (int s = 0; s < STORE_COUNT; ++s) {
           // A store's owner starts as the store's own index, so store 3 has owner 3. That is why
           // this row cannot compare with a default struct; the other counters start at 0.
           const store_record& store = stores.list[s];
           if (store.owner != s || store.item_count != 0 || store.closed_until != 0 || store.insult_count != 0 ||
               store.good_buys != 0 || store.bad_buys != 0)
             return false;
           // Every stock entry is checked, even though item_count is already 0, so that goods left
           // by init_stores cannot hide behind the zero count.
           for (const stock_entry& entry : store.stock)
             if (entry.price != 0 || !is_empty_object(entry.item)) return false;
         }
         return stores.last_increment == 0 && stores.view_top == 0;
       }},
      {"pack", [] { pack.count = 2; pack.inventory[0].category = 80; pack.list_mode = LIST_PACK; pack.list_column = 3; },
       [] {
         // All slots are checked, not only the first pack.count of them, since the change writes
         // to slot 0 directly.
         for (const item_record& item : pack.inventory)
           if (!is_empty_object(item)) return false;
         // The counts and weights go back to 0, but list_column goes back to the last screen
         // column, SCREEN_COLS - 1.
         return pack.count == 0 && pack.equip_count == 0 && pack.carried_weight == 0 && pack.slowness == 0 &&
                pack.heavy_weapon == 0 && pack.list_mode == LIST_NONE && pack.list_column == SCREEN_COLS - 1;
       }},
      {"recall", [] { recall.memory[5].deaths = 2; recall_write("It is a "); },
       [] { return is_default(recall); }},
      {"pass", [] { pass.learned_moves = 1u << 3; pass.depth = 1; }, [] { return is_default(pass); }},
      {"endgame", [] { endgame.best_score = 470; }, [] { return is_default(endgame); }},
      {"save", [] { save_stream_begin_write(); save.chain = 9; save.file_restored = 1; },
       [] { return is_default(save); }},
  };
  // clang-format on
  for (const state_row& r : rows) {
    // The changes run in table order and pile up, since nothing is reset between rows. Several
    // rows call generate_level or seed_generators and so touch other structs as well, which is why
    // each row is checked straight after its own change.
    r.change();
    // A change that leaves the struct at its load-time value would let the check after the reset
    // pass without proving anything.
    EXPECT_FALSE(r.at_load()) << r.name << " was not changed before the reset";
  }
  // One reset must restore everything at once. The second loop starts only after it, so that no
  // row's change can disturb a struct that has already been checked.
  reset_game_state();
  for (const state_row& r : rows) EXPECT_TRUE(r.at_load()) << r.name << " is not reset by reset_game_state";
}

}  // namespace
