// The pieces of a character's background. Each race's chain starts at
// chart 3 x race + 1; within a chart a percentile roll takes the first
// entry whose roll is at least the number drawn, appends its text (trailing
// spaces included) and moves on to its next chart, until chart 0.
#pragma once

#include <cstdint>
#include <iterator>

// Holds the life-story text as a linked set of weighted choices, where each row carries a sentence
// fragment, a social class change and the number of the chart to draw from next. Family charts
// come first and lead into charts for eyes, hair and complexion or skin, so a walk gathers between
// six and eight fragments. Several races share charts: 4, 11, 14 and 20 link back to 1, 3, 3 and
// 2, so a walk can't be a single forward pass over the rows. The count is checked against the
// table below, which catches an added or dropped row but not a misplaced one.
constexpr int BACKGROUND_COUNT = 128;
// The social change of an entry is stored with this added, so it fits a byte.
constexpr int BACKGROUND_SOCIAL_BIAS = 50;

// One weighted choice within a chart. The table fills these fields by position, so changing their
// order here would silently change the meaning of the numbers in its rows. As an example, rolls of
// 15, 70 and 50 from chart 1 take the entries with limits 20, 80 and 80, giving "You are the
// illegitimate but acknowledged child of a Townsman.  You are a credit to the family.  " and
// changes of -15, +40 and +5, which add up to +30; the looks charts 50 to 53 that follow add
// nothing.
struct background_record {
  // Charts are found by matching this number, not by using it as an index: the numbers have gaps,
  // such as 5, 6 and 24 to 49, and the rows of one chart stand together.
  uint8_t chart;           // the chart the entry belongs to
  // Limits are cumulative, so an entry's chance is its limit less the one before it in the same
  // chart: in chart 2 the Landed Knight has 96 - 90 = 6 percent. They must rise within a chart, or
  // an entry behind a higher limit could never be taken, and the last must be 100 so that every
  // roll finds an entry.
  uint8_t roll;            // taken when the percentile roll is at most this
  // Each nonzero value must name a chart that has rows. Links may point to a lower number, as 20
  // does to 2, but must never form a loop, or the chain would not end; the longest, such as 4, 1,
  // 2, 3, 50, 51, 52, 53, draws eight entries.
  uint8_t next_chart;      // chart to continue with; 0 ends the chain
  // Take the bias off once for every entry drawn, not once for the whole chain. The stored values
  // run from 10 (a change of -40) to 150 (a change of +100); a change below -50 or above +205
  // would not fit the unsigned byte.
  uint8_t social_bonus;    // change of social class, plus the bias
  // A fragment that relies on its neighbours to make a sentence: "straight " needs the eyes before
  // it and the hair after it, so relinking a chart means checking the grammar across the join.
  // Entries that end a chain have no trailing spaces. Different charts can hold the same text, so
  // it doesn't identify an entry.
  const char* text;
};

