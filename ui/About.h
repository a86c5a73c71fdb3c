#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace orva {

class ExceptionReport;

// The About box: the program's name, version, copyright line, the date of the program file and
// its folder, read when the box is created, and the workspace in use. Shown modally any number
// of times, each time centred on the screen and with the same values; OK, Enter, the close box
// or Alt+F4 close it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& programFilePath, const QString& workspaceFolder,
             const ExceptionReport& report, QWidget* mainForm);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The creation step: fills the labels from the version information compiled into the
    // program and from the program file.
    void showProgramInformation();

    QString m_programFilePath;
    QFrame* m_panel;
    QLabel* m_programIcon;
    QLabel* m_productNameLabel;
    QLabel* m_productName;
    QLabel* m_copyright;
    QLabel* m_versionLabel;
    QLabel* m_version;
    QLabel* m_buildDate;
    QLabel* m_locationLabel;
    QLabel* m_location;
    QLabel* m_workspaceLabel;
    QLabel* m_workspace;
    QPushButton* m_okButton;
};

} // namespace orva
