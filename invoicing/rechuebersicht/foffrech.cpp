// The invoice overview window: the invoice page with its filters, list and
// totals, the sums page per customer and their prints.
#include "invoicing/rechuebersicht/foffrech.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QLineEdit>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/auswertung.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/report/datatable.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"

namespace {

// The German locale sets a decimal comma and thousands points: 1234.5 becomes "1.234,50". The
// result is display text only; totals, prints and exports work from the stored numbers instead.
QString offBetrag(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

// An invalid date becomes an empty cell, so rows without a print or due date stay blank in the
// list.
QString offTag(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

// Turns a Ja/Nein pair into one three-way value: neither box ticked means Egal, so that filter
// does not apply. Ja would win if both were ticked, but the handlers set up by paar in the
// constructor keep the two from being on together.
TJaNein jaNein(const QCheckBox* ja, const QCheckBox* nein)
{
    return ja->isChecked() ? TJaNein::Ja : nein->isChecked() ? TJaNein::Nein : TJaNein::Egal;
}

// Starts on today's date, so ticking the check box beside two untouched fields gives a range of
// today to today. A date edit cannot be empty here; whether its date counts is decided by that
// check box.
QDateEdit* offDatum(QWidget* owner, const char* name)
{
    auto* d = fensterbau::benannt(new QDateEdit(QDate::currentDate(), owner), name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// The invoice number travels as the second part of the key and the first stays empty, while
// kundeOeffnen passes its number as the first part. The position tells the two apart, so keep it
// when changing either call.
void rechnungOeffnen(const QString& Nummer)
{
    _Bereichsfenster_Zeigen(QStringLiteral("TFRechnung"), TFormularSchluessel(QString(), Nummer));
}

void kundeOeffnen(const QString& Nummer)
{
    _Bereichsfenster_Zeigen(QStringLiteral("TFKunden"), TFormularSchluessel(Nummer));
}

} // namespace

// Builds the window around the base class's list: its grid, filter area and buttons are reused and
// moved onto the first page, while the sums page is built from scratch. The default filters are
// set before most handlers at the end are connected. Nothing is read from the database meanwhile,
// because zeilenHolen returns an empty list until FormCreate has set m_bereit.
TFOffRech::TFOffRech(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFOffRech"), QStringLiteral("Rechnungsübersicht"), QStringLiteral(
        "Hier erhalten Sie einen vollständigen Überblick über alle Rechnungen. Zur Anzeige von Rechnungen geben Sie die "
        "erforderlichen Filterkriterien und Einstellungen an und stellen die gewünschte Sortierung ein. Auf der "
        "Registerseite \"Summe\" werden Rechnungssummen automatisch erstellt und in der Zusammenfassung separat "
        "ausgegeben. Optional können Sie die Summenbildung durch separate Filtereinstellungen ermitteln."));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("TFOffRech"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    // wide enough for the filters' two columns beside "Aktualisieren"
    resize(1100, 640);
    Schluessel_Setzen(QStringLiteral("RECHKOPF"), QStringLiteral("RECHNR"));
    // Both names point to the same grid, the one the base class owns; no second list is created.
    // Settings made through grd_Rechnungen therefore change the base class's list.
    grd_Rechnungen = grd_Liste;
    grd_Rechnungen->setObjectName(QStringLiteral("grd_Rechnungen"));
    pc_Seiten = fensterbau::benannt(new QTabWidget(this), "pc_Seiten");

    // --- page "Rechnungen": the kit's filter area and list ---
    auto* seite = new QWidget(pc_Seiten);
    seite->setObjectName(QStringLiteral("ts_Rechnungen"));
    auto* sl = new QVBoxLayout(seite);
    auto* filterfeld = fensterbau::benannt(new QWidget(seite), "pnl_RechFilter");
    auto* f = new QGridLayout(filterfeld);
    f->setContentsMargins(0, 0, 0, 0);
    // One validator serves all three number fields and belongs to the window. It lets digits and
    // blanks through, and an empty field is valid too, which stands for no restriction by number.
    const auto ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
    tRechNr = fensterbau::benannt(new QLineEdit(seite), "tRechNr");
    tRechVon = fensterbau::benannt(new QLineEdit(seite), "tRechVon");
    tRechBis = fensterbau::benannt(new QLineEdit(seite), "tRechBis");
    for (QLineEdit* e : {tRechNr, tRechVon, tRechBis})
        e->setValidator(ziffern);
    chk_Rechdatum = fensterbau::benannt(new QCheckBox(seite), "chk_Rechdatum");
    tVonRechdatum = offDatum(seite, "tVonRechdatum");
    tBisRechdatum = offDatum(seite, "tBisRechdatum");
    chk_Termin = fensterbau::benannt(new QCheckBox(seite), "chk_Termin");
    tVonTermin = offDatum(seite, "tVonTermin");
    tBisTermin = offDatum(seite, "tBisTermin");
    LCBKundenfilter = fensterbau::benannt(new QComboBox(seite), "LCBKundenfilter");
    LCBKundenfilter->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text as an entry of its own. The
    // entries must come from ListeFilternClick, because Kundennummer reads the customer number
    // from the data stored with each one.
    LCBKundenfilter->setInsertPolicy(QComboBox::NoInsert);
    lbl_Kunde = fensterbau::benannt(new QLabel(seite), "lbl_Kunde");
    tmr_Kundenfilter = new QTimer(this);
    tmr_Kundenfilter->setObjectName(QStringLiteral("tmr_Kundenfilter"));
    // Single shot with 300 ms: each typed key starts the wait again, so the customer list is
    // filtered once after a pause in typing and not for every letter.
    tmr_Kundenfilter->setSingleShot(true);
    tmr_Kundenfilter->setInterval(300);
    edt_ArtikelNr = fensterbau::benannt(new QLineEdit(seite), "edt_ArtikelNr");
    edt_ArtikelNr->setToolTip(QStringLiteral("Exakte Suche nach Artikelnummer"));
    edt_BestellNr = fensterbau::benannt(new QLineEdit(seite), "edt_BestellNr");
    edt_BestellNr->setToolTip(QStringLiteral("Ähnlichkeitssuche nach Bestellnummer"));
    chbx_TypRechnung = fensterbau::benannt(new QCheckBox(QStringLiteral("Rechnung"), seite), "chbx_TypRechnung");
    chbx_TypKorrektur = fensterbau::benannt(new QCheckBox(QStringLiteral("Korrekturrechnung"), seite), "chbx_TypKorrektur");
    chbx_TypProforma = fensterbau::benannt(new QCheckBox(QStringLiteral("Proforma-Rechnung"), seite), "chbx_TypProforma");
    // Creates two boxes that exclude each other yet may both be off. Ticking one unticks the
    // other; the untick raises toggled(false), which the handlers ignore, so they cannot call each
    // other endlessly. Both pointers are assigned before the connects because the lambdas copy
    // their current values.
    const auto paar = [&](const char* ja, const char* nein, QCheckBox*& a, QCheckBox*& b) {
        a = fensterbau::benannt(new QCheckBox(QStringLiteral("Ja"), seite), ja);
        b = fensterbau::benannt(new QCheckBox(QStringLiteral("Nein"), seite), nein);
        connect(a, &QCheckBox::toggled, this, [b](bool an) { if (an) b->setChecked(false); });
        connect(b, &QCheckBox::toggled, this, [a](bool an) { if (an) a->setChecked(false); });
    };
    paar("chbx_GedrucktJa", "chbx_GedrucktNein", chbx_GedrucktJa, chbx_GedrucktNein);
    paar("chbx_BezahltJa", "chbx_BezahltNein", chbx_BezahltJa, chbx_BezahltNein);
    paar("chbx_ExportiertJa", "chbx_ExportiertNein", chbx_ExportiertJa, chbx_ExportiertNein);
    paar("chbx_InVerzugJa", "chbx_InVerzugNein", chbx_InVerzugJa, chbx_InVerzugNein);
    paar("chbx_StorniertJa", "chbx_StorniertNein", chbx_StorniertJa, chbx_StorniertNein);
    dbc_Sortierung = fensterbau::benannt(new QComboBox(seite), "dbc_Sortierung");
    // Filter() hands on the position of the chosen entry, from 0 for Rechnungsnummer to 5 for
    // Rechnungswert. The order is therefore part of the contract with the search: a new entry in
    // the middle would shift the meaning of those after it.
    dbc_Sortierung->addItems({QStringLiteral("Rechnungsnummer"), QStringLiteral("Kundennummer"),
                              QStringLiteral("Rechnungsdatum"), QStringLiteral("Fälligkeit"), QStringLiteral("Verzugstage"),
                              QStringLiteral("Rechnungswert")});
    dbc_SortierRichtung = fensterbau::benannt(new QComboBox(seite), "dbc_SortierRichtung");
    // Filter() compares the stored "desc", so the captions can change freely. The order still
    // matters, because _Filter_Loeschen picks the descending entry by its index 1.
    dbc_SortierRichtung->addItem(QStringLiteral("Aufsteigend"), QStringLiteral("asc"));
    dbc_SortierRichtung->addItem(QStringLiteral("Absteigend"), QStringLiteral("desc"));
    // the rows of the numbers, dates, names and the sort order on the left,
    // the yes/no filters in a column of their own beside them: the list
    // keeps its room on a small screen
    int r = 0;
    int links = 0;
    // Adds one grid row: the label in column links, the widgets in the columns after it, then
    // moves r down. Both counters are captured by reference, so resetting them later starts a new
    // block of rows at the top.
    const auto zeile = [&](const QString& titel, std::initializer_list<QWidget*> ws) {
        f->addWidget(new QLabel(titel, seite), r, links);
        int s = links + 1;
        for (QWidget* w : ws)
            f->addWidget(w, r, s++);
        ++r;
    };
    zeile(QStringLiteral("Rechnungs-\r\nnummer"), {tRechNr});
    zeile(QStringLiteral("Rechnungs-\r\nnummern"), {tRechVon, tRechBis});
    // Makes the "..." button of one date range. The number paar is passed through to
    // Zeitraum_Setzen: 0 is the invoice date, 1 the due date, 2 the due date on the sums page. A
    // plain click sets today (code 1), the context menu offers the other ranges.
    const auto zeitraumKnopf = [this](QWidget* owner, const char* name, int paar) {
        auto* b = fensterbau::knopf(owner, QLatin1String(name), QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Zeitbereich: Heute - Weitere vordefinierte Zeitbereiche über Kontextmenü"));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QPushButton::clicked, this, [this, paar] { Zeitraum_Setzen(paar, 1); });
        connect(b, &QPushButton::customContextMenuRequested, this, [this, b, paar](const QPoint& pos) {
            // Each number is the code Zeitraum_Setzen passes on to _Auswertungszeitraum, so the
            // entries can be reordered in the menu but must keep their codes. Code 0 is handled in
            // Zeitraum_Setzen itself and switches the range off.
            static const std::pair<const char*, int> eintraege[] = {
                {"Heute", 1},          {"Morgen", 4},           {"Gestern", 2},           {"Vorgestern", 3},
                {"Diese Woche", 6},    {"Nächste Woche", 9},    {"Übernächste Woche", 10}, {"Letzte Woche", 7},
                {"Vorletzte Woche", 8}, {"Diesen Monat", 11},   {"Nächsten Monat", 14},  {"Übernächsten Monat", 15},
                {"Letzten Monat", 12}, {"Vorletzten Monat", 13}, {"Zurücksetzen", 0}};
            // The menu may live on the stack because exec returns only after it has closed; the
            // chosen action has run by then.
            QMenu menue(b);
            for (const auto& [text, code] : eintraege)
                menue.addAction(QString::fromUtf8(text), this, [this, paar, code = code] { Zeitraum_Setzen(paar, code); });
            menue.exec(b->mapToGlobal(pos));
        });
        return b;
    };
    btn_ZeitraumRechdatum = zeitraumKnopf(seite, "btn_ZeitraumRechdatum", 0);
    btn_ZeitraumTermin = zeitraumKnopf(seite, "btn_ZeitraumTermin", 1);
    zeile(QStringLiteral("Rechnungs-\r\ndatum"), {chk_Rechdatum, tVonRechdatum, tBisRechdatum, btn_ZeitraumRechdatum});
    zeile(QStringLiteral("Fälligkeit"), {chk_Termin, tVonTermin, tBisTermin, btn_ZeitraumTermin});
    zeile(QStringLiteral("Kunde"), {LCBKundenfilter, lbl_Kunde});
    zeile(QStringLiteral("Artikelnummer"), {edt_ArtikelNr});
    zeile(QStringLiteral("Bestellnummer"), {edt_BestellNr});
    zeile(QStringLiteral("Typ"), {chbx_TypRechnung, chbx_TypKorrektur, chbx_TypProforma});
    zeile(QStringLiteral("Sortierung"), {dbc_Sortierung, dbc_SortierRichtung});
    // Starts the right-hand block at the top again. The widest rows on the left, the two date
    // ranges, use columns 0 to 4 (label, check box, two dates, button), so column 5 is free as a
    // gap of at least 12 pixels and the yes/no filters begin at column 6. A fifth widget in a left
    // row would land in the gap.
    r = 0;
    links = 6;
    f->setColumnMinimumWidth(5, 12);
    zeile(QStringLiteral("Gedruckt"), {chbx_GedrucktJa, chbx_GedrucktNein});
    zeile(QStringLiteral("Bezahlt"), {chbx_BezahltJa, chbx_BezahltNein});
    zeile(QStringLiteral("An FiBu exportiert"), {chbx_ExportiertJa, chbx_ExportiertNein});
    zeile(QStringLiteral("In Verzug"), {chbx_InVerzugJa, chbx_InVerzugNein});
    zeile(QStringLiteral("Storniert"), {chbx_StorniertJa, chbx_StorniertNein});
    // the filters, then "Aktualisieren" (the kit's) and "X"
    Filterleiste()->addWidget(filterfeld);
    Filterleiste()->addWidget(btn_Aktualisieren, 0, Qt::AlignBottom);
    btn_Aktualisieren->setToolTip(QStringLiteral("Rechnungsliste aktualisieren"));
    btn_FilterAlleLoeschen = fensterbau::knopf(pnl_Filter, "btn_FilterAlleLoeschen", QStringLiteral("X"));
    btn_FilterAlleLoeschen->setToolTip(QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    Filterleiste()->addWidget(btn_FilterAlleLoeschen, 0, Qt::AlignBottom);
    Filterleiste()->addStretch(1);
    // "Drucken" prints the page shown through its own report
    btn_Drucken->setToolTip(QStringLiteral("Dokumente drucken oder per E-Mail versenden"));
    // Removes the connections the base class made from this action to the window. Without this a
    // click would run the base class's print as well as the one connected below.
    disconnect(Action_Drucken, &QAction::triggered, this, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] {
        // The right is checked on each click, and errors raised while printing are handled by
        // guarded instead of leaving the slot.
        mv::vcl::guarded([this] {
            if (Recht_Pruefen(Action_Drucken))
                Drucken();
        });
    });
    Aktion_Anbieten(Action_Drucken, true);
    // the CSV export stays in the lists' context menus; nothing is deleted here
    for (QAction* a : {Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // The field names are the same keys that zeilenHolen writes into each row. A new or renamed
    // column needs the matching change there.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, const char*>>{
             {"KUNDENNR", "Kunden-~nummer *"}, {"SUCHNAME", "Kunde"}, {"ART", "Art"}, {"RECHNR", "Rechnungs-~nummer *"},
             {"DRUCKDATUM", "Datum"}, {"ZIELDATUM", "Fälligkeit"}, {"EXPORTIERT", "An FiBu~Exportiert"},
             {"GESAMT", "Gesamt"}, {"NETTOSUMME", "Netto"}, {"MWST", "Mehrwert-~steuer"}, {"ZAHLBETRAG", "Zahlung"},
             {"OFFEN", "Offener~Wert"}, {"VERZUGSTAGE", "Verzugstage"}, {"BESTELLNR", "Bestellnummer"}})
        Spalte(QString::fromLatin1(feld), QString::fromUtf8(titel));
    // the kind and the cancel mark colour the rows (the grid reads only its columns)
    for (const char* feld : {"RECHGUTKZ", "STORNO"})
        Spalte(QString::fromLatin1(feld), QString::fromLatin1(feld))->SetVisible(false);
    grd_Rechnungen->MultiSelect = false;
    // corrections in yellow, pro-forma invoices in grey, cancelled ones in light red
    grd_Rechnungen->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                          QPen& stift, QFont&, bool&) {
        // The colours are looked up by the row being drawn, not by the selected row.
        const int z = g.DataLink().DisplayIndex;
        const QString art = g.GetAsStringByIndex(z, QStringLiteral("RECHGUTKZ"));
        if (art == QLatin1String("G"))
            pinsel = QBrush(QColor(255, 255, 0));
        else if (art == QLatin1String("P"))
            pinsel = QBrush(QColor(192, 192, 192));
        // A separate test and not another else branch, since it sets the pen and leaves the brush
        // alone: a cancelled correction keeps its yellow and gets the light red pen as well.
        if (g.GetAsStringByIndex(z, QStringLiteral("STORNO")) == QLatin1String("J"))
            stift.setColor(QColor(255, 128, 128));
    };
    // Registers zeilenHolen as the source of the list's rows. The base class decides when to call
    // it, so the method must cope with calls before the window is ready.
    Zeilen_Aus([this] { return zeilenHolen(); });
    // the kit's filter area and list move onto the page
    pnl_Filter->setParent(seite);
    grd_Rechnungen->setParent(seite);
    sl->addWidget(pnl_Filter);
    sl->addWidget(grd_Rechnungen, 1);
    auto* summen = new QHBoxLayout();
    lbl_Anzahl = fensterbau::benannt(new QLabel(seite), "lbl_Anzahl");
    lbl_Gesamt = fensterbau::benannt(new QLabel(seite), "lbl_Gesamt");
    lbl_Netto = fensterbau::benannt(new QLabel(seite), "lbl_Netto");
    lbl_MwSt = fensterbau::benannt(new QLabel(seite), "lbl_MwSt");
    lbl_Offen = fensterbau::benannt(new QLabel(seite), "lbl_Offen");
    for (QLabel* l : {lbl_Anzahl, lbl_Gesamt, lbl_Netto, lbl_MwSt, lbl_Offen})
        summen->addWidget(l);
    sl->addLayout(summen);
    pc_Seiten->addTab(seite, QStringLiteral("Rechnungen"));

    // --- page "Summe (nicht erledigt)" ---
    auto* seite2 = new QWidget(pc_Seiten);
    seite2->setObjectName(QStringLiteral("ts_Summe"));
    auto* s2 = new QVBoxLayout(seite2);
    auto* f2 = new QHBoxLayout();
    tKdNr = fensterbau::benannt(new QLineEdit(seite2), "tKdNr");
    btn_KdNrListe = fensterbau::knopf(seite2, "btn_KdNrListe", QStringLiteral("F8"));
    btn_KdNrListe->setToolTip(QStringLiteral("Kunden-Liste"));
    chk_SummenDatum = fensterbau::benannt(new QCheckBox(seite2), "chk_SummenDatum");
    tVonDatum = offDatum(seite2, "tVonDatum");
    tBisDatum = offDatum(seite2, "tBisDatum");
    btn_SummenAktualisieren = fensterbau::knopf(seite2, "btn_SummenAktualisieren", QStringLiteral("Aktualisieren"));
    btn_SummenFilterLoeschen = fensterbau::knopf(seite2, "btn_SummenFilterLoeschen", QStringLiteral("X"));
    btn_SummenFilterLoeschen->setToolTip(QStringLiteral("Aktuelle Filterdaten löschen"));
    btn_SummenDrucken = fensterbau::knopf(seite2, "btn_SummenDrucken", QStringLiteral("Drucken"));
    btn_ZeitraumSummen = zeitraumKnopf(seite2, "btn_ZeitraumSummen", 2);
    f2->addWidget(new QLabel(QStringLiteral("Kunden-\r\nnummer"), seite2));
    f2->addWidget(tKdNr);
    f2->addWidget(btn_KdNrListe);
    f2->addWidget(new QLabel(QStringLiteral("Fälligkeit"), seite2));
    for (QWidget* w : std::initializer_list<QWidget*>{chk_SummenDatum, tVonDatum, tBisDatum, btn_ZeitraumSummen,
                                                      btn_SummenAktualisieren,
                                                      btn_SummenFilterLoeschen, btn_SummenDrucken})
        f2->addWidget(w);
    s2->addLayout(f2);
    // The source has no data set until _SummenErmitteln has run for the first time, so the sums
    // grid starts out empty.
    ds_Summen = fensterbau::benannt(new mv::db::DataSource(this), "ds_Summen");
    grd_Summen = fensterbau::gitter(seite2, "grd_Summen", ds_Summen,
                                    {{"KUNDENNR", QStringLiteral("Kunden-~nummer *")},
                                     {"SUCHNAME", QStringLiteral("Kunden-Name")},
                                     {"GESAMT", QStringLiteral("Gesamt")},
                                     {"NETTOSUMME", QStringLiteral("Nettosumme")},
                                     {"MWST", QStringLiteral("MwSt")},
                                     {"ZAHLUNG", QStringLiteral("Bezahlt")},
                                     {"OFFEN", QStringLiteral("Offen")}});
    grd_Summen->ReadOnly = true;
    grd_Summen->SetOptions(grd_Summen->Options() | mv::comp::RowSelect);
    s2->addWidget(grd_Summen, 1);
    lbl_SummenWerte = fensterbau::benannt(new QLabel(seite2), "lbl_SummenWerte");
    s2->addWidget(lbl_SummenWerte);
    pc_Seiten->addTab(seite2, QStringLiteral("Summe (nicht erledigt)"));
    // the pages take the list's place between the head and the buttons
    Unterbereich_Setzen(pc_Seiten);
    // they take the height the list had (its row stays empty)
    auto* haupt = static_cast<QBoxLayout*>(layout());
    for (int i = 0; i < haupt->count(); ++i)
        haupt->setStretch(i, haupt->itemAt(i)->widget() == pc_Seiten ? 1 : 0);

    // out of the box: the open invoices
    _Filter_Loeschen(0);
    // These ticks must follow the reset above, which clears all ten yes/no boxes. Together they
    // select invoices that are printed, unpaid and not cancelled.
    chbx_GedrucktJa->setChecked(true);
    chbx_BezahltNein->setChecked(true);
    chbx_StorniertNein->setChecked(true);

    // after the kit's reload: the list takes the focus
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { grd_Rechnungen->setFocus(); });
    connect(btn_FilterAlleLoeschen, &QPushButton::clicked, this, [this] { _Filter_Loeschen(0); });
    // If no customer is chosen the result is empty and the number already in the field stays.
    connect(btn_KdNrListe, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            tKdNr->setText(QString::number(k->KundenNr));
    });
    connect(btn_SummenAktualisieren, &QPushButton::clicked, this, [this] { _SummenErmitteln(); });
    connect(btn_SummenFilterLoeschen, &QPushButton::clicked, this, [this] { _Filter_Loeschen(8); });
    connect(btn_SummenDrucken, &QPushButton::clicked, this, [this] { Drucken(); });
    // textEdited is raised by the user's typing only. The text that ListeFilternClick writes back
    // into the field therefore does not start the timer again.
    connect(LCBKundenfilter->lineEdit(), &QLineEdit::textEdited, this, [this] {
        tmr_Kundenfilter->start();  // (re)started by every key
    });
    // the SQL display of the system menu shows each list statement first
    m_dienst.SqlAnzeige = [this](const QString& Sql) { return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql); };
    connect(tmr_Kundenfilter, &QTimer::timeout, this, [this] { ListeFilternClick(); });
    // Choosing an entry and changing the text both have to refresh the label, since either can
    // change the number that Kundennummer returns.
    connect(LCBKundenfilter, &QComboBox::currentIndexChanged, this, [this] { kundenLabel(); });
    connect(LCBKundenfilter, &QComboBox::editTextChanged, this, [this] { kundenLabel(); });
    // Both grids get the same action; CSV_Export looks at the page shown to decide which data it
    // writes.
    for (mv::comp::TwowDBGrid* raster : {grd_Rechnungen, grd_Summen}) {
        auto* csv = new QAction(QStringLiteral("CSV-Export"), raster);
        csv->setObjectName(raster == grd_Rechnungen ? QStringLiteral("mi_CSVExport") : QStringLiteral("mi_CSVExportSummen"));
        raster->setContextMenuPolicy(Qt::ActionsContextMenu);
        raster->addAction(csv);
        connect(csv, &QAction::triggered, this, [this] { CSV_Export(); });
    }
    // Typing a number range drops the invoice date filter and the single number, just as changing
    // an invoice date further down drops the number range. The two cannot trigger each other in a
    // loop: clear() does not raise textEdited, and unticking the box does not raise dateChanged.
    for (QLineEdit* e : {tRechVon, tRechBis})
        connect(e, &QLineEdit::textEdited, this, [this] {
            chk_Rechdatum->setChecked(false);
            tRechNr->clear();
        });
    for (QDateEdit* d : {tVonRechdatum, tBisRechdatum})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            tRechVon->clear();
            tRechBis->clear();
        });
    // a double click or the title "Rechnungsnummer" opens the invoice, the
    // customer number's title the customer
    Spalte_Oeffnet(QStringLiteral("RECHNR"), [](const QString& Wert) { rechnungOeffnen(Wert); });
    Spalte_Oeffnet(QStringLiteral("KUNDENNR"), [](const QString& Wert) { kundeOeffnen(Wert); });
    fensterbau::titelOeffnet(grd_Summen, QStringLiteral("KUNDENNR"), [](const QString& Wert) { kundeOeffnen(Wert); });
}

