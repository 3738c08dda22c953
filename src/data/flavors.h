// The words that disguise unidentified potions, mushrooms, staffs, wands,
// rings and amulets, and the syllables scroll titles are made of. The game
// copies this table at start-up and shuffles the copy by the flavor seed.
#pragma once

#include <iterator>

// Keeps the flavor words of several item groups in one flat array of string pointers and describes
// each group by a first index and a size. The groups lie back to back, so a group begins where the
// one before it ends, and its words are reached by adding an offset of 0 up to its size less one.
// Compile-time checks chain the groups together and the last group to the total, and the check
// after the table compares that total with the array's real length. Adding a word therefore means
// raising its group's size, every later first index and the total together.
constexpr int FLAVOR_NAME_COUNT = 317;

// First entry and size of each group in the table.
constexpr int FLAVOR_POTION_FIRST = 0;
// Valid offsets are 0..48, "Icky Green" to "Yellow". Offset 49 is still inside the array but reads
// the first mushroom word, so going past the end of a group gives a wrong name rather than an
// invalid access. SUB_KIND_FLAVOR_MASK lets through numbers up to 63, more than this group holds.
constexpr int FLAVOR_POTION_COUNT = 49;
// One more potion word would move this to 50, and the five first indexes after it up by one as
// well.
constexpr int FLAVOR_MUSHROOM_FIRST = 49;
// Covers entries 49..70. Words such as "Blue", "Black" and "Yellow" stand among the potions too,
// so the text of a flavor does not tell its group; only the index does.
constexpr int FLAVOR_MUSHROOM_COUNT = 22;
// 49 + 22 = 71, the entry "Aspen".
constexpr int FLAVOR_WOOD_FIRST = 71;
// Covers entries 71..95, "Aspen" to "Walnut". The metals have the same size, so the checks below
// cannot tell if the two counts are mixed up.
constexpr int FLAVOR_WOOD_COUNT = 25;
// 71 + 25 = 96, the entry "Aluminum".
constexpr int FLAVOR_METAL_FIRST = 96;
// Covers entries 96..120. A plain metal and its plated form are separate flavors with their own
// entries: "Copper" is 99 and "Copper-Plated" is 114.
constexpr int FLAVOR_METAL_COUNT = 25;
// 96 + 25 = 121, the entry "Alexandrite".
constexpr int FLAVOR_STONE_FIRST = 121;
// Covers entries 121..152, "Alexandrite" to "Zircon".
constexpr int FLAVOR_STONE_COUNT = 32;
// 121 + 32 = 153, the entry "Amber". The size of the syllable group is also 153, but that is a
// count and this is an index; a change to one does not call for the same change to the other.
constexpr int FLAVOR_AMULET_FIRST = 153;
// The smallest group, entries 153..163. Offsets end at 10; offset 11 would read the syllable "a"
// in place of a material.
constexpr int FLAVOR_AMULET_COUNT = 11;
// From here on an entry is a piece of a title and not a whole name, so these entries are not used
// one to an item kind as the words before them are.
constexpr int FLAVOR_SYLLABLE_FIRST = 164;
// Covers entries 164..316, the last of the table. A random pick from this group needs an offset of
// 0..152; 153 would give index 317, one past the end of the array, where no later group follows to
// absorb the mistake.
constexpr int FLAVOR_SYLLABLE_COUNT = 153;

// Holds as 49 == 0 + 49. If only the potion size is raised to 50, the build stops here until the
// mushroom start follows.
static_assert(FLAVOR_MUSHROOM_FIRST == FLAVOR_POTION_FIRST + FLAVOR_POTION_COUNT);
// Holds as 71 == 49 + 22. Each check trusts the start that the one above has settled, so after a
// change it is easiest to correct the constants from the top down.
static_assert(FLAVOR_WOOD_FIRST == FLAVOR_MUSHROOM_FIRST + FLAVOR_MUSHROOM_COUNT);
// Holds as 96 == 71 + 25.
static_assert(FLAVOR_METAL_FIRST == FLAVOR_WOOD_FIRST + FLAVOR_WOOD_COUNT);
// Holds as 121 == 96 + 25. A gap between groups would fail these checks just as an overlap does,
// since they ask for equality.
static_assert(FLAVOR_STONE_FIRST == FLAVOR_METAL_FIRST + FLAVOR_METAL_COUNT);
// Holds as 153 == 121 + 32.
static_assert(FLAVOR_AMULET_FIRST == FLAVOR_STONE_FIRST + FLAVOR_STONE_COUNT);
// Holds as 164 == 153 + 11.
static_assert(FLAVOR_SYLLABLE_FIRST == FLAVOR_AMULET_FIRST + FLAVOR_AMULET_COUNT);
// Holds as 317 == 164 + 153, which closes the chain. These checks compare constants only, and the
// one after the table sees only its total length, so a word moved from one group to another passes
// them all. The group sizes and starts must then be changed by hand to match.
static_assert(FLAVOR_NAME_COUNT == FLAVOR_SYLLABLE_FIRST + FLAVOR_SYLLABLE_COUNT);

