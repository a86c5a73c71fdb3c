#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace orva {

// A failure that reaches the user as its message, by the default exception report.
class Error : public std::exception {
public:
    explicit Error(const QString& message)
        : m_message(message)
        , m_what(message.toUtf8())
    {
    }
    QString message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace orva
