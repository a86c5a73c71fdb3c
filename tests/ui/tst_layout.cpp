// The window as a user sees it with the platform's font, at the screen resolution the test runs
// at: every text readable whole, no control over another or outside its frame, and everything
// reachable at the smallest size the window allows.

#include "WindowTest.h"
#include "core/Listing.h"
#include "ui/About.h"
#include "ui/DescriptDlg.h"
#include "ui/ElidingLabel.h"
#include "ui/ExceptionReport.h"
#include "ui/WidgetMessageBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QToolTip>

using orva::FileListView;

namespace {

// A last-write time whose date text is as wide as date texts get: two-digit day, month, hour,
// minute and second.
const QDateTime wideDate(QDate(2088, 12, 28), QTime(20, 58, 58));

// The area of a container that its controls must keep inside: a group box's contents below its
// title and inside its frame, a frame's inside, else the whole widget.
QRect innerArea(const QWidget* container)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(container)) {
        // The group box's frame and title are asked of its style with an option filled as for
        // painting, so the area follows whatever style the test runs with.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxFrame, box);
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        // Inside the frame's line, below the title.
        QRect inner = frame.adjusted(1, 1, -1, -1);
        // title.bottom() + 1 is the first row below the title; std::max keeps the frame's top when
        // the title sits higher than it.
        inner.setTop(std::max(inner.top(), title.bottom() + 1));
        return inner;
    }
    if (const auto* frame = qobject_cast<const QFrame*>(container))
        return frame->contentsRect();
    return container->rect();
}

// The containers whose controls are looked at, below `root` (the window's pages, panels, group
// boxes and button rows); the insides of lists, edits and the page control are theirs alone.
bool isContainer(const QWidget* widget)
{
    // The last test matches the exact class, so only a bare QWidget counts, not its subclasses;
    // labels and scroll areas are frames too but are excluded, since a label holds text and a
    // scroll area its own parts.
    return qobject_cast<const QGroupBox*>(widget) ||
           qobject_cast<const QDialogButtonBox*>(widget) ||
           (qobject_cast<const QFrame*>(widget) && !qobject_cast<const QLabel*>(widget) &&
            !qobject_cast<const QAbstractScrollArea*>(widget)) ||
           widget->metaObject() == &QWidget::staticMetaObject;
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromUtf8(widget->metaObject()->className())
                                          : widget->objectName();
}

// Whether a control's text has the room it needs: its width against the text's advance with
// what the style puts beside it, its height against a line.
QString textFault(const QWidget* control)
{
    const QFontMetrics metrics = control->fontMetrics();
    const QStyle* style = control->style();
    int needed = 0;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // An ElidingLabel shortens its text to fit on purpose and is skipped, as is an empty
        // label.
        if (qobject_cast<const orva::ElidingLabel*>(control) || label->text().isEmpty())
            return {};
        text = label->text();
        if (label->wordWrap()) {
            // A wrapping label is judged only by height: the height it needs at its present width
            // against the height it has.
            if (label->heightForWidth(label->width()) > label->height())
                return QStringLiteral("the lines of \"%1\" do not fit").arg(text);
            return {};
        }
        // E.g. a text 90 pixels wide with margin 2 and no contents margins needs 94 pixels.
        needed = metrics.horizontalAdvance(text) + 2 * label->margin() +
                 label->contentsMargins().left() + label->contentsMargins().right();
    } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        text = box->text();
        needed = metrics.horizontalAdvance(text) +
                 style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
    } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // The '&' marking a shortcut letter is not drawn, so it is removed before measuring.
        text = QString(button->text()).remove(u'&');
        needed = metrics.horizontalAdvance(text) +
                 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) +
                 (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        text = box->title();
        needed = metrics.horizontalAdvance(text) + 8;
    } else {
        return {};
    }
    if (text.isEmpty())
        return {};
    // E.g. a control 80 pixels wide whose text needs 94 gives "\"...\" needs 94 pixels, has 80".
    if (needed > control->width())
        return QStringLiteral("\"%1\" needs %2 pixels, has %3")
            .arg(text)
            .arg(needed)
            .arg(control->width());
    // Only one line's height is asked for; wrapped text was handled above.
    if (metrics.height() > control->height())
        return QStringLiteral("\"%1\" is %2 pixels high, has %3")
            .arg(text)
            .arg(metrics.height())
            .arg(control->height());
    return {};
}

