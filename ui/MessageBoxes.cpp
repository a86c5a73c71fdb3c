/*
 * Builds a request for each kind of box or file dialog and passes it to the subclass's ask
 * overloads, which show it and return the answer. errorBox and confirmationBox are static, so a
 * request can be built without an object. The object keeps the application title, which is used as
 * a caption. It also keeps the path last chosen in the open dialog, and the next open dialog
 * starts from that path.
 */
#include "ui/MessageBoxes.h"

#include "platform/ReportText.h"

namespace orva {

MessageBoxes::MessageBoxes(const QString& applicationTitle)
    : m_applicationTitle(applicationTitle)
{
}

MessageBoxes::~MessageBoxes() = default;

BoxRequest MessageBoxes::errorBox(const QString& text)
{
    return BoxRequest{QStringLiteral("Error"),
                      text,
                      BoxRequest::Icon::Error,
                      {Answer::Ok},
                      Answer::Ok,
                      Answer::Ok};
}

BoxRequest MessageBoxes::confirmationBox(const QString& text, Choices choices)
{
    BoxRequest box{QStringLiteral("Confirm"), text,        BoxRequest::Icon::Question,
                   {Answer::Yes, Answer::No}, Answer::Yes, Answer::No};
    // With YesNo the box stays as built: Yes and No, with Enter answering Yes and Escape answering
    // No. YesNoCancel appends Cancel and moves the Escape answer to it.
    if (choices == Choices::YesNoCancel) {
        box.buttons.push_back(Answer::Cancel);
        box.escapeAnswer = Answer::Cancel;
    } else if (choices == Choices::YesNoToAll) {
        // YesNoToAll replaces the whole list so that each "to all" button follows its plain one,
        // while Enter stays on Yes and Escape on No. Neither "to all" button is tied to a key.
        box.buttons = {Answer::Yes, Answer::YesToAll, Answer::No, Answer::NoToAll};
    }
    return box;
}

void MessageBoxes::error(const QString& text)
{
    ask(errorBox(text));
}

Answer MessageBoxes::confirm(const QString& text, Choices choices)
{
    return ask(confirmationBox(text, choices));
}

void MessageBoxes::message(const QString& text)
{
    ask(BoxRequest{
        m_applicationTitle, text, BoxRequest::Icon::None, {Answer::Ok}, Answer::Ok, Answer::Ok});
}

void MessageBoxes::exceptionReport(const QString& message)
{
    ask(BoxRequest{m_applicationTitle,
                   exceptionReportText(message),
                   BoxRequest::Icon::Stop,
                   {Answer::Ok},
                   Answer::Ok,
                   Answer::Ok});
}

std::optional<QString> MessageBoxes::chooseFileToOpen()
{
    FileDialogRequest dialog;
    dialog.kind = FileDialogRequest::Kind::Open;
    dialog.startFileName = m_lastOpenedPath;
    dialog.fileMustExist = true;
    const std::optional<QString> chosen = ask(dialog);
    // A cancelled dialog leaves the remembered path unchanged, so the next open dialog still
    // starts from the last file actually chosen.
    if (chosen)
        m_lastOpenedPath = *chosen;
    return chosen;
}

std::optional<QString> MessageBoxes::chooseFileToSave(const QString& fileName)
{
    FileDialogRequest dialog;
    dialog.kind = FileDialogRequest::Kind::Save;
    dialog.startFileName = fileName;
    // "*" where Windows wrote "*.*": both mean every file, also one without an extension.
    dialog.nameFilters = {QStringLiteral("ASCII Text-files (*.TXT)"),
                          QStringLiteral("All Files (*)")};
    dialog.defaultSuffix = QStringLiteral("TXT");
    dialog.confirmOverwrite = true;
    // The path returned here is not remembered: only chooseFileToOpen updates the starting path.
    return ask(dialog);
}

} // namespace orva
