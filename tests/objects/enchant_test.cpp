/*
 * Makes items from the object table in a floor slot, runs enchant_item on them at a given creation
 * level and checks what comes out. The table test pairs a kind with a check function that compares
 * the enchanted item with an untouched one and returns a description of what is wrong, or an empty
 * string. Because the results are random, that test asks for ranges over many samples, and others
 * measure how often magic and curses occur. These sampling tests set the generator to a fixed
 * state first, so a run can be repeated. The remaining tests cover missile serials and the levels
 * of kinds with several table rows.
 */
#include "objects/enchant.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "data/object_kinds.h"
#include "objects/item.h"
#include "support/game_test.h"
#include "world/lists.h"
#include "world/random.h"

namespace {

class EnchantTest : public GameTest {};

constexpr int SAMPLES = 400;
constexpr int16_t SLOT = 1;

// The first row of the object table of that category and sub_kind.
uint16_t kind_of(uint8_t category, uint8_t sub_kind) {
  for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k)
    if (object_kind_table[k].category == category && object_kind_table[k].sub_kind == sub_kind) return k;
  // ASSERT macros cannot be used in a function that returns a value, so the failure is only
  // recorded and KIND_NOTHING goes back. int{} prints numbers where a uint8_t would print as a
  // character.
  ADD_FAILURE() << "no kind " << int{category} << "/" << int{sub_kind};
  return KIND_NOTHING;
}

bool cursed(const item_record& i) { return (i.flags & PROP_CURSED) != 0; }
bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// B(base, spread) lies in base .. base + spread / 2: the widest offset of
// the normal draw is five deviations, and the bonus is a tenth of it.
int bonus_max(int base, int spread) { return base + spread / 2; }

// What one enchanted item may look like, beside the item as made.
using check_fn = std::function<std::string(const item_record& made, const item_record& got)>;

struct enchant_row {
  const char* label;
  uint8_t category;
  uint8_t sub_kind;
  int16_t level;
  bool can_be_cursed;   // some of the sample must come out cursed
  bool can_be_special;  // some of the sample must carry a special name
  check_fn check;       // "" when the item is fine
};

// Judges the change in to_ac, so a bonus the kind already has does not count. A curse gives -21 to
// -1 (1 + 40 / 2 = 21), magic 1 to 16, and name 1 adds 5 to that, 6 to 21. A change of 0 passes as
// an ordinary piece unless it has a name.
std::string armour_check(const item_record& made, const item_record& got) {
  const int d = got.to_ac - made.to_ac;
  if (cursed(got)) {
    if (got.cost != 0) return "cursed armour keeps a value";
    return within(d, -bonus_max(1, 40), -1) ? "" : "cursed to_ac " + std::to_string(d);
  }
  if (got.ego_index > 5) return "armour name " + std::to_string(got.ego_index);
  const int extra = got.ego_index == 1 ? 5 : 0;
  if (d != 0 && !within(d, 1 + extra, bonus_max(1, 30) + extra)) return "magic to_ac " + std::to_string(d);
  if (got.ego_index != 0 && d == 0) return "named but not magical";
  return "";
}

// Bonuses are read as they stand, not against the item as made, so the kinds in the table must
// start at +0. Cursed ones lie in -28 to -1: the division drops the fraction, 1 + 55 / 2 = 28.
std::string melee_check(const item_record&, const item_record& got) {
  if ((got.ident & IDENT_SHOW_HITDAM) == 0) return "hit and damage not shown";
  if (cursed(got)) {
    if (got.cost != 0) return "cursed weapon keeps a value";
    if (!within(got.to_hit, -bonus_max(1, 55), -1) || !within(got.to_dam, -bonus_max(1, 55), -1))
      return "cursed bonuses " + std::to_string(got.to_hit) + "/" + std::to_string(got.to_dam);
    return "";
  }
  if (got.ego_index != 0 && !within(got.ego_index, 6, 13)) return "weapon name " + std::to_string(got.ego_index);
  // A name widens 0 to 20 into 0 to 25. The lower end stays 0, so a named weapon without bonuses
  // passes.
  const int extra = got.ego_index == 0 ? 0 : 5;
  if (!within(got.to_hit, 0, bonus_max(0, 40) + extra) || !within(got.to_dam, 0, bonus_max(0, 40) + extra))
    return "magic bonuses " + std::to_string(got.to_hit) + "/" + std::to_string(got.to_dam);
  if (got.ego_index == 6 && !within(got.special, 1, 4)) return "holy avenger sustain " + std::to_string(got.special);
  return "";
}

