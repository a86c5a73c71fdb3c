#pragma once

#include "core/Workspace.h"
#include "ui/ExceptionReport.h"

#include <memory>

namespace orva {

class AboutBox;
class DescDlg;
class MainForm;
class MessageBoxes;

// The window program's three forms, created hidden in this order: the main window (whose
// creation step prepares the workspace), the description dialog and the About box (whose
// creation step reads the version information). They are destroyed together, the help window
// closing with them.
class Program {
public:
    Program(const QString& programFilePath, const Workspace& workspace, MessageBoxes& boxes);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainForm& mainForm() { return *m_mainForm; }
    DescDlg& descDlg() { return *m_descDlg; }
    AboutBox& aboutBox() { return *m_aboutBox; }

    // Shows the main window and runs the event loop until the window closes.
    int run();

private:
    ExceptionReport m_report;
    std::unique_ptr<MainForm> m_mainForm;
    std::unique_ptr<DescDlg> m_descDlg;
    std::unique_ptr<AboutBox> m_aboutBox;
};

} // namespace orva
