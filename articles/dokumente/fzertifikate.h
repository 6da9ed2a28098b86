#pragma once
// TFArtikel_Zertifikate ("Zertifikate"): the article tab with the
// certificates assigned to the article (ZERTIFIKATE rows, written through
// the article service) and the article's certificate kind, edited in the
// article form's own dataset. TFZertifikate_Liste ("Liste der
// Zertifikate"): the certificate documents (DOKUMENTE of TYP "Z") to pick
// one or several from; its choice (_Auswahl_Geben) holds the picks, one
// per line in the order they were marked.
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "core/forms/listenfenster.h"
#include "core/forms/artikelreiterseite.h"
#include "core/forms/quorform_mv.h"

class QComboBox;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}

class TFArtikel_Zertifikate : public TFQuorForm_MV, public IArtikelReiterSeite {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Zertifikate")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    Q_INVOKABLE explicit TFArtikel_Zertifikate(QWidget* owner = nullptr);
    ~TFArtikel_Zertifikate() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    void _Artikel_Setzen(const QString& artikelNr, mv::db::DataSet* artikel);
    void _Zertifikate_Laden();
    // "Neues Zertifikat": the list picks, the picks are assigned in order
    void Neues_Zertifikat();
    // the step after the list: assigns the picks of its answer
    void Auswahl_Zuordnen(const QString& auswahl);
    void Zertifikat_Loeschen();

    QComboBox* cb_ZertifikatArt;
    mv::comp::TwowDBGrid* grd_Zertifikate;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    mv::db::Transaction* ta_Zertifikate;
    mv::db::Query* qry_Zertifikate;
    mv::db::DataSource* ds_Zertifikate;

protected:
    void doDestroy() override;

private:
    void artFolgen();
    QString m_artikelNr;
    QPointer<QObject> m_artikel;
    bool m_setzt = false;
};

class TFZertifikate_Liste : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZertifikate_Liste")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
    Q_PROPERTY(bool Einzelauswahl MEMBER Einzelauswahl)
public:
    Q_INVOKABLE explicit TFZertifikate_Liste(QWidget* owner = nullptr);
    ~TFZertifikate_Liste() override;

    // the list (on show)
    void Laden();
    // marks or unmarks the certificate (its row's "Auswahl")
    void Markieren(int nummer, bool an);
    QList<int> Markiert() const { return m_markiert; }
    void Abbrechen();

    // one pick: the current row, no "Auswahl" column
    bool Einzelauswahl = false;

protected:
    void doShow() override;
    QString Reihenfolge() const override;
    void Geladen() override;
    void Auswahl_Uebergeben() override;

private:
    // the marked certificates in the order they were marked
    QList<int> m_markiert;
};
