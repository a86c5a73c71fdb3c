// The main window's design: every control with its name, bounds, texts and settings.

#include "components/QuorinCopyFile.h"
#include "ui/BusySheet.h"
#include "ui/ElidingLabel.h"
#include "ui/FormStyle.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Main.h"
#include "ui/ObjectNames.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace orva {

namespace {

// The button shows only its picture, so the hint text also becomes its accessible name. Its icon
// keeps the picture's own pixel size, while the button's fixed 23 x 22 goes through scaled(). The
// same hint is also passed to m_hints by the caller.
QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QPixmap& picture,
                             const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // An auto-raised tool button draws flat until the pointer is over it.
    button->setAutoRaise(true);
    // Reached with Tab like any button, and pressed with Space.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFixedSize(scaled(23), scaled(22));
    button->setAccessibleName(hint);
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int width, int helpContext,
                    const QString& accessibleName)
{
    // The width is only a minimum. The layout that takes the edit may widen it, and the number
    // goes through scaled() first.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(scaled(width));
    edit->setAccessibleName(accessibleName);
    setHelpContext(edit, helpContext);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default, focus on the button does not make it the default button, so Enter in
    // another control does not press it.
    button->setAutoDefault(false);
    button->setMinimumHeight(scaled(25));
    return button;
}

// A control that is shown only while something runs keeps its place while hidden, so that
// nothing moves when it appears.
void keepPlaceWhenHidden(QWidget* control)
{
    // sizePolicy() returns a copy, so the changed policy must be set back on the control to take
    // effect.
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

// The Cancel button beside a long operation's bar: hidden until the operation runs, its place
// kept meanwhile.
QPushButton* makeCancelButton(QWidget* parent, const QString& name)
{
    QPushButton* button = makeButton(parent, name, QStringLiteral("Cancel"));
    // This minimum width of 75 is also used when the combine bar's width is worked out, so the bar
    // and Cancel fit in the designed row.
    button->setMinimumWidth(scaled(75));
    keepPlaceWhenHidden(button);
    button->hide();
    return button;
}

// A layout's margins and spacing at the present scale.
template <typename Layout>
Layout* scaledLayout(QWidget* parent, int left, int top, int right, int bottom, int spacing)
{
    // With a parent, the layout is installed on that widget. Nested rows and columns pass nullptr
    // and are then placed with addLayout.
    auto* layout = new Layout(parent);
    layout->setContentsMargins(scaled(left), scaled(top), scaled(right), scaled(bottom));
    layout->setSpacing(scaled(spacing));
    return layout;
}

} // namespace

// Builds every control once, and the order of the steps matters: the pages use the popup menus,
// and the tab chain uses controls from all three pages. m_hints is used while the pages are built,
// so it must be set before this runs.
void MainForm::buildWindow()
{
    setObjectName(objectNames::mainWindow);
    setWindowTitle(texts::mainWindowCaption());
    setFont(formFont());
    setHelpContext(this, 1);

    // The menus come first because the Gather and Combine pages hand their popup menus to their
    // lists. If the pages were built first, those lists would get nullptr.
    buildMenus();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(objectNames::pages);
    m_pages->tabBar()->setObjectName(objectNames::pageTabs);
    m_pages->setDocumentMode(false);
    m_pages->setAccessibleName(QStringLiteral("Steps"));
    setCentralWidget(m_pages);
    buildGatherPage();
    buildSelectPage();
    buildCombinePage();
    // Whatever page the tab widget would show after the three addTab calls, the window opens on
    // Step 1.
    m_pages->setCurrentWidget(m_gatherPage);
    // This runs only after all three pages exist. Every control in the chain must already be
    // created, or setTabOrder would receive nullptr.
    setTabOrders();

    // This happens after the pages are complete, so each page already holds all of its controls.
    for (QWidget* sheet : {m_gatherPage, m_selectPage, m_combinePage})
        BusySheet::keepControlCursors(sheet);

    // The copy-file component of Save As: a copy as is, without the source's date or attributes.
    m_saveAsCopier = new TQuorinCopyFile(this);
    m_saveAsCopier->setObjectName(objectNames::saveAsCopier);
    m_saveAsCopier->setCopyMode(TQuorinCopyFile::cmAsIs);
    m_saveAsCopier->setSameAttributes(false);

    // The page control fills a client area of 688 x 434 below the menu bar, at the present
    // scale; more where the window cannot be smaller.
    const QSize designed(scaled(688), scaled(434) + m_mainMenu->sizeHint().height());
    // The size starts at the design. It is cut down below only when the screen is too small for
    // it.
    QSize size = designed;
    // The starting top-left corner is in plain pixels, not scaled. It is kept wherever the screen
    // leaves room for the window there.
    QPoint place(192, 107);
    // On a screen too small for it, the window starts as large as the screen allows, all of it
    // on the screen (its frame taken as 40 pixels).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // This takes 40 pixels off the right and the bottom of the free area, for the frame.
        const QRect room = screen->availableGeometry().adjusted(0, 0, -40, -40);
        size = size.boundedTo(room.size());
        // The left edge is clamped between room.left() and the last x at which the window still
        // fits. For example, on a 800 x 600 free area, room.right() is 759. A 688-wide window
        // gives min(192, 759 - 688) = 71, so x becomes 71. On a 1024-wide area, 983 - 688 = 295
        // leaves x at 192.
        place.setX(std::max(room.left(), std::min(place.x(), room.right() - size.width())));
        place.setY(std::max(room.top(), std::min(place.y(), room.bottom() - size.height())));
    }
    // The size is never below what the layouts need. On a very small screen this wins over the
    // screen bound.
    resize(size.expandedTo(minimumSizeHint()));
    move(place);
}

