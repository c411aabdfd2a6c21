#pragma once
// TDirectForm: teacher mode's window of six buttons that act on the world directly, without the
// command language. Its captions are those of the language current when it was made.

#include <QDialog>

class QToolButton;

namespace zumlo::gui {

class DirectWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DirectWindow(QWidget* owner);

  QToolButton* SBkrok() const { return sbKrok_; }
  QToolButton* SBvlavo() const { return sbVlavo_; }
  QToolButton* SBpoloz() const { return sbPoloz_; }
  QToolButton* SBzober() const { return sbZober_; }
  QToolButton* SBoznac() const { return sbOznac_; }
  QToolButton* SBodznac() const { return sbOdznac_; }

 signals:
  void krokClicked();
  void vlavoClicked();
  void polozClicked();
  void zoberClicked();
  void oznacClicked();
  void odznacClicked();

 private:
  QToolButton* sbKrok_;
  QToolButton* sbOznac_;
  QToolButton* sbOdznac_;
  QToolButton* sbVlavo_;
  QToolButton* sbPoloz_;
  QToolButton* sbZober_;
};

}  // namespace zumlo::gui
