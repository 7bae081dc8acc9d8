// The check of a SoundFont 2 file before the synthesiser is given it: chunk by
// chunk, every length and every index into another chunk checked against what
// is really there, as the synthesiser's own loader does before it gives up.
#include "platform/sdl/sound_font.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t Le(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

struct Chunk {
  char id[5] = {};
  uint64_t at = 0;    // where its data starts
  uint32_t size = 0;  // the length of its data
};

// The chunk whose header is at `at`, when it lies whole before `end`.
bool ReadChunk(const FontReader& read, uint64_t at, uint64_t end, Chunk* c) {
  uint8_t head[8];
  if (at + 8 > end || !read(at, head, 8)) return false;
  std::memcpy(c->id, head, 4);
  c->at = at + 8;
  c->size = Le(head + 4, 4);
  return c->size <= end - c->at;
}

// The hydra's sub-chunks in the order they must come, with their record sizes.
struct Table {
  const char* id;
  uint32_t record;
};
constexpr Table Hydra[] = {{"phdr", 38}, {"pbag", 4},  {"pmod", 10}, {"pgen", 4}, {"inst", 22},
                           {"ibag", 4},  {"imod", 10}, {"igen", 4},  {"shdr", 46}};
enum { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr };

// The 16-bit value at `offset` of each record of a table.
std::vector<uint32_t> Column(const std::vector<uint8_t>& table, uint32_t record, uint32_t offset) {
  std::vector<uint32_t> values;
  for (std::size_t at = 0; at + record <= table.size(); at += record)
    values.push_back(Le(&table[at + offset], 2));
  return values;
}

// Indices into the next table: rising, and the last (the terminal record's)
// ending exactly at that table's end (its own terminal record, or none).
bool IndicesHold(const std::vector<uint32_t>& indices, std::size_t records) {
  for (std::size_t i = 1; i < indices.size(); ++i)
    if (indices[i] < indices[i - 1]) return false;
  return !indices.empty() && (indices.back() + 1 == records || indices.back() == records);
}

// Generator `oper` in a zone list may only name a record of the table it
// points into, its terminal record left out.
bool ReferencesHold(const std::vector<uint8_t>& gens, uint32_t oper, std::size_t records) {
  for (std::size_t at = 0; at + 4 <= gens.size(); at += 4)
    if (Le(&gens[at], 2) == oper && Le(&gens[at + 2], 2) + 1 >= records) return false;
  return true;
}

std::string Broken(const std::string& what) { return "is a broken sound font (" + what + ")"; }

// The INFO list: only the sub-chunks the format names, the version 2 or 3.
std::string InfoProblem(const FontReader& read, const Chunk& info) {
  static const char* const Known[] = {"ifil", "isng", "INAM", "irom", "iver", "ICRD",
                                      "IENG", "IPRD", "ICOP", "ICMT", "ISFT"};
  bool version = false;
  for (uint64_t at = info.at + 4, end = info.at + info.size; at < end;) {
    Chunk c;
    if (!ReadChunk(read, at, end, &c)) return Broken("its INFO list runs past its end");
    bool known = false;
    for (const char* k : Known) known = known || std::strcmp(c.id, k) == 0;
    if (!known) return Broken("an unknown chunk in its INFO list");
    bool ifil = std::strcmp(c.id, "ifil") == 0;
    if (ifil || std::strcmp(c.id, "iver") == 0) {
      uint8_t v[4];
      if (c.size != 4 || !read(c.at, v, 4)) return Broken("a version of the wrong size");
      if (ifil && Le(v, 2) != 2 && Le(v, 2) != 3) return Broken("version " + std::to_string(Le(v, 2)));
      version = version || ifil;
    } else if (c.size % 2 || c.size > 65536 || (std::strcmp(c.id, "ICMT") != 0 && c.size > 256)) {
      return Broken("a text of its INFO list of the wrong size");
    }
    at = c.at + c.size;
  }
  return version ? "" : Broken("no version");
}

}  // namespace

std::string SoundFontProblem(const FontReader& read, uint64_t size) {
  uint8_t head[12];
  if (size < sizeof head || !read(0, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "sfbk", 4) != 0)
    return "is not a sound font";
  if (Le(head + 4, 4) + uint64_t(8) != size) return "is not a whole sound font";
  // Three lists, in this order: the names, the samples, the hydra.
  Chunk lists[3];
  uint64_t at = 12;
  const char* const forms[] = {"INFO", "sdta", "pdta"};
  for (int i = 0; i < 3; ++i) {
    char form[4];
    if (!ReadChunk(read, at, size, &lists[i]) || std::strcmp(lists[i].id, "LIST") != 0 || lists[i].size < 4 ||
        !read(lists[i].at, form, 4) || std::memcmp(form, forms[i], 4) != 0)
      return Broken(std::string("no ") + forms[i] + " list where it belongs");
    at = lists[i].at + lists[i].size;
  }
  if (std::string problem = InfoProblem(read, lists[0]); !problem.empty()) return problem;
  Chunk samples;
  if (lists[1].size > 4 && (!ReadChunk(read, lists[1].at + 4, lists[1].at + lists[1].size, &samples) ||
                            std::strcmp(samples.id, "smpl") != 0))
    return Broken("no samples where they belong");
  // The hydra is small (a few hundred kilobytes in the largest fonts): read
  // whole, unless it claims far more than any font's.
  constexpr uint32_t LargestHydra = 64u << 20;
  if (lists[2].size > LargestHydra) return Broken("a pdta list far larger than any sound font's");
  std::vector<uint8_t> tables[9];
  at = lists[2].at + 4;
  for (int t = 0; t < 9; ++t) {
    Chunk c;
    if (!ReadChunk(read, at, lists[2].at + lists[2].size, &c) || std::strcmp(c.id, Hydra[t].id) != 0)
      return Broken(std::string("no ") + Hydra[t].id + " table where it belongs");
    if (c.size % Hydra[t].record != 0)
      return Broken(std::string("its ") + Hydra[t].id + " table is not whole records");
    tables[t].resize(c.size);
    if (c.size > 0 && !read(c.at, tables[t].data(), c.size)) return Broken("it cannot be read");
    at = c.at + c.size;
  }
  auto records = [&](int t) { return tables[t].size() / Hydra[t].record; };
  for (int t : {Phdr, Pbag, Inst, Ibag})
    if (records(t) == 0) return Broken(std::string("an empty ") + Hydra[t].id + " table");
  // Each header's zones in the bags, each bag's generators and modulators.
  const struct {
    int table, offset, into;
  } links[] = {{Phdr, 24, Pbag}, {Pbag, 0, Pgen}, {Pbag, 2, Pmod},
               {Inst, 20, Ibag}, {Ibag, 0, Igen}, {Ibag, 2, Imod}};
  for (const auto& l : links)
    if (!IndicesHold(Column(tables[l.table], Hydra[l.table].record, l.offset), records(l.into)))
      return Broken(std::string("its ") + Hydra[l.table].id + " table points past its " + Hydra[l.into].id +
                    " table");
  // The instrument of a preset's zone, the sample of an instrument's.
  constexpr uint32_t Instrument = 41, SampleId = 53;
  if (!ReferencesHold(tables[Pgen], Instrument, records(Inst)))
    return Broken("a preset names an instrument it does not have");
  if (!ReferencesHold(tables[Igen], SampleId, records(Shdr)))
    return Broken("an instrument names a sample it does not have");
  return "";
}
