// The game turn: the passage of time for the player, one command, then the
// monsters. The player acts exactly once per turn; differences of speed are
// carried by the monsters, whose speed is kept relative to the player's.
#pragma once

#include <cstdint>

// Food thresholds: below the alert the player is hungry, below weak the
// player is weak, below faint the player may faint.
constexpr int16_t HUNGER_ALERT = 2000;
constexpr int16_t HUNGER_WEAK = 1000;
constexpr int16_t HUNGER_FAINT = 300;

// Regeneration rates, fractions of the maximum in 1/65536 per turn.
constexpr int32_t REGEN_NORMAL = 197;
constexpr int32_t REGEN_WEAK = 98;
constexpr int32_t REGEN_FAINT = 33;
constexpr int32_t HP_REGEN_BASE = 1442;
constexpr int32_t MANA_REGEN_BASE = 524;

// The turn loop's flags and the command being repeated.
struct turn_state {
  bool leave_level_flag = false;    // leave the level at the end of this turn
  bool free_turn = false;           // the last command took no game time
  int16_t running = 0;             // 0, or 1 + the steps taken in this run
  int16_t run_steps_left = 0;      // steps still allowed to a counted run
  bool teleport_pending = false;    // teleport the player after the command
  bool player_has_light = false;    // the light source is burning
  bool use_last_direction = false;  // a repeated command reuses its direction
  uint8_t inventory_command_pending = 0;  // key handed back by an inventory screen
  uint8_t last_command = 0;
  int16_t remembered_direction = 0;
  bool operator==(const turn_state&) const = default;
};
inline turn_state turn;

// Plays the current level until the player must leave it or the input ends.
void play_level();
// What play_level does once on arrival, and once per game turn.
void enter_level();
void play_game_turn();
// After a command that began with nothing running: a command that started
// a run hands its count to the run (a count of n allows n steps in all), a
// free command ends the repetition, any other uses one up.
void settle_repeat_count();

// Something happened that the player must react to: repetitions, rest and
// runs end; searching too when stop_search; the view is brought up to date
// when light_changed; typed-ahead keys are thrown away.
void interrupt_activity(bool stop_search, bool light_changed);
// Damage to the player; below 0 hit points the game ends with this cause.
void take_damage(int16_t amount, const char* cause);
// Changes the player's speed, and every monster's with it. Negative is
// faster.
void shift_speed(int16_t amount);
// Moves the player to a random open cell within about distance cells. When
// no such cell turns up the player stays put.
void teleport_player(int16_t distance);
// Puts the player on (y, x) after a teleport: the mark moves, the lamp
// light leaves the old cell, and the view and monster visibility follow.
void move_player_to(int y, int x);

// Moves the view to keep (y, x) on the map, as choose_view does; when the
// section changes a run stops if the player asked for that. True when the
// section changed and the map must be redrawn.
bool scroll_map_to(int y, int x, bool force);
// Brings view, lamp and room light up to date around the player.
void refresh_player_view();

// Searching mode costs a point of speed and a unit of food each turn.
void search_mode_on();
void search_mode_off();
void stop_resting();
