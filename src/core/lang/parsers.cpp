#include "lang/parsers.h"

#include <algorithm>
#include <functional>

#include "app/texts.h"
#include "app/words.h"

namespace zumlo {

namespace {

// The body scan shared by repeat, while and if: reads words up to the end word that matches
// the statement's opening word (only `open` and `end` change the nesting level). With the else
// rule an else word at the outer level ends the body too. Returns false when the text runs out
// first. On success the word that ended the body has been taken off `cmd`.
bool ScanBody(std::string_view& cmd, std::string_view open, std::string_view end, bool elseRule,
              BodyView& body, bool* endedByElse, const EndWords* ends, EndWords::Kind kind) {
  if (ends != nullptr) {
    const int found = ends->Body(cmd, kind, body, endedByElse);
    if (found >= 0) return found == 1;
  }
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

std::string Keys() {
  std::string keys;
  for (const std::string* key : {&LOpakujCmd, &LOpakujEndCmd, &LKymCmd, &LKymEndCmd, &LAkCmd,
                                 &LAkEndCmd, &LInakCmd}) {
    keys += *key;
    keys += ' ';
  }
  return keys;
}

}  // namespace

EndWords::EndWords(std::string_view text, const std::function<bool()>& late)
    : text_(text.data()), size_(text.size()), keys_(Keys()) {
  // Whether to give up, asked every so many words.
  constexpr std::size_t kWordsPerLook = std::size_t{1} << 14;
  std::string_view rest = text;
  start_.reserve(text.size() / 4);
  end_.reserve(text.size() / 4);
  // Each word's role: 0 none, then the opening and end words of repeat, while and if, else.
  std::vector<std::uint8_t> role;
  role.reserve(text.size() / 4);
  const std::string* keywords[] = {&LOpakujCmd, &LOpakujEndCmd, &LKymCmd, &LKymEndCmd,
                                   &LAkCmd,     &LAkEndCmd,     &LInakCmd};
  for (std::string_view w = FirstWord(rest); !w.empty(); w = FirstWord(rest)) {
    start_.push_back(static_cast<std::uint32_t>(w.data() - text_));
    end_.push_back(static_cast<std::uint32_t>(w.data() + w.size() - text_));
    std::uint8_t r = 0;
    for (std::uint8_t k = 0; k < 7 && r == 0; ++k)
      if (LowerEquals(w, *keywords[k])) r = static_cast<std::uint8_t>(k + 1);
    role.push_back(r);
    if (late && start_.size() % kWordsPerLook == 0 && late()) {
      failed_ = true;
      return;
    }
  }
  const std::size_t n = start_.size();
  // Scanning from word i, the level first drops at the nearest end word at i's level: the
  // level moves by one a word, so no end word at a lower level can come before it. One pass
  // from the back, keeping the nearest end word (or, for the first branch of if, else word)
  // at every level.
  std::vector<std::uint32_t> nearest, nearestOrElse;
  for (int statement = 0; statement < 3; ++statement) {
    const std::uint8_t open = static_cast<std::uint8_t>(2 * statement + 1);
    const std::uint8_t close = static_cast<std::uint8_t>(open + 1);
    // Levels counted from the back: the level after the last word is 0, and a word's level is
    // the level before it minus that before the end; only differences matter.
    std::int64_t level = 0, lowest = 0, highest = 0;
    for (std::size_t i = n; i-- > 0;) {
      if (role[i] == open) --level;
      if (role[i] == close) ++level;
      lowest = std::min(lowest, level);
      highest = std::max(highest, level);
    }
    nearest.assign(static_cast<std::size_t>(highest - lowest + 1), kNone);
    if (statement == 2) nearestOrElse.assign(nearest.size(), kNone);
    const Kind kind = statement == 0 ? kRepeat : statement == 1 ? kWhile : kIfSecond;
    next_[kind].resize(n);
    if (statement == 2) next_[kIfFirst].resize(n);
    level = 0;
    if (statement == 2) {
      ifLevel_.resize(n + 1);
      ifLevel_[n] = 0;
    }
    for (std::size_t i = n; i-- > 0;) {
      // The level before word i.
      if (role[i] == open) --level;
      if (role[i] == close) ++level;
      if (statement == 2) ifLevel_[i] = static_cast<std::int32_t>(level);
      const auto at = static_cast<std::size_t>(level - lowest);
      if (role[i] == close) nearest[at] = static_cast<std::uint32_t>(i);
      next_[kind][i] = nearest[at];
      if (statement == 2) {
        if (role[i] == close || role[i] == 7) nearestOrElse[at] = static_cast<std::uint32_t>(i);
        next_[kIfFirst][i] = nearestOrElse[at];
      }
    }
    if (late && n >= kWordsPerLook && late()) {
      failed_ = true;
      return;
    }
  }
  gaps_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    gaps_[i] = (i == 0 ? 0 : gaps_[i - 1]) + (i > 0 && start_[i] != end_[i - 1] + 1 ? 1 : 0);
}

bool EndWords::Current() const { return keys_ == Keys(); }

std::uint32_t EndWords::WordAt(std::size_t offset) const {
  if (offset > 0 && offset < size_ && text_[offset - 1] != ' ' && text_[offset] != ' ')
    return kNone;
  return static_cast<std::uint32_t>(
      std::lower_bound(start_.begin(), start_.end(), static_cast<std::uint32_t>(offset)) -
      start_.begin());
}

int EndWords::Body(std::string_view& cmd, Kind kind, BodyView& body, bool* endedByElse) const {
  if (cmd.data() < text_ || cmd.data() + cmd.size() > text_ + size_) return -1;
  const auto from = static_cast<std::size_t>(cmd.data() - text_);
  const std::size_t to = from + cmd.size();
  const std::uint32_t i = WordAt(from);
  // A word cut off by either end of the view reads as another word there.
  if (i == kNone || WordAt(to) == kNone) return -1;
  const std::uint32_t j = i < start_.size() ? next_[kind][i] : kNone;
  if (j == kNone || start_[j] >= to) {
    cmd = cmd.substr(cmd.size());
    return 0;
  }
  if (j == i) {
    body.Text = std::string_view();
    body.Clean = true;
  } else {
    body.Text = std::string_view(text_ + start_[i], end_[j - 1] + 1 - start_[i]);
    body.Clean = gaps_[j - 1] == gaps_[i];
  }
  if (endedByElse != nullptr) *endedByElse = kind == kIfFirst && LowerEquals(
      std::string_view(text_ + start_[j], end_[j] - start_[j]), LInakCmd);
  std::size_t after = end_[j];
  while (after < to && text_[after] == ' ') ++after;
  cmd = std::string_view(text_ + after, to - after);
  return 1;
}

std::optional<bool> EndWords::IfWordsBalanced(std::string_view view) const {
  if (view.data() < text_ || view.data() + view.size() > text_ + size_) return std::nullopt;
  const auto from = static_cast<std::size_t>(view.data() - text_);
  const std::size_t to = from + view.size();
  const std::uint32_t i = WordAt(from);
  const std::uint32_t j = WordAt(to);
  if (i == kNone || j == kNone) return std::nullopt;
  if (i >= j) return true;
  // The first else or end-if word at the level of word i is the first that no if inside the
  // view opened; beyond the view, every if inside it was ended when the level is back.
  const std::uint32_t unopened = next_[kIfFirst][i];
  if (unopened != kNone && unopened < j) return false;
  return ifLevel_[j] == ifLevel_[i];
}

bool IfWordsBalanced(std::string_view text) {
  std::size_t open = 0;
  for (std::string_view w = FirstWord(text); !w.empty(); w = FirstWord(text)) {
    if (LowerEquals(w, LAkCmd)) {
      ++open;
    } else if (LowerEquals(w, LInakCmd)) {
      if (open == 0) return false;
    } else if (LowerEquals(w, LAkEndCmd)) {
      if (open == 0) return false;
      --open;
    }
  }
  return open == 0;
}

// opakuj N krat STATEMENTS *opakuj  |  repeat N times STATEMENTS *repeat
OpakujView ScanOpakuj(std::string_view& cmd, bool& ok, std::string& errorMsg,
                      const EndWords* ends) {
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
  if (!ScanBody(cmd, LOpakujCmd, LOpakujEndCmd, false, t.Commands, nullptr, ends,
                EndWords::kRepeat)) {
    errorMsg = LMsgErrorOpakujEnd;
    return t;
  }
  ok = true;
  errorMsg.clear();
  return t;
}

// kym [nie] je COND rob STATEMENTS *kym  |  while is [not] COND do STATEMENTS *while
KymView ScanKym(std::string_view& cmd, bool& ok, std::string& errorMsg, const EndWords* ends) {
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
  if (!ScanBody(cmd, LKymCmd, LKymEndCmd, false, k.Commands, nullptr, ends, EndWords::kWhile)) {
    errorMsg = LMsgErrorKymEnd;
    return k;
  }
  ok = true;
  errorMsg.clear();
  return k;
}

// ak [nie] je COND tak STATEMENTS [inak STATEMENTS] *ak
// if is [not] COND then STATEMENTS [else STATEMENTS] *if
AkView ScanAk(std::string_view& cmd, bool& ok, std::string& errorMsg, const EndWords* ends) {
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
  if (!ScanBody(cmd, LAkCmd, LAkEndCmd, true, a.TrueCmd, &endedByElse, ends, EndWords::kIfFirst)) {
    errorMsg = LMsgErrorAk;
    return a;
  }
  if (endedByElse && !ScanBody(cmd, LAkCmd, LAkEndCmd, false, a.FalseCmd, nullptr, ends,
                                 EndWords::kIfSecond)) {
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
