#include "ui/DescriptDlg.h"

#include "ui/FormStyle.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace orva {

DescDlg::DescDlg(QWidget* mainForm)
    : QDialog(mainForm, fixedDialogFlags())
    , Label1(new QLabel(QStringLiteral("Filename "), this))
    , Label2(new QLabel(QStringLiteral("Description "), this))
    , eName(new QLineEdit(this))
    , eDescription(new QLineEdit(this))
    , BitBtn1(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("DescDlg"));
    setWindowTitle(QStringLiteral("Edit ORVA file Description"));
    setFont(formFont());
    setFixedSize(368, 112);

    placeLabel(Label1, QStringLiteral("Label1"), {24, 16});
    placeLabel(Label2, QStringLiteral("Label2"), {168, 16});
    place(eName, QStringLiteral("eName"), {16, 32, 121, 21});
    place(eDescription, QStringLiteral("eDescription"), {160, 32, 193, 21});
    place(BitBtn1, QStringLiteral("BitBtn1"), {192, 72, 75, 25});
    place(btnCancel, QStringLiteral("btnCancel"), {272, 72, 75, 25});

    // The name is shown, never edited: it takes no focus, on the menu colour.
    eName->setEnabled(false);
    QPalette namePalette = eName->palette();
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (const auto group : {QPalette::Disabled, QPalette::Active, QPalette::Inactive})
        namePalette.setColor(group, QPalette::Base, menu);
    eName->setPalette(namePalette);

    QIcon check(pictures::checkMark());
    check.addPixmap(greyed(pictures::checkMark()), QIcon::Disabled);
    BitBtn1->setIcon(check);
    BitBtn1->setDefault(true);
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnCancel->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(eDescription, BitBtn1);
    setTabOrder(BitBtn1, btnCancel);
}

void DescDlg::setFile(const QString& name, const QString& description)
{
    eName->setText(name);
    eDescription->setText(description);
}

QString DescDlg::description() const
{
    return eDescription->text();
}

void DescDlg::setVisible(bool visible)
{
    if (visible && !isVisible() && m_lastPosition)
        move(*m_lastPosition); // an explicit place: not centred over the main window again
    else if (!visible && isVisible())
        m_lastPosition = pos();
    if (visible && !isVisible())
        eDescription->setFocus();
    QDialog::setVisible(visible);
}

} // namespace orva