// Every fault of the layout below `container`: a visible control outside its container's
// inner area, two visible controls of one container over each other, a text without room, a
// control too small to be seen.
QStringList layoutFaults(const QWidget* container)
{
    QStringList faults;
    QList<const QWidget*> controls;
    // Only direct children are compared, as their geometries share the container's coordinates;
    // deeper controls are reached through the recursion below.
    for (const QObject* child : container->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control && !control->isWindow() && control->isVisibleTo(container))
            controls += control;
    }
    const QRect inner = innerArea(container);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* control = controls.at(i);
        const QString where = nameOf(container) + u'/' + nameOf(control) + u' ';
        const QRect bounds = control->geometry();
        // Under 4 pixels either way counts as too small to be seen.
        if (bounds.width() < 4 || bounds.height() < 4)
            faults += where + QStringLiteral("is too small to be seen");
        // contains() needs the whole rect inside, so a control cut by a single pixel is reported.
        if (!inner.contains(bounds))
            faults += where + QStringLiteral("lies outside (%1,%2 %3x%4) of its container")
                                  .arg(inner.x())
                                  .arg(inner.y())
                                  .arg(inner.width())
                                  .arg(inner.height());
        // Starting j after i compares each pair of siblings once.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (bounds.intersects(controls.at(j)->geometry()))
                faults += where + QStringLiteral("overlaps ") + nameOf(controls.at(j));
        }
        if (const QString fault = textFault(control); !fault.isEmpty())
            faults += where + fault;
        if (isContainer(control))
            faults += layoutFaults(control);
    }
    return faults;
}

} // namespace

class TestLayout : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void columns_showDateAndSizeWhole_data();
    void columns_showDateAndSizeWhole();
    void cell_textThatDoesNotFit_showsWholeInTooltip();

    void pages_nothingOverlapsOrIsCut_atDesignedAndSmallestSize_data();
    void pages_nothingOverlapsOrIsCut_atDesignedAndSmallestSize();
    void resizing_listsAndPathGrowWithTheWindow();
    void resultPath_long_elidedInTheMiddle_wholeInTooltip();
    void dialogs_nothingOverlapsOrIsCut();
    void messageBoxes_nothingOverlapsOrIsCut_data();
    void messageBoxes_nothingOverlapsOrIsCut();
};

void TestLayout::columns_showDateAndSizeWhole_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("dateColumn");
    QTest::addColumn<int>("sizeColumn");
    QTest::newRow("imported") << QString(names::gatherPage) << QString(names::importedList)
                              << "Import" << 1 << 2;
    QTest::newRow("available") << QString(names::selectPage) << QString(names::availableList)
                               << "Import" << 1 << 2;
    QTest::newRow("combined") << QString(names::combinePage) << QString(names::combinedList)
                              << "Export" << 1 << 2;
}

