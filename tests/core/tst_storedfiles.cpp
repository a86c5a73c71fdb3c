#include "common/WorkspaceFixture.h"
#include "core/DescriptionStore.h"
#include "core/Messages.h"
#include "core/StoredFiles.h"
#include "core/UserError.h"

#include <QDir>
#include <QTest>

using namespace orva;

namespace {

struct StoredFixture : WorkspaceFixture {
    StoredFiles imported{workspace, StoredFiles::Folder::Imported};
    StoredFiles combined{workspace, StoredFiles::Folder::Combined};
    StoredFixture()
    {
        folder.createFile("Import/jan.dat", "january");
        folder.createFile("Import/feb.dat", "february");
        folder.createFile("Export/result.dat", "result");
        DescriptionStore store(workspace.storePath());
        store.write("jan.dat", "January figures");
        store.write("feb.dat", "February figures");
    }
    QString description(const QString& name) const
    {
        return DescriptionStore(workspace.storePath()).read(name);
    }
    QStringList files(const QString& sub) const { return entries(sub); }
};

} // namespace

class TestStoredFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void remove_deletesFileAndKeepsDescription();
    void remove_failure_reportsAndKeepsEverything_data();
    void remove_failure_reportsAndKeepsEverything();
    void rename_imported_movesDescription_data();
    void rename_imported_movesDescription();
    void rename_sameText_doesNothing();
    void rename_refused_keepsFileAndStore_data();
    void rename_refused_keepsFileAndStore();
    void rename_combined_touchesNoDescription();
    void describe_replacesDescription();
};

void TestStoredFiles::remove_deletesFileAndKeepsDescription()
{
    StoredFixture fixture;
    fixture.imported.remove("jan.dat");
    QCOMPARE(fixture.files("Import"), QStringList{"feb.dat"});
    QCOMPARE(fixture.description("jan.dat"), QStringLiteral("January figures"));
    fixture.combined.remove("result.dat");
    QVERIFY(fixture.files("Export").isEmpty());
}

void TestStoredFiles::remove_failure_reportsAndKeepsEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "gone.dat";
    QTest::newRow("outside the folder") << "../ORVAMGR.INI";
    QTest::newRow("hidden") << ".hidden";
}

void TestStoredFiles::remove_failure_reportsAndKeepsEverything()
{
    QFETCH(QString, name);
    StoredFixture fixture;
    fixture.folder.createFile("Import/.hidden", "h");
    QCOMPARE(userErrorOf([&] { fixture.imported.remove(name); }), messages::deleteFailed());
    QCOMPARE(fixture.files("Import"), QStringList({".hidden", "feb.dat", "jan.dat"}));
    QVERIFY(QFile::exists(fixture.workspace.storePath()));
}

void TestStoredFiles::rename_imported_movesDescription_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("other name") << "january.dat";
    QTest::newRow("letter case only") << "JAN.dat";
}

void TestStoredFiles::rename_imported_movesDescription()
{
    QFETCH(QString, newName);
    StoredFixture fixture;
    QVERIFY(fixture.imported.rename("jan.dat", newName, "January figures"));
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", newName}));
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Import/" + newName)),
             QByteArray("january"));
    QCOMPARE(fixture.description(newName), QStringLiteral("January figures"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()),
             QByteArray("[Imported]\n") + newName.toUtf8() +
                 "=January figures\nfeb.dat=February figures\n");
}

void TestStoredFiles::rename_sameText_doesNothing()
{
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    QVERIFY(!fixture.imported.rename("jan.dat", "jan.dat", "whatever"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", "jan.dat"}));
}

void TestStoredFiles::rename_refused_keepsFileAndStore_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    const QString failed = messages::renameFailed();
    QTest::newRow("onto another file") << "jan.dat"
                                       << "feb.dat" << failed;
    QTest::newRow("onto another file in other case") << "jan.dat"
                                                     << "FEB.DAT" << failed;
    QTest::newRow("file vanished") << "gone.dat"
                                   << "new.dat" << failed;
    QTest::newRow("into another folder")
        << "jan.dat"
        << "../jan.dat" << messages::notAPlainFileName("../jan.dat");
    QTest::newRow("empty") << "jan.dat"
                           << "" << messages::notAPlainFileName("");
    QTest::newRow("dot dot") << "jan.dat"
                             << ".." << messages::notAPlainFileName("..");
    QTest::newRow("line break") << "jan.dat"
                                << "a\nb" << messages::notAPlainFileName("a\nb");
}

void TestStoredFiles::rename_refused_keepsFileAndStore()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QString, message);
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    QCOMPARE(userErrorOf([&] { fixture.imported.rename(oldName, newName, "d"); }), message);
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", "jan.dat"}));
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Import/feb.dat")),
             QByteArray("february"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
}

void TestStoredFiles::rename_combined_touchesNoDescription()
{
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    QVERIFY(fixture.combined.rename("result.dat", "final.dat", QString()));
    QCOMPARE(fixture.files("Export"), QStringList{"final.dat"});
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
    fixture.folder.createFile("Export/other.dat", "o");
    QCOMPARE(userErrorOf([&] { fixture.combined.rename("final.dat", "other.dat", QString()); }),
             messages::renameFailed());
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Export/other.dat")), QByteArray("o"));
}

void TestStoredFiles::describe_replacesDescription()
{
    StoredFixture fixture;
    fixture.imported.describe("jan.dat", "Edited");
    QCOMPARE(fixture.description("JAN.DAT"), QStringLiteral("Edited"));
    QCOMPARE(fixture.description("feb.dat"), QStringLiteral("February figures"));
}

QTEST_GUILESS_MAIN(TestStoredFiles)
#include "tst_storedfiles.moc"