TFOffRech::~TFOffRech() = default;

// The flag is set only after the base class has finished, so any load it starts during its own
// FormCreate still gets an empty list and no query runs.
void TFOffRech::FormCreate()
{
    TFListenfenster::FormCreate();
    m_bereit = true;
}

// Reported changes reach the base class only once a search has run. Before that the list is
// deliberately empty, and a change made in another window must not fill it.
void TFOffRech::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (m_gesucht)
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

// Invoices are not edited in this window: the key of the row, its invoice number, is passed to the
// invoice window.
void TFOffRech::Satz_Aendern(const QString& Schluessel)
{
    rechnungOeffnen(Schluessel);
}

// Setting the key to 0 follows the VCL convention for a key that has been used up. Returning at
// once keeps the base class's own handling, which concerns the invoice list, away from the sums
// page. On the first page every key goes to the base class.
void TFOffRech::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F5 on the sums page sums again
    if (args.key == Qt::Key_F5 && pc_Seiten->currentIndex() == 1) {
        args.key = 0;
        mv::vcl::guarded([this] { _SummenErmitteln(); });
        return;
    }
    TFListenfenster::keyDown(args);
}

// Return, Enter and F5 refresh whichever page is shown. The invoice page goes through the button's
// click and not a direct call, so that everything connected to the button runs, including the step
// that moves the focus to the list. F8 opens the customer choice on the sums page only; on the
// invoice page it goes to the base class.
void TFOffRech::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F8 && pc_Seiten->currentIndex() == 1) {
        btn_KdNrListe->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_F5) {
        if (pc_Seiten->currentIndex() == 0)
            btn_Aktualisieren->click();
        else
            _SummenErmitteln();
        return;
    }
    TFListenfenster::keyPressEvent(e);
}

