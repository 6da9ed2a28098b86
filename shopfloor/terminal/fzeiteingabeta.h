#pragma once
// TfZeiteingabe_TA ("Zeit- und Mengeneingabe Topsauftrag"): minutes, total
// quantity of all parts, work centre and remark of a nesting job, typed at
// the Lunsk terminal, and for each customer-order position cut in the job
// where its finished parts were put: a location entered goes into the
// current position's production remark as its last line when the focus
// leaves the location panel and at "verbuchen". Hands back what
// TfZeiteingabe does.
#include <QList>
#include <QVariantMap>
#include <memory>

#include "shopfloor/terminal/zeitdialog.h"

class QGroupBox;
class QLabel;
class QTableWidget;
class TZeitdialogDaten;

class TfZeiteingabe_TA : public TZeitdialog {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeiteingabe_TA")
public:
    explicit TfZeiteingabe_TA(QWidget* owner = nullptr);
    ~TfZeiteingabe_TA() override;

    // the terminal's order number: the number of the nesting job
    int AuftragNr = 0;

    QLineEdit* edFertigZeit;
    QLineEdit* edRuestzeit;
    QLineEdit* edKostenstelle;
    QLineEdit* edBemerkung;
    QLineEdit* edMenge;
    QTableWidget* gridTopsAufpos;
    QGroupBox* gbLagerort;
    QLabel* lbAuftrag;
    QLineEdit* edHalle;
    QLineEdit* edRegal;
    QLineEdit* edFach;
    QLineEdit* edInfo;

    // The location entered, as the last line of the current position's
    // production remark; the fields are cleared. False when it could not be
    // stored (no position, a database error).
    bool _Lagerort_speichern();

protected:
    void doShow() override;
    bool verbuchen() override;

private:
    void zeileGewechselt();
    void fokusGewechselt(QWidget* alt, QWidget* neu);

    std::unique_ptr<TZeitdialogDaten> m_daten;
    QList<QVariantMap> m_positionen;
};
