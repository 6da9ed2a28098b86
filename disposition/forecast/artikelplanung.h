#pragma once
// The planning records of one article (ARTIKELPLANUNG) with their coverage
// by stock and running stock orders, the article's running stock orders,
// and the records as the forecast grid shows them. Values are bound
// parameters; every write is its own committed transaction.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

class TForeCast;

namespace mv::db {
class Transaction;
}

struct TPlanungssatz {
    int Nummer = 0;
    QString ArtikelNr;
    double Planbedarf = 0;
    double Geliefert = 0;
    double Restbedarf = 0;
    QDate Termin;
    QString Erledigt = QStringLiteral("N");
    double DeckungLager = 0, DeckungAuftraege = 0, DeckungGesamt = 0, Ungedeckt = 0;
};

struct TLagerauftragZeile {
    int AuftragNr = 0;
    int AufPos = 0;
    double Bestellmenge = 0, Liefermenge = 0, OffeneMenge = 0;
    QDate Termin;
};

// one planning record as the forecast grid takes it
struct TForeCastDatensatz {
    int Nummer = 0;
    QString ArtikelNr;
    int Tag = 0, Monat = 0, Jahr = 0;
    double Losgroesse = 0;
    double Bedarf = 0, Geliefert = 0, Restbedarf = 0, Deckung = 0;
    QColor Farbe;
};

namespace artikelplanung {

QList<TPlanungssatz> laden(mv::db::Transaction* t, const QString& ArtikelNr);
// a new record of the article: the next number, today, "N", quantities 0 (not stored)
TPlanungssatz neu(mv::db::Transaction* t, const QString& ArtikelNr);
// inserts or updates the record
void speichern(mv::db::Transaction* t, const TPlanungssatz& Satz);
void loeschen(mv::db::Transaction* t, int Nummer);
// every record of the article; the number deleted
int alleLoeschen(mv::db::Transaction* t, const QString& ArtikelNr);
// the latest planning date of the article (invalid: none)
QDate maxBedarfstermin(mv::db::Transaction* t, const QString& ArtikelNr);
// running stock orders of the article up to its latest planning date (none without records)
QList<TLagerauftragZeile> lagerauftraege(mv::db::Transaction* t, const QString& ArtikelNr);
// the colour of the "Gesamt" cell of an open record; invalid: the grid's own
QColor planungsfarbe(const TPlanungssatz& Satz);

// --- the forecast grid ------------------------------------------------------------------
// every planning record (of the article when the trimmed filter is not
// empty), by article and date
QList<TForeCastDatensatz> forecastLaden(mv::db::Transaction* t, const QString& Filter);
// no cover red, part cover yellow, full cover green
QColor deckungsfarbe(double Restbedarf, double Deckung);
// Builds the model: `Monate` calendar months from the start date's month,
// one article per article number with the first record's number on its
// lot-size cell, one block per record; lays it out and marks it active.
void modellAufbauen(TForeCast& Modell, const QList<TForeCastDatensatz>& Daten, int Monate, const QDate& Start);
// the article's lot size; false when the text is no number
bool losgroesseSpeichern(mv::db::Transaction* t, const QString& ArtikelNr, const QString& Text);
void planbedarfSpeichern(mv::db::Transaction* t, int Nummer, double Planbedarf);
// every planning record of every article
int forecastLoeschen(mv::db::Transaction* t);

} // namespace artikelplanung
