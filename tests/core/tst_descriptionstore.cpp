/*
 * Tests DescriptionStore, which keeps one description per file name in the [Imported] section of
 * an INI-style store file. Each case works in a fresh TestFolder, drives read, readAll, write,
 * remove and rename, and compares the store's raw bytes so that line endings, untouched lines and
 * letter case are pinned exactly. Writes take a lock file named after the store and go through a
 * temporary file; failing writes must raise an Error with a fixed message and leave the earlier
 * bytes in place. Names match regardless of letter case, and names the file format cannot hold are
 * refused before any change.
 */
#include "common/TestFolder.h"
#include "core/DescriptionStore.h"
#include "core/Messages.h"
#include "platform/Error.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orva;

// Lets StoreNameProblem values sit in QTest data columns.
Q_DECLARE_METATYPE(orva::StoreNameProblem)

namespace {

// Lists every entry, hidden and system ones included, sorted by name, so stray lock or temporary
// files show up.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The message of the error `write` raises, or nothing when it raises none.
template <typename Write> std::optional<QString> raised(Write write)
{
    // Only Error is caught; any other exception passes to the test framework.
    try {
        write();
    } catch (const Error& error) {
        return error.message();
    }
    return std::nullopt;
}

} // namespace

class TestDescriptionStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_missingStore_isEmptyAndCreatesNothing();
    void write_firstEntry_createsStoreWithSection();
    void write_nameInOtherCase_replacesThatEntry();
    void write_valueReadsBackByRule_data();
    void write_valueReadsBackByRule();
    void write_nameThatCannotBeKept_isRefusedAndChangesNothing_data();
    void write_nameThatCannotBeKept_isRefusedAndChangesNothing();
    void write_windowsStore_keepsOtherLinesByteForByte();
    void write_keepsPermissionBitsAndLeavesNoTemporaryFile();
    void write_unusableStore_raisesAndKeepsStore_data();
    void write_unusableStore_raisesAndKeepsStore();
    void write_unwritableFolder_raises();
    void write_lockHeldElsewhere_waitsThenSaysSo();
    void write_withFirstStep_runsItBetweenFlushAndPlacing_data();
    void write_withFirstStep_runsItBetweenFlushAndPlacing();
    void remove_dropsEntryAndIgnoresMissingOne();
    void rename_movesDescription_data();
    void rename_movesDescription();
    void rename_movesStoredTextNotAnEarlierCopy();
    void readAll_findsEveryEntryInAnyCase();
};

void TestDescriptionStore::read_missingStore_isEmptyAndCreatesNothing()
{
    TestFolder folder;
    const DescriptionStore store(folder.filePath(QStringLiteral("ORVAMGR.INI")));
    // A missing store reads as empty both for one name and in the whole snapshot, and reading
    // creates neither the store nor a lock file.
    QCOMPARE(store.read(QStringLiteral("a.dat")), QString());
    QCOMPARE(store.readAll().find(QStringLiteral("a.dat")), QString());
    QVERIFY(folderEntries(folder.path()).isEmpty());
}

void TestDescriptionStore::write_firstEntry_createsStoreWithSection()
{
    TestFolder folder;
    DescriptionStore store(folder.filePath(QStringLiteral("ORVAMGR.INI")));
    // The first write creates the section header and ends lines with CRLF; an empty description
    // still writes a name= line.
    store.write(QStringLiteral("Jan.dat"), QString());
    QCOMPARE(TestFolder::contents(store.path()), QByteArray("[Imported]\r\nJan.dat=\r\n"));
    store.write(QStringLiteral("Feb.dat"), QStringLiteral("February"));
    QCOMPARE(TestFolder::contents(store.path()),
             QByteArray("[Imported]\r\nJan.dat=\r\nFeb.dat=February\r\n"));
    // Lookup ignores letter case: feb.DAT finds Feb.dat.
    QCOMPARE(store.read(QStringLiteral("feb.DAT")), QStringLiteral("February"));
}

