// Walks the creature and attack tables for what their types cannot say:
// names and level order, the telling rows, the level index, and that no row
// makes a later draw use an empty range.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/creatures.h"
#include "data/monster_attacks.h"

namespace {

// One melee attack spelled out as its contents rather than its index in monster_attack_table, so
// that expected rows can be read and compared without knowing the index.
struct attack_text {
  uint8_t effect;
  uint8_t method;
  uint8_t count;
  uint8_t sides;
};

// Comparing two vectors of attacks with EXPECT_EQ relies on this for their elements.
bool operator==(const attack_text& a, const attack_text& b) {
  return a.effect == b.effect && a.method == b.method && a.count == b.count && a.sides == b.sides;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// attack_text; without it a failure would show raw bytes. The casts to int matter because a
// uint8_t is streamed as a character. A claw of 1d12 prints as its effect and method numbers
// followed by 1d12.
void PrintTo(const attack_text& a, std::ostream* os) {
  *os << int(a.effect) << "/" << int(a.method) << "/" << int(a.count) << "d" << int(a.sides);
}

// A creature's attack list as effect, method and dice, up to the first 0.
std::vector<attack_text> attacks_of(const creature_record& c) {
  std::vector<attack_text> list;
  for (uint8_t index : c.attacks) {
    // Index 0 marks the end of a list shorter than the array. A creature whose first index is 0
    // gives an empty vector, as the Quylthulg's row expects.
    if (index == 0) break;
    // The index is used unchecked here; AttackListsIndexTheAttackTable is the test that holds each
    // one below MONSTER_ATTACK_COUNT.
    const monster_attack_record& a = monster_attack_table[index];
    list.push_back({a.attack_effect, a.attack_method, a.dice_count, a.dice_sides});
  }
  return list;
}

// clang-format off
const char* const expected_names[CREATURE_KIND_COUNT] = {
    "Filthy Street Urchin", "Blubbering Idiot", "Pitiful-Looking Beggar", "Mangy-Looking Leper",
    "Squint-Eyed Rogue", "Singing, Happy Drunk", "Mean-Looking Mercenary", "Battle-Scarred Veteran",
    "Grey Mushroom patch", "Giant Yellow Centipede", "Giant White Centipede", "White Icky-Thing",
    "Clear Icky-Thing", "Giant White Mouse", "Large Brown Snake", "Large White Snake", "Kobold",
    "White Worm mass", "Floating Eye", "Shrieker Mushroom patch", "Blubbering Icky-Thing",
    "Metallic Green Centipede", "Novice Warrior", "Novice Rogue", "Novice Priest", "Novice Mage",
    "Yellow Mushroom patch", "White Jelly", "Giant Green Frog", "Giant Black Ant", "White Harpy",
    "Blue Yeek", "Green Worm mass", "Large Black Snake", "Poltergeist", "Metallic Blue Centipede",
    "Giant White Louse", "Black Naga", "Spotted Mushroom patch", "Yellow Jelly",
    "Scruffy-Looking Hobbit", "Huge Brown Bat", "Giant White Ant", "Yellow Mold",
    "Metallic Red Centipede", "Yellow Worm mass", "Large Green Snake", "Radiation Eye",
    "Drooling Harpy", "Silver Mouse", "Black Mushroom patch", "Blue Jelly", "Creeping Copper Coins",
    "Giant White Rat", "Giant Black Centipede", "Giant Blue Centipede", "Blue Worm mass",
    "Large Grey Snake", "Jackal", "Green Naga", "Green Glutton Ghost", "White Mushroom patch",
    "Green Jelly", "Skeleton Kobold", "Silver Jelly", "Giant Black Frog", "Grey Icky-Thing",
    "Disenchanter Eye", "Black Yeek", "Red Worm mass", "Giant House Fly", "Copperhead Snake",
    "Rot Jelly", "Purple Mushroom patch", "Brown Mold", "Giant Brown Bat", "Creeping Silver Coins",
    "Orc", "Grey Harpy", "Blue Icky-Thing", "Rattlesnake", "Bloodshot Eye", "Red Naga", "Red Jelly",
    "Giant Red Frog", "Green Icky-Thing", "Zombie Kobold", "Lost Soul", "Greedy Little Gnome",
    "Giant Green Fly", "Brown Yeek", "Green Mold", "Skeleton Orc", "Seedy Looking Human",
    "Red Icky-Thing", "Bandit", "Yeti", "Bloodshot Icky-Thing", "Giant Grey Rat", "Black Harpy",
    "Giant Black Bat", "Clear Yeek", "Orc Shaman", "Giant Red Ant", "King Cobra",
    "Clear Mushroom patch", "Giant White Tick", "Hairy Mold", "Disenchanter Mold",
    "Giant Red Centipede", "Creeping Gold Coins", "Giant Fruit Fly", "Brigand", "Orc Zombie",
    "Orc Warrior", "Vorpal Bunny", "Nasty Little Gnome", "Hobgoblin", "Black Mamba", "Grape Jelly",
    "Master Yeek", "Priest", "Giant Clear Ant", "Air Spirit", "Skeleton Human", "Human Zombie",
    "Moaning Spirit", "Swordsman", "Killer Brown Beetle", "Ogre", "Giant Red Speckled Frog",
    "Magic User", "Black Orc", "Giant Long-Eared Bat", "Giant Gnat", "Killer Green Beetle",
    "Giant Flea", "Giant White Dragon Fly", "Hill Giant", "Skeleton Hobgoblin", "Flesh Golem",
    "White Dragon Bat", "Giant Black Louse", "Guardian Naga", "Giant Grey Bat",
    "Giant Clear Centipede", "Giant Yellow Tick", "Giant Ebony Ant", "Frost Giant", "Clay Golem",
    "Huge White Bat", "Giant Tan Bat", "Violet Mold", "Umber Hulk", "Gelatinous Cube",
    "Giant Black Rat", "Giant Green Dragon Fly", "Fire Giant", "Green Dragon Bat", "Quasit",
    "Troll", "Water Spirit", "Giant Brown Scorpion", "Earth Spirit", "Fire Spirit", "Uruk-Hai Orc",
    "Stone Giant", "Stone Golem", "Grey Ooze", "Disenchanter Ooze", "Giant Spotted Rat",
    "Mummified Kobold", "Killer Black Beetle", "Red Mold", "Quylthulg", "Giant Red Bat",
    "Giant Black Dragon Fly", "Cloud Giant", "Black Dragon Bat", "Blue Dragon Bat", "Mummified Orc",
    "Killer Boring Beetle", "Killer Stag Beetle", "Black Mold", "Iron Golem",
    "Giant Yellow Scorpion", "Green Ooze", "Black Ooze", "Warrior", "Red Dragon Bat",
    "Killer Blue Beetle", "Giant Silver Ant", "Crimson Mold", "Forest Wight", "Berzerker",
    "Mummified Human", "Banshee", "Giant Troll", "Giant Brown Tick", "Killer Red Beetle",
    "Wooden Mold", "Giant Blue Dragon Fly", "Giant Grey Ant Lion", "Disenchanter Bat",
    "Giant Fire Tick", "White Wraith", "Giant Black Scorpion", "Clear Ooze", "Killer Fire Beetle",
    "Vampire", "Giant Red Dragon Fly", "Shimmering Mold", "Black Knight", "Mage", "Ice Troll",
    "Giant Purple Worm", "Young Blue Dragon", "Young White Dragon", "Young Green Dragon",
    "Giant Fire Bat", "Giant Glowing Rat", "Skeleton Troll", "Giant Lightning Bat",
    "Giant Static Ant", "Grave Wight", "Killer Slicer Beetle", "Giant White Ant Lion", "Ghost",
    "Giant Black Ant Lion", "Death Watch Beetle", "Ogre Mage", "Two-Headed Troll",
    "Invisible Stalker", "Giant Hunter Ant", "Ninja", "Barrow Wight", "Skeleton 2-Headed Troll",
    "Water Elemental", "Fire Elemental", "Lich", "Master Vampire", "Spirit Troll",
    "Giant Red Scorpion", "Earth Elemental", "Young Black Dragon", "Young Red Dragon",
    "Necromancer", "Mummified Troll", "Giant Red Ant Lion", "Mature White Dragon", "Xorn",
    "Giant Mottled Ant Lion", "Grey Wraith", "Young Multi-Hued Dragon", "Mature Blue Dragon",
    "Mature Green Dragon", "Iridescent Beetle", "King Vampire", "King Lich", "Mature Red Dragon",
    "Mature Black Dragon", "Mature Multi-Hued Dragon", "Ancient White Dragon", "Emperor Wight",
    "Black Wraith", "Nether Wraith", "Sorcerer", "Ancient Blue Dragon", "Ancient Green Dragon",
    "Ancient Black Dragon", "Crystal Ooze", "Disenchanter Worm", "Rotting Quylthulg",
    "Ancient Red Dragon", "Death Quasit", "Emperor Lich", "Ancient Multi-Hued Dragon", "Evil Ulgo",
    "Balrog",
};
// clang-format on

struct telling_row {
  // One creature's full row as it must stand in the table. The initialisers are positional, so a
  // field added or moved here has to be added or moved in each of the rows below.
  int row;
  const char* name;
  char symbol;
  uint8_t level;
  // The three flag words are written as plain numbers and compared whole, so a stray extra bit
  // fails, and so does a table row that changes because a flag constant was given another value.
  uint32_t move_flags;
  uint32_t spell_flags;
  uint16_t defense_flags;
  uint16_t kill_exp;
  uint8_t sleep_value;
  uint8_t notice_range;
  uint8_t armor_class;
  uint8_t speed_value;
  // The number of hit dice, then the sides of each: the Balrog's 75 and 40 are the 75d40 life
  // rating in the recall text.
  uint8_t dice_count;
  uint8_t dice_sides;
  std::vector<attack_text> attacks;
};

// Attacks shared by several rows. Their dice are 0d0, which the attack table allows as long as
// both numbers are zero together.
const attack_text BEG{MELEE_ATTACK, METHOD_BEG, 0, 0};
const attack_text STEAL_GOLD{MELEE_STEAL_MONEY, METHOD_TOUCH, 0, 0};
const attack_text STEAL_ITEM{MELEE_STEAL_THINGS, METHOD_TOUCH, 0, 0};

// clang-format off
const std::vector<telling_row> telling_rows = {
    {0, "Filthy Street Urchin", 'p', 0, 0x0012000A, 0x00000000, 0x2034, 0, 40, 4, 1, 11, 1, 4, {BEG, STEAL_GOLD}},
    {1, "Blubbering Idiot", 'p', 0, 0x0012000A, 0x00000000, 0x2030, 0, 0, 6, 1, 11, 1, 2,
     {{MELEE_ATTACK, METHOD_DROOL, 0, 0}}},
    {2, "Pitiful-Looking Beggar", 'p', 0, 0x0012000A, 0x00000000, 0x2030, 0, 40, 10, 1, 11, 1, 4, {BEG}},
    {3, "Mangy-Looking Leper", 'p', 0, 0x0012000A, 0x00000000, 0x2030, 0, 50, 10, 1, 11, 1, 1, {BEG}},
    {4, "Squint-Eyed Rogue", 'p', 0, 0x07120002, 0x00000000, 0x2034, 0, 99, 10, 8, 11, 2, 8,
     {{MELEE_ATTACK, METHOD_HIT, 1, 6}, STEAL_ITEM}},
    {5, "Singing, Happy Drunk", 'p', 0, 0x06120038, 0x00000000, 0x2030, 0, 0, 10, 1, 11, 2, 3, {BEG}},
    {6, "Mean-Looking Mercenary", 'p', 0, 0x0B12000A, 0x00000000, 0x2034, 0, 250, 10, 20, 11, 5, 8,
     {{MELEE_ATTACK, METHOD_HIT, 1, 10}}},
    {7, "Battle-Scarred Veteran", 'p', 0, 0x0B12000A, 0x00000000, 0x2030, 0, 250, 10, 30, 11, 7, 8,
     {{MELEE_ATTACK, METHOD_HIT, 2, 6}}},
    {17, "White Worm mass", 'w', 1, 0x00200022, 0x00000000, 0x01B2, 2, 10, 7, 1, 10, 4, 4,
     {{MELEE_POISON, METHOD_CRAWL, 1, 2}}},
    {18, "Floating Eye", 'e', 1, 0x00000001, 0x0001000D, 0x2100, 1, 10, 2, 6, 11, 3, 6,
     {{MELEE_PARALYSE, METHOD_GAZE, 0, 0}}},
    {34, "Poltergeist", 'G', 3, 0x0F15003A, 0x0000001F, 0x110C, 6, 10, 8, 15, 13, 2, 5,
     {{MELEE_TERRIFY, METHOD_HIT, 1, 1}}},
    {52, "Creeping Copper Coins", '$', 4, 0x12000002, 0x00000000, 0x1000, 9, 10, 3, 24, 10, 7, 8,
     {{MELEE_ATTACK, METHOD_HIT, 1, 4}, {MELEE_POISON, METHOD_TOUCH, 2, 4}}},
    {174, "Quylthulg", 'Q', 20, 0x00010004, 0x00002017, 0x5000, 200, 0, 10, 1, 11, 4, 8, {}},
    {183, "Black Mold", 'm', 22, 0x00000081, 0x00000000, 0x10A0, 68, 50, 2, 18, 11, 15, 8,
     {{MELEE_ATTACK, METHOD_HIT, 4, 3}}},
    {216, "Young Blue Dragon", 'd', 29, 0x1F00000A, 0x0008100B, 0x2005, 300, 70, 20, 50, 11, 33, 8,
     {{MELEE_ATTACK, METHOD_CLAW, 1, 4}, {MELEE_ATTACK, METHOD_CLAW, 1, 4}, {MELEE_ATTACK, METHOD_BITE, 1, 6}}},
    {276, "Ancient Multi-Hued Dragon", 'D', 40, 0x7F000002, 0x00F89E05, 0x6005, 12000, 70, 20, 100, 12, 52, 40,
     {{MELEE_ATTACK, METHOD_CLAW, 1, 12}, {MELEE_ATTACK, METHOD_CLAW, 1, 12}, {MELEE_ATTACK, METHOD_BITE, 3, 12}}},
    {277, "Evil Ulgo", 'p', 50, 0x7F130002, 0x0001D713, 0x5004, 18000, 0, 30, 80, 12, 60, 40,
     {{MELEE_WEAKEN, METHOD_HIT, 4, 6}, {MELEE_STEAL_THINGS, METHOD_INSULT, 0, 0}}},
    {278, "Balrog", 'B', 100, 0xFF1F0002, 0x0081C743, 0x5004, 55000, 0, 40, 125, 13, 75, 40,
     {{MELEE_FLAMES, METHOD_HIT, 10, 12}, {MELEE_ATTACK, METHOD_TRAMPLE, 8, 12}, {MELEE_EAT_CHARGES, METHOD_TOUCH, 0, 0}}},
};
// clang-format on

// Every effect whose hit or spell draws a number up to the creature's level.
bool scales_with_level(uint8_t effect) {
  // Consulted for creatures of level 0, where a draw from 1 up to the level would have nothing to
  // choose from. A new effect that draws by level has to be added here, or
  // NoRowMakesADrawFromAnEmptyRange will not notice it on a level 0 row.
  return effect == MELEE_CONFUSE || effect == MELEE_TERRIFY || effect == MELEE_BLIND ||
         effect == MELEE_PARALYSE || effect == MELEE_POISON;
}

}  // namespace

// The position matters as much as the spelling, since a kind is referred to by its row number: the
// recall tests use 16 for the Kobold. A row inserted or removed shifts the names after it and
// fails from that point on.
TEST(CreatureTable, NamesInRowOrder) {
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i) {
    // Stops at the first row without a name instead of reporting each one after it.
    ASSERT_NE(creature_table[i].name, nullptr) << "row " << i;
    EXPECT_STREQ(creature_table[i].name, expected_names[i]) << "row " << i;
  }
}

