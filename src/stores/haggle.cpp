/*
 * Runs the bargaining over one item until a price is agreed, the player gives up or the owner
 * throws the player out. Buying and selling are mirror loops: receive_offer takes a figure that
 * may not go back on the last one, and owner_step moves the owner's figure towards it, with the
 * final price as the stop. stores.last_increment carries the step that Return repeats between
 * prompts, and insults are counted in the store's record, so they outlast a single haggle.
 */
#include "stores/haggle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "data/store_remarks.h"
#include "frame/game.h"
#include "frame/terminal.h"
#include "player/player.h"
#include "player/stats.h"
#include "stores/item_worth.h"
#include "stores/stock.h"
#include "stores/store_screen.h"
#include "world/random.h"

namespace {

constexpr int OFFER_FIELD = 40;
constexpr int32_t CLOSED_TURNS = 2500;
constexpr int LAST_OFFER_COLUMN = 39;
constexpr int32_t OFFER_MAX = INT32_MAX;

template <std::size_t N>
const char* pick(const char* const (&table)[N]) {
  return table[random_upto(static_cast<int16_t>(N)) - 1];
}

void show_remark(const char* remark, int32_t a1, int32_t a2) {
  char text[MESSAGE_TEXT_SIZE];
  fill_remark(text, remark, a1, a2);
  show_message(text);
}

// A step kept for the next Return, held to the 16 bits it is kept in.
int16_t as_step(int64_t step) { return static_cast<int16_t>(std::clamp<int64_t>(step, -INT16_MAX, INT16_MAX)); }

// Reads a decimal number at p; false when there are no digits or the value
// is beyond 32 bits.
bool read_number(const char*& p, int64_t& value) {
  value = 0;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + (*p - '0');
    // Tested after each digit, so a long run of digits is refused while the value still fits
    // easily in 64 bits.
    if (value > OFFER_MAX) return false;
    ++p;
  }
  return true;
}

// What a typed offer means.
struct typed_offer {
  bool increment = false;
  int64_t value = 0;   // the step, or the new offer; 0 asks again
};

// "+25" gives a step of 25 and "120" a new offer; an empty line repeats the last step once an
// offer stands. Stray characters, as in "12x", give a value of 0, as does an empty line before the
// first offer, and read_offer then asks again.
typed_offer parse_offer(const char* text, int offers_made) {
  typed_offer t;
  const char* p = text;
  while (*p == ' ') ++p;
  if (*p == '+' || *p == '-') {
    const bool negative = *p == '-';
    ++p;
    t.increment = true;
    int64_t n = 0;
    if (!read_number(p, n) || *p != '\0') return {true, 0};
    t.value = negative ? -n : n;
    // Only the remembered step is held to 16 bits: "+40000" moves this offer by 40000, but Return
    // afterwards adds 32767.
    if (offers_made > 0) stores.last_increment = as_step(t.value);
    return t;
  }
  if (*p == '\0' && offers_made > 0) return {true, stores.last_increment};
  int64_t n = 0;
  if (!read_number(p, n) || *p != '\0') return {false, 0};
  t.value = n;
  return t;
}

// The player's next offer; false on ESC.
bool read_offer(const char* prompt, int32_t& offer, int offers_made) {
  // Drops a step left from an earlier haggle. A caller that presets a step passes an offers_made
  // of 1 to keep it.
  if (offers_made == 0) stores.last_increment = 0;
  for (;;) {
    char shown[MESSAGE_TEXT_SIZE];
    std::snprintf(shown, sizeof shown, "%s", prompt);
    if (offers_made > 0 && stores.last_increment != 0)
      std::snprintf(shown + std::strlen(shown), sizeof shown - std::strlen(shown), "[%c%d] ",
                    stores.last_increment < 0 ? '-' : '+', std::abs(int{stores.last_increment}));
    prompt_text(shown, 0, 0);
    char text[OFFER_FIELD + 1] = {};
    if (!read_text_field(text, 0, static_cast<int>(std::strlen(shown)), OFFER_FIELD)) {
      erase_line(0);
      return false;
    }
    typed_offer t = parse_offer(text, offers_made);
    if (t.increment && offers_made == 0) {
      show_message("You haven't even made your first offer yet!");
      t.value = 0;
    }
    if (t.value == 0) continue;
    // A step may take the offer to nothing or below: the owner answers that
    // like any other offer that goes the wrong way.
    const int64_t result = t.increment ? int64_t{offer} + t.value : t.value;
    if (result < INT32_MIN || result > OFFER_MAX) continue;
    offer = static_cast<int32_t>(result);
    return true;
  }
}

