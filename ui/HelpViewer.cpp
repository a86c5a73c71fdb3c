/*
 * A help window that loads a whole HTML help file at once, split by topic markers into a shared
 * head and one body per context number. showTopic reloads the file and clears the history; display
 * renders head, body and closing tags. Links and the Contents button call display with remember
 * set, pushing the topic left onto m_history, which goBack pops. A missing file or topic replaces
 * the page with a plain-text report and clears the history.
 */
#include "ui/HelpViewer.h"

#include "ui/ObjectNames.h"
#include "ui/Texts.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orva {

namespace {

const QRegularExpression topicMarker(QStringLiteral(R"(<!--\s*topic\s+(\d+)\s*-->)"));
const QRegularExpression topicLink(QStringLiteral(R"(^topic(\d+)$)"));

} // namespace

HelpViewer::HelpViewer(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_browser(new QTextBrowser(this))
    , m_contents(new QPushButton(texts::helpContentsButton(), this))
    , m_back(new QPushButton(texts::helpBackButton(), this))
{
    setObjectName(objectNames::helpWindow::window);
    setWindowTitle(texts::helpWindowTitle());
    m_browser->setObjectName(objectNames::helpWindow::text);
    // The browser follows no link itself; openLink decides what each one does.
    m_browser->setOpenLinks(false);
    m_contents->setObjectName(objectNames::helpWindow::contentsButton);
    m_back->setObjectName(objectNames::helpWindow::backButton);
    m_back->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(560, 480);

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::openLink);
    connect(m_contents, &QPushButton::clicked, this, [this] { display(0, true); });
    connect(m_back, &QPushButton::clicked, this, &HelpViewer::goBack);
}

bool HelpViewer::load(const QString& path, HelpFile& file)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(source.readAll());
    // The last topic ends at </body> when that lies after the last marker, else at the end of the
    // text; display adds the closing tags again.
    const qsizetype bodyEnd = text.indexOf(QStringLiteral("</body>"), 0, Qt::CaseInsensitive);
    QRegularExpressionMatchIterator markers = topicMarker.globalMatch(text);
    bool first = true;
    qsizetype start = 0;
    int context = -1;
    auto keep = [&](qsizetype end) {
        if (context >= 0)
            file.topics[context] = text.mid(start, end - start);
    };
    while (markers.hasNext()) {
        const QRegularExpressionMatch marker = markers.next();
        if (first) {
            // Everything before the first marker is the head; a file without markers loads as true
            // with an empty head and no topics.
            file.head = text.left(marker.capturedStart());
            first = false;
        }
        keep(marker.capturedStart());
        // A repeated number replaces the earlier body. For head<!-- topic 3 -->A<!-- topic 5
        // -->B</body>, the head is "head", topic 3 is A and topic 5 is B.
        context = marker.captured(1).toInt();
        start = marker.capturedEnd();
    }
    keep(bodyEnd >= start ? bodyEnd : text.size());
    return true;
}

void HelpViewer::showTopic(const QString& helpFile, int context)
{
    m_helpFile = helpFile;
    m_history.clear();
    m_topic = -1;
    // m_file is reset before loading, so a failed load leaves no topics of an earlier file, and
    // Contents stays disabled.
    m_file = HelpFile();
    if (!load(helpFile, m_file))
        showReport(texts::helpFileMissing(helpFile));
    else
        display(context, false);
    show();
    raise();
    activateWindow();
}

void HelpViewer::display(int context, bool remember)
{
    const auto topic = m_file.topics.find(context);
    if (topic == m_file.topics.end()) {
        showReport(texts::helpTopicMissing(m_helpFile, context));
        return;
    }
    // Only a topic actually shown is remembered, so a report never enters the history.
    if (remember && m_topic >= 0)
        m_history.push_back(m_topic);
    m_topic = context;
    m_browser->setHtml(m_file.head + topic->second + QStringLiteral("</body></html>"));
    m_back->setEnabled(!m_history.empty());
    m_contents->setEnabled(true);
}

void HelpViewer::showReport(const QString& text)
{
    m_topic = -1;
    m_history.clear();
    m_browser->setPlainText(text);
    m_back->setEnabled(false);
    // After a missing topic, Contents stays usable when the file has topic 0.
    m_contents->setEnabled(m_file.topics.count(0) > 0);
}

void HelpViewer::openLink(const QUrl& link)
{
    const QRegularExpressionMatch match = topicLink.match(link.fragment());
    // Only same-document links whose fragment is exactly topicN act; any other link does nothing.
    if (link.path().isEmpty() && match.hasMatch())
        display(match.captured(1).toInt(), true);
}

void HelpViewer::goBack()
{
    if (m_history.empty())
        return;
    const int previous = m_history.back();
    m_history.pop_back();
    // remember is false, so going back never pushes onto the history.
    display(previous, false);
    m_back->setEnabled(!m_history.empty());
}

QString HelpViewer::shownText() const
{
    return m_browser->toPlainText();
}

void HelpViewer::quit()
{
    close();
}

} // namespace orva
