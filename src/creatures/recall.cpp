/*
 * Turns what is remembered about one kind of creature into sentences on the screen and waits for a
 * key. recall_creature first fixes which remembered bits may be told, then calls the tell
 * functions in reading order; each of them builds its sentences from short phrases passed to say.
 * The phrases gather in recall.line, and recall_write prints a row whenever the line fills or a
 * newline comes. Line, length and row are shared through recall, so they must be reset before the
 * first phrase, and the final newline has to push out the last unfinished row.
 */
#include "creatures/recall.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "creatures/memory.h"
#include "data/creatures.h"
#include "data/monster_attacks.h"
#include "data/recall_words.h"
#include "frame/terminal.h"
#include "player/player.h"

namespace {

constexpr int MEMORY_CARRY_SHIFT = 26;     // the count of treasures seen dropped
constexpr uint32_t MEMORY_CARRY_COUNT = 0x1F;
constexpr uint32_t MOVE_HOW_MASK = 0x0000003F;  // the ways of moving, bits 0..5
constexpr int MOVE_RANDOM_SHIFT = 3;
constexpr int FIRST_ABILITY_BIT = 16;
constexpr std::size_t FIRST_SPELL_BIT = 4;
constexpr std::size_t FIRST_BREATH_BIT = 19;
constexpr int FIRST_WEAKNESS_BIT = 4;
constexpr int16_t NORMAL_SPEED = 11;
constexpr int DEEPEST_DEPTH_LEVEL = 50;
constexpr int FEET_PER_LEVEL = 50;
// Divided by the level plus 4 to give the kills that must be exceeded before armour is told: 76 at
// level 0, 8 at level 30.
constexpr int ARMOUR_KILLS = 304;
constexpr uint32_t CAST_COUNT_SHOWS_FREQUENCY = 5;
// One phrase holds at most 159 characters; say cuts off anything longer.
constexpr int TEXT_SIZE = 160;
// The last column put_text may write: a line is never longer than this.
constexpr int WIDEST_LINE = SCREEN_COLS - 1;

// Writes the first n characters of the line at the current row.
void write_line(int n) {
  // One byte more than the line, because the terminator goes after as many as RECALL_LINE_SIZE
  // characters.
  char text[RECALL_LINE_SIZE + 1];
  std::memcpy(text, recall.line, static_cast<std::size_t>(n));
  text[n] = '\0';
  prompt_text(text, recall.row, 0);
  ++recall.row;
}

// A full line is broken at its last blank, which is dropped; a line with no
// blank at all is cut at the screen's edge.
void break_full_line() {
  // The line is exactly full here, so the search starts at its last character. With the last blank
  // at index 70, characters 0 to 69 are printed and the text from 71 on starts the next line.
  int cut = RECALL_LINE_SIZE - 1;
  while (cut >= 0 && recall.line[cut] != ' ') --cut;
  const bool blank = cut >= 0;
  if (!blank) cut = WIDEST_LINE;
  write_line(cut);
  const int rest_start = blank ? cut + 1 : cut;
  const int rest = RECALL_LINE_SIZE - rest_start;
  // Source and destination can overlap, which memmove allows and memcpy does not.
  std::memmove(recall.line, recall.line + rest_start, static_cast<std::size_t>(rest));
  recall.length = static_cast<int16_t>(rest);
}

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a local buffer and appends the result to the current line. Phrases carry their own
// leading blank, since nothing is put between two calls.
void say(const char* format, ...) {
  char text[TEXT_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  recall_write(text);
}

const char* has_or_have(int count) { return count == 1 ? "has" : "have"; }

// The words of the set bits, from the first: "a", "a and b", "a, b and c",
// the first preceded by the opening.
template <std::size_t N>
bool join_words(uint32_t flags, std::size_t first_bit, const char* const (&words)[N], const char* opening) {
  // The words are counted beforehand so that the loop knows which is the last. With three bits
  // set, left is 2 at the opening, 1 at the comma and 0 at " and ".
  int left = 0;
  for (std::size_t i = 0; i < N; ++i) left += static_cast<int>((flags >> (first_bit + i)) & 1u);
  bool first = true;
  for (std::size_t i = 0; i < N; ++i) {
    if (!((flags >> (first_bit + i)) & 1u)) continue;
    --left;
    say("%s%s", first ? opening : (left > 0 ? ", " : " and "), words[i]);
    first = false;
  }
  // False when no bit was set and nothing was written, so the caller adds a full stop only to a
  // sentence that exists.
  return !first;
}

// In wizard mode the memory of the kind is made complete for as long as
// the recall lasts, and put back on every way out.
class full_knowledge {
 public:
  // The record is copied before the body overwrites it; saved_ and active_ are set in the order
  // the members are declared.
  explicit full_knowledge(int kind) : kind_(kind), saved_(recall.memory[kind]), active_(player.wizard_mode != 0) {
    if (!active_) return;
    const creature_record& c = creature_table[kind];
    monster_memory_record& m = recall.memory[kind];
    m.kills = MEMORY_COUNT_MAX;
    m.wake_count = MEMORY_TIMES_MAX;
    m.ignore_count = MEMORY_TIMES_MAX;
    // The largest number of drops the flags allow: 8, 4 and 2 for the dice and 1 for each chance.
    // CARRY_1D2 with CARRY_90 gives 3; all five give 16, which still fits the five-bit count.
    const uint32_t drops = 8u * ((c.move_flags & CARRY_4D2) != 0) + 4u * ((c.move_flags & CARRY_2D2) != 0) +
                           2u * ((c.move_flags & CARRY_1D2) != 0) + ((c.move_flags & CARRY_90) != 0) +
                           ((c.move_flags & CARRY_60) != 0);
    m.seen_moves = (c.move_flags & ~CARRY_AMOUNT_MASK) | (drops << MEMORY_CARRY_SHIFT);
    m.seen_defenses = c.defense_flags;
    // The low bits mean different things in the two words: how often the creature casts in
    // spell_flags, how many casts were seen in seen_spells. The first must be cleared before the
    // second goes in.
    m.seen_spells = (c.spell_flags & ~SPELL_FREQUENCY_MASK) | MEMORY_CAST_COUNT_MAX;
    for (int i = 0; i < CREATURE_ATTACK_SLOTS; ++i)
      if (c.attacks[i] != 0) m.attack_counts[i] = MEMORY_TIMES_MAX;
    // Slot 0 gets a count even if it holds no attack, so that tell_attacks can report that there
    // are no physical attacks instead of that nothing is known.
    if (c.move_flags & MOVE_ONLY_MAGIC) m.attack_counts[0] = MEMORY_TIMES_MAX;
  }
  ~full_knowledge() { restore(); }
  // A copy would restore the same record a second time, perhaps over newer memory.
  full_knowledge(const full_knowledge&) = delete;
  full_knowledge& operator=(const full_knowledge&) = delete;

  // Clearing active_ makes a second call harmless, so the destructor does nothing after an
  // explicit restore.
  void restore() {
    if (!active_) return;
    recall.memory[kind_] = saved_;
    active_ = false;
  }

 private:
  int kind_;
  monster_memory_record saved_;
  bool active_;
};

// Deaths are looked at first, because they change the wording for the kills; with neither, a
// single sentence says so.
void tell_history(const monster_memory_record& m) {
  if (m.deaths > 0) {
    say("%d of the contributors to your monster memory %s", m.deaths, has_or_have(m.deaths));
    say(" been killed by this creature, and ");
    if (m.kills == 0) {
      say("it is not ever known to have been defeated.");
    } else {
      say("at least %d of the beasts %s been exterminated.", m.kills, has_or_have(m.kills));
    }
  } else if (m.kills > 0) {
    say("At least %d of these creatures %s", m.kills, has_or_have(m.kills));
    say(" been killed by contributors to your monster memory.");
  } else {
    say("No known battles to the death are recalled.");
  }
}

// Continues the sentence about moving. Speed 10 is slowly, 9 very slowly and anything lower
// incredibly slowly; 12, 13 and above mirror this. Normal speed returns before the ", and", giving
// "erratically at normal speed".
void tell_speed(const creature_record& c, bool erratic) {
  if (c.speed_value == NORMAL_SPEED) {
    say(" at normal speed");
    return;
  }
  if (erratic) say(", and");
  if (c.speed_value < NORMAL_SPEED) {
    if (c.speed_value == NORMAL_SPEED - 2) say(" very");
    else if (c.speed_value < NORMAL_SPEED - 2) say(" incredibly");
    say(" slowly");
  } else {
    if (c.speed_value == NORMAL_SPEED + 2) say(" very");
    else if (c.speed_value > NORMAL_SPEED + 2) say(" unbelievably");
    say(" quickly");
  }
}

// Up to four facts share one sentence. told records whether it has been begun, which decides
// between a joining word and a new " It", and whether a full stop is due.
void tell_depth_and_moves(const creature_record& c, const monster_memory_record& m, uint32_t moves) {
  bool told = false;
  if (c.level == 0) {
    say(" It lives in the town");
    told = true;
  } else if (m.kills > 0) {
    // Level 12 reads as 600 feet; everything from level 50 down reads as 2500.
    say(" It is normally found at depths of %d feet", FEET_PER_LEVEL * std::min<int>(c.level, DEEPEST_DEPTH_LEVEL));
    told = true;
  }
  if (moves & MOVE_HOW_MASK) {
    say("%s", told ? ", and" : " It");
    told = true;
    say(" moves");
    const bool erratic = (moves & MOVE_RANDOM_MASK) != 0;
    // The random bits, shifted down to start at 0, index the word for how much. Zero never gets
    // here, since erratic would be false.
    if (erratic) say("%s erratically", recall_how_much_words[(moves & MOVE_RANDOM_MASK) >> MOVE_RANDOM_SHIFT]);
    tell_speed(c, erratic);
  }
  if (moves & MOVE_ONLY_ATTACK) {
    say("%s does not deign to chase intruders", told ? ", but" : " It");
    told = true;
  }
  if (moves & MOVE_ONLY_MAGIC) {
    say("%s always moves and attacks by using magic", told ? ", but" : " It");
    told = true;
  }
  if (told) say(".");
}

const char* ordinal_suffix(int n) {
  // The teens are taken out before the last digit is looked at: 12 gives "12th", but 22 gives
  // "22nd".
  if (n >= 10 && n <= 19) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

void tell_kill_worth(const creature_record& c) {
  say(" A kill of this");
  if (c.defense_flags & DEF_ANIMAL) say(" natural");
  if (c.defense_flags & DEF_EVIL) say(" evil");
  if (c.defense_flags & DEF_UNDEAD) say(" undead");
  // Keeps the divisor from being zero.
  const int32_t player_level = std::max<int32_t>(player.record.level, 1);
  const int32_t worth = static_cast<int32_t>(c.kill_exp) * c.level;
  const int32_t points = worth / player_level;
  // The remainder is taken to thousandths and rounded to hundredths in whole numbers. A worth of
  // 150 at player level 7 leaves 3: 3000 / 7 is 428, plus 5 is 433, so the text says 21.43.
  const int32_t hundredths = ((worth % player_level) * 1000 / player_level + 5) / 10;
  say(" creature is worth %ld.%02ld point%s", static_cast<long>(points), static_cast<long>(hundredths),
      points == 1 && hundredths == 0 ? "" : "s");
  const int level = player.record.level;
  say(" for a%s %d%s level character.", level == 8 || level == 11 || level == 18 ? "n" : "", level,
      ordinal_suffix(level));
}

// Breaths and spells share one sentence and one full stop. Spells have their own loop because they
// are joined with "or" and their opening depends on whether a breath came before.
void tell_magic(const creature_record& c, const monster_memory_record& m, uint32_t spells) {
  const bool breathes = join_words(spells, FIRST_BREATH_BIT, recall_breath_words, " It can breathe ");
  int left = 0;
  for (std::size_t i = 0; i < std::size(recall_spell_words); ++i) left += static_cast<int>((spells >> (FIRST_SPELL_BIT + i)) & 1u);
  bool first = true;
  for (std::size_t i = 0; i < std::size(recall_spell_words); ++i) {
    if (!((spells >> (FIRST_SPELL_BIT + i)) & 1u)) continue;
    --left;
    if (first) say("%s magical, casting spells which ", breathes ? ", and is also" : " It is");
    else say("%s", left > 0 ? ", " : " or ");
    say("%s", recall_spell_words[i]);
    first = false;
  }
  if (!breathes && first) return;
  // The count of casts seen is read from the record, as spells arrives without its low bits. The
  // frequency told is the creature's real one, once more than five casts were seen.
  if ((m.seen_spells & SPELL_FREQUENCY_MASK) > CAST_COUNT_SHOWS_FREQUENCY)
    say("; 1 time in %ld", static_cast<long>(c.spell_flags & SPELL_FREQUENCY_MASK));
  say(".");
}

void tell_armour(const creature_record& c, const monster_memory_record& m) {
  if (m.kills <= ARMOUR_KILLS / (c.level + 4)) return;
  say(" It has an armor rating of %d", c.armor_class);
  say(" and a%s life rating of %dd%d.", (c.defense_flags & DEF_MAX_HP) ? " maximized" : "", c.hit_dice[0],
      c.hit_dice[1]);
}

void tell_nature(uint16_t defenses) {
  const bool warm = (defenses & DEF_WARM_BLOODED) != 0;
  if (warm) say(" It is warm blooded");
  if (defenses & DEF_NO_SLEEP) say("%s cannot be charmed or slept", warm ? ", and" : " It");
  if (warm || (defenses & DEF_NO_SLEEP)) say(".");
}

// The limits run downwards and the first one exceeded wins, so 30 gives "takes quite a while to
// see"; 0 falls through to the last line.
const char* watchfulness(uint8_t sleep) {
  if (sleep > 200) return "prefers to ignore";
  if (sleep > 95) return "pays very little attention to";
  if (sleep > 75) return "pays little attention to";
  if (sleep > 45) return "tends to overlook";
  if (sleep > 25) return "takes quite a while to see";
  if (sleep > 10) return "takes a while to see";
  if (sleep > 5) return "is fairly observant of";
  if (sleep > 3) return "is observant of";
  if (sleep > 1) return "is very observant of";
  if (sleep == 1) return "is vigilant for";
  return "is ever vigilant for";
}

void tell_awareness(const creature_record& c, const monster_memory_record& m) {
  const int wakes = m.wake_count;
  // The square of the wakings must exceed the sleep value: for 40, six are too few (36) and seven
  // suffice (49). A creature with sleep value 0 needs one waking or ten kills.
  if (wakes * wakes > c.sleep_value || m.ignore_count == MEMORY_TIMES_MAX || (c.sleep_value == 0 && m.kills >= 10)) {
    say(" It %s", watchfulness(c.sleep_value));
    say(" intruders, which it may notice from %d feet.", 10 * c.notice_range);
  }
}

// The number told is the most drops remembered, while "sometimes" and "often" come from the
// creature's own flags. A single drop is "sometimes" only when CARRY_60 is its sole amount flag.
void tell_treasure(const creature_record& c, uint32_t moves) {
  if (!(moves & (CARRY_OBJECTS | CARRY_GOLD))) return;
  const uint32_t n = (moves >> MEMORY_CARRY_SHIFT) & MEMORY_CARRY_COUNT;
  const uint32_t chance = c.move_flags & CARRY_AMOUNT_MASK;
  say(" It may");
  if (n == 1) say("%s", chance == CARRY_60 ? " sometimes" : " often");
  if (n == 2 && chance == (CARRY_60 | CARRY_90)) say(" often");
  say(" carry");
  const char* word = " objects";
  if (n == 1) word = " an object";
  else if (n == 2) say(" one or two");
  else say(" up to %ld", static_cast<long>(n));
  if (moves & CARRY_OBJECTS) {
    say("%s", word);
    if (moves & CARRY_GOLD) say(" or treasure%s", n > 1 ? "s" : "");
    say(".");
  } else {
    say("%s", n == 1 ? " treasure." : " treasures.");
  }
}

bool has_dice(const monster_attack_record& a) { return a.dice_count != 0 && a.dice_sides != 0; }

void tell_attacks(const creature_record& c, const monster_memory_record& m) {
  int known = 0;
  // Counts the slots with any memory, including an empty slot 0, so known can be above zero while
  // no attack gets told.
  for (int i = 0; i < CREATURE_ATTACK_SLOTS; ++i) known += m.attack_counts[i] != 0;
  int told = 0;
  // The first empty slot ends the list, so attacks must fill the slots from the front.
  for (int i = 0; i < CREATURE_ATTACK_SLOTS && c.attacks[i] != 0; ++i) {
    if (m.attack_counts[i] == 0) continue;
    const monster_attack_record& a = monster_attack_table[c.attacks[i]];
    ++told;
    say("%s", told == 1 ? " It can " : (told == known ? ", and " : ", "));
    // A method or effect beyond the last known one is mapped to the undefined entry, which keeps
    // the index inside the word table.
    say("%s", recall_method_words[a.attack_method <= METHOD_LAST ? a.attack_method : METHOD_UNDEFINED]);
    // A plain blow without dice has nothing to add after its method.
    if (a.attack_effect == MELEE_ATTACK && !has_dice(a)) continue;
    say(" to %s", recall_effect_words[a.attack_effect <= MELEE_LAST_EFFECT ? a.attack_effect : MELEE_UNDEFINED]);
    // Damage is told after enough blows, sooner for high levels and weak dice. At level 6 with
    // 2d6, 10 times the count must exceed 960, so it takes 97 blows.
    if (has_dice(a) && (c.level + 4) * m.attack_counts[i] > 80 * a.dice_count * a.dice_sides) {
      say("%s", a.attack_effect == MELEE_LOSE_EXP ? " by" : " with damage");
      say(" %dd%d", a.dice_count, a.dice_sides);
    }
  }
  if (told > 0) say(".");
  else if (known > 0 && m.attack_counts[0] >= 10) say(" It has no physical attacks.");
  else say(" Nothing is known about its attack.");
}

}  // namespace

// Wakings and ignored turns alone do not count as knowledge here, though tell_awareness uses them.
bool anything_known(int kind) {
  if (player.wizard_mode) return true;
  const monster_memory_record& m = recall.memory[kind];
  if (m.seen_moves || m.seen_defenses || m.kills || m.seen_spells || m.deaths) return true;
  for (uint8_t count : m.attack_counts)
    if (count != 0) return true;
  return false;
}

// The length is below RECALL_LINE_SIZE before each character is stored, because a full line is
// broken at once. Text without a newline stays in the buffer for the next call.
void recall_write(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      write_line(recall.length);
      recall.length = 0;
      continue;
    }
    recall.line[recall.length++] = *p;
    if (recall.length == RECALL_LINE_SIZE) break_full_line();
  }
}

