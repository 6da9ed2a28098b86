#pragma once
// The rows of the first article inspection overview and of the completion
// dialog of a delivery note. Every filter value is bound; texts are
// beginnings. Without any filter the overview shows the first 50 reports
// and says so.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

struct TEmpbFilter {
    enum JaNein { Egal, Ja, Nein };
    QString Nummer;
    QDate AnlageVon, AnlageBis;
    QString AuftragNr, AuftragPos, LieferscheinNr, LieferscheinPos, KundenNr;
    QString ArtikelNr, ArtikelBez, BestellNr;
    // in the order of Kennzeichenspalten()
    QList<JaNein> Kennzeichen = QList<JaNein>(8, Egal);
    bool MitGeloeschten = false;

    bool Gesetzt() const;
    static const QStringList& Kennzeichenspalten();
};

// the sort list: its entries (caption, column), the ticked ones in list order
struct TEmpbSortierung {
    QList<QPair<QString, bool>> Eintraege = Standard();
    bool Absteigend = false;
    static QList<QPair<QString, bool>> Standard();
    // the order-by clause
    QString Klausel() const;
};

struct TEmpbUebersicht {
    // the limit of an unfiltered query took effect
    bool Hinweis = false;
    QList<QVariantMap> Zeilen;
};

namespace empbuebersicht {

inline const QString Hinweistext = QStringLiteral(
    "Hinweis: Die Filterung der Erstmusterprüfberichte wurde systemseitig optimiert und\r\nauf maximal 50 "
    "Prüfberichte beschränkt. Bitte geben Sie weitere Filterkriterien an.");

// a filter text that is no number where one is needed: the message
QString Pruefen(const TEmpbFilter& Filter);
QString Anweisung(const TEmpbFilter& Filter, const TEmpbSortierung& Sortierung, QVariantMap& Werte);
TErgebnis<TEmpbUebersicht> Laden(const TEmpbFilter& Filter, const TEmpbSortierung& Sortierung);
// the reports of an order position, marked deleted ones too, by number
TErgebnis<TEmpbUebersicht> Berichte_Der_Position(int AuftragNr, int AuftragPos);
// one report's head (empty when it is gone)
TErgebnis<QVariantMap> Bericht(int Nummer);

} // namespace empbuebersicht
