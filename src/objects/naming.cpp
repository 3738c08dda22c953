/*
 * Turns an item record into the text the player reads. base_name picks a pattern by category, in
 * which "&" holds the place of the article and "~" that of the plural ending. objdes then resolves
 * these marks and adds special name, dice, bonuses, armour, value and braces, in the order they
 * are read. The text grows in a name_draft and is cut to the caller's buffer only at the end. The
 * two describe functions at the end report on an inventory slot through messages.
 */
#include "objects/naming.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/object_kinds.h"
#include "frame/terminal.h"
#include "objects/flavors.h"
#include "objects/inventory.h"

namespace {

// Comfortably above the longest name, so that only the final copy into the
// caller's buffer ever has to cut.
constexpr std::size_t DRAFT_SIZE = 256;

// A name under construction; every write is bounded by the buffer.
struct name_draft {
  // Kept terminated at all times, with length equal to its strlen.
  char text[DRAFT_SIZE] = "";
  std::size_t length = 0;

  void append(const char* more) { appendf("%s", more); }

  // The implicit object counts as argument 1, so the format is argument 2 and its values start at
  // 3. Do not pass a pointer into this draft's own text, as source and target would overlap.
  void appendf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // A full draft drops further text silently.
    if (length + 1 >= DRAFT_SIZE) return;
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text + length, DRAFT_SIZE - length, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, not what fitted, so the real length is measured
    // again.
    if (written > 0) length = std::strlen(text);
  }

  bool starts_with(const char* prefix) const {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
  }

  // Replaces the first occurrence of from; false when there is none.
  bool replace_first(const char* from, const char* to) {
    char* at = std::strstr(text, from);
    if (at == nullptr) return false;
    // The tail is copied out before the text is cut. Replacing "~" by "s" in "& Potion~ of Speed"
    // cuts to "& Potion", then appends "s" and " of Speed".
    name_draft rest;
    rest.append(at + std::strlen(from));
    *at = '\0';
    // Must follow the cut, because append writes at length.
    length = static_cast<std::size_t>(at - text);
    append(to);
    append(rest.text);
    return true;
  }

  void drop_front(std::size_t count) {
    if (count > length) count = length;
    // The extra 1 moves the terminator along.
    std::memmove(text, text + count, length - count + 1);
    length -= count;
  }

  void drop_back() {
    if (length > 0) text[--length] = '\0';
  }
};

// Says how the item's special number is written, if at all; append_value acts on it.
enum class value_mode { none, light, bonus, charges, signed_bonus, stat };

// How the first step left the name: to be finished by the common rules, a
// phrase already complete, or an object that cannot be named.
enum class base_result { open, complete, error };

struct base_form {
  value_mode mode = value_mode::none;
  // The longest dice text, " (255d255)", needs 11 bytes with its terminator.
  char extra[24] = "";   // damage dice or launcher multiplier
};

// Zero counts as positive and prints as +0.
char sign_of(int value) { return value < 0 ? '-' : '+'; }
int size_of(int value) { return std::abs(value); }

// A flavor word of a group, or nullptr for a sub-kind past the group's end.
const char* flavor_word(int first, int count, int c) {
  // The limit keeps a large sub-kind from picking a word of the next group.
  return c < count ? flavors.names[first + c] : nullptr;
}

int launcher_multiplier(int16_t special) {
  switch (special) {
    case 1:
    case 2: return 2;
    case 3:
    case 5: return 3;
    case 4:
    case 6: return 4;
    default: return -1;
  }
}

void set_dice_text(base_form& form, const item_record& item) {
  std::snprintf(form.extra, sizeof form.extra, " (%dd%d)", item.damage_dice[0], item.damage_dice[1]);
}

// "& <Base>" and " of <kind>" when the kind is known; the flavored form
// "& <word> <Base>" otherwise.
base_result flavored(name_draft& name, bool known, const char* kind, const char* base, const char* word) {
  // A known kind needs no flavor word, so a missing one is an error only while the kind is
  // unknown.
  if (known) {
    name.appendf("& %s of %s", base, kind);
    return base_result::open;
  }
  if (word == nullptr) return base_result::error;
  name.appendf("& %s %s", word, base);
  return base_result::open;
}

