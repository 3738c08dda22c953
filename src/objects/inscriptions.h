// Inscriptions: a short text the player writes on a carried or worn item,
// kept in the item's record and shown in braces after its name.
#pragma once

// The longest inscription kept; the record holds it and a terminator.
constexpr int INSCRIPTION_MAX_LENGTH = 12;

// The room left for an inscription beside an item description of this
// length: at most INSCRIPTION_MAX_LENGTH, so that the description and the
// text share one line; never below 0, however long the description.
int inscription_room(int description_length);

// The inscribe command: asks for an item and its new inscription. Takes no
// game time.
void inscribe_command();
