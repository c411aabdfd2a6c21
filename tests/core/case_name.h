#pragma once
// Names for the rows of parameterised tests, so that a failure says which row failed: the
// row's number, then its text with every character other than an ASCII letter or digit made '_'.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/texts.h"

namespace zumlo::testing_support {

inline std::string CaseName(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index);
  if (!text.empty()) name += '_';
  for (char c : text.substr(0, 48)) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += alnum ? c : '_';
  }
  return name;
}

inline std::string CaseName(std::size_t index, TLang lang, std::string_view text) {
  return CaseName(index, std::string(lang == TLang::LANG_SK ? "sk " : "en ") + std::string(text));
}

}  // namespace zumlo::testing_support
