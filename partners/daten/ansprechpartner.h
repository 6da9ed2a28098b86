#pragma once
// TAnsprechpartner: one contact person of a customer (table ANSPRECH), loaded,
// saved (inserted or updated in one statement, matching NR) and deleted,
// each in a short transaction of its own on the given connection. Errors
// reach the caller. A new person takes its NR from the generator
// G_AUTO_INC_ANSPRECH before it is saved (the contact editor does that).
#include <QString>

namespace mv::db { class Database; }

class TAnsprechpartner {
public:
    explicit TAnsprechpartner(mv::db::Database* datenbank);

    // loads the row with that number; a number no row has raises an error
    void _Laden(int Nr);
    void _Speichern();
    void _Loeschen();

    mv::db::Database* database;
    int NR = 0;
    int KundenNr = 0;
    QString Briefanrede;
    QString Name;
    QString Vorname;
    QString Funktion;
    QString EMail;
    QString Telefon;
    QString Mobil;
    QString Fax;
    bool Weihnachtskarte = false;
    bool Weihnachtsgeschenk = false;
    bool NewsletterSperre = false;
};
