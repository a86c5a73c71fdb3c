#pragma once

#include "platform/Collation.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <functional>
#include <optional>

class QMenu;

namespace orva {

// A report-style list of file rows: one row per file. A row stands for its file by the exact name
// it was listed with (which may hold bytes that are not valid UTF-8, platform/FileNames.h); its
// caption shows that name as lists show names, and further columns hold further texts. Every
// command on a row uses its name, never its caption. The rows are kept in the list order of their
// captions at all times: when the list is filled, when a row is added and when a caption changes.
// The highlight belongs to the rows, not to their positions: when rows move or the list is filled
// anew, the same rows stay highlighted. The caption can be edited in place (a click on the caption
// of the selected row, F2, or editSelectedCaption()); Enter commits the edit, Escape cancels it
// without a trace, and an edit that leaves the caption as it was changes nothing.
class FileListView : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int width = 0;
    };
    enum class Selection { OneRow, SeveralRows };
    enum class Highlight { CaptionOnly, WholeRow };

    // What becomes of a committed edit: the row takes the new text as its file name, or keeps its
    // name and caption.
    enum class EditOutcome { TakeNewText, KeepOldText };
    // Called with the row and the new text when an edit that changed the caption is committed,
    // before the row changes.
    using EditedHandler = std::function<EditOutcome(QTreeWidgetItem* row, const QString& text)>;

    FileListView(const NameCollation& collation, const QList<Column>& columns, Selection selection,
                 Highlight highlight, QWidget* parent = nullptr);

    // Replaces every row. Each entry holds a row's file name, then the texts of its further
    // columns.
    void setRows(const QList<QStringList>& rows);

    // Replaces every row like setRows(); each row of a file name listed before keeps its
    // highlight, and the current row stays current. For a list that shows its rows anew after
    // they changed.
    void setRowsKeepingState(const QList<QStringList>& rows);

    // Adds a row (its file name, then its further texts) at its place in the list order.
    QTreeWidgetItem* addRow(const QStringList& texts);

    // The exact name of the file a row stands for.
    static QString nameOf(const QTreeWidgetItem* row);
    // The row that stands for the file `name` (exact comparison); null when none does.
    QTreeWidgetItem* rowNamed(const QString& name) const;

    // Makes a row stand for the file `name`, shows that name as its caption and moves the row to
    // its place in the list order.
    void setName(QTreeWidgetItem* row, const QString& name);
    // Shows another caption on a row, which goes on standing for its file, and moves the row to
    // its place in the list order.
    void setCaption(QTreeWidgetItem* row, const QString& caption);

    QStringList captions() const;
    // The file names of the rows, in the list order.
    QStringList names() const;
    QTreeWidgetItem* row(int position) const { return topLevelItem(position); }
    int rowCount() const { return topLevelItemCount(); }

    // The highlighted row (the first one in the list order when several are); null when none.
    QTreeWidgetItem* selectedRow() const;
    // The file names of every highlighted row, in the list order.
    QStringList highlightedNames() const;
    // Highlights the rows of these file names, and no other.
    void highlightNames(const QStringList& names);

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

private:
    int insertPosition(const QString& caption) const;
    // Moves a row to its place after its caption changed; the highlight and the current row stay
    // on the rows that had them.
    void placeRow(QTreeWidgetItem* row);
    void restoreState(const QList<QTreeWidgetItem*>& highlighted, QTreeWidgetItem* current);
    void finishEdit(const QPersistentModelIndex& caption, const QString& text);
    QTreeWidgetItem* makeRow(const QStringList& texts) const;

    const NameCollation m_collation;
    EditedHandler m_editedHandler;
    QMenu* m_popupMenu = nullptr;
    QPersistentModelIndex m_editedCaption;
    std::optional<QString> m_committedText;
};

} // namespace orva
