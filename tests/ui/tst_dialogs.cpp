/*
 * Checks the description dialog and the about box in isolation, most cases creating each dialog
 * over a shown main window. The checks cover fixed sizes and control texts, which keys and buttons
 * end a dialog and with what result, the focus order, reuse of one dialog across showings, and
 * where each dialog opens. The about box reports errors through scripted message boxes, so a test
 * can check that none appeared. After each test, cleanup hides every top-level window so that none
 * affects the focus or placement of the next.
 */
#include "UiTestSupport.h"
#include "platform/VersionInfo.h"
#include "ui/About.h"
#include "ui/DescriptDlg.h"
#include "ui/ElidingLabel.h"
#include "ui/ExceptionReport.h"
#include "ui/FormStyle.h"
#include "ui/ObjectNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using orva::AboutBox;
using orva::DescDlg;

namespace {

namespace descNames = orva::objectNames::descriptionDialog;
namespace aboutNames = orva::objectNames::aboutBox;

// A stand-in for the main window the dialogs belong to.
struct Owner {
    QWidget window;
    Owner()
    {
        // A fixed geometry gives the dialogs a known parent centre to open over.
        window.setGeometry(192, 107, 688, 453);
        window.show();
        // Made active before any dialog opens, so the activation and focus checks start from a
        // known active window.
        QApplication::setActiveWindow(&window);
    }
};

// The ways a dialog can be ended; the data rows expect the first two to accept and the other three
// to reject.
enum class Ending { EnterInDescription, OkButton, Escape, CancelButton, CloseBox };

} // namespace

// Registers Ending with the meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Ending)

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void descDlg_hasDesignedControls();
    void descDlg_endings_data();
    void descDlg_endings();
    void descDlg_nameNeverTakesFocus_tabCyclesTheRest();
    void descDlg_showsCallersTexts_afterCancelledShowing();
    void descDlg_firstOverMainWindowCentre_laterWhereItWasLast();

    void aboutBox_hasDesignedControls();
    void aboutBox_locationIsProgramFolder_data();
    void aboutBox_locationIsProgramFolder();
    void aboutBox_showsWorkspace_data();
    void aboutBox_showsWorkspace();
    void aboutBox_closesWithOkEnterOrCloseBox_notEscape();
};

void TestDialogs::initTestCase()
{
    quietOffscreenWarnings();
}

void TestDialogs::cleanup()
{
    // Hides every top-level widget left shown, so that none holds focus or activation in the next
    // test.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

void TestDialogs::descDlg_hasDesignedControls()
{
    Owner owner;
    DescDlg dialog(&owner.window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit ORVA file Description"));
    // A fixed size: the minimum equals the maximum, and the title bar has a close button but no
    // minimise or maximise button.
    QCOMPARE(dialog.size(), QSize(368, 112));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    // Where the controls lie and that their texts fit is checked with the window's layout.
    const struct {
        QLatin1StringView name;
        const char* text;
    } controls[] = {
        {descNames::nameEdit, ""},           {descNames::descriptionEdit, ""},
        {descNames::okButton, "OK"},         {descNames::cancelButton, "Cancel"},
        {descNames::nameLabel, "Filename "}, {descNames::descriptionLabel, "Description "},
    };
    // Each control is found by its object name and its text property compared; the line edits
    // start empty, and the labels keep their trailing space.
    for (const auto& control : controls) {
        const QWidget* widget = dialog.findChild<QWidget*>(control.name);
        QVERIFY2(widget, control.name.data());
        const QString text = widget->property("text").toString();
        QCOMPARE(text, QString::fromUtf8(control.text));
    }
    const auto* name = dialog.findChild<QLineEdit*>(descNames::nameEdit);
    QVERIFY(!name->isEnabled());
    // The disabled name field takes its background from the window colour of the menu palette.
    QCOMPARE(name->palette().color(QPalette::Disabled, QPalette::Base),
             QApplication::palette("QMenu").color(QPalette::Window));
    // OK is the default button, so Return pressed in the description accepts the dialog.
    QVERIFY(dialog.findChild<QPushButton*>(descNames::okButton)->isDefault());
    QVERIFY(!dialog.findChild<QPushButton*>(descNames::okButton)->icon().isNull());
    QVERIFY(!dialog.findChild<QPushButton*>(descNames::cancelButton)->icon().isNull());
}

void TestDialogs::descDlg_endings_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter in the description")
        << Ending::EnterInDescription << int(QDialog::Accepted);
    QTest::newRow("OK button") << Ending::OkButton << int(QDialog::Accepted);
    QTest::newRow("Escape") << Ending::Escape << int(QDialog::Rejected);
    QTest::newRow("Cancel button") << Ending::CancelButton << int(QDialog::Rejected);
    QTest::newRow("close box") << Ending::CloseBox << int(QDialog::Rejected);
}

void TestDialogs::descDlg_endings()
{
    QFETCH(Ending, ending);
    QFETCH(int, result);
    Owner owner;
    DescDlg dialog(&owner.window);
    dialog.setFile(QStringLiteral("a.dat"), QStringLiteral("old"));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* description = dialog.findChild<QLineEdit*>(descNames::descriptionEdit);
    // Focus starts in the description field, not in the disabled name field.
    QTRY_COMPARE(QApplication::focusWidget(), description);
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("new"));
    switch (ending) {
    case Ending::EnterInDescription:
        QTest::keyClick(description, Qt::Key_Return);
        break;
    case Ending::OkButton:
        dialog.findChild<QPushButton*>(descNames::okButton)->click();
        break;
    case Ending::Escape:
        QTest::keyClick(description, Qt::Key_Escape);
        break;
    case Ending::CancelButton:
        dialog.findChild<QPushButton*>(descNames::cancelButton)->click();
        break;
    case Ending::CloseBox:
        // close() follows the same path as the close box and must reject the dialog.
        dialog.close();
        break;
    }
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    // Compared for each ending, whether the dialog was accepted or rejected.
    QCOMPARE(dialog.description(), QStringLiteral("new")); // read by the caller only on OK
}