std::string launcher_check(const item_record&, const item_record& got) {
  if ((got.ident & IDENT_SHOW_HITDAM) == 0) return "hit and damage not shown";
  if (got.ego_index != 0) return "launchers carry no name";
  if (cursed(got))
    return within(got.to_hit, -bonus_max(1, 50), -1) && within(got.to_dam, -bonus_max(1, 30), -1) ? ""
                                                                                                   : "cursed bonuses";
  // Both at 0 is an ordinary launcher. Otherwise both must be raised, to_hit to 1 to 16 and to_dam
  // to 1 to 11; one alone is reported.
  if (got.to_hit == 0 && got.to_dam == 0) return "";
  return within(got.to_hit, 1, bonus_max(1, 30)) && within(got.to_dam, 1, bonus_max(1, 20)) ? "" : "magic bonuses";
}

std::string digger_check(const item_record& made, const item_record& got) {
  if ((got.ident & IDENT_SHOW_HITDAM) == 0) return "hit and damage not shown";
  // A curse leaves a digging power of -16 to -1 whatever the kind had, while magic adds 0 to 12 to
  // it. An unchanged digger passes the second test.
  if (cursed(got)) return within(got.special, -bonus_max(1, 30), -1) && got.cost == 0 ? "" : "cursed digger";
  return within(got.special, made.special, made.special + bonus_max(0, 25)) ? "" : "digging power";
}

std::string gloves_check(const item_record&, const item_record& got) {
  const std::set<int> names = {0, 14, 15, 16, 17};
  if (!names.count(got.ego_index)) return "gloves name " + std::to_string(got.ego_index);
  if (got.ego_index == 15 && (!within(got.to_hit, 2, 4) || !within(got.to_dam, 2, 4))) return "slaying bonuses";
  // Names 16 and 17 are the bad ones: cursed, with special in -6 to -1 and the flag set that shows
  // it.
  if (got.ego_index >= 16) {
    if (!cursed(got) || !within(got.special, -bonus_max(1, 10), -1)) return "clumsiness or weakness";
    if ((got.ident & IDENT_SHOW_SPECIAL) == 0) return "curse not shown";
  }
  if (cursed(got) && got.cost != 0) return "cursed gloves keep a value";
  return "";
}

std::string boots_check(const item_record& made, const item_record& got) {
  const std::set<int> names = {0, 18, 19, 20, 21, 22, 23};
  if (!names.count(got.ego_index)) return "boots name " + std::to_string(got.ego_index);
  if (got.ego_index == 19 && got.special != 1) return "speed";
  if (got.ego_index == 20 && !within(got.special, 1, 3)) return "stealth";
  if (got.ego_index == 21 && got.special != -1) return "slowness";
  if (got.ego_index == 23 && got.weight != made.weight * 5) return "great mass weight";
  // Names 21 to 23 must all be cursed and worthless, beside their own checks above. The next test
  // covers unnamed cursed boots too: to_ac must fall by 2 to 24.
  if (got.ego_index >= 21 && (!cursed(got) || got.cost != 0)) return "cursed boots";
  if (cursed(got) && !within(got.to_ac - made.to_ac, -bonus_max(2, 45), -2)) return "cursed to_ac";
  return "";
}

std::string helm_check(const item_record& made, const item_record& got) {
  // Sub-kinds from 6 up are crowns, whose good names do not overlap those of plain helms. The bad
  // names serve both.
  const bool crown = made.sub_kind >= 6;
  const std::set<int> good = crown ? std::set<int>{27, 28, 29, 30, 31, 32} : std::set<int>{24, 25, 26};
  const std::set<int> bad = {17, 33, 34, 35, 36, 37, 38};
  // A helm without a name passes unexamined, even a cursed one.
  if (got.ego_index == 0) return "";
  if (good.count(got.ego_index)) {
    if (cursed(got)) return "a good helm is cursed";
    if (got.ego_index == 31 && !within(got.special, 10, 25)) return "seeing";
    if (got.ego_index == 26 && !within(got.special, 2, 5)) return "infra-vision";
    return "";
  }
  if (bad.count(got.ego_index)) return cursed(got) && got.cost == 0 ? "" : "a bad helm not cursed";
  return "helm name " + std::to_string(got.ego_index);
}

