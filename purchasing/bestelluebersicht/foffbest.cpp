/*
 * Shows purchase enquiries, orders and requisitions position by position and filters, totals,
 * prints or hands over the rows. One fixed query supplies the rows; the filter widgets hold the
 * state that Bedingungen turns into SQL conditions with bound values. The caller's name decides
 * the mode: without a known caller a row opens its document, with one it is taken over, either as
 * a modal pick of one position or through a callback into an invoice. That mode is kept in
 * m_aufrufer and in the enabled state of BtUebernehmen. Cell colours come from a static function
 * that depends on its arguments and today's date.
 */
#include "purchasing/bestelluebersicht/foffbest.h"
#include "core/util/datum.h"
#include <QBrush>
#include <QColor>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "articles/daten/dataartikel.h"
#include "articles/daten/warengruppenliste.h"
#include "components/util/warengruppencombo.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/satzoeffnen.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

namespace {

// One row per BESTPOS position. The outer joins keep a position whose supplier or unit record is
// missing; its document head must exist. The else '' branches keep BERBELEGART from becoming null
// when P.TYP is null, because || with null yields null. BEILIEFERANT sums what was sent out minus
// what came back for the position: 10 delivered and 4 returned give 6, no delivery gives 0. A
// delivery note without a kind counts as "Beistellteile". Aliases used by the columns and by
// Zellfarbe have to keep their names.
const char* const kOffBestSelect =
    "select P.NUMMER, P.BESTNR, P.BESTPOS, P.BMENGE, P.MEHNR, P.KENNZEICHEN, P.TEILENR, P.TERMIN, P.LIEFERKZ, P.GESAMT, "
    "P.SUMME, P.PROZENT, P.EKPREIS, P.PREISEINH, cast(substring(P.TEILEBEZ from 1 for 400) as varchar(400)) as TEILEBEZ, "
    "P.LIEFNR as POS_LIEFNR, P.LMENGE, P.AUFTRAGNR, P.AUFPOS, P.KONTO, P.MWSTPROZ, P.PREISMENGENEINHEIT, P.BERECHNET, "
    "P.TYP, P.WPZ_STATUS, P.AB_ERWARTET_AM, P.AB_ERHALTEN, P.AB_NUMMER, P.AB_BESTAETIGT_TERMIN, K.BELEGART, "
    "K.DRUCKDATUM, K.BESTELLER, K.KOMMISSION, K.MKKZ, K.MKABRUF, L.LIEFNR, L.SUCHNAME, M.MENG_EINH, "
    "case when K.BELEGART = 'A' then 'Anfrage' when K.BELEGART = 'F' then 'Anforderung' "
    "when K.BELEGART = 'B' and K.MKKZ = 'J' and coalesce(K.MKABRUF, 'N') = 'N' then 'Rahmenbestellung' "
    "when K.BELEGART = 'B' and coalesce(K.MKKZ, 'N') = 'N' and K.MKABRUF = 'J' then 'Abrufbestellung' "
    "when K.BELEGART = 'B' then 'Normale Bestellung' else '' end "
    "|| case P.TYP when 'Storno' then ' (storniert)' when 'Sperre' then ' (gesperrt)' else '' end as BERBELEGART, "
    "coalesce((select sum(coalesce(lp.LMENGE, 0) - coalesce(lp.MENGE_ZURUECK, 0)) from LIEFPOSLIEFERANT lp join "
    "LIEFKOPFLIEFERANT lk on (lk.LIEFSCHNR = lp.LIEFERSCHEINNR) where lp.BESTNR = P.BESTNR and lp.BESTPOS = P.BESTPOS "
    "and coalesce(lk.LIEFERSCHEINART, 'Beistellteile') starting with 'Beistell'), 0) as BEILIEFERANT "
    "from BESTPOS P join BESTKOPF K on (K.BESTNR = P.BESTNR) left outer join LIEFERST L on (K.LIEFNR = L.LIEFNR) "
    "left outer join MENGEINH M on (P.MEHNR = M.NUMMER)";

// The parent owns the field. The object name equals the member's name, and the hint takes the
// place of a label in the filter row, so a field is recognisable only while it is empty or by its
// position.
QLineEdit* offFeld(QWidget* eltern, const char* name, const QString& hinweis, int breite = 110)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(hinweis);
    e->setMaximumWidth(breite);
    return e;
}

// The visible text and the code behind it are kept apart: the code is the item's data, which
// Bedingungen reads and findData looks up. Entries may be reworded freely, but a changed code
// needs the same change in Bedingungen, and entry 0 has to stay the one a reset selects.
QComboBox* offAuswahl(QWidget* eltern, const char* name, const QList<QPair<QString, QString>>& eintraege)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QLatin1String(name));
    for (const auto& [text, wert] : eintraege)
        c->addItem(text, wert);
    return c;
}

// True only if the whole trimmed text is an integer; " 42 " gives 42, while "" and "42a" give
// false. On failure n is set to 0, not left as it was, so callers must look at the result before
// they use n.
bool offZahl(const QLineEdit* e, int& n)
{
    bool ok = false;
    n = e->text().trimmed().toInt(&ok);
    return ok;
}

} // namespace

