#include "core/Workspace.h"
#include "platform/ReportText.h"
#include "ui/Program.h"
#include "ui/WidgetMessageBoxes.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString programFile = QCoreApplication::applicationFilePath();
    orva::WidgetMessageBoxes boxes(orva::applicationTitle(QFileInfo(programFile).fileName()));
    orva::Program program(programFile, orva::Workspace::forProgram(programFile), boxes);
    return program.run();
}
