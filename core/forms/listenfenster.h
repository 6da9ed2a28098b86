#pragma once
// TFListenfenster: the base of the business list windows (orders, articles,
// customers …). It brings the head panel "ip_Kopf", a filter area with the
// filter panel and the sort panel, the list grid "grd_Liste" (stored layout,
// footer sums), "Neu", "Ändern", "Löschen", "Drucken", the CSV and grid
// export and "Aktualisieren". A subclass declares its list in the
// constructor; everything else is the base's:
//
//   TFKundenliste::TFKundenliste(QWidget* owner) : TFListenfenster(owner)
//   {
//       Liste_Einrichten("TFKundenliste", "Kunden", "Übersicht der Kunden.");
//       Abfrage_Setzen("select K.* from KUNDEN K", "K.NUMMER > 0");
//       Schluessel_Setzen("KUNDEN", "NUMMER");
//       Satzfenster_Setzen("TFKunden");
//       Spalte("NUMMER", "Kunden-Nr.");
//       Spalte("NAME", "Name");
//       Spalte("UMSATZ", "Umsatz", Summe);
//       Filter("Name", "K.NAME");
//       Sortierung("Name", "K.NAME");
//       Berichte_Setzen({"Kundenliste;1"});
//   }
//
// The rows come from the window's own read transaction; filter texts reach
// the statement as bound parameters ("upper(<sql>) like :F1"). "Neu" and
// "Ändern" open the record window by its class through the form register,
// handing it the key (_Satzfenster_Oeffnen; a class that is not registered
// is reported by name); a double click is "Ändern". "Löschen" asks, deletes the
// row by its key in a transaction of its own and sends a change notice.
// Every action checks the user's right when it runs (a right on the action
// or its button: 1 disabled, 2 hidden, as the rights module sets them; and
// the form's right), so that a double click or a call from code does not
// pass a right the button shows. The list reloads on change notices of its
// kind of record (from other windows and the services' typed notices) and
// of the further kinds it watches (Beobachten). Filter panel, sort panel,
// print and export are services of the output area (listendienste.h).
//
// A list that was shown and is closed now (a picker kept for the next call)
// only marks itself stale on a notice and reads afresh when shown again.
//
// A picker (Auswahl_Einrichten) shows "Übernehmen" and "Abbrechen": the
// highlighted row (with several: the ticked rows) is handed back, typed for
// the caller (auswahl.h), its key and name as the picker's choice
// (_Auswahl_Geben, core/launcher/formuebergabe.h); a double click takes it over. A picker reads its rows each
// time it is shown (the caller sets its filters first).
//
// Filter controls of any kind join the filter row (Filterfeld); "Filter
// zurücksetzen" (Zuruecksetzen_Anbieten) sets them back. A list whose
// statement a service builds overrides Abfrage_Bilden. F5 reloads, the
// cursor key down moves from a filter field into the list.
//
// A list whose rows are a service's result takes them from a function of the
// window instead (Zeilen_Aus): each reload calls it again and shows its rows
// (field name to value) in the same grid through a table in memory, so that
// sums, print, export, pickers and the keys work as on a statement. There a
// text filter names the field it searches (case does not count) and a sort
// order names the fields ("NAME desc, NUMMER"); both apply to the rows in
// memory.
#include <QHash>
#include <QSet>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "components/grid/gridtypes.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/ergebnis.h"
#include "core/forms/auswahl.h"
#include "core/forms/listendienste.h"
#include "core/forms/quorform_mv.h"

class QAction;
class QBoxLayout;
class QLabel;
class QPushButton;
class QVariant;
class TKnopfzeile;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
class TwowDBGridColumn;
class TqvcEdit;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
class DataSet;
class MemoryDataSet;
}

class TFListenfenster : public TFQuorForm_MV, public IAuswahlFenster {
    Q_OBJECT
    // the page host runs the steps of its pages (seitenfenster.h)
    friend class TFSeitenfenster;

public:
    static constexpr auto Summe = mv::comp::TwowDBGridCalculate::wowCalculateSum;
    static constexpr auto Anzahl = mv::comp::TwowDBGridCalculate::wowCalculateCnt;

