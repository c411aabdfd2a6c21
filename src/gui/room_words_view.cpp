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

void ShowRoomWords(QWidget& picture, const std::vector<std::string>& lines) {
  static const bool installed = [] {
    QAccessible::installFactory(RoomPictureInterface);
    return true;
  }();
  (void)installed;
  QStringList rest;
  for (std::size_t i = 1; i < lines.size(); ++i) rest << Q(lines[i]);
  const QString name = lines.empty() ? QString() : Q(lines.front());
  const QString description = rest.join(QLatin1Char('\n'));
  if (picture.accessibleName() != name) picture.setAccessibleName(name);
  if (picture.accessibleDescription() != description) picture.setAccessibleDescription(description);
}

}  // namespace zumlo::gui
