#pragma once
// The command dictionary's own state in the web engine: which definition the editor shows and
// what the dictionary's title says. The project tells it when a new project empties the table
// and when an opened one fills it, as it tells the window's dictionary.

#include <string>

#include "lang/cmd_list.h"
#include "project/project.h"
#include "web/web_engine.h"

namespace zumlo {

class WebEngine::Dictionary final : public ProjectHost {
 public:
  // The forms the window's title takes: the window's name (before any definition was shown,
  // and after a language change with none shown), nothing, the command keyword and a name, the
  // bare name (after a delete).
  enum class TitleForm { Window, Empty, Keyword, Bare };

  explicit Dictionary(CmdList& list) : list_(list) {}

  void DictionaryCleared() override {
    Item = -1;
    Title = TitleForm::Empty;
  }
  void DictionaryOpened() override {
    Title = TitleForm::Empty;
    if (list_.Count() == 0) return;
    Item = 0;
    ShowDefinitionTitle();
  }

  bool HasItem() const { return Item >= 0 && Item < list_.Count(); }
  void ShowDefinitionTitle() {
    Title = TitleForm::Keyword;
    TitleName = list_.Name(Item);
  }

  int Item = -1;
  TitleForm Title = TitleForm::Window;
  std::string TitleName;

 private:
  CmdList& list_;
};

}  // namespace zumlo
