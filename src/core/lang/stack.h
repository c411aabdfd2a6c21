#pragma once
// The pending-command stack: program texts waiting to run, the text pushed last running first.
//
// An entry refers to characters of a shared buffer instead of holding a copy, so that taking a
// statement off the front of a long text and pushing the rest costs the same for any length.
// The texts the interpreter rewrites a statement into (one repetition less of a repeat, the
// tests of a loop over a user condition) are kept as a form: the words that make them and views
// of the bodies in the buffer the statement was read from, the text itself made only when
// somebody reads the entry. Whoever looks at an entry (the debug window, the tests) gets the
// text it stands for, in the language the entry was made in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/texts.h"
#include "lang/form_text.h"
#include "app/words.h"

namespace zumlo {

class EndWords;

struct TCmd;

// A compound statement of a buffer as its parser read it, kept with the buffer so that a
// statement run again (the body of a loop) is not read again. Only the language's words decide
// what a parser reads, so the reading holds as long as the language is the same.
struct ParsedStatement {
  TLang Lang = TLang::LANG_EN;
  // The statement word's row in the interpreter's table.
  std::uint8_t Statement = 0;
  bool Je = true;
  // Every if word of a while's body belongs to an if statement inside it, and its condition
  // name is none: the loop's forms read as their texts.
  bool IfFree = false;
  std::int32_t Count = 0;
  std::string_view Cond;  // the condition word as written
  // The condition word's row in the interpreter's word table, or kCondRowUnknown.
  static constexpr std::int8_t kCondRowUnknown = -2;
  std::int8_t CondRow = kCondRowUnknown;
  BodyView First;   // the body of repeat and while, the first branch of if
  BodyView Second;  // the second branch of if
  // The user command its condition word names, as of the command table's generation
  // DefGeneration (0: not looked up yet); the interpreter keeps it with the reading.
  mutable const TCmd* Def = nullptr;
  mutable std::uint64_t DefGeneration = 0;
  // Just after the statement's end word, and where the text after it begins.
  const char* End = nullptr;
  const char* Rest = nullptr;
};

// The members of a PendingText, apart from it so that a copy can take them at once.
struct PendingTextFields {
  // A buffer's characters follow its header in the same allocation.
  struct Buffer;
  // How a text entry's characters become its text.
  enum class Shape : std::uint8_t { Raw, Sentence, Body };

  PendingTextFields() = default;
  // Member by member, as PendingText::Take.
  struct MemberWise {};
  PendingTextFields(const PendingTextFields& o, MemberWise)
      : buffer_(o.buffer_),
        data_(o.data_),
        size_(o.size_),
        form_(o.form_),
        shape_(o.shape_),
        lang_(o.lang_),
        je_(o.je_),
        clean_(o.clean_),
        elseClean_(o.elseClean_),
        ifFree_(o.ifFree_),
        count_(o.count_),
        cond_(o.cond_),
        condSize_(o.condSize_),
        elseSize_(o.elseSize_),
        else_(o.else_),
        chars_(o.chars_),
        origin_(o.origin_) {}

  Buffer* buffer_ = nullptr;
  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
  PendingForm form_ = PendingForm::Text;
  Shape shape_ = Shape::Raw;
  TLang lang_ = TLang::LANG_EN;
  bool je_ = true;
  bool clean_ = true;
  bool elseClean_ = true;
  bool ifFree_ = false;
  // A repeat form's count; a while form's condition row.
  std::int32_t count_ = 0;
  const char* cond_ = nullptr;
  std::uint32_t condSize_ = 0;
  std::uint32_t elseSize_ = 0;
  const char* else_ = nullptr;
  // Its buffer holds fewer than 2^32 characters (size_), and what a form stands for is a few
  // times its body at most: both fit 32 bits, and the entry stays 64 bytes.
  std::uint32_t chars_ = 0;
  // A form's StatementOffset.
  std::uint32_t origin_ = 0;
};

struct PendingTextFields::Buffer {
  std::uint32_t refs = 1;
  std::size_t size = 0;
  // The statements read from it by offset: the first few side by side, the others hashed.
  struct Parsed {
    std::vector<std::pair<std::size_t, ParsedStatement>> few;
    std::unordered_map<std::size_t, ParsedStatement> many;
    std::unique_ptr<EndWords> ends;
    ~Parsed();
  };
  Parsed* parsed = nullptr;

  char* Data() { return reinterpret_cast<char*>(this + 1); }
  static Buffer* Make(std::string_view text);
  static void Drop(Buffer* buffer);
};

// One piece of program text: a run of characters of a shared, unchangeable buffer, or a form
// over such a buffer. Buffers belong to the interpreter's thread: they are counted without
// atomic operations.
class PendingText : private PendingTextFields {
 public:
  // Blanks after the last character of every buffer: a reader may load this many bytes from any
  // character of View() at once (the bytes beyond the view are not the entry's).
  static constexpr std::size_t kPadding = 8;

