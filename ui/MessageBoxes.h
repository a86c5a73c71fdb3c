#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace orva {

// A button of a box, which is also the answer the box gives when that button is pressed.
enum class Answer { Ok, Yes, No, Cancel, YesToAll, NoToAll };

// Everything a modal box shows: built here once for every kind of box, so that the real boxes and
// the scripted ones of the tests ask exactly the same.
struct BoxRequest {
    enum class Icon { None, Error, Question, Stop };
    QString caption;
    QString text;
    Icon icon = Icon::None;
    std::vector<Answer> buttons; // left to right
    Answer enterAnswer = Answer::Ok;
    Answer escapeAnswer = Answer::Ok; // also the answer of the close box
};

// The settings of an open or save dialog.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString startFileName;   // offered as the file name when the dialog opens
    QStringList nameFilters; // empty: every file shows
    QString defaultSuffix;   // added to a name typed without one
    bool fileMustExist = false;
    bool confirmOverwrite = false;
};

// The program's modal boxes and file dialogs, in one place. The window is given one object of a
// subclass: the one that shows real boxes, or in tests one that answers from a script.
class MessageBoxes {
public:
    // YesNoToAll: "&Yes", "Yes to &all", "&No", "No to a&ll", for the same question about each
    // of several files.
    enum class Choices { YesNo, YesNoCancel, YesNoToAll };

    explicit MessageBoxes(const QString& applicationTitle);
    virtual ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    QString applicationTitle() const { return m_applicationTitle; }

    // Caption "Error", error icon, "OK".
    void error(const QString& text);

    // Caption "Confirm", question icon, "&Yes", "&No" and, with YesNoCancel, "Cancel" (with
    // YesNoToAll, "Yes to all" after Yes and "No to all" after No). Enter answers Yes; Escape and
    // the close box answer Cancel when it is shown, else No.
    Answer confirm(const QString& text, Choices choices);

    // The application title as caption, no icon, "OK".
    void message(const QString& text);

    // The default exception report: the application title as caption, stop icon, "OK"; the text
    // is the message with "." appended when its last character sorts after ".".
    void exceptionReport(const QString& message);

    // The open dialog: the chosen path and file must exist; no filter, title or default
    // extension. It offers the path last chosen as its starting file name. Nothing when the user
    // cancels.
    std::optional<QString> chooseFileToOpen();

    // The save dialog: default extension ".TXT", the filters "ASCII Text-files" and "All Files",
    // asking before an existing file is replaced. `fileName` is offered as the file name.
    std::optional<QString> chooseFileToSave(const QString& fileName);

    // The window the boxes and dialogs belong to (they stay in front of it).
    void setOwner(QWidget* owner) { m_owner = owner; }
    QWidget* owner() const { return m_owner; }

    static BoxRequest errorBox(const QString& text);
    static BoxRequest confirmationBox(const QString& text, Choices choices);

protected:
    virtual Answer ask(const BoxRequest& box) = 0;
    virtual std::optional<QString> ask(const FileDialogRequest& dialog) = 0;

private:
    QString m_applicationTitle;
    QString m_lastOpenedPath;
    QWidget* m_owner = nullptr;
};

} // namespace orva