// Same wording as the case expression in kOffBestSelect, so a change to one belongs in the other.
// Blanket order and call-off need exactly one of the two flags: B with J/N is a
// "Rahmenbestellung", B with N/J an "Abrufbestellung", and B with both or neither a "Normale
// Bestellung". An unknown kind gives an empty text.
QString TFOffBest::Belegart_Text(const QString& Belegart, const QString& MKKZ, const QString& MKABRUF, const QString& Typ)
{
    const QString art = Belegart.trimmed();
    const bool mk = MKKZ.trimmed() == QLatin1String("J");
    const bool abruf = MKABRUF.trimmed() == QLatin1String("J");
    QString t;
    if (art == QLatin1String("A"))
        t = QStringLiteral("Anfrage");
    else if (art == QLatin1String("F"))
        t = QStringLiteral("Anforderung");
    else if (art == QLatin1String("B") && mk && !abruf)
        t = QStringLiteral("Rahmenbestellung");
    else if (art == QLatin1String("B") && !mk && abruf)
        t = QStringLiteral("Abrufbestellung");
    else if (art == QLatin1String("B"))
        t = QStringLiteral("Normale Bestellung");
    // The state is appended behind the kind, so the text still begins with the kind; Zellfarbe
    // relies on that with its startsWith tests. For example A with Sperre gives "Anfrage
    // (gesperrt)".
    if (Typ.trimmed() == QLatin1String("Storno"))
        t += QStringLiteral(" (storniert)");
    else if (Typ.trimmed() == QLatin1String("Sperre"))
        t += QStringLiteral(" (gesperrt)");
    return t;
}

