#pragma once
// The objects data module: holds the name of the main database so that
// objects (supplier lists, statements with a connection of their own) can
// open their own connections to it.
#include <QObject>
#include <QString>
#include <memory>

class TLieferantenliste;

class TObjekteDM : public QObject {
    Q_OBJECT
public:
    // reads [Haupt] "Database" of `iniDatei` (empty when the file or key is
    // missing)
    explicit TObjekteDM(const QString& iniDatei, QObject* parent = nullptr);
    ~TObjekteDM() override;

    // Haupt.ini in the folder of the program file
    static QString Standard_Ini_Datei();

    // the database name; the main window sets its own connection's name
    // when it is first shown
    QString Datenbank;
    // the password of the database administrator account with which the
    // objects' own connections log in; the main window sets the password of
    // its Haupt.ini, the default is the installation's default
    QString Administrator_Passwort = QStringLiteral("plumtrove");
    // a supplier list the boxes may share; none until someone sets one
    std::unique_ptr<TLieferantenliste> Lieferantenliste;
};

// The program-wide instance, created on first use from the program folder's
// Haupt.ini (the program block asks for it before it creates the other
// data modules).
TObjekteDM& ObjekteDM();