    explicit TFListenfenster(QWidget* owner = nullptr);
    ~TFListenfenster() override;

    // --- actions (each checks the user's right first) ------------------------
    Q_INVOKABLE void Aktualisieren();
    void Neu();
    void Aendern();
    void Loeschen();
    void Drucken();
    void Exportieren();
    void Grid_Exportieren();

    // --- a picker (Auswahl_Einrichten) -----------------------------------------
    // hands the highlighted row (with several: the ticked rows, else the
    // highlighted one) back and closes with OK; an empty list is told and
    // nothing handed back
    void Uebernehmen();
    // hands nothing back and closes
    virtual void Auswahl_Abbrechen();
    // a picker now (with Auswahl_Nur_Modal: while shown modally)
    bool Auswahl() const { return m_auswahl && (!m_nurModal || isModal()); }
    // the rows handed back by the last "Übernehmen" (none after
    // "Abbrechen" or a new showing), each with every column of its row
    // (IAuswahlFenster, for callers that reach the picker by its class;
    // invokable still for those that call it by name)
    Q_INVOKABLE QVariantList Auswahl_Zeilen() const override;
    // the rows ticked now (in list order), each with every column
    QList<TZeile> Markierte_Zeilen() const;
    // the highlighted row with every column (empty when the list is empty)
    TZeile Aktuelle_Zeile() const;

    // --- rows edited in the list (Zeilen_Bearbeiten) --------------------------
    // writes the rows changed since the last saving (also the row in edit)
    // in one transaction, tells the other windows after the commit; false
    // (told) when the database refused them: the rows stay as edited
    bool Speichern();
    // forgets the rows changed since the last saving
    void Verwerfen();
    // rows changed and not written yet (also the row in edit)
    bool Ungespeichert() const;

    // --- the detail list (Details_Einrichten) ----------------------------------
    // reads the detail rows of the highlighted row again (rows not saved yet
    // are forgotten)
    void Details_Lesen();
    // writes the detail rows changed since the last saving (also the row in
    // edit) through Detail_Schreiben; false (told) when one was refused: it
    // and the rows after it stay as edited
    bool Details_Speichern();
    // forgets the detail rows changed and reads them again
    void Details_Verwerfen();
    bool Details_Ungespeichert() const;
    // the key of the row the detail rows shown belong to (empty: none)
    QString Details_Master() const { return m_detailMaster; }

    // sets the filter controls back to their values when the window was set
    // up, then reloads
    void Filter_Zuruecksetzen();

    // the key of the highlighted row (empty when the list is empty)
    QString Aktueller_Schluessel() const;
    // the keys of the selected rows, else the highlighted one
    QStringList Gewaehlte_Schluessel() const;
    // the right on an action now: 0 none, 1 disabled, 2 hidden
    int Aktionsrecht(const QAction* Aktion) const;
    // the statement of the last reload (with its parameters in Parameter())
    QString Sql() const { return m_sql; }
    QString Satzart() const { return m_satzart; }

