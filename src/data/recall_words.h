// The words the recall text of a creature is made of: what its attacks do
// and how they land, how erratically it moves, what it can do, which spells
// and breaths it has, and what hurts it.
#pragma once

#include <iterator>

// clang-format off
// By attack_effect code.
inline constexpr const char* recall_effect_words[] = {
    "do something undefined", "attack", "weaken", "confuse", "terrify", "shoot flames", "shoot acid",
    "freeze", "shoot lightning", "corrode", "blind", "paralyse", "steal money", "steal things", "poison",
    "reduce dexterity", "reduce constitution", "drain intelligence", "drain wisdom", "lower experience",
    "call for help", "disenchant", "eat your food", "absorb light", "absorb charges",
};
// clang-format on
static_assert(std::size(recall_effect_words) == 25);

// clang-format off
// By attack_method code.
inline constexpr const char* recall_method_words[] = {
    "make an undefined advance", "hit", "bite", "claw", "sting", "touch", "kick", "gaze", "breathe", "spit",
    "wail", "embrace", "crawl on you", "release spores", "beg", "slime you", "crush", "trample", "drool",
    "insult",
};
// clang-format on
static_assert(std::size(recall_method_words) == 20);

// By the three random-movement bits read as a number.
inline constexpr const char* recall_how_much_words[] = {
    " not at all", " a bit", "", " quite", " very", " most", " highly", " extremely",
};
static_assert(std::size(recall_how_much_words) == 8);

// clang-format off
// By move_flags bits 16..21.
inline constexpr const char* recall_ability_words[] = {
    "move invisibly", "open doors", "pass through walls", "kill weaker creatures", "pick up objects",
    "breed explosively",
};
// clang-format on
static_assert(std::size(recall_ability_words) == 6);

// clang-format off
// By spell_flags bits 4..16.
inline constexpr const char* recall_spell_words[] = {
    "teleport short distances", "teleport long distances", "teleport its prey", "cause light wounds",
    "cause serious wounds", "paralyse its prey", "induce blindness", "confuse", "terrify", "summon a monster",
    "summon the undead", "slow its prey", "drain mana",
};
// clang-format on
static_assert(std::size(recall_spell_words) == 13);

// By spell_flags bits 19..23.
inline constexpr const char* recall_breath_words[] = {"lightning", "poison gases", "acid", "frost", "fire"};
static_assert(std::size(recall_breath_words) == 5);

// By defense_flags bits 4..9.
inline constexpr const char* recall_weakness_words[] = {
    "frost", "fire", "poison", "acid", "bright light", "rock remover",
};
static_assert(std::size(recall_weakness_words) == 6);
