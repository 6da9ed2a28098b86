#pragma once
// TFAuftrag_Teilestatus ("Auftrag - Teile - Status"): the parts tree of one
// customer order position and of its sub-orders with demand, stock,
// allotment, what is made or bought, the requisition, the sub-order and
// the purchase order of each part, coloured by part kind and by state.
// Opened with the order number and the position as its key; a key that is
// not a whole number closes it.
#include "core/forms/quorform_mv.h"

class QAction;
class QMenu;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAuftrag_Teilestatus : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
public:
    explicit TFAuftrag_Teilestatus(QWidget* owner = nullptr);
    ~TFAuftrag_Teilestatus() override;

    // reads the parts tree, then empties zero cells and colours the rows
    Q_INVOKABLE void _Teile_anzeigen();
    void _Nullwerte_Leeren();
    void _Teile_Faerben();
    // sets the entries of the context menu for the highlighted row
    void _Menue_Einstellen();

    int AuftragNr = 0;
    int AuftragPos = 0;
    // true when the keys were not whole numbers (the window closes itself)
    bool Ungueltig = false;

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TInfoPanel* InfoPanel3;
    mv::comp::TwowDBGrid* grdTeile;
    QPushButton* BtEnde;
    QPushButton* AGBAktualisieren;
    QMenu* PM_Teilestatus;
    QAction* pmArtikelAnzeigen;
    QAction* pmAlleAuftraege;
    QAction* pmReservierungen;
    QAction* pmOffeneBestellungen;
    QAction* pmBestellungOeffnen;
    QAction* pmBedarfsliste;
    QAction* pmUnterauftragAnzeigen;
    QAction* pmUnterauftragDispo;
    QAction* pmUnterauftragTeilestatus;
    QAction* pmAuftragDispo;
    QAction* pmAuftragOeffnen;
    mv::db::Transaction* ta_Teilestatus;
    mv::db::Query* qryTeileStatus;
    mv::db::DataSource* datTeileStatus;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;

private:
    bool zeilen() const;
    QString feld(const char* spalte) const;
    void artikelAnzeigen();
    void titelklick(const QString& spalte);
    bool m_geladen = false;
};
