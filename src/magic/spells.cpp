/*
 * Works out which entries the player can cast, at what risk, and how many more may be learned,
 * from the class table, the level and the spell statistic. The learned and forgotten sets in
 * player are bit masks, one bit for an entry, while spell_order keeps the order of learning. After
 * a change of level or statistic, update_learnable_spells has to run before update_max_mana, since
 * the mana pool is emptied while nothing is learned. For casting, choose_book_spell filters a book
 * through book_entries and hands the rest to choose_spell, which shows the list on request and
 * gives back the failure chance.
 */
#include "magic/spells.h"

#include <bit>
#include <cstdio>

#include "data/classes.h"
#include "frame/terminal.h"
#include "objects/inventory.h"
#include "player/player.h"
#include "player/stats.h"

namespace {

constexpr int LIST_COLUMN_NOTES = 22;
constexpr int LIST_COLUMN_PLAIN = 31;
constexpr int LINE_SIZE = 96;
constexpr int16_t FAIL_LOWEST = 5;
constexpr int16_t FAIL_HIGHEST = 95;

bool valid_entry(int entry) { return entry >= 0 && entry < SPELL_COUNT; }
// The entry must be checked beforehand; forget_entry and remember_entry get theirs after a
// spell_in_set test, which keeps the shift below 32.
uint32_t entry_bit(int entry) { return uint32_t{1} << entry; }


// Any kind but prayer, SPELL_TYPE_NONE included, is measured by STAT_INT.
int spell_stat(uint8_t type) { return type == SPELL_TYPE_PRAYER ? STAT_WIS : STAT_INT; }

// Character levels since the class could first learn, that one included.
int32_t spell_levels() { return int32_t{player.record.level} - player_class().first_spell_level + 1; }

bool level_allows(int entry) { return class_spell(entry).spell_level <= player.record.level; }

// Moves the bit from one set to the other and leaves spell_order alone, so remember_spells can
// later find the entry in its old place.
void forget_entry(uint8_t type, int entry) {
  player.spells_learned &= ~entry_bit(entry);
  player.spells_forgotten |= entry_bit(entry);
  show_message_f("You have forgotten the %s of %s.", spell_word(type), spell_name(type, entry));
}

void remember_entry(uint8_t type, int entry) {
  player.spells_forgotten &= ~entry_bit(entry);
  player.spells_learned |= entry_bit(entry);
  show_message_f("You have remembered the %s of %s.", spell_word(type), spell_name(type, entry));
}

// How many entries the level and spell statistic allow to be known.
int32_t allowed_spells(uint8_t type) {
  // Below the class's first level this is zero or negative: first level 5 at character level 3
  // gives -1. At level 9 it is 5, so an adjustment of 4 allows 5 * 3 / 2 = 7 entries, 6 allows 10
  // and 7 allows 12, fractions dropped.
  const int32_t levels = spell_levels();
  switch (spell_stat_adjust(spell_stat(type))) {
    case 0: return 0;
    case 1: case 2: case 3: return levels;
    case 4: case 5: return levels * 3 / 2;
    case 6: return levels * 2;
    default: return levels * 5 / 2;
  }
}

// Remembers forgotten entries in the order they were first learned, while
// more may be known. An entry the level no longer reaches keeps its place
// in the count, so the window of slots grows past it.
int32_t remember_spells(uint8_t type, int32_t n, int32_t allowed) {
  int32_t limit = allowed;
  for (int slot = 0; player.spells_forgotten != 0 && n > 0 && slot < limit && slot < SPELL_ORDER_SIZE; ++slot) {
    const int entry = player.spell_order[slot];
    // Empty slots and entries still known are passed over but do use up a slot of the window.
    if (!spell_in_set(player.spells_forgotten, entry)) continue;
    if (!level_allows(entry)) {
      // With allowed 3 and one unreachable entry among the first slots, slot 3 is looked at too.
      ++limit;
      continue;
    }
    remember_entry(type, entry);
    --n;
  }
  return n;
}

// Forgets the most recently learned entries until no more are known than
// allowed.
void forget_latest_spells(uint8_t type, int32_t n) {
  // n comes in as minus the surplus, so -2 forgets two entries, and walking down from the last
  // slot takes the newest first.
  for (int slot = SPELL_ORDER_SIZE - 1; slot >= 0 && n < 0 && player.spells_learned != 0; --slot) {
    const int entry = player.spell_order[slot];
    if (!spell_in_set(player.spells_learned, entry)) continue;
    forget_entry(type, entry);
    ++n;
  }
}

int32_t open_spell_count() {
  int32_t open = 0;
  for (int e = 0; e < SPELL_COUNT; ++e) {
    // Forgotten entries count here too, since they are not in the learned set.
    if (!spell_in_set(player.spells_learned, e) && level_allows(e)) ++open;
  }
  return open;
}

bool list_has(const int* entries, int count, int entry) {
  for (int i = 0; i < count; ++i) {
    if (entries[i] == entry) return true;
  }
  return false;
}

}  // namespace

