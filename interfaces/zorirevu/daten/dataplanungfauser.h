#pragma once
// T_dataPlanungFauser: the link to the planning product ZorIrevu. It sends
// customers, order positions (as projects with their parts and operations)
// and the accumulated shop-floor times into ZorIrevu's IMP_* tables and
// takes the planned operation dates (EXP_MES) and project ends (EXP_PRMES)
// back into the operations and order positions. ZorIrevu's database is
// Haupt.ini [Fauser] Alias: an ODBC data source, or a SQLite file of that
// name. Each record's flag PLANFAUSERKZ says what is to be sent and what
// came of it. Made at start; the main database is bound on first use.
// Every routine answers with counts and the protocol; none opens a dialog.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"
#include "core/schnittstellen/ereignisse.h"
#include "platform/fremddb/fremdverbindung.h"

namespace mv::db {
class Transaction;
}

// an order position waiting to be sent
struct TFauserAufpos {
    int Nummer = 0;
    int AuftragNr = 0;
    int AufPos = 0;
    double BMenge = 0;
    QString KundenNr;
    QString ArtikelNr;
    QString Artikelbez;
    QString BestellNr;
    int BestPos = 0;
    QDate Termin;
    QDate InternerTermin;
    int TeileID = 0;
    QString PlanFauserKz;
    QString Produktionsbemerkung;
    QString IdentNr;
    QString AendIndex;
};

// a row of the accumulated shop-floor times
struct TFauserZeitZeile {
    int Nummer = 0;
    QString OrName;
    QString Name;
    QString WPlace;
    double Ate = 0;
    QString PlanFauserKz;
    int ZeitNr = 0;
    double Status = 0;  // 0 interrupted, 1 in work, 2 done
};

// a row of the cost centre conversion
struct TFauserKstUmsetzung {
    int Nummer = 0;
    int MVKstNr = 0;
    QString ZorIrevuKst;
    QString KstBez;
};

// the order position list's filter: the order number compared with "=",
// ">" or "<", the position, and the flag ("aktualis.", "löschen" or empty
// for both)
struct TFauserAufposFilter {
    QString Operator = QStringLiteral("=");
    QString AuftragNr;
    QString AufPos;
    QString Kennzeichen;
};

// what one step of a run did
struct TFauserZaehler {
    int Anzahl = 0;     // sent, updated or taken over
    int Geloescht = 0;  // order positions deleted in ZorIrevu
    int Fehler = 0;
};

// the steps of a run and what they did
struct TFauserLauf {
    bool Aufpos = true, Kunden = true, BDEZeiten = true, Planzeiten = true;
    TFauserZaehler ErgAufpos, ErgKunden, ErgBDEZeiten, ErgPlanzeiten, ErgProjekttermine;
    // the events the run leaves to fire, in order; the window fires them
    // after the run
    QList<TEreignisAusloesung> Ereignisse;
};

// the steps of a run, as its progress is told
enum class TFauserSchritt { Aufpos, Kunden, BDEZeiten, Planzeiten, Projekttermine };

class TFauserVerbindung;

