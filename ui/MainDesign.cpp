// The main window's design: every control with its name, bounds, texts and settings.

#include "components/QuorinCopyFile.h"
#include "ui/BusySheet.h"
#include "ui/EdgeLayout.h"
#include "ui/FormStyle.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Main.h"
#include "ui/ObjectNames.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace orva {

namespace {

// Where the list views sit inside their group boxes.
const QMargins listMargins(2, 2, 2, 2);

QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QRect& bounds,
                             const QPixmap& picture)
{
    auto* button = new QToolButton(parent);
    place(button, name, bounds);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QRect& bounds, int helpContext)
{
    auto* edit = new QLineEdit(parent);
    place(edit, name, bounds);
    setHelpContext(edit, helpContext);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& bounds)
{
    auto* button = new QPushButton(caption, parent);
    place(button, name, bounds);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void MainForm::buildWindow()
{
    setObjectName(objectNames::mainWindow);
    setWindowTitle(texts::mainWindowCaption());
    setFont(formFont());
    setHelpContext(this, 1);

    buildMenus();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(objectNames::pages);
    m_pages->tabBar()->setObjectName(objectNames::pageTabs);
    m_pages->setDocumentMode(false);
    setCentralWidget(m_pages);
    buildGatherPage();
    buildSelectPage();
    buildCombinePage();
    m_pages->setCurrentWidget(m_gatherPage);
    setTabOrders();

    for (QWidget* sheet : {m_gatherPage, m_selectPage, m_combinePage})
        BusySheet::keepControlCursors(sheet);

    // The copy-file component of Save As: a copy as is, without the source's date or attributes.
    m_saveAsCopier = new TQuorinCopyFile(this);
    m_saveAsCopier->setObjectName(objectNames::saveAsCopier);
    m_saveAsCopier->setCopyMode(TQuorinCopyFile::cmAsIs);
    m_saveAsCopier->setSameAttributes(false);

    // The page control fills a client area of 688 x 434 below the menu bar.
    resize(688, 434 + m_mainMenu->sizeHint().height());
    move(192, 107);
}

QWidget* MainForm::makePage(const QString& name, const QString& caption, int helpContext)
{
    auto* page = new QWidget;
    page->setObjectName(name);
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
    auto* list = new FileListView(m_collation, columns, selection, highlight);
    list->setObjectName(name);
    setHelpContext(list, helpContext);
    auto* layout = new EdgeLayout(box);
    layout->setContentsMargins(listMargins);
    layout->addWidget(list, EdgeLayout::Edge::Fill);
    return list;
}

void MainForm::buildGatherPage()
{
    using Edge = EdgeLayout::Edge;
    m_gatherPage =
        makePage(objectNames::gatherPage, QStringLiteral("Step 1: Gather Data Files"), 1);

    m_importPanel = new QFrame(m_gatherPage);
    m_importPanel->setObjectName(objectNames::importPanel);
    m_importPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_importPanel->setLineWidth(1);
    setHelpContext(m_importPanel, 1);

    m_sourceFileBox =
        makeGroupBox(m_importPanel, objectNames::sourceFileBox, QStringLiteral("Source File "));
    m_sourceFileBox->setGeometry(8, 16, 209, 49);
    m_sourceFileEdit = makeEdit(m_sourceFileBox, objectNames::sourceFileEdit, {8, 16, 169, 21}, 1);
    m_browseButton = makeSpeedButton(m_sourceFileBox, objectNames::browseButton, {176, 16, 23, 22},
                                     pictures::openFolder());

    m_importAsBox = makeGroupBox(m_importPanel, objectNames::importAsBox,
                                 QStringLiteral("Import File As . . . "));
    m_importAsBox->setGeometry(8, 88, 209, 121);
    m_importNameLabel = new QLabel(QStringLiteral("Filename"), m_importAsBox);
    placeLabel(m_importNameLabel, objectNames::importNameLabel, {13, 16});
    m_importNameEdit = makeEdit(m_importAsBox, objectNames::importNameEdit, {8, 32, 129, 21}, 1);
    m_importDescriptionLabel = new QLabel(QStringLiteral("Description"), m_importAsBox);
    placeLabel(m_importDescriptionLabel, objectNames::importDescriptionLabel, {12, 72});
    m_importDescriptionEdit =
        makeEdit(m_importAsBox, objectNames::importDescriptionEdit, {8, 88, 185, 21}, 1);

    m_importButton = makeButton(m_importPanel, objectNames::importButton,
                                QStringLiteral("Import the file"), {15, 232, 193, 25});
    setHelpContext(m_importButton, 1);
    // Shown while an import or a Save As of an imported file runs for more than a second.
    m_importProgress = new QProgressBar(m_importPanel);
    place(m_importProgress, objectNames::importProgress, {15, 268, 193, 13});
    m_importProgress->setTextVisible(false);
    m_importProgress->hide();
    m_importCancelButton = makeButton(m_importPanel, objectNames::importCancelButton,
                                      QStringLiteral("Cancel"), {133, 288, 75, 25});
    m_importCancelButton->hide();

    m_importedListBox = makeGroupBox(m_gatherPage, objectNames::importedListBox,
                                     QStringLiteral("Previously Imported Files "));
    m_importedList =
        makeList(m_importedListBox, objectNames::importedList,
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 120},
                  {QStringLiteral("Size"), 70},
                  {QStringLiteral("Description"), 150}},
                 FileListView::Selection::OneRow, FileListView::Highlight::CaptionOnly, 1);
    m_importedList->setPopupMenu(m_importedListMenu);

    auto* layout = new EdgeLayout(m_gatherPage);
    layout->addWidget(m_importPanel, Edge::Left, 225);
    layout->addWidget(m_importedListBox, Edge::Fill);
}

