#pragma once
// The one exception type of the spreadsheet stand-in: the engine could not
// be started, a workbook could not be opened, a cell could not be reached.
#include <QString>
#include <exception>
#include <string>

namespace mv::office {

class OfficeError : public std::exception {
public:
    explicit OfficeError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

} // namespace mv::office
