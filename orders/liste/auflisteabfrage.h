#pragma once
// The statement of the order list (TFAufliste): order heads newest first,
// under the list's filters. Every filter value is bound; the order number
// must be a whole number.
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace aufliste {

// the two entries the list inserts among the order kinds, and their places
inline const QString Eintrag_Abrufe = QStringLiteral("Abrufaufträge und Aufträge mit Abrufpositionen");
inline const QString Eintrag_MitAbrufpositionen =
    QStringLiteral("Aufträge mit Abrufpositionen (keine selbstständigen Abrufaufträge)");
constexpr int Index_Abrufe = 3;
constexpr int Index_MitAbrufpositionen = 11;
// the most orders the limited search lists
constexpr int Hoechstzahl = 100;

struct Filter {
    QString AuftragNr;
    QString KundenNr;
    QString ProjektNr;
    QString BestellNr;
    // the text of the chosen kind entry (empty: the blank entry or none)
    QString Auftragsart;
    // a kind entry is chosen (also the blank one)
    bool ArtGewaehlt = false;
    // the shown name of the chosen user (empty: "[Alle]")
    QString Bearbeiter;
};

struct Abfrage {
    QString Sql;
    QVariantMap Werte;
    // the statement lists the first 100 orders only
    bool Begrenzt = false;
    // not empty when a filter value is refused; then Sql is empty
    QString Fehler;
};

// the kind entries of the list: a blank first entry, the kinds, and the two
// call-off entries inserted at their places (appended when there are fewer
// kinds)
QStringList Auftragsarten_Liste(const QStringList& Arten);

// the statement; `Begrenzen` asks for the limit (the first search after
// showing); a search without text filters, kind entry (not even the blank
// one) and user is limited as well
Abfrage Abfrage_Bilden(const Filter& F, bool Begrenzen);

} // namespace aufliste
