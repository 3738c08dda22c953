// What the player knows of spells and prayers: the class's record of each
// entry, the chance of failing one, the spell list and the choice of an
// entry from a book, and the learning, forgetting and mana that follow the
// character's level and spell statistic.
#pragma once

#include <cstdint>

#include "data/spells.h"

// The spell list never shows more entries than this.
constexpr int SPELL_LIST_LINES = 22;

// The player's class record of an entry; spell_never for an entry outside
// 0..30 or for a class without magic.
const spell_record& class_spell(int entry);
// The player's kind of magic: SPELL_TYPE_NONE, _MAGIC or _PRAYER.
uint8_t player_spell_type();
// The name of an entry of that kind of magic; "" outside 0..30.
const char* spell_name(uint8_t type, int entry);
// "prayer" for prayers, "spell" otherwise.
const char* spell_word(uint8_t type);

// Failure percent of casting the entry now, 5..95.
int16_t spell_fail_chance(int entry);

// Draws up to 22 entries with their level, mana and failure chance, on the
// right of the screen from row 1. The letters run from 'a' in list order
// when first_entry is -1, else they are 'a' + entry - first_entry. With
// notes an entry tells whether it is forgotten, untried or unknown.
void show_spell_list(const int* entries, int count, bool with_notes, int first_entry);

// Asks for one of the entries, lettered from first_entry; an upper-case
// letter asks for confirmation first. False when the player gave up.
[[nodiscard]] bool choose_spell(const int* entries, int count, int& entry, int& chance, const char* prompt,
                                int first_entry);

// Whether a spell set holds the entry; an entry outside the table (an empty
// spell order slot holds 99) is in no set.
bool spell_in_set(uint32_t set, int entry);
// The entries of a book that keep accepts, in table order, and the book's
// first entry of all (-1 for none), which letters the list. Returns the count.
int book_entries(uint32_t book, bool (*keep)(int entry), int (&entries)[SPELL_COUNT], int& first_entry);

// Asks for a learned entry of the book in the pack slot that the level
// allows: -1 when there is none, 0 when the player gave up or declined to
// cast beyond the mana, 1 with the entry and its failure chance.
[[nodiscard]] int choose_book_spell(const char* prompt, int book_slot, int& entry, int& chance);

// Forgets what the level and spell statistic no longer allow, remembers
// what they allow again, and sets how many new entries may be learned.
void update_learnable_spells(uint8_t type);
// Sets the mana pool from the level and spell statistic, keeping how full
// it is.
void update_max_mana(uint8_t type);

// The last step of making a character: the first spells that may be
// learned and the mana, each kind of magic in its own order with the
// screen cleared.
void learn_first_spells();
