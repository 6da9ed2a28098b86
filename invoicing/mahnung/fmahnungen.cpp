// The dunning window: filters, the list of due invoices with their
// dunning history, letters, overdue list and the booking question.
#include "invoicing/mahnung/fmahnungen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "admin/system/datasystem.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "output/print/druckknopf.h"
#include "partners/daten/datakunde.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;

namespace {

// Always uses German notation, whatever the system locale: 1234.5 becomes "1.234,50".
QString mahnBetrag(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

// An invalid date gives an empty text, so a dunning level without a date leaves its history cell
// blank.
QString mahnDatum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// a date of the list: empty stays empty
QVariant datum(const QDate& d)
{
    // Hands over a real date rather than text, so the column's own date format applies to it.
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Builds the window inside the frame supplied by TFListenfenster and connects the callbacks for
// searching, printing and selection. No search can run yet: suchen() is registered as the row
// source, but it returns nothing until FormCreate() sets m_bereit.
TFMahnungen::TFMahnungen(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFMahnungen"), QStringLiteral("Mahnungen"), QStringLiteral(
        "Hier erhalten Sie eine Übersicht der zur Mahnung fälligen Rechnungen. Geben Sie die gewünschte Fälligkeit und "
        "optional weitere Filtereinstellungen an. Mit der Option \"Alle Rechnungen mahnen\" werden in der Liste alle "
        "Rechnungen zur Mahnung ausgewählt bzw. die Auswahl wieder aufgehoben werden. Stornierte Rechnungen bleiben beim "
        "Ermitteln der zu mahnenden Rechnungen unberücksichtigt."));
    // the window keeps the object name it always had
    setObjectName(QStringLiteral("TFMahnungen"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    // the rows are invoices: a double click opens one, their notices reload
    Schluessel_Setzen(QStringLiteral("RECHKOPF"), QStringLiteral("RECHNR"));
    for (QAction* a : {Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    grd_Liste->setObjectName(QStringLiteral("grd_Mahnungen"));

    // --- filters ---------------------------------------------------------------------------------
    auto* filterfelder = new QWidget(pnl_Filter);
    auto* filter = new QGridLayout(filterfelder);
    filter->setContentsMargins(0, 0, 0, 0);
    tDatum = benannt(new QDateEdit(QDate::currentDate(), filterfelder), "tDatum");
    tDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tDatum->setToolTip(QStringLiteral("Fällige Rechnungen für Mahnungen, bis Fälligkeitsdatum"));
    tKundenNr = benannt(new QLineEdit(filterfelder), "tKundenNr");
    BtKundenNrListe = fensterbau::knopf(filterfelder, QStringLiteral("BtKundenNrListe"), QStringLiteral("F8"),
                                        QStringLiteral("Kunden-Liste"));
    cb_Rechnung_Mahnung = benannt(new QComboBox(filterfelder), "cb_Rechnung_Mahnung");
    // The order of the entries is fixed, because suchen() casts the current index straight to
    // TMahnListe.
    cb_Rechnung_Mahnung->addItems({QStringLiteral("Alle fälligen Rechnungen"), QStringLiteral("Neue Mahnungen"),
                                   QStringLiteral("Nur 3. Mahnungen")});
    cb_Sortierung = benannt(new QComboBox(filterfelder), "cb_Sortierung");
    // The index is cast to TMahnSortierung in suchen() and is also what the setting
    // "Mahnwesen_Sortierung" stores. Inserting or moving an entry would change the meaning of
    // saved settings.
    cb_Sortierung->addItems({QStringLiteral("Kundennummer"), QStringLiteral("Fälligkeit"), QStringLiteral("Kundenname"),
                             QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnungsdatum"),
                             QStringLiteral("Rechnungsbetrag (netto)"), QStringLiteral("Mahnstufe")});
    cb_Sortierung->setCurrentIndex(static_cast<int>(TMahnSortierung::Faelligkeit));
    // Both radio buttons share one parent, so Qt keeps exactly one of them checked. That is why
    // suchen() needs to read only rbn_SortDesc.
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), filterfelder), "rbn_SortAsc");
    rbn_SortAsc->setChecked(true);
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), filterfelder), "rbn_SortDesc");
    filter->addWidget(new QLabel(QStringLiteral("Fälligkeit"), filterfelder), 0, 0);
    filter->addWidget(tDatum, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Kunden-\r\nnummer"), filterfelder), 0, 2);
    filter->addWidget(tKundenNr, 0, 3);
    filter->addWidget(BtKundenNrListe, 0, 4);
    filter->addWidget(new QLabel(QStringLiteral("Rechnung/\r\nMahnung"), filterfelder), 1, 0);
    filter->addWidget(cb_Rechnung_Mahnung, 1, 1);
    filter->addWidget(cb_Sortierung, 1, 3);
    filter->addWidget(rbn_SortAsc, 1, 4);
    filter->addWidget(rbn_SortDesc, 1, 5);
    Filterleiste()->addWidget(filterfelder);
    btn_Aktualisieren->setObjectName(QStringLiteral("AdvGlowButton51"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    Filterleiste()->addWidget(btn_Aktualisieren, 0, Qt::AlignBottom);
    Filterleiste()->addStretch(1);

    // --- the list: the invoices with a tick column "Mahnen" ---------------------------------------
    Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> { return suchen(); });
    // The field names must match the keys of the maps built in suchen(); RECHNR also leads from a
    // grid row back to its entry in m_zeilen.
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer"));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("RECHNR"), QStringLiteral("Rechnungs-~nummer *"));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Rechnungs-~datum"))->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    for (auto [feld, titel] : {std::pair<const char*, const char*>{"GESAMT", "Gesamt-~betrag"},
                               {"ZAHLUNG", "Bezahlte~Summe"}, {"OFFEN", "Offene~Summe"}})
        Spalte(QLatin1String(feld), QString::fromUtf8(titel))->SetFormatString(QStringLiteral("#,##0.00"));
    Spalte(QStringLiteral("ZIELDATUM"), QStringLiteral("Fälligkeit"))->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("VERZUGSTAGE"), QStringLiteral("Verzugs-~tage"));
    Spalte(QStringLiteral("VERZUGSZINSEN"), QStringLiteral("Verzugs-~zinsen"))->SetFormatString(QStringLiteral("#,##0.00"));
    Spalte(QStringLiteral("MAHNSTUFE"), QStringLiteral("Mahn-~stufe"));
    Spalte(QStringLiteral("LETZTESMAHNDATUM"), QStringLiteral("Letztes~Mahndatum"))
        ->SetFormatString(QStringLiteral("dd.mm.yyyy"));
    Spalte(QStringLiteral("WAEHRKZ"), QStringLiteral("Währung"));
    // The ticks are the grid's multiple selection. Ausgewaehlt() turns them into positions in
    // m_zeilen when letters are written or booked.
    grd_Liste->MultiSelect = true;
    grd_Liste->ColumnSelector.SetEnabled(true);
    grd_Liste->ColumnSelector.SetTitle(QStringLiteral("Mahnen"));
    grd_Liste->ColumnSelector.Multiselect = true;
    // Moving to another row refills the dunning history below the list.
    grd_Liste->OnChange = [this](mv::comp::TwowCustomDBGrid&) { statusFuellen(); };
    // The link delivers the number as text. Anything that is not a number becomes 0, which
    // rechnungOeffnen() ignores.
    Spalte_Oeffnet(QStringLiteral("RECHNR"), [this](const QString& nr) { rechnungOeffnen(nr.toInt()); });
    Anzahl_Anzeigen(QStringLiteral("Anzahl %1"));
    lbl_Anzahl->setText(QStringLiteral("Anzahl"));

    // --- below the list: sums and the dunning history of the current row ---------------------------
    auto* unten = new QWidget(this);
    auto* v = new QVBoxLayout(unten);
    v->setContentsMargins(0, 0, 0, 0);
    lbl_Summen = benannt(new QLabel(unten), "lbl_Summen");
    lbl_Mahnstatus = benannt(new QLabel(QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung "), unten), "lbl_Mahnstatus");
    lv_Mahnstatus = benannt(new QTreeWidget(unten), "lv_Mahnstatus");
    lv_Mahnstatus->setRootIsDecorated(false);
    // The first column has no title because it holds the row captions; statusFuellen() writes the
    // three dunning levels into columns 1 to 3.
    lv_Mahnstatus->setHeaderLabels({QString(), QStringLiteral("1. Mahnung"), QStringLiteral("2. Mahnung"),
                                    QStringLiteral("3. Mahnung")});
    lv_Mahnstatus->setMaximumHeight(110);
    v->addWidget(lbl_Summen);
    v->addWidget(lbl_Mahnstatus);
    v->addWidget(lv_Mahnstatus);
    Unterbereich_Setzen(unten);

    // --- the footer: tick all, letters, overdue list ---------------------------------------------
    check_Auswahl_Alle = benannt(new QCheckBox(QStringLiteral("Alle Rechnungen mahnen"), ip_Fuss), "check_Auswahl_Alle");
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(lbl_Anzahl) + 1, check_Auswahl_Alle);
    auto* aktionen = new QHBoxLayout;
    Knopfleiste()->insertLayout(Knopfleiste()->indexOf(btn_Schliessen), aktionen);
    // The button row is kept as a member because Geladen() uses it to enable or disable both print
    // buttons after each load.
    m_aktionen = new TKnopfzeile(this, aktionen, ip_Fuss);
    btn_Drucken_Mahnungen = m_aktionen->Knopf("btn_Drucken_Mahnungen", QStringLiteral("Mahnungen"),
                                              [this] { btn_Drucken_MahnungenClick(); },
                                              QStringLiteral("Neue Mahnstufe berechnen und Mahnungen drucken"));
    btn_Drucken_Verzugsliste = m_aktionen->Knopf("btn_Drucken_Verzugsliste", QStringLiteral("Verzugsliste"),
                                                 [this] { btn_Drucken_VerzugslisteClick(); },
                                                 QStringLiteral("Übersicht als Verzugsliste drucken"));

    // --- printing: letters and overdue list through the print button of the kit ----------------------
    m_druck = new TDruckknopf(this);
    RavePrintDialog = m_druck->Dialog();
    // Runs while m_druck->Drucken() is working. m_bericht must already name the report, which is
    // why drucken() sets it first. A missing or non-numeric customer number is passed on as 0.
    m_druck->Lauf = [this](TDruckLauf& l) {
        l.Berichte = {m_bericht};
        l.Formular = QStringLiteral("TFMahnungen");
        l.BereichName = QStringLiteral("Mahnwesen");
        l.KundenNummer = empfaenger().toInt();
        return true;
    };
    // Both sums cover the whole list, not just the ticked rows. The user number is the same one
    // given to Mahnungen_Schreiben() and Verzugsliste_Schreiben() when they prepare the data.
    m_druck->Vorbereiten = [this](mv::report::Project& projekt, TRaveReportSettingsObject*) {
        projekt.setParameter(QStringLiteral("SummeOffen"), summeOffen());
        projekt.setParameter(QStringLiteral("SummeVerzZinsen"), summeZinsen());
        projekt.setParameter(QStringLiteral("TmpUserNr"), QString::number(Aktuelle_Benutzernummer));
    };
    // Only this callback sets the flag that drucken() returns, so the booking question depends on
    // it.
    m_druck->Gedruckt = [this](TRavePrintDialog&, TRaveReportSettingsObject*) { m_gedruckt = true; };
    // the recipient's addresses for e-mail and fax
    RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
        const QString kunde = empfaenger();
        // Without a customer the dialog keeps the addresses it already has.
        if (!_dataKunde || kunde.isEmpty())
            return;
        // A failed lookup is shown to the user but does not stop the print: wertOder() puts an
        // empty text in place of the missing number. The e-mail address below is treated the same
        // way.
        const TErgebnis<QString> fax = _dataKunde->_Kunde_Get_KundAspFaxnr(kunde, QString());
        _Ergebnis_Zeigen(fax, QStringLiteral("_dataKunde._Kunde_Get_KundAspFaxnr"));
        d.FaxNr = fax.wertOder(QString());
        const TErgebnis<QString> mail = _dataKunde->_Kunde_Get_KundAspEMail(kunde, QString());
        _Ergebnis_Zeigen(mail, QStringLiteral("_dataKunde._Kunde_Get_KundAspEMail"));
        d.EMailAdr = mail.wertOder(QString());
        // Both lists are filled through the last argument of the calls. They go to the dialog even
        // when a lookup reports an error, with whatever they hold by then.
        QStringList mails, faxe;
        _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_EMailAdrs(kunde, QString(), mails),
                         QStringLiteral("_dataKunde._Ansprech_Get_EMailAdrs"));
        _Ergebnis_Zeigen(_dataKunde->_Ansprech_Get_Faxnrs(kunde, QString(), faxe),
                         QStringLiteral("_dataKunde._Ansprech_Get_Faxnrs"));
        d.SetEMailAdrs(mails);
        d.SetFaxNrs(faxe);
    };

    // the SQL display of the system menu shows each list statement first
    m_dienst.SqlAnzeige = [this](const QString& Sql) { return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql); };
    // Uses clicked rather than toggled, because clicked is not emitted by setChecked(). Geladen()
    // can therefore clear the box without touching the selection in the grid.
    connect(check_Auswahl_Alle, &QCheckBox::clicked, this, [this](bool an) {
        for (int i = 0; i < grd_Mahnungen->Count(); ++i)
            grd_Mahnungen->SetSelectedByIndex(i, an, false);
        // The view is refreshed once, after all rows have been set.
        grd_Mahnungen->RefreshView(false, true);
    });
    // Reacts to typing only, since textEdited is not emitted for setText(); a number taken from
    // the customer list leaves the sorting alone. As soon as the text is exactly five characters
    // long, sorting returns to the due date.
    connect(tKundenNr, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 5)
            cb_Sortierung->setCurrentIndex(static_cast<int>(TMahnSortierung::Faelligkeit));
    });
    connect(tKundenNr, &QLineEdit::returnPressed, this, [this] { _SucheStarten(); });
    connect(BtKundenNrListe, &QPushButton::clicked, this, [this] {
        // A cancelled choice returns no value and leaves the field as it was. A chosen number is
        // only entered; the search still has to be started.
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            tKundenNr->setText(QString::number(k->KundenNr));
    });
}

