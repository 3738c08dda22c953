/*
 * Turns a stored save file into a decoded_save, and converts between stored and plain bytes.
 * decode_save lays out the plain bytes with unscramble, then one cursor reads them strictly in
 * file order, so a field read with the wrong width shifts all that follow. Running past the end
 * does not stop the walk: the cursor turns bad and yields zeros, and decode_save tests for that in
 * its open-ended loops and before it accepts a file.
 */
#include "savefile/save_decoder.h"

namespace {

struct cursor {
  const std::vector<uint8_t>& plain;
  field_offsets* offsets;
  std::size_t at = 4;
  bool bad = false;

  // Keeps the first offset given for a name, so a map filled by an earlier call is not updated.
  // Unscrambling moves no byte, so the offset holds for the stored file too.
  void mark(const std::string& name) {
    if (offsets && !offsets->count(name)) (*offsets)[name] = at;
  }

  // Past the end, at stays put and bad stays set, so callers may read on and check once later.
  uint8_t u8() {
    if (at >= plain.size()) {
      bad = true;
      return 0;
    }
    return plain[at++];
  }
  // Low byte first: 0x34 0x12 gives 0x1234. The low byte has its own statement because C++ does
  // not fix the order in which the operands of | are evaluated.
  uint16_t u16() {
    const uint16_t lo = u8();
    return static_cast<uint16_t>(lo | (u8() << 8));
  }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | (static_cast<uint32_t>(u16()) << 16);
  }
  int16_t s16() { return static_cast<int16_t>(u16()); }
  int32_t s32() { return static_cast<int32_t>(u32()); }
  std::string text() {
    std::string s;
    for (uint8_t c = u8(); c != 0 && !bad; c = u8()) s.push_back(static_cast<char>(c));
    return s;
  }
  // The statements follow the file's order and must not be rearranged. With an empty inscription
  // an item takes 32 bytes, the closing zero included.
  decoded_item item() {
    decoded_item i;
    i.kind = u16();
    i.ego = u8();
    i.inscription = text();
    i.flags = u32();
    i.category = u8();
    i.symbol = u8();
    i.special = s16();
    i.cost = s32();
    i.sub_kind = u8();
    i.count = u8();
    i.weight = s16();
    i.to_hit = s16();
    i.to_dam = s16();
    i.base_ac = s16();
    i.to_ac = s16();
    i.dice_count = u8();
    i.dice_sides = u8();
    i.level = u8();
    i.ident = u8();
    return i;
  }
};

}  // namespace

std::vector<uint8_t> unscramble(const std::string& file) {
  std::vector<uint8_t> plain(file.begin(), file.end());
  // Reads from file, not plain, so each byte meets its stored neighbour. With four bytes or fewer
  // the loop does not run.
  for (std::size_t i = plain.size(); i-- > 4;)
    plain[i] = static_cast<uint8_t>(static_cast<uint8_t>(file[i]) ^ static_cast<uint8_t>(file[i - 1]));
  return plain;
}

std::string scramble(const std::vector<uint8_t>& plain) {
  std::string file(plain.begin(), plain.end());
  // Must run forwards, since each step needs the stored byte just made: after a fourth byte of
  // 0x10, plain 0x01 0x01 becomes 0x11 0x10.
  for (std::size_t i = 4; i < file.size(); ++i)
    file[i] = static_cast<char>(plain[i] ^ static_cast<uint8_t>(file[i - 1]));
  return file;
}

