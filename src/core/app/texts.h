#pragma once
// The text table: every text the system shows and every word of the command language, in the
// language currently loaded. Switching the language reloads the whole table at once.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zumlo {

enum class TLang : std::uint8_t { LANG_SK = 0, LANG_EN = 1 };

// The language whose texts are loaded; English until the configuration or the user picks Slovak.
extern TLang CurrentLang;

#define X(name, sk, en) extern std::string name;
#include "text_names.inc"
#undef X

// Number of named texts in the table.
#define X(name, sk, en) +1
inline constexpr int TextCount = 0
#include "text_names.inc"
    ;
#undef X

// A list of words compared without regard to ASCII letter case.
class WordList {
 public:
  WordList() = default;
  explicit WordList(std::vector<std::string> words) : words_(std::move(words)) {}
  bool Contains(std::string_view word) const { return IndexOf(word) >= 0; }
  int IndexOf(std::string_view word) const;
  const std::vector<std::string>& Words() const { return words_; }

 private:
  std::vector<std::string> words_;
};

// Reserved statement and structure words, and built-in condition words, of the current language.
const WordList& BasicCmds();
const WordList& BasicCnds();

void SetLangSk();
void SetLangEn();
// Loads the table of `lang` and rebuilds the reserved-word lists. An unknown code throws
// std::invalid_argument("Internal Error: Unknown Language code") and changes nothing.
void SetLang(TLang lang);
// Rebuilds BasicCmds and BasicCnds from the current table.
void SetUtilsLang();

// `pattern` (a text of the table) with %1 .. %9 replaced by the arguments in order.
std::string FillIn(const std::string& pattern, std::initializer_list<std::string> args);

// Both languages' spellings, lower-cased, of a statement word of either language ("presun" or
// "MOVE" gives "presun" and "move"): every word of the command language written alike in
// `word`'s place. Empty when `word` is no word of the language.
std::vector<std::string> SpellingsOfWord(std::string_view word);

// Looks a text up by its variable name ("LKrokCmd"); nullptr when there is none.
const std::string* TextByName(std::string_view name);

}  // namespace zumlo
