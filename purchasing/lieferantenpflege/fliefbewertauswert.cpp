/*
 * Evaluates supplier complaints over a range of months, as pies and a list for one or all
 * suppliers, or as an ABC analysis across all of them. AGBtnAktualisierenClick() turns the filter
 * into DatumVon and DatumBis, then feeds the visible main page through fuellen() for grids and
 * torteFuellen() for pies, both on TransactionView. fuellen() also leaves field names and row keys
 * in the grid, from which Titel_Klick() later opens the linked record. Changing pages only adjusts
 * controls and counts. Bericht() maps the current page to a report, and that decides whether
 * printing is possible.
 */
#include "purchasing/lieferantenpflege/fliefbewertauswert.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>

#include "components/diagramme/kreisdiagramm.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// the slices' colours in turn: the flawed share first in red, then green
const QColor kBewertTortenfarben[] = {QColor(255, 0, 0),   QColor(0, 128, 0),   QColor(255, 255, 0),
                                      QColor(0, 0, 255),   QColor(128, 128, 128), QColor(255, 0, 255),
                                      QColor(0, 128, 128), QColor(0, 0, 128),   QColor(128, 0, 0)};

// The position is the combo box index, counted from 0; Zeitraum() adds 1 to get the month, so the
// order must stay that of the calendar.
const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Read-only and selected by rows, because the grid serves to pick a record: Titel_Klick() works on
// the current row. The name is read as Latin-1, so keep it ASCII.
QTableWidget* auswertungsTabelle(QWidget* eltern, const char* name)
{
    auto* t = new QTableWidget(eltern);
    t->setObjectName(QLatin1String(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The ids run from 0 in the order of texte, and the sort methods use them as indexes into their
// field lists. Reordering or inserting a label therefore means changing the matching list as well.
// vorgabe is the id checked at the start.
QButtonGroup* radiogruppe(QWidget* eltern, QBoxLayout* zeile, const char* name,
                          std::initializer_list<const char*> texte, int vorgabe)
{
    auto* g = new QButtonGroup(eltern);
    g->setObjectName(QLatin1String(name));
    int i = 0;
    for (const char* t : texte) {
        auto* r = new QRadioButton(QString::fromUtf8(t), eltern);
        // The id is given explicitly; Qt would otherwise assign negative ones, which could not
        // serve as an index.
        g->addButton(r, i);
        zeile->addWidget(r);
        if (i == vorgabe)
            r->setChecked(true);
        ++i;
    }
    return g;
}

} // namespace

// Builds the window from top to bottom: header, filter row, the supplier and ABC pages, then the
// footer. Signals are connected after the widgets exist, and the state for the first page is set
// last.
TFLiefBewertAuswert::TFLiefBewertAuswert(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLiefBewertAuswert"));
    setClassName(QStringLiteral("TFLiefBewertAuswert"));
    const QString titel = QStringLiteral("Auswertung Lieferantenbewertungen");
    setCaption(titel);
    resize(1100, 700);
    // Shared by the supplier lookup, the grids and the pies, which use it one after another, each
    // in a transaction of its own.
    TransactionView = neueTransaktion(this, QStringLiteral("TransactionView"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(
        this, titel,
        QStringLiteral("Führen Sie hier eine Auswertung reklamierter Bestellungen / Lieferungen entweder für einen "
                       "einzelnen oder für alle Lieferanten durch. Sie haben weiterhin Möglichkeit, eine ABC-Analyse (für "
                       "alle Lieferanten) durchzuführen."),
        50));

    auto* filter = new QHBoxLayout;
    // The default period is the whole current year: index 0 with this year up to index 11 with
    // this year.
    const int jahr = QDate::currentDate().year();
    const auto monat = [this](const char* name, int vorgabe) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        for (const char* m : kMonate)
            c->addItem(QString::fromUtf8(m));
        c->setCurrentIndex(vorgabe);
        return c;
    };
    // The validator keeps letters out but still lets the field be empty, which Zeitraum() reads as
    // an open end.
    const auto jahrFeld = [this, jahr](const char* name) {
        auto* e = new QLineEdit(QString::number(jahr), this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(4);
        e->setValidator(new QIntValidator(0, 9999, e));
        e->setMaximumWidth(60);
        return e;
    };
    CBvonMonat = monat("CBvonMonat", 0);
    tvonJahr = jahrFeld("tvonJahr");
    CBbisMonat = monat("CBbisMonat", 11);
    tbisJahr = jahrFeld("tbisJahr");
    filter->addWidget(new QLabel(QStringLiteral("Von"), this));
    filter->addWidget(CBvonMonat);
    filter->addWidget(tvonJahr);
    filter->addWidget(new QLabel(QStringLiteral("Bis"), this));
    filter->addWidget(CBbisMonat);
    filter->addWidget(tbisJahr);
    edLiefNr = fensterbau::benannt(new QLineEdit(this), "edLiefNr");
    edLiefNr->setPlaceholderText(QStringLiteral("<Lieferant>"));
    // Admits whole numbers. An empty field stands for all suppliers, so it is tested by its text
    // and not by its number.
    edLiefNr->setValidator(new QIntValidator(edLiefNr));
    edLiefNr->setMaximumWidth(90);
    btnLieferant = fensterbau::knopf(this, QStringLiteral("btnLieferant"), QStringLiteral("..."));
    btnLieferant->setToolTip(QStringLiteral("Liste der Lieferanten"));
    lLieferant = fensterbau::benannt(new QLabel(this), "lLieferant");
    lLieferantHinweis = fensterbau::benannt(new QLabel(this), "lLieferantHinweis");
    filter->addWidget(new QLabel(QStringLiteral("Lieferant"), this));
    filter->addWidget(edLiefNr);
    filter->addWidget(btnLieferant);
    filter->addWidget(lLieferant);
    filter->addStretch(1);
    filter->addWidget(lLieferantHinweis);
    AGBtnAktualisieren = fensterbau::knopf(this, QStringLiteral("AGBtnAktualisieren"), QStringLiteral("Aktualisieren"));
    AGBtnAktualisieren->setToolTip(QStringLiteral("Daten gemäß Filter aktualisieren"));
    filter->addWidget(AGBtnAktualisieren);
    v->addLayout(filter);

    AOPrMain = fensterbau::benannt(new QTabWidget(this), "AOPrMain");
    AOPrLieferanten = fensterbau::benannt(new QTabWidget(this), "AOPrLieferanten");
    const auto torte = [this](const char* name) { return fensterbau::benannt(new TKreisdiagramm(this), name); };
    DBChartAlleFehler = torte("DBChartAlleFehler");
    DBChartLieferantFehler = torte("DBChartLieferantFehler");
    DBChartAlleFehlerOK = torte("DBChartAlleFehlerOK");
    DBChartLieferantFehlerOK = torte("DBChartLieferantFehlerOK");
    DBChartAlleKriterien = torte("DBChartAlleKriterien");
    DBChartLieferantKriterien = torte("DBChartLieferantKriterien");
    // The window opens without a supplier, so the pies for all of them are the visible ones until
    // a refresh swaps them.
    for (TKreisdiagramm* t : {DBChartLieferantFehler, DBChartLieferantFehlerOK, DBChartLieferantKriterien})
        t->hide();
    // both pies of a page in one place, one of them shown
    const auto paar = [this](TKreisdiagramm* alle, TKreisdiagramm* einer) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(alle);
        h->addWidget(einer);
        return w;
    };
    QWidget* fehlerSeite = paar(DBChartAlleFehler, DBChartLieferantFehler);
    QWidget* vorgangsSeite = paar(DBChartAlleFehlerOK, DBChartLieferantFehlerOK);
    QWidget* kriterienSeite = paar(DBChartAlleKriterien, DBChartLieferantKriterien);
    grdBewertungen = auswertungsTabelle(this, "grdBewertungen");
    // Puts a widget on a tab page with an optional explanation to its right. Adding it to the
    // layout also moves the widget from the window to that page.
    const auto mitText = [this](QWidget* inhalt, const QString& text) {
        auto* seite = new QWidget(this);
        auto* h = new QHBoxLayout(seite);
        // The stretch of 1 gives spare width to the chart or grid and not to the explanation.
        h->addWidget(inhalt, 1);
        if (!text.isEmpty())
            h->addWidget(new QLabel(QString(text).remove(QLatin1Char('\r')), seite));
        return seite;
    };
    // The order of these four tabs carries meaning: Bericht() offers a report for index 3, the
    // list of evaluations, and nothing for the three chart pages before it.
    AOPrLieferanten->addTab(mitText(fehlerSeite, QStringLiteral("OK:\r\nAnzahl der Bestellungen ohne Mängel.\r\n\r\nMit "
                                                                "Mängel: \r\nAnzahl der Bestellungen, die mindestens einen "
                                                                "Mangel aufweisen.")),
                            QStringLiteral("Grafik: Bestellungen mit Mängeln"));
    AOPrLieferanten->addTab(mitText(vorgangsSeite, QStringLiteral("Vorgänge:\r\n  Anzahl Bestellungen\r\n  + Anzahl "
                                                                  "Bestellpositionen \r\n  + Anzahl Lieferpositionen\r\n\r\n"
                                                                  "Mängel:\r\n  Anzahl der erfassten Mängel")),
                            QStringLiteral("Grafik: Vorgänge / Mängel"));
    AOPrLieferanten->addTab(mitText(kriterienSeite, QString()), QStringLiteral("Grafik: Kriterienverwaltung"));
    AOPrLieferanten->addTab(mitText(grdBewertungen, QString()), QStringLiteral("Lieferantenbewertungen"));
    // Main page 0 is the supplier page and page 1 the ABC analysis; refresh, printing and the page
    // handlers test these indexes.
    AOPrMain->addTab(AOPrLieferanten, QStringLiteral("Lieferanten"));

    auto* abc = new QWidget(this);
    auto* av = new QVBoxLayout(abc);
    IPSortBestellung = fensterbau::benannt(new QWidget(abc), "IPSortBestellung");
    auto* sb = new QHBoxLayout(IPSortBestellung);
    sb->addWidget(new QLabel(QStringLiteral("Sortierung"), IPSortBestellung));
    // The labels stand in the order of the fields in Sortierung_Fehler_ABC(). The defaults 3 here
    // and 1 for the direction give "order by lba2.ANZ_BEST desc".
    rdgrpOKAbcFehlerSortArt = radiogruppe(IPSortBestellung, sb, "rdgrpOKAbcFehlerSortArt",
                                          {"Lieferant", "Prozent", "B. mit Mängel  ", "B. gesamt"}, 3);
    rdgrpAbcFehlerSortRhflg = radiogruppe(IPSortBestellung, sb, "rdgrpAbcFehlerSortRhflg", {"aufsteigend", "absteigend"}, 1);
    IPSortVorgang = fensterbau::benannt(new QWidget(abc), "IPSortVorgang");
    auto* sv = new QHBoxLayout(IPSortVorgang);
    sv->addWidget(new QLabel(QStringLiteral("Sortierung"), IPSortVorgang));
    // Matches the field list in Sortierung_Fehler_OK_ABC(), whose order differs from the one
    // above: here 3 is the percentage, so the list starts with "order by lba.PROZENT desc".
    rdgrpAbcFehlerOkSortArt = radiogruppe(IPSortVorgang, sv, "rdgrpAbcFehlerOkSortArt",
                                          {"Lieferant", "Vorgänge", "Mängel  ", "Prozent  "}, 3);
    rdgrpAbcFehlerOKSortRhflg = radiogruppe(IPSortVorgang, sv, "rdgrpAbcFehlerOKSortRhflg", {"aufsteigend", "absteigend"}, 1);
    av->addWidget(IPSortBestellung);
    av->addWidget(IPSortVorgang);
    AOPrABCAnalyse = fensterbau::benannt(new QTabWidget(abc), "AOPrABCAnalyse");
    dbgridABCFehler = auswertungsTabelle(abc, "dbgridABCFehler");
    dbgridABCFehlerOk = auswertungsTabelle(abc, "dbgridABCFehlerOk");
    // Index 0 is the analysis by orders, index 1 the one by transactions; the sort bar, the count
    // and the report are chosen by it.
    AOPrABCAnalyse->addTab(dbgridABCFehler, QStringLiteral("Bestellungen mit Mängeln"));
    AOPrABCAnalyse->addTab(mitText(dbgridABCFehlerOk,
                                   QStringLiteral("Vorgänge:\r\n   Anzahl Bestellungen\r\n  + Anzahl Bestellpositionen \r\n  "
                                                  "+ Anzahl Lieferpositionen von Lieferant\r\n  + Anzahl Lieferpositionen an "
                                                  "Lieferant\r\n\r\nMängel:\r\n   Anzahl der erfassten Mängel")),
                           QStringLiteral("Vorgänge / Mängel"));
    av->addWidget(AOPrABCAnalyse, 1);
    AOPrMain->addTab(abc, QStringLiteral("ABC-Analyse (alle Lieferanten)"));
    v->addWidget(AOPrMain, 1);

    auto* fuss = new QHBoxLayout;
    lAnzahl = fensterbau::benannt(new QLabel(this), "lAnzahl");
    fuss->addWidget(lAnzahl);
    fuss->addStretch(1);
    AdvGlowBtn_Print = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Print"), QStringLiteral("Drucken"));
    AdvGlowBtn_Print->setToolTip(QStringLiteral("Dokumente drucken oder per E-Mail versenden"));
    fuss->addWidget(AdvGlowBtn_Print);
    AGBtnAbbrechen = fensterbau::knopf(this, QStringLiteral("AGBtnAbbrechen"), QStringLiteral("Schließen"));
    fuss->addWidget(AGBtnAbbrechen);
    v->addLayout(fuss);

    // The connections follow after the pages are filled, because adding the first tab already
    // emits currentChanged and the handlers use widgets that are created further down.
    connect(AGBtnAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { AGBtnAktualisierenClick(); }); });
    connect(AGBtnAbbrechen, &QPushButton::clicked, this, [this] { close(); });
    connect(AdvGlowBtn_Print, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { AdvGlowBtn_PrintClick(); }); });
    // The inner tab decides too whether there is a report, so the print button has to follow it as
    // well as the main page.
    connect(AOPrLieferanten, &QTabWidget::currentChanged, this, [this] { AdvGlowBtn_Print->setEnabled(!Bericht().isEmpty()); });
    connect(edLiefNr, &QLineEdit::editingFinished, this, [this] { _Lieferant_Anzeigen(); });
    connect(btnLieferant, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen()) {
                // Setting the text in code does not emit editingFinished, so the name has to be
                // looked up explicitly afterwards.
                edLiefNr->setText(QString::number(l->LiefNr));
                _Lieferant_Anzeigen();
            }
        });
    });
    connect(AOPrMain, &QTabWidget::currentChanged, this, [this] { seiteGewechselt(); });
    // F8 works only while the supplier field has the focus. It clicks the button and not the
    // handler, so a disabled button on the ABC page blocks it too.
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edLiefNr, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, btnLieferant, &QPushButton::click);
    // In these three grids a click on a column title opens a record and does not sort; sorting is
    // done in SQL by the radio buttons.
    for (QTableWidget* t : {dbgridABCFehler, dbgridABCFehlerOk, grdBewertungen})
        connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, t](int c) { mv::vcl::guarded([this, t, c] { Titel_Klick(t, c); }); });
    onShow = [this](mv::vcl::Form&) { _AktiveSeiten_Laden(); };
    connect(AOPrABCAnalyse, &QTabWidget::currentChanged, this, [this] { abcSeiteGewechselt(); });
    // "Lieferant" sorts ascending, every other field descending
    connect(rdgrpOKAbcFehlerSortArt, &QButtonGroup::idClicked, this,
            [this](int id) { rdgrpAbcFehlerSortRhflg->button(id == 0 ? 0 : 1)->setChecked(true); });
    // idClicked comes from the user's click and not from setChecked(), so the direction can still
    // be changed by hand afterwards. Nothing is reloaded here; the new order takes effect with the
    // next refresh.
    connect(rdgrpAbcFehlerOkSortArt, &QButtonGroup::idClicked, this,
            [this](int id) { rdgrpAbcFehlerOKSortRhflg->button(id == 0 ? 0 : 1)->setChecked(true); });
    // No page change has reached the handler yet, so the hint, the sort bars and the print button
    // get their first state from this call.
    seiteGewechselt();
}

