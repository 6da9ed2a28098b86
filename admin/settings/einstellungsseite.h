#pragma once
// TFEinstellungsseite: the base of the settings pages that keep small tables
// (booking reasons, discount groups, shipping modes, terms, accounts, users,
// document kinds, case base values, barcodes). The settings dialog embeds
// a page the first time its page is shown and keeps it until it closes.
//
// A page holds its lists in its own transaction IBTransView ("read_committed",
// "rec_version", "nowait"). The lists keep their changes (cached updates):
// _Daten_Oeffnen starts it and opens the lists; _Daten_Aktualisieren keeps
// what is being edited, writes the kept changes of every list together
// (datensatz::aenderungenSchreiben, under the transaction guard) and reads
// each list anew on the row it stood on. It runs after every post (queued)
// and when the page goes; the dialog's "Speichern" runs it too.
//
// When the database refuses a row or the commit, the error is shown and
// nothing is lost or half-written: the write is rolled back, a refused row
// stays in editing and the kept changes stay unsaved in the lists, so the
// next save writes them.
#include <QList>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "core/forms/speicherseite.h"
#include "core/forms/quorform_mv.h"
#include "core/forms/rasterbearbeitung.h"

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}

class TFEinstellungsseite : public TFQuorForm_MV, public ISpeicherSeite {
    Q_OBJECT
public:
    ~TFEinstellungsseite() override;

    // starts IBTransView and opens every list (each reports its own error);
    // false when one could not be opened
    Q_INVOKABLE virtual bool _Daten_Oeffnen();
    // writes the kept changes together and reads the lists anew on the
    // same rows; false (shown) when they could not be written
    Q_INVOKABLE virtual bool _Daten_Aktualisieren();
    // the settings dialog's "Speichern": _Daten_Aktualisieren
    void Seite_Speichern() override;

    mv::comp::TInfoPanel* ip_Hinweis;
    mv::db::Transaction* IBTransView;

    struct TListe {
        mv::db::Query* Query = nullptr;
        mv::db::DataSource* Quelle = nullptr;
        mv::comp::TwowDBGrid* Grid = nullptr;
        QString Schluessel;
        QString Fehlertext;
        // a successful post runs _Daten_Aktualisieren
        bool Nach_Post_Aktualisieren = true;
    };
    const QList<TListe>& Listen() const { return m_listen; }
    // the first list
    mv::db::Query* Liste() const { return m_listen.isEmpty() ? nullptr : m_listen.first().Query; }

protected:
    TFEinstellungsseite(QWidget* owner, const QString& Klasse, const QString& Titel);

    // A list of the page: its select, the table written by the key, the
    // columns written, the open error text and the grid's columns (in the
    // layout given, else the page's). Returns its index.
    int Liste_Einrichten(const char* Name, const QString& Select, const QString& Tabelle, const QString& Schluessel,
                         const QStringList& Spalten, const QString& Fehlertext, const QList<TRasterSpalte>& Raster,
                         QBoxLayout* Layout = nullptr);
    TListe& Liste(int Index) { return m_listen[Index]; }
    // a button of the page's button row
    QPushButton* Knopf(const char* Name, const QString& Text, const QString& Hinweis, std::function<void()> Aktion);
    // the row of buttons and the page's layout
    QHBoxLayout* Knopfleiste() const { return m_knoepfe; }
    QBoxLayout* Seitenlayout() const { return m_layout; }
    // the hint panel's text
    void Hinweis(const QString& Titel, const QString& Text);
    // The rows being edited join the kept changes of the queries, and all
    // of them are written together in IBTransView (datensatz::satzSchreiben,
    // datensatz::aenderungenSchreiben). A refused row stays in editing with
    // what was typed; a refused write leaves every change kept for the next
    // save; Fehler with Meldung when the database refused the write.
    TErgebnis<> Aenderungen_Schreiben(const QList<mv::db::Query*>& Queries, const QString& Meldung);

    // Yes/No question, true for Yes
    static bool Frage(const QString& Text);
    // the delete question of the common pattern: before, the value in double
    // quotes, after
    static bool Loeschen_Fragen(const QString& Vor, const QString& Wert, const QString& Nach);

    void FormCreate() override;
    void doDestroy() override;

private:
    bool wiederOeffnen(const QList<QVariant>& Schluessel);
    QList<TListe> m_listen;
    QHBoxLayout* m_knoepfe;
    QBoxLayout* m_layout;
    bool m_aktualisierenAngefordert = false;
};
