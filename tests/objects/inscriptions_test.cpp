#include "objects/inscriptions.h"

#include <string>

#include "objects/inventory_fixture.h"
#include "objects/naming.h"

namespace {

using namespace inventory_kinds;
constexpr uint16_t MAGES_GUIDE = 321;  // "Book~ of Magic Spells [The Mages Guide to Power]"

class InscriptionTest : public InventoryFixture {
 protected:
  static std::string name_of(const item_record& item) {
    char text[OBJDES_SIZE];
    objdes(text, item, 1);
    return text;
  }
  // One command, as the turn loop gives it: the last message needs no
  // acknowledgement. The keys choose the item, then a space answers the
  // -more- of the "Inscribing" message before the text is typed.
  static void inscribe(const std::string& keys) {
    term.message_pending = 0;
    headless_set_keys(keys.c_str());
    inscribe_command();
  }
};

TEST(InscriptionRoom, TwelveAtMostAndNeverBelowNothing) {
  const struct {
    int description;
    int room;
  } cases[] = {{0, 12}, {30, 12}, {66, 12}, {67, 11}, {70, 8}, {77, 1}, {78, 0}, {79, 0}, {110, 0}};
  for (const auto& c : cases) EXPECT_EQ(inscription_room(c.description), c.room) << "description " << c.description;
}

TEST_F(InscriptionTest, NothingCarriedNothingToInscribe) {
  inscribe("a");
  EXPECT_TRUE(history_has("You are not carrying anything to inscribe."));
}

TEST_F(InscriptionTest, ANewInscriptionIsAskedForShownAndKept) {
  static_cast<void>(add(known(ARROW, 10)));
  inscribe("a zap\r");
  EXPECT_TRUE(history_has("Inscribing 10 Arrows (1d4)."));
  EXPECT_EQ(row(0), "Inscription: zap");
  EXPECT_STREQ(pack.inventory[0].inscription, "zap");
  EXPECT_EQ(name_of(pack.inventory[0]), "10 Arrows (1d4) {zap}.");
}

TEST_F(InscriptionTest, AnOldInscriptionIsOfferedForReplacement) {
  static_cast<void>(add(known(ARROW, 10)));
  std::strcpy(pack.inventory[0].inscription, "zap");
  const struct {
    const char* keys;
    const char* after;
  } cases[] = {
      {"a fire\r", "fire"},
      {"a fire\x1b", "zap"},  // ESC keeps what was there
      {"a    \r", ""},        // blanks and Return take it off
      {"a \r", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    std::strcpy(pack.inventory[0].inscription, "zap");
    inscribe(c.keys);
    EXPECT_EQ(row(0).substr(0, 28), "Replace zap New inscription:");
    EXPECT_STREQ(pack.inventory[0].inscription, c.after);
  }
  EXPECT_EQ(name_of(pack.inventory[0]), "10 Arrows (1d4).");
}

TEST_F(InscriptionTest, TheTextIsCutToTheRoomTheNameLeaves) {
  // "10 Arrows (1d4)." leaves the full twelve.
  static_cast<void>(add(known(ARROW, 10)));
  inscribe("a abcdefghijklmnop\r");
  EXPECT_STREQ(pack.inventory[0].inscription, "abcdefghijkl");

  // "10 Books of Magic Spells [The Mages Guide to Power] {abcdefghijkl}." is
  // 67 characters long: room for 11.
  const int slot = add(known(MAGES_GUIDE, 10));
  ASSERT_EQ(pack.inventory[slot].category, CAT_MAGIC_BOOK);
  std::strcpy(pack.inventory[slot].inscription, "abcdefghijkl");
  ASSERT_EQ(name_of(pack.inventory[slot]).size(), 67u);
  inscribe(std::string(1, static_cast<char>('a' + slot)) + " ABCDEFGHIJKLMN\r");
  EXPECT_STREQ(pack.inventory[slot].inscription, "ABCDEFGHIJK");
}

TEST_F(InscriptionTest, WornItemsCanBeInscribedAndEscapeEndsTheQuestion) {
  put_on(known(SOFT_CAP), SLOT_HEAD);
  inscribe("\x1b");
  EXPECT_FALSE(history_has("Inscribing a Soft Leather Cap [2,+0]."));
  inscribe("a cap\r");
  EXPECT_TRUE(history_has("Inscribing a Soft Leather Cap [2,+0]."));
  EXPECT_STREQ(pack.inventory[SLOT_HEAD].inscription, "cap");
}

TEST_F(InscriptionTest, TheReceivingStackKeepsItsOwnInscription) {
  const struct {
    const char* held;
    const char* joining;
  } cases[] = {{"zap", ""}, {"", "zap"}, {"zap", "fire"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " <- " + c.joining);
    reset_inventory_state();
    item_record held = known(ARROW, 10);
    std::strcpy(held.inscription, c.held);
    item_record joining = known(ARROW, 5);
    std::strcpy(joining.inscription, c.joining);
    ASSERT_EQ(add(held), 0);
    ASSERT_EQ(add(joining), 0);
    EXPECT_EQ(pack.count, 1);
    EXPECT_EQ(pack.inventory[0].count, 15);
    EXPECT_STREQ(pack.inventory[0].inscription, c.held);
  }
}

}  // namespace