void TestLayout::columns_showDateAndSizeWhole()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, folder);
    QFETCH(int, dateColumn);
    QFETCH(int, sizeColumn);
    // A file of ten digits' size: a sparse file, so that nothing big is written.
    const QString path = workspace().createFile(folder + QStringLiteral("/big.dat"), "x");
    // 8,888,888,888 bytes has ten digits, and the size column must show them unbroken as
    // "8888888888"; resizing only sets the length, so almost nothing is written to disk.
    QVERIFY(QFile::resize(path, 8'888'888'888LL));
    TestFolder::setLastWrite(path, wideDate);
    QVERIFY(startOn(page));

    FileListView* view = this->list(list);
    QCOMPARE(view->rowCount(), 1);
    const QTreeWidgetItem* row = view->row(0);
    QCOMPARE(row->text(sizeColumn), QStringLiteral("8888888888"));
    const QFontMetrics metrics = view->fontMetrics();
    for (const int column : {dateColumn, sizeColumn}) {
        // The cell is the row's rect cut to the column's section; the text's advance must be
        // strictly narrower than the cell.
        const QRect cell = view->visualItemRect(row).intersected(
            QRect(view->header()->sectionViewportPosition(column), 0,
                  view->header()->sectionSize(column), view->viewport()->height()));
        QVERIFY2(metrics.horizontalAdvance(row->text(column)) < cell.width(),
                 qPrintable(row->text(column)));
        // The column shows the text as it is, not cut short.
        const QModelIndex index = view->model()->index(0, column);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = cell;
        // The delegate's size hint is the width the cell asks for; a section narrower than that
        // would show the text cut short.
        const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
        QVERIFY2(needed <= view->header()->sectionSize(column),
                 qPrintable(QStringLiteral("%1 needs %2, has %3")
                                .arg(row->text(column))
                                .arg(needed)
                                .arg(view->header()->sectionSize(column))));
    }
}

void TestLayout::cell_textThatDoesNotFit_showsWholeInTooltip()
{
    // 300 copies of a wide letter, far wider than any column.
    const QString description(300, u'w');
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    // The store file is written before start, so the description is read and shown in the list.
    workspace().createFile(QStringLiteral("ORVAMGR.INI"),
                           "[Imported]\na.dat=" + description.toUtf8() + "\n");
    QVERIFY(startOn());
    FileListView* view = list(names::importedList);
    QCOMPARE(view->row(0)->text(3), description);

    auto tooltipAt = [&](int column) {
        // A tooltip left from an earlier call is hidden and waited for, so it cannot be read as
        // the new one.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("(a tooltip stays)");
        const QRect cell = view->visualRect(view->model()->index(0, column));
        const QPoint where = cell.center();
        // A ToolTip help event sent to the viewport at the cell's center is what hovering there
        // delivers; the view decides whether to show one.
        QHelpEvent help(QEvent::ToolTip, where, view->viewport()->mapToGlobal(where));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tooltipAt(3), description);
    // A text that fits needs no tooltip.
    QCOMPARE(tooltipAt(0), QString());
}

void TestLayout::pages_nothingOverlapsOrIsCut_atDesignedAndSmallestSize_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("Gather") << QString(names::gatherPage);
    QTest::newRow("Select") << QString(names::selectPage);
    QTest::newRow("Combine") << QString(names::combinePage);
}

void TestLayout::pages_nothingOverlapsOrIsCut_atDesignedAndSmallestSize()
{
    QFETCH(QString, page);
    QVERIFY(startOn(page));
    // The progress bar has its place also while no combine runs.
    control<QProgressBar>(names::combineProgress)->show();
    QWidget* shown = control<QWidget>(page);
    // Lets the pending layout run, so the geometries read below are final.
    QApplication::processEvents();
    QStringList faults = layoutFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // As small as the window goes: every control still there, whole and apart.
    window().resize(1, 1);
    QApplication::processEvents();
    QVERIFY(window().width() > 1 && window().height() > 1);
    QVERIFY2(window().width() <= 800 && window().height() <= 600,
             qPrintable(QStringLiteral("%1x%2").arg(window().width()).arg(window().height())));
    faults = layoutFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Every named control shows some of itself.
    for (const QWidget* control : shown->findChildren<QWidget*>()) {
        if (!control->objectName().isEmpty() && control->isVisibleTo(shown) && !control->isWindow())
            QVERIFY2(!control->visibleRegion().isEmpty(), qPrintable(nameOf(control)));
    }
}

void TestLayout::resizing_listsAndPathGrowWithTheWindow()
{
    QVERIFY(startOn());
    // The lists and the result path must take up any new room, while the buttons keep their size.
    const QStringList growing = {names::importedList, names::availableList, names::selectedList,
                                 names::combineList,  names::combinedList,  names::resultPathLabel};
    const QStringList keeping = {names::importButton, names::selectButton, names::combineButton,
                                 names::changePathButton};
    auto sizes = [&](const QStringList& controls) {
        QList<QSize> result;
        // Every page is shown in turn before sizes are read, so each page has been laid out at the
        // current window size.
        for (const QLatin1StringView page :
             {names::gatherPage, names::selectPage, names::combinePage}) {
            showPage(page);
            QApplication::processEvents();
        }
        for (const QString& name : controls)
            result += control<QWidget>(name)->size();
        return result;
    };
    const QList<QSize> before = sizes(growing);
    const QList<QSize> keptBefore = sizes(keeping);
    // 200 pixels wider and 150 higher; every growing control must gain width, and all but the path
    // label height too.
    window().resize(window().size() + QSize(200, 150));
    const QList<QSize> after = sizes(growing);
    for (qsizetype i = 0; i < growing.size(); ++i) {
        QVERIFY2(after[i].width() > before[i].width(), qPrintable(growing[i]));
        if (growing[i] != names::resultPathLabel)
            QVERIFY2(after[i].height() > before[i].height(), qPrintable(growing[i]));
    }
    QCOMPARE(sizes(keeping), keptBefore);
}