int recall_creature(int kind) {
  // Must come before the masks below are computed, or wizard mode would still tell only what was
  // really seen.
  full_knowledge knowledge(kind);
  const creature_record& c = creature_table[kind];
  const monster_memory_record& m = recall.memory[kind];
  // Remembered spells and defenses are limited to those the creature has. The moves are not masked
  // this way, because they also hold the count of drops, which is no creature flag.
  const uint32_t spells = m.seen_spells & c.spell_flags & ~SPELL_FREQUENCY_MASK;
  const uint32_t moves = m.seen_moves | (c.move_flags & WINS_GAME);
  const uint16_t defenses = static_cast<uint16_t>(m.seen_defenses & c.defense_flags);

  recall.row = 0;
  recall.length = 0;
  say("The %s:\n", c.name);
  tell_history(m);
  tell_depth_and_moves(c, m, moves);
  if (m.kills > 0) tell_kill_worth(c);
  tell_magic(c, m, spells);
  tell_armour(c, m);
  if (join_words(moves, FIRST_ABILITY_BIT, recall_ability_words, " It can ")) say(".");
  if (join_words(defenses, FIRST_WEAKNESS_BIT, recall_weakness_words, " It is susceptible to ")) say(".");
  tell_nature(defenses);
  tell_awareness(c, m);
  tell_treasure(c, moves);
  tell_attacks(c, m);
  if (c.move_flags & WINS_GAME) say(" Killing one of these wins the game!");
  // Prints the unfinished last line and moves the row on, so the pause prompt stands beneath the
  // text.
  say("\n");

  prompt_text("--pause--", recall.row, 0);
  // The true memory is put back before the wait for a key, not after it.
  knowledge.restore();
  return read_key();
}
