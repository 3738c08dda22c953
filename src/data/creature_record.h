// What a kind of creature is: the constant record every live monster points
// to by its kind, the melee attack descriptors those records index, and the
// flag bits and codes both tables are written in.
#pragma once

#include <cstdint>

// One kind of creature. The catalogue keeps them in level order.
struct creature_record {
  const char* name;        // fills "The %s " in messages
  uint32_t move_flags;     // MOVE_, CARRY_ and WINS_GAME bits
  uint32_t spell_flags;    // casting frequency in bits 0..3; SPELL_ and BREATH_ bits
  uint16_t defense_flags;  // DEF_ bits
  uint16_t kill_exp;       // a kill gives kill_exp x level / player level
  uint8_t sleep_value;     // 0: never starts asleep
  uint8_t notice_range;    // in cells
  uint8_t armor_class;
  uint8_t speed_value;     // 11 is normal speed, one step per unit
  char symbol;             // drawn on the map
  uint8_t hit_dice[2];     // count, sides
  uint8_t attacks[4];      // monster_attack_table indexes; the list ends at the first 0
  uint8_t level;           // dungeon level; 0 is the town
};

// One melee attack: what it does, how it is delivered, and its damage dice
// (0d0 for none).
struct monster_attack_record {
  uint8_t attack_effect;  // MELEE_ code
  uint8_t attack_method;  // METHOD_ code
  uint8_t dice_count;
  uint8_t dice_sides;
};

constexpr int CREATURE_ATTACK_SLOTS = 4;

// move_flags: how it moves and what it can do.
constexpr uint32_t MOVE_ONLY_ATTACK = 0x00000001;   // never chases; strikes only when adjacent
constexpr uint32_t MOVE_NORMAL = 0x00000002;        // moves toward the player
constexpr uint32_t MOVE_ONLY_MAGIC = 0x00000004;    // never moves; acts by spells alone
constexpr uint32_t MOVE_RANDOM_20 = 0x00000008;
constexpr uint32_t MOVE_RANDOM_40 = 0x00000010;
constexpr uint32_t MOVE_RANDOM_75 = 0x00000020;
constexpr uint32_t MOVE_RANDOM_MASK = 0x00000038;   // the three read together as 0..7
constexpr uint32_t MOVE_MOLD_MARK = 0x00000080;     // set on two molds; nothing reads it
constexpr uint32_t MOVE_INVISIBLE = 0x00010000;
constexpr uint32_t MOVE_OPENS_DOORS = 0x00020000;
constexpr uint32_t MOVE_PASSES_WALLS = 0x00040000;
constexpr uint32_t MOVE_EATS_OTHERS = 0x00080000;
constexpr uint32_t MOVE_PICKS_UP = 0x00100000;
constexpr uint32_t MOVE_BREEDS = 0x00200000;

// move_flags: what it drops when killed.
constexpr uint32_t CARRY_OBJECTS = 0x01000000;
constexpr uint32_t CARRY_GOLD = 0x02000000;
constexpr uint32_t CARRY_60 = 0x04000000;   // 60% chance of one drop
constexpr uint32_t CARRY_90 = 0x08000000;   // 90% chance of one drop
constexpr uint32_t CARRY_1D2 = 0x10000000;  // one or two drops
constexpr uint32_t CARRY_2D2 = 0x20000000;  // two to four drops
constexpr uint32_t CARRY_4D2 = 0x40000000;  // four to eight drops
constexpr uint32_t CARRY_AMOUNT_MASK = 0x7C000000;

// move_flags: killing it wins the game.
constexpr uint32_t WINS_GAME = 0x80000000;

// spell_flags: a spell is tried with chance 1 in the frequency on each move.
constexpr uint32_t SPELL_FREQUENCY_MASK = 0x0000000F;
constexpr uint32_t SPELL_BLINK = 0x00000010;
constexpr uint32_t SPELL_TELEPORT = 0x00000020;
constexpr uint32_t SPELL_TELEPORT_TO = 0x00000040;
constexpr uint32_t SPELL_CAUSE_LIGHT = 0x00000080;
constexpr uint32_t SPELL_CAUSE_SERIOUS = 0x00000100;
constexpr uint32_t SPELL_HOLD = 0x00000200;
constexpr uint32_t SPELL_BLIND = 0x00000400;
constexpr uint32_t SPELL_CONFUSE = 0x00000800;
constexpr uint32_t SPELL_SCARE = 0x00001000;
constexpr uint32_t SPELL_SUMMON_MONSTER = 0x00002000;
constexpr uint32_t SPELL_SUMMON_UNDEAD = 0x00004000;
constexpr uint32_t SPELL_SLOW = 0x00008000;
constexpr uint32_t SPELL_DRAIN_MANA = 0x00010000;
constexpr uint32_t BREATH_LIGHTNING = 0x00080000;
constexpr uint32_t BREATH_GAS = 0x00100000;
constexpr uint32_t BREATH_ACID = 0x00200000;
constexpr uint32_t BREATH_FROST = 0x00400000;
constexpr uint32_t BREATH_FIRE = 0x00800000;
constexpr uint32_t BREATH_MASK = 0x00F80000;

