// The window used without a mouse: the typical run from the import to the combine, the Select
// page's moves, Delete on the folder lists, and a name for every control.

#include "WindowTest.h"
#include "core/Messages.h"
#include "ui/About.h"
#include "ui/DescriptDlg.h"
#include "ui/ExceptionReport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>

using orva::Answer;
using orva::FileListView;

namespace {

// Whole data records of 872 bytes, each filled with one letter.
QByteArray records(char letter, int count)
{
    // Each record is 872 bytes of one letter, so records('j', 2) is 1744 bytes of 'j'; a combined
    // file can then be checked byte for byte against its inputs joined in order.
    return QByteArray(872 * count, letter);
}

QStringList storeLines(const TestFolder& workspace)
{
    const QByteArray store =
        TestFolder::contents(workspace.filePath(QStringLiteral("ORVAMGR.INI")));
    // Splits on LF or CRLF and drops blank lines, so the comparison does not depend on the line
    // ending the store is written with.
    return QString::fromUtf8(store).split(QRegularExpression(QStringLiteral("\r?\n")),
                                          Qt::SkipEmptyParts);
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // queryAccessibleInterface can return null; that case counts as having no name.
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls of `root` that a user reaches or reads without a name of their own.
QStringList unnamedControls(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Skips widgets that would stay hidden when root is shown, and separate windows such as
        // dialogs and popups, which are checked on their own.
        if (!widget->isVisibleTo(root) || widget->isWindow())
            continue;
        // A widget counts as a control when it can take focus, or is a progress bar or a button,
        // which a user reads or clicks even without focus.
        const bool control = widget->focusPolicy() != Qt::NoFocus ||
                             qobject_cast<QProgressBar*>(widget) ||
                             qobject_cast<QAbstractButton*>(widget);
        // The parts of a list (its rows' area, header, scroll bars) belong to the list.
        const bool partOfAList =
            qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(
                widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr);
        if (control && !partOfAList && accessibleName(widget).trimmed().isEmpty())
            unnamed += widget->objectName() + u'(' +
                       QString::fromUtf8(widget->metaObject()->className()) + u')';
    }
    return unnamed;
}

} // namespace

class TestKeyboard : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void typicalRun_keyboardOnly_importsSelectsAndCombines();
    void selectPage_enterOrDoubleClickOnRow_movesItAcross_data();
    void selectPage_enterOrDoubleClickOnRow_movesItAcross();
    void deleteKey_onFolderList_asksAsTheMenuDoes_data();
    void deleteKey_onFolderList_asksAsTheMenuDoes();
    void everyControl_hasAnAccessibleName();

private:
    // Presses Tab until `control` has the focus; false when it is never reached.
    [[nodiscard]] bool tabTo(const QString& control, Qt::KeyboardModifiers modifiers = {});
};

bool TestKeyboard::tabTo(const QString& name, Qt::KeyboardModifiers modifiers)
{
    QWidget* wanted = control<QWidget>(name);
    // Capped at 30 presses, so a control outside the tab chain fails the test instead of looping
    // forever; the loop stops the moment focus lands on it.
    for (int i = 0; i < 30 && QApplication::focusWidget() != wanted; ++i)
        pressKey(Qt::Key_Tab, modifiers);
    return QApplication::focusWidget() == wanted;
}

