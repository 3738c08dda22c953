// The codes an item's fields are written in, shared by the object table
// and every item made from it: categories, property, chest and
// identification bits, stacking classes and the rows of the table that the
// game refers to by number.
#pragma once

#include <cstdint>

// Category codes. 10..13 are thrown missiles, 10..50 can be worn or
// wielded, and everything above 100 is a dungeon feature that never enters
// the pack. The pack sorts by descending category, so the wearables form
// one run.
constexpr uint8_t CAT_NOTHING = 0;
constexpr uint8_t CAT_JUNK = 1;
constexpr uint8_t CAT_CHEST = 2;
constexpr uint8_t CAT_SHOT = 10;
constexpr uint8_t CAT_BOLT = 11;
constexpr uint8_t CAT_ARROW = 12;
constexpr uint8_t CAT_SPIKE = 13;
constexpr uint8_t CAT_LIGHT = 15;
constexpr uint8_t CAT_LAUNCHER = 20;
constexpr uint8_t CAT_HAFTED = 21;
constexpr uint8_t CAT_POLEARM = 22;
constexpr uint8_t CAT_SWORD = 23;
constexpr uint8_t CAT_DIGGER = 25;
constexpr uint8_t CAT_BOOTS = 30;
constexpr uint8_t CAT_GLOVES = 31;
constexpr uint8_t CAT_CLOAK = 32;
constexpr uint8_t CAT_HELM = 33;
constexpr uint8_t CAT_SHIELD = 34;
constexpr uint8_t CAT_HARD_ARMOUR = 35;
constexpr uint8_t CAT_SOFT_ARMOUR = 36;
constexpr uint8_t CAT_AMULET = 40;
constexpr uint8_t CAT_RING = 45;
constexpr uint8_t CAT_STAFF = 55;
constexpr uint8_t CAT_WAND = 65;
constexpr uint8_t CAT_SCROLL1 = 70;        // effects 1..32
constexpr uint8_t CAT_SCROLL2 = 71;        // effects 33..64
constexpr uint8_t CAT_POTION1 = 75;        // effects 1..32
constexpr uint8_t CAT_POTION2 = 76;        // effects 33..64
constexpr uint8_t CAT_FLASK = 77;
constexpr uint8_t CAT_FOOD = 80;
constexpr uint8_t CAT_MAGIC_BOOK = 90;
constexpr uint8_t CAT_PRAYER_BOOK = 91;
constexpr uint8_t CAT_GOLD = 100;
constexpr uint8_t CAT_HIDDEN_TRAP = 101;
constexpr uint8_t CAT_VISIBLE_TRAP = 102;  // also the rune of protection
constexpr uint8_t CAT_RUBBLE = 103;
constexpr uint8_t CAT_OPEN_DOOR = 104;     // open or broken
constexpr uint8_t CAT_CLOSED_DOOR = 105;   // locked, stuck or free
constexpr uint8_t CAT_UP_STAIR = 107;
constexpr uint8_t CAT_DOWN_STAIR = 108;
constexpr uint8_t CAT_SECRET_DOOR = 109;
constexpr uint8_t CAT_STORE_DOOR = 110;

constexpr uint8_t CAT_FIRST_MISSILE = CAT_SHOT;
constexpr uint8_t CAT_LAST_MISSILE = CAT_SPIKE;
constexpr uint8_t CAT_FIRST_WEARABLE = 10;
constexpr uint8_t CAT_LAST_WEARABLE = 50;
constexpr uint8_t CAT_LAST_PORTABLE = 99;   // above are dungeon features

// Property bits of wearables, weapons, missiles, lights, diggers, rings and
// amulets: what the item does while worn or wielded.
constexpr uint32_t PROP_STR = 1u << 0;           // strength changed by special
constexpr uint32_t PROP_INT = 1u << 1;
constexpr uint32_t PROP_WIS = 1u << 2;
constexpr uint32_t PROP_DEX = 1u << 3;
constexpr uint32_t PROP_CON = 1u << 4;
constexpr uint32_t PROP_CHR = 1u << 5;
constexpr uint32_t PROP_SEARCH = 1u << 6;        // searching raised by special
constexpr uint32_t PROP_SLOW_DIGEST = 1u << 7;
constexpr uint32_t PROP_STEALTH = 1u << 8;       // stealth raised by special
constexpr uint32_t PROP_AGGRAVATE = 1u << 9;
constexpr uint32_t PROP_TELEPORT = 1u << 10;     // random teleportation
constexpr uint32_t PROP_REGEN = 1u << 11;
constexpr uint32_t PROP_SPEED = 1u << 12;        // speed raised by special
constexpr uint32_t PROP_SLAY_DRAGON = 1u << 13;  // x4 against dragons
constexpr uint32_t PROP_SLAY_ANIMAL = 1u << 14;  // x2 against animals
constexpr uint32_t PROP_SLAY_EVIL = 1u << 15;    // x2 against evil
constexpr uint32_t PROP_SLAY_UNDEAD = 1u << 16;  // x3 against undead
constexpr uint32_t PROP_FROST_BRAND = 1u << 17;  // x3/2 against the cold-hurt
constexpr uint32_t PROP_FIRE_BRAND = 1u << 18;   // x3/2 against the fire-hurt
constexpr uint32_t PROP_RES_FIRE = 1u << 19;     // and the item does not burn
constexpr uint32_t PROP_RES_ACID = 1u << 20;     // and the item does not dissolve
constexpr uint32_t PROP_RES_COLD = 1u << 21;
constexpr uint32_t PROP_SUSTAIN = 1u << 22;      // sustains the stat numbered by special
constexpr uint32_t PROP_FREE_ACT = 1u << 23;
constexpr uint32_t PROP_SEE_INVIS = 1u << 24;
constexpr uint32_t PROP_RES_LIGHT = 1u << 25;    // resist lightning
constexpr uint32_t PROP_FEATHER = 1u << 26;
constexpr uint32_t PROP_BLIND = 1u << 27;        // putting it on blinds for 1000 turns
constexpr uint32_t PROP_TIMID = 1u << 28;        // putting it on frightens for 50 turns
constexpr uint32_t PROP_TUNNEL = 1u << 29;       // digging tool of power special
constexpr uint32_t PROP_INFRA = 1u << 30;        // infravision raised by special
constexpr uint32_t PROP_CURSED = 1u << 31;       // cannot be taken off; worth nothing