// The order of the steps matters: the filter widgets must exist before btFilterLoeschenClick sets
// them, the stored kind must come after that reset, and _Set_Aufrufer comes last because it
// touches the take-over button and may preset the filters.
TFOffBest::TFOffBest(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFOffBest"), QStringLiteral("Gesamtübersicht Anfragen und Bestellungen"));
    setCaption(QStringLiteral("Bestellübersicht"));
    resize(1300, 750);
    // The fixed condition applies whatever the filters say. A null in K.LIEFNR or P.KENNZEICHEN
    // makes its comparison unknown in SQL, so such positions are left out too, along with those of
    // supplier 0 or kind 'T'.
    Abfrage_Setzen(QLatin1String(kOffBestSelect), QStringLiteral("K.LIEFNR > 0 and P.KENNZEICHEN <> 'T'"));
    // The first argument has to match a column name or alias of kOffBestSelect. The click handling
    // in Titel_Geklickt goes by this field name, not by the " *" in the heading, so the mark and
    // the handling have to be changed together.
    Spalte(QStringLiteral("BERBELEGART"), QStringLiteral("Belegart"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("KOMMISSION"), QStringLiteral("Kommission"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Anfrage- /~Bestell-~nummer *"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Anfrage- /~Bestell-~position"));
    Spalte(QStringLiteral("TYP"), QStringLiteral("Status"));
    Spalte(QStringLiteral("WPZ_STATUS"), QStringLiteral("WPZ"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Druck-~datum"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Anfrage- /~Bestell-~menge"), Summe);
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Mengen-~einheit"));
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Wareneing./~Abrufe"), Summe);
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer *"));
    Spalte(QStringLiteral("TEILEBEZ"), QStringLiteral("Teilebezeichnung"), 30);
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("GESAMT"), QStringLiteral("Anfrage- /~Bestell-~wert €"), Summe);
    Spalte(QStringLiteral("SUMME"), QStringLiteral("offener~Wert €"), Summe);
    Spalte(QStringLiteral("LIEFERKZ"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("BERECHNET"), QStringLiteral("Berechnet"));
    Spalte(QStringLiteral("BEILIEFERANT"), QStringLiteral("bei~Lieferant"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer *"));
    Spalte(QStringLiteral("BESTELLER"), QStringLiteral("Anfrager / Besteller"));
    Spalte(QStringLiteral("AB_ERWARTET_AM"), QStringLiteral("Erwartet am"));
    Spalte(QStringLiteral("AB_ERHALTEN"), QStringLiteral("Erhalten"));
    Spalte(QStringLiteral("AB_NUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("AB_BESTAETIGT_TERMIN"), QStringLiteral("Bestätigter~Termin"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Satz-~nummer"));
    Sortierung(QStringLiteral("Termin"), QStringLiteral("P.TERMIN asc, P.BESTNR, P.BESTPOS"));
    // kinds, dates, what is out at the supplier and the WPZ status in colour
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel, QPen&,
                                     QFont&, bool&) {
        const QString feld = c.FieldName();
        static const QStringList farbig{QStringLiteral("BERBELEGART"), QStringLiteral("BEILIEFERANT"),
                                        QStringLiteral("TERMIN"), QStringLiteral("AB_BESTAETIGT_TERMIN"),
                                        QStringLiteral("WPZ_STATUS")};
        // Leaves the brush alone for columns without a colour rule, before any cell text is
        // fetched. A new rule in Zellfarbe has no effect on the grid until its column is added to
        // the list above.
        if (!farbig.contains(feld))
            return;
        const int zeile = g.DataLink().DisplayIndex;
        QVariantMap werte;
        // TYP is fetched along with the painted field because the colour of BERBELEGART depends on
        // it: a cancelled or blocked position is coloured by its state, not by its kind.
        for (const QString& f : {feld, QStringLiteral("TYP")})
            werte.insert(f, g.GetAsStringByIndex(zeile, f));
        // The grid returns text, while Zellfarbe wants numbers for these two columns. A decimal
        // comma is turned into a point first, so "3,5" becomes 3.5; empty text becomes 0, which
        // has no colour in either column.
        if (feld == QLatin1String("BEILIEFERANT") || feld == QLatin1String("WPZ_STATUS"))
            werte.insert(feld, QLocale::c().toDouble(g.GetAsStringByIndex(zeile, feld).replace(QLatin1Char(','), QLatin1Char('.'))));
        // An invalid colour stands for "no rule applies", and the cell then keeps the brush it
        // came with.
        const QColor farbe = Zellfarbe(feld, werte, QDate::currentDate());
        if (farbe.isValid())
            pinsel.setColor(farbe);
    };
    // the titles marked " *" open the document, the order and the part
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { Titel_Geklickt(spalte); });
    };
    Sortierung(QStringLiteral("Bestellnummer"), QStringLiteral("P.BESTNR, P.BESTPOS"));
    Sortierung(QStringLiteral("Lieferant"), QStringLiteral("L.SUCHNAME, P.BESTNR, P.BESTPOS"));
    Sortierung(QStringLiteral("Lieferantennummer"), QStringLiteral("K.LIEFNR, P.BESTNR, P.BESTPOS"));
    Sortierung(QStringLiteral("Teilenummer"), QStringLiteral("P.TEILENR, P.BESTNR, P.BESTPOS"));
    Sortierung(QStringLiteral("Lieferanten- und Teilenummer"), QStringLiteral("K.LIEFNR, P.TEILENR, P.BESTNR"));
    // NUMMER identifies a single position, whereas BESTNR is shared by all positions of a
    // document. Printing and the take-over into an invoice pass on this number, and Titel_Geklickt
    // uses it to read the kind of part.
    Schluessel_Setzen(QStringLiteral("BESTPOS"), QStringLiteral("NUMMER"));
    // the documents' notices (new, changed, deleted elsewhere) reload the positions
    Beobachten<aenderung::Bestellung>();
    // and the goods received against them (the received quantity)
    Beobachten<aenderung::Wareneingang>();
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);
    Aktion_Anbieten(Action_Aendern, true);

    tLiefNr = offFeld(this, "tLiefNr", QStringLiteral("Lieferantennummer"));
    tTeileNr = offFeld(this, "tTeileNr", QStringLiteral("mehrere Teile-Nr mit \",\" trennen!"), 200);
    // Codes for the branches in Bedingungen. "AAB" has no branch there and so sets no condition;
    // the first entry is also what a reset selects.
    cbArt = offAuswahl(this, "cbArt",
                       {{QStringLiteral("Alle Anfragen und Bestellungen"), QStringLiteral("AAB")},
                        {QStringLiteral("Alle Anfragen"), QStringLiteral("AA")},
                        {QStringLiteral("Alle Bestellungen"), QStringLiteral("AB")},
                        {QStringLiteral("Normale Bestellungen"), QStringLiteral("NB")},
                        {QStringLiteral("Bestellungen und Abrufe"), QStringLiteral("BA")},
                        {QStringLiteral("Rahmenbestellungen"), QStringLiteral("RB")},
                        {QStringLiteral("Abrufbestellungen"), QStringLiteral("ARB")},
                        {QStringLiteral("Anforderungen"), QStringLiteral("ANF")}});
    // The empty data of "Alle" means no condition; the other codes are compared directly with
    // P.KENNZEICHEN.
    cbTeileArt = offAuswahl(this, "cbTeileArt",
                            {{QStringLiteral("Alle"), QString()},
                             {QStringLiteral("Nur Material"), QStringLiteral("M")},
                             {QStringLiteral("Nur Kaufteile"), QStringLiteral("A")}});
    // The codes are read as numbers in Bedingungen: 10 and 11 test LIEFERKZ, 20 and 21 test
    // BERECHNET, 0 tests nothing. Being one box, it cannot combine a delivery state with an
    // invoicing state.
    cbStatus = offAuswahl(this, "cbStatus",
                          {{QStringLiteral("<Keine Auswahl>"), QStringLiteral("0")},
                           {QStringLiteral("Offen"), QStringLiteral("10")},
                           {QStringLiteral("Erledigt"), QStringLiteral("11")},
                           {QStringLiteral("Berechnet"), QStringLiteral("20")},
                           {QStringLiteral("Nicht berechnet"), QStringLiteral("21")}});
    dtTerminVon = fensterbau::datumsfeld(this, "dtTerminVon");
    dtTerminBis = fensterbau::datumsfeld(this, "dtTerminBis");
    edAuftragNr = offFeld(this, "edAuftragNr", QStringLiteral("Auftrag-Nr."));
    edAufpos = offFeld(this, "edAufpos", QStringLiteral("Pos."), 60);
    edBestellNr = offFeld(this, "edBestellNr", QStringLiteral("Bestellnummer%"));
    edKommission = offFeld(this, "edKommission", QStringLiteral("Kommission"));
    cbGesperrteAusblenden =
        new QCheckBox(QStringLiteral("Gesperrte/stornierte Anfrage-/Bestellpositionen ausblenden"), this);
    cbGesperrteAusblenden->setObjectName(QStringLiteral("cbGesperrteAusblenden"));
    trcb_Warengruppe = new TWarengruppenCombo(this);
    trcb_Warengruppe->setObjectName(QStringLiteral("trcb_Warengruppe"));
    trcb_Warengruppe->setToolTip(QStringLiteral("Warengruppe"));
    trcb_Matgruppe = new TWarengruppenCombo(_Materialgruppen_Baum_Fuellen, this);
    trcb_Matgruppe->setObjectName(QStringLiteral("trcb_Matgruppe"));
    trcb_Matgruppe->setToolTip(QStringLiteral("Materialgruppe"));
    // The counter inserts the widgets from position 0 on, so they stand in the order of this list
    // and ahead of whatever the filter bar already holds. The two date labels must stay next to
    // their fields.
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{tLiefNr, tTeileNr, cbArt, cbTeileArt, cbStatus,
                                                      new QLabel(QStringLiteral("Termin von"), this), dtTerminVon,
                                                      new QLabel(QStringLiteral("bis"), this), dtTerminBis, edAuftragNr,
                                                      edAufpos, edBestellNr, edKommission, trcb_Warengruppe,
                                                      trcb_Matgruppe, cbGesperrteAusblenden})
        Filterleiste()->insertWidget(i++, w);

    BtUebernehmen = fensterbau::knopf(this, QStringLiteral("BtUebernehmen"), QStringLiteral("Übernehmen"));
    btn_Summen = fensterbau::knopf(this, QStringLiteral("btn_Summen"), QStringLiteral("Summen"));
    btFilterLoeschen = fensterbau::knopf(this, QStringLiteral("btFilterLoeschen"),
            QStringLiteral("Felder zurücksetzen"));
    btn_Ausgabe = fensterbau::knopf(this, QStringLiteral("btn_Ausgabe"), QStringLiteral("Ausgabe"));
    lbl_Summen = new QLabel(this);
    lbl_Summen->setObjectName(QStringLiteral("lbl_Summen"));
    Knopfleiste()->insertWidget(0, BtUebernehmen);
    Knopfleiste()->insertWidget(1, btn_Summen);
    Knopfleiste()->insertWidget(2, btFilterLoeschen);
    Knopfleiste()->insertWidget(3, btn_Ausgabe);
    Knopfleiste()->insertWidget(4, lbl_Summen);
    connect(BtUebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtUebernehmenClick(); }); });
    connect(btn_Summen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_SummenClick(); }); });
    connect(btFilterLoeschen, &QPushButton::clicked, this, [this] { btFilterLoeschenClick(); });
    connect(btn_Ausgabe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_AusgabeClick(); }); });
    // Gives the filters their starting state. It has to run before the stored kind is applied,
    // since it sets cbArt back to the first entry.
    btFilterLoeschenClick();
    // the kind the list starts with comes from the settings (default all)
    QString art = QStringLiteral("AAB");
    // Without _dataGlobal the default "AAB" stays. The same value is the fallback when the result
    // holds none, so a failed read is reported but does not keep the window from opening.
    if (_dataGlobal) {
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select first 1 WERT from SYSTEMPARAMETER where PARAM_NAME = :N"), art,
            {{QStringLiteral("N"), QStringLiteral("Einkauf_Bestelluebersicht_Art")}});
        _Ergebnis_Zeigen(gelesen);
        art = gelesen.wertOder(art).toString();
    }
    // The stored code is trimmed and put in upper case before the search: "rb " finds "RB", entry
    // 5. An unknown code gives -1, and the entry set by the reset stays selected.
    const int idx = cbArt->findData(art.trimmed().toUpper());
    if (idx >= 0)
        cbArt->setCurrentIndex(idx);
    // Starts without a caller: the take-over button is disabled and hidden, multiple selection is
    // off, and a row opens its document. A caller that wants to pick rows sets its name
    // afterwards.
    _Set_Aufrufer(QString());
}

