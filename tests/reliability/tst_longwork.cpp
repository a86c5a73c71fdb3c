// Long work stopped at every point where it looks for a stop request, and its progress.
#include "common/FolderState.h"
#include "common/WorkspaceFixture.h"
#include "components/QuorinCopyFile.h"
#include "core/Combine.h"
#include "core/DescriptionStore.h"
#include "core/Import.h"
#include "core/LongWork.h"
#include "platform/DataCopy.h"

#include <QTest>

using namespace orva;

namespace {

// The work under test: an import, a combine or a saved copy, with or without a file of the
// target's name already there.
struct Work {
    QString kind;
    bool targetHeld;
};

// A workspace with a source of several copy steps, two inputs (one ending in a fragment), and,
// when asked, a held target with its description.
struct LongWorkFixture : WorkspaceFixture {
    explicit LongWorkFixture(const Work& work)
        : m_work(work)
    {
        folder.createFile("source.dat", pattern(5300, 's'));
        folder.createFile("Import/a.dat", pattern(3 * 872 + 100, 'a'));
        folder.createFile("Import/b.dat", pattern(2 * 872, 'b'));
        if (work.targetHeld) {
            folder.createFile(work.kind == u"combine" ? "Export/R.DAT" : "Import/T.DAT", "old");
            DescriptionStore(workspace.storePath()).write("T.DAT", "old description");
        }
    }

    static QByteArray pattern(int size, char seed)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(seed + i * 7 + i / 251);
        return bytes;
    }

    // Runs the work; raises Cancelled when it stopped.
    void run(const WorkMonitor& monitor) const
    {
        if (m_work.kind == u"import") {
            Import(workspace).run(folder.filePath("source.dat"), "T.DAT", "new", monitor);
        } else if (m_work.kind == u"combine") {
            Combine(workspace, workspace.exportDir(), "R.DAT")
                .run({"a.dat", "b.dat"}, m_work.targetHeld, {}, monitor);
        } else {
            TQuorinCopyFile copy;
            copy.setSourceFile(workspace.importPath("a.dat"));
            copy.setDestinationFile(folder.filePath("saved.dat"));
            ProgressCounter progress(monitor, 3 * 872 + 100);
            if (!copy.DoCopy(progress.copyMonitor()) &&
                copy.LastError() == TQuorinCopyFile::Stopped)
                throw Cancelled();
            QCOMPARE(copy.LastError(), 0);
        }
    }

private:
    Work m_work;
};

// Copies move 1000 bytes a step for the time of a test, so that small files take many steps.
struct SmallSteps {
    SmallSteps() { setCopyStepForTests(1000); }
    ~SmallSteps() { setCopyStepForTests(0); }
};

} // namespace

Q_DECLARE_METATYPE(Work)

class TestLongWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stopAtEachPoint_leavesEverythingAsBefore_data();
    void stopAtEachPoint_leavesEverythingAsBefore();
};

void TestLongWork::stopAtEachPoint_leavesEverythingAsBefore_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<qint64>("written");
    QTest::newRow("import, new name") << Work{"import", false} << qint64(5300);
    QTest::newRow("import, replacing") << Work{"import", true} << qint64(5300);
    QTest::newRow("combine, new result") << Work{"combine", false} << qint64(5 * 872);
    QTest::newRow("combine, replacing") << Work{"combine", true} << qint64(5 * 872);
    QTest::newRow("saved copy") << Work{"save", false} << qint64(3 * 872 + 100);
}

void TestLongWork::stopAtEachPoint_leavesEverythingAsBefore()
{
    QFETCH(Work, work);
    QFETCH(qint64, written);
    const SmallSteps steps;

    // A run that is never stopped: how often it asks, and what it reports.
    int asked = 0;
    std::vector<std::pair<qint64, qint64>> reports;
    {
        const LongWorkFixture fixture(work);
        fixture.run({[&](qint64 done, qint64 total) { reports.emplace_back(done, total); },
                     [&] { return ++asked, false; }});
    }
    // Asked before every step of 1000 bytes, at each source's end and before the result takes
    // its name; the bytes reported rise to all that was written.
    QVERIFY2(asked >= written / 1000 + 2, qPrintable(QString::number(asked)));
    QVERIFY(!reports.empty());
    for (size_t i = 1; i < reports.size(); ++i)
        QVERIFY(reports[i].first != reports[i - 1].first);
    QCOMPARE(reports.back().first, written);
    QVERIFY(reports.front().first < written);

    // Stopped at the n-th question, for every n: nothing changed, nowhere.
    for (int stopAt = 1; stopAt <= asked; ++stopAt) {
        const LongWorkFixture fixture(work);
        const auto before = folderState(fixture.folder.path());
        int question = 0;
        bool cancelled = false;
        try {
            fixture.run({{}, [&] { return ++question >= stopAt; }});
        } catch (const Cancelled&) {
            cancelled = true;
        }
        QVERIFY2(cancelled, qPrintable(QStringLiteral("stop at %1").arg(stopAt)));
        QCOMPARE(question, stopAt); // it stopped at once
        QCOMPARE(folderState(fixture.folder.path()), before);
    }
}

QTEST_GUILESS_MAIN(TestLongWork)
#include "tst_longwork.moc"
