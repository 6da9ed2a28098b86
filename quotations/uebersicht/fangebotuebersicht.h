#pragma once
// TFAngebotUebersicht ("Übersicht über Angebote"): the article positions of
// all quotations under filters of customer, dates, user, sales agent, article
// group, customer kind, cancellation, calculation kind, position total and
// references; a double click opens the quotation, the article (or its
// pre-calculation) or the customer; "Ausgabe" prints the listed or marked
// positions. The statement is built by angebotabfrage.h.
#include <QDate>

#include "core/forms/quorform_mv.h"
#include "quotations/uebersicht/angebotabfrage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAngebotUebersicht : public TFQuorForm_MV {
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

    mv::comp::TInfoPanel* ip_Header;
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
    QListWidget* SortPanel;
    QPushButton* btnAktualisieren;
    QPushButton* btnFilterLoeschen;
    QPushButton* btnAusgabe;
    QPushButton* btnSchliessen;
    mv::comp::TwowDBGrid* grdAngebotsuebersicht;
    mv::db::Transaction* transLokal;
    mv::db::Transaction* transListe;
    mv::db::Query* qryAngebotsuebersicht;
    mv::db::DataSource* dsAngebotsuebersicht;
    TRavePrintDialog* RPD = nullptr;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void nachschlagenFuellen();
    void oeffnen(const QString& spalte);
    bool m_gefuellt = false;
    int m_druckId = 0;
};