class T_dataPlanungFauser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataPlanungFauser")
public:
    Q_INVOKABLE explicit T_dataPlanungFauser(QObject* owner = nullptr);
    ~T_dataPlanungFauser() override;

    // the flag of one order position (its article line, PREISART 'A')
    TErgebnis<QString> _Planungskennzeichen(int AuftragNr, int AufPos);
    TErgebnis<> _Planungskennzeichen_Setzen(int AuftragNr, int AufPos, const QString& Kennzeichen);

    // ZorIrevu's database; false with Verbindungsfehler() when it cannot be reached
    bool Verbinden();
    void Trennen();
    bool Verbunden() const;
    QString Verbindungsfehler() const;

    // The order positions flagged "aktualis." or "löschen" with a parts
    // tree. The order number and position are compared as whole numbers;
    // a filter that is not one is refused.
    TErgebnis<QList<TFauserAufpos>> _Hole_Aufpos(const TFauserAufposFilter& Filter);
    // Sends the positions (skipping "OK" and "GELÖSCHT") and sets each
    // position's flag to the result: "OK", "GELÖSCHT", "FP" or "F ET:<row>".
    TFauserZaehler _Check_Transfer_Aufpos(const QList<TFauserAufpos>& Positionen);
    // The time rows by flag: "OK", "aktualis.", "F " (the error flags) or
    // empty for all.
    TErgebnis<QList<TFauserZeitZeile>> _Hole_BDEZeiten(const QString& Kennzeichen);
    // the same with the problem switch: only rows without part or operation
    // whose flag is neither "OK" nor an error flag (they would fail)
    TErgebnis<QList<TFauserZeitZeile>> _Hole_BDEZeiten(const QString& Kennzeichen, bool Problematisch);
    // a time row removed from the hand-over table
    TErgebnis<> _BDEZeit_Loeschen(int Nummer);
    // the flag of one time row set by hand: "aktualis." or "OK", nothing else
    TErgebnis<> _BDEZeit_Kennzeichen_Setzen(int Nummer, const QString& Kennzeichen);
    // the given time rows flagged "OK"
    TErgebnis<> _BDEZeiten_OK_Setzen(const QList<int>& Nummern);
    // the customers by flag ("OK", "aktualis." or empty for all): number, name, flag
    TErgebnis<QList<QStringList>> _Hole_Kunden(const QString& Kennzeichen);
    // the flag of one customer set by hand: "aktualis." or "OK", nothing else
    TErgebnis<> _Kunden_Kennzeichen_Setzen(const QString& KundenNr, const QString& Kennzeichen);
    // the customers flagged "aktualis." into IMP_ADDRESS, then flagged "OK"
    TFauserZaehler _Check_Transfer_Kunden();
    // the time rows flagged "aktualis." into IMP_MDC ("OK"), or "F Daten"
    // when part or operation is missing
    TFauserZaehler _Check_Transfer_BDEZeiten();
    // the planned operations of EXP_MES into KOSTRES; every claimed row ends at 2
    TFauserZaehler _Hole_Planzeiten();
    // the planned project ends of EXP_PRMES into AUFPOS.PLANTERMIN; a row
    // that fails stays claimed for the next run
    TFauserZaehler _Hole_Projekttermine();

    // A whole run over the ticked steps (the positions given; ticking the
    // positions ticks the customers); leaves "ZorIrevu-Synchro. Aufpos" after
    // the planned dates and "ZorIrevu-Synchro." at the end in its Ereignisse
    // for the window to fire. Refused when ZorIrevu's database cannot be
    // reached.
    TErgebnis<TFauserLauf> _Synchronisieren(TFauserLauf Lauf, const QList<TFauserAufpos>& Positionen);

    // the cost centre conversion, ordered by cost centre and work place
    TErgebnis<QList<TFauserKstUmsetzung>> _Hole_KstUmsetzung();
    // the cost centres a conversion may name (FERTPLANRELEVANT 'J'): number and description
    TErgebnis<QList<QPair<int, QString>>> _Planungskostenstellen();
    // A conversion row saved (Nummer 0: a new one, numbered by
    // PLANFAUSERKSTUMS_NEXTNUMMER); both values are required and the cost
    // centre must be one of the planning's. Its number.
    TErgebnis<int> _KstUmsetzung_Speichern(int Nummer, int MVKstNr, const QString& ZorIrevuKst);
    TErgebnis<> _KstUmsetzung_Loeschen(int Nummer);

    // the ZorIrevu work place of a cost centre from the conversion table (empty when none)
    QString _Get_ZorIrevu_Kst(int KostSt);
    // the set-up key of a part: "T-" + TRUMPF ident, "M-" + material number, or empty
    QString _Get_RuestKennung(const QString& TeileNr);

    // errors and, with Debug, every statement written
    QString Protokoll;
    bool Debug = false;
    // told before each record of a step and once at its end (100): the
    // step, the share done in percent (-1 while the count is not known) and
    // the record; pending window messages run after each call
    std::function<void(TFauserSchritt Schritt, int Prozent, const QString& Satz)> Fortschritt;

private:
    bool schreiben(const QString& Tabelle, const QList<QPair<QString, QVariant>>& Werte, const QString& Satz,
                   int Modus, QString& Fehler);
    void protokollieren(const QString& Zeilen);
    void fortschritt(TFauserSchritt Schritt, int Nummer, int Anzahl, const QString& Satz);
    // a flag set by hand in a list ("aktualis." or "OK"): the update with :KZ and :NR
    TErgebnis<> handKennzeichen(const QString& Sql, const QVariant& Nummer, const QString& Kennzeichen,
                                const QString& Fehler);
    bool fauserAusfuehren(const QString& Sql, const QVariantList& Werte, int& Fehler);
    static TEreignisAusloesung ereignis(const QString& Name, const QList<QPair<QString, int>>& Werte);
    QString jetzt() const;
    QString datumText(const QDateTime& d) const;

    TFauserVerbindung* dbFauser;
    mv::db::Transaction* ta_Fauser;
};

// the connection to ZorIrevu's database
class TFauserVerbindung : public mv::fremd::Verbindung {
public:
    explicit TFauserVerbindung(QObject* owner);
    // [Fauser] Alias: a SQLite file when one of that name exists, else an
    // ODBC data source (with [Fauser] Benutzer)
    void SetConnected(bool An);
};