// clang-format off
inline constexpr const char* initial_flavor_names[] = {
    // name
    // Potion colors, from 0
    "Icky Green",         // 0
    "Light Brown",        // 1
    "Clear",              // 2
    "Azure",              // 3
    "Blue",               // 4
    "Blue Speckled",      // 5
    "Black",              // 6
    "Brown",              // 7
    "Brown Speckled",     // 8
    "Bubbling",           // 9
    "Chartreuse",         // 10
    "Cloudy",             // 11
    "Copper Speckled",    // 12
    "Crimson",            // 13
    "Cyan",               // 14
    "Dark Blue",          // 15
    "Dark Green",         // 16
    "Dark Red",           // 17
    "Gold Speckled",      // 18
    "Green",              // 19
    "Green Speckled",     // 20
    "Grey",               // 21
    "Grey Speckled",      // 22
    "Hazy",               // 23
    "Indigo",             // 24
    "Light Blue",         // 25
    "Light Green",        // 26
    "Magenta",            // 27
    "Metallic Blue",      // 28
    "Metallic Red",       // 29
    "Metallic Green",     // 30
    "Metallic Purple",    // 31
    "Misty",              // 32
    "Orange",             // 33
    "Orange Speckled",    // 34
    "Pink",               // 35
    "Pink Speckled",      // 36
    "Puce",               // 37
    "Purple",             // 38
    "Purple Speckled",    // 39
    "Red",                // 40
    "Red Speckled",       // 41
    "Silver Speckled",    // 42
    "Smoky",              // 43
    "Tangerine",          // 44
    "Violet",             // 45
    "Vermilion",          // 46
    "White",              // 47
    "Yellow",             // 48
    // Mushroom colors, from 49
    "Blue",               // 49
    "Black",              // 50
    "Black Spotted",      // 51
    "Brown",              // 52
    "Dark Blue",          // 53
    "Dark Green",         // 54
    "Dark Red",           // 55
    "Ecru",               // 56
    "Furry",              // 57
    "Green",              // 58
    "Grey",               // 59
    "Light Blue",         // 60
    "Light Green",        // 61
    "Plaid",              // 62
    "Red",                // 63
    "Slimy",              // 64
    "Tan",                // 65
    "White",              // 66
    "White Spotted",      // 67
    "Wooden",             // 68
    "Wrinkled",           // 69
    "Yellow",             // 70
    // Woods, the flavors of staffs, from 71
    "Aspen",              // 71
    "Balsa",              // 72
    "Banyan",             // 73
    "Birch",              // 74
    "Cedar",              // 75
    "Cottonwood",         // 76
    "Cypress",            // 77
    "Dogwood",            // 78
    "Elm",                // 79
    "Eucalyptus",         // 80
    "Hemlock",            // 81
    "Hickory",            // 82
    "Ironwood",           // 83
    "Locust",             // 84
    "Mahogany",           // 85
    "Maple",              // 86
    "Mulberry",           // 87
    "Oak",                // 88
    "Pine",               // 89
    "Redwood",            // 90
    "Rosewood",           // 91
    "Spruce",             // 92
    "Sycamore",           // 93
    "Teak",               // 94
    "Walnut",             // 95
    // Metals, the flavors of wands, from 96
    "Aluminum",           // 96
    "Cast Iron",          // 97
    "Chromium",           // 98
    "Copper",             // 99
    "Gold",               // 100
    "Iron",               // 101
    "Magnesium",          // 102
    "Molybdenum",         // 103
    "Nickel",             // 104
    "Rusty",              // 105
    "Silver",             // 106
    "Steel",              // 107
    "Tin",                // 108
    "Titanium",           // 109
    "Tungsten",           // 110
    "Zirconium",          // 111
    "Zinc",               // 112
    "Aluminum-Plated",    // 113
    "Copper-Plated",      // 114
    "Gold-Plated",        // 115
    "Nickel-Plated",      // 116
    "Silver-Plated",      // 117
    "Steel-Plated",       // 118
    "Tin-Plated",         // 119
    "Zinc-Plated",        // 120
    // Stones, the flavors of rings, from 121
    "Alexandrite",        // 121
    "Amethyst",           // 122
    "Aquamarine",         // 123
    "Azurite",            // 124
    "Beryl",              // 125
    "Bloodstone",         // 126
    "Calcite",            // 127
    "Carnelian",          // 128
    "Corundum",           // 129
    "Diamond",            // 130
    "Emerald",            // 131
    "Fluorite",           // 132
    "Garnet",             // 133
    "Granite",            // 134
    "Jade",               // 135
    "Jasper",             // 136
    "Lapis Lazuli",       // 137
    "Malachite",          // 138
    "Marble",             // 139
    "Moonstone",          // 140
    "Onyx",               // 141
    "Opal",               // 142
    "Pearl",              // 143
    "Quartz",             // 144
    "Quartzite",          // 145
    "Rhodonite",          // 146
    "Ruby",               // 147
    "Sapphire",           // 148
    "Tiger Eye",          // 149
    "Topaz",              // 150
    "Turquoise",          // 151
    "Zircon",             // 152
    // Amulet materials, from 153
    "Amber",              // 153
    "Driftwood",          // 154
    "Coral",              // 155
    "Agate",              // 156
    "Ivory",              // 157
    "Obsidian",           // 158
    "Bone",               // 159
    "Brass",              // 160
    "Bronze",             // 161
    "Pewter",             // 162
    "Tortoise Shell",     // 163
    // Syllables of scroll titles, from 164
    "a",                  // 164
    "ab",                 // 165
    "ag",                 // 166
    "aks",                // 167
    "ala",                // 168
    "an",                 // 169
    "ankh",               // 170
    "app",                // 171
    "arg",                // 172
    "arze",               // 173
    "ash",                // 174
    "aus",                // 175
    "ban",                // 176
    "bar",                // 177
    "bat",                // 178
    "bek",                // 179
    "bie",                // 180
    "bin",                // 181
    "bit",                // 182
    "bjor",               // 183
    "blu",                // 184
    "bot",                // 185
    "bu",                 // 186
    "byt",                // 187
    "comp",               // 188
    "con",                // 189
    "cos",                // 190
    "cre",                // 191
    "dalf",               // 192
    "dan",                // 193
    "den",                // 194
    "doe",                // 195
    "dok",                // 196
    "eep",                // 197
    "el",                 // 198
    "eng",                // 199
    "er",                 // 200
    "ere",                // 201
    "erk",                // 202
    "esh",                // 203
    "evs",                // 204
    "fa",                 // 205
    "fid",                // 206
    "for",                // 207
    "fri",                // 208
    "fu",                 // 209
    "gan",                // 210
    "gar",                // 211
    "glen",               // 212
    "gop",                // 213
    "gre",                // 214
    "ha",                 // 215
    "he",                 // 216
    "hyd",                // 217
    "i",                  // 218
    "ing",                // 219
    "ion",                // 220
    "ip",                 // 221
    "ish",                // 222
    "it",                 // 223
    "ite",                // 224
    "iv",                 // 225
    "jo",                 // 226
    "kho",                // 227
    "kli",                // 228
    "klis",               // 229
    "la",                 // 230
    "lech",               // 231
    "man",                // 232
    "mar",                // 233
    "me",                 // 234
    "mi",                 // 235
    "mic",                // 236
    "mik",                // 237
    "mon",                // 238
    "mung",               // 239
    "mur",                // 240
    "nej",                // 241
    "nelg",               // 242
    "nep",                // 243
    "ner",                // 244
    "nes",                // 245
    "nis",                // 246
    "nih",                // 247
    "nin",                // 248
    "o",                  // 249
    "od",                 // 250
    "ood",                // 251
    "org",                // 252
    "orn",                // 253
    "ox",                 // 254
    "oxy",                // 255
    "pay",                // 256
    "pet",                // 257
    "ple",                // 258
    "plu",                // 259
    "po",                 // 260
    "pot",                // 261
    "prok",               // 262
    "re",                 // 263
    "rea",                // 264
    "rhov",               // 265
    "ri",                 // 266
    "ro",                 // 267
    "rog",                // 268
    "rok",                // 269
    "rol",                // 270
    "sa",                 // 271
    "san",                // 272
    "sat",                // 273
    "see",                // 274
    "sef",                // 275
    "seh",                // 276
    "shu",                // 277
    "ski",                // 278
    "sna",                // 279
    "sne",                // 280
    "snik",               // 281
    "sno",                // 282
    "so",                 // 283
    "sol",                // 284
    "sri",                // 285
    "sta",                // 286
    "sun",                // 287
    "ta",                 // 288
    "tab",                // 289
    "tem",                // 290
    "ther",               // 291
    "ti",                 // 292
    "tox",                // 293
    "trol",               // 294
    "tue",                // 295
    "turs",               // 296
    "u",                  // 297
    "ulk",                // 298
    "um",                 // 299
    "un",                 // 300
    "uni",                // 301
    "ur",                 // 302
    "val",                // 303
    "viv",                // 304
    "vly",                // 305
    "vom",                // 306
    "wah",                // 307
    "wed",                // 308
    "werg",               // 309
    "wex",                // 310
    "whon",               // 311
    "wun",                // 312
    "x",                  // 313
    "yerg",               // 314
    "yp",                 // 315
    "zun",                // 316
};
// clang-format on
static_assert(std::size(initial_flavor_names) == FLAVOR_NAME_COUNT);
