// Where the statement that runs next was written, for the window to show it there.

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/texts.h"
#include "lang/interpreter.h"
#include "app/words.h"
#include "world/globals.h"

namespace zumlo {

namespace {

// The words of the statement that begins at `text`'s start: a compound statement's head up to
// its times, do or then word, a statement with operands together with them, any other word
// alone. Returns the number of words and their extent in characters. `text` lies in a buffer
// of pending text; `words` is up to date.
std::pair<std::size_t, std::size_t> StatementWords(const WordTable& words, std::string_view text) {
  std::string_view rest = text;
  std::string_view first;
  const int row = words.Take(rest, first);
  std::size_t taken = 1;
  std::size_t end = first.size();
  auto through = [&](const std::string& last, std::size_t most) {
    std::string_view scan = rest;
    for (std::size_t n = 2; n <= most; ++n) {
      const std::string_view w = FirstWord(scan);
      if (w.empty()) return;
      if (LowerEquals(w, last)) {
        taken = n;
        end = static_cast<std::size_t>(w.data() + w.size() - text.data());
        return;
      }
    }
  };
  auto operands = [&](std::size_t count) {
    std::string_view scan = rest;
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view w = FirstWord(scan);
      if (w.empty()) return;
      ++taken;
      end = static_cast<std::size_t>(w.data() + w.size() - text.data());
    }
  };
  // The longest heads: "kym nie je COND rob", "ak je nie COND tak".
  constexpr std::size_t kLongestHead = 5;
  if (row == RowOf(StatementId::Repeat))
    through(LKratCmd, 3);
  else if (row == RowOf(StatementId::While))
    through(LRobCmd, kLongestHead);
  else if (row == RowOf(StatementId::If))
    through(LTakCmd, kLongestHead);
  else if (row == RowOf(StatementId::Move))
    operands(2);
  else if (row == RowOf(StatementId::PutColour))
    operands(1);
  return {taken, end};
}

// Appends where each word of `text` lies (begin, end), counted from `base`.
template <class Add>
void EachWord(std::string_view text, std::size_t base, Add&& add) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    add(static_cast<std::uint32_t>(base + start), static_cast<std::uint32_t>(base + i));
  }
}

}  // namespace

// Once per definition read, so that a slow run through a long definition stays linear in its
// length: each place is then a search in these.
void DefinitionCache::Definition::IndexWords() const {
  if (!statementWords.empty() || !lineWords.empty()) return;
  EachWord(statements.BufferText(), 0,
           [&](std::uint32_t begin, std::uint32_t) { statementWords.push_back(begin); });
  std::size_t lineStart = 0;
  for (const std::string& line : lines) {
    EachWord(line, lineStart,
             [&](std::uint32_t begin, std::uint32_t end) { lineWords.emplace_back(begin, end); });
    lineStart += line.size() + 1;
  }
}

std::optional<StatementPlace> Interpreter::NextStatementPlace() const {
  // One object on every path, made in place.
  std::optional<StatementPlace> place;
  if (stack_.IsEmpty()) return place;
  const PendingText& next = stack_.Top();
  const std::string_view buffer = next.BufferText();
  std::size_t at = std::min(next.StatementOffset(), buffer.size());
  while (at < buffer.size() && buffer[at] == ' ') ++at;
  if (at == buffer.size()) return place;
  PlaceMemo& memo = placeMemos_[at % kPlaceMemos];
  if (memo.at != at || memo.lang != CurrentLang || !memo.text.SharesBuffer(next)) {
    words_.Update();
    std::tie(memo.words, memo.length) = StatementWords(words_, buffer.substr(at));
    memo.text = next;
    memo.at = at;
    memo.lang = CurrentLang;
  }
  if (next.SharesBuffer(runLine_)) {
    place.emplace();
    place->Offset = at;
    place->Length = memo.length;
    return place;
  }
  const std::size_t words = memo.words;
  for (const Definition& d : definitions_.All()) {
    if (!d.statements.SharesBuffer(next)) continue;
    // The statements are the definition's words after its first two (the definition word and
    // the name).
    d.IndexWords();
    const auto found =
        std::lower_bound(d.statementWords.begin(), d.statementWords.end(), at);
    if (found == d.statementWords.end() || *found != at) return place;
    const std::size_t first = static_cast<std::size_t>(found - d.statementWords.begin()) + 2;
    const std::size_t last = first + words - 1;
    if (last >= d.lineWords.size()) return place;
    for (int i = 0; i < cmdList_.Count(); ++i)
      if (&cmdList_.Cmd(i) == d.cmd) {
        place.emplace();
        place->In = StatementPlace::Source::Definition;
        place->Name = cmdList_.Name(i);
        place->Offset = d.lineWords[first].first;
        place->Length = d.lineWords[last].second - d.lineWords[first].first;
        return place;
      }
    return place;
  }
  return place;
}

void Interpreter::TellNextStatement() {
  if (!running_ || (!globals_.ShowGraphic && !pause_)) {
    if (std::exchange(placeShown_, false)) host_->ShowNextStatement(std::nullopt);
    return;
  }
  if (!host_->ShowsStatementPlace()) return;
  placeShown_ = true;
  host_->ShowNextStatement(NextStatementPlace());
}

}  // namespace zumlo
