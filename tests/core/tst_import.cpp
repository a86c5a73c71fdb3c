/*
 * Tests Import, which copies a source file into the workspace's Import folder under a chosen name
 * and records its description in the store. check classifies a proposed name against the Import
 * folder, and run copies contents, modification time and permission bits, then writes the
 * description. Copy failures and names the store cannot hold raise UserError, a refused replace
 * raises NameHeldError, and a failing store write raises a plain Error after the copy is in place.
 * Each case uses a fresh ImportFixture and inspects the Import listing, the held file bytes and
 * the raw store bytes.
 */
#include "common/HostileNames.h"
#include "common/WorkspaceFixture.h"
#include "core/DescriptionStore.h"
#include "core/Import.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/Error.h"

#include <QDir>
#include <QTest>
#include <sys/stat.h>

using namespace orva;

// Lets StoreNameProblem values sit in QTest data columns.
Q_DECLARE_METATYPE(orva::StoreNameProblem)

namespace {

struct ImportFixture : WorkspaceFixture {
    QString held(const QString& name) const { return workspace.importPath(name); }
    QString description(const QString& name) const
    {
        // Opens a fresh store on each call, so it reads whatever is on disk at that moment.
        return DescriptionStore(workspace.storePath()).read(name);
    }
    QStringList importFolder() const { return entries("Import"); }
};

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void proposedName_isFileNamePart();
    void check_decidesWhatHappensFirst_data();
    void check_decidesWhatHappensFirst();
    void run_copiesContentsTimeAndPermissionsAndRecordsDescription();
    void run_emptyDescription_replacesEarlierOne();
    void run_nameMeetsHeldFileInOtherCase_replacesItUnderItsName();
    void run_failedCopy_reportsAndChangesNothing_data();
    void run_failedCopy_reportsAndChangesNothing();
    void run_readOnlyHeldFile_isNotReplaced();
    void run_storeWriteFails_copyStaysAndErrorRaised();
    void questionText_upperCasesOnlyAsciiLetters();
    void run_nameStoreCannotKeep_isRefusedBeforeCopying_data();
    void run_nameStoreCannotKeep_isRefusedBeforeCopying();
    void run_heldWithoutReplace_raisesNameHeldAndChangesNothing();
};

void TestImport::proposedName_isFileNamePart()
{
    // Both slash and backslash split the path, and a path ending in a separator gives an empty
    // name.
    QCOMPARE(Import::proposedName("/home/u/Jan.dat"), QStringLiteral("Jan.dat"));
    QCOMPARE(Import::proposedName("C:\\Data\\Jan.dat"), QStringLiteral("Jan.dat"));
    QCOMPARE(Import::proposedName("C:\\Data\\"), QString());
}

void TestImport::check_decidesWhatHappensFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("check");
    QTest::newRow("free name") << "new.dat" << int(Import::Check::Ready);
    QTest::newRow("empty") << "" << int(Import::Check::EmptyName);
    QTest::newRow("held") << "jan.dat" << int(Import::Check::NameIsHeld);
    QTest::newRow("held in other case") << "JAN.DAT" << int(Import::Check::NameIsHeld);
    // Only a file holds a name: sub is a folder, so the name counts as free.
    QTest::newRow("folder of that name is no file") << "sub" << int(Import::Check::Ready);
    // Dot names, hidden names, path separators, control characters and a 300-character name are
    // NotPlain.
    QTest::newRow("dot") << "." << int(Import::Check::NotPlain);
    QTest::newRow("dot dot") << ".." << int(Import::Check::NotPlain);
    QTest::newRow("hidden") << ".hidden" << int(Import::Check::NotPlain);
    QTest::newRow("slash") << "a/b.dat" << int(Import::Check::NotPlain);
    QTest::newRow("line break") << "a\nb.dat" << int(Import::Check::NotPlain);
    QTest::newRow("tab") << "a\tb.dat" << int(Import::Check::NotPlain);
    QTest::newRow("300 characters") << QString(300, u'x') << int(Import::Check::NotPlain);
    QTest::newRow("leading blanks") << "  lead.dat" << int(Import::Check::Ready);
    // Leading blanks, = and [ pass check; names the store cannot hold are refused later, by run.
    QTest::newRow("equals and bracket") << "a=b[1].dat" << int(Import::Check::Ready);
}

