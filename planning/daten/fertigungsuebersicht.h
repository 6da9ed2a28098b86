#pragma once
// The production overview: the article positions of customer orders with
// their dates, quantities and degree of completion, and optionally per
// position the progress on each work centre or each chosen planning group
// (earliest start, latest end, target, actual and open time, done mark).
// Criteria are bound values; order and position numbers are integers, else
// refused; the order clause comes from the sort list's own expressions.
// The print tables hold the shown rows with up to 30 work centres or groups
// per user.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TFertFilter {
    QDate VonTermin, BisTermin;
    QDate VonIntern, BisIntern;
    QDate VonStart, BisStart;
    QDate VonBestellt, BisBestellt;
    QString AuftragNr;
    QString AufPos;
    QString ArtikelNr;   // with wildcards, as typed
    QString ArtikelBez;  // a "%" is appended
    QString BestellNr;
    QString Zustaendig;          // user name; empty: any
    int ZustaendigFertigung = 0;  // user number; 0: any
    QString KundenNr;            // empty: any customer
    // 0 "<Keine Auswahl>", 1 "Nicht vollständig geliefert", 2 "Vollständig geliefert"
    int Lieferstatus = 1;
    // 0 "<Keine Auswahl>", 1 "Ja", 2 "Nein"
    int Disponiert = 0;
    // 0 "<Keine Auswahl>", 1 "Nicht fertig", 2 "Fertig (alle Arbeitsgänge erledigt)"
    int Fertigungsstatus = 1;
    // index of FertUebersicht_Auftragsarten(); 0 every order
    int Auftragsart = 0;
    // "%" every work step, "J" done ones, "N" open ones
    QString AGErledigt = QStringLiteral("%");
};

struct TFertSortierung {
    QString Text;
    QString Ausdruck;
    bool Aktiv = false;
};

enum class TFertAnsicht { NurAuftraege, Kostenstellen, Gruppen };

// the progress of one work centre or group on a position
struct TFertStelle {
    int Nummer = 0;    // work centre, or the group's running number
    QString Titel;     // "Kst. 200~Abkantpresse", or the group's name
    QDateTime Start;   // invalid: "n.a."
    QDateTime Ende;
    double Soll = 0;   // as shown: 0.01 for an exact 0
    double Ist = 0;
    double Offen = 0;  // target as delivered less actual
    QString Erledigt;
};

struct TFertPosition {
    int AuftragNr = 0;
    int AufPos = 0;
    QString Auftragtyp;
    QString Kunde;
    QDate Bestelldatum;
    QString BestellNr;
    int BestPos = 0;
    QString ArtikelNr;
    QString ArtikelBez;
    double BMenge = 0;
    double LiefMenge = 0;
    QDate Termin;
    QDate InternerTermin;
    QDate TerminStart;
    int TeileId = 0;
    QString Disponiert;
    QString BeiLieferant;
    QString Material;
    QString TopsAuftraege;
    QString Produktionsbemerkung;
    double Fertigungsgrad = 0;
    QMap<int, TFertStelle> Stellen;
};

struct TFertOptionen {
    TFertAnsicht Ansicht = TFertAnsicht::NurAuftraege;
    QList<int> Gruppen;  // chosen planning groups (NUMMER)
    // only work centres whose earliest start lies in this range
    QDate StartVom, StartBis;
    // group view: positions without values in the chosen groups are dropped
    bool NurMitGruppenwerten = true;
    // sums that round to 0.0 show 0.1 (FertUebersicht_Zeiten_Runden_1_NSK)
    bool ZeitenRunden = false;
};

QStringList FertUebersicht_Auftragsarten();
// "Auftrag", "Artikelnummer", "Kunde", "Termin Kunde", "Termin intern "
// (ticked), "Starttermin Auftrag"
QList<TFertSortierung> FertUebersicht_Sortierliste();
// with no ticked entry the first one counts as ticked
QString FertUebersicht_Sortierklausel(const QList<TFertSortierung>& Liste, bool Absteigend);
// the work centres or groups of the rows in ascending order: place i
// carries the tag 100000 + i
QList<int> FertUebersicht_Stellen(const QList<TFertPosition>& Zeilen);

class TFertigungsuebersichtDienst {
public:
    TFertigungsuebersichtDienst();
    ~TFertigungsuebersichtDienst();
    // Refused without a criterion and for a start date without a customer
    // or internal date.
    TErgebnis<QList<TFertPosition>> Lesen(const TFertFilter& Filter, const QList<TFertSortierung>& Sortierung,
                                          bool Absteigend, const TFertOptionen& Optionen);
    // the print tables of the user: one caption row and one value row per
    // position with the first 30 places; the caption row's number
    TErgebnis<int> Druckdaten_Schreiben(int UserNr, const QList<TFertPosition>& Zeilen, TFertAnsicht Ansicht);

private:
    void stellenLesen(TFertPosition& p, const TFertOptionen& o, const QString& Erledigt);
    mv::db::Transaction* ta_View = nullptr;
};
