// The timed effects on the player, counted down once per game turn in a
// fixed order: blindness to word of recall, and random teleportation.
#pragma once

// One game turn of every timed effect, with its messages and redraws; also
// stops a repetition, run or rest when a key has been typed ahead.
void pass_timed_effects();
