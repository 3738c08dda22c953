/*
 * Checks the effects that act on many monsters at once by setting up a level, casting, and
 * comparing what is left with what was placed. Monsters go into the list and onto the grid through
 * the fixture, keys are queued where an effect waits for an answer, and the outcome is read from
 * the monster list, the grid marks and the messages. The text compared is what appeared after the
 * last mark_messages, so that call comes just before the cast. Where a saving throw decides, steer
 * arranges the roll first.
 */
#include "magic/mass_effects.h"

#include <string>
#include <vector>

#include "frame/config.h"
#include "magic/monster_effects.h"
#include "magic/monster_magic_fixture.h"
#include "support/steer.h"

namespace {

using messages = std::vector<std::string>;

class MassEffects : public MonsterMagicTest {
 protected:
  static uint16_t balrog() { return creature_named("Balrog"); }
  // Creatures that win the game are passed over, so an ordinary invisible kind comes back.
  static uint16_t invisible() {
    return creature_where([](const creature_record& c) { return (c.move_flags & MOVE_INVISIBLE) && !(c.move_flags & WINS_GAME); });
  }
  // Every live monster stands on its own mark, and every mark is a live
  // monster's.
  static void expect_grid_agrees() {
    int marks = 0;
    for (int y = 0; y < cave.level_rows; ++y)
      for (int x = 0; x < cave.level_cols; ++x) {
        const uint8_t slot = cave.grid[y][x].monster_slot;
        // A mark below FIRST_MONSTER_SLOT is no monster: 0 is an empty cell, and the player's cell
        // has a nonzero mark of its own.
        if (slot < FIRST_MONSTER_SLOT) continue;
        ++marks;
        // An assertion, because the next lines index the list with this slot. It leaves only this
        // helper; the calling test goes on.
        ASSERT_LT(slot, lists.monster_top);
        EXPECT_EQ(lists.monster_list[slot].row, y);
        EXPECT_EQ(lists.monster_list[slot].column, x);
        EXPECT_GE(lists.monster_list[slot].hit_points, 0);
      }
    // Each mark was matched to a record lying on that very cell, so no two marks share a slot.
    // Equal totals then prove that no live record is without its mark.
    EXPECT_EQ(marks, lists.monster_top - FIRST_MONSTER_SLOT);
  }
  // Fills the monster list with kobolds over the hall, the player's cell
  // left free; returns how many were placed.
  int fill_list(uint16_t kind) {
    int placed = 0;
    // Both loops test monster_top, so filling ends in the middle of a row once the list has no
    // free slot.
    for (int y = HALL_TOP; y <= HALL_BOTTOM && lists.monster_top < MONSTER_SLOTS; ++y)
      for (int x = HALL_LEFT; x <= HALL_RIGHT && lists.monster_top < MONSTER_SLOTS; ++x) {
        if (cave.grid[y][x].monster_slot != 0) continue;
        add_monster(y, x, kind, true);
        ++placed;
      }
    return placed;
  }
};

TEST_F(MassEffects, GenocideRemovesEveryOneOfTheSymbolButTheWinningCreature) {
  // One kobold is in view and one is not, since genocide must take both. Placing the icky last
  // leaves it in the highest slot, above both kobolds.
  add_monster(START_ROW, START_COL + 2, kobold(), true);
  add_monster(START_ROW + 3, START_COL + 20, balrog(), true);
  add_monster(START_ROW - 3, START_COL + 30, kobold(), false);
  const uint16_t icky = creature_named("White Icky-Thing");
  add_monster(START_ROW + 1, START_COL + 1, icky, true);
  // The answer to the question which symbol to wipe out.
  headless_set_keys("k");
  mark_messages();
  EXPECT_TRUE(genocide());
  EXPECT_TRUE(messages_since().empty());
  // Of four monsters two remain. The icky stood in the fourth slot, so its record has to move down
  // to lie below the new top, and its grid mark must follow. That is why the survivors are looked
  // up by cell and not by their old slot numbers.
  ASSERT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 2);
  expect_grid_agrees();
  EXPECT_NE(cave.grid[START_ROW + 3][START_COL + 20].monster_slot, 0);
  EXPECT_NE(cave.grid[START_ROW + 1][START_COL + 1].monster_slot, 0);

  // The creature whose death wins the game stands firm.
  headless_set_keys("B");
  mark_messages();
  EXPECT_FALSE(genocide());
  EXPECT_EQ(messages_since(), messages{"The Balrog is unaffected."});
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 2);

  // Escape, and a symbol that neither survivor bears, both count as no effect and leave the list
  // as it was.
  headless_set_keys("\x1b");
  EXPECT_FALSE(genocide());
  headless_set_keys("z");
  EXPECT_FALSE(genocide());
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 2);
}