// Collects the invoice page's settings into one value for the search. It only reads the widgets,
// so whatever has to be corrected in them must be done before the call, as zeilenHolen does. The
// filters of the sums page are not part of it.
TOffRechFilter TFOffRech::Filter() const
{
    TOffRechFilter f;
    f.RechNr = tRechNr->text();
    f.RechVon = tRechVon->text();
    f.RechBis = tRechBis->text();
    // With the box unticked the dates are not copied and keep the filter's defaults, whatever the
    // date fields show.
    if (chk_Rechdatum->isChecked()) {
        f.VonRechdatum = tVonRechdatum->date();
        f.BisRechdatum = tBisRechdatum->date();
    }
    if (chk_Termin->isChecked()) {
        f.VonTermin = tVonTermin->date();
        f.BisTermin = tBisTermin->date();
    }
    f.KundenNr = Kundennummer();
    // The typed text is the fallback for the name. If the number belongs to a known customer, that
    // customer's name replaces it: for the entry "Holzbau (1004)" the number is 1004 and the name
    // becomes "Holzbau".
    f.KundenName = LCBKundenfilter->currentText().trimmed();
    for (const TKundenEintrag& k : m_kunden)
        if (k.KUNDENNR == f.KundenNr)
            f.KundenName = k.SUCHNAME;
    f.ArtikelNr = edt_ArtikelNr->text();
    f.BestellNr = edt_BestellNr->text();
    f.TypRechnung = chbx_TypRechnung->isChecked();
    f.TypKorrektur = chbx_TypKorrektur->isChecked();
    f.TypProforma = chbx_TypProforma->isChecked();
    f.Gedruckt = jaNein(chbx_GedrucktJa, chbx_GedrucktNein);
    f.Bezahlt = jaNein(chbx_BezahltJa, chbx_BezahltNein);
    f.Exportiert = jaNein(chbx_ExportiertJa, chbx_ExportiertNein);
    f.InVerzug = jaNein(chbx_InVerzugJa, chbx_InVerzugNein);
    f.Storniert = jaNein(chbx_StorniertJa, chbx_StorniertNein);
    f.Sortierung = dbc_Sortierung->currentIndex();
    f.Absteigend = dbc_SortierRichtung->currentData().toString() == QLatin1String("desc");
    return f;
}

