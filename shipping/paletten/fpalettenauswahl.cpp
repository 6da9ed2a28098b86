/*
 * Lets the user tick pallet notes of one customer and hands their numbers back as text. KundenNr
 * and KundenName must be set before the list is loaded, because Abfrage_Bilden binds the number
 * and Geladen shows both. The base form runs the query built here from the filter fields, and
 * Geladen then writes the heading and reads the positions of the current note into the lower
 * table. Taking over or cancelling ends in Auswahl_Uebergeben or Auswahl_Abbrechen, which set the
 * result the caller reads.
 */
#include "shipping/paletten/fpalettenauswahl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

// ta_Lokal serves the reading of the positions.
TFPalettenAuswahl::TFPalettenAuswahl(QWidget* owner) : TFListenfenster(owner), ta_Lokal(new mv::db::Transaction(this))
{
    Liste_Einrichten(QStringLiteral("TFPalettenAuswahl"), QStringLiteral("Palettenauswahl (Übernahme in Lieferschein)"),
                     QStringLiteral("Markieren Sie die Paletten, deren noch nicht gelieferte Positionen in den "
                                    "Lieferschein übernommen werden sollen."));
    setObjectName(QStringLiteral("TFPalettenAuswahl"));
    ta_Lokal->setParams(rcParameter());
    resize(900, 560);
    QWidget* fp = pnl_Filter;
    QBoxLayout* filter = Filterleiste();
    dtp_Von = fensterbau::datumsfeld(fp, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(fp, "dtp_Bis");
    // Cleared dates mean no limit: Abfrage_Bilden adds a date condition only for a valid date.
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    edt_PalettenNr = benannt(new QLineEdit(fp), "edt_PalettenNr");
    cb_Geliefert = benannt(new QComboBox(fp), "cb_Geliefert");
    // The second argument is the key that Abfrage_Bilden compares. "X" is neither "J" nor "N" and
    // therefore adds no condition.
    cb_Geliefert->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cb_Geliefert->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Geliefert->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    // Index 2 is "Nein", so the window opens with the notes not yet fully delivered.
    cb_Geliefert->setCurrentIndex(2);
    btn_FilterLoeschen = fensterbau::knopf(fp, "btn_FilterLoeschen", QStringLiteral("Filter löschen"));
    filter->addWidget(new QLabel(QStringLiteral("Datum von"), fp));
    filter->addWidget(dtp_Von);
    filter->addWidget(new QLabel(QStringLiteral("bis"), fp));
    filter->addWidget(dtp_Bis);
    filter->addWidget(new QLabel(QStringLiteral("Paletten-\r\nnummer"), fp));
    filter->addWidget(edt_PalettenNr);
    filter->addWidget(new QLabel(QStringLiteral("Palette\r\nvollständig\r\ngeliefert"), fp));
    filter->addWidget(cb_Geliefert);
    // "Aktualisieren" follows at the end of the filter row
    filter->addWidget(btn_FilterLoeschen);
    lbl_Paletten = benannt(new QLabel(QStringLiteral("Paletten"), fp), "lbl_Paletten");
    Filterzeile_Neu()->addWidget(lbl_Paletten);
    // A second name for the same grid, not a second grid.
    grd_Paletten = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("grd_Paletten"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("GELIEFERT"), QStringLiteral("Palette vollständig geliefert"));
    Spalte(QStringLiteral("KUNDENNUMMER"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("ANREDE"), QStringLiteral("Anrede"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Name"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("STRASSE"), QStringLiteral("Strasse"));
    Spalte(QStringLiteral("PLZ_ORT"), QStringLiteral("PLZ / Ort"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"))->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("BENUTZER"), QStringLiteral("Anwender"));
    // NUMMER identifies a row of the grid, and the same field is what Auswahl_Uebergeben hands
    // back.
    grd_Liste->KeyField = QStringLiteral("NUMMER");
    // the notes are ticked; none ticked hands back none
    Auswahl_Einrichten(true, QString(), QString());
    // The eight columns are filled by position in _Lese_PalettenscheinPos; a change of order here
    // must be made there too.
    grd_Positionen = benannt(new QTableWidget(0, 8, this), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels({QStringLiteral("Auftrags-\nnummer"), QStringLiteral("Auftrags-\nposition"),
                                               QStringLiteral("Menge"), QStringLiteral("Artikelnummer"),
                                               QStringLiteral("Artikelbezeichnung"), QStringLiteral("Datum"),
                                               QStringLiteral("Geliefert"), QStringLiteral("Lieferschein-\nnummer")});
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Unterbereich_Setzen(grd_Positionen);
    setDefaultButton(btn_Uebernehmen);
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { btn_FilterLoeschenClick(); });
}

TFPalettenAuswahl::~TFPalettenAuswahl()
{
    // ta_Lokal is still alive at this point; as a child of the form it goes only after this body
    // has run.
    transaktionFestschreiben(ta_Lokal);
}

// The base method comes first; after it the filter row is made visible and the focus goes to the
// grid, so that the keyboard works on the notes.
void TFPalettenAuswahl::doShow()
{
    // the picker reads its notes each time it is shown
    TFListenfenster::doShow();
    pnl_Filter->show();
    grd_Liste->setFocus();
}

// Only empties the fields; the list is not read again here. The delivery choice goes to "<Keine
// Auswahl>", not to the "Nein" the window starts with, so a following refresh also brings
// delivered notes.
void TFPalettenAuswahl::btn_FilterLoeschenClick()
{
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    edt_PalettenNr->clear();
    cb_Geliefert->setCurrentIndex(0);
}

void TFPalettenAuswahl::btn_AktualisierenClick()
{
    Aktualisieren();
}

// Builds text and values side by side: each optional condition adds its line to z and its value to
// Werte under the same name. User input goes in as parameters and never into the SQL text. With
// just the number 12 typed and "Nein" chosen, the query has iKundenNr, NUMMER = 12 and GELIEFERT =
// "N".
bool TFPalettenAuswahl::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // The condition on NUMMER is there in any case, so that each later line can begin with "and".
    QStringList z{QStringLiteral("select P.* from PALETTENSCHEIN P "), QStringLiteral("where (P.NUMMER <> 0) "),
                  QStringLiteral("  and (P.KUNDENNUMMER = :iKundenNr) ")};
    Werte.insert(QStringLiteral("iKundenNr"), KundenNr);
    const QDate von = fensterbau::datum(dtp_Von);
    const QDate bis = fensterbau::datum(dtp_Bis);
    if (von.isValid()) {
        z << QStringLiteral("  and (P.DATUM >= :VON) ");
        Werte.insert(QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
    }
    if (bis.isValid()) {
        z << QStringLiteral("  and (P.DATUM <= :BIS) ");
        // The end day counts in full: its limit is the last millisecond, so a note from the
        // afternoon of that day is still found.
        Werte.insert(QStringLiteral("BIS"), QDateTime(bis, QTime(23, 59, 59, 999)));
    }
    const QString nummerText = edt_PalettenNr->text().trimmed();
    if (!nummerText.isEmpty()) {
        bool ok = false;
        const int nummer = nummerText.toInt(&ok);
        // a number that is no number matches nothing
        z << QStringLiteral("  and (P.NUMMER = :NUMMER) ");
        // Input such as "12a" fails in toInt and binds -1 instead of being ignored, which would
        // list every note of the customer.
        Werte.insert(QStringLiteral("NUMMER"), ok ? nummer : -1);
    }
    const QString geliefert = cb_Geliefert->currentData().toString();
    if (geliefert == QLatin1String("J") || geliefert == QLatin1String("N")) {
        z << QStringLiteral("  and (P.GELIEFERT = :GELIEFERT) ");
        Werte.insert(QStringLiteral("GELIEFERT"), geliefert);
    }
    z << QStringLiteral(" order by P.NUMMER");
    Sql = z.join(QStringLiteral("\r\n"));
    return true;
}

void TFPalettenAuswahl::Geladen()
{
    // Without an open query there is no count to show, so the plain heading is used. The positions
    // are read in both cases, which also empties the lower table when there are no notes.
    if (qry_Liste->active())
        lbl_Paletten->setText(QStringLiteral("Paletten zu Kunde ") + QString::number(KundenNr) + QStringLiteral(" | ")
                              + KundenName + QStringLiteral(" [Anzahl: ") + QString::number(grd_Liste->Count())
                              + QStringLiteral("]"));
    else
        lbl_Paletten->setText(QStringLiteral("Paletten"));
    _Lese_PalettenscheinPos();
}

// Shows the positions of the note the grid stands on. The table is emptied first, so no positions
// of another note remain if there is no current note or the query fails.
void TFPalettenAuswahl::_Lese_PalettenscheinPos()
{
    grd_Positionen->setRowCount(0);
    if (!qry_Liste->active() || grd_Liste->Count() <= 0)
        return;
    const int nummer = grd_Liste->GetAsInteger(QStringLiteral("NUMMER"));
    try {
        // The read runs in a new transaction of its own; festschreiben is reached only when all
        // rows have been fetched.
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select PP.*, AP.ARTIKELBEZ from PALETTENSCHEIN_POS PP join AUFPOS AP on "
                                        "((AP.AUFTRAGNR = PP. AUFTRAGNUMMER) and (AP.AUFPOS = PP.AUFTRAGPOS)) where "
                                        "(PP.PALETTENSCHEINNUMMER = :NUMMER) and (AP.PREISART = 'A') order by "
                                        "PP.AUFTRAGNUMMER, PP.AUFTRAGPOS "),
                         {{QStringLiteral("NUMMER"), nummer}});
        q->open();
        for (; !q->eof(); q->next()) {
            const int z = grd_Positionen->rowCount();
            grd_Positionen->insertRow(z);
            // Same order as the headings in the constructor, since the index in this list is the
            // column number.
            const QStringList werte{q->fieldByName(QStringLiteral("AUFTRAGNUMMER")).asString(),
                                    q->fieldByName(QStringLiteral("AUFTRAGPOS")).asString(),
                                    q->fieldByName(QStringLiteral("MENGE")).asString(),
                                    q->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                    q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString(),
                                    q->fieldByName(QStringLiteral("DATUM")).asDateTime().toString(
                                        QStringLiteral("dd.MM.yyyy")),
                                    q->fieldByName(QStringLiteral("GELIEFERT")).asString(),
                                    q->fieldByName(QStringLiteral("LIEFERSCHEINNR")).asString()};
            for (int c = 0; c < werte.size(); ++c)
                grd_Positionen->setItem(z, c, new QTableWidgetItem(werte.at(c)));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFPalettenAuswahl._Lese_PalettenscheinPos()"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage (Palettenschienpositionen "
                                                       "lesen).\r\n")
                                            + fehlerText(e),
                                        fehlerText(e), &e);
    }
}

void TFPalettenAuswahl::btn_UebernehmenClick()
{
    Uebernehmen();
}

// Ticking 12 and 15 gives "12,15". With nothing ticked Auswahl is empty but Abgebrochen is still
// false, so the caller can tell an empty choice from a cancelled one.
void TFPalettenAuswahl::Auswahl_Uebergeben()
{
    // the ticked notes, not the highlighted one
    QStringList nummern;
    for (const TZeile& z : Markierte_Zeilen())
        nummern << z.value(QStringLiteral("NUMMER")).toString();
    Auswahl = nummern.join(QLatin1Char(','));
    Abgebrochen = false;
}

// The flag is set before the base method runs. Auswahl is left as it was, so the caller has to
// look at Abgebrochen first.
void TFPalettenAuswahl::Auswahl_Abbrechen()
{
    Abgebrochen = true;
    TFListenfenster::Auswahl_Abbrechen();
}
