// The stock of the six town stores and its turnover.
#pragma once

// The turnover of every store: each sells off some of its stock and buys
// in new items. Runs when the town is made and every store-turnover
// period of game time.
void maintain_stores();
