/*
 * Checks how a seed is turned into item names and scroll titles, and how knowledge of those names
 * is stored and combined with the marks on single items. Most of the shuffle tests go through
 * deal(), which stores a seed, shuffles the global tables and returns a copy that later deals
 * cannot change. The knowledge tests build bare items from a category and sub_kind and read the
 * table flavors.knowledge through the query functions. The last group fills the pack by hand and
 * identifies one slot, watching the slot number, the stack sizes and the table together.
 */
#include "objects/flavors.h"

#include <algorithm>
#include <initializer_list>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame/terminal.h"
#include "objects/inventory.h"
#include "objects/item.h"
#include "support/game_test.h"
#include "support/lookups.h"
#include "world/random.h"

namespace {

// Holds its own copies of the text, because the next shuffle rewrites the global tables. Strings
// also make the defaulted comparison go by content, where the pointers in flavors.names would
// compare by address.
struct dealt_flavors {
  std::vector<std::string> names;
  std::vector<std::string> titles;
  bool operator==(const dealt_flavors&) const = default;
};

dealt_flavors current_flavors() {
  dealt_flavors dealt;
  for (const char* name : flavors.names) dealt.names.emplace_back(name);
  for (const auto& title : flavors.scroll_titles) dealt.titles.emplace_back(title);
  return dealt;
}

// The seed must be stored before the shuffle, which takes it from rng.flavor_seed and not from an
// argument. The new deal stays in the globals after the return.
dealt_flavors deal(uint32_t seed) {
  rng.flavor_seed = seed;
  shuffle_flavors();
  return current_flavors();
}

// Here first counts from zero and the range is half open, so words(names, 0, 3) gives entries 0, 1
// and 2. The caller must keep first + count within the vector, as nothing checks it.
std::vector<std::string> words(const std::vector<std::string>& names, int first, int count) {
  return {names.begin() + first, names.begin() + first + count};
}

std::vector<std::string> initial_words(int first, int count) {
  return {initial_flavor_names + first, initial_flavor_names + first + count};
}

// Starts from the blank kind and overwrites only what the flavor code is tested on, so a case may
// use a category and sub_kind pair without looking up a real item kind for it.
item_record item_of(uint8_t category, uint8_t sub_kind) {
  item_record item;
  make_item(item, KIND_BLANK);
  item.category = category;
  item.sub_kind = sub_kind;
  item.count = 1;
  return item;
}

class FlavorsTest : public GameTest {};

TEST_F(FlavorsTest, SameSeedDealsTheSameFlavors) {
  const dealt_flavors first = deal(4242);
  // A second deal can match only if the shuffle starts again from the initial names; swapping the
  // already shuffled table once more would give another order.
  EXPECT_EQ(deal(4242), first) << "dealt twice in one run";
  reset_flavors_state();
  // Moving the generator elsewhere shows that the deal depends on flavor_seed alone.
  rng_set_state(99);
  EXPECT_EQ(deal(4242), first) << "after a reset, from another generator state";
  EXPECT_NE(deal(4243), first);
}

TEST_F(FlavorsTest, ShuffleKeepsEachGroupToItsOwnWords) {
  for (uint32_t seed : {1u, 77u, 123456u, 2147483000u}) {
    const dealt_flavors dealt = deal(seed);
    // Juice, apple juice and water always look the same.
    EXPECT_EQ(words(dealt.names, 0, 3), initial_words(0, 3)) << seed;
    const std::pair<int, int> groups[] = {
        {FLAVOR_POTION_FIRST, FLAVOR_POTION_COUNT}, {FLAVOR_MUSHROOM_FIRST, FLAVOR_MUSHROOM_COUNT},
        {FLAVOR_WOOD_FIRST, FLAVOR_WOOD_COUNT},     {FLAVOR_METAL_FIRST, FLAVOR_METAL_COUNT},
        {FLAVOR_STONE_FIRST, FLAVOR_STONE_COUNT},   {FLAVOR_AMULET_FIRST, FLAVOR_AMULET_COUNT},
    };
    for (const auto& [first, count] : groups) {
      std::vector<std::string> got = words(dealt.names, first, count);
      std::vector<std::string> want = initial_words(first, count);
      // The sorted comparison below would also pass for a shuffle that did nothing, so the order
      // is first required to differ.
      EXPECT_NE(got, want) << "group at " << first << " left unshuffled, seed " << seed;
      // Sorting both sides removes the order and leaves the words themselves: one lost, doubled or
      // taken from a neighbouring group makes the lists differ.
      std::sort(got.begin(), got.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want) << "group at " << first << ", seed " << seed;
    }
    // The syllables must keep their places, since the titles pick them by position.
    EXPECT_EQ(words(dealt.names, FLAVOR_SYLLABLE_FIRST, FLAVOR_SYLLABLE_COUNT),
              initial_words(FLAVOR_SYLLABLE_FIRST, FLAVOR_SYLLABLE_COUNT));
  }
}

// The draws, step by step, worked out by hand: potion colors from the
// fourth, then woods, metals, stones, amulet materials and mushroom colors,
// then the titles word by word.
TEST_F(FlavorsTest, ShuffleDrawsInTheOrderOfTheRules) {
  constexpr uint32_t seed = 31337;
  std::vector<std::string> names = initial_words(0, FLAVOR_NAME_COUNT);
  std::vector<std::string> titles;
  fixed_seed_begin(seed);
  // random_upto(n) counts from 1 to n, so random_upto(46) + 2 covers 3 to 48, the same 46 places
  // that i walks through. Each place swaps with any place in the range, not just the ones still to
  // come; another shuffling scheme would deal other names for the same seed.
  for (int i = 3; i <= 48; ++i) std::swap(names[i], names[random_upto(46) + 2]);
  // All groups draw from one sequence, so their order here matters as much as their sizes: moving
  // the mushrooms up would change each later group. The sizes are written as numbers and do not
  // follow the FLAVOR_..._COUNT constants.
  const std::pair<int, int> groups[] = {{FLAVOR_WOOD_FIRST, 25},
                                        {FLAVOR_METAL_FIRST, 25},
                                        {FLAVOR_STONE_FIRST, 32},
                                        {FLAVOR_AMULET_FIRST, 11},
                                        {FLAVOR_MUSHROOM_FIRST, 22}};
  for (const auto& [first, n] : groups) {
    for (int i = 0; i < n; ++i) std::swap(names[first + i], names[first + random_upto(static_cast<int16_t>(n)) - 1]);
  }
  // The vectors compare by length too, so a table of more or fewer than 45 titles fails at the
  // end.
  for (int t = 0; t < 45; ++t) {
    std::vector<std::string> word_list;
    // Two or three words. The number of words is drawn first, and each word draws its number of
    // syllables before the syllables themselves.
    const int count = random_upto(2) + 1;
    for (int w = 0; w < count; ++w) {
      std::string word;
      // The loop start is evaluated once, so a word costs one draw for its length, 1 or 2, and
      // then one draw for each syllable.
      for (int s = random_upto(2); s > 0; --s) word += names[FLAVOR_SYLLABLE_FIRST + random_upto(153) - 1];
      word_list.push_back(word);
    }
    std::string text = word_list[0];
    for (std::size_t w = 1; w < word_list.size(); ++w) text += " " + word_list[w];
    // The blank is tested before the general cut. A blank in ninth place would otherwise survive
    // as the last character of a nine-character title; once the text is down to 8, the next line
    // leaves it alone.
    if (text.size() > 8 && text[8] == ' ') text.resize(8);
    if (text.size() > 9) text.resize(9);
    titles.push_back(text);
  }
  fixed_seed_end();

  const dealt_flavors dealt = deal(seed);
  EXPECT_EQ(dealt.names, names);
  EXPECT_EQ(dealt.titles, titles);
}

// An empty bracket with seed 1 and a full deal with seed 8 must leave the same state when both
// start from 5000. What the generator holds afterwards thus depends neither on the flavor seed nor
// on how many draws the shuffle made.
TEST_F(FlavorsTest, ShuffleLeavesTheGeneratorAsAFixedSeedBracketDoes) {
  rng_set_state(5000);
  fixed_seed_begin(1);
  fixed_seed_end();
  const uint32_t expected = rng_get_state();
  rng_set_state(5000);
  deal(8);
  EXPECT_EQ(rng_get_state(), expected);
}

TEST_F(FlavorsTest, TitleCutFallsOnCharacters) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"abcdefgh ijk", "abcdefgh"},   // ninth is a blank: eight kept
      {"abcdefghijk", "abcdefghi"},   // otherwise nine
      {"abcdefg hijk", "abcdefg h"},  // a blank eighth does not matter
      {"abcdefghi", "abcdefghi"},
      {"abc def", "abc def"},         // shorter titles are unchanged
      {"", ""},
  };
  // clang-format on
  for (const auto& [draft, expected] : cases) {
    char title[SCROLL_TITLE_SIZE];
    // With the buffer full of '#', a terminator can only come from cut_scroll_title itself, so a
    // match shows that it ended the text.
    std::memset(title, '#', sizeof title);
    cut_scroll_title(title, draft);
    EXPECT_STREQ(title, expected) << draft;
  }
}