void TestImport::check_decidesWhatHappensFirst()
{
    QFETCH(QString, name);
    QFETCH(int, check);
    ImportFixture fixture;
    fixture.folder.createFile("Import/jan.dat", "held");
    fixture.folder.createDir("Import/sub");
    QCOMPARE(int(Import(fixture.workspace).check(name)), check);
}

void TestImport::run_copiesContentsTimeAndPermissionsAndRecordsDescription()
{
    ImportFixture fixture;
    const QDateTime written(QDate(2023, 6, 1), QTime(12, 0, 1), Qt::UTC);
    const QByteArray bytes(1744, 'r');
    const QString source = fixture.folder.createFile("elsewhere/source.bin", bytes, written);
    // ReadOwner and ReadGroup give mode 0440, which the held copy must carry.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    Import(fixture.workspace).run(source, "Jan.dat", "January figures");

    const QString held = fixture.held("Jan.dat");
    QCOMPARE(TestFolder::contents(held), bytes);
    // The source's modification time is copied to the held file.
    QCOMPARE(QFileInfo(held).lastModified().toUTC(), written);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(held).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, 0440u);
    // Importing leaves the source bytes as they were.
    QCOMPARE(TestFolder::contents(source), bytes);
    QCOMPARE(fixture.description("jan.dat"), QStringLiteral("January figures"));
    QCOMPARE(fixture.importFolder(), QStringList{"Jan.dat"});
}

void TestImport::run_emptyDescription_replacesEarlierOne()
{
    ImportFixture fixture;
    const QString source = fixture.folder.createFile("src.dat", "x");
    Import(fixture.workspace).run(source, "a.dat", "first");
    // An empty description overwrites first, leaving a.dat= rather than dropping the line.
    Import(fixture.workspace).run(source, "a.dat", "");
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()),
             QByteArray("[Imported]\r\na.dat=\r\n"));
}

void TestImport::run_nameMeetsHeldFileInOtherCase_replacesItUnderItsName()
{
    ImportFixture fixture;
    fixture.folder.createFile("Import/jan.dat", "old");
    DescriptionStore(fixture.workspace.storePath()).write("jan.dat", "old description");
    const QString source = fixture.folder.createFile("new.src", "new contents");
    // Jan.dat meets the held jan.dat; the replacement keeps jan.dat as both the file name and the
    // store key.
    Import(fixture.workspace).run(source, "Jan.dat", "new description");
    QCOMPARE(fixture.importFolder(), QStringList{"jan.dat"});
    QCOMPARE(TestFolder::contents(fixture.held("jan.dat")), QByteArray("new contents"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()),
             QByteArray("[Imported]\r\njan.dat=new description\r\n"));
}

void TestImport::run_failedCopy_reportsAndChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing source") << "missing";
    QTest::newRow("source is a folder") << "folder";
    QTest::newRow("source is a fifo") << "fifo";
    QTest::newRow("unreadable source") << "unreadable";
    QTest::newRow("unwritable Import folder") << "unwritableImport";
}