void MainForm::buildSelectPage()
{
    using Edge = EdgeLayout::Edge;
    m_selectPage = makePage(objectNames::selectPage, QStringLiteral("Step 2: Select Files"), 2);

    m_availableListBox = makeGroupBox(m_selectPage, objectNames::availableListBox,
                                      QStringLiteral("Available Data Files "));
    m_availableList =
        makeList(m_availableListBox, objectNames::availableList,
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 80},
                  {QStringLiteral("Size"), 70},
                  {QStringLiteral("Description"), 100}},
                 FileListView::Selection::SeveralRows, FileListView::Highlight::WholeRow, 2);

    m_selectButton = makeSpeedButton(m_selectPage, objectNames::selectButton, {376, 72, 23, 22},
                                     pictures::arrowRight());
    m_deselectButton = makeSpeedButton(m_selectPage, objectNames::deselectButton,
                                       {376, 104, 23, 22}, pictures::arrowLeft());
    m_hints->add(m_selectButton, texts::selectHint());
    m_hints->add(m_deselectButton, texts::deselectHint());

    m_selectedListBox =
        makeGroupBox(m_selectPage, objectNames::selectedListBox, QStringLiteral("Selected Files "));
    m_selectedList =
        makeList(m_selectedListBox, objectNames::selectedList,
                 {{QStringLiteral("Filename"), 100}, {QStringLiteral("Description"), 150}},
                 FileListView::Selection::SeveralRows, FileListView::Highlight::WholeRow, 2);

    auto* layout = new EdgeLayout(m_selectPage);
    layout->addWidget(m_availableListBox, Edge::Left, 361);
    layout->addWidget(m_selectedListBox, Edge::Right, 272);
}

