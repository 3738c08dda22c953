// Using staffs.
#pragma once

// The use command: picks a charged staff, tests the device skill and
// brings about the staff's effect around the player.
void use_command();