void TestDescriptionStore::write_nameInOtherCase_replacesThatEntry()
{
    TestFolder folder;
    const QString path =
        folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\nDATA.DAT=old\r\n");
    DescriptionStore store(path);
    // The DATA.DAT line is rewritten in place with its own spelling; the spelling Data.dat given
    // to write is not used.
    store.write(QStringLiteral("Data.dat"), QStringLiteral("new"));
    QCOMPARE(TestFolder::contents(path), QByteArray("[Imported]\r\nDATA.DAT=new\r\n"));
}

void TestDescriptionStore::write_valueReadsBackByRule_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "January figures"
                           << "January figures";
    // 3000 characters come back whole, so no length cap cuts the value.
    QTest::newRow("3000 characters whole") << QString(3000, u'd') << QString(3000, u'd');
    QTest::newRow("blanks dropped") << "  padded  "
                                    << "padded";
    QTest::newRow("quotes dropped") << "\"quoted\""
                                    << "quoted";
    // Each line break character becomes one blank, so "two\nlines\r\nhere" reads back as "two
    // lines  here", with two blanks where CRLF stood.
    QTest::newRow("line breaks become blanks") << "two\nlines\r\nhere"
                                               << "two lines  here";
    QTest::newRow("equals and brackets") << "a=b [c]"
                                         << "a=b [c]";
    QTest::newRow("unicode") << QStringLiteral("Grüße €") << QStringLiteral("Grüße €");
}

void TestDescriptionStore::write_valueReadsBackByRule()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    TestFolder folder;
    DescriptionStore store(folder.filePath(QStringLiteral("ORVAMGR.INI")));
    store.write(QStringLiteral("a.dat"), written);
    // A second entry after the first shows that the value did not spill into extra lines.
    store.write(QStringLiteral("b.dat"), QStringLiteral("after"));
    QCOMPARE(store.read(QStringLiteral("a.dat")), read);
    QCOMPARE(store.read(QStringLiteral("b.dat")), QStringLiteral("after"));
    // The section line plus two entries give 3 line feeds; had the two line breaks in the
    // line-break row survived, there would be 5.
    QCOMPARE(TestFolder::contents(store.path()).count('\n'), 3);
}

void TestDescriptionStore::write_nameThatCannotBeKept_isRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    // Each row pairs a name with the problem storeNameProblem must report for it.
    QTest::addColumn<StoreNameProblem>("problem");
    QTest::newRow("line break") << "a\nb.dat" << StoreNameProblem::Other;
    QTest::newRow("carriage return") << "a\rb.dat" << StoreNameProblem::Other;
    QTest::newRow("reads as a section") << "[Other]x.dat" << StoreNameProblem::ReadsAsSection;
    QTest::newRow("reads as a section after blanks") << " [x" << StoreNameProblem::ReadsAsSection;
    QTest::newRow("starts with a byte-order mark, which reading drops")
        << QStringLiteral("\uFEFFa") << StoreNameProblem::Other;
    QTest::newRow("equals sign") << "a=b.dat" << StoreNameProblem::HasEquals;
    QTest::newRow("bytes that are not UTF-8")
        << decodeFileName("\xff.dat") << StoreNameProblem::NotUtf8;
}

void TestDescriptionStore::write_nameThatCannotBeKept_isRefusedAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(StoreNameProblem, problem);
    TestFolder folder;
    // LF-only line ends here, so any rewrite would show as changed bytes.
    const QByteArray before("[Imported]\na=1\n");
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"), before);
    DescriptionStore store(path);
    // storeNameProblem classifies the name, and write and rename both raise the matching
    // nameNotKept message.
    QCOMPARE(storeNameProblem(name), problem);
    QCOMPARE(raised([&] { store.write(name, QStringLiteral("x")); }),
             std::optional<QString>(messages::nameNotKept(name, problem)));
    QCOMPARE(raised([&] { store.rename(QStringLiteral("a"), name, QStringLiteral("x")); }),
             std::optional<QString>(messages::nameNotKept(name, problem)));
    // Neither refused call touched the file.
    QCOMPARE(TestFolder::contents(path), before);
}

