#pragma once
// T_dataBestRech: supplier invoices (BESTRECHKOPF, BESTRECHPOS). The
// supplier's invoice number RECHNR is unique over all suppliers: positions
// and the accounting export find the invoice by it.
//
// Position amounts are rounded to cents with halves away from zero. Net
// mode ("Netto + Steuer% = Brutto"): the net amount from quantity, price
// and discount, tax from the rate, gross = net + tax. Gross mode ("Brutto -
// Steuer% = Netto"): tax from the gross amount and the rate, net = gross -
// tax, and the unit price follows from net and quantity. One call computes
// the final values at once.
#include <QObject>
#include <QString>

namespace mv::db {
class Transaction;
}

// the amounts of one invoice position
struct TBestRechBetraege {
    QString TEILENR;
    QString KENNZEICHEN = QStringLiteral("A");
    double MENGE = 0;
    int MEHNR = -1;
    int PREISMENGENEINHEIT = -1;
    double EPREIS = 0;
    double PREISEINH = 1;
    double RABATTPROZ = 0;
    double GPREIS = 0;
    double STEUER = 0;
    double STEUERPROZ = 0;
    double GPREISBRUTTO = 0;
};

class T_dataBestRech : public QObject {
    Q_OBJECT
public:
    explicit T_dataBestRech(QObject* owner = nullptr);
    ~T_dataBestRech() override;

    // Computes net, tax, gross (and in gross mode the unit price) of the
    // position. SteuerGetippt: a typed tax amount stays.
    static void _Position_Rechnen(TBestRechBetraege& Position, bool Bruttomodus, bool SteuerGetippt = false);

    // true when an invoice with the number exists (any supplier; blanks
    // around ignored); errors reach the caller
    bool _RechNr_Vorhanden(const QString& RechNr);
    // A new head for the supplier: refused ("Die Rechnungsnummer … ist
    // bereits vorhanden.") when the number exists or is empty. Its NUMMER,
    // or -1.
    int _Neue_Rechnung(const QString& RechNr, int LiefNr);
    // the head's totals: the plain sums of its positions
    bool _Summen_Aktualisieren(const QString& RechNr);

    mv::db::Transaction* ta_Exec;
};