TEST(CreatureTable, TellingRowsInFull) {
  // The rows span the table from the town to the two final creatures, with kinds that have no
  // attacks, one, two and three, and ones with and without spells.
  for (const telling_row& t : telling_rows) {
    SCOPED_TRACE("row " + std::to_string(t.row));
    const creature_record& c = creature_table[t.row];
    EXPECT_STREQ(c.name, t.name);
    EXPECT_EQ(c.symbol, t.symbol);
    EXPECT_EQ(c.level, t.level);
    EXPECT_EQ(c.move_flags, t.move_flags);
    EXPECT_EQ(c.spell_flags, t.spell_flags);
    EXPECT_EQ(c.defense_flags, t.defense_flags);
    EXPECT_EQ(c.kill_exp, t.kill_exp);
    EXPECT_EQ(c.sleep_value, t.sleep_value);
    EXPECT_EQ(c.notice_range, t.notice_range);
    EXPECT_EQ(c.armor_class, t.armor_class);
    EXPECT_EQ(c.speed_value, t.speed_value);
    EXPECT_EQ(c.hit_dice[0], t.dice_count);
    EXPECT_EQ(c.hit_dice[1], t.dice_sides);
    // Compares the attacks after looking them up, in order and number, so renumbering the attack
    // table passes as long as the creature still ends up with the same attacks.
    EXPECT_EQ(attacks_of(c), t.attacks);
  }
}

