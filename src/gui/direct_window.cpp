#include "direct_window.h"

#include <QToolButton>

#include "app/texts.h"
#include "qt_text.h"

namespace zumlo::gui {

DirectWindow::DirectWindow(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DirectForm"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(221, 61);
  setWindowTitle(Q(LFPriamyRezim));

  auto button = [this](const QString& name, const std::string& caption, int column, int row) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(Q(caption));
    b->setGeometry(5 + column * 71, 6 + row * 27, 65, 22);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  sbKrok_ = button(QStringLiteral("SBkrok"), LKrokCmd, 0, 0);
  sbOznac_ = button(QStringLiteral("SBoznac"), LOznacCmd, 1, 0);
  sbOdznac_ = button(QStringLiteral("SBodznac"), LOdznacCmd, 2, 0);
  sbVlavo_ = button(QStringLiteral("SBvlavo"), LVlavoCmd, 0, 1);
  sbPoloz_ = button(QStringLiteral("SBpoloz"), LPolozCmd, 1, 1);
  sbZober_ = button(QStringLiteral("SBzober"), LZoberCmd, 2, 1);
  connect(sbKrok_, &QToolButton::clicked, this, &DirectWindow::krokClicked);
  connect(sbVlavo_, &QToolButton::clicked, this, &DirectWindow::vlavoClicked);
  connect(sbPoloz_, &QToolButton::clicked, this, &DirectWindow::polozClicked);
  connect(sbZober_, &QToolButton::clicked, this, &DirectWindow::zoberClicked);
  connect(sbOznac_, &QToolButton::clicked, this, &DirectWindow::oznacClicked);
  connect(sbOdznac_, &QToolButton::clicked, this, &DirectWindow::odznacClicked);
}

}  // namespace zumlo::gui
