// Files dropped on the Gather page from a desktop file manager: one is taken as the source
// file, several are imported each under its own name.

#include "WindowTest.h"
#include "core/Messages.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

using orva::Answer;

namespace {

// Reads the store from disk and splits it at CRLF or LF, skipping empty lines, so a trailing line
// break adds no empty entry: "[Imported]\r\njan.dat=January\r\n" gives {"[Imported]",
// "jan.dat=January"}.
QStringList storeLines(const TestFolder& workspace)
{
    const QByteArray store =
        TestFolder::contents(workspace.filePath(QStringLiteral("ORVAMGR.INI")));
    return QString::fromUtf8(store).split(QRegularExpression(QStringLiteral("\r?\n")),
                                          Qt::SkipEmptyParts);
}

// Wraps each path as a local-file URL in new mime data that the caller owns. Callers pass it as
// *urlsOf(...), and that temporary lives until the end of the full expression, which is long
// enough for drop() to finish. An empty list gives data with no URLs.
std::unique_ptr<QMimeData> urlsOf(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls += QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

class TestDrops : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void oneFile_fillsSourceFieldAsBrowseDoes();
    void severalFiles_importEachUnderItsName_askingForHeldNames_data();
    void severalFiles_importEachUnderItsName_askingForHeldNames();
    void otherThanLocalFiles_isRefused();

private:
    // Drags `data` over the Gather page and drops it there; false when the page refused it.
    [[nodiscard]] bool drop(const QMimeData& data);
};

// As in a real drag, the page must accept the enter event before the drop is sent. A refusal at
// enter returns false and no drop is delivered.
bool TestDrops::drop(const QMimeData& data)
{
    QWidget* page = control<QWidget>(names::gatherPage);
    // The page's centre, e.g. (200, 150) on a 400 by 300 page, so both events land on the page
    // itself.
    const QPointF where(page->width() / 2.0, page->height() / 2.0);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(page, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(page, &dropped);
    return dropped.isAccepted();
}

// The drop must clear the description typed before it, as the browse button does, and the name
// field takes the file's own name without its folder.
void TestDrops::oneFile_fillsSourceFieldAsBrowseDoes()
{
    const QString source = workspace().createFile(QStringLiteral("src/jan.dat"), "records");
    QVERIFY(startOn());
    typeInto(names::importDescriptionEdit, QStringLiteral("typed before"));

    QVERIFY(drop(*urlsOf({source})));
    QCOMPARE(control<QLineEdit>(names::sourceFileEdit)->text(), source);
    QCOMPARE(control<QLineEdit>(names::importNameEdit)->text(), QStringLiteral("jan.dat"));
    QCOMPARE(control<QLineEdit>(names::importDescriptionEdit)->text(), QString());
    // Nothing is imported until the user says so.
    QVERIFY(!QFileInfo::exists(workspace().filePath(QStringLiteral("Import/jan.dat"))));
    // The drop alone shows no box.
    QVERIFY(boxes().boxes().empty());

    typeInto(names::importDescriptionEdit, QStringLiteral("January"));
    clickButton(names::importButton);
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/jan.dat"))),
             QByteArray("records"));
    QCOMPARE(storeLines(workspace()), (QStringList{"[Imported]", "jan.dat=January"}));
}

// Each row gives the answers to queue, the held files that are asked about and the ones replaced.
// Each question uses one answer, so a "to all" answer ends the questions: in "Yes to all" only
// a.dat is asked about and b.dat is replaced unasked. c.dat is never held, so it is never asked
// about.
void TestDrops::severalFiles_importEachUnderItsName_askingForHeldNames_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("asked");    // the names asked about
    QTest::addColumn<QStringList>("replaced"); // of the held a.dat and b.dat
    QTest::addColumn<QString>("report");