// Clears one group of filters or several, chosen by Code. 0 resets the whole invoice page but
// leaves the sums page untouched; 1 to 7, 11 and 12 each reset one group of the invoice page. 8
// clears both filters of the sums page, 9 only its date range and 10 only its customer number.
// Other codes do nothing.
void TFOffRech::_Filter_Loeschen(int Code)
{
    const bool alle = Code == 0;
    if (alle || Code == 1)
        tRechNr->clear();
    if (alle || Code == 2) {
        // The reset state of the kind is not empty: plain invoices stay selected. The pro-forma
        // box is changed only while it is enabled, so a state fixed by disabling it survives the
        // reset.
        chbx_TypRechnung->setChecked(true);
        chbx_TypKorrektur->setChecked(false);
        if (chbx_TypProforma->isEnabled())
            chbx_TypProforma->setChecked(false);
    }
    if (alle || Code == 3)
        for (QCheckBox* c : {chbx_GedrucktJa, chbx_GedrucktNein, chbx_BezahltJa, chbx_BezahltNein, chbx_ExportiertJa,
                             chbx_ExportiertNein, chbx_InVerzugJa, chbx_InVerzugNein, chbx_StorniertJa, chbx_StorniertNein})
            c->setChecked(false);
    // Only the tick goes; the dates stay in their fields and apply again when the box is ticked.
    if (alle || Code == 4)
        chk_Rechdatum->setChecked(false);
    if (alle || Code == 5)
        chk_Termin->setChecked(false);
    if (alle || Code == 6) {
        tRechVon->clear();
        tRechBis->clear();
    }
    if (alle || Code == 7) {
        // Clearing the text is enough, because Kundennummer returns no number for an empty text,
        // whatever entries the list still holds.
        LCBKundenfilter->clearEditText();
        lbl_Kunde->clear();
    }
    if (Code == 8 || Code == 9)
        chk_SummenDatum->setChecked(false);
    if (Code == 8 || Code == 10)
        tKdNr->clear();
    if (alle || Code == 11)
        edt_ArtikelNr->clear();
    if (alle || Code == 12)
        edt_BestellNr->clear();
    // The default order is by invoice number, descending (index 0 and index 1).
    if (alle) {
        dbc_Sortierung->setCurrentIndex(0);
        dbc_SortierRichtung->setCurrentIndex(1);
    }
}

