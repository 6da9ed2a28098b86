#pragma once
// TVorlagenRechnungen: invoices from template invoices without a screen;
// its steps answer (core/data/ergebnis.h) and show nothing.
// Lists the template invoices (kind "V", not cancelled) and writes a new
// normal invoice (kind "R", not printed) from a template: head and
// positions copied in one transaction, so that a failure leaves no half
// invoice behind. The e-mail settings of the new invoice follow the
// customer master; when they differ from the template's, the caller's
// question decides.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TVorlagenZeile {
    int RECHNR = 0;
    QString KUNDENNR;
    QString NAME;  // the customer's search name
    double NETTOSUMME = 0, MWST = 0, GESAMT = 0;
};

// e-mail flag ("J"/"N") and address of invoices
struct TRechEMail {
    QString EMail = QStringLiteral("N");
    QString Adresse;
    bool operator==(const TRechEMail& o) const { return EMail == o.EMail && Adresse == o.Adresse; }
};

class TVorlagenRechnungen : public QObject {
    Q_OBJECT
public:
    explicit TVorlagenRechnungen(QObject* owner = nullptr);
    ~TVorlagenRechnungen() override;

    // the template invoices by number
    TErgebnis<QList<TVorlagenZeile>> Vorlagen_Laden();

    // The question when template and customer master differ: false when
    // cancelled (the customer's data are taken), else the chosen data in
    // `Ergebnis`. Without a question the customer's data are taken.
    std::function<bool(const TRechEMail& Vorlage, const TRechEMail& Kunde, TRechEMail& Ergebnis)> EMailFrage;

    // A new invoice from the template; its number. Nothing written when it
    // fails (the answer says why) or there is no such template (Abgebrochen).
    TErgebnis<int> Rechnung_Erzeugen(int VorlagenNr);
    // The templates in the given order; stops at the first failure. The
    // numbers of the created invoices (in the same order, as many as were
    // created); a caller that shows why one failed takes them one by one.
    QList<int> Rechnungen_Erzeugen(const QList<int>& VorlagenNummern);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};
