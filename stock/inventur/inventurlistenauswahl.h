#pragma once
// The heads the count-list selection lists, read with its filters (year,
// creator, title as a bound pattern), and the numbers of several marked
// lists as the callers take them.
#include <QDateTime>
#include <QList>
#include <QString>

namespace mv::db {
class Transaction;
}

struct TInventurKopfZeile {
    int Nummer = 0;
    int Jahr = 0;
    QString Titel;
    QDateTime ErstelltAm;
    QString Erledigt;
    QString ListeTeileart;  // "Material", "Artikel", "Artikel und Material", "<Keine Angabe>"
    QString Bemerkung;
    QString Auswertungsliste;
    QString ErstelltVon;  // "Nachname, Vorname"
};

struct TInventurListenFilter {
    QString Jahr;   // empty: every year; else a whole number
    int ErstelltVonPersNr = -1;  // -1: anyone
    QString Titel;  // part of the title ("*" and "?" as wildcards), empty: any
};

class TInventurListenAuswahl {
public:
    explicit TInventurListenAuswahl(mv::db::Transaction* transaktion);

    // the heads above 0, latest year and number first; false with
    // `Meldung` "Die Angabe Jahr ist ungültig." for a year that is no number
    bool _Aktualisieren(const TInventurListenFilter& Filter, QList<TInventurKopfZeile>& Zeilen, QString& Meldung);

    // "9", "10", "12" -> "10,12,9": sorted as text, joined by commas
    static QString Nummern_Verbinden(const QList<int>& Nummern);

    // the area text of LISTE_FUER_TEILEART
    static QString Teileart_Text(const QString& Bereich);

private:
    mv::db::Transaction* m_t;
};
