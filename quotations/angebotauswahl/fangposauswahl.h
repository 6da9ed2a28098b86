#pragma once
// TFAngpos_Auswahl ("Auswahl Angebotspositionen"): the modal picker of the
// quotation rows that "Auftrag erzeugen" turns into order positions. The
// caller sets AngebotNr, shows it and, when Auswahl_Nummer is "J", reads
// the ticked rows in ticking order (Angehakte_Nummern); "Abbrechen" leaves
// "N". Two ticked rows with the same position number, article and kind are
// refused.
#include <QList>
#include <QRadioButton>

#include "core/forms/quorform_mv.h"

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

class TFAngpos_Auswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(int AngebotNr MEMBER AngebotNr)
public:
    explicit TFAngpos_Auswahl(QWidget* owner = nullptr);
    ~TFAngpos_Auswahl() override;

    int AngebotNr = 0;

    Q_INVOKABLE void _Positionen_Ermitteln();
    void Uebernehmen();
    void Abbrechen();
    // NUMMER of the ticked rows in ticking order
    QList<int> Angehakte_Nummern() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* rbn_PosOhneAuftrag;
    QRadioButton* rbn_AllePos;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    mv::comp::TwowDBGrid* grdAngpos;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* TA_Temp;
    mv::db::Query* qry_AngebotPos_Auswahl;
    mv::db::DataSource* ds_AngebotPos_Auswahl;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QList<int> m_angehakt;  // rows in ticking order
};
