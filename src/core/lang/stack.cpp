#include "lang/stack.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace zumlo {

PendingText::Buffer* PendingText::Buffer::Make(std::string_view text) {
  void* memory = std::malloc(sizeof(Buffer) + text.size());
  if (memory == nullptr) throw std::bad_alloc();
  auto* buffer = new (memory) Buffer;
  buffer->size = text.size();
  std::memcpy(buffer->Data(), text.data(), text.size());
  return buffer;
}

void PendingText::Buffer::Drop(Buffer* buffer) {
  delete buffer->parsed;
  buffer->~Buffer();
  std::free(buffer);
}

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

// The head of a while statement and the test word of a rewritten if, by polarity and language.
void AppendHead(std::string& text, const FormWords& w, TLang lang, bool je) {
  text += w.kym;
  text += ' ';
  if (je) {
    text += w.je;
  } else if (lang == TLang::LANG_SK) {
    (text += w.nie) += ' ';
    text += w.je;
  } else {
    (text += w.je) += ' ';
    text += w.nie;
  }
}

void AppendTest(std::string& text, const FormWords& w, TLang lang, bool je) {
  if (je) {
    text += w.je;
  } else if (lang == TLang::LANG_SK) {
    (text += w.nie) += ' ';
    text += w.je;
  } else {
    (text += w.je) += ' ';
    text += w.nie;
  }
}

// Parts joined with one blank between them, as the interpreter writes its rewritten texts.
class Joined {
 public:
  Joined& operator<<(std::string_view part) {
    if (!first_) text_ += ' ';
    text_ += part;
    first_ = false;
    return *this;
  }
  std::string& Text() { return text_; }
  // Starts a part that the caller appends to Text().
  std::string& Part() {
    if (!first_) text_ += ' ';
    first_ = false;
    return text_;
  }

 private:
  std::string text_;
  bool first_ = true;
};

std::size_t HeadSize(const FormWords& w, bool je) {
  return w.kym.size() + 1 + w.je.size() + (je ? 0 : 1 + w.nie.size());
}

std::size_t TestSize(const FormWords& w, bool je) {
  return w.je.size() + (je ? 0 : 1 + w.nie.size());
}

std::size_t Digits(std::int32_t n) {
  return std::to_string(n).size();
}

}  // namespace

PendingText::PendingText(std::string_view text) : size_(static_cast<std::uint32_t>(text.size())) {
  chars_ = text.size();
  if (text.empty()) return;
  buffer_ = Buffer::Make(text);
  data_ = buffer_->Data();
}

PendingText::PendingText(const PendingText& source, std::string_view part, bool normalized)
    : buffer_(source.buffer_),
      data_(part.data()),
      size_(static_cast<std::uint32_t>(part.size())),
      shape_(normalized ? Shape::Sentence : Shape::Raw),
      chars_(part.size()) {
  if (buffer_ != nullptr) ++buffer_->refs;
}

PendingText::PendingText(const PendingText& other) : PendingText() {
  *this = other;
}

PendingText::PendingText(PendingText&& other) noexcept {
  Take(other);
  other.buffer_ = nullptr;
}

PendingText& PendingText::operator=(const PendingText& other) {
  if (this == &other) return *this;
  if (other.buffer_ != nullptr) ++other.buffer_->refs;
  Release();
  Take(other);
  return *this;
}

PendingText& PendingText::operator=(PendingText&& other) noexcept {
  if (this == &other) return *this;
  Release();
  Take(other);
  other.buffer_ = nullptr;
  return *this;
}

// Member by member: an entry just made is often moved at once, and copying it in wider pieces
// than it was written in would stall on the stores still in flight.
void PendingText::Take(const PendingText& other) {
  buffer_ = other.buffer_;
  data_ = other.data_;
  size_ = other.size_;
  form_ = other.form_;
  shape_ = other.shape_;
  lang_ = other.lang_;
  je_ = other.je_;
  clean_ = other.clean_;
  elseClean_ = other.elseClean_;
  ifFree_ = other.ifFree_;
  count_ = other.count_;
  cond_ = other.cond_;
  condSize_ = other.condSize_;
  elseSize_ = other.elseSize_;
  else_ = other.else_;
  chars_ = other.chars_;
  origin_ = other.origin_;
}

PendingText PendingText::Share(PendingForm form) const {
  PendingText entry;
  entry.buffer_ = buffer_;
  if (buffer_ != nullptr) ++buffer_->refs;
  entry.form_ = form;
  entry.lang_ = CurrentLang;
  entry.origin_ = static_cast<std::uint32_t>(StatementOffset());
  return entry;
}

PendingText PendingText::Body(const PendingText& source, const BodyView& body) {
  PendingText entry = source.Share(PendingForm::Text);
  entry.data_ = body.Text.data();
  entry.size_ = static_cast<std::uint32_t>(body.Text.size());
  entry.shape_ = body.Clean ? Shape::Raw : Shape::Body;
  entry.chars_ = body.Text.size();
  return entry;
}

PendingText PendingText::Repeat(const PendingText& source, std::int32_t count,
                                const BodyView& body) {
  PendingText entry = Body(source, body);
  entry.form_ = PendingForm::Repeat;
  entry.lang_ = CurrentLang;
  entry.clean_ = body.Clean;
  entry.count_ = count;
  const FormWords& w = WordsOf(entry.lang_);
  entry.chars_ = w.opakuj.size() + 1 + Digits(count) + 1 + w.krat.size() + 1 + body.Text.size() +
                 1 + w.opakujEnd.size();
  return entry;
}