QWidget* MainForm::makePage(const QString& name, const QString& caption, int helpContext)
{
    // The page has no parent here. addTab gives it to the tab widget, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(name);
    // A filled background lets the page paint its own background instead of showing what lies
    // behind it.
    page->setAutoFillBackground(true);
    setHelpContext(page, helpContext);
    m_pages->addTab(page, caption);
    return page;
}

QGroupBox* MainForm::makeGroupBox(QWidget* parent, const QString& name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

FileListView* MainForm::makeList(QGroupBox* box, const QString& name,
                                 const QList<FileListView::Column>& columns,
                                 FileListView::Selection selection,
                                 FileListView::Highlight highlight, int helpContext)
{
    // The list is created without a parent. Adding it to the group box's layout below reparents it
    // into the box.
    auto* list = new FileListView(m_collation, columns, selection, highlight);
    list->setObjectName(name);
    // Group box titles end in a space, for example "Previously Imported Files ". Trimming gives
    // the list the plain title as its accessible name.
    list->setAccessibleName(box->title().trimmed());
    setHelpContext(list, helpContext);
    // A list can shrink to a few rows and columns; it grows with its group box.
    list->setMinimumSize(scaled(120), scaled(80));
    // The box has one layout with only the list in it, set 2 from each edge, so the list fills the
    // box.
    auto* layout = scaledLayout<QVBoxLayout>(box, 2, 2, 2, 2, 0);
    layout->addWidget(list);
    return list;
}

void MainForm::buildGatherPage()
{
    m_gatherPage =
        makePage(objectNames::gatherPage, QStringLiteral("Step 1: Gather Data Files"), 1);

    m_importPanel = new QFrame(m_gatherPage);
    m_importPanel->setObjectName(objectNames::importPanel);
    m_importPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_importPanel->setLineWidth(1);
    // The designed width, or more where the texts need it; the full height of the page.
    m_importPanel->setMinimumWidth(scaled(225));
    // The panel's width is fixed, so all extra width of the page goes to the imported list.
    m_importPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setHelpContext(m_importPanel, 1);

    m_sourceFileBox =
        makeGroupBox(m_importPanel, objectNames::sourceFileBox, QStringLiteral("Source File "));
    m_sourceFileEdit = makeEdit(m_sourceFileBox, objectNames::sourceFileEdit, 120, 1,
                                QStringLiteral("Source File"));
    m_browseButton = makeSpeedButton(m_sourceFileBox, objectNames::browseButton,
                                     pictures::openFolder(), texts::browseHint());
    // The hint is registered here, beside the accessible name the speed button already has.
    m_hints->add(m_browseButton, texts::browseHint());
    // The edit takes the width that the browse button leaves.
    auto* sourceLayout = scaledLayout<QHBoxLayout>(m_sourceFileBox, 8, 4, 8, 6, 2);
    sourceLayout->addWidget(m_sourceFileEdit, 1);
    sourceLayout->addWidget(m_browseButton);

    m_importAsBox = makeGroupBox(m_importPanel, objectNames::importAsBox,
                                 QStringLiteral("Import File As . . . "));
    m_importNameLabel = new QLabel(QStringLiteral("Filename"), m_importAsBox);
    m_importNameLabel->setObjectName(objectNames::importNameLabel);
    m_importNameEdit =
        makeEdit(m_importAsBox, objectNames::importNameEdit, 129, 1, QStringLiteral("Filename"));
    m_importNameLabel->setBuddy(m_importNameEdit);
    m_importDescriptionLabel = new QLabel(QStringLiteral("Description"), m_importAsBox);
    m_importDescriptionLabel->setObjectName(objectNames::importDescriptionLabel);
    m_importDescriptionEdit = makeEdit(m_importAsBox, objectNames::importDescriptionEdit, 150, 1,
                                       QStringLiteral("Description"));
    m_importDescriptionLabel->setBuddy(m_importDescriptionEdit);
    auto* importAsLayout = scaledLayout<QGridLayout>(m_importAsBox, 8, 4, 8, 8, 2);
    importAsLayout->addWidget(m_importNameLabel, 0, 0);
    importAsLayout->addWidget(m_importNameEdit, 1, 0);
    // Column 1 is empty and stretches. The name edit keeps its width in column 0, while the
    // description edit spans both columns and grows with the box.
    importAsLayout->setColumnStretch(1, 1);
    // Empty row 2 has a minimum height, which sets the gap between the name and the description.
    importAsLayout->setRowMinimumHeight(2, scaled(14));
    importAsLayout->addWidget(m_importDescriptionLabel, 3, 0);
    importAsLayout->addWidget(m_importDescriptionEdit, 4, 0, 1, 2);

    m_importButton =
        makeButton(m_importPanel, objectNames::importButton, QStringLiteral("Import the file"));
    setHelpContext(m_importButton, 1);
    // Shown while an import or a Save As of an imported file runs for more than a second.
    m_importProgress = new QProgressBar(m_importPanel);
    m_importProgress->setObjectName(objectNames::importProgress);
    // The bar has no text and is only 13 high, which is what it was designed for.
    m_importProgress->setTextVisible(false);
    m_importProgress->setFixedHeight(scaled(13));
    m_importProgress->setAccessibleName(QStringLiteral("Progress of the import"));
    keepPlaceWhenHidden(m_importProgress);
    m_importProgress->hide();
    m_importCancelButton = makeCancelButton(m_importPanel, objectNames::importCancelButton);

    // The 23 spacing separates the two group boxes and the button row.
    auto* panelLayout = scaledLayout<QVBoxLayout>(m_importPanel, 8, 16, 8, 8, 23);
    panelLayout->addWidget(m_sourceFileBox);
    panelLayout->addWidget(m_importAsBox);
    auto* buttonRow = new QHBoxLayout;
    // The button row is set in 7 from the left and 1 from the right, the same as the progress row
    // below.
    buttonRow->setContentsMargins(scaled(7), 0, scaled(1), 0);
    buttonRow->addWidget(m_importButton);
    panelLayout->addLayout(buttonRow);
    // Below the button, while an import runs: its bar and, at the right, Cancel.
    auto* progressRow = new QVBoxLayout;
    progressRow->setContentsMargins(scaled(7), 0, scaled(1), 0);
    progressRow->setSpacing(scaled(7));
    progressRow->addWidget(m_importProgress);
    // The bar takes the row's width, and Cancel sits beneath it at the right.
    progressRow->addWidget(m_importCancelButton, 0, Qt::AlignRight);
    // The amount is the gap wanted, scaled(11), less the panel's own spacing of scaled(23), which
    // is -12 at scale 1. It offsets the spacing the layout puts between the button row and the
    // progress row.
    panelLayout->addSpacing(scaled(11) - panelLayout->spacing());
    panelLayout->addLayout(progressRow);
    // The stretch keeps the controls at the top of the panel as the page grows taller.
    panelLayout->addStretch(1);

    m_importedListBox = makeGroupBox(m_gatherPage, objectNames::importedListBox,
                                     QStringLiteral("Previously Imported Files "));
    m_importedList =
        makeList(m_importedListBox, objectNames::importedList,
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 120, FileListView::Content::Date},
                  {QStringLiteral("Size"), 70, FileListView::Content::Size},
                  {QStringLiteral("Description"), 150}},
                 FileListView::Selection::OneRow, FileListView::Highlight::CaptionOnly, 1);
    // The imported list shows the imported-list popup menu built in buildMenus.
    m_importedList->setPopupMenu(m_importedListMenu);

    // With stretch 1 and a fixed-width panel, the list box takes the rest of the page's width.
    auto* layout = scaledLayout<QHBoxLayout>(m_gatherPage, 0, 0, 0, 0, 0);
    layout->addWidget(m_importPanel);
    layout->addWidget(m_importedListBox, 1);
}