QString TFOffBest::Teilenummer() const
{
    return tTeileNr->text();
}

// Fills the filter field without reloading the list here. The text may hold several numbers
// separated by commas, since Bedingungen splits it.
void TFOffBest::_Set_Teilenummer(const QString& TeileNr)
{
    tTeileNr->setText(TeileNr);
}

// Returns 0 for an empty field as well as for text that is not an integer, so 0 means "no supplier
// filter".
int TFOffBest::Lieferantennummer() const
{
    int n = 0;
    return offZahl(tLiefNr, n) ? n : 0;
}

// A number of 0 or below empties the field instead of showing it. That matters because a 0 in the
// field would be a valid integer and would filter for supplier 0, which the fixed condition rules
// out.
void TFOffBest::_Set_Lieferant(int LiefNr)
{
    tLiefNr->setText(LiefNr > 0 ? QString::number(LiefNr) : QString());
}

// Switches between browsing and picking. Two names, compared without regard to case, turn picking
// on: "bestrech" with several rows, "anforderung_erfassen" with one. Any other name, the empty one
// included, leaves the take-over button disabled and hidden, and Satz_Aendern then opens
// documents.
void TFOffBest::_Set_Aufrufer(const QString& Aufrufer)
{
    m_aufrufer = Aufrufer.trimmed();
    const QString a = m_aufrufer.toLower();
    const bool rechnung = a == QLatin1String("bestrech");
    BtUebernehmen->setEnabled(rechnung || a == QLatin1String("anforderung_erfassen"));
    BtUebernehmen->setVisible(BtUebernehmen->isEnabled());
    grd_Liste->MultiSelect = rechnung;
    // the requisition capture shows the pick modally
    if (a == QLatin1String("anforderung_erfassen"))
        setFormStyle(mv::vcl::FormStyle::Normal);
    // For an invoice the filters are preset to orders not yet invoiced. These are only starting
    // values; the user can still change both boxes.
    if (rechnung) {
        cbArt->setCurrentIndex(cbArt->findData(QStringLiteral("AB")));
        cbStatus->setCurrentIndex(cbStatus->findData(QStringLiteral("21")));
    }
}

