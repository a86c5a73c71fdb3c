#include "ui/FileListView.h"

#include "platform/DateText.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace orva {

namespace {

// Paints the highlight of a selected row only while the list has the focus, and, in a list that
// highlights captions only, in the caption's column alone.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(FileListView::Highlight highlight, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_highlight(highlight)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown = option;
        const bool focused = option.widget && option.widget->hasFocus();
        const bool outsideCaption =
            m_highlight == FileListView::Highlight::CaptionOnly && index.column() != 0;
        if (!focused || outsideCaption)
            shown.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, shown, index);
    }

private:
    FileListView::Highlight m_highlight;
};

// A row's texts as one key; a row's texts hold no NUL character.
QString rowKey(const QTreeWidgetItem* row)
{
    QString key;
    for (int column = 0; column < row->columnCount(); ++column) {
        if (column > 0)
            key += QChar(u'\0');
        key += row->text(column);
    }
    return key;
}

} // namespace

FileListView::FileListView(const NameCollation& collation, const QList<Column>& columns,
                           Selection selection, Highlight highlight, QWidget* parent)
    : QTreeWidget(parent)
    , m_collation(collation)
    , m_columns(columns)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setAllColumnsShowFocus(highlight == Highlight::WholeRow);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(selection == Selection::OneRow ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new RowDelegate(highlight, this));

    setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const Column& column : columns)
        captions += column.caption;
    setHeaderLabels(captions);
    QHeaderView* head = header();
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setSectionsClickable(true); // a click shows as a press and does nothing more
    head->setSortIndicatorShown(false);
    setColumnWidths();
}

void FileListView::setColumnWidths()
{
    for (int i = 0; i < m_columns.size(); ++i)
        setColumnWidth(i, neededWidth(m_columns.at(i)));
}

void FileListView::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setColumnWidths();
}

QString FileListView::widestDateText(const QFontMetrics& metrics)
{
    // Two-digit days, months, hours, minutes and seconds, in every month and on every weekday,
    // before and after noon: the widest of these is the widest date text the locale writes.
    const DateTextFormat dates;
    QString widest;
    int widestAdvance = -1;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) {
            for (const int hour : {10, 11, 20, 23}) {
                const QDateTime when(QDate(2088, month, day), QTime(hour, 58, 58));
                const QString text = dates.text(when.toSecsSinceEpoch());
                const int advance = metrics.horizontalAdvance(text);
                if (advance > widestAdvance) {
                    widest = text;
                    widestAdvance = advance;
                }
            }
        }
    }
    return widest;
}

QString FileListView::widestSizeText(const QFontMetrics& metrics)
{
    // Ten digits, every size below 10 GB, of the widest digit.
    QString widest;
    for (qint64 digit = 1; digit <= 9; ++digit) {
        const QString text = sizeText(digit * 1'111'111'111);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

int FileListView::neededWidth(const Column& column) const
{
    const QFontMetrics metrics = fontMetrics();
    QString widest = column.caption;
    if (column.content == Content::Date)
        widest = widestDateText(metrics);
    else if (column.content == Content::Size)
        widest = widestSizeText(metrics);
    // A cell's text with the room the style leaves around it, as the rows are drawn.
    QStyleOptionViewItem cell;
    cell.initFrom(this);
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = widest;
    const int cellWidth =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).width();
    // The caption in its header section.
    QStyleOptionHeader section;
    section.initFrom(header());
    section.text = column.caption;
    const int sectionWidth =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &section, QSize(), header()).width();
    return std::max({column.width, cellWidth, sectionWidth});
}

QTreeWidgetItem* FileListView::makeRow(const QStringList& texts) const
{
    auto* item = new QTreeWidgetItem(texts);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    return item;
}

void FileListView::setRows(const QList<QStringList>& rows)
{
    clear();
    std::vector<QString> names;
    names.reserve(rows.size());
    for (const QStringList& texts : rows)
        names.push_back(texts.value(0));
    const bool inOrder =
        std::is_sorted(names.begin(), names.end(),
                       [this](const auto& a, const auto& b) { return m_collation.lessThan(a, b); });
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    if (inOrder) {
        for (const QStringList& texts : rows)
            items += makeRow(texts);
    } else {
        for (const size_t position : m_collation.order(names))
            items += makeRow(rows.at(static_cast<qsizetype>(position)));
    }
    addTopLevelItems(items);
}

void FileListView::setRowsKeepingState(const QList<QStringList>& rows)
{
    QHash<QString, int> highlighted;
    for (const QTreeWidgetItem* row : selectedItems())
        ++highlighted[rowKey(row)];
    const QTreeWidgetItem* current = currentItem();
    std::optional<QString> currentKey = current ? std::optional(rowKey(current)) : std::nullopt;

    setRows(rows);
    for (int i = 0; i < topLevelItemCount() && (!highlighted.isEmpty() || currentKey); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const QString key = rowKey(row);
        if (currentKey == key) {
            setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
            currentKey.reset();
        }
        const auto found = highlighted.find(key);
        if (found != highlighted.end()) {
            row->setSelected(true);
            if (--*found == 0)
                highlighted.erase(found);
        }
    }
}

int FileListView::insertPosition(const QString& caption) const
{
    // After every row whose caption does not sort after it.
    int low = 0;
    int high = topLevelItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_collation.lessThan(caption, topLevelItem(middle)->text(0)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

QTreeWidgetItem* FileListView::addRow(const QStringList& texts)
{
    QTreeWidgetItem* item = makeRow(texts);
    insertTopLevelItem(insertPosition(item->text(0)), item);
    return item;
}

void FileListView::setCaption(QTreeWidgetItem* row, const QString& caption)
{
    const bool wasCurrent = currentItem() == row;
    const bool wasSelected = row->isSelected();
    takeTopLevelItem(indexOfTopLevelItem(row));
    row->setText(0, caption);
    insertTopLevelItem(insertPosition(caption), row);
    if (wasCurrent)
        setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    row->setSelected(wasSelected);
    scrollToItem(row);
}

QStringList FileListView::captions() const
{
    QStringList result;
    result.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        result += topLevelItem(i)->text(0);
    return result;
}

QTreeWidgetItem* FileListView::selectedRow() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            return topLevelItem(i);
    }
    return nullptr;
}

std::set<size_t> FileListView::highlightedRows() const
{
    std::set<size_t> positions;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            positions.insert(static_cast<size_t>(i));
    }
    return positions;
}