void MainForm::buildSelectPage()
{
    m_selectPage = makePage(objectNames::selectPage, QStringLiteral("Step 2: Select Files"), 2);

    m_availableListBox = makeGroupBox(m_selectPage, objectNames::availableListBox,
                                      QStringLiteral("Available Data Files "));
    m_availableList =
        makeList(m_availableListBox, objectNames::availableList,
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 80, FileListView::Content::Date},
                  {QStringLiteral("Size"), 70, FileListView::Content::Size},
                  {QStringLiteral("Description"), 100}},
                 FileListView::Selection::SeveralRows, FileListView::Highlight::WholeRow, 2);

    m_selectButton = makeSpeedButton(m_selectPage, objectNames::selectButton,
                                     pictures::arrowRight(), texts::selectHint());
    m_deselectButton = makeSpeedButton(m_selectPage, objectNames::deselectButton,
                                       pictures::arrowLeft(), texts::deselectHint());
    m_hints->add(m_selectButton, texts::selectHint());
    m_hints->add(m_deselectButton, texts::deselectHint());

    m_selectedListBox =
        makeGroupBox(m_selectPage, objectNames::selectedListBox, QStringLiteral("Selected Files "));
    m_selectedList =
        makeList(m_selectedListBox, objectNames::selectedList,
                 {{QStringLiteral("Filename"), 100}, {QStringLiteral("Description"), 150}},
                 FileListView::Selection::SeveralRows, FileListView::Highlight::WholeRow, 2);

    // The two lists share the width in the designed proportion; the buttons stand between them.
    auto* buttons = scaledLayout<QVBoxLayout>(nullptr, 15, 72, 9, 0, 10);
    // The buttons stack from 72 down, and the stretch keeps them near the top.
    buttons->addWidget(m_selectButton);
    buttons->addWidget(m_deselectButton);
    buttons->addStretch(1);
    auto* layout = scaledLayout<QHBoxLayout>(m_selectPage, 0, 0, 0, 0, 0);
    // The stretch factors 361 and 272 share extra width between the two lists in that proportion.
    // A page 633 pixels wider than needed gives 361 more to the available list and 272 to the
    // selected list.
    layout->addWidget(m_availableListBox, 361);
    layout->addLayout(buttons);
    layout->addWidget(m_selectedListBox, 272);
}

