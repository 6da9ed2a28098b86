// The row pickers between order, delivery note and invoice.
#include "invoicing/auswahl/positionsauswahl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formuebergabe.h"
#include "invoicing/daten/satzwerte.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;
using fensterbau::benannt;

namespace {

// a filter field's value: its integer, 0 when it is no number
int filterZahl(const QLineEdit* e)
{
    // toInt leaves ok false for empty text, for letters and for digits beyond the int range, so
    // each of these gives 0: " 4711 " yields 4711, "99999999999" yields 0. Callers test for an
    // empty field themselves, because 0 alone can't tell an empty field from a bad number.
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// --- the frame ------------------------------------------------------------------------------------

TFZeilenAuswahl::TFZeilenAuswahl(QWidget* owner, const QString& Klasse, const QString& Titel, const QString& Text,
                                 const QList<QPair<QString, QString>>& Spalten)
    : TFListenfenster(owner)
{
    Liste_Einrichten(Klasse, Titel, Text);
    // the window keeps the object name it always had
    setObjectName(Klasse);
    zDesignCategoryName = QStringLiteral("STANDARD");
    // grd_Auswahl in the header is a reference to the same pointer as grd_Liste, so the derived
    // classes and this constructor work on one grid under two names.
    grd_Liste->setObjectName(QStringLiteral("grd_Auswahl"));
    // The lambda puts the virtual call off until rows are wanted: Zeilen() is pure in this class,
    // and the derived version can't be reached while this constructor runs. It hands back a list
    // even after an error, so a failure is told through m_fehler and not through an empty
    // optional.
    Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> { return Zeilen(); });
    for (const auto& s : Spalten)
        Spalte(s.first, s.second);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // the tick buttons open the footer row
    btn_AllesAuswaehlen = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    Knopfleiste()->insertWidget(0, btn_AllesAuswaehlen);
    Knopfleiste()->insertWidget(1, btn_AuswahlAufheben);
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Alles(true); }); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Alles(false); }); });
    // a double click takes nothing over: the ticks do
    grd_Liste->OnDblClick = nullptr;
    // a tick may be refused (a question); each one tells the window
    grd_Liste->OnSelectChange = [this](mv::comp::TwowCustomDBGrid&, int satz, bool an, bool& annehmen) {
        // Only setting a tick is asked about; taking one away goes through unasked. annehmen is
        // written only to refuse, otherwise the value the grid passed in stands.
        if (an && !ankreuzenErlaubt(satz))
            annehmen = false;
    };
    // Geladen() makes the same call after a reload, so a state derived from the ticks, such as the
    // enabled "Übernehmen" of TFAufPosRech, follows both clicks and fresh rows.
    grd_Liste->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int, bool) { auswahlGeaendert(); };
}

QList<QVariantMap> TFZeilenAuswahl::Zeilen_Lesen(const QString& Sql, const QVariantMap& Werte, const QString& Routine,
                                                 const QString& Meldung)
{
    // Declared outside the try block so that the rows read before an exception survive it and can
    // still be returned.
    QList<QVariantMap> zeilen;
    // Without the data object the list is simply empty. m_fehler isn't set on this path, so
    // Laden() doesn't turn it into -1.
    if (!_dataGlobal)
        return zeilen;
    mv::vcl::WaitCursor warten;
    try {
        // The order of the three locals matters: they are destroyed in reverse, so the query goes
        // first, then the guard, then the transaction the guard is bound to.
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        // Werte is keyed by the parameter names of the statement without the colon; a statement
        // built in pieces must add its condition and its value together.
        auto q = abfrage(&ta, Sql, Werte);
        q->open();
        // row by row: what was read before an error stays listed
        for (; !q->eof(); q->next())
            zeilen.append(rechnung_intern::satzWerte(*q));
        // The query is closed before the commit, and the commit is reached only once every row has
        // been read. An exception anywhere above skips it and leaves the transaction to the
        // guard's own end.
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        // Laden() reads this flag after the reload and is the only place that clears it. Meldung
        // must bring its own line break at the end, since the error text is appended to it
        // directly.
        m_fehler = true;
        _Fehlermeldung(Routine, Meldung + fehlerText(e), fehlerText(e), &e);
    }
    return zeilen;
}

