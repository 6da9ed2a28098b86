#pragma once
// TFAngebotListe ("Angebotsliste"): the modal picker of quotation heads
// (the quotation form's "Liste F8"), filtered by customer and project
// (case-insensitive, bound), sorted by number or date, either direction.
// "Übernehmen" hands the number back as its choice and in Gewaehlt;
// _AngebotListe_Auswahl runs it for a caller. A quotation saved or deleted
// elsewhere shows at once.
#include "core/forms/listenfenster.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TFAngebotListe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFAngebotListe(QWidget* owner = nullptr);
    ~TFAngebotListe() override;

    int Gewaehlt = -1;

    // reads the list under the filters and the sort order
    Q_INVOKABLE void _Bereich_Einstellen();
    // empties the filters and sets the sort order back (without reading)
    void Filter_Loeschen();

    QLineEdit* tKundenNr;
    QLineEdit* tProjektNr;
    QRadioButton* rbn_AngebotNr;
    QRadioButton* rbn_Datum;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    QPushButton* AdvGlowFilterDelete;
    // the kit's parts under the names of this window
    QPushButton* const& BtStarten = btn_Aktualisieren;
    mv::comp::TwowDBGrid* const& grdAngebote = grd_Liste;
    QPushButton* const& BtOK = btn_Uebernehmen;
    QPushButton* const& BtAbbruch = btn_Abbrechen;
    mv::db::Transaction* const& ta_Lokal = ta_Liste;
    mv::db::Query* const& ibAngebot = qry_Liste;
    mv::db::DataSource* const& dsAngebot = ds_Liste;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Auswahl_Uebergeben() override;
    void Geladen() override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
};

// shows the quotation list; true when it ended with "Übernehmen", Nummer
// the chosen quotation (-1 otherwise)
bool _AngebotListe_Auswahl(int& Nummer);
