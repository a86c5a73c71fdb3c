/*
 * Exercises the file list widget on its own: a window holds one list beside a line edit that can
 * take the focus away, and the tests fill the list, edit captions in place and read its order,
 * selection and painted highlight. Rows are sorted by caption whatever order they arrive in, and a
 * committed caption edit reaches the edited handler before the row's caption changes. Tests that
 * type into an editor or depend on focus first show the window active. The highlight test grabs
 * the viewport and counts pixels of the palette's highlight colour.
 */
#include "UiTestSupport.h"
#include "platform/FileNames.h"
#include "ui/FileListView.h"

#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

using orva::FileListView;
using orva::NameCollation;

namespace {

// A list in a window of its own, beside an edit that can take the focus from it.
struct ListWindow {
    // Declared first so that it exists before the member initialisers below make the edit and the
    // list its children; it owns and deletes both.
    QWidget window;
    QLineEdit* other;
    FileListView* list;

    // Three columns of 100 pixels, names compared under the C locale, and one row selectable at a
    // time. The highlight mode is the only setting a test varies.
    explicit ListWindow(FileListView::Highlight highlight = FileListView::Highlight::WholeRow)
        : other(new QLineEdit(&window))
        , list(new FileListView(NameCollation(QLocale::c()),
                                {{QStringLiteral("Filename"), 100},
                                 {QStringLiteral("Date"), 100},
                                 {QStringLiteral("Description"), 100}},
                                FileListView::Selection::OneRow, highlight, &window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(list);
        window.resize(400, 300);
    }

    // Tests that edit or need focus check this result, since their key presses and focus changes
    // rely on an active window.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    // Each row holds its name, "date of " plus the name and "description of " plus the name, so a
    // row that moves can still be recognised by its other texts.
    void fill(const QStringList& names)
    {
        QList<QStringList> rows;
        for (const QString& name : names)
            rows.append({name, QStringLiteral("date of ") + name,
                         QStringLiteral("description of ") + name});
        list->setRows(rows);
    }

    // The row is counted in the list's shown order. Returns the editor that F2 opened as a child
    // of the list, or null when no edit began.
    QLineEdit* startEdit(int row)
    {
        list->setFocus();
        list->setCurrentItem(list->row(row));
        QTest::keyClick(list, Qt::Key_F2);
        return list->findChild<QLineEdit*>();
    }

    // How many pixels of the cell show the selection's highlight colour.
    int highlightedPixels(int row, int column) const
    {
        // Only exact matches of the active highlight colour count, so a cell drawn in any other
        // colour, the inactive highlight included, counts 0.
        const QImage image = list->viewport()->grab().toImage();
        const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
        QRect cell = list->visualRect(list->model()->index(row, column));
        // Clipped to the grabbed image so that no pixel outside it is read.
        cell = cell.intersected(image.rect());
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += image.pixelColor(x, y) == highlight;
        return count;
    }
};

} // namespace

class TestFileListView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void setRows_inAnyOrder_keepsListOrder();
    void addRowAndSetCaption_putRowInItsPlace_keepSelection();
    void committedEdit_runsHandlerBeforeCaptionChanges_data();
    void committedEdit_runsHandlerBeforeCaptionChanges();
    void escape_cancelsEditWithoutRunningHandler();
    void committedEdit_highlightStaysOnEditedRowAlone_data();
    void committedEdit_highlightStaysOnEditedRowAlone();
    void unchangedCaptionOfEscapedName_committed_runsNoHandler();
    void setRowsKeepingState_highlightFollowsTheName();
    void editKey_inAnotherColumn_editsCaption();
    void clickOnSelectedCaption_startsEdit_clickElsewhereInRowDoesNot();
    void highlight_shownOnlyWhileFocused_data();
    void highlight_shownOnlyWhileFocused();
};

void TestFileListView::initTestCase()
{
    quietOffscreenWarnings();
}

