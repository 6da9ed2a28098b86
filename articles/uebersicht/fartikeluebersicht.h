#pragma once
// TFArtikelUebersicht ("Artikelübersicht"): articles joined with their
// sales price rows, filtered by customer, supplier, number, description,
// type, article group, prices above 0, customer prices, valid and done
// prices; sorted, exported. It is the source of article drags (see
// artikelziehen.h): the position grids of quotations, orders and invoices
// accept them and insert the article themselves.
#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRavePrintDialog;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFArtikelUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelUebersicht")
public:
    Q_INVOKABLE explicit TFArtikelUebersicht(QWidget* owner = nullptr);
    ~TFArtikelUebersicht() override;

    // "Aktualisieren"
    Q_INVOKABLE void _Aktualisieren();
    // "Filter löschen"
    void Filter_Loeschen();
    // locates the customer in the lookup (the customer form's "Artikel
    // detailliert anzeigen") and runs the search
    Q_INVOKABLE void _Kunde_Setzen(const QString& kundenNr);
    void CSV_Export();
    // "Drucken": the reports "ArtikelListe" and "ArtikelPreise" of the
    // marked articles (no mark: every row is marked first); the report
    // parameter "cKundenName" names the chosen customer
    void Drucken();
    // "Alles auswählen", "Auswahl aufheben"
    void Alles_Auswaehlen();
    void Auswahl_Aufheben();
    // the NUMMER of the marked rows, each article once
    QStringList Markierte_Nummern() const;

    QLineEdit* edt_ArtikelNrVon;
    QLineEdit* edt_ArtikelNrBis;
    QLineEdit* edt_Bezeichnung;
    QComboBox* cb_Typ;
    QComboBox* cb_Kunde;
    QComboBox* cb_Lieferant;
    QComboBox* trcb_warengruppe;
    QCheckBox* chk_Kundenpreis;
    QCheckBox* chk_NurGueltig;
    QCheckBox* chk_PreisGroesserNull;
    QComboBox* cb_PreiseErledigt;
    QComboBox* cb_Sortierung;
    // "Artikel [Anzahl: n]"
    QLabel* lbl_Titel;
    // the list, its query, source and transaction (the kit's under their
    // names here)
    mv::comp::TwowDBGrid* grdArtikel;
    QPushButton* BtStarten;
    QPushButton* BtFilterLoeschen;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Export;
    QPushButton* btn_Drucken;
    mv::db::Transaction* ta_Lesen;
    mv::db::Query* QArtikel;
    mv::db::DataSource* ds_Artikel;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    void nachschlagenFuellen();
    void knoepfeFreigeben();
    TRavePrintDialog* RPD = nullptr;
    int m_druckId = 0;
};