TEST(CreatureTable, TellingAttackEntries) {
  // Entry 0 is the blank that ends an attack list, so it must hold no attack of its own.
  const monster_attack_record& empty = monster_attack_table[0];
  EXPECT_EQ(empty.attack_effect, 0);
  EXPECT_EQ(empty.attack_method, 0);
  EXPECT_EQ(empty.dice_count, 0);
  EXPECT_EQ(empty.dice_sides, 0);

  struct entry {
    int index;
    attack_text attack;
  };
  // clang-format off
  const entry entries[] = {
      {1, {MELEE_ATTACK, METHOD_HIT, 1, 2}},      {2, {MELEE_ATTACK, METHOD_HIT, 1, 3}},
      {3, {MELEE_ATTACK, METHOD_HIT, 1, 4}},      {4, {MELEE_ATTACK, METHOD_HIT, 1, 5}},
      {5, {MELEE_ATTACK, METHOD_HIT, 1, 6}},      {6, {MELEE_ATTACK, METHOD_HIT, 1, 7}},
      {7, {MELEE_ATTACK, METHOD_HIT, 1, 8}},      {8, {MELEE_ATTACK, METHOD_HIT, 1, 9}},
      {9, {MELEE_ATTACK, METHOD_HIT, 1, 10}},     {10, {MELEE_ATTACK, METHOD_HIT, 1, 12}},
      {24, {MELEE_ATTACK, METHOD_BITE, 1, 1}},    {57, {MELEE_ATTACK, METHOD_CLAW, 1, 12}},
      {72, {MELEE_ATTACK, METHOD_BEG, 0, 0}},     {146, {MELEE_PARALYSE, METHOD_GAZE, 0, 0}},
      {148, {MELEE_STEAL_MONEY, METHOD_TOUCH, 0, 0}}, {149, {MELEE_STEAL_THINGS, METHOD_TOUCH, 0, 0}},
      {173, {MELEE_POISON, METHOD_CRAWL, 1, 2}},  {203, {MELEE_CALL_HELP, METHOD_WAIL, 0, 0}},
      {210, {MELEE_EAT_FOOD, METHOD_CRAWL, 0, 0}}, {214, {MELEE_EAT_CHARGES, METHOD_TOUCH, 0, 0}},
  };
  // clang-format on
  for (const entry& e : entries) {
    const monster_attack_record& a = monster_attack_table[e.index];
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ((attack_text{a.attack_effect, a.attack_method, a.dice_count, a.dice_sides}), e.attack)
        << "entry " << e.index;
  }
}

