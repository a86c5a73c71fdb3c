/*
 * Checks orva's global behaviour: version and help output, usage errors, the list command's plain
 * and JSON rows, and how the workspace folder is chosen. Tests run the built program, or a copy of
 * it placed in a chosen layout, with extra environment settings, then compare stdout, stderr, exit
 * codes and the folders left behind. prepareImports gives the list tests a fixed Import folder
 * with set time stamps, a hidden file, a subfolder and a store whose keys differ in case from the
 * files.
 */
#include "OrvaRun.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QStringList inWorkspace(const TestFolder& folder, QStringList args)
{
    // --workspace goes first so the listed command runs against the test folder.
    return QStringList{QStringLiteral("--workspace"), folder.path()} + args;
}

void prepareImports(const TestFolder& folder)
{
    // Times are set in UTC from one midnight: b.dat seven seconds after, both DATA files one hour
    // after.
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
    folder.createFile("Import/b.dat", QByteArray(1000, 'b'), midnight.addSecs(7));
    folder.createFile("Import/A.dat", QByteArray(), midnight);
    folder.createFile("Import/DATA10.DAT", QByteArray(872, 'x'), midnight.addSecs(3600));
    folder.createFile("Import/DATA9.DAT", QByteArray(872, 'x'), midnight.addSecs(3600));
    // The hidden file and the subfolder must be left out of the listing, leaving four rows.
    folder.createFile("Import/.hidden", "h");
    folder.createDir("Import/folder");
    // A.DAT differs in case from A.dat, and b.dat's text has blanks and quotes that the listing
    // drops.
    folder.createFile("ORVAMGR.INI", "[Imported]\r\nA.DAT=first file\r\nb.dat=  \"quoted\"  \r\n");
}

// A copy of the built program at `name` in `folder`, and its path.
QString copyProgram(const TestFolder& folder, const QString& name)
{
    // The copy sits where the test chooses, so orva looks for its help file relative to that
    // place.
    const QString program = folder.filePath(name);
    QDir().mkpath(QFileInfo(program).path());
    // ORVA_PROGRAM holds the built program's path; without the copy the test cannot go on, so
    // qFatal ends the run.
    if (!QFile::copy(QStringLiteral(ORVA_PROGRAM), program))
        qFatal("cannot copy the program to %s", qPrintable(program));
    return program;
}

} // namespace

class TestListCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionAndHelp();
    void usageErrors_exitTwo_data();
    void usageErrors_exitTwo();
    void listImported_printsRowsInListOrder();
    void listImported_honoursLocaleAndZone();
    void listImported_json();
    void listCombined_hasNoDescription();
    void listImported_unusualNamesStayOneLine();
    void startupFailure_exitsOneWithReport();
    void withoutWorkspace_usesProgramFolder();
    void installedProgram_usesUserDataFolder_data();
    void installedProgram_usesUserDataFolder();
    void namedWorkspace_data();
    void namedWorkspace();
};

void TestListCommand::versionAndHelp()
{
    const OrvaRun version = OrvaRun::run({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QStringLiteral("orva 1.0.1.55\n"));
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"help"}}) {
        const OrvaRun help = OrvaRun::run(args);
        QCOMPARE(help.exitCode, 0);
        // --help and a bare help give the same general usage on stdout with nothing on stderr.
        QVERIFY(help.out.startsWith("Usage: orva [--workspace DIR] COMMAND [ARGUMENTS]\n"));
        QVERIFY(help.out.contains("\n  list imported|combined [--json]   list the Import"));
        QVERIFY(help.err.isEmpty());
    }
    // A command's own usage, wherever --help stands among its arguments.
    for (const QStringList& args : {QStringList{"help", "import"}, QStringList{"import", "--help"},
                                    QStringList{"import", "a.dat", "--as", "b", "--help"}}) {
        // Command help wins even after --as and its value.
        const OrvaRun help = OrvaRun::run(args);
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: orva import SOURCE... [--as NAME] [--description TEXT] "
                                    "[--replace] [--quiet]\n"));
        QVERIFY(help.out.contains("--description TEXT"));
    }
}

