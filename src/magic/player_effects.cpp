#include "magic/player_effects.h"

#include "frame/terminal.h"
#include "player/player.h"
#include "player/status.h"

bool restore_experience() {
  if (player_record.max_experience <= player_record.experience) return false;
  show_message("You feel your life energies returning.");
  player_record.experience = player_record.max_experience;
  draw_experience();
  return true;
}