TFMahnungen::~TFMahnungen() = default;

// m_bereit is set after the base class has finished, so a load started in its FormCreate() still
// gets an empty list from suchen().
void TFMahnungen::FormCreate()
{
    // opening lists nothing: the user searches first
    TFListenfenster::FormCreate();
    m_bereit = true;
}

void TFMahnungen::doShow()
{
    TFListenfenster::doShow();
    // the default sort of the settings ("Mahnwesen_Sortierung", a sort value)
    const QString wert =
        _SystemParameter_Oder_Standard(QStringLiteral("Mahnwesen_Sortierung"), QStringLiteral("1")).trimmed();
    bool ok = false;
    const int sortierung = wert.toInt(&ok);
    // Seven entries make 0 to 6 valid. The fallback "1" selects "Fälligkeit"; a stored "7" or
    // "abc" is ignored and the current choice stays. This happens on every show, so a valid
    // setting replaces a sorting picked earlier.
    if (ok && sortierung >= 0 && sortierung < cb_Sortierung->count())
        cb_Sortierung->setCurrentIndex(sortierung);
    tDatum->setFocus();
}

void TFMahnungen::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F8 works as a shortcut for the customer list button. The key is set to 0 and the base class
    // is skipped, so the key press is not handled a second time.
    if (args.key == Qt::Key_F8) {
        args.key = 0;
        BtKundenNrListe->click();
        return;
    }
    TFListenfenster::keyDown(args);
}