// Step one of naming: the base form of the name by category.
base_result base_name(name_draft& name, base_form& form, const item_record& item) {
  const char* kind = kind_name(item.kind_index);
  // The masked sub-kind is the item's index within its flavor group.
  const int c = item.sub_kind & SUB_KIND_FLAVOR_MASK;
  const bool known = flavor_known(item) != 0;
  switch (item.category) {
    case CAT_SHOT:
    case CAT_BOLT:
    case CAT_ARROW:
      set_dice_text(form, item);
      name.append(kind);
      return base_result::open;
    case CAT_LIGHT:
      form.mode = value_mode::light;
      name.append(kind);
      return base_result::open;
    case CAT_LAUNCHER:
      // A special of 5, for example, gives " (x3)".
      std::snprintf(form.extra, sizeof form.extra, " (x%d)", launcher_multiplier(item.special));
      name.append(kind);
      return base_result::open;
    case CAT_HAFTED:
    case CAT_POLEARM:
    case CAT_SWORD:
      set_dice_text(form, item);
      form.mode = value_mode::stat;
      name.append(kind);
      return base_result::open;
    case CAT_DIGGER:
      set_dice_text(form, item);
      form.mode = value_mode::bonus;
      name.append(kind);
      return base_result::open;
    case CAT_AMULET:
      form.mode = value_mode::signed_bonus;
      return flavored(name, known, kind, "Amulet", flavor_word(FLAVOR_AMULET_FIRST, FLAVOR_AMULET_COUNT, c));
    case CAT_RING:
      form.mode = value_mode::signed_bonus;
      return flavored(name, known, kind, "Ring", flavor_word(FLAVOR_STONE_FIRST, FLAVOR_STONE_COUNT, c));
    case CAT_STAFF:
      form.mode = value_mode::charges;
      return flavored(name, known, kind, "Staff", flavor_word(FLAVOR_WOOD_FIRST, FLAVOR_WOOD_COUNT, c));
    case CAT_WAND:
      form.mode = value_mode::charges;
      return flavored(name, known, kind, "Wand", flavor_word(FLAVOR_METAL_FIRST, FLAVOR_METAL_COUNT, c));
    case CAT_SCROLL1:
    case CAT_SCROLL2:
      if (known) {
        name.appendf("& Scroll~ of %s", kind);
      } else if (c < SCROLL_TITLE_COUNT) {
        name.appendf("& Scroll~ titled \"%s\"", flavors.scroll_titles[c]);
      } else {
        return base_result::error;
      }
      return base_result::open;
    case CAT_POTION1:
    case CAT_POTION2:
      return flavored(name, known, kind, "Potion~", flavor_word(FLAVOR_POTION_FIRST, FLAVOR_POTION_COUNT, c));
    case CAT_FOOD:
      // Values 0-15 are mushrooms and 16-20 molds, both with hidden flavors; higher ones are
      // ordinary food named straight from the table.
      if (c <= 15) {
        return flavored(name, known, kind, "Mushroom~", flavor_word(FLAVOR_MUSHROOM_FIRST, FLAVOR_MUSHROOM_COUNT, c));
      }
      if (c <= 20) {
        if (known) {
          name.appendf("& Hairy Mold~ of %s", kind);
        } else {
          name.appendf("& Hairy %s Mold~", flavors.names[FLAVOR_MUSHROOM_FIRST + c]);
        }
        return base_result::open;
      }
      name.append(kind);
      return base_result::open;
    case CAT_MAGIC_BOOK:
      name.appendf("& Book~ of Magic Spells %s", kind);
      return base_result::open;
    case CAT_PRAYER_BOOK:
      name.appendf("& Holy Book~ of Prayers %s", kind);
      return base_result::open;
    case CAT_JUNK:
    case CAT_CHEST:
    case CAT_SPIKE:
    case CAT_BOOTS:
    case CAT_GLOVES:
    case CAT_CLOAK:
    case CAT_HELM:
    case CAT_SHIELD:
    case CAT_HARD_ARMOUR:
    case CAT_SOFT_ARMOUR:
    case CAT_FLASK:
    case CAT_RUBBLE:
    case CAT_OPEN_DOOR:
    case CAT_CLOSED_DOOR:
    case CAT_SECRET_DOOR:
      name.append(kind);
      return base_result::open;
    case CAT_GOLD:
    case CAT_HIDDEN_TRAP:
    case CAT_VISIBLE_TRAP:
    case CAT_UP_STAIR:
    case CAT_DOWN_STAIR:
      // These names already end in a period and are delivered as they are, without count, bonuses
      // or braces.
      name.appendf("%s.", kind);
      return base_result::complete;
    case CAT_STORE_DOOR:
      name.appendf("the entrance to the %s.", kind);
      return base_result::complete;
    default:
      // Catches the empty object too, as its category has no case above.
      return base_result::error;
  }
}

