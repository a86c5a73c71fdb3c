#pragma once

#include "ScriptedMessageBoxes.h"
#include "common/TestFolder.h"
#include "core/Workspace.h"
#include "ui/Main.h"
#include "ui/Program.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// The offscreen platform warns about every window feature it lacks (raising, size hints,
// keyboard grabs); those warnings say nothing about the program and are dropped.
inline void quietOffscreenWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg &&
                message.startsWith(QStringLiteral("This plugin does not support")))
                return;
            previous(type, context, message);
        });
}

// The window program started on a temporary workspace of its own, its boxes answered by a
// script. Files the test needs are made in `folder` before start().
struct StartedProgram {
    TestFolder folder;
    ScriptedMessageBoxes boxes{QStringLiteral("Orvamgr")};
    std::unique_ptr<orva::Program> program;

    QString programFile() const { return folder.filePath(QStringLiteral("orvamgr")); }

    void start()
    {
        program = std::make_unique<orva::Program>(programFile(),
                                                  orva::Workspace::atFolder(folder.path()), boxes);
    }

    // The help file that ships with the program, put beside it.
    void installHelpFile() const
    {
        QFile::copy(QStringLiteral(ORVA_HELP_SOURCE),
                    folder.filePath(QStringLiteral("ORVAMAN.HLP")));
    }

    orva::MainForm& window() { return program->mainForm(); }

    template <typename T> T* control(const QString& name)
    {
        T* found = window().findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // Picks a page's tab with the mouse.
    void showPage(const QString& page)
    {
        auto* pages = control<QTabWidget>(QStringLiteral("PageControl1"));
        const int index = pages->indexOf(control<QWidget>(page));
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                          pages->tabBar()->tabRect(index).center());
        if (pages->currentIndex() != index)
            qFatal("page %s not shown", qPrintable(page));
    }

    // Shows the window and makes it the active one, so that it takes the keyboard.
    bool showActive()
    {
        window().show();
        QApplication::setActiveWindow(&window());
        return QTest::qWaitForWindowActive(&window());
    }
};

// A right click on the list's rows, or the context-menu key.
inline void requestPopup(orva::FileListView* list, QContextMenuEvent::Reason reason)
{
    const QPoint local = reason == QContextMenuEvent::Mouse ? QPoint(20, 5) : QPoint();
    QWidget* target = reason == QContextMenuEvent::Mouse ? list->viewport() : list;
    QContextMenuEvent event(reason, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
}

// A row's texts, separated by "|".
inline QString rowTexts(const QTreeWidgetItem* row)
{
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
        texts += row->text(column);
    return texts.join(u'|');
}

// The in-place editor open on a list; null when none is.
inline QLineEdit* openEditor(orva::FileListView* list)
{
    return list->findChild<QLineEdit*>();
}

// Runs `answer` on the modal window that a handler opens (a form with a modal loop of its own,
// such as the About box), as soon as it shows. The returned timer stops looking when it goes.
inline std::unique_ptr<QTimer> whenModalShown(std::function<void(QWidget*)> answer)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, raw, [raw, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        raw->stop();
        answer(modal);
    });
    timer->start();
    return timer;
}
