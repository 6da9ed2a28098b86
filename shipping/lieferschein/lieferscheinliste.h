#pragma once
// TFLieferscheinListe ("Auswahlliste Lieferscheine"): the modal picker of
// customer delivery notes. The caller sets Auswahlmodus (0 or 2: one note,
// 1: several notes) and KundenNr, shows it modally and reads the choice it
// handed back (_Auswahl_Von): the highlighted note as number and name
// (modes 0 and 2), " in (n1,n2) " of the marked notes as number (mode 1),
// or " in (p1,p2) " of the positions marked on the positions page as name.
// Without a filter the newest 100 notes are listed.
#include <QString>
#include <QVariantMap>

#include "core/forms/listenfenster.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFLieferscheinListe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferscheinListe")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
    // the customer preset, also for callers that reach the picker by name
    Q_PROPERTY(int KundenNr MEMBER KundenNr)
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

    QComboBox* cb_Kunde;
    QComboBox* cb_Berechnet;
    QLineEdit* edt_LieferscheinNr;
    QLabel* lbl_Hinweis;
    QPushButton* btnZuruecksetzen;
    QPushButton* btnAlle;
    QPushButton* btnKeine;
    QTabWidget* pcSeiten;
    QTableWidget* grd_Bestellnummern;
    QTableWidget* grd_Positionen;
    // the list's grid, its query, data source, transaction and buttons
    // under their own names
    mv::comp::TwowDBGrid* grd_Lieferscheine;
    mv::db::Transaction* IBTransView;
    mv::db::Query* qry_Lieferscheine;
    mv::db::DataSource* ds_Lieferscheine;
    QPushButton* btnAktualisieren;
    QPushButton* btnUebernehmen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    // a note saved elsewhere: a list that has searched reads again and keeps
    // its highlighted and marked notes
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    // the positions page: the marked positions of one billing address
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;

private:
    bool m_gesucht = false;  // a search has run: notices read the list again
    bool m_geladen = false;
    // what the caller had before "Übernehmen", kept where nothing is picked
    QString m_positionen;  // the positions page's hand-over
};
