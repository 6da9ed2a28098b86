#pragma once
// TFZeitAbwDef ("Zeitabweichung-Einstellungen (Zusatzmodul)"): the percent
// bands of time deviations (ZEITABW_DIFF) and the reasons workers may give
// (ZEITABW_GRUENDE), each edited in its grid. A band is posted only with
// both bounds of one sign and bis not below von; a reason that recorded
// deviations use cannot be deleted. Opened modally from the main menu
// ("Zeitabweichungsregeln").
#include "core/forms/quorform_mv.h"

class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}

class TFZeitAbwDef : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitAbwDef")
public:
    explicit TFZeitAbwDef(QWidget* owner = nullptr);
    ~TFZeitAbwDef() override;

    void btnRegelNeuClick();
    void btArbeitDeleteClick();
    void btnAktualClick();
    void btnGrundNeuClick();
    void btnGrundLoeschenClick();
    void btnGruendeAktualClick();
    // pending edits of both grids posted and committed; false (reported)
    // when one was refused
    bool Speichern();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* gridZeitAbwDiff;
    QPushButton* btnAktual;
    QPushButton* btnRegelNeu;
    QPushButton* btArbeitDelete;
    mv::comp::TwowDBGrid* gridGruende;
    QRadioButton* rbFilterUeberschreitung;
    QRadioButton* rbFilterUnterschreitung;
    QRadioButton* rbFilterAlle;
    QPushButton* btnGrundNeu;
    QPushButton* btnGrundLoeschen;
    QPushButton* btnGruendeAktual;
    QPushButton* btn1;
    mv::db::Transaction* ta_ZeitAbw;
    mv::db::Query* qryZeitAbwDiff;
    mv::db::Query* qryGruende;
    mv::db::DataSource* dsZeitAbwDiff;
    mv::db::DataSource* dsGruende;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool speichern(mv::db::Query* q);
    void gruendeOeffnen();
    QString filterArt() const;
};
