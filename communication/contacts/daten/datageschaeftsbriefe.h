#pragma once
// T_dataGeschaeftsbriefe: the program-wide module of the free business
// letters (GESCHAEFTSBRIEFE; made at start, no database in the
// constructor). It lists, creates (the database numbers the letter),
// stores, copies and deletes letters and reads a recipient address of a
// customer, supplier or employee (the window prints a letter).
//
// The typed routines answer with a TErgebnis and show nothing.
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TGeschaeftsbrief {
    int Nummer = 0;
    QString AdressName, AdressBezeichnung, AdressStrasse, AdressLand, AdressPLZ, AdressOrt, Betreff, Inhalt;
};

// a recipient address taken over (Bezeichnung empty for an employee)
struct TBriefadresse {
    QString Name, Bezeichnung, Strasse, Land, PLZ, Ort;
};

class T_dataGeschaeftsbriefe : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataGeschaeftsbriefe(QObject* owner = nullptr);
    ~T_dataGeschaeftsbriefe() override;

    // all letters, newest number first
    TErgebnis<QList<TGeschaeftsbrief>> _Geschaeftsbriefe_Lesen();
    // an empty letter; its number
    TErgebnis<int> Insert_Geschaeftsbrief();
    TErgebnis<> Update_Geschaeftsbrief(const TGeschaeftsbrief& Brief);
    TErgebnis<> Delete_Geschaeftsbrief(int Nummer);
    // a new letter with the values given; nothing is written when the new
    // letter could not be made
    TErgebnis<int> _Geschaeftsbrief_Kopieren(const TGeschaeftsbrief& Brief);

    // the address of a customer / supplier / employee by number
    TErgebnis<TBriefadresse> _Adresse_Von_Kunde(int KundenNr);
    TErgebnis<TBriefadresse> _Adresse_Von_Lieferant(int LiefNr);
    // Name "NACHNAME VORNAME", Land "D", PLZ empty, Ort the PLZORT text
    TErgebnis<TBriefadresse> _Adresse_Von_Personal(int PersNr);

private:
    TErgebnis<TBriefadresse> adresse(const QString& Sql, const QVariant& Nummer, bool Personal);
    mv::db::Transaction* ta_Exec = nullptr;
};