    mv::comp::TInfoPanel* ip_Kopf;
    QWidget* pnl_Filter;
    QWidget* FilterPanel = nullptr;
    QWidget* SortPanel = nullptr;
    mv::comp::TwowDBGrid* grd_Liste;
    // the footer with the buttons
    mv::comp::TInfoPanel* ip_Fuss;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Aendern;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Drucken;
    QPushButton* btn_Exportieren;
    QPushButton* btn_GridExport;
    QPushButton* btn_Schliessen;
    // a picker's buttons, "Filter zurücksetzen" and the number of rows
    // (nullptr until the window offers them)
    QPushButton* btn_Uebernehmen = nullptr;
    QPushButton* btn_Abbrechen = nullptr;
    QPushButton* btn_FilterZuruecksetzen = nullptr;
    // "Speichern" and "Abbrechen" of rows saved together (nullptr else)
    QPushButton* btn_Speichern = nullptr;
    QPushButton* btn_Verwerfen = nullptr;
    QAction* Action_Speichern = nullptr;
    QLabel* lbl_Anzahl = nullptr;
    QAction* Action_Aktualisieren;
    QAction* Action_Neu;
    QAction* Action_Aendern;
    QAction* Action_Loeschen;
    QAction* Action_Drucken;
    QAction* Action_Exportieren;
    QAction* Action_GridExport;
    QAction* Action_Uebernehmen;
    mv::db::Transaction* ta_Liste;
    mv::db::Transaction* ta_Schreiben;
    mv::db::Query* qry_Liste;
    mv::db::DataSource* ds_Liste;
    // the rows of a list fed by a function (nullptr on a statement)
    mv::db::MemoryDataSet* mem_Liste = nullptr;
    // the dataset the list shows (the table in memory or the query)
    mv::db::DataSet* Daten() const;
    // the detail list: its panel, grid, rows and button row (nullptr
    // without Details_Einrichten)
    QWidget* pnl_Details = nullptr;
    mv::comp::TwowDBGrid* grd_Details = nullptr;
    mv::db::MemoryDataSet* mem_Details = nullptr;
    mv::db::DataSource* ds_Details = nullptr;
    TKnopfzeile* Detail_Knoepfe = nullptr;
    QPushButton* btn_DetailNeu = nullptr;
    QPushButton* btn_DetailLoeschen = nullptr;

protected:
    // --- the declaration (in the subclass's constructor) ---------------------
    // object and class name, caption and head panel
    void Liste_Einrichten(const QString& Klasse, const QString& Titel, const QString& Text = QString());
    // the select without where and order; a condition every reload keeps
    void Abfrage_Setzen(const QString& Select, const QString& Bedingung = QString());
    // the table of the rows and their key field: "Löschen" and the change
    // notices (the kind of record is the table); the key names a row
    void Schluessel_Setzen(const QString& Tabelle, const QString& Schluesselfeld);
    // the class of the record window "Neu" and "Ändern" open
    void Satzfenster_Setzen(const QString& Klasse) { m_satzfenster = Klasse; }
    // a grid column; width in characters (0: fitted to title and values);
    // a footer calculation (Summe, Anzahl) shows the footer
    mv::comp::TwowDBGridColumn* Spalte(const QString& Feld, const QString& Titel, int Zeichen = 0);
    mv::comp::TwowDBGridColumn* Spalte(const QString& Feld, const QString& Titel,
                                       mv::comp::TwowDBGridCalculate Fuss, int Zeichen = 0);
    // a text filter on the SQL expression (upper(…) like '%TEXT%')
    mv::comp::TqvcEdit* Filter(const QString& Titel, const QString& Sql);
    // a sort order; the first one is the order without a choice
    void Sortierung(const QString& Anzeige, const QString& Sql);
    // The rows come from `Quelle` instead of a statement; each reload calls
    // it again. No value (std::nullopt): the list stays as it was (the
    // function told the user why). Text filters and sort orders then name
    // fields of the rows.
    using TZeilenquelle = std::function<std::optional<QList<QVariantMap>>()>;
    void Zeilen_Aus(TZeilenquelle Quelle);
    // the reports "Drucken" offers ("name;tag"); without any it is hidden
    void Berichte_Setzen(const QStringList& Berichte) { m_berichte = Berichte; }
    // the buttons of the actions the window does not offer ("Neu" and
    // "Ändern" without a record window, "Löschen" without a table, "Drucken"
    // without reports) are hidden; a subclass that offers them by its own
    // hooks shows them again with this
    void Aktion_Anbieten(QAction* Aktion, bool Anbieten);
    // the buttons' layout and the filter row's (a subclass may add its own
    // controls; "Aktualisieren" stays last in the filter row)
    QBoxLayout* Knopfleiste() const { return m_knopfleiste; }
    QBoxLayout* Filterleiste() const { return m_filterzeile; }
    // a further row of the filter area, below the ones there are
    QBoxLayout* Filterzeile_Neu();
    // a panel beside the list (on its left: a group tree and the like; on
    // its right with `Rechts`: the details of the highlighted row)
    void Seitenbereich_Setzen(QWidget* Bereich, bool Rechts = false);
    // a panel below the list, above the buttons (the details of the
    // highlighted row and the like)
    void Unterbereich_Setzen(QWidget* Bereich);
    // A filter control of any kind (line edit, check box, drop-down, date)
    // with its title in the filter row; "Filter zurücksetzen" sets it back to
    // its value when the window was set up. Enter in a line edit reloads;
    // with `Sofort` every change of the control reloads. The control.
    QWidget* Filterfeld(const QString& Titel, QWidget* Feld, bool Sofort = false);
    // "Filter zurücksetzen" after "Aktualisieren", with the button's name
    void Zuruecksetzen_Anbieten(const char* Name = "btn_FilterZuruecksetzen");
    // the number of rows under the list after each reload: the text with
    // "%1" for the number ("Rechnungen [Anzahl: %1]")
    void Anzahl_Anzeigen(const QString& Text);
    // A click on the title of the column opens the record its value in the
    // highlighted row names: `Oeffnen` gets the value (not for an empty one).
    void Spalte_Oeffnet(const QString& Feld, std::function<void(const QString& Wert)> Oeffnen);
    // watches a further kind of record: its notices reload the list too
    void Beobachten(const QString& Satzart);
    template <class T>
    void Beobachten()
    {
        Beobachten(T::Satzart);
    }

