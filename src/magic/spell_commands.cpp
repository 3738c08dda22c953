/*
 * Carries out the player's commands for learning, browsing and using spells and prayers. Casting
 * and praying share one routine, told apart by a spell type and a set of texts, while studying
 * branches on the type to let the player choose or to draw at random. Spells are numbered entries,
 * and the learned, forgotten and worked sets hold one bit for each. Every command starts as a free
 * turn and gives that up only once something has really been attempted or learned.
 */
#include "magic/spell_commands.h"

#include <cstdint>

#include "data/classes.h"
#include "frame/terminal.h"
#include "magic/spell_effects.h"
#include "magic/spells.h"
#include "objects/inventory.h"
#include "objects/inventory_screens.h"
#include "objects/item.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "world/cave.h"
#include "world/random.h"

namespace {

// The texts that differ between casting a spell and reciting a prayer.
struct casting_texts {
  // Not a text: it selects which pack items count as books for the command.
  uint8_t book_category;
  const char* blind;
  const char* not_for_class;
  const char* no_books;
  const char* which_book;
  const char* which_entry;
  const char* none_known;
  const char* failed;
  const char* faint;
};

// clang-format off
constexpr casting_texts magic_texts = {
  CAT_MAGIC_BOOK,
  "You can't see to read your spell book!",
  "You can't cast spells!",
  "But you are not carrying any spell-books!",
  "Use which spell-book?",
  "Cast which spell?",
  "You don't know any spells in that book.",
  "You failed to get the spell off!",
  "You faint from the effort!",
};
// clang-format on

// clang-format off
constexpr casting_texts prayer_texts = {
  CAT_PRAYER_BOOK,
  "You can't see to read your prayer!",
  "Pray hard enough and your prayers may be answered.",
  "You are not carrying any Holy Books!",
  "Use which Holy Book?",
  "Recite which prayer?",
  "You don't know any prayers in that book.",
  "You lost your concentration!",
  "You faint from fatigue!",
};
// clang-format on


bool player_cell_lit() {
  return (cave.grid[player.row][player.col].flags & (CELL_PERM_LIT | CELL_TEMP_LIT)) != 0;
}

// The pack is sorted by descending category, so the items of two
// neighbouring categories form one run of slots.
bool pack_run(uint8_t a, uint8_t b, int& first, int& last) {
  auto matches = [&](int slot) { return pack.inventory[slot].category == a || pack.inventory[slot].category == b; };
  for (int slot = 0; slot < pack.count; ++slot) {
    if (!matches(slot)) continue;
    // The run grows from the first match to the last matching neighbour. Both bounds stay unset
    // when nothing matches, so callers must test the result before using them.
    first = slot;
    last = slot;
    while (last + 1 < pack.count && matches(last + 1)) ++last;
    return true;
  }
  return false;
}

// Why the player cannot read now, or nullptr.
const char* reading_refusal(const char* blind) {
  // Blindness is tested first, then light, then confusion, and only the first obstacle is
  // reported.
  if (player.condition.blind_count > 0) return blind;
  if (!player_cell_lit()) return "You have no light to read by.";
  if (player.condition.confusion_count > 0) return "You are too confused.";
  return nullptr;
}

void learn_entry(int entry) {
  player.spells_learned |= uint32_t{1} << entry;
  // Studying a forgotten entry brings it back for good.
  player.spells_forgotten &= ~(uint32_t{1} << entry);
  // Takes the first empty place, so the array keeps the order of learning. If none is empty the
  // entry is still learned, but the order stays as it was.
  for (uint8_t& slot : player.spell_order) {
    if (slot == SPELL_ORDER_EMPTY) {
      slot = static_cast<uint8_t>(entry);
      break;
    }
  }
}

// Closes the gap and keeps the order: taking index 1 from 2, 5, 7 leaves 2, 7 and a count of 2.
void remove_candidate(int* candidates, int& count, int k) {
  for (int i = k; i + 1 < count; ++i) candidates[i] = candidates[i + 1];
  --count;
}

// The player picks spells from the list; returns how many were learned.
int study_from_list(int* candidates, int count, int wanted) {
  save_screen();
  show_spell_list(candidates, count, false, -1);
  int learned = 0;
  int key;
  while (learned < wanted && ask_key("Learn which spell?", key)) {
    const int k = key - 'a';
    // Only the first SPELL_LIST_LINES entries can be picked. Later ones move up as others are
    // learned, so a letter may stand for a different spell after each pick.
    if (k < 0 || k >= count || k >= SPELL_LIST_LINES) {
      bell();
      continue;
    }
    // Must come before the removal, which puts another entry at index k.
    learn_entry(candidates[k]);
    remove_candidate(candidates, count, k);
    ++learned;
    // Redrawing clears the whole list area, its old last line with it.
    show_spell_list(candidates, count, false, -1);
  }
  restore_screen();
  return learned;
}

// The gods grant prayers of their own choosing.
int study_prayers(int* candidates, int count, int wanted) {
  int learned = 0;
  while (learned < wanted) {
    // Needs at least one candidate left, so wanted may not exceed count; study_command sees to
    // that.
    const int k = random_upto(static_cast<int16_t>(count)) - 1;
    const int entry = candidates[k];
    learn_entry(entry);
    show_message_f("You have learned the prayer of %s.", spell_name(SPELL_TYPE_PRAYER, entry));
    remove_candidate(candidates, count, k);
    ++learned;
  }
  return learned;
}

// Casting beyond the mana left: the player faints, and may pay with health.
void faint_from_casting(const casting_texts& texts, const spell_record& record) {
  show_message(texts.faint);
  // Five for each point of mana lacking: a cost of 7 with 4 left gives 15, so the faint lasts 1 to
  // 15. The caller comes here only when mana falls short, which keeps the span at 5 or more. It is
  // capped before being narrowed to 16 bits.
  int32_t span = 5 * (int32_t{record.spell_mana} - player.record.mana);
  if (span > INT16_MAX) span = INT16_MAX;
  player.condition.paralysis_count = random_upto(static_cast<int16_t>(span));
  // Emptied only after the shortage has been worked out from it.
  player.record.mana = 0;
  player.record.mana_fraction = 0;
  // One faint in three also lowers constitution.
  if (random_upto(3) == 1) {
    show_message("You have damaged your health!");
    (void)lower_stat(STAT_CON);
  }
}

void cast_from_book(uint8_t type, const casting_texts& texts) {
  turn.free_turn = 1;
  if (const char* refusal = reading_refusal(texts.blind)) {
    show_message(refusal);
    return;
  }
  if (player_spell_type() != type) {
    show_message(texts.not_for_class);
    return;
  }
  if (type == SPELL_TYPE_PRAYER && pack.count == 0) {
    show_message("But you are not carrying anything!");
    return;
  }
  int first;
  int last;
  // The same category given twice narrows the run to one kind of book.
  if (!pack_run(texts.book_category, texts.book_category, first, last)) {
    show_message(texts.no_books);
    return;
  }
  int slot;
  if (!choose_item(slot, texts.which_book, first, last, nullptr)) return;
  int entry;
  int chance;
  const int choice = choose_book_spell(texts.which_entry, slot, entry, chance);
  // A negative choice means no known entry in the book, and zero ends the command silently. Only a
  // positive one leads on to the use of entry and chance.
  if (choice < 0) show_message(texts.none_known);
  if (choice <= 0) return;

  turn.free_turn = 0;
  const spell_record& record = class_spell(entry);
  // Fails on draws below chance, so a chance of 30 fails on 1 to 29. A failed attempt still takes
  // the turn and is charged below.
  if (random_upto(100) < chance) {
    show_message(texts.failed);
  } else {
    // A direction question given up makes the turn free: nothing is paid.
    // An effect that finds no room (food on an occupied cell) costs no
    // time either, but the spell was cast and is paid for.
    if (!cast_spell_effect(type, entry)) return;
    // The first success with an entry earns four times its spell_exp, so a value of 5 gives 20.
    // The worked bit then stops it from being paid again.
    if (!spell_in_set(player.spells_worked, entry)) {
      player.record.experience = static_cast<int32_t>(int64_t{player.record.experience} + 4 * record.spell_exp);
      player.spells_worked |= uint32_t{1} << entry;
      check_experience();
    }
  }
  // Mana exactly equal to the cost is enough and drops to 0 without a faint.
  if (player.record.mana >= record.spell_mana) {
    player.record.mana = static_cast<int16_t>(player.record.mana - record.spell_mana);
  } else {
    faint_from_casting(texts, record);
  }
  draw_mana();
}

}  // namespace

