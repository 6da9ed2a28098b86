#pragma once
// TFLieferantenAuswahl ("Auswahl Lieferanten"): suppliers, optionally with
// their contact persons, filtered by name, country, postcode and town,
// source of supply, ABC rating, block and certification; the user marks rows
// and prints them ("LieferantenAuswahl", "LieferantenAuswahlZertifiMahn";
// with contacts "LieferantenAuswahlAsp") or exports the visible list as CSV.
// Nothing is loaded until "Aktualisieren". Every filter value is bound.
// The supplier grid is the list window's grid, the contact grid stands in its
// place while "Mit Ansprechpartner" is ticked.
#include <QSet>
#include <memory>

#include "core/forms/listenfenster.h"
#include "partners/lieferanten/datalieferst.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TListenSortierung;
class TRavePrintDialog;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}

class TFLieferantenAuswahl : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferantenAuswahl")
public:
    Q_INVOKABLE explicit TFLieferantenAuswahl(QWidget* owner = nullptr);
    ~TFLieferantenAuswahl() override;

    // "Aktualisieren" (F5): the supplier or the contact search
    Q_INVOKABLE void Aktualisieren();
    // "Filtereinstellungen zurückstellen": the six text filters and the sort
    void Filter_Zuruecksetzen();
    // "Mit Ansprechpartner" ticked or not: sort criteria rebuilt, filters
    // emptied, the grid of the mode shown (its rows come with the next search)
    void Modus_Wechseln();
    // "Schnellsuche": the first row whose search name begins with the text
    void Schnellsuche(const QString& Text);
    void Alles_Auswaehlen();
    void Auswahl_Aufheben();
    void CSV_Export();
    void Drucken();
    // the filter as the controls hold it
    TLieferantenAuswahlFilter Filter() const;
    // the visible grid and its query
    mv::comp::TwowDBGrid* Sichtbares_Raster() const;
    mv::db::Query* Sichtbare_Abfrage() const;
    // the quoted keys of the marked rows of the visible grid ("10001" or,
    // with contacts, "10001_17"; a supplier without contact "10001_")
    QSet<QString> Markierte_Schluessel() const;
    // the quoted key of a row of the supplier or contact query
    static QString Schluessel(mv::db::DataSet& Zeile, bool MitAnsprechpartner);

    QLineEdit* edSuchname;
    QLineEdit* edBezeichnung;
    QLineEdit* edLand;
    QLineEdit* edPlzOrt;
    QTreeWidget* tvBezugsquellen;
    QComboBox* cbABC;
    QComboBox* cbGesperrt;
    QComboBox* cbZertifizierung;
    QDateEdit* deZertifiziertBis;
    QCheckBox* chkMitAnsprechpartner;
    QLineEdit* edAspName;
    QLineEdit* edAspFunktion;
    QLineEdit* edSchnellsuche;
    QWidget* pnlSortierung;
    // the kit's members under the window's own names
    QPushButton* const& btnAktualisieren = btn_Aktualisieren;
    QPushButton* btnFilterZuruecksetzen;
    QPushButton* btnAllesAuswaehlen;
    QPushButton* btnAuswahlAufheben;
    QPushButton* const& btnDrucken = btn_Drucken;
    QPushButton* const& btnCSVExport = btn_Exportieren;
    QPushButton* const& btnSchliessen = btn_Schliessen;
    QLabel* lblLegende;
    mv::comp::TwowDBGrid* const& grdLieferanten = grd_Liste;
    mv::comp::TwowDBGrid* grdAnsprech;
    mv::db::Transaction* const& ta_Lesen = ta_Liste;
    mv::db::Query* const& qryLieferanten = qry_Liste;
    mv::db::Query* qryAnsprech;
    mv::db::DataSource* const& dsLieferanten = ds_Liste;
    mv::db::DataSource* dsAnsprech;
    TRavePrintDialog* rpd_Auswahl;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void sortierungAufbauen();
    // the title of a telephone column: the row's supplier (or contact) is dialled
    void anrufen(mv::db::DataSet& Ergebnis, bool Ansprechpartner);
    void knoepfeSetzen();
    void lieferantOeffnen();
    std::unique_ptr<TListenSortierung> m_sortierung;
    // the query that was opened last (its rows enable print and export)
    mv::db::Query* m_zuletzt = nullptr;
    bool m_baumGefuellt = false;
};
