#pragma once

#include "ui/MessageBoxes.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// The boxes and dialogs of the program, answered from a script instead of by a person: a test
// queues the answers before it sets off the action, and looks afterwards at what was asked.
// A question that finds no queued answer is answered as Escape would answer it and noted in
// unscripted(), which a test checks.
class ScriptedMessageBoxes : public orva::MessageBoxes {
public:
    ScriptedMessageBoxes()
        : MessageBoxes(QStringLiteral("Tst_ui"))
    {
    }
    explicit ScriptedMessageBoxes(const QString& applicationTitle)
        : MessageBoxes(applicationTitle)
    {
    }

    void queueAnswer(orva::Answer answer) { m_answers.push_back(answer); }
    // A path chosen in the next file dialog; nothing: the dialog is cancelled.
    void queueFile(const std::optional<QString>& path) { m_files.push_back(path); }

    const std::vector<orva::BoxRequest>& boxes() const { return m_boxes; }
    const std::vector<orva::FileDialogRequest>& dialogs() const { return m_dialogs; }
    QStringList texts() const
    {
        QStringList result;
        for (const orva::BoxRequest& box : m_boxes)
            result += box.text;
        return result;
    }
    // What was asked without an answer queued for it.
    QStringList unscripted() const { return m_unscripted; }
    bool allAnswersUsed() const { return m_answers.empty() && m_files.empty(); }

    // Called with every box as it shows, before it is answered: a test looks at the window then.
    std::function<void(const orva::BoxRequest&)> whenShown;

    void forget()
    {
        m_boxes.clear();
        m_dialogs.clear();
    }

protected:
    orva::Answer ask(const orva::BoxRequest& box) override
    {
        m_boxes.push_back(box);
        if (whenShown)
            whenShown(box);
        if (box.buttons.size() == 1)
            return box.buttons.front();
        if (m_answers.empty()) {
            m_unscripted += box.text;
            return box.escapeAnswer;
        }
        const orva::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::optional<QString> ask(const orva::FileDialogRequest& dialog) override
    {
        m_dialogs.push_back(dialog);
        if (m_files.empty()) {
            m_unscripted += QStringLiteral("file dialog");
            return std::nullopt;
        }
        const std::optional<QString> path = m_files.front();
        m_files.pop_front();
        return path;
    }

private:
    std::deque<orva::Answer> m_answers;
    std::deque<std::optional<QString>> m_files;
    std::vector<orva::BoxRequest> m_boxes;
    std::vector<orva::FileDialogRequest> m_dialogs;
    QStringList m_unscripted;
};
