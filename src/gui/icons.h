#pragma once
// The pictures of the tool bar, the menus, the stop window and the application, painted here
// so that no image files need to travel with the program.

#include <QIcon>

namespace zumlo::gui {

QIcon IconNew();
QIcon IconOpen();
QIcon IconSave();
QIcon IconResize();
QIcon IconMove();
QIcon IconZumloLimit();
QIcon IconZoom();
QIcon IconCommands();
QIcon IconExit();
QIcon IconStop();
QIcon IconPause();
QIcon IconApplication();

}  // namespace zumlo::gui
