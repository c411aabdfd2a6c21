// The room to share: in words for screen readers, kept up to date as the room changes, and as a
// picture file (PNG or SVG) from the project menu.

#include <QDir>
#include <QFileDialog>

#include "app/texts.h"
#include "main_window.h"
#include "qt_text.h"
#include "room_picture.h"
#include "room_view.h"
#include "room_words_view.h"
#include "world/room_words.h"

namespace zumlo::gui {

namespace {

const QString kPngSuffix = QStringLiteral("png");
const QString kSvgSuffix = QStringLiteral("svg");

}  // namespace

void MainWindow::UpdateRoomWords() {
  ShowRoomWords(*Img,
                DescribeRoomLines(session_.world, session_.world.Current, session_.DefColors));
}

// The picture as the window shows it, drawn anew through the scene, written to the file the
// user names; its extension chooses PNG or SVG.
void MainWindow::ExportPictureClick() {
  QFileDialog dialog(this, Q(LExportTitle), QString(), Q(LExportFilter));
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(kPngSuffix);
  // A name typed without an extension gets the one of the file type chosen.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.contains(QLatin1String("*.svg")) ? kSvgSuffix : kPngSuffix);
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().constFirst();
  const std::optional<PictureType> type = PictureTypeOf(file);
  if (!type) {
    Message(LExportTitle, LExportWrongType, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return;
  }
  const RoomState& shown = session_.world.Current;
  const RoomWords words = DescribeRoom(session_.world, shown, session_.DefColors);
  // A PNG picture has the window's pixels, more of them on a high-DPI screen.
  const FileReason written =
      WriteRoomPicture(session_.scene, shown, Img->size().expandedTo(QSize(1, 1)), *type, words,
                       file, Img->Bitmap().devicePixelRatio());
  if (written != FileReason::None)
    Message(
        LExportTitle,
        S(Q(LExportFailed).arg(QDir::toNativeSeparators(file))) + "\n" + FileReasonWords(written),
        QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace zumlo::gui