void TestDialogs::descDlg_nameNeverTakesFocus_tabCyclesTheRest()
{
    Owner owner;
    DescDlg dialog(&owner.window);
    dialog.setFile(QStringLiteral("a.dat"), QStringLiteral("old"));
    dialog.open();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_VERIFY(QApplication::focusWidget());
    // Starts from the control that has focus on opening and then presses Tab three times; the
    // expected list shows focus returning to the description after Cancel and never landing on the
    // name field.
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited += QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({descNames::descriptionEdit, descNames::okButton,
                                   descNames::cancelButton, descNames::descriptionEdit}));
    dialog.reject();
}

void TestDialogs::descDlg_showsCallersTexts_afterCancelledShowing()
{
    Owner owner;
    DescDlg dialog(&owner.window);
    dialog.setFile(QStringLiteral("a.dat"), QStringLiteral("first"));
    dialog.open();
    auto* description = dialog.findChild<QLineEdit*>(descNames::descriptionEdit);
    // Text typed during a showing that is then cancelled.
    description->setText(QStringLiteral("typed, then cancelled"));
    dialog.reject();

    dialog.setFile(QStringLiteral("b.dat"), QStringLiteral("second"));
    dialog.open();
    QCOMPARE(dialog.findChild<QLineEdit*>(descNames::nameEdit)->text(), QStringLiteral("b.dat"));
    // setFile must overwrite the leftover text, so the second showing shows only the caller's
    // texts.
    QCOMPARE(description->text(), QStringLiteral("second"));
    dialog.reject();
}

void TestDialogs::descDlg_firstOverMainWindowCentre_laterWhereItWasLast()
{
    Owner owner;
    QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
    DescDlg dialog(&owner.window);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The offset between the two centres; x and y together may differ by up to 8 pixels.
    const QPoint offCentre = dialog.geometry().center() - owner.window.geometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 8,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    // Moved as the user moves it: the window system reports the new place.
    dialog.move(40, 60);
    // move() sets WA_Moved; clearing it leaves the new position as a reported one rather than one
    // set in code.
    dialog.setAttribute(Qt::WA_Moved, false);
    const QPoint moved = dialog.pos();
    dialog.reject();
    // The owner is moved, so that opening centred on it again would give a place other than the
    // remembered one.
    owner.window.move(300, 250);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pos(), moved);
    dialog.reject();
}

void TestDialogs::aboutBox_hasDesignedControls()
{
    Owner owner;
    ScriptedMessageBoxes boxes;
    // The report shows errors through the scripted boxes, so any error raised while building the
    // about box would appear in boxes.
    const orva::ExceptionReport report(boxes);
    AboutBox about(QStringLiteral("/opt/orva/orvamgr"),
                   QStringLiteral("/home/u/.local/share/orvamgr"), report, &owner.window);
    QCOMPARE(about.windowTitle(), QStringLiteral("About ORVA File Manager"));
    QCOMPARE(about.size(), QSize(363, 233));
    QCOMPARE(about.minimumSize(), about.maximumSize());

    // Where the controls lie and that their texts fit is checked with the window's layout.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // A value follows its caption on its line.
    auto* version = about.findChild<QLabel*>(aboutNames::versionLabel);
    auto* number = about.findChild<QLabel*>(aboutNames::version);
    // The version number starts at or to the right of its caption's right edge, on the same line.
    QVERIFY(number->x() >= version->x() + version->width());
    QCOMPARE(number->y(), version->y());
    auto* title = about.findChild<QLabel*>(aboutNames::productName);
    QCOMPARE(title->text(), QStringLiteral("ORVA File Manager"));
    QVERIFY(title->font().italic());
    // The title's pixel size is 13 passed through the program's scaling.
    QCOMPARE(title->font().pixelSize(), orva::scaled(13));
    QCOMPARE(about.findChild<QLabel*>(aboutNames::productNameLabel)->text(),
             QStringLiteral("Product Name"));
    QCOMPARE(about.findChild<QLabel*>(aboutNames::copyright)->text(),
             QString::fromUtf8(orva::version::legalCopyright));
    QVERIFY(about.findChild<QPushButton*>(aboutNames::okButton)->isDefault());
    QVERIFY(boxes.boxes().empty());
}