int TFZeilenAuswahl::Laden()
{
    // The flag has to be cleared before Aktualisieren(), because the reload runs Zeilen() and with
    // it Zeilen_Lesen(), which may set it again.
    m_fehler = false;
    Aktualisieren();
    // -1 doesn't mean an empty grid: if reading breaks off after 120 rows, those 120 are listed
    // and the caller still gets -1. A search that finds nothing returns 0.
    return m_fehler ? -1 : grd_Liste->Count();
}

void TFZeilenAuswahl::Zahlspalten(const QStringList& Felder)
{
    // A field without a column in this grid is passed over, so a wrong name here shows only as a
    // missing number format. The format always gives two decimals and groups thousands.
    for (const QString& f : Felder)
        if (mv::comp::TwowDBGridColumn* c = grd_Liste->Columns().ColumnByName(f))
            c->SetFormatString(QStringLiteral("#,##0.00"));
}

QVariantList TFZeilenAuswahl::AusgewaehlteZeilen() const
{
    // Every ticked row becomes one entry holding the whole row, including columns the statement
    // reads but the grid doesn't show, such as NUMMER in TFAufPosRech.
    QVariantList out;
    for (const TZeile& z : Markierte_Zeilen())
        out << z;
    return out;
}

int TFZeilenAuswahl::Anzahl() const
{
    // The ticks are counted afresh from the grid on each call, so there is no second counter to
    // keep in step with clicks, Alles() and reloads.
    return int(Markierte_Zeilen().size());
}

void TFZeilenAuswahl::Alles(bool An)
{
    // The rows are switched one by one and the view is refreshed once after the loop instead of
    // once per row. An empty list skips the loop and is only refreshed.
    for (int i = 0; i < grd_Liste->Count(); ++i)
        grd_Liste->SetSelectedByIndex(i, An, false);
    grd_Liste->RefreshView(false, true);
}

void TFZeilenAuswahl::Ankreuzen(int Zeile, bool An)
{
    grd_Liste->SetSelectedByIndex(Zeile, An);
}

bool TFZeilenAuswahl::ankreuzenErlaubt(int)
{
    // The grid's record number isn't needed for the default answer. An override gets it to look at
    // the row, as TFLiefsch_RechAdressen does.
    return true;
}