// Returns the number of invoices found, or -1 if the search failed. The result comes back through
// members: Aktualisieren() fetches the rows through suchen(), which fills m_zeilen and m_fehler.
int TFMahnungen::_SucheStarten()
{
    // Must be reset here, because suchen() leaves the flag untouched when it returns early.
    m_fehler = false;
    Aktualisieren();
    return m_fehler ? -1 : int(m_zeilen.size());
}

// Reads the filters, asks the service and keeps the full result in m_zeilen, while the grid
// receives only a copy as maps. Sums, history, letters and booking all work on m_zeilen, so it
// must always belong to the rows on display.
QList<QVariantMap> TFMahnungen::suchen()
{
    m_zeilen.clear();
    if (!m_bereit)
        return {};
    TMahnFilter f;
    f.Stichtag = tDatum->date();
    f.KundenNr = tKundenNr->text();
    f.Art = static_cast<TMahnListe>(cb_Rechnung_Mahnung->currentIndex());
    f.Sortierung = static_cast<TMahnSortierung>(cb_Sortierung->currentIndex());
    f.Absteigend = rbn_SortDesc->isChecked();
    // Set before the query, so even a failed search counts as the first one and later change
    // notices may reload the list.
    m_gesucht = true;
    const TErgebnis<QList<TMahnZeile>> r = m_dienst.Suchen(f);
    // The message helper returns true on success. After an error m_zeilen becomes empty, so the
    // grid shows no rows from an earlier search.
    m_fehler = !_Ergebnis_Zeigen(r, QStringLiteral("TFMahnungen._SucheStarten()"));
    m_zeilen = r.wertOder({});
    QList<QVariantMap> zeilen;
    // Days and interest of arrears are passed as empty values unless MitVerzug is set, so the cell
    // stays blank instead of showing 0.
    for (const TMahnZeile& z : std::as_const(m_zeilen))
        zeilen << QVariantMap{{QStringLiteral("RECHNR"), z.RECHNR},
                              {QStringLiteral("KUNDENNR"), z.KUNDENNR},
                              {QStringLiteral("NAME"), z.NAME},
                              {QStringLiteral("DRUCKDATUM"), datum(z.DRUCKDATUM.date())},
                              {QStringLiteral("GESAMT"), z.GESAMT},
                              {QStringLiteral("ZAHLUNG"), z.ZAHLUNG},
                              {QStringLiteral("OFFEN"), z.Offen},
                              {QStringLiteral("ZIELDATUM"), datum(z.ZIELDATUM)},
                              {QStringLiteral("VERZUGSTAGE"), z.MitVerzug ? QVariant(z.VerzugsTage) : QVariant()},
                              {QStringLiteral("VERZUGSZINSEN"), z.MitVerzug ? QVariant(z.VerzugsZinsen) : QVariant()},
                              {QStringLiteral("MAHNSTUFE"), z.MAHNSTUFE},
                              {QStringLiteral("LETZTESMAHNDATUM"), datum(z.LetztesMahndatum())},
                              {QStringLiteral("WAEHRKZ"), z.WAEHRKZ}};
    return zeilen;
}