// Shows the invoice page first and then uses the button, so a refresh from outside behaves exactly
// like the user's click, focus included.
void TFOffRech::Aktualisieren()
{
    pc_Seiten->setCurrentIndex(0);
    btn_Aktualisieren->click();
}

// Runs the base class's refresh directly, without changing the page or the focus. The result is
// what zeilenHolen stored last: the number of invoices found, or -1 if the search failed.
int TFOffRech::_SucheStarten()
{
    TFListenfenster::Aktualisieren();
    return m_ergebnis;
}

// Runs the search and returns the rows as display text, keyed by column name. The typed rows stay
// in m_zeilen, from which Geladen, Drucken and CSV_Export work. After a failed search the error is
// shown, m_zeilen falls back to an empty list and m_ergebnis is -1, so a failure can be told from
// a search without hits, which gives 0.
std::optional<QList<QVariantMap>> TFOffRech::zeilenHolen()
{
    // the list reads nothing before the user asks for it
    if (!m_bereit)
        return QList<QVariantMap>();
    // From here on Aenderung_Gemeldet lets reported changes through. It is set before the search,
    // so a failed one counts as well.
    m_gesucht = true;
    // unprinted invoices have no dates to range over
    if (chbx_GedrucktNein->isChecked()) {
        // The boxes are unticked in the window itself and before Filter() reads them, so the user
        // sees that the dates no longer count.
        chk_Rechdatum->setChecked(false);
        chk_Termin->setChecked(false);
    }
    // Besides the rows the search fills m_beschreibung, which Drucken later hands to the report as
    // its filter text.
    const TErgebnis<QList<TOffRechZeile>> gefunden = m_dienst.Suchen(Filter(), &m_beschreibung);
    const bool ok = _Ergebnis_Zeigen(gefunden, QStringLiteral("TFOffRech._SucheStarten()"));
    m_zeilen = gefunden.wertOder({});
    m_ergebnis = ok ? int(m_zeilen.size()) : -1;
    // A kind without an entry here is shown as its raw code. The raw code also goes into the row
    // as RECHGUTKZ, because the colouring compares the letter and not the readable text.
    static const QHash<QString, QString> arten{{QStringLiteral("R"), QStringLiteral("Rechnung")},
                                               {QStringLiteral("G"), QStringLiteral("Korrekturrechnung")},
                                               {QStringLiteral("P"), QStringLiteral("Proformarechnung")}};
    QList<QVariantMap> zeilen;
    for (const TOffRechZeile& z : std::as_const(m_zeilen))
        zeilen << QVariantMap{{"KUNDENNR", z.KUNDENNR},
                              {"SUCHNAME", z.SUCHNAME},
                              {"ART", arten.value(z.RECHGUTKZ, z.RECHGUTKZ)},
                              {"RECHNR", QString::number(z.RECHNR)},
                              {"DRUCKDATUM", offTag(z.DRUCKDATUM)},
                              {"ZIELDATUM", offTag(z.ZIELDATUM)},
                              {"EXPORTIERT", z.EXPORTIERT},
                              {"GESAMT", offBetrag(z.GESAMT)},
                              {"NETTOSUMME", offBetrag(z.NETTOSUMME)},
                              {"MWST", offBetrag(z.MWST)},
                              {"ZAHLBETRAG", offBetrag(z.ZAHLBETRAG)},
                              {"OFFEN", offBetrag(z.OFFEN)},
                              {"VERZUGSTAGE", QString::number(z.VERZUGSTAGE)},
                              {"BESTELLNR", z.BESTELLNR},
                              {"RECHGUTKZ", z.RECHGUTKZ},
                              {"STORNO", z.STORNO}};
    return zeilen;
}

