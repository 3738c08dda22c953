#include "creatures/monster_spells.h"

#include <cstring>
#include <string>
#include <vector>

#include "creatures/monster_attack_fixture.h"
#include "magic/monster_effects.h"
#include "support/steer.h"
#include "world/floor_list.h"

namespace {

using messages = std::vector<std::string>;

class MonsterSpells : public MonsterAttackTest {
 protected:
  static uint16_t creature_named(const char* name) {
    return creature_where([name](const creature_record& c) { return std::strcmp(c.name, name) == 0; });
  }
  int16_t caster(const char* name, int y, int x, int16_t hp = 100) {
    kind_ = creature_named(name);
    return add_monster(y, x, kind_, true, hp);
  }
  const creature_record& creature() const { return creature_table[kind_]; }
  monster_memory_record& memory() const { return recall.memory[kind_]; }
  std::string the(const char* words) const { return std::string("The ") + creature().name + " " + words; }

  // The frequency die comes up 1 and the spell die picks the nth spell.
  // Assert it at the call, as steer.
  [[nodiscard]] bool will_cast(int nth_spell, int spell_count, const std::function<bool()>& then = [] { return true; }) {
    const int16_t frequency = static_cast<int16_t>(creature().spell_flags & SPELL_FREQUENCY_MASK);
    return steer([=] { return random_upto(frequency) == 1 && random_upto(spell_count) == nth_spell && then(); });
  }

  static void wall(int y, int x) { cave.grid[y][x].feature = FEAT_GRANITE; }

  uint16_t kind_ = 0;
};

TEST_F(MonsterSpells, FireBreathBurnsThePlayerThePackAndTheFloorWithinSight) {
  const int16_t bat = caster("Red Dragon Bat", START_ROW, START_COL + 1, 30);
  const int16_t near = add_monster(START_ROW, START_COL - 2, creature_named("Kobold"), true);
  lists.monster_list[near].sleep = 40;
  // A kobold behind a pillar is out of the breath's sight.
  wall(START_ROW + 1, START_COL);
  const int16_t hidden = add_monster(START_ROW + 2, START_COL, creature_named("Kobold"), true);
  place_object(START_ROW - 1, START_COL, kind_named("Light", CAT_SCROLL1));
  item_record scrolls;
  make_item(scrolls, kind_named("Light", CAT_SCROLL1));
  scrolls.count = 5;
  ASSERT_EQ(pack_add(scrolls), 0);

  // The one scroll stack is tried once; 1 or 2 of 100 burns one.
  ASSERT_TRUE(will_cast(1, 1, [] { return random_upto(100) < 3; }));
  mark_messages();
  EXPECT_TRUE(monster_cast(bat));

  EXPECT_EQ(messages_since(), (messages{the("breathes fire."), "There is smoke coming from your pack!"}));
  // 30 hit points breathe 10: all of it on the player's cell.
  EXPECT_EQ(player.record.hp, 490);
  EXPECT_EQ(pack.inventory[0].count, 4);
  EXPECT_EQ(cave.grid[START_ROW - 1][START_COL].object_slot, 0);
  // Two cells off, a third; the fire-breather itself resists: 10 / 4 / 2.
  EXPECT_EQ(lists.monster_list[near].hit_points, 97);
  EXPECT_EQ(lists.monster_list[near].sleep, 0);
  EXPECT_EQ(lists.monster_list[bat].hit_points, 29);
  EXPECT_EQ(lists.monster_list[hidden].hit_points, 100);
  EXPECT_EQ(memory().seen_spells, BREATH_FIRE | 1u);
}

TEST_F(MonsterSpells, BreathStrengthFollowsTheBreathersHitPoints) {
  struct breath_case {
    const char* name;
    int16_t hp;
    int16_t player_loses;
  };
  // clang-format off
  const breath_case cases[] = {
    {"Red Dragon Bat", 3, 1},     // 3 / 3
    {"Red Dragon Bat", 61, 20},   // 61 / 3, truncated
    {"Blue Dragon Bat", 3, 1},    // 3 / 4 is 0, but the player takes at least 1
    {"Blue Dragon Bat", 41, 10},  // 41 / 4
  };
  // clang-format on
  for (const breath_case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.hp));
    const int16_t m = caster(c.name, START_ROW, START_COL + 2, c.hp);
    player.record.hp = 500;
    ASSERT_TRUE(will_cast(1, 1));
    EXPECT_TRUE(monster_cast(m));
    EXPECT_EQ(player.record.hp, 500 - c.player_loses);
    remove_monster(m);
  }
}