// clang-format off
inline constexpr background_record background_table[] = {
  // chart roll next social   text                                                   index
  { 1,  10,  2, 50 -  25, "You are the illegitimate and unacknowledged child "},  // 0
  { 1,  20,  2, 50 -  15, "You are the illegitimate but acknowledged child "},  // 1
  { 1,  95,  2, 50 -   5, "You are one of several children "},  // 2
  { 1, 100,  2, 50 +   0, "You are the first child "},  // 3
  { 2,  40,  3, 50 +  15, "of a Serf.  "},  // 4
  { 2,  65,  3, 50 +  30, "of a Yeoman.  "},  // 5
  { 2,  80,  3, 50 +  40, "of a Townsman.  "},  // 6
  { 2,  90,  3, 50 +  55, "of a Guildsman.  "},  // 7
  { 2,  96,  3, 50 +  70, "of a Landed Knight.  "},  // 8
  { 2,  99,  3, 50 +  80, "of a Titled Noble.  "},  // 9
  { 2, 100,  3, 50 +  90, "of a Royal Blood Line.  "},  // 10
  { 3,  20, 50, 50 -  30, "You are the black sheep of the family.  "},  // 11
  { 3,  80, 50, 50 +   5, "You are a credit to the family.  "},  // 12
  { 3, 100, 50, 50 +  10, "You are a well liked child.  "},  // 13
  { 4,  40,  1, 50 +   0, "Your mother was a Green-Elf.  "},  // 14
  { 4,  75,  1, 50 +   5, "Your father was a Green-Elf.  "},  // 15
  { 4,  90,  1, 50 +   5, "Your mother was a Grey-Elf.  "},  // 16
  { 4,  95,  1, 50 +  10, "Your father was a Grey-Elf.  "},  // 17
  { 4,  98,  1, 50 +  15, "Your mother was a High-Elf.  "},  // 18
  { 4, 100,  1, 50 +  20, "Your father was a High-Elf.  "},  // 19
  { 7,  60,  8, 50 +   0, "You are one of several children "},  // 20
  { 7, 100,  8, 50 +   5, "You are the only child "},  // 21
  { 8,  75,  9, 50 +   0, "of a Green-Elf "},  // 22
  { 8,  95,  9, 50 +   5, "of a Grey-Elf "},  // 23
  { 8, 100,  9, 50 +  10, "of a High-Elf "},  // 24
  { 9,  40, 54, 50 +  30, "Ranger.  "},  // 25
  { 9,  70, 54, 50 +  40, "Archer.  "},  // 26
  { 9,  87, 54, 50 +  60, "Warrior.  "},  // 27
  { 9,  95, 54, 50 +  75, "Mage.  "},  // 28
  { 9,  99, 54, 50 +  90, "Prince.  "},  // 29
  { 9, 100, 54, 50 +  95, "King.  "},  // 30
  {10,  85, 11, 50 -   5, "You are one of several children of a Halfling "},  // 31
  {10, 100, 11, 50 +   5, "You are the only child of a Halfling "},  // 32
  {11,  20,  3, 50 +   5, "Bum.  "},  // 33
  {11,  30,  3, 50 +  30, "Tavern Owner.  "},  // 34
  {11,  40,  3, 50 +  40, "Miller.  "},  // 35
  {11,  50,  3, 50 +  50, "Home Owner.  "},  // 36
  {11,  80,  3, 50 +  60, "Burglar.  "},  // 37
  {11,  95,  3, 50 +  65, "Warrior.  "},  // 38
  {11,  99,  3, 50 +  75, "Mage.  "},  // 39
  {11, 100,  3, 50 +  90, "Clan Elder.  "},  // 40
  {13,  85, 14, 50 -   5, "You are one of several children of a Gnome "},  // 41
  {13, 100, 14, 50 +   5, "You are the only child of a Gnome "},  // 42
  {14,  20,  3, 50 +   5, "Beggar.  "},  // 43
  {14,  50,  3, 50 +  20, "Braggart.  "},  // 44
  {14,  75,  3, 50 +  35, "Prankster.  "},  // 45
  {14,  95,  3, 50 +  50, "Warrior.  "},  // 46
  {14, 100,  3, 50 +  75, "Mage.  "},  // 47
  {16,  25, 17, 50 -  10, "You are one of two children of a Dwarven "},  // 48
  {16, 100, 17, 50 +   0, "You are the only child of a Dwarven "},  // 49
  {17,  10, 18, 50 +  10, "Thief.  "},  // 50
  {17,  25, 18, 50 +  25, "Prison Guard.  "},  // 51
  {17,  75, 18, 50 +  40, "Miner.  "},  // 52
  {17,  90, 18, 50 +  60, "Warrior.  "},  // 53
  {17,  99, 18, 50 +  80, "Priest.  "},  // 54
  {17, 100, 18, 50 + 100, "King.  "},  // 55
  {18,  15, 57, 50 -  40, "You are the black sheep of the family.  "},  // 56
  {18,  85, 57, 50 +   0, "You are a credit to the family.  "},  // 57
  {18, 100, 57, 50 +   5, "You are a well liked child.  "},  // 58
  {19,  25, 20, 50 -  25, "Your mother was an Orc, but it is unacknowledged.  "},  // 59
  {19, 100, 20, 50 -  25, "Your father was an Orc, but it is unacknowledged.  "},  // 60
  {20, 100,  2, 50 +   0, "You are the adopted child "},  // 61
  {22,  30, 23, 50 -  30, "Your mother was a Cave-Troll "},  // 62
  {22,  60, 23, 50 -  25, "Your father was a Cave-Troll "},  // 63
  {22,  75, 23, 50 -  20, "Your mother was a Hill-Troll "},  // 64
  {22,  90, 23, 50 -  15, "Your father was a Hill-Troll "},  // 65
  {22,  95, 23, 50 -  10, "Your mother was a Water-Troll "},  // 66
  {22, 100, 23, 50 -   5, "Your father was a Water-Troll "},  // 67
  {23,   5, 62, 50 +  10, "Cook.  "},  // 68
  {23,  95, 62, 50 +   5, "Warrior.  "},  // 69
  {23,  99, 62, 50 +  15, "Shaman.  "},  // 70
  {23, 100, 62, 50 +  30, "Clan Chief.  "},  // 71
  {50,  20, 51, 50 +   0, "You have dark brown eyes, "},  // 72
  {50,  60, 51, 50 +   0, "You have brown eyes, "},  // 73
  {50,  70, 51, 50 +   0, "You have hazel eyes, "},  // 74
  {50,  80, 51, 50 +   0, "You have green eyes, "},  // 75
  {50,  90, 51, 50 +   0, "You have blue eyes, "},  // 76
  {50, 100, 51, 50 +   0, "You have blue-gray eyes, "},  // 77
  {51,  70, 52, 50 +   0, "straight "},  // 78
  {51,  90, 52, 50 +   0, "wavy "},  // 79
  {51, 100, 52, 50 +   0, "curly "},  // 80
  {52,  30, 53, 50 +   0, "black hair, "},  // 81
  {52,  70, 53, 50 +   0, "brown hair, "},  // 82
  {52,  80, 53, 50 +   0, "auburn hair, "},  // 83
  {52,  90, 53, 50 +   0, "red hair, "},  // 84
  {52, 100, 53, 50 +   0, "blond hair, "},  // 85
  {53,  10,  0, 50 +   0, "and a very dark complexion."},  // 86
  {53,  30,  0, 50 +   0, "and a dark complexion."},  // 87
  {53,  80,  0, 50 +   0, "and an average complexion."},  // 88
  {53,  90,  0, 50 +   0, "and a fair complexion."},  // 89
  {53, 100,  0, 50 +   0, "and a very fair complexion."},  // 90
  {54,  85, 55, 50 +   0, "You have light grey eyes, "},  // 91
  {54,  95, 55, 50 +   0, "You have light blue eyes, "},  // 92
  {54, 100, 55, 50 +   0, "You have light green eyes, "},  // 93
  {55,  75, 56, 50 +   0, "straight "},  // 94
  {55, 100, 56, 50 +   0, "wavy "},  // 95
  {56,  75,  0, 50 +   0, "black hair, and a fair complexion."},  // 96
  {56,  85,  0, 50 +   0, "brown hair, and a fair complexion."},  // 97
  {56,  95,  0, 50 +   0, "blond hair, and a fair complexion."},  // 98
  {56, 100,  0, 50 +   0, "silver hair, and a fair complexion."},  // 99
  {57,  99, 58, 50 +   0, "You have dark brown eyes, "},  // 100
  {57, 100, 58, 50 +  10, "You have glowing red eyes, "},  // 101
  {58,  90, 59, 50 +   0, "straight "},  // 102
  {58, 100, 59, 50 +   0, "wavy "},  // 103
  {59,  75, 60, 50 +   0, "black hair, "},  // 104
  {59, 100, 60, 50 +   0, "brown hair, "},  // 105
  {60,  25, 61, 50 +   0, "a one foot beard, "},  // 106
  {60,  60, 61, 50 +   1, "a two foot beard, "},  // 107
  {60,  90, 61, 50 +   3, "a three foot beard, "},  // 108
  {60, 100, 61, 50 +   5, "a four foot beard, "},  // 109
  {61, 100,  0, 50 +   0, "and a dark complexion."},  // 110
  {62,  60, 63, 50 +   0, "You have slime green eyes, "},  // 111
  {62,  85, 63, 50 +   0, "You have puke yellow eyes, "},  // 112
  {62,  99, 63, 50 +   0, "You have blue-bloodshot eyes, "},  // 113
  {62, 100, 63, 50 +   5, "You have glowing red eyes, "},  // 114
  {63,  33, 64, 50 +   0, "dirty "},  // 115
  {63,  66, 64, 50 +   0, "mangy "},  // 116
  {63, 100, 64, 50 +   0, "oily "},  // 117
  {64,  33, 65, 50 +   0, "sea-weed green hair, "},  // 118
  {64,  66, 65, 50 +   0, "bright red hair, "},  // 119
  {64, 100, 65, 50 +   0, "dark purple hair, "},  // 120
  {65,  25, 66, 50 +   0, "and green "},  // 121
  {65,  50, 66, 50 +   0, "and blue "},  // 122
  {65,  75, 66, 50 +   0, "and white "},  // 123
  {65, 100, 66, 50 +   0, "and black "},  // 124
  {66,  33,  0, 50 +   0, "ulcerous skin."},  // 125
  {66,  66,  0, 50 +   0, "scabby skin."},  // 126
  {66, 100,  0, 50 +   0, "leprous skin."},  // 127
};
// clang-format on
static_assert(std::size(background_table) == BACKGROUND_COUNT);
