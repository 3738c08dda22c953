// Quaffing potions.
#pragma once

// The quaff command: picks a potion from the pack, applies its effects,
// adds its nourishment and uses it up.
void quaff_command();
