#pragma once
// TFKostBetriebsart ("Betriebszustände der Kostenstellen"): the operating
// states of the work centres, edited in the list: name, run-time kind,
// plan colour, switchable by the automatic operating states, a picture
// beside the list. A row is written when it is left. States of the kinds
// "Produktion" and "Rüsten" are never switched automatically: saving one
// stores AUTO_WECHSEL "N" and says so. Opened with a state number as its
// key (the control station) it stands on that state. The picture of a
// row is drawn away from the window (a metafile may take a while) and kept
// per row; moving through the list never waits for it.
#include "core/forms/listenfenster.h"

class QLabel;
class TDruckknopf;
namespace mv::vcl {
class BildLader;
}
class TKnopfzeile;

class TFKostBetriebsart : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostBetriebsart")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFKostBetriebsart(QWidget* owner = nullptr);
    ~TFKostBetriebsart() override;

    void btnNeuClick() { Neu(); }
    // writes the row in edit; false (reported) when the database refused it
    bool btnSpeichernClick() { return Speichern(); }
    // stores the picture of the file (BMP, ICO, PNG) in the current row
    bool Bild_Laden(const QString& Datei);
    void btnDruckenClick();

    mv::comp::TwowDBGrid* const& grdBelegungsart = grd_Liste;
    QLabel* imgSymbol;
    QPushButton* const& btnNeu = btn_Neu;
    QPushButton* btnSpeichern;
    QPushButton* btnDateiOeffnen;
    QPushButton* btnDrucken;
    QPushButton* const& btnSchliessen = btn_Schliessen;
    mv::db::Transaction* const& ta_Belegungsart = ta_Liste;
    mv::db::Query* const& qryBelegungsart = qry_Liste;
    mv::db::DataSource* const& dsBelegungsart = ds_Liste;

protected:
    void FormCreate() override;
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Zeile_Pruefen(mv::db::DataSet& Zeile) override;
    void Geladen() override;

private:
    // the picture of the current row once it is drawn
    void symbolZeigen();
    // the current row's NUMMER (invalid without one)
    QVariant aktuelleZeile() const;

    TKnopfzeile* m_knoepfe;
    TDruckknopf* m_druck;
    mv::vcl::BildLader* m_bilder;
};