// Turns month indexes and year texts into a closed range from the first day of one month to the
// last day of the other. Index 0 with "2024" and index 1 with "2024" give 01.01.2024 to
// 29.02.2024. A missing month widens the range to January or December, and a year that is blank or
// no number becomes 1900 or 2050, so an empty filter covers that whole span.
void TFLiefBewertAuswert::Zeitraum(int VonMonat, const QString& VonJahr, int BisMonat, const QString& BisJahr,
                                   QDate& Von, QDate& Bis)
{
    // A combo box without a selection reports -1; other indexes are one below the month number.
    const int vm = VonMonat < 0 ? 1 : VonMonat + 1;
    const int bm = BisMonat < 0 ? 12 : BisMonat + 1;
    bool ok = false;
    int vj = VonJahr.trimmed().toInt(&ok);
    if (!ok || VonJahr.trimmed().isEmpty())
        vj = 1900;
    // ok is set again by this call, so the result for the first year does not carry over.
    int bj = BisJahr.trimmed().toInt(&ok);
    if (!ok || BisJahr.trimmed().isEmpty())
        bj = 2050;
    Von = QDate(vj, vm, 1);
    const QDate erster(bj, bm, 1);
    // Goes by the length of the month and so handles leap years: 1 February 2024 plus 29 - 1 days
    // is 29 February.
    Bis = erster.addDays(erster.daysInMonth() - 1);
}

