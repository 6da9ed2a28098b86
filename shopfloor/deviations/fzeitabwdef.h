#pragma once
// TFZeitAbwDef ("Zeitabweichung-Einstellungen (Zusatzmodul)"): the percent
// bands of time deviations (ZEITABW_DIFF) edited in the list, and beside
// them the reasons workers may give (ZEITABW_GRUENDE) in a grid of their
// own, filtered by kind. A band is written when its row is left, only with
// both bounds of one sign and bis not below von; a reason that recorded
// deviations use cannot be deleted. Opened modally from the main menu
// ("Zeitabweichungsregeln").
#include "core/forms/listenfenster.h"

class QRadioButton;

class TFZeitAbwDef : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitAbwDef")
public:
    explicit TFZeitAbwDef(QWidget* owner = nullptr);
    ~TFZeitAbwDef() override;

    void btnRegelNeuClick() { Neu(); }
    void btArbeitDeleteClick() { Loeschen(); }
    void btnAktualClick() { Aktualisieren(); }
    void btnGrundNeuClick();
    void btnGrundLoeschenClick();
    void btnGruendeAktualClick();
    // pending edits of both grids written and committed; false (reported)
    // when one was refused
    bool Speichern();

    mv::comp::TwowDBGrid* const& gridZeitAbwDiff = grd_Liste;
    QPushButton* const& btnAktual = btn_Aktualisieren;
    QPushButton* const& btnRegelNeu = btn_Neu;
    QPushButton* const& btArbeitDelete = btn_Loeschen;
    mv::comp::TwowDBGrid* gridGruende;
    QRadioButton* rbFilterUeberschreitung;
    QRadioButton* rbFilterUnterschreitung;
    QRadioButton* rbFilterAlle;
    QPushButton* btnGrundNeu;
    QPushButton* btnGrundLoeschen;
    QPushButton* btnGruendeAktual;
    QPushButton* const& btn1 = btn_Schliessen;
    mv::db::Transaction* const& ta_ZeitAbw = ta_Liste;
    mv::db::Query* const& qryZeitAbwDiff = qry_Liste;
    mv::db::DataSource* const& dsZeitAbwDiff = ds_Liste;
    // the reasons: their own grid on their own transaction
    mv::db::Transaction* ta_Gruende;
    mv::db::Query* qryGruende;
    mv::db::DataSource* dsGruende;

protected:
    QString Reihenfolge() const override;
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Zeile_Pruefen(mv::db::DataSet& Zeile) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool gruendeSpeichern();
    void gruendeOeffnen();
    QString filterArt() const;
};
