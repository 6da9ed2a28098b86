#pragma once
// The choice of an additional-cost article ("Zusatzkosten", class
// TFZusatzkosten): the prices of the customer's (or every customer's)
// articles valid on a day, one taken with a double click.
#include <QDate>
#include <QString>

class QWidget;

// Shows the list modally over Owner at the left position Links (screen
// x, -1 centred) for the customer at the day (an invalid day: today). The
// number of the article taken, empty when none was taken or the program
// lacks the list (told as a fault).
QString _Zusatzartikel_Waehlen(QWidget* Owner, int Links, const QString& KundenNr, const QDate& Datum);

// the key the list is opened with: customer number and the day as ISO text
struct TZusatzartikelSchluessel {
    QString KundenNr;
    QDate Datum;
};
TZusatzartikelSchluessel _Zusatzartikel_Schluessel(const QObject* Liste);
