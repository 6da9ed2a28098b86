#pragma once
// TFMahnungen ("Mahnungen"): the dunning run. Lists the invoices due for
// dunning at a reference date, shows the dunning history of the current
// row, prints dunning letters of the ticked invoices (and books their level
// after the question) and the overdue list of all listed invoices. The work
// is TMahnwesen's; the window holds the filters and the list. The list is
// read when the user searches, and again when invoices change elsewhere.
#include <QList>
#include <QVariantMap>

#include "core/forms/listenfenster.h"
#include "invoicing/daten/mahnwesen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TDruckknopf;
class TKnopfzeile;
class TRavePrintDialog;

class TFMahnungen : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFMahnungen")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel_2")
public:
    explicit TFMahnungen(QWidget* owner = nullptr);
    ~TFMahnungen() override;

    // "Aktualisieren": the number of listed invoices, -1 on error
    Q_INVOKABLE int _SucheStarten();
    // "Mahnungen": letters of the ticked invoices; after a finished print
    // the question whether to book them
    Q_INVOKABLE void btn_Drucken_MahnungenClick();
    // "Verzugsliste": all listed invoices
    Q_INVOKABLE void btn_Drucken_VerzugslisteClick();
    // books the dunning of the ticked invoices
    Q_INVOKABLE bool _Mahnungen_Verbuchen();

    // the rows of the last search
    const QList<TMahnZeile>& Zeilen() const { return m_zeilen; }
    // the ticked invoices: their places in Zeilen()
    QList<int> Ausgewaehlt() const;
    // ticks (or unticks) the row at this place of the list
    void Auswahl_Setzen(int Zeile, bool An);
    TMahnwesen* Dienst() { return &m_dienst; }

    QDateEdit* tDatum;
    QLineEdit* tKundenNr;
    QPushButton* BtKundenNrListe;
    QComboBox* cb_Rechnung_Mahnung;
    QComboBox* cb_Sortierung;
    QRadioButton* rbn_SortAsc;
    QRadioButton* rbn_SortDesc;
    QPushButton* const& AdvGlowButton51 = btn_Aktualisieren;
    QPushButton* btn_Drucken_Mahnungen;
    QPushButton* btn_Drucken_Verzugsliste;
    QCheckBox* check_Auswahl_Alle;
    mv::comp::TwowDBGrid* const& grd_Mahnungen = grd_Liste;
    QLabel* lbl_Summen;
    QLabel* lbl_Mahnstatus;
    QTreeWidget* lv_Mahnstatus;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void Geladen() override;

private:
    // the search with the filters as they stand
    QList<QVariantMap> suchen();
    int zeileVonRechnung(int RechNr) const;
    void statusFuellen();
    void rechnungOeffnen(int RechNr);
    bool drucken(const QString& Bericht);
    // the customer the print goes to (e-mail and fax)
    QString empfaenger() const;
    QString summeOffen() const;
    QString summeZinsen() const;

    TMahnwesen m_dienst;
    TKnopfzeile* m_aktionen = nullptr;
    TDruckknopf* m_druck = nullptr;
    // the report of the run ("Mahnung;1", "Verzugsliste;2")
    QString m_bericht;
    QList<TMahnZeile> m_zeilen;
    // the window is set up: a reload searches (opening lists nothing yet)
    bool m_bereit = false;
    // the user searched once: notices of invoices search again
    bool m_gesucht = false;
    bool m_fehler = false;
    bool m_gedruckt = false;
    // its own booking: the window searches afterwards itself
    bool m_verbuchen = false;
};
