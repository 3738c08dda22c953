// The flag bits and codes the creature tables are written in, each against
// its documented bit number or code, and the telling rows read back
// through the names.
#include <gtest/gtest.h>

#include "data/creature_record.h"
#include "data/creatures.h"

namespace {

// Pairs a flag with the number of the one bit it should have. The name is there only so that a
// failed comparison says which flag is wrong.
struct bit_case {
  uint32_t mask;
  int bit;
  const char* name;
};

}  // namespace

// The same bit number may appear more than once, because the flags belong to separate words of a
// creature record. MOVE_RANDOM_40 and SPELL_BLINK are both bit 4, one in move_flags and the other
// in spell_flags. The shift starts from an unsigned 1 so that bit 31, WINS_GAME, is well defined.
TEST(CreatureTableFlags, EachBitSitsAtItsNumber) {
  // clang-format off
  const bit_case cases[] = {
      {MOVE_ONLY_ATTACK, 0, "MOVE_ONLY_ATTACK"},       {MOVE_NORMAL, 1, "MOVE_NORMAL"},
      {MOVE_ONLY_MAGIC, 2, "MOVE_ONLY_MAGIC"},         {MOVE_RANDOM_20, 3, "MOVE_RANDOM_20"},
      {MOVE_RANDOM_40, 4, "MOVE_RANDOM_40"},           {MOVE_RANDOM_75, 5, "MOVE_RANDOM_75"},
      {MOVE_MOLD_MARK, 7, "MOVE_MOLD_MARK"},           {MOVE_INVISIBLE, 16, "MOVE_INVISIBLE"},
      {MOVE_OPENS_DOORS, 17, "MOVE_OPENS_DOORS"},      {MOVE_PASSES_WALLS, 18, "MOVE_PASSES_WALLS"},
      {MOVE_EATS_OTHERS, 19, "MOVE_EATS_OTHERS"},      {MOVE_PICKS_UP, 20, "MOVE_PICKS_UP"},
      {MOVE_BREEDS, 21, "MOVE_BREEDS"},                {CARRY_OBJECTS, 24, "CARRY_OBJECTS"},
      {CARRY_GOLD, 25, "CARRY_GOLD"},                  {CARRY_60, 26, "CARRY_60"},
      {CARRY_90, 27, "CARRY_90"},                      {CARRY_1D2, 28, "CARRY_1D2"},
      {CARRY_2D2, 29, "CARRY_2D2"},                    {CARRY_4D2, 30, "CARRY_4D2"},
      {WINS_GAME, 31, "WINS_GAME"},                    {SPELL_BLINK, 4, "SPELL_BLINK"},
      {SPELL_TELEPORT, 5, "SPELL_TELEPORT"},           {SPELL_TELEPORT_TO, 6, "SPELL_TELEPORT_TO"},
      {SPELL_CAUSE_LIGHT, 7, "SPELL_CAUSE_LIGHT"},     {SPELL_CAUSE_SERIOUS, 8, "SPELL_CAUSE_SERIOUS"},
      {SPELL_HOLD, 9, "SPELL_HOLD"},                   {SPELL_BLIND, 10, "SPELL_BLIND"},
      {SPELL_CONFUSE, 11, "SPELL_CONFUSE"},            {SPELL_SCARE, 12, "SPELL_SCARE"},
      {SPELL_SUMMON_MONSTER, 13, "SPELL_SUMMON_MONSTER"}, {SPELL_SUMMON_UNDEAD, 14, "SPELL_SUMMON_UNDEAD"},
      {SPELL_SLOW, 15, "SPELL_SLOW"},                  {SPELL_DRAIN_MANA, 16, "SPELL_DRAIN_MANA"},
      {BREATH_LIGHTNING, 19, "BREATH_LIGHTNING"},      {BREATH_GAS, 20, "BREATH_GAS"},
      {BREATH_ACID, 21, "BREATH_ACID"},                {BREATH_FROST, 22, "BREATH_FROST"},
      {BREATH_FIRE, 23, "BREATH_FIRE"},                {DEF_DRAGON, 0, "DEF_DRAGON"},
      {DEF_ANIMAL, 1, "DEF_ANIMAL"},                   {DEF_EVIL, 2, "DEF_EVIL"},
      {DEF_UNDEAD, 3, "DEF_UNDEAD"},                   {DEF_HURT_FROST, 4, "DEF_HURT_FROST"},
      {DEF_HURT_FIRE, 5, "DEF_HURT_FIRE"},             {DEF_HURT_POISON, 6, "DEF_HURT_POISON"},
      {DEF_HURT_ACID, 7, "DEF_HURT_ACID"},             {DEF_HURT_LIGHT, 8, "DEF_HURT_LIGHT"},
      {DEF_HURT_ROCK_REMOVER, 9, "DEF_HURT_ROCK_REMOVER"}, {DEF_NO_SLEEP, 12, "DEF_NO_SLEEP"},
      {DEF_WARM_BLOODED, 13, "DEF_WARM_BLOODED"},      {DEF_MAX_HP, 14, "DEF_MAX_HP"},
  };
  // clang-format on
  for (const bit_case& c : cases) EXPECT_EQ(c.mask, 1u << c.bit) << c.name;
  // Bits 3, 4 and 5 give 8 + 16 + 32 = 56. A new flag of this group has to go into the mask as
  // well, or code that tests the mask will pass over it.
  EXPECT_EQ(MOVE_RANDOM_MASK, MOVE_RANDOM_20 | MOVE_RANDOM_40 | MOVE_RANDOM_75);
  // Covers bits 26 to 30 only. CARRY_OBJECTS and CARRY_GOLD tell what is carried, not how much,
  // and stay outside.
  EXPECT_EQ(CARRY_AMOUNT_MASK, CARRY_60 | CARRY_90 | CARRY_1D2 | CARRY_2D2 | CARRY_4D2);
  EXPECT_EQ(BREATH_MASK, BREATH_LIGHTNING | BREATH_GAS | BREATH_ACID | BREATH_FROST | BREATH_FIRE);
}

