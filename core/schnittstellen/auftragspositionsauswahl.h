#pragma once
// IAuftragspositionsauswahl: the picker of open customer order positions
// ("Liste der Auftragspositionen") for other areas; owned by orders.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class QWidget;

class IAuftragspositionsauswahl {
public:
    static constexpr const char* Name = "IAuftragspositionsauswahl";
    virtual ~IAuftragspositionsauswahl() = default;

    // The picker over the owner, preset with the order (0: any) and the
    // customer number (empty: any) and, when given, the value of its
    // order-kind box (0 normal orders, 1 quantity contracts, 2 additional
    // articles, 3 complaints, 4 repairs, -1 all), shown modally: the fields
    // of the ticked positions by name (AUFTRAGNR, AUFPOS, KOMPLETTLIEFERUNG
    // ...) in the order they were ticked; nothing when the user cancelled.
    virtual std::optional<QList<QVariantMap>> Offene_Positionen_Waehlen(QWidget* Owner, int AuftragNr,
                                                                       const QString& KundenNr,
                                                                       std::optional<int> Auftragsart) = 0;
};
