#include "lang/stack.h"

#include "lang/parsers.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace zumlo {

PendingTextFields::Buffer* PendingTextFields::Buffer::Make(std::string_view text) {
  void* memory = std::malloc(sizeof(Buffer) + text.size() + PendingText::kPadding);
  if (memory == nullptr) throw std::bad_alloc();
  auto* buffer = new (memory) Buffer;
  buffer->size = text.size();
  std::memcpy(buffer->Data(), text.data(), text.size());
  std::memset(buffer->Data() + text.size(), ' ', PendingText::kPadding);
  return buffer;
}

void PendingTextFields::Buffer::Drop(Buffer* buffer) {
  delete buffer->parsed;
  buffer->~Buffer();
  std::free(buffer);
}

PendingText::PendingText(std::string_view text) {
  size_ = static_cast<std::uint32_t>(text.size());
  chars_ = text.size();
  if (text.empty()) return;
  buffer_ = Buffer::Make(text);
  data_ = buffer_->Data();
}

PendingText::PendingText(const PendingText& source, std::string_view part, bool normalized) {
  buffer_ = source.buffer_;
  data_ = part.data();
  size_ = static_cast<std::uint32_t>(part.size());
  shape_ = normalized ? Shape::Sentence : Shape::Raw;
  chars_ = part.size();
  if (buffer_ != nullptr) ++buffer_->refs;
}

PendingText::PendingText(const PendingText& other) : PendingTextFields(other) {
  if (buffer_ != nullptr) ++buffer_->refs;
}

PendingText::PendingText(PendingText&& other) noexcept
    : PendingTextFields(other, PendingTextFields::MemberWise{}) {
  other.buffer_ = nullptr;
}

PendingText& PendingText::operator=(const PendingText& other) {
  if (this == &other) return *this;
  if (other.buffer_ != nullptr) ++other.buffer_->refs;
  Release();
  TakeWhole(other);
  return *this;
}

PendingText& PendingText::operator=(PendingText&& other) noexcept {
  if (this == &other) return *this;
  Release();
  Take(other);
  other.buffer_ = nullptr;
  return *this;
}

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

void PendingText::SetBody(const PendingText& source, const BodyView& body) {
  // Where the statement this entry is made from was written (read before `source` may change).
  // `source` may be this entry.
  const auto origin = static_cast<std::uint32_t>(source.StatementOffset());
  Buffer* const buffer = source.buffer_;
  if (buffer != nullptr) ++buffer->refs;
  Release();
  buffer_ = buffer;
  data_ = body.Text.data();
  size_ = static_cast<std::uint32_t>(body.Text.size());
  form_ = PendingForm::Text;
  shape_ = body.Clean ? Shape::Raw : Shape::Body;
  lang_ = CurrentLang;
  je_ = true;
  clean_ = body.Clean;
  elseClean_ = true;
  ifFree_ = false;
  count_ = 0;
  cond_ = nullptr;
  condSize_ = 0;
  elseSize_ = 0;
  else_ = nullptr;
  chars_ = body.Text.size();
  origin_ = origin;
}

void PendingText::SetRepeat(const PendingText& source, std::int32_t count, const BodyView& body) {
  SetBody(source, body);
  form_ = PendingForm::Repeat;
  count_ = count;
  chars_ = static_cast<std::uint32_t>(
      FormSize(form_, lang_, je_, count_, condSize_, size_, elseSize_));
}

void PendingText::SetIfResult(const PendingText& source, bool je, const BodyView& body,
                              const BodyView& elseBody) {
  SetBody(source, body);
  form_ = PendingForm::IfResult;
  je_ = je;
  else_ = elseBody.Text.data();
  elseSize_ = static_cast<std::uint32_t>(elseBody.Text.size());
  elseClean_ = elseBody.Clean;
  chars_ = static_cast<std::uint32_t>(
      FormSize(form_, lang_, je_, count_, condSize_, size_, elseSize_));
}

void PendingText::SetWhile(const PendingText& source, PendingForm form, bool je,
                           std::string_view cond, std::int8_t condRow, const BodyView& body,
                           bool ifFree) {
  SetBody(source, body);
  form_ = form;
  je_ = je;
  ifFree_ = ifFree;
  count_ = condRow;
  cond_ = cond.data();
  condSize_ = static_cast<std::uint32_t>(cond.size());
  chars_ = static_cast<std::uint32_t>(
      FormSize(form_, lang_, je_, count_, condSize_, size_, elseSize_));
}

