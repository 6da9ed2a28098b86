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
// _Speichern posts a pending position.
#include <QVariantMap>

#include "platform/vcl/form.h"

class QPushButton;
class QTabWidget;
class QWidget;
namespace mv::comp { class TwowDBGrid; }
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFArtikel_Stueckliste : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Stueckliste")
public:
    explicit TFArtikel_Stueckliste(QWidget* owner = nullptr);
    ~TFArtikel_Stueckliste() override;

    Q_INVOKABLE void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel);
    Q_INVOKABLE bool _Speichern();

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

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    // new part below the parent at the position: dialog, then the steps of
    // TStuecklisteBearbeitung; the new position's NUMMER or 0
    int neuesTeil(const QString& OberteilNr, int Position);
    void positionFinden(int Nummer);
    bool hauptzeile() const;
};
