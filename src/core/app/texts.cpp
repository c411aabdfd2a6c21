#include "app/texts.h"

#include <stdexcept>

#include "app/words.h"

namespace zumlo {

TLang CurrentLang = TLang::LANG_EN;

#define X(name, sk, en) std::string name;
#include "text_names.inc"
#undef X

namespace {

struct TextEntry {
  const char* name;
  std::string* var;
  const char* sk;
  const char* en;
};

const TextEntry kTexts[] = {
#define X(name, sk, en) {#name, &name, sk, en},
#include "text_names.inc"
#undef X
};
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == TextCount);

WordList gBasicCmds;
WordList gBasicCnds;

// English is loaded before anything else runs, so the table and the word lists always exist.
const bool kInitialised = [] {
  SetLang(TLang::LANG_EN);
  return true;
}();

}  // namespace

int WordList::IndexOf(std::string_view word) const {
  for (std::size_t i = 0; i < words_.size(); ++i)
    if (EqualsIgnoreCase(words_[i], word)) return static_cast<int>(i);
  return -1;
}

const WordList& BasicCmds() {
  return gBasicCmds;
}
const WordList& BasicCnds() {
  return gBasicCnds;
}

void SetLangSk() {
  CurrentLang = TLang::LANG_SK;
  for (const auto& t : kTexts) *t.var = t.sk;
}

void SetLangEn() {
  CurrentLang = TLang::LANG_EN;
  for (const auto& t : kTexts) *t.var = t.en;
}

void SetLang(TLang lang) {
  switch (lang) {
    case TLang::LANG_SK: SetLangSk(); break;
    case TLang::LANG_EN: SetLangEn(); break;
    default: throw std::invalid_argument("Internal Error: Unknown Language code");
  }
  SetUtilsLang();
}

void SetUtilsLang() {
  gBasicCmds =
      WordList({LKrokCmd,     LPomalyCmd,    LRychloCmd,      LPolozCmd, LZoberCmd,  LVlavoCmd,
                LAkCmd,       LJeCmd,        LNieCmd,         LTakCmd,   LInakCmd,   LAkEndCmd,
                LOpakujCmd,   LKratCmd,      LOpakujEndCmd,   LKymCmd,   LRobCmd,    LKymEndCmd,
                LPrikazCmd,   LPrikazEndCmd, LZmazCmd,        LOznacCmd, LOdznacCmd, LPravdaCmd,
                LNepravdaCmd, LPodmienkaCmd, LPodmienkaEndCmd});
  gBasicCnds = WordList({LZnackaCmd, LTehlaCmd, LStenaCmd, LVolnoCmd, LNahodaCmd, LVysledokCnd});
}

std::vector<std::string> SpellingsOfWord(std::string_view word) {
  std::vector<std::string> spellings;
  auto add = [&spellings](std::string_view spelling) {
    std::string lower = LowerAscii(spelling);
    for (const std::string& s : spellings)
      if (s == lower) return;
    spellings.push_back(std::move(lower));
  };
  for (const auto& t : kTexts) {
    const std::string_view name = t.name;
    if (name.size() < 3 || name.substr(name.size() - 3) != "Cmd") continue;
    if (EqualsIgnoreCase(t.sk, word) || EqualsIgnoreCase(t.en, word)) {
      add(t.sk);
      add(t.en);
    }
  }
  return spellings;
}

const std::string* TextByName(std::string_view name) {
  for (const auto& t : kTexts)
    if (name == t.name) return t.var;
  return nullptr;
}

std::string FillIn(const std::string& pattern, std::initializer_list<std::string> args) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      text += *(args.begin() + index);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace zumlo