// The expected order ignores letter case ("A.dat", "abc.dat", "ABD.dat", "abe.dat"). It compares
// digits one character at a time, so "DATA10.DAT" sorts before "DATA9.DAT" because '1' comes
// before '9'.
void TestFileListView::setRows_inAnyOrder_keepsListOrder()
{
    ListWindow view;
    view.fill(
        {"c.dat", "b.dat", "A.dat", "DATA9.DAT", "DATA10.DAT", "abe.dat", "ABD.dat", "abc.dat"});
    QCOMPARE(view.list->captions(), QStringList({"A.dat", "abc.dat", "ABD.dat", "abe.dat", "b.dat",
                                                 "c.dat", "DATA10.DAT", "DATA9.DAT"}));
    // Each row keeps its own texts.
    QCOMPARE(view.list->row(7)->text(2), QStringLiteral("description of DATA9.DAT"));
}

// b.dat is added between the two filled rows. The first row is then renamed d.dat and must move to
// the end as the same item, still selected and current, with its date unchanged.
void TestFileListView::addRowAndSetCaption_putRowInItsPlace_keepSelection()
{
    ListWindow view;
    view.fill({"a.dat", "c.dat"});
    view.list->addRow({QStringLiteral("b.dat"), QStringLiteral("d"), QStringLiteral("new")});
    QCOMPARE(view.list->captions(), QStringList({"a.dat", "b.dat", "c.dat"}));

    QTreeWidgetItem* first = view.list->row(0);
    view.list->setCurrentItem(first);
    QVERIFY(first->isSelected());
    view.list->setCaption(first, QStringLiteral("d.dat"));
    QCOMPARE(view.list->captions(), QStringList({"b.dat", "c.dat", "d.dat"}));
    QCOMPARE(view.list->row(2), first);
    QVERIFY(first->isSelected());
    QCOMPARE(view.list->currentItem(), first);
    QCOMPARE(first->text(1), QStringLiteral("date of a.dat"));
}

// With TakeNewText, Enter and Tab both let z.dat become a.dat, which sorts first. With KeepOldText
// the three captions stay as they were.
void TestFileListView::committedEdit_runsHandlerBeforeCaptionChanges_data()
{
    QTest::addColumn<bool>("handlerKeepsOld");
    QTest::addColumn<int>("endKey");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Enter, new text taken")
        << false << int(Qt::Key_Return) << QStringList{"a.dat", "b.dat", "c.dat"};
    QTest::newRow("Tab ends the edit like Enter")
        << false << int(Qt::Key_Tab) << QStringList{"a.dat", "b.dat", "c.dat"};
    QTest::newRow("handler keeps the old name")
        << true << int(Qt::Key_Return) << QStringList{"b.dat", "c.dat", "z.dat"};
}

void TestFileListView::committedEdit_runsHandlerBeforeCaptionChanges()
{
    QFETCH(bool, handlerKeepsOld);
    QFETCH(int, endKey);
    QFETCH(QStringList, captions);
    ListWindow view;
    QVERIFY(view.showActive());
    view.fill({"b.dat", "c.dat", "z.dat"});
    QStringList calls;
    // The handler records the row's caption at the time of the call, so "z.dat -> a.dat" shows
    // that it ran before the caption changed.
    view.list->setEditedHandler([&](QTreeWidgetItem* row, const QString& text) {
        calls += row->text(0) + QStringLiteral(" -> ") + text;
        return handlerKeepsOld ? FileListView::EditOutcome::KeepOldText
                               : FileListView::EditOutcome::TakeNewText;
    });
    QLineEdit* editor = view.startEdit(2);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("z.dat"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("a.dat"));
    QTest::keyClick(editor, Qt::Key(endKey));

    // The commit may arrive later, so the check retries.
    QTRY_COMPARE(calls, QStringList{"z.dat -> a.dat"});
    QCOMPARE(view.list->captions(), captions);
    QVERIFY(!view.list->isEditingCaption());
    // The edited row keeps its other texts wherever it now stands.
    const int position = handlerKeepsOld ? 2 : 0;
    QCOMPARE(view.list->row(position)->text(1), QStringLiteral("date of z.dat"));
}

