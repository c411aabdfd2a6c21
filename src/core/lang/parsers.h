#pragma once
// The statement parsers: they read the parts of a repeat, while or if statement, the numbers of
// move, the colour of put-colour, and the definitions of user commands and conditions. They never
// execute anything. Each returns a record, clears or sets an OK flag, and on failure leaves a
// message of the current language in `errorMsg` (the program's Globals::ErrorMsg).
//
// A parser given `cmd` (the text after the statement's keyword) takes its own words off the
// front; on return `cmd` holds the text that followed the statement, or what was left when it
// failed. Keywords come from the text table of the current language and are compared with the
// learner's word lower-cased (ASCII), except where a definition's first and last words are
// compared exactly. Body texts hold each word as written, each followed by one blank.
//
// Two forms are offered: the std::string form below, and a form on std::string_view for the
// interpreter, which reads program text in place without copying it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/colors.h"
#include "lang/random.h"
#include "app/words.h"
#include "world/globals.h"
#include "world/robot.h"

namespace zumlo {

struct TOpakuj {
  std::int32_t Pocet = 0;  // the repeat count
  std::string Commands;    // the body text
};

struct TKym {
  bool Je = true;        // false for the negated form
  std::string Cond;      // the condition word lower-cased, "%" in front when it is not built in
  std::string Commands;  // the body text
};

struct TAk {
  bool Je = true;        // false for the negated form
  std::string Cond;      // the condition word lower-cased, never marked
  std::string TrueCmd;   // the first branch
  std::string FalseCmd;  // the second branch, empty when there is none
};

struct TPresun {
  std::int32_t NX = 0;
  std::int32_t NY = 0;
};

struct TCond {
  std::string Cmds;  // the statements of a user condition
};

// sk: opakuj N krat STATEMENTS *opakuj      en: repeat N times STATEMENTS *repeat
TOpakuj GetOpakuj(std::string& cmd, bool& ok, std::string& errorMsg);
// sk: kym [nie] je COND rob STATEMENTS *kym    en: while is [not] COND do STATEMENTS *while
TKym GetKym(std::string& cmd, bool& ok, std::string& errorMsg);
// sk: ak [nie] je COND tak STATEMENTS [inak STATEMENTS] *ak
// en: if is [not] COND then STATEMENTS [else STATEMENTS] *if
TAk GetAk(std::string& cmd, bool& ok, std::string& errorMsg);
// sk: presun X Y    en: move X Y
TPresun GetPresun(std::string& cmd, bool& ok, std::string& errorMsg);
// sk: polozf COLOUR    en: putc COLOUR
// COLOUR is a name of `defColors`, the random word (a colour drawn from the table, BrickColor
// when it is empty) or the last-colour word (LastTakenColor). On success the error text stays.
TPolozF GetPolozF(std::string& cmd, bool& ok, Globals& globals, const TColorStringList& defColors,
                  Random& random);
// sk: podmienka NAME STATEMENTS *podmienka    en: condition NAME STATEMENTS *condition
// `lines` is the definition as typed, line breaks counting as blanks; the end word is compared
// exactly. On success the error text stays.
TCond GetCond(const std::vector<std::string>& lines, bool& ok, std::string& errorMsg);
// sk: prikaz|podmienka NAME STATEMENTS *prikaz|*podmienka    en: the same with command/condition
// Returns the statements of a user command; first and last words are compared exactly.
// `cmdName` only serves the message. On success the error text stays.
std::string GetPrikaz(std::string_view cmdName, const std::vector<std::string>& lines, bool& ok,
                      std::string& errorMsg);

// --- The in-place form, for the interpreter ---------------------------------------------------

struct OpakujView {
  std::int32_t Pocet = 0;
  BodyView Commands;
};

struct KymView {
  bool Je = true;
  std::string Cond;
  std::string_view CondWord;  // the condition word as written
  BodyView Commands;
};

struct AkView {
  bool Je = true;
  std::string Cond;
  std::string_view CondWord;  // the condition word as written
  BodyView TrueCmd;
  BodyView FalseCmd;
};

// Where the bodies of repeat, while and if end in one text, found for every word in one pass:
// for each word, the end word (or else word) a body scan beginning there would stop at, where
// the words are not one blank apart, and how many if words come before it. A scan that starts
// deep inside nested statements then costs the same as one at the outer level, so reading
// every level of N nested statements costs N, not N². It answers for the keywords of the
// language it was made in (`Current`), and only for views into the text it was made from.
class EndWords {
 public:
  // The body kinds: repeat, while, the first branch of if (an else word at its level ends it
  // too) and the second.
  enum Kind : std::uint8_t { kRepeat, kWhile, kIfFirst, kIfSecond, kKinds };
  // Gives up, leaving Failed(), when `late` says so (it is asked every so many words).
  explicit EndWords(std::string_view text, const std::function<bool()>& late = {});
  bool Failed() const { return failed_; }
  // Made with the keywords in force now.
  bool Current() const;
  // The body scan from `cmd` (a view into the text): 1 found, with `cmd`, `body` and
  // `endedByElse` as the scan leaves them; 0 the view runs out first; -1 it cannot tell (the
  // view begins or ends inside a word), so the words must be scanned.
  int Body(std::string_view& cmd, Kind kind, BodyView& body, bool* endedByElse) const;
  // IfWordsBalanced(view) without reading its words; nullopt when it cannot tell.
  std::optional<bool> IfWordsBalanced(std::string_view view) const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // The first word at or after `offset`, or kNone when `offset` lies inside a word.
  std::uint32_t WordAt(std::size_t offset) const;

  const char* text_;
  std::size_t size_;
  bool failed_ = false;
  std::string keys_;  // the keywords it was made with, one blank after each
  std::vector<std::uint32_t> start_, end_;
  std::vector<std::uint32_t> next_[kKinds];
  std::vector<std::uint32_t> gaps_;     // words up to this one not one blank after the last
  // The level of if statements before each word and after the last, counted from the back: an
  // if word raises it by one, an end-if word lowers it.
  std::vector<std::int32_t> ifLevel_;
};

// Every if word of `text` belongs to an if statement inside it: each if has its end word after
// it and an else only comes between them.
bool IfWordsBalanced(std::string_view text);

// The same grammars and messages as the functions above, reading `cmd` in place. Given the end
// words of the text `cmd` lies in, a body is found without reading it word by word.
OpakujView ScanOpakuj(std::string_view& cmd, bool& ok, std::string& errorMsg,
                      const EndWords* ends = nullptr);
KymView ScanKym(std::string_view& cmd, bool& ok, std::string& errorMsg,
                const EndWords* ends = nullptr);
AkView ScanAk(std::string_view& cmd, bool& ok, std::string& errorMsg,
              const EndWords* ends = nullptr);
TPresun ScanPresun(std::string_view& cmd, bool& ok, std::string& errorMsg);
TPolozF ScanPolozF(std::string_view& cmd, bool& ok, Globals& globals,
                   const TColorStringList& defColors, Random& random);

}  // namespace zumlo