void TestDescriptionStore::write_windowsStore_keepsOtherLinesByteForByte()
{
    TestFolder folder;
    // A store with a comment, another section, bytes that are not UTF-8 and a last line without a
    // line end; writes must change only the matched line and append after the rest.
    const QByteArray before("; written on Windows\r\n[Settings]\r\nX=1\r\n[Imported]\r\n"
                            "M\xfcller.dat=Gr\xfc\xdf\x65\r\nJan.dat=January\r\nOld.dat=gone");
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"), before);
    DescriptionStore store(path);
    QCOMPARE(store.read(QStringLiteral("müller.dat")), QStringLiteral("Grüße"));
    QCOMPARE(store.read(QStringLiteral("old.dat")), QStringLiteral("gone"));
    // jan.dat updates the Jan.dat line in place; Feb.dat is new, so the last line first gets its
    // CRLF and Feb.dat follows with its own.
    store.write(QStringLiteral("jan.dat"), QStringLiteral("Januar"));
    store.write(QStringLiteral("Feb.dat"), QStringLiteral("Februar"));
    QCOMPARE(TestFolder::contents(path),
             QByteArray("; written on Windows\r\n[Settings]\r\nX=1\r\n[Imported]\r\n"
                        "M\xfcller.dat=Gr\xfc\xdf\x65\r\nJan.dat=Januar\r\nOld.dat=gone\r\nFeb.dat="
                        "Februar\r\n"));
    // The untouched non-UTF-8 line still reads back the same after the rewrite.
    QCOMPARE(store.read(QStringLiteral("Müller.dat")), QStringLiteral("Grüße"));
}

void TestDescriptionStore::write_keepsPermissionBitsAndLeavesNoTemporaryFile()
{
    TestFolder folder;
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\n");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    DescriptionStore store(path);
    store.write(QStringLiteral("a"), QStringLiteral("1"));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // The rewritten store keeps the 0640 it had before the write.
    QCOMPARE(st.st_mode & 07777, 0640u);
    // The lock file may be opened by everyone who may write the store.
    QVERIFY(::stat(QFile::encodeName(folder.filePath(".ORVAMGR.INI.lock")).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, 0640u);
    // Only the store and its lock file remain.
    QCOMPARE(folderEntries(folder.path()),
             QStringList({QStringLiteral(".ORVAMGR.INI.lock"), QStringLiteral("ORVAMGR.INI")}));
}

void TestDescriptionStore::write_unusableStore_raisesAndKeepsStore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only store") << "readonly";
    QTest::newRow("store is a fifo") << "fifo";
    QTest::newRow("store is a folder") << "folder";
}

void TestDescriptionStore::write_unusableStore_raisesAndKeepsStore()
{
    QFETCH(QString, kind);
    TestFolder folder;
    const QString path = folder.filePath(QStringLiteral("ORVAMGR.INI"));
    const QByteArray before("[Imported]\r\na.dat=kept\r\n");
    if (kind == u"readonly") {
        folder.createFile(QStringLiteral("ORVAMGR.INI"), before);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    } else if (kind == u"fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else {
        folder.createDir(QStringLiteral("ORVAMGR.INI"));
    }
    DescriptionStore store(path);
    // All three kinds yield the same message, naming the store path.
    QCOMPARE(raised([&] { store.write(QStringLiteral("a.dat"), QStringLiteral("new")); }),
             std::optional<QString>(QStringLiteral("Unable to write to ") + path));
    // Only the read-only store can be read back; for it remove reports failure by returning false
    // rather than raising, and changes nothing.
    if (kind == u"readonly") {
        QCOMPARE(TestFolder::contents(path), before);
        QCOMPARE(store.read(QStringLiteral("a.dat")), QStringLiteral("kept"));
        QVERIFY(!store.remove(QStringLiteral("a.dat")));
        QCOMPARE(TestFolder::contents(path), before);
    }
}

