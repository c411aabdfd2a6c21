#pragma once
// TGraphCmdForm: the flowchart of one user command in a window of its own. The core's flowchart
// draws onto the window's picture through the Qt canvas; the picture keeps the size it was made
// with, and whatever a drawing puts outside it is cut off.

#include <QImage>
#include <QWidget>
#include <string>
#include <string_view>

namespace zumlo::gui {

class RoomView;

class TGraphCmdForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  explicit TGraphCmdForm(std::string& errorMsg, QWidget* parent = nullptr);

  // Clears the picture and draws the statements `cmd`; the caption becomes `cmdName`.
  void DrawCmd(std::string_view cmdName, std::string cmd);
  const QImage& Picture() const;

 private:
  void FormCreate();

  std::string& errorMsg_;
  RoomView* Img = nullptr;
};

}  // namespace zumlo::gui