TEST_F(MassEffects, GenocideOverAFullListLeavesTheGridConsistent) {
  // With the list full, every slot is freed during one pass, the hardest case for keeping records
  // and marks in step.
  fill_list(kobold());
  ASSERT_EQ(lists.monster_top, MONSTER_SLOTS);
  headless_set_keys("k");
  EXPECT_TRUE(genocide());
  EXPECT_EQ(lists.monster_top, FIRST_MONSTER_SLOT);
  expect_grid_agrees();
}

TEST_F(MassEffects, MassGenocideTakesTheNearAndSparesTheFarAndTheWinner) {
  // The balrog gets the third slot, between the two kobolds to be taken. With two monsters left it
  // must end up below its old slot, so this also checks a survivor that moves.
  add_monster(START_ROW, START_COL + 30, kobold(), true);                      // distance 30
  add_monster(START_ROW, START_COL + 20, kobold(), true);                      // 20: taken
  add_monster(START_ROW, START_COL + 3, balrog(), true);
  add_monster(START_ROW + 1, START_COL, kobold(), true);
  EXPECT_TRUE(mass_genocide());
  ASSERT_EQ(lists.monster_top, FIRST_MONSTER_SLOT + 2);
  expect_grid_agrees();
  EXPECT_NE(cave.grid[START_ROW][START_COL + 30].monster_slot, 0);
  EXPECT_NE(cave.grid[START_ROW][START_COL + 3].monster_slot, 0);
  // Only the far kobold and the winner are left: nothing more to take.
  EXPECT_FALSE(mass_genocide());
}

TEST_F(MassEffects, MassPolymorphNeverVisitsTheMonstersItMade) {
  fill_list(kobold());
  // Monsters farther than 19 cells keep their kind.
  int near = 0;
  // Counted before the cast, because the pass replaces the near records. The limit is one cell
  // shorter than for mass genocide, which still takes distance 20.
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i)
    if (lists.monster_list[i].distance < 20) ++near;
  EXPECT_TRUE(mass_polymorph());
  // Each monster is replaced one for one, so a full list stays full.
  EXPECT_EQ(lists.monster_top, MONSTER_SLOTS);
  expect_grid_agrees();
  int kobolds_near = 0;
  int kobolds_far = 0;
  for (int16_t i = FIRST_MONSTER_SLOT; i < lists.monster_top; ++i) {
    // Near and far go by the distance in the record, so a replacement that turned out a kobold
    // again counts as near and cannot hide a changed far one.
    const monster_record& m = lists.monster_list[i];
    if (m.kind != kobold()) continue;
    (m.distance < 20 ? kobolds_near : kobolds_far) += 1;
  }
  // A full list less the near monsters gives the far ones, and all of them must still be kobolds.
  EXPECT_EQ(kobolds_far, MONSTER_SLOTS - FIRST_MONSTER_SLOT - near);
  // A new kobold now and then is fine; every near one turned is not.
  EXPECT_LT(kobolds_near, near / 4);
}

TEST_F(MassEffects, DetectionShowsTheMonstersOnTheViewThenHidesTheUnseen) {
  const int16_t dark = add_monster(START_ROW + 3, START_COL + 3, kobold(), false);
  // Without light on its cell the kobold cannot be seen by ordinary sight, so only detection can
  // show it.
  cave.grid[START_ROW + 3][START_COL + 3].flags = 0;
  const int16_t ghost = add_monster(START_ROW - 2, START_COL + 2, invisible(), false);
  mark_messages();
  EXPECT_TRUE(detect_monsters());
  EXPECT_EQ(messages_since(), messages{"You sense the presence of monsters!"});
  // The kobold's letter was drawn before the pass hid it again.
  EXPECT_EQ(lists.monster_list[dark].visible, 0);
  EXPECT_EQ(lists.monster_list[ghost].visible, 0);
  mark_messages();
  EXPECT_TRUE(detect_invisible());
  EXPECT_EQ(messages_since(), messages{"You sense the presence of invisible creatures!"});
  mark_messages();
  EXPECT_TRUE(detect_evil());  // the kobold is evil
  EXPECT_EQ(messages_since(), messages{"You sense the presence of evil!"});

  // The higher slot goes first, so the lower index stays good even if the list closes up after a
  // removal.
  remove_monster(ghost);
  remove_monster(dark);
  mark_messages();
  EXPECT_FALSE(detect_monsters());
  EXPECT_FALSE(detect_invisible());
  EXPECT_FALSE(detect_evil());
  EXPECT_TRUE(messages_since().empty());
}

// What the screen shows at one cell when the game waits for a key.
int watched_row = 0;
int watched_col = 0;
uint8_t watched_char = 0;
uint8_t watched_attr = 0;
// The hook takes no arguments, so the test sets the row and column beforehand and reads the
// character and colour afterwards. A later wait for a key overwrites an earlier sample.
void watch_cell() {
  watched_char = console_char_at(watched_row, watched_col);
  watched_attr = console_attr_at(watched_row, watched_col);
}