void TestLayout::resultPath_long_elidedInTheMiddle_wholeInTooltip()
{
    // A workspace deep in folders: its Export folder's path is far longer than the label.
    QString deep = workspace().path();
    // Eight nested folders of about 28 characters each add well over 200 characters to the path.
    for (int i = 0; i < 8; ++i)
        deep += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
    QVERIFY(QDir().mkpath(deep));
    start(orva::Workspace::atFolder(deep));
    QVERIFY(showActive());
    showPage(names::combinePage);
    QApplication::processEvents();

    auto* label = control<orva::ElidingLabel>(names::resultPathLabel);
    const QString path = deep + QStringLiteral("/Export/");
    QCOMPARE(label->text(), path);
    QCOMPARE(window().resultPath(), path);
    // Split on the ellipsis character: exactly one must appear, so two parts, the head a non-empty
    // start of the path and the tail its end, still showing "Export/".
    const QStringList ends = label->shownText().split(QChar(0x2026));
    QCOMPARE(ends.size(), 2);
    QVERIFY(path.startsWith(ends.front()) && !ends.front().isEmpty());
    QVERIFY(path.endsWith(ends.back()) && ends.back().endsWith(QStringLiteral("Export/")));
    // The shortened text must fit the label's width.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->shownText()) <= label->width());
    // Never under the Change button.
    const QWidget* change = control<QWidget>(names::changePathButton);
    QVERIFY(!label->geometry().intersects(change->geometry()));

    const QPoint where = label->rect().center();
    QHelpEvent help(QEvent::ToolTip, where, label->mapToGlobal(where));
    QApplication::sendEvent(label, &help);
    // QTRY_VERIFY polls until the tooltip appears, since showing it can take event-loop passes.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), path);
}

void TestLayout::dialogs_nothingOverlapsOrIsCut()
{
    start();
    const orva::ExceptionReport report(boxes());
    // A long program path, so the About box has to fit long text.
    orva::AboutBox about(QStringLiteral("/opt/a-rather-long-folder-name/of/the/program/orvamgr"),
                         workspace().path(), report, &window());
    orva::DescDlg description(&window());
    // A 200-character description of wide letters, for the same reason in the description dialog.
    description.setFile(QStringLiteral("a.dat"), QString(200, u'w'));
    for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&description)}) {
        dialog->show();
        // Waiting until the dialog is exposed gives its layout time to settle before geometry is
        // read.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QStringList faults = layoutFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        dialog->hide();
    }
}

void TestLayout::messageBoxes_nothingOverlapsOrIsCut_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("error") << 0;
    QTest::newRow("confirmation") << 1;
    QTest::newRow("message") << 2;
}

void TestLayout::messageBoxes_nothingOverlapsOrIsCut()
{
    QFETCH(int, kind);
    const QString text = QStringLiteral("The file A-RATHER-LONG-NAME.DAT already exists. Replace "
                                        "existing file?");
    // Kind 0 builds an error box, 1 a confirmation with Yes, No and Cancel, and 2 a plain box with
    // no icon and only an Ok button.
    const orva::BoxRequest request =
        kind == 0 ? orva::MessageBoxes::errorBox(text)
        : kind == 1
            ? orva::MessageBoxes::confirmationBox(text, orva::MessageBoxes::Choices::YesNoCancel)
            : orva::BoxRequest{QStringLiteral("Orvamgr"),
                               text,
                               orva::BoxRequest::Icon::None,
                               {orva::Answer::Ok},
                               orva::Answer::Ok,
                               orva::Answer::Ok};
    // buildBox is given no parent, and the unique_ptr deletes the box when the test ends.
    const std::unique_ptr<QMessageBox> box = orva::WidgetMessageBoxes::buildBox(request, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QStringList faults = layoutFaults(box.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
