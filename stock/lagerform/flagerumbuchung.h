#pragma once
// TFLager_UmbuchungLagerort "Lager: Umbuchung zwischen Lagerorten": moves a
// quantity of one article or material, with its batch, from a stock
// location of the list of its current stock to a target location, through
// the stock service's relocation (an issue and a receipt, reason 99). The
// stock form opens it modally for the part and the location to preselect.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TLagerformDaten;
namespace mv::comp {
class TInfoPanel;
}

class TFLager_UmbuchungLagerort : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLager_UmbuchungLagerort(QWidget* owner = nullptr);

    // the part ("A" or "M") and the source location to preselect (0 or
    // below: none); the list is read when the dialog is shown
    void _Setzen(const QString& TeileNr, const QString& TeileArt, int LagerortNr);
    // F5: the part's current stock per location and batch
    void _Lagerbestand_Lagerort_Anzeigen();
    // F6 "Umbuchen": the questions of the relocation asked, the dialog
    // closed when it was booked; true when booked
    bool btn_UmbuchenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QTableWidget* grd_Bestaende;
    QGroupBox* gb_Dateneingabe;
    QComboBox* cb_Ziellagerort;
    QLineEdit* ed_Menge;
    QPushButton* btn_Umbuchen;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;

private:
    void zeileGewaehlt();
    QString m_teileNr;
    QString m_teileArt;
    int m_lagerortNr = -1;
    bool m_erstesLaden = true;
    TLagerformDaten* m_daten;
};