    // The window is a picker: "Übernehmen" and "Abbrechen" in the footer
    // (named as given: the rights are keyed on the names) instead of
    // "Schließen" ("Schließen" itself cancels when `Abbrechen` names it), a
    // double click takes over, and it can be shown modally (a window of its
    // own, not an MDI child).
    // `Mehrere`: rows are ticked in a pick column and all of them are handed
    // back. `Namensfeld`: the column handed back as the choice's name. `Leer`:
    // what "Übernehmen" tells on an empty list (empty: it stays silent).
    void Auswahl_Einrichten(bool Mehrere = false, const QString& Namensfeld = QString(),
                            const QString& Leer = QStringLiteral("Bitte führen Sie zunächst die Abfrage aus."),
                            const char* Uebernehmen = "btn_Uebernehmen", const char* Abbrechen = "btn_Abbrechen");
    // The window set up as a picker is one only when it is shown modally
    // (the program's picker opening); shown as a window of the main menu,
    // "Übernehmen" and the double click open the highlighted row as
    // "Ändern" does (the record window, else Satz_Aendern) with the right on
    // "Übernehmen", its key as the window's choice, and the list stays open.
    void Auswahl_Nur_Modal() { m_nurModal = true; }
    // The window's own logic turns the button of an action off and on again
    // (no row to take over and the like); a button the rights turned off
    // stays off, and one the window turned off says nothing of the right.
    void Aktion_Freigeben(QAction* Aktion, bool An);

    // The rows are edited in the list: the cells of `Felder` in place on the
    // window's query, written into the table of Schluessel_Setzen by its key
    // (the statements of the query may be set otherwise after this call).
    // "Neu" adds a row (Zeile_Vorbelegen gives it its key), "Löschen" asks
    // and removes the highlighted one. `Sofort`: a row is written when it is
    // left, committed at once and told the other windows. Else the rows are
    // saved together: "Speichern" (named `Speichern`) writes every changed
    // row in one transaction, "Abbrechen" (named `Verwerfen`; none without
    // a name) forgets them, closing and "Aktualisieren" ask first ("Nicht
    // gespeicherte Änderungen. Möchten Sie die Änderungen speichern?").
    // Every write goes through the
    // transaction guard; the notices of the table go out after the commit.
    // A notice of others does not read over rows not saved yet.
    //
    // In a list fed by a function (Zeilen_Aus, called first) the rows are
    // edited in the table in memory and written by Zeile_Schreiben.
    void Zeilen_Bearbeiten(const QStringList& Felder, bool Sofort, const char* Speichern = "btn_Speichern",
                           const char* Verwerfen = "btn_Abbrechen");
    bool Bearbeitbar() const { return m_bearbeitbar; }

