// The colours of the screen when colour is on: one attribute for each class
// of thing the map and the status column show, and one for each creature
// symbol. Every colour here reads on a dark and on a light background; the
// characters alone always say what a cell holds, the colour only helps.
#pragma once

#include <cstdint>
#include <iterator>

#include "platform/console.h"

enum colour_class : uint8_t {
  // terrain
  COLOUR_LIT_FLOOR,
  COLOUR_REMEMBERED_FLOOR,
  COLOUR_GRANITE,
  COLOUR_MAGMA,
  COLOUR_QUARTZ,
  COLOUR_VEIN_TREASURE,
  COLOUR_PERMANENT,
  COLOUR_OPEN_DOOR,
  COLOUR_CLOSED_DOOR,
  COLOUR_SECRET_DOOR,
  COLOUR_RUBBLE,
  COLOUR_UP_STAIR,
  COLOUR_DOWN_STAIR,
  COLOUR_TRAP,
  COLOUR_RUNE,
  COLOUR_STORE_DOOR,
  // treasure, by its metal
  COLOUR_COPPER,
  COLOUR_SILVER,
  COLOUR_GOLD,
  COLOUR_MITHRIL,
  COLOUR_GEMS,
  // objects, by category
  COLOUR_JUNK,
  COLOUR_CHEST,
  COLOUR_MISSILE,
  COLOUR_LIGHT,
  COLOUR_LAUNCHER,
  COLOUR_WEAPON,
  COLOUR_DIGGER,
  COLOUR_ARMOUR,
  COLOUR_AMULET,
  COLOUR_RING,
  COLOUR_STAFF,
  COLOUR_WAND,
  COLOUR_SCROLL,
  COLOUR_POTION,
  COLOUR_FLASK,
  COLOUR_FOOD,
  COLOUR_MAGIC_BOOK,
  COLOUR_PRAYER_BOOK,
  // the player, and creatures whose flags tell more than their symbol
  COLOUR_PLAYER,
  COLOUR_INVISIBLE,
  COLOUR_UNDEAD,
  COLOUR_BREATHES_FIRE,
  COLOUR_BREATHES_FROST,
  COLOUR_BREATHES_LIGHTNING,
  COLOUR_BREATHES_ACID,
  COLOUR_BREATHES_GAS,
  COLOUR_BREATHES_MANY,
  // hit points and mana running low
  COLOUR_BELOW_HALF,
  COLOUR_BELOW_QUARTER,
  COLOUR_CLASS_COUNT
};

struct colour_row {
  colour_class what;
  uint8_t attr;
};

// clang-format off
inline constexpr colour_row colour_table[] = {
    // what                         attr
    {COLOUR_LIT_FLOOR,              ATTR_NORMAL},
    {COLOUR_REMEMBERED_FLOOR,       ATTR_GREY},
    {COLOUR_GRANITE,                ATTR_NORMAL},
    {COLOUR_MAGMA,                  ATTR_RED},
    {COLOUR_QUARTZ,                 ATTR_BOLD},
    {COLOUR_VEIN_TREASURE,          ATTR_BRIGHT_MAGENTA},
    {COLOUR_PERMANENT,              ATTR_GREY},
    {COLOUR_OPEN_DOOR,              ATTR_YELLOW},
    {COLOUR_CLOSED_DOOR,            ATTR_YELLOW},
    // A secret door must look like the wall it hides in.
    {COLOUR_SECRET_DOOR,            ATTR_NORMAL},
    {COLOUR_RUBBLE,                 ATTR_GREY},
    {COLOUR_UP_STAIR,               ATTR_BOLD},
    {COLOUR_DOWN_STAIR,             ATTR_BOLD},
    {COLOUR_TRAP,                   ATTR_BRIGHT_RED},
    {COLOUR_RUNE,                   ATTR_BRIGHT_BLUE},
    {COLOUR_STORE_DOOR,             ATTR_BOLD},
    {COLOUR_COPPER,                 ATTR_RED},
    {COLOUR_SILVER,                 ATTR_GREY},
    {COLOUR_GOLD,                   ATTR_YELLOW},
    {COLOUR_MITHRIL,                ATTR_CYAN},
    {COLOUR_GEMS,                   ATTR_BRIGHT_MAGENTA},
    {COLOUR_JUNK,                   ATTR_GREY},
    {COLOUR_CHEST,                  ATTR_YELLOW},
    {COLOUR_MISSILE,                ATTR_CYAN},
    {COLOUR_LIGHT,                  ATTR_YELLOW},
    {COLOUR_LAUNCHER,               ATTR_YELLOW},
    {COLOUR_WEAPON,                 ATTR_CYAN},
    {COLOUR_DIGGER,                 ATTR_GREY},
    {COLOUR_ARMOUR,                 ATTR_YELLOW},
    {COLOUR_AMULET,                 ATTR_BRIGHT_RED},
    {COLOUR_RING,                   ATTR_BRIGHT_RED},
    {COLOUR_STAFF,                  ATTR_MAGENTA},
    {COLOUR_WAND,                   ATTR_BRIGHT_BLUE},
    {COLOUR_SCROLL,                 ATTR_BOLD},
    {COLOUR_POTION,                 ATTR_BRIGHT_BLUE},
    {COLOUR_FLASK,                  ATTR_YELLOW},
    {COLOUR_FOOD,                   ATTR_GREEN},
    {COLOUR_MAGIC_BOOK,             ATTR_RED},
    {COLOUR_PRAYER_BOOK,            ATTR_GREEN},
    {COLOUR_PLAYER,                 ATTR_BOLD},
    {COLOUR_INVISIBLE,              ATTR_CYAN},
    {COLOUR_UNDEAD,                 ATTR_GREY},
    {COLOUR_BREATHES_FIRE,          ATTR_BRIGHT_RED},
    {COLOUR_BREATHES_FROST,         ATTR_BOLD},
    {COLOUR_BREATHES_LIGHTNING,     ATTR_BRIGHT_BLUE},
    {COLOUR_BREATHES_ACID,          ATTR_GREY},
    {COLOUR_BREATHES_GAS,           ATTR_GREEN},
    {COLOUR_BREATHES_MANY,          ATTR_BRIGHT_MAGENTA},
    {COLOUR_BELOW_HALF,             ATTR_YELLOW},
    {COLOUR_BELOW_QUARTER,          ATTR_RED},
};
// clang-format on
static_assert(std::size(colour_table) == COLOUR_CLASS_COUNT);

