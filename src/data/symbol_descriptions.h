// What each character drawn on the map stands for, as the symbol help
// tells it on the message line.
#pragma once

#include <iterator>

struct symbol_description {
  // Repeated at the front of each text below, so a changed symbol has to be changed in both
  // places.
  char symbol;
  // The line shown; nullptr for the player's own symbol, which shows the
  // character's name.
  const char* text;
};

// The vein line when mineral seams are not highlighted.
inline constexpr char SEAM_UNUSED_TEXT[] = "% - Not used.";
// Unlike the texts in the table, this one does not begin with a symbol, so it is not tied to one
// character.
inline constexpr char SYMBOL_UNUSED_TEXT[] = "Not Used.";
// Printable ASCII has 95 characters from space to '~', and 11 of them have no row: 0, 7, 8, 9, I,
// N, Z, the backquote, u, v and x. That leaves 84.
constexpr int SYMBOL_DESCRIPTION_COUNT = 84;

// Rows run in ascending ASCII order with no symbol twice; keep a new row in its place. A character
// without a row has to be handled by whoever looks it up, and so does the null text of '@', which
// must not be passed on as a string.
inline constexpr symbol_description symbol_descriptions[] = {
    // symbol  text
    {' ', "  - An open pit."},
    {'!', "! - A potion."},
    {'"', "\" - An amulet, periapt, or necklace."},
    {'#', "# - A stone wall."},
    {'$', "$ - Treasure."},
    {'%', "% - A magma or quartz vein."},
    {'&', "& - Treasure chest."},
    {'\'', "' - An open door."},
    {'(', "( - Soft armor."},
    {')', ") - A shield."},
    {'*', "* - Gems."},
    {'+', "+ - A closed door."},
    {',', ", - Food or mushroom patch."},
    {'-', "- - A wand"},
    {'.', ". - Floor."},
    {'/', "/ - A pole weapon."},
    {'1', "1 - Entrance to General Store."},
    {'2', "2 - Entrance to Armory."},
    {'3', "3 - Entrance to Weaponsmith."},
    {'4', "4 - Entrance to Temple."},
    {'5', "5 - Entrance to Alchemy shop."},
    {'6', "6 - Entrance to Magic-Users store."},
    {':', ": - Rubble."},
    {';', "; - A loose rock."},
    {'<', "< - An up staircase."},
    {'=', "= - A ring."},
    {'>', "> - A down staircase."},
    {'?', "? - A scroll."},
    {'@', nullptr},
    {'A', "A - Giant Ant Lion."},
    {'B', "B - The Balrog."},
    {'C', "C - Gelatinous Cube."},
    {'D', "D - An Ancient Dragon (Beware)."},
    {'E', "E - Elemental."},
    {'F', "F - Giant Fly."},
    {'G', "G - Ghost."},
    {'H', "H - Hobgoblin."},
    {'J', "J - Jelly."},
    {'K', "K - Killer Beetle."},
    {'L', "L - Lich."},
    {'M', "M - Mummy."},
    {'O', "O - Ooze."},
    {'P', "P - Giant humanoid."},
    {'Q', "Q - Quylthulg (Pulsing Flesh Mound)."},
    {'R', "R - Reptile."},
    {'S', "S - Giant Scorpion."},
    {'T', "T - Troll."},
    {'U', "U - Umber Hulk."},
    {'V', "V - Vampire."},
    {'W', "W - Wight or Wraith."},
    {'X', "X - Xorn."},
    {'Y', "Y - Yeti."},
    {'[', "[ - Hard armor."},
    {'\\', "\\ - A hafted weapon."},
    {']', "] - Misc. armor."},
    {'^', "^ - A trap."},
    {'_', "_ - A staff."},
    {'a', "a - Giant Ant."},
    {'b', "b - Giant Bat."},
    {'c', "c - Giant Centipede."},
    {'d', "d - Dragon."},
    {'e', "e - Floating Eye."},
    {'f', "f - Giant Frog"},
    {'g', "g - Golem."},
    {'h', "h - Harpy."},
    {'i', "i - Icky Thing."},
    {'j', "j - Jackal."},
    {'k', "k - Kobold."},
    {'l', "l - Giant Louse."},
    {'m', "m - Mold."},
    {'n', "n - Naga."},
    {'o', "o - Orc or Ogre."},
    {'p', "p - Person (Humanoid)."},
    {'q', "q - Quasit."},
    {'r', "r - Rodent."},
    {'s', "s - Skeleton."},
    {'t', "t - Giant Tick."},
    {'w', "w - Worm or Worm Mass."},
    {'y', "y - Yeek."},
    {'z', "z - Zombie."},
    {'{', "{ - Arrow, bolt, or bullet."},
    {'|', "| - A sword or dagger."},
    {'}', "} - Bow, crossbow, or sling."},
    {'~', "~ - Miscellaneous item."},
};
// The table takes its length from its rows, so this check is what ties the rows to the constant.
// Adding a symbol means changing both, or a loop bounded by the constant would miss the last row.
static_assert(std::size(symbol_descriptions) == SYMBOL_DESCRIPTION_COUNT);
