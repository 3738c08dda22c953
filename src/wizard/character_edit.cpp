/*
 * Runs a chain of questions in which each group returns false on ESC, and that stops the groups
 * after it. Each accepted answer is written straight into the global player, and hit points, mana,
 * gold and speed are redrawn as they change. The helpers in answers.h tell an escaped, an empty
 * and a typed answer apart, which matters wherever 0 is a legal value.
 */
#include "wizard/character_edit.h"

#include <cstdio>
#include <iterator>

#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "player/status.h"
#include "player/turn.h"
#include "wizard/answers.h"

namespace {

// The prompts used with this column are padded to 25 characters, so the field starts right behind
// them.
constexpr int STAT_FIELD_COL = 25;
constexpr int16_t FIELD_MAX = 32767;

constexpr const char* stat_prompts[] = {
    "(3 - 118) Strength     = ", "(3 - 118) Intelligence = ", "(3 - 118) Wisdom       = ",
    "(3 - 118) Dexterity    = ", "(3 - 118) Constitution = ", "(3 - 118) Charisma     = ",
};
static_assert(std::size(stat_prompts) == STAT_COUNT);

// A skill asked with its current value, read right after the prompt.
struct skill_question {
  const char* format;
  // A pointer to member lets one loop edit all these skills; it fits int16_t fields only.
  int16_t player_record_type::*field;
  int16_t low;
  int16_t high;
};

constexpr skill_question skill_questions[] = {
    {"Current=%d  (0-200) Searching = ", &player_record_type::search_skill, 0, 200},
    {"Current=%d  (-1-18) Stealth = ", &player_record_type::stealth, -1, 18},
    {"Current=%d  (0-200) Disarming = ", &player_record_type::disarm_skill, 0, 200},
    {"Current=%d  (0-100) Save = ", &player_record_type::save_skill, 0, 100},
    {"Current=%d  (0-200) Base to hit = ", &player_record_type::fight_skill, 0, 200},
    {"Current=%d  (0-200) Bows/Throwing = ", &player_record_type::shoot_skill, 0, 200},
};

bool edit_stats() {
  for (int s = 0; s < STAT_COUNT; ++s) {
    int64_t v;
    const answer_kind answer = ask_decimal(stat_prompts[s], STAT_FIELD_COL, 3, v);
    // Must come before any use of v, which is left unset on ESC.
    if (answer == answer_kind::escaped) return false;
    if (v < STAT_MIN_VALUE || v > STAT_MAX_VALUE) continue;
    player.stat_max[s] = static_cast<uint8_t>(v);
    (void)restore_stat(s);
  }
  return true;
}

bool edit_hit_points_and_mana() {
  int64_t v;
  answer_kind answer = ask_decimal("(1 - 32767) Hit points = ", STAT_FIELD_COL, 5, v);
  if (answer == answer_kind::escaped) return false;
  // An empty answer reads as 0 and so fails this test without a look at its kind.
  if (v >= 1 && v <= FIELD_MAX) {
    player.record.max_hp = static_cast<int16_t>(v);
    player.record.hp = static_cast<int16_t>(v);
    player.record.hp_fraction = 0;
    draw_max_hp();
    draw_hp();
  }
  answer = ask_decimal("(0 - 32767) Mana       = ", STAT_FIELD_COL, 5, v);
  if (answer == answer_kind::escaped) return false;
  // Here 0 is legal, so the kind must tell a typed 0 from an empty answer. Text that is no number
  // also arrives as 0 and sets the mana to 0.
  if (answer == answer_kind::number && v >= 0 && v <= FIELD_MAX) {
    player.record.max_mana = static_cast<int16_t>(v);
    player.record.mana = static_cast<int16_t>(v);
    player.record.mana_fraction = 0;
    draw_mana();
  }
  return true;
}

bool edit_gold() {
  char prompt[MESSAGE_TEXT_SIZE];
  std::snprintf(prompt, sizeof prompt, "Current=%ld  Gold = ", static_cast<long>(player.record.gold));
  int64_t v;
  // The prompt's length varies with the gold, hence column -1. Seven characters allow at most
  // 9999999.
  const answer_kind answer = ask_decimal(prompt, -1, 7, v);
  if (answer == answer_kind::escaped) return false;
  if (answer == answer_kind::number && v >= 0 && v <= INT32_MAX) {
    player.record.gold = static_cast<int32_t>(v);
    draw_gold();
  }
  return true;
}

bool edit_skills() {
  char prompt[MESSAGE_TEXT_SIZE];
  for (const skill_question& q : skill_questions) {
    int16_t& field = player.record.*q.field;
    std::snprintf(prompt, sizeof prompt, q.format, field);
    int64_t v;
    const answer_kind answer = ask_decimal(prompt, -1, 3, v);
    if (answer == answer_kind::escaped) return false;
    if (answer == answer_kind::number && v >= q.low && v <= q.high) field = static_cast<int16_t>(v);
  }
  // Asked outside the table because the weight is stored as uint16_t. The three-character field
  // caps it at 999.
  std::snprintf(prompt, sizeof prompt, "Current=%d  Weight = ", player.record.weight);
  int64_t v;
  const answer_kind answer = ask_decimal(prompt, -1, 3, v);
  if (answer == answer_kind::escaped) return false;
  if (answer == answer_kind::number && v >= 0 && v <= UINT16_MAX) player.record.weight = static_cast<uint16_t>(v);
  return true;
}

void edit_speed() {
  int key;
  // Repeats until ESC or another key. The sign is turned round, '+' passing -1, so '+', '+', '-'
  // makes a net shift of -1.
  while (ask_key("Alter speed? (+/-)", key)) {
    if (key == '+') {
      shift_speed(-1);
    } else if (key == '-') {
      shift_speed(1);
    } else {
      return;
    }
    draw_speed();
  }
}

}  // namespace

void edit_character() {
  if (edit_stats() && edit_hit_points_and_mana() && edit_gold() && edit_skills()) edit_speed();
}