// Counts, for each level, the rows at or below it. The difference between neighbours is the number
// of kinds of that one level: 8 at level 0 and 19 at level 1 make rows 8 to 18 the level 1 kinds,
// which holds only because the rows are sorted by level.
TEST(CreatureTable, LevelIndexMatchesTheLevelCounts) {
  const int expected[41] = {8,   19,  34,  49,  59,  73,  81,  90,  96,  105, 113, 118, 128, 135,
                            143, 153, 160, 164, 167, 174, 178, 182, 187, 193, 197, 202, 208, 212,
                            215, 221, 227, 231, 235, 239, 244, 250, 256, 261, 265, 270, 277};
  for (int level = 0; level <= 40; ++level) {
    int count = 0;
    // The comparison adds 1 or 0. The final creatures are left out, so the count at level 40 is
    // the full 277 rows ahead of them.
    for (int i = 0; i < FIRST_FINAL_CREATURE; ++i) count += creature_table[i].level <= level;
    EXPECT_EQ(count, expected[level]) << "level " << level;
  }
}

TEST(CreatureTable, RowsRiseInLevelAndTheFinalCreaturesComeLast) {
  // Equal levels are allowed, as many kinds share one; only a fall from one row to the next breaks
  // the order that the level counts rely on.
  for (int i = 1; i < FIRST_FINAL_CREATURE; ++i)
    EXPECT_LE(creature_table[i - 1].level, creature_table[i].level) << "row " << i;
  EXPECT_EQ(creature_table[FIRST_FINAL_CREATURE].level, 50);
  EXPECT_EQ(creature_table[FIRST_FINAL_CREATURE + 1].level, 100);
  // Every dungeon level from 1 to 40 has kinds of its own to choose from.
  std::set<int> levels;
  for (int i = 0; i < FIRST_FINAL_CREATURE; ++i) levels.insert(creature_table[i].level);
  // With 40 as the highest, 41 different levels can only be 0 to 40 with no gap.
  EXPECT_EQ(levels.size(), 41u);
  EXPECT_EQ(*levels.rbegin(), 40);
}