TEST_F(FlavorsTest, DealtTitlesAreBlankSeparatedWords) {
  for (uint32_t seed : {3u, 1000u, 99999u}) {
    // The loop binds to a member of the returned struct, which keeps the whole temporary alive
    // until the loop ends.
    for (const std::string& title : deal(seed).titles) {
      EXPECT_GE(title.size(), 1u) << seed;
      EXPECT_LE(title.size(), 9u) << seed;
      EXPECT_NE(title.front(), ' ') << title;
      EXPECT_NE(title.back(), ' ') << title;
      // Two blanks in a row would mean that a word came out empty.
      EXPECT_EQ(title.find("  "), std::string::npos) << title;
    }
  }
}

// The food rows mark the edges of the 22 mushrooms: 64 + 21 is the last one and 64 + 22 has no
// flavor. Sub_kind 133 is a mushroom as well, although 133 - 64 = 69 lies past the 22, so a plain
// subtraction and range check would not do. A sub_kind of 64 alone is not enough either, as the
// flask and book rows show.
TEST_F(FlavorsTest, FlavorGroupsByCategory) {
  const struct {
    uint8_t category;
    uint8_t sub_kind;
    int group;
  } cases[] = {
      {CAT_AMULET, 3, FLAVOR_GROUP_AMULET},    {CAT_RING, 3, FLAVOR_GROUP_RING},
      {CAT_STAFF, 3, FLAVOR_GROUP_STAFF},      {CAT_WAND, 3, FLAVOR_GROUP_WAND},
      {CAT_SCROLL1, 70, FLAVOR_GROUP_SCROLL},  {CAT_SCROLL2, 100, FLAVOR_GROUP_SCROLL},
      {CAT_POTION1, 70, FLAVOR_GROUP_POTION},  {CAT_POTION2, 100, FLAVOR_GROUP_POTION},
      {CAT_FOOD, 64, FLAVOR_GROUP_MUSHROOM},   {CAT_FOOD, 64 + 21, FLAVOR_GROUP_MUSHROOM},
      {CAT_FOOD, 64 + 22, FLAVOR_GROUP_NONE},  {CAT_FOOD, 128 + 5, FLAVOR_GROUP_MUSHROOM},
      {CAT_SWORD, 3, FLAVOR_GROUP_NONE},       {CAT_FLASK, 64, FLAVOR_GROUP_NONE},
      {CAT_MAGIC_BOOK, 64, FLAVOR_GROUP_NONE}, {CAT_NOTHING, 64, FLAVOR_GROUP_NONE},
  };
  for (const auto& c : cases) {
    // The casts make the message print numbers; a uint8_t would be printed as a character.
    EXPECT_EQ(flavor_group(item_of(c.category, c.sub_kind)), c.group)
        << "category " << int(c.category) << " sub_kind " << int(c.sub_kind);
  }
}

