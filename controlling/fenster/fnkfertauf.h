#pragma once
// TFNKFertAuf ("Nachkalkulation Fertigungsaufträge"): planned against
// actual costs of the production order positions of the filter, with the
// times per cost centre, the time records and the stock taken of the
// selected position, printed as "NKFertigung1" and "NKFertigung2".
// Opened from the production order window with the order and the position
// as its key (order first, position second), then Aktualisieren runs.
#include <QList>

#include "controlling/daten/nkfertigung.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TDruckknopf;
class TKnopfzeile;

class TFNKFertAuf : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFNKFertAuf")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    // the result grid's columns
    enum Spalte { sp_AuftragNr, sp_Pos, sp_Datum, sp_TeileNr, sp_ArtikelBez, sp_Menge, sp_FertigMenge, sp_Zustaendig,
                  sp_Termin, sp_Kennzeichen, sp_Fertigstellung, sp_MatSoll, sp_MatIst, sp_MatAbw, sp_FertSoll,
                  sp_FertIst, sp_FertAbw, sp_StueckSoll, sp_StueckIst, sp_StueckAbw, sp_GesamtSoll, sp_GesamtIst,
                  sp_GesamtAbw, sp_GewinnVerlust, sp_Anzahl };

    Q_INVOKABLE explicit TFNKFertAuf(QWidget* owner = nullptr);
    ~TFNKFertAuf() override;

    TNKFertFilter Filter() const;
    // one run ("Aktualisieren", F5)
    Q_INVOKABLE void Aktualisieren();
    void Drucken();
    const QList<TNKFertZeile>& Zeilen() const { return m_zeilen; }
    int Letzte_DruckID() const { return m_druckId; }

    QLineEdit* tAuftragNr;
    QLineEdit* tAufpos;
    QLineEdit* tAuftragNr2;
    QLineEdit* tAufpos2;
    QDateEdit* VonDatum;
    QDateEdit* BisDatum;
    QComboBox* cbStatus;
    QComboBox* cbxUser;
    QLineEdit* tArtikelNr;
    QDateEdit* VonTermin;
    QDateEdit* BisTermin;
    QComboBox* dbcbx_KennzeichenFertigung;
    QDateEdit* dtp_DatumFertigstellungVon;
    QDateEdit* dtp_DatumFertigstellungBis;
    QListWidget* lvw_Sortierung;
    QRadioButton* rb_Aufsteigend;
    QRadioButton* rb_Absteigend;
    QTabWidget* aopgr_NKFertAuf;
    QTableWidget* wowGridAuftrag;
    QTableWidget* wowGridKostZeit;
    QTableWidget* wowGridKostZeitDetail;
    QTableWidget* wowGridMaterial;
    QLabel* lbl_Status;
    QLabel* pnl_ZeitSummen;
    QPushButton* Btstarten;
    QPushButton* btDrucken;
    QPushButton* btSchliessen;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void zeigen();
    void detailsLaden();
    void sortierungVerschieben(int Richtung);

    TNKFertigung* m_nk;
    TKnopfzeile* m_knoepfe;
    TDruckknopf* m_druck;
    QList<TNKFertZeile> m_zeilen;
    int m_druckId = 0;
};
