#pragma once
// The control station's data: the work centres with their current
// occupation, the booked times of a period, the bars of the time grid with
// their target/actual comparison and forecast, the statistics by operating
// state and run-time kind, and the users' saved settings. Everything is
// read with bound values; nothing here books.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// What the station shows.
struct TLeitstandFilter {
    // "Nur bestimmte Kostenstellen": only these (none: nothing)
    bool NurBestimmte = false;
    QList<int> BestimmteKst;
    // criteria: work-centre group, operating state, run-time kind (0/empty:
    // none)
    int Gruppe = 0;
    int Belegart = 0;
    QString Laufzeitart;
    // only work centres with an occupation
    bool NurAktive = true;
    // "KstNr", "KstBez" or "Betriebszustand"
    QString Sortierung = QStringLiteral("KstNr");
    // the times, grid and statistics cover only the selected work centre
    bool NurAusgewaehlte = false;
    int AusgewaehlteKst = 0;
    // the period: from the start of Von to Bis 23:59
    QDate Von;
    QDate Bis;

    QDateTime periodeVon() const { return QDateTime(Von, QTime(0, 0)); }
    QDateTime periodeBis() const { return QDateTime(Bis, QTime(23, 59)); }
};

// One bar of the time grid with the data of its booking or occupation.
struct TLeitstandEintrag {
    QString Typ;  // "gebucht", "AKTUELL", "VORHERSAGE"
    int Kostenstelle = 0;
    QString Kostenstellenname;
    int Person = 0;
    QString Personenname;
    QDateTime Start;
    QDateTime Ende;
    QDateTime StueckStart;
    QDateTime StueckEnde;
    // the bar as drawn on its day: times of day
    QDate Tag;
    QTime ZeichenVon;
    QTime ZeichenBis;
    QString Laufzeitart;
    int Belegart = 0;
    QString Belegartname;
    QString Artikel;
    QString Auftrag;
    int Position = 0;
    double Buchungsmenge = 0;
    double Buchungsminuten = 0;
    double Erwartete_Menge = 0;
    double Ist_Ruesten = 0;
    double Ist_Fertigung = 0;
    double Ist_Menge = 0;
    int Ist_Prozent = 0;
    double Soll_Menge = 0;
    QDateTime Termin;
    double Soll_Ruesten = 0;
    double Soll_Minuten_Stueck = 0;
    double Soll_Fertigung = 0;
    int Rest_Menge = 0;
    double Rest_Ruesten = 0;
    double Rest_Fertigung = 0;
    double Ist_Minuten_Stueck = 0;
    int Abweichung_Prozent = 0;
    int Laufende_Minuten = 0;
    int Stueck_In_Arbeit = 0;
    int Prozent_In_Arbeit = 0;
    int Rest_Nach_Lauf = 0;
    QDateTime Prognose_Ende;
    double Tage_Vorlauf = 0;
    int Farbe = 0;  // Windows colour value
};

// One row of the time grid: a work centre and the indexes of its bars.
struct TLeitstandZeile {
    int Kostenstelle = 0;
    QString Text;
    bool Ausgewaehlt = false;
    QList<int> Eintraege;
};

// The time grid: its rows and all bars (rebuilt on every fill).
struct TLeitstandZeittafel {
    QList<TLeitstandZeile> Zeilen;
    QList<TLeitstandEintrag> Eintraege;
};

// A saved setting of the station.
struct TLeitstandEinstellung {
    int Nummer = 0;  // 0: new
    int UserNr = 0;
    QString Name;
    QString Sortierung = QStringLiteral("KstNr");
    int Gruppe = 0;
    QString Gruppenname;
    int Belegart = 0;
    QString Laufzeitart;
    bool Abfrageintervall_An = false;
    int Abfrageintervall = 0;
    bool Standard = false;
    bool NurBestimmte = false;
    QString Datenanzeige = QStringLiteral("Geladene");
    int TageVor = 0;
    int TageNach = 0;
    bool NurAktive = true;
    // the chosen work centres (number, name at the time it was added)
    QList<QPair<int, QString>> Kostenstellen;
};

class TLeitstandDienst : public QObject {
    Q_OBJECT
public:
    explicit TLeitstandDienst(QObject* owner = nullptr);
    ~TLeitstandDienst() override;

    std::function<QDateTime()> Jetzt;

    // the work centres with their occupations (a work centre with two
    // occupations stands twice): KOSTENSTNR, KOSTBEZ, KSTBILD, NUMMER,
    // KOSTNR, STARTZEIT, PERSONALNR, PERSNAME, BELEGUNGSART, BEZEICHNUNG,
    // LAUFZEITART, PLANFARBE, SYMBOLBILD, AUFTRAGART, AUFTRAGNR, AUFTRAGPOS,
    // TEILENR
    TErgebnis<QList<QVariantMap>> Kostenstellen(const TLeitstandFilter& Filter);
    // the times booked in the period on the work centres (those of a
    // time's start, end or span), newest first
    TErgebnis<QList<QVariantMap>> Zeiten(const TLeitstandFilter& Filter, const QList<int>& Kostenstellen);
    // the bars of the work centres: their booked times, the current
    // occupation up to now and, asked for, its forecast
    TErgebnis<TLeitstandZeittafel> Zeittafel(const TLeitstandFilter& Filter, const QList<int>& Kostenstellen,
                                             bool Vorhersage);
    // the pieces of a span drawn one per day: the first from its start, the
    // middle days 00:01 to 23:59, the last from 00:01 to its end
    static QList<QPair<QDateTime, QDateTime>> Tagesstuecke(const QDateTime& Start, const QDateTime& Ende);
    // the target/actual figures and the forecast of an entry whose booking
    // data and target and actual sums are set; `laufStart`, `laufAuftrag`,
    // `laufPos`, `laufArt`: the work centre's current occupation
    static void Eintrag_Berechnen(TLeitstandEintrag& e, const QDateTime& Jetzt, const QDateTime& laufStart,
                                  const QString& laufAuftrag, int laufPos, const QString& laufArt);

    // hours per operating state and per run-time kind in the period
    // (BEZEICHNUNG, PLANFARBE, LAUFZEITART, SUMRUESTZEIT, SUMFERTIGZEIT,
    // SUMGESAMTZEIT); `Anteil` limits the first to a run-time kind ("ALLE"
    // or empty: none)
    TErgebnis<QList<QVariantMap>> Statistik_Betriebszustand(const TLeitstandFilter& Filter,
                                                           const QList<int>& Kostenstellen, const QString& Anteil);
    TErgebnis<QList<QVariantMap>> Statistik_Laufzeitarten(const TLeitstandFilter& Filter,
                                                         const QList<int>& Kostenstellen);
    // the print rows of both statistics for the user (old rows replaced)
    TErgebnis<> Statistik_Druckdaten(int UserNr, const QList<QVariantMap>& Betriebszustaende,
                                     const QList<QVariantMap>& Laufzeitarten);

    // --- saved settings -------------------------------------------------------------
    TErgebnis<QList<TLeitstandEinstellung>> Einstellungen(int UserNr);
    // the number of the saved setting (new ones get one)
    TErgebnis<int> Einstellung_Speichern(const TLeitstandEinstellung& E);
    TErgebnis<> Einstellung_Loeschen(int Nummer);
    // the work centre's name; empty (and false) when there is none
    TErgebnis<QString> Kostenstellenname(int Kostenstelle);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;

private:
    QDateTime jetzt() const;
};