    QTest::newRow("Yes, then No") << QList<Answer>{Answer::Yes, Answer::No}
                                  << QStringList{"a.dat", "b.dat"} << QStringList{"a.dat"}
                                  << "Imported: a.dat, c.dat.\nNot imported: b.dat.";
    QTest::newRow("Yes to all") << QList<Answer>{Answer::YesToAll} << QStringList{"a.dat"}
                                << QStringList{"a.dat", "b.dat"}
                                << "Imported: a.dat, b.dat, c.dat.";
    QTest::newRow("No to all") << QList<Answer>{Answer::NoToAll} << QStringList{"a.dat"}
                               << QStringList{} << "Imported: c.dat.\nNot imported: a.dat, b.dat.";
    QTest::newRow("No, then Yes to all")
        << QList<Answer>{Answer::No, Answer::YesToAll} << QStringList{"a.dat", "b.dat"}
        << QStringList{"b.dat"} << "Imported: b.dat, c.dat.\nNot imported: a.dat.";
}

void TestDrops::severalFiles_importEachUnderItsName_askingForHeldNames()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, replaced);
    QFETCH(QString, report);
    workspace().createFile(QStringLiteral("Import/a.dat"), "old a");
    workspace().createFile(QStringLiteral("Import/b.dat"), "old b");
    workspace().createFile(QStringLiteral("ORVAMGR.INI"),
                           "[Imported]\r\na.dat=Old A\r\nb.dat=Old B\r\n");
    QStringList sources;
    // Each source holds "new " and its name, e.g. "new a.dat", so a replaced file can be told
    // apart from the held "old a".
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        sources += workspace().createFile(QStringLiteral("src/") + QLatin1StringView(name),
                                          QByteArray("new ") + name);
    QVERIFY(startOn());
    // The questions appear during the drop, so the answers must be queued before it.
    for (const Answer answer : answers)
        boxes().queueAnswer(answer);

    QVERIFY(drop(*urlsOf(sources)));

    QStringList questions;
    for (const QString& name : asked)
        questions += orva::messages::importReplaceQuestion(name);
    // One question per asked name, in the order the files were dropped, with the report as the
    // last box.
    QCOMPARE(boxes().texts(), questions + QStringList{report});
    for (size_t i = 0; i < size_t(asked.size()); ++i)
        QCOMPARE(boxes().boxes().at(i).buttons,
                 (std::vector<Answer>{Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll}));
    // No answer is left over, which shows that a "to all" answer really ended the questions.
    QVERIFY(boxes().allAnswersUsed());

    // The Import folder and the store: each replaced file new and described with the empty
    // text, each kept file as it was; c.dat, held before by nobody, imported.
    QStringList expectedStore = {"[Imported]"};
    // A replaced file has "new a.dat" in the folder and "a.dat=" in the store. A kept file has
    // "old a" and "a.dat=Old A", both built from the name's first letter.
    for (const QString& name : {QStringLiteral("a.dat"), QStringLiteral("b.dat")}) {
        const bool isReplaced = replaced.contains(name);
        QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/") + name)),
                 isReplaced ? "new " + name.toUtf8() : "old " + name.first(1).toUtf8());
        expectedStore += name + u'=' + (isReplaced ? QString() : "Old " + name.first(1).toUpper());
    }
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/c.dat"))),
             QByteArray("new c.dat"));
    // c.dat enters the store with an empty description.
    expectedStore += QStringLiteral("c.dat=");
    QCOMPARE(storeLines(workspace()), expectedStore);
    QCOMPARE(list(names::importedList)->captions(), (QStringList{"a.dat", "b.dat", "c.dat"}));
}

void TestDrops::otherThanLocalFiles_isRefused()
{
    QVERIFY(startOn());
    // The helper gives owned mime data; its empty URL list is replaced by one web address, which
    // is not a local file.
    auto web = urlsOf({});
    web->setUrls({QUrl(QStringLiteral("https://example.org/a.dat"))});
    QVERIFY(!drop(*web));
    QMimeData text;
    text.setText(QStringLiteral("/some/path"));
    QVERIFY(!drop(text));
    // Neither refused drop fills the source field or shows a box.
    QCOMPARE(control<QLineEdit>(names::sourceFileEdit)->text(), QString());
    QVERIFY(boxes().boxes().empty());
}

QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
