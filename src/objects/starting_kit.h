// What a new character carries on the first day: the five objects of its
// class, bought and known as from a store, and no spell learned yet.
#pragma once

// Empties the pack and equipment, packs the class's starting objects and
// clears the order in which spells were learned.
void give_starting_kit();