// Refreshes DatumVon and DatumBis from the filter. They do not follow the input by themselves, so
// this must run before they are read, as the refresh and the print handler do.
void TFLiefBewertAuswert::_Zeitraum_Ermitteln()
{
    Zeitraum(CBvonMonat->currentIndex(), tvonJahr->text(), CBbisMonat->currentIndex(), tbisJahr->text(), DatumVon,
             DatumBis);
}

// Gives 0 for an empty or unreadable field, the same value the ABC analysis passes when it asks
// for all suppliers.
int TFLiefBewertAuswert::lieferantNummer() const
{
    bool ok = false;
    const int n = edLiefNr->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Shows the supplier's search name beside the number. The label is cleared first, so it stays
// empty when the lookup fails; the refresh relies on that to recognise a number without a
// supplier.
void TFLiefBewertAuswert::_Lieferant_Anzeigen()
{
    lLieferant->clear();
    if (edLiefNr->text().trimmed().isEmpty())
        return;
    try {
        TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
        lLieferant->setText(wert(TransactionView,
                                 QStringLiteral("select l.SUCHNAME from LIEFERST l where l.LIEFNR = :iLiefNr"),
                                 {{QStringLiteral("iLiefNr"), lieferantNummer()}})
                                .toString()
                                .trimmed());
        // Reached only when the lookup did not throw.
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLiefBewertAuswert._Lieferant_Anzeigen()"),
                                        QStringLiteral("Fehler beim Ermitteln des Lieferanten.\r\n") + fehlerText(e),
                                        fehlerText(e), &e);
    }
}