// defense_flags: what it is and what hurts it most.
constexpr uint16_t DEF_DRAGON = 0x0001;
constexpr uint16_t DEF_ANIMAL = 0x0002;
constexpr uint16_t DEF_EVIL = 0x0004;
constexpr uint16_t DEF_UNDEAD = 0x0008;
constexpr uint16_t DEF_HURT_FROST = 0x0010;
constexpr uint16_t DEF_HURT_FIRE = 0x0020;
constexpr uint16_t DEF_HURT_POISON = 0x0040;
constexpr uint16_t DEF_HURT_ACID = 0x0080;
constexpr uint16_t DEF_HURT_LIGHT = 0x0100;
constexpr uint16_t DEF_HURT_ROCK_REMOVER = 0x0200;
constexpr uint16_t DEF_NO_SLEEP = 0x1000;
constexpr uint16_t DEF_WARM_BLOODED = 0x2000;
constexpr uint16_t DEF_MAX_HP = 0x4000;

// attack_effect codes.
constexpr uint8_t MELEE_UNDEFINED = 0;
constexpr uint8_t MELEE_ATTACK = 1;  // plain damage, reduced by armour
constexpr uint8_t MELEE_WEAKEN = 2;
constexpr uint8_t MELEE_CONFUSE = 3;
constexpr uint8_t MELEE_TERRIFY = 4;
constexpr uint8_t MELEE_FLAMES = 5;
constexpr uint8_t MELEE_ACID = 6;
constexpr uint8_t MELEE_FREEZE = 7;
constexpr uint8_t MELEE_LIGHTNING = 8;
constexpr uint8_t MELEE_CORRODE = 9;
constexpr uint8_t MELEE_BLIND = 10;
constexpr uint8_t MELEE_PARALYSE = 11;
constexpr uint8_t MELEE_STEAL_MONEY = 12;
constexpr uint8_t MELEE_STEAL_THINGS = 13;
constexpr uint8_t MELEE_POISON = 14;
constexpr uint8_t MELEE_LOSE_DEX = 15;
constexpr uint8_t MELEE_LOSE_CON = 16;
constexpr uint8_t MELEE_LOSE_INT = 17;
constexpr uint8_t MELEE_LOSE_WIS = 18;
constexpr uint8_t MELEE_LOSE_EXP = 19;
constexpr uint8_t MELEE_CALL_HELP = 20;
constexpr uint8_t MELEE_DISENCHANT = 21;
constexpr uint8_t MELEE_EAT_FOOD = 22;
constexpr uint8_t MELEE_EAT_LIGHT = 23;
constexpr uint8_t MELEE_EAT_CHARGES = 24;
constexpr uint8_t MELEE_LAST_EFFECT = MELEE_EAT_CHARGES;
constexpr uint8_t MELEE_REPELLED = 99;  // stopped by protection from evil

// attack_method codes.
constexpr uint8_t METHOD_UNDEFINED = 0;
constexpr uint8_t METHOD_HIT = 1;
constexpr uint8_t METHOD_BITE = 2;
constexpr uint8_t METHOD_CLAW = 3;
constexpr uint8_t METHOD_STING = 4;
constexpr uint8_t METHOD_TOUCH = 5;
constexpr uint8_t METHOD_KICK = 6;
constexpr uint8_t METHOD_GAZE = 7;
constexpr uint8_t METHOD_BREATHE = 8;
constexpr uint8_t METHOD_SPIT = 9;
constexpr uint8_t METHOD_WAIL = 10;
constexpr uint8_t METHOD_EMBRACE = 11;
constexpr uint8_t METHOD_CRAWL = 12;
constexpr uint8_t METHOD_SPORES = 13;
constexpr uint8_t METHOD_BEG = 14;
constexpr uint8_t METHOD_SLIME = 15;
constexpr uint8_t METHOD_CRUSH = 16;
constexpr uint8_t METHOD_TRAMPLE = 17;
constexpr uint8_t METHOD_DROOL = 18;
constexpr uint8_t METHOD_INSULT = 19;
constexpr uint8_t METHOD_LAST = METHOD_INSULT;
constexpr uint8_t METHOD_REPELLED = 99;