const spell_record& class_spell(int entry) {
  const int c = player.record.class_index;
  // class_index counts from 1, hence the row c - 1 below.
  if (!valid_entry(entry) || c < 1 || c > SPELL_CLASS_COUNT) return spell_never;
  return spell_table[c - 1][entry];
}

uint8_t player_spell_type() { return player_class().spell_type; }

const char* spell_name(uint8_t type, int entry) {
  if (!valid_entry(entry)) return "";
  // Both kinds share one name table, with the prayers starting at PRAYER_NAME_FIRST.
  return spell_names[type == SPELL_TYPE_PRAYER ? PRAYER_NAME_FIRST + entry : entry];
}

const char* spell_word(uint8_t type) { return type == SPELL_TYPE_PRAYER ? "prayer" : "spell"; }

int16_t spell_fail_chance(int entry) {
  const spell_record& r = class_spell(entry);
  // A base of 50 for a level 5 spell, at character level 10 with an adjustment of 3, gives 50 - 15
  // - 6 = 29. Being 2 mana short then adds 10, for 39. An adjustment of 0 raises the chance by 3.
  int32_t chance = int32_t{r.spell_fail} - 3 * (int32_t{player.record.level} - r.spell_level) -
                   3 * (spell_stat_adjust(spell_stat(player_spell_type())) - 1);
  if (player.record.mana < r.spell_mana) chance += 5 * (int32_t{r.spell_mana} - player.record.mana);
  if (chance < FAIL_LOWEST) chance = FAIL_LOWEST;
  if (chance > FAIL_HIGHEST) chance = FAIL_HIGHEST;
  return static_cast<int16_t>(chance);
}

void show_spell_list(const int* entries, int count, bool with_notes, int first_entry) {
  const int column = with_notes ? LIST_COLUMN_NOTES : LIST_COLUMN_PLAIN;
  for (int row = 1; row < SCREEN_ROWS; ++row) clear_line_from(row, column);
  put_text("Name", 1, column + 5);
  put_text("Lv Mana Fail", 1, column + 35);
  const uint8_t type = player_spell_type();
  // Row 1 holds the headings, so 22 entries fill rows 2 to 23.
  const int shown = count < SPELL_LIST_LINES ? count : SPELL_LIST_LINES;
  for (int i = 0; i < shown; ++i) {
    const int entry = entries[i];
    const char* note = "";
    if (with_notes) {
      // Forgotten has to be tested first: such an entry is missing from the learned set as well
      // and would otherwise read as unknown.
      if (spell_in_set(player.spells_forgotten, entry)) {
        note = " forgotten";
      } else if (!spell_in_set(player.spells_learned, entry)) {
        note = " unknown";
      } else if (!spell_in_set(player.spells_worked, entry)) {
        note = " untried";
      }
    }
    // With first_entry 4, entry 6 is 'c' even when entry 5 is not listed.
    const char letter = static_cast<char>('a' + (first_entry == -1 ? i : entry - first_entry));
    const spell_record& r = class_spell(entry);
    char line[LINE_SIZE];
    std::snprintf(line, sizeof line, "  %c) %-30s%2d %4d %3d%%%s", letter, spell_name(type, entry), r.spell_level,
                  r.spell_mana, spell_fail_chance(entry), note);
    put_text(line, i + 2, column);
  }
}

