#pragma once
// TFAngebotAuswahl ("Angebote"): the choice before every new quotation
// between a standard quotation and a quick quotation. A quick quotation
// takes a miscellaneous customer (DIVERSER_KUNDE "J", or the customer the
// caller presets) and a miscellaneous article (DIVERSER_ARTIKEL "J") with
// quantity and unit price. The launcher _Angebot_Auswahl presets the
// customer and the kind, hands the quick record in (SchnellAngebot) and
// reads it back with the result (Auswahl: 0 nothing, 1 standard, 2 quick).
//
// The record's keys: Nummer (0), KundenNr (the customer of a quick choice),
// ArtikelNr, ArtikelBez, Menge, Einzelpreis, MehNr. An empty or unreadable quantity counts as 1, a price as 0.
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QLineEdit;
class QRadioButton;
class QPushButton;
class QGroupBox;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAngebotAuswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAngebotAuswahl")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(QVariantMap SchnellAngebot MEMBER SchnellAngebot)
    Q_PROPERTY(int Auswahl MEMBER Auswahl)
public:
    explicit TFAngebotAuswahl(QWidget* owner = nullptr);
    ~TFAngebotAuswahl() override;

    // the customer preset (empty: the miscellaneous customers are listed)
    Q_INVOKABLE void _Kunde_Vorgeben(const QString& KundenNr);
    // 0 preselects the standard quotation, 1 the quick one; other values
    // leave the choice as it is
    Q_INVOKABLE void _Angebotsart_Vorwaehlen(int Schnellangebot);
    // the launcher's names of the two presets
    Q_INVOKABLE void _Set_Kunde(const QString& KundenNr) { _Kunde_Vorgeben(KundenNr); }
    Q_INVOKABLE void _Set_Auswahlmodus(int Modus) { _Angebotsart_Vorwaehlen(Modus); }

    // the lists (the first show does it); the quick section shows when the
    // customer list has rows
    void _Laden();
    // 1 standard, 2 quick
    void _Art_Waehlen(int Art);
    void BtnOKClick();
    void BtnCancelClick();

    QVariantMap SchnellAngebot;
    int Auswahl = 0;

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* rbNormalangebot;
    QRadioButton* rbSchnellangebot;
    QWidget* IP_DiverseKunden;
    mv::comp::TInfoPanel* ip_Kunden;
    mv::comp::TwowDBGrid* grdDiverseKunden;
    mv::comp::TwowDBGrid* wwDBGrid_DiverseArtikel;
    QLineEdit* AdvEdit_Menge;
    QLineEdit* AdvEdit_Preis;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    mv::db::Transaction* IBTransView;
    mv::db::Query* IBQry_DiverseKunden;
    mv::db::Query* IBQry_DiverseArtikel;
    mv::db::DataSource* dsDiverseKunden;
    mv::db::DataSource* dsDiverseArtikel;

protected:
    void doShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void oeffneDiverseKunden();
    void oeffneDiverseArtikel();
    QString m_kunde;
    int m_vorwahl = 0;
    bool m_geladen = false;
};
