#include "lang/stack.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zumlo
