#include "ui/About.h"

#include "platform/DateText.h"
#include "platform/PathRules.h"
#include "platform/VersionInfo.h"
#include "ui/ExceptionReport.h"
#include "ui/FormStyle.h"
#include "ui/Pictures.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace orva {

namespace {

void keepAfter(const QLabel* caption, QLabel* value, int gap = 0)
{
    const int end = caption->x() + caption->width() + gap;
    if (value->x() < end)
        value->move(end, value->y());
}

} // namespace

AboutBox::AboutBox(const QString& programFilePath, const ExceptionReport& report, QWidget* mainForm)
    : QDialog(mainForm, fixedDialogFlags())
    , m_programFilePath(programFilePath)
    , Panel1(new QFrame(this))
    , ProgramIcon(new QLabel(Panel1))
    , ProductName(new QLabel(QStringLiteral("Product Name"), Panel1))
    , Label1(new QLabel(QStringLiteral("ORVA File Manager"), Panel1))
    , Copyright(new QLabel(QStringLiteral("Copyright (C) ORVA File Manager developers"), Panel1))
    , Version(new QLabel(QStringLiteral("Version: "), Panel1))
    , Label6(new QLabel(QStringLiteral("1.01a"), Panel1))
    , BuildDate(new QLabel(QStringLiteral("Build Date: 00/00/0000"), Panel1))
    , Label2(new QLabel(QStringLiteral("Location: "), Panel1))
    , Label5(new QLabel(Panel1))
    , OKButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(formFont());
    setFixedSize(363, 233);

    place(Panel1, QStringLiteral("Panel1"), {8, 8, 346, 177});
    // A lowered outer and a raised inner bevel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);

    place(ProgramIcon, QStringLiteral("ProgramIcon"), {8, 8, 65, 57});
    ProgramIcon->setPixmap(pictures::programIcon());
    ProgramIcon->setScaledContents(true);

    QFont titleFont = font();
    titleFont.setPixelSize(13);
    titleFont.setItalic(true);
    Label1->setFont(titleFont);

    placeLabel(ProductName, QStringLiteral("ProductName"), {88, 16});
    placeLabel(Label1, QStringLiteral("Label1"), {165, 15});
    placeLabel(Version, QStringLiteral("Version"), {83, 65});
    placeLabel(Label6, QStringLiteral("Label6"), {123, 65});
    placeLabel(BuildDate, QStringLiteral("BuildDate"), {69, 80});
    placeLabel(Label2, QStringLiteral("Label2"), {35, 150});
    placeLabel(Label5, QStringLiteral("Label5"), {95, 150});
    // A line too long for the panel goes on below, where the panel has room for it.
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setWordWrap(true);
    Copyright->setGeometry(88, 30, Panel1->width() - 88 - 8, 30);
    Copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A value starts after its caption, where the platform's font makes the caption wider.
    keepAfter(ProductName, Label1, 8);
    keepAfter(Version, Label6);
    keepAfter(Label2, Label5);

    place(OKButton, QStringLiteral("OKButton"), {149, 196, 75, 25});
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    report.run([this] { FormCreate(); });
}

void AboutBox::FormCreate()
{
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(version::productName));
    Label6->setText(QString::fromUtf8(version::fileVersion));
    Label6->adjustSize();
    Copyright->setText(QString::fromUtf8(version::legalCopyright));

    const QFileInfo programFile(m_programFilePath);
    if (programFile.exists()) {
        BuildDate->setText(DateTextFormat().text(programFile.lastModified().toSecsSinceEpoch()));
        BuildDate->adjustSize();
    }
    Label5->setText(programFolder(m_programFilePath));
    Label5->adjustSize();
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
