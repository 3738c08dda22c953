/*
 * Reads a command key with its optional repeat count, turns keys of the original set into internal
 * ones, and carries out the commands for stairs, resting, old messages, the map view, saving,
 * quitting and wizard mode. read_command_key returns the key that perform_command expects and
 * leaves the count in term.repeat_count. Resting and the message list use that count as a number
 * and clear it, so that it does not act as a repeat too. Results are passed on through flags in
 * turn and game.
 */
#include "player/commands.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "actions/doors.h"
#include "actions/missiles.h"
#include "actions/moving.h"
#include "endgame/finish.h"
#include "endgame/scores.h"
#include "files/help.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "magic/spell_commands.h"
#include "objects/inventory_screens.h"
#include "player/command_table.h"
#include "player/item_commands.h"
#include "player/options.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn.h"
#include "savefile/save.h"
#include "world/cave.h"
#include "world/lists.h"
#include "world/generate.h"
#include "world/view.h"
#include "wizard/wizard.h"

namespace {

constexpr uint8_t ctrl(char c) { return static_cast<uint8_t>(c & 0x1F); }
// Used when the count given is 0, and also the value above which no further digit is accepted, so
// a typed count can reach 999.
constexpr int COUNT_LIMIT = 99;

// Keypad direction of each roguelike move letter.
int letter_direction(int key) {
  switch (key) {
    case 'h': return 4;
    case 'j': return 2;
    case 'k': return 8;
    case 'l': return 6;
    case 'y': return 7;
    case 'u': return 9;
    case 'b': return 1;
    case 'n': return 3;
    default: return 0;
  }
}

// The key of a direction in one of the three families: move, run, tunnel.
uint8_t direction_key(int direction, int family) {
  // Indexed by keypad direction: 1 is 'b', 4 is 'h', 9 is 'u'. Places 0 and 5 hold '?' because no
  // move letter belongs to them.
  static constexpr char moves[] = "?bjnh?lyku";
  uint8_t key = static_cast<uint8_t>(moves[direction]);
  // Direction 2 gives 'j' for moving, 'J' for running and 10 (Ctrl-J) for tunnelling.
  if (family == 1) return static_cast<uint8_t>(std::toupper(key));
  if (family == 2) return ctrl(static_cast<char>(key));
  return key;
}

void show_count(int count) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  prompt_text(text, 0, 14);
}

// A direction question that turns the answer into a key of a family; ESC
// gives a space, which is no command.
uint8_t ask_family_direction(int family) {
  int direction;
  if (!ask_direction(nullptr, direction)) return ' ';
  return direction_key(direction, family);
}

void take_stairs(uint8_t category, int change, const char* maze, const char* none) {
  const cave_cell& cell = cave.grid[player.row][player.col];
  // Slot 0 means no object on the square, so the list is read only for a real slot.
  if (cell.object_slot != 0 && lists.floor_item_list[cell.object_slot].category == category) {
    player.dungeon_level = static_cast<int16_t>(player.dungeon_level + change);
    turn.leave_level_flag = 1;
    show_message(maze);
    show_message("You pass through a one-way door.");
  } else {
    show_message(none);
    turn.free_turn = 1;
  }
}

}  // namespace

void stairs_up_command() {
  take_stairs(CAT_UP_STAIR, -1, "You enter a maze of up staircases.", "I see no up staircase here.");
}

void stairs_down_command() {
  take_stairs(CAT_DOWN_STAIR, 1, "You enter a maze of down staircases.", "I see no down staircase here.");
}

void stay_command() {
  // Staying with a count becomes a rest: a count of 5 is lowered to 4, which rest_command takes as
  // its length and then clears.
  if (term.repeat_count > 1) {
    term.repeat_count = static_cast<int16_t>(term.repeat_count - 1);
    rest_command();
  } else {
    move_player(5, true);
  }
}

