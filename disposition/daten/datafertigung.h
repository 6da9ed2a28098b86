#pragma once
// T_dataFertigung: production services for other modules, one program-wide
// instance: the planned and actual costs of a production order position
// and of its sub-parts, the next number of a work-plan row, carrying a
// changed programme or tool number into the open disposition operations,
// and clearing a user's work rows of the production overviews.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class T_dataFertigung : public QObject {
    Q_OBJECT
public:
    explicit T_dataFertigung(QObject* owner = nullptr);
    ~T_dataFertigung() override;

    // costs; the error report and 0 when the procedure fails
    // a failed read as the answer; shown as "T_dataFertigung.<routine>()"
    TErgebnis<double> _Fert_Get_FertKosten(int AuftragNr, int AufPos);
    TErgebnis<double> _Fert_Get_FertKosten_Ist(int AuftragNr, int AufPos);
    TErgebnis<double> _Fert_Get_Uteile_Kosten_Soll(int AuftragNr, int AufPos);
    TErgebnis<double> _Fert_Get_Uteile_Kosten_Ist(int AuftragNr, int AufPos, const QString& TeileNr);
    // only when the parameter Artikel_Fertigung_Update_KostRes_ProgWerkzeug
    // is not "N" (its default); Fehler with the message when it could not
    // be written
    Q_INVOKABLE TErgebnis<> _UpdateKostres_ProgWerkzeug(const QString& ProgWerkzeug, int KostenSt,
                                                        const QString& NurOhneProgWerkzeug, const QString& ArtikelNr);
    // errors reach the caller
    Q_INVOKABLE int _Arbeit_A_NextNummer();
    // Removes the user's work rows of the production overviews (one work
    // table keyed by the user, so nothing is created or dropped while the
    // program runs). A failure as the answer.
    TErgebnis<> _FertUeber_Usertabellen_Loeschen(int BenutzerNr);

    mv::db::Transaction* IBTransView;
    mv::db::Transaction* IBTransExec;

private:
    TErgebnis<double> kosten(const QString& prozedur, const QVariantMap& werte, const QString& meldung);
};

inline T_dataFertigung* _dataFertigung = nullptr;
