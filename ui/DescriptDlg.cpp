#include "ui/DescriptDlg.h"

#include "ui/FormStyle.h"
#include "ui/ObjectNames.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace orva {

namespace names = objectNames::descriptionDialog;

DescDlg::DescDlg(QWidget* mainForm)
    : QDialog(mainForm, fixedDialogFlags())
    , m_nameLabel(new QLabel(QStringLiteral("Filename "), this))
    , m_descriptionLabel(new QLabel(QStringLiteral("Description "), this))
    , m_nameEdit(new QLineEdit(this))
    , m_descriptionEdit(new QLineEdit(this))
    , m_okButton(new QPushButton(QStringLiteral("OK"), this))
    , m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(names::dialog);
    setWindowTitle(QStringLiteral("Edit ORVA file Description"));
    setFont(formFont());
    setFixedSize(368, 112);

    placeLabel(m_nameLabel, names::nameLabel, {24, 16});
    placeLabel(m_descriptionLabel, names::descriptionLabel, {168, 16});
    place(m_nameEdit, names::nameEdit, {16, 32, 121, 21});
    place(m_descriptionEdit, names::descriptionEdit, {160, 32, 193, 21});
    place(m_okButton, names::okButton, {192, 72, 75, 25});
    place(m_cancelButton, names::cancelButton, {272, 72, 75, 25});

    // The name is shown, never edited: it takes no focus, on the menu colour.
    m_nameEdit->setEnabled(false);
    QPalette namePalette = m_nameEdit->palette();
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (const auto group : {QPalette::Disabled, QPalette::Active, QPalette::Inactive})
        namePalette.setColor(group, QPalette::Base, menu);
    m_nameEdit->setPalette(namePalette);

    QIcon check(pictures::checkMark());
    check.addPixmap(greyed(pictures::checkMark()), QIcon::Disabled);
    m_okButton->setIcon(check);
    m_okButton->setDefault(true);
    m_cancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_cancelButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_descriptionEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

void DescDlg::setFile(const QString& name, const QString& description)
{
    m_nameEdit->setText(name);
    m_descriptionEdit->setText(description);
}

QString DescDlg::description() const
{
    return m_descriptionEdit->text();
}

void DescDlg::setVisible(bool visible)
{
    if (visible && !isVisible() && m_lastPosition)
        move(*m_lastPosition); // an explicit place: not centred over the main window again
    else if (!visible && isVisible())
        m_lastPosition = pos();
    if (visible && !isVisible())
        m_descriptionEdit->setFocus();
    QDialog::setVisible(visible);
}

} // namespace orva
