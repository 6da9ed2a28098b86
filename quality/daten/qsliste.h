#pragma once
// The rows of a quality report list (TFQS_Liste): the reports of a context
// (a supplier, material, customer, article, purchase or order position) or,
// in the overview, of the filter panel, grouped by the chosen column.
//
// Every value is bound to the statement; an embedded list without a key
// shows no rows; the "bis" date takes its whole day.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

// the context of a list: its kind (TQSKontext) and values (texts)
struct TQSListenKontext {
    int Art = 0;
    QString LiefNr, BestNr, BestPos, MaterialNr, KundenNr, AuftragNr, AuftragPos, ArtikelNr;
    // kinds 2 to 7 from the host's key (and position); numbers only when
    // they are whole numbers
    static TQSListenKontext Aus_Schluessel(int Art, const QString& Schluessel, const QString& Position = QString());
};

// the filter panel of the overview
struct TQSListenFilter {
    bool Aktiv = false;
    QString Von, Bis;  // "Erstellt am", as typed (dd.MM.yyyy [hh:mm[:ss]])
    bool VomKunde = false, AnLieferant = false, Intern = false;
    QString Erfasser, Verantwortung;  // beginnings, any case
    int Grund = -1;                   // a reason's GRUNDNR; none below 1
    // the overview's start: the last 730 days
    static TQSListenFilter Uebersicht(const QDate& Heute = QDate::currentDate());
};

struct TQSListenZeile {
    int Nummer = 0;
    QString Gruppe;
    bool Erledigt = false;
    QString BerichtNr, Herkunft, Kategorie;
    QDateTime ErstelltAm, EroeffnungAm, Abschluss, Berichtsdatum;
    QString Erfasser, Verantwortung, TeileNr, TeileBezeichnung, Vorschau;
};

struct TQSListe {
    QList<TQSListenZeile> Zeilen;
};

namespace qsliste {

// the keys of the "Gruppierung" items, first the default
const QStringList& Gruppierungen();
// the plain text of a rich-text column: one line, blanks single, cut to
// Grenze - 3 characters and "..." when longer (Grenze > 0), Vorgabe when blank
QString Klartext(const QString& Text, int Grenze = 0, const QString& Vorgabe = QString());
// the statement of a list and its values
QString Anweisung(const TQSListenKontext& Kontext, const TQSListenFilter& Filter, const QString& Gruppierung,
                  QVariantMap& Werte, QString& Meldung);
// the rows, read in a transaction of its own; a faulty filter is refused
// (Abgelehnt with what the user is to be told)
TErgebnis<TQSListe> Laden(const TQSListenKontext& Kontext, const TQSListenFilter& Filter, const QString& Gruppierung);

} // namespace qsliste
