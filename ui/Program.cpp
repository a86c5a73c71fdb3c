/*
 * Creates the main window, then the description dialog and the About box, hands both dialogs to
 * the main window and sets the application icon. run shows the window and runs the event loop.
 * Destruction removes the dialogs before the main window.
 */
#include "ui/Program.h"

#include "ui/About.h"
#include "ui/DescriptDlg.h"
#include "ui/Main.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QIcon>

namespace orva {

Program::Program(const QString& programFilePath, const Workspace& workspace, MessageBoxes& boxes)
    : m_report(boxes)
    , m_mainForm(std::make_unique<MainForm>(workspace, boxes))
    , m_descDlg(std::make_unique<DescDlg>(m_mainForm.get()))
    , m_aboutBox(std::make_unique<AboutBox>(programFilePath, workspace.baseDir(), m_report,
                                            m_mainForm.get()))
{
    m_mainForm->setDialogs(m_descDlg.get(), m_aboutBox.get());
    QApplication::setWindowIcon(QIcon(pictures::programIcon()));
}

Program::~Program()
{
    // The dialogs belong to the main window's window family; they go first.
    m_aboutBox.reset();
    m_descDlg.reset();
    // Released last, so each dialog created with the main window as its owner is gone before that
    // owner.
    m_mainForm.reset();
}

int Program::run()
{
    m_mainForm->show();
    return QApplication::exec();
}

} // namespace orva