// Name 20 is shared with the boots. Names 40 to 42 must be cursed, name 41 must lower to_ac by 10
// or more, and name 39 must raise it by 2 to 22.
std::string cloak_check(const item_record& made, const item_record& got) {
  const std::set<int> names = {0, 20, 39, 40, 41, 42};
  if (!names.count(got.ego_index)) return "cloak name " + std::to_string(got.ego_index);
  if (got.ego_index >= 40 && !cursed(got)) return "a bad cloak not cursed";
  if (got.ego_index == 41 && got.to_ac - made.to_ac > -10) return "vulnerability";
  if (got.ego_index == 39 && !within(got.to_ac - made.to_ac, 2, bonus_max(2, 40))) return "protection";
  return "";
}

// Stat rings and amulets: a raised statistic with a value, or a lowered one
// with the value negated.
std::string stat_jewel_check(const item_record& made, const item_record& got) {
  // A cursed jewel holds -11 to -1. A good one holds 1 to 6 and gains 100 in price per point, so
  // +3 costs 300 more than the kind.
  if (cursed(got))
    return within(got.special, -bonus_max(1, 20), -1) && got.cost == -made.cost ? "" : "cursed jewel";
  if (!within(got.special, 1, bonus_max(1, 10))) return "jewel bonus " + std::to_string(got.special);
  return got.cost == made.cost + got.special * 100 ? "" : "jewel price";
}

std::string searching_amulet_check(const item_record& made, const item_record& got) {
  // Dropping the sign lets good and cursed amulets share one test: multiples of 5 from 5 to 65 (5
  // x 13). The price follows the final number, so +15 adds 15 x 50 = 750.
  const int s = cursed(got) ? -got.special : got.special;
  if (s % 5 != 0 || !within(s, 5, 5 * bonus_max(1, 25))) return "searching " + std::to_string(got.special);
  if (cursed(got)) return got.cost == -made.cost ? "" : "cursed amulet price";
  return got.cost == made.cost + got.special * 50 ? "" : "amulet price";
}

std::string wand_of_light_check(const item_record&, const item_record& got) {
  return within(got.special, 7, 16) ? "" : "charges " + std::to_string(got.special);
}

std::string summoning_staff_check(const item_record&, const item_record& got) {
  if (got.level != 10) return "summoning level " + std::to_string(got.level);
  return within(got.special, 2, 4) ? "" : "charges " + std::to_string(got.special);
}

std::string arrows_check(const item_record&, const item_record& got) {
  if (!within(got.count, 7, 42)) return "count " + std::to_string(got.count);
  const std::set<int> names = {0, 15, 43, 44, 45, 55};
  if (!names.count(got.ego_index)) return "arrow name " + std::to_string(got.ego_index);
  // Holds because these arrows were enchanted last: treasure still shows the serial they took.
  // Enchanting another missile before the check would move it on.
  if (got.special != treasure.missile_serial) return "serial";
  if (cursed(got) && (!within(got.to_hit, -bonus_max(5, 55), -5) || got.cost != 0)) return "cursed arrows";
  return "";
}

std::string spikes_check(const item_record& made, const item_record& got) {
  if (!within(got.count, 7, 42)) return "count " + std::to_string(got.count);
  if (got.ego_index != 0 || cursed(got) || got.to_hit != made.to_hit) return "spikes are never magic";
  return got.special == treasure.missile_serial ? "" : "serial";
}

// At level 0 a chest must be named 46, 47 or 48; one without a name falls to the default and is
// reported.
std::string chest_at_town_level_check(const item_record& made, const item_record& got) {
  switch (got.ego_index) {
    case 46: return got.flags == 0 ? "" : "empty chest keeps flags";
    case 47: return got.flags == (made.flags | CHEST_LOCKED) ? "" : "locked";
    case 48: {
      // Comparing the masked bits for equality asks for exactly one of the two needles. Both
      // together, or a further trap, would fail, and so would a needle without the lock.
      const uint32_t traps = got.flags & CHEST_TRAP_MASK;
      return (traps == CHEST_NEEDLE_STR || traps == CHEST_NEEDLE_POISON) && (got.flags & CHEST_LOCKED) ? ""
                                                                                                      : "needle";
    }
    default: return "chest at level 0 named " + std::to_string(got.ego_index);
  }
}

// The torch is made with the odd sub-kind 193 and must come out as 192, with at least 1 turn and
// no more than it started with.
std::string torch_check(const item_record& made, const item_record& got) {
  if (got.sub_kind != made.sub_kind - 1) return "sub_kind stays odd";
  return within(got.special, 1, made.special) ? "" : "turns " + std::to_string(got.special);
}