// The reset is not an empty filter: status goes to "Offen" and blocked or cancelled positions stay
// hidden. The kind goes to the first entry, not to the one from the settings. It changes the
// widgets only and does not itself load the list again.
void TFOffBest::btFilterLoeschenClick()
{
    for (QLineEdit* e : {tLiefNr, tTeileNr, edAuftragNr, edAufpos, edBestellNr, edKommission})
        e->clear();
    for (QDateEdit* d : {dtTerminVon, dtTerminBis})
        fensterbau::datumLeeren(d);
    cbArt->setCurrentIndex(0);
    cbStatus->setCurrentIndex(cbStatus->findData(QStringLiteral("10")));
    cbTeileArt->setCurrentIndex(0);
    cbGesperrteAusblenden->setChecked(true);
    trcb_Warengruppe->Leeren();
    trcb_Matgruppe->Leeren();
}

// Returns the chosen group with its subgroups, or an empty list when no group is chosen.
// Bedingungen takes an empty list as "no condition". The lookup runs with each call, so a failure
// is reported each time.
QList<int> TFOffBest::Warengruppen_Liste() const
{
    const int gruppe = trcb_Warengruppe->Gruppennummer();
    if (gruppe <= 0)
        return {};
    QList<int> gruppen{gruppe};
    // the group alone when its subgroups cannot be read (the user is told)
    if (_dataArtikel) {
        const TErgebnis<QList<int>> r = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(gruppe, true);
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
        gruppen = r.wertOder(gruppen);
    }
    // Numbers of 0 or below are dropped before they can become bound values: {12, 0, 15} leaves
    // {12, 15}.
    gruppen.removeIf([](int nr) { return nr <= 0; });
    return gruppen;
}

