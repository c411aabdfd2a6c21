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

// The same grammars and messages as the functions above, reading `cmd` in place.
OpakujView ScanOpakuj(std::string_view& cmd, bool& ok, std::string& errorMsg);
KymView ScanKym(std::string_view& cmd, bool& ok, std::string& errorMsg);
AkView ScanAk(std::string_view& cmd, bool& ok, std::string& errorMsg);
TPresun ScanPresun(std::string_view& cmd, bool& ok, std::string& errorMsg);
TPolozF ScanPolozF(std::string_view& cmd, bool& ok, Globals& globals,
                   const TColorStringList& defColors, Random& random);

}  // namespace zumlo
