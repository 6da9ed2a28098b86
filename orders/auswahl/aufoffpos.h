#pragma once
// TFAufOffPos ("Liste der Auftragspositionen"): the modal picker in which a
// user ticks customer order positions for the calling form, optionally with
// one supplier. The caller creates it (by class name through the form
// register) with the key it presets (order number, customer number), sets
// its filter controls and MitLieferantenauswahl, shows it modally and reads
// afterwards:
//  - its choice (_Auswahl_Von): after "Übernehmen" the number "OK", the name
//    and the addition the order and position of the current row; nothing
//    chosen otherwise;
//  - the ticked positions in the order they were ticked: Gewaehlte_Saetze()
//    (record numbers of QAufpos), _Gewaehlte_Position(i) (moves QAufpos onto
//    the i-th ticked row) or _Gewaehlte_Positionen() (their fields);
//  - GewaehlterLieferant (-1: none).
// Only ticked rows are handed over: the current row counts only when it is
// ticked, and a cancelled picker hands back no rows (_Gewaehlte_Positionen).
// The caller frees the picker.
#include <QList>
#include <QVariantList>
#include <optional>

#include "core/forms/listenfenster.h"
#include "orders/auswahl/aufoffposabfrage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class MemoryDataSet;
class Query;
class Transaction;
}

class TFAufOffPos : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe",
                "Formular_Schluessel Formular_Schluessel_2 Auswahl_Nummer Auswahl_Name Auswahl_Zusatz tKundenNr cbArt "
                "cbAuftragsart")
    Q_PROPERTY(bool MitLieferantenauswahl MEMBER MitLieferantenauswahl)
    Q_PROPERTY(int GewaehlterLieferant MEMBER GewaehlterLieferant)
    Q_PROPERTY(int Auftragsart READ Auftragsart WRITE SetAuftragsart)
    Q_PROPERTY(int Artikeltyp READ Artikeltyp WRITE SetArtikeltyp)
    Q_PROPERTY(QString KundenNr READ KundenNr WRITE SetKundenNr)
    Q_PROPERTY(QString Kopftitel READ Kopftitel WRITE SetKopftitel)
public:
    explicit TFAufOffPos(QWidget* owner = nullptr);
    ~TFAufOffPos() override;

    // set by the caller before showing: offer the supplier choice
    bool MitLieferantenauswahl = false;
    // the supplier chosen in the supplier list (-1: none)
    int GewaehlterLieferant = -1;

    // --- actions ------------------------------------------------------------------------
    // the position search with the filters as they stand
    Q_INVOKABLE void _SucheStarten();
    // the suppliers of the articles of all listed positions
    void _Lieferanten_Ermitteln();
    // "Übernehmen": false (the dialog stays) without a ticked position or
    // when the user declines to go on without a supplier
    bool btOKClick();
    void btn_AbbrechenClick();
    void Alle_Auswaehlen();
    void Auswahl_Aufheben();
    // "Lieferant hinzufügen": the supplier picked in the supplier list
    void Lieferant_Hinzufuegen(int LiefNr);
    // ticks or unticks a supplier row (record number of MemTbl_Lieferanten)
    void Lieferant_Waehlen(int Satz, bool Gewaehlt);
    // the filter as the controls hold it
    aufoffpos::Filter Filter() const;

    // --- presets of the callers ------------------------------------------------------------
    // the order kind of cbArt by its value (aufoffpos::Auftragsart)
    int Auftragsart() const;
    void SetAuftragsart(int Wert);
    // the article type of cbAuftragsart by its value (aufoffpos::Artikeltyp)
    int Artikeltyp() const;
    void SetArtikeltyp(int Wert);
    // the customer number filter tKundenNr
    QString KundenNr() const;
    void SetKundenNr(const QString& Wert);
    // the head panel's title, also the window's caption
    QString Kopftitel() const;
    void SetKopftitel(const QString& Wert);

    // --- the ticked positions -------------------------------------------------------------
    // the record numbers of QAufpos of the ticked rows, in ticking order
    QList<int> Gewaehlte_Saetze() const { return m_gewaehlt; }
    Q_INVOKABLE int _Gewaehlt_Anzahl() const { return int(m_gewaehlt.size()); }
    // moves QAufpos onto the i-th ticked row (from 0); false when there is none
    Q_INVOKABLE bool _Gewaehlte_Position(int Index);
    // every field of the ticked rows by name, in ticking order
    Q_INVOKABLE QVariantList _Gewaehlte_Positionen();

    // --- controls (the list window's own under the names the rights know) -------------------
    QLineEdit* tAuftragNr;
    QLineEdit* tKundenNr;
    QPushButton* BtKundenNr;
    QComboBox* lcLieferadresse;
    QLineEdit* edBestellnr;
    QLineEdit* edArtikelNr;
    QComboBox* cbArt;
    QComboBox* cbx_Status;
    QComboBox* cbAuftragsart;
    QRadioButton* rbSortAuftrag;
    QRadioButton* rbSortArtikelNr;
    QRadioButton* rbSortKunde;
    QRadioButton* rbSortTermin;
    QPushButton* const& BtPosSuchen = btn_Aktualisieren;
    mv::comp::TInfoPanel* ip_AufPos;
    mv::comp::TwowDBGrid* const& brAufpos = grd_Liste;
    QPushButton* btAlle;
    QPushButton* btKeine;
    mv::comp::TInfoPanel* ip_AuswahlLieferant;
    mv::comp::TwowDBGrid* grd_Lieferanten;
    QPushButton* btn_LieferantHinzu;
    QPushButton* const& btOK = btn_Uebernehmen;
    mv::db::Transaction* const& transLokal = ta_Liste;
    mv::db::Query* const& QAufpos = qry_Liste;
    mv::db::DataSource* const& dsAufpos = ds_Liste;
    mv::db::Query* ibKdliefAd;
    mv::db::Query* qry_GetLieferantenFromArtikel;
    mv::db::Query* qry_Lieferant;
    mv::db::MemoryDataSet* MemTbl_Lieferanten;
    mv::db::DataSource* ds_Lieferanten;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the search with the filters as they stand (after an order changed
    // elsewhere: the last search again)
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    void lieferadressenLaden();
    void lieferantAnhaengen(int liefNr, const QString& suchname, const QString& name, const QString& strasse,
                            const QString& plz, const QString& ort, bool gewaehlt);
    void aufposFarben();
    void nachAenderungLesen();

    QList<int> m_gewaehlt;
    // the last search run, read again when an order changes
    std::optional<aufoffpos::Abfrage> m_abfrage;
    int m_naechsteLieferantenNummer = 1;
    bool m_lieferantWaehlen = false;
    // the reload after a change notice reads the last search again
    bool m_nachAenderung = false;
    // the last "Übernehmen" handed the ticked positions over
    bool m_uebernommenOk = false;
};