// Each filter in use adds one condition, and an unused one adds nothing. What the user types
// reaches the query only through Werte; the SQL text itself is made of fixed parts and numbered
// placeholders. A name used in a condition must be inserted into Werte under the same spelling,
// without the colon.
void TFOffBest::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The kinds overlap on purpose of the choice: "AB" covers all orders, "BA" leaves out those
    // with MKKZ 'J' but keeps call-offs, and "NB" leaves out both. The coalesce calls make a
    // missing flag count as 'N'; without them a null would drop the order from the list.
    const QString art = cbArt->currentData().toString();
    if (art == QLatin1String("AA"))
        Sql << QStringLiteral("K.BELEGART = 'A'");
    else if (art == QLatin1String("AB"))
        Sql << QStringLiteral("K.BELEGART = 'B'");
    else if (art == QLatin1String("NB"))
        Sql << QStringLiteral("K.BELEGART = 'B' and coalesce(K.MKKZ, 'N') <> 'J' and coalesce(K.MKABRUF, 'N') <> 'J'");
    else if (art == QLatin1String("BA"))
        Sql << QStringLiteral("K.BELEGART = 'B' and coalesce(K.MKKZ, 'N') = 'N'");
    else if (art == QLatin1String("RB"))
        Sql << QStringLiteral("K.BELEGART = 'B' and K.MKKZ = 'J'");
    else if (art == QLatin1String("ARB"))
        Sql << QStringLiteral("K.BELEGART = 'B' and coalesce(K.MKKZ, 'N') = 'N' and K.MKABRUF = 'J'");
    else if (art == QLatin1String("ANF"))
        Sql << QStringLiteral("K.BELEGART = 'F'");
    const QString teileArt = cbTeileArt->currentData().toString();
    if (!teileArt.isEmpty()) {
        Sql << QStringLiteral("P.KENNZEICHEN = :TEILEART");
        Werte.insert(QStringLiteral("TEILEART"), teileArt);
    }
    // A null in BERECHNET counts as not invoiced. LIEFERKZ has no such default, so a position with
    // null there appears under neither "Offen" nor "Erledigt".
    switch (cbStatus->currentData().toInt()) {
    case 10:
        Sql << QStringLiteral("P.LIEFERKZ = 'N'");
        break;
    case 11:
        Sql << QStringLiteral("P.LIEFERKZ = 'J'");
        break;
    case 20:
        Sql << QStringLiteral("P.BERECHNET = 'J'");
        break;
    case 21:
        Sql << QStringLiteral("coalesce(P.BERECHNET, 'N') = 'N'");
        break;
    default:
        break;
    }
    // Shared by the number filters below. Each of them reads it only after its own offZahl has
    // succeeded, so no value is carried over from the filter before. Text that is not an integer
    // sets no condition.
    int n = 0;
    if (offZahl(tLiefNr, n)) {
        Sql << QStringLiteral("K.LIEFNR = :LIEFNR");
        Werte.insert(QStringLiteral("LIEFNR"), n);
    }
    // one part number: equality; several: one bound value each
    QStringList teile;
    for (const QString& t : tTeileNr->text().split(QLatin1Char(',')))
        if (!t.trimmed().isEmpty())
            teile << t.trimmed();
    // Empty parts have been skipped, so stray commas do no harm: "4711, 4712," binds TEIL0 = 4711
    // and TEIL1 = 4712 and gives "P.TEILENR in (:TEIL0, :TEIL1)". With no part left the condition
    // is omitted, as an empty "in ()" would be invalid SQL.
    if (!teile.isEmpty()) {
        QStringList namen;
        for (int i = 0; i < teile.size(); ++i) {
            const QString name = QStringLiteral("TEIL%1").arg(i);
            namen << QLatin1Char(':') + name;
            Werte.insert(name, teile.at(i));
        }
        Sql << QStringLiteral("P.TEILENR in (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    const QDate von = fensterbau::datum(dtTerminVon);
    if (von.isValid()) {
        Sql << QStringLiteral("P.TERMIN >= :TERMINVON");
        Werte.insert(QStringLiteral("TERMINVON"), QDateTime(von, QTime(0, 0)));
    }
    // The upper bound is the last second of the day, so a position whose TERMIN carries a time on
    // that day is still included. Either bound may be missing, which leaves the range open on that
    // side.
    const QDate bis = fensterbau::datum(dtTerminBis);
    if (bis.isValid()) {
        Sql << QStringLiteral("P.TERMIN <= :TERMINBIS");
        Werte.insert(QStringLiteral("TERMINBIS"), QDateTime(bis, QTime(23, 59, 59)));
    }
    if (!edKommission->text().trimmed().isEmpty()) {
        Sql << QStringLiteral("K.KOMMISSION = :KOMMISSION");
        Werte.insert(QStringLiteral("KOMMISSION"), edKommission->text().trimmed());
    }
    // article group: the group and its subgroups, one bound value each
    const QList<int> warengruppen = Warengruppen_Liste();
    // exists tests for a matching article without adding rows, so a position is not listed twice
    // as it could be with a join. Positions whose part number is not in ARTIKEL drop out once a
    // group is chosen.
    if (!warengruppen.isEmpty()) {
        QStringList namen;
        for (int i = 0; i < warengruppen.size(); ++i) {
            const QString name = QStringLiteral("WG%1").arg(i);
            namen << QLatin1Char(':') + name;
            Werte.insert(name, warengruppen.at(i));
        }
        Sql << QStringLiteral("exists (select 1 from ARTIKEL a where a.ARTIKELNR = P.TEILENR and a.GRUPPENNR in (")
                   + namen.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    // material group: a group with subgroups stands for its children and
    // their children, a group without any for itself
    const int matgruppe = trcb_Matgruppe->Gruppennummer();
    // Example: group 5 has child 7, which has child 9. Choosing 5 finds materials in 7 and 9 but
    // not those filed directly under 5; choosing 9 finds its own. The search goes two levels down
    // and no further. Each placeholder occurs once in the text, and the four carry the same
    // number.
    if (matgruppe > 0) {
        Sql << QStringLiteral(
            "exists (select 1 from MATSTAMM ms where ms.MATERIALNR_STR = P.TEILENR and ("
            "ms.GRUPPE in (select g1.NUMMER from MATGRUPP g1 where g1.OBERNUMMER = :MG1) "
            "or ms.GRUPPE in (select g2.NUMMER from MATGRUPP g2 join MATGRUPP g3 on (g3.NUMMER = g2.OBERNUMMER) "
            "where g3.OBERNUMMER = :MG2) "
            "or (ms.GRUPPE = :MG3 and not exists (select 1 from MATGRUPP g4 where g4.OBERNUMMER = :MG4))))");
        for (const char* n : {"MG1", "MG2", "MG3", "MG4"})
            Werte.insert(QLatin1String(n), matgruppe);
    }
    // Without the coalesce a null TYP would make "not in" unknown, and positions without a state
    // would vanish along with the blocked and cancelled ones.
    if (cbGesperrteAusblenden->isChecked())
        Sql << QStringLiteral("coalesce(P.TYP, '') not in ('Storno', 'Sperre')");
    if (offZahl(edAuftragNr, n)) {
        Sql << QStringLiteral("P.AUFTRAGNR = :AUFTRAGNR");
        Werte.insert(QStringLiteral("AUFTRAGNR"), n);
    }
    if (offZahl(edAufpos, n)) {
        Sql << QStringLiteral("P.AUFPOS = :AUFPOS");
        Werte.insert(QStringLiteral("AUFPOS"), n);
    }
    if (offZahl(edBestellNr, n)) {
        Sql << QStringLiteral("P.BESTNR = :BESTNR");
        Werte.insert(QStringLiteral("BESTNR"), n);
    }
}

// In picking mode changing a row means taking it over, so the same gesture serves both modes.
// Otherwise the whole document opens by the BESTNR of the current row; the position key passed in
// is not needed for that.
void TFOffBest::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel)
    if (BtUebernehmen->isEnabled()) {
        BtUebernehmenClick();
        return;
    }
    const QString bestNr = grd_Liste->GetAsString(QStringLiteral("BESTNR")).trimmed();
    if (bestNr.isEmpty())
        return;
    _Satzfenster_Oeffnen(QStringLiteral("TFBestell"), bestNr);
}

