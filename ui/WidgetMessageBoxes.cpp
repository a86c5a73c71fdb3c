/*
 * Turns the requests of MessageBoxes into Qt message boxes and file dialogs, runs them modally and
 * maps the outcome back. buildBox adds one push button per requested answer and tags it with that
 * answer as a dynamic property. After exec, answerOf reads the property off the clicked button. A
 * file dialog is set up from the request and yields its first selected file. The build steps are
 * static, so a box or dialog can be made and inspected without running it.
 */
#include "ui/WidgetMessageBoxes.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

namespace orva {

namespace {

// Lays the buttons of a box out left to right in the order they were added (Yes, No, Cancel),
// whatever order the desktop's own dialogs use.
class AddedOrderButtonStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Answers the button-layout hint with the Windows layout on every platform; every other
        // hint goes to the wrapped style.
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString buttonText(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QStringLiteral("OK");
    case Answer::Yes:
        return QStringLiteral("&Yes");
    case Answer::No:
        return QStringLiteral("&No");
    case Answer::Cancel:
        return QStringLiteral("Cancel");
    case Answer::YesToAll:
        return QStringLiteral("Yes to &all");
    case Answer::NoToAll:
        return QStringLiteral("No to a&ll");
    }
    // Reached only for a value outside the enum, since every Answer has a case; the button text is
    // then empty.
    return QString();
}

QMessageBox::ButtonRole buttonRole(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::AcceptRole;
    case Answer::Yes:
    case Answer::YesToAll:
        return QMessageBox::YesRole;
    case Answer::No:
    case Answer::NoToAll:
        return QMessageBox::NoRole;
    case Answer::Cancel:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::InvalidRole;
}

QMessageBox::Icon messageIcon(BoxRequest::Icon icon)
{
    switch (icon) {
    case BoxRequest::Icon::None:
        return QMessageBox::NoIcon;
    case BoxRequest::Icon::Error:
    // Error and Stop map to the same critical icon, so such boxes differ only in caption and text.
    case BoxRequest::Icon::Stop:
        return QMessageBox::Critical;
    case BoxRequest::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Key of the dynamic property every added button carries, holding the Answer as an int so that
// answerOf can recover it.
const char* const answerProperty = "orvaAnswer";

void centreOnScreen(QWidget& window, QWidget* owner)
{
    // Without an owner the primary screen is used; with no screen at all, the window keeps the
    // position Qt gives it.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Sized first, so that frameGeometry already has the final size when its centre is moved to
    // the screen's centre.
    window.adjustSize();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

std::unique_ptr<QMessageBox> WidgetMessageBoxes::buildBox(const BoxRequest& request, QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(request.caption);
    box->setText(request.text);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(messageIcon(request.icon));
    // The style goes only on the box's own button box and is parented to the box, so it is deleted
    // with the box.
    if (auto* buttonBox = box->findChild<QDialogButtonBox*>()) {
        auto* style = new AddedOrderButtonStyle;
        style->setParent(box.get());
        buttonBox->setStyle(style);
    }
    for (const Answer answer : request.buttons) {
        QPushButton* button = box->addButton(buttonText(answer), buttonRole(answer));
        button->setProperty(answerProperty, static_cast<int>(answer));
        // If enterAnswer or escapeAnswer has no button in the list, that key keeps Qt's own
        // choice.
        if (answer == request.enterAnswer)
            box->setDefaultButton(button);
        if (answer == request.escapeAnswer)
            box->setEscapeButton(button);
    }
    return box;
}

Answer WidgetMessageBoxes::answerOf(const QMessageBox& box, const BoxRequest& request)
{
    const QAbstractButton* pressed = box.clickedButton();
    // A box that ends with no clicked button gives the request's escape answer, the same answer
    // Escape is set to give.
    if (!pressed)
        return request.escapeAnswer;
    return static_cast<Answer>(pressed->property(answerProperty).toInt());
}

Answer WidgetMessageBoxes::ask(const BoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = buildBox(request, owner());
    centreOnScreen(*box, owner());
    box->exec();
    return answerOf(*box, request);
}

std::unique_ptr<QFileDialog> WidgetMessageBoxes::buildDialog(const FileDialogRequest& request,
                                                             QWidget* owner)
{
    auto dialog = std::make_unique<QFileDialog>(owner);
    // Qt's own dialog everywhere, so that every setting below holds on every desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setSizeGripEnabled(true);
    if (request.kind == FileDialogRequest::Kind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(request.fileMustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    // The option is set from every request, so a request that leaves confirmOverwrite false turns
    // confirmation off.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    dialog->setDefaultSuffix(request.defaultSuffix);
    // An empty start name leaves the dialog's own initial selection in place.
    if (!request.startFileName.isEmpty())
        dialog->selectFile(request.startFileName);
    return dialog;
}

std::optional<QString> WidgetMessageBoxes::ask(const FileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = buildDialog(request, owner());
    // A dialog accepted with no selected file is treated like a cancelled one and gives nothing.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

} // namespace orva
