#pragma once
// TFAngebotUebersicht ("Übersicht über Angebote"): the article positions of
// all quotations under filters of customer, dates, user, sales agent, article
// group, customer kind, cancellation, calculation kind, position total and
// references; a double click opens the quotation, the article (or its
// pre-calculation) or the customer; "Ausgabe" prints the listed or marked
// positions. The statement is built by angebotabfrage.h. A list window of
// the kit.
#include <QDate>

#include "core/forms/listenfenster.h"
#include "quotations/uebersicht/angebotabfrage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class TRavePrintDialog;

class TFAngebotUebersicht : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(QDate VonDatum READ vonDatum WRITE setVonDatum)
    Q_PROPERTY(int KundenNr READ kundenNr WRITE setKundenNr)
public:
    Q_INVOKABLE explicit TFAngebotUebersicht(QWidget* owner = nullptr);
    ~TFAngebotUebersicht() override;

    // "Aktualisieren"
    Q_INVOKABLE void BtAktualisierenClick();
    // the filters as the controls hold them
    angebotuebersicht::Filter Filter() const;
    QString Sortierung() const;
    void Filter_Loeschen();
    // "Ausgabe"
    void Ausgabe();
    // leaving the customer box: false (with the message) for an unknown number
    bool Kunde_Pruefen();

    QDate vonDatum() const;
    void setVonDatum(const QDate& d);
    int kundenNr() const;
    void setKundenNr(int nr);

    QLineEdit* edKundenNr;
    QComboBox* cbAngebotsart;
    QLineEdit* edAngebotNr;
    QDateEdit* dtpVon;
    QDateEdit* dtpBis;
    QComboBox* cbAnwender;
    QComboBox* lcVertreter;
    QComboBox* trcb_Warengruppe;
    QComboBox* cbKundenart;
    QLineEdit* edArtikelNr;
    QComboBox* cbAuftragErhalten;
    QCheckBox* chbNurAbsagen;
    QComboBox* lcAbsagegrund;
    QCheckBox* chbOhneAbsagegrund;
    QComboBox* cbKalkulation;
    QLineEdit* edGesamtpreis;
    QComboBox* cbOperator;
    QLineEdit* edAnfrageNr;
    QLineEdit* edProjektNr;
    // the sort list of this window (the kit's sort panel is not used)
    QListWidget* SortPanel;
    QPushButton* btnFilterLoeschen;
    QPushButton* btnAusgabe;
    mv::db::Transaction* transLokal;
    TRavePrintDialog* RPD = nullptr;
    // the kit's parts under the names of this window
    mv::comp::TInfoPanel* const& ip_Header = ip_Kopf;
    QPushButton* const& btnAktualisieren = btn_Aktualisieren;
    QPushButton* const& btnSchliessen = btn_Schliessen;
    mv::comp::TwowDBGrid* const& grdAngebotsuebersicht = grd_Liste;
    mv::db::Transaction* const& transListe = ta_Liste;
    mv::db::Query* const& qryAngebotsuebersicht = qry_Liste;
    mv::db::DataSource* const& dsAngebotsuebersicht = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;

private:
    void nachschlagenFuellen();
    void oeffnen(const QString& spalte);
    bool m_gefuellt = false;
    int m_druckId = 0;
    QBoxLayout* m_rechts = nullptr;
    // false while the kit sets the list up: it is read when asked
    bool m_bereit = false;
};