  PendingText() = default;
  // A buffer of its own holding a copy of `text`.
  explicit PendingText(std::string_view text);
  // The characters `part` of `source`'s buffer (`part` must lie inside `source`). With
  // `normalized` the entry stands for `part` with its blanks normalised (Unspace), as the rest
  // of a normalised line reads.
  PendingText(const PendingText& source, std::string_view part, bool normalized);
  PendingText(const PendingText& other);
  PendingText(PendingText&& other) noexcept;
  PendingText& operator=(const PendingText& other);
  PendingText& operator=(PendingText&& other) noexcept;
  ~PendingText() { Release(); }
  // Each takes what the other held, at once.
  void Swap(PendingText& other) noexcept {
    std::swap(static_cast<PendingTextFields&>(*this), static_cast<PendingTextFields&>(other));
  }

  // The body `body` of `source`'s buffer as a text of its own: each word followed by a blank.
  static PendingText Body(const PendingText& source, const BodyView& body);
  // The forms; their views lie in `source`'s buffer, the words are those of the current
  // language. `cond` is the condition word as written (it shows lower-cased).
  static PendingText Repeat(const PendingText& source, std::int32_t count, const BodyView& body);
  static PendingText IfResult(const PendingText& source, bool je, const BodyView& body,
                              const BodyView& elseBody);
  static PendingText While(const PendingText& source, PendingForm form, bool je,
                           std::string_view cond, const BodyView& body, bool ifFree);

  // A text entry becomes `part` of its own characters, normalised as the rest of a line is.
  void Narrow(std::string_view part) {
    data_ = part.data();
    size_ = static_cast<std::uint32_t>(part.size());
    shape_ = Shape::Sentence;
    chars_ = part.size();
  }

  // The same, made in place of what the entry held.
  void SetBody(const PendingText& source, const BodyView& body);
  void SetRepeat(const PendingText& source, std::int32_t count, const BodyView& body);
  void SetIfResult(const PendingText& source, bool je, const BodyView& body,
                   const BodyView& elseBody);
  // `condRow` is the condition word's row in the interpreter's word table, or kCondRowUnknown.
  void SetWhile(const PendingText& source, PendingForm form, bool je, std::string_view cond,
                std::int8_t condRow, const BodyView& body, bool ifFree);
  // An if-result form becomes the branch it takes (the first or the else branch) as SetBody would
  // make it, and a while tail form the while body form of its first branch, without a new look
  // at the buffer.
  void TakeBranch(bool first);
  void TakeWhileBranch();
  // A while loop or body form becomes one of the two tests a loop over a user condition pushes
  // for a turn: the while tail form, or the if-result form over its body without an else.
  void BecomeLoopTest(PendingForm form);
  // A repeat form one repetition shorter (its count must be above one).
  void CountDown();

  // The characters as they lie in the buffer; the words are the same as those of Text(). For a
  // form, its body.
  std::string_view View() const { return {data_, size_}; }
  // The characters the entry stands for, about: a bound of the stack counts them.
  std::size_t Size() const { return chars_; }
  // The text this entry stands for.
  std::string Text() const;
  // Its first word, as Text() would begin.
  std::string_view FirstWord() const;

  PendingForm Form() const { return form_; }
  // The language a form was made in.
  TLang Lang() const { return lang_; }
  bool Je() const { return je_; }
  bool IfFree() const { return ifFree_; }
  std::int32_t Count() const { return count_; }
  std::string_view Cond() const { return {cond_, condSize_}; }
  // A while form's condition row as SetWhile was given it.
  std::int8_t CondRow() const { return static_cast<std::int8_t>(count_); }
  BodyView BodyPart() const { return {View(), clean_}; }
  BodyView ElsePart() const { return {{else_, elseSize_}, elseClean_}; }
  // A form's parts, as FormText writes them.
  FormParts Parts() const { return {form_, lang_, je_, count_, Cond(), BodyPart(), ElsePart()}; }

  // Where the entry's characters begin in its buffer, and the buffer's characters; an entry
  // without a buffer (the empty text) gives 0 and the empty view.
  std::size_t Offset() const {
    return buffer_ == nullptr ? 0 : static_cast<std::size_t>(data_ - buffer_->Data());
  }
  std::string_view BufferText() const {
    return buffer_ == nullptr ? std::string_view()
                              : std::string_view(buffer_->Data(), buffer_->size);
  }
  // Where in the buffer the statement this entry runs first was written: a text's own
  // characters (blanks may come first); for a form, the compound statement it was made from,
  // whose place it keeps through every rewriting.
  std::size_t StatementOffset() const { return form_ == PendingForm::Text ? Offset() : origin_; }
  // Both entries lie in the same buffer.
  bool SharesBuffer(const PendingText& other) const {
    return buffer_ != nullptr && buffer_ == other.buffer_;
  }

  // The statement read at `at` (a character of the buffer), or nullptr; and keeping one.
  const ParsedStatement* FindParsed(const char* at) const;
  void KeepParsed(const char* at, const ParsedStatement& statement) const;
  // The end words of a long buffer that has been read before, for the parsers; nullptr for a
  // short one (scanning its bodies costs little), one read for the first time, or when `late`
  // said to give up finding them. Given `late`, they are found at the first reading too, so
  // that no reading of the buffer goes without looking at it.
  const EndWords* EndWordsOfBuffer(const std::function<bool()>& late = {}) const;