bool insult_or_scold(int store) {
  if (add_insult(store)) return true;
  show_message(pick(rebuke_comments));
  return false;
}

// The player's offer, never going back on the last one; HAGGLE_DEAL when
// one was made.
int receive_offer(int store, const char* prompt, int32_t& offer, int32_t last_offer, int offers_made, int direction) {
  for (;;) {
    if (!read_offer(prompt, offer, offers_made)) return HAGGLE_GAVE_UP;
    // The direction is 1 when buying, where offers may not fall, and -1 when selling, where they
    // may not rise: asking 120 after 100 gives -120 >= -100, which is false. Repeating the last
    // figure is allowed.
    if (int64_t{offer} * direction >= int64_t{last_offer} * direction) return HAGGLE_DEAL;
    if (insult_or_scold(store)) return HAGGLE_THROWN_OUT;
    // Put back so that a step typed next counts from the last accepted figure, not the refused
    // one.
    offer = last_offer;
  }
}

void show_figure(const char* label, int32_t figure) {
  char text[MESSAGE_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%s :  %ld", label, static_cast<long>(figure));
  put_text(text, 1, 0);
}

void show_last(const char* format, int32_t figure) {
  erase_line(1);
  char text[MESSAGE_TEXT_SIZE];
  std::snprintf(text, sizeof text, format, static_cast<long>(figure));
  put_text(text, 1, LAST_OFFER_COLUMN);
}

// The concession in percent of the gap, as the owner weighs it.
int32_t concession(int32_t moved, int32_t gap) { return static_cast<int32_t>(int64_t{moved} * 100 / gap); }

// The owner's answer to a concession of c percent of the gap; an insulting
// one costs an insult (thrown tells whether it was one too many).
int32_t owner_step(int store, int32_t c, int32_t gap, bool& thrown) {
  const int32_t low = store_owner(store).haggle_percent;
  const int32_t high = 3 * low;
  // thrown is written only on this path, so callers must set it to false first. The owner's step
  // is still worked out after an insult.
  if (c < low) {
    thrown = insult_or_scold(store);
  } else if (c > high) {
    // A generous concession is answered at three quarters, but not below the upper bound: with a
    // haggle_percent of 10, 60 becomes 45 while 35 becomes 30.
    c = std::max(c * 75 / 100, high);
  }
  // The draw shifts the percentage by -2 to 2. A gap of 200 at 20 percent gives a step of 41; the
  // added 1 keeps small gaps closing, and the floor of 0 stops a negative percentage from moving
  // the owner backwards.
  const int32_t c2 = c + random_upto(5) - 3;
  return std::max<int32_t>(0, static_cast<int32_t>(int64_t{gap} * c2 / 100 + 1));
}

int32_t at_least_one(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 1, STORE_PRICE_MAX)); }

}  // namespace

void fill_remark(char* out, const char* remark, int32_t a1, int32_t a2) {
  std::string text = remark;
  const char* tokens[] = {"%A1", "%A2"};
  const int32_t figures[] = {a1, a2};
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = text.find(tokens[i]);
    if (at != std::string::npos) text.replace(at, 3, std::to_string(figures[i]));
  }
  set_text_field(out, MESSAGE_TEXT_SIZE, text.c_str());
}

