#include "magic/player_effects.h"

#include <algorithm>

#include "data/classes.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"

bool restore_experience() {
  if (player_record.max_experience <= player_record.experience) return false;
  show_message("You feel your life energies returning.");
  player_record.experience = player_record.max_experience;
  draw_experience();
  return true;
}

void lose_experience(int32_t amount) {
  const int64_t left = int64_t{player_record.experience} - amount;
  player_record.experience = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
  draw_experience();
  // The lowest level whose threshold is still ahead; experience is capped
  // below the last threshold, so the search ends by the top level.
  int32_t level = 1;
  while (level < MAX_PLAYER_LEVEL &&
         static_cast<uint32_t>(player_record.experience) >= experience_threshold(level)) {
    ++level;
  }
  if (level == player_record.level) return;
  player_record.level = static_cast<uint16_t>(level);
  update_max_hp();
  const uint8_t spell_type = player_class().spell_type;
  if (spell_type == SPELL_TYPE_MAGIC || spell_type == SPELL_TYPE_PRAYER) spell_stat_changed(spell_type);
  draw_level();
  draw_title();
}
