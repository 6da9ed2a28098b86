#pragma once
// The small modal dialogs of the order form and its neighbours:
//  - TFAufBeleg_Neu ("Neuer Beleg zu Auftrag"): which new document to make
//    for the shown order; its choice is the code ("0" customer delivery
//    note, "1" purchase order, "2" supplier delivery note; nothing chosen
//    when cancelled);
//  - TFAufBestPos ("Bestellpositionen hochzählen"): start value and step for
//    renumbering the customer's purchase-order positions; the caller sets
//    both, shows the dialog and reads both back ("Abbrechen" leaves them);
//  - TFZusatzkosten ("Zusatzkosten"): a picker of an additional-cost article
//    with its price for a customer (double click or Enter); its choice is
//    the article number with its name (nothing chosen on an empty list or
//    when cancelled).
// Each frees itself when it closes.
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

#include <QDate>
#include <QDateTime>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAufBeleg_Neu : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFAufBeleg_Neu(QWidget* owner = nullptr);
    ~TFAufBeleg_Neu() override;

    void OK();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Kopf;
    QRadioButton* rbn_LieferscheinKunde;
    QRadioButton* rbn_Bestellung;
    QRadioButton* rbn_LieferscheinLieferant;
    QPushButton* btn_OK;
    QPushButton* btn_Abbrechen;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool m_uebernommen = false;
};

class TFAufBestPos : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Startwert MEMBER Startwert)
    Q_PROPERTY(int Schrittweite MEMBER Schrittweite)
public:
    explicit TFAufBestPos(QWidget* owner = nullptr);
    ~TFAufBestPos() override;

    // set by the caller before showing, read back afterwards
    int Startwert = 1;
    int Schrittweite = 1;

    // stores both values and closes; false (the dialog stays) when a text
    // is no whole number
    bool Uebernehmen();
    void Abbrechen();

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* edStartwert;
    QLineEdit* edSchrittweite;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
};

class TFZusatzkosten : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(int Links MEMBER Links)
public:
    explicit TFZusatzkosten(QWidget* owner = nullptr);
    ~TFZusatzkosten() override;

    // fills the list for the customer at the date (an invalid date: today)
    Q_INVOKABLE bool _Zusatzartikel_Vorhanden(const QString& KundenNr, const QDate& Datum);
    // the left position at which the caller wants the dialog
    int Links = -1;

    // takes the current row (an empty list hands back nothing)
    void Uebernehmen();
    void Abbrechen() { Auswahl_Abbrechen(); }
    void Auswahl_Abbrechen() override;

    mv::comp::TwowDBGrid* const& wwDBGrid1 = grd_Liste;
    mv::db::Transaction* const& ta_Zusatz = ta_Liste;
    mv::db::Query* const& IBQry_GetZusatzArtikel = qry_Liste;
    mv::db::DataSource* const& ds_Zusatz = ds_Liste;

protected:
    void FormCreate() override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Auswahl_Uebergeben() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // the choice handed back (an empty number: nothing chosen)
    void artikelGeben(const QString& ArtikelNr, const QString& Bezeichnung = QString());

    QString m_kunde;
    QDateTime m_tag;
};