void rest_command() {
  long length;
  if (term.repeat_count > 0) {
    length = term.repeat_count;
    term.repeat_count = 0;
  } else {
    prompt_text("Rest for how long? ", 0, 0);
    char answer[6] = "";
    if (!read_text_field(answer, 0, 19, 5)) answer[0] = '\0';
    // The answer is read in a wide type so that no typed number wraps.
    length = answer[0] == '*' ? -32767 : std::strtol(answer, nullptr, 10);
  }
  // -32767 stands for '*' and cannot be typed, as it needs six characters and the field takes
  // five. The upper bound keeps the length within the int16_t it is stored in, so 40000 is
  // refused.
  if (length == -32767 || (length >= 1 && length <= 32766)) {
    if (player.condition.status & STATUS_SEARCHING) search_mode_off();
    player.condition.rest_count = static_cast<int16_t>(length);
    player.condition.status |= STATUS_RESTING;
    draw_state();
    player.condition.digestion_rate = static_cast<int16_t>(player.condition.digestion_rate - 1);
    prompt_text("Press any key to stop resting...", 0, 0);
    return;
  }
  // An answer that was given up, left empty or is not a number gives 0 and passes without a
  // message.
  if (length != 0) show_message("Invalid rest count.");
  erase_line(0);
  turn.free_turn = 1;
}

void show_old_messages() {
  int n;
  if (term.repeat_count > 0) {
    n = term.repeat_count > MESSAGE_HISTORY_SIZE ? MESSAGE_HISTORY_SIZE : term.repeat_count;
    term.repeat_count = 0;
  } else {
    // last_command still names the previous command here, so the first Ctrl-P shows the latest
    // message and a second one in a row the whole history.
    n = turn.last_command == ctrl('P') ? MESSAGE_HISTORY_SIZE : 1;
  }
  if (n == 1) {
    erase_line(0);
    put_text(">", 0, 0);
    put_text(term.message_history[term.message_history_index], 0, 1);
    return;
  }
  save_screen();
  int index = term.message_history_index;
  // Fills the rows from the bottom up, newest message lowest, stepping back through the ring. With
  // the latest in slot 1 and n at 3, rows 2, 1 and 0 show slot 1, slot 0 and the last slot.
  for (int row = n - 1; row >= 0; --row) {
    prompt_text(term.message_history[index], row, 0);
    index = index == 0 ? MESSAGE_HISTORY_SIZE - 1 : index - 1;
  }
  erase_line(n);
  wait_key(n);
  restore_screen();
}

namespace {

void bring_view_to_player() {
  if (scroll_map_to(player.row, player.col, false)) draw_map();
}

}  // namespace

void locate_map() {
  if ((player.condition.status & STATUS_BLIND) || !turn.player_has_light) {
    show_message("You can't see your map.");
    return;
  }
  bring_view_to_player();
  // Taken after the view has been brought to the player, so that the question names directions
  // from the player's own sector.
  const int home_row = view.row, home_col = view.col;
  int focus_y = player.row, focus_x = player.col;
  for (;;) {
    char where[32];
    if (view.row == home_row && view.col == home_col) {
      where[0] = '\0';
    } else {
      std::snprintf(where, sizeof where, "%s%s of", view.row < home_row ? " North" : (view.row > home_row ? " South" : ""),
                    view.col < home_col ? " West" : (view.col > home_col ? " East" : ""));
    }
    char question[128];
    std::snprintf(question, sizeof question, "Map sector [%d,%d], which is%s your sector. Look which direction?",
                  view.row, view.col, where);
    int direction;
    if (!ask_direction(question, direction)) break;
    const int dy = direction <= 3 ? 1 : (direction >= 7 ? -1 : 0);
    // Keypad digits run in rows of three from the bottom: 7 gives dy -1 and dx 6 % 3 - 1 = -1, up
    // and left; 6 gives dy 0 and dx 1.
    const int dx = (direction - 1) % 3 - 1;
    const int start_row = view.row, start_col = view.col;
    // One step of the focus may leave the view where it was, so it goes on until the view moves or
    // the focus would leave the level. The loop ends because direction 5 is not accepted, so each
    // step moves the focus.
    for (;;) {
      int old_y = focus_y, old_x = focus_x;
      focus_y += dy * VIEW_SECTION_ROWS;
      focus_x += dx * VIEW_SECTION_COLS;
      if (focus_y < 0 || focus_y >= cave.level_rows || focus_x < 0 || focus_x >= cave.level_cols) {
        show_message("You've gone past the end of your map.");
        focus_y = old_y;
        focus_x = old_x;
        break;
      }
      (void)scroll_map_to(focus_y, focus_x, false);
      if (view.row != start_row || view.col != start_col) {
        draw_map();
        break;
      }
    }
  }
  bring_view_to_player();
}