 private:
  void Release() {
    if (buffer_ != nullptr && --buffer_->refs == 0) Buffer::Drop(buffer_);
    buffer_ = nullptr;
  }
  // Member by member: an entry just made is often moved at once, and copying it in wider pieces
  // than it was written in would stall on the stores still in flight.
  void Take(const PendingText& other);
  // At once: for copies, whose source has mostly been written long before.
  void TakeWhole(const PendingText& other) {
    static_cast<PendingTextFields&>(*this) = static_cast<const PendingTextFields&>(other);
  }
};

class TStack {
 public:
  // The bound of the stack: a program that would push beyond it has run away.
  static constexpr std::size_t kMaxItems = 1'000'000;
  static constexpr std::size_t kMaxChars = std::size_t{256} << 20;

  // A bound of other sizes (tests reach it in a few statements).
  void SetBound(std::size_t items, std::size_t chars) {
    maxItems_ = items;
    maxChars_ = chars;
  }

  // Appends an entry; refuses it (and returns false) when the stack would exceed its bound.
  bool Push(std::string_view item) { return Push(PendingText(item)); }
  bool Push(const PendingText& item) { return Push(PendingText(item)); }
  bool Push(PendingText&& item) {
    if (!Admit(item.Size())) return false;
    chars_ += item.Size();
    items_.push_back(std::move(item));
    return true;
  }
  // Push(PendingText(source, part, normalized)) without making the entry twice.
  bool PushPart(const PendingText& source, std::string_view part, bool normalized) {
    if (!Admit(part.size())) return false;
    chars_ += part.size();
    items_.emplace_back(source, part, normalized);
    return true;
  }
  // Appends an entry that `make(entry)` makes in place; refuses it as Push does.
  template <class Make>
  bool PushMade(Make&& make) {
    if (!Admit(0)) return false;
    PendingText& entry = items_.emplace_back();
    make(entry);
    if (entry.Size() > maxChars_ - chars_) {
      items_.pop_back();
      overflowed_ = true;
      return false;
    }
    chars_ += entry.Size();
    return true;
  }
  // Whether a push of an entry of `chars` characters would be taken now; when not, the push
  // counts as refused (Overflowed). An entry kept off the stack in place of one pushed and taken
  // off again (the next text of a fast run) asks this, so that a run meets the bound on the
  // same statement whichever way it runs.
  bool Admit(std::size_t chars) {
    if (items_.size() < maxItems_ && chars <= maxChars_ - chars_) [[likely]]
      return true;
    overflowed_ = true;
    return false;
  }
  // The room left under the bound: entries, and characters.
  void Room(std::size_t& items, std::size_t& chars) const {
    items = items_.size() < maxItems_ ? maxItems_ - items_.size() : 0;
    chars = maxChars_ - chars_;
  }
  // Takes one repetition off the last entry, a repeat form with a count above one, in place.
  void CountDownTop() {
    PendingText& top = items_.back();
    chars_ -= top.Size();
    top.CountDown();
    chars_ += top.Size();
  }
  // Removes the last entry into `into`; the stack must not be empty.
  void PopInto(PendingText& into) {
    into = std::move(items_.back());
    items_.pop_back();
    chars_ -= into.Size();
  }
  // Removes the last entry and returns its text; the empty string when there is none.
  std::string Pop() { return PopText().Text(); }
  PendingText PopText() {
    // One object returned on every path, made in place: the entry moves once.
    PendingText item = items_.empty() ? PendingText() : PendingText(std::move(items_.back()));
    if (!items_.empty()) {
      items_.pop_back();
      chars_ -= item.Size();
    }
    return item;
  }
  bool IsEmpty() const { return items_.empty(); }
  // Removes the entries above the first `count`.
  void Truncate(std::size_t count) {
    while (items_.size() > count) {
      chars_ -= items_.back().Size();
      items_.pop_back();
    }
  }
  // Removes all entries and forgets a refused push.
  void Clear();

  std::size_t Count() const { return items_.size(); }
  // The text of the entry `index`, counted from the bottom.
  std::string Item(std::size_t index) const { return items_.at(index).Text(); }
  // All entries' texts, bottom first.
  std::vector<std::string> Items() const;
  // The last entry; the stack must not be empty.
  const PendingText& Top() const { return items_.back(); }
  // The entry `index`, counted from the bottom.
  const PendingText& Entry(std::size_t index) const { return items_.at(index); }
  // Characters of all entries together.
  std::size_t Chars() const { return chars_; }
  // A push was refused since the stack was last cleared.
  bool Overflowed() const { return overflowed_; }

 private:
  std::vector<PendingText> items_;
  std::size_t chars_ = 0;
  bool overflowed_ = false;
  std::size_t maxItems_ = kMaxItems;
  std::size_t maxChars_ = kMaxChars;
};

}  // namespace zumlo
