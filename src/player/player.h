// The one player character: its record, its condition (timed effects,
// status bits, intrinsic abilities), the six statistics and the few further
// globals that place it in the dungeon and remember its history.
#pragma once

#include <cstdint>

constexpr int PLAYER_NAME_SIZE = 27;      // 26 characters and the terminator
constexpr int HISTORY_LINES = 4;
constexpr int HISTORY_LINE_SIZE = 61;     // 60 characters and the terminator: the
                                          // longest background gives a 60-character line
constexpr int MAX_PLAYER_LEVEL = 40;
constexpr int SPELL_ORDER_SIZE = 32;
constexpr uint8_t SPELL_ORDER_EMPTY = 99;

// Indexes of the statistic arrays.
constexpr int STAT_STR = 0;
constexpr int STAT_INT = 1;
constexpr int STAT_WIS = 2;
constexpr int STAT_DEX = 3;
constexpr int STAT_CON = 4;
constexpr int STAT_CHR = 5;
constexpr int STAT_COUNT = 6;

// Statistic values: 3 to 18 ordinary, 19 to 117 are 18/01 to 18/99, 118 is
// 18/100.
constexpr uint8_t STAT_MIN_VALUE = 3;
constexpr uint8_t STAT_MAX_VALUE = 118;

// Bits of player.condition.status. Display bits are set by whatever changes
// the value and cleared by the turn loop once it has redrawn.
constexpr uint32_t STATUS_HUNGRY = 0x00000001;
constexpr uint32_t STATUS_WEAK = 0x00000002;
constexpr uint32_t STATUS_BLIND = 0x00000004;
constexpr uint32_t STATUS_CONFUSED = 0x00000008;
constexpr uint32_t STATUS_AFRAID = 0x00000010;
constexpr uint32_t STATUS_POISONED = 0x00000020;
constexpr uint32_t STATUS_HASTED = 0x00000040;
constexpr uint32_t STATUS_SLOWED = 0x00000080;
constexpr uint32_t STATUS_SEARCHING = 0x00000100;
constexpr uint32_t STATUS_RESTING = 0x00000200;
constexpr uint32_t STATUS_REDRAW_STUDY = 0x00000400;
constexpr uint32_t STATUS_INVULNERABLE = 0x00001000;
constexpr uint32_t STATUS_HERO = 0x00002000;
constexpr uint32_t STATUS_SUPER_HERO = 0x00004000;
constexpr uint32_t STATUS_BLESSED = 0x00008000;
constexpr uint32_t STATUS_DETECT_INVISIBLE = 0x00010000;
constexpr uint32_t STATUS_TIMED_INFRA = 0x00020000;
constexpr uint32_t STATUS_REDRAW_SPEED = 0x00040000;
constexpr uint32_t STATUS_CHECK_WEIGHT = 0x00080000;
constexpr uint32_t STATUS_SHOWS_PARALYSIS = 0x00100000;
constexpr uint32_t STATUS_REDRAW_REPEAT = 0x00200000;
constexpr uint32_t STATUS_REDRAW_AC = 0x00400000;
constexpr uint32_t STATUS_REDRAW_STAT = 0x01000000;  // shifted left by the statistic
constexpr uint32_t STATUS_REDRAW_HP = 0x40000000;
constexpr uint32_t STATUS_REDRAW_MANA = 0x80000000;

// The redraw bit of statistic s (0 to 5).
constexpr uint32_t status_redraw_stat_bit(int s) { return STATUS_REDRAW_STAT << s; }

// Bits of player.no_score_flags.
constexpr int16_t NO_SCORE_RESURRECTED = 0x0001;
constexpr int16_t NO_SCORE_WIZARD = 0x0002;
constexpr int16_t NO_SCORE_DUPLICATE = 0x0004;