TEST_F(MonsterSpells, NoSpellBeyondRangeOrSight) {
  // 21 cells away.
  const int16_t far = caster("Red Dragon Bat", START_ROW, START_COL + 21);
  ASSERT_EQ(lists.monster_list[far].distance, 21);
  ASSERT_TRUE(will_cast(1, 1));
  mark_messages();
  EXPECT_FALSE(monster_cast(far));
  remove_monster(far);

  // Behind a wall.
  wall(START_ROW, START_COL + 2);
  const int16_t hidden = caster("Red Dragon Bat", START_ROW, START_COL + 4);
  ASSERT_TRUE(will_cast(1, 1));
  EXPECT_FALSE(monster_cast(hidden));

  // In sight, but the frequency die says no.
  cave.grid[START_ROW][START_COL + 2].feature = FEAT_DARK_FLOOR;
  ASSERT_TRUE(steer([] { return random_upto(4) == 2; }));
  EXPECT_FALSE(monster_cast(hidden));

  EXPECT_TRUE(messages_since().empty());
  EXPECT_EQ(player.record.hp, 500);
  EXPECT_EQ(memory().seen_spells, 0u);
}

TEST_F(MonsterSpells, AnUnseenCasterIsItAndTeachesNothing) {
  const int16_t bat = caster("Red Dragon Bat", START_ROW, START_COL + 3, 30);
  player.condition.status |= STATUS_BLIND;
  ASSERT_TRUE(will_cast(1, 1));
  mark_messages();
  EXPECT_TRUE(monster_cast(bat));
  EXPECT_EQ(messages_since(), messages{"It breathes fire."});
  EXPECT_EQ(lists.monster_list[bat].visible, 0);
  EXPECT_EQ(memory().seen_spells, 0u);
}

TEST_F(MonsterSpells, SpellsThatAreCastNameTheCasterAndAreLearned) {
  const int16_t mage = caster("Novice Mage", START_ROW, START_COL + 3);
  // Blink, blindness, confusion: the second is blindness.
  int16_t longer = 0;
  ASSERT_TRUE(will_cast(2, 3, [&] {
    skip_draw();  // the saving throw, which fails
    longer = random_upto(3);
    return true;
  }));
  mark_messages();
  EXPECT_TRUE(monster_cast(mage));
  EXPECT_EQ(messages_since(), messages{the("casts a spell.")});
  EXPECT_EQ(player.condition.blind_count, 12 + longer);
  EXPECT_EQ(memory().seen_spells, SPELL_BLIND | 1u);

  // Already blind: only 6 more. The count of casts seen stops at 15.
  memory().seen_spells |= 15;
  ASSERT_TRUE(will_cast(2, 3));
  EXPECT_TRUE(monster_cast(mage));
  EXPECT_EQ(player.condition.blind_count, 18 + longer);
  EXPECT_EQ(memory().seen_spells, SPELL_BLIND | 15u);

  // A saving throw resists it.
  player.record.save_skill = 1000;
  ASSERT_TRUE(will_cast(3, 3));
  mark_messages();
  EXPECT_TRUE(monster_cast(mage));
  EXPECT_EQ(messages_since(), (messages{the("casts a spell."), "You resist the effects of the spell."}));
  EXPECT_EQ(player.condition.confusion_count, 0);
}

TEST_F(MonsterSpells, DrainingManaFeedsTheCaster) {
  const int16_t eye = caster("Floating Eye", START_ROW, START_COL + 1);
  // Nothing to drain: the move is spent in silence.
  player.record.mana = 0;
  ASSERT_TRUE(will_cast(1, 1));
  mark_messages();
  EXPECT_TRUE(monster_cast(eye));
  EXPECT_TRUE(messages_since().empty());
  EXPECT_EQ(lists.monster_list[eye].hit_points, 100);

  // A level-1 drainer takes random_upto (1) / 2 + 1 = 1 point, for 6 hit points.
  player.record.mana = 5;
  ASSERT_TRUE(will_cast(1, 1));
  mark_messages();
  EXPECT_TRUE(monster_cast(eye));
  EXPECT_EQ(messages_since(),
            (messages{the("draws psychic energy from you!"), the("appears healthier.")}));
  EXPECT_EQ(player.record.mana, 4);
  EXPECT_EQ(row(15).substr(6, 6), "     4");
  EXPECT_EQ(lists.monster_list[eye].hit_points, 106);

  // Healing stops at the top of the hit points' range.
  lists.monster_list[eye].hit_points = 32765;
  ASSERT_TRUE(will_cast(1, 1));
  EXPECT_TRUE(monster_cast(eye));
  EXPECT_EQ(lists.monster_list[eye].hit_points, 32767);
  remove_monster(eye);

  // A level-12 drainer rolling 12 wants 7 but gets the 3 there are.
  const int16_t jelly = caster("Grape Jelly", START_ROW, START_COL + 1);
  player.record.mana = 3;
  player.record.mana_fraction = 4000;
  ASSERT_TRUE(will_cast(1, 1, [] { return random_upto(12) == 12; }));
  EXPECT_TRUE(monster_cast(jelly));
  EXPECT_EQ(player.record.mana, 0);
  EXPECT_EQ(player.record.mana_fraction, 0);
  EXPECT_EQ(lists.monster_list[jelly].hit_points, 118);
}

