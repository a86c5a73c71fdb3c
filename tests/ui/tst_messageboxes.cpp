/*
 * Tests for the message-box layer, where each box or file dialog is first described as a request
 * object. The scripted implementation records those requests and answers them from a queue, while
 * the widget implementation turns the same request into a real QMessageBox or QFileDialog. The
 * data-driven tests check the recorded caption, text, icon, buttons and Enter/Escape answers.
 * Other tests build real widgets, drive them with key presses, closes and clicks, and map the
 * result back to an Answer. The last tests cover the answer queue order, the start path that open
 * dialogs remember, and the exception guard that turns thrown errors into boxes.
 */
#include "UiTestSupport.h"
#include "core/UserError.h"
#include "platform/Error.h"
#include "ui/ExceptionReport.h"
#include "ui/WidgetMessageBoxes.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

using orva::Answer;
using orva::BoxRequest;
using orva::FileDialogRequest;
using orva::MessageBoxes;
using orva::WidgetMessageBoxes;

// These declarations let addColumn and QFETCH carry the two enum types as test data.
Q_DECLARE_METATYPE(BoxRequest::Icon)
Q_DECLARE_METATYPE(orva::MessageBoxes::Choices)

namespace {

using Show = std::function<void(MessageBoxes&)>;

// The data table stores buttons as a QList<int>, so the recorded Answer vector is turned into ints
// to be compared directly.
QList<int> answers(const std::vector<Answer>& buttons)
{
    QList<int> result;
    for (const Answer answer : buttons)
        result += static_cast<int>(answer);
    return result;
}

// box.buttons() need not follow the on-screen layout, so the buttons are sorted by x to check the
// order the user sees.
QStringList buttonTextsLeftToRight(const QMessageBox& box)
{
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QAbstractButton* button : buttons)
        texts += button->text();
    return texts;
}

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void boxes_haveCaptionIconButtonsEnterAndEscape_data();
    void boxes_haveCaptionIconButtonsEnterAndEscape();
    void exceptionReport_appendsPeriodAfterLastCharacterAboveIt_data();
    void exceptionReport_appendsPeriodAfterLastCharacterAboveIt();
    void shownBox_buttonsInOrder_keysAnswer_data();
    void shownBox_buttonsInOrder_keysAnswer();
    void realBox_isCentredOnScreen_andAnswered();
    void fileDialogs_haveTheirSettings();
    void openDialog_startsFromLastChosenPath();
    void scriptedBoxes_answerInOrder_unscriptedAsEscape();
    void exceptionGuard_reportsErrorAndCarriesOn();
};

void TestMessageBoxes::initTestCase()
{
    quietOffscreenWarnings();
}

void TestMessageBoxes::boxes_haveCaptionIconButtonsEnterAndEscape_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<BoxRequest::Icon>("icon");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("escape");
    // Answers are kept as plain ints so the columns compare with QCOMPARE as numbers.
    const int ok = int(Answer::Ok), yes = int(Answer::Yes), no = int(Answer::No),
              cancel = int(Answer::Cancel), yesToAll = int(Answer::YesToAll),
              noToAll = int(Answer::NoToAll);

    // An error box takes the fixed caption "Error", and its single Ok button answers both Enter
    // and Escape.
    QTest::newRow("error box") << Show([](MessageBoxes& b) { b.error(QStringLiteral("Bad.")); })
                               << "Error"
                               << "Bad." << BoxRequest::Icon::Error << QList<int>{ok} << ok << ok;
    QTest::newRow("confirmation, Yes and No") << Show([](MessageBoxes& b) {
        b.confirm(QStringLiteral("Sure?"), MessageBoxes::Choices::YesNo);
    }) << "Confirm"
                                              << "Sure?" << BoxRequest::Icon::Question
                                              << QList<int>{yes, no} << yes << no;
    QTest::newRow("confirmation, Yes, No and Cancel")
        << Show([](MessageBoxes& b) {
               b.confirm(QStringLiteral("Sure?"), MessageBoxes::Choices::YesNoCancel);
           })
        << "Confirm"
        << "Sure?" << BoxRequest::Icon::Question << QList<int>{yes, no, cancel} << yes << cancel;
    // With no Cancel button here, Escape falls back to No.
    QTest::newRow("confirmation, Yes, No, Yes to all and No to all")
        << Show([](MessageBoxes& b) {
               b.confirm(QStringLiteral("Sure?"), MessageBoxes::Choices::YesNoToAll);
           })
        << "Confirm"
        << "Sure?" << BoxRequest::Icon::Question << QList<int>{yes, yesToAll, no, noToAll} << yes
        << no;
    // A plain message uses the caption given to the constructor and no icon.
    QTest::newRow("message box") << Show([](MessageBoxes& b) {
        b.message(QStringLiteral("Done!"));
    }) << "Orvamgr"
                                 << "Done!" << BoxRequest::Icon::None << QList<int>{ok} << ok << ok;
    // An exception report also uses that caption, shows the Stop icon and gains a final period.
    QTest::newRow("exception report")
        << Show([](MessageBoxes& b) { b.exceptionReport(QStringLiteral("File not found")); })
        << "Orvamgr"
        << "File not found." << BoxRequest::Icon::Stop << QList<int>{ok} << ok << ok;
}