    // A second list under the list: the rows of the highlighted row (a
    // model's periods, a group's members), in the grid named `Gitter`, read
    // by `Quelle` from the highlighted row's key each time another row is
    // highlighted and after each reload (no row, or a new one not saved
    // yet: no detail rows). The cells of `Felder` are edited in place;
    // `Schluesselfeld` names a detail row. "Neu" and "Löschen" of the
    // detail rows stand in a button row of their own (TKnopfzeile) under
    // the names given, so that the rights and layouts keyed on the window's
    // component names find them; "Löschen" asks `Frage`. Each changed row
    // goes to Detail_Schreiben: with `Sofort` when it is left, else with
    // "Speichern" of the list (Speichern); a change of the highlighted row,
    // "Aktualisieren" and closing ask first as the list does. Detail_Spalte
    // adds the grid's columns; the panel sits under the list (the window
    // may place pnl_Details elsewhere).
    using TDetailquelle = std::function<std::optional<QList<QVariantMap>>(const QString& Master)>;
    void Details_Einrichten(const char* Gitter, const QString& Schluesselfeld, TDetailquelle Quelle,
                            const QStringList& Felder, bool Sofort, const char* Neu, const char* Loeschen,
                            const QString& Frage = QStringLiteral("Möchten Sie diese Zeile wirklich löschen?"));
    mv::comp::TwowDBGridColumn* Detail_Spalte(const QString& Feld, const QString& Titel, int Zeichen = 0);

    // --- hooks -----------------------------------------------------------------
    // The statement of a reload with its values bound by name; false: no
    // reload. Default: the select of Abfrage_Setzen with its condition, the
    // text filters, Bedingungen and Reihenfolge. A list whose statement a
    // service builds returns that one.
    virtual bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte);
    // further conditions of the reload, values bound by name
    virtual void Bedingungen(QStringList& Sql, QVariantMap& Werte) { Q_UNUSED(Sql) Q_UNUSED(Werte) }
    // the order of the reload ("order by …"; default: the sort panel's
    // choice, else the first sort order)
    virtual QString Reihenfolge() const;
    // without a record window: what "Neu" and "Ändern" do
    virtual void Satz_Neu() {}
    virtual void Satz_Aendern(const QString& Schluessel) { Q_UNUSED(Schluessel) }
    // what "Löschen" does with the highlighted row (default: asks, deletes
    // the row by its key in a transaction of its own, tells the other
    // windows and reloads)
    virtual void Satz_Loeschen(const QString& Schluessel);
    // a change notice of the window's kind of record or a watched one
    // (default: reload)
    virtual void Aenderung_Gemeldet(const TAenderung& Aenderung);
    // a picker's "Übernehmen" on a list with rows, before anything is taken:
    // false keeps the window open (the window told the user why)
    virtual bool Auswahl_Zulassen() { return true; }
    // a picker's "Übernehmen", after the rows and the choice were taken:
    // further values the caller reads (default: nothing)
    virtual void Auswahl_Uebergeben() {}
    // after each reload, also one that failed, and after rows edited in the
    // list were saved or forgotten (default: nothing)
    virtual void Geladen() {}
    // rows edited in the list: what "Neu" does (default: a new row in the
    // list, filled in the grid; a window that asks for the values in a
    // dialog of its own adds the row there)
    virtual void Zeile_Neu();
    // a row added in the list: its key and first values; false: no row is
    // added (the window told the user why)
    virtual bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) { Q_UNUSED(Zeile) return true; }
    // rows edited in a list fed by a function: writes one row (every column)
    // changed (TAenderung::Neu, Geaendert) or deleted (Geloescht), the
    // service telling the others; a failure is shown and keeps the row
    virtual TErgebnis<> Zeile_Schreiben(const TZeile& Zeile, TAenderung::Art Art);
    // rows edited in the list, before a row is written: false refuses it
    // (the window told the user why; the row stays in edit)
    virtual bool Zeile_Pruefen(mv::db::DataSet& Zeile) { Q_UNUSED(Zeile) return true; }
    // detail rows: a new row's key and first values (false: no row); a row
    // checked before it is taken (false: it stays in edit); one row
    // written (every column) changed, new or deleted, the service telling
    // the others; a refusal is shown and keeps the row
    virtual bool Detail_Vorbelegen(mv::db::DataSet& Zeile) { Q_UNUSED(Zeile) return true; }
    virtual bool Detail_Pruefen(mv::db::DataSet& Zeile) { Q_UNUSED(Zeile) return true; }
    virtual TErgebnis<> Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art);
    // "Filter zurücksetzen", before the reload: controls of the window's own
    // that Filterfeld does not know (default: nothing)
    virtual void Filter_Geleert() {}

    void FormCreate() override;
    bool closeQuery() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

    // true when the user may run the action now (else the message is shown)
    bool Recht_Pruefen(QAction* Aktion);

