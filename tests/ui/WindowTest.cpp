/*
 * Sets up and drives the window program for each test. init makes a fresh workspace and scripted
 * boxes, start builds the program over them, and cleanup takes everything down again in reverse
 * order. The helpers act as a user would, with QTest mouse clicks and key presses on controls
 * found by object name. They use qWaitFor where the program reacts only once events are processed.
 * A helper that cannot find what it needs stops the whole run with qFatal; one whose outcome can
 * fail to appear returns false for the test to check.
 */
#include "WindowTest.h"

#include "core/Workspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

void WindowTest::initTestCase()
{
    // A test closes the window many times; that must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
    quietOffscreenWarnings();
}

void WindowTest::init()
{
    m_workspace = std::make_unique<TestFolder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>(QStringLiteral("Orvamgr"));
}

void WindowTest::cleanup()
{
    // activePopupWidget gives the topmost open popup, and closing it brings up the next, so the
    // loop ends once none is open, before the window goes.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The program goes first: it was started on the boxes and the workspace, so they are dropped
    // after it.
    m_program.reset();
    m_boxes.reset();
    m_workspace.reset();
}

QString WindowTest::programFile() const
{
    return workspace().filePath(QStringLiteral("orvamgr"));
}

void WindowTest::installHelpFile() const
{
    // QFile::copy leaves a file already at the target as it is; it does not overwrite it.
    QFile::copy(QStringLiteral(ORVA_HELP_SOURCE),
                workspace().filePath(QStringLiteral("ORVAMAN.HLP")));
}

void WindowTest::start()
{
    start(orva::Workspace::atFolder(workspace().path()));
}

void WindowTest::start(const orva::Workspace& located)
{
    m_program = std::make_unique<orva::Program>(programFile(), located, boxes());
}

bool WindowTest::startOn(const QString& page)
{
    start();
    if (!showActive())
        return false;
    showPage(page);
    return true;
}

bool WindowTest::showActive()
{
    window().show();
    QApplication::setActiveWindow(&window());
    return QTest::qWaitForWindowActive(&window());
}

void WindowTest::showPage(const QString& page)
{
    auto* pages = control<QTabWidget>(names::pages);
    // A name that is no page gives index -1; the click then hits no tab, the current index stays,
    // and the run stops.
    const int index = pages->indexOf(control<QWidget>(page));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(index).center());
    if (pages->currentIndex() != index)
        qFatal("page %s not shown", qPrintable(page));
}

namespace {

void clickOn(orva::FileListView* list, QTreeWidgetItem* row, Qt::KeyboardModifiers modifiers)
{
    // Scrolling first puts the row inside the viewport; visualItemRect is in viewport coordinates,
    // which is also why the click goes to the viewport.
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(row).center());
}

} // namespace

void WindowTest::clickRow(orva::FileListView* list, const QString& caption,
                          Qt::KeyboardModifiers modifiers)
{
    // Matches the caption exactly in the first column; with several such rows, the first is
    // clicked.
    const QList<QTreeWidgetItem*> rows = list->findItems(caption, Qt::MatchExactly);
    if (rows.isEmpty())
        qFatal("no row %s in %s", qPrintable(caption), qPrintable(list->objectName()));
    clickOn(list, rows.first(), modifiers);
}

void WindowTest::highlightRows(orva::FileListView* list, const QList<int>& positions)
{
    list->setFocus();
    list->clearSelection();
    Qt::KeyboardModifiers modifiers;
    // For {0, 2}: a plain click makes row 0 the only highlighted row, then a click with Ctrl adds
    // row 2.
    for (const int position : positions) {
        clickOn(list, list->row(position), modifiers);
        modifiers = Qt::ControlModifier;
    }
}

void WindowTest::clickButton(const QString& button)
{
    QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
}

void WindowTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        qFatal("no control has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void WindowTest::typeInto(const QString& edit, const QString& text)
{
    auto* field = control<QLineEdit>(edit);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

bool WindowTest::editCaption(orva::FileListView* list, int position, const QString& text,
                             Qt::Key key)
{
    highlightRows(list, {position});
    QTest::keyClick(list, Qt::Key_F2);
    // The editor is looked up as a QLineEdit child of the list; none means F2 opened no edit.
    QLineEdit* editor = openEditor(list);
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, key);
    // Enter commits once the pending events are processed.
    return QTest::qWaitFor([list] { return !list->isEditingCaption(); });
}

bool WindowTest::triggerPopupEntry(orva::FileListView* list, const QString& entry)
{
    requestPopup(list, QContextMenuEvent::Mouse);
    QMenu* popup = list->popupMenu();
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return false;
    auto* action = control<QAction>(entry);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    // A chosen entry closes the menu, so a menu still visible means the click hit no entry.
    return !popup->isVisible();
}

bool WindowTest::triggerMenuEntry(const QString& menu, const QString& entry)
{
    auto* bar = control<QMenuBar>(names::mainMenu);
    auto* opened = control<QMenu>(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(opened->menuAction()).center());
    if (!QTest::qWaitFor([opened] { return opened->isVisible(); }))
        return false;
    auto* action = control<QAction>(entry);
    QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(action).center());
    return !opened->isVisible();
}
