/*
 * Builds the window for supplier invoices and runs its editing, with the head record handled by
 * the base TFBelegfenster and the writing of positions left to dataBestRech. Nearly every action
 * follows the same path: save the head if it was changed, let dataBestRech do the work, then call
 * _Rechnung_Laden to show the stored state again. _Rechnung_Laden refreshes the supplier lines,
 * the positions with their sums and the side pager in that order. Two numbers must be kept apart:
 * NUMMER is the internal key of the head, RECHNR the number users type, which also links the
 * positions. An exported invoice is closed for changes.
 */
#include "purchasing/eingangsrechnung/fbestrech.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <QPushButton>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/formdata.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/text/format.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "purchasing/bestelluebersicht/foffbest.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/eingangsrechnung/fbestrechlist.h"
#include "purchasing/eingangsrechnung/fbestrechposdialog.h"

using fensterbau::knopfInZeile;

// Creates the controls in code and wires them, but loads no data; that waits for FormCreate. The
// object names are given explicitly because some controls are later found by name, such as
// "tLiefNr" in btnBestellPosClick.
TFBestRech::TFBestRech(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Einrichten(QStringLiteral("TFBestRech"), QStringLiteral("Eingangsrechnung (Lieferantenrechnung)"),
                     QStringLiteral("BESTRECHKOPF"), QStringLiteral("NUMMER"));
    // the toolbar below holds the invoice's own number field and steps
    Nummernleiste_Aus();
    // the side pager: the invoice's archive group, its filing under "TFBestRech"
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Rechnung_Eingang;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->DokuAblage_DokuRubrik = QStringLiteral("TFBestRech");
    // Runs when _Rechnung_Laden calls ESB_Aktualisieren, so it reads the invoice shown at that
    // moment. Without an invoice the values are reset to empty text and 0, otherwise the pager
    // would keep pointing at the archive group of the one shown before.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const bool da = Nummer() > 0;
        d->DokuAblage_IDStr = da ? RechNr() : QString();
        d->SetDMS_Gruppen_Nr(da ? qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
        d->SetDMS_Vorgang_Nr(-1);
        d->DMS_Gruppen_Text = da ? QStringLiteral("Eingangsrechnung: ") + RechNr() : QString();
    };
    setCaption(QStringLiteral("Eingangsrechnung (Rechnung von Lieferant)"));
    ip_Kopf->SetCaption(
        QStringLiteral("Erfassen und bearbeiten Sie hier Rechnungen von Lieferanten (Eingangsrechnungen)."));
    resize(1200, 800);
    dataBestRech = new T_dataBestRech(this);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Rechnung-Nr."), this));
    tRechNr = new QLineEdit(this);
    tRechNr->setObjectName(QStringLiteral("tRechNr"));
    tRechNr->setMaximumWidth(200);
    leiste->addWidget(tRechNr);
    BtRechNr = knopfInZeile(this, leiste, "BtRechNr", QStringLiteral("Liste F8"),
                            QStringLiteral("Rechnung aus Rechnungs-Liste übernehmen"));
    BtSuchen = knopfInZeile(this, leiste, "BtSuchen", QStringLiteral("Aktualisieren"));
    btNeu = knopfInZeile(this, leiste, "AdvGlowButton52", QStringLiteral("Neu"));
    btLoeschen = knopfInZeile(this, leiste, "btLoeschen", QStringLiteral("Löschen"));
    btDrucken = knopfInZeile(this, leiste, "btDrucken", QStringLiteral("Drucken"));
    AdvGlowBtn_Prior =
        knopfInZeile(this, leiste, "AdvGlowBtn_Prior", QStringLiteral("<"), QStringLiteral("Vorheriger Datensatz"));
    AdvGlowBtn_Next =
        knopfInZeile(this, leiste, "AdvGlowBtn_Next", QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    leiste->addStretch(1);
    // Index 1 places the number row directly after the first item of the base window's layout. The
    // cast guards against a base layout that is not a vertical box.
    if (auto* haupt = qobject_cast<QVBoxLayout*>(layout()))
        haupt->insertLayout(1, leiste);

    mv::vcl::DBEdit* lief = Feld(QStringLiteral("LIEFNR"), QStringLiteral("Lieferant"));
    lief->setObjectName(QStringLiteral("tLiefNr"));
    // The three address labels are plain labels and not bound fields, because their text comes
    // from the supplier table and not from the invoice head. _Lieferant_Anzeigen fills and clears
    // them.
    tName = new QLabel(pnl_Felder);
    tName->setObjectName(QStringLiteral("tName"));
    tStrasse = new QLabel(pnl_Felder);
    tStrasse->setObjectName(QStringLiteral("tStrasse"));
    tPLZ_Ort = new QLabel(pnl_Felder);
    tPLZ_Ort->setObjectName(QStringLiteral("tPLZ_Ort"));
    if (auto* felder = qobject_cast<QFormLayout*>(pnl_Felder->layout())) {
        felder->addRow(QStringLiteral("Name"), tName);
        felder->addRow(QStringLiteral("Straße"), tStrasse);
        felder->addRow(QStringLiteral("PLZ Ort"), tPLZ_Ort);
    }
    Feld(QStringLiteral("DATUM"), QStringLiteral("Datum"))->setObjectName(QStringLiteral("dbDATUM"));
    Feld(QStringLiteral("ZAHLZIELNR"), QStringLiteral("Zahlungsziel"))->setObjectName(QStringLiteral("cbZahlungsziel"));
    Feld(QStringLiteral("BESTELLNR"), QStringLiteral("Bestellnummer"))->setObjectName(QStringLiteral("edBESTELLNR"));
    Feld(QStringLiteral("ANSPRECHPARTNER"), QStringLiteral("Ansprechpartner"))->setObjectName(QStringLiteral("cbAnsprechp"));
    Feld(QStringLiteral("FAELLIG_NETTO"), QStringLiteral("Fällig am Netto"));
    Feld(QStringLiteral("FAELLIG_SKONTO1"), QStringLiteral("Skonto 1"));
    Feld(QStringLiteral("FAELLIG_SKONTO2"), QStringLiteral("Skonto 2"));
    Feld(QStringLiteral("BEZAHLT"), QStringLiteral("Rechnung ist bezahlt (J/N)"))->setObjectName(QStringLiteral("DBcbBezahlt"));
    Feld(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"))->setObjectName(QStringLiteral("dbBEMERKUNG"));
    lbl_Exportiert = new QLabel(pnl_Felder);
    lbl_Exportiert->setObjectName(QStringLiteral("lbl_Exportiert"));
    // the document's sums line in the head's fields
    lbl_Summen->show();
    if (auto* felder = qobject_cast<QFormLayout*>(pnl_Felder->layout())) {
        felder->addRow(lbl_Exportiert);
        felder->addRow(QStringLiteral("Rechnungssummen"), lbl_Summen);
        // the supplier and the invoice's data on the left, its payment on
        // the right: the positions keep their room on a small screen
        fensterbau::zweiSpalten(felder, 7);
    }

    // The positions have their own transaction, apart from the head, so they can be closed and
    // read again without touching an edit of the head that is still open. _Lieferant_Anzeigen
    // shares this transaction.
    ta_Positionen = fensterbau::transaktion(this, "ta_Positionen");
    qryBestRechPos = new mv::db::Query(this);
    qryBestRechPos->setObjectName(QStringLiteral("qryBestRechPos"));
    qryBestRechPos->setTransaction(ta_Positionen);
    // The positions hang on the invoice number text (RECHNR), not on the head's key. The outer
    // join keeps positions without a unit of measure in the list. TEILEBEZ is cut to 400
    // characters for display here; the edit dialog gets its position from _Position_Lesen and not
    // from this row. NUMMER must stay in the select, since aktuellePosition and the Locate calls
    // identify a row by it.
    qryBestRechPos->setSql(QStringLiteral(
        "select p.NUMMER, p.RECHPOS, p.BESTNR, p.BESTPOS, p.KENNZEICHEN, p.MENGE, m.MENG_EINH, p.TEILENR, "
        "cast(substring(p.TEILEBEZ from 1 for 400) as varchar(400)) as TEILEBEZ, p.EPREIS, p.PREISEINH, p.RABATTPROZ, "
        "p.GPREIS, p.GPREISBRUTTO, p.STEUERPROZ, p.STEUER, p.KONTO from BESTRECHPOS p left outer join MENGEINH m on "
        "(m.NUMMER = p.MEHNR) where p.RECHNR = :RECHNR order by p.RECHPOS"));
    dsBestRechPos = new mv::db::DataSource(this);
    dsBestRechPos->setDataSet(qryBestRechPos);

    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("pnl_Positionen"));
    auto* v = new QVBoxLayout(seite);
    auto* zeile = new QHBoxLayout;
    v->addLayout(zeile);
    btnBestellPos = knopfInZeile(seite, zeile, "btnBestellPos", QStringLiteral("+ Bestellposition(en)"),
                                 QStringLiteral("Einen angefragten/bestellten Artikel hinzufügen"));
    BtArtikelListe = knopfInZeile(seite, zeile, "BtArtikelListe", QStringLiteral("+ Artikel"),
                                  QStringLiteral("Einen Artikel aus dem Artikelstamm hinzufügen"));
    BtMaterialListe = knopfInZeile(seite, zeile, "BtMaterialListe", QStringLiteral("+ Material"),
                                   QStringLiteral("Ein Material aus dem Materialstamm hinzufügen"));
    btn_PositionBearbeiten = knopfInZeile(seite, zeile, "btn_PositionBearbeiten", QStringLiteral("Position bearbeiten"),
                                          QStringLiteral("Werte der aktuellen Position bearbeiten"));
    BtPosLoeschen = knopfInZeile(seite, zeile, "BtPosLoeschen", QStringLiteral("Position löschen"),
                                 QStringLiteral("Aktuelle Position löschen"));
    cbVerrechnung = new QCheckBox(QStringLiteral("Netto + Steuer% = Brutto"), seite);
    cbVerrechnung->setObjectName(QStringLiteral("cbVerrechnung"));
    zeile->addWidget(cbVerrechnung);
    zeile->addStretch(1);
    brBestpos = fensterbau::gitter(seite, "brBestpos", dsBestRechPos,
                                   {{"RECHPOS", QStringLiteral("Position")},
                                    {"BESTNR", QStringLiteral("Bestell-~nummer *")},
                                    {"BESTPOS", QStringLiteral("Bestell-~position")},
                                    {"KENNZEICHEN", QStringLiteral("Kenn-~zeichen")},
                                    {"MENGE", QStringLiteral("Menge")},
                                    {"MENG_EINH", QStringLiteral("Mengen-~einheit")},
                                    {"TEILENR", QStringLiteral("Teilenummer *")},
                                    {"TEILEBEZ", QStringLiteral("Teilebezeichnung [F2] *")},
                                    {"EPREIS", QStringLiteral("Einzel-~preis")},
                                    {"PREISEINH", QStringLiteral("Preis-~einheit")},
                                    {"RABATTPROZ", QStringLiteral("Rabatt %")},
                                    {"GPREIS", QStringLiteral("Nettopreis")},
                                    {"GPREISBRUTTO", QStringLiteral("Bruttopreis")},
                                    {"STEUERPROZ", QStringLiteral("Steuer %")},
                                    {"STEUER", QStringLiteral("Steuer-~betrag")},
                                    {"KONTO", QStringLiteral("Konto")}},
                                   {QStringLiteral("NUMMER")});
    brBestpos->SetDataCache(false);
    v->addWidget(brBestpos, 1);
    pc_Details->addTab(seite, QStringLiteral("Rechnungspositionen"));
    pc_Details->show();
    Positionen_Eigene(seite);

    // The caption shows the direction of calculation that Bruttomodus passes on when positions are
    // saved. By these captions, unchecked turns 100.00 net at 19 % into 119.00 gross, and checked
    // turns 119.00 gross back into 100.00 net. Switching it recalculates nothing by itself; it
    // counts for the next position saved.
    connect(cbVerrechnung, &QCheckBox::toggled, this, [this](bool an) {
        cbVerrechnung->setText(an ? QStringLiteral("Brutto - Steuer% = Netto") : QStringLiteral("Netto + Steuer% = Brutto"));
    });
    // Return in the number field does the same as BtSuchen. It also works while no invoice is
    // shown, when zustandSetzen has disabled that button.
    connect(tRechNr, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { BtSuchenClick(); }); });
    // editingFinished comes on Return and again when the field loses the focus, also without any
    // change. Comparing with m_lieferantGespeichert keeps the supplier from being written again
    // for nothing: with 70012 stored, leaving the field at 70012 does nothing, while 70015 calls
    // _Lieferant_Setzen. Empty or non-numeric text fails the conversion and is ignored.
    connect(lief, &QLineEdit::editingFinished, this, [this, lief] {
        mv::vcl::guarded([this, lief] {
            bool ok = false;
            const int nr = lief->text().trimmed().toInt(&ok);
            if (Nummer() > 0 && ok && nr != m_lieferantGespeichert)
                _Lieferant_Setzen(nr);
        });
    });
    // Connects a button to a method without parameters and without a result, run inside guarded.
    // _Neue_Rechnung takes a number and returns bool, so it does not fit this pointer type and
    // gets its own connection below; the empty number passed there makes it ask the user.
    const auto klick = [this](QPushButton* b, void (TFBestRech::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(BtSuchen, &TFBestRech::BtSuchenClick);
    klick(BtRechNr, &TFBestRech::BtRechNrClick);
    connect(btNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Neue_Rechnung(QString()); }); });
    klick(btLoeschen, &TFBestRech::btnLoeschenClick);
    klick(btDrucken, &TFBestRech::btn_printClick);
    klick(AdvGlowBtn_Prior, &TFBestRech::BtRueckClick);
    klick(AdvGlowBtn_Next, &TFBestRech::BtVorClick);
    klick(btnBestellPos, &TFBestRech::btnBestellPosClick);
    klick(BtArtikelListe, &TFBestRech::BtArtikelListeClick);
    klick(BtMaterialListe, &TFBestRech::BtMaterialListeClick);
    klick(btn_PositionBearbeiten, &TFBestRech::_Position_Bearbeiten);
    klick(BtPosLoeschen, &TFBestRech::BtPosLoeschenClick);
    brBestpos->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Position_Bearbeiten(); });
    };
}