// Lists are appended to, so d must come in fresh; after a false return it may be partly filled.
bool decode_save(const std::string& file, decoded_save& d, field_offsets* offsets) {
  if (file.size() < 4) return false;
  const std::vector<uint8_t> plain = unscramble(file);
  for (int i = 0; i < 4; ++i) d.header[static_cast<std::size_t>(i)] = plain[static_cast<std::size_t>(i)];
  cursor c{plain, offsets};
  c.mark("memory");
  // A short file yields k = 0, never the 0xFFFF end mark, so only the test of bad ends the loop
  // then.
  for (uint16_t k = c.u16(); k != 0xFFFF && !c.bad; k = c.u16()) {
    std::vector<uint8_t> entry;
    for (int i = 0; i < 20; ++i) entry.push_back(c.u8());
    d.memory.emplace_back(k, entry);
  }
  c.mark("options");
  d.options = c.u32();
  c.mark("player");
  d.name = c.text();
  d.is_male = c.u8();
  d.gold = c.s32();
  d.max_exp = c.s32();
  d.exp = c.s32();
  c.mark("record_words");
  for (int i = 0; i < 24; ++i) d.record_words.push_back(c.u16());
  c.mark("class_index");
  d.class_index = c.u8();
  c.mark("race_index");
  d.race_index = c.u8();
  d.hit_die = c.u8();
  d.exp_factor = c.u8();
  d.mana = c.s16();
  d.mana_fraction = c.s16();
  d.hp = c.s16();
  d.hp_fraction = c.s16();
  c.mark("history");
  for (int i = 0; i < 4; ++i) d.history.push_back(c.text());
  c.mark("stats");
  for (int i = 0; i < 6; ++i) d.stat_max.push_back(c.u8());
  for (int i = 0; i < 6; ++i) d.stat_cur.push_back(c.u8());
  for (int i = 0; i < 6; ++i) d.stat_mod.push_back(c.s16());
  for (int i = 0; i < 6; ++i) d.stat_use.push_back(c.u8());
  c.mark("condition");
  d.status = c.u32();
  for (int i = 0; i < 24; ++i) d.counters.push_back(c.s16());
  for (int i = 0; i < 19; ++i) d.abilities.push_back(c.u8());
  c.mark("missile_serial");
  d.missile_serial = c.s16();
  d.game_turn = c.s32();
  c.mark("pack_count");
  const uint16_t pack = c.u16();
  if (pack > 22) return false;
  c.mark("pack_item");
  for (int i = 0; i < pack; ++i) d.pack.push_back(c.item());
  c.mark("equipment");
  for (int i = 0; i < 12; ++i) d.equipment.push_back(c.item());
  c.mark("weight");
  d.weight = c.u16();
  d.equip_count = c.u16();
  c.mark("spells");
  d.learned = c.u32();
  d.worked = c.u32();
  d.forgotten = c.u32();
  c.mark("spell_order");
  for (int i = 0; i < 32; ++i) d.spell_order.push_back(c.u8());
  c.mark("flavors");
  for (int i = 0; i < 448; ++i) d.flavors.push_back(c.u8());
  c.mark("seeds");
  d.flavor_seed = c.u32();
  d.town_seed = c.u32();
  c.mark("message_index");
  d.message_index = c.u16();
  c.mark("messages");
  for (int i = 0; i < 22; ++i) d.messages.push_back(c.text());
  c.mark("flags");
  d.panic = c.s16();
  d.winner = c.s16();
  d.no_score = c.s16();
  c.mark("hp_table");
  for (int i = 0; i < 40; ++i) d.hp_table.push_back(c.s16());
  for (int s = 0; s < 6; ++s) {
    c.mark("store" + std::to_string(s));
    decoded_store st;
    st.closed_until = c.s32();
    st.insults = c.s16();
    c.mark("store_owner" + std::to_string(s));
    st.owner = c.u8();
    c.mark("store_count" + std::to_string(s));
    st.count = c.u8();
    st.good = c.u16();
    st.bad = c.u16();
    if (st.count > 24) return false;
    for (int i = 0; i < st.count; ++i) {
      // The price is read in its own statement because the order in which function arguments are
      // evaluated is not fixed.
      const int32_t price = c.s32();
      st.stock.emplace_back(price, c.item());
    }
    d.stores.push_back(st);
  }
  c.mark("save_time");
  d.save_time = c.s32();
  c.mark("death_cause");
  d.death_cause = c.text();
  c.mark("best_score");
  d.best_score = c.s32();
  c.mark("start_time");
  d.start_time = c.s32();
  // Must come before the has_level test: a file cut short also leaves at on the end and would pass
  // for a dead character's.
  if (c.bad) return false;
  d.has_level = c.at < plain.size();
  // A dead character's file ends here.
  if (!d.has_level || (d.options & 0x80000000u)) return !d.has_level;
  c.mark("level");
  for (int i = 0; i < 8; ++i) d.level_header.push_back(c.s16());
  for (auto* marks : {&d.monster_marks, &d.object_marks}) {
    c.mark(marks == &d.monster_marks ? "monster_marks" : "object_marks");
    for (uint8_t row = c.u8(); row != 0xFF && !c.bad; row = c.u8()) {
      const uint8_t col = c.u8();
      marks->push_back({row, col, c.u8()});
    }
  }
  c.mark("cells");
  // A run of count 0 adds no cells but uses two bytes, so the loop still ends. A last run that
  // overshoots 13068 cells is refused below.
  while (d.cells.size() < 66u * 198u && !c.bad) {
    const uint8_t count = c.u8();
    const uint8_t value = c.u8();
    d.runs.emplace_back(count, value);
    d.cells.insert(d.cells.end(), count, value);
  }
  if (d.cells.size() != 66u * 198u) return false;
  c.mark("object_top");
  const uint16_t objects = c.u16();
  c.mark("floor_item");
  // The stored number is one past the last slot, and slot 0 is not in the file: 3 means two items.
  // Monsters start at slot 2, so 5 means three.
  for (int i = 1; i < objects && !c.bad; ++i) d.floor.push_back(c.item());
  c.mark("monster_top");
  const uint16_t monsters = c.u16();
  c.mark("monster");
  for (int i = 2; i < monsters && !c.bad; ++i) {
    std::array<int32_t, 10> m{};
    for (int f = 0; f < 4; ++f) m[static_cast<std::size_t>(f)] = c.s16();
    for (int f = 4; f < 10; ++f) m[static_cast<std::size_t>(f)] = c.u8();
    d.monsters.push_back(m);
  }
  return !c.bad && c.at == plain.size();
}
