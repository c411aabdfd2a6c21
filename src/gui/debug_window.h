#pragma once
// TDDebugWin: the window of a paused run. It shows the last and the next command, the remaining
// repetitions and the robot's four sensors, where the next statement was written (the typed line
// or a user command's line, the statement lit), and steps back or forward, continues or stops
// the run. Closing it continues the run.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace zumlo::gui {

// What the window shows, already as text.
struct DebugValues {
  QString LastCmd;
  QString NextCmd;
  QString Iteration;
  QString Stena;
  QString Tehla;
  QString Znacka;
  QString Volno;
};

class DebugWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DebugWindow(QWidget* owner);

  // Sets the caption, the seven descriptions and the four button captions from the text table.
  void reloadLang();
  // Shows the values whole; the value column and the window grow to fit the widest.
  void SetValues(const DebugValues& values);
  // The values last set.
  DebugValues Values() const;
  // Where the statement that runs next was written: `caption` names the typed line or the
  // command and its line number, `line` is that line and `begin`, `end` the statement's
  // characters in it. ClearPlace: no statement has a place to show.
  void SetPlace(const QString& caption, const QString& line, int begin, int end);
  void ClearPlace();
  // The place shown: the caption, the line (as much of it as fits) and the words lit.
  QString PlaceCaption() const;
  QString PlaceLine() const { return placeShown_; }
  QString PlaceLit() const { return placeLit_; }

  QPushButton* BBack() const { return bBack_; }
  QPushButton* BStep() const { return bStep_; }
  QPushButton* BContinue() const { return bContinue_; }
  QPushButton* BStop() const { return bStop_; }

 signals:
  void backClicked();
  void stepClicked();
  void continueClicked();
  void stopClicked();
  // The window was closed (its title-bar button, Escape); hiding it does not count.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct Row {
    QLabel* desc;
    QLabel* value;
  };
  Row AddRow(int index, const QString& descName, const QString& valueName);
  // The window as wide as its widest part: the values, the buttons, at least its first width.
  void FitWidth();
  void ShowPlace();
  // Each value's accessible name is its row's description with the value.
  void NameValues();

  DebugValues values_;
  int valueWidth_;
  int buttonWidth_;
  QString placeCaption_;
  QString placeLine_;
  int placeBegin_ = 0;
  int placeEnd_ = 0;
  QString placeShown_;
  QString placeLit_;
  QLabel* lPlaceDesc_;
  QLabel* lPlace_;
  Row lastCmd_, nextCmd_, iteration_, stena_, tehla_, znacka_, volno_;
  QPushButton* bBack_;
  QPushButton* bStep_;
  QPushButton* bContinue_;
  QPushButton* bStop_;
};

}  // namespace zumlo::gui
