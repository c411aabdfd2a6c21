#pragma once
// The four view dialogs of the settings menu: the room's dimensions (TDMiestnost), the room's
// position in the window (TDRoomMove), Zumlo's climb limit and running speed (TDLimitZumlo) and
// the zoom (TDZoom). Each is made for one use by the main window, which fills it from the
// current state, shows it modally and applies what it gives back.

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace zumlo::gui {

// The speed scroll bar's position (1 slowest ... 10 fastest) for a slow-run timer interval in
// milliseconds, 1000 div (10 x interval), and the interval for a position, 1000 div (10 x
// position): positions 1 ... 10 are 100, 50, 33, 25, 20, 16, 14, 12, 11 and 10 ms, and each
// interval of the table gives its position back. Intervals off the table give the nearest end.
int SpeedPosition(int intervalMs);
int SpeedInterval(int position);

// A view dialog places itself when shown: centred on the screen of the window that owns it, or
// centred on that window.
class ViewDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Place { Screen, Owner };

 protected:
  ViewDialog(QWidget* owner, Place place);
  void showEvent(QShowEvent* event) override;

 private:
  Place place_;
};

// Up-down arrows holding a position between a minimum and a maximum, without wrap-around.
// Every click of an arrow (and the Up and Down keys while it has the focus) that changes the
// position emits clicked().
class UpDown : public QWidget {
  Q_OBJECT
 public:
  UpDown(int minimum, int maximum, QWidget* parent = nullptr);

  int Position() const { return position_; }
  // Sets the position, kept within the bounds; emits nothing.
  void SetPosition(int position);

  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }

 signals:
  void clicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Step(int by);

  int minimum_;
  int maximum_;
  int position_;
  QToolButton* up_;
  QToolButton* down_;
};

// TDMiestnost: height, length and width of the room, each with an edit field and arrows from 1
// to 50. A number typed into a field within the arrows' range moves its arrows there; OK with a
// field that holds anything else is refused in the dialog's note line, the field showing its
// arrows' value again, and the dialog stays.
class TDMiestnost : public ViewDialog {
  Q_OBJECT
 public:
  static constexpr int kMinSide = 1;
  static constexpr int kMaxSide = 50;

  explicit TDMiestnost(QWidget* owner);

  // Fills the fields and sets the arrows.
  void Fill(int roomH, int roomX, int roomY);

  UpDown* UDVyska() const { return udVyska_; }
  UpDown* UDDlzka() const { return udDlzka_; }
  UpDown* UDSirka() const { return udSirka_; }
  QLineEdit* EVyska() const { return eVyska_; }
  QLineEdit* EDlzka() const { return eDlzka_; }
  QLineEdit* ESirka() const { return eSirka_; }
  QPushButton* BNastav() const { return bNastav_; }
  QPushButton* BNenastav() const { return bNenastav_; }
  // The note line under the fields; hidden until there is something to say.
  QLabel* LNote() const { return lNote_; }

 private:
  void BNastavClick();
  // Each arrow control writes its position into the field beside it.
  void UDVyskaClick();
  void UDDlzkaClick();
  void UDSirkaClick();
  void FormCreate();

  UpDown* udVyska_;
  UpDown* udDlzka_;
  UpDown* udSirka_;
  QLineEdit* eVyska_;
  QLineEdit* eDlzka_;
  QLineEdit* eSirka_;
  QLabel* lVyska_;
  QLabel* lDlzka_;
  QLabel* lSirka_;
  QGroupBox* groupBox1_;
  QLabel* lNote_;
  QPushButton* bNastav_;
  QPushButton* bNenastav_;
};

// TDRoomMove: four arrow buttons around OK. A click on an arrow emits moveClicked with its tag
// (BRight 0, BUp 1, BLeft 2, BDown 3) at once; OK, Enter and Esc close the dialog. The arrow
// keys click the arrow buttons.
class TDRoomMove : public ViewDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 110;

  explicit TDRoomMove(QWidget* owner);

  QToolButton* BRight() const { return bRight_; }
  QToolButton* BUp() const { return bUp_; }
  QToolButton* BLeft() const { return bLeft_; }
  QToolButton* BDown() const { return bDown_; }
  QPushButton* BOK() const { return bOK_; }

 signals:
  void moveClicked(int tag);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  // The arrow button of an arrow key, or none.
  QToolButton* ArrowFor(int key) const;

  QToolButton* bRight_;
  QToolButton* bUp_;
  QToolButton* bLeft_;
  QToolButton* bDown_;
  QPushButton* bOK_;
};

// TDLimitZumlo: the climb limit in a digits-only field with minus and plus buttons, and the
// speed on a scroll bar from 1 to 10. OK closes only with a number that fits the limit; an empty
// field or a number too large is answered in the dialog's note line and the dialog stays.
class TDLimitZumlo : public ViewDialog {
  Q_OBJECT
 public:
  static constexpr std::int32_t kMaxLimit = std::numeric_limits<std::int32_t>::max();

  explicit TDLimitZumlo(QWidget* owner);

  // Shows `limit` in the field and `speedPosition` on the scroll bar.
  void Fill(std::int32_t limit, int speedPosition);
  // After OK: the limit and the speed position.
  std::int32_t Limit() const { return limit_; }
  int SpeedPos() const;

  QLineEdit* EUp() const { return eUp_; }
  QPushButton* BMinus() const { return bMinus_; }
  QPushButton* BPlus() const { return bPlus_; }
  QScrollBar* SBTimer() const { return sbTimer_; }
  QPushButton* BNastav() const { return bNastav_; }
  QPushButton* BNenastav() const { return bNenastav_; }
  // The note line under the controls; hidden until there is something to say.
  QLabel* LNote() const { return lNote_; }

 private:
  void BMinusClick();
  void BPlusClick();
  void BNastavClick();
  void FormCreate();
  // The field's number; nothing when it is empty, and a note when it is too large.
  std::optional<std::int32_t> FieldNumber();
  void Note(const std::string& text);

  std::int32_t limit_ = 1;
  QLineEdit* eUp_;
  QPushButton* bMinus_;
  QPushButton* bPlus_;
  QScrollBar* sbTimer_;
  QLabel* lVykrocit_;
  QLabel* lSpomalit_;
  QLabel* lNote_;
  QPushButton* bNastav_;
  QPushButton* bNenastav_;
};

// TDZoom: one scroll bar from 1 to 10. The main window sets it, then listens to its changes;
// closing (also Enter and Esc) keeps the last zoom.
class TDZoom : public ViewDialog {
  Q_OBJECT
 public:
  explicit TDZoom(QWidget* owner);

  QScrollBar* SBSize() const { return sbSize_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();

  QScrollBar* sbSize_;
};

}  // namespace zumlo::gui