TEST_F(EnchantTest, EveryCategoryStaysInItsRanges) {
  // clang-format off
  const enchant_row rows[] = {
    // label                 category          sub  level cursed special check
    {"soft armour",          CAT_SOFT_ARMOUR,  2,   40,   true,  true,  armour_check},
    {"shield",               CAT_SHIELD,       1,   0,    true,  false, armour_check},
    {"sword",                CAT_SWORD,        1,   50,   true,  true,  melee_check},
    {"hafted",               CAT_HAFTED,       2,   20,   true,  true,  melee_check},
    {"launcher",             CAT_LAUNCHER,     1,   30,   true,  false, launcher_check},
    {"digger",               CAT_DIGGER,       1,   30,   true,  false, digger_check},
    {"gloves",               CAT_GLOVES,       1,   50,   true,  true,  gloves_check},
    {"boots",                CAT_BOOTS,        1,   50,   true,  true,  boots_check},
    {"metal cap",            CAT_HELM,         3,   50,   true,  true,  helm_check},
    {"jewelled crown",       CAT_HELM,         8,   50,   true,  true,  helm_check},
    {"cloak",                CAT_CLOAK,        1,   50,   true,  true,  cloak_check},
    {"stat ring",            CAT_RING,         0,   30,   true,  false, stat_jewel_check},
    {"wisdom amulet",        CAT_AMULET,       0,   30,   true,  false, stat_jewel_check},
    {"searching amulet",     CAT_AMULET,       2,   30,   true,  false, searching_amulet_check},
    {"wand of light",        CAT_WAND,         0,   10,   false, false, wand_of_light_check},
    {"staff of summoning",   CAT_STAFF,        7,   10,   false, false, summoning_staff_check},
    {"arrows",               CAT_ARROW,        193, 50,   true,  true,  arrows_check},
    {"spikes",               CAT_SPIKE,        193, 50,   false, false, spikes_check},
    {"chest in the town",    CAT_CHEST,        1,   0,    false, true,  chest_at_town_level_check},
    {"dungeon torch",        CAT_LIGHT,        193, 5,    false, false, torch_check},
  };
  // clang-format on
  for (const enchant_row& r : rows) {
    SCOPED_TRACE(r.label);
    // Seeding per row keeps the samples of one row independent of the others, so rows can be added
    // or moved without changing results elsewhere.
    rng_set_state(4242);
    const uint16_t kind = kind_of(r.category, r.sub_kind);
    item_record made;
    make_item(made, kind);
    int cursed_seen = 0;
    int named_seen = 0;
    for (int n = 0; n < SAMPLES; ++n) {
      // Made afresh for each sample, since enchanting the same item again would pile bonuses on
      // the last ones.
      make_item(lists.floor_item_list[SLOT], kind);
      enchant_item(SLOT, r.level);
      const item_record& got = lists.floor_item_list[SLOT];
      const std::string fault = r.check(made, got);
      ASSERT_EQ(fault, "") << "sample " << n;
      if (cursed(got) && !cursed(made)) ++cursed_seen;
      if (got.ego_index != 0) ++named_seen;
    }
    if (r.can_be_cursed) {
      EXPECT_GT(cursed_seen, 0);
    } else {
      EXPECT_EQ(cursed_seen, 0);
    }
    // Unlike the curse flag, false asks for nothing here. A stray name is caught only if the row's
    // check looks for it: launcher_check does, but armour_check lets the shield carry names up to
    // 5.
    if (r.can_be_special) {
      EXPECT_GT(named_seen, 0);
    }
  }
}

TEST_F(EnchantTest, ChancesFollowTheCreationLevel) {
  // Level 0: magic 15%, curse 11% of the rest; from level 55 on: 70% and 53%.
  struct row {
    int16_t level;
    int magic_percent;
    int cursed_percent;  // of all items
  };
  // Integer division rounds the cursed shares down: 11 x 85 / 100 is 9, not 9.35, and 53 x 30 /
  // 100 is 15, not 15.9. The tolerance of 1.5 below has to absorb that besides the scatter of the
  // samples. Level 90 repeats the figures of 55 to show that the chances stop rising.
  const row rows[] = {{0, 15, 11 * 85 / 100}, {55, 70, 53 * 30 / 100}, {90, 70, 53 * 30 / 100}};
  // A launcher suits the count because its magic always raises to_hit by at least 1, as
  // launcher_check demands, so a positive to_hit marks a magical one.
  const uint16_t launcher = kind_of(CAT_LAUNCHER, 1);
  constexpr int N = 20000;
  for (const row& r : rows) {
    SCOPED_TRACE(r.level);
    rng_set_state(99);
    int magic = 0;
    int bad = 0;
    for (int n = 0; n < N; ++n) {
      make_item(lists.floor_item_list[SLOT], launcher);
      enchant_item(SLOT, r.level);
      if (cursed(lists.floor_item_list[SLOT]))
        ++bad;
      else if (lists.floor_item_list[SLOT].to_hit > 0)
        ++magic;
    }
    EXPECT_NEAR(magic * 100.0 / N, r.magic_percent, 1.5);
    EXPECT_NEAR(bad * 100.0 / N, r.cursed_percent, 1.5);
  }
}

