// The wizard's whole-level light switch.
#pragma once

// Lights every floor area of the level with the walls round it or, when
// the player stands in light, darkens them all and forgets what was seen
// there. Only cells on the level are touched.
void toggle_level_light();