TEST(CreatureTable, OnlyTheBalrogWinsTheGame) {
  // Checks both directions at once: the last row must have the flag and no other row may. The
  // recall text for that row ends by saying that killing it wins the game.
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i)
    EXPECT_EQ((creature_table[i].move_flags & WINS_GAME) != 0, i == CREATURE_KIND_COUNT - 1) << "row " << i;
}

TEST(CreatureTable, AttackListsIndexTheAttackTable) {
  // How often each attack entry is referred to, over all the creatures. The list endings are
  // counted too, under 0, which the check for unused entries skips.
  std::vector<int> uses(MONSTER_ATTACK_COUNT, 0);
  std::vector<int> without_attacks;
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i) {
    const creature_record& c = creature_table[i];
    // Set at the first 0 in a list. An attack after it would never be reached, because attacks_of
    // stops there: a list of 3, 0, 5 would lose its 5.
    bool ended = false;
    for (uint8_t index : c.attacks) {
      // Has to be an ASSERT: the index is used on the uses vector a few lines below, and one that
      // is too large would write outside it.
      ASSERT_LT(index, MONSTER_ATTACK_COUNT) << "row " << i;
      if (index == 0) ended = true;
      else EXPECT_FALSE(ended) << "row " << i << " has an attack after the end of its list";
      ++uses[index];
    }
    if (c.attacks[0] == 0) without_attacks.push_back(i);
  }
  // Only the two Quylthulgs, which act by magic alone, have no melee.
  EXPECT_EQ(without_attacks, (std::vector<int>{174, 272}));
  // The flag and the empty list must agree on each row: a creature marked as acting by magic alone
  // has no melee, and one with no melee carries the mark.
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i)
    EXPECT_EQ((creature_table[i].move_flags & MOVE_ONLY_MAGIC) != 0, creature_table[i].attacks[0] == 0)
        << "row " << i;
  // Catches entries that no creature uses any more, for instance after a row was given another
  // attack. It starts at 1 because 0 is the blank entry.
  for (int e = 1; e < MONSTER_ATTACK_COUNT; ++e) EXPECT_GT(uses[e], 0) << "entry " << e << " is never used";
}