bool TFZeilenAuswahl::Auswahl_Zulassen()
{
    // A window that never called Haken_Verlangen() passes here even with no tick. Otherwise one
    // tick is enough, and with none the answer is false whether or not there is a message to show.
    if (!m_hakenNoetig || Anzahl() > 0)
        return true;
    if (!m_ohneHaken.isEmpty())
        mv::vcl::messageDlg(m_ohneHaken, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return false;
}

void TFZeilenAuswahl::Auswahl_Abbrechen()
{
    // The ticks go before the base ends the window, so a caller that reads AusgewaehlteZeilen() or
    // Anzahl() after a cancel finds nothing. Overrides should call this version to keep that rule.
    Alles(false);
    TFListenfenster::Auswahl_Abbrechen();
}

// --- TFAufPosRech ---------------------------------------------------------------------------------

TFAufPosRech::TFAufPosRech(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("TFAufPosRech"), QStringLiteral("Auftragspositionen für Rechnung"),
                      QStringLiteral("Hier sehen Sie alle nicht berechneten Auftragspositionen. Verwenden Sie die "
                                     "Filtereinstellungen, um die Liste der Auftragspositionen einzuschränken. Beim "
                                     "Aufruf dieses Fensters aus der Rechnung heraus wird bereits auf den in der "
                                     "Rechnung hinterlegten Kunden gefiltert."),
                      {{QStringLiteral("SUCHNAME"), QStringLiteral("Kunde")},
                       {QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer")},
                       {QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position")},
                       {QStringLiteral("LIEFMENGE"), QStringLiteral("Liefer-~menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("RECHKZ"), QStringLiteral("Berechnet")},
                       {QStringLiteral("TYP"), QStringLiteral("Status")}})
{
    // several positions are ticked; "Übernehmen" waits for the first tick
    Auswahl_Einrichten(true, QString(), QString(), "btn_Uebernehmen", "btn_Abbrechen");
    // The empty text makes the refusal silent. No message is needed because auswahlGeaendert()
    // keeps "Übernehmen" disabled as long as nothing is ticked.
    Haken_Verlangen(QString());
    Zahlspalten({QStringLiteral("LIEFMENGE")});
    // One validator serves both fields and belongs to the window. It limits typing to digits but
    // not their number, and Qt doesn't apply it to setText(), so _Filter_Setzen() can put in other
    // text; filterZahl() catches both cases.
    const auto ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edt_AuftragNr = benannt(new QLineEdit(this), "edt_AuftragNr");
    edt_AuftragNr->setValidator(ziffern);
    edt_KundenNr = benannt(new QLineEdit(this), "edt_KundenNr");
    edt_KundenNr->setValidator(ziffern);
    rb_BerechnetJa = benannt(new QRadioButton(QStringLiteral("Ja"), this), "rb_BerechnetJa");
    rb_BerechnetNein = benannt(new QRadioButton(QStringLiteral("Nein"), this), "rb_BerechnetNein");
    // The first search lists positions not yet charged. Zeilen() looks at rb_BerechnetJa alone, so
    // whenever "Ja" isn't checked the search is for "N".
    rb_BerechnetNein->setChecked(true);
    Filterfeld(QStringLiteral("Auftragsnummer"), edt_AuftragNr);
    Filterfeld(QStringLiteral("Kundennummer"), edt_KundenNr);
    Filterfeld(QStringLiteral("Aufträge berechnet"), rb_BerechnetJa);
    // The empty title lets "Nein" stand as the second choice under the label of the field before
    // it.
    Filterfeld(QString(), rb_BerechnetNein);
    btn_Uebernehmen->setDefault(true);
}

void TFAufPosRech::_Filter_Setzen(const QString& AuftragNr, const QString& KundenNr)
{
    // This only fills the fields and starts no search. Call it before the window is shown, or
    // follow it with _Suche_Starten(), or the list keeps the rows of the earlier filters.
    edt_AuftragNr->setText(AuftragNr.trimmed());
    edt_KundenNr->setText(KundenNr.trimmed());
}

void TFAufPosRech::doShow()
{
    // The base comes first so that the list is filled before the cursor is placed. With 12 rows
    // the cursor goes to index 11, the end of the sort by order number; the check keeps an empty
    // list from asking for index -1.
    TFZeilenAuswahl::doShow();
    if (grd_Auswahl->Count() > 0)
        grd_Auswahl->SetIndex(grd_Auswahl->Count() - 1);
}

int TFAufPosRech::_Suche_Starten()
{
    return Laden();
}

QList<QVariantMap> TFAufPosRech::Zeilen()
{
    // the filters are bound values, never text of the statement
    QString sql = QStringLiteral(
        "Select\r  KU.SUCHNAME, KU.KUNDENNR, AK.AUFTRAGNR, AK.BESTELLNR, \r  AP.NUMMER, AP.AUFPOS, AP.LIEFMENGE, "
        "AP.ARTIKELNR, \r  AP.ARTIKELBEZ, AP.RECHKZ, AP.BMENGE, AP.BESTPOS, AP.MEHNR, \r  AP.EINZELPREIS, "
        "AP.PREISMENGE, AP.RABATT, AP.PREISART, \r  AP.SKONTOFAEHIG, AP.PREISSATZNR, AP.WERTART, AP.SUMME, AP.TYP "
        "\rFrom AUFPOS AP \rLeft Outer Join AUFSTAMM AK On (AK.AUFTRAGNR = AP.AUFTRAGNR) \rLeft Outer Join KUNDEN KU "
        "On (KU.KUNDENNR = AK.KUNDENUM) \rWhere 1 = 1 \r  And AP.RECHKZ = :RECHKZ ");
    // The comparison is for equality, so a position whose RECHKZ is neither "J" nor "N", NULL
    // included, appears under neither setting.
    QVariantMap werte{{QStringLiteral("RECHKZ"), rb_BerechnetJa->isChecked() ? QStringLiteral("J") : QStringLiteral("N")}};
    // An empty field adds no condition. A filled one always does, so text that is no number
    // searches for 0 and doesn't widen the list to all customers. The condition also drops
    // positions without a customer row, which the outer joins would otherwise keep.
    if (!edt_KundenNr->text().trimmed().isEmpty()) {
        sql += QStringLiteral("\r  And KU.KUNDENNR = :KUNDENNR ");
        // The trip through int and back strips leading zeros: "00123" is bound as "123". The
        // customer number is bound as text, the order number below as an integer.
        werte.insert(QStringLiteral("KUNDENNR"), QString::number(filterZahl(edt_KundenNr)));
    }
    if (!edt_AuftragNr->text().trimmed().isEmpty()) {
        sql += QStringLiteral("\r  And AK.AUFTRAGNR = :AUFTRAGNR ");
        werte.insert(QStringLiteral("AUFTRAGNR"), filterZahl(edt_AuftragNr));
    }
    // The sort goes on last because the optional conditions have to stand before it. NUMMER
    // settles the order of rows that share order and position number.
    sql += QStringLiteral("\rOrder By AK.AUFTRAGNR, AP.AUFPOS, AP.NUMMER");
    return Zeilen_Lesen(sql, werte, QStringLiteral("TFAufPosRech._Suche_Starten()"),
                        QStringLiteral("Fehler beim Ermitteln der Auftragspositionen.\r\n"));
}

void TFAufPosRech::Geladen()
{
    // locked positions in red
    auto& link = grd_Auswahl->DataLink();
    // The comparison is exact, including upper and lower case. The colour is only a mark: this
    // class doesn't override ankreuzenErlaubt(), so it refuses no tick on a red row.
    for (int i = 0; i < link.RecordCount(); ++i)
        if (link.GetAsStringByRecNo(i, QStringLiteral("TYP")) == QLatin1String("Sperre"))
            link.SetRowColorsByRecNo(i, mv::comp::clWindow, mv::comp::clRed, 0);
    // The base calls auswahlGeaendert(), which sets "Übernehmen" to match the ticks present after
    // the reload.
    TFZeilenAuswahl::Geladen();
    grd_Auswahl->setFocus();
}

void TFAufPosRech::auswahlGeaendert()
{
    Aktion_Freigeben(Action_Uebernehmen, Anzahl() > 0);
}

// --- TFPreisArtikelAuftrag ------------------------------------------------------------------------

TFPreisArtikelAuftrag::TFPreisArtikelAuftrag(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("TFPreisArtikelAuftrag"),
                      QStringLiteral("Übersicht der nicht berechneten Preisartikel eines Auftrags"),
                      QStringLiteral("Folgende Auftragspositionen enthalten Preisartikel, welche noch nicht berechnet "
                                     "sind. Bitte wählen Sie den oder die entsprechenden Preisartikel zur Berechnung "
                                     "aus."),
                      {{QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer")},
                       {QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position")},
                       {QStringLiteral("BMENGE"), QStringLiteral("Menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("EINZELPREIS"), QStringLiteral("Einzelpreis")},
                       {QStringLiteral("SUMME"), QStringLiteral("Gesamt")}})
{
    // "Schließen" cancels; "Übernehmen" without a tick takes nothing
    Auswahl_Einrichten(true, QString(), QString(), "btn_Uebernehmen", "btn_Schliessen");
    Zahlspalten({QStringLiteral("BMENGE"), QStringLiteral("EINZELPREIS"), QStringLiteral("SUMME")});
}

int TFPreisArtikelAuftrag::_Set_RechNr(int RechNr)
{
    // The number must be stored before Laden(), since Zeilen() binds m_rechNr during the reload.
    m_rechNr = RechNr;
    return Laden();
}

// The subselect gathers the order numbers found on the invoice and leaves out positions without an
// order (0 or NULL). The outer query then lists the uncharged "P" positions of those orders, on
// whichever invoice line the order stood. An invoice with lines for orders 71, 71 and 0 thus
// yields the open price articles of order 71.
QList<QVariantMap> TFPreisArtikelAuftrag::Zeilen()
{
    // the orders come from the invoice's own positions (bound number)
    return Zeilen_Lesen(
        QStringLiteral("select ap.NUMMER, ap.AUFTRAGNR, ap.AUFPOS, ap.BMENGE, ap.ARTIKELNR, ap.ARTIKELBEZ, "
                       "ap.ARTIKELBEZ_FREMDSPRACHE, ap.MEHNR, ap.PREISMENGE, ap.RABATT, ap.PREISART, ap.SKONTOFAEHIG, "
                       "ap.EINZELPREIS, ap.SUMME from AUFPOS ap\r\nwhere (ap.AUFTRAGNR in (select distinct rp.AUFTRAGNR "
                       "from RECHPOS rp where rp.RECHNR = :NR and rp.AUFTRAGNR > 0))\r\nand (ap.PREISART = 'P') and "
                       "(ap.RECHKZ = 'N')\r\norder by ap.AUFTRAGNR, ap.AUFPOS, ap.NUMMER"),
        {{QStringLiteral("NR"), m_rechNr}}, QStringLiteral("TFPreisArtikelAuftrag.FQuorForm_MVShow()"),
        QStringLiteral("Fehler beim Ausführen der Abfrage\r\n(Ermitteln der Preisartikel zu Auftragsposition).\r\n"));
}

bool TFPreisArtikelAuftrag::Auswahl_Zulassen()
{
    // This replaces the base's check, so Haken_Verlangen() would have no effect in this window.
    if (Anzahl() > 0)
        return true;
    // The virtual call clears the ticks, ends the window and sets Abgebrochen. The false that
    // follows keeps the take-over from going on after the cancel.
    Auswahl_Abbrechen();
    return false;
}

void TFPreisArtikelAuftrag::Auswahl_Abbrechen()
{
    TFZeilenAuswahl::Auswahl_Abbrechen();
    // Auswahl_Uebergeben() sets the flag back to false when rows are handed over, so it tells how
    // the latest run ended even if the window is used again.
    Abgebrochen = true;
}

// --- TFRechpos ------------------------------------------------------------------------------------

TFRechpos::TFRechpos(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("TFRechpos"), QStringLiteral("Auswahl der Rechnungspositionen"),
                      QStringLiteral("Wählen Sie hier die Rechnungspositionen aus, die Sie übernehmen möchten. Zur "
                                     "Auswahl mehrerer Positionen in der Tabelle halten Sie die STRG-Taste gedrückt und "
                                     "markieren Sie die gewünschte Position mit der Maus. Positionen stornierter "
                                     "Rechnungen werden nicht zur Auswahl angeboten."),
                      {{QStringLiteral("RECHPOS"), QStringLiteral("Position")},
                       {QStringLiteral("RMENGE"), QStringLiteral("Menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("EPREIS"), QStringLiteral("Einzel-~preis")},
                       {QStringLiteral("GPREIS"), QStringLiteral("Gesamt")}})
{
    // The same text goes to the selection set-up and to the tick check, so the user reads one
    // wording whichever of them speaks.
    const QString keine = QStringLiteral("Bitte wählen Sie eine Rechnungsposition zur Übernahme aus.");
    Auswahl_Einrichten(true, QString(), keine, "btn_Uebernehmen", "btn_Abbrechen");
    Haken_Verlangen(keine);
    Zahlspalten({QStringLiteral("RMENGE"), QStringLiteral("EPREIS"), QStringLiteral("GPREIS")});
    btn_AllesAuswaehlen->setToolTip(QStringLiteral("Alle Positionen auswählen"));
    btn_AuswahlAufheben->setToolTip(QStringLiteral("Positionauswahl aufheben"));
}

int TFRechpos::_Set_RechNr(int RechNr)
{
    m_rechNr = RechNr;
    // A negative number means no limit to one invoice: the title isn't touched here and Zeilen()
    // leaves its condition out. 0 counts as a real number and is searched for.
    if (RechNr >= 0) {
        const QString titel = QStringLiteral("Auswahl der Rechnungspositionen zur Rechnung ") + QString::number(RechNr);
        ip_Kopf->SetTitle(titel);
        setCaption(titel);
    }
    return Laden();
}

QList<QVariantMap> TFRechpos::Zeilen()
{
    // The test on STORNO also drops positions without an invoice header and those whose STORNO is
    // NULL, because a comparison with NULL is never true; the outer join doesn't keep them. rp.*
    // is read so that the ticked rows carry all columns of the position, not just the six shown.
    QString sql = QStringLiteral("select\r\n  rp.*\r\nfrom RECHPOS rp\r\n  left outer join RECHKOPF rk on (rp.RECHNR = "
                                 "rk.RECHNR)\r\nwhere\r\n  (rk.STORNO <> 'J')");
    QVariantMap werte;
    if (m_rechNr >= 0) {
        sql += QStringLiteral("\r\n  and (rp.RECHNR = :iRechNr) ");
        werte.insert(QStringLiteral("iRechNr"), m_rechNr);
    }
    // Sorted by position number alone: without an invoice number, rows of different invoices stand
    // mixed, all first positions before all second ones.
    sql += QStringLiteral("\r\norder by \r\n  rp.RECHPOS ");
    return Zeilen_Lesen(sql, werte, QStringLiteral("TFRechpos._AbfrageStarten()"),
                        QStringLiteral("Fehler beim Ausführen der Abfrage (Rechnungspositionen ermitteln).\r\n"));
}

// --- TFLiefsch_RechAdressen -----------------------------------------------------------------------

TFLiefsch_RechAdressen::TFLiefsch_RechAdressen(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("TFLiefsch_RechAdressen"), QStringLiteral("Rechnungsadressen zu Lieferschein"),
                      QStringLiteral("Dieser Lieferschein enthält Aufträge mit unterschiedlichen Rechnungsadressen. "
                                     "Bitte wählen Sie hier die Positionen, die in eine gemeinsame Rechnung übernommen "
                                     "werden sollen."),
                      {{QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Liefer-~schein-~position")},
                       {QStringLiteral("LMENGE"), QStringLiteral("Liefer-~menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung")},
                       {QStringLiteral("RNAME"), QStringLiteral("Name")},
                       {QStringLiteral("RBEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                       {QStringLiteral("RSTRASSE"), QStringLiteral("Strasse")},
                       {QStringLiteral("RPLZ_ORT"), QStringLiteral("PLZ / Ort")},
                       {QStringLiteral("BERECHNET"), QStringLiteral("Berechnet")}})
{
    const QString keine = QStringLiteral("Sie haben keine Lieferscheinposition(en) ausgewählt.");
    Auswahl_Einrichten(true, QString(), keine, "btn_Uebernehmen", "btn_Abbrechen");
    Haken_Verlangen(keine);
    Zahlspalten({QStringLiteral("LMENGE")});
    btn_Uebernehmen->setToolTip(QStringLiteral("ausgewählte Positionen in eine neue Rechnung übernehmen."));
}

int TFLiefsch_RechAdressen::_Set_LieferscheinNr(int LieferscheinNr)
{
    // Stored ahead of Laden() because Zeilen() binds it. Unlike TFRechpos there is no value for
    // "all"; whatever number comes in is put in the title and searched for.
    m_lieferschein = LieferscheinNr;
    const QString titel = QStringLiteral("Rechnungsadressen zu Lieferschein ") + QString::number(LieferscheinNr);
    ip_Kopf->SetTitle(titel);
    setCaption(titel);
    return Laden();
}

QList<QVariantMap> TFLiefsch_RechAdressen::Zeilen()
{
    // The procedure is called with the order number of each delivery position and returns its
    // invoice address. The outer join on (1 = 1) keeps a position when the procedure returns no
    // row, with empty address columns; several rows returned would list the position several
    // times.
    return Zeilen_Lesen(QStringLiteral("select L.NUMMER, L.LIEFERSCHEINPOS, L.LMENGE, L.ARTIKELNR, L.ARTIKELBEZ, "
                                       "L.BERECHNET, R.RNAME, R.RBEZEICHNUNG, R.RSTRASSE, R.RPLZ_ORT from LIEFPOS L left "
                                       "outer join AUFTRAG_GET_RECHADRESS(L.AUFTRAGNR) R on (1 = 1) where "
                                       "L.LIEFERSCHEINNR = :iLiefNr order by L.LIEFERSCHEINPOS"),
                        {{QStringLiteral("iLiefNr"), m_lieferschein}},
                        QStringLiteral("TFLiefsch_RechAdressen.FQuorForm_MVShow()"),
                        QStringLiteral("Fehler beim Ermitteln der Rechnungsadressen zum Lieferschein.\r\n"));
}

bool TFLiefsch_RechAdressen::ankreuzenErlaubt(int Satz)
{
    // Satz is the grid's record number as OnSelectChange passes it, so the value is read by record
    // and not by list index. Only an exact "J" leads to the question; an empty value is ticked
    // without one.
    if (grd_Auswahl->DataLink().GetAsStringByRecNo(Satz, QStringLiteral("BERECHNET")) != QLatin1String("J"))
        return true;
    // Only OK accepts the tick; any other result of the dialog refuses it and the row stays as it
    // was.
    return mv::vcl::messageDlg(QStringLiteral("Achtung: Sie wählen eine bereits berechnete Position!"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbOKCancel)
           == mv::vcl::mrOk;
}

// --- TFLiefRechnungen -----------------------------------------------------------------------------

TFLiefRechnungen::TFLiefRechnungen(QWidget* owner)
    : TFZeilenAuswahl(owner, QStringLiteral("TFLiefRechnungen"), QStringLiteral("Rechnungen/Gutschriften zum Lieferschein"),
                      QStringLiteral("Hier sehen Sie alle Rechnungen, die zu diesem Lieferschein erstellt wurden."),
                      {{QStringLiteral("RECHGUTKZ"), QStringLiteral("Rechnung/~Gutschrift")},
                       {QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Lieferschein-~position")},
                       {QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer *")},
                       {QStringLiteral("RECHPOS"), QStringLiteral("Rechnungs-~position")},
                       {QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer")},
                       {QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position")},
                       {QStringLiteral("PREISART"), QStringLiteral("Preis-~art")},
                       {QStringLiteral("RMENGE"), QStringLiteral("Berechnete~Menge")},
                       {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")},
                       {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung (F2)")},
                       {QStringLiteral("EPREIS"), QStringLiteral("Einzelpreis")},
                       {QStringLiteral("PREISMENGE"), QStringLiteral("Preis-~menge")},
                       {QStringLiteral("RABATT"), QStringLiteral("Rabatt")},
                       {QStringLiteral("GPREIS"), QStringLiteral("Gesamt")}})
{
    // a list, not a picker: no ticks
    btn_AllesAuswaehlen->hide();
    // The buttons are hidden, not deleted, so the members and the connections made by the base
    // constructor stay valid.
    btn_AuswahlAufheben->hide();
    Zahlspalten({QStringLiteral("RMENGE"), QStringLiteral("EPREIS"), QStringLiteral("PREISMENGE"),
                 QStringLiteral("RABATT"), QStringLiteral("GPREIS")});
    lbl_Summe = benannt(new QLabel(ip_Fuss), "lbl_Summe");
    // Index 0 puts the sum ahead of the two hidden buttons.
    Knopfleiste()->insertWidget(0, lbl_Summe);
    // The column hands over its cell as text. An empty or unreadable cell becomes 0, which
    // rechnungOeffnen() ignores.
    Spalte_Oeffnet(QStringLiteral("RECHNR"), [this](const QString& nr) { rechnungOeffnen(nr.toInt()); });
    // invoices written elsewhere show without a reload
    Beobachten<aenderung::Rechnung>();
}

void TFLiefRechnungen::FormCreate()
{
    // the note of a caller that hands it as the key; the base reads the rows
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    // Without a key m_lieferschein stays 0 and the title is left alone. The number has to be
    // stored before the base's FormCreate(), because Zeilen() binds it when the rows are read.
    if (!schluessel.isEmpty())
        lieferscheinMerken(schluessel.toInt());
    TFZeilenAuswahl::FormCreate();
}

void TFLiefRechnungen::lieferscheinMerken(int LieferscheinNr)
{
    // Stores and titles only, without reading, so FormCreate() can use it ahead of the base's own
    // load; _Lieferschein_Zeigen() adds the reload.
    m_lieferschein = LieferscheinNr;
    ip_Kopf->SetTitle(QStringLiteral("Rechnungen/Gutschriften zu Lieferschein ") + QString::number(m_lieferschein));
}

void TFLiefRechnungen::_Lieferschein_Zeigen(int LieferscheinNr)
{
    lieferscheinMerken(LieferscheinNr);
    Laden();
}

int TFLiefRechnungen::_Rechnungen_Lieferschein_Ermitteln()
{
    return Laden();
}

QList<QVariantMap> TFLiefRechnungen::Zeilen()
{
    // the note number is bound as a number
    const QList<QVariantMap> zeilen = Zeilen_Lesen(
        QStringLiteral("select P.*, K.RECHGUTKZ from RECHPOS P left outer join RECHKOPF K on (P.RECHNR = K.RECHNR) "
                       "where P.LIEFERSCHEINNR = :LS order by P.LIEFERSCHEINPOS, P.RECHNR, P.RECHPOS"),
        {{QStringLiteral("LS"), m_lieferschein}}, QStringLiteral("TFLiefRechnungen._Rechnungen_Lieferschein_Ermitteln()"),
        QStringLiteral("Fehler beim Ermitteln der Rechnungen zum Lieferschein.\r\n"));
    // The sum is built anew with each read and covers exactly the rows listed, even a part of them
    // after an error. A NULL price counts as 0: 100.00, 50.50 and NULL give 150.50. RECHGUTKZ
    // isn't looked at, so a credit note enters with the sign stored in GPREIS.
    m_summe = 0;
    for (const QVariantMap& z : zeilen)
        m_summe += z.value(QStringLiteral("GPREIS")).toDouble();
    return zeilen;
}

void TFLiefRechnungen::Geladen()
{
    // proforma invoices grey, credit notes yellow
    auto& link = grd_Auswahl->DataLink();
    // Any other kind keeps the grid's normal colours.
    for (int i = 0; i < link.RecordCount(); ++i) {
        const QString art = link.GetAsStringByRecNo(i, QStringLiteral("RECHGUTKZ"));
        if (art == QLatin1String("P"))
            link.SetRowColorsByRecNo(i, mv::comp::clSilver, mv::comp::clBlack, 0);
        else if (art == QLatin1String("G"))
            link.SetRowColorsByRecNo(i, mv::comp::clYellow, mv::comp::clBlack, 0);
    }
    // m_summe is ready here because Zeilen() has run before the rows count as loaded. The fixed
    // German locale writes 1234.5 as "1.234,50" whatever the system setting.
    lbl_Summe->setText(QStringLiteral("Gesamt: ") + QLocale(QLocale::German).toString(m_summe, 'f', 2));
    TFZeilenAuswahl::Geladen();
}

void TFLiefRechnungen::_Rechnung_Oeffnen(int Zeile)
{
    // The index counts places in the list, valid from 0 to Count() - 1; -1 for no row is ignored,
    // as is any call on an empty list.
    if (Zeile < 0 || Zeile >= grd_Auswahl->Count())
        return;
    rechnungOeffnen(grd_Auswahl->GetAsIntegerByIndex(Zeile, QStringLiteral("RECHNR")));
}

void TFLiefRechnungen::rechnungOeffnen(int RechNr)
{
    if (RechNr <= 0)
        return;
    const QString klasse = QStringLiteral("TFRechnung");
    // Asked before anything is created, so a refusal leaves no half-made window behind.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // The invoice number travels as text in the second part of the key, with the first part empty.
    // The result may be null, hence the check before show().
    mv::vcl::Form* f =
        Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(QString(), QString::number(RechNr)));
    if (f)
        f->show();
}