void TestMessageBoxes::boxes_haveCaptionIconButtonsEnterAndEscape()
{
    QFETCH(Show, show);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(BoxRequest::Icon, icon);
    QFETCH(QList<int>, buttons);
    QFETCH(int, enter);
    QFETCH(int, escape);
    // The caption matches what the message and exception-report rows expect. The queued Yes only
    // gives the confirmation rows an answer to take, and the test never reads it.
    ScriptedMessageBoxes boxes(QStringLiteral("Orvamgr"));
    boxes.queueAnswer(Answer::Yes);
    show(boxes);
    // Every show call must record exactly one request.
    QCOMPARE(boxes.boxes().size(), size_t(1));
    const BoxRequest& box = boxes.boxes().front();
    QCOMPARE(box.caption, caption);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, icon);
    QCOMPARE(answers(box.buttons), buttons);
    QCOMPARE(int(box.enterAnswer), enter);
    QCOMPARE(int(box.escapeAnswer), escape);
}

void TestMessageBoxes::exceptionReport_appendsPeriodAfterLastCharacterAboveIt_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Text ending in a letter, digit or slash gets a period. Text ending in a period, exclamation
    // mark or closing parenthesis stays as it is, and empty text stays empty.
    QTest::newRow("letter") << "File access denied"
                            << "File access denied.";
    QTest::newRow("digit") << "I/O error 183"
                           << "I/O error 183.";
    QTest::newRow("period") << "Done."
                            << "Done.";
    QTest::newRow("exclamation mark") << "Failed!"
                                      << "Failed!";
    QTest::newRow("closing parenthesis") << "Failed (twice)"
                                         << "Failed (twice)";
    QTest::newRow("slash") << "Unable to write to /x/"
                           << "Unable to write to /x/.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMessageBoxes::exceptionReport_appendsPeriodAfterLastCharacterAboveIt()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The caption does not matter here, so the default constructor is enough.
    ScriptedMessageBoxes boxes;
    boxes.exceptionReport(message);
    QCOMPARE(boxes.texts(), QStringList{shown});
}

void TestMessageBoxes::shownBox_buttonsInOrder_keysAnswer_data()
{
    QTest::addColumn<MessageBoxes::Choices>("choices");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("escapeAnswer");
    QTest::newRow("Yes, No") << MessageBoxes::Choices::YesNo << QStringList{"&Yes", "&No"}
                             << int(Answer::No);
    QTest::newRow("Yes, No, Cancel") << MessageBoxes::Choices::YesNoCancel
                                     << QStringList{"&Yes", "&No", "Cancel"} << int(Answer::Cancel);
    QTest::newRow("Yes, Yes to all, No, No to all")
        << MessageBoxes::Choices::YesNoToAll
        << QStringList{"&Yes", "Yes to &all", "&No", "No to a&ll"} << int(Answer::No);
}

