#pragma once
// The two modal price dialogs of the document forms:
//
//  TFArtikelMenge ("Artikelmenge eingeben"): the quantity of an article
//    before a document takes it into a position. It lists the article's
//    valid, not yet charged price rows and highlights the scale the typed
//    quantity uses (and every price-article row). Opened by the launcher's
//    _Artikelmenge_Eingeben, which reads ArtikelNr, Menge and KundenDatum
//    afterwards: an empty ArtikelNr means cancelled, also when the dialog
//    was closed by its frame.
//
//  TFPreise_Auswahl ("Auswahl Artikelpreise"): the user marks one or more
//    price rows of an article; its choice is "OK" (none when cancelled), and
//    Gewaehlte_Preise gives the marked rows' numbers in marking order (the
//    order the caller takes them over).
#include <QDateTime>
#include <QList>
#include <QVariantList>

#include "platform/vcl/form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFArtikelMenge : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelMenge")
    Q_PROPERTY(QString ArtikelNr MEMBER ArtikelNr)
    Q_PROPERTY(double Menge MEMBER Menge)
    Q_PROPERTY(QDateTime KundenDatum MEMBER KundenDatum)
public:
    explicit TFArtikelMenge(QWidget* owner = nullptr);
    ~TFArtikelMenge() override;

    // the hand-over fields
    QString ArtikelNr;
    double Menge = 0;
    QDateTime KundenDatum;

    // Which of the listed rows the whole quantity highlights: the rows with
    // the largest from-quantity (taken as a whole number) not above it, and
    // every row with a price article.
    static QList<bool> _Hervorhebung(const QList<double>& AbMengen, const QList<bool>& MitPreisartikel,
                                     qint64 Menge);
    // the highlight of the listed rows now
    QList<bool> Hervorgehoben() const { return m_hervorgehoben; }

    void _Artikelpreise_Holen();
    void btnUebernehmenClick();
    void btnAbbrechenClick();

    QLabel* lbl_ArtikelNr;
    QLabel* lbl_Bezeichnung;
    QLabel* lbl_Einheit;
    QDateEdit* dtp_KundenDatum;
    mv::comp::TwowDBGrid* grd_Preise;
    QPlainTextEdit* mo_Preisartikel;
    QLineEdit* edt_Menge;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_Preise;
    mv::db::Query* qry_Preise;
    mv::db::DataSource* ds_Preise;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    // the calendar of an empty customer date opens at today's month
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mengeGeaendert();
    void faerben();
    QList<double> m_abMengen;
    QList<bool> m_mitPreisartikel;
    QList<bool> m_hervorgehoben;
};

class TFPreise_Auswahl : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPreise_Auswahl")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(QString ArtikelNr MEMBER ArtikelNr)
    Q_PROPERTY(QString KundenNr MEMBER KundenNr)
    Q_PROPERTY(QVariantList Gewaehlte_Preise READ Gewaehlte_Preise)
public:
    explicit TFPreise_Auswahl(QWidget* owner = nullptr);
    ~TFPreise_Auswahl() override;

    QString ArtikelNr;
    // with a customer: only that customer's rows and those for every
    // customer (the customer's first); without: every row of the article
    QString KundenNr;
    // the record numbers of the marked rows, in marking order
    QVariantList Gewaehlte_Preise() const;

    void _Preise_Anzeigen();
    void btnUebernehmenClick();
    void btnAbbrechenClick();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Preise;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_Preise;
    mv::db::Query* qry_Preise;
    mv::db::DataSource* ds_Preise;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    QList<int> m_markiert;
    QVariantList m_uebernommen;
};
