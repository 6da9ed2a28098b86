#pragma once
// TFPreiseVerkauf ("Preise und Definitionen im Verkauf"): the sales price
// definitions of table PREISE in four modes (article prices, accounts, tax
// rates, discount groups), on the list window of the kit. The rows are
// edited in the grid; "Neu" adds a row with the defaults of the mode and
// the filter; the bulk panel changes, copies or deletes the marked rows;
// the quantity-scale panel spreads a base price and a set-up cost over the
// scales; "Drucken" prints the marked (or all) rows as "PreiseVerkauf".
// The rules of a row and the bulk work are T_dataPreise's.
//
// Other windows set the filter controls and call Aktualisieren. The
// turnover evaluation hands over article numbers in the window's key: its
// first part the list ('A1','A2',...), the second "ARTIKELLISTE_UMSATZ",
// the third a customer.
#include <QList>

#include "articles/daten/datapreise.h"
#include "core/forms/listenfenster.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TWarengruppenCombo;
namespace mv::db { class Query; }

class TFPreiseVerkauf : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPreiseVerkauf")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Formular_Schluessel_3")
public:
    explicit TFPreiseVerkauf(QWidget* owner = nullptr);
    ~TFPreiseVerkauf() override;

    TPreismodus Modus() const;
    void Modus_Setzen(TPreismodus Modus);
    // the filter as the controls set it
    TPreisfilter Filter() const;
    // the record numbers of the marked rows in the order they were marked
    QList<int> Markierte_Nummern() const;

    // --- commands ------------------------------------------------------------------
    // "Änderungen übernehmen" with the option of the bulk panel
    void Aenderungen_Uebernehmen();
    // "Umlegen auf Staffelmengen"
    void Staffelpreise_Umlegen();
    // "aktuellen Wert in alle Pos. übertragen": the current column's value
    // of the current row into every following row
    void Wert_Uebertragen(const QString& Spalte);
    void Speichern();
    void Alles_Auswaehlen();
    void Auswahl_Aufheben();
    void Liste_Drucken();
    void Artikel_Auswaehlen();

    // --- filter ----------------------------------------------------------------------
    QButtonGroup* rg_Modus;  // 0 Artikelpreise, 1 Konten, 2 Steuersätze, 3 Rabattgruppen
    QLineEdit* edt_ArtikelNr;
    QPushButton* btn_F8;
    TWarengruppenCombo* cb_Artikelgruppe;
    QComboBox* cb_Rabattgruppe;
    QComboBox* cb_Kunde;
    QLineEdit* edt_GueltigVonAb;
    QLineEdit* edt_GueltigVonBis;
    QLineEdit* edt_GueltigBisAb;
    QLineEdit* edt_GueltigBisBis;
    QCheckBox* chk_NurGueltige;
    QComboBox* cb_Wertart;    // Preise u. Prozente, nur Preise, nur % übergeordnet, nur % gesamt
    QComboBox* cb_Erledigt;   // <Keine Auswahl>, Ja, Nein
    QComboBox* cb_Preisart;   // egal, Normal, Zusatz

    // --- bulk change -----------------------------------------------------------------
    QGroupBox* gb_Aenderung;
    QButtonGroup* rg_Aktion;  // 0 ändern, 1 hinzufügen, 2 löschen
    QLineEdit* edt_Prozent;
    QLineEdit* edt_NeuVon;
    QLineEdit* edt_NeuBis;
    QLineEdit* edt_Infotext;
    QCheckBox* chk_AlterInfotext;
    QCheckBox* chk_Erledigt;
    QLineEdit* edt_ExcelDatei;
    QPushButton* btn_ExcelDatei;
    QPushButton* btn_ExcelOeffnen;
    QPushButton* btn_Uebernehmen;
    QLabel* lbl_Status;
    // quantity scales
    QLineEdit* edt_Grundpreis;
    QLineEdit* edt_Ruestkosten;
    QPushButton* btn_Staffel;
    // list
    QPushButton* btn_Speichern;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QAction* Action_WertUebertragen;
    mv::db::Query* qry_Rabattgruppen;
    mv::db::Query* qry_Kunden;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void FormCreate() override;

private:
    void aufbauen();
    void spaltenDesModus();
    void lookupsLaden();
    void nachDemLaden();
    void bedienungDesModus();
    bool preiseLoeschen(const QList<int>& Nummern);
    void melden();

    QList<int> m_markiert;
    QStringList m_artikelliste;
    bool m_ohneFilterAbgelehnt = false;
};