void apply_plural(name_draft& name, uint8_t count) {
  // Zero takes the plural as well, for "no more Potions".
  if (count != 1) {
    // Has to come before the plain "~", or "Torch~" would end up as "Torchs".
    name.replace_first("ch~", "ches");
    name.replace_first("~", "s");
  } else {
    name.replace_first("~", "");
  }
}

void append_bonuses(name_draft& name, const item_record& item) {
  if (!is_identified(item)) return;
  // With this bit both numbers show even when zero, as (+0,+0). Otherwise only one does, and
  // to_hit wins: +3 to hit and +5 to damage print as (+3).
  if ((item.ident & IDENT_SHOW_HITDAM) != 0) {
    name.appendf(" (%c%d,%c%d)", sign_of(item.to_hit), size_of(item.to_hit), sign_of(item.to_dam),
                 size_of(item.to_dam));
  } else if (item.to_hit != 0) {
    name.appendf(" (%c%d)", sign_of(item.to_hit), size_of(item.to_hit));
  } else if (item.to_dam != 0) {
    name.appendf(" (%c%d)", sign_of(item.to_dam), size_of(item.to_dam));
  }
}

void append_armour(name_draft& name, const item_record& item) {
  // Crowns have no base armour but still show the bracket.
  if (item.base_ac != 0 || item.category == CAT_HELM) {
    // The base value shows at once, the bonus only when identified: base 12 with +3 reads [12]
    // first and [12,+3] later.
    name.appendf(" [%d", item.base_ac);
    if (is_identified(item)) name.appendf(",%c%d", sign_of(item.to_ac), size_of(item.to_ac));
    name.append("]");
  } else if (item.to_ac != 0 && is_identified(item)) {
    name.appendf(" [%c%d]", sign_of(item.to_ac), size_of(item.to_ac));
  }
}

void append_value(name_draft& name, const item_record& item, value_mode mode) {
  // The item's own bits override the mode its category chose, and hiding wins over showing.
  if ((item.ident & IDENT_HIDE_SPECIAL) != 0) {
    mode = value_mode::none;
  } else if ((item.ident & IDENT_SHOW_SPECIAL) != 0) {
    mode = value_mode::bonus;
  }
  const int special = item.special;
  // Turns of light are shown before the identification test, so the player can read them on any
  // light.
  if (mode == value_mode::light) {
    name.appendf(" with %d turns of light", special);
    return;
  }
  if (!is_identified(item)) return;
  switch (mode) {
    case value_mode::bonus:
      // This mode prints a zero as (+0), while signed_bonus leaves it out.
      name.appendf(" (%c%d)", sign_of(special), size_of(special));
      break;
    case value_mode::charges:
      name.appendf(" (%d charges)", special);
      break;
    case value_mode::signed_bonus:
      if (special != 0) name.appendf(" (%c%d)", sign_of(special), size_of(special));
      break;
    case value_mode::stat:
      if (special == 0) break;
      // Strength is tested first, so an item with both flags mentions only STR.
      if ((item.flags & PROP_STR) != 0) {
        name.appendf(" (%c%d to STR)", sign_of(special), size_of(special));
      } else if ((item.flags & PROP_STEALTH) != 0) {
        name.appendf(" (%c%d to stealth)", sign_of(special), size_of(special));
      }
      break;
    case value_mode::none:
    case value_mode::light:
      break;
  }
}

// strchr also finds the terminator, so without the first test an empty name would count as
// starting with a vowel.
bool is_vowel(char letter) { return letter != '\0' && std::strchr("AEIOUaeiou", letter) != nullptr; }

