/*
 * A sorted, report-style file list built on QTreeWidget. makeRow keeps each row's exact file name
 * in the caption column's UserRole data and shows its display form as the text; setRows, addRow
 * and placeRow keep the rows in the collation order of those captions, with insertPosition's
 * binary search for single rows. Highlight and current row are carried by item pointers through
 * restoreState, so they follow rows that move or are rebuilt under the same name. In-place editing
 * runs edit, commitData, closeEditor and finishEdit in that order: the committed text is held
 * until the editor closes, then offered to the edited handler before the row is renamed.
 */
#include "ui/FileListView.h"

#include "platform/FileNames.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QStyledItemDelegate>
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

    // Works on a copy of the option, so only the painting drops State_Selected; the selection
    // model still holds the row as selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown = option;
        // A null option.widget counts as unfocused, and the row is then painted without its
        // highlight.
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

} // namespace

FileListView::FileListView(const NameCollation& collation, const QList<Column>& columns,
                           Selection selection, Highlight highlight, QWidget* parent)
    : QTreeWidget(parent)
    , m_collation(collation)
{
    // Rows are flat, with no expand arrows, and uniform heights let the view place rows without
    // measuring each one.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // The view's own sorting stays off because the list keeps its collation order itself; a click
    // on a header must not reorder it.
    setSortingEnabled(false);
    setAllColumnsShowFocus(highlight == Highlight::WholeRow);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(selection == Selection::OneRow ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
    // Editing starts only by a click on an already selected cell or by the edit key; edit() then
    // narrows it to the caption column.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new RowDelegate(highlight, this));

    setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const Column& column : columns)
        captions += column.caption;
    setHeaderLabels(captions);
    QHeaderView* head = header();
    // Widths come from the column list alone; no section stretches to fill the rest of the header.
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setSectionsClickable(true); // a click shows as a press and does nothing more
    head->setSortIndicatorShown(false);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
}

QTreeWidgetItem* FileListView::makeRow(const QStringList& texts) const
{
    // value(0) gives an empty string for an empty entry, so such a row has an empty name and no
    // caption text.
    const QString name = texts.value(0);
    QStringList shown = texts;
    // Only the caption is converted for display; further texts show as given, and the exact name
    // stays in UserRole of column 0, where nameOf reads it.
    if (!shown.isEmpty())
        shown.first() = displayFileName(name);
    auto* item = new QTreeWidgetItem(shown);
    item->setData(0, Qt::UserRole, name);
    // Every cell is flagged editable; edit() is what keeps in-place editing to column 0.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    return item;
}

void FileListView::setRows(const QList<QStringList>& rows)
{
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    std::vector<QString> captions;
    captions.reserve(rows.size());
    for (const QStringList& texts : rows) {
        items += makeRow(texts);
        // The display caption, not the raw name, is what is compared, so the order is that of what
        // the user sees.
        captions.push_back(items.last()->text(0));
    }
    // Rows that already come in collation order, such as a, b, c, are added as they are; otherwise
    // each position from order() picks the next row out of items.
    const bool inOrder =
        std::is_sorted(captions.begin(), captions.end(),
                       [this](const auto& a, const auto& b) { return m_collation.lessThan(a, b); });
    if (!inOrder) {
        QList<QTreeWidgetItem*> sorted;
        sorted.reserve(items.size());
        for (const size_t position : m_collation.order(captions))
            sorted += items.at(static_cast<qsizetype>(position));
        items = std::move(sorted);
    }
    addTopLevelItems(items);
}

void FileListView::setRowsKeepingState(const QList<QStringList>& rows)
{
    // State is saved by file name before setRows deletes the old items, since their pointers are
    // gone afterwards.
    QSet<QString> highlighted;
    for (const QTreeWidgetItem* row : selectedItems())
        highlighted.insert(nameOf(row));
    const QTreeWidgetItem* current = currentItem();
    // With no current row the optional stays empty and never equals a name, so no row becomes
    // current.
    const std::optional<QString> currentName =
        current ? std::optional(nameOf(current)) : std::nullopt;

    setRows(rows);
    QList<QTreeWidgetItem*> stillHighlighted;
    QTreeWidgetItem* stillCurrent = nullptr;
    // Every row whose name was highlighted gets highlighted again, duplicates included; when a
    // name occurs twice, the last such row becomes current.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const QString name = nameOf(row);
        if (highlighted.contains(name))
            stillHighlighted += row;
        if (currentName == name)
            stillCurrent = row;
    }
    restoreState(stillHighlighted, stillCurrent);
}

void FileListView::restoreState(const QList<QTreeWidgetItem*>& highlighted,
                                QTreeWidgetItem* current)
{
    QItemSelectionModel* selection = selectionModel();
    // NoUpdate moves the current index without touching the selection, which the next steps set as
    // a whole.
    if (current)
        selection->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
    QItemSelection rows;
    // Each row is selected from its first to its last column, matching the row-wise selection of
    // the view.
    for (const QTreeWidgetItem* row : highlighted)
        rows.select(indexFromItem(row, 0), indexFromItem(row, columnCount() - 1));
    // ClearAndSelect drops every other highlight, so an empty list clears the selection.
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
}

QString FileListView::nameOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::UserRole).toString();
}

QTreeWidgetItem* FileListView::rowNamed(const QString& name) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (nameOf(topLevelItem(i)) == name)
            return topLevelItem(i);
    }
    return nullptr;
}