TEST(CreatureTable, AttackEntriesUseKnownCodesAndSoundDice) {
  // Entry 0 is skipped, since its zero codes lie below the first valid effect and method.
  for (int e = 1; e < MONSTER_ATTACK_COUNT; ++e) {
    const monster_attack_record& a = monster_attack_table[e];
    EXPECT_GE(a.attack_effect, MELEE_ATTACK) << "entry " << e;
    EXPECT_LE(a.attack_effect, MELEE_LAST_EFFECT) << "entry " << e;
    EXPECT_GE(a.attack_method, METHOD_HIT) << "entry " << e;
    EXPECT_LE(a.attack_method, METHOD_LAST) << "entry " << e;
    // A die with no sides would ask for a number in an empty range.
    EXPECT_EQ(a.dice_count == 0, a.dice_sides == 0) << "entry " << e;
  }
}

TEST(CreatureTable, NoRowMakesADrawFromAnEmptyRange) {
  bool any_undead = false;
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const creature_record& c = creature_table[i];
    // Both halves of the hit dice must be at least 1: no dice would give a creature no hit points,
    // and a die without sides has no number to roll.
    EXPECT_GE(c.hit_dice[0], 1);
    EXPECT_GE(c.hit_dice[1], 1);
    // The low bits hold how rarely the creature casts and the rest is one bit for each spell. The
    // Balrog's 0x0081C743 ends in 3, and its recall text says 1 time in 3.
    const uint32_t frequency = c.spell_flags & SPELL_FREQUENCY_MASK;
    const uint32_t spells = c.spell_flags & ~SPELL_FREQUENCY_MASK;
    // Either half alone is unusable: a frequency without spells would lead to a choice among none,
    // and spells without a frequency have no odds of being cast.
    EXPECT_EQ(frequency == 0, spells == 0) << "a frequency needs a spell to choose and a spell a frequency";
    // The mask admits bits 4 to 23 except 17 and 18, so any other bit left after the frequency is
    // taken out fails.
    EXPECT_EQ(spells & ~0x00F9FFF0u, 0u) << "bits without a spell";
    // At level 0 a draw from 1 up to the level is empty, so the town creatures may neither drain
    // mana nor have an attack whose effect draws that way.
    if (c.level == 0) {
      EXPECT_EQ(c.spell_flags & SPELL_DRAIN_MANA, 0u);
      for (const attack_text& a : attacks_of(c)) EXPECT_FALSE(scales_with_level(a.effect));
    }
    // The final creatures do not count, since the search described below runs over the
    // level-ordered rows only and would not end if none of those were undead.
    if (i < FIRST_FINAL_CREATURE && (c.defense_flags & DEF_UNDEAD)) any_undead = true;
  }
  // Summoning the undead searches the level-ordered rows until it finds one.
  EXPECT_TRUE(any_undead);
}