void MainForm::buildCombinePage()
{
    m_combinePage =
        makePage(objectNames::combinePage, QStringLiteral("Step 3: Combine Data Files"), 3);

    m_combinedListBox = makeGroupBox(m_combinePage, objectNames::combinedListBox,
                                     QStringLiteral("Combined files "));
    m_combinedList =
        makeList(m_combinedListBox, objectNames::combinedList,
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 100, FileListView::Content::Date},
                  {QStringLiteral("Size"), 100, FileListView::Content::Size}},
                 FileListView::Selection::OneRow, FileListView::Highlight::WholeRow, 3);
    m_combinedList->setPopupMenu(m_combinedListMenu);

    m_resultPathBox = makeGroupBox(m_combinePage, objectNames::resultPathBox,
                                   QStringLiteral("Path to Result File(s) "));
    setHelpContext(m_resultPathBox, 3);
    m_resultPathLabel = new ElidingLabel(m_resultPathBox);
    m_resultPathLabel->setObjectName(objectNames::resultPathLabel);
    // The label shows this text until the workspace step puts the Export folder there.
    m_resultPathLabel->setText(texts::noResultFolder());
    m_resultPathLabel->setAccessibleName(QStringLiteral("Path to Result File(s)"));
    m_changePathButton =
        makeButton(m_resultPathBox, objectNames::changePathButton, QStringLiteral("Change"));
    m_changePathButton->setMinimumWidth(scaled(75));
    // Change starts disabled.
    m_changePathButton->setEnabled(false);
    auto* pathLayout = scaledLayout<QHBoxLayout>(m_resultPathBox, 16, 2, 8, 6, 8);
    pathLayout->addWidget(m_resultPathLabel, 1);
    pathLayout->addWidget(m_changePathButton);

    m_resultFileBox =
        makeGroupBox(m_combinePage, objectNames::resultFileBox, QStringLiteral("Result File "));
    m_resultNameEdit = makeEdit(m_resultFileBox, objectNames::resultNameEdit, 121, 3,
                                QStringLiteral("Result File"));
    m_replaceCheck =
        new QCheckBox(QStringLiteral("Replace Existing File of same name"), m_resultFileBox);
    m_replaceCheck->setObjectName(objectNames::replaceCheck);
    setHelpContext(m_replaceCheck, 3);
    auto* resultLayout = scaledLayout<QHBoxLayout>(m_resultFileBox, 16, 4, 8, 8, 15);
    resultLayout->addWidget(m_resultNameEdit, 1);
    resultLayout->addWidget(m_replaceCheck);

    m_combineButton = makeButton(m_combinePage, objectNames::combineButton,
                                 QStringLiteral("Combine Selected Files"));
    setHelpContext(m_combineButton, 3);
    // The designed width, or more where the text needs it; it keeps it as the window grows.
    m_combineButton->setMinimumWidth(scaled(329));
    // A fixed policy keeps the button at its width, whatever width the column has.
    m_combineButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_combineProgress = new QProgressBar(m_combinePage);
    m_combineProgress->setObjectName(objectNames::combineProgress);
    // The range runs from 0 to 100 and starts empty.
    m_combineProgress->setRange(0, 100);
    m_combineProgress->setValue(0);
    m_combineProgress->setTextVisible(false);
    m_combineProgress->setAccessibleName(QStringLiteral("Progress of the combine"));
    // Shorter than designed, so that Cancel stands beside it.
    m_combineProgress->setFixedSize(scaled(313 - 75 - 8), scaled(13));
    keepPlaceWhenHidden(m_combineProgress);
    m_combineProgress->hide();
    // Shown while an operation of this page runs; it stops the operation.
    m_combineCancelButton = makeCancelButton(m_combinePage, objectNames::combineCancelButton);

    m_combineListBox = makeGroupBox(m_combinePage, objectNames::combineListBox,
                                    QStringLiteral("Selected Data Files to Combine"));
    m_combineList =
        makeList(m_combineListBox, objectNames::combineList,
                 {{QStringLiteral("Filename"), 100}, {QStringLiteral("Description"), 150}},
                 FileListView::Selection::OneRow, FileListView::Highlight::WholeRow, 3);

    // Right of the combine list, one column: the path, the result name, the button and its bar,
    // and the combined list, which takes the height that is left.
    auto* column = scaledLayout<QVBoxLayout>(nullptr, 24, 24, 15, 8, 0);
    column->addWidget(m_resultPathBox);
    column->addSpacing(scaled(31));
    column->addWidget(m_resultFileBox);
    column->addSpacing(scaled(31));
    // The stretch after the button keeps the fixed-width button at the left of its row.
    auto* buttonRow = scaledLayout<QHBoxLayout>(nullptr, 16, 0, 24, 0, 0);
    buttonRow->addWidget(m_combineButton);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addSpacing(scaled(9));
    // The progress row is set in 8 more than the button row from the left (24 against 16). Its
    // stretch keeps the bar and Cancel at the left.
    auto* progressRow = scaledLayout<QHBoxLayout>(nullptr, 24, 0, 32, 0, 0);
    progressRow->setSpacing(scaled(8));
    progressRow->addWidget(m_combineProgress);
    progressRow->addWidget(m_combineCancelButton);
    progressRow->addStretch(1);
    column->addLayout(progressRow);
    column->addSpacing(scaled(5));
    auto* combinedRow = scaledLayout<QHBoxLayout>(nullptr, 16, 0, 16, 0, 0);
    combinedRow->addWidget(m_combinedListBox);
    // Stretch 1 on this row makes the combined list take the column's height that the fixed items
    // leave.
    column->addLayout(combinedRow, 1);

    auto* layout = scaledLayout<QHBoxLayout>(m_combinePage, 0, 0, 0, 0, 0);
    // The factors 272 and 408 (680 - 272) give the combine list 40% of the extra width and the
    // right column 60%.
    layout->addWidget(m_combineListBox, 272);
    layout->addLayout(column, 680 - 272);
}

