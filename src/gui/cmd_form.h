#pragma once
// TCmdForm: the command dictionary. The list at the left shows the names of the session's user
// command table (the very CmdList the interpreter reads; the window keeps no copy of it), the
// editor at the right the text of one definition. The editor is the working copy: its text goes
// into the definition when another one is chosen, a new one is made, the definition is renamed,
// the flowchart is opened and the window is closed. Under the editor a line tells the first
// problem the statement parsers find in the text.

#include <QColor>
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "project/project.h"
#include "session.h"

class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace zumlo::gui {

// The background of the statement that runs next, in the history and in the editor.
QColor RunningStatementColor();

class CmdHighlighter;
class CmdListModel;
class TGraphCmdForm;

class TCmdForm : public QDialog, public ProjectHost {
  Q_OBJECT
 public:
  explicit TCmdForm(Session& session, QWidget* parent = nullptr);
  ~TCmdForm() override;

  // Sets the window's texts in the current language and re-reads the editor's words.
  void reloadLang();
  // Centred on the screen, modal.
  void ShowModal();
  // The close before each typed line: stores the editor's text and hides the window.
  void CloseDictionary();

  // Lights the statement that runs next when it comes from the definition the editor shows (and
  // the window is shown); otherwise takes the light away. Returns whether it lit it.
  bool ShowRunningStatement(const std::optional<StatementPlace>& place);

  int LastItem() const { return LastItem_; }
  TGraphCmdForm* Flowchart() const { return GraphCmdForm_; }

  // ProjectHost: a new project emptied the table; a project was read into it.
  void DictionaryCleared() override;
  void DictionaryOpened() override;

  // The handlers, on the window's controls.
  void BNewClick();
  void BDeleteClick();
  void BRenameClick();
  void CmdListClick();
  void HLEditChange();
  void BGrapCmdClick();

 protected:
  void done(int result) override;
  // Tab in the editor types four blanks, one step for undo.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  // The editor's lines into the definition at `index`, with the caret when asked.
  void StoreEditor(int index, bool withCaret);
  void LoadEditor(int index);
  void ClearEditor();
  void SetEditorText(const QString& text);
  // The list item selected, -1 when none.
  int Selected() const;
  void Select(int index);
  // The list follows the table after it changed.
  void Refresh();
  void ShowDefinitionTitle(int index);
  void UpdateHint();
  void Error(const std::string& text);
  void Information(const std::string& text);

  Session& session_;
  int LastItem_ = -1;
  // Set while the window itself changes the editor or the selection, so that neither counts as
  // the learner's edit or click.
  bool internal_ = false;
  // Set while the editor undoes or redoes a step.
  bool undoing_ = false;
  QString lastText_;

  CmdListModel* model_ = nullptr;
  QListView* CmdList = nullptr;
  QPlainTextEdit* HLEdit = nullptr;
  QLabel* LHint = nullptr;
  QPushButton* BNew = nullptr;
  QPushButton* BDelete = nullptr;
  QPushButton* BRename = nullptr;
  QPushButton* BGrapCmd = nullptr;
  CmdHighlighter* highlighter_ = nullptr;
  TGraphCmdForm* GraphCmdForm_ = nullptr;
};

}  // namespace zumlo::gui
