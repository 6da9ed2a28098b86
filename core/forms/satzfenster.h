#pragma once
// TFSatzfenster: the base of the business record windows (an order, a
// customer …): a head record with its bound fields and detail grids, all on
// one transaction of the window, "Speichern" and "Abbrechen", the record
// lock and the question on closing with unsaved changes. A subclass
// declares its record in the constructor:
//
//   TFKunden::TFKunden(QWidget* owner) : TFSatzfenster(owner)
//   {
//       Satz_Einrichten("TFKunden", "Kunde", "KUNDEN", "NUMMER", "GEN_KUNDEN");
//       Feld("NAME", "Name");
//       Feld("ORT", "Ort");
//       Detail("Ansprechpartner", "ANSPRECHPARTNER", "NUMMER", "KUNDENNR",
//              {{"NAME", "Name"}, {"TELEFON", "Telefon"}});
//   }
//
// The window loads the key it is handed (_Formularschluessel: the list
// window and _Satzfenster_Oeffnen hand it; empty: a new record, numbered by
// the generator). Changes stay in the window (cached) until "Speichern"
// writes the head and every detail under the transaction guard and commits;
// an error rolls all of it back, is reported and the changes stay in the
// window to be corrected. Only the columns the user changed are written; a
// save over another workstation's newer change of one of them is refused
// with who changed the record and when, and the window offers to read the
// record anew ("Nein" keeps the typed values). After a save the window sends a change notice of
// its kind of record (the table) and key, so that the lists showing it
// reload. "Abbrechen" drops the changes and shows the stored record again.
// When another window or a service reports a change of the shown record
// (a notice of the window's kind with its key, typed or by text), the
// window shows it anew, unless it holds unsaved changes of its own.
//
// The record lock (T_dataSperre, area = the table unless set otherwise) is
// taken when a record is loaded and released when the window goes. When
// another user holds it the window shows the locked look: every bound
// control and grid read-only, "Speichern" disabled and the note "<Kind> <n>
// ist seit <time> von Anwender <user> gesperrt. Bearbeitung nicht möglich."
// on light red. Closing with changes asks "Möchten Sie die Änderungen
// speichern?" (Ja saves and closes, Nein drops them, Abbrechen stays).
//
// A record the window reads and writes itself (through a service or its own
// statements) stands on the base as well, with its own widgets and hooks:
//
//   TFZeugnis::TFZeugnis(QWidget* owner) : TFSatzfenster(owner)
//   {
//       Satz_Eigener_Kopf("TFZeugnis", "Zeugnis", "ZEUGNIS", "NR");
//       Kopf_Einsetzen(pnl_Zeugnis);     // the window's own field widgets
//   }
//   bool TFZeugnis::Kopf_Laden(const QString& Nr) { ... fill the widgets ... }
//   bool TFZeugnis::Kopf_Speichern() { ... the service writes, reports ... }
//
// The base then reads, writes and locks no table: loading, notices of the
// table's kind and "Abbrechen" call Kopf_Laden(key) / Kopf_Verwerfen(),
// "Speichern" Kopf_Speichern(); Kopf_Geaendert() tells of unsaved changes
// (asked about on closing and before another record is loaded). A key of
// several fields is one text of its parts (Schluessel_Aus/Schluesselteile).
//
// A caller may load a record before the window is shown (Laden(key) on the
// new window); its first showing then keeps that record.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include "core/forms/quorform_mv.h"
#include "core/sperre/datasperre.h"

class QAction;
class QFormLayout;
struct TAenderung;
class QLabel;
class QPushButton;
class QTabWidget;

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
namespace mv::vcl {
class DBEdit;
}

class TFSatzfenster : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSatzfenster(QWidget* owner = nullptr);
    ~TFSatzfenster() override;

    // loads the record (empty key: a new one); unsaved changes of the shown
    // record are asked about first (as on closing); false when the user
    // kept them (Abbrechen, or a save that failed)
    bool Laden(const QString& Schluessel);
    // writes head and details and commits; false (reported) on an error
    Q_INVOKABLE bool Speichern();
    // drops the changes and shows the stored record again
    void Abbrechen();

    QString Schluessel() const { return m_schluessel; }
    QString Tabelle() const { return m_tabelle; }
    QString Schluesselfeld() const { return m_schluesselfeld; }
    bool Neuer_Satz() const { return m_neu; }
    // unsaved changes in the head or a detail
    bool Geaendert() const;
    // another user holds the record's lock: nothing can be changed
    bool Gesperrt() const { return m_gesperrt; }
    QString Sperrvermerk() const;
    // the window reads and writes its record itself (Satz_Eigener_Kopf)
    bool Eigener_Kopf() const { return m_eigenerKopf; }
    // the key fields of a record with a key of several fields
    QStringList Schluesselfelder() const { return m_schluesselfelder; }
    // the key of several fields as one text ("4711/2") and back into its parts
    static QString Schluessel_Aus(const QStringList& Teile);
    QStringList Schluesselteile() const;

    // the lock module (default: the program's module "T_dataSperre")
    void SetSperre(T_dataSperre* Sperre) { m_sperre = Sperre; }

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_Sperre;
    QWidget* pnl_Felder;
    QTabWidget* pc_Details;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;
    QPushButton* btn_Schliessen;
    QAction* Action_Speichern;
    QAction* Action_Abbrechen;
    mv::db::Transaction* ta_Satz;
    // the transaction a save writes in (committed by its guard)
    mv::db::Transaction* ta_Speichern;
    mv::db::Query* qry_Kopf;
    mv::db::DataSource* ds_Kopf;

    struct TDetail {
        QString Name;
        QString Tabelle;
        QString Schluesselfeld;
        QString Fremdschluessel;
        QString Generator;
        mv::db::Query* Query = nullptr;
        mv::db::DataSource* Quelle = nullptr;
        mv::comp::TwowDBGrid* Grid = nullptr;
    };
    const QList<TDetail>& Details() const { return m_details; }

