/*
 * Checks the names objdes builds by comparing whole strings, so blanks, brackets and the closing
 * full stop count too. Small helpers make the records, the tests set the identification bits or
 * learn the flavor that decide how much is shown, and a shared loop compares tables of cases.
 * Flavor knowledge is shared state kept per kind, not in the record, so learning one ring changes
 * how others of its kind read when they are formatted later. The last test puts records into the
 * pack and checks the messages printed about them.
 */
#include "objects/naming.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/object_kinds.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "support/game_test.h"

namespace {

// Kinds the naming cases start from.
constexpr uint16_t KIND_MAIN_GAUCHE = 28;
constexpr uint16_t KIND_LONGSWORD = 45;
constexpr uint16_t KIND_LONG_BOW = 75;
constexpr uint16_t KIND_ARROW = 80;
constexpr uint16_t KIND_BRASS_LANTERN = 85;
constexpr uint16_t KIND_DWARVEN_PICK = 88;
constexpr uint16_t KIND_SILVER_CROWN = 99;
constexpr uint16_t KIND_RUSTY_CHAIN_MAIL = 113;
constexpr uint16_t KIND_FULL_PLATE = 121;
constexpr uint16_t KIND_RING_SPEED = 136;
constexpr uint16_t KIND_RING_WOE = 149;
constexpr uint16_t KIND_RING_SUSTAIN_STR = 156;
constexpr uint16_t KIND_AMULET_MAGI = 171;
constexpr uint16_t KIND_AMULET_DOOM = 172;
constexpr uint16_t KIND_SCROLL_LIGHT = 181;
constexpr uint16_t KIND_SCROLL_PHASE_DOOR = 185;
constexpr uint16_t KIND_POTION_CURE_LIGHT = 237;
constexpr uint16_t KIND_FLASK = 268;
constexpr uint16_t KIND_WAND_MAGIC_MISSILE = 282;
constexpr uint16_t KIND_STAFF_LIGHT = 293;
constexpr uint16_t KIND_MAGIC_BOOK_1 = 318;
constexpr uint16_t KIND_PRAYER_BOOK_1 = 322;
constexpr uint16_t KIND_SMALL_WOODEN_CHEST = 326;
constexpr uint16_t KIND_FILTHY_RAGS = 334;
constexpr uint16_t KIND_POTTERY = 336;
constexpr uint16_t KIND_STORE_RATION = 344;
constexpr uint16_t KIND_STORE_TORCH = 365;
// Row 0 is a real object, so a zero kind_index does not mean an empty record; that is
// KIND_NOTHING.
constexpr uint16_t KIND_MUSHROOM_POISON = 0;
constexpr uint16_t KIND_MOLD_POISON = 16;
constexpr uint16_t KIND_TRAP_DOOR = 381;
constexpr uint16_t KIND_COPPER = 399;

// Indexes into the special names: 44 reads "of Slay Evil" and 47 reads "(Locked)".
constexpr uint8_t EGO_SLAY_EVIL = 44;
constexpr uint8_t EGO_LOCKED = 47;

// Flavor slots the cases use, by sub_kind & 63.
constexpr int IRON_METAL = 5;
constexpr int GREEN_COLOR = 19;
constexpr int DARK_BLUE_COLOR = 15;
// This one indexes the scroll titles, not the flavor words. A scroll reaches it with sub_kind 64 +
// 7 = 71.
constexpr int PHASE_TITLE = 7;

item_record made(uint16_t kind) {
  item_record item;
  make_item(item, kind);
  return item;
}

// The call passes no length, so the buffer has to keep the full OBJDES_SIZE. A with_article of 0
// asks for the bare name.
std::string name_of(const item_record& item, int with_article = 1) {
  char out[OBJDES_SIZE];
  objdes(out, item, with_article);
  return out;
}

// Longer text is cut to INSCRIPTION_SIZE - 1 characters. strncpy writes no terminator when the
// text fills its limit, so the last byte is set by hand.
void inscribe(item_record& item, const char* text) {
  std::strncpy(item.inscription, text, INSCRIPTION_SIZE - 1);
  item.inscription[INSCRIPTION_SIZE - 1] = '\0';
}

// The item is a copy taken when the table is built, so later changes to the source record do not
// reach it. What is known of its flavor is looked up only when the name is formatted.
struct naming_case {
  const char* what;
  item_record item;
  int with_article;
  const char* expected;
};

class NamingTest : public GameTest {
 protected:
  void SetUp() override {
    // Comes before the pinning, so that nothing the base sets up can replace the words below.
    GameTest::SetUp();
    // Pin the flavor words the cases name, whatever the table's order.
    flavors.names[FLAVOR_METAL_FIRST + IRON_METAL] = "Iron";
    flavors.names[FLAVOR_POTION_FIRST + GREEN_COLOR] = "Green";
    flavors.names[FLAVOR_POTION_FIRST + DARK_BLUE_COLOR] = "Dark Blue";
    // The table's own ring of speed and staff of light rows point to slots 4 and 0, so the cases
    // can use those kinds without setting a sub_kind.
    flavors.names[FLAVOR_STONE_FIRST + 4] = "Beryl";
    flavors.names[FLAVOR_WOOD_FIRST + 0] = "Aspen";
    // Mushrooms and molds draw on one run of words. The mold cases use sub_kind 64 + 16 = 80, and
    // 80 & 63 gives slot 16.
    flavors.names[FLAVOR_MUSHROOM_FIRST + 0] = "Blue";
    flavors.names[FLAVOR_MUSHROOM_FIRST + 16] = "Tan";
    std::strcpy(flavors.scroll_titles[PHASE_TITLE], "abra ca");
  }

