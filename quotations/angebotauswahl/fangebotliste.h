#pragma once
// TFAngebotListe ("Angebotsliste"): the modal picker of quotation heads
// (the quotation form's "Liste F8"), filtered by customer and project
// (case-insensitive, bound), sorted by number or date, either direction.
// "Übernehmen" leaves the number in Auswahl_Nummer and in Gewaehlt;
// _AngebotListe_Auswahl runs it for a caller.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAngebotListe : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFAngebotListe(QWidget* owner = nullptr);
    ~TFAngebotListe() override;

    int Gewaehlt = -1;

    Q_INVOKABLE void _Bereich_Einstellen();
    void Uebernehmen();
    void Schliessen();
    void Filter_Loeschen();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* tKundenNr;
    QLineEdit* tProjektNr;
    QRadioButton* rbn_AngebotNr;
    QRadioButton* rbn_Datum;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    QPushButton* BtStarten;
    QPushButton* AdvGlowFilterDelete;
    mv::comp::TwowDBGrid* grdAngebote;
    QPushButton* BtOK;
    QPushButton* BtAbbruch;
    mv::db::Transaction* ta_Lokal;
    mv::db::Query* ibAngebot;
    mv::db::DataSource* dsAngebot;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
};

// shows the quotation list; true when it ended with "Übernehmen", Nummer
// the chosen quotation (-1 otherwise)
bool _AngebotListe_Auswahl(int& Nummer);