PendingText PendingText::IfResult(const PendingText& source, bool je, const BodyView& body,
                                  const BodyView& elseBody) {
  PendingText entry = Body(source, body);
  entry.form_ = PendingForm::IfResult;
  entry.lang_ = CurrentLang;
  entry.clean_ = body.Clean;
  entry.je_ = je;
  entry.else_ = elseBody.Text.data();
  entry.elseSize_ = static_cast<std::uint32_t>(elseBody.Text.size());
  entry.elseClean_ = elseBody.Clean;
  const FormWords& w = WordsOf(entry.lang_);
  entry.chars_ = w.ak.size() + 1 + TestSize(w, je) + 1 + w.vysledok.size() + 1 + w.tak.size() + 1 +
                 body.Text.size() + 1 + w.akEnd.size();
  if (!elseBody.Text.empty()) entry.chars_ += w.inak.size() + 1 + elseBody.Text.size() + 1;
  return entry;
}

PendingText PendingText::While(const PendingText& source, PendingForm form, bool je,
                               std::string_view cond, const BodyView& body, bool ifFree) {
  PendingText entry = Body(source, body);
  entry.form_ = form;
  entry.lang_ = CurrentLang;
  entry.clean_ = body.Clean;
  entry.je_ = je;
  entry.ifFree_ = ifFree;
  entry.cond_ = cond.data();
  entry.condSize_ = static_cast<std::uint32_t>(cond.size());
  const FormWords& w = WordsOf(entry.lang_);
  entry.chars_ = HeadSize(w, je) + 1 + cond.size() + 1 + w.rob.size() + 1 + body.Text.size() + 1 +
                 w.kymEnd.size();
  if (form == PendingForm::WhileTail)
    entry.chars_ += w.ak.size() + 1 + TestSize(w, je) + 1 + w.vysledok.size() + 1 + w.tak.size() +
                    1 + 1 + w.akEnd.size();
  return entry;
}

std::string PendingText::Text() const {
  std::string_view view = View();
  switch (form_) {
    case PendingForm::Text: break;
    case PendingForm::Repeat: {
      const FormWords& w = WordsOf(lang_);
      Joined text;
      text << w.opakuj << std::to_string(count_) << w.krat << BodyText(BodyPart()) << w.opakujEnd;
      return std::move(text.Text());
    }
    case PendingForm::IfResult: {
      const FormWords& w = WordsOf(lang_);
      Joined text;
      text << w.ak;
      AppendTest(text.Part(), w, lang_, je_);
      text << w.vysledok << w.tak << BodyText(BodyPart());
      if (elseSize_ != 0) text << w.inak << BodyText(ElsePart());
      text << w.akEnd;
      return std::move(text.Text());
    }
    case PendingForm::WhileLoop:
    case PendingForm::WhileBody:
    case PendingForm::WhileTail: {
      const FormWords& w = WordsOf(lang_);
      Joined text;
      if (form_ == PendingForm::WhileTail) {
        text << w.ak;
        AppendTest(text.Part(), w, lang_, je_);
        text << w.vysledok << w.tak;
      }
      AppendHead(text.Part(), w, lang_, je_);
      text << LowerAscii(Cond()) << w.rob << BodyText(BodyPart()) << w.kymEnd;
      if (form_ == PendingForm::WhileTail) text << w.akEnd;
      if (form_ == PendingForm::WhileBody) return BodyText({text.Text(), false});
      return std::move(text.Text());
    }
  }
  switch (shape_) {
    case Shape::Raw: return std::string(view);
    case Shape::Sentence: {
      std::string text(view);
      Unspace(text);
      return text;
    }
    case Shape::Body: return BodyText({view, false});
  }
  return std::string(view);
}

std::string_view PendingText::FirstWord() const {
  const FormWords& w = WordsOf(lang_);
  switch (form_) {
    case PendingForm::Text: {
      std::string_view view = View();
      return zumlo::FirstWord(view);
    }
    case PendingForm::Repeat: return w.opakuj;
    case PendingForm::IfResult:
    case PendingForm::WhileTail: return w.ak;
    case PendingForm::WhileLoop:
    case PendingForm::WhileBody: return w.kym;
  }
  return {};
}

std::size_t PendingText::Offset() const {
  return buffer_ == nullptr ? 0 : static_cast<std::size_t>(data_ - buffer_->Data());
}

std::string_view PendingText::BufferText() const {
  return buffer_ == nullptr ? std::string_view() : std::string_view(buffer_->Data(), buffer_->size);
}

const ParsedStatement* PendingText::FindParsed(const char* at) const {
  if (buffer_ == nullptr || buffer_->parsed == nullptr) return nullptr;
  auto found = buffer_->parsed->find(static_cast<std::size_t>(at - buffer_->Data()));
  return found == buffer_->parsed->end() ? nullptr : &found->second;
}

void PendingText::KeepParsed(const char* at, const ParsedStatement& statement) const {
  if (buffer_ == nullptr) return;
  if (buffer_->parsed == nullptr)
    buffer_->parsed = new std::unordered_map<std::size_t, ParsedStatement>();
  (*buffer_->parsed)[static_cast<std::size_t>(at - buffer_->Data())] = statement;
}

void TStack::Clear() {
  items_.clear();
  // A run that filled the stack should not keep its memory.
  if (items_.capacity() > 4096) items_.shrink_to_fit();
  chars_ = 0;
  overflowed_ = false;
}

std::vector<std::string> TStack::Items() const {
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const PendingText& item : items_) texts.push_back(item.Text());
  return texts;
}

}  // namespace zumlo