private:
    QAction* aktion(const char* name, const QString& text, void (TFListenfenster::*ausfuehren)());
    void spaltenAnpassen();
    TZeile zeileLesen() const;
    TZeile zeileVon(int Zeile) const;
    void doppelklick();
    void zeilenLaden(QList<QVariantMap> zeilen);
    // the rows into a table in memory with the fields of the grid's columns
    // and of the rows
    static void tabelleLaden(mv::db::MemoryDataSet* Tabelle, mv::comp::TwowDBGrid* Gitter,
                             const QList<QVariantMap>& zeilen, bool bearbeitbar);
    // the detail list: follows the highlighted row, clears its open rows
    void detailsFolgen();
    // the key of the highlighted row the detail rows belong to now
    QString detailMasterJetzt() const;
    bool detailsKlaeren();
    void detailNeu();
    void detailLoeschen();
    void detailGemerkt(int Art);
    TDetailquelle m_detailQuelle;
    QString m_detailSchluessel;
    QString m_detailMaster;
    QString m_detailFrage;
    QStringList m_detailFelder;
    bool m_listeLaden = false;
    QList<QPair<TZeile, int>> m_detailsGeaendert;
    bool m_detailSofort = false;
    bool m_detailLesen = false;
    bool m_detailVorbelegt = true;
    int m_detailArt = 0;
    void gemeldet(const TAenderung& Aenderung);
    // rows edited in the list: the kept notices, sent after the commit
    void zeileGemerkt(mv::db::DataSet& Zeile, int Art);
    bool offeneKlaeren();
    bool m_bearbeitbar = false;
    bool m_sofort = false;
    bool m_vorbelegt = true;
    QList<QPair<QString, int>> m_geaendert;
    // a list fed by a function: the rows changed, in the order of change
    QList<QPair<TZeile, int>> m_zeilenGeaendert;
    bool m_zeilenLesen = false;
    int m_zeilenArt = 0;

    QString m_select;
    QString m_bedingung;
    QString m_tabelle;
    QString m_schluessel;
    QString m_satzart;
    QString m_satzfenster;
    QString m_sql;
    TZeilenquelle m_quelle;
    QStringList m_berichte;
    struct Textfilter {
        mv::comp::TqvcEdit* feld;
        QString sql;
    };
    QList<Textfilter> m_filter;
    QList<TSortfeld> m_sortierung;
    std::unique_ptr<TListenSortierung> m_sortpanel;
    QHash<const QAction*, QPushButton*> m_knoepfe;
    QSet<const QAction*> m_nichtAngeboten;
    QSet<const QAction*> m_angeboten;
    QSet<const QAction*> m_abgeschaltet;
    QList<mv::comp::TwowDBGridColumn*> m_angepasst;
    QBoxLayout* m_knopfleiste;
    QBoxLayout* m_filterzeile;
    QBoxLayout* m_filterbereich;
    QBoxLayout* m_mitte;
    struct Steuerfeld {
        QWidget* feld;
        QVariant anfang;
    };
    QList<Steuerfeld> m_steuerfelder;
    QString m_anzahlText;
    QString m_namensfeld;
    QString m_leerMeldung;
    QVariantList m_uebernommen;
    bool m_auswahl = false;
    bool m_mehrere = false;
    bool m_nurModal = false;
    bool m_eingerichtet = false;
    // shown once; a notice came while it was closed
    bool m_gezeigt = false;
    bool m_veraltet = false;
    // closed: its rows and transaction ended
    bool m_geschlossen = false;
};