void TestDialogs::aboutBox_locationIsProgramFolder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("location");
    // The location is the program path with its last part removed; for /orvamgr this leaves the
    // root, which keeps "/" rather than becoming empty.
    QTest::newRow("folder") << "/opt/orva/orvamgr"
                            << "/opt/orva";
    QTest::newRow("root keeps its separator") << "/orvamgr"
                                              << "/";
}

void TestDialogs::aboutBox_locationIsProgramFolder()
{
    QFETCH(QString, program);
    QFETCH(QString, location);
    ScriptedMessageBoxes boxes;
    const orva::ExceptionReport report(boxes);
    // No parent is given, because this check needs no window.
    AboutBox about(program, QStringLiteral("/srv/ws"), report, nullptr);
    QCOMPARE(about.findChild<QLabel*>(aboutNames::location)->text(), location);
}

void TestDialogs::aboutBox_showsWorkspace_data()
{
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<bool>("whole");
    QTest::newRow("too long for the panel")
        << "/home/u/" + QString(40, u'a') + "/" + QString(40, u'b') + "/ws" << false;
    QTest::newRow("whole") << "/home/u/aaa/bbb/ws" << true;
}

void TestDialogs::aboutBox_showsWorkspace()
{
    QFETCH(QString, workspace);
    QFETCH(bool, whole);
    ScriptedMessageBoxes boxes;
    const orva::ExceptionReport report(boxes);
    AboutBox about(QStringLiteral("/usr/bin/orvamgr"), workspace, report, nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const auto* caption = about.findChild<QLabel*>(aboutNames::workspaceLabel);
    const auto* shown = about.findChild<orva::ElidingLabel*>(aboutNames::workspace);
    const auto* locationCaption = about.findChild<QLabel*>(aboutNames::locationLabel);
    QCOMPARE(caption->text(), QStringLiteral("Workspace: "));
    // Above the location, the captions ending at one edge, the value after its caption.
    QVERIFY(caption->y() < locationCaption->y());
    QCOMPARE(caption->x() + caption->width(), locationCaption->x() + locationCaption->width());
    QVERIFY(shown->x() >= caption->x() + caption->width());
    // Whole, or shortened in the middle to fit the panel, keeping its start and its end.
    QCOMPARE(shown->text(), workspace);
    // text() keeps the full path, while shownText() is what fits; they are equal only for the row
    // that fits.
    QCOMPARE(shown->shownText() == workspace, whole);
    const QStringList ends = shown->shownText().split(QChar(0x2026)); // the ellipsis
    // The ellipsis splits a shortened text into exactly two pieces, the head and the tail.
    QCOMPARE(ends.size(), whole ? 1 : 2);
    // The head keeps at least /home/u/aaa and the tail at least b/ws; for the row that fits, the
    // one piece is the whole path.
    QVERIFY(workspace.startsWith(ends.front()) && ends.front().startsWith("/home/u/aaa"));
    QVERIFY(workspace.endsWith(ends.back()) && ends.back().endsWith("b/ws"));
    // The label's right edge stays inside the panel's width.
    QVERIFY(shown->geometry().right() < about.findChild<QWidget*>(aboutNames::panel)->width());
}

void TestDialogs::aboutBox_closesWithOkEnterOrCloseBox_notEscape()
{
    Owner owner;
    ScriptedMessageBoxes boxes;
    const orva::ExceptionReport report(boxes);
    AboutBox about(QStringLiteral("/opt/orva/orvamgr"),
                   QStringLiteral("/home/u/.local/share/orvamgr"), report, &owner.window);
    // Each way of closing the box; before each one, Escape is tried and must leave the box open.
    const std::function<void()> endings[] = {
        [&] { QTest::keyClick(&about, Qt::Key_Return); },
        [&] { about.findChild<QPushButton*>(aboutNames::okButton)->click(); },
        [&] { about.close(); },
    };
    // The screen centre is taken once, and each of the three openings must land on it.
    const QPoint screenCentre = about.screen()->availableGeometry().center();
    for (const auto& end : endings) {
        // The same box is opened again for each ending.
        about.open();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        // Centred on the screen each time (up to the window frame's width).
        QVERIFY((about.frameGeometry().center() - screenCentre).manhattanLength() <= 8);
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(about.isVisible());
        end();
        QTRY_VERIFY(!about.isVisible());
    }
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
