#include "lang/parsers.h"

#include "app/texts.h"
#include "app/words.h"

namespace zumlo {

namespace {

// The body scan shared by repeat, while and if: reads words up to the end word that matches
// the statement's opening word (only `open` and `end` change the nesting level). With the else
// rule an else word at the outer level ends the body too. Returns false when the text runs out
// first. On success the word that ended the body has been taken off `cmd`.
bool ScanBody(std::string_view& cmd, std::string_view open, std::string_view end, bool elseRule,
              BodyView& body, bool* endedByElse = nullptr) {
  long long level = 1;
  const char* first = nullptr;
  const char* lastEnd = nullptr;
  bool clean = true;
  std::string_view w = FirstWord(cmd);
  while (level > 0 && (!w.empty() || !cmd.empty())) {
    if (LowerEquals(w, open)) ++level;
    if (elseRule && level == 1 && LowerEquals(w, LInakCmd)) --level;
    if (LowerEquals(w, end)) --level;
    if (level > 0) {
      if (first == nullptr)
        first = w.data();
      else if (w.data() != lastEnd + 1)
        clean = false;
      lastEnd = w.data() + w.size();
      w = FirstWord(cmd);
    }
  }
  if (level > 0) return false;
  // The last body word was followed by a blank and the word that ended the scan.
  body.Text = first == nullptr ? std::string_view() : std::string_view(first, lastEnd + 1 - first);
  body.Clean = clean;
  if (endedByElse != nullptr) *endedByElse = elseRule && LowerEquals(w, LInakCmd);
  return true;
}

// The polarity and condition word of while and if, in the current language's word order:
// Slovak "[nie] je COND", English "is [not] COND". Returns false with the message set.
bool ScanCondition(std::string_view& cmd, bool& je, std::string_view& cond, std::string& errorMsg,
                   const std::string& msgJe, const std::string& msgJeZaNie) {
  std::string_view w = FirstWord(cmd);
  if (CurrentLang == TLang::LANG_SK) {
    if (!LowerEquals(w, LJeCmd) && !LowerEquals(w, LNieCmd)) {
      errorMsg = msgJe;
      return false;
    }
    if (LowerEquals(w, LNieCmd)) {
      w = FirstWord(cmd);
      if (!LowerEquals(w, LJeCmd)) {
        errorMsg = msgJeZaNie;
        return false;
      }
      je = false;
    }
    cond = FirstWord(cmd);
  } else {
    if (!LowerEquals(w, LJeCmd)) {
      errorMsg = msgJe;
      return false;
    }
    w = FirstWord(cmd);
    if (LowerEquals(w, LNieCmd)) {
      w = FirstWord(cmd);
      je = false;
    }
    cond = w;
  }
  return true;
}

// The definition joined into one sentence with single blanks between words.
std::string JoinDefinition(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += ' ';
  }
  Unspace(text);
  return text;
}

}  // namespace

// opakuj N krat STATEMENTS *opakuj  |  repeat N times STATEMENTS *repeat
OpakujView ScanOpakuj(std::string_view& cmd, bool& ok, std::string& errorMsg) {
  ok = false;
  OpakujView t;
  if (cmd.empty()) {
    errorMsg = LMsgErrorOpakuj;
    return t;
  }
  auto count = ParseInt32(FirstWord(cmd));
  if (!count) {
    errorMsg = LMsgErrorOpakujCislo;
    return t;
  }
  t.Pocet = *count;
  if (!LowerEquals(FirstWord(cmd), LKratCmd)) {
    errorMsg = LMsgErrorOpakujKrat;
    return t;
  }
  if (!ScanBody(cmd, LOpakujCmd, LOpakujEndCmd, false, t.Commands)) {
    errorMsg = LMsgErrorOpakujEnd;
    return t;
  }
  ok = true;
  errorMsg.clear();
  return t;
}

// kym [nie] je COND rob STATEMENTS *kym  |  while is [not] COND do STATEMENTS *while
KymView ScanKym(std::string_view& cmd, bool& ok, std::string& errorMsg) {
  ok = false;
  KymView k;
  if (cmd.empty()) {
    errorMsg = LMsgErrorKym;
    return k;
  }
  std::string_view cond;
  if (!ScanCondition(cmd, k.Je, cond, errorMsg, LMsgErrorKymJe, LMsgErrorKymJeZaNie)) return k;
  k.CondWord = cond;
  k.Cond = LowerAscii(cond);
  if (!BasicCnds().Contains(k.Cond)) k.Cond.insert(k.Cond.begin(), '%');
  if (!LowerEquals(FirstWord(cmd), LRobCmd)) {
    errorMsg = LMsgErrorKymRob;
    return k;
  }
  if (!ScanBody(cmd, LKymCmd, LKymEndCmd, false, k.Commands)) {
    errorMsg = LMsgErrorKymEnd;
    return k;
  }
  ok = true;
  errorMsg.clear();
  return k;
}