// Brings everything around the grid in line with the rows just loaded. It relies on suchen()
// having filled m_zeilen before.
void TFMahnungen::Geladen()
{
    check_Auswahl_Alle->setChecked(false);
    lbl_Summen->setText(QStringLiteral("Offen: ") + summeOffen() + QStringLiteral("   Verzugszinsen: ") + summeZinsen());
    // The buttons depend on there being rows, not ticks; a click on "Mahnungen" without a tick is
    // answered with a message.
    m_aktionen->Freigeben(btn_Drucken_Mahnungen, !m_zeilen.isEmpty());
    m_aktionen->Freigeben(btn_Drucken_Verzugsliste, !m_zeilen.isEmpty());
    statusFuellen();
}

// Returns display text, not a number: open amounts of 100.50 and 1200 give "1.300,50", and an
// empty list gives "0,00". The label and the report parameter share this text.
QString TFMahnungen::summeOffen() const
{
    double s = 0;
    for (const TMahnZeile& z : m_zeilen)
        s += z.Offen;
    return mahnBetrag(s);
}

QString TFMahnungen::summeZinsen() const
{
    double s = 0;
    for (const TMahnZeile& z : m_zeilen)
        s += z.VerzugsZinsen;
    return mahnBetrag(s);
}

// Finds an invoice by its number, so callers need not assume that grid rows and m_zeilen have the
// same order. Returns -1 if the number is not in the list.
int TFMahnungen::zeileVonRechnung(int RechNr) const
{
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].RECHNR == RechNr)
            return i;
    return -1;
}