void PendingText::CountDown() {
  chars_ -= DecimalDigits(count_) - DecimalDigits(count_ - 1);
  --count_;
}

void PendingText::TakeBranch(bool first) {
  if (!first) {
    data_ = else_;
    size_ = elseSize_;
    clean_ = elseClean_;
  }
  form_ = PendingForm::Text;
  shape_ = clean_ ? Shape::Raw : Shape::Body;
  je_ = true;
  elseClean_ = true;
  count_ = 0;
  else_ = nullptr;
  elseSize_ = 0;
  chars_ = size_;
}

void PendingText::TakeWhileBranch() {
  form_ = PendingForm::WhileBody;
  chars_ = static_cast<std::uint32_t>(
      FormSize(form_, lang_, je_, count_, condSize_, size_, elseSize_));
}

void PendingText::BecomeLoopTest(PendingForm form) {
  form_ = form;
  if (form != PendingForm::WhileTail) {
    ifFree_ = false;
    count_ = 0;
    cond_ = nullptr;
    condSize_ = 0;
  }
  chars_ = static_cast<std::uint32_t>(
      FormSize(form_, lang_, je_, count_, condSize_, size_, elseSize_));
}

PendingText PendingText::Body(const PendingText& source, const BodyView& body) {
  PendingText entry;
  entry.SetBody(source, body);
  return entry;
}

PendingText PendingText::Repeat(const PendingText& source, std::int32_t count,
                                const BodyView& body) {
  PendingText entry;
  entry.SetRepeat(source, count, body);
  return entry;
}

PendingText PendingText::IfResult(const PendingText& source, bool je, const BodyView& body,
                                  const BodyView& elseBody) {
  PendingText entry;
  entry.SetIfResult(source, je, body, elseBody);
  return entry;
}

PendingText PendingText::While(const PendingText& source, PendingForm form, bool je,
                               std::string_view cond, const BodyView& body, bool ifFree) {
  PendingText entry;
  entry.SetWhile(source, form, je, cond, ParsedStatement::kCondRowUnknown, body, ifFree);
  return entry;
}

std::string PendingText::Text() const {
  if (form_ != PendingForm::Text) return FormText(Parts());
  const std::string_view view = View();
  switch (shape_) {
    case Shape::Raw: break;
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
  if (form_ != PendingForm::Text) return FormFirstWord(form_, lang_);
  std::string_view view = View();
  return zumlo::FirstWord(view);
}

const ParsedStatement* PendingText::FindParsed(const char* at) const {
  if (buffer_ == nullptr || buffer_->parsed == nullptr) return nullptr;
  const auto offset = static_cast<std::size_t>(at - buffer_->Data());
  Buffer::Parsed& parsed = *buffer_->parsed;
  for (const auto& [where, statement] : parsed.few)
    if (where == offset) return &statement;
  if (parsed.many.empty()) return nullptr;
  auto found = parsed.many.find(offset);
  return found == parsed.many.end() ? nullptr : &found->second;
}

PendingTextFields::Buffer::Parsed::~Parsed() = default;

const EndWords* PendingText::EndWordsOfBuffer(const std::function<bool()>& late) const {
  // Below this a body is scanned faster than the end words are found for the whole buffer.
  constexpr std::size_t kLongBuffer = 4096;
  if (buffer_ == nullptr || buffer_->size < kLongBuffer || (buffer_->parsed == nullptr && !late))
    return nullptr;
  if (buffer_->parsed == nullptr) buffer_->parsed = new Buffer::Parsed();
  Buffer::Parsed& parsed = *buffer_->parsed;
  if (parsed.ends == nullptr || !parsed.ends->Current()) {
    parsed.ends =
        std::make_unique<EndWords>(std::string_view(buffer_->Data(), buffer_->size), late);
    if (parsed.ends->Failed()) parsed.ends.reset();
  }
  return parsed.ends.get();
}

void PendingText::KeepParsed(const char* at, const ParsedStatement& statement) const {
  if (buffer_ == nullptr) return;
  if (buffer_->parsed == nullptr) buffer_->parsed = new Buffer::Parsed();
  const auto offset = static_cast<std::size_t>(at - buffer_->Data());
  Buffer::Parsed& parsed = *buffer_->parsed;
  for (auto& [where, kept] : parsed.few)
    if (where == offset) {
      kept = statement;
      return;
    }
  constexpr std::size_t kFew = 8;
  if (parsed.few.size() < kFew)
    parsed.few.emplace_back(offset, statement);
  else
    parsed.many[offset] = statement;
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
