#pragma once
// TFBelegfenster: the base of the business document windows (order,
// quotation, enquiry, invoice, delivery notes, purchase documents): a head
// record as in TFSatzfenster (bound fields, record lock, "Speichern" and
// "Abbrechen", detail pages), above it the number search with "Liste F8" and
// the steps through the documents, below it the positions with their sums
// and their button row, then the document's button row with the output
// button. A subclass declares its document in the constructor:
//
//   TFBestellung::TFBestellung(QWidget* owner) : TFBelegfenster(owner)
//   {
//       Beleg_Einrichten("TFBestellung", "Bestellung", "BESTKOPF", "BESTNR");
//       Liste_Setzen("TFBestellListe");                 // "Liste F8": the picker
//       Feld("LIEFNR", "Lieferant");
//       Positionen_Einrichten("select p.* from BESTPOS p where p.BESTNR = :SCHLUESSEL order by p.BESTPOS",
//                             "NUMMER", {{"BESTPOS", "Pos."}, {"TEILENR", "Teilenummer"}, {"BMENGE", "Menge"}});
//       Positionsaktionen()->Knopf("btn_PositionNeu", "Neue Position", [this] { PositionNeu(); });
//       Belegaktionen()->Knopf("btn_Erledigt", "Erledigt", [this] { Erledigt(); });
//       Ausgabe_Anbieten("btnDrucken", "Drucken");       // the print button piece binds it (output/)
//   }
//
// The positions are read (never written) by the window: a service writes
// them, reports its change notice after the commit, and every open window
// of the document reloads them. The window also reloads the head when
// another window or service saved it (while it holds no unsaved changes).
// Every button of the two rows runs under the user's rights (TKnopfzeile).
//
// A document that edits its positions in a grid of its own, or reads and
// writes its head itself, stands on the base as well:
//
//   TFRechnung::TFRechnung(QWidget* owner) : TFBelegfenster(owner)
//   {
//       Beleg_Eigener_Kopf("TFRechnung", "Rechnung", "RECHKOPF", "RECHNR");
//       Kopf_Einsetzen(pnl_Kopf);            // the window's head widgets
//       Positionen_Eigene(grd_Positionen);   // its editable positions grid
//       Nummernleiste_Aus();                 // it keeps its own number field
//   }
//
// With its own positions the base's grid, query and transaction are gone;
// loading, saving and a notice of the document call Positionen_Lesen(), and
// the sums line and the position button row stay the base's. With its own head the base
// reads and writes no table and takes no record lock: loading, the steps,
// "Liste F8" and notices call Kopf_Laden(key), "Speichern" Kopf_Speichern(),
// "Abbrechen" Kopf_Verwerfen(); Kopf_Geaendert() tells of unsaved changes
// (asked about on closing and before another document is loaded).
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/forms/satzfenster.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TKnopfzeile;

class TFBelegfenster : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFBelegfenster(QWidget* owner = nullptr);
    ~TFBelegfenster() override;

    // reads the positions again (keeps the current one; own positions:
    // Positionen_Lesen())
    void Positionen_Laden();
    // the key of the current position (empty without one), and of the
    // selected ones (else the current one)
    virtual QString Aktuelle_Position() const;
    virtual QStringList Gewaehlte_Positionen() const;

    // loading, saving and dropping the document, its key, table and key
    // field and Eigener_Kopf() are the record base's (own head: Kopf_* hooks)
    bool Eigene_Positionen() const { return m_eigenePositionen; }
    // steps to the first (0), last (1), previous (2) or next (3) document
    // by its key; false when there is none
    bool Blaettern(int Richtung);
    // "Liste F8": the picker of the documents, the picked one loaded
    void Liste();

    // the number search and the steps (nullptr after Nummernleiste_Aus)
    QLineEdit* edt_Nummer;
    QPushButton* btn_Liste;
    QPushButton* btn_Erster;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Vor;
    QPushButton* btn_Letzter;
    // the positions (grid, transaction, query and source nullptr with
    // positions of the window's own)
    QWidget* pnl_Positionen;
    mv::comp::TwowDBGrid* grd_Positionen;
    QLabel* lbl_Summen;
    mv::db::Transaction* ta_Positionen;
    mv::db::Query* qry_Positionen;
    mv::db::DataSource* ds_Positionen;
    // the output button (hidden until offered)
    QPushButton* btn_Ausgabe;

    TKnopfzeile* Positionsaktionen() const { return m_positionsaktionen; }
    TKnopfzeile* Belegaktionen() const { return m_belegaktionen; }

protected:
    // --- the declaration (in the subclass's constructor) ---------------------
    // object and class name, caption, head table, its key and generator
    void Beleg_Einrichten(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                          const QString& Schluesselfeld, const QString& Generator = QString());
    // the picker class of "Liste F8" (it hands the number back as its
    // choice, _Auswahl_Geben)
    void Liste_Setzen(const QString& Klasse) { m_liste = Klasse; }
    // the positions' select with the head's key as :SCHLUESSEL, the key of
    // a position and the columns shown (field, title)
    void Positionen_Einrichten(const QString& Select, const QString& Schluesselfeld,
                               const QList<QPair<QString, QString>>& Spalten);
    // the positions are read again on notices of this kind too (a service
    // that reports its positions by another kind)
    void Positionen_Beobachten(const QString& Satzart);
    // the output button: its name (rights) and text; its click runs Ausgabe()
    void Ausgabe_Anbieten(const char* Name, const QString& Text);

    // a document whose head the window reads and writes itself (Kopf_*
    // hooks): object and class name, caption, and the table and key field
    // that name its notices and its steps; no bound head, no record lock
    void Beleg_Eigener_Kopf(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                            const QString& Schluesselfeld);
    // the window's own positions widget (its grid, or a panel holding it):
    // placed in the positions area unless it already has its place in the
    // window (a page of pc_Details); the base's grid, query and transaction
    // are removed
    void Positionen_Eigene(QWidget* Raster);
    // the window keeps its own number field and steps: the base's number
    // bar is removed
    void Nummernleiste_Aus();
    // Kopf_Einsetzen, Speicherknoepfe_Aus and Kopf_Gezeigt (the base takes
    // the key, fills the number field and reads the positions) are the
    // record base's

    // --- hooks -----------------------------------------------------------------
    // the text under the positions (the document's sums); empty: none shown
    virtual QString Summen_Text() const { return QString(); }
    // what the output button does (the print button piece of output/)
    virtual void Ausgabe() {}
    // after the head and positions were read (enable buttons and the like)
    virtual void Beleg_Geladen() {}
    // own positions: read them again for the shown document
    virtual void Positionen_Lesen() {}
    // own head: Kopf_Laden, Kopf_Speichern, Kopf_Verwerfen, Kopf_Geaendert
    // of the record base

    void FormCreate() override;
    void Satz_Geladen() override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void doDestroy() override;

private:
    void summenZeigen();

    QString m_liste;
    QHBoxLayout* m_nummernleiste;
    bool m_eigenePositionen = false;
    QString m_positionsschluessel;
    TKnopfzeile* m_positionsaktionen;
    TKnopfzeile* m_belegaktionen;
};