// A summoner in the top slot of a full list: every other monster waits in a
// slot the pass has not reached, so compaction only marks them, frees no
// slot, and the summoning places nothing.
TEST_F(MonsterSpells, ASummonOnAFullListOnlyMarksTheMonstersBelowTheSummoner) {
  const uint16_t filler = creature_named("Blubbering Idiot");
  for (int y = START_ROW + 3; lists.monster_top < MONSTER_SLOTS - 1; ++y)
    for (int x = START_COL + 10; x < START_COL + 60 && lists.monster_top < MONSTER_SLOTS - 1; ++x)
      add_monster(y, x, filler, false);
  const int16_t q = caster("Quylthulg", START_ROW, START_COL + 1);
  ASSERT_EQ(q, MONSTER_SLOTS - 1);
  ASSERT_TRUE(will_cast(2, 2));
  EXPECT_TRUE(monster_cast(q));
  EXPECT_EQ(lists.monster_top, MONSTER_SLOTS);
  int marked = 0;
  for (int i = FIRST_MONSTER_SLOT; i < q; ++i) {
    const monster_record& m = lists.monster_list[i];
    EXPECT_EQ(m.kind, filler) << "slot " << i;
    if (m.hit_points == -1) ++marked;
  }
  EXPECT_GT(marked, 0);
  EXPECT_EQ(lists.monster_list[q].hit_points, 100);
}

TEST_F(MonsterSpells, ASummonWithoutRoomStillUsesTheMove) {
  // Walled in but for the summoner's own cell.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dy != 0 || dx != 0) wall(START_ROW + dy, START_COL + dx);
  cave.grid[START_ROW][START_COL + 1].feature = FEAT_DARK_FLOOR;
  const int16_t q = caster("Quylthulg", START_ROW, START_COL + 1);
  const int16_t top = lists.monster_top;
  // Blink, then summon: the second.
  ASSERT_TRUE(will_cast(2, 2));
  mark_messages();
  EXPECT_TRUE(monster_cast(q));
  // It moves invisibly, and this player cannot see that.
  EXPECT_EQ(messages_since(), messages{"It magically summons a monster!"});
  EXPECT_EQ(lists.monster_top, top);

  // With room, the summoned monster stands beside the player.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) cave.grid[START_ROW + dy][START_COL + dx].feature = FEAT_DARK_FLOOR;
  ASSERT_TRUE(will_cast(2, 2));
  EXPECT_TRUE(monster_cast(q));
  ASSERT_EQ(lists.monster_top, top + 1);
  const monster_record& summoned = lists.monster_list[top];
  EXPECT_LE(grid_distance(player.row, player.col, summoned.row, summoned.column), 1);
  EXPECT_EQ(summoned.sleep, 0);
}

TEST_F(MonsterSpells, PulledToTheCasterTheMarkMovesWithThePlayer) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) cave.grid[START_ROW + dy][START_COL + dx].flags |= CELL_TEMP_LIT;
  // The first try lands on the cell right of (10, 30).
  ASSERT_TRUE(steer([] { return random_upto(3) == 2 && random_upto(3) == 3; }));
  teleport_player_to(START_ROW, 30);
  EXPECT_EQ(player.row, START_ROW);
  EXPECT_EQ(player.col, 31);
  EXPECT_EQ(cave.grid[START_ROW][31].monster_slot, PLAYER_SLOT);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, 0);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      EXPECT_EQ(cave.grid[START_ROW + dy][START_COL + dx].flags & CELL_TEMP_LIT, 0);
}

TEST_F(MonsterSpells, PulledOntoItsOwnCellThePlayerKeepsItsMark) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dy != 0 || dx != 0) wall(START_ROW + dy, START_COL + dx);
  ASSERT_TRUE(steer([] { return random_upto(3) == 2 && random_upto(3) == 2; }));
  teleport_player_to(START_ROW, START_COL);
  EXPECT_EQ(player.row, START_ROW);
  EXPECT_EQ(player.col, START_COL);
  EXPECT_EQ(cave.grid[START_ROW][START_COL].monster_slot, PLAYER_SLOT);
}

