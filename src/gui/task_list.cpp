#include "task_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

namespace zumlo::gui {

QRect TaskListDelegate::MarkRect(const QRect& rect) {
  const int side = rect.height();
  return {rect.right() - side + 1, rect.top(), side, side};
}

void TaskListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (!index.data(kSolvedRole).toBool()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The row's background as a whole, then the name in the room left of the mark.
  QStyleOptionViewItem whole = option;
  initStyleOption(&whole, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &whole, painter, widget);
  QRect row = option.rect;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
    row.setRight(std::min(row.right(), view->viewport()->width() - 1));
  const QRect mark = MarkRect(row);
  QStyleOptionViewItem name = option;
  name.rect.setRight(mark.left() - 1);
  QStyledItemDelegate::paint(painter, name, index);

  // A check mark, green, or in the selection's text colour on a selected row.
  const bool selected = option.state & QStyle::State_Selected;
  const QColor color =
      selected ? option.palette.color(QPalette::HighlightedText) : QColor(0, 150, 0);
  const QRectF box = QRectF(mark).adjusted(mark.width() * 0.2, mark.height() * 0.25,
                                           -mark.width() * 0.2, -mark.height() * 0.25);
  QPainterPath check;
  check.moveTo(box.left(), box.center().y());
  check.lineTo(box.left() + box.width() * 0.4, box.bottom());
  check.lineTo(box.right(), box.top());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(
      QPen(color, std::max(2.0, mark.height() / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter->drawPath(check);
  painter->restore();
}

// No wider than the list shows, so that a long name is cut with an ellipsis and the mark stays in
// view at the right edge, never behind a scroll bar.
QSize TaskListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (index.data(kSolvedRole).toBool()) size.rwidth() += size.height();
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    size.setWidth(std::min(size.width(), std::max(1, view->viewport()->width())));
  return size;
}

bool TaskListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event && view && event->type() == QEvent::ToolTip) {
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString told = index.data(Qt::ToolTipRole).toString();
    QRect room = view->visualRect(index);
    if (index.data(kSolvedRole).toBool()) room.setRight(MarkRect(room).left() - 1);
    if (option.fontMetrics.horizontalAdvance(name) > room.width() - 8) {
      QToolTip::showText(event->globalPos(), told.isEmpty() ? name : name + '\n' + told, view);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace zumlo::gui