QAction* MainForm::addMenuEntry(QMenu* menu, const QString& name, const QString& caption)
{
    // addAction both creates the action and adds it to the menu. The object name is what tests and
    // screenshots look it up by.
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void MainForm::buildMenus()
{
    // menuBar() creates the window's menu bar on its first call and returns that bar afterwards.
    m_mainMenu = menuBar();
    m_mainMenu->setObjectName(objectNames::mainMenu);
    m_fileMenu = m_mainMenu->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(objectNames::fileMenu);
    m_exitAction = addMenuEntry(m_fileMenu, objectNames::exitAction, QStringLiteral("E&xit"));
    m_helpMenu = m_mainMenu->addMenu(QStringLiteral("&Help"));
    m_helpMenu->setObjectName(objectNames::helpMenu);
    m_helpContentsAction =
        addMenuEntry(m_helpMenu, objectNames::helpContentsAction, QStringLiteral("&Contents"));
    // The separator is an action of its own, so it gets a name like the entries do.
    m_helpMenuSeparator = m_helpMenu->addSeparator();
    m_helpMenuSeparator->setObjectName(objectNames::helpMenuSeparator);
    m_aboutAction = addMenuEntry(m_helpMenu, objectNames::aboutAction, QStringLiteral("&About"));

    // The popup menus give each entry the first letter of its caption as its access key.
    m_importedListMenu = new QMenu(this);
    m_importedListMenu->setObjectName(objectNames::importedListMenu);
    m_saveImportedAction = addMenuEntry(m_importedListMenu, objectNames::saveImportedAction,
                                        QStringLiteral("&Save As..."));
    m_deleteImportedAction = addMenuEntry(m_importedListMenu, objectNames::deleteImportedAction,
                                          QStringLiteral("&Delete"));
    m_renameImportedAction = addMenuEntry(m_importedListMenu, objectNames::renameImportedAction,
                                          QStringLiteral("&Rename"));
    m_editDescriptionAction = addMenuEntry(m_importedListMenu, objectNames::editDescriptionAction,
                                           QStringLiteral("&Edit Description"));
    m_viewImportedAction = addMenuEntry(m_importedListMenu, objectNames::viewImportedAction,
                                        QStringLiteral("&View Contents"));
    // View Contents starts disabled.
    m_viewImportedAction->setEnabled(false);
    m_importedMenuSeparator = m_importedListMenu->addSeparator();
    m_importedMenuSeparator->setObjectName(objectNames::importedMenuSeparator);
    m_cancelImportedAction = addMenuEntry(m_importedListMenu, objectNames::cancelImportedAction,
                                          QStringLiteral("&Cancel"));

    m_combinedListMenu = new QMenu(this);
    m_combinedListMenu->setObjectName(objectNames::combinedListMenu);
    m_saveCombinedAction = addMenuEntry(m_combinedListMenu, objectNames::saveCombinedAction,
                                        QStringLiteral("&Save As..."));
    m_deleteCombinedAction = addMenuEntry(m_combinedListMenu, objectNames::deleteCombinedAction,
                                          QStringLiteral("&Delete"));
    m_renameCombinedAction = addMenuEntry(m_combinedListMenu, objectNames::renameCombinedAction,
                                          QStringLiteral("&Rename"));
    m_viewCombinedAction = addMenuEntry(m_combinedListMenu, objectNames::viewCombinedAction,
                                        QStringLiteral("&View Contents"));
    // This starts disabled too, like View Contents in the imported-list menu.
    m_viewCombinedAction->setEnabled(false);
}

void MainForm::setTabOrders()
{
    // One chain through the pages; the controls of a hidden page are passed over.
    const QList<QWidget*> chain = {m_pages->tabBar(),    m_sourceFileEdit,        m_browseButton,
                                   m_importNameEdit,     m_importDescriptionEdit, m_importButton,
                                   m_importCancelButton, m_importedList,          m_availableList,
                                   m_selectButton,       m_deselectButton,        m_selectedList,
                                   m_combinedList,       m_resultNameEdit,        m_replaceCheck,
                                   m_combineButton,      m_combineCancelButton,   m_combineList};
    // Each control is linked to the next one, so Tab runs through the list in this order. It
    // starts at the tab bar, goes on from the source file edit to the browse button, and ends at
    // the combine list.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace orva
