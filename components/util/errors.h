#pragma once
// Exceptions raised by the own components: ComponentError for a refused
// access (the data grid's coded texts), ConvertError for a text that does not
// convert to the number or date it claims to be.
#include <QString>
#include <exception>
#include <string>

namespace mv::comp {

class ComponentError : public std::exception {
public:
    explicit ComponentError(QString message)
        : m_message(std::move(message)), m_what(m_message.toStdString()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class ConvertError : public ComponentError {
public:
    using ComponentError::ComponentError;
};

} // namespace mv::comp
