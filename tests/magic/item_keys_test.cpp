#include <gtest/gtest.h>

#include <functional>

#include "magic/items_fixture.h"
#include "player/command_table.h"
#include "player/commands.h"

namespace {

class ItemKeys : public ItemsFixture {};

// Each item command reached through the table from both key sets uses up
// or uses the item.
TEST_F(ItemKeys, BothKeySetsReachTheItemCommands) {
  const struct {
    uint8_t original;
    uint8_t internal;
    const char* item;
    uint8_t category;
    const char* keys;
    std::function<bool()> used;
  } cases[] = {
      {'E', 'E', "& Ration~ of Food", CAT_FOOD, "a", [] { return pack.count == 0; }},
      {'q', 'q', "Cure Light Wounds", CAT_POTION1, "a", [] { return pack.count == 0; }},
      {'a', 'z', "Wall Building", CAT_WAND, "a6", [] { return pack.inventory[0].special == 4; }},
      {'u', 'Z', "Light", CAT_STAFF, "a", [] { return pack.inventory[0].special == 4; }},
      {'r', 'r', "Light", CAT_SCROLL1, "a", [] { return pack.count == 0; }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<char>(row.internal));
    EXPECT_EQ(translate_original_key(row.original), row.internal);
    empty_pack();
    item_record item = make(kind_named(row.item, row.category));
    if (row.category == CAT_WAND || row.category == CAT_STAFF) item.special = 5;
    (void)add(item);
    // Skilled enough that a device fails one time in thousands.
    player.record.save_skill = 30000;
    run([&] { perform_command(row.internal); }, row.keys);
    EXPECT_EQ(turn.free_turn, 0);
    EXPECT_TRUE(row.used());
  }
}

}  // namespace
