#pragma once
// The statements of the enquiry list and of the enquiry position picker,
// built from the user's filters. Every filter value is a bound parameter:
// a typed text never changes what the statement does. A text filter
// compares with LIKE (value + "%") when it holds "%" or automatic wildcards
// are on, else with "="; the comparison is case-sensitive.
#include <QString>
#include <QVariantMap>

struct TAnfrageAbfrage {
    QString Sql;
    QVariantMap Werte;
};

struct TAnfragelistenFilter {
    QString KundenNr;
    QString ProjektNr;
    QString KundAnfrageNr;
    QString Zustaendig;
};

// heads with NUMMER above 0, newest first
TAnfrageAbfrage _Anfrageliste_Abfrage(const TAnfragelistenFilter& Filter, bool Joker);

struct TAnfragePosFilter {
    QString KundenNr;
    QString KundAnfrageNr;
    QString ProjektNr;
    QString AngebotNr;    // digits only; anything else matches no row
    QString Kalkuliert;   // "Kalkuliert", "Nicht kalkuliert" (any case) or anything else for all
    QString AnfrageNr;    // digits only; anything else matches no row
    QString Angeboten;    // "Angeboten", "Nicht angeboten" (any case) or anything else for all
};

// enquiry positions with head, unit, customer and the quotation positions
// that answer them, by enquiry number
TAnfrageAbfrage _AnfragePositionen_Abfrage(const TAnfragePosFilter& Filter, bool Joker);
