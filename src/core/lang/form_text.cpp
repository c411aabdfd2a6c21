#include "lang/form_text.h"

namespace zumlo {
namespace {

// The words the forms are made of, in both languages, whichever language is loaded.
struct FormWords {
  std::string_view opakuj, krat, opakujEnd, ak, tak, inak, akEnd, kym, rob, kymEnd, je, nie,
      vysledok;
};

#define X(name, sk, en) constexpr std::string_view k##name##Sk = sk, k##name##En = en;
#include "app/text_names.inc"
#undef X

#define FORM_WORDS(L)                                                                       \
  FormWords {                                                                               \
    kLOpakujCmd##L, kLKratCmd##L, kLOpakujEndCmd##L, kLAkCmd##L, kLTakCmd##L, kLInakCmd##L, \
        kLAkEndCmd##L, kLKymCmd##L, kLRobCmd##L, kLKymEndCmd##L, kLJeCmd##L, kLNieCmd##L,   \
        kLResultCmd##L                                                                      \
  }
constexpr FormWords kSkWords = FORM_WORDS(Sk);
constexpr FormWords kEnWords = FORM_WORDS(En);
#undef FORM_WORDS

const FormWords& WordsOf(TLang lang) {
  return lang == TLang::LANG_SK ? kSkWords : kEnWords;
}

// The test word of a rewritten if: "je", "nie je" in Slovak, "is", "is not" in English.
constexpr std::size_t TestSize(const FormWords& w, bool je) {
  return w.je.size() + (je ? 0 : 1 + w.nie.size());
}

constexpr FormSizes SizesOf(const FormWords& w) {
  FormSizes sizes{};
  sizes.repeat = static_cast<std::uint32_t>(w.opakuj.size() + 1 + 1 + w.krat.size() + 1 + 1 +
                                            w.opakujEnd.size());
  for (int je = 0; je < 2; ++je) {
    const std::size_t test = TestSize(w, je != 0);
    const std::size_t ifResult =
        w.ak.size() + 1 + test + 1 + w.vysledok.size() + 1 + w.tak.size() + 1 + 1 + w.akEnd.size();
    sizes.ifResult[je] = static_cast<std::uint32_t>(ifResult);
    const std::size_t head = w.kym.size() + 1 + test;
    sizes.whileLoop[je] =
        static_cast<std::uint32_t>(head + 1 + 1 + w.rob.size() + 1 + 1 + w.kymEnd.size());
    sizes.whileTail[je] = static_cast<std::uint32_t>(sizes.whileLoop[je] + ifResult);
  }
  sizes.ifElse = static_cast<std::uint32_t>(w.inak.size() + 1 + 1);
  return sizes;
}


// Parts joined with one blank between them.
class Joined {
 public:
  explicit Joined(std::string& text) : text_(text) {}
  Joined& operator<<(std::string_view part) {
    if (!text_.empty()) text_ += ' ';
    text_ += part;
    return *this;
  }
  // The test word, by polarity and language.
  void Test(const FormWords& w, TLang lang, bool je) {
    if (je)
      *this << w.je;
    else if (lang == TLang::LANG_SK)
      *this << w.nie << w.je;
    else
      *this << w.je << w.nie;
  }

 private:
  std::string& text_;
};

}  // namespace

constexpr FormSizes kFormSizes[2] = {SizesOf(kSkWords), SizesOf(kEnWords)};
static_assert(static_cast<int>(TLang::LANG_SK) == 0 && static_cast<int>(TLang::LANG_EN) == 1);

std::string FormText(const FormParts& parts) {
  const FormWords& w = WordsOf(parts.Lang);
  std::string text;
  Joined joined(text);
  switch (parts.Form) {
    case PendingForm::Text: return BodyText(parts.Body);
    case PendingForm::Repeat:
      joined << w.opakuj << std::to_string(parts.Count) << w.krat << BodyText(parts.Body)
             << w.opakujEnd;
      return text;
    case PendingForm::IfResult:
      joined << w.ak;
      joined.Test(w, parts.Lang, parts.Je);
      joined << w.vysledok << w.tak << BodyText(parts.Body);
      if (!parts.Else.Text.empty()) joined << w.inak << BodyText(parts.Else);
      joined << w.akEnd;
      return text;
    case PendingForm::WhileLoop:
    case PendingForm::WhileBody:
    case PendingForm::WhileTail:
      if (parts.Form == PendingForm::WhileTail) {
        joined << w.ak;
        joined.Test(w, parts.Lang, parts.Je);
        joined << w.vysledok << w.tak;
      }
      joined << w.kym;
      joined.Test(w, parts.Lang, parts.Je);
      joined << LowerAscii(parts.Cond) << w.rob << BodyText(parts.Body) << w.kymEnd;
      if (parts.Form == PendingForm::WhileTail) joined << w.akEnd;
      if (parts.Form == PendingForm::WhileBody) return BodyText({text, false});
      return text;
  }
  return text;
}

std::string_view FormFirstWord(PendingForm form, TLang lang) {
  const FormWords& w = WordsOf(lang);
  switch (form) {
    case PendingForm::Text: break;
    case PendingForm::Repeat: return w.opakuj;
    case PendingForm::IfResult:
    case PendingForm::WhileTail: return w.ak;
    case PendingForm::WhileLoop:
    case PendingForm::WhileBody: return w.kym;
  }
  return {};
}

}  // namespace zumlo