// Acts on the current row, not on the column as a whole. Titles of other columns do nothing here,
// and a missing or non-positive document or order number opens no window.
void TFOffBest::Titel_Geklickt(const QString& Spalte)
{
    if (!qry_Liste->active() || grd_Liste->Count() == 0)
        return;
    const auto wert = [this](const char* feld) { return grd_Liste->GetAsString(QLatin1String(feld)).trimmed(); };
    if (Spalte == QLatin1String("BESTNR") && wert("BESTNR").toInt() > 0) {
        _Satzfenster_Oeffnen(QStringLiteral("TFBestell"), wert("BESTNR"));
    } else if (Spalte == QLatin1String("AUFTRAGNR") && wert("AUFTRAGNR").toInt() > 0) {
        _Satzfenster_Oeffnen(QStringLiteral("TFAuftrag"), wert("AUFTRAGNR"));
    } else if (Spalte == QLatin1String("TEILENR") && !wert("TEILENR").isEmpty()) {
        // the kind of part is no column of the grid: read by the row's key
        QString art;
        // If the kind cannot be read it stays empty, and neither window below opens. 'M' leads to
        // the material record, 'A' and 'K' to the article record, each by the part number.
        if (_dataGlobal) {
            const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
                QStringLiteral("select KENNZEICHEN from BESTPOS where NUMMER = :N"), QString(),
                {{QStringLiteral("N"), wert("NUMMER").toInt()}});
            _Ergebnis_Zeigen(gelesen);
            art = gelesen.wertOder(QString()).toString().trimmed();
        }
        if (art == QLatin1String("M"))
            _Satzfenster_Oeffnen(QStringLiteral("TFMatstamm"), wert("TEILENR"));
        else if (art == QLatin1String("A") || art == QLatin1String("K"))
            _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), wert("TEILENR"));
    }
}

// Adds up the rows now in the grid, so the totals follow the filters used for the last load. The
// label is written only here; after another load it shows the former totals until the button is
// pressed again.
void TFOffBest::btn_SummenClick()
{
    if (!qry_Liste->active())
        return;
    mv::vcl::WaitCursor sanduhr;
    double gesamt = 0, offen = 0;
    int anzahl = 0;
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        gesamt += QLocale::c().toDouble(grd_Liste->GetAsStringByIndex(i, QStringLiteral("GESAMT")));
        offen += QLocale::c().toDouble(grd_Liste->GetAsStringByIndex(i, QStringLiteral("SUMME")));
        ++anzahl;
    }
    // The label uses German notation whatever the system's locale: 1234.5 is shown as "1.234,50".
    const QLocale de(QLocale::German, QLocale::Germany);
    lbl_Summen->setText(QStringLiteral("Anfrage-/Bestellwert: ") + de.toString(gesamt, 'f', 2)
                        + QStringLiteral("   offener Wert: ") + de.toString(offen, 'f', 2)
                        + QStringLiteral("   Anzahl Positionen: ") + de.toString(anzahl));
}

// The third report is offered only when the list is sorted by part number, either alone or after
// the supplier. The test looks for P.TEILENR in the SQL order text, so renaming the table alias
// there would make the report disappear from the choice.
QStringList TFOffBest::Ausgabe_Berichte(const QString& Reihenfolge)
{
    QStringList berichte{QStringLiteral("BestellUebersicht;1"), QStringLiteral("Wareneingangsliste;1")};
    if (Reihenfolge.contains(QLatin1String("P.TEILENR"), Qt::CaseInsensitive))
        berichte << QStringLiteral("LiefTeilUebersicht;1");
    return berichte;
}

