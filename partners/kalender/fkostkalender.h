#pragma once
// TFKostKalender ("Kostenstellen-Kalender"): the capacity calendar of a year
// for one planning-relevant cost centre (or all of them) on the time grid,
// with the firm's blocks behind the cost centre's own; entries through the
// dialog TFKostKalenderSetzen. KOST_KALENDER_SETZEN runs in a transaction of
// the form's own, committed after each entry.
#include <QDate>
#include <QList>

#include "core/forms/quorform_mv.h"
#include "partners/kalender/kalenderbloecke.h"

class QCheckBox;
class QComboBox;
class TSTimeGridTime;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameCustomGrid;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKostKalenderSetzen : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostKalenderSetzen")
public:
    // the cost centres among `Kostenstellen` are picked, in that order
    TFKostKalenderSetzen(mv::db::Transaction* Transaktion, const QDate& Von, const QDate& Bis,
                         const QList<int>& Kostenstellen, int ZeitmodellNr, QWidget* owner = nullptr);
    void Stunden_Berechnen();
    void Kostenstelle_Waehlen(int KostenStNr, bool Gewaehlt);
    // the picked cost centres in the order picked
    QList<int> Gewaehlte() const { return m_gewaehlt; }
    // writes for each picked cost centre; false (the dialog stays) for a
    // factor that is no number
    bool Eintragen();

    QDateEdit* de_Von;
    QDateEdit* de_Bis;
    QRadioButton* rb_Zeitmodell;
    QRadioButton* rb_Direkt;
    QComboBox* cb_Zeitmodell;
    QLineEdit* edt_Von;
    QLineEdit* edt_Bis;
    QLineEdit* edt_Std;
    QCheckBox* chk_VorgabeFaktor;
    QLineEdit* edt_Faktor;
    QTreeWidget* lst_Kostenstellen;
    QPushButton* btn_Eintragen;
    QPushButton* btn_Schliessen;

private:
    mv::db::Transaction* m_ta;
    QList<int> m_gewaehlt;
};

class TFKostKalender : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostKalender")
    Q_PROPERTY(int Kostenstelle READ Kostenstelle WRITE Kostenstelle_Waehlen)
public:
    explicit TFKostKalender(QWidget* owner = nullptr);
    ~TFKostKalender() override;

    int Kostenstelle() const { return m_kst; }
    // 0: none (every planning-relevant cost centre); loads the year
    void Kostenstelle_Waehlen(int KostenStNr);
    int Jahr() const { return m_jahr; }
    void Jahr_Waehlen(int Jahr);
    void Laden();
    void Modelle_Laden();
    void Kapazitaeten_Eintragen(int ZeitmodellNr = 0);
    void Kapazitaeten_Loeschen();
    // the chosen cost centre's whole year back to the firm calendar (asks)
    void Jahr_Zuruecksetzen();
    void Betriebskalender_Anzeigen();
    void Zeitmodelle_Oeffnen();
    // a model of the list may be dropped on a firm block ("Betriebs-Kapazität") only
    bool Ablegen_Erlaubt(const QObject* Quelle, const TSTimeGridTime* Block) const;
    // a model dropped on a firm block: that block's day is the selection
    // (unless it is selected already), then as a double click on the model
    void Modell_Ablegen(TSTimeGridTime* Block, int ZeitmodellNr);

    QComboBox* cb_Kostenstelle;
    QComboBox* cb_Jahr;
    QPushButton* btn_Aktualisieren;
    QTabWidget* pc_Kalender;
    TFrameCustomGrid* frm_Kalender;
    QListWidget* lst_Zeitmodelle;
    QPushButton* btn_Zeitmodelle;
    QPushButton* btn_Zuruecksetzen;
    mv::comp::TwowDBGrid* grd_Kalenderdaten;
    QLabel* lbl_Datensaetze;
    mv::db::Transaction* ta_Ansicht;
    mv::db::Transaction* ta_Schreiben;
    mv::db::Query* qryKalender;
    mv::db::DataSource* dsKalender;
    TKalenderBloecke Bloecke;

protected:
    void FormCreate() override;
    void doActivate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    // commits the entries (or rolls back after an error) and reloads
    void abschliessenUndLaden(bool ok);
    int m_kst = 0;
    int m_jahr = 0;
};
