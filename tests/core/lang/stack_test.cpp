#include "lang/stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// The size the stack's bound counts is the length of the text a form stands for, for every form
// and the rewritings of one form into another, in both languages and polarities; for a body whose
// words are not one blank apart, never less.
TEST(Stack, AFormsSizeIsTheLengthOfItsText) {
  for (TLang lang : {TLang::LANG_SK, TLang::LANG_EN}) {
    SetLang(lang);
    for (const char* line : {"step left  mark", "step left mark", "mark", ""}) {
      const PendingText source(line);
      const std::string_view all = source.View();
      const bool clean = std::string_view(line).find("  ") == std::string_view::npos;
      const BodyView body{all, clean};
      const BodyView elseBody{all.substr(0, std::min<std::size_t>(4, all.size())), true};
      std::vector<std::pair<std::string, PendingText>> forms;
      for (std::int32_t count : {2, 10, -3, 1000000})
        forms.emplace_back("repeat " + std::to_string(count),
                           PendingText::Repeat(source, count, body));
      for (bool je : {true, false}) {
        const std::string polarity = je ? " is" : " is not";
        forms.emplace_back("if" + polarity, PendingText::IfResult(source, je, body, {}));
        forms.emplace_back("if-else" + polarity,
                           PendingText::IfResult(source, je, body, elseBody));
        for (PendingForm form :
             {PendingForm::WhileLoop, PendingForm::WhileBody, PendingForm::WhileTail}) {
          PendingText loop = PendingText::While(source, form, je, "Wall", body, true);
          forms.emplace_back("while" + polarity + " " + std::to_string(int(form)), loop);
          for (PendingForm test : {PendingForm::WhileTail, PendingForm::IfResult}) {
            PendingText made = loop;
            made.BecomeLoopTest(test);
            forms.emplace_back("loop test " + std::to_string(int(test)), made);
          }
          if (form == PendingForm::WhileTail) {
            PendingText branch = loop;
            branch.TakeWhileBranch();
            forms.emplace_back("while branch" + polarity, branch);
          }
        }
        for (bool first : {true, false}) {
          PendingText branch = PendingText::IfResult(source, je, body, elseBody);
          branch.TakeBranch(first);
          forms.emplace_back(first ? "then branch" : "else branch", branch);
        }
      }
      PendingText counted = PendingText::Repeat(source, 10, body);
      counted.CountDown();
      forms.emplace_back("repeat counted down", counted);
      for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name + " over \"" + line + "\"");
        if (clean)
          EXPECT_EQ(form.Size(), form.Text().size()) << form.Text();
        else
          EXPECT_GE(form.Size(), form.Text().size()) << form.Text();
      }
    }
  }
  SetLang(TLang::LANG_EN);
}

}  // namespace
}  // namespace zumlo
