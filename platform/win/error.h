#pragma once
// The one exception type of the Windows stand-ins (INI files, registry
// store): a German text that error reports can show as it is.
#include <QString>
#include <exception>
#include <string>

namespace mv::win {

class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace mv::win
