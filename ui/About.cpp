#include "ui/About.h"

#include "platform/DateText.h"
#include "platform/PathRules.h"
#include "platform/VersionInfo.h"
#include "ui/ElidingLabel.h"
#include "ui/ExceptionReport.h"
#include "ui/FormStyle.h"
#include "ui/ObjectNames.h"
#include "ui/Pictures.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace orva {

namespace names = objectNames::aboutBox;

// Members initialise in their header declaration order, so m_panel must stay declared before the
// labels that take it as parent; Qt deletes every widget here with its parent dialog or panel.
AboutBox::AboutBox(const QString& programFilePath, const QString& workspaceFolder,
                   const ExceptionReport& report, QWidget* mainForm)
    : QDialog(mainForm, fixedDialogFlags())
    , m_programFilePath(programFilePath)
    , m_panel(new QFrame(this))
    , m_programIcon(new QLabel(m_panel))
    , m_productNameLabel(new QLabel(QStringLiteral("Product Name"), m_panel))
    , m_productName(new QLabel(QStringLiteral("ORVA File Manager"), m_panel))
    , m_copyright(new QLabel(QStringLiteral("Copyright (C) ORVA File Manager developers"), m_panel))
    , m_versionLabel(new QLabel(QStringLiteral("Version: "), m_panel))
    , m_version(new QLabel(QStringLiteral("1.01a"), m_panel))
    , m_buildDate(new QLabel(QStringLiteral("Build Date: 00/00/0000"), m_panel))
    , m_locationLabel(new QLabel(QStringLiteral("Location: "), m_panel))
    , m_location(new ElidingLabel(m_panel))
    , m_workspaceLabel(new QLabel(QStringLiteral("Workspace: "), m_panel))
    , m_workspace(new ElidingLabel(m_panel))
    , m_okButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(names::box);
    setWindowTitle(QStringLiteral("About"));
    setFont(formFont());

    m_panel->setObjectName(names::panel);
    // A lowered outer and a raised inner bevel.
    m_panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_panel->setLineWidth(1);

    m_programIcon->setObjectName(names::programIcon);
    m_programIcon->setPixmap(pictures::programIcon());
    m_programIcon->setScaledContents(true);
    m_programIcon->setFixedSize(scaled(65), scaled(57));

    // Copies the dialog font set above, so the product name keeps its family and only its pixel
    // size and italics change.
    QFont titleFont = font();
    titleFont.setPixelSize(scaled(13));
    titleFont.setItalic(true);
    m_productName->setFont(titleFont);

    m_productNameLabel->setObjectName(names::productNameLabel);
    m_productName->setObjectName(names::productName);
    m_copyright->setObjectName(names::copyright);
    m_copyright->setWordWrap(true);
    m_versionLabel->setObjectName(names::versionLabel);
    m_version->setObjectName(names::version);
    m_buildDate->setObjectName(names::buildDate);
    m_workspaceLabel->setObjectName(names::workspaceLabel);
    m_workspace->setObjectName(names::workspace);
    m_workspace->setText(workspaceFolder);
    m_locationLabel->setObjectName(names::locationLabel);
    m_location->setObjectName(names::location);

    // The picture at the top left; beside it the name, the copyright line, the version and the
    // date; below, the workspace and the program's folder after their captions, which end at
    // one edge. A path too long for the panel keeps its start and its end.
    auto* values = new QGridLayout;
    values->setHorizontalSpacing(scaled(8));
    values->setVerticalSpacing(scaled(2));
    values->addWidget(m_productNameLabel, 0, 0);
    values->addWidget(m_productName, 0, 1);
    values->addWidget(m_copyright, 1, 0, 1, 3);
    auto* version = new QHBoxLayout;
    version->setSpacing(0);
    version->addWidget(m_versionLabel);
    version->addWidget(m_version);
    version->addStretch(1);
    values->addLayout(version, 2, 0, 1, 3);
    values->addWidget(m_buildDate, 3, 0, 1, 3);
    // Column 2 holds no widget and takes the spare width, so the captions and values keep their
    // natural widths.
    values->setColumnStretch(2, 1);

    auto* paths = new QGridLayout;
    // Captions end in a space and are right-aligned in column 0, so they end at one edge and each
    // path starts right after its caption.
    paths->setHorizontalSpacing(0);
    paths->setVerticalSpacing(scaled(4));
    paths->addWidget(m_workspaceLabel, 0, 0, Qt::AlignRight);
    paths->addWidget(m_workspace, 0, 1);
    paths->addWidget(m_locationLabel, 1, 0, Qt::AlignRight);
    paths->addWidget(m_location, 1, 1);
    // The paths take the remaining width; their Ignored horizontal policy keeps a long path from
    // widening the dialog.
    paths->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(scaled(15));
    // AlignTop keeps the icon level with the product name when the grid is taller.
    top->addWidget(m_programIcon, 0, Qt::AlignTop);
    top->addLayout(values, 1);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(scaled(8), scaled(8), scaled(8), scaled(8));
    panelLayout->addLayout(top);
    panelLayout->addStretch(1);
    panelLayout->addLayout(paths);

    m_okButton->setObjectName(names::okButton);
    m_okButton->setMinimumSize(scaled(75), scaled(25));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(scaled(8), scaled(8), scaled(8), scaled(12));
    layout->setSpacing(scaled(11));
    layout->addWidget(m_panel, 1);
    layout->addWidget(m_okButton, 0, Qt::AlignHCenter);

    // The texts are filled before the size is fixed so that minimumSizeHint measures them, for
    // example a longer version string.
    report.run([this] { showProgramInformation(); });
    // The designed size, larger where the texts need it.
    setFixedSize(QSize(scaled(363), scaled(233)).expandedTo(minimumSizeHint()));
}

void AboutBox::showProgramInformation()
{
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(version::productName));
    m_version->setText(QString::fromUtf8(version::fileVersion));
    m_copyright->setText(QString::fromUtf8(version::legalCopyright));

    const QFileInfo programFile(m_programFilePath);
    // Only an existing file gives a date; otherwise the build date keeps its initial text. The
    // modification time reaches DateTextFormat as seconds since the epoch.
    if (programFile.exists()) {
        m_buildDate->setText(DateTextFormat().text(programFile.lastModified().toSecsSinceEpoch()));
    }
    m_location->setText(programFolder(m_programFilePath));
}

void AboutBox::setVisible(bool visible)
{
    // Only the change from hidden to shown moves the box. It centres on the parent's screen, or on
    // the primary screen when there is no parent; with no screen the position is left alone.
    if (visible && !isVisible()) {
        if (QScreen* screen =
                parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::setVisible(visible);
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    // The box has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // Accepting and returning keeps QDialog's handler from rejecting the dialog on Escape;
        // other keys, Enter among them, go on to it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orva
