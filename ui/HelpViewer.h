#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <vector>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace orva {

// The program's help window. It shows one topic of a help file at a time, chosen by its context
// number. The help file is an HTML document in which each topic starts with a marker line
// "<!-- topic N -->" and runs to the next marker; a link to "#topicN" opens topic N. A help file
// or topic that cannot be found is reported in the window itself.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The window belongs to `owner`: it stays in front of it and goes when it goes.
    explicit HelpViewer(QWidget* owner);

    // Opens the topic `context` of the help file and brings the window to the front.
    void showTopic(const QString& helpFile, int context);

    // The topic shown; -1 while the window shows a report instead.
    int currentTopic() const { return m_topic; }
    QString helpFile() const { return m_helpFile; }
    // The text the window shows, as plain text.
    QString shownText() const;

    // Closes the window: the program no longer needs it.
    void quit();

private:
    struct HelpFile {
        QString head;                  // the document's head, with its styles
        std::map<int, QString> topics; // context number -> HTML body
    };
    static bool load(const QString& path, HelpFile& file);
    void display(int context, bool remember);
    void showReport(const QString& text);
    void openLink(const QUrl& link);
    void goBack();

    QTextBrowser* m_browser;
    QPushButton* m_contents;
    QPushButton* m_back;
    QString m_helpFile;
    HelpFile m_file;
    int m_topic = -1;
    std::vector<int> m_history;
};

} // namespace orva