void save_and_quit() {
  if (game.winner_flag) {
    show_message("You are a Total Winner,  your character must be retired.");
    show_message(game.roguelike_keys ? "Use 'Q' to when you are ready to quit." : "Use <Control>-K when you are ready to quit.");
    return;
  }
  set_death_cause("(saved)");
  show_message("Saving game...");
  // After a failed save the cause of death set above is replaced and play goes on.
  if (save_game()) finish_game();
  set_death_cause("(alive and well)");
}

void quit_command() {
  flush_input();
  if (ask_yes_no("Do you really want to quit?")) {
    // Nothing ends here; the flags only ask for it, and answering no leaves them untouched.
    turn.leave_level_flag = 1;
    game.over = 1;
    set_death_cause("Quitting");
  }
}

int command_direction(uint8_t key) {
  if (key >= 'A' && key <= 'Z') return letter_direction(key + ('a' - 'A'));
  // Ctrl-M is 13 and would become 'm', which is no direction, so it is caught before the general
  // rule below.
  if (key == ctrl('M')) return 2;
  // Ctrl-H is 8, and 8 + 96 is 'h', direction 4.
  if (key < 32) return letter_direction(key + 96);
  return letter_direction(key);
}

namespace {

// The direction question shared by both forms: term.repeat_count survives it,
// and ESC makes the turn free.
bool read_direction(const char* prompt, bool allow_stay, int& direction) {
  const int16_t kept = term.repeat_count;
  for (;;) {
    int key;
    if (!ask_key(prompt ? prompt : "Which direction?", key)) {
      turn.free_turn = 1;
      term.repeat_count = kept;
      return false;
    }
    if (game.roguelike_keys) {
      // Letters become digits, so that one test below serves both key sets: 'y' turns into '7'.
      if (int d = letter_direction(key)) key = '0' + d;
      if (key == '.') key = '5';
    }
    if (key >= '1' && key <= '9' && (allow_stay || key != '5')) {
      direction = key - '0';
      term.repeat_count = kept;
      return true;
    }
    bell();
  }
}

}  // namespace

bool ask_direction(const char* prompt, int& direction) {
  // Lets a command run again without a question: the last answer is handed back and no key is
  // read.
  if (turn.use_last_direction) {
    direction = turn.remembered_direction;
    return true;
  }
  if (!read_direction(prompt, false, direction)) return false;
  turn.remembered_direction = static_cast<int16_t>(direction);
  return true;
}

// Accepts 5 as well, and neither uses nor changes the remembered direction.
bool get_any_direction(const char* prompt, int& direction) { return read_direction(prompt, true, direction); }

uint8_t translate_original_key(uint8_t key) {
  switch (key) {
    case '1': return 'b';
    case '2': return 'j';
    case '3': return 'n';
    case '4': return 'h';
    case '6': return 'l';
    case '7': return 'y';
    case '8': return 'k';
    case '9': return 'u';
    case '5': return '.';
    // One key plus a question here stands for eight internal keys: '.' and then 4 becomes 'H'. 'T'
    // does the same for tunnelling and gives Ctrl-H.
    case '.': return ask_family_direction(1);
    case 'T': return ask_family_direction(2);
    case 'B': return 'f';
    case 'L': return 'W';
    case 'S': return '#';
    case 'a': return 'z';
    case 'b': return 'P';
    case 'f': return 't';
    case 'h': return '?';
    case 'j': return 'S';
    case 'l': return 'x';
    case 't': return 'T';
    case 'u': return 'Z';
    case 'x': return 'X';
    case ctrl('K'): return 'Q';
    case ctrl('H'): return '\\';
    case ctrl('J'): case ctrl('M'): return '+';
    case ctrl('B'): return ctrl('O');
    case ctrl('L'): return '*';
    case ctrl('U'): return '&';
    case ctrl('A'): case ctrl('D'): case ctrl('E'): case ctrl('F'): case ctrl('G'): case ctrl('I'):
    case ctrl('P'): case ctrl('T'): case ctrl('W'): case ctrl('X'): case ' ': case '!': case '$':
    case '+': case '-': case '/': case ':': case '<': case '=': case '>': case '?': case '@':
    case 'A': case 'C': case 'D': case 'E': case 'F': case 'G': case 'M': case 'R': case 'V':
    case 'c': case 'd': case 'e': case 'i': case 'm': case 'o': case 'p': case 'q': case 'r':
    case 's': case 'v': case 'w': case '{':
      return key;
    default:
      // '~' has no row in the command table, so perform_command answers with the help hint.
      return '~';
  }
}