// Opens the window on the invoice handed over by its caller, or empty. The order matters: the
// queries are bound to the database first, and the base must be told not to load before its own
// FormCreate runs.
void TFBestRech::FormCreate()
{
    fensterbau::anbinden({ta_Positionen}, {qryBestRechPos});
    // the window is handed the invoice number, the record its internal key:
    // the kit starts without a record, the invoice is looked up by its number
    Beim_Erzeugen_Nicht_Laden();
    TFBelegfenster::FormCreate();
    Laden(QString());
    const QString rechNr = _Formularschluessel(this).Schluessel;
    // A blank key skips the lookup. An unknown number leads to the same empty window as no number
    // at all.
    const int nr = rechNr.trimmed().isEmpty() ? 0 : dataBestRech->_Nummer_Ermitteln(rechNr);
    if (nr > 0)
        _Rechnung_Laden(nr);
    else
        _Positionen_Laden();
}

// Returns the key of the loaded head, or -1 for a new record, a closed query or an empty result.
// The other methods therefore test for a value above 0 before they touch the fields of qry_Kopf.
int TFBestRech::Nummer() const
{
    if (Neuer_Satz() || !qry_Kopf->active() || qry_Kopf->isEmpty())
        return -1;
    return qry_Kopf->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

QString TFBestRech::RechNr() const
{
    return Nummer() > 0 ? qry_Kopf->fieldByName(QStringLiteral("RECHNR")).asString() : QString();
}

bool TFBestRech::Exportiert() const
{
    // Reads the flag from the loaded head, so it is as current as the last load. The value is
    // trimmed because a fixed-length column may come back padded with blanks; anything but "J"
    // counts as not exported.
    return Nummer() > 0 && qry_Kopf->fieldByName(QStringLiteral("EXPORTIERT")).asString().trimmed() == QLatin1String("J");
}

bool TFBestRech::Bruttomodus() const
{
    return cbVerrechnung->isChecked();
}

// Decides whether the head may be saved and tells the user why not. New records are refused here
// because an invoice comes into being through _Neue_Rechnung, which checks the number first.
bool TFBestRech::Pruefen()
{
    if (Neuer_Satz()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte legen Sie eine Rechnung mit \"Neu\" an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return false;
    }
    // Asks dataBestRech by invoice number instead of using Exportiert(), which knows just the
    // state at the time of loading.
    if (dataBestRech->_Exportiert(RechNr())) {
        mv::vcl::messageDlg(QStringLiteral("Die Rechnung ist bereits exportiert und kann nicht mehr geändert werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return true;
}

// Gate for the actions that leave or reload the invoice: true means they may go on. No invoice or
// no change counts as success, so callers need no check of their own; false means the save did not
// go through and the caller must stop, or the reload would replace the user's entries.
bool TFBestRech::_Speichern()
{
    if (Nummer() <= 0 || !Geaendert())
        return true;
    return Speichern();
}

// Loads an invoice by its internal key and refreshes all that depends on it. The head has to come
// first, since the supplier, the positions and the sums are all read through it. Returns false
// when no record with that key was found; the window is then left in its empty state.
bool TFBestRech::_Rechnung_Laden(int Nr)
{
    Laden(QString::number(Nr));
    const bool da = Nummer() > 0;
    // Must be reset before _Lieferant_Anzeigen, which gives the warning about a missing payment
    // term at most once per load.
    m_gewarnt = false;
    if (da)
        tRechNr->setText(RechNr());
    _Lieferant_Anzeigen();
    _Positionen_Laden();
    qvFormData_ESB->ESB_Aktualisieren(1);
    return da;
}

// Reads the positions again and refreshes sums, export note and buttons. The sums come from the
// loaded head and are not added up here, so after a change to a position the head must be reloaded
// first, as _Rechnung_Laden does.
void TFBestRech::_Positionen_Laden()
{
    qryBestRechPos->close();
    // The query is closed before its transaction is committed, and a new one starts just below if
    // there is an invoice. Reading in a new transaction lets rows written elsewhere in the
    // meantime show up.
    transaktionFestschreiben(ta_Positionen);
    if (Nummer() > 0) {
        ta_Positionen->start();
        qryBestRechPos->paramByName(QStringLiteral("RECHNR")).setValue(RechNr());
        qryBestRechPos->open();
        // Amounts are formatted in German notation whatever the system setting: 1234.5 appears as
        // 1.234,50.
        const QLocale de(QLocale::German, QLocale::Germany);
        lbl_Summen->setText(QStringLiteral("Netto: ")
                            + de.toString(qry_Kopf->fieldByName(QStringLiteral("GPREIS")).asDouble(), 'f', 2)
                            + QStringLiteral("   Vorsteuer: ")
                            + de.toString(qry_Kopf->fieldByName(QStringLiteral("STEUER")).asDouble(), 'f', 2)
                            + QStringLiteral("   Brutto: ")
                            + de.toString(qry_Kopf->fieldByName(QStringLiteral("GPREISBRUTTO")).asDouble(), 'f', 2));
        lbl_Exportiert->setText(Exportiert() ? QStringLiteral("Rechnung ist exportiert (Exportnummer %1)")
                                                   .arg(qry_Kopf->fieldByName(QStringLiteral("EXPORTNR")).asString())
                                             : QString());
    } else {
        lbl_Summen->clear();
        lbl_Exportiert->clear();
    }
    zustandSetzen();
}

void TFBestRech::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // The base goes first, so the comparison further down works on the head as the base has left
    // it.
    TFBelegfenster::Aenderung_Gemeldet(Aenderung);
    // A message with an empty key may concern any record and is let through; one with another
    // record's key is ignored.
    if (!Aenderung.Schluessel.isEmpty() && Aenderung.Schluessel.trimmed() != Schluessel())
        return;
    // a supplier another window or a service set is shown with the head
    if (Nummer() > 0 && !Geaendert()
        && qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger() != m_lieferantGespeichert)
        _Lieferant_Anzeigen();
}

// Reads the positions again and keeps the user's row. The row number is taken before the reload
// because closing the query loses the current row. With no row selected satz is -1 and nothing is
// looked up.
void TFBestRech::Positionen_Lesen()
{
    const int satz = aktuellePosition();
    _Positionen_Laden();
    if (satz > 0)
        brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
}

// Sets the controls from two questions: is an invoice loaded, and is it still free to change. An
// exported invoice can still be viewed, refreshed and printed. Since the query of the positions is
// examined too, this must run after it was opened or closed.
void TFBestRech::zustandSetzen()
{
    const bool da = Nummer() > 0;
    const bool frei = da && !Exportiert();
    for (QPushButton* b : {BtSuchen, btLoeschen, btDrucken})
        b->setEnabled(da);
    pnl_Felder->setEnabled(da);
    pc_Details->setEnabled(da);
    btn_Speichern->setEnabled(frei && !Gesperrt());
    for (QPushButton* b : {btnBestellPos, BtArtikelListe, BtMaterialListe})
        b->setEnabled(frei);
    const bool position = frei && qryBestRechPos->active() && !qryBestRechPos->isEmpty();
    BtPosLoeschen->setEnabled(position);
    btn_PositionBearbeiten->setEnabled(position);
    // Overrides the value from the loop above: printing and refreshing need just a loaded invoice,
    // deleting also needs one that is not exported.
    btLoeschen->setEnabled(frei);
}

// Shows name and address for the supplier in the head and remembers its number in
// m_lieferantGespeichert, against which later input and change messages are compared. The labels
// are emptied first, so an unknown supplier leaves tName empty; btnBestellPosClick relies on that
// as its test for a valid supplier.
void TFBestRech::_Lieferant_Anzeigen()
{
    tName->clear();
    tStrasse->clear();
    tPLZ_Ort->clear();
    m_lieferantGespeichert = Nummer() > 0 ? qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger() : 0;
    if (m_lieferantGespeichert <= 0 || !_dataGlobal)
        return;
    mv::db::Query q;
    q.setTransaction(ta_Positionen);
    _dataGlobal->_Dataset_DB_Setzen(&q);
    // The transaction may already be running for the open positions query. It is then used as it
    // is and left running, because committing it here would end it under that query. If it was
    // idle, it is started and committed within this method.
    const bool eigene = !ta_Positionen->active();
    if (eigene)
        ta_Positionen->start();
    // The coalesce calls are needed because joining text with null gives null in SQL: without them
    // a supplier with a town but no postcode would show no town. The trim removes the blank left
    // over when one part is missing.
    q.setSql(QStringLiteral("select lst.NAME, lst.STRASSE, trim(coalesce(lst.PLZ, '') || ' ' || coalesce(lst.ORT, '')) as "
                            "PLZ_ORT from LIEFERST lst where lst.LIEFNR = :iLiefNr"));
    q.paramByName(QStringLiteral("iLiefNr")).setValue(m_lieferantGespeichert);
    q.open();
    const bool gefunden = !q.eof();
    if (gefunden) {
        tName->setText(q.fieldByName(QStringLiteral("NAME")).asString());
        tStrasse->setText(q.fieldByName(QStringLiteral("STRASSE")).asString());
        tPLZ_Ort->setText(q.fieldByName(QStringLiteral("PLZ_ORT")).asString());
    }
    q.close();
    if (eigene)
        transaktionFestschreiben(ta_Positionen);
    // Warns just for a supplier that exists and while the head has no payment term. The flag is
    // set before the message, so a change message that calls this method again does not repeat the
    // warning.
    if (gefunden && !m_gewarnt && qry_Kopf->fieldByName(QStringLiteral("ZAHLZIELNR")).asInteger() <= 0) {
        m_gewarnt = true;
        mv::vcl::messageDlg(QStringLiteral("Achtung: Kein Zahlungsziel angegeben.\r\nBitte wählen Sie ein "
                                           "Zahlungsziel.\r\n\r\nBitte prüfen Sie gegebenenfalls die\r\nEintragung des "
                                           "Zahlungsziels im\r\nLieferantenstamm."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
}

// Gives the invoice another supplier through dataBestRech. The reload follows on failure as well,
// which puts the stored supplier back into the field in place of the rejected number.
void TFBestRech::_Lieferant_Setzen(int LiefNr)
{
    const int nr = Nummer();
    if (nr <= 0 || Exportiert())
        return;
    // the typed supplier number itself is not kept: the service writes it
    // with its payment term when the supplier exists
    Abbrechen();
    _Ergebnis_Zeigen(dataBestRech->_Lieferant_Setzen(nr, LiefNr), QStringLiteral("TFBestRech.BtLiefListeClick()"));
    _Rechnung_Laden(nr);
}

// Creates an invoice under Nr, or under a number asked from the user when Nr is blank. Returns
// true once the new invoice is loaded; a failed save, a cancelled or blank input, a number already
// in use or a failed creation returns false and leaves the window on its present invoice.
bool TFBestRech::_Neue_Rechnung(const QString& Nr)
{
    if (!_Speichern())
        return false;
    QString rechNr = Nr;
    if (rechNr.trimmed().isEmpty()
        && !mv::vcl::inputQuery(QStringLiteral("Neue Lieferantenrechnung"),
                                QStringLiteral("Bitte geben Sie die Rechnungsnummer an:"), rechNr))
        return false;
    // Trimmed before the check for duplicates and before storing, so " 4711 " is handled as 4711
    // in both places.
    rechNr = rechNr.trimmed();
    if (rechNr.isEmpty())
        return false;
    if (dataBestRech->_Nummer_Ermitteln(rechNr) > 0) {
        mv::vcl::messageDlg(QStringLiteral("Die Rechnungsnummer \"") + rechNr
                                + QStringLiteral("\" wird bereits als Rechnungsnummer einer Eingangsrechnung verwendet.\r\r"
                                                 "Bitte verwenden Sie eine andere Rechnungsnummer."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const TErgebnis<int> nr = dataBestRech->_Neue_Rechnung(rechNr, -1);
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFBestRech._Neue_Rechnung()")))
        return false;
    tRechNr->setText(rechNr);
    return _Rechnung_Laden(*nr);
}

// Opens the invoice whose number stands in the field, which also serves as refresh for the one
// shown. If the number is unknown, the user can create it; after a "no" the window is emptied, so
// that the old invoice does not stand beside a number that is not its own.
void TFBestRech::BtSuchenClick()
{
    if (!_Speichern())
        return;
    const QString text = tRechNr->text().trimmed();
    if (text.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Rechnungsnummer ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        tRechNr->setFocus();
        return;
    }
    const int nr = dataBestRech->_Nummer_Ermitteln(tRechNr->text());
    if (nr > 0) {
        _Rechnung_Laden(nr);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Es ist keine Rechnung unter dieser Rechnungsnummer vorhanden.\n\rSoll eine neue "
                                           "Rechnung mit dieser Nummer erzeugt werden ?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes) {
        _Neue_Rechnung(text);
        return;
    }
    mv::vcl::messageDlg(QStringLiteral("Es ist keine Rechnung unter dieser Rechnungsnummer vorhanden."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    Laden(QString());
    _Positionen_Laden();
    tRechNr->selectAll();
    tRechNr->setFocus();
}

// Key of the position under the cursor, or -1 when the query is closed or has no rows.
int TFBestRech::aktuellePosition() const
{
    if (!qryBestRechPos->active() || qryBestRechPos->isEmpty())
        return -1;
    return qryBestRechPos->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// Stores a position in the shown invoice and returns its row number, or -1. The position is passed
// by value, so setting RECHNR here does not alter the caller's copy. A changed head is saved first
// because the reload below would otherwise replace it.
int TFBestRech::_Position_Speichern(TBestRechPosition p, bool SteuerGetippt)
{
    if (Nummer() <= 0 || !_Speichern())
        return -1;
    p.RECHNR = RechNr();
    const TErgebnis<int> satz = dataBestRech->_Position_Speichern(p, Bruttomodus(), SteuerGetippt);
    _Ergebnis_Zeigen(satz, QStringLiteral("TFBestRech.qryBestRechPosAfterPost()"));
    // Reloads before the result is tested, so the head's sums and the list show the stored state
    // after a failure too. The cursor can be placed on the saved row just after this, as the
    // reload opens the query anew.
    _Rechnung_Laden(Nummer());
    if (!satz)
        return -1;
    brBestpos->Locate(QStringLiteral("NUMMER"), *satz);
    return *satz;
}

// Common path for articles ("A") and materials ("M"): the part is first resolved for the supplier
// in the head, then saved as a position. If the part is refused, nothing is saved and -1 comes
// back.
int TFBestRech::_Teil_Hinzufuegen(const QString& Kennzeichen, const QString& TeileNr, double Menge)
{
    if (Nummer() <= 0)
        return -1;
    TBestRechPosition p;
    p.Betraege.KENNZEICHEN = Kennzeichen;
    p.Betraege.TEILENR = TeileNr.trimmed();
    p.Betraege.MENGE = Menge;
    if (!_Ergebnis_Zeigen(dataBestRech->_Teil_Uebernehmen(p, qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger()),
                          QStringLiteral("TFBestRech._Teil_Hinzufuegen()")))
        return -1;
    return _Position_Speichern(p);
}

void TFBestRech::BtArtikelListeClick()
{
    QString nr;
    if (!mv::vcl::inputQuery(QStringLiteral("+ Artikel"), QStringLiteral("Artikelnummer:"), nr) || nr.trimmed().isEmpty())
        return;
    QString menge = QStringLiteral("1");
    double m = 0;
    // Cancelling or typing something that is not a number, such as "abc", ends the action without
    // a position. The suggested quantity of 1 can be accepted as it is.
    if (!mv::vcl::inputQuery(QStringLiteral("+ Artikel"), QStringLiteral("Menge:"), menge) || !mv::text::tryStrToFloat(menge, m))
        return;
    _Teil_Hinzufuegen(QStringLiteral("A"), nr, m);
}

void TFBestRech::BtMaterialListeClick()
{
    QString nr;
    if (!mv::vcl::inputQuery(QStringLiteral("+ Material"), QStringLiteral("Materialnummer:"), nr) || nr.trimmed().isEmpty())
        return;
    QString menge = QStringLiteral("1");
    double m = 0;
    if (!mv::vcl::inputQuery(QStringLiteral("+ Material"), QStringLiteral("Menge:"), menge) || !mv::text::tryStrToFloat(menge, m))
        return;
    _Teil_Hinzufuegen(QStringLiteral("M"), nr, m);
}

// Opens the purchase position overview for this invoice's supplier. The rows chosen there come
// back through the callback, which returns how many were taken over.
void TFBestRech::btnBestellPosClick()
{
    const int liefNr = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    // A supplier number alone is not enough: an empty tName means _Lieferant_Anzeigen did not find
    // it in the supplier table.
    if (liefNr <= 0 || tName->text().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben vor der Auswahl von Bestellpositionen einen gültigen Lieferanten an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("tLiefNr"))) {
            e->setFocus();
            e->selectAll();
        }
        return;
    }
    // the purchase position overview fills this invoice
    const QString klasse = QStringLiteral("TFOffBest");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    auto* f = qobject_cast<TFOffBest*>(Formularregister().erzeugen(klasse, nullptr));
    if (!f)
        return;
    // Caller, supplier and callback have to be set before BtStartenClick starts the overview, and
    // the window is shown after that.
    f->_Set_Aufrufer(QStringLiteral("BestRech"));
    f->_Set_Lieferant(liefNr);
    f->_Set_Rechnungsfenster(this, [this](const QList<int>& Nummern) { return _Bestellpositionen_Uebernehmen(Nummern); });
    f->BtStartenClick();
    f->show();
}

// Takes purchase positions over into the invoice, one by one in the order given, and returns the
// number taken. It stops at the first failure but keeps what went through before: with 11, 12, 13
// and a failure at 12 the result is 1, the cursor goes to the position made from 11, and 13 is not
// tried.
int TFBestRech::_Bestellpositionen_Uebernehmen(const QList<int>& Nummern, bool OffeneMenge)
{
    if (Nummer() <= 0 || Exportiert() || !_Speichern())
        return 0;
    int n = 0;
    int letzte = -1;
    for (int satz : Nummern) {
        const TErgebnis<int> neu = dataBestRech->_Bestellposition_Uebernehmen(RechNr(), satz, Bruttomodus(), OffeneMenge);
        if (!_Ergebnis_Zeigen(neu, QStringLiteral("TFBestRech._Bestellpositionen_Uebernehmen()")))
            break;
        letzte = *neu;
        ++n;
    }
    // One reload after the loop is enough for all positions, and it also runs after a failure so
    // that those already taken over appear.
    _Rechnung_Laden(Nummer());
    if (letzte > 0)
        brBestpos->Locate(QStringLiteral("NUMMER"), letzte);
    return n;
}

void TFBestRech::_Position_Bearbeiten()
{
    const int satz = aktuellePosition();
    // Checked here as well as in zustandSetzen, because a double click in the grid arrives without
    // going through the disabled button.
    if (satz <= 0 || Exportiert())
        return;
    // The position is read by its key and not taken from the grid row, which carries a shortened
    // description.
    TBestRechPosition p;
    if (!dataBestRech->_Position_Lesen(satz, p))
        return;
    auto* d = mv::vcl::createForm<TFBestRechPosDialog>(this);
    d->Setzen(p);
    bool getippt = false;
    bool ok = false;
    // OK with input that Uebernehmen rejects shows the same dialog again with the user's entries
    // still in it. Any other way of closing ends the loop with ok false, and nothing is saved.
    while (d->showModal() == mv::vcl::mrOk) {
        if (d->Uebernehmen(p, getippt)) {
            ok = true;
            break;
        }
    }
    // The dialog is released before saving; p and getippt already hold all that is needed from it.
    d->free();
    if (ok)
        _Position_Speichern(p, getippt);
}

// Deletes the position under the cursor after a confirmation. The key is fetched before the
// question, so the row confirmed is the one deleted, and the reload brings the sums up to date.
void TFBestRech::BtPosLoeschenClick()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Aktuelle Position wirklich löschen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dataBestRech->_Position_Loeschen(satz), QStringLiteral("TFBestRech.BtPosLoeschenClick()"));
    _Rechnung_Laden(Nummer());
}

void TFBestRech::btnLoeschenClick()
{
    const int nr = Nummer();
    if (nr <= 0)
        return;
    // The positions have to be removed first; an invoice that still has some is not deleted from
    // here.
    if (qryBestRechPos->active() && !qryBestRechPos->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte erst Rechnungspositionen löschen."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie Eingangsrechnung ") + RechNr() + QStringLiteral(" wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    // The key was fetched at the top, so the deletion does not depend on the state of the head
    // after Abbrechen. Pending edits are dropped because the record they belong to is about to go.
    Abbrechen();
    if (!_Ergebnis_Zeigen(dataBestRech->_Rechnung_Loeschen(nr), QStringLiteral("TFBestRech.btnLoeschenClick()")))
        return;
    tRechNr->clear();
    // Leaves the window empty by the same steps as a load, in the same order: head, supplier,
    // positions.
    Laden(QString());
    _Lieferant_Anzeigen();
    _Positionen_Laden();
}

// Steps by the internal key NUMMER, so the order is that of the keys and not of the invoice
// numbers. With no invoice loaded an empty key is passed. An empty answer leaves the present
// invoice on screen. BtVorClick differs just in its first argument, 3 instead of 2.
void TFBestRech::BtRueckClick()
{
    if (!_dataGlobal || !_Speichern())
        return;
    const TErgebnis<QString> nr = _dataGlobal->_Datensatz_Blaettern(
        2, QStringLiteral("BESTRECHKOPF"), QStringLiteral("NUMMER"), Nummer() > 0 ? QString::number(Nummer()) : QString());
    if (_Hinweis_Zeigen(nr) && !nr->isEmpty())
        _Rechnung_Laden(nr->toInt());
}

void TFBestRech::BtVorClick()
{
    if (!_dataGlobal || !_Speichern())
        return;
    const TErgebnis<QString> nr = _dataGlobal->_Datensatz_Blaettern(
        3, QStringLiteral("BESTRECHKOPF"), QStringLiteral("NUMMER"), Nummer() > 0 ? QString::number(Nummer()) : QString());
    if (_Hinweis_Zeigen(nr) && !nr->isEmpty())
        _Rechnung_Laden(nr->toInt());
}

// Prints the invoice through a dialog that is created at the first call and then kept. Changes are
// saved beforehand, because the report is given just the key and not the values on screen.
void TFBestRech::btn_printClick()
{
    const int nr = Nummer();
    if (nr <= 0 || !_Speichern())
        return;
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->SetReports({QStringLiteral("EkRechnung;1"), QStringLiteral("EkBelastung;1"), QStringLiteral("EkGutschrift;1")});
        // The callbacks ask for Nummer() when they run and do not capture nr: they are set once,
        // while the dialog is used again for invoices loaded later.
        RPD->OnStarting = [this](TRavePrintDialog& d, bool&) {
            d.BereichName = QStringLiteral("Eingangsrechnung");
            d.BereichNummer = QString::number(Nummer());
        };
        RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("LiefRech"), QString::number(Nummer()));
        };
        RPD->OnHistorieAppend = [](QObject*, int n, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(n, aus, datei, art, satz, bearb, mail, ziel);
        };
        RPD->OnHistorieShow = [](QObject*, int n, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(n, satz);
        };
        // the reports of the group "RGEingangsrechnung" replace the list
        // above when the group has any
        RPD->OnLoadReporte = [this](TRavePrintDialog& d, QStringList&) {
            d.BereichName = QStringLiteral("Eingangsrechnung");
            d.BereichNummer = QString::number(Nummer());
            d.ReportGruppe = QStringLiteral("RGEingangsrechnung");
            d.ReportUntergruppe.clear();
            QString text;
            // The list is copied before the group is read, as the comparison below is the sole
            // sign that the group brought no reports. If _dataReport is missing, the list stays
            // equal too and the group is cleared in the same way.
            const QStringList vorher = d.Reports();
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
            // without reports in the group the built-in list stays, offered
            // from every group
            if (d.Reports() == vorher) {
                d.ReportGruppe.clear();
                d.ReportUntergruppe.clear();
            }
        };
        // the archive names and marks the document before it is printed into it
        RPD->_Archiv_Anbinden();
        // filing: the archive area's module by name takes the invoice and its index
        RPD->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, const QString& format, const QString& ticket,
                                      const QString& datei, int klasse, bool vorhanden) {
            if (!_Bereichsmodul(QStringLiteral("TDM_DMS")) || !vorhanden || Nummer() <= 0)
                return;
            // Names and values are matched by place, so both lists must keep the same order and
            // length: 4711;70012;supplier name;PDF stands for number, supplier, name and format.
            const QString felder = QStringLiteral("EINGANGSRECHNUNG_NUMMER;LIEFERANT_NUMMER;LIEFERANT_NAME;AUSGABE_FORMAT");
            const QString werte = QStringList{RechNr(), qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asString(), tName->text().trimmed(), format}.join(
                QLatin1Char(';'));
            int gruppe = -1;
            if (_dataGlobal) {
                // The archive group is read from the table and not from qry_Kopf, since it may
                // have been stored after the head was loaded. If reading fails, the group stays
                // -1.
                const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
                    QStringLiteral("select DMS_GRUPPE_NR from BESTRECHKOPF where NUMMER = :NR"), -1,
                    {{QStringLiteral("NR"), Nummer()}});
                _Ergebnis_Zeigen(gelesen);
                gruppe = gelesen.wertOder(-1).toInt();
            }
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, RechNr(), gruppe, felder, werte),
                             QStringLiteral("TDM_DMS"));
        };
    }
    // Set at each print and not in the block above, because the dialog is kept and would otherwise
    // write its history under the first invoice's number.
    RPD->SetHistorieDaten(QStringLiteral("TFBestRech"), RechNr());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
    // Loads the invoice again after printing, so that an archive group stored on the way reaches
    // the head and the side pager.
    _Rechnung_Laden(nr);
}

// Lets the user pick an invoice from the list. Cancelling gives no usable number and ends here.
// Saving comes after the choice, so a cancelled list leaves unsaved entries as they were; if the
// save fails, the present invoice stays.
void TFBestRech::BtRechNrClick()
{
    bool ok = false;
    const int nr = _Auswahl_Modal(mv::vcl::createForm<TFBestRechList>(this)).Nummer.toInt(&ok);
    if (!ok || nr <= 0 || !_Speichern())
        return;
    if (_Rechnung_Laden(nr))
        tRechNr->setFocus();
}
