#pragma once

#include "ScriptedMessageBoxes.h"
#include "UiTestSupport.h"
#include "common/TestFolder.h"
#include "ui/FileListView.h"
#include "ui/Main.h"
#include "ui/ObjectNames.h"
#include "ui/Program.h"

#include <QObject>
#include <QTest>
#include <memory>

namespace names = orva::objectNames;

// One of the two lists that show a workspace folder, with what belongs to it: its page, the
// folder, its popup menu and the menu's entries.
struct FolderList {
    const char* tag = "";
    QLatin1StringView list;
    QLatin1StringView page;
    QLatin1StringView folder;
    QLatin1StringView popupMenu;
    QLatin1StringView saveEntry;
    QLatin1StringView deleteEntry;
    QLatin1StringView renameEntry;

    // A file of the folder, by its name.
    QString file(const QString& name) const { return QString(folder) + u'/' + name; }
};
Q_DECLARE_METATYPE(FolderList)

// The imported list (the Gather page, the Import folder) and the combined list (the Combine
// page, the Export folder).
inline constexpr FolderList importedFolderList = {"imported list",
                                                  names::importedList,
                                                  names::gatherPage,
                                                  QLatin1StringView("Import"),
                                                  names::importedListMenu,
                                                  names::saveImportedAction,
                                                  names::deleteImportedAction,
                                                  names::renameImportedAction};
inline constexpr FolderList combinedFolderList = {"combined list",
                                                  names::combinedList,
                                                  names::combinePage,
                                                  QLatin1StringView("Export"),
                                                  names::combinedListMenu,
                                                  names::saveCombinedAction,
                                                  names::deleteCombinedAction,
                                                  names::renameCombinedAction};
inline constexpr FolderList folderLists[] = {importedFolderList, combinedFolderList};

// The fixture of the window's tests. Each test gets a fresh temporary workspace and boxes
// answered by a script; it makes the files it needs, starts the window program on them (on a
// chosen page) and drives it through its controls, found by their object names, with the mouse
// and the keyboard. The program ends after each test.
class WindowTest : public QObject {
    Q_OBJECT
protected Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // The workspace: the folder that holds the program file, its folders and its store.
    const TestFolder& workspace() const { return *m_workspace; }
    ScriptedMessageBoxes& boxes() { return *m_boxes; }
    QString programFile() const;
    // The help file that ships with the program, put beside it.
    void installHelpFile() const;

    // Starts the window program, its window built but hidden, as before its event loop runs. Its
    // workspace lies beside the program file, or is `located` elsewhere.
    void start();
    void start(const orva::Workspace& located);
    // Starts the program, shows the window active and picks the tab of `page` with the mouse.
    // False when the window did not become active.
    [[nodiscard]] bool startOn(const QString& page = names::gatherPage);
    // Shows the window and makes it the active one, so that it takes the keyboard.
    [[nodiscard]] bool showActive();

    orva::Program& program() { return *m_program; }
    orva::MainForm& window() { return m_program->mainForm(); }

    template <typename T> T* control(const QString& name)
    {
        T* found = window().findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    orva::FileListView* list(const QString& name) { return control<orva::FileListView>(name); }

    // Picks a page's tab with the mouse.
    void showPage(const QString& page);
    // A click on the row that shows `caption`, with `modifiers` held.
    void clickRow(orva::FileListView* list, const QString& caption,
                  Qt::KeyboardModifiers modifiers = {});
    // Highlights rows with the mouse: a click on the first, Ctrl and a click on each further one.
    void highlightRows(orva::FileListView* list, const QList<int>& positions);
    void clickButton(const QString& button);
    // A key pressed and released in the control that has the focus.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Puts the focus into a line edit and types `text` over what it holds.
    void typeInto(const QString& edit, const QString& text);
    // Edits a row's caption in place (F2), typing `text` and ending the edit with `key`.
    [[nodiscard]] bool editCaption(orva::FileListView* list, int position, const QString& text,
                                   Qt::Key key);
    // Opens the list's popup menu with a right click and chooses an entry with the mouse.
    [[nodiscard]] bool triggerPopupEntry(orva::FileListView* list, const QString& entry);
    // Opens a menu of the menu bar with the mouse and chooses an entry.
    [[nodiscard]] bool triggerMenuEntry(const QString& menu, const QString& entry);

private:
    std::unique_ptr<TestFolder> m_workspace;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<orva::Program> m_program;
};
