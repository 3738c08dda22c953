// What store owners say while haggling. "%A1" and "%A2" stand for the two
// figures of the exchange and are replaced by the haggling code, never read
// as a format.
#pragma once

#include <iterator>

// clang-format off
// One at every completed purchase or sale.
inline constexpr const char* deal_comments[] = {
  "Done!", "Accepted!", "Fine.", "Agreed!", "Ok.", "Taken!",
  "You drive a hard bargain, but taken.", "You'll force me bankrupt, but it's a deal.",
  "Sigh.  I'll take it.", "My poor sick children may starve, but done!", "Finally!  I accept.",
  "Robbed again.", "A pleasure to do business with you!", "My spouse will skin me, but accepted.",
};
// clang-format on
static_assert(std::size(deal_comments) == 14);

// clang-format off
// When buying, %A1 is the player's last offer and %A2 the owner's price.
inline constexpr const char* buy_final_comments[] = {
  "%A2 is my final offer; take it or leave it.",
  "I'll give you no more than %A2.",
  "My patience grows thin.  %A2 is final.",
};
// clang-format on
static_assert(std::size(buy_final_comments) == 3);

// clang-format off
inline constexpr const char* buy_counter_comments[] = {
  "%A1 for such a fine item?  HA!  No less than %A2.",
  "%A1 is an insult!  Try %A2 gold pieces.",
  "%A1?!?  You would rob my poor starving children?",
  "Why, I'll take no less than %A2 gold pieces.",
  "Ha!  No less than %A2 gold pieces.",
  "Thou knave!  No less than %A2 gold pieces.",
  "%A1 is far too little, how about %A2?",
  "I paid more than %A1 for it myself, try %A2.",
  "%A1?  Are you mad?!?  How about %A2 gold pieces?",
  "As scrap this would bring %A1.  Try %A2 in gold.",
  "May the fleas of 1000 orcs molest you.  I want %A2.",
  "My mother you can get for %A1, this costs %A2.",
  "May your chickens grow lips.  I want %A2 in gold!",
  "Sell this for such a pittance?  Give me %A2 gold.",
  "May the Balrog find you tasty!  %A2 gold pieces?",
  "Your mother was a Troll!  %A2 or I'll tell.",
};
// clang-format on
static_assert(std::size(buy_counter_comments) == 16);

// clang-format off
// When selling, %A1 is the owner's offer and %A2 the player's last asking
// price.
inline constexpr const char* sell_final_comments[] = {
  "I'll pay no more than %A1; take it or leave it.",
  "You'll get no more than %A1 from me.",
  "%A1 and that's final.",
};
// clang-format on
static_assert(std::size(sell_final_comments) == 3);

// clang-format off
inline constexpr const char* sell_counter_comments[] = {
  "%A2 for that piece of junk?  No more than %A1.",
  "For %A2 I could own ten of those.  Try %A1.",
  "%A2?  NEVER!  %A1 is more like it.",
  "Let's be reasonable. How about %A1 gold pieces?",
  "%A1 gold for that junk, no more.",
  "%A1 gold pieces and be thankful for it!",
  "%A1 gold pieces and not a copper more.",
  "%A2 gold?  HA!  %A1 is more like it.",
  "Try about %A1 gold.",
  "I wouldn't pay %A2 for your children, try %A1.",
  "*CHOKE* For that!?  Let's say %A1.",
  "How about %A1?",
  "That looks war surplus!  Say %A1 gold.",
  "I'll buy it as scrap for %A1.",
  "%A2 is too much, let us say %A1 gold.",
};
// clang-format on
static_assert(std::size(sell_counter_comments) == 15);

// Shown as two messages when the owner has had enough.
struct throw_out_remark {
  // The two texts of a row belong together, so one index must pick both.
  const char* outburst;
  const char* dismissal;
};

// clang-format off
inline constexpr throw_out_remark throw_out_comments[] = {
  {"ENOUGH!  You have abused me once too often!", "Out of my place!"},
  {"THAT DOES IT!  You shall waste my time no more!", "out... Out... OUT!!!"},
  {"This is getting nowhere.  I'm going home!", "Come back tomorrow."},
  {"BAH!  No more shall you insult me!", "Leave my place.  Begone!"},
  {"Begone!  I have had enough abuse for one day.", "Come back when thou art richer."},
};
// clang-format on
static_assert(std::size(throw_out_comments) == 5);

// clang-format off
inline constexpr const char* rebuke_comments[] = {
  "You will have to do better than that!", "That's an insult!", "Do you wish to do business or not?",
  "Hah!  Try again.", "Ridiculous!", "You've got to be kidding!", "You'd better be kidding!",
  "You try my patience.", "I don't hear you.", "Hmmm, nice weather we're having.",
};
// clang-format on
static_assert(std::size(rebuke_comments) == 10);

// clang-format off
inline constexpr const char* puzzled_comments[] = {
  "I must have heard you wrong.", "What was that?", "I'm sorry, say that again.",
  "What did you say?", "Sorry, what was that again?",
};
// clang-format on
static_assert(std::size(puzzled_comments) == 5);