void TestMessageBoxes::shownBox_buttonsInOrder_keysAnswer()
{
    QFETCH(MessageBoxes::Choices, choices);
    QFETCH(QStringList, buttons);
    QFETCH(int, escapeAnswer);
    // confirmationBox only builds the request; every box below is a fresh widget made from it.
    const BoxRequest request =
        MessageBoxes::confirmationBox(QStringLiteral("Delete file a.dat, are you sure?"), choices);

    // The answer of a box shown and ended by `act`; -1 when it stayed open.
    auto answerTo = [&](const std::function<void(QMessageBox&)>& act) {
        // A new box per action keeps one action's result out of the next.
        const std::unique_ptr<QMessageBox> box = WidgetMessageBoxes::buildBox(request, nullptr);
        box->show();
        // A box that never appears or never closes yields -1, which fails the comparison.
        if (!QTest::qWaitForWindowExposed(box.get()))
            return -1;
        act(*box);
        if (!QTest::qWaitFor([&] { return !box->isVisible(); }, 2000))
            return -1;
        return int(WidgetMessageBoxes::answerOf(*box, request));
    };

    // This first box only checks the look: title, icon, button order and default button. It is
    // then closed without reading an answer.
    const std::unique_ptr<QMessageBox> box = WidgetMessageBoxes::buildBox(request, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(buttonTextsLeftToRight(*box), buttons);
    // Yes being the default button is why Return answers Yes below.
    QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Yes"));
    box->close();

    QCOMPARE(answerTo([](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }),
             int(Answer::Yes));
    // Both Escape and closing the window give the escape answer: No for Yes/No and the "to all"
    // set, Cancel for Yes/No/Cancel.
    QCOMPARE(answerTo([](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }), escapeAnswer);
    QCOMPARE(answerTo([](QMessageBox& b) { b.close(); }), escapeAnswer);
    // Clicking the button whose text is "&No" answers No in every row.
    QCOMPARE(answerTo([](QMessageBox& b) {
                 for (QAbstractButton* button : b.buttons()) {
                     if (button->text() == u"&No")
                         button->click();
                 }
             }),
             int(Answer::No));
    // Each "to all" button answers for itself.
    for (const auto& [text, answer] :
         {std::pair{u"Yes to &all", Answer::YesToAll}, std::pair{u"No to a&ll", Answer::NoToAll}}) {
        // Rows without "to all" buttons skip this check.
        if (!buttons.contains(QString::fromUtf16(text)))
            continue;
        // The init-capture copies the binding, because structured bindings cannot be captured
        // directly in C++17.
        QCOMPARE(answerTo([text = text](QMessageBox& b) {
                     for (QAbstractButton* button : b.buttons()) {
                         if (button->text() == QString::fromUtf16(text))
                             button->click();
                     }
                 }),
                 int(answer));
    }
}

void TestMessageBoxes::realBox_isCentredOnScreen_andAnswered()
{
    // The shown box is modal, so the callback is set up before confirm. It records the centre and
    // title, then presses Escape to end the box.
    WidgetMessageBoxes boxes(QStringLiteral("Orvamgr"));
    QPoint centre;
    QString title;
    const auto answerer = whenModalShown([&](QWidget* box) {
        centre = box->frameGeometry().center();
        title = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const Answer answer = boxes.confirm(QStringLiteral("File already exists! Replace?"),
                                        MessageBoxes::Choices::YesNo);
    // Escape on a Yes/No box answers No, as in the table above.
    QCOMPARE(answer, Answer::No);
    QCOMPARE(title, QStringLiteral("Confirm"));
    // A tolerance of 8 in Manhattan length allows, for example, 4 px off in x plus 4 in y. The
    // failure message shows the measured centre.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Up to the width of the window frame, which is known only once the box shows.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 8,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

void TestMessageBoxes::fileDialogs_haveTheirSettings()
{
    ScriptedMessageBoxes boxes;
    // Two cancels are queued, so both choose calls return nothing but still record their dialog
    // requests.
    boxes.queueFile(std::nullopt);
    boxes.queueFile(std::nullopt);
    QVERIFY(!boxes.chooseFileToOpen());
    QVERIFY(!boxes.chooseFileToSave(QStringLiteral("RESULT.DAT")));
    QCOMPARE(boxes.dialogs().size(), size_t(2));

    // Real dialogs are built from the recorded requests without being shown.
    const std::unique_ptr<QFileDialog> open =
        WidgetMessageBoxes::buildDialog(boxes.dialogs()[0], nullptr);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(open->fileMode(), QFileDialog::ExistingFile);
    // The open dialog has no default suffix and only the "All Files" filter.
    QCOMPARE(open->defaultSuffix(), QString());
    QCOMPARE(open->nameFilters(), QStringList{QStringLiteral("All Files (*)")});
    QVERIFY(open->isSizeGripEnabled());

    const std::unique_ptr<QFileDialog> save =
        WidgetMessageBoxes::buildDialog(boxes.dialogs()[1], nullptr);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    // The save dialog appends TXT when the typed name has no suffix, lists the text filter first
    // and keeps overwrite confirmation on.
    QCOMPARE(save->defaultSuffix(), QStringLiteral("TXT"));
    QCOMPARE(save->nameFilters(), QStringList({QStringLiteral("ASCII Text-files (*.TXT)"),
                                               QStringLiteral("All Files (*)")}));
    QVERIFY(!save->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(save->isSizeGripEnabled());
    // The save start name becomes the selected file. QFileInfo drops whatever directory the dialog
    // puts in front of it.
    QCOMPARE(QFileInfo(save->selectedFiles().value(0)).fileName(), QStringLiteral("RESULT.DAT"));
}

void TestMessageBoxes::openDialog_startsFromLastChosenPath()
{
    ScriptedMessageBoxes boxes;
    // The queue holds one chosen path followed by two cancels.
    boxes.queueFile(QStringLiteral("/data/Jan.dat"));
    boxes.queueFile(std::nullopt);
    boxes.queueFile(std::nullopt);
    QCOMPARE(boxes.chooseFileToOpen(), std::optional<QString>(QStringLiteral("/data/Jan.dat")));
    QVERIFY(!boxes.chooseFileToOpen());
    QVERIFY(!boxes.chooseFileToOpen());
    const auto& dialogs = boxes.dialogs();
    // The first dialog has no start name. After a choice, later open dialogs start from the chosen
    // path.
    QCOMPARE(dialogs[0].startFileName, QString());
    QCOMPARE(dialogs[1].startFileName, QStringLiteral("/data/Jan.dat"));
    QCOMPARE(dialogs[2].startFileName, QStringLiteral("/data/Jan.dat")); // a cancel keeps it
}

void TestMessageBoxes::scriptedBoxes_answerInOrder_unscriptedAsEscape()
{
    ScriptedMessageBoxes boxes;
    // Answers are taken in queue order, one per confirmation.
    boxes.queueAnswer(Answer::No);
    boxes.queueAnswer(Answer::Yes);
    QCOMPARE(boxes.confirm(QStringLiteral("first"), MessageBoxes::Choices::YesNo), Answer::No);
    boxes.error(QStringLiteral("an error takes no answer"));
    QCOMPARE(boxes.confirm(QStringLiteral("second"), MessageBoxes::Choices::YesNo), Answer::Yes);
    // Both queued answers are now consumed and no box went without one.
    QVERIFY(boxes.allAnswersUsed());
    QVERIFY(boxes.unscripted().isEmpty());
    // With the queue empty, the third confirmation gets its escape answer, Cancel for
    // Yes/No/Cancel, and its text is listed as unscripted.
    QCOMPARE(boxes.confirm(QStringLiteral("third"), MessageBoxes::Choices::YesNoCancel),
             Answer::Cancel);
    QCOMPARE(boxes.unscripted(), QStringList{"third"});
}

void TestMessageBoxes::exceptionGuard_reportsErrorAndCarriesOn()
{
    ScriptedMessageBoxes boxes(QStringLiteral("Orvamgr"));
    // run returns false when the callable threw and true when it finished.
    const orva::ExceptionReport report(boxes);
    QVERIFY(!report.run([] { throw orva::Error(QStringLiteral("File not found")); }));
    QVERIFY(!report.run([] { throw std::runtime_error("out of memory"); }));
    QVERIFY(!report.run([] { throw orva::UserError(QStringLiteral("Sorry! Could not delete")); }));
    // report takes an exception_ptr directly and shows it like a caught Error.
    report.report(std::make_exception_ptr(orva::Error(QStringLiteral("Unable to write to x"))));
    bool ranOn = false;
    QVERIFY(report.run([&] { ranOn = true; }));
    QVERIFY(ranOn);

    // The errors of the file layer and the store go to the report; a refusal to the error box.
    const std::vector<BoxRequest>& shown = boxes.boxes();
    // The Error and std::runtime_error texts gain a period as exception reports do. The UserError
    // text stays unchanged because it goes to the error box instead.
    QCOMPARE(boxes.texts(), QStringList({"File not found.", "out of memory.",
                                         "Sorry! Could not delete", "Unable to write to x."}));
    // Indexes 0, 1 and 3 are the exception reports; index 2 is the UserError.
    for (const size_t i : {0, 1, 3}) {
        QCOMPARE(shown[i].caption, QStringLiteral("Orvamgr"));
        QCOMPARE(shown[i].icon, BoxRequest::Icon::Stop);
    }
    QCOMPARE(shown[2].caption, QStringLiteral("Error"));
    QCOMPARE(shown[2].icon, BoxRequest::Icon::Error);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
