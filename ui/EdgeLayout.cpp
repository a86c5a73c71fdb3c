/*
 * Divides its area among items in the order they were added. Each Left or Right item gets a strip
 * of its fixed width and the full remaining height, cut from the free rectangle. A Fill item gets
 * whatever is free at that point. The layout deletes the items it still holds when destroyed.
 */
#include "ui/EdgeLayout.h"

#include <QWidgetItem>

namespace orva {

EdgeLayout::EdgeLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

EdgeLayout::~EdgeLayout()
{
    for (const Placed& placed : m_items)
        delete placed.item;
}

void EdgeLayout::addWidget(QWidget* widget, Edge edge, int width)
{
    addChildWidget(widget);
    m_items.push_back(Placed{new QWidgetItem(widget), edge, width});
    invalidate();
}

void EdgeLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(Placed{item, Edge::Fill, 0});
}

QLayoutItem* EdgeLayout::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_items[static_cast<size_t>(index)].item;
}

QLayoutItem* EdgeLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[static_cast<size_t>(index)].item;
    // The item is removed without being deleted; the caller then owns it.
    m_items.erase(m_items.begin() + index);
    return item;
}

QSize EdgeLayout::sizeHint() const
{
    int width = 0;
    for (const Placed& placed : m_items)
        width += placed.edge == Edge::Fill ? placed.item->sizeHint().width() : placed.width;
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), margins.top() + margins.bottom());
}

void EdgeLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    for (const Placed& placed : m_items) {
        switch (placed.edge) {
        case Edge::Left:
            placed.item->setGeometry(QRect(free.left(), free.top(), placed.width, free.height()));
            // For a 300-wide area with Left 40, Right 60, then Fill: left spans x 0 to 39, right
            // starts at 240 (299+1-60), and fill spans 40 to 239.
            free.setLeft(free.left() + placed.width);
            break;
        case Edge::Right:
            placed.item->setGeometry(
                QRect(free.right() + 1 - placed.width, free.top(), placed.width, free.height()));
            free.setRight(free.right() - placed.width);
            break;
        case Edge::Fill:
            placed.item->setGeometry(free);
            break;
        }
    }
}

} // namespace orva
