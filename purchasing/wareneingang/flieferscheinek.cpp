/*
 * Lists goods receipts together with supplier, purchase position, storage location and unit, and
 * narrows them by the filter fields above the grid. The constructor sets up query, columns, sort
 * orders and widgets; FormCreate then puts the starting filters in place before the base class
 * takes over. Bedingungen turns the current field contents into SQL conditions with bound values.
 * From a row, marked column titles lead to the related records, and two buttons open the booking
 * window.
 */
#include "purchasing/wareneingang/flieferscheinek.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/filterbindung.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "components/grid/dbgrid.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"

namespace {

// The joins are outer joins, so a receipt stays in the list with empty columns when its supplier,
// position, location or unit is not found. The exclusion of KENNZEICHEN 'P' stands in the join
// condition for the same reason: in a where clause it would remove the receipt itself. TEILEBEZ is
// cut to its first 200 characters.
const char* const kSelect =
    "select l.NUMMER, l.BESTNR, l.POS, l.LMENGE, l.KENNZEICHEN, l.TEILENR, l.LDATUM, l.BEMERKUNG, l.BERECHNET, "
    "l.LIEFERANTENNR, l.LIEFERSCHEINNR, l.BEARBEITER, l.EINGANGSRECHNUNG, l.MEHNR, l.LAGERORTNUMMER, l.BUCHUNGTYP, "
    "l.CHARGENNUMMER, lst.SUCHNAME as LIEFERANT, b.AUFTRAGNR, b.AUFPOS, b.AUFART, "
    "cast(substring(b.TEILEBEZ from 1 for 200) as varchar(200)) as TEILEBEZ, o.LAGERORT, m.MENG_EINH "
    "from LIEFBEST l "
    "left outer join LIEFERST lst on (l.LIEFERANTENNR = lst.LIEFNR) "
    "left outer join BESTPOS b on ((b.BESTNR = l.BESTNR) and (b.BESTPOS = l.POS) and b.KENNZEICHEN <> 'P') "
    "left outer join LAGERORT o on (o.NUMMER = l.LAGERORTNUMMER) "
    "left outer join MENGEINH m on (m.NUMMER = l.MEHNR)";

// No validator is set, so letters can be typed despite the name; edArtikelNr relies on that.
// Whether the text is a number is decided by eingabeZahl when the filter is read.
QLineEdit* zahlFeld(QWidget* eltern, const char* name, const QString& hinweis)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(hinweis);
    e->setMaximumWidth(110);
    return e;
}

// a typed whole number, or nothing (a text that is none filters nothing)
bool eingabeZahl(const QLineEdit* e, int& n)
{
    // toInt accepts only a text that is a number as a whole: " 12 " gives 12 after trimming, while
    // "12a" and an empty text set ok to false and n to 0. Callers must therefore use n only when
    // the result is true.
    bool ok = false;
    n = e->text().trimmed().toInt(&ok);
    return ok;
}

} // namespace

QString TFLieferscheinEK::Listen_Sql()
{
    return QLatin1String(kSelect);
}

