#pragma once
// TFSpracheWoerterBuch: the dictionary editor "Mehrsprachige
// Anwenderoberfläche (Wörterbuch)". It shows the German master texts side by
// side with their texts in up to five chosen languages, filtered by object
// (form class) and by missing translations, and writes the foreign texts the
// translator enters through the dictionary (_Speichere_Fremdtext).
//
// Opened modally by the dictionary (TDM_Sprache::_WoerterBuch_Oeffnen*,
// through _Anzeigen) and freed afterwards. Showing it starts a 300 ms
// one-shot timer that loads the languages, the objects, the preset and the
// grid (_Starten).
//
// Grid columns as the routines count them: 1 the German text, 2 to 6 the
// language columns 1 to 5 (column 0, the row indicator, is the view's
// vertical header).
#include <QString>
#include <QStringList>

#include "core/forms/quorform_mv.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class TDM_Sprache;
class TqvMemTable;

namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFSpracheWoerterBuch : public TFQuorForm_MV {
    Q_OBJECT
public:
    // `sprache`: the dictionary (default DM_Sprache)
    explicit TFSpracheWoerterBuch(QWidget* owner = nullptr, TDM_Sprache* sprache = nullptr);
    ~TFSpracheWoerterBuch() override;

    // creates the editor, hands it the object preset, shows it modally and
    // frees it (the dictionary's way of opening it)
    static void _Anzeigen(const QString& ObjektVorgabe, TDM_Sprache* sprache = nullptr);

    // --- fields -------------------------------------------------------------------
    // quoted class names separated by commas; empty for the whole dictionary
    QString ObjektVorgabe;
    // the codes of the shown language columns in column order
    QStringList SprachKz_Spalten;
    bool Laden_Aktiv = false;
    bool Geaendert = false;

    // --- routines ------------------------------------------------------------------
    // what the start timer runs: changes table, languages, objects, preset, grid
    void _Starten();
    void _GetFilterSprachen();
    void _Lade_Woerterbuch_Objekte();
    void _Objekte_Vorbelegen();
    // the ticked objects as "'A','B'"
    void _Get_Objekt_Filter(QString& Filter);
    void _GetWoerterBuch();
    // asks to save pending changes; false means stop
    bool _Aenderungen_Pruefen();
    void _Aenderung_Merken(int Nummer, int Spalte, const QVariant& NummerFremd);
    void _Speichern_Aenderungen();
    void _Speichern(bool NeuLaden);
    // 0 from the first row, 1 forwards, 2 backwards
    void _Schnellsuche(int Richtung);

    // the grid's current column (1 German, 2 to 6 languages; 0 none) and
    // the current cell
    int _Aktuelle_Spalte() const;
    void _Zelle_Setzen(int Zeile, int Spalte);
    // the cell commands of the grid (Ctrl+C, Ctrl+V, Ctrl+X, Del)
    void _Zelle_Kopieren();
    void _Zelle_Einfuegen();
    void _Zelle_Ausschneiden();
    void _Zelle_Loeschen();
    // toggles the filter "Filter: Nur fehlende Texte anzeigen" of a language
    // column (1 to 5) and reloads
    void _Filter_Umschalten(int Spalte);

    // --- components ------------------------------------------------------------------
    TqvMemTable* kbmMemTbl_SprachText;
    TqvMemTable* kbmMemTbl_Changes;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* IBQry_Sprachen;
    mv::db::Query* IBQry_Objekte;
    mv::db::Query* IBQry_Woerterbuch;
    QTreeWidget* lvSprachen;
    QTreeWidget* lvObjekte;
    QPushButton* btnAktualisieren;
    QPushButton* btnFilterZuruecksetzen;
    mv::comp::TwowDBGrid* grdWoerterbuch;
    mv::db::DataSource* dsSprachText;
    QProgressBar* pbFortschritt;
    QLabel* lblLaden;
    QLineEdit* edtSchnellsuche;
    QPushButton* btnGoogle;
    QPushButton* btnSprachen;
    QPushButton* btnSpeichern;
    QPushButton* btnSchliessen;
    QAction* actFilter[5];
    QTimer* tmrStart;
    QTimer* tmrSuche;

protected:
    void doShow() override;
    bool closeQuery() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    QString meldung(const QString& text, const QString& argumente = {}) const;
    void anzeigeWiederherstellen();
    void spaltenAufbauen(int anzahl, const QStringList& titel);
    QMenu* filterMenue(int spalte);

    TDM_Sprache* m_sprache;
    QMenu* m_filterMenue[5] = {};
};
