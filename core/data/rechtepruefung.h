#pragma once
// What the data module's control helpers ask of the rights component of the
// main window: the right level of the logged-in user for a form (2 = no
// access) and the login names of all users. The users-and-rights module
// implements it and hands it to _dataGlobal.
#include <QStringList>

class QWidget;

class Rechtepruefung {
public:
    virtual ~Rechtepruefung() = default;
    // 0 no restriction, 1 disabled, 2 no access
    virtual int formularRecht(const QWidget* formular) const = 0;
    virtual QStringList loginNamen() const = 0;
};
