// The character sheet: a plain text record of the character, written to a
// file the player names.
#pragma once

// Writes the sheet to path; false (after saying so) when the file could not
// be opened or the player would not replace it.
[[nodiscard]] bool write_character_sheet(const char* path);
