#pragma once
// TFLieferscheinListe ("Auswahlliste Lieferscheine"): the modal picker of
// customer delivery notes. The caller sets Auswahlmodus (0 or 2: one note,
// 1: several notes) and KundenNr, shows it modally and reads the result in
// Auswahl_Name (the highlighted note, modes 0 and 2) or Auswahl_Nummer
// (" in (n1,n2) " of the marked notes, mode 1). Without a filter the
// newest 100 notes are listed.
#include <QString>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QLineEdit;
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

class TFLieferscheinListe : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferscheinListe")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    explicit TFLieferscheinListe(QWidget* owner = nullptr);
    ~TFLieferscheinListe() override;

    int Auswahlmodus = 0;
    int KundenNr = 0;
    Q_INVOKABLE void _Set_Auswahlmodus(int Modus);

    // reads the notes of the filters; false (told) for a note number that is
    // no integer
    bool btnAktualisierenClick();
    void btnUebernehmenClick();
    // the positions page: the marked notes' order numbers and positions
    void _Positionen_Laden();
    // marks every position of the order numbers marked in their list
    void _Bestellnummern_Markieren();
    // the marked notes' numbers
    QStringList markierteLieferscheine();
    void btnAbbrechenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cb_Kunde;
    QComboBox* cb_Berechnet;
    QLineEdit* edt_LieferscheinNr;
    QLabel* lbl_Hinweis;
    QPushButton* btnAktualisieren;
    QPushButton* btnZuruecksetzen;
    QPushButton* btnAlle;
    QPushButton* btnKeine;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    mv::comp::TwowDBGrid* grd_Lieferscheine;
    QTabWidget* pcSeiten;
    QTableWidget* grd_Bestellnummern;
    QTableWidget* grd_Positionen;
    mv::db::Transaction* IBTransView;
    mv::db::Query* qry_Lieferscheine;
    mv::db::DataSource* ds_Lieferscheine;

protected:
    void FormCreate() override;
    void doShow() override;

private:
    // runs the last search (errors reported); false on an error
    bool lesen();
    void nachAenderungLesen();

    QString m_sql;
    QVariantMap m_werte;
};
