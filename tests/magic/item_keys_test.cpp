#include <gtest/gtest.h>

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
    uint16_t kind;
  } cases[] = {
      {'E', 'E', inventory_kinds::RATION},
      {'q', 'q', inventory_kinds::CLW_POTION},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<char>(row.internal));
    EXPECT_EQ(translate_original_key(row.original), row.internal);
    empty_pack();
    carry(row.kind);
    run([&] { perform_command(row.internal); }, "a");
    EXPECT_EQ(free_turn, 0);
    EXPECT_EQ(pack_count, 0);
  }
}

}  // namespace
