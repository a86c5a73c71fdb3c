// The main window's design: every control with its name, bounds, texts and settings.

#include "components/QuorinCopyFile.h"
#include "ui/BusySheet.h"
#include "ui/EdgeLayout.h"
#include "ui/FormStyle.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Main.h"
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
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(texts::mainWindowCaption());
    setFont(formFont());
    setHelpContext(this, 1);

    buildMenus();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setObjectName(QStringLiteral("PageControl1TabBar"));
    PageControl1->setDocumentMode(false);
    setCentralWidget(PageControl1);
    buildGatherPage();
    buildSelectPage();
    buildExportPage();
    PageControl1->setCurrentWidget(tsGather);
    setTabOrders();

    for (QWidget* sheet : {tsGather, tsSelect, tsExport})
        BusySheet::keepControlCursors(sheet);

    // The copy-file component of Save As: a copy as is, without the source's date or attributes.
    CopyFile1 = new TQuorinCopyFile(this);
    CopyFile1->setObjectName(QStringLiteral("CopyFile1"));
    CopyFile1->setCopyMode(TQuorinCopyFile::cmAsIs);
    CopyFile1->setSameAttributes(false);

    // The page control fills a client area of 688 x 434 below the menu bar.
    resize(688, 434 + MainMenu1->sizeHint().height());
    move(192, 107);
}

QWidget* MainForm::makePage(const QString& name, const QString& caption, int helpContext)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    setHelpContext(page, helpContext);
    PageControl1->addTab(page, caption);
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
    tsGather = makePage(QStringLiteral("tsGather"), QStringLiteral("Step 1: Gather Data Files"), 1);

    Panel1 = new QFrame(tsGather);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    setHelpContext(Panel1, 1);

    GroupBox1 = makeGroupBox(Panel1, QStringLiteral("GroupBox1"), QStringLiteral("Source File "));
    GroupBox1->setGeometry(8, 16, 209, 49);
    eSourceFile = makeEdit(GroupBox1, QStringLiteral("eSourceFile"), {8, 16, 169, 21}, 1);
    SpeedButton1 = makeSpeedButton(GroupBox1, QStringLiteral("SpeedButton1"), {176, 16, 23, 22},
                                   pictures::openFolder());

    GroupBox2 =
        makeGroupBox(Panel1, QStringLiteral("GroupBox2"), QStringLiteral("Import File As . . . "));
    GroupBox2->setGeometry(8, 88, 209, 121);
    Label1 = new QLabel(QStringLiteral("Filename"), GroupBox2);
    placeLabel(Label1, QStringLiteral("Label1"), {13, 16});
    eNewName = makeEdit(GroupBox2, QStringLiteral("eNewName"), {8, 32, 129, 21}, 1);
    Label3 = new QLabel(QStringLiteral("Description"), GroupBox2);
    placeLabel(Label3, QStringLiteral("Label3"), {12, 72});
    eDescription = makeEdit(GroupBox2, QStringLiteral("eDescription"), {8, 88, 185, 21}, 1);

    btnGetFile = makeButton(Panel1, QStringLiteral("btnGetFile"), QStringLiteral("Import the file"),
                            {15, 232, 193, 25});
    setHelpContext(btnGetFile, 1);

    GroupBox9 = makeGroupBox(tsGather, QStringLiteral("GroupBox9"),
                             QStringLiteral("Previously Imported Files "));
    ListView1 = makeList(GroupBox9, QStringLiteral("ListView1"),
                         {{QStringLiteral("Filename"), 100},
                          {QStringLiteral("Date"), 120},
                          {QStringLiteral("Size"), 70},
                          {QStringLiteral("Description"), 150}},
                         FileListView::Selection::OneRow, FileListView::Highlight::CaptionOnly, 1);
    ListView1->setPopupMenu(PopupMenu2);

    auto* layout = new EdgeLayout(tsGather);
    layout->addWidget(Panel1, Edge::Left, 225);
    layout->addWidget(GroupBox9, Edge::Fill);
}

void MainForm::buildSelectPage()
{
    using Edge = EdgeLayout::Edge;
    tsSelect = makePage(QStringLiteral("tsSelect"), QStringLiteral("Step 2: Select Files"), 2);

    GroupBox3 = makeGroupBox(tsSelect, QStringLiteral("GroupBox3"),
                             QStringLiteral("Available Data Files "));
    ListView2 =
        makeList(GroupBox3, QStringLiteral("ListView2"),
                 {{QStringLiteral("Filename"), 100},
                  {QStringLiteral("Date"), 80},
                  {QStringLiteral("Size"), 70},
                  {QStringLiteral("Description"), 100}},
                 FileListView::Selection::SeveralRows, FileListView::Highlight::WholeRow, 2);

    SpeedButton2 = makeSpeedButton(tsSelect, QStringLiteral("SpeedButton2"), {376, 72, 23, 22},
                                   pictures::arrowRight());
    SpeedButton3 = makeSpeedButton(tsSelect, QStringLiteral("SpeedButton3"), {376, 104, 23, 22},
                                   pictures::arrowLeft());
    m_hints->add(SpeedButton2, texts::selectHint());
    m_hints->add(SpeedButton3, texts::deselectHint());

    GroupBox4 =
        makeGroupBox(tsSelect, QStringLiteral("GroupBox4"), QStringLiteral("Selected Files "));
    ListView3 =
        makeList(GroupBox4, QStringLiteral("ListView3"),
                 {{QStringLiteral("Filename"), 100}, {QStringLiteral("Description"), 150}},
                 FileListView::Selection::SeveralRows, FileListView::Highlight::WholeRow, 2);

    auto* layout = new EdgeLayout(tsSelect);
    layout->addWidget(GroupBox3, Edge::Left, 361);
    layout->addWidget(GroupBox4, Edge::Right, 272);
}

