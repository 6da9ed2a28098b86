#pragma once
// T_dataLieferant: the program-wide supplier service (LIEFERST, its contacts
// ANSPRECH_LIEF, sources of supply LIEFBEZUG and evaluations LIEFBEWERT).
// Every routine answers its database errors (TErgebnis) and shows nothing.
// One program-wide instance (_dataLieferant).
//
// The tree of source-of-supply groups and its group lists belong to the
// basic data's group services.
#include <QDateTime>
#include <QObject>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db { class Transaction; }

// The filter of the supplier evaluations: 0, empty texts and dates not
// above the epoch stand for "any".
struct TLiefBewertFilter {
    int LiefNr = 0;
    QString BestNr;
    QString BestPos;
    QString LieferschPos;
    QString Kennzeichen;
    QString TeileNr;
    int KriteriumNr = 0;
    QDateTime DatumVon;
    QDateTime DatumBis;
    QString Meldung;
};

class T_dataLieferant : public QObject {
    Q_OBJECT
public:
    explicit T_dataLieferant(QObject* owner = nullptr);
    ~T_dataLieferant() override;

    // The next free supplier number, always within 10000 to 59999: the
    // first gap above the lowest number of that range in use, or one above
    // the highest; 10000 when the range holds none; refused with the
    // warning when the range is exhausted, the error when the numbers could
    // not be read.
    TErgebnis<int> _GET_LiefNextFreieNummer();
    // false for a number that is none
    TErgebnis<bool> _Lieferant_Gesperrt(const QString& LiefNr);
    // the warning about contacts without a name or entered twice; empty when
    // there is none; the error when the contacts could not be read
    TErgebnis<QString> _Check_LIefAsp_DoppeltLeer(int LiefNr);
    TErgebnis<int> _LIEFBEWERT_ANZAHL(const TLiefBewertFilter& Filter);
    // deletes the evaluations matching the filter (bound values); refused
    // without any filter value, the error when the statement failed
    TErgebnis<> _LIEFBEWERT_LOESCHEN(const TLiefBewertFilter& Filter);
    // "name : address" lines of the supplier and its contacts appended to
    // the list; how many (on an error the lines read so far stay in the list)
    TErgebnis<int> _Add_LiefAspEMailAdrs(int LiefNr, const QString& AspName, QStringList& Liste);
    TErgebnis<int> _Add_LiefAspFaxNrs(int LiefNr, const QString& AspName, QStringList& Liste);
    TErgebnis<QString> _GET_LiefAspEMail(int LiefNr, const QString& AspName);
    TErgebnis<QString> _GET_LiefAspFaxnr(int LiefNr, const QString& AspName);
    // returned quantity of a delivery-note position (LIEFPOS_RUECKLIEFERMENGE
    // of the purchasing area)
    TErgebnis<double> _Liefpos_Rueckliefermenge(int LieferscheinNr, int PosNr);
    // delivery condition, shipping kind and payment term; -1 each when the
    // supplier does not exist (and on an error)
    TErgebnis<> _Lieferant_Get_Bedingungen(int LiefNr, int& LieferBedNr, int& VersandArtNr, int& ZahlZielNr);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_Lesen;

private:
    TErgebnis<int> adressenListe(int LiefNr, const QString& AspName, QStringList& Liste, bool fax);
    TErgebnis<QString> kontakt(int LiefNr, const QString& AspName, bool fax);
};

inline T_dataLieferant* _dataLieferant = nullptr;
