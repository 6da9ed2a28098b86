#pragma once
// TFArtikel_Lieferstatistik: the article tab with the quantities delivered
// to customers per month or per year, as a list and as a bar chart.
// Showing another article only stores its number and clears the previous
// article's list and bars ("Aktualisieren" or Ctrl+F5 evaluates).
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "articles/daten/artikeldoku.h"
#include "core/forms/artikelreiterseite.h"
#include "core/forms/quorform_mv.h"

class QPushButton;
class QRadioButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

// the bar chart: a title and one labelled bar per row, each in its own colour
class TLieferstatistikGrafik : public QWidget {
    Q_OBJECT
public:
    explicit TLieferstatistikGrafik(QWidget* eltern = nullptr);
    void Setzen(const QString& titel, const QList<TLieferstatistikZeile>& balken);
    void Leeren();
    QString Titel() const { return m_titel; }
    const QList<TLieferstatistikZeile>& Balken() const { return m_balken; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_titel;
    QList<TLieferstatistikZeile> m_balken;
};

class TFArtikel_Lieferstatistik : public TFQuorForm_MV, public IArtikelReiterSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Lieferstatistik")
public:
    Q_INVOKABLE explicit TFArtikel_Lieferstatistik(QWidget* owner = nullptr);
    ~TFArtikel_Lieferstatistik() override;

    // stores the number (nothing is evaluated); another number or an empty
    // one clears the list and the bars
    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    // "Aktualisieren": the chosen evaluation
    Q_INVOKABLE void _Lieferstatistik_Anzeigen();
    void _LieferstatistikMonatlich();
    void _LieferstatistikJaehrlich();
    void Grafik_Drucken();
    void CSV_Export();

    QString ArtikelNr() const { return m_artikelNr; }

    QRadioButton* rb_Monatlich;
    QRadioButton* rb_Jaehrlich;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_GrafikDrucken;
    mv::comp::TwowDBGrid* grd_Lieferstatistik;
    TLieferstatistikGrafik* cht_Lieferstatistik;
    mv::db::Transaction* ta_View;
    mv::db::Query* qry_Lieferstatistik;
    mv::db::DataSource* ds_Lieferstatistik;

protected:
    void doDestroy() override;

private:
    void auswerten(bool jaehrlich);
    void leeren();
    QString m_artikelNr;
};