void MainForm::buildExportPage()
{
    using Edge = EdgeLayout::Edge;
    tsExport =
        makePage(QStringLiteral("tsExport"), QStringLiteral("Step 3: Combine Data Files"), 3);

    GroupBox5 =
        makeGroupBox(tsExport, QStringLiteral("GroupBox5"), QStringLiteral("Combined files "));
    GroupBox5->setGeometry(312, 256, 337, 153);
    ListView5 = makeList(GroupBox5, QStringLiteral("ListView5"),
                         {{QStringLiteral("Filename"), 100},
                          {QStringLiteral("Date"), 100},
                          {QStringLiteral("Size"), 100}},
                         FileListView::Selection::OneRow, FileListView::Highlight::WholeRow, 3);
    ListView5->setPopupMenu(PopupMenu1);

    GroupBox6 = makeGroupBox(tsExport, QStringLiteral("GroupBox6"),
                             QStringLiteral("Path to Result File(s) "));
    GroupBox6->setGeometry(296, 24, 369, 49);
    setHelpContext(GroupBox6, 3);
    Label2 = new QLabel(texts::noResultFolder(), GroupBox6);
    placeLabel(Label2, QStringLiteral("Label2"), {16, 24});
    btnGetPath = makeButton(GroupBox6, QStringLiteral("btnGetPath"), QStringLiteral("Change"),
                            {248, 16, 75, 25});
    btnGetPath->setEnabled(false);
    // A long path runs on behind the button, as a label lies behind the controls beside it.
    Label2->lower();

    GroupBox7 = makeGroupBox(tsExport, QStringLiteral("GroupBox7"), QStringLiteral("Result File "));
    GroupBox7->setGeometry(296, 104, 369, 57);
    eResultFile = makeEdit(GroupBox7, QStringLiteral("eResultFile"), {16, 24, 121, 21}, 3);
    cxReplace = new QCheckBox(QStringLiteral("Replace Existing File of same name"), GroupBox7);
    place(cxReplace, QStringLiteral("cxReplace"), {152, 24, 193, 17});
    // Wider where the platform's font needs more room for the text than the design gives it.
    cxReplace->resize(std::max(193, cxReplace->sizeHint().width()), 17);
    setHelpContext(cxReplace, 3);

    btnExport = makeButton(tsExport, QStringLiteral("btnExport"),
                           QStringLiteral("Combine Selected Files"), {312, 192, 329, 25});
    setHelpContext(btnExport, 3);

    pbExport = new QProgressBar(tsExport);
    place(pbExport, QStringLiteral("pbExport"), {320, 232, 313, 13});
    pbExport->setRange(0, 100);
    pbExport->setValue(0);
    pbExport->setTextVisible(false);
    pbExport->hide();

    GroupBox8 = makeGroupBox(tsExport, QStringLiteral("GroupBox8"),
                             QStringLiteral("Selected Data Files to Combine"));
    ListView4 = makeList(GroupBox8, QStringLiteral("ListView4"),
                         {{QStringLiteral("Filename"), 100}, {QStringLiteral("Description"), 150}},
                         FileListView::Selection::OneRow, FileListView::Highlight::WholeRow, 3);

    auto* layout = new EdgeLayout(tsExport);
    layout->addWidget(GroupBox8, Edge::Left, 272);
}

QAction* MainForm::addMenuEntry(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void MainForm::buildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit1 = addMenuEntry(File1, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Contents1 = addMenuEntry(Help1, QStringLiteral("Contents1"), QStringLiteral("&Contents"));
    N2 = Help1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    About1 = addMenuEntry(Help1, QStringLiteral("About1"), QStringLiteral("&About"));

    // The popup menus give each entry the first letter of its caption as its access key.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 =
        addMenuEntry(PopupMenu2, QStringLiteral("MenuItem1"), QStringLiteral("&Save As..."));
    MenuItem2 = addMenuEntry(PopupMenu2, QStringLiteral("MenuItem2"), QStringLiteral("&Delete"));
    Rename1 = addMenuEntry(PopupMenu2, QStringLiteral("Rename1"), QStringLiteral("&Rename"));
    EditDescription1 = addMenuEntry(PopupMenu2, QStringLiteral("EditDescription1"),
                                    QStringLiteral("&Edit Description"));
    MenuItem3 =
        addMenuEntry(PopupMenu2, QStringLiteral("MenuItem3"), QStringLiteral("&View Contents"));
    MenuItem3->setEnabled(false);
    N1 = PopupMenu2->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Cancel1 = addMenuEntry(PopupMenu2, QStringLiteral("Cancel1"), QStringLiteral("&Cancel"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SaveAs1 = addMenuEntry(PopupMenu1, QStringLiteral("SaveAs1"), QStringLiteral("&Save As..."));
    Delete1 = addMenuEntry(PopupMenu1, QStringLiteral("Delete1"), QStringLiteral("&Delete"));
    Rename2 = addMenuEntry(PopupMenu1, QStringLiteral("Rename2"), QStringLiteral("&Rename"));
    Viewer1 = addMenuEntry(PopupMenu1, QStringLiteral("Viewer1"), QStringLiteral("&View Contents"));
    Viewer1->setEnabled(false);
}

void MainForm::setTabOrders()
{
    // One chain through the pages; the controls of a hidden page are passed over.
    const QList<QWidget*> chain = {PageControl1->tabBar(),
                                   eSourceFile,
                                   eNewName,
                                   eDescription,
                                   btnGetFile,
                                   ListView1,
                                   ListView2,
                                   ListView3,
                                   ListView5,
                                   eResultFile,
                                   cxReplace,
                                   btnExport,
                                   ListView4};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace orva