void TestListCommand::usageErrors_exitTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    const QString tryHelp = "Try 'orva --help'.\n";
    const QString tryListHelp = "Try 'orva list --help'.\n";
    // General errors point to orva --help and list errors to orva list --help; every row exits 2
    // with nothing on stdout.
    QTest::newRow("nothing") << QStringList{} << "orva: missing command\n" + tryHelp;
    QTest::newRow("unknown command")
        << QStringList{"lst", "imported"} << "orva: unknown command 'lst'\n" + tryHelp;
    // help with an unknown command reports just like the unknown command itself.
    QTest::newRow("help on an unknown command")
        << QStringList{"help", "lst"} << "orva: unknown command 'lst'\n" + tryHelp;
    QTest::newRow("list without folder")
        << QStringList{"list"} << "orva: list: needs imported or combined\n" + tryListHelp;
    QTest::newRow("list of unknown folder")
        << QStringList{"list", "other"}
        << "orva: list: needs imported or combined, not other\n" + tryListHelp;
    QTest::newRow("unknown option") << QStringList{"list", "imported", "--colour"}
                                    << "orva: list: unknown option --colour\n" + tryListHelp;
    // --workspace after the command is still a global option, so its missing value points to the
    // general help.
    QTest::newRow("workspace without folder") << QStringList{"list", "imported", "--workspace"}
                                              << "orva: --workspace needs a folder\n" + tryHelp;
}

void TestListCommand::usageErrors_exitTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const OrvaRun run = OrvaRun::run(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, err);
    QVERIFY(run.out.isEmpty());
}

void TestListCommand::listImported_printsRowsInListOrder()
{
    TestFolder folder;
    prepareImports(folder);
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported"}));
    QCOMPARE(run.exitCode, 0);
    // Rows are name, time, size and description separated by tabs, sorted ignoring case and by
    // character, so DATA10 precedes DATA9. A midnight time shows the date alone and an odd second
    // lists one lower: seven seconds lists as 00:00:06. A.dat finds the text stored under A.DAT,
    // and b.dat's text loses its blanks and quotes.
    QCOMPARE(run.out, QStringLiteral("A.dat\t5 Mar 2024\t0\tfirst file\n"
                                     "b.dat\t5 Mar 2024 00:00:06\t1000\tquoted\n"
                                     "DATA10.DAT\t5 Mar 2024 01:00:00\t872\t\n"
                                     "DATA9.DAT\t5 Mar 2024 01:00:00\t872\t\n"));
    // Listing also creates Export.
    QVERIFY(QFileInfo(folder.filePath("Export")).isDir());
}

void TestListCommand::listImported_honoursLocaleAndZone()
{
    TestFolder folder;
    prepareImports(folder);
    // With a US locale and a New York zone the UTC midnight becomes 7:00:00 PM of the day before,
    // in month/day/year form.
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported"}),
                                     {"LANG=en_US.UTF-8", "TZ=America/New_York"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("A.dat\t3/4/2024 7:00:00 PM\t0\tfirst file"));
}

void TestListCommand::listImported_json()
{
    TestFolder folder;
    prepareImports(folder);
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported", "--json"}));
    QCOMPARE(run.exitCode, 0);
    // JSON rows keep the plain order; the second is b.dat with the same date text and its size as
    // a number.
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(rows.size(), 4);
    const QJsonObject second = rows.at(1).toObject();
    QCOMPARE(second.value("name").toString(), QStringLiteral("b.dat"));
    QCOMPARE(second.value("date").toString(), QStringLiteral("5 Mar 2024 00:00:06"));
    QCOMPARE(second.value("size").toInteger(), 1000);
    QCOMPARE(second.value("description").toString(), QStringLiteral("quoted"));
}