// Sub_kind 70 lands in entry 6 of its group, 70 - 64. Both potion categories reach that same
// entry, while the scroll with sub_kind 70 has entry 6 of a different row.
TEST_F(FlavorsTest, KnowledgeIsSharedByKindAndKeptByGroup) {
  item_record potion = item_of(CAT_POTION1, 70);
  const item_record same_kind = item_of(CAT_POTION2, 70);
  const item_record same_slot_other_group = item_of(CAT_SCROLL1, 70);
  const item_record other_kind = item_of(CAT_POTION1, 71);
  const item_record sword = item_of(CAT_SWORD, 3);

  EXPECT_EQ(flavor_known(sword), FLAVOR_IS_KNOWN);
  EXPECT_EQ(flavor_known(potion), 0);

  mark_tried(potion);
  EXPECT_TRUE(flavor_tried(same_kind));
  EXPECT_EQ(flavors.knowledge[FLAVOR_GROUP_POTION][6], FLAVOR_TRIED);

  learn_flavor(potion);
  EXPECT_EQ(flavors.knowledge[FLAVOR_GROUP_POTION][6], FLAVOR_KNOWN) << "learning clears tried";
  EXPECT_EQ(flavor_known(same_kind), FLAVOR_IS_KNOWN);
  EXPECT_EQ(flavor_known(other_kind), 0);
  EXPECT_EQ(flavor_known(same_slot_other_group), 0);

  // Items without a flavor leave the table alone.
  mark_tried(sword);
  learn_flavor(sword);
  // The OR gathers the bits of the whole table, so a tried mark left in any entry by the sword
  // would show in the result.
  uint8_t unflavored = 0;
  for (const auto& group : flavors.knowledge) {
    for (uint8_t entry : group) unflavored = static_cast<uint8_t>(unflavored | entry);
  }
  EXPECT_EQ(unflavored, FLAVOR_KNOWN) << "only the potion entry is set";
}