// entry and chance are written only once a choice stands; an empty list or giving up leaves them
// as they were. The entries must be in ascending order, because the prompt takes its letter range
// from the first and the last.
bool choose_spell(const int* entries, int count, int& entry, int& chance, const char* prompt, int first_entry) {
  if (count < 1) return false;
  const uint8_t type = player_spell_type();
  char line[LINE_SIZE];
  std::snprintf(line, sizeof line, "(Spells %c-%c, *=List, <ESCAPE>=exit) %s",
                static_cast<char>('a' + entries[0] - first_entry),
                static_cast<char>('a' + entries[count - 1] - first_entry), prompt);
  bool chosen = false;
  bool list_shown = false;
  int key;
  while (!chosen && ask_key(line, key)) {
    const bool upper = key >= 'A' && key <= 'Z';
    if (upper || (key >= 'a' && key <= 'z')) {
      const int wanted = first_entry + key - (upper ? 'A' : 'a');
      // The letter may fall in a gap of the list or outside it, so the range in the prompt alone
      // does not make it valid.
      if (!list_has(entries, count, wanted)) {
        show_message_f("You don't know that %s.", spell_word(type));
      } else if (upper) {
        char question[LINE_SIZE];
        std::snprintf(question, sizeof question, "Cast %s (%d mana, %d%% fail)?", spell_name(type, wanted),
                      class_spell(wanted).spell_mana, spell_fail_chance(wanted));
        // A refusal leaves chosen false, and the loop asks for a letter again.
        chosen = ask_yes_no(question);
      } else {
        chosen = true;
      }
      if (chosen) entry = wanted;
    } else if (key == '*') {
      // Saving happens on the first '*' alone, which pairs with the single restore after the loop.
      if (!list_shown) {
        list_shown = true;
        save_screen();
        show_spell_list(entries, count, false, first_entry);
      }
    } else {
      bell();
    }
  }
  if (list_shown) restore_screen();
  erase_line(0);
  if (chosen) chance = spell_fail_chance(entry);
  return chosen;
}

// Spell order slots hold 99 when empty, so every entry read from a set is
// checked before it becomes a shift.
bool spell_in_set(uint32_t set, int entry) { return valid_entry(entry) && (set & entry_bit(entry)) != 0; }

int book_entries(uint32_t book, bool (*keep)(int entry), int (&entries)[SPELL_COUNT], int& first_entry) {
  int count = 0;
  first_entry = -1;
  for (int e = 0; e < SPELL_COUNT; ++e) {
    if (!spell_in_set(book, e)) continue;
    // Noted before keep is asked, so a spell's letter stays the same whichever entries of the book
    // are left out.
    if (first_entry == -1) first_entry = e;
    if (keep(e)) entries[count++] = e;
  }
  return count;
}

int choose_book_spell(const char* prompt, int book_slot, int& entry, int& chance) {
  int entries[SPELL_COUNT];
  int first_entry;
  // A book's flags are its set of entries.
  const int count = book_entries(
      pack.inventory[book_slot].flags, [](int e) { return spell_in_set(player.spells_learned, e) && level_allows(e); }, entries,
      first_entry);
  if (count == 0) return -1;
  if (!choose_spell(entries, count, entry, chance, prompt, first_entry)) return 0;
  // With enough mana no confirmation is asked. Declining below returns 0 although entry and chance
  // have been filled in by then.
  if (player.record.mana >= class_spell(entry).spell_mana) return 1;
  const bool prayer = player_spell_type() == SPELL_TYPE_PRAYER;
  return ask_yes_no(prayer ? "The gods may think you presumptuous for this! Confirm?"
                           : "You summon your limited strength to cast this one! Confirm?")
             ? 1
             : 0;
}