void TestListCommand::listCombined_hasNoDescription()
{
    TestFolder folder;
    folder.createFile("Export/result.dat", QByteArray(2616, 'r'),
                      QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "combined"}));
    QCOMPARE(run.exitCode, 0);
    // A combined row ends after the size, and 03:04:05 lists as 03:04:04.
    QCOMPARE(run.out, QStringLiteral("result.dat\t2 Jan 2025 03:04:04\t2616\n"));
    const OrvaRun json = OrvaRun::run(inWorkspace(folder, {"list", "combined", "--json"}));
    const QJsonObject row = QJsonDocument::fromJson(json.out.toUtf8()).array().at(0).toObject();
    QVERIFY(!row.contains("description"));
    QCOMPARE(row.value("size").toInteger(), 2616);
}

void TestListCommand::listImported_unusualNamesStayOneLine()
{
    TestFolder folder;
    folder.createFile("Import/tab\there.dat", "x",
                      QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    folder.createFile("Import/line\nbreak.dat", "x",
                      QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported"}));
    QCOMPARE(run.exitCode, 0);
    // A control character in a name shows as its code, as every listing of names shows it.
    QCOMPARE(run.out, QStringLiteral("line\\x0abreak.dat\t1 Jan 2024\t1\t\n"
                                     "tab\\x09here.dat\t1 Jan 2024\t1\t\n"));
    const OrvaRun json = OrvaRun::run(inWorkspace(folder, {"list", "imported", "--json"}));
    // The line-break name sorts first and keeps its escaped text in JSON too.
    QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8())
                 .array()
                 .at(0)
                 .toObject()
                 .value("name")
                 .toString(),
             QStringLiteral("line\\x0abreak.dat"));
}

void TestListCommand::startupFailure_exitsOneWithReport()
{
    TestFolder folder;
    // A file named Import blocks that folder, so startup fails with exit 1 and this exact report,
    // prints no rows and never makes Export.
    folder.createFile("Import", "a file where the folder should be");
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported"}));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("orva: I/O error 183.\n"));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(folder.filePath("Export")));
}

void TestListCommand::withoutWorkspace_usesProgramFolder()
{
    // A build or a portable bundle: the help file lies beside the program.
    TestFolder folder;
    const QString program = copyProgram(folder, "orva");
    folder.createFile("ORVAMAN.HLP", "help");
    folder.createFile("Import/here.dat", "x", QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    // XDG_DATA_HOME points at a folder that must stay unmade, showing the program's own folder is
    // used when the help file lies beside it.
    const OrvaRun run =
        OrvaRun::run({"list", "imported"}, {"XDG_DATA_HOME=" + folder.filePath("data")}, program);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("here.dat\t1 Jan 2024\t1\t\n"));
    QVERIFY(QFileInfo(folder.filePath("Export")).isDir());
    QVERIFY(!QFile::exists(folder.filePath("data")));
}

void TestListCommand::installedProgram_usesUserDataFolder_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("workspace"); // below the home folder
    // An empty dataHome falls back to .local/share below HOME; HOME inside a value is replaced by
    // the home test folder's path.
    QTest::newRow("default data folder") << ""
                                         << ".local/share/orvamgr";
    QTest::newRow("XDG_DATA_HOME") << "HOME/my data"
                                   << "my data/orvamgr";
    // A relative XDG_DATA_HOME is not used, so the default applies.
    QTest::newRow("relative XDG_DATA_HOME is ignored") << "rel"
                                                       << ".local/share/orvamgr";
}