// Separates the marks on one item from those of its kind. Forgetting the sensing drops the magic
// and empty bits and the tried mark in the shared table, yet the curse and hit/damage bits stay
// through every step.
TEST_F(FlavorsTest, IdentificationBitsOfOneItem) {
  item_record wand = item_of(CAT_WAND, 4);
  mark_tried(wand);
  wand.ident = IDENT_SENSED_MAGIC | IDENT_SENSED_EMPTY | IDENT_SENSED_CURSED | IDENT_SHOW_HITDAM;
  forget_sensing(wand);
  EXPECT_EQ(wand.ident, IDENT_SENSED_CURSED | IDENT_SHOW_HITDAM);
  EXPECT_FALSE(flavor_tried(wand));

  EXPECT_FALSE(is_identified(wand));
  // Set again so that make_known has a sensed bit to clear; the exact comparison below shows that
  // it does.
  wand.ident |= IDENT_SENSED_MAGIC;
  make_known(wand);
  EXPECT_TRUE(is_identified(wand));
  EXPECT_EQ(wand.ident, IDENT_KNOWN | IDENT_SENSED_CURSED | IDENT_SHOW_HITDAM);
  EXPECT_EQ(flavor_known(wand), 0) << "identifying one item does not teach its kind";

  wand.ident |= IDENT_SENSED_EMPTY;
  clear_empty(wand);
  EXPECT_EQ(wand.ident & IDENT_SENSED_EMPTY, 0);
  make_unidentified(wand);
  EXPECT_FALSE(is_identified(wand));
  EXPECT_EQ(wand.ident, IDENT_SENSED_CURSED | IDENT_SHOW_HITDAM);
}

// The bought ring counts as known through its own ident bits, while the table entry for the kind
// stays unlearned, so the found ring is still unknown. The tried mark lives in the table, which is
// why it vanishes for both.
TEST_F(FlavorsTest, StoreItemsKnowTheirFlavorAlone) {
  item_record bought = item_of(CAT_RING, 9);
  const item_record found = item_of(CAT_RING, 9);
  mark_tried(found);
  make_store_item(bought);
  EXPECT_TRUE(is_store_item(bought));
  EXPECT_TRUE(is_identified(bought));
  EXPECT_EQ(flavor_known(bought), FLAVOR_IS_KNOWN);
  EXPECT_EQ(flavor_known(found), 0);
  EXPECT_FALSE(flavor_tried(found)) << "identifying clears the kind's tried mark";
  EXPECT_FALSE(is_store_item(found));
}

TEST_F(FlavorsTest, ResetForgetsTheGame) {
  deal(555);
  learn_flavor(item_of(CAT_POTION1, 80));
  reset_game_state();
  EXPECT_EQ(current_flavors().names, initial_words(0, FLAVOR_NAME_COUNT));
  for (const auto& title : flavors.scroll_titles) EXPECT_STREQ(title, "");
  EXPECT_EQ(flavor_known(item_of(CAT_POTION1, 80)), 0);
}

// The pack for the identification cases: the given items from slot 0, the
// rest empty.
void fill_pack(std::initializer_list<item_record> items) {
  // Worn items sit in the same array, so this empties their slots too. Weight and equip_count are
  // not brought up to date.
  for (item_record& slot : pack.inventory) blank_item(slot);
  pack.count = 0;
  for (const item_record& item : items) pack.inventory[pack.count++] = item;
}

item_record stack_of(uint8_t category, uint8_t sub_kind, uint8_t count, uint8_t ident = 0) {
  item_record item = item_of(category, sub_kind);
  item.count = count;
  item.ident = ident;
  return item;
}

constexpr const char* COMBINE_MESSAGE = "You combine similar objects from the shop and dungeon.";

class FlavorsIdentifyTest : public FlavorsTest {};

