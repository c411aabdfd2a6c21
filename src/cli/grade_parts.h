#pragma once
// A class graded in parts, on several machines: `zumlo-cli grade --shard K/N` grades every N-th
// pupil from the K-th and writes a part CSV whose rows also carry each pupil's place in the whole
// class; `zumlo-cli grade --merge PART.csv... --csv ALL.csv` joins the parts in the pupils' order
// into the CSV, the table and the line of solved tasks one run over the whole class gives.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zumlo::cli {

struct Shard {
  std::uint32_t K = 1;  // from 1
  std::uint32_t N = 1;
};

inline constexpr std::uint32_t kMaxShards = 1'000'000;

// "K/N" with 1 <= K <= N <= kMaxShards; the refusal's sentence otherwise.
std::optional<std::string> ReadShard(const std::string& value, std::optional<Shard>& shard);

// The places (from 0) of the pupils of `count` that shard `s` grades: K-1, K-1+N, ...
std::vector<std::size_t> ShardPupils(std::size_t count, const Shard& s);

// A part CSV's first line, and what goes before each of its rows: the pupil's place in the whole
// class (from 1) and the number of pupils of the class.
inline constexpr const char* kPartHeader =
    "number,of,pupil,task,result,differences,statements,message,room,rooms,limit,checked\r\n";
std::string PartRowPrefix(std::size_t place, std::size_t pupils);

// zumlo-cli grade --merge: `parts` are the part CSVs, in any order; `csv` the CSV to write.
// Returns the exit status.
int MergeGradeParts(const std::vector<std::string>& parts, const std::optional<std::string>& csv,
                    std::ostream& out, std::ostream& err);

}  // namespace zumlo::cli
