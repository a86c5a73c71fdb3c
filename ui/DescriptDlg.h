#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orva {

// The description dialog: shows a file's name and lets the user change its description. OK (or
// Enter) ends it with QDialog::Accepted; Cancel, Escape and the close box with Rejected. It is
// first shown over the centre of the main window, later where it was last.
class DescDlg : public QDialog {
    Q_OBJECT
public:
    explicit DescDlg(QWidget* mainForm);

    // Sets the texts the next showing presents.
    void setFile(const QString& name, const QString& description);
    QString description() const;

    void setVisible(bool visible) override;

private:
    QLabel* m_nameLabel;
    QLabel* m_descriptionLabel;
    QLineEdit* m_nameEdit;
    QLineEdit* m_descriptionEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    std::optional<QPoint> m_lastPosition;
};

} // namespace orva