// ak [nie] je COND tak STATEMENTS [inak STATEMENTS] *ak
// if is [not] COND then STATEMENTS [else STATEMENTS] *if
AkView ScanAk(std::string_view& cmd, bool& ok, std::string& errorMsg) {
  ok = false;
  AkView a;
  if (cmd.empty()) {
    errorMsg = LMsgErrorAk;
    return a;
  }
  std::string_view cond;
  if (!ScanCondition(cmd, a.Je, cond, errorMsg, LMsgErrorAkJe, LMsgErrorAkJeZaNie)) return a;
  a.CondWord = cond;
  a.Cond = LowerAscii(cond);
  if (!LowerEquals(FirstWord(cmd), LTakCmd)) {
    errorMsg = LMsgErrorAkTak;
    return a;
  }
  bool endedByElse = false;
  if (!ScanBody(cmd, LAkCmd, LAkEndCmd, true, a.TrueCmd, &endedByElse)) {
    errorMsg = LMsgErrorAk;
    return a;
  }
  if (endedByElse && !ScanBody(cmd, LAkCmd, LAkEndCmd, false, a.FalseCmd)) {
    errorMsg = LMsgErrorAk;
    return a;
  }
  ok = true;
  errorMsg.clear();
  return a;
}

// presun X Y  |  move X Y
TPresun ScanPresun(std::string_view& cmd, bool& ok, std::string& errorMsg) {
  ok = false;
  errorMsg = LMsgErrorPresun;
  TPresun p;
  auto x = ParseInt32(FirstWord(cmd));
  if (!x) return p;
  p.NX = *x;
  auto y = ParseInt32(FirstWord(cmd));
  if (!y) return p;
  p.NY = *y;
  errorMsg.clear();
  ok = true;
  return p;
}

// polozf COLOUR  |  putc COLOUR
TPolozF ScanPolozF(std::string_view& cmd, bool& ok, Globals& globals,
                   const TColorStringList& defColors, Random& random) {
  TPolozF c;
  std::string_view w = FirstWord(cmd);
  if (LowerEquals(w, LNahodaCmd)) {
    if (defColors.Count() == 0)
      c.Color = globals.BrickColor;
    else
      c.Color = defColors.Color(
          static_cast<int>(random.Below(static_cast<std::uint32_t>(defColors.Count()))));
    ok = true;
  } else if (LowerEquals(w, LPoslednaFCmd)) {
    c.Color = globals.LastTakenColor;
    ok = true;
  } else if (int index = defColors.IndexOf(w); index < 0) {
    ok = false;
    globals.ErrorMsg = LMsgErrorPolozF;
  } else {
    c.Color = defColors.Color(index);
    ok = true;
  }
  return c;
}

TOpakuj GetOpakuj(std::string& cmd, bool& ok, std::string& errorMsg) {
  std::string_view rest = cmd;
  OpakujView v = ScanOpakuj(rest, ok, errorMsg);
  TOpakuj t{v.Pocet, BodyText(v.Commands)};
  cmd = std::string(rest);
  return t;
}

TKym GetKym(std::string& cmd, bool& ok, std::string& errorMsg) {
  std::string_view rest = cmd;
  KymView v = ScanKym(rest, ok, errorMsg);
  TKym k{v.Je, std::move(v.Cond), BodyText(v.Commands)};
  cmd = std::string(rest);
  return k;
}

TAk GetAk(std::string& cmd, bool& ok, std::string& errorMsg) {
  std::string_view rest = cmd;
  AkView v = ScanAk(rest, ok, errorMsg);
  TAk a{v.Je, std::move(v.Cond), BodyText(v.TrueCmd), BodyText(v.FalseCmd)};
  cmd = std::string(rest);
  return a;
}

TPresun GetPresun(std::string& cmd, bool& ok, std::string& errorMsg) {
  std::string_view rest = cmd;
  TPresun p = ScanPresun(rest, ok, errorMsg);
  cmd = std::string(rest);
  return p;
}

TPolozF GetPolozF(std::string& cmd, bool& ok, Globals& globals, const TColorStringList& defColors,
                  Random& random) {
  std::string_view rest = cmd;
  TPolozF c = ScanPolozF(rest, ok, globals, defColors, random);
  cmd = std::string(rest);
  return c;
}

// podmienka NAME STATEMENTS *podmienka  |  condition NAME STATEMENTS *condition
TCond GetCond(const std::vector<std::string>& lines, bool& ok, std::string& errorMsg) {
  ok = false;
  TCond c;
  std::string s = JoinDefinition(lines);
  if (!LowerEquals(First(s), LPodmienkaCmd)) {
    errorMsg = LMsgErrorPodmienka;
    return c;
  }
  First(s);
  if (Last(s) != LPodmienkaEndCmd) {
    errorMsg = LMsgErrorPodmienka;
    return c;
  }
  ok = true;
  c.Cmds = std::move(s);
  return c;
}

// prikaz|podmienka NAME STATEMENTS *prikaz|*podmienka  (command|condition ... *command|*condition)
std::string GetPrikaz(std::string_view cmdName, const std::vector<std::string>& lines, bool& ok,
                      std::string& errorMsg) {
  ok = false;
  std::string c = JoinDefinition(lines);
  auto fail = [&] {
    errorMsg = LMsgErrorPrikaz;
    errorMsg += cmdName;
    return std::string();
  };
  std::string w = First(c);
  if ((w != LPrikazCmd && w != LPodmienkaCmd) || c.empty()) return fail();
  First(c);
  if (c.empty()) return fail();
  w = Last(c);
  if (w != LPrikazEndCmd && w != LPodmienkaEndCmd) return fail();
  ok = true;
  return c;
}

}  // namespace zumlo
