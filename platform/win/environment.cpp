/*
 * Copies the value out, removes the variable, then zeroes its old bytes through pointers collected
 * beforehand.
 */
#include "platform/win/environment.h"

#include <QList>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace mv::win {

QString takeSecretVariable(const char* name)
{
    const char* wert = std::getenv(name);
    if (!wert)
        return QString();
    const QString ergebnis = QString::fromLocal8Bit(wert);
    // the texts of every entry of the name, before the entries go
    const size_t laenge = std::strlen(name);
    QList<char*> texte;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, name, laenge) == 0 && (*e)[laenge] == '=')
            texte << *e;
    ::unsetenv(name);
    for (char* t : std::as_const(texte)) {
        // `volatile` keeps the compiler from dropping writes that nothing reads.
        volatile char* p = t;
        // The length is taken once; measured again after the first write it would be 0.
        for (size_t i = 0, n = std::strlen(t); i < n; ++i)
            p[i] = '\0';
    }
    return ergebnis;
}

} // namespace mv::win
