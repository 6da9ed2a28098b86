#pragma once
// Two dialogs of the article form:
// - TFArtikelHistorie: the article's change log (HISTORIE rows of TABELLE
//   'Artikel'), read only, newest first;
// - TFArtikelNrIntern ("Interne Artikelnummer / Identnummer"): proposes the
//   next ident number "part-number" from the articles of the part (the
//   newest one's number + 1, past every number in use) and hands the
//   accepted one back.
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFArtikelHistorie : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelHistorie")
    Q_PROPERTY(QString Artikelnummer MEMBER Artikelnummer)
public:
    Q_INVOKABLE explicit TFArtikelHistorie(QWidget* owner = nullptr);
    ~TFArtikelHistorie() override;
    // the caption and the rows of Artikelnummer (run when shown)
    void Laden();

    QString Artikelnummer;
    mv::comp::TwowDBGrid* const& grd_Historie = grd_Liste;
    mv::db::Query* const& qry_Historie = qry_Liste;

protected:
    void doShow() override;
    // nothing for a blank article number
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    // the rows of Artikelnummer
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
};

class TFArtikelNrIntern : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelNrIntern")
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
    Q_PROPERTY(QString Neue_Identnummer MEMBER Neue_Identnummer)
public:
    Q_INVOKABLE explicit TFArtikelNrIntern(QWidget* owner = nullptr);
    // existing ident number, customer number, mode (0: the article has an
    // ident number, 1: it has none and the customer number is the source)
    Q_INVOKABLE void _Set_Daten(const QString& identNr, const QString& kundenNr, int modus);
    // fills the list with the part's articles and proposes the next number
    void _Artikel_Suchen();
    void Uebernehmen();
    void Abbrechen();

    bool Abgebrochen = true;
    QString Neue_Identnummer;

    QLineEdit* edt_Teil;
    QLabel* lbl_Praefix;
    QLineEdit* edt_Nummer;
    QLabel* lbl_Vorhanden;
    mv::comp::TwowDBGrid* grd_Artikel;
    QPushButton* btn_Suchen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    QString m_quelle;
    int m_modus = 0;
};
