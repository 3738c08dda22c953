// Haggling with a store owner over one item: the player's offers, the
// owner's counter-offers and remarks, insults and being thrown out.
#pragma once

#include <cstdint>

#include "objects/item.h"
#include "stores/stock.h"

// How a haggle ended.
constexpr int HAGGLE_DEAL = 0;
constexpr int HAGGLE_GAVE_UP = 1;
constexpr int HAGGLE_THROWN_OUT = 2;
constexpr int HAGGLE_WORTHLESS = 3;   // selling only: the owner will not have it

// Haggles over buying the item; price is what was agreed on a deal.
int haggle_to_buy(int store, const item_record& item, int32_t& price);
// Haggles over selling the item to the store.
int haggle_to_sell(int store, const item_record& item, int32_t& price);

// One more insult; true when it was one too many and the owner has thrown
// the player out and closed the store.
bool add_insult(int store);
// A completed deal takes one insult back.
void forgive_insult(int store);
// The owner's word on a completed deal.
void show_deal_remark();

// A remark with "%A1" and "%A2" replaced, each at its first place only, by
// the two figures; out needs MESSAGE_TEXT_SIZE characters.
void fill_remark(char* out, const char* remark, int32_t a1, int32_t a2);
