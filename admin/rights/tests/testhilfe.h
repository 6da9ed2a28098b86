#pragma once
// Readable QString values in test failure messages, and the fixed password
// hashes of the fixtures.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// hashes of "geheim" and "anna" (PBKDF2-SHA-256, 10000 rounds, fixed salts)
inline const QString Hash_Geheim = QStringLiteral(
    "$PBKDF2$10000$30313233343536373839616263646566$F2CF45A84F274201D932E23F111BFB706E89DEE9413379F8DD9A45540003723C");
inline const QString Hash_Anna = QStringLiteral(
    "$PBKDF2$10000$66656463626139383736353433323130$C21AC0D1680C2428428399B10E36AD5171749E1985DC20849D3AE05332A53964");