struct player_record_type {
  char name[PLAYER_NAME_SIZE];
  uint8_t is_male;
  int32_t gold;
  int32_t max_experience;
  int32_t experience;
  uint16_t experience_fraction;   // in 1/65536
  uint16_t age;                   // years
  uint16_t height;                // inches
  uint16_t weight;                // pounds
  uint16_t level;                 // 1 to 40
  uint16_t max_depth;             // deepest dungeon level reached
  int16_t search_skill;
  int16_t search_frequency;       // lower searches more often
  int16_t fight_skill;
  int16_t shoot_skill;
  int16_t max_mana;
  int16_t max_hp;
  int16_t to_hit_bonus;
  int16_t to_damage_bonus;
  int16_t armour_class;
  int16_t to_ac_bonus;
  int16_t shown_to_hit;           // the shown values count only what is known
  int16_t shown_to_damage;
  int16_t shown_armour_class;
  int16_t shown_to_ac;
  int16_t disarm_skill;
  int16_t save_skill;
  int16_t social_class;           // 1 to 100
  int16_t stealth;
  uint8_t class_index;            // row of class_table
  uint8_t race_index;             // row of race_table
  uint8_t hit_die;                // race die + class adjustment
  uint8_t exp_factor;             // percent applied to experience_table
  int16_t mana;
  uint16_t mana_fraction;         // in 1/65536
  int16_t hp;                     // below 0 means dead
  uint16_t hp_fraction;           // in 1/65536
  char history[HISTORY_LINES][HISTORY_LINE_SIZE];
  bool operator==(const player_record_type&) const = default;
};

struct player_condition_type {
  uint32_t status;                // STATUS_ bits
  int16_t rest_count;             // negative: rest until healed, counts up to 0
  int16_t blind_count;
  int16_t paralysis_count;
  int16_t confusion_count;
  int16_t food;
  int16_t digestion_rate;
  int16_t reserved_count;         // kept and saved, read by no rule
  int16_t speed_adjust;           // 0 normal, negative faster, positive slower
  int16_t haste_count;
  int16_t slow_count;
  int16_t fear_count;
  int16_t poison_count;
  int16_t hallucination_count;
  int16_t protect_evil_count;
  int16_t invulnerable_count;
  int16_t hero_count;
  int16_t super_hero_count;
  int16_t blessed_count;
  int16_t heat_resist_count;
  int16_t cold_resist_count;
  int16_t detect_invisible_count;
  int16_t recall_count;           // 0 = no recall pending
  int16_t infravision;            // range in cells
  int16_t infravision_count;
  uint8_t see_invisible;
  uint8_t random_teleport;
  uint8_t free_action;
  uint8_t slow_digestion;
  uint8_t aggravates;
  uint8_t resist_fire;
  uint8_t resist_cold;
  uint8_t resist_acid;
  uint8_t resist_lightning;
  uint8_t regenerates;
  uint8_t feather_fall;
  // Constitution comes before dexterity here, unlike the statistic arrays.
  uint8_t sustain_str;
  uint8_t sustain_int;
  uint8_t sustain_wis;
  uint8_t sustain_con;
  uint8_t sustain_dex;
  uint8_t sustain_chr;
  uint8_t confusing_touch;        // the next melee hit confuses
  uint8_t new_spells;             // spells or prayers that may be learned now
  bool operator==(const player_condition_type&) const = default;
};

// The character: records, statistics, position and spells.
struct player_state {
  player_record_type record{};
  player_condition_type condition{};
  uint8_t stat_max[STAT_COUNT] = {};  // highest value reached
  uint8_t stat_cur[STAT_COUNT] = {};  // natural value, lowered by draining
  int16_t stat_mod[STAT_COUNT] = {};  // equipment and effect modifiers, in steps
  uint8_t stat_use[STAT_COUNT] = {};  // the value every rule reads
  int16_t row = 0;
  int16_t col = 0;
  int16_t dungeon_level = 0;                  // 0 is the town; 50 feet a level
  int16_t hp_table[MAX_PLAYER_LEVEL] = {};    // cumulative hit points rolled per level
  uint8_t spell_order[SPELL_ORDER_SIZE] = {}; // spells in the order learned
  uint32_t spells_learned = 0;
  uint32_t spells_worked = 0;  // cast successfully at least once
  uint32_t spells_forgotten = 0;
  int16_t no_score_flags = 0;  // NO_SCORE_ bits
  int16_t wizard_mode = 0;
  bool operator==(const player_state&) const = default;
};
inline player_state player;

struct race_record;
struct class_record;
struct class_level_record;
// The character's rows of the race, class and class-level tables. Indexes
// read from a save file may be anything: one out of range reads the first
// row rather than past the table.
const race_record& player_race();
const class_record& player_class();
const class_level_record& player_class_levels();