void TestKeyboard::typicalRun_keyboardOnly_importsSelectsAndCombines()
{
    const QString first = workspace().createFile(QStringLiteral("src/jan.dat"), records('j', 2));
    const QString second = workspace().createFile(QStringLiteral("src/feb.dat"), records('f', 1));
    QVERIFY(startOn());
    // The lambda is called at once; when nothing has focus after start, the page tabs get it so
    // that Tab presses have a place to start from.
    auto* focused = [] { return QApplication::focusWidget(); }();
    if (!focused)
        control<QWidget>(names::pageTabs)->setFocus(Qt::OtherFocusReason);

    // Step 1: each source typed, the proposed name kept, a description typed, Enter.
    for (const auto& [source, description] : {std::pair{second, QStringLiteral("February")},
                                              std::pair{first, QStringLiteral("January")}}) {
        // Per file: Tab to the source edit and type the path, Tab on past the proposed name to the
        // description and type it, then Return imports.
        QVERIFY(tabTo(names::sourceFileEdit));
        QTest::keyClicks(QApplication::focusWidget(), source);
        QVERIFY(tabTo(names::importDescriptionEdit));
        QTest::keyClicks(QApplication::focusWidget(), description);
        pressKey(Qt::Key_Return);
    }
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/jan.dat"))),
             records('j', 2));
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/feb.dat"))),
             records('f', 1));
    // The store holds one "name=description" line per imported file under [Imported].
    QCOMPARE(storeLines(workspace()),
             (QStringList{"[Imported]", "feb.dat=February", "jan.dat=January"}));
    QCOMPARE(list(names::importedList)->captions(), (QStringList{"feb.dat", "jan.dat"}));

    // Step 2: Ctrl+Tab to the page; in the available list Enter moves the current row across,
    // the arrow button pressed with Space moves the highlighted rows back.
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab moves the page control to the next page, here from Gather to Select.
    QCOMPARE(control<QTabWidget>(names::pages)->currentWidget(),
             control<QWidget>(names::selectPage));
    QVERIFY(tabTo(names::availableList));
    // Home makes the first row current; Return then moves it, and "feb.dat" is that first row.
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Return);
    QCOMPARE(list(names::selectedList)->captions(), QStringList{"feb.dat"});
    QVERIFY(tabTo(names::selectedList));
    // Ctrl+A highlights every selected row; Shift+Tab backs up to the deselect button, and Space
    // presses it, so both lists are back as they were.
    pressKey(Qt::Key_A, Qt::ControlModifier);
    QVERIFY(tabTo(names::deselectButton, Qt::ShiftModifier));
    pressKey(Qt::Key_Space);
    QCOMPARE(list(names::selectedList)->captions(), QStringList());
    QVERIFY(tabTo(names::availableList, Qt::ShiftModifier));
    pressKey(Qt::Key_Home);
    // Shift+Down extends the highlight from the first row to the second, so one press of the
    // select button moves both files.
    pressKey(Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(tabTo(names::selectButton));
    pressKey(Qt::Key_Space);
    QCOMPARE(list(names::selectedList)->captions(), (QStringList{"feb.dat", "jan.dat"}));
    QCOMPARE(list(names::availableList)->captions(), QStringList());

    // Step 3: the result name typed, Enter combines.
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(control<QTabWidget>(names::pages)->currentWidget(),
             control<QWidget>(names::combinePage));
    QVERIFY(tabTo(names::resultNameEdit));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("q1.dat"));
    pressKey(Qt::Key_Return);
    // The last box is the completion message, and the output holds feb's one record followed by
    // jan's two, the order of the selected list.
    QCOMPARE(boxes().texts().last(), orva::messages::operationComplete());
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/q1.dat"))),
             records('f', 1) + records('j', 2));
    QCOMPARE(list(names::combinedList)->captions(), QStringList{"q1.dat"});
    QVERIFY(boxes().unscripted().isEmpty());
}

void TestKeyboard::selectPage_enterOrDoubleClickOnRow_movesItAcross_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double click") << true;
}

