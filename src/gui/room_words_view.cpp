#include "room_words_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "qt_text.h"

namespace zumlo::gui {

namespace {

QAccessibleInterface* RoomPictureInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("zumlo::gui::RoomView") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void ShowRoomWords(QWidget& picture, const RoomWords& words) {
  static const bool installed = [] {
    QAccessible::installFactory(RoomPictureInterface);
    return true;
  }();
  (void)installed;
  const QString name = Q(words.Name);
  const QString description = Q(words.Description());
  if (picture.accessibleName() != name) picture.setAccessibleName(name);
  if (picture.accessibleDescription() != description) picture.setAccessibleDescription(description);
}

}  // namespace zumlo::gui
