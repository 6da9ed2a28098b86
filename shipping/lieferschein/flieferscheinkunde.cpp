// The delivery-note window: the note's head and positions, the ways in,
// the lock state and the output.
#include "shipping/lieferschein/flieferscheinkunde.h"

#include <QColor>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "output/print/druckedipartner.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/auftragspositionsauswahl.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/rtfhilfen.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "shipping/arbeitsgaenge/uebernahmezeigen.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/lieferavis.h"
#include "shipping/lieferschein/lieferscheinliste.h"
#include "platform/text/format.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// The service is fetched anew at each use, and the callers in this window dereference it at once.
// It therefore has to exist before the window does anything with a note.
T_dataLieferscheinKunde* dienst()
{
    return _DataLieferscheinKunde();
}

// the label under which a take-over of order positions reports what the
// database refused
const QString kUebernahmeRoutine = QStringLiteral("TFLieferschein_Kunde._Auftragsposition_Uebernehmen()");

// a description in the list: rich text as its plain text
QString klartext(const QString& text)
{
    // Blank text returns early and spares the conversion; otherwise the converter fills t, and the
    // trim removes blank lines that the rich text leaves at its ends.
    if (text.trimmed().isEmpty())
        return QString();
    QString t;
    _RTF_In_Text(text, true, t);
    return t.trimmed();
}


// the answer of a note's step as this window shows it: a refusal in an
// information box, an error in the problem report; true when done
bool lieferscheinErgebnisZeigen(const TErgebnis<>& r, const QString& routine)
{
    // The refusal has to be caught before the general display below, which handles the remaining
    // outcomes. Both deletions in this window report through here, so "not allowed" reads as a
    // notice and not as a failure.
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return _Ergebnis_Zeigen(r, routine);
}
} // namespace

