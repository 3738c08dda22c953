// Bashing: throwing oneself at a door, a chest or a monster in the next
// cell.
#pragma once

// Asks a direction and bashes what lies there: a monster takes a shield
// bash, a closed door may crash open, a chest may break or lose its lock.
// Failures that invite a retry keep the repeat count.
void bash_command();
// A shield bash at the monster in the cell: damage, maybe a stun, and the
// risk of ending off balance.
void bash_monster(int row, int col);