// The stat numbers a PROP_SUSTAIN item keeps in special.
constexpr int16_t SUSTAIN_STR = 1;
constexpr int16_t SUSTAIN_INT = 2;
constexpr int16_t SUSTAIN_WIS = 3;
constexpr int16_t SUSTAIN_CON = 4;
constexpr int16_t SUSTAIN_DEX = 5;
constexpr int16_t SUSTAIN_CHR = 6;

// Chest flags. Bits 24..30 hold the contents as the drop bits of a
// creature, and opening the chest drops them.
constexpr uint32_t CHEST_LOCKED = 1u << 0;
constexpr uint32_t CHEST_NEEDLE_STR = 1u << 4;      // lowers strength
constexpr uint32_t CHEST_NEEDLE_POISON = 1u << 5;
constexpr uint32_t CHEST_GAS = 1u << 6;             // paralysing gas
constexpr uint32_t CHEST_EXPLODE = 1u << 7;
constexpr uint32_t CHEST_SUMMON = 1u << 8;          // summoning runes
constexpr uint32_t CHEST_TRAP_MASK = 0x1F0;
// The special names of a chest whose traps were disarmed, with its lock
// still shut or not, and of one whose lock and traps magic has undone.
constexpr uint8_t SPECIAL_LOCKED = 47;    // "(Locked)"
constexpr uint8_t SPECIAL_DISARMED = 53;  // "(Disarmed)"
constexpr uint8_t SPECIAL_UNLOCKED = 54;  // "(Unlocked)"

// Identification bits.
constexpr uint8_t IDENT_SENSED_MAGIC = 0x01;   // "magik" shown
constexpr uint8_t IDENT_SENSED_CURSED = 0x02;  // "damned" shown
constexpr uint8_t IDENT_SENSED_EMPTY = 0x04;   // wand or staff known empty
constexpr uint8_t IDENT_KNOWN = 0x08;          // bonuses, charges, special name shown
constexpr uint8_t IDENT_STORE = 0x10;          // flavor known for this item alone
constexpr uint8_t IDENT_SHOW_HITDAM = 0x20;    // to-hit and to-damage always as a pair
constexpr uint8_t IDENT_HIDE_SPECIAL = 0x40;
constexpr uint8_t IDENT_SHOW_SPECIAL = 0x80;   // special as a signed bonus

// Stacking classes by sub_kind. Below the first never stacks; from it on
// stacks with the same category and sub_kind; from the group code on only
// when special is also equal (missiles carry a serial number there).
constexpr uint8_t SUB_KIND_FIRST_STACKING = 64;
constexpr uint8_t SUB_KIND_FIRST_GROUP = 192;
constexpr int MAX_STACK_COUNT = 255;
// The low six bits of sub_kind number the kind within its category; they
// pick its flavor.
constexpr uint8_t SUB_KIND_FLAVOR_MASK = 63;

// Rows of the object table that the game refers to by number.
constexpr uint16_t KIND_FIRST_STORE_STOCK = 344;
constexpr uint16_t KIND_OPEN_DOOR = 367;
constexpr uint16_t KIND_CLOSED_DOOR = 368;
constexpr uint16_t KIND_SECRET_DOOR = 369;
constexpr uint16_t KIND_UP_STAIR = 370;
constexpr uint16_t KIND_DOWN_STAIR = 371;
constexpr uint16_t KIND_FIRST_STORE_DOOR = 372;   // plus the store number 0..5
constexpr uint16_t KIND_FIRST_TRAP = 378;         // plus the trap number - 1
constexpr int TRAP_KIND_COUNT = 18;
constexpr uint16_t KIND_RUBBLE = 396;
constexpr uint16_t KIND_MAGIC_FOOD = 397;         // what create food makes
constexpr uint16_t KIND_WARDING_RUNE = 398;       // the rune of protection
constexpr uint16_t KIND_FIRST_TREASURE = 399;     // copper, up to mithril
constexpr int TREASURE_KIND_COUNT = 18;
constexpr uint16_t KIND_NOTHING = 417;            // the empty record
constexpr uint16_t KIND_RUINED_CHEST = 418;
constexpr uint16_t KIND_BLANK = 419;              // starting point of wizard items

// sub_kind of the rune of protection and of the store entrances.
constexpr uint8_t SUB_KIND_WARDING_RUNE = 99;
constexpr uint8_t SUB_KIND_FIRST_STORE_DOOR = 101;