// The totals are computed from the numbers in m_zeilen, not from the formatted cells. After a
// failed search the list is empty and the totals are those of no rows.
void TFOffRech::Geladen()
{
    const TOffRechSummen s = TRechnungsuebersicht::Summen(m_zeilen);
    lbl_Anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(s.Anzahl));
    lbl_Gesamt->setText(QStringLiteral("Gesamt: ") + offBetrag(s.Gesamt));
    lbl_Netto->setText(QStringLiteral("Netto: ") + offBetrag(s.Netto));
    lbl_MwSt->setText(QStringLiteral("Mehrwertsteuer: ") + offBetrag(s.MwSt));
    lbl_Offen->setText(QStringLiteral("Offen: ") + offBetrag(s.Offen));
}

// Fetches the sums per customer, rebuilds the sums grid's data set and adds up the totals line.
// Returns the number of customers, or -1 if the query failed; the grid is then empty and the
// totals show 0,00.
int TFOffRech::_SummenErmitteln()
{
    // An unticked box passes invalid dates, which stand for no date range.
    const TErgebnis<QList<TKundenSumme>> summen =
        m_dienst.Kundensummen(tKdNr->text(), chk_SummenDatum->isChecked() ? tVonDatum->date() : QDate(),
                              chk_SummenDatum->isChecked() ? tBisDatum->date() : QDate());
    const bool ok = _Ergebnis_Zeigen(summen, QStringLiteral("TFOffrech._SummenErmitteln()"));
    m_summen = summen.wertOder({});
    m_summenAnzeige = std::make_unique<mv::db::MemoryDataSet>();
    // All fields are text because the amounts arrive already formatted by offBetrag. The order
    // matters: the values below are written by position, so the list here and the list w must keep
    // the same sequence, for example GESAMT at index 2 in both.
    for (const char* feld : {"KUNDENNR", "SUCHNAME", "GESAMT", "NETTOSUMME", "MWST", "ZAHLUNG", "OFFEN"})
        m_summenAnzeige->addFieldDef(QLatin1String(feld), mv::db::FieldType::String, 100);
    m_summenAnzeige->createDataSet();
    double g = 0, n = 0, m = 0, b = 0, o = 0;
    for (const TKundenSumme& k : std::as_const(m_summen)) {
        m_summenAnzeige->append();
        const QStringList w{k.KUNDENNR,        k.SUCHNAME,           offBetrag(k.GESAMT), offBetrag(k.NETTOSUMME),
                            offBetrag(k.MWST), offBetrag(k.ZAHLUNG), offBetrag(k.Offen())};
        for (int s = 0; s < w.size(); ++s)
            m_summenAnzeige->field(s).setAsString(w[s]);
        m_summenAnzeige->post();
        // Adds the unformatted amounts, so rounding to two decimals happens once, when the totals
        // line is written.
        g += k.GESAMT;
        n += k.NETTOSUMME;
        m += k.MWST;
        b += k.ZAHLUNG;
        o += k.Offen();
    }
    // Appending leaves the last row current; this brings the grid back to the top before it gets
    // the data.
    m_summenAnzeige->first();
    grd_Summen->Clear();
    ds_Summen->setDataSet(m_summenAnzeige.get());
    lbl_SummenWerte->setText(QStringLiteral("Gesamt: ") + offBetrag(g) + QStringLiteral("   Netto: ") + offBetrag(n)
                             + QStringLiteral("   MwSt: ") + offBetrag(m) + QStringLiteral("   Bezahlt: ") + offBetrag(b)
                             + QStringLiteral("   Offen: ") + offBetrag(o));
    return ok ? m_summen.size() : -1;
}