void TFMahnungen::Auswahl_Setzen(int Zeile, bool An)
{
    grd_Mahnungen->SetSelectedByIndex(Zeile, An);
}

// Returns positions in m_zeilen, not invoice numbers. With 5001, 5002 and 5003 loaded and 5003
// ticked, the result is {2}. The positions are valid only until the next search; marked rows
// without a match are left out.
QList<int> TFMahnungen::Ausgewaehlt() const
{
    QList<int> l;
    for (const TZeile& z : Markierte_Zeilen())
        if (const int i = zeileVonRechnung(z.value(QStringLiteral("RECHNR")).toInt()); i >= 0)
            l << i;
    return l;
}

// Rebuilds the history for the grid's current row, which is independent of the ticks. It runs
// after each load and on each change the grid reports.
void TFMahnungen::statusFuellen()
{
    lv_Mahnstatus->clear();
    // The row count is checked first, so no current row is read from an empty grid; -1 then leads
    // to the neutral caption.
    const int zeile = grd_Mahnungen->Count() > 0 ? zeileVonRechnung(grd_Mahnungen->GetAsInteger(QStringLiteral("RECHNR"))) : -1;
    if (zeile < 0) {
        lbl_Mahnstatus->setText(QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung "));
        return;
    }
    const TMahnZeile& z = m_zeilen[zeile];
    lbl_Mahnstatus->setText(QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung ") + QString::number(z.RECHNR));
    const TMahnStatus s = m_dienst.Status(z);
    // Without a first due date there is no history to show. The caption already names the invoice,
    // but the tree stays empty.
    if (!s.Faellig[0].isValid())
        return;
    // The items belong to the tree from their creation, and the clear() at the top deletes them on
    // the next call.
    auto* karenz = new QTreeWidgetItem(lv_Mahnstatus);
    auto* faellig = new QTreeWidgetItem(lv_Mahnstatus);
    auto* gemahnt = new QTreeWidgetItem(lv_Mahnstatus);
    karenz->setText(0, QStringLiteral("Karenztage ab Fälligkeit:"));
    faellig->setText(0, QStringLiteral("Fälligkeit: ") + mahnDatum(z.ZIELDATUM));
    gemahnt->setText(0, QStringLiteral("Gemahnt am:"));
    for (int i = 0; i < 3; ++i) {
        // Level i goes into column i + 1 because column 0 holds the caption: the first level, i =
        // 0, lands under "1. Mahnung".
        karenz->setText(i + 1, QString::number(s.Karenztage[i]) + QStringLiteral(" Tage"));
        faellig->setText(i + 1, mahnDatum(s.Faellig[i]));
        gemahnt->setText(i + 1, mahnDatum(s.Gemahnt[i]));
    }
}

// Supplies the customer for the print job and for the fax and e-mail lookup. The result is empty
// if there is neither a filter nor a row, and the callers must cope with that.
QString TFMahnungen::empfaenger() const
{
    // the filtered customer, else the customer of the current row
    QString kunde = tKundenNr->text().trimmed();
    if (kunde.isEmpty() && grd_Mahnungen->Count() > 0)
        kunde = grd_Mahnungen->GetAsString(QStringLiteral("KUNDENNR")).trimmed();
    return kunde;
}

void TFMahnungen::Satz_Aendern(const QString& Schluessel)
{
    rechnungOeffnen(Schluessel.toInt());
}

// Notices are also ignored while m_verbuchen is set. A reload at that point would replace m_zeilen
// and the selection in the middle of booking; btn_Drucken_MahnungenClick() searches again
// afterwards anyway.
void TFMahnungen::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // before the first search there is nothing to read again
    if (m_gesucht && !m_verbuchen)
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

void TFMahnungen::rechnungOeffnen(int RechNr)
{
    // Catches the 0 that toInt() returns for an empty or non-numeric key.
    if (RechNr <= 0)
        return;
    _Bereichsfenster_Zeigen(QStringLiteral("TFRechnung"), TFormularSchluessel(QString(), QString::number(RechNr)));
}

// Hands the report name to the print callbacks through m_bericht and gets the outcome back through
// m_gedruckt. The flag is cleared first, so an earlier print cannot count as this one. If
// Drucken() ends without calling Gedruckt, the result is false.
bool TFMahnungen::drucken(const QString& Bericht)
{
    m_bericht = Bericht;
    m_gedruckt = false;
    m_druck->Drucken();
    return m_gedruckt;
}

// The order matters: collect the ticked invoices, write the letter data, print, ask, book, and
// only then search again. The new search replaces m_zeilen, and booking still needs the old rows
// and their ticks.
void TFMahnungen::btn_Drucken_MahnungenClick()
{
    QList<TMahnZeile> gewaehlt;
    for (int i : Ausgewaehlt())
        gewaehlt << m_zeilen[i];
    if (gewaehlt.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens eine Rechnung zur Mahnung aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // If writing fails, nothing is printed or booked, and the list keeps its ticks for another
    // try.
    if (!_Ergebnis_Zeigen(m_dienst.Mahnungen_Schreiben(gewaehlt, Aktuelle_Benutzernummer, QDate::currentDate()),
                          QStringLiteral("btn_Drucken_MahnungenClick")))
        return;
    // The question appears only after a completed print, and booking needs a Yes. The search below
    // runs in either case, even after a cancelled print.
    if (drucken(QStringLiteral("Mahnung;1"))
        && mv::vcl::messageDlg(QStringLiteral("Soll(en) die Mahnung(en) nach dem Ausdruck verbucht werden?\r\n(Eintrag von "
                                              "Mahnstufe und Mahndatum in Rechnung)"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
               == mv::vcl::mrYes)
        _Mahnungen_Verbuchen();
    // the search again; the current invoice stays current
    _SucheStarten();
}

// Reads the ticks afresh instead of taking a list, so it has to be called before the selection or
// m_zeilen changes.
bool TFMahnungen::_Mahnungen_Verbuchen()
{
    QList<int> nummern;
    for (int i : Ausgewaehlt())
        nummern << m_zeilen[i].RECHNR;
    // Holds back change notices for the duration of the service call. The flag is cleared again
    // before the result is shown, so it covers nothing but the booking itself.
    m_verbuchen = true;
    const TErgebnis<int> r = m_dienst.Mahnungen_Verbuchen(nummern, QDate::currentDate());
    m_verbuchen = false;
    const bool ok = _Ergebnis_Zeigen(r, QStringLiteral("TFMahnungen._Mahnungen_Verbuchen()"));
    // The ticks are removed whether or not booking succeeded; the return value tells the two
    // apart.
    grd_Mahnungen->SelectNone();
    return ok;
}

// Prints all rows found, regardless of ticks. Unlike the letters, this list is followed by neither
// a booking nor a new search.
void TFMahnungen::btn_Drucken_VerzugslisteClick()
{
    if (m_zeilen.isEmpty())
        return;
    if (_Ergebnis_Zeigen(m_dienst.Verzugsliste_Schreiben(m_zeilen, Aktuelle_Benutzernummer, QDate::currentDate()),
                         QStringLiteral("btn_Drucken_VerzugslisteClick")))
        drucken(QStringLiteral("Verzugsliste;2"));
}