  // A wrong name does not stop the loop, so one run reports all failing rows, each with its label.
  static void expect_cases(const std::vector<naming_case>& cases) {
    for (const naming_case& c : cases) {
      EXPECT_EQ(name_of(c.item, c.with_article), c.expected) << c.what;
    }
  }
};

// Overwrites the fields that the weapon cases depend on, so they do not follow the table row.
// make_item leaves ident and ego_index at 0, so the sword starts unidentified and without a
// special name.
item_record longsword() {
  item_record item = made(KIND_LONGSWORD);
  item.category = CAT_SWORD;
  item.damage_dice[0] = 1;
  item.damage_dice[1] = 10;
  item.to_hit = 0;
  item.to_dam = 0;
  item.special = 0;
  item.flags = 0;
  return item;
}

item_record iron_wand(uint8_t count) {
  item_record item = made(KIND_WAND_MAGIC_MISSILE);
  // Below 64 the flavor slot is the sub_kind itself, here 5.
  item.sub_kind = IRON_METAL;
  item.count = count;
  return item;
}

// Adding 64 keeps the potion in the range that stacks and leaves the color in the low six bits:
// Green is 64 + 19 = 83, and 83 & 63 is 19 again.
item_record potion(uint16_t kind, int color, uint8_t count) {
  item_record item = made(kind);
  item.category = CAT_POTION1;
  item.sub_kind = static_cast<uint8_t>(64 + color);
  item.count = count;
  return item;
}

// Takes the finished sub_kind, unlike potion(), so callers add the 64 themselves.
item_record food(uint16_t kind, uint8_t sub_kind, uint8_t count) {
  item_record item = made(kind);
  item.category = CAT_FOOD;
  item.sub_kind = sub_kind;
  item.count = count;
  return item;
}

TEST_F(NamingTest, ExamplesOfTheNamingRules) {
  item_record sword = longsword();
  sword.to_hit = 3;
  sword.to_dam = 2;
  sword.ident = IDENT_KNOWN | IDENT_SHOW_HITDAM;

  item_record light = made(KIND_SCROLL_LIGHT);
  light.category = CAT_SCROLL1;
  light.count = 0;
  // Two separate steps: learn_flavor makes the kind known for every scroll of light, while
  // make_known identifies this one record.
  learn_flavor(light);
  make_known(light);

  item_record zap = iron_wand(1);
  // The tried mark and the inscription share one pair of braces, with the mark first.
  mark_tried(zap);
  inscribe(zap, "zap");

  expect_cases({
      {"identified longsword", sword, 1, "a Longsword (1d10) (+3,+2)."},
      {"three unknown potions", potion(KIND_POTION_CURE_LIGHT, GREEN_COLOR, 3), 1, "3 Green Potions."},
      {"used-up light scrolls", light, 1, "no more Scrolls of Light."},
      {"tried inscribed wand", zap, 1, "an Iron Wand {tried zap}."},
  });
}

TEST_F(NamingTest, ArticlesCountsAndPlurals) {
  item_record arrows = made(KIND_ARROW);
  arrows.count = 20;
  item_record no_arrows = made(KIND_ARROW);
  // A count of 0 takes the plural form, with "no more" in the place of the article or number.
  no_arrows.count = 0;
  item_record pottery = made(KIND_POTTERY);
  // The word "some" gives way to "no more" at count 0, so the two never appear together.
  item_record no_pottery = pottery;
  no_pottery.count = 0;
  item_record no_rags = made(KIND_FILTHY_RAGS);
  no_rags.count = 0;
  item_record ration = made(KIND_STORE_RATION);
  // The store's row comes as a stack of five, so the count is lowered to reach the singular.
  ration.count = 1;
  item_record prayers = made(KIND_PRAYER_BOOK_1);
  prayers.count = 2;
  item_record phase = made(KIND_SCROLL_PHASE_DOOR);
  // Points the scroll at the pinned title. The kind stays unlearned, or the title would not be
  // shown.
  phase.sub_kind = 64 + PHASE_TITLE;
  phase.count = 2;

  expect_cases({
      {"vowel takes an", made(KIND_ARROW), 1, "an Arrow (1d4)."},
      {"stack of arrows", arrows, 1, "20 Arrows (1d4)."},
      {"no arrows left", no_arrows, 1, "no more Arrows (1d4)."},
      {"ch~ becomes ches", made(KIND_STORE_TORCH), 1, "5 Wooden Torches with 4000 turns of light."},
      {"store rations", made(KIND_STORE_RATION), 1, "5 Rations of Food."},
      {"one ration", ration, 1, "a Ration of Food."},
      {"one flask", made(KIND_FLASK), 1, "a Flask of oil."},
      {"some takes no article", pottery, 1, "some shards of pottery."},
      {"some at count zero", no_pottery, 1, "no more shards of pottery."},
      {"some with armour at count zero", no_rags, 1, "no more filthy rags [1]."},
      {"wands carry no plural mark", iron_wand(2), 1, "2 Iron Wand."},
      {"two prayer books", prayers, 1, "2 Holy Books of Prayers [Beginners Handbook]."},
      {"magic book", made(KIND_MAGIC_BOOK_1), 1, "a Book of Magic Spells [Beginners-Magik]."},
      {"titled scrolls", phase, 1, "2 Scrolls titled \"abra ca\"."},
  });
}

// Without the article the count, the dice and the full stop go too, but the count still chooses
// the form: 3 gives "Green Potions" and 1 gives "Green Potion". The store entrance is the
// exception that keeps its full stop.
TEST_F(NamingTest, BareNamesForCallersWords) {
  expect_cases({
      {"plural flavored potions", potion(KIND_POTION_CURE_LIGHT, GREEN_COLOR, 3), 0, "Green Potions"},
      {"single potion", potion(KIND_POTION_CURE_LIGHT, GREEN_COLOR, 1), 0, "Green Potion"},
      {"weapon without dice", made(KIND_MAIN_GAUCHE), 0, "Dagger (Main Gauche)"},
      {"some is dropped", made(KIND_POTTERY), 0, "shards of pottery"},
      {"store entrance keeps its phrase", made(KIND_FIRST_STORE_DOOR), 0, "the entrance to the General Store."},
  });
}

// The up staircase has its article and a closing blank in the table text, so the full stop lands
// after the blank. Gold takes no article and no count.
TEST_F(NamingTest, FixedPhrasesOfDungeonFeatures) {
  expect_cases({
      {"up stair keeps its blank", made(KIND_UP_STAIR), 1, "an up staircase ."},
      {"down stair", made(KIND_DOWN_STAIR), 1, "a down staircase."},
      {"store entrance", made(KIND_FIRST_STORE_DOOR), 1, "the entrance to the General Store."},
      {"gold", made(KIND_COPPER), 1, "copper."},
      {"trap", made(KIND_TRAP_DOOR), 1, "a trap door."},
      {"open door", made(KIND_OPEN_DOOR), 1, "an open door."},
      {"rubble", made(KIND_RUBBLE), 1, "some rubble."},
  });
}

TEST_F(NamingTest, WeaponsLaunchersAndDiggers) {
  item_record slay_evil = longsword();
  slay_evil.ego_index = EGO_SLAY_EVIL;
  slay_evil.to_hit = 5;
  slay_evil.to_dam = 4;
  // Copied before ident is set, so it has the same bonuses and special name but stays
  // unidentified. Taking the copy one line later would make it equal to slay_evil.
  item_record hidden_ego = slay_evil;
  slay_evil.ident = IDENT_KNOWN | IDENT_SHOW_HITDAM;

  // Without IDENT_SHOW_HITDAM one number at most is shown: to_hit if it is not zero, else to_dam.
  // So 0 and +4 give (+4), while -3 and +7 give (-3). With the bit set both appear, as in (+5,+4).
  item_record damage_only = longsword();
  damage_only.to_dam = 4;
  damage_only.ident = IDENT_KNOWN;
  item_record minus_hit = longsword();
  minus_hit.to_hit = -3;
  minus_hit.to_dam = 7;
  minus_hit.ident = IDENT_KNOWN;

  item_record strength = longsword();
  // Both properties are set to show that strength is named ahead of stealth when one bonus serves
  // the two.
  strength.flags = PROP_STR | PROP_STEALTH;
  strength.special = 2;
  strength.ident = IDENT_KNOWN;
  item_record stealth = longsword();
  stealth.flags = PROP_STEALTH;
  stealth.special = -1;
  stealth.ident = IDENT_KNOWN;
  item_record plain_bonus = longsword();
  plain_bonus.flags = PROP_SPEED;
  plain_bonus.special = 2;
  plain_bonus.ident = IDENT_KNOWN;

  // A launcher keeps a code in special, not the multiplier itself: 5 gives x3, 6 gives x4, and 7,
  // which has no multiplier, gives x-1. It shows even on an unidentified bow.
  item_record odd_bow = made(KIND_LONG_BOW);
  odd_bow.special = 7;
  item_record heavy_bow = made(KIND_LONG_BOW);
  heavy_bow.special = 6;
  item_record light_crossbow = made(KIND_LONG_BOW);
  light_crossbow.special = 5;

  item_record pick = made(KIND_DWARVEN_PICK);
  // Copied first, so that only the copy is known. Both show the dice, and the digging bonus
  // appears on the known one alone.
  item_record known_pick = pick;
  make_known(known_pick);

  item_record sensed = made(KIND_MAIN_GAUCHE);
  // Sensed marks need no identification. They stand in the braces ahead of the inscription.
  sensed.ident = IDENT_SENSED_MAGIC | IDENT_SENSED_CURSED;
  item_record sensed_inscribed = sensed;
  inscribe(sensed_inscribed, "spare");

  item_record chest = made(KIND_SMALL_WOODEN_CHEST);
  // A chest keeps its state as a special name, which is hidden until the item is known, hence the
  // make_known.
  chest.ego_index = EGO_LOCKED;
  make_known(chest);

  expect_cases({
      {"special name when identified", slay_evil, 1, "a Longsword of Slay Evil (1d10) (+5,+4)."},
      {"special name hidden until identified", hidden_ego, 1, "a Longsword (1d10)."},
      {"to-damage alone", damage_only, 1, "a Longsword (1d10) (+4)."},
      {"to-hit wins over to-damage", minus_hit, 1, "a Longsword (1d10) (-3)."},
      {"strength weapon", strength, 1, "a Longsword (1d10) (+2 to STR)."},
      {"stealth weapon", stealth, 1, "a Longsword (1d10) (-1 to stealth)."},
      {"other weapon bonus not shown", plain_bonus, 1, "a Longsword (1d10)."},
      {"long bow", made(KIND_LONG_BOW), 1, "a Long Bow (x3)."},
      {"heavy crossbow code", heavy_bow, 1, "a Long Bow (x4)."},
      {"light crossbow code", light_crossbow, 1, "a Long Bow (x3)."},
      {"unexpected multiplier", odd_bow, 1, "a Long Bow (x-1)."},
      {"unknown digger", pick, 1, "a Dwarven Pick (1d4)."},
      {"known digger power", known_pick, 1, "a Dwarven Pick (1d4) (+3)."},
      {"sensed qualities", sensed, 1, "a Dagger (Main Gauche) (1d5) {magik damned}."},
      {"sensed and inscribed", sensed_inscribed, 1, "a Dagger (Main Gauche) (1d5) {magik damned spare}."},
      {"chest state", chest, 1, "a Small wooden chest (Locked)."},
  });
}

TEST_F(NamingTest, ArmourBrackets) {
  item_record rusty = made(KIND_RUSTY_CHAIN_MAIL);
  // An unidentified suit shows only its base armour, [14]. Once known it adds the to-hit penalty
  // and the armour bonus, giving (-5) [14,-8].
  item_record known_rusty = rusty;
  make_known(known_rusty);
  item_record plate = made(KIND_FULL_PLATE);
  make_known(plate);
  item_record crown = made(KIND_SILVER_CROWN);
  // A crown prints its bracket even when the base armour is 0, so the empty value reads [0] and,
  // with a known bonus of 2, [0,+2].
  crown.base_ac = 0;
  item_record known_crown = crown;
  known_crown.to_ac = 2;
  make_known(known_crown);
  item_record unknown_bonus = made(KIND_RING_SPEED);
  // The ring is left unidentified, so the bonus must not give itself away by a bracket.
  unknown_bonus.to_ac = 4;

  expect_cases({
      {"unknown armour", rusty, 1, "Rusty Chain Mail [14]."},
      {"known armour", known_rusty, 1, "Rusty Chain Mail (-5) [14,-8]."},
      {"heavy armour to-hit", plate, 1, "Full Plate Armor (-3) [25,+0]."},
      {"crown keeps its bracket", crown, 1, "a Silver Crown [0]."},
      {"known crown", known_crown, 1, "a Silver Crown [0,+2]."},
      {"armour bonus hidden until identified", unknown_bonus, 1, "a Beryl Ring."},
  });
}

// No kind is learned in this test, because a learned kind drops its flavor word. The article
// follows that word and not the object, as in "an Aspen Staff".
TEST_F(NamingTest, UnknownFlavorsShowTheirWords) {
  item_record staff = made(KIND_STAFF_LIGHT);
  item_record empty_staff = staff;
  // Being sensed as empty adds a mark without identifying the staff.
  empty_staff.ident = IDENT_SENSED_EMPTY;
  item_record phase = made(KIND_SCROLL_PHASE_DOOR);
  phase.sub_kind = 64 + PHASE_TITLE;
  // Identified but of an unknown kind: the bonus shows, the kind does not.
  item_record speed = made(KIND_RING_SPEED);
  speed.special = 3;
  make_known(speed);

  expect_cases({
      {"unknown ring", made(KIND_RING_SPEED), 1, "a Beryl Ring."},
      {"identified ring of unknown kind", speed, 1, "a Beryl Ring (+3)."},
      {"unknown staff", staff, 1, "an Aspen Staff."},
      {"sensed empty", empty_staff, 1, "an Aspen Staff {empty}."},
      {"unknown scroll", phase, 1, "a Scroll titled \"abra ca\"."},
      {"unknown mushroom", food(KIND_MUSHROOM_POISON, 64, 1), 1, "a Blue Mushroom."},
      {"unknown mushrooms", food(KIND_MUSHROOM_POISON, 64, 2), 1, "2 Blue Mushrooms."},
      {"unknown mold", food(KIND_MOLD_POISON, 64 + 16, 1), 1, "a Hairy Tan Mold."},
  });
}

TEST_F(NamingTest, KnownFlavorsShowTheKind) {
  item_record speed = made(KIND_RING_SPEED);
  learn_flavor(speed);
  speed.special = 3;
  make_known(speed);
  // Needs no learn_flavor of its own, since the kind is already known through speed.
  // IDENT_SHOW_SPECIAL makes a zero bonus print as (+0).
  item_record shown_zero = speed;
  shown_zero.special = 0;
  shown_zero.ident |= IDENT_SHOW_SPECIAL;

  item_record woe = made(KIND_RING_WOE);
  learn_flavor(woe);
  make_known(woe);
  item_record sustain = made(KIND_RING_SUSTAIN_STR);
  learn_flavor(sustain);
  make_known(sustain);
  item_record hidden_sustain = sustain;
  // Hiding wins over being identified: the (+1) that the plain sustain ring shows is left out.
  hidden_sustain.ident |= IDENT_HIDE_SPECIAL;

  item_record magi = made(KIND_AMULET_MAGI);
  learn_flavor(magi);
  make_known(magi);
  item_record doom = made(KIND_AMULET_DOOM);
  // make_store_item is enough by itself to show both the kind and the bonus, so learn_flavor and
  // make_known are not called here.
  make_store_item(doom);

  item_record missile = made(KIND_WAND_MAGIC_MISSILE);
  // The charges are set by hand, so the expected text does not depend on the table row.
  missile.special = 10;
  make_store_item(missile);

  item_record mushroom = food(KIND_MUSHROOM_POISON, 64, 1);
  // Learning the flavor is enough for the kind's name. The item itself need not be made known.
  learn_flavor(mushroom);
  item_record mold = food(KIND_MOLD_POISON, 64 + 16, 1);
  learn_flavor(mold);

  item_record lantern = made(KIND_BRASS_LANTERN);
  // Turns of light show without identification, as the store torches do, so this bit is what keeps
  // them out of the name.
  lantern.ident = IDENT_HIDE_SPECIAL;

  expect_cases({
      {"known ring", speed, 1, "a Ring of Speed (+3)."},
      {"special shown even when zero", shown_zero, 1, "a Ring of Speed (+0)."},
      {"armour then bonus", woe, 1, "a Ring of WOE [-3] (-5)."},
      {"sustain ring", sustain, 1, "a Ring of Sustain Strength (+1)."},
      {"special hidden", hidden_sustain, 1, "a Ring of Sustain Strength."},
      {"amulet takes an", magi, 1, "an Amulet of the Magi [+3]."},
      {"store amulet", doom, 1, "an Amulet of DOOM (-5)."},
      {"store wand shows charges", missile, 1, "a Wand of Magic Missile (10 charges)."},
      {"known mushroom", mushroom, 1, "a Mushroom of Poison."},
      {"known mold", mold, 1, "a Hairy Mold of Poison."},
      {"hidden light turns", lantern, 1, "a Brass Lantern."},
  });
}

TEST_F(NamingTest, TriedMarkIsNotShownOnStoreItems) {
  item_record bought = potion(KIND_POTION_CURE_LIGHT, DARK_BLUE_COLOR, 1);
  // A store item shows its kind through its own ident bits and does not teach the flavor: the
  // found potion of the same kind still reads "Dark Blue".
  make_store_item(bought);
  item_record found = potion(KIND_POTION_CURE_LIGHT, DARK_BLUE_COLOR, 1);
  mark_tried(found);
  expect_cases({
      {"found and tried", found, 1, "a Dark Blue Potion {tried}."},
      {"bought, same kind", bought, 1, "a Potion of Cure Light Wounds."},
  });
}

TEST_F(NamingTest, UnnameableObjectsAreReportedNotRead) {
  item_record bad_category = made(KIND_MAIN_GAUCHE);
  // Neither 3 nor 200 is a category that objdes can name. One lies low and one high in the range
  // of the byte.
  bad_category.category = 3;
  item_record high_category = made(KIND_MAIN_GAUCHE);
  high_category.category = 200;
  item_record past_table = made(KIND_MAIN_GAUCHE);
  past_table.kind_index = OBJECT_KIND_COUNT;
  item_record far_past_table = made(KIND_COPPER);
  // This record keeps the category of gold, so the index has to be checked outside the weapon case
  // as well.
  far_past_table.kind_index = 65535;

  item_record ring = made(KIND_RING_SPEED);
  ring.sub_kind = FLAVOR_STONE_COUNT;
  item_record high_ring = made(KIND_RING_SPEED);
  // Only the low six bits choose the stone, so this ring reaches the same slot past the end as the
  // one above, which does it without the 64.
  high_ring.sub_kind = 64 + FLAVOR_STONE_COUNT;
  item_record amulet = made(KIND_AMULET_MAGI);
  amulet.sub_kind = FLAVOR_AMULET_COUNT;
  item_record wand = made(KIND_WAND_MAGIC_MISSILE);
  wand.sub_kind = FLAVOR_METAL_COUNT;
  item_record staff = made(KIND_STAFF_LIGHT);
  staff.sub_kind = FLAVOR_WOOD_COUNT;
  item_record potion_past = potion(KIND_POTION_CURE_LIGHT, FLAVOR_POTION_COUNT, 1);
  item_record scroll = made(KIND_SCROLL_PHASE_DOOR);
  scroll.sub_kind = 64 + SCROLL_TITLE_COUNT;

  // Both forms of the name are tried, because the bare one needs the table row and the flavor word
  // too.
  for (const item_record& item : {made(KIND_NOTHING), made(KIND_BLANK), bad_category, high_category, past_table,
                                  far_past_table, ring, high_ring, amulet, wand, staff, potion_past, scroll}) {
    // These records have no labels, so a failure is told by the numbers that made it unnameable.
    const std::string where = "category " + std::to_string(item.category) + " kind " +
                              std::to_string(item.kind_index) + " sub_kind " + std::to_string(item.sub_kind);
    EXPECT_EQ(name_of(item, 1), OBJDES_ERROR_TEXT) << where;
    EXPECT_EQ(name_of(item, 0), OBJDES_ERROR_TEXT) << where;
  }

  // The special name is looked up only for the full phrase.
  item_record bad_ego = longsword();
  // Without this bit the special name would stay hidden and the bad index would never be reached.
  bad_ego.ident = IDENT_KNOWN;
  // special_name answers these indexes with an empty string, yet the full phrase becomes the error
  // text and not a longsword with its special name left out.
  for (uint8_t ego : {static_cast<uint8_t>(SPECIAL_NAME_COUNT), static_cast<uint8_t>(255)}) {
    bad_ego.ego_index = ego;
    EXPECT_EQ(name_of(bad_ego, 1), OBJDES_ERROR_TEXT) << int(ego);
    EXPECT_EQ(name_of(bad_ego, 0), "Longsword") << int(ego);
  }

  // A known kind needs no flavor word, so its sub_kind is never looked up.
  item_record known_ring = made(KIND_RING_SPEED);
  known_ring.sub_kind = 40;
  learn_flavor(known_ring);
  // The ring was not made known, so the name ends after the kind.
  EXPECT_EQ(name_of(known_ring), "a Ring of Speed.");
}

TEST_F(NamingTest, InscriptionIsReadToTwelveCharacters) {
  item_record sword = made(KIND_MAIN_GAUCHE);
  // Fills the field to its last byte and leaves no terminator, so objdes has to stop by length.
  // Looking for a zero would run on into the fields that follow.
  std::memset(sword.inscription, 'x', INSCRIPTION_SIZE);
  EXPECT_EQ(name_of(sword), "a Dagger (Main Gauche) (1d5) {xxxxxxxxxxxx}.");
}

// With every mark, the widest values and a full inscription, no name of
// any kind is cut short by the caller's buffer.
TEST_F(NamingTest, LongestNamesFitTheBuffer) {
  for (uint16_t kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
    item_record item = made(kind);
    // Kinds that have no name give the error text, which says nothing about length.
    if (!item_in_use(item) || kind == KIND_BLANK) continue;
    item.count = 255;
    item.ego_index = EGO_SLAY_EVIL;
    // INT16_MIN prints as -32768, six characters, the longest a 16-bit field can give.
    item.to_hit = INT16_MIN;
    item.to_dam = INT16_MIN;
    item.base_ac = INT16_MIN;
    item.to_ac = INT16_MIN;
    item.special = INT16_MIN;
    item.damage_dice[0] = 255;
    item.damage_dice[1] = 255;
    // Adds the longer bonus wording, "to stealth", for weapons and keeps the flags of the row.
    item.flags |= PROP_STEALTH;
    item.ident = IDENT_KNOWN | IDENT_SHOW_HITDAM | IDENT_SENSED_MAGIC | IDENT_SENSED_EMPTY | IDENT_SENSED_CURSED;
    mark_tried(item);
    inscribe(item, "abcdefghijkl");
    const std::string name = name_of(item);
    // Stops here on an empty name, since back() on an empty string is undefined.
    ASSERT_FALSE(name.empty()) << kind;
    // The full stop is written last, so a name that was cut short would lack it.
    EXPECT_EQ(name.back(), '.') << kind << ": " << name;
    // Strictly less, because the terminator needs a place in the buffer too.
    EXPECT_LT(name.size(), static_cast<std::size_t>(OBJDES_SIZE)) << kind;
  }
}

TEST_F(NamingTest, RemainingAndChargesMessages) {
  item_record scrolls = made(KIND_SCROLL_LIGHT);
  scrolls.category = CAT_SCROLL1;
  learn_flavor(scrolls);
  pack.inventory[0] = scrolls;
  pack.inventory[1] = scrolls;
  pack.inventory[1].count = 3;
  item_record wand = iron_wand(1);
  wand.special = 4;
  pack.inventory[2] = wand;
  // The slots were written directly and not through pack_add, so the count has to be set by hand.
  pack.count = 3;
  // With no character in play an empty key queue ends the run, so blanks are there for any prompt
  // between messages.
  headless_set_keys("   ");

  // The message tells what will be left after one is used: a count of 1 reads "no more" and 3
  // reads "2". The count in the pack is the same afterwards, so taking the item away is a separate
  // step.
  describe_remaining(0);
  EXPECT_STREQ(term.message_history[term.message_history_index], "You have no more Scrolls of Light.");
  EXPECT_EQ(pack.inventory[0].count, 1);
  describe_remaining(1);
  EXPECT_STREQ(term.message_history[term.message_history_index], "You have 2 Scrolls of Light.");
  EXPECT_EQ(pack.inventory[1].count, 3);

  // The history index moves with each message, so an unchanged index shows that nothing was
  // printed.
  const int16_t before = term.message_history_index;
  describe_charges(2);
  EXPECT_EQ(term.message_history_index, before) << "charges of an unidentified wand stay unknown";
  // Once the wand is known, its special value of 4 is reported as the charges.
  make_known(pack.inventory[2]);
  describe_charges(2);
  EXPECT_STREQ(term.message_history[term.message_history_index], "You have 4 charges remaining.");
}

}  // namespace