// Runs a query and fills the grid with it, one column per pair of field name and title in Spalten.
// Returns the number of rows, or -1 after an error, so that callers can tell an empty result from
// a failed one. Routine and Meldung serve the error report only.
int TFLiefBewertAuswert::fuellen(QTableWidget* Grid, const QString& Routine, const QString& Meldung, const QString& Sql,
                                 const QVariantMap& Werte, const QList<std::pair<QString, QString>>& Spalten)
{
    // clear() removes cells and titles but keeps the dimensions, hence the row count is reset as
    // well.
    Grid->clear();
    Grid->setRowCount(0);
    Grid->setColumnCount(int(Spalten.size()));
    QStringList titel;
    // A tilde in a title marks a line break: "Bestell-~nummer *" is shown on two lines.
    for (const auto& s : Spalten)
        titel << QString(s.second).replace(QLatin1Char('~'), QLatin1Char('\n'));
    Grid->setHorizontalHeaderLabels(titel);
    const QLocale de(QLocale::German, QLocale::Germany);
    try {
        TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
        auto q = abfrage(TransactionView, Sql, Werte);
        q->open();
        QStringList felder;
        for (const auto& s : Spalten)
            felder << s.first;
        // Titel_Klick() looks up the clicked column here by index. The list follows Spalten, so it
        // stays right when a query shows one column more or less.
        Grid->setProperty("Felder", felder);
        for (; !q->eof(); q->next()) {
            const int r = Grid->rowCount();
            Grid->insertRow(r);
            // the row's keys for the linked columns
            QVariantMap schluessel;
            // The keys are stored even when they are not shown as a column: the ABC grids carry
            // LIEFERANTNR, the evaluations LIEFNR.
            for (const char* k : {"LIEFERANTNR", "LIEFNR", "BESTNR", "ARTIKELNR", "KENNZEICHEN"}) {
                const QString name = QLatin1String(k);
                // Goes through the fields that exist instead of asking by name, because the
                // queries differ; a key that a query does not deliver is simply left out of the
                // map.
                for (int i = 0; i < q->fieldCount(); ++i)
                    if (q->field(i).fieldName() == name)
                        schluessel.insert(name, q->field(i).asString().trimmed());
            }
            for (int c = 0; c < Spalten.size(); ++c) {
                const QString& feld = Spalten[c].first;
                // Unlike the keys, each field named in Spalten has to be part of the select.
                const mv::db::Field& f = q->fieldByName(feld);
                QString text;
                // A null value becomes an empty cell, not a 0 or a date. Percentages are shown in
                // German format without decimals, so 12.4 becomes "12", and dates as dd.MM.yyyy;
                // the choice goes by the exact upper-case field name.
                if (f.isNull())
                    text.clear();
                else if (feld == QLatin1String("PROZENT"))
                    text = de.toString(f.asDouble(), 'f', 0);
                else if (feld == QLatin1String("DATUM"))
                    text = de.toString(f.asDateTime().date(), QStringLiteral("dd.MM.yyyy"));
                else
                    text = f.asString().trimmed();
                auto* item = new QTableWidgetItem(text);
                // The keys belong to the row but are kept in its first cell, where Titel_Klick()
                // reads them whichever column was clicked.
                if (c == 0)
                    item->setData(Qt::UserRole, schluessel);
                Grid->setItem(r, c, item);
            }
        }
        q->close();
        ta.festschreiben();
        return Grid->rowCount();
    } catch (const std::exception& e) {
        // An error may come halfway through the rows; dropping them keeps a partial list from
        // looking like a complete one.
        Grid->setRowCount(0);
        if (_dataGlobal)
            _Fehlermeldung(Routine, Meldung + fehlerText(e), fehlerText(e), &e);
        return -1;
    }
}