void TestDescriptionStore::write_unwritableFolder_raises()
{
    // Folder permissions do not stop the superuser, so the write would succeed.
    if (runningAsRoot())
        QSKIP("the superuser may write into any folder");
    TestFolder folder;
    const QString sub = folder.createDir(QStringLiteral("program"));
    const QString path = sub + QStringLiteral("/ORVAMGR.INI");
    folder.createFile(QStringLiteral("program/ORVAMGR.INI"), "[Imported]\na=1\n");
    // Removes write permission from the store's folder while the store file itself is left as
    // created.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DescriptionStore store(path);
    const auto message = raised([&] { store.write(QStringLiteral("b"), QStringLiteral("2")); });
    // Restored before the checks, since a failing check returns early and the folder must stay
    // removable.
    QFile::setPermissions(sub,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(message, std::optional<QString>(QStringLiteral("Unable to write to ") + path));
    QCOMPARE(TestFolder::contents(path), QByteArray("[Imported]\na=1\n"));
}

void TestDescriptionStore::write_lockHeldElsewhere_waitsThenSaysSo()
{
    TestFolder folder;
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\n");
    // A separate descriptor takes an exclusive flock on the store's lock file, so the store's own
    // lock attempt conflicts with it.
    const int lockFd =
        ::open(QFile::encodeName(folder.filePath(QStringLiteral(".ORVAMGR.INI.lock"))).constData(),
               O_RDWR | O_CREAT, 0644);
    QVERIFY(lockFd >= 0);
    QVERIFY(::flock(lockFd, LOCK_EX) == 0);
    DescriptionStore store(path);
    // With a 200 ms timeout, the 150 ms floor below leaves slack for the timer while proving the
    // store waited instead of failing at once.
    store.setLockTimeout(std::chrono::milliseconds(200));
    QElapsedTimer timer;
    timer.start();
    const auto message = raised([&] { store.write(QStringLiteral("a"), QStringLiteral("1")); });
    QVERIFY(timer.elapsed() >= 150);
    QVERIFY(message.has_value());
    QVERIFY(message->contains(QStringLiteral("another program")));
    QCOMPARE(TestFolder::contents(path), QByteArray("[Imported]\n"));
    ::close(lockFd);
    // Closing the descriptor released the lock, so the same store object can now write.
    store.write(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(store.read(QStringLiteral("a")), QStringLiteral("1"));
}

void TestDescriptionStore::write_withFirstStep_runsItBetweenFlushAndPlacing_data()
{
    QTest::addColumn<bool>("storeWritable");
    QTest::addColumn<bool>("firstFails");
    // Rows cover success, a throwing first step, and a read-only store where the step still runs
    // before the write fails.
    QTest::newRow("both done") << true << false;
    QTest::newRow("first step fails") << true << true;
    QTest::newRow("store cannot be written") << false << false;
}

void TestDescriptionStore::write_withFirstStep_runsItBetweenFlushAndPlacing()
{
    QFETCH(bool, storeWritable);
    QFETCH(bool, firstFails);
    TestFolder folder;
    const QByteArray before("[Imported]\r\na.dat=old\r\n");
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"), before);
    if (!storeWritable)
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    DescriptionStore store(path);
    int firstRuns = 0;
    const auto message = raised([&] {
        // The third argument is a step run during the write; the store bytes must still be the old
        // ones while it runs.
        store.write(QStringLiteral("a.dat"), QStringLiteral("new"), [&] {
            ++firstRuns;
            // The store is as it was until the first step is done.
            QCOMPARE(TestFolder::contents(path), before);
            if (firstFails)
                throw Error(QStringLiteral("first step failed"));
        });
    });
    // The step runs exactly once in every row, even when the store turns out to be unwritable.
    QCOMPARE(firstRuns, 1);
    // A throwing step's message wins; otherwise only the read-only row raises, and a successful
    // run raises nothing.
    const QString expectedMessage = firstFails       ? QStringLiteral("first step failed")
                                    : !storeWritable ? QStringLiteral("Unable to write to ") + path
                                                     : QString();
    QCOMPARE(message.value_or(QString()), expectedMessage);
    // The new text is visible only when both the step and the write succeed.
    QCOMPARE(store.read(QStringLiteral("a.dat")),
             storeWritable && !firstFails ? QStringLiteral("new") : QStringLiteral("old"));
    // No temporary file with the .orva-tmp- marker is left in any row.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".orva-tmp-"),
             QStringList());
}

void TestDescriptionStore::remove_dropsEntryAndIgnoresMissingOne()
{
    TestFolder folder;
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\na=1\nb=2\n");
    DescriptionStore store(path);
    // remove matches A to a, drops that line and returns true; removing an absent name also
    // returns true and leaves the bytes alone.
    QVERIFY(store.remove(QStringLiteral("A")));
    QCOMPARE(TestFolder::contents(path), QByteArray("[Imported]\nb=2\n"));
    QVERIFY(store.remove(QStringLiteral("missing")));
    QCOMPARE(TestFolder::contents(path), QByteArray("[Imported]\nb=2\n"));
}

void TestDescriptionStore::rename_movesDescription_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::newRow("other name") << "jan.dat"
                                << "january.dat";
    QTest::newRow("letter case only") << "jan.dat"
                                      << "JAN.dat";
}