// Prints the page shown, using the rows of its last search or summing; no new query is run, so
// filters changed since then have no effect on the print. The data is kept in m_druck because the
// dialog asks for it only later, in OnReportPrepare, when a local variable might be gone.
void TFOffRech::Drucken()
{
    const bool summen = pc_Seiten->currentIndex() == 1;
    m_druck = summen ? TRechnungsuebersicht::Druckdaten(m_summen) : TRechnungsuebersicht::Druckdaten(m_zeilen);
    // The dialog is created once and used again, and its handlers are attached only then. They
    // must read the current members when they run and not values captured at creation, or a second
    // print would show the first one's data.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("Filtertext"), m_beschreibung.join(QStringLiteral("\r\n")));
            projekt.setDataConnection(pc_Seiten->currentIndex() == 1 ? QStringLiteral("RvSummen")
                                                                      : QStringLiteral("RvRechnungen"),
                                      {m_druck.get(), {}, {}, {}});
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // Set before every print, since the reused dialog still holds the report of the previous one,
    // which may belong to the other page.
    RavePrintDialog->SetReports({summen ? QStringLiteral("Summen;2") : QStringLiteral("OffeneRechnungen;1")});
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFOffRech"), QString());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
}

// Exports the rows last fetched for the page shown, in the same form as the print gets them. The
// data lives in a local variable, which is enough because the export has finished when the call
// returns. Without the global data module nothing happens.
void TFOffRech::CSV_Export()
{
    const auto daten = pc_Seiten->currentIndex() == 1 ? TRechnungsuebersicht::Druckdaten(m_summen)
                                                      : TRechnungsuebersicht::Druckdaten(m_zeilen);
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(daten.get(), QString()), QStringLiteral("_Daten_Exportieren"));
}

// Fills one pair of date fields from a predefined range and ticks its box. Paar selects the
// widgets: 0 invoice date, 1 due date, any other value the sums page.
void TFOffRech::Zeitraum_Setzen(int Paar, int Code)
{
    QCheckBox* an = Paar == 0 ? chk_Rechdatum : Paar == 1 ? chk_Termin : chk_SummenDatum;
    QDateEdit* von = Paar == 0 ? tVonRechdatum : Paar == 1 ? tVonTermin : tVonDatum;
    QDateEdit* bis = Paar == 0 ? tBisRechdatum : Paar == 1 ? tBisTermin : tBisDatum;
    QString textVon, textBis;
    // The call takes the Delphi spelling of the format, where mm is the month and nn the minutes.
    // Qt writes the same pattern as MM and mm, so the text is read back with a second format
    // string. The two must describe the same layout, or parsing fails.
    if (Code <= 0 || !_Auswertungszeitraum(Code, 0, textVon, QStringLiteral("dd.mm.yyyy hh:nn:ss"), textBis)) {
        // "Zurücksetzen": no range
        an->setChecked(false);
        return;
    }
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    const QDateTime a = QDateTime::fromString(textVon, format);
    const QDateTime b = QDateTime::fromString(textBis, format);
    // Texts that cannot be read leave the fields and the tick as they were.
    if (!a.isValid() || !b.isValid())
        return;
    // For the invoice date, a changed value raises dateChanged, which clears the invoice number
    // range. The range chosen here thus replaces it.
    von->setDate(a.date());
    bis->setDate(b.date());
    an->setChecked(true);
}