// Returns the upper bound for the caption and needs the rows already in order; for captions a, b,
// b, d and the caption b, middle 2 gives low 3, middle 3 gives high 3, so the new row goes at 3,
// after both b rows.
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

void FileListView::placeRow(QTreeWidgetItem* row)
{
    // Taking the current row out moves the current index, and in a one-row list the highlight
    // with it, to another row: both are put back on the rows that had them.
    const QList<QTreeWidgetItem*> highlighted = selectedItems();
    QTreeWidgetItem* current = currentItem();
    // The row is taken out before the search, so insertPosition never compares it with itself; the
    // item is kept, and only its position changes.
    takeTopLevelItem(indexOfTopLevelItem(row));
    insertTopLevelItem(insertPosition(row->text(0)), row);
    restoreState(highlighted, current);
    scrollToItem(row);
}

void FileListView::setName(QTreeWidgetItem* row, const QString& name)
{
    // The name is stored first; setCaption then shows its display form and moves the row.
    row->setData(0, Qt::UserRole, name);
    setCaption(row, displayFileName(name));
}

void FileListView::setCaption(QTreeWidgetItem* row, const QString& caption)
{
    row->setText(0, caption);
    placeRow(row);
}

QStringList FileListView::captions() const
{
    QStringList result;
    result.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        result += topLevelItem(i)->text(0);
    return result;
}

QStringList FileListView::names() const
{
    QStringList result;
    result.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        result += nameOf(topLevelItem(i));
    return result;
}

// Scans in list order, so with several highlighted rows the topmost one is returned, whatever
// order the selection was made in.
QTreeWidgetItem* FileListView::selectedRow() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            return topLevelItem(i);
    }
    return nullptr;
}

QStringList FileListView::highlightedNames() const
{
    QStringList names;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            names += nameOf(topLevelItem(i));
    }
    return names;
}

void FileListView::highlightNames(const QStringList& names)
{
    // Names with no row are ignored, and the current row stays as it is.
    const QSet<QString> wanted(names.begin(), names.end());
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (wanted.contains(nameOf(topLevelItem(i))))
            rows += topLevelItem(i);
    }
    restoreState(rows, currentItem());
}

void FileListView::editSelectedCaption()
{
    QTreeWidgetItem* selected = selectedRow();
    if (!selected)
        return;
    setFocus(Qt::OtherFocusReason);
    // NoUpdate makes the row current without changing the highlight, so the other highlighted rows
    // of a several-row list stay highlighted.
    setCurrentItem(selected, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(selected);
    // editItem reaches the overridden edit() with AllEditTriggers on column 0.
    editItem(selected, 0);
}

bool FileListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    QModelIndex target = index;
    if (index.isValid() && index.column() != 0) {
        // Only the caption is edited in place; a click elsewhere in the row does not start it.
        if (trigger == SelectedClicked)
            return false;
        // An edit started from the keyboard on another column is moved to the caption of the same
        // row.
        if (trigger == EditKeyPressed || trigger == AllEditTriggers)
            target = index.siblingAtColumn(0);
    }
    const bool started = QTreeWidget::edit(target, trigger, event);
    // The edited cell is recorded, and any leftover committed text dropped, only when an editor is
    // now open, so the text kept by commitData belongs to this edit.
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
    // Both values are taken and reset before the base closeEditor runs, so the next edit starts
    // from empty state whatever happens later in this call.
    const std::optional<QString> text = std::exchange(m_committedText, std::nullopt);
    const QPersistentModelIndex caption = std::exchange(m_editedCaption, QPersistentModelIndex());
    // Tab ends the edit like Enter; it does not move the editor to another cell.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    QTreeWidget::closeEditor(editor, hint);
    // Escape gives RevertModelCache and drops the text; an editor closed without commitData has no
    // text and renames nothing.
    if (text && hint != QAbstractItemDelegate::RevertModelCache)
        finishEdit(caption, *text);
}

void FileListView::finishEdit(const QPersistentModelIndex& caption, const QString& text)
{
    // An edit that leaves the caption as it was renames nothing: the caption of a name that shows
    // escaped is not that name.
    if (!caption.isValid() || text == caption.data().toString())
        return;
    // Without a handler the committed text is taken.
    EditOutcome outcome = EditOutcome::TakeNewText;
    if (m_editedHandler)
        outcome = m_editedHandler(itemFromIndex(caption), text);
    // The handler may have changed the list; the row is looked up again.
    if (outcome == EditOutcome::TakeNewText && caption.isValid())
        setName(itemFromIndex(caption), text);
}

QPoint FileListView::keyboardPopupPosition() const
{
    if (const QTreeWidgetItem* selected = selectedRow()) {
        // visualItemRect is in viewport coordinates, hence the viewport's mapping to global
        // coordinates.
        const QRect rect = visualItemRect(selected);
        return viewport()->mapToGlobal(rect.bottomLeft());
    }
    return mapToGlobal(QPoint(0, 0));
}

void FileListView::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu the event is ignored, so it passes on to the parent widget.
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    const QPoint position = event->reason() == QContextMenuEvent::Keyboard ? keyboardPopupPosition()
                                                                           : event->globalPos();
    // Emitted before the menu shows, so a directly connected receiver can still change its
    // actions.
    Q_EMIT popupOpening();
    m_popupMenu->popup(position);
    event->accept();
}

void FileListView::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // The delegate's highlight depends on the focus, so the rows are repainted on every focus
    // change.
    viewport()->update();
}

void FileListView::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

} // namespace orva