bool add_insult(int store) {
  store_record& s = stores.list[store];
  s.insult_count = static_cast<int16_t>(s.insult_count + 1);
  // With an insult_max of 3, the third insult is still borne and the fourth throws the player out.
  if (s.insult_count <= store_owner(store).insult_max) return false;
  const throw_out_remark& r = throw_out_comments[random_upto(std::size(throw_out_comments)) - 1];
  show_message(r.outburst);
  show_message(r.dismissal);
  s.insult_count = 0;
  s.good_buys = 0;
  s.bad_buys = 0;
  s.closed_until = static_cast<int32_t>(int64_t{game.turn} + CLOSED_TURNS + random_upto(CLOSED_TURNS));
  return true;
}

void forgive_insult(int store) {
  if (stores.list[store].insult_count != 0) --stores.list[store].insult_count;
}

void show_deal_remark() { show_message(pick(deal_comments)); }

int haggle_to_buy(int store, const item_record& item, int32_t& price) {
  const owner_record& owner = store_owner(store);
  int32_t max = 0;
  int32_t min = 0;
  const int32_t p = store_price(store, item, max, min);
  const int32_t factor = price_adjust();
  int32_t asking = scale_price(max, factor);
  const int32_t final_price = scale_price(min, factor);
  // A price of 100 with a max_inflate of 175 gives a floor of 25. It stands in for the last offer,
  // so a first offer below it is an insult and the first concession is measured from it.
  const int32_t floor = at_least_one(int64_t{p} * (200 - owner.max_inflate) / 100);

  show_haggle_commands(false);
  int32_t last_offer = floor;
  int32_t offer = 0;
  int offers_made = 0;
  int final_count = 0;
  const char* label = "Asking";
  // The offer is still 0, so with the step preset to the final price a bare Return offers just
  // that and closes the deal, for prices up to 32767.
  if (skip_haggling(store, final_price)) {
    show_message("After a long bargaining session, you agree upon the price.");
    asking = final_price;
    label = "Final offer";
    stores.last_increment = as_step(final_price);
    offers_made = 1;
  }
  for (;;) {
    show_figure(label, asking);
    const int r = receive_offer(store, "What do you offer? ", offer, last_offer, offers_made, 1);
    if (r != HAGGLE_DEAL) return r;
    if (offer > asking) {
      show_message(pick(puzzled_comments));
      offer = last_offer;
      continue;
    }
    if (offer == asking) {
      price = offer;
      break;
    }
    bool thrown = false;
    // The concession is measured against the gap before this offer, the owner's step against the
    // gap after it. From a last offer of 25 and an asking price of 175, offering 55 concedes 30 of
    // 150, or 20 percent; at 20 the owner comes down 120 * 20 / 100 + 1 = 25, to 150. The first
    // gap cannot be 0, since the offer is at least last_offer and below asking.
    asking -= owner_step(store, concession(offer - last_offer, asking - last_offer), asking - offer, thrown);
    bool deal = false;
    if (asking < final_price) {
      asking = final_price;
      label = "Final Offer";
      stores.last_increment = as_step(int64_t{final_price} - offer);
      ++final_count;
    } else if (offer >= asking) {
      deal = true;
    }
    if (thrown) return HAGGLE_THROWN_OUT;
    // The fourth round in which the owner would have to go below the final price counts as an
    // insult, and the haggle ends even if the owner bears it.
    if (final_count > 3) return add_insult(store) ? HAGGLE_THROWN_OUT : HAGGLE_GAVE_UP;
    if (deal) {
      price = offer;
      break;
    }
    last_offer = offer;
    ++offers_made;
    show_last("Your last offer : %ld", last_offer);
    show_remark(final_count == 0 ? pick(buy_counter_comments) : pick(buy_final_comments), last_offer, asking);
    // Trims the step so that Return cannot overshoot: asking 100 after an offer of 95 cuts a step
    // of 25 to 5.
    if (int64_t{asking} - last_offer < stores.last_increment) stores.last_increment = as_step(int64_t{asking} - last_offer);
  }
  record_bargain(store, price, final_price);
  return HAGGLE_DEAL;
}