// Fills a pie in one of two ways. With Felder given, the first row of the result supplies one
// slice per listed field, labelled with the pair's text. With Felder empty, each row is a slice,
// named by KRITERIUM and sized by ANZAHL.
void TFLiefBewertAuswert::torteFuellen(TKreisdiagramm* Torte, const QString& Routine, const QString& Meldung,
                                       const QString& Sql, const QVariantMap& Werte,
                                       const QList<std::pair<QString, QString>>& Felder)
{
    // Emptied before the query, so after an error the pie is blank and does not show figures of an
    // earlier filter.
    Torte->_Leeren();
    QList<std::pair<QString, double>> stuecke;
    try {
        TransaktionsWaechter ta(gebunden(TransactionView), TransaktionsBeginn::Neu);
        auto q = abfrage(TransactionView, Sql, Werte);
        q->open();
        if (Felder.isEmpty()) {
            for (; !q->eof(); q->next())
                stuecke << std::pair{q->fieldByName(QStringLiteral("KRITERIUM")).asString().trimmed(),
                                     q->fieldByName(QStringLiteral("ANZAHL")).asDouble()};
        } else if (!q->eof()) {
            // The order of Felder is the order of the slices and so decides their colours.
            for (const auto& f : Felder)
                stuecke << std::pair{f.second, q->fieldByName(f.first).asDouble()};
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(Routine, Meldung + fehlerText(e), fehlerText(e), &e);
        return;
    }
    // Slices are drawn only once the query has been read and committed. Nine colours are used in
    // turn: slice 10 has index 9, and 9 % 9 = 0 gives it the first colour again.
    int i = 0;
    for (const auto& [beschriftung, wert] : stuecke)
        Torte->_Stueck_Hinzufuegen(wert, kBewertTortenfarben[i++ % std::size(kBewertTortenfarben)], beschriftung);
}

// Builds the sort clause from the two radio groups: id 1 with "aufsteigend" gives " order by
// lba2.PROZENT asc". The leading blank matters, as the text is appended directly to the select.
QString TFLiefBewertAuswert::Sortierung_Fehler_ABC() const
{
    // Same order as the radio labels. The SQL text receives one of these fixed names and no user
    // input; lba2 is the alias used in the query.
    static const char* const felder[] = {"lba2.SUCHNAME", "lba2.PROZENT", "lba2.ANZ_BESTFEHLER", "lba2.ANZ_BEST"};
    // With no button checked checkedId() is -1, which becomes 0 and sorts by the supplier's name.
    const int id = qBound(0, rdgrpOKAbcFehlerSortArt->checkedId(), 3);
    return QStringLiteral(" order by %1 %2")
        .arg(QLatin1String(felder[id]),
             rdgrpAbcFehlerSortRhflg->checkedId() == 0 ? QStringLiteral("asc") : QStringLiteral("desc"));
}

// Counterpart for the analysis by transactions, with the alias lba of its query. ANZ_BESTLIEF is
// what the grid shows as "Vorgänge", ANZ_LIEFBEWERT is "Mängel".
QString TFLiefBewertAuswert::Sortierung_Fehler_OK_ABC() const
{
    static const char* const felder[] = {"lba.SUCHNAME", "lba.ANZ_BESTLIEF", "lba.ANZ_LIEFBEWERT", "lba.PROZENT"};
    const int id = qBound(0, rdgrpAbcFehlerOkSortArt->checkedId(), 3);
    return QStringLiteral(" order by %1 %2")
        .arg(QLatin1String(felder[id]),
             rdgrpAbcFehlerOKSortRhflg->checkedId() == 0 ? QStringLiteral("asc") : QStringLiteral("desc"));
}

// Reloads the main page that is showing and leaves the other as it was. The ABC page always covers
// all suppliers and returns early; the supplier page takes the entered supplier or, with an empty
// field, everyone.
void TFLiefBewertAuswert::AGBtnAktualisierenClick()
{
    mv::vcl::WaitCursor warten;
    // Has to come first, since the query values and the period text below are made from DatumVon
    // and DatumBis.
    _Zeitraum_Ermitteln();
    const QVariantMap daten{{QStringLiteral("dDatumVon"), DatumVon}, {QStringLiteral("dDatumBis"), DatumBis}};
    const QString zeitraum = QStringLiteral("Von %1 bis %2")
                                 .arg(DatumVon.toString(QStringLiteral("dd.MM.yyyy")),
                                      DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
    // Both ABC grids are filled whichever of them is in front, so changing between the inner tabs
    // needs no query.
    if (AOPrMain->currentIndex() == 1) {
        QVariantMap w = daten;
        // The ABC analysis runs across all suppliers and therefore passes 0, whatever the disabled
        // supplier field still contains.
        w.insert(QStringLiteral("iLiefNr"), 0);
        // ok is a row count or -1, not a flag. The outer join keeps suppliers of the analysis that
        // have no LIEFERST row; their ABC class and lock state then stay blank.
        const int ok = fuellen(dbgridABCFehlerOk, QStringLiteral("TFLiefBewertAuswert._Fehler_OK_ABC()"),
                               QStringLiteral("Fehler beim Ermitteln der Mängel (OK) für ABC-Analyse.\r\n"),
                               QStringLiteral("select lba.LIEFERANTNR, lba.SUCHNAME, lba.ANZ_BESTLIEF as VORGAENGE, "
                                              "lba.ANZ_LIEFBEWERT as MAENGEL, lba.PROZENT, l.ABC, l.GESPERRT from "
                                              "LIEFBEWERT_ANALYSE(:iLiefNr, :dDatumVon, :dDatumBis) lba left outer join "
                                              "LIEFERST l on (l.LIEFNR = lba.LIEFERANTNR)")
                                   + Sortierung_Fehler_OK_ABC(),
                               w,
                               {{QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant *")},
                                {QStringLiteral("VORGAENGE"), QStringLiteral("Vorgänge")},
                                {QStringLiteral("MAENGEL"), QStringLiteral("Mängel")},
                                {QStringLiteral("PROZENT"), QStringLiteral("Prozent")},
                                {QStringLiteral("ABC"), QStringLiteral("aktuelle ~ABC-Klasse")},
                                {QStringLiteral("GESPERRT"), QStringLiteral("Lieferant~ist gesperrt")}});
        // The OK column is calculated in the select: 20 orders of which 3 have defects give 17.
        // LIEFERANTNR is selected without being shown, because the link on the supplier's name
        // needs it.
        const int fehler = fuellen(dbgridABCFehler, QStringLiteral("TFLiefBewertAuswert._Fehler_ABC()"),
                                   QStringLiteral("Fehler beim Ermitteln der Mängel für ABC-Analyse.\r\n"),
                                   QStringLiteral("select lba2.LIEFERANTNR, lba2.SUCHNAME, lba2.ANZ_BEST as BESTELLUNGEN, "
                                                  "lba2.ANZ_BESTFEHLER as MIT_MAENGEL, (lba2.ANZ_BEST - "
                                                  "lba2.ANZ_BESTFEHLER) as OK, lba2.PROZENT, l.ABC, l.GESPERRT from "
                                                  "LIEFBEWERT_ANALYSE2(:iLiefNr, :dDatumVon, :dDatumBis) lba2 left outer "
                                                  "join LIEFERST l on (l.LIEFNR = lba2.LIEFERANTNR)")
                                       + Sortierung_Fehler_ABC(),
                                   w,
                                   {{QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant *")},
                                    {QStringLiteral("BESTELLUNGEN"), QStringLiteral("Bestellungen~gesamt")},
                                    {QStringLiteral("MIT_MAENGEL"), QStringLiteral("Bestellungen~mit Mängel")},
                                    {QStringLiteral("PROZENT"), QStringLiteral("Prozent")},
                                    {QStringLiteral("OK"), QStringLiteral("OK")},
                                    {QStringLiteral("ABC"), QStringLiteral("aktuelle ~ABC-Klasse")},
                                    {QStringLiteral("GESPERRT"), QStringLiteral("Lieferant~ist gesperrt")}});
        // The label belongs to the inner tab in front; after an error it stays empty instead of
        // showing a number.
        if (AOPrABCAnalyse->currentIndex() == 0)
            lAnzahl->setText(fehler < 0 ? QString() : QStringLiteral("Anzahl Bestellungen: ") + QString::number(fehler));
        else
            lAnzahl->setText(ok < 0 ? QString() : QStringLiteral("Anzahl Vorgänge: ") + QString::number(ok));
        return;
    }
    // Decided by the text, so an entered 0 counts as a supplier to look up and not as all of them.
    const bool einer = !edLiefNr->text().trimmed().isEmpty();
    // Swaps the pies in each pair so that one is visible, as they share a place on the page.
    for (TKreisdiagramm* t : {DBChartAlleFehler, DBChartAlleFehlerOK, DBChartAlleKriterien})
        t->setVisible(!einer);
    for (TKreisdiagramm* t : {DBChartLieferantFehler, DBChartLieferantFehlerOK, DBChartLieferantKriterien})
        t->setVisible(einer);
    if (einer) {
        _Lieferant_Anzeigen();
        // The name was just looked up, so an empty label means that the number led to no supplier.
        // The old figures are cleared and the refresh ends, which keeps them from being taken for
        // the number now entered.
        if (lLieferant->text().isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Bitte Lieferantennr. eingeben."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            for (TKreisdiagramm* t : {DBChartLieferantFehler, DBChartLieferantFehlerOK, DBChartLieferantKriterien})
                t->_Leeren();
            grdBewertungen->setRowCount(0);
            return;
        }
    }
    QVariantMap w = daten;
    w.insert(QStringLiteral("iLiefNr"), lieferantNummer());
    // The placeholder :iLiefNr may appear only when its value is passed along too, so this
    // condition and kw below must follow the same flag.
    const QString lieferantZeile = einer ? QStringLiteral(" and (B.LIEFNR = :iLiefNr)") : QString();
    // The share with defects comes first, which gives it red, and the rest green; the same holds
    // for the next list.
    const QList<std::pair<QString, QString>> fehlerFelder{{QStringLiteral("MIT_MAENGEL"), QStringLiteral("Mit Mängel")},
                                                          {QStringLiteral("OK"), QStringLiteral("OK")}};
    const QList<std::pair<QString, QString>> vorgangsFelder{{QStringLiteral("MAENGEL"), QStringLiteral("Mängel")},
                                                            {QStringLiteral("VORGAENGE"), QStringLiteral("Vorgänge")}};
    if (einer) {
        // Restricted through the procedure's :iLiefNr parameter, not through a where clause. Just
        // the fields listed in vorgangsFelder become slices.
        torteFuellen(DBChartLieferantFehlerOK, QStringLiteral("TFLiefBewertAuswert._Fehler_OK_Lieferant()"),
                     QStringLiteral("Fehler beim Ermitteln der Mängel (OK) Lieferant.\r\n"),
                     QStringLiteral("select lba.LIEFERANTNR, lba.SUCHNAME, lba.ANZ_BESTLIEF as VORGAENGE, lba.ANZ_LIEFBEWERT "
                                    "as MAENGEL, lba.PROZENT from LIEFBEWERT_ANALYSE(:iLiefNr, :dDatumVon, :dDatumBis) lba"),
                     w, vorgangsFelder);
        torteFuellen(DBChartLieferantFehler, QStringLiteral("TFLiefBewertAuswert._Fehler_Lieferant()"),
                     QStringLiteral("Fehler beim Ermitteln der Mängel Lieferant.\r\n"),
                     QStringLiteral("select lba2.LIEFERANTNR, lba2.SUCHNAME, lba2.ANZ_BEST as BESTELLUNGEN, "
                                    "lba2.ANZ_BESTFEHLER as MIT_MAENGEL, (lba2.ANZ_BEST - lba2.ANZ_BESTFEHLER) as OK, "
                                    "lba2.PROZENT from LIEFBEWERT_ANALYSE2(:iLiefNr, :dDatumVon, :dDatumBis) lba2"),
                     w, fehlerFelder);
    } else {
        // These titles state the period and that all suppliers are covered; the pies for one
        // supplier are not given a title here.
        for (TKreisdiagramm* t : {DBChartAlleFehler, DBChartAlleFehlerOK, DBChartAlleKriterien})
            t->Titel_Setzen(zeitraum + QStringLiteral("<br>Alle Lieferanten"));
        // The SUMME procedures return totals and take the period alone, so daten without iLiefNr
        // is passed.
        torteFuellen(DBChartAlleFehler, QStringLiteral("TFLiefBewertAuswert._Fehler_Alle()"),
                     QStringLiteral("Fehler beim Ermitteln der Mängel aller Lieferanten.\r\n"),
                     QStringLiteral("select lbas2.ANZ_BEST as BESTELLUNGEN, lbas2.ANZ_BESTFEHLER as MIT_MAENGEL, "
                                    "(lbas2.ANZ_BEST - lbas2.ANZ_BESTFEHLER) as OK, lbas2.PROZENT from "
                                    "LIEFBEWERT_ANALYSE_SUMME2(:dDatumVon, :dDatumBis) lbas2"),
                     daten, fehlerFelder);
        torteFuellen(DBChartAlleFehlerOK, QStringLiteral("TFLiefBewertAuswert._Fehler_OK_Alle()"),
                     QStringLiteral("Fehler beim Ermitteln der Mängel (OK) aller Lieferanten.\r\n"),
                     QStringLiteral("select lbas.ANZ_BESTLIEF as VORGAENGE, lbas.ANZ_LIEFBEWERT as MAENGEL, lbas.PROZENT "
                                    "from LIEFBEWERT_ANALYSE_SUMME(:dDatumVon, :dDatumBis) lbas"),
                     daten, vorgangsFelder);
    }
    // Holds iLiefNr exactly when lieferantZeile adds its placeholder; the pie of criteria and the
    // list of evaluations both depend on this.
    const QVariantMap kw = einer ? w : daten;
    // The empty field list selects one slice per criterion. Because of the inner join a criterion
    // without evaluations in the period does not appear, while one with 4 of them becomes a slice
    // of size 4.
    torteFuellen(einer ? DBChartLieferantKriterien : DBChartAlleKriterien,
                 einer ? QStringLiteral("TFLiefBewertAuswert._Kriterien_Lieferant()")
                       : QStringLiteral("TFLiefBewertAuswert._Kriterien_Alle()"),
                 einer ? QStringLiteral("Fehler beim Ermitteln der Bewertungskriterien für Lieferant.\r\n")
                       : QStringLiteral("Fehler beim Ermitteln der Bewertungskriterien für alle Lieferanten.\r\n"),
                 QStringLiteral("select K.KRITERIUM, count(B.KRITERIUMNR) as ANZAHL from LIEFBEWERTKRIT K join LIEFBEWERT B "
                                "on (K.NUMMER = B.KRITERIUMNR) where (K.NUMMER > 0) and ((B.DATUM >= :dDatumVon) and "
                                "(B.DATUM <= :dDatumBis))")
                     + lieferantZeile + QStringLiteral(" group by K.KRITERIUM"),
                 kw, {});
    // For a single supplier the name would repeat in each row, so the column is left out and the
    // others move one place to the left.
    QList<std::pair<QString, QString>> spalten;
    if (!einer)
        spalten << std::pair{QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant *")};
    spalten << std::pair{QStringLiteral("DATUM"), QStringLiteral("Datum")}
            << std::pair{QStringLiteral("KRITERIUM"), QStringLiteral("Kriterium")}
            << std::pair{QStringLiteral("SCHLAGWORTTEXT"), QStringLiteral("Text")}
            << std::pair{QStringLiteral("BESTNR"), QStringLiteral("Bestell-~nummer *")}
            << std::pair{QStringLiteral("BESTPOS"), QStringLiteral("Bestell-~position")}
            << std::pair{QStringLiteral("LIEFERSCHPOS"), QStringLiteral("Lieferschein-~position")}
            << std::pair{QStringLiteral("KENNZEICHEN"), QStringLiteral("Kenn-~zeichen")}
            << std::pair{QStringLiteral("ARTIKELNR"), QStringLiteral("Teilenummer *")};
    // B.* brings in LIEFNR besides the visible columns, and fuellen() keeps it as the key for
    // opening the supplier. Across all suppliers the rows are grouped by name, the newest first
    // within each; for one supplier the date alone decides.
    const int n = fuellen(grdBewertungen,
                          einer ? QStringLiteral("TFLiefBewertAuswert._Bewertungen_Lieferant()")
                                : QStringLiteral("TFLiefBewertAuswert._Bewertungen_Alle()"),
                          einer ? QStringLiteral("Fehler beim Ermitteln der Lieferantenbewertungen.\r\n")
                                : QStringLiteral("Fehler beim Ermitteln der Bewertungen aller Lieferanten.\r\n"),
                          QStringLiteral("select K.KRITERIUM, L.SUCHNAME, B.* from LIEFBEWERTKRIT K join LIEFBEWERT B on "
                                         "(K.NUMMER = B.KRITERIUMNR) join LIEFERST L on (B.LIEFNR = L.LIEFNR) where B.LIEFNR "
                                         "> 0 and ((B.DATUM >= :dDatumVon) and (B.DATUM <= :dDatumBis))")
                              + lieferantZeile
                              + (einer ? QStringLiteral(" order by B.DATUM desc")
                                       : QStringLiteral(" order by L.SUCHNAME asc, B.DATUM desc")),
                          kw, spalten);
    // Empty after an error, while a query without hits shows "Anzahl: 0".
    lAnzahl->setText(n < 0 ? QString() : QStringLiteral("Anzahl: ") + QString::number(n));
    setProperty("Zeitraum", zeitraum);
}

// Adapts the controls to the main page without querying, so figures already loaded remain until
// the next refresh.
void TFLiefBewertAuswert::seiteGewechselt()
{
    lAnzahl->clear();
    AdvGlowBtn_Print->setEnabled(!Bericht().isEmpty());
    const bool lieferanten = AOPrMain->currentIndex() == 0;
    // The ABC analysis ignores the supplier, so the field and its button are locked there; the
    // entered number is kept for the way back.
    edLiefNr->setEnabled(lieferanten);
    btnLieferant->setEnabled(lieferanten);
    if (lieferanten) {
        lLieferantHinweis->setText(QStringLiteral("Wenn kein Lieferant eingetragen ist,\nwerden alle Lieferanten "
                                                  "ausgewertet.\nDiese Verarbeitung kann einige Zeit\nin Anspruch nehmen!"));
        IPSortBestellung->setVisible(false);
        IPSortVorgang->setVisible(false);
        // Taken from the rows already in the grid, which is 0 before the first load.
        lAnzahl->setText(QStringLiteral("Anzahl: ") + QString::number(grdBewertungen->rowCount()));
    } else {
        lLieferantHinweis->setText(QStringLiteral("Da sich diese Auswertung über alle\nLieferanten erstreckt und "
                                                  "außerdem\nBerechnungen durchgeführt werden müssen,\nkann sie einige Zeit "
                                                  "in Anspruch nehmen!"));
        // The sort bar and the count depend on the inner tab as well, so that part is left to its
        // own handler.
        abcSeiteGewechselt();
    }
}

// Opens the record behind a column title for the current row, not for a clicked cell: with order
// 4711 selected, a click on the title of BESTNR opens that order. The linked columns SUCHNAME,
// BESTNR and ARTIKELNR carry a star in their titles; others do nothing.
void TFLiefBewertAuswert::Titel_Klick(QTableWidget* Grid, int Spalte)
{
    const QStringList felder = Grid->property("Felder").toStringList();
    const int r = Grid->currentRow();
    // A grid that was not yet filled has no field list, and without a current row r is -1; both
    // cases end here.
    if (Spalte < 0 || Spalte >= felder.size() || r < 0 || !Grid->item(r, 0))
        return;
    const QVariantMap z = Grid->item(r, 0)->data(Qt::UserRole).toMap();
    const QString feld = felder[Spalte].toUpper();
    if (feld == QLatin1String("SUCHNAME")) {
        // The ABC queries name the supplier LIEFERANTNR, the evaluations LIEFNR, hence the second
        // name as a fallback.
        const QString nr = z.value(QStringLiteral("LIEFERANTNR"), z.value(QStringLiteral("LIEFNR"))).toString();
        if (nr.toInt() > 0)
            _Lieferant_Oeffnen(nr);
    } else if (feld == QLatin1String("BESTNR")) {
        const int nr = z.value(QStringLiteral("BESTNR")).toInt();
        if (nr > 0)
            _Bestellung_Oeffnen(nr);
    } else if (feld == QLatin1String("ARTIKELNR")) {
        const QString nr = z.value(QStringLiteral("ARTIKELNR")).toString();
        if (nr.isEmpty())
            return;
        // KENNZEICHEN decides where the part number belongs: "A" opens an article, "M" a material,
        // and other values open nothing.
        const QString art = z.value(QStringLiteral("KENNZEICHEN")).toString();
        if (art == QLatin1String("A"))
            _Artikel_Oeffnen(nr, -1, -1);
        else if (art == QLatin1String("M"))
            _Material_Oeffnen_Text(nr);
    }
}

// Gives the report for the page in front as name and number, such as "ABCVorgaenge;3". The number
// after the semicolon tells the print handler which parameters to pass. An empty string means the
// page has no report, and it also disables the print button.
QString TFLiefBewertAuswert::Bericht() const
{
    if (AOPrMain->currentIndex() == 1)
        return AOPrABCAnalyse->currentIndex() == 0 ? QStringLiteral("ABCBestellungen;2") : QStringLiteral("ABCVorgaenge;3");
    return AOPrLieferanten->currentIndex() == 3 ? QStringLiteral("LiefBewertungen;1") : QString();
}

// Prepares the print dialog with the report of the current page and hands it the values through
// OnReportPrepare.
void TFLiefBewertAuswert::AdvGlowBtn_PrintClick()
{
    const QString bericht = Bericht();
    if (bericht.isEmpty())
        return;
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    _Zeitraum_Ermitteln();
    // The dialog is created at the first print and reused. Its history callback captures nothing
    // from this window and can stay, whereas the report's values change and are set again at each
    // print.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            // Tested again at the time of the call, because the callback outlives the check made
            // above.
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // the figures as the window shows them: the supplier of the shown
    // evaluations (none: all) and the row counts of the grids
    const bool einer = !lLieferant->text().isEmpty() && !edLiefNr->text().trimmed().isEmpty();
    // Without a supplier the report gets number 0 and the name "ALLE". The ABC reports receive
    // neither of these parameters.
    const int liefNr = einer ? lieferantNummer() : 0;
    const QString lieferant = einer ? lLieferant->text() : QStringLiteral("ALLE");
    const int anzahlBewertungen = grdBewertungen->rowCount();
    const int anzahlFehler = dbgridABCFehler->rowCount();
    const int anzahlVorgaenge = dbgridABCFehlerOk->rowCount();
    // Local copies, because capturing the members would capture this and read whatever dates apply
    // when the dialog calls back.
    const QDate von = DatumVon;
    const QDate bis = DatumBis;
    // Captures by value, as the callback is kept in the dialog and may run after this method's
    // locals are gone.
    RavePrintDialog->OnReportPrepare = [=](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                           TRaveReportSettingsObject*, bool&) {
        const QString fmt = QStringLiteral("dd.MM.yyyy");
        p.setParameter(QStringLiteral("Zeitraum"),
                       QStringLiteral("Von ") + von.toString(fmt) + QStringLiteral(" bis ") + bis.toString(fmt));
        p.setParameter(QStringLiteral("dDatumVon"), von);
        p.setParameter(QStringLiteral("dDatumBis"), bis);
        // Chosen by the number that Bericht() appends: 1 is the list of evaluations, 2 the ABC
        // orders, and the remaining case the ABC transactions. A further report needs its own
        // branch, or it would be given the count of the last one.
        if (bericht.endsWith(QLatin1String(";1"))) {
            p.setParameter(QStringLiteral("iLiefNr"), liefNr);
            p.setParameter(QStringLiteral("Lieferant"), lieferant);
            p.setParameter(QStringLiteral("Anzahl"), anzahlBewertungen);
        } else if (bericht.endsWith(QLatin1String(";2"))) {
            p.setParameter(QStringLiteral("Anzahl"), anzahlFehler);
        } else {
            p.setParameter(QStringLiteral("Anzahl"), anzahlVorgaenge);
        }
    };
    // The second entry is the complete string from Bericht(), including its number.
    RavePrintDialog->SetReports({QStringLiteral("// Report; Tag"), bericht});
    RavePrintDialog->BereichName = QStringLiteral("Lieferantenbewertung");
    RavePrintDialog->BereichNummer = QString::number(liefNr);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFLiefBewertAuswert"), QString());
    // The dialog must be fully set up by now, since Print() comes next.
    _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
}

// Shows the sort bar that fits the inner tab and hides the other. The print button needs no
// update, because both ABC tabs have a report.
void TFLiefBewertAuswert::abcSeiteGewechselt()
{
    const bool bestellungen = AOPrABCAnalyse->currentIndex() == 0;
    IPSortBestellung->setVisible(bestellungen);
    IPSortVorgang->setVisible(!bestellungen);
    // While the supplier page is in front, the label holds the count of its evaluations and must
    // not be overwritten.
    if (AOPrMain->currentIndex() == 1)
        lAnzahl->setText(bestellungen ? QStringLiteral("Anzahl Bestellungen: ") + QString::number(dbgridABCFehler->rowCount())
                                      : QStringLiteral("Anzahl Vorgänge: ") + QString::number(dbgridABCFehlerOk->rowCount()));
}
