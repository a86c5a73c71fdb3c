// Renders the window's pages, the description dialog and the About box to PNG files, on the
// offscreen platform, over a workspace of sample files.
//
//     orva_screenshots OUTPUT_FOLDER

#include "ScriptedMessageBoxes.h"
#include "common/TestFolder.h"
#include "ui/About.h"
#include "ui/DescriptDlg.h"
#include "ui/Main.h"
#include "ui/ObjectNames.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>

namespace {

namespace names = orva::objectNames;

// The sample workspace, at the same place on every run so that the pictures come out the same.
class SampleFolder {
public:
    // A fixed path under the temporary folder; what an earlier run left there is removed first,
    // and the folder goes again with the object.
    SampleFolder()
        : m_path(QDir::tempPath() + QStringLiteral("/orva-screenshots"))
    {
        QDir(m_path).removeRecursively();
        QDir().mkpath(m_path);
    }
    ~SampleFolder() { QDir(m_path).removeRecursively(); }
    // No copies, so that only one object removes the folder.
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + u'/' + name; }

    void createFile(const QString& name, const QByteArray& bytes,
                    const QDateTime& lastWrite = QDateTime()) const
    {
        const QString path = filePath(name);
        // Makes the parent folders, so a name such as Import/JAN2024.DAT works in an empty
        // workspace.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Stops the run when the file cannot be opened or fewer bytes are written than given.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        // The default, invalid time keeps the time the file was written.
        if (lastWrite.isValid())
            TestFolder::setLastWrite(path, lastWrite);
    }

private:
    QString m_path;
};

void makeSamples(const SampleFolder& folder)
{
    const QDateTime when(QDate(2024, 3, 14), QTime(9, 41, 36));
    const struct {
        const char* name;
        int records;
        const char* description;
    } imported[] = {
        {"JAN2024.DAT", 31, "Readings of January, station north"},
        {"FEB2024.DAT", 29, "Readings of February, station north"},
        {"MAR2024.DAT", 14, "March up to the 14th"},
        {"calib-07.dat", 3, "Calibration run 7"},
        {"DATA10.DAT", 12, "Old archive, part 10"},
        {"DATA9.DAT", 9, "Old archive, part 9"},
    };
    // Each imported file gets a line of its name, an equals sign and its description under the
    // [Imported] heading, with CRLF endings, written out as ORVAMGR.INI.
    QByteArray store = "[Imported]\r\n";
    int day = 0;
    // Sizes are 872 bytes per record, so 31 records make 27032 bytes; last-write times start 40
    // days before `when` and step a week, so the sixth file ends 5 days before it.
    for (const auto& file : imported) {
        folder.createFile(QStringLiteral("Import/") + QString::fromUtf8(file.name),
                          QByteArray(872 * file.records, 'r'), when.addDays(-40 + 7 * day++));
        store += QByteArray(file.name) + '=' + file.description + "\r\n";
    }
    folder.createFile(QStringLiteral("ORVAMGR.INI"), store);
    folder.createFile(QStringLiteral("orvamgr"), "program", when.addDays(-90));
    folder.createFile(QStringLiteral("Export/Q4-2023.DAT"), QByteArray(872 * 92, 'r'),
                      when.addDays(-70));
    folder.createFile(QStringLiteral("Export/ARCHIVE.DAT"), QByteArray(872 * 21, 'r'),
                      when.addDays(-3));
}

bool save(QWidget& window, const QString& folder, const QString& name)
{
    // Pending events run first, so that layout and painting are done before the widget is grabbed
    // into a pixmap.
    QApplication::processEvents();
    const QString path = folder + u'/' + name;
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Each written path is printed on standard output; a failure goes to standard error and shows
    // in the result instead of stopping the run.
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Selects rows directly instead of with clicks. The current item moves to the first given row with
// NoUpdate, so the selection stays as set, and an empty list leaves the current item alone.
void highlight(QTreeWidget* list, const QList<int>& rows)
{
    list->setFocus();
    for (const int row : rows)
        list->topLevelItem(row)->setSelected(true);
    if (!rows.isEmpty())
        list->setCurrentItem(list->topLevelItem(rows.first()), 0, QItemSelectionModel::NoUpdate);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A wrong argument count exits with 2; failed pictures give 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: orva_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(output);

    // Locals end in reverse order, so the program and the boxes are gone before the sample folder
    // is removed.
    const SampleFolder folder;
    makeSamples(folder);
    ScriptedMessageBoxes boxes(QStringLiteral("Orvamgr"));
    orva::Program program(folder.filePath(QStringLiteral("orvamgr")),
                          orva::Workspace::atFolder(folder.path()), boxes);
    orva::MainForm& window = program.mainForm();
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window did not become active; focus is not shown\n");

    auto* pages = window.findChild<QTabWidget*>(names::pages);
    // Combined with &=, so every picture is attempted even after one fails.
    bool saved = true;

    window.findChild<QLineEdit*>(names::sourceFileEdit)
        ->setText(QStringLiteral("/media/usb/station-north/APR2024.DAT"));
    window.findChild<QLineEdit*>(names::importDescriptionEdit)
        ->setText(QStringLiteral("Readings of April"));
    highlight(window.findChild<QTreeWidget*>(names::importedList), {2});
    saved &= save(window, output, QStringLiteral("gather.png"));

    // The first quarter's files chosen, as the user chooses them; two more highlighted.
    pages->setCurrentWidget(window.findChild<QWidget*>(names::selectPage));
    auto* available = window.findChild<QTreeWidget*>(names::availableList);
    highlight(available, {3, 4, 5});
    window.findChild<QToolButton*>(names::selectButton)->click();
    highlight(available, {1, 2});
    saved &= save(window, output, QStringLiteral("select.png"));

    pages->setCurrentWidget(window.findChild<QWidget*>(names::combinePage));
    window.findChild<QLineEdit*>(names::resultNameEdit)->setText(QStringLiteral("Q1-2024.DAT"));
    highlight(window.findChild<QTreeWidget*>(names::combinedList), {1});
    saved &= save(window, output, QStringLiteral("combine.png"));

    orva::DescDlg& descDlg = program.descDlg();
    descDlg.setFile(QStringLiteral("MAR2024.DAT"), QStringLiteral("March up to the 14th"));
    // show() returns at once, so the grab can follow without waiting on the dialog.
    descDlg.show();
    saved &= save(descDlg, output, QStringLiteral("description.png"));
    descDlg.hide();

    orva::AboutBox& about = program.aboutBox();
    about.show();
    saved &= save(about, output, QStringLiteral("about.png"));
    about.hide();

    return saved ? 0 : 1;
}
