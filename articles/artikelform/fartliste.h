#pragma once
// TFArtListe ("Übersicht über Artikel"): the program-wide article picker.
// It filters the articles by number, description, drawing number,
// customer article number, change number, customer, supplier, production
// flag, article types and the article-group tree (artikelsuche.h: every
// value bound), and hands the picked article back as its choice (number,
// description, unit number as Zusatz) with its type (Artikeltyp, read by the
// launcher's pick). One instance serves
// the program run (Artikelliste_Erzeugt); it is hidden, not freed, when it
// closes, and each showing starts without a choice. "Artikel neu anlegen"
// opens the article form with the typed number. A picker of the list kit.
#include <QListWidget>

#include "articles/artikelform/artikelsuche.h"
#include "core/forms/listenfenster.h"

class TDruckknopf;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

// The article-type check list; its text ("'Kaufteil'", "''") checks the
// types named in apostrophes, as callers preset it.
class TArtikeltypListe : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TArtikeltypListe(QWidget* parent = nullptr) : QListWidget(parent) {}
    QString text() const;
    void setText(const QString& text);
    // the codes of the checked types
    QStringList Codes() const;
    void Keine();
};

class TFArtListe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtListe")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz cblArtikeltyp")
    Q_PROPERTY(QString Artikeltyp READ Artikeltyp)
public:
    explicit TFArtListe(QWidget* owner = nullptr);
    ~TFArtListe() override;

    Q_INVOKABLE void _Artikel_Suchen();
    // "Übernehmen": the hand-over of the current row
    void _Uebernehmen();
    void _Filter_Loeschen();
    void _Neu_Anlegen();
    void _Drucken();
    void _CSV_Export();
    // "Anzahl Artikel": the rows of the open result into the count label
    void _Anzahl_Zeigen();
    TArtikelFilter Filter() const;
    int Anzahl() const { return m_anzahl; }
    // the type letter of the article picked last (empty without a choice)
    QString Artikeltyp() const { return m_artikeltyp; }
    // set by callers that only pick: "Artikel neu anlegen" is off
    bool NurAuswahl = false;
    bool ZuruecksetzenBeimZeigen = true;

    QLineEdit* edt_ArtikelNr;
    QCheckBox* chk_ExakteSuche;
    QLineEdit* edt_Bezeichnung;
    QLineEdit* edt_IdentNr;
    QLineEdit* edt_ArtikelNrFremd;
    QLineEdit* edt_Aenderungsnummer;
    QLineEdit* edKundenNr;
    QComboBox* cb_Kunde;
    QComboBox* cb_Lieferant;
    QComboBox* cb_Fertigung;
    TArtikeltypListe* cblArtikeltyp;
    QTreeWidget* Baum;
    QComboBox* cb_Sortierfeld;
    QComboBox* cb_Sortierrichtung;
    QCheckBox* cbListe_Speichern;
    QLabel* lbl_OptimierterFilterHinweis;
    QPushButton* btClearFilter;
    QPushButton* BtNeuArtikel;
    QPushButton* BtAnzahlArtikel;

    // the kit's list under the names the rights and callers know
    mv::comp::TwowDBGrid* const& brArtikel = grd_Liste;
    QPushButton* const& BtSQLSuche = btn_Aktualisieren;
    mv::db::Transaction* const& ta_View = ta_Liste;
    mv::db::Query* const& QArtikel = qry_Liste;
    mv::db::DataSource* const& dsArtikel = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;

private:
    void aufbauen();
    void lookupsLaden();
    void knoepfe();
    TArtikelsucheLimit m_limit;
    int m_anzahl = 0;
    QString m_artikeltyp;
    bool m_init = false;
    // while shown: the list is read then only when its filters were reset
    bool m_zeigen = false;
    bool m_hinweis = false;
    int m_gesamt = 0;
    // the print button of "Drucken" and the print id of its run
    TDruckknopf* m_druck = nullptr;
    int m_druckId = 0;
};