// In colour, a creature seen only through detection of the invisible is
// drawn in the colour of the invisible while the player takes it in.
TEST_F(MassEffects, DetectedInvisibleCreaturesShowInTheirColour) {
  config.colour_on = 1;
  const int y = START_ROW - 2;
  const int x = START_COL + 2;
  const int16_t ghost = add_monster(y, x, invisible(), false);
  // The console counts from the corner of the view, so the view offsets are taken from the level
  // coordinates.
  watched_row = y - view.row_offset;
  watched_col = x - view.col_offset;
  // The sample has to be taken while the effect waits, since the creature is hidden again before
  // the call returns.
  headless_set_key_hook(watch_cell);
  EXPECT_TRUE(detect_invisible());
  headless_set_key_hook(nullptr);
  EXPECT_EQ(watched_char, static_cast<uint8_t>(creature_table[lists.monster_list[ghost].kind].symbol));
  EXPECT_EQ(watched_attr, ATTR_CYAN);
}

TEST_F(MassEffects, SpeedSleepDispelAndTurnActOnTheMonstersInSight) {
  const int16_t seen = add_monster(START_ROW, START_COL + 3, kobold(), true);
  // The wall stands between the player and the kobold two cells below it. That kobold is marked
  // visible all the same, so its unchanged speed shows that the line of sight decides and not the
  // flag.
  wall(START_ROW + 1, START_COL);
  const int16_t hidden = add_monster(START_ROW + 3, START_COL, kobold(), true);
  mark_messages();
  EXPECT_TRUE(speed_all_monsters(1));
  EXPECT_EQ(lists.monster_list[seen].speed, 1);
  EXPECT_EQ(lists.monster_list[hidden].speed, 0);
  EXPECT_EQ(messages_since(), messages{"The Kobold starts moving faster."});

  ASSERT_TRUE(steer([] { return random_upto(40) == 1; }));  // at the kobold's level: resisted
  EXPECT_FALSE(speed_all_monsters(-1));
  EXPECT_EQ(lists.monster_list[seen].speed, 1);
  ASSERT_TRUE(steer([] { return random_upto(40) == 2; }));
  EXPECT_TRUE(speed_all_monsters(-1));
  // The earlier haste of 1 and this slowing of 1 cancel out.
  EXPECT_EQ(lists.monster_list[seen].speed, 0);

  EXPECT_TRUE(sleep_all_monsters());
  EXPECT_EQ(lists.monster_list[seen].sleep, 500);
  EXPECT_EQ(lists.monster_list[hidden].sleep, 0);

  // Kobolds are evil, not undead.
  EXPECT_FALSE(dispel_creatures(DEF_UNDEAD, 30));
  mark_messages();
  EXPECT_TRUE(dispel_creatures(DEF_EVIL, 30));
  EXPECT_EQ(messages_since(), messages{"The Kobold shudders."});
  // The loss itself is not fixed, only that there is one.
  EXPECT_LT(lists.monster_list[seen].hit_points, 100);
  EXPECT_EQ(lists.monster_list[hidden].hit_points, 100);
  // An exact match: the dispelling of undead that found no target has taught nothing about the
  // kobold.
  EXPECT_EQ(recall.memory[kobold()].seen_defenses, DEF_EVIL);
  EXPECT_FALSE(turn_undead());
}

TEST_F(MassEffects, TurnUndeadConfusesTheWeakerUndead) {
  const uint16_t undead = defended(DEF_UNDEAD);
  // A level equal to the creature's is enough to turn it.
  player.record.level = creature_table[undead].level;
  const int16_t u = add_monster(START_ROW, START_COL + 3, undead, true);
  mark_messages();
  EXPECT_TRUE(turn_undead());
  EXPECT_EQ(lists.monster_list[u].confused, 1);
  EXPECT_EQ(messages_since(), messages{the(u, " runs frantically!")});
  // Stronger than the player: only a 1 on the die turns it.
  player.record.level = 1;
  lists.monster_list[u].confused = 0;
  // At player level 1 a creature counts as stronger only from level 2, so for a weaker kind this
  // half does not apply.
  if (creature_table[undead].level >= 2) {
    ASSERT_TRUE(steer([] { return random_upto(5) == 2; }));
    mark_messages();
    EXPECT_FALSE(turn_undead());
    EXPECT_EQ(lists.monster_list[u].confused, 0);
    EXPECT_EQ(messages_since(), messages{the(u, " is unaffected.")});
  }
}

TEST_F(MassEffects, EffectsOnAnEmptyLevelFindNothing) {
  headless_set_keys("k");
  EXPECT_FALSE(genocide());
  EXPECT_FALSE(mass_genocide());
  EXPECT_FALSE(mass_polymorph());
  EXPECT_FALSE(speed_all_monsters(1));
  EXPECT_FALSE(sleep_all_monsters());
  EXPECT_FALSE(dispel_creatures(DEF_EVIL, 10));
  EXPECT_FALSE(turn_undead());
  EXPECT_FALSE(detect_monsters());
  EXPECT_FALSE(sleep_adjacent(player.row, player.col));
}

}  // namespace