void TestImport::run_failedCopy_reportsAndChangesNothing()
{
    QFETCH(QString, kind);
    // Permissions do not stop the superuser, so these rows could not fail.
    if ((kind == "unreadable" || kind == "unwritableImport") && runningAsRoot())
        QSKIP("the superuser reads and writes everything");
    ImportFixture fixture;
    fixture.folder.createFile("Import/a.dat", "held");
    DescriptionStore(fixture.workspace.storePath()).write("a.dat", "kept");
    const QByteArray storeBefore = TestFolder::contents(fixture.workspace.storePath());
    // Without a matching kind the source path is never created, which is the missing-source row.
    QString source = fixture.folder.filePath("source");
    if (kind == "folder")
        fixture.folder.createDir("source");
    else if (kind == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(source).constData(), 0644) == 0);
    else if (kind == "unreadable")
        QFile::setPermissions(fixture.folder.createFile("source", "secret"),
                              QFileDevice::WriteOwner);
    else if (kind == "unwritableImport") {
        fixture.folder.createFile("source", "data");
        QFile::setPermissions(fixture.workspace.importDir(),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    const QString message =
        userErrorOf([&] { Import(fixture.workspace).run(source, "a.dat", "new"); });
    // Restored for every row before the checks, since a failing check returns early and the folder
    // must stay removable.
    QFile::setPermissions(fixture.workspace.importDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(message.startsWith("Sorry! Could not import the file: "), qPrintable(message));
    QCOMPARE(TestFolder::contents(fixture.held("a.dat")), QByteArray("held"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), storeBefore);
    // The held file, the store bytes and the Import listing are all as before.
    QCOMPARE(fixture.importFolder(), QStringList{"a.dat"});
}

void TestImport::run_readOnlyHeldFile_isNotReplaced()
{
    ImportFixture fixture;
    const QString source = fixture.folder.createFile("ro.src", "read only");
    // The first import copies the owner read-only permission, so the held ro.dat refuses the
    // second import.
    QFile::setPermissions(source, QFileDevice::ReadOwner);
    Import(fixture.workspace).run(source, "ro.dat", "first");
    const QString other = fixture.folder.createFile("other.src", "other");
    const QString message =
        userErrorOf([&] { Import(fixture.workspace).run(other, "ro.dat", "second"); });
    QVERIFY(message.startsWith("Sorry! Could not import the file: "));
    QCOMPARE(TestFolder::contents(fixture.held("ro.dat")), QByteArray("read only"));
    QCOMPARE(fixture.description("ro.dat"), QStringLiteral("first"));
}

void TestImport::run_storeWriteFails_copyStaysAndErrorRaised()
{
    ImportFixture fixture;
    fixture.folder.createFile("ORVAMGR.INI", "[Imported]\n");
    QFile::setPermissions(fixture.workspace.storePath(), QFileDevice::ReadOwner);
    const QString source = fixture.folder.createFile("src.dat", "data");
    QString message;
    // UserError is caught first, so a store failure raised as one fails the test.
    try {
        Import(fixture.workspace).run(source, "a.dat", "text");
    } catch (const UserError&) {
        QFAIL("a store failure is no user error");
    } catch (const Error& error) {
        message = error.message();
    }
    QCOMPARE(message, QStringLiteral("Unable to write to ") + fixture.workspace.storePath());
    // The copy stays though the description could not be recorded, and the store bytes are
    // unchanged.
    QCOMPARE(TestFolder::contents(fixture.held("a.dat")), QByteArray("data"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), QByteArray("[Imported]\n"));
}

void TestImport::questionText_upperCasesOnlyAsciiLetters()
{
    // Only ASCII letters are upper-cased: ä and é stay, giving JäN-éTé.DAT.
    QCOMPARE(messages::importReplaceQuestion("Jän-été.dat"),
             QStringLiteral("The file JäN-éTé.DAT already exists. Replace existing file?"));
}

void TestImport::run_nameStoreCannotKeep_isRefusedBeforeCopying_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<StoreNameProblem>("problem");
    QTest::newRow("equals sign") << "a=b.dat" << StoreNameProblem::HasEquals;
    QTest::newRow("reads as a section") << "[x].dat" << StoreNameProblem::ReadsAsSection;
    QTest::newRow("not UTF-8") << nameOfBytes("\xff.dat") << StoreNameProblem::NotUtf8;
}

void TestImport::run_nameStoreCannotKeep_isRefusedBeforeCopying()
{
    QFETCH(QString, name);
    QFETCH(StoreNameProblem, problem);
    ImportFixture fixture;
    const QString source = fixture.folder.createFile("src.dat", "data");
    QCOMPARE(userErrorOf([&] { Import(fixture.workspace).run(source, name, "text"); }),
             messages::nameNotKept(name, problem));
    // Refused before copying: Import stays empty and the store is never created.
    QCOMPARE(fixture.importFolder(), QStringList());
    QVERIFY(!QFile::exists(fixture.workspace.storePath()));
}

void TestImport::run_heldWithoutReplace_raisesNameHeldAndChangesNothing()
{
    ImportFixture fixture;
    fixture.folder.createFile("Import/jan.dat", "held");
    DescriptionStore(fixture.workspace.storePath()).write("jan.dat", "kept");
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    const QString source = fixture.folder.createFile("src.dat", "new");
    bool raised = false;
    try {
        // The fourth argument is empty and replace is false, so a held name in any letter case
        // raises NameHeldError.
        Import(fixture.workspace).run(source, "JAN.DAT", "new", {}, false);
    } catch (const NameHeldError& error) {
        raised = true;
        // The question repeats the name as given, JAN.DAT, not the held spelling.
        QCOMPARE(error.message(), messages::importReplaceQuestion("JAN.DAT"));
    }
    QVERIFY(raised);
    QCOMPARE(fixture.importFolder(), QStringList{"jan.dat"});
    QCOMPARE(TestFolder::contents(fixture.held("jan.dat")), QByteArray("held"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