TFLieferscheinEK::TFLieferscheinEK(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLieferscheinEK"), QStringLiteral("Liste der Wareneingänge"),
                     QStringLiteral("Wareneingänge nach Lieferant, Teil, Datum, Bestellung und Berechnung."));
    setCaption(QStringLiteral("Wareneingang"));
    resize(1200, 700);
    // receipts without a part number are never listed
    Abfrage_Setzen(Listen_Sql(), QStringLiteral("l.NUMMER > 0 and l.TEILENR <> ''"));
    Spalte(QStringLiteral("LDATUM"), QStringLiteral("Liefer-~datum"));
    Spalte(QStringLiteral("LIEFERANTENNR"), QStringLiteral("Lieferanten-~nummer *"));
    Spalte(QStringLiteral("LIEFERANT"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("Lieferschein-~nummer"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Bestell-~nummer *"));
    Spalte(QStringLiteral("POS"), QStringLiteral("Bestell-~position"));
    Spalte(QStringLiteral("KENNZEICHEN"), QStringLiteral("Kenn-~zeichen"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer *"));
    Spalte(QStringLiteral("TEILEBEZ"), QStringLiteral("Teilebezeichnung"), 30);
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Liefer-~menge"), Summe);
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Mengen-~einheit"));
    Spalte(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
    Spalte(QStringLiteral("BEARBEITER"), QStringLiteral("Bearbeiter"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer *"));
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position"));
    Spalte(QStringLiteral("BERECHNET"), QStringLiteral("Berechnet"));
    Spalte(QStringLiteral("LAGERORT"), QStringLiteral("Lagerort"));
    // the titles marked " *" open the supplier, the purchase document, the
    // part and the customer order of the current row
    grd_Liste->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        // Without rows there is no current cell to read.
        if (g.Count() == 0)
            return;
        const QString wert = g.GetAsString(spalte).trimmed();
        mv::vcl::guarded([&] {
            // Requiring a number above 0 makes a click on an empty, non-numeric or negative cell
            // do nothing.
            if (spalte == QLatin1String("LIEFERANTENNR") && wert.toInt() > 0)
                _Lieferant_Oeffnen(wert);
            else if (spalte == QLatin1String("BESTNR") && wert.toInt() > 0)
                _Bestellung_Oeffnen(wert.toInt());
            else if (spalte == QLatin1String("AUFTRAGNR") && wert.toInt() > 0)
                _Auftrag_Oeffnen(wert.toInt());
            else if (spalte == QLatin1String("TEILENR") && !wert.isEmpty()) {
                // KENNZEICHEN decides which master record the part number belongs to: "M" opens a
                // material, any other value an article.
                if (g.GetAsString(QStringLiteral("KENNZEICHEN")).trimmed() == QLatin1String("M"))
                    _Material_Oeffnen_Text(wert);
                else
                    _Artikel_Oeffnen(wert, -1, -1);
            }
        });
    };
    Sortierung(QStringLiteral("Bestellnummer"), QStringLiteral("l.BESTNR, l.POS"));
    // NUMMER as the second key keeps rows with the same supplier in a fixed order; the sort orders
    // by name, date and part below do the same.
    Sortierung(QStringLiteral("Lieferantennummer"), QStringLiteral("l.LIEFERANTENNR, l.NUMMER"));
    Sortierung(QStringLiteral("Lieferant"), QStringLiteral("lst.SUCHNAME, l.NUMMER"));
    Sortierung(QStringLiteral("Lieferdatum"), QStringLiteral("l.LDATUM, l.NUMMER"));
    Sortierung(QStringLiteral("Teilenummer"), QStringLiteral("l.TEILENR, l.NUMMER"));

    edLieferantNr = zahlFeld(this, "edLieferantNr", QStringLiteral("Lieferanten-Nr."));
    edArtikelNr = zahlFeld(this, "edArtikelNr", QStringLiteral("Teilenummer%"));
    edArtikelNr->setMaximumWidth(200);
    edDatumVon = fensterbau::datumsfeld(this, "edDatumVon");
    edDatumBis = fensterbau::datumsfeld(this, "edDatumBis");
    cbx_Berechnet = new QComboBox(this);
    cbx_Berechnet->setObjectName(QStringLiteral("cbx_Berechnet"));
    // The item data, not the visible text, is what Bedingungen binds. An empty value means no
    // condition, and _Filter_Zuruecksetzen relies on this entry standing at index 0.
    cbx_Berechnet->addItem(QStringLiteral("<Keine Auswahl>"), QString());
    cbx_Berechnet->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    cbx_Berechnet->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    edBestellNr = zahlFeld(this, "edBestellNr", QStringLiteral("Bestellnummer"));
    edBestellPos = zahlFeld(this, "edBestellPos", QStringLiteral("Position"));
    // Counting i from 0 to 8 puts these nine widgets, in the order listed, in front of whatever
    // the filter bar already holds.
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{edLieferantNr, edArtikelNr, new QLabel(QStringLiteral("Datum von"), this),
                                                      edDatumVon, new QLabel(QStringLiteral("bis"), this), edDatumBis,
                                                      cbx_Berechnet, edBestellNr, edBestellPos})
        Filterleiste()->insertWidget(i++, w);

    btn_Wareneingang = fensterbau::knopf(this, QStringLiteral("btn_Wareneingang"),
            QStringLiteral("Wareneingang buchen"));
    btn_WareneingangBestellung = fensterbau::knopf(this, QStringLiteral("btn_WareneingangBestellung"),
            QStringLiteral("Wareneingang buchen zu Bestellung"));
    Knopfleiste()->insertWidget(0, btn_Wareneingang);
    Knopfleiste()->insertWidget(1, btn_WareneingangBestellung);
    connect(btn_Wareneingang, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_WareneingangClick(false); }); });
    connect(btn_WareneingangBestellung, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_WareneingangClick(true); }); });
}

