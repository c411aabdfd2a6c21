#pragma once
// The one writer of the texts the interpreter rewrites a statement into (one repetition less of
// a repeat, the tests of a loop over a user condition, ...): a pending entry kept as a form shows
// its text through it, and a run that writes its rewritten texts out writes them through it; the
// sizes the stack's bound counts come from the same words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/texts.h"
#include "app/words.h"

namespace zumlo {

// What a pending entry stands for.
enum class PendingForm : std::uint8_t {
  Text,       // the characters of its buffer
  Repeat,     // opakuj COUNT krat BODY *opakuj
  IfResult,   // ak J vysledok tak BODY [inak ELSE] *ak
  WhileLoop,  // H COND rob BODY *kym
  WhileBody,  // the same, each word followed by one blank (a branch taken off WhileTail)
  WhileTail,  // ak J vysledok tak H COND rob BODY *kym *ak
};

// A rewritten text's parts. J (the test word) and H (the head of a while: its word and J) follow
// the polarity and the language: "je", "nie je" / "is", "is not".
struct FormParts {
  PendingForm Form = PendingForm::Repeat;
  TLang Lang = TLang::LANG_EN;
  bool Je = true;
  std::int32_t Count = 0;
  std::string_view Cond;  // the condition word as written; it is written lower-cased
  BodyView Body;
  BodyView Else;  // an if-result's else branch; none when empty
};

// The text, its parts joined with one blank between them.
std::string FormText(const FormParts& parts);
// Its first word.
std::string_view FormFirstWord(PendingForm form, TLang lang);

// The characters of a form's text apart from its bodies, its condition and its count, by
// polarity (0: not).
struct FormSizes {
  std::uint32_t repeat;
  std::uint32_t ifResult[2];
  std::uint32_t ifElse;
  std::uint32_t whileLoop[2];
  std::uint32_t whileTail[2];
};
// By language (the value of TLang).
extern const FormSizes kFormSizes[2];
inline const FormSizes& FormSizesOf(TLang lang) { return kFormSizes[static_cast<int>(lang)]; }

// The decimal digits of `n`, a minus sign counted.
inline std::uint32_t DecimalDigits(std::int32_t n) {
  std::uint32_t digits = n < 0 ? 2 : 1;
  const std::int64_t m = n < 0 ? -static_cast<std::int64_t>(n) : n;
  for (std::int64_t power = 10; power <= m; power *= 10) ++digits;
  return digits;
}

// FormText(parts).size(), counting each body as its characters: exact for bodies whose words are
// one blank apart, never less for others. The stack's bound counts it.
// The same from the parts' sizes: `count` for a repeat, `cond`, `body` and `elseBody` the
// characters of the condition word and the bodies.
inline std::size_t FormSize(PendingForm form, TLang lang, bool je, std::int32_t count,
                            std::size_t cond, std::size_t body, std::size_t elseBody) {
  const FormSizes& sizes = FormSizesOf(lang);
  switch (form) {
    case PendingForm::Text: break;
    case PendingForm::Repeat: return sizes.repeat + DecimalDigits(count) + body;
    case PendingForm::IfResult:
      return sizes.ifResult[je] + body + (elseBody == 0 ? 0 : sizes.ifElse + elseBody);
    case PendingForm::WhileLoop: return sizes.whileLoop[je] + cond + body;
    // Each word followed by one blank: one more after the body's last word.
    case PendingForm::WhileBody: return sizes.whileLoop[je] + cond + body + (body != 0 ? 1 : 0);
    case PendingForm::WhileTail: return sizes.whileTail[je] + cond + body;
  }
  return body;
}
inline std::size_t FormSize(const FormParts& parts) {
  return FormSize(parts.Form, parts.Lang, parts.Je, parts.Count, parts.Cond.size(),
                  parts.Body.Text.size(), parts.Else.Text.size());
}

}  // namespace zumlo
