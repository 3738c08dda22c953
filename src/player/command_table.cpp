/*
 * Maps internal keys to their handlers and carries out one command at a time. An index built at
 * compile time turns a key into its table row, and the lookup, the repeat-count rule and dispatch
 * all go through it. Keys of the original set must be translated before they get here. The key is
 * handed on to the handler, which lets one handler serve a whole family of direction keys. Time is
 * reported through turn.free_turn: dispatch sets it for free commands and unknown keys, and a
 * handler may set it too, as the direction question does on ESC.
 */
#include "player/command_table.h"

#include <array>
#include <iterator>

#include "actions/bash.h"
#include "actions/disarm.h"
#include "actions/doors.h"
#include "actions/missiles.h"
#include "actions/look.h"
#include "actions/moving.h"
#include "actions/running.h"
#include "actions/search.h"
#include "actions/tunnel.h"
#include "endgame/scores.h"
#include "files/help.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/food.h"
#include "magic/item_effects.h"
#include "magic/mass_effects.h"
#include "magic/potions.h"
#include "magic/scrolls.h"
#include "magic/spell_commands.h"
#include "magic/staffs.h"
#include "magic/terrain_effects.h"
#include "magic/wands.h"
#include "objects/inscriptions.h"
#include "objects/inventory_screens.h"
#include "player/commands.h"
#include "player/item_commands.h"
#include "player/options.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn.h"
#include "wizard/character_edit.h"
#include "wizard/item_create.h"
#include "wizard/level_light.h"
#include "wizard/object_sample.h"
#include "wizard/symbol_help.h"
#include "wizard/wizard.h"