void TestFileListView::escape_cancelsEditWithoutRunningHandler()
{
    ListWindow view;
    QVERIFY(view.showActive());
    view.fill({"b.dat", "c.dat"});
    int calls = 0;
    view.list->setEditedHandler([&](QTreeWidgetItem*, const QString&) {
        ++calls;
        return FileListView::EditOutcome::TakeNewText;
    });
    QLineEdit* editor = view.startEdit(1);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("a.dat"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::qWait(50); // a commit would arrive queued
    QCOMPARE(calls, 0);
    QCOMPARE(view.list->captions(), QStringList({"b.dat", "c.dat"}));
    QVERIFY(!view.list->isEditingCaption());
}

// Row 1, b.dat, is renamed: "z.dat" moves it to the end, "0.dat" to the top, and "b2.dat" leaves
// it at 1.
void TestFileListView::committedEdit_highlightStaysOnEditedRowAlone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("moves down") << "z.dat" << QStringList{"a.dat", "c.dat", "d.dat", "z.dat"};
    QTest::newRow("moves up") << "0.dat" << QStringList{"0.dat", "a.dat", "c.dat", "d.dat"};
    QTest::newRow("stays") << "b2.dat" << QStringList{"a.dat", "b2.dat", "c.dat", "d.dat"};
}

void TestFileListView::committedEdit_highlightStaysOnEditedRowAlone()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, captions);
    ListWindow view;
    QVERIFY(view.showActive());
    view.fill({"a.dat", "b.dat", "c.dat", "d.dat"});
    QLineEdit* editor = view.startEdit(1);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view.list->isEditingCaption());

    QCOMPARE(view.list->captions(), captions);
    // Wherever the edited row went, it is the only highlighted row and the current one.
    QCOMPARE(view.list->highlightedNames(), QStringList{typed});
    QCOMPARE(view.list->currentItem(), view.list->rowNamed(typed));
    // The keyboard goes on from the edited row.
    QTest::keyClick(view.list, Qt::Key_Down);
    // The expected highlight after Down is the next caption, or the edited row itself when it is
    // last. "z.dat" ends at 3 of 4, so Down has nowhere to go; "0.dat" ends at 0, so Down reaches
    // a.dat.
    const int next = captions.indexOf(typed) + 1;
    QCOMPARE(view.list->highlightedNames(),
             QStringList{next < captions.size() ? captions.at(next) : typed});
}

void TestFileListView::unchangedCaptionOfEscapedName_committed_runsNoHandler()
{
    ListWindow view;
    QVERIFY(view.showActive());
    // The caption shows this name in an escaped form that differs from names(). Committing that
    // caption unchanged must not be taken as a rename to the escaped text.
    const QString name = orva::decodeFileName("\xff.dat");
    view.list->setRows({{name, QStringLiteral("date"), QStringLiteral("description")}});
    QCOMPARE(view.list->captions(), QStringList{"\\xff.dat"});
    QCOMPARE(view.list->names(), QStringList{name});
    int calls = 0;
    view.list->setEditedHandler([&](QTreeWidgetItem*, const QString&) {
        ++calls;
        return FileListView::EditOutcome::TakeNewText;
    });
    QLineEdit* editor = view.startEdit(0);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("\\xff.dat"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view.list->isEditingCaption());
    QTest::qWait(50); // a commit would arrive queued
    QCOMPARE(calls, 0);
    QCOMPARE(view.list->names(), QStringList{name});
}

