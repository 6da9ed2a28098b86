#pragma once
// TFKundenAnfrPosAuswahl ("Offene Positionen aus Kundenanfragen"): the
// modal picker of enquiry positions that become quotation positions. The
// caller sets the presets, shows it, reads Abgebrochen and, when false, the
// marked rows in the order they were marked (Markierte_Positionen): ticked
// by a click on the box in "Auswahl" or by Space; with none ticked,
// "Übernehmen" (or a double click) takes the highlighted row. Filter values
// are bound. A picker list of the kit.
#include <QList>
#include <QVariantMap>

#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;

class TFKundenAnfrPosAuswahl : public TFListenfenster {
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
    // sets Abgebrochen and closes
    void Auswahl_Abbrechen() override;
    // NUMMER, ARTIKELNR, PREISART, ANFRAGEPOS, ANFRAGENR, MENGE and
    // ARTIKELBEZEICHNUNG of every marked row, in marking order
    QList<QVariantMap> Markierte_Positionen() const;

    QLineEdit* edKundenNr;
    QLineEdit* edProjektNr;
    QLineEdit* edKundAnfrageNr;
    QComboBox* cbAngeboten;
    QComboBox* cbKalkuliert;
    QLineEdit* edAngebotNr;
    QLineEdit* edAnfrageNr;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& grdKundAnfrPos = grd_Liste;
    mv::db::Transaction* const& ta_Lokal = ta_Liste;
    mv::db::Query* const& qryKundAnfrPos = qry_Liste;
    mv::db::DataSource* const& dsKundAnfrPos = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;

private:
    QList<int> m_markiert;  // rows in marking order
};
