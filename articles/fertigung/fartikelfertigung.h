#pragma once
// TFArtikel_Fertigung: the production page of the article form: the
// material data of a single part (material, part dimensions, web width,
// parts per format) written into the article form's dataset, and the work
// plan (table ARBEIT_A) with the production cost of every operation and
// their sum. Commands: new operation, operations from the cost-centre list
// (button; F8 in the grid changes the current one), the work plan of another article (F9), delete, refresh, the work
// plan or only its times from the article's workbook (range
// "MVArbeitsplan", macros never executed), and ".geo" files dropped onto
// the grid (GEOFILE and PROGWERKZEUG of the current operation).
//
// Tab contract of the article form: _Laden with the article number, the
// article dataset (may be null) and the keys "TYP", "KUNDENNR",
// "EXTERNE_KALKULATION_PFAD"; _Speichern posts and commits retaining.
#include <QPointer>
#include <QVariantMap>

#include "articles/daten/dataarbeitsplan.h"
#include "core/forms/artikelreiterseite.h"
#include "platform/vcl/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace mv::comp { class TwowDBGrid; }
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}

class TFArtikel_Fertigung : public mv::vcl::Form, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Fertigung")
public:
    explicit TFArtikel_Fertigung(QWidget* owner = nullptr);
    ~TFArtikel_Fertigung() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    Q_INVOKABLE bool _Speichern() override;

    void _Arbeitsplan_Lesen();
    void _Neuer_Arbeitsgang();
    // button "[F8] Arbeitsgangliste": one operation per ticked cost centre
    void _Arbeitsgang_Aus_Kostenstellenliste();
    // F8 in the grid: the current operation to the first ticked cost centre
    // (an empty plan gets its first operation)
    void _Arbeitsgang_Kostenstelle_Aendern();
    void _Arbeitsplan_Aus_Artikel();              // F9
    void _Arbeitsgang_Loeschen();
    void _Excel_Arbeitsplan_Neu();
    void _Excel_Zeiten_Holen();
    // files dropped onto the work plan
    void _Dateien_Abgelegt(const QStringList& Dateien);
    // parts per format from the edits into the article dataset
    void _Teile_Pro_Format_Ermitteln();
    void _Material_Anzeigen();
    // F8 in the material number or its button: a pick of the material list
    void _Material_Auswahl();
    // the operation text in the rich-text editor (F2, title "Arbeitsgang *")
    void _Arbeitsgang_Text();
    // menu "Arbeitsplan kopieren": the work plan to another article
    void _Arbeitsplan_Kopieren();
    // the articles linked to the cost centre into the bill of materials
    // (TFKost_Artikel); runs once after a cost-centre change that found some
    void _Verknuepfte_Artikel_Uebernehmen(int KostSt);

    QString ArtikelNr, ArtikelTyp, KundenNr, ExterneKalkulationPfad;
    int Arbeitsgaenge = 0;
    double Summe = 0;

    QLabel* lbl_Arbeitsplan;
    QLabel* lbl_Summe;
    mv::comp::TwowDBGrid* grd_Arbeitsplan;
    QLineEdit* edt_MaterialNr;
    QLabel* lbl_Material;
    QLineEdit* edt_TeilemassX;
    QLineEdit* edt_TeilemassY;
    QLineEdit* edt_Steg;
    QLineEdit* edt_TeileProFormat;
    QCheckBox* cb_KeineGanzenTeile;
    QLabel* lbl_Rohgewicht;
    QPushButton* btn_TeileProFormat;
    QPushButton* btn_NeuerArbeitsgang;
    QPushButton* btn_Arbeitsgangliste;
    QPushButton* btn_ArbeitsplanAusArtikel;
    QPushButton* btn_ArbeitsgangLoeschen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_ExcelNeu;
    QPushButton* btn_ExcelZeiten;
    QPushButton* btn_Material;
    QPushButton* btn_Materialstamm;
    QPushButton* btn_ArbeitsplanKopieren;
    QPushButton* btn_Gesamtarbeitsplan;
    QPushButton* btn_Fertigungsauftraege;
    // the planning page of the disposition area (by class name)
    QWidget* pnl_Planung;
    QPointer<mv::vcl::Form> Planung;
    mv::db::Transaction* ta_Arbeit;
    mv::db::Query* QArbeit;
    mv::db::DataSource* ds_Arbeit;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kostenstelleGeaendert();
    T_dataArbeitsplan::TMaterialAngaben materialAngaben() const;
    void planungLaden();
    void artikelfeldSetzen(const char* feld, const QVariant& wert);
    QVariant artikelfeld(const char* feld) const;
    QPointer<mv::db::DataSet> m_artikel;
    T_dataArbeitsplan* m_ap;
    bool m_kostRegel = true;
};
