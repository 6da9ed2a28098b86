#pragma once
// TFKundenAnfrPosAuswahl ("Offene Positionen aus Kundenanfragen"): the
// modal picker of enquiry positions that become quotation positions. The
// caller sets the presets, shows it, reads Abgebrochen and, when false, the
// marked rows in the order they were marked (Markierte_Positionen). Filter
// values are bound.
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QLineEdit;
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

class TFKundenAnfrPosAuswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Vorgabe_KundenNr MEMBER Vorgabe_KundenNr)
    Q_PROPERTY(int Vorgabe_Kalkuliert MEMBER Vorgabe_Kalkuliert)
    Q_PROPERTY(int Vorgabe_Angeboten MEMBER Vorgabe_Angeboten)
    Q_PROPERTY(int Vorgabe_AnfrageNr MEMBER Vorgabe_AnfrageNr)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
public:
    explicit TFKundenAnfrPosAuswahl(QWidget* owner = nullptr);
    ~TFKundenAnfrPosAuswahl() override;

    int Vorgabe_KundenNr = 0;     // used when above 0
    int Vorgabe_Kalkuliert = 0;   // entry of the "Kalkuliert" filter, used when 0 or more
    int Vorgabe_Angeboten = 0;    // entry of the "Angeboten" filter, used when 0 or more
    int Vorgabe_AnfrageNr = 0;    // used when above 0
    bool Abgebrochen = false;

    Q_INVOKABLE void _Einstellen();
    void Uebernehmen();
    void Abbrechen();
    // NUMMER, ARTIKELNR, PREISART, ANFRAGEPOS, ANFRAGENR, MENGE and
    // ARTIKELBEZEICHNUNG of every marked row, in marking order
    QList<QVariantMap> Markierte_Positionen() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edKundenNr;
    QLineEdit* edProjektNr;
    QLineEdit* edKundAnfrageNr;
    QComboBox* cbAngeboten;
    QComboBox* cbKalkuliert;
    QLineEdit* edAngebotNr;
    QLineEdit* edAnfrageNr;
    QPushButton* btn_Aktualisieren;
    mv::comp::TwowDBGrid* grdKundAnfrPos;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* qryKundAnfrPos;
    mv::db::DataSource* dsKundAnfrPos;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QList<int> m_markiert;  // rows in marking order
};
