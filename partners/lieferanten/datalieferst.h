#pragma once
// T_dataLieferst: the rules of the supplier windows kept apart from their
// controls: a supplier created under a typed number, the check of the web
// address, the delete check against the records that name a supplier, the
// suppliers with a valid certification and the list statements of the
// supplier picker and the supplier selection (every user value bound).
// Each supplier window creates its own instance.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db { class DataSet; class Transaction; }

// the filter of the supplier selection (TFLieferantenAuswahl)
struct TLieferantenAuswahlFilter {
    bool MitAnsprechpartner = false;
    QString Suchname, Bezeichnung, Land, PlzOrt;
    QString GruppenListe;  // "3, 7": the source-of-supply groups (supplier search only)
    QString Abc;
    int Gesperrt = 2;      // 0 "Ja", 1 "Nein", 2 "<Keine Auswahl>"
    // 0 "Mit gültiger Zertifizierung bis", 1 "Ohne gültige Zertifizierung
    // bis", 2 "Nicht zertifiziert", 3 "<Keine Auswahl>"
    int Zertifizierung = 3;
    QDate ZertifiziertBis;  // invalid: today
    QString AspName, AspFunktion;
    QString Reihenfolge;    // "order by …" of the sort frame
};

class T_dataLieferst : public QObject {
    Q_OBJECT
public:
    explicit T_dataLieferst(QObject* owner = nullptr);
    ~T_dataLieferst() override;

    // only an absolute http or https address with a host may be opened
    static bool _Webadresse_Erlaubt(const QString& Adresse);

    // "gesperrt (von)" ticked: GESPERRTVON gets the login name when it is
    // empty; unticked: GESPERRTVON is cleared (the record is in edit state)
    static void _Sperre_Geaendert(mv::db::DataSet& Satz, bool Gesperrt, const QString& Anmeldename);

    // the error when the suppliers could not be read
    TErgebnis<bool> _Lieferant_Vorhanden(int LiefNr);
    // Creates the supplier with HINWEISFENSTER "J", GESPERRT "N", the next
    // archive group, LIEFERANT_ERFASST today and, when asked, the default
    // country and language of the settings (a default that could not be
    // read is the error and no supplier is made). Fehler on an error.
    TErgebnis<> _Lieferant_Anlegen(int LiefNr, bool MitStandardwerten);

    // What still names the supplier: "Artikel", "Material",
    // "Einkaufspreise", "Einkaufsbelege" (those whose tables exist); the
    // error when the check failed.
    TErgebnis<QStringList> _Verwendungen(int LiefNr);
    // Deletes the supplier unless something names it (then the refusal
    // lists what; a check or a delete that failed is its error).
    TErgebnis<> _Lieferant_Loeschen(int LiefNr);

    // the suppliers with a certification valid on the day as "3, 7"
    // (empty when none)
    TErgebnis<QString> _Zertifi_LiefNr(const QDate& Tag);

    // the number of the supplier's evaluations (LIEFBEWERT)
    TErgebnis<int> _Bewertungen_Anzahl(int LiefNr);

    // --- certifications (LIEFZERTIFI) and sources of supply (LIEFBEZUG) -----------
    // a new certification row (NUMMER from LIEFZERTIFI_NEXTNUMMER) or a
    // change of row Nummer; an invalid date stores no GILTBIS. Fehler on an
    // error.
    TErgebnis<> _Zertifikat_Speichern(int Nummer, int LiefNr, int ZertiNr, const QDate& GiltBis);
    TErgebnis<> _Zertifikat_Loeschen(int Nummer);
    // a source of supply of the supplier (NUMMER from LIEFBEZUG_NEXTNUMMER);
    // a group the supplier has already is not added twice (done)
    TErgebnis<> _Bezugsquelle_Zuordnen(int LiefNr, int BezugNr);
    TErgebnis<> _Bezugsquelle_Loeschen(int Nummer);

    // the picker's statement (TFLiefLst._Einstellen) and its conditions
    static QString _LiefLst_Sql(const QString& Suchname, const QString& GruppenListe, const QString& Suchkriterium,
                                QVariantMap& Werte);
    static void _LiefLst_Bedingungen(const QString& Suchname, const QString& GruppenListe,
                                     const QString& Suchkriterium, QStringList& Bedingungen, QVariantMap& Werte);
    // the selection's supplier or contact search
    static QString _Auswahl_Sql(const TLieferantenAuswahlFilter& Filter, QVariantMap& Werte);

    mv::db::Transaction* ta_Lesen;
    mv::db::Transaction* ta_Schreiben;
};