// Every symbol a creature of the creature table is drawn with.
constexpr int CREATURE_SYMBOL_COUNT = 48;

struct creature_symbol_colour {
  char symbol;
  uint8_t attr;
};

inline constexpr creature_symbol_colour creature_symbol_colours[] = {
    // symbol attr
    {'$', ATTR_YELLOW},          // creeping coins
    {',', ATTR_GREEN},           // mushroom patches
    {'A', ATTR_YELLOW},          // ant lions
    {'B', ATTR_BRIGHT_RED},      // the Balrog
    {'C', ATTR_CYAN},            // gelatinous cubes
    {'D', ATTR_BRIGHT_MAGENTA},  // ancient dragons
    {'E', ATTR_CYAN},            // elementals
    {'F', ATTR_GREEN},           // flies
    {'G', ATTR_GREY},            // ghosts
    {'H', ATTR_YELLOW},          // hobgoblins
    {'J', ATTR_YELLOW},          // jellies
    {'K', ATTR_RED},             // killer beetles
    {'L', ATTR_MAGENTA},         // liches
    {'M', ATTR_GREY},            // mummies
    {'O', ATTR_GREEN},           // oozes
    {'P', ATTR_YELLOW},          // giant humanoids
    {'Q', ATTR_BRIGHT_MAGENTA},  // quylthulgs
    {'R', ATTR_GREEN},           // reptiles
    {'S', ATTR_RED},             // scorpions
    {'T', ATTR_GREEN},           // trolls
    {'U', ATTR_YELLOW},          // umber hulks
    {'V', ATTR_MAGENTA},         // vampires
    {'W', ATTR_GREY},            // wights and wraiths
    {'X', ATTR_GREY},            // xorns
    {'Y', ATTR_BOLD},            // yetis
    {'a', ATTR_RED},             // ants
    {'b', ATTR_YELLOW},          // bats
    {'c', ATTR_GREEN},           // centipedes
    {'d', ATTR_BRIGHT_MAGENTA},  // dragons
    {'e', ATTR_BRIGHT_BLUE},     // floating eyes
    {'f', ATTR_GREEN},           // frogs
    {'g', ATTR_YELLOW},          // golems
    {'h', ATTR_MAGENTA},         // harpies
    {'i', ATTR_BOLD},            // icky things
    {'j', ATTR_YELLOW},          // jackals
    {'k', ATTR_GREEN},           // kobolds
    {'l', ATTR_GREY},            // lice
    {'m', ATTR_GREEN},           // molds
    {'n', ATTR_GREEN},           // nagas
    {'o', ATTR_YELLOW},          // orcs and ogres
    {'p', ATTR_BRIGHT_BLUE},     // people
    {'q', ATTR_BRIGHT_RED},      // quasits
    {'r', ATTR_YELLOW},          // rodents
    {'s', ATTR_BOLD},            // skeletons
    {'t', ATTR_RED},             // ticks
    {'w', ATTR_MAGENTA},         // worms
    {'y', ATTR_YELLOW},          // yeeks
    {'z', ATTR_GREY},            // zombies
};
static_assert(std::size(creature_symbol_colours) == CREATURE_SYMBOL_COUNT);