TEST_F(EnchantTest, MissileSerialWrapsAndKeepsStacksApart) {
  const uint16_t arrows = kind_of(CAT_ARROW, 193);
  // One below the int16_t maximum: the first stack takes 32767 and the second must wrap to -32768.
  // The serial sits in special, and differing values are what keep the two stacks from merging.
  treasure.missile_serial = 32766;
  make_item(lists.floor_item_list[1], arrows);
  enchant_item(1, 5);
  make_item(lists.floor_item_list[2], arrows);
  enchant_item(2, 5);
  EXPECT_EQ(lists.floor_item_list[1].special, 32767);
  EXPECT_EQ(lists.floor_item_list[2].special, -32768);
  EXPECT_FALSE(can_stack(lists.floor_item_list[1], lists.floor_item_list[2]));
}

TEST_F(EnchantTest, RepeatedKindsTakeTheirShallowestLevel) {
  struct row {
    uint8_t category;
    uint8_t sub_kind;
    int level;
  };
  // clang-format off
  // Of the potions it is sub-kind 79 that is levelled, not 76: Cure Light
  // Wounds has three rows; Charisma has one.
  const row rows[] = {
    {CAT_SCROLL1, 67, 1}, {CAT_SCROLL1, 69, 0}, {CAT_SCROLL1, 80, 5}, {CAT_SCROLL1, 81, 5},
    {CAT_POTION1, 79, 0}, {CAT_FOOD, 90, 0},    {CAT_FOOD, 92, 6},
  };
  // clang-format on
  for (const row& r : rows) {
    // The deepest row of the kind.
    uint16_t deepest = KIND_NOTHING;
    // There is no early exit, so the last matching row wins. That is the deepest one only as long
    // as the table lists the rows of a kind from shallow to deep.
    for (uint16_t k = 0; k < OBJECT_KIND_COUNT; ++k)
      if (object_kind_table[k].category == r.category && object_kind_table[k].sub_kind == r.sub_kind) deepest = k;
    SCOPED_TRACE(object_kind_table[deepest].name);
    make_item(lists.floor_item_list[SLOT], deepest);
    // The item starts with the level of the deepest row, so the check fails if enchant_item leaves
    // it alone. The creation level of 30 must not show up in the result either.
    enchant_item(SLOT, 30);
    EXPECT_EQ(lists.floor_item_list[SLOT].level, r.level);
  }
  // Charisma is a kind of one row and keeps its level.
  const uint16_t charisma = kind_of(CAT_POTION1, 76);
  make_item(lists.floor_item_list[SLOT], charisma);
  enchant_item(SLOT, 30);
  EXPECT_EQ(lists.floor_item_list[SLOT].level, object_kind_table[charisma].level);
}

TEST_F(EnchantTest, ACrownDeepDownIsMagicalMoreOften) {
  // The jewelled crown's 2000 gold raises its magic chance from 70 to 90.
  const uint16_t crown = kind_of(CAT_HELM, 8);
  rng_set_state(7);
  constexpr int N = 20000;
  int magic = 0;
  for (int n = 0; n < N; ++n) {
    make_item(lists.floor_item_list[SLOT], crown);
    // Level 60 lies past 55, where the launcher test finds the ordinary chance at its top of 70,
    // so anything above that comes from the crown itself.
    enchant_item(SLOT, 60);
    // Counts magic by its raised to_ac, which leaves out cursed crowns and plain ones, provided
    // the kind itself starts at +0.
    if (lists.floor_item_list[SLOT].to_ac > 0) ++magic;
  }
  EXPECT_NEAR(magic * 100.0 / N, 90, 1.5);
}

}  // namespace
