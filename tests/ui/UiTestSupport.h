#pragma once

#include "ScriptedMessageBoxes.h"
#include "common/TestFolder.h"
#include "ui/FileListView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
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