void FileListView::setHighlightedRows(const std::set<size_t>& positions)
{
    clearSelection();
    for (const size_t position : positions) {
        if (QTreeWidgetItem* row = topLevelItem(static_cast<int>(position)))
            row->setSelected(true);
    }
}

void FileListView::editSelectedCaption()
{
    QTreeWidgetItem* selected = selectedRow();
    if (!selected)
        return;
    setFocus(Qt::OtherFocusReason);
    setCurrentItem(selected, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(selected);
    editItem(selected, 0);
}

bool FileListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    QModelIndex target = index;
    if (index.isValid() && index.column() != 0) {
        // Only the caption is edited in place; a click elsewhere in the row does not start it.
        if (trigger == SelectedClicked)
            return false;
        if (trigger == EditKeyPressed || trigger == AllEditTriggers)
            target = index.siblingAtColumn(0);
    }
    const bool started = QTreeWidget::edit(target, trigger, event);
    if (started && state() == EditingState) {
        m_editedCaption = target;
        m_committedText.reset();
    }
    return started;
}

void FileListView::commitData(QWidget* editor)
{
    // The caption changes only once the edit has ended and the handler has had its say.
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        m_committedText = line->text();
}

void FileListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const std::optional<QString> text = std::exchange(m_committedText, std::nullopt);
    const QPersistentModelIndex caption = std::exchange(m_editedCaption, QPersistentModelIndex());
    // Tab ends the edit like Enter; it does not move the editor to another cell.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    QTreeWidget::closeEditor(editor, hint);
    if (text && hint != QAbstractItemDelegate::RevertModelCache)
        finishEdit(caption, *text);
}

void FileListView::finishEdit(const QPersistentModelIndex& caption, const QString& text)
{
    if (!caption.isValid())
        return;
    EditOutcome outcome = EditOutcome::TakeNewText;
    if (m_editedHandler)
        outcome = m_editedHandler(itemFromIndex(caption), text);
    // The handler may have changed the list; the row is looked up again.
    if (outcome == EditOutcome::TakeNewText && caption.isValid())
        setCaption(itemFromIndex(caption), text);
}

QPoint FileListView::keyboardPopupPosition() const
{
    if (const QTreeWidgetItem* selected = selectedRow()) {
        const QRect rect = visualItemRect(selected);
        return viewport()->mapToGlobal(rect.bottomLeft());
    }
    return mapToGlobal(QPoint(0, 0));
}

void FileListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    const QPoint position = event->reason() == QContextMenuEvent::Keyboard ? keyboardPopupPosition()
                                                                           : event->globalPos();
    Q_EMIT popupOpening();
    m_popupMenu->popup(position);
    event->accept();
}

void FileListView::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

bool FileListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.isValid() && !text.isEmpty()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = visualRect(index);
            const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width();
            if (needed > option.rect.width()) {
                QToolTip::showText(help->globalPos(), text, viewport(), option.rect);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void FileListView::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

} // namespace orva
