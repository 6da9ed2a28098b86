#pragma once
// T_dataKontakte: the link to the outside contacts program ("Kontakte") and
// its database (made at start, no database in the constructor). The link
// is active when Haupt.ini [Haupt] names KontaktePfad and KontakteExeName;
// the contacts database is Kontakte.fdb in the folder that Kontakte.ini
// ([Pfade] ServerDatenPfad) beside the program names, opened as a second
// connection when first needed with the main connection's login.
//
// It starts the program for the current user (the password goes in the
// program's environment, KONTAKTE_PASSWORT, never on its command line),
// imports one contacts address with its contact persons as a new customer
// or supplier (the contacts address gets the new number back), and finds
// the contacts address of a customer or supplier number.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
class Transaction;
}

class T_dataKontakte : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataKontakte(QObject* owner = nullptr);
    ~T_dataKontakte() override;

    // --- the link --------------------------------------------------------------
    // the Haupt.ini keys (read from Ini_Datei when empty)
    QString KontaktePfad, KontakteExeName;
    Q_INVOKABLE bool _Aktiv();
    // the contacts database file (empty without Kontakte.ini)
    QString _Kontakte_Datenbankdatei();
    // the second connection, opened when first needed; nullptr when it fails
    mv::db::Database* Kontakte_DB();
    // uses the given connection instead (tests, the main window's own)
    void Kontakte_DB_Setzen(mv::db::Database* Datenbank);

    // --- the program ---------------------------------------------------------------
    // "/U<login>", and " /KDNR<number>" when a number is given
    static QStringList _Kontakte_Argumente(const QString& Login, const QString& Nummer);
    TErgebnis<> _Kontakte_Starten(const QString& Nummer);
    // by name (main menu 0, the customer and supplier forms their number)
    Q_INVOKABLE void _Call_Kontakte(int Nummer);

    // The user's commands with their dialogs, installed by the contacts
    // windows when their forms are registered: the program started with its
    // messages, the import window with the number question. Without them the
    // program starts without a box (what went wrong goes to the program's
    // log) and nothing is imported.
    struct TBefehle {
        std::function<void(T_dataKontakte&, int Nummer)> Aufrufen;
        std::function<int(T_dataKontakte&, bool Kunde)> Importieren;
    };
    static void _Befehle_Setzen(TBefehle Befehle);

    // --- the import -----------------------------------------------------------------
    // the addresses for the import window (filter on SUCHNAME, "%" allowed),
    // by search name, name, designation; each row under its column names
    TErgebnis<QList<QVariantMap>> _Adressen_Lesen(const QString& Filter);
    // the contacts address as customer / supplier of that number, with its
    // contact persons, then the number written back into the address; a
    // contact person or the back-link that failed is named in Fehler (the
    // import goes on). Nothing further is done once the customer or
    // supplier row failed.
    TErgebnis<int> _Adresse_Als_Kunde(int AdressNr, int KundenNr, QStringList* Fehler = nullptr);
    TErgebnis<int> _Adresse_Als_Lieferant(int AdressNr, int LiefNr, QStringList* Fehler = nullptr);
    // the dialogs around them: the import window, the number question; the
    // new number, 0 when nothing was imported
    Q_INVOKABLE int _Import_Kunde();
    Q_INVOKABLE int _Import_Lieferant();
    // the contacts address of a customer or supplier number; 0 when none
    Q_INVOKABLE int _Get_AdressNummer(int Nummer);
    // The events of a contacts address (procedure Get_AktRea_Zusammen of the
    // contacts database), newest first: Art 0 all, 1 actions, 2 reactions;
    // NurGemerkt only the remembered ones. "Zeilen": a list of rows (each
    // under its column names); "Fehler": the database's text when it failed.
    Q_INVOKABLE QVariantMap _Vorgaenge_Lesen(int AdressNr, int Art, bool NurGemerkt);

private:
    TErgebnis<int> importieren(int AdressNr, int Nummer, bool Kunde, QStringList* Fehler);
    static TBefehle& befehle();
    void iniLesen();
    mv::db::Database* m_kontakteDb = nullptr;
    std::unique_ptr<mv::db::Database> m_eigeneDb;
    mv::db::Transaction* ta_Kontakte = nullptr;
    mv::db::Transaction* ta_Exec = nullptr;
};
