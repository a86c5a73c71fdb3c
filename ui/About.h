#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace orva {

class ExceptionReport;

// The About box: the program's name, version, copyright line, the date of the program file and
// its folder, read when the box is created. Shown modally any number of times, each time
// centred on the screen and with the same values; OK, Enter, the close box or Alt+F4 close it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& programFilePath, const ExceptionReport& report, QWidget* mainForm);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The creation step: fills the labels from the version information compiled into the
    // program and from the program file.
    void FormCreate();

    QString m_programFilePath;
    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Label1;
    QLabel* Copyright;
    QLabel* Version;
    QLabel* Label6;
    QLabel* BuildDate;
    QLabel* Label2;
    QLabel* Label5;
    QPushButton* OKButton;
};

} // namespace orva