void update_learnable_spells(uint8_t type) {
  // From the top, entries above the level are lost until the highest
  // known one the level still reaches.
  for (int e = SPELL_COUNT - 1; e >= 0; --e) {
    if (!spell_in_set(player.spells_learned, e)) continue;
    if (level_allows(e)) break;
    forget_entry(type, e);
  }
  const int32_t allowed = allowed_spells(type);
  // Counted after the loop above, so entries just lost make room for others.
  int32_t n = allowed - std::popcount(player.spells_learned);
  if (n > 0) {
    n = remember_spells(type, n, allowed);
    if (n > 0) {
      // No more can be offered than there are unlearned entries within the level: 4 free places
      // with 2 such entries give 2.
      const int32_t open = open_spell_count();
      if (n > open) n = open;
    }
  } else if (n < 0) {
    forget_latest_spells(type, n);
    n = 0;
  }
  if (n != player.condition.new_spells) {
    // Announced when the count leaves zero, not at each further rise.
    if (n > 0 && player.condition.new_spells == 0) show_message_f("You can learn some new %ss now.", spell_word(type));
    player.condition.new_spells = static_cast<uint8_t>(n);
    player.condition.status |= STATUS_REDRAW_STUDY;
  }
}

void update_max_mana(uint8_t type) {
  if (player.spells_learned == 0) {
    if (player.record.max_mana != 0) {
      player.record.max_mana = 0;
      player.record.mana = 0;
      player.condition.status |= STATUS_REDRAW_MANA;
    }
    return;
  }
  const int32_t levels = spell_levels();
  int32_t m;
  switch (spell_stat_adjust(spell_stat(type))) {
    case 0: m = 0; break;
    case 1: case 2: m = levels; break;
    case 3: m = levels * 3 / 2; break;
    case 4: m = levels * 2; break;
    case 5: m = levels * 5 / 2; break;
    case 6: m = levels * 3; break;
    default: m = levels * 4; break;
  }
  // A pool that is not empty gets one point more: 5 levels at adjustment 3 give 7, then 8.
  if (m > 0) ++m;
  // Levels below the class's first spell level would make the pool negative.
  if (m < 0) m = 0;
  if (m == player.record.max_mana) return;
  if (player.record.max_mana != 0) {
    // Keep how full the pool is, in 16.16 fixed point.
    const int64_t v = (int64_t{player.record.mana} * 65536 + player.record.mana_fraction) / player.record.max_mana;
    // For 5 mana of 10, v is 32768; a new size of 16 makes scaled 524288, which is 8 whole points
    // and fraction 0.
    const int64_t scaled = v * m;
    int64_t mana = scaled >> 16;
    if (mana > INT16_MAX) mana = INT16_MAX;
    if (mana < INT16_MIN) mana = INT16_MIN;
    player.record.mana = static_cast<int16_t>(mana);
    player.record.mana_fraction = static_cast<uint16_t>(scaled & 0xFFFF);
  } else {
    // An old pool of zero has no ratio to keep and cannot be divided by, so the new one starts
    // full.
    player.record.mana = static_cast<int16_t>(m);
    player.record.mana_fraction = 0;
  }
  player.record.max_mana = static_cast<int16_t>(m);
  player.condition.status |= STATUS_REDRAW_MANA;
}

void learn_first_spells() {
  // The message about new spells thus comes after the blanking for magic and before it for
  // prayers.
  switch (player_spell_type()) {
    case SPELL_TYPE_MAGIC:
      blank_screen();
      update_learnable_spells(SPELL_TYPE_MAGIC);
      update_max_mana(SPELL_TYPE_MAGIC);
      break;
    case SPELL_TYPE_PRAYER:
      update_learnable_spells(SPELL_TYPE_PRAYER);
      blank_screen();
      update_max_mana(SPELL_TYPE_PRAYER);
      break;
    default:
      break;
  }
}
