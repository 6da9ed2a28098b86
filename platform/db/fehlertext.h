#pragma once
// The message of a caught exception as the user sees it: the database
// layer's own text for its errors, what() for every other exception.
#include <QString>
#include <exception>

namespace mv::db {

QString fehlerText(const std::exception& e);

} // namespace mv::db
