/*
 * Decides which parts a save of a given version holds, which creature memories are worth writing,
 * and how the option settings pack into one word. The transfer templates in save_fields.h follow
 * the layout flags to stay in step with the file's bytes.
 */
#include "savefile/save_image.h"

#include "player/options.h"

// Takes 5.0.14 up to 5.3.1; a refused version keeps every flag false. For 5.1.2 the stores come
// after the level with the save time behind them, while 5.0 has no save time at all.
save_layout save_layout_of(uint8_t major, uint8_t minor, uint8_t patch) {
  save_layout layout;
  if (major != 5) return layout;
  if (minor == 0 && patch < 14) return layout;
  if (minor > 3 || (minor == 3 && patch > 1)) return layout;
  layout.accepted = true;
  const auto before = [&](int mi, int pa) { return minor < mi || (minor == mi && patch < pa); };
  layout.extra_word = before(2, 2);
  layout.forced_options = before(2, 2);
  layout.has_best_and_start = !before(2, 2);
  layout.has_death_cause = !before(2, 0);
  layout.stores_in_player_part = !before(1, 3);
  layout.save_time_after_stores = before(1, 3) && minor == 1;
  return layout;
}

bool memory_worth_keeping(const monster_memory_record& m) {
  return m.seen_moves != 0 || m.seen_spells != 0 || m.kills != 0 || m.deaths != 0 || m.seen_defenses != 0 ||
         m.attack_counts[0] != 0 || m.attack_counts[1] != 0 || m.attack_counts[2] != 0 || m.attack_counts[3] != 0;
}

uint32_t current_options_word() {
  // clang-format off
  const int16_t settings[SAVE_OPTION_COUNT] = {
      opt.cut_corners,   opt.examine_corners, opt.show_self_running, opt.stop_on_sector_change,
      opt.prompt_pickup, game.roguelike_keys,      opt.show_weights,      opt.highlight_seams,
      opt.run_through_doors, term.opt_beep,        opt.show_counts,
  };
  // clang-format on
  uint32_t word = 0;
  // The array's order fixes each setting's bit, so reordering it would change the meaning of
  // existing saves.
  for (int bit = 0; bit < SAVE_OPTION_COUNT; ++bit)
    if (settings[bit]) word |= 1u << bit;
  return word;
}