void MainForm::buildCombinePage()
{
    using Edge = EdgeLayout::Edge;
    m_combinePage =
        makePage(objectNames::combinePage, QStringLiteral("Step 3: Combine Data Files"), 3);

    m_combinedListBox = makeGroupBox(m_combinePage, objectNames::combinedListBox,
                                     QStringLiteral("Combined files "));
    m_combinedListBox->setGeometry(312, 256, 337, 153);
    m_combinedList =
        makeList(m_combinedListBox, objectNames::combinedList,
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 100},
                  {QStringLiteral("Size"), 100}},
                 FileListView::Selection::OneRow, FileListView::Highlight::WholeRow, 3);
    m_combinedList->setPopupMenu(m_combinedListMenu);

    m_resultPathBox = makeGroupBox(m_combinePage, objectNames::resultPathBox,
                                   QStringLiteral("Path to Result File(s) "));
    m_resultPathBox->setGeometry(296, 24, 369, 49);
    setHelpContext(m_resultPathBox, 3);
    m_resultPathLabel = new QLabel(texts::noResultFolder(), m_resultPathBox);
    placeLabel(m_resultPathLabel, objectNames::resultPathLabel, {16, 24});
    m_changePathButton = makeButton(m_resultPathBox, objectNames::changePathButton,
                                    QStringLiteral("Change"), {248, 16, 75, 25});
    m_changePathButton->setEnabled(false);
    // A long path runs on behind the button, as a label lies behind the controls beside it.
    m_resultPathLabel->lower();

    m_resultFileBox =
        makeGroupBox(m_combinePage, objectNames::resultFileBox, QStringLiteral("Result File "));
    m_resultFileBox->setGeometry(296, 104, 369, 57);
    m_resultNameEdit = makeEdit(m_resultFileBox, objectNames::resultNameEdit, {16, 24, 121, 21}, 3);
    m_replaceCheck =
        new QCheckBox(QStringLiteral("Replace Existing File of same name"), m_resultFileBox);
    place(m_replaceCheck, objectNames::replaceCheck, {152, 24, 193, 17});
    // Wider where the platform's font needs more room for the text than the design gives it.
    m_replaceCheck->resize(std::max(193, m_replaceCheck->sizeHint().width()), 17);
    setHelpContext(m_replaceCheck, 3);

    m_combineButton = makeButton(m_combinePage, objectNames::combineButton,
                                 QStringLiteral("Combine Selected Files"), {312, 192, 329, 25});
    setHelpContext(m_combineButton, 3);

    m_combineProgress = new QProgressBar(m_combinePage);
    place(m_combineProgress, objectNames::combineProgress, {320, 232, 313, 13});
    m_combineProgress->setRange(0, 100);
    m_combineProgress->setValue(0);
    m_combineProgress->setTextVisible(false);
    m_combineProgress->hide();
    // Shown while an operation of this page runs; it stops the operation.
    m_combineCancelButton = makeButton(m_combinePage, objectNames::combineCancelButton,
                                       QStringLiteral("Cancel"), {566, 226, 75, 25});
    m_combineCancelButton->hide();

    m_combineListBox = makeGroupBox(m_combinePage, objectNames::combineListBox,
                                    QStringLiteral("Selected Data Files to Combine"));
    m_combineList =
        makeList(m_combineListBox, objectNames::combineList,
                 {{QStringLiteral("Filename"), 100}, {QStringLiteral("Description"), 150}},
                 FileListView::Selection::OneRow, FileListView::Highlight::WholeRow, 3);

    auto* layout = new EdgeLayout(m_combinePage);
    layout->addWidget(m_combineListBox, Edge::Left, 272);
}

QAction* MainForm::addMenuEntry(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void MainForm::buildMenus()
{
    m_mainMenu = menuBar();
    m_mainMenu->setObjectName(objectNames::mainMenu);
    m_fileMenu = m_mainMenu->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(objectNames::fileMenu);
    m_exitAction = addMenuEntry(m_fileMenu, objectNames::exitAction, QStringLiteral("E&xit"));
    m_helpMenu = m_mainMenu->addMenu(QStringLiteral("&Help"));
    m_helpMenu->setObjectName(objectNames::helpMenu);
    m_helpContentsAction =
        addMenuEntry(m_helpMenu, objectNames::helpContentsAction, QStringLiteral("&Contents"));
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
    m_viewCombinedAction->setEnabled(false);
}

void MainForm::setTabOrders()
{
    // One chain through the pages; the controls of a hidden page are passed over.
    const QList<QWidget*> chain = {
        m_pages->tabBar(), m_sourceFileEdit, m_importNameEdit, m_importDescriptionEdit,
        m_importButton,    m_importedList,   m_availableList,  m_selectedList,
        m_combinedList,    m_resultNameEdit, m_replaceCheck,   m_combineButton,
        m_combineList};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace orva