int haggle_to_sell(int store, const item_record& item, int32_t& price) {
  const int32_t worth = item_worth(item);
  if (worth < 1) return HAGGLE_WORTHLESS;
  const owner_record& owner = store_owner(store);
  const int race = player.record.race_index < RACE_COUNT ? player.record.race_index : 0;
  const int64_t charisma_part = int64_t{worth} * (200 - price_adjust()) / 100;
  const int32_t value = at_least_one(charisma_part * (200 - race_price_table[owner.owner_race][race]) / 100);
  // For a value of 200, a max_inflate of 175 and a min_inflate of 120, the highest ask is 350, the
  // opening offer 50 and the final offer 160.
  const int32_t ceiling = at_least_one(int64_t{value} * owner.max_inflate / 100);
  const int32_t opening = at_least_one(int64_t{value} * (200 - owner.max_inflate) / 100);
  const int32_t final_offer = std::max(opening, at_least_one(int64_t{value} * (200 - owner.min_inflate) / 100));
  const int32_t money = owner.max_cost;

  show_haggle_commands(true);
  int offers_made = 0;
  int final_count = 0;
  int32_t offer = 0;
  int32_t final_price = 0;
  const char* label = "Offer";
  // Even the opening offer is more than the owner has, so the haggle starts at its final offer,
  // with one such round already counted.
  if (opening > money) {
    final_count = 1;
    label = "Final Offer";
    stores.last_increment = 0;
    offer = money;
    final_price = money;
    show_message("I am sorry, but I have not the money to afford such a fine item.");
  } else {
    offer = opening;
    final_price = std::min(final_offer, money);
    if (skip_haggling(store, final_price)) {
      show_message("After a long bargaining session, you agree upon the price.");
      offer = final_price;
      label = "Final offer";
      stores.last_increment = as_step(final_price);
      offers_made = 1;
    }
  }
  int32_t last_asking = ceiling;
  int32_t asking = 0;
  offer = std::max(offer, 1);
  for (;;) {
    show_figure(label, offer);
    const int r = receive_offer(store, "What price do you ask? ", asking, last_asking, offers_made, -1);
    if (r != HAGGLE_DEAL) return r;
    if (asking < offer) {
      show_message(pick(puzzled_comments));
      asking = last_asking;
      continue;
    }
    if (asking == offer) {
      price = asking;
      break;
    }
    bool thrown = false;
    // The buying step mirrored: coming down from 350 to 290 against an offer of 50 concedes 60 of
    // 300, or 20 percent; at 20 the owner adds 240 * 20 / 100 + 1 = 49, reaching 99.
    offer += owner_step(store, concession(last_asking - asking, last_asking - offer), asking - offer, thrown);
    bool deal = false;
    if (offer > final_price) {
      offer = final_price;
      ++final_count;
      label = "Final Offer";
      stores.last_increment = as_step(int64_t{final_price} - asking);
    } else if (asking <= offer) {
      deal = true;
    }
    if (thrown) return HAGGLE_THROWN_OUT;
    if (final_count > 3) return add_insult(store) ? HAGGLE_THROWN_OUT : HAGGLE_GAVE_UP;
    if (deal) {
      price = asking;
      break;
    }
    last_asking = asking;
    ++offers_made;
    show_last("Your last bid %ld", last_asking);
    show_remark(final_count == 0 ? pick(sell_counter_comments) : pick(sell_final_comments), offer, last_asking);
    // Steps are negative when selling, so the comparison is reversed: with an offer of 95 and an
    // ask of 100, a step of -25 becomes -5.
    if (int64_t{offer} - last_asking > stores.last_increment) stores.last_increment = as_step(int64_t{offer} - last_asking);
  }
  record_bargain(store, price, final_price);
  return HAGGLE_DEAL;
}