// The count or article in front of the name; "no more" for a stack just
// used up.
void apply_article(name_draft& name, uint8_t count) {
  // Built in a second draft because rest points into the name being replaced.
  name_draft result;
  if (name.starts_with("&")) {
    const char* rest = name.text + 1;
    if (count >= 2) {
      // The rest begins with the space after "&", so "& Potions" with count 3 becomes "3 Potions".
      result.appendf("%d%s", count, rest);
    } else if (count == 0) {
      result.appendf("no more%s", rest);
    } else {
      // Index 2 is the first letter after "& ": "& Amulet" gives "an Amulet".
      const char first = name.length > 2 ? name.text[2] : '\0';
      result.appendf("%s%s", is_vowel(first) ? "an" : "a", rest);
    }
  } else if (count == 0) {
    // Five characters take the space after "some" along.
    if (name.starts_with("some")) name.drop_front(5);
    result.appendf("no more %s", name.text);
  } else {
    // A name without "&" already reads right for any count but zero.
    return;
  }
  name = result;
}

void append_braces(name_draft& name, const item_record& item) {
  // Each word brings its own trailing space, which separates it from the next word or the
  // inscription.
  name_draft group;
  if (flavor_tried(item) && !is_store_item(item)) group.append("tried ");
  if ((item.ident & IDENT_SENSED_MAGIC) != 0) group.append("magik ");
  if ((item.ident & IDENT_SENSED_EMPTY) != 0) group.append("empty ");
  if ((item.ident & IDENT_SENSED_CURSED) != 0) group.append("damned ");
  // The record keeps at most twelve characters, terminated or not.
  const std::size_t written = strnlen(item.inscription, INSCRIPTION_SIZE - 1);
  if (written > 0) {
    // The precision stops the copy at the measured length, so an unterminated inscription is not
    // read past its end.
    group.appendf("%.*s", static_cast<int>(written), item.inscription);
  } else {
    // With no inscription the last word's space is removed, giving "{magik empty}". An empty group
    // is left alone and prints no braces.
    group.drop_back();
  }
  if (group.length > 0) name.appendf(" {%s}", group.text);
}

// The caller's buffer must hold at least OBJDES_SIZE bytes; longer names are cut there.
void deliver(char* out, const char* text) { std::snprintf(out, OBJDES_SIZE, "%s", text); }

}  // namespace

void objdes(char* out, const item_record& item, int with_article) {
  // Tested first because kind_name gives "" for such a kind, and the name would be built around a
  // gap.
  if (item.kind_index >= OBJECT_KIND_COUNT) {
    deliver(out, OBJDES_ERROR_TEXT);
    return;
  }
  name_draft name;
  base_form form;
  switch (base_name(name, form, item)) {
    case base_result::error:
      deliver(out, OBJDES_ERROR_TEXT);
      return;
    case base_result::complete:
      deliver(out, name.text);
      return;
    case base_result::open:
      break;
  }
  apply_plural(name, item.count);
  // The short form stops after the plural: the bare name without article, special name, numbers or
  // period, ready to be set into a sentence.
  if (with_article == 0) {
    if (name.starts_with("some")) {
      name.drop_front(5);
    } else if (name.starts_with("&")) {
      name.drop_front(2);
    }
    deliver(out, name.text);
    return;
  }
  if (item.ego_index != 0 && is_identified(item)) {
    // A special name outside the list replaces the whole description with the error text.
    if (item.ego_index >= SPECIAL_NAME_COUNT) {
      deliver(out, OBJDES_ERROR_TEXT);
      return;
    }
    name.appendf(" %s", special_name(item.ego_index));
  }
  name.append(form.extra);
  append_bonuses(name, item);
  append_armour(name, item);
  append_value(name, item, form.mode);
  // Follows all the additions, which only append, so the "&" is still in front. The braces and the
  // period come after it.
  apply_article(name, item.count);
  append_braces(name, item);
  name.append(".");
  deliver(out, name.text);
}

void describe_charges(int slot) {
  if (slot < 0 || slot >= INVENTORY_SIZE) return;
  const item_record& item = pack.inventory[slot];
  // Stays silent when the item is not identified, so the number is not given away.
  if (is_identified(item)) show_message_f("You have %d charges remaining.", item.special);
}

void describe_remaining(int slot) {
  if (slot < 0 || slot >= INVENTORY_SIZE) return;
  item_record& item = pack.inventory[slot];
  const uint8_t count = item.count;
  // Lowers the count only for naming, to describe the stack as it will be once one item is gone: 3
  // reads as 2, and 1 as "no more". Zero stays zero.
  if (count > 0) item.count = static_cast<uint8_t>(count - 1);
  char name[OBJDES_SIZE];
  objdes(name, item, 1);
  // Puts the real count back; removing the item is left to the caller.
  item.count = count;
  show_message_f("You have %s", name);
}