void study_command() {
  turn.free_turn = 1;
  const uint8_t type = player_spell_type();
  if (player.condition.confusion_count > 0) {
    show_message("You are too confused.");
    return;
  }
  // Sight and light matter only for magic, which is learned from books in the pack; prayers come
  // without one.
  if (type == SPELL_TYPE_MAGIC) {
    if (player.condition.blind_count > 0) {
      show_message("You can't see to read your spell book!");
      return;
    }
    if (!player_cell_lit()) {
      show_message("You have no light to read by.");
      return;
    }
  }
  if (player.condition.new_spells == 0) {
    show_message_f("You can't learn any new %ss!", spell_word(type));
    return;
  }

  // One bit for each entry that may be learned now: the union of all magic books carried, or every
  // entry for prayers.
  uint32_t offered = 0;
  if (type == SPELL_TYPE_MAGIC) {
    for (int slot = 0; slot < pack.count; ++slot) {
      if (pack.inventory[slot].category == CAT_MAGIC_BOOK) offered |= pack.inventory[slot].flags;
    }
  } else {
    offered = ~uint32_t{0};
  }
  int candidates[SPELL_COUNT];
  int count = 0;
  for (int e = 0; e < SPELL_COUNT; ++e) {
    // Keeps entries that are on offer, not yet learned and within the player's level.
    if (spell_in_set(offered, e) && !spell_in_set(player.spells_learned, e) && class_spell(e).spell_level <= player.record.level) {
      candidates[count++] = e;
    }
  }
  int wanted = player.condition.new_spells;
  int shortfall = 0;
  // With 3 to learn and 1 candidate, wanted becomes 1 and shortfall 2. After that one is learned,
  // 1 - 1 + 2 leaves 2 for a later study. With no candidates, neither study routine asks or draws
  // anything.
  if (count < wanted) {
    show_message("You seem to be missing a book.");
    shortfall = wanted - count;
    wanted = count;
  }
  const int learned = type == SPELL_TYPE_MAGIC ? study_from_list(candidates, count, wanted)
                                               : study_prayers(candidates, count, wanted);
  // Giving up before learning anything is a cancelled command.
  if (learned > 0) turn.free_turn = 0;
  player.condition.new_spells = static_cast<uint8_t>(wanted - learned + shortfall);
  // The count has reached zero, so the study notice has to be redrawn.
  if (player.condition.new_spells == 0) player.condition.status |= STATUS_REDRAW_STUDY;
  // A player with no maximum mana yet has it worked out now that there may be something to cast.
  if (player.record.max_mana == 0) update_max_mana(type);
}

