#pragma once
// TNKFertigung: the post-calculation of production orders. Per production
// order position of the filter it compares the planned costs (materials of
// the article master, the work plan's times) with the actual ones (what
// was taken from stock, the recorded times), per piece and in total, and
// gives the details of a position: its times per cost centre, the single
// time records and the stock taken. The print writes the rows into
// DRUCK_NK_FERTIGUNG under a print id and removes them afterwards. Every
// filter value is bound; the ordering comes from a fixed list.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TNKFertFilter {
    int AuftragVon = 0, PosVon = 0, AuftragBis = 0, PosBis = 0;
    QDate DatumVon, DatumBis;
    // "X" all, "J" done, "N" open
    QString Status = QStringLiteral("X");
    QString Zustaendig;
    QString TeileNr;
    QDate TerminVon, TerminBis;
    // "X" no choice, "M", "F", " " none
    QString Kennzeichen = QStringLiteral("X");
    QDate FertigVon, FertigBis;
    // the ticked sort items in their order: "Auftrag", "Teilenummer",
    // "Datum", "Termin"; none sorts by order
    QStringList Sortierung;
    bool Absteigend = false;
};

struct TNKFertZeile {
    int AuftragNr = 0, Pos = 0;
    QDate Datum;
    QString TeileNr, ArtikelBez;
    double Menge = 0, FertigMenge = 0;
    QString Zustaendig;
    QDate Termin;
    QString Kennzeichen;  // shown text of the production mark
    QDate Fertigstellung;
    double MatSoll = 0, MatIst = 0, MatAbw = 0;
    double FertSoll = 0, FertIst = 0, FertAbw = 0;
    double StueckSoll = 0, StueckIst = 0, StueckAbw = 0;
    double GesamtSoll = 0, GesamtIst = 0, GesamtAbw = 0;
    // planned less actual total costs of the position (not per piece)
    double GewinnVerlust = 0;
};

class TNKFertigung : public QObject {
    Q_OBJECT
public:
    explicit TNKFertigung(QObject* owner = nullptr);
    ~TNKFertigung() override;

    // puts inverted ranges right and drops positions of an order range;
    // the messages to show, one per change
    static QStringList _Filter_Ordnen(TNKFertFilter& Filter);
    // the positions of the filter, without costs
    TErgebnis<QList<TNKFertZeile>> _Auftraege_Ermitteln(const TNKFertFilter& Filter);
    // the head data, completion date and costs of each row
    TErgebnis<> _Kosten_Ermitteln(QList<TNKFertZeile>& Zeilen);
    // a position's times per cost centre (KOSTENST, KOSTBEZ, RUESTZEIT,
    // RUESTKOST, FZEIT, FKOST), its time records (ERFASSDAT, NAME,
    // KOSTENST, RUESTZEIT, FERTIGZEIT) and the stock taken for it (TEILENR,
    // MENGE, WERT, DATUM, BENUTZER)
    TErgebnis<QList<QVariantMap>> _Zeitsatz(int AuftragNr, int Pos);
    TErgebnis<QList<QVariantMap>> _Zeitsatzdetail(int AuftragNr, int Pos);
    TErgebnis<QList<QVariantMap>> _Materialverbrauch(int AuftragNr, int Pos, const QString& TeileNr);
    // writes the print rows; the print id
    TErgebnis<int> _Export_DRUCK_NK_FERTIGUNG(const QList<TNKFertZeile>& Zeilen);
    TErgebnis<> _Druckdaten_Loeschen(int DruckID);

    mv::db::Transaction* TransactionView;
};
