#pragma once
// TFAuswertungLieferungenMaterial ("Auswertung Materiallieferungen
// (Einkauf)"): the material deliveries of a period summed per material
// (TMaterialLieferungen), beside a tree of the material groups that have
// deliveries; ticking groups narrows the list to them (with the sub-groups
// when the check box asks for it). The list can be exported to CSV.
// The deliveries are read on "Aktualisieren" (F5), not when the window opens.
#include <QSet>

#include "core/forms/listenfenster.h"
#include "purchasing/statistik/materiallieferungen.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TqvFormData;

class TFAuswertungLieferungenMaterial : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFAuswertungLieferungenMaterial(QWidget* owner = nullptr);

    // reads the deliveries of the period and their groups afresh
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

    // the base's members under the window's names
    mv::comp::TwowDBGrid* const& wowgrd_Lieferungen = grd_Liste;
    // the shown rows in display order (what the export hands on)
    mv::db::MemoryDataSet* const& mt_Lieferungen = mem_Liste;

    QLabel* lbl_Test;
    QDateEdit* dtp_DatumVon;
    QDateEdit* dtp_DatumBis;
    QPushButton* btn_CSVExport;
    QTreeWidget* wowgrd_MatGruppen;
    QPushButton* btn_UnselectAll;
    QPushButton* btn_SelectAll;
    QCheckBox* chbx_AutoSelect_SubNodes;
    QLabel* lbl_Summen;
    TqvFormData* qvFormData_AuswertLiefMat;

protected:
    void FormCreate() override;
    void Geladen() override;

private:
    std::optional<QList<QVariantMap>> zeilen();
    void lesen();
    void filtern();
    void materialOeffnen();
    void gruppenBaum(const QList<TMaterialgruppenKnoten>& Knoten);
    void auswahlSetzen(QTreeWidgetItem* Zeile, Qt::CheckState Zustand);
    QList<TMaterialLieferung> m_lieferungen;
    bool m_setzen = false;
    // the rows are read on the first "Aktualisieren"; ticks only filter them
    bool m_bereit = false;
    bool m_nurFiltern = false;
};