protected:
    // --- the declaration (in the subclass's constructor) ---------------------
    // object and class name; the kind of record as the user reads it
    // ("Kunde"); its table, key field and the generator of new keys
    void Satz_Einrichten(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                         const QString& Schluesselfeld, const QString& Generator = QString());
    // a record the window reads and writes itself (the Kopf_* hooks): object
    // and class name, the kind of record, and the table and key field(s) that
    // name its notices; no bound head, no record lock
    void Satz_Eigener_Kopf(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                           const QString& Schluesselfeld);
    void Satz_Eigener_Kopf(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                           const QStringList& Schluesselfelder);
    // the window's own field widgets in place of the base's field area
    void Kopf_Einsetzen(QWidget* Kopf);
    // the window has its own save and close buttons: the base's
    // "Speichern", "Abbrechen" and "Schließen" are removed (the actions stay)
    void Speicherknoepfe_Aus();
    // own record: the window showed a record by a way of its own (a new one
    // saved, one loaded by its own routine): the base takes its key
    void Kopf_Gezeigt(const QString& Schluessel);
    // the caller names the record after creating the window, which reads it
    // when it is shown: the set-up loads nothing (not the key handed)
    void Beim_Erzeugen_Nicht_Laden() { m_nichtBeimErzeugen = true; }
    // the area of the record lock (default: the table)
    void Sperrbereich_Setzen(const QString& Bereich) { m_bereich = Bereich; }
    // a bound edit with its label in the field area; the column is written
    mv::vcl::DBEdit* Feld(const QString& Feld, const QString& Titel);
    // a column written without an edit of the base (a control of the subclass)
    void Spalte_Schreiben(const QString& Feld) { m_spalten << Feld.toUpper(); }
    // a detail grid on a page of pc_Details: its table, key, the column
    // pointing to the head's key, generator of new keys and the columns
    // (field, title) written and edited in place
    TDetail& Detail(const QString& Name, const QString& Tabelle, const QString& Schluesselfeld,
                    const QString& Fremdschluessel, const QList<QPair<QString, QString>>& Spalten,
                    const QString& Generator = QString());

    // --- hooks -----------------------------------------------------------------
    // the values of a new record (its key is set)
    virtual void Neu_Vorbelegen(mv::db::DataSet& Kopf) { Q_UNUSED(Kopf) }
    // checks before saving; false keeps the window as it is (tell the user)
    virtual bool Pruefen() { return true; }
    // after the record was read (loaded, saved, dropped or shown anew)
    virtual void Satz_Geladen() {}
    // a change notice of the window's kind of record from elsewhere
    // (default: the shown record anew when the notice names it or the whole
    // kind, and the window holds no changes; a deletion is left alone)
    virtual void Aenderung_Gemeldet(const TAenderung& Aenderung);
    // own record: read the record of the key (empty: a new one); false when
    // it could not be read (the window told why)
    virtual bool Kopf_Laden(const QString& Schluessel)
    {
        Q_UNUSED(Schluessel)
        return true;
    }
    // own record: write the changes; false (told) keeps them in the window
    virtual bool Kopf_Speichern() { return true; }
    // own record: drop the changes and show the stored record again
    virtual void Kopf_Verwerfen() {}
    // own record: unsaved changes in the window
    virtual bool Kopf_Geaendert() const { return false; }

    void FormCreate() override;
    bool closeQuery() override;
    void doDestroy() override;

private:
    // object and class name, caption and title, the table
    void benennen(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle);
    // the question on unsaved changes; false: the window keeps them
    bool aenderungenKlaeren();
    void oeffnen();
    // the datasets on the database, the notices subscribed (once)
    void anbinden();
    void verwerfen();
    void sperren();
    void entsperren();
    void gesperrtZeigen(const QString& Anwender, const QDateTime& Seit);
    QList<mv::db::Query*> datasets() const;
    T_dataSperre* sperre() const;

    QString m_bezeichnung;
    QString m_tabelle;
    QString m_schluesselfeld;
    QString m_generator;
    QString m_bereich;
    QString m_schluessel;
    QStringList m_schluesselfelder;
    QStringList m_spalten;
    QList<TDetail> m_details;
    QFormLayout* m_felder;
    QPointer<T_dataSperre> m_sperre;
    int m_gesperrteNummer = 0;
    bool m_sperreGesetzt = false;
    bool m_gesperrt = false;
    bool m_neu = false;
    bool m_eigenerKopf = false;
    bool m_angebunden = false;
    bool m_geladen = false;
    bool m_nichtBeimErzeugen = false;
};
