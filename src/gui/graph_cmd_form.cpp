#include "graph_cmd_form.h"

#include "qt_canvas.h"
#include "qt_text.h"
#include "render/flowchart.h"
#include "room_view.h"

namespace zumlo::gui {

TGraphCmdForm::TGraphCmdForm(std::string& errorMsg, QWidget* parent)
    : QWidget(parent, Qt::Window), errorMsg_(errorMsg) {
  setObjectName(QStringLiteral("GraphCmdForm"));
  resize(kWidth, kHeight);
  Img = new RoomView(this);
  FormCreate();
}

// The picture covers the client area and starts white.
void TGraphCmdForm::FormCreate() {
  Img->setGeometry(0, 0, kWidth, kHeight);
  Img->SetBitmapSize(QSize(kWidth, kHeight));
  Img->Bitmap().fill(Qt::white);
}

void TGraphCmdForm::DrawCmd(std::string_view cmdName, std::string cmd) {
  {
    QtCanvas canvas(Img->Bitmap());
    TFlowchart chart(canvas, errorMsg_);
    chart.DrawCmd(cmdName, std::move(cmd));
    setWindowTitle(Q(chart.Caption));
  }
  Img->update();
}

const QImage& TGraphCmdForm::Picture() const {
  return Img->Bitmap();
}

}  // namespace zumlo::gui