namespace {

// Keeps the low five bits, the code a terminal sends for Ctrl with that letter: 'P' is 0x50, which
// gives 0x10.
constexpr uint8_t ctrl(char c) { return static_cast<uint8_t>(c & 0x1F); }

// The direction is worked out from the key, so the eight move letters share this handler: 'h'
// gives 4 and 'u' gives 9.
void move_command(uint8_t key) { move_player(command_direction(key), true); }

// Control codes carry the direction here: ctrl('K') is 11, which command_direction turns back into
// 'k' and then into 8.
void tunnel_key(uint8_t key) { tunnel_command(command_direction(key)); }

void run_command(uint8_t key) { run_start(command_direction(key)); }

void move_without_pickup(uint8_t) {
  int direction;
  // ESC moves nobody. The row says TURN, but ask_direction has then already set turn.free_turn, so
  // the command costs no time.
  if (ask_direction(nullptr, direction)) move_player(direction, false);
}

void toggle_search_mode(uint8_t) {
  // The mode is read from the status bit rather than from a flag kept here, so the toggle stays
  // right after rest_command has switched searching off.
  if (player.condition.status & STATUS_SEARCHING)
    search_mode_off();
  else
    search_mode_on();
}

void search_command(uint8_t) { search_around(player.row, player.col, player.record.search_skill); }

void character_screen(uint8_t) {
  save_screen();
  review_character();
  restore_screen();
}

void score_list(uint8_t) {
  save_screen();
  show_scores();
  restore_screen();
}

void options_screen(uint8_t) {
  save_screen();
  edit_options();
  restore_screen();
}

// Passes the key on unchanged, which suits 'd', 'e', 'i' and 'w'. The 'T' and 'X' rows hand over
// 't' and 'x' themselves, because those two keys mean throw and look in this table.
void inventory_key(uint8_t key) { inventory_command(key); }

void command_help(uint8_t) { show_help_file(game.roguelike_keys ? "roglcmds.hlp" : "origcmds.hlp"); }

// Short names for the table's columns. Dispatch tells only FREE apart: for TURN and EITHER rows
// turn.free_turn stays as the handler left it.
constexpr command_time TURN = COMMAND_TURN;
constexpr command_time FREE = COMMAND_FREE;
constexpr command_time EITHER = COMMAND_TURN_OR_FREE;
// read_command_key refuses a repeat count typed before a NO_COUNT key.
constexpr bool COUNT = true;
constexpr bool NO_COUNT = false;
constexpr bool WIZARD = true;
constexpr bool ANYONE = false;

// clang-format off
constexpr command_row commands[] = {
    // key       handler                                          time    count     who
    {'h',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'j',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'k',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'l',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'y',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'u',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'b',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'n',        move_command,                                    TURN,   COUNT,    ANYONE},
    {'H',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'J',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'K',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'L',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'Y',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'U',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'B',        run_command,                                     TURN,   COUNT,    ANYONE},
    {'N',        run_command,                                     TURN,   COUNT,    ANYONE},
    {ctrl('H'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('J'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('M'),  tunnel_key,                                      TURN,   NO_COUNT, ANYONE},
    {ctrl('K'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('L'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('Y'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('U'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('B'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {ctrl('N'),  tunnel_key,                                      TURN,   COUNT,    ANYONE},
    {'-',        move_without_pickup,                             TURN,   COUNT,    ANYONE},
    {'.',        [](uint8_t) { stay_command(); },                 EITHER, COUNT,    ANYONE},
    {'<',        [](uint8_t) { stairs_up_command(); },            EITHER, NO_COUNT, ANYONE},
    {'>',        [](uint8_t) { stairs_down_command(); },          EITHER, NO_COUNT, ANYONE},
    {'#',        toggle_search_mode,                              FREE,   NO_COUNT, ANYONE},
    {'s',        search_command,                                  TURN,   COUNT,    ANYONE},
    {'R',        [](uint8_t) { rest_command(); },                 EITHER, COUNT,    ANYONE},
    {'C',        character_screen,                                FREE,   NO_COUNT, ANYONE},
    {'D',        [](uint8_t) { disarm_command(); },               TURN,   COUNT,    ANYONE},
    {'E',        [](uint8_t) { eat_command(); },                  EITHER, NO_COUNT, ANYONE},
    {'F',        [](uint8_t) { fill_lamp_command(); },            EITHER, NO_COUNT, ANYONE},
    {'G',        [](uint8_t) { study_command(); },                TURN,   NO_COUNT, ANYONE},
    {'M',        [](uint8_t) { show_reduced_map(); },             FREE,   NO_COUNT, ANYONE},
    {'P',        [](uint8_t) { browse_command(); },               FREE,   NO_COUNT, ANYONE},
    {'Q',        [](uint8_t) { quit_command(); },                 FREE,   NO_COUNT, ANYONE},
    {'S',        [](uint8_t) { spike_door_command(); },           EITHER, COUNT,    ANYONE},
    {'T',        [](uint8_t) { inventory_command('t'); },         TURN,   NO_COUNT, ANYONE},
    {'V',        score_list,                                      FREE,   NO_COUNT, ANYONE},
    {'W',        [](uint8_t) { locate_map(); },                   FREE,   NO_COUNT, ANYONE},
    {'X',        [](uint8_t) { inventory_command('x'); },         TURN,   NO_COUNT, ANYONE},
    {'Z',        [](uint8_t) { use_command(); },                  EITHER, NO_COUNT, ANYONE},
    {'c',        [](uint8_t) { close_command(); },                TURN,   NO_COUNT, ANYONE},
    {'d',        inventory_key,                                   TURN,   NO_COUNT, ANYONE},
    {'e',        inventory_key,                                   TURN,   NO_COUNT, ANYONE},
    {'f',        [](uint8_t) { bash_command(); },                 TURN,   COUNT,    ANYONE},
    {'i',        inventory_key,                                   TURN,   NO_COUNT, ANYONE},
    {'m',        [](uint8_t) { cast_command(); },                 EITHER, NO_COUNT, ANYONE},
    {'o',        [](uint8_t) { open_command(); },                 TURN,   COUNT,    ANYONE},
    {'p',        [](uint8_t) { pray_command(); },                 EITHER, NO_COUNT, ANYONE},
    {'q',        [](uint8_t) { quaff_command(); },                EITHER, NO_COUNT, ANYONE},
    {'r',        [](uint8_t) { read_command(); },                 EITHER, NO_COUNT, ANYONE},
    {'t',        [](uint8_t) { throw_command(); },                TURN,   NO_COUNT, ANYONE},
    {'w',        inventory_key,                                   TURN,   NO_COUNT, ANYONE},
    {'x',        [](uint8_t) { look_command(); },                 FREE,   NO_COUNT, ANYONE},
    {'z',        [](uint8_t) { aim_command(); },                  EITHER, NO_COUNT, ANYONE},
    {'{',        [](uint8_t) { inscribe_command(); },             FREE,   NO_COUNT, ANYONE},
    {'/',        [](uint8_t) { identify_symbol(); },              FREE,   NO_COUNT, ANYONE},
    {'?',        command_help,                                    FREE,   NO_COUNT, ANYONE},
    {'v',        [](uint8_t) { show_help_file("version.hlp"); },  FREE,   NO_COUNT, ANYONE},
    {'=',        options_screen,                                  FREE,   NO_COUNT, ANYONE},
    {'!',        [](uint8_t) { shell_out(); },                    FREE,   NO_COUNT, ANYONE},
    {'$',        [](uint8_t) { shell_out(); },                    FREE,   NO_COUNT, ANYONE},
    {ctrl('P'),  [](uint8_t) { show_old_messages(); },            FREE,   COUNT,    ANYONE},
    {ctrl('W'),  [](uint8_t) { (void)confirm_wizard_mode(); },    FREE,   NO_COUNT, ANYONE},
    {ctrl('X'),  [](uint8_t) { save_and_quit(); },                FREE,   NO_COUNT, ANYONE},
    {KEY_ESCAPE, [](uint8_t) {},                                  FREE,   COUNT,    ANYONE},
    {' ',        [](uint8_t) {},                                  FREE,   COUNT,    ANYONE},
    {ctrl('A'),  [](uint8_t) { cure_all_command(); },             FREE,   NO_COUNT, WIZARD},
    {ctrl('D'),  [](uint8_t) { go_to_level_command(); },          FREE,   COUNT,    WIZARD},
    {ctrl('E'),  [](uint8_t) { edit_character(); },               FREE,   NO_COUNT, WIZARD},
    {ctrl('F'),  [](uint8_t) { (void)mass_genocide(); },          FREE,   NO_COUNT, WIZARD},
    {ctrl('G'),  [](uint8_t) { place_objects_command(); },        FREE,   COUNT,    WIZARD},
    {ctrl('I'),  [](uint8_t) { (void)identify_item(); },          FREE,   NO_COUNT, WIZARD},
    {ctrl('O'),  [](uint8_t) { sample_objects(); },               FREE,   NO_COUNT, WIZARD},
    {ctrl('T'),  [](uint8_t) { teleport_player(100); },           FREE,   NO_COUNT, WIZARD},
    {'&',        [](uint8_t) { summon_command(); },               FREE,   NO_COUNT, WIZARD},
    {'*',        [](uint8_t) { toggle_level_light(); },           FREE,   NO_COUNT, WIZARD},
    {':',        [](uint8_t) { map_surroundings(); },             FREE,   NO_COUNT, WIZARD},
    {'+',        [](uint8_t) { gain_experience_command(); },      FREE,   COUNT,    WIZARD},
    {'@',        [](uint8_t) { create_item(); },                  FREE,   NO_COUNT, WIZARD},
    {'\\',       [](uint8_t) { wizard_help_command(); },          FREE,   NO_COUNT, WIZARD},
};
// clang-format on

// One entry per key: its row's index, or -1.
constexpr std::array<int16_t, 256> row_of_key = [] {
  // Sized for all 256 values of a uint8_t, so a lookup needs no range check.
  std::array<int16_t, 256> index{};
  // Minus one marks a key without a row; 0 could not, being the index of the first row.
  index.fill(-1);
  // A repeated key would overwrite the earlier entry, leaving one filled slot for two rows. That
  // missing slot is what keys_are_unique looks for.
  for (int i = 0; i < static_cast<int>(std::size(commands)); ++i) index[commands[i].key] = static_cast<int16_t>(i);
  return index;
}();

// No key may have two rows: the second would never be reached.
constexpr bool keys_are_unique() {
  // Counts the filled slots and compares them with the rows: three rows with the keys 'a', 'b' and
  // 'a' would fill two slots, and 2 is not 3.
  int seen = 0;
  for (int16_t i : row_of_key) seen += i >= 0;
  return seen == static_cast<int>(std::size(commands));
}
// A doubled key stops the build, so a new row needs a key that is still free.
static_assert(keys_are_unique(), "a key has two rows in the command table");

}  // namespace

std::span<const command_row> command_rows() { return commands; }

// The pointer leads into the constant table and stays valid for the whole run. The wizard column
// is not looked at here, so a wizard key has a row even while the mode is off.
const command_row* find_command_row(uint8_t key) {
  const int16_t i = row_of_key[key];
  return i < 0 ? nullptr : &commands[i];
}

// An unknown key takes no count. A count on a wizard key is accepted even with wizard mode off;
// the key itself is turned down later by perform_command.
bool command_takes_count(uint8_t key) {
  const command_row* row = find_command_row(key);
  return row != nullptr && row->takes_count;
}

// Expects an internal key, as read_command_key returns it. turn.free_turn is set but not cleared
// here, so a value left from before the call stays.
void perform_command(uint8_t key) {
  const command_row* row = find_command_row(key);
  if (row != nullptr && (!row->wizard || player.wizard_mode)) {
    row->handler(key);
    // Set after the handler has run, so a FREE command costs no time whatever its handler did with
    // the flag.
    if (row->time == COMMAND_FREE) turn.free_turn = 1;
  } else {
    // A wizard key outside wizard mode is treated just like an unknown key: no time passes and the
    // player gets a hint.
    turn.free_turn = 1;
    // The wizard help is mentioned only while the mode is on. With the original keys it sits on
    // ^H, which translate_original_key turns into the backslash row.
    if (!player.wizard_mode)
      show_message("Type '?' for help.");
    else
      show_message(game.roguelike_keys ? "Type '?' or '\\' for help." : "Type '?' or ^H for help.");
  }
  // Must come after the handler: show_old_messages reads this field to see whether the command
  // before it was Ctrl-P too. Set earlier, it would name the running command, and a single Ctrl-P
  // would show the whole history. Unknown keys are recorded as well.
  turn.last_command = key;
}