void TestListCommand::installedProgram_usesUserDataFolder()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, workspace);
    // Installed under a prefix: the help file lies in share/orvamgr, not beside the program.
    TestFolder prefix;
    const QString program = copyProgram(prefix, "bin/orva");
    prefix.createFile("share/orvamgr/ORVAMAN.HLP", "help");
    const TestFolder home;
    dataHome.replace("HOME", home.path());
    const QString source = home.createFile("jan.dat", QByteArray(872, 'j'));
    // ORVA_WORKSPACE is set empty, and the expected workspace still follows the data folder rules.
    const QStringList environment{"HOME=" + home.path(), "XDG_DATA_HOME=" + dataHome,
                                  "ORVA_WORKSPACE="};

    const OrvaRun import =
        OrvaRun::run({"import", source, "--description", "January"}, environment, program);
    QCOMPARE(import.exitCode, 0);
    QCOMPARE(TestFolder::contents(home.filePath(workspace + "/Import/jan.dat")),
             QByteArray(872, 'j'));
    QCOMPARE(TestFolder::contents(home.filePath(workspace + "/ORVAMGR.INI")),
             QByteArray("[Imported]\r\njan.dat=January\r\n"));
    QVERIFY(QFileInfo(home.filePath(workspace + "/Export")).isDir());
    // The folders made for the user's data are the user's alone.
    struct stat made {};
    // The group and other permission bits (077) must all be clear on the made workspace folder.
    QCOMPARE(::stat(QFile::encodeName(home.filePath(workspace)).constData(), &made), 0);
    QCOMPARE(made.st_mode & 077, 0u);
    const OrvaRun list = OrvaRun::run({"list", "imported"}, environment, program);
    QVERIFY(list.out.startsWith("jan.dat\t"));
    // Nothing is written beside the installed program.
    QCOMPARE(QDir(prefix.filePath("bin"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"orva"});
}

void TestListCommand::namedWorkspace_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("made"); // the workspace that now holds Import, or nothing
    QTest::addColumn<QString>("err");
    // A trailing slash is accepted and the relative folder is made under the current directory.
    QTest::newRow("option, relative, made")
        << QStringList{"--workspace", "ws/", "list", "imported"} << "" << 0 << "ws"
        << "";
    QTest::newRow("variable") << QStringList{"list", "imported"} << "from-env" << 0 << "from-env"
                              << "";
    QTest::newRow("option wins over variable")
        << QStringList{"list", "imported", "--workspace", "opt"} << "from-env" << 0 << "opt"
        << "";
    // Only the last folder is made; a missing parent gives exit 1 and nothing is created.
    QTest::newRow("parent missing")
        << QStringList{"--workspace", "no/ws", "list", "imported"} << "" << 1 << ""
        << "orva: The workspace folder CWD/no/ws cannot be made: there is no folder CWD/no.\n";
    QTest::newRow("a file in the way")
        << QStringList{"--workspace", "file", "list", "imported"} << "" << 1 << ""
        << "orva: The workspace CWD/file is not a folder.\n";
}

void TestListCommand::namedWorkspace()
{
    QFETCH(QStringList, args);
    QFETCH(QString, variable);
    QFETCH(int, exitCode);
    QFETCH(QString, made);
    QFETCH(QString, err);
    const TestFolder folder;
    folder.createFile("file", "not a folder");
    const QString previous = QDir::currentPath();
    // Relative workspaces resolve in the test folder while orva runs; the old directory is
    // restored before any check, because a failing QCOMPARE returns at once.
    QDir::setCurrent(folder.path());
    const OrvaRun run = OrvaRun::run(args, {"ORVA_WORKSPACE=" + variable});
    QDir::setCurrent(previous);
    QCOMPARE(run.exitCode, exitCode);
    // CWD in the expected text is replaced by the test folder's path.
    QCOMPARE(run.err, QString(err).replace("CWD", folder.path()));
    const QStringList entries =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Beside file only the expected workspace may appear, so a failed run makes no folder at all.
    QCOMPARE(entries, (made.isEmpty() ? QStringList{"file"} : QStringList{"file", made}));
    if (!made.isEmpty())
        QVERIFY(QFileInfo(folder.filePath(made + "/Import")).isDir());
}

QTEST_GUILESS_MAIN(TestListCommand)
#include "tst_listcommand.moc"