TEST(CreatureTable, EveryFlagBitHasAMeaning) {
  // The bits a row may use: 0 to 5, 7, 16 to 21 and 24 to 31 of the movement word, and 0 to 9 and
  // 12 to 14 of the defence word. A new flag outside these has to be added to the mask here as
  // well.
  const uint32_t move_bits = 0xFF3F00BF;
  const uint16_t defense_bits = 0x73FF;
  int marked = 0;
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const creature_record& c = creature_table[i];
    EXPECT_EQ(c.move_flags & ~move_bits, 0u);
    // Compared with a signed 0, unlike the line above: 16-bit operands are promoted to int before
    // ~ and &.
    EXPECT_EQ(c.defense_flags & ~defense_bits, 0);
    // One of these is enough: standing still to attack, walking normally, acting by magic alone or
    // moving at random.
    EXPECT_NE(c.move_flags & (MOVE_ONLY_ATTACK | MOVE_NORMAL | MOVE_ONLY_MAGIC | MOVE_RANDOM_MASK), 0u)
        << "a creature that can neither move nor stand and fight";
    // A drop needs both something to carry and an amount of it.
    EXPECT_EQ((c.move_flags & (CARRY_OBJECTS | CARRY_GOLD)) != 0, (c.move_flags & CARRY_AMOUNT_MASK) != 0);
    if (c.move_flags & MOVE_MOLD_MARK) {
      ++marked;
      EXPECT_EQ(c.symbol, 'm');
    }
  }
  // Pins the number of marked kinds, so setting the bit on a third creature fails even if that one
  // is drawn as 'm' too.
  EXPECT_EQ(marked, 2);
}

TEST(CreatureTable, SymbolsAreOnesThePlayerCanIdentify) {
  // The symbols a creature may be drawn with. The letters I, N, Z, u, v and x are absent, so a new
  // kind using one of them fails here until the string is extended.
  const std::string creature_symbols = "$,ABCDEFGHJKLMOPQRSTUVWXYabcdefghijklmnopqrstwyz";
  for (int i = 0; i < CREATURE_KIND_COUNT; ++i) {
    const creature_record& c = creature_table[i];
    EXPECT_NE(creature_symbols.find(c.symbol), std::string::npos) << "row " << i;
    // Dragons are the kinds drawn as dragons, and they are placed asleep.
    EXPECT_EQ((c.defense_flags & DEF_DRAGON) != 0, c.symbol == 'd' || c.symbol == 'D') << "row " << i;
  }
}
