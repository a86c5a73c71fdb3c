/*
 * Builds a fixed-size dialog with a read-only name field and an editable description field above
 * OK and Cancel. Callers set the texts with setFile, show the dialog, and read description() after
 * it ends; OK accepts and Cancel rejects. setVisible restores the position saved at the last
 * hiding and puts focus in the description on each showing.
 */
#include "ui/DescriptDlg.h"

#include "ui/FormStyle.h"
#include "ui/ObjectNames.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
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

    m_nameLabel->setObjectName(names::nameLabel);
    m_descriptionLabel->setObjectName(names::descriptionLabel);
    m_nameEdit->setObjectName(names::nameEdit);
    m_nameEdit->setMinimumWidth(scaled(121));
    m_nameEdit->setAccessibleName(QStringLiteral("Filename"));
    m_descriptionEdit->setObjectName(names::descriptionEdit);
    m_descriptionEdit->setMinimumWidth(scaled(193));
    m_descriptionEdit->setAccessibleName(QStringLiteral("Description"));
    m_okButton->setObjectName(names::okButton);
    m_cancelButton->setObjectName(names::cancelButton);
    for (QPushButton* button : {m_okButton, m_cancelButton})
        button->setMinimumSize(scaled(75), scaled(25));

    // The two fields under their captions, the buttons below at the right.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(scaled(16), scaled(14), scaled(15), scaled(15));
    layout->setHorizontalSpacing(scaled(23));
    layout->setVerticalSpacing(scaled(2));
    layout->addWidget(m_nameLabel, 0, 0);
    layout->addWidget(m_descriptionLabel, 0, 1);
    layout->addWidget(m_nameEdit, 1, 0);
    layout->addWidget(m_descriptionEdit, 1, 1);
    layout->setColumnStretch(1, 1);
    // The empty row 2, at least this tall, separates the fields from the buttons in row 3.
    layout->setRowMinimumHeight(2, scaled(17));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(scaled(5));
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons, 3, 0, 1, 2);

    // The name is shown, never edited: it takes no focus, on the menu colour.
    m_nameEdit->setEnabled(false);
    QPalette namePalette = m_nameEdit->palette();
    // Taken from the palette Qt gives QMenu and set in all three groups, since the disabled field
    // paints with the Disabled group.
    const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
    for (const auto group : {QPalette::Disabled, QPalette::Active, QPalette::Inactive})
        namePalette.setColor(group, QPalette::Base, menu);
    m_nameEdit->setPalette(namePalette);

    QIcon check(pictures::checkMark());
    // The icon carries a greyed copy for the disabled state.
    check.addPixmap(greyed(pictures::checkMark()), QIcon::Disabled);
    m_okButton->setIcon(check);
    m_okButton->setDefault(true);
    m_cancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Without autoDefault, focusing Cancel does not make it the default, so Enter still presses
    // OK.
    m_cancelButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The disabled name field takes no focus, so the chain runs description, OK, Cancel.
    setTabOrder(m_descriptionEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    // The designed size, larger where the texts need it.
    setFixedSize(QSize(scaled(368), scaled(112)).expandedTo(minimumSizeHint()));
}

// Only stores the texts; it neither shows the dialog nor resets its position.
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
    // The first showing has no stored position, so Qt places the dialog itself; each hiding stores
    // pos() for the next showing.
    if (visible && !isVisible() && m_lastPosition)
        move(*m_lastPosition); // an explicit place: not centred over the main window again
    else if (!visible && isVisible())
        m_lastPosition = pos();
    // Focus goes to the description on every showing, not only the first.
    if (visible && !isVisible())
        m_descriptionEdit->setFocus();
    QDialog::setVisible(visible);
}

} // namespace orva
