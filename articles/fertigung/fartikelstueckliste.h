#pragma once
// TFArtikel_Stueckliste: the bill-of-materials page of the article form.
// "Listenansicht" edits the positions of the article's own bill of
// materials (new part F4, part from the article list F8, replace F9,
// delete); "Strukturansicht" shows the multi-level structure with costs and
// inserts, edits and deletes positions on any level. Every command that
// names a part runs the part check of the article service, so no bill of
// materials can contain itself; a new part takes the quantity and lead days
// typed in the new-part dialog, in the list and in the structure alike.
//
// Tab contract of the article form: _Laden with the article number (and
// "TYP" and "ARTIKELBEZ" in the keys; empty number: datasets closed),
// _Speichern posts a pending position and the part's work plan.
//
// Beside the list the panel of the selected position: the material of the
// part (number, F8 pick, delete, dimensions and parts per format, written
// into the part's article row) and the part's work plan (F4 operations from
// the cost-centre list, F8 replace the cost centre, F9 the plan of another
// article, delete, the operation text in the rich-text editor). The list's
// menu inserts an empty position and copies the bill of materials to
// another article (also from the structure).
#include <QVariantMap>

#include "core/forms/artikelreiterseite.h"
#include "platform/vcl/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
namespace mv::comp { class TwowDBGrid; }
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFArtikel_Stueckliste : public mv::vcl::Form, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Stueckliste")
public:
    explicit TFArtikel_Stueckliste(QWidget* owner = nullptr);
    ~TFArtikel_Stueckliste() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) override;
    Q_INVOKABLE bool _Speichern() override;

    // list page
    void _StuecklisteErmitteln_Liste();
    void _Neues_Teil();             // F4
    void _Teil_Aus_Liste();         // F8
    void _Teil_Ersetzen();          // F9
    void _Teil_Loeschen();
    // structure page
    void _Struktur_Lesen();
    void _Struktur_Position_Einfuegen();             // Ctrl+Ins: a new part
    void _Struktur_Position_Einfuegen_Aus_Artikel();  // Ins
    void _Struktur_Position_Bearbeiten();            // F2
    void _Struktur_Position_Loeschen();              // Del
    void _Artikel_Anzeigen();
    // the list's menu
    void _Position_Einfuegen();
    void _Stueckliste_Kopieren();

    // --- panel of the selected position ------------------------------------------------
    // material and work plan of the current part
    void _Teil_Anzeigen();
    void _Material_Anzeigen();
    void _Material_Setzen(int MaterialNr);
    void _Material_Auswahl();                   // F8
    void _Material_Loeschen();
    void _Masse_Uebernehmen();                  // leaving X, Y or web width
    void _Arbeitsplan_Anzeigen();
    bool _Arbeitsplan_Speichern();
    void _Arbeitsgaenge_Aus_Kostenstellenliste();   // F4
    void _Kostenstelle_Ersetzen();                   // F8 in the grid
    void _Arbeitsplan_Aus_Artikel();                 // F9 in the grid
    void _Arbeitsgang_Loeschen();
    QString TeilNr() const;
    QString TeilTyp() const;

    QString ArtikelNr, ArtikelTyp, ArtikelBez;

    QTabWidget* pc_Stueckliste;
    QWidget* ts_Liste;
    QWidget* ts_Struktur;
    mv::comp::TwowDBGrid* grd_Stueckliste;
    mv::comp::TwowDBGrid* grd_Struktur;
    QPushButton* btn_NeuesTeil;
    QPushButton* btn_TeilAusListe;
    QPushButton* btn_TeilErsetzen;
    QPushButton* btn_TeilLoeschen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_PositionEinfuegen;
    QPushButton* btn_PositionEinfuegenAusArtikel;
    QPushButton* btn_PositionBearbeiten;
    QPushButton* btn_PositionLoeschen;
    mv::db::Transaction* ta_Stueckliste;
    mv::db::Query* ibStueck_A;
    mv::db::DataSource* ds_Stueck_A;

    QWidget* pnl_Teil;
    QGroupBox* gb_Material;
    QLineEdit* edt_MaterialNr;
    QLabel* lbl_MatBez;
    QLabel* lbl_Werkstoff;
    QLabel* lbl_Format;
    QLineEdit* edt_MassX;
    QLineEdit* edt_MassY;
    QLineEdit* edt_Steg;
    QLabel* lbl_FormatX;
    QLabel* lbl_FormatY;
    QLabel* lbl_FormatZ;
    QLineEdit* edt_TeileProFormat;
    QLabel* lbl_Wert;
    QLabel* lbl_Rohgewicht;
    QPushButton* btn_MaterialAuswahl;
    QPushButton* btn_MaterialLoeschen;
    QPushButton* btn_InMaterialstamm;
    QGroupBox* gb_TeilArbeitsplan;
    mv::comp::TwowDBGrid* grd_TeilArbeitsplan;
    QPushButton* btn_ArbeitsgangHinzu;
    QPushButton* btn_KostenstelleErsetzen;
    QPushButton* btn_ArbeitsplanAusArtikel;
    QPushButton* btn_ArbeitsgangLoeschen;
    QPushButton* btn_ArbeitsplanAktualisieren;
    mv::db::Transaction* ta_Arbeitsplan;
    mv::db::Query* ibStArbeitsplan;
    mv::db::DataSource* ds_StArbeitsplan;
    QMenu* ppm_Liste;
    QMenu* ppm_Struktur;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    // new part below the parent at the position: dialog, then the steps of
    // TStuecklisteBearbeitung; the new position's NUMMER or 0
    int neuesTeil(const QString& OberteilNr, int Position);
    void positionFinden(int Nummer);
    bool hauptzeile() const;
    void panelAufbauen(QWidget* Eltern);
    bool eventFilter(QObject* o, QEvent* e) override;
    void materialSpeichern(const char* Feld, const QVariant& Wert);
    QString m_angezeigtesTeil;
};
