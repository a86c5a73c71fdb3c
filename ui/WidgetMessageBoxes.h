#pragma once

#include "ui/MessageBoxes.h"

#include <memory>

class QFileDialog;
class QMessageBox;

namespace orva {

// The boxes and dialogs as windows the user answers. Boxes appear in the middle of the screen.
class WidgetMessageBoxes : public MessageBoxes {
public:
    using MessageBoxes::MessageBoxes;

    // The box or dialog for a request, ready to be run; exposed so that tests can look at it.
    static std::unique_ptr<QMessageBox> buildBox(const BoxRequest& box, QWidget* owner);
    static std::unique_ptr<QFileDialog> buildDialog(const FileDialogRequest& dialog,
                                                    QWidget* owner);

    // The answer of a box that ended on `pressed` (nothing: closed without a button).
    static Answer answerOf(const QMessageBox& box, const BoxRequest& request);

protected:
    Answer ask(const BoxRequest& box) override;
    std::optional<QString> ask(const FileDialogRequest& dialog) override;
};

} // namespace orva
