#pragma once
// The two catalogue windows of supplier data kept by purchasing:
//  - TFLiefBewertKrit ("Kriterien für Lieferantenbewertung");
//  - TFZertifizierungen ("Lieferanten-Zertifizierungen").
// Both list their entries, and "Neu", "Bearbeiten" and "Löschen" ask for
// the name or the confirmation and write through T_dataLieferantenpflege.
#include "core/forms/listenfenster.h"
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

class TFKatalogfenster : public TFListenfenster {
    Q_OBJECT
public:
    void btn_NeuClick() { Neu(); }
    void btn_BearbeitenClick() { Aendern(); }
    void btn_LoeschenClick() { Loeschen(); }
    void btn_AktualisierenClick() { Aktualisieren(); }
    int Aktuelle_Nummer() const;

    // the list's grid, rows and read transaction under the catalogue's names
    mv::comp::TwowDBGrid* grd_Katalog;
    mv::db::Query* qry_Katalog;
    mv::db::DataSource* ds_Katalog;
    mv::db::Transaction* ta_Lokal;
    // the list's "Ändern"
    QPushButton* btn_Bearbeiten;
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

    // "Neu", "Bearbeiten" and "Löschen" ask the name or the confirmation and
    // write through the service
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    QString Reihenfolge() const override;
    void Geladen() override;
    void doShow() override;

private:
    void laden(int Nummer);
    TKatalog m_katalog;
    QString m_spalte;
    // the catalogue's table, the label of what its service reports
    QString m_tabelle;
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