// Each code must equal its place in the array, so swapping two names or leaving one out fails from
// that point on. The codes index word lists, where a shifted value would pick the wrong words.
TEST(CreatureTableFlags, CodesFollowTheWordLists) {
  // The recall word lists number effects 0..24 and methods 0..19.
  const uint8_t effects[] = {MELEE_UNDEFINED,   MELEE_ATTACK,      MELEE_WEAKEN,      MELEE_CONFUSE,
                             MELEE_TERRIFY,     MELEE_FLAMES,      MELEE_ACID,        MELEE_FREEZE,
                             MELEE_LIGHTNING,   MELEE_CORRODE,     MELEE_BLIND,       MELEE_PARALYSE,
                             MELEE_STEAL_MONEY, MELEE_STEAL_THINGS, MELEE_POISON,     MELEE_LOSE_DEX,
                             MELEE_LOSE_CON,    MELEE_LOSE_INT,    MELEE_LOSE_WIS,    MELEE_LOSE_EXP,
                             MELEE_CALL_HELP,   MELEE_DISENCHANT,  MELEE_EAT_FOOD,    MELEE_EAT_LIGHT,
                             MELEE_EAT_CHARGES};
  for (int i = 0; i < 25; ++i) EXPECT_EQ(effects[i], i);
  const uint8_t methods[] = {METHOD_UNDEFINED, METHOD_HIT,    METHOD_BITE,  METHOD_CLAW,    METHOD_STING,
                             METHOD_TOUCH,     METHOD_KICK,   METHOD_GAZE,  METHOD_BREATHE, METHOD_SPIT,
                             METHOD_WAIL,      METHOD_EMBRACE, METHOD_CRAWL, METHOD_SPORES,  METHOD_BEG,
                             METHOD_SLIME,     METHOD_CRUSH,  METHOD_TRAMPLE, METHOD_DROOL, METHOD_INSULT};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(methods[i], i);
  // The last code is one less than the number of entries: 25 effects end at 24, and the 20 methods
  // below end at 19.
  EXPECT_EQ(MELEE_LAST_EFFECT, 24);
  EXPECT_EQ(METHOD_LAST, 19);
}

TEST(CreatureTableFlags, TellingRowsReadThroughTheNames) {
  // Rows are picked by index, so putting a creature in or taking one out before this row breaks
  // the test even if the flags are right.
  const creature_record& eye = creature_table[18];
  EXPECT_EQ(eye.move_flags, MOVE_ONLY_ATTACK);
  // The named spell flags start at bit 4, which leaves the low four bits for a plain number from 0
  // to 15. Here 13 is such a number and not a set of flags, so the word is 65536 + 13 = 65549.
  EXPECT_EQ(eye.spell_flags, SPELL_DRAIN_MANA | 13u);
  EXPECT_EQ(eye.defense_flags, DEF_WARM_BLOODED | DEF_HURT_LIGHT);

  const creature_record& quylthulg = creature_table[174];
  EXPECT_EQ(quylthulg.move_flags, MOVE_INVISIBLE | MOVE_ONLY_MAGIC);
  EXPECT_EQ(quylthulg.spell_flags, SPELL_SUMMON_MONSTER | SPELL_BLINK | 7u);
  EXPECT_EQ(quylthulg.defense_flags, DEF_MAX_HP | DEF_NO_SLEEP);

  const creature_record& dragon = creature_table[276];
  // Comparing with the whole mask asks for all five breaths. A plain non-zero test would pass with
  // just one.
  EXPECT_EQ(dragon.spell_flags & BREATH_MASK, BREATH_MASK);
  // With the breath bits removed the rest must match exactly, so an extra spell flag in the row
  // fails just as a missing one does.
  EXPECT_EQ(dragon.spell_flags & ~BREATH_MASK,
            SPELL_HOLD | SPELL_BLIND | SPELL_CONFUSE | SPELL_SCARE | SPELL_SLOW | 5u);
  EXPECT_EQ(dragon.defense_flags, DEF_MAX_HP | DEF_WARM_BLOODED | DEF_EVIL | DEF_DRAGON);

  const creature_record& balrog = creature_table[278];
  // The first eight names fill bits 24 to 31, the whole top byte of the word.
  EXPECT_EQ(balrog.move_flags, WINS_GAME | CARRY_4D2 | CARRY_2D2 | CARRY_1D2 | CARRY_90 | CARRY_60 | CARRY_GOLD |
                                   CARRY_OBJECTS | MOVE_PICKS_UP | MOVE_EATS_OTHERS | MOVE_PASSES_WALLS |
                                   MOVE_OPENS_DOORS | MOVE_INVISIBLE | MOVE_NORMAL);
  EXPECT_EQ(balrog.spell_flags, BREATH_FIRE | SPELL_DRAIN_MANA | SPELL_SLOW | SPELL_SUMMON_UNDEAD |
                                    SPELL_BLIND | SPELL_HOLD | SPELL_CAUSE_SERIOUS | SPELL_TELEPORT_TO | 3u);
}
