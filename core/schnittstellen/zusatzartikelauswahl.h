#pragma once
// IZusatzartikelauswahl: the choice of an additional-cost article for a
// customer ("Zusatzkosten") for other areas; owned by orders.
#include <QDate>
#include <QString>

class QWidget;

class IZusatzartikelauswahl {
public:
    static constexpr const char* Name = "IZusatzartikelauswahl";
    virtual ~IZusatzartikelauswahl() = default;

    // The list of the additional-cost articles valid for the customer on the
    // day (an invalid day: today), shown modally over the owner at the left
    // screen position Links (-1: centred): the number of the article taken,
    // empty when none was taken.
    virtual QString Zusatzartikel_Waehlen(QWidget* Owner, int Links, const QString& KundenNr, const QDate& Datum) = 0;
};
