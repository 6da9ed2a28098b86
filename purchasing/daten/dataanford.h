#pragma once
// T_dataAnford: the program-wide requisition service, small routines
// around ANFORDERUNG that the disposition and the demand list call: the
// requisitioned quantity of a part (in total or due up to a date), the
// earliest date among some requisitions of a part, and quantity and date of
// one requisition. Every call runs in a short transaction of its own.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class T_dataAnford : public QObject {
    Q_OBJECT
public:
    explicit T_dataAnford(QObject* owner = nullptr);
    ~T_dataAnford() override;

    // quantity of the part's requisitions of the kind ("A", "K", "D", "M")
    // with the done flag ErlKz ("N": open), due up to the date
    TErgebnis<double> _Anford_Summe_Termin(const QString& ArtikelNr, const QString& TeileArt, const QDateTime& Termin,
                                           const QString& ErlKz);
    TErgebnis<double> _Anford_Summe(const QString& ArtikelNr, const QString& TeileArt, const QString& ErlKz);
    // The earliest TERMIN among the requisitions of the list ("17150, 17381")
    // that are of the part, as the date's display text; empty when there is
    // none, and when the list holds anything but whole numbers.
    TErgebnis<QString> _Anforderung_Get_Kleinster_Termin(const QString& Nummern, const QString& TeileNr);
    // writes quantity and date into one requisition; false for number 0 or
    // a failure (no message: the caller reports)
    Q_INVOKABLE bool _Anforderung_Menge_Termin_Setzen(int Nummer, double Menge, const QDate& Termin);

    mv::db::Transaction* IBTransaction_Lokal;
    mv::db::Transaction* TA_iuAnforderung;
};

inline T_dataAnford* _dataAnford = nullptr;
