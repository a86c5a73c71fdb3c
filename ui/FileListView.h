#pragma once

#include "platform/Collation.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <set>

class QMenu;

namespace orva {

// A report-style list of file rows: one row per file, a caption (the file name) and texts in
// further columns. The rows are kept in the list order of their captions at all times: when the
// list is filled, when a row is added and when a caption changes. The caption can be edited in
// place (a click on the caption of the selected row, F2, or editSelectedCaption()); Enter commits
// the edit, Escape cancels it without a trace.
class FileListView : public QTreeWidget {
    Q_OBJECT
public:
    // What a column shows: free text, or the date text or size text of a file row. A column of
    // dates or sizes is made wide enough for the widest such text of the user's locale.
    enum class Content { Text, Date, Size };
    struct Column {
        QString caption;
        int width = 0; // the least width
        Content content = Content::Text;
    };
    enum class Selection { OneRow, SeveralRows };
    enum class Highlight { CaptionOnly, WholeRow };

    // What becomes of a committed edit: the row takes the new text, or keeps its caption.
    enum class EditOutcome { TakeNewText, KeepOldText };
    // Called with the row and the new text when an edit is committed, before the caption changes.
    using EditedHandler = std::function<EditOutcome(QTreeWidgetItem* row, const QString& text)>;

    FileListView(const NameCollation& collation, const QList<Column>& columns, Selection selection,
                 Highlight highlight, QWidget* parent = nullptr);

    // Replaces every row. Each entry holds a row's texts, caption first.
    void setRows(const QList<QStringList>& rows);

    // Replaces every row like setRows(); each row found again with the same texts keeps its
    // highlight, and the current row stays current. For a list that shows a model's rows anew
    // after they changed.
    void setRowsKeepingState(const QList<QStringList>& rows);

    // Adds a row at its place in the list order.
    QTreeWidgetItem* addRow(const QStringList& texts);

    // Gives a row a new caption and moves it to its place in the list order.
    void setCaption(QTreeWidgetItem* row, const QString& caption);

    QStringList captions() const;
    QTreeWidgetItem* row(int position) const { return topLevelItem(position); }
    int rowCount() const { return topLevelItemCount(); }

    // The highlighted row (the first one in the list order when several are); null when none.
    QTreeWidgetItem* selectedRow() const;
    // The positions of every highlighted row.
    std::set<size_t> highlightedRows() const;
    // Highlights the rows at these positions, and no other.
    void setHighlightedRows(const std::set<size_t>& positions);

    // Gives the list the focus and opens the in-place editor on the highlighted row's caption.
    // Does nothing when no row is highlighted.
    void editSelectedCaption();
    // True while the in-place editor is open.
    bool isEditingCaption() const { return state() == EditingState; }

    // Without a handler a committed edit always changes the caption.
    void setEditedHandler(EditedHandler handler) { m_editedHandler = std::move(handler); }

    // The menu that a right click or the context-menu key opens.
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    QMenu* popupMenu() const { return m_popupMenu; }

    // Where the context-menu key opens the menu: below the highlighted row's left end, else at
    // the list's top-left corner (global coordinates).
    QPoint keyboardPopupPosition() const;

    // The widest date text and size text that a row can show, for the column widths.
    static QString widestDateText(const QFontMetrics& metrics);
    static QString widestSizeText(const QFontMetrics& metrics);

Q_SIGNALS:
    // The popup menu is about to open on this list.
    void popupOpening();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A cell whose text does not fit shows it whole in a tooltip.
    bool viewportEvent(QEvent* event) override;
    // The columns are measured again with a new font.
    void changeEvent(QEvent* event) override;

private:
    // The width a column needs for its caption and for its widest text.
    int neededWidth(const Column& column) const;
    int insertPosition(const QString& caption) const;
    void finishEdit(const QPersistentModelIndex& caption, const QString& text);
    QTreeWidgetItem* makeRow(const QStringList& texts) const;

    void setColumnWidths();

    const NameCollation m_collation;
    const QList<Column> m_columns;
    EditedHandler m_editedHandler;
    QMenu* m_popupMenu = nullptr;
    QPersistentModelIndex m_editedCaption;
    std::optional<QString> m_committedText;
};

} // namespace orva