// Rebuilds the customer box from the entries that match the typed text, without disturbing the
// typing. Text and cursor position are saved first because clearing the box and adding entries
// overwrite the edit field.
void TFOffRech::ListeFilternClick()
{
    tmr_Kundenfilter->stop();
    kundenKopieren();
    const QString text = LCBKundenfilter->currentText();
    const int cursor = LCBKundenfilter->lineEdit()->cursorPosition();
    if (zQuorSQLAnzeige()) {
        // the filter of the local copy, as the SQL display shows it
        const QString t = text.trimmed();
        // A text that reads as a whole number searches the customer number, other text the name:
        // "10" gives [KUNDENNR_STR] = '10*', "Holz" gives [SUCHNAME] = 'Holz*'. This string is
        // only shown; the filtering itself is done by Kunden_Filtern.
        bool zahl = false;
        t.toLongLong(&zahl);
        const QString filter = t.isEmpty() ? QString()
                               : zahl      ? QStringLiteral(" [KUNDENNR_STR] = '") + t + QStringLiteral("*'")
                                           : QStringLiteral(" [SUCHNAME] = '") + t + QStringLiteral("*'");
        if (!_SQL_Anzeigen(true, QStringLiteral("-- <Filterstring für MemTable>\r\n\r\n") + filter))
            return;
    }
    m_kundenGefiltert = TRechnungsuebersicht::Kunden_Filtern(m_kunden, text);
    // While the entries are exchanged the box would report each change of text and index, and
    // kundenLabel would run on half-built lists. The signals stay blocked to the end of the
    // method, so the label is updated by an explicit call below.
    const QSignalBlocker sperre(LCBKundenfilter);
    LCBKundenfilter->clear();
    for (const TKundenEintrag& k : m_kundenGefiltert)
        LCBKundenfilter->addItem(k.SUCHNAME + QStringLiteral(" (") + k.KUNDENNR + QStringLiteral(")"), k.KUNDENNR);
    // Adding the first entry to an empty box selects it and puts its text into the field. The
    // selection is removed first and the user's text restored afterwards; in the reverse order the
    // text would be lost again.
    LCBKundenfilter->setCurrentIndex(-1);
    LCBKundenfilter->setEditText(text);
    LCBKundenfilter->lineEdit()->setCursorPosition(cursor);
    kundenLabel();
    // The list opens only if there is something to offer. A blank text would otherwise open it
    // with no search behind it.
    if (LCBKundenfilter->isVisible() && !text.trimmed().isEmpty() && !m_kundenGefiltert.isEmpty())
        LCBKundenfilter->showPopup();
}

// Keeps m_kunden up to date for the customer filter, from the shared lookup cache if there is one
// and otherwise from the service. It is called before every filtering, so it returns early when
// nothing has changed.
void TFOffRech::kundenKopieren()
{
    if (!_dataLookUp) {
        // without the program's lookup cache: read the customers once
        if (!m_kundenGeladen) {
            const TErgebnis<QList<TKundenEintrag>> kunden = m_dienst.Kundenliste();
            _Ergebnis_Zeigen(kunden, QStringLiteral("TFOffRech.LCBKundenliste"));
            m_kunden = kunden.wertOder({});
        }
        // Set after a failed read too: the error is shown once, and later calls neither query nor
        // report again.
        m_kundenGeladen = true;
        return;
    }
    if (!MemTbl_Kunden) {
        MemTbl_Kunden = new mv::db::MemoryDataSet(this);
        MemTbl_Kunden->setObjectName(QStringLiteral("MemTbl_Kunden"));
    }
    // The cache updates m_kundenVersion when it delivers a newer list. If the number is the same
    // as before and a list was already taken over, m_kunden still holds and the copying below is
    // skipped.
    const int vorher = m_kundenVersion;
    _dataLookUp->_Get_Kundenliste_Komplett(m_kundenVersion, MemTbl_Kunden);
    _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    if (m_kundenGeladen && vorher == m_kundenVersion)
        return;
    // The old entries go first, so a table that is not open leaves an empty list and not an
    // outdated one.
    m_kunden.clear();
    if (MemTbl_Kunden->active())
        for (MemTbl_Kunden->first(); !MemTbl_Kunden->eof(); MemTbl_Kunden->next())
            m_kunden << TKundenEintrag{MemTbl_Kunden->fieldByName(QStringLiteral("KUNDENNR_STR")).asString(),
                                       MemTbl_Kunden->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                       MemTbl_Kunden->fieldByName(QStringLiteral("PLZ_ORT")).asString()};
    m_kundenGeladen = true;
}

// Finds the customer number behind the text, in this order. An empty text gives none. The full
// text of an entry, such as "Holzbau (1004)", gives the number stored with it, 1004. Otherwise, if
// the last filtering left exactly one customer, that one's number is taken, so "Holz" is enough
// when only one matches. In the remaining cases the text itself is returned, which covers a number
// typed in full.
QString TFOffRech::Kundennummer() const
{
    const QString text = LCBKundenfilter->currentText().trimmed();
    if (text.isEmpty())
        return QString();
    const int i = LCBKundenfilter->findText(text);
    if (i >= 0)
        return LCBKundenfilter->itemData(i).toString();
    // a typed number, or the one customer the text names
    if (m_kundenGefiltert.size() == 1)
        return m_kundenGefiltert.first().KUNDENNR;
    return text;
}

// Shows the number and, if the customer is in m_kunden and has a place, the place in brackets
// after it. An unknown number appears alone, and an empty field clears the label.
void TFOffRech::kundenLabel()
{
    const QString nr = LCBKundenfilter->currentText().trimmed().isEmpty() ? QString() : Kundennummer();
    QString ort;
    for (const TKundenEintrag& k : m_kunden)
        if (k.KUNDENNR == nr)
            ort = k.PLZ_ORT;
    lbl_Kunde->setText(nr.isEmpty() || ort.isEmpty() ? nr : nr + QStringLiteral(" (") + ort + QStringLiteral(")"));
}