// A cursed item gets only the cursed mark: the exact comparison shows that IDENT_KNOWN is not set
// on it, although its kind is learned.
TEST_F(FlavorsIdentifyTest, CursedItemShowsDamnedAndItsKindBecomesKnown) {
  item_record ring = stack_of(CAT_RING, 6, 1);
  ring.flags = PROP_TELEPORT | PROP_CURSED;
  fill_pack({ring});
  // The slot is passed by reference, because combining may move the item to another place.
  int slot = 0;
  identify_pack_item(slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(pack.inventory[0].ident, IDENT_SENSED_CURSED);
  EXPECT_EQ(flavor_known(item_of(CAT_RING, 6)), FLAVOR_IS_KNOWN);
}

// The stack of 3 in slot 3 joins the 2 in slot 1, giving 5, and the caller's slot follows from 3
// to 1. The different potion between them stays in slot 2, and the freed last slot is blanked.
TEST_F(FlavorsIdentifyTest, ShopAndDungeonStacksCombineInTheLowerSlot) {
  fill_pack({stack_of(CAT_FLASK, 64, 1), stack_of(CAT_POTION1, 70, 2, IDENT_STORE | IDENT_KNOWN),
             stack_of(CAT_POTION1, 71, 1), stack_of(CAT_POTION1, 70, 3)});
  int slot = 3;
  identify_pack_item(slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(pack.count, 3);
  EXPECT_EQ(pack.inventory[1].count, 5);
  EXPECT_EQ(pack.inventory[1].ident, IDENT_STORE | IDENT_KNOWN) << "the lower slot's record stays";
  EXPECT_EQ(pack.inventory[2].sub_kind, 71);
  EXPECT_EQ(pack.inventory[3].category, CAT_NOTHING);
  EXPECT_EQ(pack.inventory[3].count, 0);
  EXPECT_EQ(last_message(), COMBINE_MESSAGE);
}

TEST_F(FlavorsIdentifyTest, CombinedStackStaysWithin255) {
  // 200 + 55 is 255, the most a uint8_t count can hold. 200 + 56 would wrap to 0, so those stacks
  // must stay apart.
  for (const auto& [found, merged] : {std::pair<uint8_t, bool>{55, true}, {56, false}}) {
    // The first round teaches the kind, and a known kind is never combined, so without this the
    // second round would pass for the wrong reason.
    reset_flavors_state();
    fill_pack({stack_of(CAT_SCROLL1, 80, found), stack_of(CAT_SCROLL1, 80, 200, IDENT_STORE)});
    int slot = 0;
    identify_pack_item(slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(pack.count, merged ? 1 : 2) << int(found);
    EXPECT_EQ(pack.inventory[0].count, merged ? 255 : found) << int(found);
  }
}

TEST_F(FlavorsIdentifyTest, NothingCombinesWhenTheKindWasKnownOrDoesNotStack) {
  // Already known: identification stops before combining.
  learn_flavor(item_of(CAT_POTION1, 70));
  fill_pack({stack_of(CAT_POTION1, 70, 1), stack_of(CAT_POTION1, 70, 1, IDENT_STORE)});
  int slot = 0;
  identify_pack_item(slot);
  EXPECT_EQ(pack.count, 2);

  // Rings never stack.
  fill_pack({stack_of(CAT_RING, 9, 1, IDENT_STORE), stack_of(CAT_RING, 9, 1)});
  slot = 1;
  identify_pack_item(slot);
  // Shows that the identification did run, so it is the ring that prevents the merge and not an
  // early stop.
  EXPECT_EQ(flavor_known(pack.inventory[1]), FLAVOR_IS_KNOWN);
  EXPECT_EQ(pack.count, 2);
  EXPECT_EQ(slot, 1);

  // A worn item never draws the pack into its slot.
  fill_pack({stack_of(CAT_POTION1, 72, 1, IDENT_STORE)});
  // Set directly, so pack.count still counts only the potion in slot 0.
  pack.inventory[SLOT_WEAPON] = stack_of(CAT_POTION1, 72, 1);
  slot = SLOT_WEAPON;
  identify_pack_item(slot);
  EXPECT_EQ(slot, SLOT_WEAPON);
  EXPECT_EQ(pack.count, 1);
  EXPECT_EQ(pack.inventory[SLOT_WEAPON].count, 1);
  EXPECT_EQ(flavor_known(pack.inventory[SLOT_WEAPON]), FLAVOR_IS_KNOWN);
}

}  // namespace