void TestKeyboard::selectPage_enterOrDoubleClickOnRow_movesItAcross()
{
    QFETCH(bool, doubleClick);
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        workspace().createFile(QStringLiteral("Import/") + QLatin1StringView(name), "x");
    QVERIFY(startOn(names::selectPage));
    FileListView* available = list(names::availableList);
    FileListView* selected = list(names::selectedList);
    auto activate = [&](FileListView* view, int position) {
        view->setFocus();
        // Every activation first clicks the row to make it current, then double-clicks it or
        // presses Return.
        const QPoint where = view->visualItemRect(view->row(position)).center();
        if (doubleClick) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
        } else {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
            QTest::keyClick(view, Qt::Key_Return);
        }
    };
    // Row 1 is b, leaving a and c; row 1 is then c, so the second call moves c; row 0 of the
    // selected list is b, which goes back between a and c.
    activate(available, 1);
    QCOMPARE(selected->captions(), QStringList{"b.dat"});
    QCOMPARE(available->captions(), (QStringList{"a.dat", "c.dat"}));
    activate(available, 1);
    QCOMPARE(selected->captions(), (QStringList{"b.dat", "c.dat"}));
    activate(selected, 0);
    QCOMPARE(selected->captions(), QStringList{"c.dat"});
    QCOMPARE(available->captions(), (QStringList{"a.dat", "b.dat"}));
    // No caption was edited on the way.
    QVERIFY(!available->isEditingCaption() && !selected->isEditingCaption());
    // Moving a row between the lists leaves its file in Import.
    QVERIFY(QFileInfo::exists(workspace().filePath(QStringLiteral("Import/b.dat"))));
}

void TestKeyboard::deleteKey_onFolderList_asksAsTheMenuDoes_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<Answer>("answer");
    // Every folder list is tried once with Yes and once with No.
    for (const FolderList& folderList : folderLists) {
        QTest::addRow("%s, Yes", folderList.tag) << folderList << Answer::Yes;
        QTest::addRow("%s, No", folderList.tag) << folderList << Answer::No;
    }
}

void TestKeyboard::deleteKey_onFolderList_asksAsTheMenuDoes()
{
    QFETCH(FolderList, folderList);
    QFETCH(Answer, answer);
    workspace().createFile(folderList.file(QStringLiteral("a.dat")), "a");
    const QString doomed = workspace().createFile(folderList.file(QStringLiteral("b.dat")), "b");
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);
    view->setFocus();
    // End makes the last row current, b.dat, which comes after a.dat.
    pressKey(Qt::Key_End);
    QCOMPARE(view->selectedRow()->text(0), QStringLiteral("b.dat"));
    // Queued before the key press, since the question is asked while Delete is handled.
    boxes().queueAnswer(answer);
    pressKey(Qt::Key_Delete);
    QCOMPARE(boxes().texts(), QStringList{orva::messages::deleteQuestion(QStringLiteral("b.dat"))});
    // The question offers Yes, No and Cancel, in that order.
    QCOMPARE(boxes().boxes().front().buttons,
             (std::vector<Answer>{Answer::Yes, Answer::No, Answer::Cancel}));
    // Only Yes removes the file and its row; No leaves both.
    QCOMPARE(QFileInfo::exists(doomed), answer != Answer::Yes);
    QCOMPARE(view->captions(),
             answer == Answer::Yes ? QStringList{"a.dat"} : (QStringList{"a.dat", "b.dat"}));
}

void TestKeyboard::everyControl_hasAnAccessibleName()
{
    QVERIFY(startOn());
    // Shown by hand so that unnamedControls, which skips hidden widgets, checks the progress bar
    // too.
    control<QProgressBar>(names::combineProgress)->show();
    for (const QLatin1StringView page :
         {names::gatherPage, names::selectPage, names::combinePage}) {
        // Each page is shown in turn because unnamedControls skips widgets that are not visible to
        // the window, which is how the other pages' controls stand.
        showPage(page);
        const QStringList unnamed = unnamedControls(&window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    }
    // The dialogs are windows of their own, skipped by unnamedControls(&window()), so each is
    // shown and checked by itself.
    const orva::ExceptionReport report(boxes());
    orva::AboutBox about(programFile(), workspace().path(), report, &window());
    orva::DescDlg description(&window());
    for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&description)}) {
        dialog->show();
        const QStringList unnamed = unnamedControls(dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
        dialog->hide();
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
