#pragma once
// TfZeit_starten ("Zeit starten"): start time and work centre of a new
// occupation at a barcode terminal, beside the times booked so far for the
// order position. "starten" hands back today's date and the time (the
// Auswahl's Nummer) and the work centre (its Name); a work centre that is
// 0, unknown or the one already occupied is refused.
#include <memory>

#include "shopfloor/terminal/zeitdialog.h"

class QLabel;
class QTableWidget;
class QTimeEdit;
class TZeitdialogDaten;

class TfZeit_starten : public TZeitdialog {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeit_starten")
public:
    explicit TfZeit_starten(QWidget* owner = nullptr);
    ~TfZeit_starten() override;

    // the work centre already occupied (0: none), the order and position
    int BelegteKostenstelle = 0;
    int AuftragNr = 0;
    int AuftragPos = 0;

    QTimeEdit* edStartZeit;
    QLineEdit* edKostenstelle;
    QLabel* lbKostbez;
    QLabel* lbAbweichung;
    QTableWidget* dbgrdZeiten;

    // true when the typed work centre may be started
    bool _Kostenstelle_Pruefen();

protected:
    void doShow() override;
    bool verbuchen() override;

private:
    std::unique_ptr<TZeitdialogDaten> m_daten;
};
