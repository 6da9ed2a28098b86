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
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/forms/satzfenster.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TKnopfzeile;

class TFBelegfenster : public TFSatzfenster {
    Q_OBJECT
public:
    explicit TFBelegfenster(QWidget* owner = nullptr);
    ~TFBelegfenster() override;

    // reads the positions again (keeps the current one)
    void Positionen_Laden();
    // the key of the current position (empty without one), and of the
    // selected ones (else the current one)
    QString Aktuelle_Position() const;
    QStringList Gewaehlte_Positionen() const;
    // steps to the first (0), last (1), previous (2) or next (3) document
    // by its key; false when there is none
    bool Blaettern(int Richtung);
    // "Liste F8": the picker of the documents, the picked one loaded
    void Liste();

    // the number search and the steps
    QLineEdit* edt_Nummer;
    QPushButton* btn_Liste;
    QPushButton* btn_Erster;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Vor;
    QPushButton* btn_Letzter;
    // the positions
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
    // the picker class of "Liste F8" (it hands the number back in
    // Auswahl_Nummer, as every picker of the program does)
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

    // --- hooks -----------------------------------------------------------------
    // the text under the positions (the document's sums); empty: none shown
    virtual QString Summen_Text() const { return QString(); }
    // what the output button does (the print button piece of output/)
    virtual void Ausgabe() {}
    // after the head and positions were read (enable buttons and the like)
    virtual void Beleg_Geladen() {}

    void FormCreate() override;
    void Satz_Geladen() override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void doDestroy() override;

private:
    void summenZeigen();

    QString m_liste;
    QString m_positionsschluessel;
    TKnopfzeile* m_positionsaktionen;
    TKnopfzeile* m_belegaktionen;
};
