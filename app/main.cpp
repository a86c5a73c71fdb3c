#include "core/Workspace.h"
#include "platform/Error.h"
#include "platform/ReportText.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationDisplayName(
        orva::applicationTitle(QFileInfo(app.applicationFilePath()).fileName()));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ORVA File Manager - Version 1.01"));
    window.setCentralWidget(new QLabel(QStringLiteral("ORVA File Manager"), &window));
    window.resize(688, 434);
    try {
        orva::Workspace::forProgram(app.applicationFilePath()).prepareFolders();
    } catch (const orva::Error& error) {
        QMessageBox::critical(nullptr, app.applicationDisplayName(),
                              orva::exceptionReportText(error.message()));
    }
    window.show();
    return app.exec();
}
