#pragma once
// TFKostBetriebsart ("Betriebszustände der Kostenstellen"): the operating
// states of the work centres, edited in their grid: name, run-time kind,
// plan colour, switchable by the automatic operating states, a picture.
// States of the kinds "Produktion" and "Rüsten" are never switched
// automatically: saving one stores AUTO_WECHSEL "N" and says so. Opened
// with a state number in Formular_Schluessel (the control station) it
// stands on that state.
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class TDruckknopf;
class TKnopfzeile;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKostBetriebsart : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostBetriebsart")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFKostBetriebsart(QWidget* owner = nullptr);
    ~TFKostBetriebsart() override;

    void btnNeuClick();
    // posts and commits; false (reported) when the database refused it
    bool btnSpeichernClick();
    // stores the picture of the file (BMP, ICO, PNG) in the current row
    bool Bild_Laden(const QString& Datei);
    void btnDruckenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grdBelegungsart;
    QLabel* imgSymbol;
    QPushButton* btnNeu;
    QPushButton* btnSpeichern;
    QPushButton* btnDateiOeffnen;
    QPushButton* btnDrucken;
    QPushButton* btnSchliessen;
    mv::db::Transaction* ta_Belegungsart;
    mv::db::Query* qryBelegungsart;
    mv::db::DataSource* dsBelegungsart;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void symbolZeigen();

    TKnopfzeile* m_knoepfe;
    TDruckknopf* m_druck;
};
