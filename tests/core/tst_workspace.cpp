/*
 * Checks how a Workspace builds its Import folder, import file paths and store path from a program
 * file or a base folder, and what prepareFolders makes on disk. The path rows only compare
 * strings. The other tests run prepareFolders on a fresh TestFolder. They check that Import and
 * Export appear, that existing content is kept, and that failures arrive as IoError carrying a
 * given message.
 */
#include "common/TestFolder.h"
#include "core/Workspace.h"
#include "platform/IoError.h"

#include <QTest>

using namespace orva;

class TestWorkspace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forProgram_derivesFolderPaths_data();
    void forProgram_derivesFolderPaths();
    void prepareFolders_createsMissingFolders();
    void prepareFolders_keepsExistingFolders();
    void prepareFolders_failure_data();
    void prepareFolders_failure();
};

void TestWorkspace::forProgram_derivesFolderPaths_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("importDir");
    QTest::addColumn<QString>("store");
    QTest::newRow("folder") << "/opt/orva/orvamgr"
                            << "/opt/orva/Import/"
                            << "/opt/orva/ORVAMGR.INI";
    // The folder of "/orvamgr" is "/", and a separator is still appended to it, so the expected
    // paths start with "//" instead of "/".
    QTest::newRow("root doubles the separator") << "/orvamgr"
                                                << "//Import/"
                                                << "//ORVAMGR.INI";
}

void TestWorkspace::forProgram_derivesFolderPaths()
{
    QFETCH(QString, program);
    QFETCH(QString, importDir);
    QFETCH(QString, store);
    const Workspace workspace = Workspace::forProgram(program);
    QCOMPARE(workspace.importDir(), importDir);
    QCOMPARE(workspace.storePath(), store);
    // importDir already ends in a separator, so importPath is expected to be plain concatenation:
    // "/opt/orva/Import/" + "a.dat".
    QCOMPARE(workspace.importPath(QStringLiteral("a.dat")), importDir + QStringLiteral("a.dat"));
}

void TestWorkspace::prepareFolders_createsMissingFolders()
{
    TestFolder folder;
    const Workspace workspace = Workspace::forProgram(folder.filePath(QStringLiteral("orvamgr")));
    workspace.prepareFolders();
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Import"))).isDir());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Export"))).isDir());
    // prepareFolders makes only the two folders. The store file must not be created as a side
    // effect.
    QVERIFY(!QFile::exists(workspace.storePath()));
}

void TestWorkspace::prepareFolders_keepsExistingFolders()
{
    TestFolder folder;
    folder.createFile(QStringLiteral("Import/a.dat"), "held");
    folder.createFile(QStringLiteral("Export/r.dat"), "result");
    // atFolder takes the base folder itself, so no program file name is needed here.
    Workspace::atFolder(folder.path()).prepareFolders();
    QCOMPARE(TestFolder::contents(folder.filePath(QStringLiteral("Import/a.dat"))),
             QByteArray("held"));
    QCOMPARE(TestFolder::contents(folder.filePath(QStringLiteral("Export/r.dat"))),
             QByteArray("result"));
}

void TestWorkspace::prepareFolders_failure_data()
{
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("exportMade");
    QTest::newRow("file named Import") << "Import" << false << "I/O error 183" << false;
    QTest::newRow("file named Export") << "Export" << false << "I/O error 183" << false;
    // An empty inTheWay places no file. This row instead strips write permission from the base
    // folder, so making Import itself fails.
    QTest::newRow("program folder read-only") << "" << true << "File access denied" << false;
}

void TestWorkspace::prepareFolders_failure()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, message);
    QFETCH(bool, exportMade);
    // Permission bits do not stop the superuser, so the read-only row could not fail and is
    // skipped.
    if (readOnlyFolder && runningAsRoot())
        QSKIP("the superuser may write into any folder");
    TestFolder folder;
    if (!inTheWay.isEmpty())
        folder.createFile(inTheWay, "not a folder");
    if (readOnlyFolder)
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString raised;
    try {
        Workspace::atFolder(folder.path()).prepareFolders();
    } catch (const IoError& error) {
        raised = error.message();
    }
    // Write permission is restored before any QCOMPARE, because a failing QCOMPARE returns from
    // the test at once and would leave the folder read-only.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(raised, message);
    // In the Import rows, exportMade is false. This shows that a failure on Import stops
    // prepareFolders before Export is attempted. When the blocking file is itself named Export,
    // the question does not apply.
    if (inTheWay != u"Export")
        QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("Export"))).isDir(), exportMade);
}

QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
