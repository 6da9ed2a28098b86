#pragma once
// TFKundenAnfrageList ("Liste der Kundenanfragen"): the modal picker of
// enquiry heads that the enquiry form opens with "Liste F8". Filters on
// customer, project and the customer's enquiry reference (case-sensitive,
// with the automatic wildcard setting) and on the responsible user; newest
// first. The picked number is its choice (_Auswahl_Modal,
// core/launcher/formuebergabe.h); "Schließen" hands back nothing. Filter values are bound. An enquiry saved or deleted
// elsewhere shows at once.
#include "core/forms/listenfenster.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFKundenAnfrageList : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFKundenAnfrageList(QWidget* owner = nullptr);
    ~TFKundenAnfrageList() override;

    // reads the list under the filters
    Q_INVOKABLE void _Einstellen();
    // empties the filters (without reading)
    void Filter_Loeschen();

    QLineEdit* tKundenNr;
    QPushButton* btn_KundenListe;
    QLineEdit* tProjektNr;
    QLineEdit* tKundeAnfrageNr;
    QComboBox* cbZustaendig;
    QPushButton* btn_FilterLoeschen;
    // the kit's parts under the names of this window
    mv::comp::TwowDBGrid* const& dbGridKundAfragen = grd_Liste;
    mv::db::Transaction* const& ta_Lokal = ta_Liste;
    mv::db::Query* const& qryKundAnfragen = qry_Liste;
    mv::db::DataSource* const& dsKundAnfragen = ds_Liste;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
};
