/*
 * Looks a typed character up in the symbol table, shows its text on the top line and offers the
 * recall of known creatures drawn with it. The question comes once, at the first match; after a
 * yes, the remaining matches follow until ESC.
 */
#include "wizard/symbol_help.h"

#include "creatures/recall.h"
#include "data/creatures.h"
#include "data/symbol_descriptions.h"
#include "frame/terminal.h"
#include "player/options.h"
#include "player/player.h"

const char* symbol_text(int key) {
  for (const symbol_description& entry : symbol_descriptions) {
    // char may be signed, so the cast keeps symbols above 127 comparable with the key.
    if (static_cast<unsigned char>(entry.symbol) != key) continue;
    if (entry.text == nullptr) return player.record.name;
    if (key == '%' && !opt.highlight_seams) return SEAM_UNUSED_TEXT;
    return entry.text;
  }
  return SYMBOL_UNUSED_TEXT;
}

void identify_symbol() {
  int key;
  if (!ask_key("Enter character to be identified :", key)) return;
  prompt_text(symbol_text(key), 0, 0);

  // The deepest kinds first, as they are the ones worth knowing about.
  bool asked = false;
  for (int kind = CREATURE_KIND_COUNT - 1; kind >= 0; --kind) {
    if (static_cast<unsigned char>(creature_table[kind].symbol) != key || !anything_known(kind)) continue;
    if (!asked) {
      asked = true;
      put_text("You recall those details? [y/n]", 0, 40);
      const int answer = read_key();
      if (answer != 'y' && answer != 'Y') return;
      // Cleared before the one save, so that each restore brings back a screen without the
      // question.
      clear_line_from(0, 40);
      save_screen();
    }
    const int pressed = recall_creature(kind);
    restore_screen();
    if (pressed == KEY_ESCAPE) return;
  }
}
