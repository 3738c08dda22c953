#include "frame/startup.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "endgame/finish.h"
#include "endgame/scores.h"
#include "files/help.h"
#include "frame/config.h"
#include "frame/end_of_input.h"
#include "frame/game.h"
#include "frame/interrupts.h"
#include "frame/terminal.h"
#include "magic/spells.h"
#include "objects/flavors.h"
#include "objects/starting_kit.h"
#include "player/commands.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/status.h"
#include "player/turn.h"
#include "platform/files.h"
#include "platform/recording.h"
#include "platform/shared_install.h"
#include "platform/system.h"
#include "platform/text_file.h"
#include "savefile/restore.h"
#include "savefile/save.h"
#include "savefile/save_image.h"
#include "stores/stock.h"
#include "world/floor_list.h"
#include "world/generate.h"
#include "world/monster_list.h"
#include "world/random.h"

namespace {

// A new character starts fed, digesting at the normal rate.
constexpr int16_t STARTING_FOOD = 7500;
constexpr int16_t STARTING_DIGESTION_RATE = 2;

// A recording is replayed only by the game that made it.
constexpr char GAME_VERSION_TEXT[] = "5.3.1";
static_assert(GAME_VERSION_TEXT[0] - '0' == SAVE_VERSION_MAJOR && GAME_VERSION_TEXT[2] - '0' == SAVE_VERSION_MINOR &&
              GAME_VERSION_TEXT[4] - '0' == SAVE_VERSION_PATCH);

}  // namespace

command_line_options parse_command_line(int argc, char** argv) {
  command_line_options options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // A lone "-" counts as an option argument with no letters and is passed over.
    if (arg[0] != '-') {
      options.save_argument = arg;
      break;
    }
    // Letters are taken in order; a score listing or a bad letter ends the
    // program there, so nothing after it matters.
    for (const char* p = arg + 1; *p != '\0'; ++p) {
      switch (std::tolower(static_cast<unsigned char>(*p))) {
        case 'n': options.new_game = true; break;
        case 'o': options.key_set = 0; break;
        case 'r': options.key_set = 1; break;
        case 's': options.show_scores = true; return options;
        case 'w': {
          options.wizard = true;
          int32_t value = 0;
          // Looks one character ahead so that p rests on the last digit and the outer loop moves
          // on to the next letter: "-w12r" gives seed 12 and then takes 'r'. With wrapping,
          // "-w40000" gives -25536.
          while (std::isdigit(static_cast<unsigned char>(p[1]))) {
            // The seed is a 16-bit number; longer digit strings wrap.
            value = static_cast<int16_t>(static_cast<uint16_t>(value * 10 + (p[1] - '0')));
            ++p;
          }
          options.seed = static_cast<int16_t>(value);
          break;
        }
        default: options.bad_option = true; return options;
      }
    }
  }
  return options;
}

bool choose_save_file_path(const char* save_argument) {
  const char* env = std::getenv("QUARN_SAV");
  const char* home = std::getenv("HOME");
  std::string chosen;
  if (save_argument != nullptr) {
    chosen = save_argument;
  } else if (env != nullptr) {
    chosen = env;
  } else if (home != nullptr && game.default_save_name[0] != '/') {
    chosen = std::string(home) + "/" + game.default_save_name;
  } else {
    chosen = game.default_save_name;
  }
  set_text_field(game.save_file_path, PATH_TEXT_SIZE, chosen.c_str());
  return chosen.size() < PATH_TEXT_SIZE;
}

void check_score_file() {
  // A shared installation opened its score file before anything else.
  if (shared_score_descriptor() >= 0) return;
  std::FILE* f = open_regular_file(config.score_file_path, "r+");
  if (f == nullptr) {
    std::fprintf(stderr, "Can't open score file \"%s\"\n", config.score_file_path);
    platform_exit(1);
  }
  std::fclose(f);
}

void run_game(int argc, char** argv) {
  if (!open_shared_score_file()) {
    std::fprintf(stderr, "Can't open score file \"%s\"\n", shared_score_file_path());
    platform_exit(1);
  }
  recording_arm(argc, argv, GAME_VERSION_TEXT);
  game.roguelike_keys = 1;
  read_config_file();
  recording_settle(config.record_file_name);
  check_score_file();
  init_curses();
  install_interrupt_handlers();

  command_line_options options = parse_command_line(argc, argv);
  if (options.bad_option) {
    game.usage_at_exit = 1;
    finish_game();
  }
  if (options.show_scores) {
    show_scores();
    finish_game();
  }
  game.wizard_requested = options.wizard ? 1 : 0;

  show_news();
  seed_generators(static_cast<uint32_t>(options.seed));
  build_creature_level_index();
  build_object_level_index();
  init_stores();
  // A name cut to fit, or one the system refuses, would be some other
  // file: the game stops before it reads or writes anything there.
  if (!choose_save_file_path(options.save_argument) || platform_path_too_long(game.save_file_path)) {
    show_message(SAVE_NAME_TOO_LONG);
    finish_game();
  }

  int16_t need_new_level = 1;
  bool restored = false;
  if (!options.new_game && platform_file_exists(game.save_file_path)) restored = restore_game(need_new_level);

  if (game.wizard_requested && !confirm_wizard_mode()) {
    // Declining leaves a restored game exactly as its file holds it: no
    // save, no tombstone, no score.
    game.character_ready = 0;
    game.turn = -1;
    finish_game();
  }

  if (restored) {
    review_character();
    if (player.record.hp < 0) game.over = 1;
  } else {
    create_character();
    game.start_time = static_cast<int32_t>(platform_time_now());
    give_starting_kit();
    player.condition.food = STARTING_FOOD;
    player.condition.digestion_rate = STARTING_DIGESTION_RATE;
    learn_first_spells();
    game.character_ready = 1;
    need_new_level = 1;
  }

  if (options.key_set >= 0) game.roguelike_keys = options.key_set;
  shuffle_flavors();
  blank_screen();
  draw_status_display();
  if (need_new_level) generate_level();

  while (!game.over) {
    play_level();
    if (term.input_eof_count > 0) save_after_end_of_input();
    if (!game.over) generate_level();
  }
  finish_game();
}