uint8_t read_command_key() {
  term.message_pending = 0;
  int key = read_key();
  int count = 0;
  bool counted = false;
  // Digits are moves in the original set, so a count starts with '#' there; in the roguelike set
  // the first digit is already part of the count.
  if ((game.roguelike_keys && key >= '0' && key <= '9') || (!game.roguelike_keys && key == '#')) {
    counted = true;
    count = game.roguelike_keys ? key - '0' : 0;
    prompt_text("Repeat count:", 0, 0);
    show_count(count);
    for (;;) {
      key = read_key();
      if (key >= '0' && key <= '9') {
        // Tested before the digit is added: 99 may still grow to 999, but from 100 on a digit only
        // rings the bell.
        if (count > COUNT_LIMIT) {
          bell();
          continue;
        }
        count = count * 10 + (key - '0');
      } else if (key == KEY_BACKSPACE || key == KEY_DELETE) {
        count /= 10;
      } else {
        break;
      }
      show_count(count);
    }
    if (count == 0) {
      count = COUNT_LIMIT;
      show_count(count);
    }
    // A space ends the count without being the command. A digit can then be the command, such as
    // '4' in the original set, which would otherwise extend the count.
    if (key == ' ') {
      put_text("Command:", 0, 20);
      key = read_key();
    }
  }
  if (key == '^') {
    int letter;
    if (!ask_key("Control-", letter)) {
      key = ' ';
    } else if (letter >= 'A' && letter <= 'Z') {
      // Both cases reach the same code: 'P' - 64 and 'p' - 96 are 16.
      key = letter - 64;
    } else if (letter >= 'a' && letter <= 'z') {
      key = letter - 96;
    } else {
      show_message("Type ^ <letter> for a control char");
      key = ' ';
    }
  }
  uint8_t command = static_cast<uint8_t>(key);
  // Comes after the '^' step so that spelled-out control keys are translated too, and before the
  // count check, which looks up internal keys.
  if (!game.roguelike_keys) command = translate_original_key(command);
  if (counted) {
    if (command_takes_count(command)) {
      term.repeat_count = static_cast<int16_t>(count);
      draw_state();
    } else {
      turn.free_turn = 1;
      show_message("Invalid command with a count.");
      command = ' ';
    }
  }
  return command;
}

bool confirm_wizard_mode() {
  if (player.wizard_mode) {
    player.wizard_mode = 0;
    show_message("Wizard mode off.");
  } else {
    // A game already marked as unscored loses nothing more, so it enters without the question.
    bool enter = player.no_score_flags != 0;
    if (!enter) {
      show_message("Wizard mode is for debugging and experimenting.");
      enter = ask_yes_no("The game will not be scored if you enter wizard mode. Are you sure?");
    }
    if (enter) {
      // Added to the flags already there and not taken out when the mode is switched off, so the
      // game stays unscored.
      player.no_score_flags = static_cast<int16_t>(player.no_score_flags | NO_SCORE_WIZARD);
      player.wizard_mode = 1;
      show_message("Wizard mode on.");
    }
  }
  draw_winner_indicator();
  return player.wizard_mode != 0;
}