// The constructor only builds the window and wires it up; the note itself is loaded later through
// FormCreate. The base first learns the table and key column, then receives the head and the
// positions area, and last come the buttons, whose order in the row follows the order of the
// calls.
TFLieferschein_Kunde::TFLieferschein_Kunde(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Eigener_Kopf(QStringLiteral("TFLieferschein_Kunde"), QStringLiteral("Lieferschein an Kunde"),
                       QStringLiteral("LIEFKOPF"), QStringLiteral("LIEFSCHNR"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("TFLieferschein_Kunde"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Lieferschein_An_Kunde;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // This callback tells the side panel which note it belongs to, and anzeigen triggers it after
    // m_nr has been set. Without a note the identifier and text are empty and the group is 0, as
    // an unset value converts to 0. A failed read is shown and also counts as group 0.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        d->DokuAblage_IDStr = m_nr > 0 ? QString::number(m_nr) : QString();
        QVariant gruppe;
        if (m_nr > 0 && _dataGlobal) {
            const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
                QStringLiteral("select DMS_GRUPPE_NR from LIEFKOPF where LIEFSCHNR = :NR"), 0, {{QStringLiteral("NR"), m_nr}});
            _Ergebnis_Zeigen(gelesen);
            gruppe = gelesen.wertOder(0);
        }
        d->SetDMS_Gruppen_Nr(gruppe.toInt());
        d->DMS_Gruppen_Text = m_nr > 0 ? QStringLiteral("Lieferschein: ") + QString::number(m_nr) : QString();
    };
    ip_Kopf->SetCaption(QStringLiteral(
        "Erfassen und bearbeiten Sie hier Lieferscheine an Kunden. Bereits gedruckte Lieferscheine sind gesperrt und "
        "können nur über den Schalter \"Ändern\" nachträglich bearbeitet werden. Bitte beachten Sie, dass nur Aufträge "
        "mit gleichem Kunden und gleicher Lieferadresse eingefügt werden können. Hierbei bestimmt der erste Auftrag die "
        "Lieferadresse, falls diese nicht bereits eingetragen wurde."));
    // the note keeps its number field and list; each change is written at once
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();

    auto* kopf = fensterbau::benannt(new QWidget(this), "pnl_Lieferkopf");
    auto* haupt = new QVBoxLayout(kopf);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* zeile = new QHBoxLayout();
    edt_LieferscheinNr = new QLineEdit(this);
    edt_LieferscheinNr->setObjectName(QStringLiteral("edt_LieferscheinNr"));
    BtSuchen = fensterbau::knopf(this, "BtSuchen", QStringLiteral("Aktualisieren"));
    BtListe = fensterbau::knopf(this, "BtListe", QStringLiteral("Liste F8"));
    zeile->addWidget(new QLabel(QStringLiteral("Lieferschein-Nr."), this));
    zeile->addWidget(edt_LieferscheinNr);
    zeile->addWidget(BtSuchen);
    zeile->addWidget(BtListe);
    zeile->addStretch(1);
    haupt->addLayout(zeile);

    lbl_Kunde = new QLabel(this);
    lbl_Kunde->setObjectName(QStringLiteral("lbl_Kunde"));
    lbl_Adresse = new QLabel(this);
    lbl_Adresse->setObjectName(QStringLiteral("lbl_Adresse"));
    lbl_Status = new QLabel(this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Gewicht = new QLabel(this);
    lbl_Gewicht->setObjectName(QStringLiteral("lbl_Gewicht"));
    for (QLabel* l : {lbl_Kunde, lbl_Adresse, lbl_Status, lbl_Gewicht})
        haupt->addWidget(l);

    // The column positions are used as fixed numbers further on: 0 carries the record key, 5 is
    // the quantity and 6 the invoiced flag. Moving or adding a column means changing anzeigen and
    // the deletion of a position as well.
    grd_Positionen = new QTableWidget(0, 7, this);
    grd_Positionen->setObjectName(QStringLiteral("grd_Positionen"));
    grd_Positionen->setHorizontalHeaderLabels({QStringLiteral("Pos"), QStringLiteral("Auftrag"),
                                               QStringLiteral("Auftr.-Pos."), QStringLiteral("Artikel-Nr."),
                                               QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                                               QStringLiteral("Berechnet")});
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Positionen->horizontalHeader()->setStretchLastSection(true);
    bearbeitungAufbauen(haupt);
    Kopf_Einsetzen(kopf);
    // the pages with the positions take the base's positions area
    Positionen_Eigene(pcSeiten);
    BtPositionLoeschen = Positionsaktionen()->Knopf("BtPositionLoeschen", QStringLiteral("Position löschen"),
                                                    [this] { BtPositionLoeschenClick(); });

    // the note's actions, its invoices and "Drucken" (the base's output button)
    BtNeu = Belegaktionen()->Knopf("BtNeu", QStringLiteral("Neu"), [this] { _Neuer_Lieferschein(QString()); });
    BtAuftragNr = Belegaktionen()->Knopf("BtAuftragNr", QStringLiteral("Aufträge hinzu [F7]"), [this] { BtAuftragNrClick(0); });
    BtAendern = Belegaktionen()->Knopf("BtAendern", QStringLiteral("Ändern"), [this] { BtAendernClick(); });
    BtLoeschen = Belegaktionen()->Knopf("BtLoeschen", QStringLiteral("Löschen"), [this] { BtLoeschenClick(); });
    rechnungsbefehleAufbauen(Belegaktionen()->Zeile());
    Ausgabe_Anbieten("BtDrucken", QStringLiteral("Drucken"));
    // BtDrucken is a second name for the base's output button, so this assignment has to come
    // after Ausgabe_Anbieten. Both pointers mean the same widget.
    BtDrucken = btn_Ausgabe;
    // Taking the button out and adding it again moves it to the end of the row, behind the invoice
    // commands. Removing it from the layout does not delete it.
    Belegaktionen()->Zeile()->removeWidget(BtDrucken);
    Belegaktionen()->Zeile()->addWidget(BtDrucken);
    // The cast is unchecked and relies on the base window having a QVBoxLayout as its outermost
    // layout. If the base changes its layout type, this line has to change with it.
    versandAufbauen(static_cast<QVBoxLayout*>(layout()));

    // Enter in the number box loads the note as "Aktualisieren" does
    connect(edt_LieferscheinNr, &QLineEdit::returnPressed, BtSuchen, &QPushButton::click);
    // An empty box does nothing, and text such as "12a" brings the error message and keeps the
    // current note. Any whole number goes on to loading; if no such note exists, the window is
    // shown empty.
    connect(BtSuchen, &QPushButton::clicked, this, [this] {
        const QString text = edt_LieferscheinNr->text().trimmed();
        if (text.isEmpty())
            return;
        bool ok = false;
        const int nr = text.toInt(&ok);
        if (!ok) {
            mv::vcl::messageDlg(QStringLiteral("Die angegebene Lieferscheinnummer konnte nicht\r\ngefunden werden.\r\n"
                                               "Bitte geben Sie eine gültige Lieferscheinnummer an\r\noder wählen Sie "
                                               "einen Lieferschein aus der Liste (F8)."),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
            return;
        }
        _Lieferschein_Laden(nr);
    });
    connect(BtListe, &QPushButton::clicked, this, [this] { BtListeClick(); });
}

TFLieferschein_Kunde::~TFLieferschein_Kunde() = default;

// The handed key is put into a clean form before the base reads it. " 4711 " becomes "4711" and
// "abc" or "0" becomes empty, which opens the window without a note.
void TFLieferschein_Kunde::FormCreate()
{
    // the base loads the note handed; anything but a note number is none
    const TFormularSchluessel s = _Formularschluessel(this);
    bool ok = false;
    const int nr = s.Schluessel.trimmed().toInt(&ok);
    const QString note = ok && nr > 0 ? QString::number(nr) : QString();
    // The key is bound again only when it changed, and its other three parts are carried over as
    // they were. This has to happen ahead of the base call, which loads by that key.
    if (note != s.Schluessel)
        _Formularschluessel_Binden(this, TFormularSchluessel(note, s.Schluessel_2, s.Schluessel_3, s.Schluessel_4));
    TFBelegfenster::FormCreate();
}

// The service creates the note in the database first, and the window then loads it like any other
// by its number. When creation fails, the error is shown and the note in the window stays as it
// is.
bool TFLieferschein_Kunde::_Neuer_Lieferschein(const QString& KundenNr)
{
    const TErgebnis<int> nr = dienst()->_Neuer_Lieferschein(KundenNr.trimmed());
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFLieferschein_Kunde._Neuer_Lieferschein()")))
        return false;
    m_entsperrt = false;
    return _Lieferschein_Laden(*nr);
}

// Loading goes through the base's Laden, which comes back to Kopf_Laden and Positionen_Lesen. The
// result is read from m_nr, because Kopf_Laden leaves it at 0 when the note was not found. A
// number of 0 or less hands over an empty key and so clears the window.
bool TFLieferschein_Kunde::_Lieferschein_Laden(int LieferscheinNr)
{
    Laden(LieferscheinNr > 0 ? QString::number(LieferscheinNr) : QString());
    return m_nr > 0;
}

// This step decides which note the window stands on; it reads no head fields yet. An empty key
// converts to 0 and means no note.
bool TFLieferschein_Kunde::Kopf_Laden(const QString& Schluessel)
{
    const int LieferscheinNr = Schluessel.toInt();
    // an unlock holds while the same note stays in the window
    m_entsperrt = m_entsperrt && LieferscheinNr == m_nr;
    // The old number must not be cleared before the comparison above has used it. With note 100
    // unlocked, loading 100 again keeps the unlock and loading 101 drops it.
    m_nr = 0;
    if (LieferscheinNr > 0 && _dataGlobal) {
        // Counting separates a missing note from a found one without reading the record. A read
        // error is shown and counts as not found, so m_nr stays 0 and the commands that need a
        // note are disabled.
        const TErgebnis<QVariant> da = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select count(*) from LIEFKOPF where LIEFSCHNR = :NR"), 0, {{QStringLiteral("NR"), LieferscheinNr}});
        _Ergebnis_Zeigen(da);
        if (da.wertOder(0).toInt() > 0)
            m_nr = LieferscheinNr;
    }
    setCaption(QStringLiteral("Lieferschein an Kunde") + QStringLiteral(" - ") + (m_nr > 0 ? QString::number(m_nr) : QString()));
    // the head and the positions are shown together (Positionen_Lesen)
    return true;
}

// anzeigen reads head and positions again from the database by m_nr, so Kopf_Laden has to have run
// before this.
void TFLieferschein_Kunde::Positionen_Lesen()
{
    anzeigen();
}

void TFLieferschein_Kunde::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // the window's own steps show the note themselves (anzeigen drops what
    // was noted meanwhile); a note saved elsewhere is read once control is back
    m_gemeldet = Aenderung;
    // The zero timer defers the work until the running step has returned to the event loop. With
    // this as its context, the call is dropped if the window is destroyed in the meantime.
    QTimer::singleShot(0, this, [this] {
        // Taking the value out and clearing it in one step makes several reports in a row count
        // once: the last one overwrites the others, the first timer handles it, and the remaining
        // timers find nothing.
        if (const std::optional<TAenderung> a = std::exchange(m_gemeldet, std::nullopt))
            TFBelegfenster::Aenderung_Gemeldet(*a);
    });
}

// The list is opened as a modal choice. The same class name serves the access check and the
// register, and a window of another type counts as not available.
void TFLieferschein_Kunde::BtListeClick()
{
    const QString klasse = QStringLiteral("TFLieferscheinListe");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    auto* liste = qobject_cast<TFLieferscheinListe*>(Formularregister().erzeugen(klasse, this, TFormularSchluessel()));
    if (!liste)
        return;
    liste->_Set_Auswahlmodus(0);
    const TAuswahl a = _Auswahl_Modal(liste);
    bool ok = false;
    // Cancelling or an entry that is not a number leaves ok false or nr at 0, so the present note
    // stays in the window untouched.
    const int nr = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
    if (ok && nr > 0)
        _Lieferschein_Laden(nr);
}

// This reloads the note already shown and ignores the number box, unlike the click on the button.
// An unlock survives it, since the number stays the same.
void TFLieferschein_Kunde::BtSuchenClick()
{
    _Lieferschein_Laden(m_nr);
}

// This is the one place where the window is filled, and the steps that change a note end here. It
// clears everything, reads head and positions by m_nr, works out the lock and then sets the
// buttons. What is on the screen therefore comes from the database and not from what a step
// believed it had written.
void TFLieferschein_Kunde::anzeigen()
{
    m_gemeldet.reset();
    // The flag marks the time in which cells and fields are set by code and not by the user. It is
    // taken back once the grid is complete.
    m_fuellen = true;
    QVariantMap kopfWerte;
    grd_Positionen->setRowCount(0);
    lbl_Kunde->clear();
    lbl_Adresse->clear();
    lbl_Status->clear();
    lbl_Gewicht->clear();
    edt_LieferscheinNr->setText(m_nr > 0 ? QString::number(m_nr) : QString());
    // The panel's callback reads m_nr, so it is refreshed for an empty window too and then loses
    // the identifier of the former note.
    qvFormData_ESB->ESB_Aktualisieren(1);
    m_gesperrt = false;
    m_berechnet = false;
    bool gedrucktKopf = false;
    if (m_nr > 0) {
        try {
            // Head and positions are read in one transaction under a guard. The guard is told to
            // commit at the very end; an exception in between skips that and lands in the handler
            // below.
            mv::db::Transaction ta;
            ta.setParams(rcParameter());
            TransaktionsWaechter w(gebunden(&ta));
            // The outer join keeps the note visible when its customer is missing or not yet
            // chosen; only the search name is then empty. Note the spelling: the column is KUNDENR
            // in the note and KUNDENNR in the customer table.
            auto k = abfrage(&ta,
                             QStringLiteral("select L.*, K.SUCHNAME from LIEFKOPF L left outer join KUNDEN K on "
                                            "(K.KUNDENNR = L.KUNDENR) where L.LIEFSCHNR = :iLieferscheinNr order by L.LIEFSCHNR"),
                             {{QStringLiteral("iLieferscheinNr"), m_nr}});
            k->open();
            if (!k->eof()) {
                auto t = [&](const char* f) { return k->fieldByName(QLatin1String(f)).asString(); };
                // These three values are collected now and shown by kopfAnzeigen after the
                // transaction has ended. If no record was found, the map stays empty.
                for (const char* f : {"KUNDENR", "VERSANDARTNR", "LIEFERBEDNR"})
                    kopfWerte.insert(QLatin1String(f), k->fieldByName(QLatin1String(f)).value());
                lbl_Kunde->setText(QStringLiteral("Kunde: ") + t("KUNDENR") + QStringLiteral(" ") + t("SUCHNAME"));
                lbl_Adresse->setText(t("NAME") + QStringLiteral(", ") + t("STRASSE") + QStringLiteral(", ") + t("PLZ_ORT"));
                const bool gedruckt = !k->fieldByName(QStringLiteral("DRUCKDATUM")).isNull();
                gedrucktKopf = gedruckt;
                m_berechnet = t("BERECHNET") == QLatin1String("J");
                // A note is locked once it is printed or invoiced, unless the user has unlocked
                // it. A printed note starts locked; after "Ändern" m_entsperrt is true and the
                // same note comes out unlocked, though it is still printed.
                m_gesperrt = (gedruckt || m_berechnet) && !m_entsperrt;
                QString status = gedruckt ? QStringLiteral("Gedruckt am ")
                                                + k->fieldByName(QStringLiteral("DRUCKDATUM"))
                                                      .asDateTime()
                                                      .toString(QStringLiteral("dd.MM.yyyy"))
                                          : QStringLiteral("Nicht gedruckt");
                if (m_berechnet)
                    status += QStringLiteral(", berechnet");
                if (m_gesperrt)
                    status += QStringLiteral(" - gesperrt");
                lbl_Status->setText(status);
                lbl_Gewicht->setText(QStringLiteral("Gewicht: ")
                                     + mv::text::formatFloat(QStringLiteral("0.00"), k->fieldByName(QStringLiteral("GEWICHT")).asDouble()));
            }
            k->close();
            // A note line may have no order position; the sub-select then gives null and the line
            // is not taken for a complaint. "first 1" keeps the sub-select to a single row, which
            // a value in a select list requires.
            auto p = abfrage(&ta,
                             QStringLiteral("select L.*, (select first 1 ap.REKLAMATION from AUFPOS ap where "
                                            "ap.AUFTRAGNR = L.AUFTRAGNR and ap.AUFPOS = L.POS) as AUFPOS_REKLAMATION, "
                                            "(select a.LAGERTEIL from ARTIKEL a where a.ARTIKELNR = L.ARTIKELNR) as "
                                            "ARTIKEL_LAGERTEIL from Liefpos L where L.LIEFERSCHEINNR = :iLieferscheinNr "
                                            "order by L.LIEFERSCHEINNR, L.LIEFERSCHEINPOS"),
                             {{QStringLiteral("iLieferscheinNr"), m_nr}});
            p->open();
            while (!p->eof()) {
                const int r = grd_Positionen->rowCount();
                grd_Positionen->insertRow(r);
                // The order of the values has to match the column headings, since the index
                // decides below how a cell behaves. The description in the foreign language is
                // stored as rich text and is therefore converted first.
                const QStringList werte{p->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asString(),
                                        p->fieldByName(QStringLiteral("AUFTRAGNR")).asString(),
                                        p->fieldByName(QStringLiteral("POS")).asString(),
                                        p->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                        m_fremdsprache ? klartext(p->fieldByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE")).asString())
                                                       : p->fieldByName(QStringLiteral("ARTIKELBEZEICHNUNG")).asString(),
                                        mv::text::formatFloat(QStringLiteral("0.00"), p->fieldByName(QStringLiteral("LMENGE")).asDouble()),
                                        p->fieldByName(QStringLiteral("BERECHNET")).asString()};
                for (int c = 0; c < werte.size(); ++c) {
                    auto* item = new QTableWidgetItem(werte[c]);
                    // the quantity is typed, the invoiced flag ticked; the rest is shown
                    if (c == 6) {
                        // The flag's "J" or other text gives way to a tick, so the cell's text is
                        // emptied. It can be ticked but not typed into.
                        item->setText(QString());
                        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
                        item->setCheckState(werte[c] == QLatin1String("J") ? Qt::Checked : Qt::Unchecked);
                    } else if (c != 5) {
                        // A new table item is editable by default. Column 5 keeps that setting,
                        // which is what makes the quantity the one cell to type in.
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    }
                    // This comes after the column rules and takes both rights away again, so a
                    // locked note accepts neither a quantity nor a tick.
                    if (m_gesperrt)
                        item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
                    grd_Positionen->setItem(r, c, item);
                }
                // The record's own key is kept unseen in the first cell. Deleting a position uses
                // it, because the position number shown there is only a number within the note.
                grd_Positionen->item(r, 0)->setData(Qt::UserRole, p->fieldByName(QStringLiteral("NUMMER")).asInteger());
                // complaint positions silver; an unprinted note's stock article short of stock red
                if (p->fieldByName(QStringLiteral("AUFPOS_REKLAMATION")).asString() == QLatin1String("J")) {
                    // The complaint colour covers the whole row and comes before the stock check,
                    // so a complaint position is not also marked as short.
                    for (int c = 0; c < werte.size(); ++c)
                        grd_Positionen->item(r, c)->setBackground(QColor(192, 192, 192));
                } else if (!gedrucktKopf
                           && p->fieldByName(QStringLiteral("ARTIKEL_LAGERTEIL")).asString() == QLatin1String("J")
                           && p->fieldByName(QStringLiteral("LAGERBESTAND")).asDouble()
                                      - p->fieldByName(QStringLiteral("LMENGE")).asDouble()
                                  < 0) {
                    // Only the quantity cell turns red. With a stock of 3 and a quantity of 5 the
                    // difference is -2 and the cell is marked; with 5 and 5 it is 0 and stays
                    // plain.
                    grd_Positionen->item(r, 5)->setBackground(QColor(255, 0, 0));
                }
                p->next();
            }
            p->close();
            // Both queries are closed by now. Reaching this line means that everything was read,
            // so the guard may end the transaction normally.
            w.festschreiben();
        } catch (const std::exception& e) {
            // A failed read is reported and not passed on. The method continues below, so the fill
            // flag is still taken back and the buttons are still set.
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFLieferschein_Kunde.BtSuchenClick()"),
                                            QStringLiteral("Problem beim Laden des Lieferscheins."), fehlerText(e), &e);
        }
    }
    m_hatPositionen = grd_Positionen->rowCount() > 0;
    m_fuellen = false;
    // The head fields are filled after the flag has been cleared and the grid is complete. The
    // buttons come last because they depend on the lock and on the number of rows.
    kopfAnzeigen(kopfWerte);
    zustandSetzen();
}

// The commands follow from three things: whether there is a note, whether it is locked and whether
// it has rows. Deleting the note and printing stay possible on a locked note, while adding orders
// and deleting positions do not. "Ändern" is the reverse case and is offered for a locked note
// alone.
void TFLieferschein_Kunde::zustandSetzen()
{
    const bool da = m_nr > 0;
    Belegaktionen()->Freigeben(BtAuftragNr, da && !m_gesperrt);
    Positionsaktionen()->Freigeben(BtPositionLoeschen, da && !m_gesperrt && grd_Positionen->rowCount() > 0);
    Belegaktionen()->Freigeben(BtLoeschen, da);
    Belegaktionen()->Freigeben(BtDrucken, da);
    Belegaktionen()->Freigeben(BtAendern, da && m_gesperrt);
    rechnungsbefehleSetzen();
}

// Takes a whole order into the note and returns how many positions were taken, 0 without a note or
// with a locked one. The first run goes by order number. If the service has a question, the user
// is asked and the remaining positions are run again with the answers given.
int TFLieferschein_Kunde::_Auftrag_Uebernehmen(int AuftragNr)
{
    if (m_nr <= 0 || m_gesperrt)
        return 0;
    int n = 0;
    {
        T_Uebernahmeergebnis erste;
        {
            // The inner block ends the wait cursor before a question can appear, so the user does
            // not face a dialog with a busy cursor.
            mv::vcl::WaitCursor warten;
            erste = dienst()->_Auftrag_Uebernehmen(m_nr, AuftragNr);
        }
        // This has to be noted now, because the result is moved away in the next statement and
        // must not be read afterwards.
        const bool vorherGenommen = erste.Anzahl > 0;
        n = _Uebernahme_Im_Fenster(
            std::move(erste),
            [&](const QList<T_Uebernahmeposition>& rest, const QStringList& ja) {
                mv::vcl::WaitCursor warten;
                return dienst()->_Auftragspositionen_Uebernehmen(m_nr, rest, ja);
            },
            kUebernahmeRoutine);
        // the order's notices, when only the runs after a question took positions
        if (!vorherGenommen && n > 0 && _dataGlobal)
            _dataGlobal->_Check_AutoHinweis_AUFTR(AuftragNr, QStringLiteral("AuftrLief"));
        // The head is updated before the window is drawn again, since anzeigen reads the weight
        // from the head record.
        kopfAktualisieren();
    }
    anzeigen();
    return n;
}

// Takes a single order position, with the same call repeated when a question was answered; the
// list of remaining positions is ignored because there is just this one. It neither updates the
// head nor redraws the window, so the caller has to do both.
bool TFLieferschein_Kunde::_Auftragsposition_Uebernehmen(int AuftragNr, int AuftragPos, int Gruppe,
                                                         const QString& Modus, double Menge)
{
    if (m_nr <= 0 || m_gesperrt)
        return false;
    const auto nehmen = [&](const QStringList& ja) {
        return dienst()->_Auftragsposition_Uebernehmen(m_nr, AuftragNr, AuftragPos, Gruppe, Modus, Menge, 0, 0, ja);
    };
    const bool ok = _Uebernahme_Im_Fenster(
                        nehmen({}), [&](const QList<T_Uebernahmeposition>&, const QStringList& ja) { return nehmen(ja); },
                        kUebernahmeRoutine)
                    == 1;
    // The count must be exactly 1, that is, the position was really taken, before its reports are
    // added.
    if (ok)
        erstmusterberichteErgaenzen(AuftragNr, AuftragPos);
    return ok;
}

// The user picks open order positions of the note's customer, and they are taken over in one run.
// The service takes them in the order of the list, and the notices after the run rely on that
// order.
void TFLieferschein_Kunde::BtAuftragNrClick(int AuftragNr)
{
    if (m_nr <= 0 || m_gesperrt)
        return;
    QVariant kunde;
    if (_dataGlobal) {
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"), QString(), {{QStringLiteral("NR"), m_nr}});
        // A failed read of the customer ends the step, as the choice would otherwise open without
        // the customer it has to be limited to. A note without a customer passes an empty text.
        if (!_Ergebnis_Zeigen(gelesen))
            return;
        kunde = *gelesen;
    }
    const std::optional<QList<QVariantMap>> zeilen =
        Schnittstelle<IAuftragspositionsauswahl>().Offene_Positionen_Waehlen(this, AuftragNr, kunde.toString(), std::nullopt);
    // No value means that the choice was cancelled, and nothing changes. An empty list is a
    // different case: it runs through, takes nothing and just refreshes the window.
    if (!zeilen)
        return;
    // positions of orders that deliver only complete: asked once, before the take-over
    int komplett = 0;  // 0 not asked, 1 yes, 2 no
    QList<T_Uebernahmeposition> positionen;
    for (const QVariantMap& m : *zeilen) {
        if (m.value(QStringLiteral("KOMPLETTLIEFERUNG")).toString() == QLatin1String("J")) {
            // The question appears at the first position of such an order, and its answer holds
            // for the rest. With one normal position followed by two such positions it is asked at
            // the second; "No" leaves only the first in the list.
            if (komplett == 0)
                komplett = mv::vcl::messageDlg(
                               QStringLiteral("Es wurden Positionen ausgewählt dessen Auftrag nur Komplettlieferung "
                                              "erlaubt.\rMöchten Sie diese Positionen ebenfalls zum Lieferschein hinzufügen?"),
                               mv::vcl::MsgType::Information, mv::vcl::mbYesNo)
                               == mv::vcl::mrYes
                           ? 1
                           : 2;
            if (komplett == 2)
                continue;
        }
        // each delivers what is open of it when it is taken
        positionen << T_Uebernahmeposition{m.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                           m.value(QStringLiteral("AUFPOS")).toInt(),
                                           m.value(QStringLiteral("NUMMER")).toInt(), std::nullopt, -1};
    }
    // one run: a refused position ends it, the positions before it stay
    int n = 0;
    {
        n = _Uebernahme_Im_Fenster(
            dienst()->_Auftragspositionen_Uebernehmen(m_nr, positionen),
            [&](const QList<T_Uebernahmeposition>& rest, const QStringList& ja) {
                return dienst()->_Auftragspositionen_Uebernehmen(m_nr, rest, ja);
            },
            kUebernahmeRoutine);
    }
    // the notices of each order delivered, in the order of its first position
    QList<int> gemeldet;
    // The run stops at a refused position, so the n taken ones are the first n of the list. With
    // four chosen and n = 2, only entries 0 and 1 get their reports and notices.
    for (int i = 0; i < n; ++i) {
        const int auftrag = positionen.at(i).AuftragNr;
        erstmusterberichteErgaenzen(auftrag, positionen.at(i).AuftragPos);
        // The notice belongs to the order and not to the position: three positions from orders
        // 500, 500 and 501 lead to two notices.
        if (!gemeldet.contains(auftrag)) {
            gemeldet << auftrag;
            if (_dataGlobal)
                _dataGlobal->_Check_AutoHinweis_AUFTR(auftrag, QStringLiteral("AuftrLief"));
        }
    }
    kopfAktualisieren();
    anzeigen();
}

// Unlocks a printed or invoiced note for editing. The change is recorded first, and if that fails
// or is answered with false, the note stays locked. The unlock lives only in this window and ends
// with printing or with loading another note.
void TFLieferschein_Kunde::BtAendernClick()
{
    if (m_nr <= 0 || !m_gesperrt)
        return;
    const TErgebnis<bool> vermerkt = dienst()->_Aenderung_Vermerken(m_nr);
    // The order of the two tests matters: the value may be read only after the result has proved
    // to be without error.
    if (!_Ergebnis_Zeigen(vermerkt, QStringLiteral("TFLieferschein_Kunde.BtAendernClick()")) || !*vermerkt)
        return;
    m_entsperrt = true;
    anzeigen();
}

// The window checks no more than that there is a note; whether it may be deleted is the service's
// answer, which comes back as a refusal. On success number 0 is loaded, which empties the window.
void TFLieferschein_Kunde::BtLoeschenClick()
{
    if (m_nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Lieferschein wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (lieferscheinErgebnisZeigen(dienst()->_Lieferschein_Loeschen(m_nr),
                                   QStringLiteral("TFLieferschein_Kunde._Lieferschein_Loeschen()")))
        _Lieferschein_Laden(0);
}

void TFLieferschein_Kunde::BtPositionLoeschenClick()
{
    const int r = grd_Positionen->currentRow();
    // Without a chosen row currentRow gives -1, which has to be caught before the cells of the row
    // are read below.
    if (m_nr <= 0 || m_gesperrt || r < 0)
        return;
    // An invoiced note is normally locked and does not get this far. The test matters after
    // "Ändern": the unlock opens the note for editing, but its positions still cannot be deleted.
    if (m_berechnet) {
        mv::vcl::messageDlg(QStringLiteral("Löschen der Position nicht möglich:\r\nDer Lieferschein wurde bereits berechnet."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Lieferscheinposition ") + grd_Positionen->item(r, 0)->text()
                                + QStringLiteral(" wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The position is deleted by the record key stored in the first cell, while the question above
    // shows the position number from the same cell. The head is updated only when something was
    // deleted; the window is redrawn either way.
    if (lieferscheinErgebnisZeigen(dienst()->_Position_Loeschen(grd_Positionen->item(r, 0)->data(Qt::UserRole).toInt()),
                                   QStringLiteral("TFLieferschein_Kunde._Position_Loeschen()")))
        kopfAktualisieren();
    anzeigen();
}

// Has the service bring the note's head up to date after its positions changed. It belongs before
// anzeigen, which would otherwise show the old weight. An error is shown but does not stop the
// caller.
void TFLieferschein_Kunde::kopfAktualisieren()
{
    _Ergebnis_Zeigen(dienst()->_Kopf_Aktualisieren(m_nr),
                     QStringLiteral("TFLieferschein_Kunde._Gewicht_Aktualisieren()"));
}

// A successful run can still bring warnings, which are shown one by one. Nothing is returned, so
// printing goes on after an error as well as after a warning.
void TFLieferschein_Kunde::barcodesErzeugen()
{
    const TErgebnis<QStringList> r = dienst()->_Barcodes_Erzeugen(m_nr);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFLieferschein_Kunde._Barcodes_Erzeugen()")))
        return;
    for (const QString& warnung : *r)
        mv::vcl::messageDlg(warnung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}

// Printing first makes sure of a customer and a delivery address, then creates the barcodes and
// sets up the dialog. The dialog is made once and kept, while the partner, file name and history
// data are set for each run. At the end the unlock is dropped and the note is read again.
void TFLieferschein_Kunde::BtDruckenClick()
{
    if (m_nr <= 0)
        return;
    // a note needs its customer and a delivery address before it goes out
    const QString kunde = kundeDesKopfs();
    if (kunde.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen Kunden aus."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        // A disabled field cannot take the focus, so the customer field is enabled first. The user
        // can then enter the missing customer at once and print again.
        edKundenNr->setEnabled(true);
        btKundenListe->setEnabled(true);
        edKundenNr->setFocus();
        return;
    }
    QString name;
    // The name is read from the record and not from the label in the window, because the report
    // prints what is stored.
    if (_dataGlobal) {
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select NAME from LIEFKOPF where LIEFSCHNR = :NR"), QString(), {{QStringLiteral("NR"), m_nr}});
        if (!_Ergebnis_Zeigen(gelesen))
            return;
        name = gelesen->toString().trimmed();
    }
    if (name.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurde keine Lieferadresse angegeben. Für einen korrekten\r\nAusdruck wird "
                                           "diese jedoch benötigt. Bitte wählen Sie eine\r\nLieferadresse aus der "
                                           "Auswahlliste.\r\nIst keine Lieferadresse zum Kunden hinterlegt, wird die\r\n"
                                           "Kundenadresse als Lieferadresse eingesetzt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        // the delivery name is empty: no question comes back
        const QString routine = QStringLiteral("TFLieferschein_Kunde._Lieferadresse_Ist_Kundenadresse()");
        const TErgebnis<int> lieferadressen = dienst()->_Get_Anzahl_Lieferadressen(kunde);
        _Ergebnis_Zeigen(lieferadressen, QStringLiteral("T_dataLieferscheinKunde._Get_Anzahl_Lieferadressen()"));
        // With no delivery address on file the customer's own address is entered without a
        // question; a failed count also reads as 0. Otherwise the user chooses one. If that is
        // cancelled, the customer's address is offered, and "No" ends the printing.
        if (lieferadressen.wertOder(0) == 0) {
            _Ergebnis_Zeigen(dienst()->_Lieferadresse_Ist_Kundenadresse(m_nr, false), routine);
        } else if (!_Lieferadresse_Auswaehlen()) {
            if (mv::vcl::messageDlg(QStringLiteral("Die Adressauswahl wurde abgebrochen. Soll jetzt die\r\nKundenadresse "
                                                   "als Lieferadresse verwendet werden?"),
                                    mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                != mv::vcl::mrYes)
                return;
            _Ergebnis_Zeigen(dienst()->_Lieferadresse_Ist_Kundenadresse(m_nr, true), routine);
        }
        // The address has just been written to the record, so the window is filled again before
        // the dialog opens.
        anzeigen();
    }
    // The barcodes are made before the dialog starts, so that they exist when the report is run.
    barcodesErzeugen();
    // The dialog is a child of the window and is reused. Its handlers read m_nr when they are
    // called, so they work for whichever note is loaded then; a note number captured by value here
    // would stay that of the first print.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->SetReports({QStringLiteral("Lieferschein;1")});
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            d.BereichName = QStringLiteral("Kundenlieferschein");
            d.BereichNummer = QString::number(m_nr);
            // the recipients: the note's editor as contact, the customer's contacts offered
            const QString kunde = kundeDesKopfs();
            // The dialog expects a number, so a customer number that is not numeric becomes 0. The
            // contacts below are looked up with the text itself.
            d.KundenNummer = kunde.toInt();
            if (_dataKunde && !kunde.isEmpty()) {
                QString bearbeiter;
                if (_dataGlobal) {
                    const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
                        QStringLiteral("select BEARBEITER from LIEFKOPF where LIEFSCHNR = :NR"), QString(),
                        {{QStringLiteral("NR"), m_nr}});
                    _Ergebnis_Zeigen(gelesen);
                    bearbeiter = gelesen.wertOder(QString()).toString();
                }
                // The note's editor picks the contact whose fax number and e-mail address are
                // filled in beforehand. A failed lookup is shown and leaves the field empty, and
                // the user can still go on with the dialog.
                const TErgebnis<QString> fax = _dataKunde->_Kunde_Get_KundAspFaxnr(kunde, bearbeiter);
                _Ergebnis_Zeigen(fax, QStringLiteral("_dataKunde._Kunde_Get_KundAspFaxnr"));
                d.FaxNr = fax.wertOder(QString());
                const TErgebnis<QString> mail = _dataKunde->_Kunde_Get_KundAspEMail(kunde, bearbeiter);
                _Ergebnis_Zeigen(mail, QStringLiteral("_dataKunde._Kunde_Get_KundAspEMail"));
                d.EMailAdr = mail.wertOder(QString());
                QStringList mails, faxe;
                _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_EMailAdrs(kunde, QString(), mails),
                                 QStringLiteral("_dataKunde._Ansprech_Get_EMailAdrs"));
                _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_Faxnrs(kunde, QString(), faxe),
                                 QStringLiteral("_dataKunde._Ansprech_Get_Faxnrs"));
                d.SetEMailAdrs(mails);
                d.SetFaxNrs(faxe);
            }
        };
        // the archive names and marks the document before it is printed into it
        RavePrintDialog->_Archiv_Anbinden();
        // filing: the archive area's module by name takes the document and its index
        RavePrintDialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                  TRaveReportSettingsObject*, const QString& format,
                                                  const QString& ticket, const QString& datei, int klasse,
                                                  bool vorhanden) {
            // Nothing is filed without the archive module, without a document or without a note.
            if (!_Bereichsmodul(QStringLiteral("TDM_DMS")) || !vorhanden || m_nr <= 0)
                return;
            QString felder, werte;
            _Ergebnis_Zeigen(dienst()->_DMS_Indexdaten(m_nr, format, felder, werte),
                             QStringLiteral("TFLieferschein_Kunde._DMS_Indexdaten()"));
            int gruppe = 0;
            if (_dataGlobal) {
                // The archive group is read at the time of filing, because the dialog outlives the
                // note it was first opened for. When the read fails, the group stays 0.
                const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
                    QStringLiteral("select DMS_GRUPPE_NR from LIEFKOPF where LIEFSCHNR = :NR"), 0,
                    {{QStringLiteral("NR"), m_nr}});
                _Ergebnis_Zeigen(gelesen);
                gruppe = gelesen.wertOder(0).toInt();
            }
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString::number(m_nr), gruppe, felder, werte),
                             QStringLiteral("TDM_DMS"));
        };
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            // The report selects its note through LiefNr, so the number has to be set again before
            // each run.
            projekt.setParameter(QStringLiteral("LiefNr"), QString::number(m_nr));
            projekt.setParameter(QStringLiteral("TmpUsername"), Aktueller_Anwendername);
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&,
                                                     mv::report::ReportSystem&, TRaveReportSettingsObject* objekt) {
            // printer and document mark the note printed; preview, e-mail and fax do not
            if (!objekt || m_nr <= 0)
                return;
            // The first matching target wins: printer gives 0, file 1, e-mail 2 and anything else
            // 3. If both printer and e-mail are set, the output counts as printed.
            const int art = objekt->AusgabeDrucker ? 0 : objekt->AusgabeDatei ? 1 : objekt->AusgabeEMail ? 2 : 3;
            _Ergebnis_Zeigen(dienst()->_Ausgabe_Vermerken(m_nr, art, QDateTime::currentDateTime()),
                             QStringLiteral("TFLieferschein_Kunde.PrintDialogReportAfterPrint()"));
        };
        // the despatch advice for customers who are EDI partners
        RavePrintDialog->OnEDI_GetAusgabeListe = [this](TRavePrintDialog&, QStringList& namen, QStringList& typen,
                                                        QStringList& auswahl) {
            const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
            // The offer depends on m_ediPartner, which is worked out further down for every run
            // before Print is called. The module pointer may be null here and is handed on as it
            // is.
            const TErgebnis<bool> anbieten = lieferavis::_DESADV_Anbieten(m_ediPartner, edi.get());
            if (!_Ergebnis_Zeigen(anbieten, QStringLiteral("TDM_EDI")) || !*anbieten)
                return;
            // The three lists belong together by index: name, type and preselection of one output.
            // An entry needs exactly one value in each of them.
            namen << QStringLiteral("Lieferavis");
            typen << QStringLiteral("DESADV");
            auswahl << QStringLiteral("J");
        };
        RavePrintDialog->OnEDI_ErzeugeAusgabe = [this](TRavePrintDialog&, const QString& typ) {
            const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
            // The module is dereferenced below, so its absence has to end the step here; false
            // tells the dialog that nothing was produced.
            if (!edi || m_nr <= 0)
                return false;
            // The advice is put together for this note and partner, while the record itself is
            // written by the EDI interface through the function passed in.
            return _Ergebnis_Zeigen(lieferavis::_DESADV_Erzeugen(m_nr, typ, m_ediPartner, *edi,
                                                                 [](const QVariantMap& satz) {
                                                                     return Schnittstelle<IEdi>().DESADV_Schreiben(satz);
                                                                 }),
                                    QStringLiteral("TFLieferschein_Kunde.RavePrintDialog1EDI_ErzeugeAusgabe"));
        };
        // the note's despatch-advice jobs: history, viewer, deletion mark
        RavePrintDialog->OnEDI_GetHistorie = [this](TRavePrintDialog&, QTreeWidget* liste, bool geloeschte) {
            return _EDI_Historie_Fuellen(TEdiBeleg::Lieferschein, liste, m_nr, geloeschte);
        };
        RavePrintDialog->OnEDI_ShowEDI = [](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return _EDI_Job_Zeigen(eintrag);
        };
        RavePrintDialog->OnEDI_DeleteEDI = [](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return _EDI_Job_Loeschen(eintrag);
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // the EDI settings of the run: the customer's despatch advice partner, if any
    {
        // The partner is found anew for each run, as another note may have another customer. On an
        // error an empty partner is set, so the one from the previous run does not stay in force.
        const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
        const TErgebnis<auftragbelege::TEdiPartner> partner = lieferavis::_EDI_Partner_Ermitteln(m_nr, edi.get());
        m_ediPartner = _Ergebnis_Zeigen(partner, QStringLiteral("TDM_EDI")) ? *partner : auftragbelege::TEdiPartner();
    }
    // From here on the settings belong to this run and lie outside the block that creates the
    // dialog. They have to be in place before Print.
    _Druckdialog_EDI_Partner_Setzen(*RavePrintDialog, m_ediPartner);
    RavePrintDialog->ExportDateiname_Anhang = QString::number(m_nr);
    // The print history is kept under the window's name and the note number, so both have to match
    // for earlier prints of this note to be found.
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFLieferschein_Kunde"), QString::number(m_nr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    // The unlock ends with the print run, even when the dialog was cancelled. Reading the note
    // again then shows it as locked if it carries a print date or is invoiced.
    m_entsperrt = false;
    anzeigen();
}