void TestFileListView::setRowsKeepingState_highlightFollowsTheName()
{
    ListWindow view;
    view.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.fill({"b.dat", "c.dat", "d.dat"});
    view.list->highlightNames({"c.dat", "d.dat"});
    // NoUpdate makes c.dat current without changing which rows are highlighted.
    view.list->setCurrentItem(view.list->rowNamed(QStringLiteral("c.dat")), 0,
                              QItemSelectionModel::NoUpdate);

    // Rows come and go, and the highlighted ones show other texts.
    view.list->setRowsKeepingState(
        {{QStringLiteral("a.dat"), QString(), QString()},
         {QStringLiteral("c.dat"), QStringLiteral("new date"), QString()},
         {QStringLiteral("e.dat"), QString(), QString()}});

    QCOMPARE(view.list->captions(), QStringList({"a.dat", "c.dat", "e.dat"}));
    QCOMPARE(view.list->highlightedNames(), QStringList{"c.dat"});
    QCOMPARE(view.list->currentItem(), view.list->rowNamed(QStringLiteral("c.dat")));
}

// F2 is pressed with the current index in the description column, yet it edits the caption. The
// editor sits in the first column: its right edge falls before the second column starts, with 2
// pixels to spare.
void TestFileListView::editKey_inAnotherColumn_editsCaption()
{
    ListWindow view;
    QVERIFY(view.showActive());
    view.fill({"a.dat", "b.dat"});
    view.list->setFocus();
    view.list->setCurrentIndex(view.list->model()->index(1, 2));
    QTest::keyClick(view.list, Qt::Key_F2);
    QLineEdit* editor = view.list->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("b.dat"));
    QVERIFY(editor->geometry().right() < view.list->columnViewportPosition(1) + 2);
}

// A click on an unselected row only selects it. A later click on the selected row's caption starts
// an edit, but a click on its date does not.
void TestFileListView::clickOnSelectedCaption_startsEdit_clickElsewhereInRowDoesNot()
{
    ListWindow view;
    QVERIFY(view.showActive());
    view.fill({"a.dat", "b.dat"});
    const QRect caption = view.list->visualRect(view.list->model()->index(0, 0));
    const QRect date = view.list->visualRect(view.list->model()->index(0, 1));
    QWidget* viewport = view.list->viewport();
    // Waiting longer than the double-click interval keeps two clicks from counting as a double
    // click.
    const int pause = QApplication::doubleClickInterval() + 50;

    QTest::mouseClick(viewport, Qt::LeftButton, {}, caption.center());
    QVERIFY(view.list->row(0)->isSelected());
    QTest::qWait(pause);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, date.center());
    QTest::qWait(pause);
    QVERIFY(!view.list->isEditingCaption());

    QTest::mouseClick(viewport, Qt::LeftButton, {}, caption.center());
    QTRY_VERIFY(view.list->isEditingCaption());
    QCOMPARE(view.list->findChild<QLineEdit*>()->text(), QStringLiteral("a.dat"));
}

// A whole-row list paints the selection over every column, a caption-only list only over the
// first.
void TestFileListView::highlight_shownOnlyWhileFocused_data()
{
    QTest::addColumn<bool>("wholeRow");
    QTest::newRow("whole-row list") << true;
    QTest::newRow("caption-only list") << false;
}

void TestFileListView::highlight_shownOnlyWhileFocused()
{
    QFETCH(bool, wholeRow);
    ListWindow view(wholeRow ? FileListView::Highlight::WholeRow
                             : FileListView::Highlight::CaptionOnly);
    QVERIFY(view.showActive());
    view.fill({"a.dat", "b.dat"});
    view.list->setFocus();
    QTRY_VERIFY(view.list->hasFocus());
    view.list->setCurrentItem(view.list->row(0));

    QVERIFY(view.highlightedPixels(0, 0) > 0);
    QCOMPARE(view.highlightedPixels(0, 1) > 0, wholeRow);
    // Row 1 is not selected, so its caption shows none of the colour.
    QCOMPARE(view.highlightedPixels(1, 0), 0);

    view.other->setFocus();
    QTRY_VERIFY(view.other->hasFocus());
    // Moving the focus to the edit keeps the row selected, but the highlight colour goes from both
    // of its cells.
    QVERIFY(view.list->row(0)->isSelected());
    QCOMPARE(view.highlightedPixels(0, 0), 0);
    QCOMPARE(view.highlightedPixels(0, 1), 0);
}

QTEST_MAIN(TestFileListView)
#include "tst_filelistview.moc"
