#pragma once
// The task list's items: each shows its task's name, and a task solved in this sitting gets a
// check mark drawn beside the name (the item's text stays the name). Items are no wider than the
// list: a long name ends in an ellipsis and the mark stays at the list's right edge.

#include <QStyledItemDelegate>

namespace zumlo::gui {

// An item's data under this role is true while its task is marked as solved.
inline constexpr int kSolvedRole = Qt::UserRole + 1;

class TaskListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A name cut by the list's edge shows whole in the item's tooltip, above what the item says.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Where the mark of an item drawn in `rect` stands: a square at its right end.
  static QRect MarkRect(const QRect& rect);
};

}  // namespace zumlo::gui
