#pragma once
// TFSpracheLaender: the language list "Einstellungen zu Sprachen" that keeps
// the languages that can be chosen (SPRACHE_LAENDER). Languages are never
// deleted: "Löschen" withdraws one (SY_GELOESCHT = 'J'); every list reads
// only the live ones. The database raises the lookup cache's counter of
// SPRACHE_LAENDER on every change, so the language pickers elsewhere follow.
//
// Opened modally from the dictionary editor ("Einstellung Sprachen") and
// freed afterwards. Showing it starts a 300 ms timer that opens the data.
#include "core/forms/quorform_mv.h"

class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
class QTimer;

namespace mv::db {
class DataSource;
class Query;
class StoredProcedure;
class Transaction;
}

class TFSpracheLaender : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSpracheLaender(QWidget* owner = nullptr);
    // runs _OpenDaten (1, false): a pending edit is posted and committed
    ~TFSpracheLaender() override;

    // creates the list with the given owner, shows it modally and frees it
    static void _Anzeigen(QWidget* owner);

    // Mode 0 cancels, mode 1 posts a pending insert or edit; the current
    // row is remembered, the dataset closed and the transaction committed;
    // with `NeuOeffnen` the data are read again and the row found again.
    void _OpenDaten(int Modus, bool NeuOeffnen);

    // the buttons' actions
    void _Hinzufuegen();
    void _Loeschen();
    void _Speichern();
    void _Schliessen();

    mv::db::Transaction* IBTransaction;
    mv::db::Query* IBQry_SpracheLaender;
    mv::db::StoredProcedure* IBSP_Gen_Sprache_Laender_ID;
    mv::comp::TwowDBGrid* grdSprachen;
    mv::db::DataSource* dsSprachen;
    QPushButton* btnHinzufuegen;
    QPushButton* btnLoeschen;
    QPushButton* btnSpeichernDaten;
    QPushButton* btnISO;
    QPushButton* btnSpeichern;
    QPushButton* btnSchliessen;
    QTimer* tmrStart;

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
};
