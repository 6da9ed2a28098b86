#pragma once
// TKundenanfrageDM: the program-wide service of customer enquiries. It
// inserts empty enquiry heads (the enquiry form's "Neu") and carries the
// position and quotation rules of the enquiry form without a window: new
// positions, the article lookup, the quotation made from picked positions,
// the confirmation stamp and deletion.
//
// Each routine runs in the module's own short transaction on the main
// connection, commits its work and answers a failure (TErgebnis) for the
// window to show; it shows nothing itself. Values from outside are always
// bound. One program-wide instance (_KundenanfrageDM), main thread only.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class TKundenanfrageDM : public QObject {
    Q_OBJECT
public:
    explicit TKundenanfrageDM(QObject* owner = nullptr);
    ~TKundenanfrageDM() override;

    // An empty head: number from KUNDANFRAGEKOPF_NEXTNUMMER, KUNDENNR "0",
    // terms 0, enquiry and entry date today, the login name, a new archive
    // group, empty texts. The number; Fehler (nothing left) on an error.
    TErgebnis<int> _Insert_Kundenanfrage_Kopf();

    // A new position of the enquiry: number from KUNDANFRAGEPOS__NEXTNUMMER,
    // ANFRAGEPOS the enquiry's highest + 1, KALKULIERT "N", PREISART "A" and
    // the due date. Its record number; Fehler on an error.
    TErgebnis<int> _Neue_Position(int AnfrageNr, const QDate& Abgabetermin);
    // The article number of a position (upper-cased): a pre-calculation
    // article gives its description and type with KALKULIERT "J", a master
    // article its description and type with KALKULIERT "N"; an unknown
    // number changes only the number. True when the number was found;
    // Fehler on an error.
    TErgebnis<bool> _ArtikelNr_Setzen(int PosNummer, const QString& ArtikelNr);

    // "Angebot erzeugen": a quotation head from the enquiry (customer,
    // address, remark, enquiry date, contact, the customer's enquiry
    // reference as ANFRAGENR, project, terms: the customer's when 1 or more,
    // the enquiry's when above 0; the standard texts) and one quotation
    // position group per picked enquiry position in picking order, with the
    // enquiry position as reference. An empty PLZ_ORT of the head is filled
    // from the customer first. 0 without a customer (empty or the "0" of a new
    // head); the quotation number; Fehler on an error. A position that could
    // not be written does not stop the others; its answer is added to
    // Probleme.
    TErgebnis<int> _Angebot_Erzeugen(int AnfrageNr, const QList<int>& PosNummern,
                                     QList<TErgebnis<>>* Probleme = nullptr);

    // ANFRAGEBESTAETIGUNG := today when it is empty (printing the
    // confirmation); Fehler on an error
    TErgebnis<> _Bestaetigung_Stempeln(int AnfrageNr);
    // The index a printed enquiry goes to the archive with: the field names
    // and the head's values joined by ";", the output format last, and the
    // archive group; false and empty texts when there is no such head,
    // Fehler and empty texts when it cannot be read.
    TErgebnis<bool> _DMS_Indexdaten(int AnfrageNr, const QString& Format, QString& Felder, QString& Werte,
                                    int& Gruppe);
    // The head, its positions and its tasks (subject kind 11, subject text
    // exactly the number) in one transaction; Fehler on an error.
    TErgebnis<> _Anfrage_Loeschen(int AnfrageNr);

    mv::db::Transaction* ta_Exec = nullptr;
};

inline TKundenanfrageDM* _KundenanfrageDM = nullptr;
