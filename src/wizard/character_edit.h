// The wizard's character editor: statistics, hit points, mana, gold, the
// skills, the weight and the speed, asked one after the other.
#pragma once

// ESC at any question ends the editing; the answers given before it stay.
// An answer out of its range, or an empty one, leaves its field alone.
void edit_character();
