/*
 * Checks locateWorkspace and Workspace::prepareFolders. locateWorkspace turns a WorkspaceSettings
 * value into a base folder, help file path and Workspace::Making policy. prepareFolders makes the
 * folders under that policy. The locate rows vary four inputs against a fixed program file, home
 * folder and current folder: whether the help file lies beside the program, an option, a variable
 * and a data-home value. The prepareFolders tests build real trees in a TestFolder. They check
 * folder modes, exact error messages, and that a failure leaves nothing half made.
 */
#include "common/TestFolder.h"
#include "core/UserError.h"
#include "core/Workspace.h"
#include "core/WorkspaceLocation.h"

#include <QTest>

using namespace orva;

// Registering Making as a metatype lets it be a QTest data column and travel through QFETCH.
Q_DECLARE_METATYPE(orva::Workspace::Making)

class TestWorkspaceLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void locate_data();
    void locate();
    void installedWithoutHome_isAnError();
    void prepareFolders_makesTheWorkspaceFolder_data();
    void prepareFolders_makesTheWorkspaceFolder();
    void prepareFolders_cannotMakeTheWorkspaceFolder_data();
    void prepareFolders_cannotMakeTheWorkspaceFolder();
};

void TestWorkspaceLocation::locate_data()
{
    QTest::addColumn<bool>("helpBeside");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("baseDir");
    QTest::addColumn<QString>("helpPath");
    QTest::addColumn<Workspace::Making>("making");

    using M = Workspace::Making;
    const QString beside = "/opt/orva/ORVAMAN.HLP";
    // When the help file is not beside the program, its path is the program's folder's parent,
    // then "share", then the program name, then the file name: "/opt/orva/orvamgr" gives
    // "/opt/share/orvamgr/ORVAMAN.HLP".
    const QString installed = "/opt/share/orvamgr/ORVAMAN.HLP";
    // The program is /opt/orva/orvamgr, the home folder /home/u, the current folder /work.
    QTest::newRow("build or bundle: beside the program") << true << ""
                                                         << ""
                                                         << ""
                                                         << "/opt/orva" << beside << M::Never;
    // With no option, no variable and no data home, the base is home + "/.local/share/" + program
    // name, giving "/home/u/.local/share/orvamgr". This base may be made with its parents.
    QTest::newRow("installed: default data folder")
        << false << ""
        << ""
        << ""
        << "/home/u/.local/share/orvamgr" << installed << M::WithParents;
    // The trailing separator of "/data/" is not doubled: the base becomes "/data/orvamgr".
    QTest::newRow("installed: XDG_DATA_HOME") << false << ""
                                              << ""
                                              << "/data/"
                                              << "/data/orvamgr" << installed << M::WithParents;
    // A data home that is not absolute is ignored, and the home folder fallback is used instead.
    QTest::newRow("installed: relative XDG_DATA_HOME is ignored")
        << false << ""
        << ""
        << "data"
        << "/home/u/.local/share/orvamgr" << installed << M::WithParents;
    // An option beats the data home and loses its trailing separator. OneLevel means only the last
    // folder may be made.
    QTest::newRow("option") << false << "/srv/ws/"
                            << ""
                            << "/data"
                            << "/srv/ws" << installed << M::OneLevel;
    // A relative option is resolved and cleaned against the current folder: "/work" + "../ws"
    // gives "/ws", not "/work/../ws".
    QTest::newRow("relative option starts from the current folder")
        << true << "../ws"
        << ""
        << ""
        << "/ws" << beside << M::OneLevel;
    // A relative variable is also resolved against the current folder: "ws" gives "/work/ws".
    QTest::newRow("variable") << true << ""
                              << "ws"
                              << ""
                              << "/work/ws" << beside << M::OneLevel;
    // Option and variable are both set here, and the option's "/a" is taken over the variable's
    // "/b".
    QTest::newRow("option wins over variable") << false << "/a"
                                               << "/b"
                                               << ""
                                               << "/a" << installed << M::OneLevel;
}

void TestWorkspaceLocation::locate()
{
    QFETCH(bool, helpBeside);
    QFETCH(QString, option);
    QFETCH(QString, variable);
    QFETCH(QString, dataHome);
    QFETCH(QString, baseDir);
    QFETCH(QString, helpPath);
    QFETCH(Workspace::Making, making);
    WorkspaceSettings settings;
    settings.programFile = "/opt/orva/orvamgr";
    settings.helpFileBeside = helpBeside;
    settings.option = option;
    settings.variable = variable;
    settings.dataHome = dataHome;
    settings.home = "/home/u";
    settings.currentFolder = "/work";
    const Workspace workspace = locateWorkspace(settings);
    QCOMPARE(workspace.baseDir(), baseDir);
    // baseDir never ends in a separator, so the import folder and store path are built by adding
    // one.
    QCOMPARE(workspace.importDir(), baseDir + "/Import/");
    QCOMPARE(workspace.storePath(), baseDir + "/ORVAMGR.INI");
    QCOMPARE(workspace.helpPath(), helpPath);
    QCOMPARE(workspace.making(), making);
}

