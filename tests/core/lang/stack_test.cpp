#include "lang/stack.h"

#include <gtest/gtest.h>

#include "app/texts.h"

namespace zumlo {
namespace {

TEST(Stack, LastInFirstOut) {
  TStack stack;
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(stack.Pop(), "");
  stack.Push("a b");
  stack.Push("c");
  EXPECT_EQ(stack.Items(), (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(stack.Pop(), "c");
  EXPECT_EQ(stack.Pop(), "a b");
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(Stack, PartsOfATextReadAsTheirText) {
  PendingText line("krok   vlavo  zober ");
  std::string_view all = line.View();
  PendingText rest(line, all.substr(5), /*normalized=*/true);
  PendingText body(line, all.substr(7, 11), /*normalized=*/false);
  EXPECT_EQ(rest.Text(), "vlavo zober");
  EXPECT_EQ(body.Text(), "vlavo  zobe");
  // The parts keep the characters alive when the whole is gone.
  line = PendingText();
  EXPECT_EQ(rest.Text(), "vlavo zober");
}

TEST(Stack, RefusesEntriesBeyondItsBound) {
  TStack stack;
  PendingText word("krok");
  for (std::size_t i = 0; i < TStack::kMaxItems; ++i) ASSERT_TRUE(stack.Push(word));
  EXPECT_FALSE(stack.Overflowed());
  EXPECT_FALSE(stack.Push(word));
  EXPECT_TRUE(stack.Overflowed());
  EXPECT_EQ(stack.Count(), TStack::kMaxItems);
  stack.Clear();
  EXPECT_FALSE(stack.Overflowed());
  EXPECT_TRUE(stack.IsEmpty());

  // Characters count as the texts read, however many entries share one buffer.
  PendingText mib(std::string(std::size_t{1} << 20, 'x'));
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(stack.Push(mib));
  EXPECT_FALSE(stack.Push(PendingText("y")));
  EXPECT_TRUE(stack.Overflowed());
  EXPECT_EQ(stack.Chars(), TStack::kMaxChars);
}

// What a reader of an entry can see of it.
void ExpectSameEntry(const PendingText& got, const PendingText& made) {
  EXPECT_EQ(got.Text(), made.Text());
  EXPECT_EQ(got.Size(), made.Size());
  EXPECT_EQ(got.Form(), made.Form());
  EXPECT_EQ(got.FirstWord(), made.FirstWord());
  EXPECT_EQ(got.StatementOffset(), made.StatementOffset());
  EXPECT_EQ(got.View(), made.View());
}

// The changes a fast run makes to an entry in place end where making the entry anew ends.
TEST(Stack, EntriesChangedInPlaceReadAsTheEntriesMadeAnew) {
  SetLang(TLang::LANG_EN);
  PendingText line("if is wall then step  left else left *if while is p do step *while");
  const std::string_view all = line.View();
  const BodyView first{all.substr(16, 10), false};
  const BodyView second{all.substr(32, 4), true};
  const BodyView loopBody{all.substr(55, 4), true};
  for (bool je : {true, false})
    for (bool result : {true, false}) {
      PendingText entry = PendingText::IfResult(line, je, first, second);
      entry.TakeBranch(result);
      ExpectSameEntry(entry, PendingText::Body(entry, result ? first : second));
    }
  for (bool je : {true, false}) {
    PendingText tail =
        PendingText::While(line, PendingForm::WhileTail, je, all.substr(50, 1), loopBody, true);
    tail.TakeWhileBranch();
    ExpectSameEntry(tail, PendingText::While(line, PendingForm::WhileBody, je, all.substr(50, 1),
                                             loopBody, true));
  }
  for (PendingForm form : {PendingForm::WhileLoop, PendingForm::WhileBody})
    for (bool je : {true, false}) {
      const PendingText loop =
          PendingText::While(line, form, je, all.substr(50, 1), loopBody, true);
      PendingText tail = loop, test = loop;
      tail.BecomeLoopTest(PendingForm::WhileTail);
      test.BecomeLoopTest(PendingForm::IfResult);
      ExpectSameEntry(tail, PendingText::While(loop, PendingForm::WhileTail, je, all.substr(50, 1),
                                               loopBody, true));
      ExpectSameEntry(test, PendingText::IfResult(loop, je, loopBody, {}));
    }
  // An entry made into a part of itself keeps its buffer.
  PendingText self = PendingText::Body(line, first);
  self.SetBody(self, {self.View().substr(6), true});
  EXPECT_EQ(self.BufferText(), all);
  EXPECT_EQ(self.Offset(), 22u);
  EXPECT_EQ(self.Text(), "left");
  for (int count : {2, 10, 11, 100, 1000}) {
    TStack stack;
    stack.Push(PendingText::Repeat(line, count, first));
    stack.CountDownTop();
    ExpectSameEntry(stack.Top(), PendingText::Repeat(line, count - 1, first));
    EXPECT_EQ(stack.Chars(), stack.Top().Size());
  }
}

}  // namespace
}  // namespace zumlo
