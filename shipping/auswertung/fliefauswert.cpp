/*
 * Compares delivery dates with order dates and shows the lateness as single positions or as sums
 * per customer or article. A refresh always reads the single positions first, because the
 * statistics and both pie charts are computed from them; the sums for a grouping follow only if
 * there were positions. Filter() collects the inputs anew for each query, for printing and for the
 * export. The grouping in m_gruppierung decides which list is shown, printed and exported, and the
 * three row lists are kept beside the grids so that a click on a title can find its record.
 */
#include "shipping/auswertung/fliefauswert.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/basisdaten/gruppenbaum.h"
#include "articles/daten/dataartikel.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/services/rtfhilfen.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "components/diagramme/kreisdiagramm.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;
using namespace liefauswertung;

namespace {

// a column of one of the three lists: the field, its title, the format
// (0 text, 1 "#,###,##0.00", 2 "#,###,##0", 3 date "dd.mm.yy", 4 rich text as plain)
struct Auswertespalte {
    const char* feld;
    const char* titel;
    int format;
};

// einzeln() rewrites the titles of columns 10 and 11, DTERMIN and DLIEFDATUM, by their number, so
// a column inserted before them means changing those numbers too.
const QList<Auswertespalte> kEinzelspalten{
    {"CKUNDENNR", "Kunden-\nnummer", 0},       {"CKUNDE", "Kunde *", 0},
    {"IAUFTRAGNR", "Auftrags-\nnummer *", 0},  {"IAUFPOS", "Auftrags-\nposition", 0},
    {"CABRUFAUF", "Abruf-\nauftrag", 0},       {"ILIEFERNR", "Liefer-\nschein-\nnummer *", 0},
    {"ILIEFERPOS", "Liefer-\nschein\nposition", 0}, {"CARTIKELNR", "Artikelnummer *", 0},
    {"MARTIKELBEZEICHNUNG", "Artikelbezeichnung", 4}, {"FLMENGE", "Liefer-\nschein-\nmenge", 1},
    {"DTERMIN", "Auftragstermin", 3},          {"DLIEFDATUM", "Lieferdatum", 3},
    {"IDIFFTAGE", "Lieferzeitüber- \nschreitung\nin Tagen", 2}, {"FRECHWERT", "Rechnungs-\nwert (netto)", 1},
    {"FLIEFERVERZWERT", "Überschrittener\nNettowert\nLieferschein-\nposition", 1}, {"EINZELPREIS", "Einzelpreis", 1}};
const QList<Auswertespalte> kKundenspalten{{"CKUNDENNR", "Kunden-\nnummer", 0}, {"CKUNDE", "Kunde *", 0},
                                           {"ISUMDIFFTAGE", "Lieferzeitüber-\nschreitung\nin Tagen", 2},
                                           {"ANZAHL", "Anzahl", 2},
                                           {"DURCHSCHNITT", "Durchschnitt", 1},
                                           {"LIEFERVERZWERT", "Überschrittener\nNettowert", 1}};
// The article number is called SARTIKELNR here and CARTIKELNR in the single list; titelklick()
// knows both names.
const QList<Auswertespalte> kArtikelspalten{{"SARTIKELNR", "Artikelnummer *", 0},
                                            {"MARTIKELBEZEICHNUNG", "Artikelbezeichnung", 4},
                                            {"ISUMDIFFTAGE", "Lieferzeitüber-\nschreitung\nin Tagen", 2},
                                            {"ANZAHL", "Anzahl", 2},
                                            {"DURCHSCHNITT", "Durchschnitt", 1},
                                            {"LIEFERVERZWERT", "Überschrittener\nNettowert", 1}};

// Green stands for the part on time and red for the part overdue in both charts.
const QColor kGruen(0, 128, 0);
const QColor kRot(255, 0, 0);

QString zahl(double w, int nachkomma)
{
    // German notation whatever the system's language: 1234.5 with two decimals becomes "1.234,50".
    return QLocale(QLocale::German).toString(w, 'f', nachkomma);
}

QString zellText(const QVariant& w, int format)
{
    // An empty value shows as "0,00" or "0" in the number formats and as an empty cell in the date
    // format.
    switch (format) {
    case 1:
        return zahl(w.toDouble(), 2);
    case 2:
        return zahl(w.toDouble(), 0);
    case 3:
        return w.toDate().toString(QStringLiteral("dd.MM.yy"));
    case 4: {
        QString text;
        _RTF_In_Text(w.toString(), false, text);
        // Long article texts are cut to 100 characters for the cell; the full text stays in the
        // row data.
        return text.left(100);
    }
    default:
        return w.toString();
    }
}

QTableWidget* liste(QWidget* eltern, const char* name, const QList<Auswertespalte>& spalten)
{
    // The column count comes from the table passed in, so titles and cells cannot drift apart. The
    // cells are read-only and a click selects the whole row.
    auto* g = benannt(new QTableWidget(0, int(spalten.size()), eltern), name);
    QStringList titel;
    for (const auto& s : spalten)
        titel << QString::fromUtf8(s.titel);
    g->setHorizontalHeaderLabels(titel);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

void fuellen(QTableWidget* g, const QList<Auswertespalte>& spalten, const QList<QVariantMap>& zeilen)
{
    // The rows are rebuilt from nothing in the order of zeilen. titelklick() relies on grid row
    // and list index being the same, so sorting inside the grid would break that link.
    g->setRowCount(0);
    for (const QVariantMap& z : zeilen) {
        const int r = g->rowCount();
        g->insertRow(r);
        for (int c = 0; c < spalten.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(zellText(z.value(QLatin1String(spalten[c].feld)), spalten[c].format)));
    }
}

const QList<Auswertespalte>& spaltenVon(const TFLiefAuswert* f, const QTableWidget* g)
{
    // Must name the same grids as the choice of rows in titelklick(); anything unknown counts as
    // the single list.
    if (g == f->grd_Kunden)
        return kKundenspalten;
    if (g == f->grd_Artikel)
        return kArtikelspalten;
    return kEinzelspalten;
}

} // namespace

TFLiefAuswert::TFLiefAuswert(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFLiefAuswert"));
    setClassName(QStringLiteral("TFLiefAuswert"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Auswertung Lieferungen"));
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Auswertung Lieferungen"),
        QStringLiteral("Die Lieferungen (Druck- bzw. Versanddatum des Lieferscheins) werden mit dem Auftragstermin "
                       "(Kundentermin bzw. interner Termin) verglichen. Noch ausstehende Lieferungen werden nicht "
                       "berücksichtigt. Die Statistik finden Sie rechts oben, die Erläuterungen rechts unten."),
        40);
    v->addWidget(ip_Kopf);

    auto* filter = new QGridLayout;
    dtp_Von = fensterbau::datumsfeld(this, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(this, "dtp_Bis");
    edt_KundenNr = benannt(new QLineEdit(this), "edt_KundenNr");
    btn_Kunde = fensterbau::knopf(this, "btn_Kunde", QStringLiteral("..."));
    edt_ArtikelNr = benannt(new QLineEdit(this), "edt_ArtikelNr");
    btn_Artikel = fensterbau::knopf(this, "btn_Artikel", QStringLiteral("..."));
    tv_Warengruppe = benannt(new QTreeWidget(this), "tv_Warengruppe");
    tv_Warengruppe->setHeaderLabel(QStringLiteral("Warengruppe"));
    tv_Warengruppe->setMaximumHeight(110);
    cb_Gruppierung = benannt(new QComboBox(this), "cb_Gruppierung");
    // The grouping constant travels as item data, so the code looks it up by value and does not
    // depend on the order or wording of the entries.
    cb_Gruppierung->addItem(QStringLiteral("Keine"), Keine);
    cb_Gruppierung->addItem(QStringLiteral("Kunde"), Kunde);
    cb_Gruppierung->addItem(QStringLiteral("Artikel"), Artikel);
    // Left empty here; _Gruppierung_Setzen() supplies the entries that suit the grouping.
    cb_Sortierung = benannt(new QComboBox(this), "cb_Sortierung");
    rb_Kundentermin = benannt(new QRadioButton(QStringLiteral("Kundentermin"), this), "rb_Kundentermin");
    rb_InternerTermin = benannt(new QRadioButton(QStringLiteral("Internen Termin"), this), "rb_InternerTermin");
    rb_Druckdatum = benannt(new QRadioButton(QStringLiteral("Druckdatum Lieferschein"), this), "rb_Druckdatum");
    rb_Versanddatum = benannt(new QRadioButton(QStringLiteral("Versanddatum Lieferschein"), this), "rb_Versanddatum");
    // Radio buttons with the same parent exclude one another. Each pair therefore gets a container
    // of its own, otherwise choosing a date would clear the chosen deadline.
    auto* terminGruppe = new QWidget(this);
    auto* tg = new QVBoxLayout(terminGruppe);
    tg->addWidget(new QLabel(QStringLiteral("Auswertung auf"), terminGruppe));
    tg->addWidget(rb_Kundentermin);
    tg->addWidget(rb_InternerTermin);
    auto* datumGruppe = new QWidget(this);
    auto* dg = new QVBoxLayout(datumGruppe);
    dg->addWidget(new QLabel(QStringLiteral("Vergleichsdatum"), datumGruppe));
    dg->addWidget(rb_Druckdatum);
    dg->addWidget(rb_Versanddatum);
    rb_Kundentermin->setParent(terminGruppe);
    rb_InternerTermin->setParent(terminGruppe);
    rb_Druckdatum->setParent(datumGruppe);
    rb_Versanddatum->setParent(datumGruppe);
    se_Karenztage = benannt(new QSpinBox(this), "se_Karenztage");
    se_Karenztage->setRange(0, 999);
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Drucken = fensterbau::knopf(this, "btn_Drucken", QStringLiteral("Drucken"));
    btn_CSVExport = fensterbau::knopf(this, "btn_CSVExport", QStringLiteral("CSV-Export"));
    // z is the current grid row and moves on with the last widget of a row. The period takes row
    // 0, customer and article rows 1 and 2, grouping and sorting row 3, the radio buttons row 4
    // and the push buttons row 5.
    int z = 0;
    filter->addWidget(new QLabel(QStringLiteral("Lieferdatum von"), this), z, 0);
    filter->addWidget(dtp_Von, z, 1);
    filter->addWidget(new QLabel(QStringLiteral("bis"), this), z, 2);
    filter->addWidget(dtp_Bis, z++, 3);
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), this), z, 0);
    filter->addWidget(edt_KundenNr, z, 1);
    filter->addWidget(btn_Kunde, z, 2);
    filter->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this), z + 1, 0);
    filter->addWidget(edt_ArtikelNr, z + 1, 1);
    filter->addWidget(btn_Artikel, z + 1, 2);
    // Spans two rows beside customer and article, which is why z then moves on by 2.
    filter->addWidget(tv_Warengruppe, z, 3, 2, 1);
    z += 2;
    filter->addWidget(new QLabel(QStringLiteral("Gruppierung"), this), z, 0);
    filter->addWidget(cb_Gruppierung, z, 1);
    filter->addWidget(new QLabel(QStringLiteral("Sortierung"), this), z, 2);
    filter->addWidget(cb_Sortierung, z++, 3);
    filter->addWidget(terminGruppe, z, 0, 1, 2);
    filter->addWidget(datumGruppe, z, 2);
    auto* karenz = new QHBoxLayout;
    karenz->addWidget(new QLabel(QStringLiteral("Karenztage\r\nfür Verzug"), this));
    karenz->addWidget(se_Karenztage);
    filter->addLayout(karenz, z++, 3);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_Aktualisieren);
    knoepfe->addWidget(btn_Drucken);
    knoepfe->addWidget(btn_CSVExport);
    knoepfe->addStretch();
    filter->addLayout(knoepfe, z, 0, 1, 4);

    // statistics
    auto* statistik = new QGridLayout;
    // The dash stands for "not evaluated yet", in contrast to the "0" of a run that found nothing.
    const auto wertLabel = [this](const char* name) { return benannt(new QLabel(QStringLiteral("-"), this), name); };
    lbl_Gesamt = wertLabel("lbl_Gesamt");
    lbl_InVerzug = wertLabel("lbl_InVerzug");
    lbl_InVerzugProzent = wertLabel("lbl_InVerzugProzent");
    lbl_Tage = wertLabel("lbl_Tage");
    lbl_Durchschnitt = wertLabel("lbl_Durchschnitt");
    lbl_Nettowert = wertLabel("lbl_Nettowert");
    lbl_NettowertVerzug = wertLabel("lbl_NettowertVerzug");
    lbl_NettowertProzent = wertLabel("lbl_NettowertProzent");
    int s = 0;
    // The list order is the row order. An empty caption places a percentage directly below the
    // amount it belongs to.
    for (const auto& [text, label] : QList<QPair<QString, QLabel*>>{
             {QStringLiteral("Gesamt:"), lbl_Gesamt},
             {QStringLiteral("In Verzug:"), lbl_InVerzug},
             {QString(), lbl_InVerzugProzent},
             {QStringLiteral("in Tagen:"), lbl_Tage},
             {QStringLiteral("Durchschnitt je\r\nLieferscheinposition:"), lbl_Durchschnitt},
             {QStringLiteral("Nettowert\r\nAuftragsvolumen:"), lbl_Nettowert},
             {QStringLiteral("Nettowert Verzug:"), lbl_NettowertVerzug},
             {QString(), lbl_NettowertProzent}}) {
        statistik->addWidget(new QLabel(text, this), s, 0);
        statistik->addWidget(label, s++, 1);
    }
    pie_Positionen = benannt(new TKreisdiagramm(this), "pie_Positionen");
    pie_Positionen->Titel_Setzen(QStringLiteral("Lieferscheinpositionen"));
    pie_Verzugswert = benannt(new TKreisdiagramm(this), "pie_Verzugswert");
    pie_Verzugswert->Titel_Setzen(QStringLiteral("Verzugswert"));
    // The eight rows of figures are shared evenly: this chart spans rows 0 to 3, the next one rows
    // 4 to 7.
    statistik->addWidget(pie_Positionen, 0, 2, 4, 1);
    statistik->addWidget(pie_Verzugswert, 4, 2, 4, 1);

    auto* oben = new QHBoxLayout;
    oben->addLayout(filter, 3);
    oben->addLayout(statistik, 2);
    v->addLayout(oben);

    lbl_KeineDaten = benannt(
        new QLabel(QStringLiteral("Für die gewählten Filterkriterien sind keine Lieferungen vorhanden."), this),
        "lbl_KeineDaten");
    // Stays hidden until einzeln() has read successfully and found no positions.
    lbl_KeineDaten->hide();
    v->addWidget(lbl_KeineDaten);
    sw_Listen = benannt(new QStackedWidget(this), "sw_Listen");
    grd_Einzeln = liste(sw_Listen, "grd_Einzeln", kEinzelspalten);
    grd_Kunden = liste(sw_Listen, "grd_Kunden", kKundenspalten);
    grd_Artikel = liste(sw_Listen, "grd_Artikel", kArtikelspalten);
    // g is captured by value, so each header keeps its own grid after the loop has moved on.
    for (QTableWidget* g : {grd_Einzeln, grd_Kunden, grd_Artikel}) {
        sw_Listen->addWidget(g);
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int c) { titelklick(g, c); });
    }
    v->addWidget(sw_Listen, 1);

    // the period: from the first day of the previous month until now
    dtp_Von->setDate(_Zeitraum_Beginn(QDate::currentDate()));
    dtp_Bis->setDate(QDate::currentDate());
    statistikLeeren(QStringLiteral("-"));
    // The setting is stored as text. "7" gives 7 days of grace, while an empty or non-numeric text
    // gives 0; the spin box itself holds the value between 0 and 999.
    bool ok = false;
    const QString karenzText = _dataGlobal ? _dataGlobal->LiefAuswert_Karenztage_Verzug : QString();
    const int karenzTage = karenzText.toInt(&ok);
    se_Karenztage->setValue(ok ? karenzTage : 0);
    // The customer's deadline is the default; only this exact word selects the internal one.
    const bool intern = _dataGlobal && _dataGlobal->LiefAuswert_Auswertung_Termin == QLatin1String("Interner_Termin");
    (intern ? rb_InternerTermin : rb_Kundentermin)->setChecked(true);
    // The print date applies without settings, with an empty setting or with its own word. Any
    // other text selects the shipping date.
    const bool druck = !_dataGlobal || _dataGlobal->LiefAuswert_Vergleich_Datum.isEmpty()
                       || _dataGlobal->LiefAuswert_Vergleich_Datum == QLatin1String("Druckdatum_Lieferschein");
    (druck ? rb_Druckdatum : rb_Versanddatum)->setChecked(true);
    if (_dataArtikel)
        _Ergebnis_Zeigen(_dataArtikel->_Warengruppen_Baum_Fuellen(tv_Warengruppe), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
    _Gruppierung_Setzen(Keine);
    // Nothing has been read yet; btn_AktualisierenClick() enables printing once the current list
    // has rows.
    btn_Drucken->setEnabled(false);

    // activated comes from a choice by the user and not from setCurrentIndex, so
    // _Gruppierung_Setzen() can move the box without calling itself again.
    connect(cb_Gruppierung, &QComboBox::activated, this,
            [this](int) { _Gruppierung_Setzen(cb_Gruppierung->currentData().toInt()); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { btn_DruckenClick(); });
    connect(btn_CSVExport, &QPushButton::clicked, this, [this] { btn_CSVExportClick(); });
    // A selection that is cancelled leaves the number already entered as it was.
    connect(btn_Kunde, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edt_KundenNr->setText(QString::number(k->KundenNr));
    });
    connect(btn_Artikel, &QPushButton::clicked, this, [this] {
        QString artikel;
        if (_Artikelliste_Auswahl(artikel))
            edt_ArtikelNr->setText(artikel);
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { btn_AktualisierenClick(); });
}

TFLiefAuswert::~TFLiefAuswert() = default;

int TFLiefAuswert::Gruppierung() const
{
    return m_gruppierung;
}

void TFLiefAuswert::_Gruppierung_Setzen(int Gruppierung)
{
    // Keeps the box in step when the grouping is set from code; a value the box does not offer
    // leaves its selection alone.
    const int i = cb_Gruppierung->findData(Gruppierung);
    if (i >= 0)
        cb_Gruppierung->setCurrentIndex(i);
    // the list is rebuilt only when the grouping changes
    if (Gruppierung == m_gruppierung)
        return;
    // From here on Zeilen(), printing and export go by the new grouping, while the visible list
    // changes with the next refresh.
    m_gruppierung = Gruppierung;
    cb_Sortierung->clear();
    cb_Sortierung->addItems(_Sortiereintraege(Gruppierung));
    // If the new entries do not include this text, the first one stays selected.
    cb_Sortierung->setCurrentText(QStringLiteral("Lieferzeitüberschreitung in Tagen"));
}

// More than a read of the input fields: with a product group selected it also looks up the
// subgroups and may show a message, so calling it has a cost.
TFilter TFLiefAuswert::Filter() const
{
    TFilter f;
    f.KundenNr = edt_KundenNr->text().trimmed();
    f.ArtikelNr = edt_ArtikelNr->text().trimmed();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    f.Kundentermin = rb_Kundentermin->isChecked();
    f.Druckdatum = rb_Druckdatum->isChecked();
    f.Karenztage = se_Karenztage->value();
    f.Sortierung = cb_Sortierung->currentText();
    // Without a selected group, or without the article service, Warengruppen keeps its default.
    if (QTreeWidgetItem* g = tv_Warengruppe->currentItem(); g && _dataArtikel) {
        const int gruppe = TGruppenbaum::nummerVon(g);
        // the group alone when its subgroups cannot be read (the user is told)
        const TErgebnis<QList<int>> gruppen = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(gruppe);
        _Ergebnis_Zeigen(gruppen, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
        f.Warengruppen = gruppen.wertOder({gruppe});
    }
    return f;
}

// Hands out a reference to the member list of the current grouping, whose content is replaced by
// the next refresh.
const QList<QVariantMap>& TFLiefAuswert::Zeilen() const
{
    return m_gruppierung == Kunde ? m_kunden : m_gruppierung == Artikel ? m_artikel : m_einzeln;
}

void TFLiefAuswert::statistikLeeren(const QString& Text)
{
    // Takes "-" before a run and "0" after one without positions. The percentages are blanked in
    // both cases, as there is nothing to relate them to.
    for (QLabel* l : {lbl_Gesamt, lbl_InVerzug, lbl_Tage, lbl_Durchschnitt, lbl_Nettowert, lbl_NettowertVerzug})
        l->setText(Text);
    lbl_InVerzugProzent->clear();
    lbl_NettowertProzent->clear();
    // The charts have to be emptied because einzeln() adds pieces; otherwise those of the previous
    // run would remain beside the new ones.
    pie_Positionen->_Leeren();
    pie_Verzugswert->_Leeren();
}

// Checks the period, resets the statistics, reads the single positions and then, depending on the
// grouping, the sums.
void TFLiefAuswert::btn_AktualisierenClick()
{
    const QDate von = fensterbau::datum(dtp_Von);
    const QDate bis = fensterbau::datum(dtp_Bis);
    // Both ends of the period are required; a refused input returns here and leaves the old lists
    // and figures standing.
    if (!von.isValid() || !bis.isValid()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie einen konkreten Lieferzeitraum\r\nmit Von- und Bis-Lieferdatum an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The same day at both ends is allowed and evaluates that single day.
    if (von > bis) {
        mv::vcl::messageDlg(QStringLiteral("Das Ende des angegebenen Lieferzeitraumes\r\ndarf nicht vor seinem Beginn "
                                           "liegen.\r\n\r\nBitte korrigieren."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Done before reading, so that a failed query leaves dashes and not the figures of the
    // previous run.
    statistikLeeren(QStringLiteral("-"));
    mv::vcl::WaitCursor warten;
    // Runs for every grouping, since the statistics come from the single positions. It is false
    // after an error as well as when nothing was found.
    const bool mitZeilen = einzeln();
    if (!mitZeilen) {
        // the sums are not computed again without positions, and not left from the run before
        m_kunden.clear();
        m_artikel.clear();
        grd_Kunden->setRowCount(0);
        grd_Artikel->setRowCount(0);
    }
    if (m_gruppierung == Kunde) {
        // The page is switched even without rows, so that the emptied customer list appears and
        // not the list shown before.
        sw_Listen->setCurrentWidget(grd_Kunden);
        if (mitZeilen)
            summe(true);
    } else if (m_gruppierung == Artikel) {
        sw_Listen->setCurrentWidget(grd_Artikel);
        if (mitZeilen)
            summe(false);
    } else {
        sw_Listen->setCurrentWidget(grd_Einzeln);
    }
    // Judged by the list of the current grouping: positions without sums, for instance after a
    // failed sum query, leave printing disabled.
    btn_Drucken->setEnabled(!Zeilen().isEmpty());
}

bool TFLiefAuswert::lesen(const TAbfrage& a, QList<QVariantMap>& Zeilen, const QString& Label, const QString& Meldung)
{
    // Emptied first, so that a query that fails does not leave the rows of the previous run
    // behind.
    Zeilen.clear();
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        // Declared after ta and therefore destroyed before it, also when the read throws. The
        // commit comes only after the rows have been fetched completely.
        TransaktionsWaechter w(gebunden(&ta));
        Zeilen = lieferschein_intern::zeilenLesen(&ta, a);
        w.festschreiben();
        return true;
    } catch (const std::exception& e) {
        // The message needs _dataGlobal; without it the failure shows only in the return value.
        if (_dataGlobal)
            _Fehlermeldung(Label, Meldung + fehlerText(e), fehlerText(e), &e);
        return false;
    }
}

// Reads the positions and derives all figures and charts from them. True means that at least one
// position was counted, which is the condition for reading sums afterwards.
bool TFLiefAuswert::einzeln()
{
    // Hidden before the query, so that a failed read is not accompanied by a leftover note that
    // there are no deliveries.
    lbl_KeineDaten->hide();
    const bool ok = lesen(_Einzeln(Filter()), m_einzeln, QStringLiteral("TFLiefAuswert._Auswertung_Einzeln()"),
                          QStringLiteral("Fehler in der Einzelauswertung.\r\n"));
    // Also called after a failure: the rows are then empty and the grid is cleared with them.
    fuellen(grd_Einzeln, kEinzelspalten, m_einzeln);
    if (!ok)
        return false;
    // Computed from the rows just read, so the figures and the list cannot come from different
    // states of the database.
    m_statistik = _Statistik(m_einzeln);
    // No positions is a valid result and not an error, so the note and zeros appear in place of a
    // message box.
    if (m_statistik.Gesamt == 0) {
        lbl_KeineDaten->show();
        statistikLeeren(QStringLiteral("0"));
        return false;
    }
    const TStatistik& s = m_statistik;
    lbl_Gesamt->setText(QString::number(s.Gesamt));
    lbl_InVerzug->setText(QString::number(s.InVerzug));
    lbl_InVerzugProzent->setText(s.VerzugProzent());
    // The pieces must add up to the total, so the overdue part is subtracted: of 20 positions with
    // 5 late, 15 are green and 5 red.
    pie_Positionen->_Stueck_Hinzufuegen(s.Gesamt - s.InVerzug, kGruen, QString());
    pie_Positionen->_Stueck_Hinzufuegen(s.InVerzug, kRot, QStringLiteral("In Verzug"));
    lbl_Tage->setText(QString::number(s.Tage));
    lbl_Durchschnitt->setText(s.Durchschnitt());
    lbl_Nettowert->setText(zahl(s.Wert, 2));
    lbl_NettowertVerzug->setText(zahl(s.Verzugswert, 2));
    lbl_NettowertProzent->setText(s.WertProzent());
    // The same split by value: 1000.00 in total with 250.00 overdue gives pieces of 750.00 and
    // 250.00.
    pie_Verzugswert->_Stueck_Hinzufuegen(s.Wert - s.Verzugswert, kGruen, QString());
    pie_Verzugswert->_Stueck_Hinzufuegen(s.Verzugswert, kRot, QStringLiteral("Verzug netto"));
    // The titles name the dates chosen for this run. They are set only after a successful read, so
    // changing a radio button alone does not relabel rows already shown.
    auto* kopf = grd_Einzeln->horizontalHeaderItem(10);
    if (kopf)
        kopf->setText(rb_Kundentermin->isChecked() ? QStringLiteral("Auftragstermin\n(= Kundentermin)")
                                                   : QStringLiteral("Auftragstermin\n(= Interner Termin)"));
    if (auto* k = grd_Einzeln->horizontalHeaderItem(11))
        k->setText(rb_Druckdatum->isChecked() ? QStringLiteral("Lieferdatum\n(= Druckdatum)")
                                              : QStringLiteral("Lieferdatum\n(= Versanddatum)"));
    return true;
}

// Reads the sums per customer or per article into their own list and grid. The caller runs it only
// after einzeln() has found positions.
bool TFLiefAuswert::summe(bool Kunden)
{
    if (Kunden) {
        const bool ok = lesen(_Summe_Kunden(Filter()), m_kunden, QStringLiteral("TFLiefAuswert._Auswertung_Summe_Kunden()"),
                              QStringLiteral("Fehler in der Kundenauswertung.\r\n"));
        // Filled whether or not the read succeeded, so an error empties the grid and does not
        // leave old sums in view.
        fuellen(grd_Kunden, kKundenspalten, m_kunden);
        return ok;
    }
    const bool ok = lesen(_Summe_Artikel(Filter()), m_artikel, QStringLiteral("TFLiefAuswert._Auswertung_Summe_Artikel()"),
                          QStringLiteral("Fehler in der Artikelauswertung.\r\n"));
    fuellen(grd_Artikel, kArtikelspalten, m_artikel);
    return ok;
}

// The column clicked decides what is opened, and the current row of the grid decides for which
// record.
void TFLiefAuswert::titelklick(QTableWidget* Grid, int Spalte)
{
    const QList<Auswertespalte>& spalten = spaltenVon(this, Grid);
    const int r = Grid->currentRow();
    const QList<QVariantMap>& zeilen = Grid == grd_Kunden ? m_kunden : Grid == grd_Artikel ? m_artikel : m_einzeln;
    // Without a current row Qt reports -1, for example when the list is empty or nothing has been
    // selected; the click then does nothing.
    if (r < 0 || r >= zeilen.size() || Spalte < 0 || Spalte >= spalten.size())
        return;
    const QVariantMap& z = zeilen.at(r);
    const QString feld = QLatin1String(spalten[Spalte].feld);
    // The column shows the customer's name, but the form is opened by the number from the same
    // row. Columns without a branch here do not react.
    if (feld == QLatin1String("CKUNDE"))
        _Kunde_Oeffnen_Text(z.value(QStringLiteral("CKUNDENNR")).toString());
    else if (feld == QLatin1String("ILIEFERNR"))
        _Lieferschein_Oeffnen(z.value(QStringLiteral("ILIEFERNR")).toInt());
    else if (feld == QLatin1String("CARTIKELNR") || feld == QLatin1String("SARTIKELNR"))
        _Artikel_Oeffnen(z.value(feld).toString(), -1, -1);
    else if (feld == QLatin1String("IAUFTRAGNR"))
        _Auftrag_Oeffnen(z.value(QStringLiteral("IAUFTRAGNR")).toInt());
}

void TFLiefAuswert::btn_DruckenClick()
{
    // Guards calls that do not come through the button, and a grouping changed since the last
    // refresh whose list is still empty.
    if (Zeilen().isEmpty())
        return;
    // The dialog and its two handlers are set up on the first print and reused afterwards.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            // The inputs are read when a report is being prepared, so the reused dialog gets the
            // filter of this print and not that of the first.
            const TFilter f = Filter();
            projekt.setParameter(QStringLiteral("KundenNr"), f.KundenNr);
            projekt.setParameter(QStringLiteral("ArtikelNr"), f.ArtikelNr);
            projekt.setParameter(QStringLiteral("DatumVon"), f.Von.toString(Qt::ISODate));
            projekt.setParameter(QStringLiteral("DatumBis"), f.Bis.toString(Qt::ISODate));
            // The two yes/no choices are passed on as words: Kundentermin becomes "KUNDE_TERMIN",
            // otherwise "INTERNER_TERMIN".
            projekt.setParameter(QStringLiteral("cTermin"),
                                 f.Kundentermin ? QStringLiteral("KUNDE_TERMIN") : QStringLiteral("INTERNER_TERMIN"));
            projekt.setParameter(QStringLiteral("cVergleichDatum"),
                                 f.Druckdatum ? QStringLiteral("DRUCKDATUM") : QStringLiteral("VERSANDDATUM"));
            projekt.setParameter(QStringLiteral("iKarenzTage"), QString::number(f.Karenztage));
            projekt.setParameter(QStringLiteral("Kunde"), edt_KundenNr->text());
            projekt.setParameter(QStringLiteral("Artikel"), edt_ArtikelNr->text());
            projekt.setParameter(QStringLiteral("Gruppierung"), cb_Gruppierung->currentText());
            projekt.setParameter(QStringLiteral("Sortierung"), cb_Sortierung->currentText());
            // The sums are handed over as the text on the labels, already formatted and from the
            // last refresh; they are not computed again for the report.
            projekt.setParameter(QStringLiteral("SumDiffTage"), lbl_Tage->text());
            projekt.setParameter(QStringLiteral("SumAnzahl"), lbl_Gesamt->text());
            projekt.setParameter(QStringLiteral("SumDurchschnitt"), lbl_Durchschnitt->text());
            projekt.setParameter(QStringLiteral("SummNettoWert"), lbl_Nettowert->text());
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    // Set on every print because the grouping may have changed since the last one; the dialog gets
    // exactly one report to offer.
    RavePrintDialog->SetReports({m_gruppierung == Kunde     ? QStringLiteral("LiefAuswertKunden;2")
                                 : m_gruppierung == Artikel ? QStringLiteral("LiefAuswertArtikel;3")
                                                            : QStringLiteral("LiefAuswertEinzeln;1")});
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFLiefAuswert"), QString());
    RavePrintDialog->Print();
}

// Runs the query of the current grouping again and does not export the grid, so it works without a
// refresh and takes in input changed since.
void TFLiefAuswert::btn_CSVExportClick()
{
    if (!_dataGlobal)
        return;
    // Built before the export's transaction starts, so a product group lookup and its possible
    // message do not happen while that transaction is open.
    const TFilter f = Filter();
    const TAbfrage a = m_gruppierung == Kunde ? _Summe_Kunden(f) : m_gruppierung == Artikel ? _Summe_Artikel(f) : _Einzeln(f);
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        auto q = abfrage(&ta, a.Sql, a.Werte);
        q->open();
        // The export reads from the open query, so q is closed only afterwards and the commit
        // comes last.
        _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(q.get(), QStringLiteral("Auswertung_Lieferungen")),
                         QStringLiteral("_Daten_Exportieren"));
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        // Catches what opening, reading or committing throws; a failure the export returns as a
        // result has already been shown by _Ergebnis_Zeigen.
        _Fehlermeldung(QStringLiteral("TFLiefAuswert.btn_CSVExportClick()"),
                                    QStringLiteral("Fehler beim Export der Auswertung."), fehlerText(e), &e);
    }
}
