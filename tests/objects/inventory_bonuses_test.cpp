/*
 * Checks the fighting values, armour, abilities and stat changes that worn items give the player.
 * Most tests put items in worn slots, call compute_bonuses and compare the globals player.record
 * and player.condition with the dexterity and strength adjustments plus the item's share. Two
 * layers are involved: put_on and apply_item_bonuses change running totals by adding or
 * subtracting, while compute_bonuses rebuilds its results from what is worn and can be repeated
 * without harm. A change that moves a value from one layer to the other breaks the repeat calls
 * made here.
 */
#include "objects/inventory_fixture.h"
#include "player/stats.h"

namespace {

using namespace inventory_kinds;

class InventoryBonusesTest : public InventoryFixture {
 protected:
  // Makes the item known so that its bonuses also count in the shown values, which leave out what
  // the player has not learned.
  static item_record identified(uint16_t kind) {
    item_record item = make(kind);
    make_known(item);
    return item;
  }
};

// Both slots carry items that would change every value checked if they counted. Infravision comes
// through all the same, since it is applied when the light is put on and not by compute_bonuses.
TEST_F(InventoryBonusesTest, LightAndSpareWeaponGiveNoFightingValuesOrAbilities) {
  item_record light = make(TORCH);
  light.to_hit = 4;
  light.to_ac = 4;
  light.base_ac = 4;
  light.flags = PROP_SEE_INVIS | PROP_INFRA;
  light.special = 3;
  item_record spare = identified(STILETTO);
  spare.to_hit = 3;
  spare.to_dam = 3;
  spare.flags = PROP_FREE_ACT;
  put_on(light, SLOT_LIGHT);
  put_on(spare, SLOT_SPARE_WEAPON);
  compute_bonuses();
  const player_record_type& p = player.record;
  EXPECT_EQ(p.to_hit_bonus, to_hit_adjust());
  EXPECT_EQ(p.to_damage_bonus, damage_adjust());
  EXPECT_EQ(p.to_ac_bonus, armour_adjust());
  EXPECT_EQ(p.armour_class, 0);
  EXPECT_EQ(player.condition.see_invisible, 0);
  EXPECT_EQ(player.condition.free_action, 0);
  // Wearing the light still gave its stat-like bonus.
  EXPECT_EQ(player.condition.infravision, 3);
}

// The launcher's +2 to hit counts in both the real and the shown value; its +5 to damage appears
// in neither.
TEST_F(InventoryBonusesTest, ALaunchersDamageBonusNeverReachesMelee) {
  item_record bow = identified(LONG_BOW);
  bow.to_hit = 2;
  bow.to_dam = 5;
  put_on(bow, SLOT_WEAPON);
  compute_bonuses();
  EXPECT_EQ(player.record.to_hit_bonus, to_hit_adjust() + 2);
  EXPECT_EQ(player.record.shown_to_hit, to_hit_adjust() + 2);
  EXPECT_EQ(player.record.to_damage_bonus, damage_adjust());
  EXPECT_EQ(player.record.shown_to_damage, damage_adjust());
}

// One row of the armour test; the expected values leave out armour_adjust(), which the checks add.
struct shown_case {
  const char* what;
  bool known;
  bool cursed;
  int16_t shown_ac;   // beyond the dexterity adjustment
  int16_t shown_to_ac;
};

// The real values ignore knowledge: armour 8 and a bonus of +3 or -3 in each row. The shown armour
// is 11 when identified and 8 when the bonus is unknown. For an unknown cursed piece it is 0, so
// even the base armour is held back.
TEST_F(InventoryBonusesTest, ShownArmourCountsOnlyWhatIsKnown) {
  // clang-format off
  // Soft leather armour [8] with a +3 (or -3 when cursed) bonus.
  const shown_case cases[] = {
    {"identified", true, false, 8 + 3, 3},
    {"unknown", false, false, 8, 0},
    {"unknown and cursed", false, true, 0, 0},
  };
  // clang-format on
  for (const shown_case& c : cases) {
    reset_inventory_state();
    item_record armour = make(SOFT_LEATHER);
    armour.to_ac = c.cursed ? -3 : 3;
    if (c.cursed) armour.flags |= PROP_CURSED;
    if (c.known) make_known(armour);
    put_on(armour, SLOT_BODY);
    compute_bonuses();
    const player_record_type& p = player.record;
    EXPECT_EQ(p.armour_class, 8) << c.what;
    EXPECT_EQ(p.to_ac_bonus, armour_adjust() + armour.to_ac) << c.what;
    EXPECT_EQ(p.shown_to_ac, armour_adjust() + c.shown_to_ac) << c.what;
    // The shown class includes the dexterity adjustment, while armour_class above is the bare 8.
    EXPECT_EQ(p.shown_armour_class, armour_adjust() + c.shown_ac) << c.what;
  }
}

// The status bits, not the counters, decide whether compute_bonuses includes the timed armour.
// With only the counters set it must stay at 2, or the turn loop's own 102 would come on top of it
// later.
TEST_F(InventoryBonusesTest, TimedArmourIsCountedOnceWhicheverSideAddsIt) {
  put_on(make(ROBE), SLOT_BODY);  // base armour 2
  compute_bonuses();
  const int16_t base = player.record.armour_class;
  ASSERT_EQ(base, 2);

  // A potion has just set the counter; the turn loop has not yet seen it.
  player.condition.invulnerable_count = 5;
  player.condition.blessed_count = 5;
  compute_bonuses();
  EXPECT_EQ(player.record.armour_class, base);

  // The turn loop sets the bits and adds 100 and 2 itself.
  player.condition.status |= STATUS_INVULNERABLE | STATUS_BLESSED;
  player.record.armour_class = static_cast<int16_t>(player.record.armour_class + 102);
  player.record.shown_armour_class = static_cast<int16_t>(player.record.shown_armour_class + 102);
  EXPECT_EQ(player.record.armour_class, base + 102);
  compute_bonuses();
  // 104 is the only right answer: adding to the old value would give 206, and ignoring the bits
  // would give 2.
  EXPECT_EQ(player.record.armour_class, base + 102);
  EXPECT_EQ(player.record.shown_armour_class, armour_adjust() + base + 102);

  // When the effects end the turn loop clears the bits and takes its
  // share back, leaving the armour where it began.
  player.condition.status &= ~(STATUS_INVULNERABLE | STATUS_BLESSED);
  player.record.armour_class = static_cast<int16_t>(player.record.armour_class - 102);
  compute_bonuses();
  EXPECT_EQ(player.record.armour_class, base);
}

// The rates come from a base of 2, with 3 more for regeneration and 1 less for slow digestion: 5,
// then 4 with both rings, then 1 with the slow ring alone.
TEST_F(InventoryBonusesTest, DigestionFollowsRegenerationAndSlowDigestion) {
  item_record regen = make(ADORNMENT_RING);
  regen.flags = PROP_REGEN;
  item_record slow = make(ADORNMENT_RING);
  slow.flags = PROP_SLOW_DIGEST;
  put_on(regen, SLOT_RIGHT_HAND);
  compute_bonuses();
  EXPECT_EQ(player.condition.regenerates, 1);
  EXPECT_EQ(player.condition.digestion_rate, 5);
  // A repeated call must not add the 3 again and reach 8.
  compute_bonuses();
  EXPECT_EQ(player.condition.digestion_rate, 5);
  put_on(slow, SLOT_LEFT_HAND);
  compute_bonuses();
  EXPECT_EQ(player.condition.digestion_rate, 4);
  blank_item(pack.inventory[SLOT_RIGHT_HAND]);
  compute_bonuses();
  EXPECT_EQ(player.condition.regenerates, 0);
  EXPECT_EQ(player.condition.digestion_rate, 1);
}

TEST_F(InventoryBonusesTest, AbilitiesAndSustainsComeFromWornItems) {
  put_on(make(SUSTAIN_STR_RING), SLOT_RIGHT_HAND);
  item_record con = make(SUSTAIN_STR_RING);
  // The ring's special value picks the stat it sustains, so the same kind serves for constitution.
  con.special = SUSTAIN_CON;
  put_on(con, SLOT_LEFT_HAND);
  item_record amulet = make(ADORNMENT_RING);
  amulet.flags = PROP_FREE_ACT | PROP_RES_FIRE | PROP_FEATHER;
  put_on(amulet, SLOT_NECK);
  compute_bonuses();
  // A reference, so the checks after the second compute_bonuses read the new values.
  const player_condition_type& c = player.condition;
  EXPECT_EQ(c.sustain_str, 1);
  EXPECT_EQ(c.sustain_con, 1);
  EXPECT_EQ(c.sustain_dex, 0);
  EXPECT_EQ(c.free_action, 1);
  EXPECT_EQ(c.resist_fire, 1);
  EXPECT_EQ(c.feather_fall, 1);
  EXPECT_EQ(c.resist_cold, 0);

  blank_item(pack.inventory[SLOT_NECK]);
  compute_bonuses();
  EXPECT_EQ(c.free_action, 0);
  EXPECT_EQ(c.sustain_str, 1);
}

// The second argument is the sign, applied to special = 2. Strength, searching and stealth go up
// by it, while search_frequency and speed_adjust go down. Calling with 1 and then -1 must bring
// each of these back to its start.
TEST_F(InventoryBonusesTest, ItemBonusesComeAndGo) {
  item_record ring = make(GAIN_STR_RING);
  ring.special = 2;
  ring.flags |= PROP_SEARCH | PROP_SPEED | PROP_STEALTH | PROP_BLIND;
  const int16_t search = player.record.search_skill;
  const int16_t frequency = player.record.search_frequency;
  apply_item_bonuses(ring, 1);
  EXPECT_EQ(player.stat_mod[STAT_STR], 2);
  EXPECT_EQ(player.stat_use[STAT_STR], 12);
  EXPECT_EQ(player.record.search_skill, search + 2);
  EXPECT_EQ(player.record.search_frequency, frequency - 2);
  EXPECT_EQ(player.record.stealth, 2);
  EXPECT_EQ(player.condition.speed_adjust, -2);
  EXPECT_EQ(player.condition.blind_count, 1000);

  apply_item_bonuses(ring, -1);
  EXPECT_EQ(player.stat_mod[STAT_STR], 0);
  EXPECT_EQ(player.stat_use[STAT_STR], 10);
  EXPECT_EQ(player.record.search_skill, search);
  EXPECT_EQ(player.record.search_frequency, frequency);
  EXPECT_EQ(player.record.stealth, 0);
  EXPECT_EQ(player.condition.speed_adjust, 0);
  // Taking the item off does not cure the blindness it gave.
  EXPECT_EQ(player.condition.blind_count, 1000);
}

TEST_F(InventoryBonusesTest, DexterityChangesReachTheFightingValues) {
  item_record sword = identified(STILETTO);
  sword.to_hit = 3;
  put_on(sword, SLOT_WEAPON);
  compute_bonuses();
  // No compute_bonuses follows, so the stat change itself has to bring the fighting values up to
  // date.
  add_stat_modifier(STAT_DEX, 8);  // 10 becomes 18
  EXPECT_EQ(player.record.to_hit_bonus, to_hit_adjust() + 3);
  EXPECT_EQ(player.record.to_ac_bonus, armour_adjust());
}

TEST_F(InventoryBonusesTest, ArmourRedrawIsAskedOnlyWhenTheShownValueChanges) {
  compute_bonuses();
  // The first call may itself ask for a redraw; clearing the status makes any bit seen next come
  // from the second call.
  player.condition.status = 0;
  compute_bonuses();
  EXPECT_EQ(player.condition.status & STATUS_REDRAW_AC, 0u);
  put_on(make(CLOAK), SLOT_CLOAK);
  compute_bonuses();
  EXPECT_NE(player.condition.status & STATUS_REDRAW_AC, 0u);
}

}  // namespace
