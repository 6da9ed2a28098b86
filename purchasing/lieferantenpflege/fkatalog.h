#pragma once
// The two catalogue windows of supplier data kept by purchasing:
//  - TFLiefBewertKrit ("Kriterien für Lieferantenbewertung");
//  - TFZertifizierungen ("Lieferanten-Zertifizierungen").
// Both list their entries, and "Neu", "Bearbeiten" and "Löschen" ask for
// the name or the confirmation and write through T_dataLieferantenpflege.
#include "core/forms/quorform_mv.h"
#include "purchasing/lieferantenpflege/datalieferantenpflege.h"

class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKatalogfenster : public TFQuorForm_MV {
    Q_OBJECT
public:
    void btn_NeuClick();
    void btn_BearbeitenClick();
    void btn_LoeschenClick();
    void btn_AktualisierenClick();
    int Aktuelle_Nummer() const;

    mv::comp::TwowDBGrid* grd_Katalog;
    mv::db::Query* qry_Katalog;
    mv::db::DataSource* ds_Katalog;
    mv::db::Transaction* ta_Lokal;
    QPushButton* btn_Neu;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;
    T_dataLieferantenpflege* dataPflege;

protected:
    TFKatalogfenster(QWidget* owner, TKatalog Katalog, const QString& Klasse, const QString& Titel, const QString& Text,
                     const QString& Spaltentitel);
    // the question before a change or delete of an entry with uses; empty:
    // no question
    virtual QString Frage_Aendern(int Verwendungen) const = 0;
    virtual QString Frage_Loeschen(int Verwendungen) const = 0;
    // asked before every delete (empty: none)
    virtual QString Frage_Loeschen_Immer() const { return QString(); }
    void showEvent(QShowEvent* e) override;

private:
    void laden(int Nummer);
    TKatalog m_katalog;
    QString m_spalte;
    QString m_titel;
};

class TFLiefBewertKrit : public TFKatalogfenster {
    Q_OBJECT
public:
    explicit TFLiefBewertKrit(QWidget* owner = nullptr);

protected:
    QString Frage_Aendern(int Verwendungen) const override;
    QString Frage_Loeschen(int Verwendungen) const override;
    QString Frage_Loeschen_Immer() const override;
};

class TFZertifizierungen : public TFKatalogfenster {
    Q_OBJECT
public:
    explicit TFZertifizierungen(QWidget* owner = nullptr);

protected:
    QString Frage_Aendern(int) const override { return QString(); }
    QString Frage_Loeschen(int Verwendungen) const override;
};
