#pragma once
// TDStop: the borderless window that floats over the main window while a program runs, with a
// large stop button and a large pause button.

#include <QKeySequence>
#include <QWidget>

class QToolButton;

namespace zumlo::gui {

class StopWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 305;
  static constexpr int kHeight = 104;

  explicit StopWindow(QWidget* owner);

  // The keys that stop and pause a running program as the two buttons do.
  static QKeySequence StopKey() { return QKeySequence(Qt::Key_Escape); }
  static QKeySequence PauseKey() { return QKeySequence(Qt::Key_F8); }

  // Sets the two button captions, and their tooltips naming the keys, from the text table.
  void reloadLang();

  QToolButton* BStop() const { return bStop_; }
  QToolButton* BPause() const { return bPause_; }

 signals:
  void stopClicked();
  void pauseClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* bStop_;
  QToolButton* bPause_;
};

}  // namespace zumlo::gui
