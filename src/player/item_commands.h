// The small commands that use an item of the pack: spiking a door and
// filling the lamp.
#pragma once

void spike_door_command();
void fill_lamp_command();
