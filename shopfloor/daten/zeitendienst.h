#pragma once
// The time records as users list and edit them by hand: the statement of
// the time record overview from its filters (every value bound, never
// pasted into the text), and one record read, checked and saved by the
// time record editor (marked "M"; costs as typed).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// The filters of the overview; empty texts and invalid dates filter nothing.
struct TZeitFilter {
    QString AuftrNr;
    QString AuftrPos;
    QString KostenSt;
    bool KstIst = true;   // "Ist-Kostenstelle"
    bool KstSoll = true;  // "Soll-Kostenstelle"
    // the chosen work-centre group and all groups below it (only without a
    // work centre)
    QList<int> Kostengruppen;
    QDate ErfassVon;
    QDate ErfassBis;
    QDate FertigVon;
    QDate FertigBis;
    int Kostart = 0;  // 0 all, 1 single work centres, 2 overhead work centres
    QString PersonalNr;
    QString ZeitSatzNr;
    QString KostresNr;
    int Zeitart = 2;  // 0 productive (states 1 and 4), 1 the others, 2 all
    QString TeileNr;
    int LieferscheinNr = 0;
    // "Erstellung" (newest first, the default), "Auftrag", "Kunde",
    // "Kostenstelle", "Artikel", "Personal"
    QString Sortierung;

    // true when a filter that limits the amount holds a value (position,
    // work-centre kind, time kind and the two check boxes do not count)
    bool belegt() const;
};

// One time record as the editor shows it.
struct TZeitSatzDaten {
    int ZeitNr = 0;  // 0: new
    QString PersNr;
    QString AuftragsNummer;
    QString AuftrPos;
    QString ArtikelNr;
    QDateTime ErfassDat;
    QString KostenSt;
    double RuestZeit = 0;
    double RuestKost = 0;
    QDateTime FertigVon;  // invalid: none
    QDateTime FertigBis;
    double FertigZeit = 0;
    double FertigKost = 0;
    double Menge = 0;
    bool Erledigt = false;
    QString SollKostNr;
    double Ausschuss = 0;
    QString KostresNr;
    QString TeileID;
    QString AuftragArt;  // "F", "A", "T" or empty
    int ZeitArt = 0;     // 0: none chosen
    QString Bemerkung;
    // the delivery note a new record belongs to (0: none)
    int LieferscheinNr = 0;
};

class TZeitenDienst : public QObject {
    Q_OBJECT
public:
    explicit TZeitenDienst(QObject* owner = nullptr);
    ~TZeitenDienst() override;

    // the statement of the overview with its bound values; without its
    // order when the window sorts by a choice of its own
    static QString Abfrage_Bilden(const TZeitFilter& Filter, QVariantMap& Werte, bool MitReihenfolge = true);
    // the rows of the filters; without a limiting filter the entry date
    // from becomes today minus 10 days (in the filter, so the window shows it)
    TErgebnis<QList<QVariantMap>> Zeiten_Laden(TZeitFilter& Filter, const QDate& Heute = QDate::currentDate());

    // the work-centre groups (NUMMER, OBERNUMMER, BEZEICHNUNG) by name
    TErgebnis<QList<QVariantMap>> Kostenstellengruppen();
    // a group and every group below it
    static QList<int> Gruppe_Mit_Untergruppen(const QList<QVariantMap>& Gruppen, int Gruppe);

    TErgebnis<TZeitSatzDaten> Zeitsatz_Lesen(int ZeitNr);
    // the messages of the values that name nothing, one per field in the
    // order person, work centre, planned work centre, part id, operation,
    // then those of the values no record can hold (werteFehler); empty
    // when all is well
    TErgebnis<QStringList> Zeitsatz_Pruefen(const TZeitSatzDaten& Satz);
    // Writes the record (new: numbered by the database, LIEFERSCHEINNR of
    // its delivery note, no deviations, not handed to the planning system;
    // changed: those three stay as they are) marked as entered by hand; its
    // number.
    TErgebnis<int> Zeitsatz_Speichern(const TZeitSatzDaten& Satz);
    // the whole minutes from `Von` to `Bis` (half away from zero)
    static int Minuten_Zwischen(const QDateTime& Von, const QDateTime& Bis);

    mv::db::Transaction* IBTa;

    // the values of the record no time record can hold (quantities and
    // minutes that are no finite, non-negative number, costs that are no
    // number, an end before the start), one message each
    static QStringList werteFehler(const TZeitSatzDaten& s);

private:
    // the time windows are told of the record once the work is committed,
    // with this service as its sender (Art: TAenderung::Art)
    void zeitsatzMelden(int ZeitNr, int Art);
};