TEST_F(MonsterSpells, BreathKillsMarkOnlyTheMonstersAtOrBelowTheBreather) {
  const int16_t lower = add_monster(START_ROW, START_COL + 2, creature_named("Kobold"), true, 1);
  const int16_t breather = add_monster(START_ROW, START_COL + 15, creature_named("Red Dragon Bat"), true);
  const int16_t higher = add_monster(START_ROW, START_COL - 2, creature_named("Kobold"), true, 1);
  ASSERT_TRUE(lower < breather && breather < higher);
  const int16_t top = lists.monster_top;
  breath_area(ELEMENT_FIRE, player.row, player.col, 40, "a Red Dragon Bat", breather);
  // Both took 40 / 3: the lower one waits for the monster pass, the higher
  // one is gone at once.
  EXPECT_EQ(lists.monster_top, top - 1);
  EXPECT_EQ(lists.monster_list[lower].hit_points, -1);
  EXPECT_EQ(cave.grid[START_ROW][START_COL + 2].monster_slot, 0);
  EXPECT_EQ(cave.grid[START_ROW][START_COL - 2].monster_slot, 0);
  EXPECT_EQ(lists.monster_list[breather].hit_points, 100);
  EXPECT_EQ(player.record.hp, 460);
}

TEST_F(MonsterSpells, BreathHurtsTheVulnerableDouble) {
  // Fire on a creature hurt by fire, one cell away: 10 x 2 / 2.
  const int16_t icky = add_monster(START_ROW, START_COL + 1, creature_named("White Icky-Thing"), true);
  ASSERT_NE(creature_table[lists.monster_list[icky].kind].defense_flags & DEF_HURT_FIRE, 0);
  breath_area(ELEMENT_FIRE, player.row, player.col, 10, "fire", 0);
  EXPECT_EQ(lists.monster_list[icky].hit_points, 90);
  // Holy breath does not touch the player.
  player.record.hp = 500;
  breath_area(ELEMENT_HOLY, player.row, player.col, 10, "holy", 0);
  EXPECT_EQ(player.record.hp, 500);
}

TEST_F(MonsterSpells, AnUnknownElementIsReportedAndDoesNothing) {
  const int16_t kobold = add_monster(START_ROW, START_COL + 1, creature_named("Kobold"), true);
  mark_messages();
  breath_area(9, player.row, player.col, 50, "nothing", 0);
  EXPECT_EQ(messages_since(), messages{"ERROR in get_flags()\n"});
  EXPECT_EQ(player.record.hp, 500);
  EXPECT_EQ(lists.monster_list[kobold].hit_points, 100);
}

TEST_F(MonsterSpells, TeleportedMonstersLandOnAFreeFloorCell) {
  const int16_t kobold = add_monster(START_ROW, 20, creature_named("Kobold"), true);
  // Offsets -5..5: the first pick is 5 rows up and 5 columns right.
  ASSERT_TRUE(steer([] { return random_upto(11) == 1 && random_upto(11) == 11; }));
  teleport_monster(kobold, 5);
  const monster_record& m = lists.monster_list[kobold];
  EXPECT_EQ(m.row, START_ROW - 5);
  EXPECT_EQ(m.column, 25);
  EXPECT_EQ(cave.grid[START_ROW - 5][25].monster_slot, kobold);
  EXPECT_EQ(cave.grid[START_ROW][20].monster_slot, 0);
  EXPECT_EQ(m.distance, grid_distance(player.row, player.col, m.row, m.column));
  // A lit cell in view: seen again at once.
  EXPECT_EQ(m.visible, 1);
}

TEST_F(MonsterSpells, AggravationWakesAllAndHastensTheNearAndSlow) {
  const int16_t kobold = creature_named("Kobold");
  const int16_t slow_near = add_monster(START_ROW, START_COL + 3, kobold, true);
  const int16_t fast_near = add_monster(START_ROW, START_COL + 4, kobold, true);
  const int16_t far = add_monster(START_ROW, START_COL + 30, kobold, false);
  lists.monster_list[slow_near].speed = 1;
  lists.monster_list[fast_near].speed = 2;
  lists.monster_list[far].sleep = 200;
  mark_messages();
  EXPECT_TRUE(aggravate_monsters(20));
  EXPECT_EQ(messages_since(), messages{"You hear a sudden stirring in the distance!"});
  EXPECT_EQ(lists.monster_list[slow_near].speed, 2);
  EXPECT_EQ(lists.monster_list[fast_near].speed, 2);
  EXPECT_EQ(lists.monster_list[far].speed, 0);
  EXPECT_EQ(lists.monster_list[far].sleep, 0);

  mark_messages();
  EXPECT_FALSE(aggravate_monsters(1));
  EXPECT_TRUE(messages_since().empty());
}

}  // namespace