void TestWorkspaceLocation::installedWithoutHome_isAnError()
{
    WorkspaceSettings settings;
    settings.programFile = "/usr/bin/orva";
    // Only programFile is set, so the help file is not beside the program and no home folder is
    // known. The installed fallback has nothing to build from and throws UserError.
    QVERIFY_THROWS_EXCEPTION(UserError, locateWorkspace(settings));
    settings.option = "/srv/ws"; // a named workspace needs no home folder
    QCOMPARE(locateWorkspace(settings).baseDir(), QStringLiteral("/srv/ws"));
}

void TestWorkspaceLocation::prepareFolders_makesTheWorkspaceFolder_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<Workspace::Making>("making");
    QTest::addColumn<QStringList>("madePrivate"); // folders made with the user's bits only
    QTest::newRow("one level") << "ws" << Workspace::Making::OneLevel << QStringList{};
    // An empty workspace name uses the test folder itself, which already exists. So an existing
    // base is accepted under OneLevel.
    QTest::newRow("existing folder, one level")
        << "" << Workspace::Making::OneLevel << QStringList{};
    // Every missing level of ".local/share/orvamgr" is made, and each is expected to carry mode
    // 0700.
    QTest::newRow("data folder with its parents")
        << ".local/share/orvamgr" << Workspace::Making::WithParents
        << QStringList{".local", ".local/share", ".local/share/orvamgr"};
}

void TestWorkspaceLocation::prepareFolders_makesTheWorkspaceFolder()
{
    QFETCH(QString, workspace);
    QFETCH(Workspace::Making, making);
    QFETCH(QStringList, madePrivate);
    const TestFolder folder;
    const QString base = workspace.isEmpty() ? folder.path() : folder.filePath(workspace);
    Workspace::located(base, base + "/ORVAMAN.HLP", making).prepareFolders();
    QVERIFY(QFileInfo(base + "/Import").isDir());
    QVERIFY(QFileInfo(base + "/Export").isDir());
    for (const QString& made : madePrivate) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder.filePath(made)).constData(), &st), 0);
        // Masking with 0777 drops the file type and special bits, leaving the read, write and
        // execute bits of owner, group and others for comparison.
        QCOMPARE(st.st_mode & 0777, 0700u);
    }
}

void TestWorkspaceLocation::prepareFolders_cannotMakeTheWorkspaceFolder_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<Workspace::Making>("making");
    QTest::addColumn<QString>("message"); // TOP stands for the test's folder
    // The parent exists but cannot be written, so making the one level fails and the operating
    // system's text is wrapped in the workspace message.
    QTest::newRow("parent write-protected")
        << "locked/ws" << Workspace::Making::OneLevel
        << "The workspace folder TOP/locked/ws cannot be made: File access denied.";
    // OneLevel never makes parents. A missing parent gets its own message, which names the parent
    // folder.
    QTest::newRow("parent missing")
        << "no/ws" << Workspace::Making::OneLevel
        << "The workspace folder TOP/no/ws cannot be made: there is no folder TOP/no.";
    // A file at the base path is reported as "not a folder" rather than as a folder that cannot be
    // made.
    QTest::newRow("a file in the way")
        << "file" << Workspace::Making::OneLevel << "The workspace TOP/file is not a folder.";
    // WithParents stops at the regular file "file" partway along the path and reports the folder
    // it was asked to make.
    QTest::newRow("a file on the path")
        << "file/share/orvamgr" << Workspace::Making::WithParents
        << "The workspace folder TOP/file/share/orvamgr cannot be made: Invalid filename.";
    // Never does not make the base, so the failure comes later when the Import folder cannot be
    // made. It is reported bare, without the workspace wording.
    QTest::newRow("never made: the Import folder fails")
        << "no/ws" << Workspace::Making::Never << "Invalid filename";
}

void TestWorkspaceLocation::prepareFolders_cannotMakeTheWorkspaceFolder()
{
    QFETCH(QString, workspace);
    QFETCH(Workspace::Making, making);
    QFETCH(QString, message);
    // Permission bits do not stop the superuser, so the locked row is skipped when running as
    // root.
    if (workspace.startsWith("locked") && ::geteuid() == 0)
        QSKIP("the superuser may write into any folder");
    const TestFolder folder;
    folder.createFile("file", "not a folder");
    const QString locked = folder.createDir("locked");
    // "locked" is made read-only for every row, but only the write-protected row looks inside it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString base = folder.filePath(workspace);
    QString raised;
    try {
        // Catching Error lets one handler take both the workspace-worded messages and the bare
        // text of the Never row.
        Workspace::located(base, QString(), making).prepareFolders();
    } catch (const Error& error) {
        raised = error.message();
    }
    // Write permission is restored before the comparisons, because a failing QCOMPARE returns at
    // once.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(raised, message.replace("TOP", folder.path()));
    // After every failure the top folder still holds only the two setup entries, and "locked"
    // stays empty. So no partly made folders remain.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"file", "locked"}));
    QVERIFY(QDir(locked).isEmpty());
}

QTEST_GUILESS_MAIN(TestWorkspaceLocation)
#include "tst_workspacelocation.moc"
