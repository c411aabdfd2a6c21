// The Help menu: the user guide in the window's language (English where there is none in it),
// opened in the desktop's browser; F1 opens it too.

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "app/texts.h"
#include "guide_file.h"
#include "main_window.h"
#include "qt_text.h"

namespace zumlo::gui {

void MainWindow::CreateHelpMenu() {
  Pomocnik1 = menuBar()->addMenu(QString());
  Pomocnik1->setObjectName(QStringLiteral("Pomocnik1"));
  Prirucka1 = Pomocnik1->addAction(QString());
  Prirucka1->setObjectName(QStringLiteral("Prirucka1"));
  Prirucka1->setShortcut(QKeySequence(Qt::Key_F1));
  Prirucka1->setShortcutContext(Qt::ApplicationShortcut);
  connect(Prirucka1, &QAction::triggered, this, &MainWindow::PriruckaClick);
}

void MainWindow::ReloadHelpMenu() {
  const bool sk = CurrentLang == TLang::LANG_SK;
  auto keyed = [](const std::string& text, int at) {
    QString shown = Q(text);
    shown.insert(at, QLatin1Char('&'));
    return shown;
  };
  // Po&mocník / &Help; &Príručka / &Guide.
  Pomocnik1->setTitle(keyed(LMenuPomocnik, sk ? 2 : 0));
  Prirucka1->setText(keyed(LMenuPrirucka, 0));
}

void MainWindow::PriruckaClick() {
  const QStringList folders =
      GuideFolders(QString::fromStdU16String(options_.guideFolder.u16string()));
  const QString guide = GuideFile(folders, CurrentLang);
  if (guide.isEmpty()) {
    Message(LMenuPrirucka, S(Q(LGuideMissing).arg(QDir::toNativeSeparators(folders.last()))),
            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    return;
  }
  if (!options_.openUrl(QUrl::fromLocalFile(guide)))
    Message(LMenuPrirucka, S(Q(LGuideNotOpened).arg(QDir::toNativeSeparators(guide))),
            QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace zumlo::gui