void TFLieferscheinEK::FormCreate()
{
    // opened for a part: every receipt of it, whatever the date
    const QString teil = _Formularschluessel(this).Schluessel;
    // The key becomes an ordinary part filter that the user can change or clear. Emptying both
    // dates removes the limits, because Bedingungen skips a date that is not valid.
    if (!teil.isEmpty()) {
        edArtikelNr->setText(teil);
        fensterbau::datumLeeren(edDatumVon);
        fensterbau::datumLeeren(edDatumBis);
    } else {
        _Filter_Zuruecksetzen();
    }
    // The base class runs last so that anything it loads already sees the starting filters.
    TFListenfenster::FormCreate();
}

void TFLieferscheinEK::_Filter_Zuruecksetzen()
{
    for (QLineEdit* e : {edLieferantNr, edArtikelNr, edBestellNr, edBestellPos})
        e->clear();
    // On 31 March the range starts on 1 March, so with both ends included it covers 31 calendar
    // days.
    edDatumVon->setDate(QDate::currentDate().addDays(-30));
    edDatumBis->setDate(QDate::currentDate());
    cbx_Berechnet->setCurrentIndex(0);
}

void TFLieferscheinEK::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    int n = 0;
    // The variable n is reused by the three number filters. A failed parse sets it to 0, so it is
    // read only inside its own if.
    if (eingabeZahl(edLieferantNr, n)) {
        Sql << QStringLiteral("l.LIEFERANTENNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), n);
    }
    const TTextfilter teil = _Textfilter(edArtikelNr->text());
    if (!teil.leer()) {
        // Only the comparison becomes part of the SQL text; the typed value is bound. Nothing is
        // added around Vergleich, so it has to bring any blanks it needs.
        Sql << QStringLiteral("l.TEILENR") + teil.Vergleich + QStringLiteral(":TEILENR");
        Werte.insert(QStringLiteral("TEILENR"), teil.Wert);
    }
    const QDate von = fensterbau::datum(edDatumVon);
    if (von.isValid()) {
        Sql << QStringLiteral("l.LDATUM >= :VON");
        Werte.insert(QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
    }
    const QDate bis = fensterbau::datum(edDatumBis);
    if (bis.isValid()) {
        Sql << QStringLiteral("l.LDATUM <= :BIS");
        // The end of the day is used so that receipts with a time of day count too: with "bis" set
        // to 31 March, one stamped 31 March 14:30 is still listed.
        Werte.insert(QStringLiteral("BIS"), QDateTime(bis, QTime(23, 59, 59)));
    }
    const QString berechnet = cbx_Berechnet->currentData().toString();
    // With no choice made, rows whose BERECHNET is null are listed as well; a comparison with "N"
    // or "J" leaves them out.
    if (!berechnet.isEmpty()) {
        Sql << QStringLiteral("l.BERECHNET = :BERECHNET");
        Werte.insert(QStringLiteral("BERECHNET"), berechnet);
    }
    if (eingabeZahl(edBestellNr, n)) {
        Sql << QStringLiteral("l.BESTNR = :BESTNR");
        Werte.insert(QStringLiteral("BESTNR"), n);
    }
    // The position also filters without an order number and then shows that position from every
    // order that passes the other filters.
    if (eingabeZahl(edBestellPos, n)) {
        Sql << QStringLiteral("l.POS = :POS");
        Werte.insert(QStringLiteral("POS"), n);
    }
}

QWidget* TFLieferscheinEK::btn_WareneingangClick(bool ZuBestellung)
{
    // The booking window gets this window's parent, so it is not a child of the list and is not
    // destroyed along with it.
    auto* f = mv::vcl::createForm<TFWareneingangbuchung>(parentWidget());
    // Without a current row the window still opens, only with no order number passed on. The
    // number merely fills the filter field; nothing here starts a load.
    if (ZuBestellung && qry_Liste->active() && !qry_Liste->isEmpty())
        f->edBestellNr->setText(qry_Liste->fieldByName(QStringLiteral("BESTNR")).asString());
    f->show();
    return f;
}
