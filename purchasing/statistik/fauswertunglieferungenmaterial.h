#pragma once
// TFAuswertungLieferungenMaterial ("Auswertung Materiallieferungen
// (Einkauf)"): the material deliveries of a period summed per material
// (TMaterialLieferungen), beside a tree of the material groups that have
// deliveries; ticking groups narrows the list to them (with the sub-groups
// when the check box asks for it). The list can be exported to CSV.
#include "platform/vcl/form.h"
#include "purchasing/statistik/materiallieferungen.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TqvFormData;
namespace mv::db {
class MemoryDataSet;
class Transaction;
}

class TFAuswertungLieferungenMaterial : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFAuswertungLieferungenMaterial(QWidget* owner = nullptr);

    void btn_AktualisierenClick();
    void btn_SelectAllClick();
    void btn_UnselectAllClick();
    void btn_CSVExportClick();
    // a group row's tick changed: its subtree follows when asked, the list
    // is filtered again
    void wowgrd_MatGruppenSelect(QTreeWidgetItem* Zeile);
    // shown rows of the delivery grid; the ids of the ticked groups
    int Gezeigt() const;
    QSet<QString> Gewaehlt() const;
    // the memory table of the shown rows in display order (filled by the export)
    mv::db::MemoryDataSet* mt_Lieferungen;

    QLabel* lbl_Test;
    QDateEdit* dtp_DatumVon;
    QDateEdit* dtp_DatumBis;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_CSVExport;
    QPushButton* btn_Schliessen;
    QTreeWidget* wowgrd_MatGruppen;
    QPushButton* btn_UnselectAll;
    QPushButton* btn_SelectAll;
    QCheckBox* chbx_AutoSelect_SubNodes;
    QGroupBox* pnl_Lieferungen;
    QTableWidget* wowgrd_Lieferungen;
    QLabel* lbl_Summen;
    TqvFormData* qvFormData_AuswertLiefMat;

private:
    void filtern();
    void titelSetzen();
    void materialOeffnen();
    void gruppenBaum(const QList<TMaterialgruppenKnoten>& Knoten);
    void auswahlSetzen(QTreeWidgetItem* Zeile, Qt::CheckState Zustand);
    QList<TMaterialLieferung> m_lieferungen;
    bool m_setzen = false;
};
