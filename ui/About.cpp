#include "ui/About.h"

#include "platform/DateText.h"
#include "platform/PathRules.h"
#include "platform/VersionInfo.h"
#include "ui/ExceptionReport.h"
#include "ui/FormStyle.h"
#include "ui/ObjectNames.h"
#include "ui/Pictures.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace orva {

namespace names = objectNames::aboutBox;

namespace {

void keepAfter(const QLabel* caption, QLabel* value, int gap = 0)
{
    const int end = caption->x() + caption->width() + gap;
    if (value->x() < end)
        value->move(end, value->y());
}

} // namespace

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
    , m_location(new QLabel(m_panel))
    , m_workspaceLabel(new QLabel(QStringLiteral("Workspace: "), m_panel))
    , m_workspace(new QLabel(m_panel))
    , m_okButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(names::box);
    setWindowTitle(QStringLiteral("About"));
    setFont(formFont());
    setFixedSize(363, 233);

    place(m_panel, names::panel, {8, 8, 346, 177});
    // A lowered outer and a raised inner bevel.
    m_panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_panel->setLineWidth(1);

    place(m_programIcon, names::programIcon, {8, 8, 65, 57});
    m_programIcon->setPixmap(pictures::programIcon());
    m_programIcon->setScaledContents(true);

    QFont titleFont = font();
    titleFont.setPixelSize(13);
    titleFont.setItalic(true);
    m_productName->setFont(titleFont);

    placeLabel(m_productNameLabel, names::productNameLabel, {88, 16});
    placeLabel(m_productName, names::productName, {165, 15});
    placeLabel(m_versionLabel, names::versionLabel, {83, 65});
    placeLabel(m_version, names::version, {123, 65});
    placeLabel(m_buildDate, names::buildDate, {69, 80});
    placeLabel(m_locationLabel, names::locationLabel, {35, 150});
    placeLabel(m_location, names::location, {95, 150});
    // A line too long for the panel goes on below, where the panel has room for it.
    m_copyright->setObjectName(names::copyright);
    m_copyright->setWordWrap(true);
    m_copyright->setGeometry(88, 30, m_panel->width() - 88 - 8, 30);
    m_copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A value starts after its caption, where the platform's font makes the caption wider.
    keepAfter(m_productNameLabel, m_productName, 8);
    keepAfter(m_versionLabel, m_version);
    keepAfter(m_locationLabel, m_location);
    // The workspace in use, above the location, its caption ending where the location's ends. A
    // path too long for the panel keeps its start and its end.
    placeLabel(m_workspaceLabel, names::workspaceLabel, {35, 132});
    m_workspaceLabel->move(
        m_locationLabel->x() + m_locationLabel->width() - m_workspaceLabel->width(), 132);
    placeLabel(m_workspace, names::workspace, {m_location->x(), 132});
    m_workspace->setText(m_workspace->fontMetrics().elidedText(
        workspaceFolder, Qt::ElideMiddle, m_panel->width() - m_workspace->x() - 8));
    m_workspace->adjustSize();

    place(m_okButton, names::okButton, {149, 196, 75, 25});
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    report.run([this] { showProgramInformation(); });
}

void AboutBox::showProgramInformation()
{
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(version::productName));
    m_version->setText(QString::fromUtf8(version::fileVersion));
    m_version->adjustSize();
    m_copyright->setText(QString::fromUtf8(version::legalCopyright));

    const QFileInfo programFile(m_programFilePath);
    if (programFile.exists()) {
        m_buildDate->setText(DateTextFormat().text(programFile.lastModified().toSecsSinceEpoch()));
        m_buildDate->adjustSize();
    }
    m_location->setText(programFolder(m_programFilePath));
    m_location->adjustSize();
}

void AboutBox::setVisible(bool visible)
{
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
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orva
