// The English name of an object, as every message, list, store line and
// character sheet shows it.
#pragma once

#include "objects/item.h"

// Room a caller gives objdes; the longest names reach about 110 characters.
constexpr int OBJDES_SIZE = 160;

// What an object is called when its record cannot be named: an unknown
// category, or a kind, sub_kind or special name outside its table.
inline constexpr const char OBJDES_ERROR_TEXT[] = "Error in objdes()";

// Writes the item's name into out (OBJDES_SIZE characters of room). With
// with_article 1 it is the full phrase ending in a full stop: count or
// article, flavor, special name, dice, bonuses, armour, charges and the
// brace group of sensed qualities and inscription. With 0 it is the bare
// kind name, plural by count and without the stop, for callers that add
// their own words. Gold, traps, stairs and store entrances have one fixed
// phrase either way.
void objdes(char* out, const item_record& item, int with_article);

// "You have %d charges remaining." for an identified wand or staff in an
// inventory slot.
void describe_charges(int slot);
// "You have ..." naming what is left of a slot's stack once one is used up;
// the caller removes the used item afterwards.
void describe_remaining(int slot);