void browse_command() {
  turn.free_turn = 1;
  int first;
  int last;
  // Either kind of book may be chosen; whether the player's class can read it is checked
  // afterwards.
  if (!pack_run(CAT_PRAYER_BOOK, CAT_MAGIC_BOOK, first, last)) {
    show_message("You are not carrying any books.");
    return;
  }
  if (const char* refusal = reading_refusal("You can't see to read your spell book!")) {
    show_message(refusal);
    return;
  }
  int slot;
  if (!choose_item(slot, "Which Book?", first, last, nullptr)) return;
  const uint8_t type = player_spell_type();
  const uint8_t category = pack.inventory[slot].category;
  if (!(type == SPELL_TYPE_MAGIC && category == CAT_MAGIC_BOOK) &&
      !(type == SPELL_TYPE_PRAYER && category == CAT_PRAYER_BOOK)) {
    show_message("You do not understand the language.");
    return;
  }
  int entries[SPELL_COUNT];
  int first_entry;
  // Leaves out entries whose level marks them as never available to the class. Those not learned
  // yet are still listed.
  const int count = book_entries(
      pack.inventory[slot].flags, [](int e) { return class_spell(e).spell_level < SPELL_LEVEL_NEVER; }, entries,
      first_entry);
  save_screen();
  show_spell_list(entries, count, true, first_entry);
  // Holds the list on screen until a key is pressed. The turn stays free, as browsing never clears
  // the flag.
  wait_key(0);
  restore_screen();
}

void cast_command() { cast_from_book(SPELL_TYPE_MAGIC, magic_texts); }
void pray_command() { cast_from_book(SPELL_TYPE_PRAYER, prayer_texts); }