void TestDescriptionStore::rename_movesDescription()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    TestFolder folder;
    const QString path =
        folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\njan.dat=January\nx=y\n");
    DescriptionStore store(path);
    // rename keeps the entry's position and value and writes the new spelling, even when only the
    // letter case changes.
    store.rename(oldName, newName, QStringLiteral("January"));
    QCOMPARE(store.read(newName), QStringLiteral("January"));
    QCOMPARE(TestFolder::contents(path),
             QByteArray("[Imported]\n") + newName.toUtf8() + "=January\nx=y\n");
}

void TestDescriptionStore::rename_movesStoredTextNotAnEarlierCopy()
{
    TestFolder folder;
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"),
                                           "[Imported]\njan.dat=  changed since it was listed \n");
    DescriptionStore store(path);
    // The stored value, blanks included, moves verbatim; the description passed in is ignored
    // while an entry exists.
    store.rename(QStringLiteral("jan.dat"), QStringLiteral("feb.dat"),
                 QStringLiteral("as listed before"));
    QCOMPARE(TestFolder::contents(path),
             QByteArray("[Imported]\nfeb.dat=  changed since it was listed \n"));
    // Without an entry to move, the given description is recorded.
    store.rename(QStringLiteral("mar.dat"), QStringLiteral("apr.dat"), QStringLiteral("given"));
    QCOMPARE(store.read(QStringLiteral("apr.dat")), QStringLiteral("given"));
}

void TestDescriptionStore::readAll_findsEveryEntryInAnyCase()
{
    TestFolder folder;
    // A.DAT and a.dat differ only in letter case; readAll keeps the first line, so the second is
    // shadowed.
    const QString path = folder.createFile(QStringLiteral("ORVAMGR.INI"),
                                           "[Imported]\nA.DAT=one\na.dat=shadowed\nb.dat=two\n");
    const DescriptionSnapshot all = DescriptionStore(path).readAll();
    QCOMPARE(all.find(QStringLiteral("a.dat")), QStringLiteral("one"));
    QCOMPARE(all.find(QStringLiteral("B.DAT")), QStringLiteral("two"));
    // A name with no entry gives a null QString.
    QCOMPARE(all.find(QStringLiteral("c.dat")), QString());
}

QTEST_GUILESS_MAIN(TestDescriptionStore)
#include "tst_descriptionstore.moc"
