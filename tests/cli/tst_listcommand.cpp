#include "OrvaRun.h"
#include "common/TestFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QStringList inWorkspace(const TestFolder& folder, QStringList args)
{
    return QStringList{QStringLiteral("--workspace"), folder.path()} + args;
}

void prepareImports(const TestFolder& folder)
{
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
    folder.createFile("Import/b.dat", QByteArray(1000, 'b'), midnight.addSecs(7));
    folder.createFile("Import/A.dat", QByteArray(), midnight);
    folder.createFile("Import/DATA10.DAT", QByteArray(872, 'x'), midnight.addSecs(3600));
    folder.createFile("Import/DATA9.DAT", QByteArray(872, 'x'), midnight.addSecs(3600));
    folder.createFile("Import/.hidden", "h");
    folder.createDir("Import/folder");
    folder.createFile("ORVAMGR.INI", "[Imported]\r\nA.DAT=first file\r\nb.dat=  \"quoted\"  \r\n");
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
};

void TestListCommand::versionAndHelp()
{
    const OrvaRun version = OrvaRun::run({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QStringLiteral("orva 1.0.1.55\n"));
    const OrvaRun help = OrvaRun::run({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("list imported|combined"));
}

void TestListCommand::usageErrors_exitTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("list without folder") << QStringList{"list"};
    QTest::newRow("list of unknown folder") << QStringList{"list", "other"};
    QTest::newRow("unknown option") << QStringList{"list", "imported", "--colour"};
    QTest::newRow("workspace without folder") << QStringList{"list", "imported", "--workspace"};
}

void TestListCommand::usageErrors_exitTwo()
{
    QFETCH(QStringList, args);
    const OrvaRun run = OrvaRun::run(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("Usage: orva"));
    QVERIFY(run.out.isEmpty());
}

void TestListCommand::listImported_printsRowsInListOrder()
{
    TestFolder folder;
    prepareImports(folder);
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported"}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("A.dat\t5 Mar 2024\t0\tfirst file\n"
                                     "b.dat\t5 Mar 2024 00:00:06\t1000\tquoted\n"
                                     "DATA10.DAT\t5 Mar 2024 01:00:00\t872\t\n"
                                     "DATA9.DAT\t5 Mar 2024 01:00:00\t872\t\n"));
    QVERIFY(QFileInfo(folder.filePath("Export")).isDir());
}

void TestListCommand::listImported_honoursLocaleAndZone()
{
    TestFolder folder;
    prepareImports(folder);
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
    QCOMPARE(run.out, QStringLiteral("line\\nbreak.dat\t1 Jan 2024\t1\t\n"
                                     "tab\\there.dat\t1 Jan 2024\t1\t\n"));
    const OrvaRun json = OrvaRun::run(inWorkspace(folder, {"list", "imported", "--json"}));
    QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8())
                 .array()
                 .at(0)
                 .toObject()
                 .value("name")
                 .toString(),
             QStringLiteral("line\nbreak.dat"));
}

void TestListCommand::startupFailure_exitsOneWithReport()
{
    TestFolder folder;
    folder.createFile("Import", "a file where the folder should be");
    const OrvaRun run = OrvaRun::run(inWorkspace(folder, {"list", "imported"}));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("I/O error 183.\n"));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(folder.filePath("Export")));
}

void TestListCommand::withoutWorkspace_usesProgramFolder()
{
    TestFolder folder;
    const QString program = folder.filePath("orva");
    QVERIFY(QFile::copy(QStringLiteral(ORVA_PROGRAM), program));
    folder.createFile("Import/here.dat", "x", QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    const OrvaRun run = OrvaRun::run({"list", "imported"}, {}, program);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("here.dat\t1 Jan 2024\t1\t\n"));
    QVERIFY(QFileInfo(folder.filePath("Export")).isDir());
}

QTEST_GUILESS_MAIN(TestListCommand)
#include "tst_listcommand.moc"