void TFOffBest::btn_AusgabeClick()
{
    if (!qry_Liste->active() || grd_Liste->Count() == 0)
        return;
    // The right to print is checked first; the print service is looked at only if that right is
    // given.
    if (!Recht_Pruefen(Action_Drucken) || !_Listendienst_Da(Listendienste().Drucken))
        return;
    // every listed position, in the order of the list
    QStringList schluessel;
    for (int i = 0; i < grd_Liste->Count(); ++i)
        schluessel << grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
    Listendienste().Drucken(this, Ausgabe_Berichte(Reihenfolge()), schluessel);
}

// Takes over rows in the way the caller needs. The check of the button also covers calls that do
// not come from a click on it, such as the one from Satz_Aendern.
void TFOffBest::BtUebernehmenClick()
{
    if (!BtUebernehmen->isEnabled() || grd_Liste->Count() == 0)
        return;
    Abgebrochen = false;
    const QString a = m_aufrufer.toLower();
    if (a == QLatin1String("anforderung_erfassen")) {
        // The single pick is left in two members for the caller to read after the modal window has
        // closed; mrOk tells it that they are filled.
        Gewaehlte_BestNr = grd_Liste->GetAsString(QStringLiteral("BESTNR")).toInt();
        Gewaehlte_BestPos = grd_Liste->GetAsString(QStringLiteral("BESTPOS")).toInt();
        setModalResult(mv::vcl::mrOk);
        close();
        return;
    }
    if (a == QLatin1String("bestrech")) {
        // The invoice take-over needs both the invoice and the callback. Otherwise the user gets a
        // message and the list stays open with its selection.
        if (!m_rechnung || !m_uebernahme) {
            mv::vcl::messageDlg(QStringLiteral("Es ist keine Eingangsrechnung geöffnet."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
        QList<int> nummern;
        for (const QString& k : Gewaehlte_Schluessel())
            nummern << k.toInt();
        // The window closes only after the callback has returned. If the callback throws, close is
        // not reached and the user keeps the selection.
        m_uebernahme(nummern);
        close();
    }
}

namespace {

// Accepts a real date value as well as text, since the grid passes text. Only the first ten
// characters are parsed, so a time behind the date does not matter; "2024-03-05" and "05.03.2024"
// give the same day. Anything else gives an invalid date.
QDate offBestDatum(const QVariant& Wert)
{
    if (Wert.canConvert<QDateTime>() && Wert.toDateTime().isValid())
        return Wert.toDateTime().date();
    const QString t = Wert.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd.MM.yyyy"));
    return d;
}

} // namespace

// Static and given the day as an argument, so the result can be checked without a grid or the
// system clock. An invalid QColor means "leave the cell as it is". Zeile needs the cell's own
// column, and for BERBELEGART also TYP.
QColor TFOffBest::Zellfarbe(const QString& Spalte, const QVariantMap& Zeile, const QDate& Heute)
{
    if (Spalte == QLatin1String("BERBELEGART")) {
        const QString typ = Zeile.value(QStringLiteral("TYP")).toString().trimmed();
        if (typ == QLatin1String("Storno") || typ == QLatin1String("Sperre"))
            return QColor(255, 128, 128);
        const QString art = Zeile.value(QStringLiteral("BERBELEGART")).toString();
        if (art.startsWith(QLatin1String("Anfrage")))
            return QColor(Qt::cyan);
        if (art.startsWith(QLatin1String("Anforderung")))
            return QColor(128, 128, 192);
        if (art.startsWith(QLatin1String("Rahmenbestellung")))
            return QColor(Qt::yellow);
        if (art.startsWith(QLatin1String("Abrufbestellung")))
            return QColor(255, 255, 225);
        return QColor();
    }
    if (Spalte == QLatin1String("BEILIEFERANT"))
        return Zeile.value(QStringLiteral("BEILIEFERANT")).toDouble() > 0 ? QColor(214, 233, 214) : QColor();
    if (Spalte == QLatin1String("TERMIN") || Spalte == QLatin1String("AB_BESTAETIGT_TERMIN")) {
        const QDate d = offBestDatum(Zeile.value(Spalte));
        if (!d.isValid())
            return QColor();
        // The order of the tests matters: the last one, d <= limit, would also match past days and
        // today. If today is the 3rd and three working days lead to the 8th, the 2nd turns red,
        // the 3rd blue, the 4th to the 8th yellow, and the 9th stays plain.
        if (d < Heute)
            return QColor(255, 74, 74);
        if (d == Heute)
            return QColor(164, 164, 255);
        if (d <= _Arbeitstage_Addieren(3, Heute))
            return QColor(255, 255, 128);
        return QColor();
    }
    if (Spalte == QLatin1String("WPZ_STATUS")) {
        // Only these three exact values have a colour; values between them are not graded. An
        // empty status reads as 0 and stays plain.
        switch (Zeile.value(QStringLiteral("WPZ_STATUS")).toInt()) {
        case 10:
            return QColor(255, 128, 128);
        case 50:
            return QColor(255, 255, 128);
        case 100:
            return QColor(128, 255, 128);
        default:
            return QColor();
        }
    }
    return QColor();
}
