/*
 * Evaluates sales figures and shows them as a chart and a list, which can be printed or exported
 * as CSV. Aktualisieren() drives a run: it deletes the user's rows in an intermediate table, has
 * them filled for the chosen kind and filter, and calls kumulationAnzeigen(), which groups them
 * and rebuilds chart, list and titles. The last run stays in members such as m_punkte, m_liste,
 * m_adressen and m_gelaufen, so changing the chart's form, printing and exporting need no new
 * evaluation. The option buttons depend on each other; artOptionen() and kumulationOptionen() keep
 * them consistent and must be called after a change made in code. Button ids serve as indexes for
 * report and file names, so their order matters throughout.
 */
#include "controlling/fenster/fumsatz.h"

#include "controlling/fenster/csvdatei.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "components/util/warengruppencombo.h"
#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/kreisdiagramm.h"
#include "components/diagramme/saeulendiagramm.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "output/print/druckknopf.h"
#include "platform/db/datasource.h"
#include "components/infopanel/infopanel.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Two decimals with German separators, so 1234.5 becomes "1.234,50"; meant for display, not for
// text that a program reads back.
QString zahl(double d)
{
    return QLocale(QLocale::German).toString(d, 'f', 2);
}

// The id passed here is what checkedId() returns later. Art(), Kumulation(), the report table and
// the file names are built on these numbers.
QRadioButton* knopf(QWidget* eltern, QButtonGroup* g, QLayout* l, const char* name, const QString& text, int id)
{
    auto* r = benannt(new QRadioButton(text, eltern), name);
    g->addButton(r, id);
    l->addWidget(r);
    return r;
}

// Builds a titled box with one button per text, the index as its id and the first one checked. Box
// and button group get the same object name, so a search by name must also state the type.
QButtonGroup* auswahl(QWidget* eltern, const char* name, const QString& titel, const QStringList& texte, QLayout* ziel)
{
    auto* box = benannt(new QGroupBox(titel, eltern), name);
    auto* l = new QVBoxLayout(box);
    auto* g = benannt(new QButtonGroup(box), name);
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte.at(i), box);
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    ziel->addWidget(box);
    return g;
}

// the points of one cumulation for the chart
QList<TUmsatzPunkt> punkte(const QList<TUmsatzGruppe>& gruppen)
{
    // Reduces each group to its label and sum. That is enough for diagrammZeigen() to redraw the
    // chart in another form or in percent without going back to the database.
    QList<TUmsatzPunkt> p;
    for (const TUmsatzGruppe& g : gruppen)
        p << TUmsatzPunkt{g.Beschriftung, g.Summe};
    return p;
}

// Eleven colours. The weekly customer chart takes one per series by index, so
// TUmsatzDaten::kReihen may not exceed this number; the pie chart cycles through the first ten.
const QColor kFarben[] = {QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B), QColor(0xE1, 0x57, 0x59),
                          QColor(0x76, 0xB7, 0xB2), QColor(0x59, 0xA1, 0x4F), QColor(0xED, 0xC9, 0x48),
                          QColor(0xB0, 0x7A, 0xA1), QColor(0xFF, 0x9D, 0xA7), QColor(0x9C, 0x75, 0x5F),
                          QColor(0xBA, 0xB0, 0xAC), QColor(Qt::darkGray)};

} // namespace

// Creates the widgets and connects them; values from the database follow in FormCreate. Buttons
// checked here do not run the click handlers, so dependent states are not yet in line when the
// constructor ends.
TFUmsatz::TFUmsatz(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FUmsatz"));
    setCaption(QStringLiteral("Auswertungen Umsätze"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1200, 760);
    m_daten = new TUmsatzDaten(this);
    m_quelle = new mv::db::DataSource(this);
    // The grid gets its rows through this source from m_liste, which listeAufbauen() defines anew
    // for each run.
    m_quelle->setDataSet(&m_liste);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Auswertungen Umsätze"),
        QStringLiteral("Führen Sie hier verschiedene Auswertungen basierend auf den Umsätzen nach Filtereinstellungen "
                       "durch. Sowohl die grafische Auswertung als auch die Listenauswertung können gedruckt werden. "
                       "Weiterhin können Sie die Listenauswertung exportieren."),
        60));

    // filters and options on pages beside the chart and the list: on a small
    // screen the results keep their height and the buttons stay in view
    auto* oben = new QHBoxLayout;
    auto* einstellungen = benannt(new QTabWidget(this), "pgc_Einstellungen");
    oben->addWidget(einstellungen, 1);
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "pnl_Filter");
    auto* fl = new QGridLayout(filter);
    VonDatum = fensterbau::datumsfeld(filter, "VonDatum");
    BisDatum = fensterbau::datumsfeld(filter, "BisDatum");
    lcFilterKunde = benannt(new QComboBox(filter), "lcFilterKunde");
    edUmsatzVon = benannt(new QLineEdit(filter), "edUmsatzVon");
    edUmsatzBis = benannt(new QLineEdit(filter), "edUmsatzBis");
    edArtikelNr = benannt(new QLineEdit(filter), "edArtikelNr");
    edArtikelNrbis = benannt(new QLineEdit(filter), "edArtikelNrbis");
    for (QLineEdit* e : {edArtikelNr, edArtikelNrbis}) {
        e->setToolTip(QStringLiteral("mit F8 erhalten Sie die Artikelauswahl"));
        // Turns input into capitals while the user types. setText() moves the cursor to the end,
        // so the position is saved and put back: typing "b" between A and C gives "ABC" with the
        // cursor still after the B. The handler does not call itself, because setText() does not
        // emit textEdited.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    }
    tcFilterWarenGruppe = benannt(new TWarengruppenCombo(filter), "tcFilterWarenGruppe");
    lcVertreter = benannt(new QComboBox(filter), "lcVertreter");
    dtp_Kunde_von = fensterbau::datumsfeld(filter, "dtp_Kunde_von");
    dtp_Kunde_bis = fensterbau::datumsfeld(filter, "dtp_Kunde_bis");
    CBox_OhneNebenkosten = benannt(new QCheckBox(QStringLiteral("Umsatzauswertung ohne Nebenkosten"), filter),
                                   "CBox_OhneNebenkosten");
    lcLieferbed = benannt(new QComboBox(filter), "lcLieferbed");
    // Places a label and a field in columns 0 and 1 of row r and, for ranges, a second pair in
    // columns 2 and 3. Without a second widget, text2 is ignored.
    const auto zeile = [&](int r, const QString& text, QWidget* a, const QString& text2 = QString(), QWidget* b = nullptr) {
        fl->addWidget(new QLabel(text, filter), r, 0);
        fl->addWidget(a, r, 1);
        if (b) {
            fl->addWidget(new QLabel(text2, filter), r, 2);
            fl->addWidget(b, r, 3);
        }
    };
    zeile(0, QStringLiteral("Zeitraum vom"), VonDatum, QStringLiteral("bis"), BisDatum);
    zeile(1, QStringLiteral("Kunde"), lcFilterKunde);
    zeile(2, QStringLiteral("Gesamtumsatz von €"), edUmsatzVon, QStringLiteral("bis €"), edUmsatzBis);
    zeile(3, QStringLiteral("Artikelnummer von"), edArtikelNr, QStringLiteral("bis"), edArtikelNrbis);
    zeile(4, QStringLiteral("Warengruppe"), tcFilterWarenGruppe);
    zeile(5, QStringLiteral("Vertreter"), lcVertreter);
    zeile(6, QStringLiteral("Kundendatum"), dtp_Kunde_von, QStringLiteral("bis"), dtp_Kunde_bis);
    zeile(7, QStringLiteral("Lieferung"), lcLieferbed);
    fl->addWidget(CBox_OhneNebenkosten, 8, 0, 1, 4);
    fl->setRowStretch(9, 1);
    einstellungen->addTab(filter, filter->title());

    // options
    auto* optionen = benannt(new QWidget(this), "ip_AuswertungOptionen");
    auto* ol = new QHBoxLayout(optionen);
    auto* artBox = benannt(new QGroupBox(QStringLiteral(" Auswertungsart "), optionen), "grp_Auswertungsart");
    auto* al = new QVBoxLayout(artBox);
    rg_Art = benannt(new QButtonGroup(artBox), "rg_Art");
    // The ids 0 to 5 are evaluated in Art() and artOptionen(). Ids 3 and 5 belong to the buttons
    // disabled below and have no case of their own there.
    rbArtUmsatzauswertung = knopf(artBox, rg_Art, al, "rbArtUmsatzauswertung", QStringLiteral("Umsatzauswertung"), 0);
    rbArtUmsatzvorschau = knopf(artBox, rg_Art, al, "rbArtUmsatzvorschau", QStringLiteral("Umsatzvorschau"), 1);
    rbArtLiquiditaetsvorschau =
        knopf(artBox, rg_Art, al, "rbArtLiquiditaetsvorschau", QStringLiteral("Liquiditätsvorschau"), 2);
    rbArtRueckstand = knopf(artBox, rg_Art, al, "rbArtRueckstand", QStringLiteral("Rückständige Rechnungen"), 3);
    rbArtDB1 = knopf(artBox, rg_Art, al, "rbArtDB1", QStringLiteral("Deckungsbeitrag 1"), 4);
    rbArtDB2 = knopf(artBox, rg_Art, al, "rbArtDB2", QStringLiteral("Deckungsbeitrag 2"), 5);
    rbArtRueckstand->setEnabled(false);
    rbArtDB2->setEnabled(false);
    rbArtUmsatzauswertung->setChecked(true);
    memAuswertArtInfo = benannt(new QPlainTextEdit(artBox), "memAuswertArtInfo");
    memAuswertArtInfo->setReadOnly(true);
    memAuswertArtInfo->setMaximumHeight(80);
    al->addWidget(memAuswertArtInfo);
    cbVergleich = benannt(new QCheckBox(QStringLiteral("mit Vorjahresvergleich"), artBox), "cbVergleich");
    al->addWidget(cbVergleich);
    ol->addWidget(artBox);
    auto* sortBox = benannt(new QGroupBox(QStringLiteral(" Sortierung "), optionen), "grp_Sortierung");
    auto* sl = new QVBoxLayout(sortBox);
    rg_Sortierung = benannt(new QButtonGroup(sortBox), "rg_Sortierung");
    // An exclusive group would refuse to uncheck its checked button. kumulationOptionen() needs a
    // state without any sort order, so exclusivity is off and the click handler below takes over
    // that job.
    rg_Sortierung->setExclusive(false);
    rbSortWert = knopf(sortBox, rg_Sortierung, sl, "rbSortWert", QStringLiteral("Wert"), 0);
    rbSortZeit = knopf(sortBox, rg_Sortierung, sl, "rbSortZeit", QStringLiteral("Zeit"), 1);
    rbSortKunde = knopf(sortBox, rg_Sortierung, sl, "rbSortKunde", QStringLiteral("Kunde"), 2);
    rbSortArtikel = knopf(sortBox, rg_Sortierung, sl, "rbSortArtikel", QStringLiteral("Artikel"), 3);
    rbSortWarengruppe = knopf(sortBox, rg_Sortierung, sl, "rbSortWarengruppe", QStringLiteral("Warengruppe"), 4);
    // one choice at a time, and none when the cumulation's own order is off
    connect(rg_Sortierung, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        for (QAbstractButton* a : rg_Sortierung->buttons())
            if (a != b)
                a->setChecked(false);
        // In a group that is not exclusive, clicking the checked button again would switch it off.
        // Setting it here keeps the clicked order selected.
        b->setChecked(true);
    });
    rbSortZeit->setChecked(true);
    ol->addWidget(sortBox);
    auto* kumBox = benannt(new QGroupBox(QStringLiteral(" Umsatzkumulation"), optionen), "grp_Kumulation");
    auto* kl = new QVBoxLayout(kumBox);
    rg_Kumulation = benannt(new QButtonGroup(kumBox), "rg_Kumulation");
    // The ids 0 to 6 index the report names in the print setup and the file names in CSV_Export(),
    // so a new cumulation needs an entry in both tables at the same position.
    rbKumMonatlich = knopf(kumBox, rg_Kumulation, kl, "rbKumMonatlich", QStringLiteral("Monatlich"), 0);
    rbKumJaehrlich = knopf(kumBox, rg_Kumulation, kl, "rbKumJaehrlich", QStringLiteral("Jährlich"), 1);
    rbKumWoechentlich = knopf(kumBox, rg_Kumulation, kl, "rbKumWoechentlich", QStringLiteral("Wöchentlich"), 2);
    rbKumWoechentlich2 =
        knopf(kumBox, rg_Kumulation, kl, "rbKumWoechentlich2", QStringLiteral("Wöchentlich, Detail Kunde"), 3);
    rbKumKunde = knopf(kumBox, rg_Kumulation, kl, "rbKumKunde", QStringLiteral("Pro Kunde"), 4);
    rbKumArtikel = knopf(kumBox, rg_Kumulation, kl, "rbKumArtikel", QStringLiteral("Pro Artikel"), 5);
    rbKumWarengruppe = knopf(kumBox, rg_Kumulation, kl, "rbKumWarengruppe", QStringLiteral("Pro Warengruppe"), 6);
    rbKumMonatlich->setChecked(true);
    lbl_WDKHinweis = benannt(
        new QLabel(QStringLiteral("Differenzierte Anzeige mit anzugebender\r\nAnzahl der umsatzstärksten Kunden."), kumBox),
        "lbl_WDKHinweis");
    kl->addWidget(lbl_WDKHinweis);
    ol->addWidget(kumBox);
    auto* darstellung = benannt(new QGroupBox(QStringLiteral("Darstellungsoptionen"), optionen), "pnl_Darstellung");
    auto* dl = new QVBoxLayout(darstellung);
    // diagrammZeigen() treats id 3, the pie, as a separate widget; the other ids lead to the bar
    // chart.
    RGForm = auswahl(darstellung, "RGForm", QStringLiteral(" Form "),
                     {QStringLiteral("Säulen (Rechteck)"), QStringLiteral("Säulen (Zylinder)"), QStringLiteral("Pyramiden"),
                      QStringLiteral("Kuchen")},
                     dl);
    RGFarbe = auswahl(darstellung, "RGFarbe", QStringLiteral(" Farbe "),
                      {QStringLiteral("mehrfarbig"), QStringLiteral("einfarbig")}, dl);
    RGWerte = auswahl(darstellung, "RGWerte", QStringLiteral(" Werte "),
                      {QStringLiteral("Umsätze"), QStringLiteral("Prozent")}, dl);
    auto* bl = new QHBoxLayout;
    bl->addWidget(new QLabel(QStringLiteral("Balken pro Seite"), darstellung));
    edBalkenproSeite = benannt(new QLineEdit(QStringLiteral("12"), darstellung), "edBalkenproSeite");
    bl->addWidget(edBalkenproSeite);
    dl->addLayout(bl);
    auto* sl2 = new QHBoxLayout;
    lbl_Series = benannt(new QLabel(QStringLiteral("Anzahl der umsatzstärksten\r\nKunden im Diagramm (1-10)"), darstellung),
                         "lbl_Series");
    sl2->addWidget(lbl_Series);
    edt_Series = benannt(new QLineEdit(QStringLiteral("10"), darstellung), "edt_Series");
    sl2->addWidget(edt_Series);
    dl->addLayout(sl2);
    dl->addStretch(1);
    einstellungen->addTab(optionen, QStringLiteral("Auswertung"));
    einstellungen->addTab(darstellung, darstellung->title());

    // chart and list
    aopgr_Umsatz = benannt(new QTabWidget(this), "aopgr_Umsatz");
    auto* grafik = benannt(new QWidget(aopgr_Umsatz), "ts_Grafik");
    auto* gl = new QVBoxLayout(grafik);
    // Holds the bar chart and the pie chart on top of each other. Whichever is current is the one
    // the user sees and the one Drucken() renders.
    pnl_Diagramm = benannt(new QStackedWidget(grafik), "pnl_Diagramm");
    chr_Umsatz = benannt(new TSaeulendiagramm(pnl_Diagramm), "chr_Umsatz");
    Series12 = benannt(new TKreisdiagramm(pnl_Diagramm), "Series12");
    pnl_Diagramm->addWidget(chr_Umsatz);
    pnl_Diagramm->addWidget(Series12);
    gl->addWidget(pnl_Diagramm, 1);
    auto* navigation = new QHBoxLayout;
    auto* seitenknoepfe = new TKnopfzeile(this, navigation, grafik);
    // Page numbers start at 1, and the last page equals Seiten(). The four buttons go through
    // seiteZeigen() so that the page label follows.
    btn_FirstChartPage = seitenknoepfe->Knopf("btn_FirstChartPage", QStringLiteral("|<"), [this] { seiteZeigen(1); },
                                              QStringLiteral("Zur ersten Diagrammseite blättern"));
    btn_PrevChartPage = seitenknoepfe->Knopf("btn_PrevChartPage", QStringLiteral("<"),
                                             [this] { seiteZeigen(chr_Umsatz->Seite() - 1); },
                                             QStringLiteral("Zur vorigen Diagrammseite blättern"));
    btn_NextChartPage = seitenknoepfe->Knopf("btn_NextChartPage", QStringLiteral(">"),
                                             [this] { seiteZeigen(chr_Umsatz->Seite() + 1); },
                                             QStringLiteral("Zur nächsten Diagrammseite blättern"));
    btn_LastChartPage = seitenknoepfe->Knopf("btn_LastChartPage", QStringLiteral(">|"),
                                             [this] { seiteZeigen(chr_Umsatz->Seiten()); },
                                             QStringLiteral("Zur letzten Diagrammseite blättern."));
    lbl_Seite = benannt(new QLabel(grafik), "lbl_Seite");
    navigation->addWidget(lbl_Seite);
    navigation->addStretch(1);
    gl->addLayout(navigation);
    aopgr_Umsatz->addTab(grafik, QStringLiteral("Grafik"));
    auto* liste = benannt(new QWidget(aopgr_Umsatz), "ts_Liste");
    auto* ll = new QVBoxLayout(liste);
    // Created without columns, because they depend on the cumulation; listeAufbauen() adds them
    // with each run.
    wowgrd_Umsatz = fensterbau::gitter(liste, "wowgrd_Umsatz", m_quelle, {});
    wowgrd_Umsatz->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is put together at each right click, since its entry makes sense only for a list
    // with article numbers. For other lists it stays empty and is not opened.
    connect(wowgrd_Umsatz, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.setObjectName(QStringLiteral("ppm_GridPopup"));
        if (m_liste.active() && m_liste.findField(QStringLiteral("ARTIKELNR"))) {
            QAction* a = m.addAction(
                QStringLiteral("Artikelliste kopieren und in 'Preise und Definitionen im Verkauf' anzeigen"));
            a->setObjectName(QStringLiteral("pmi_Artikelliste_Uebernehmen_PreiseVerkauf"));
            connect(a, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Artikelliste_Uebergeben(); }); });
        }
        if (!m.actions().isEmpty())
            m.exec(wowgrd_Umsatz->mapToGlobal(p));
    });
    ll->addWidget(wowgrd_Umsatz, 1);
    auto* aktionen = new QHBoxLayout;
    m_listenknoepfe = new TKnopfzeile(this, aktionen, liste);
    btn_ExportExcel = m_listenknoepfe->Knopf("btn_ExportExcel", QStringLiteral("CSV-Export"), [this] { CSV_Export(); },
                                             QStringLiteral("Daten in Excel exportieren"));
    btn_ExportExcelAdresse = m_listenknoepfe->Knopf("btn_ExportExcelAdresse", QStringLiteral("CSV-Export\r\nmit Adresse"),
                                                    [this] { CSV_Export_Adresse(); },
                                                    QStringLiteral("Daten mit Adresse in Excel exportieren"));
    pnl_Preispositionen = benannt(new QWidget(liste), "pnl_Preispositionen");
    auto* pl = new QHBoxLayout(pnl_Preispositionen);
    auto* preisText =
        new QLabel(QStringLiteral("Summe der Preispositionen (Anteil an Gesamtumsatz):"), pnl_Preispositionen);
    preisText->setToolTip(QStringLiteral("Wertsumme aller Rechnungspositionen, welche als Preisartikel definiert sind"));
    pl->addWidget(preisText);
    lbl_Umsatz_AnteilPreisPos_Wert = benannt(new QLabel(pnl_Preispositionen), "lbl_Umsatz_AnteilPreisPos_Wert");
    lbl_Umsatz_AnteilPreisPos_Wert->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* kopieren = new QAction(QStringLiteral("Wert kopieren"), lbl_Umsatz_AnteilPreisPos_Wert);
    kopieren->setObjectName(QStringLiteral("pmi_Umsatz_AnteilPreisPos_WertKopieren"));
    // Copies the stored number with a decimal point and no thousands separators, for instance
    // "1234.50", while the label next to it shows "1.234,50".
    connect(kopieren, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(QString::number(m_preispositionen, 'f', 2)); });
    lbl_Umsatz_AnteilPreisPos_Wert->addAction(kopieren);
    pl->addWidget(lbl_Umsatz_AnteilPreisPos_Wert);
    aktionen->addStretch(1);
    aktionen->addWidget(pnl_Preispositionen);
    ll->addLayout(aktionen);
    aopgr_Umsatz->addTab(liste, QStringLiteral("Liste"));
    oben->addWidget(aopgr_Umsatz, 3);
    haupt->addLayout(oben, 1);

    // bottom row
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(benannt(new QLabel(QStringLiteral("Anzahl Kunden"), this), "lbl_AnzahlKunden"));
    edt_AnzahlKunden = benannt(new QLineEdit(this), "edt_AnzahlKunden");
    edt_AnzahlKunden->setReadOnly(true);
    edt_AnzahlKunden->setMaximumWidth(80);
    fuss->addWidget(edt_AnzahlKunden);
    cbKunden_Anzahl = benannt(new QCheckBox(QStringLiteral("Anzahl Kunden ermitteln"), this), "cbKunden_Anzahl");
    fuss->addWidget(cbKunden_Anzahl);
    // The two colours are the green and yellow that kumulationAnzeigen() gives to the current and
    // the previous year's series, so a change there must be repeated here.
    lbl_Legende = benannt(new QLabel(QStringLiteral("<span style='background:#00FF00'>&nbsp;&nbsp;&nbsp;</span> Aktueller "
                                                    "Zeitraum &nbsp; <span style='background:#FFFF00'>&nbsp;&nbsp;&nbsp;"
                                                    "</span> Vorjahreszeitraum"),
                                     this),
                          "lbl_Legende");
    lbl_Legende->hide();
    fuss->addWidget(lbl_Legende);
    fuss->addStretch(1);
    m_aktionen = new TKnopfzeile(this, fuss);
    btn_Drucken = m_aktionen->Knopf("btn_Drucken", QStringLiteral("Drucken"), [this] { Drucken(); },
                                    QStringLiteral("Daten drucken"));
    btn_Schiesen = m_aktionen->Knopf("btn_Schiesen", QStringLiteral("Schließen"), [this] { close(); },
                                     QStringLiteral("Fenster schließen"));
    btn_Aktualisieren = m_aktionen->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { Aktualisieren(); },
                                          QStringLiteral("Ansicht / Auswahl aktualisieren"));
    haupt->addLayout(fuss);

    // idClicked reports clicks by the user and not changes made with setChecked(). The option
    // methods may therefore check buttons themselves without being called again.
    connect(rg_Art, &QButtonGroup::idClicked, this, [this](int) { artOptionen(); });
    connect(rg_Kumulation, &QButtonGroup::idClicked, this, [this](int) { kumulationOptionen(); });
    // The comparison affects the available cumulations for the sales evaluation, so for other
    // kinds a click on the box leaves them untouched.
    connect(cbVergleich, &QCheckBox::clicked, this, [this] {
        if (rbArtUmsatzauswertung->isChecked())
            kumulationOptionen();
    });
    // Form, colour and value type change the drawing alone. They redraw from the points kept from
    // the last run.
    connect(RGForm, &QButtonGroup::idClicked, this, [this](int) { diagrammZeigen(); });
    connect(RGFarbe, &QButtonGroup::idClicked, this, [this](int) { diagrammZeigen(); });
    connect(RGWerte, &QButtonGroup::idClicked, this, [this](int) { diagrammZeigen(); });

    m_druck = new TDruckknopf(this);
    // Chooses the report by the checked cumulation. Both weekly variants share one report, which
    // is why its name stands twice, and the missing choice -1 falls back to the first entry.
    m_druck->Lauf = [this](TDruckLauf& l) {
        static const char* const berichte[] = {"UmsatzMonat;1", "UmsatzJahr;2",  "UmsatzWoche;3",
                                               "UmsatzWoche;3", "UmsatzKunde;4", "UmsatzArtikel;5",
                                               "UmsatzWarengruppe;6"};
        const int k = rg_Kumulation->checkedId();
        l.Berichte = {QLatin1String(berichte[k < 0 ? 0 : k])};
        // The cumulation per customer offers a second report that includes the address.
        if (k == 4)
            l.Berichte << QStringLiteral("UmsatzKundeAdresse;4");
        l.Formular = QStringLiteral("TFUmsatz");
        l.BereichName = QStringLiteral("Umsatzstatistik");
        return true;
    };
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("cFilterText"), m_filtertext);
        p.setParameter(QStringLiteral("cUmsatzGesamt"), QString::number(m_gesamt, 'f', 2));
        // The same data set is offered under the connection name of each report, because m_liste
        // holds the columns of whatever cumulation ran last and the chosen report picks its own
        // name.
        for (const char* verbindung : {"rvUmsatzMonat", "rvUmsatzJahr", "rvUmsatzWoche", "rvUmsatzKunde",
                                       "rvUmsatzArtikel", "rvUmsatzWarengruppe"})
            p.setDataConnection(QLatin1String(verbindung), mv::report::DataConnection{&m_liste, {}, {}, {}});
        // The address data set is rebuilt for each print from m_adressen. It has no rows unless
        // the last run was per customer, because other runs clear that list and do not refill it.
        adressListeAufbauen();
        p.setDataConnection(QStringLiteral("rvUmsatzKundeAdresse"),
                            mv::report::DataConnection{&m_adressListe, {}, {}, {}});
    };
}

TFUmsatz::~TFUmsatz() = default;

// Fills the combos, sets the start date, aligns the options and, when the window was opened with a
// known key, presets the filter and runs at once.
void TFUmsatz::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    using namespace datenzugriff;
    // The three empty entries must precede the reads. They carry no data, so currentData()
    // converts to an empty text or 0, which is how Filter() reports that nothing was chosen.
    lcFilterKunde->addItem(QString());
    lcVertreter->addItem(QString());
    lcLieferbed->addItem(QString());
    // The three lists are read within one transaction, which is committed after the last of them.
    TransaktionsWaechter ta(gebunden(m_daten->TransactionView));
    // Runs a query and hands each row to the given function, so the three lists differ merely in
    // their SQL and in how they build an entry.
    const auto lesen = [this](const QString& sql, auto zeile) {
        auto q = abfrage(m_daten->TransactionView, sql);
        q->open();
        for (; !q->eof(); q->next())
            zeile(*q);
        q->close();
    };
    lesen(QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.PLZ, k.ORT from KUNDEN k order by k.SUCHNAME"),
          [this](mv::db::Query& q) {
              // The visible text is the search name, while the customer number travels as item
              // data. It is stored as text; agents and delivery terms store integers, and Filter()
              // reads each back in its own type.
              lcFilterKunde->addItem(q.fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                     q.fieldByName(QStringLiteral("KUNDENNR")).asString());
          });
    lesen(QStringLiteral("select v.NUMMER, v.NACHNAME, v.VORNAME from VERTRETER v order by v.NACHNAME, v.VORNAME"),
          [this](mv::db::Query& q) {
              // The comma is added only when a first name remains after trimming, so an agent
              // without one does not appear with a trailing ", ".
              const QString vorname = q.fieldByName(QStringLiteral("VORNAME")).asString().trimmed();
              lcVertreter->addItem(q.fieldByName(QStringLiteral("NACHNAME")).asString()
                                       + (vorname.isEmpty() ? QString() : QStringLiteral(", ") + vorname),
                                   q.fieldByName(QStringLiteral("NUMMER")).asInteger());
          });
    lesen(QStringLiteral("select lb.NUMMER, lb.BEZEICHNUNG from LIEFERBED lb order by lb.BEZEICHNUNG"),
          [this](mv::db::Query& q) {
              lcLieferbed->addItem(q.fieldByName(QStringLiteral("BEZEICHNUNG")).asString(),
                                   q.fieldByName(QStringLiteral("NUMMER")).asInteger());
          });
    ta.festschreiben();
    VonDatum->setDate(QDate(QDate::currentDate().year(), 1, 1));
    pnl_Preispositionen->hide();
    aopgr_Umsatz->setCurrentIndex(0);
    // Needed because checking buttons in the constructor sent no click signal. Without this call
    // the info text would be empty and the sort and series fields would not match the checked
    // options.
    artOptionen();

    // presets handed over by the article, customer and sales-agent windows:
    // the kind, the article or customer number, the agent's number
    if (!_dataGlobal)
        return;
    // Schluessel names the kind of preset. Schluessel_2 carries an article or customer number, and
    // Schluessel_3 an agent's number, which becomes 0 if it is not numeric.
    const TFormularSchluessel vorgabe = _Formularschluessel(this);
    const QString art = vorgabe.Schluessel;
    const QString schluessel = vorgabe.Schluessel_2;
    const int nummer = vorgabe.Schluessel_3.toInt();
    bool laufen = true;
    if (art == QLatin1String("Artikel")) {
        edArtikelNr->setText(schluessel);
    } else if (art == QLatin1String("Kunde")) {
        // Starts at 1 to skip the empty entry. Customer numbers are compared without regard to
        // case, which a plain findData() on the text would not do by default.
        for (int i = 1; i < lcFilterKunde->count(); ++i)
            if (lcFilterKunde->itemData(i).toString().compare(schluessel.trimmed(), Qt::CaseInsensitive) == 0)
                lcFilterKunde->setCurrentIndex(i);
    } else if (art == QLatin1String("Vertreter")) {
        const int i = lcVertreter->findData(nummer);
        // findData() gives -1 for an unknown agent, and index 0 is the empty entry; neither is a
        // usable preset.
        if (i > 0)
            lcVertreter->setCurrentIndex(i);
    } else {
        // Any other key, including an empty one, opens the window with its defaults and leaves the
        // first run to the user.
        laufen = false;
    }
    if (laufen)
        Aktualisieren();
}

// Handles F5 and, in the two article number fields, F8; setting the key to 0 marks it as used, and
// other keys go to the base form.
void TFUmsatz::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        args.key = 0;
        // Goes through the button and not directly to Aktualisieren(), because click() does
        // nothing on a disabled button. F5 is thereby blocked whenever the button is.
        btn_Aktualisieren->click();
        return;
    }
    if (args.key == Qt::Key_F8 && (edArtikelNr->hasFocus() || edArtikelNrbis->hasFocus())) {
        args.key = 0;
        artikelWaehlen(edArtikelNr->hasFocus() ? edArtikelNr : edArtikelNrbis);
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Opens the article selection for one of the two range fields. The field keeps its text unless a
// number comes back.
void TFUmsatz::artikelWaehlen(QLineEdit* Feld)
{
    QString nr;
    if (_Artikelliste_Auswahl(nr) && !nr.isEmpty())
        Feld->setText(nr);
}

// Translates the button id into the kind of evaluation. Ids without a case, among them 0 and the
// locked 3 and 5, count as the plain sales evaluation.
TUmsatzArt TFUmsatz::Art() const
{
    switch (rg_Art->checkedId()) {
    case 1:
        return TUmsatzArt::Umsatzvorschau;
    case 2:
        return TUmsatzArt::Liquiditaetsvorschau;
    case 4:
        return TUmsatzArt::Deckungsbeitrag1;
    default:
        return TUmsatzArt::Umsatzauswertung;
    }
}

// Both weekly buttons, ids 2 and 3, give the same value. Code that must tell them apart asks
// WocheDetailKunde() in addition, as kumulationAnzeigen() and diagrammZeigen() do.
TUmsatzKumulation TFUmsatz::Kumulation() const
{
    switch (rg_Kumulation->checkedId()) {
    case 1:
        return TUmsatzKumulation::Jaehrlich;
    case 2:
    case 3:
        return TUmsatzKumulation::Woechentlich;
    case 4:
        return TUmsatzKumulation::ProKunde;
    case 5:
        return TUmsatzKumulation::ProArtikel;
    case 6:
        return TUmsatzKumulation::ProWarengruppe;
    default:
        return TUmsatzKumulation::Monatlich;
    }
}

bool TFUmsatz::WocheDetailKunde() const
{
    return rbKumWoechentlich2->isChecked();
}

// The buttons are tested one by one because their group is not exclusive and can be without a
// choice; in that case the result is Keine. If several were checked, the first in this order would
// win, with Wert at the front.
TUmsatzSortierung TFUmsatz::Sortierung() const
{
    if (rbSortWert->isChecked())
        return TUmsatzSortierung::Wert;
    if (rbSortZeit->isChecked())
        return TUmsatzSortierung::Zeit;
    if (rbSortKunde->isChecked())
        return TUmsatzSortierung::Kunde;
    if (rbSortArtikel->isChecked())
        return TUmsatzSortierung::Artikel;
    if (rbSortWarengruppe->isChecked())
        return TUmsatzSortierung::Warengruppe;
    return TUmsatzSortierung::Keine;
}

// Reads the current state of the input fields. Empty combo entries become an empty text or 0, and
// empty text fields stay empty.
TUmsatzFilter TFUmsatz::Filter() const
{
    TUmsatzFilter f;
    f.Von = fensterbau::datum(VonDatum);
    f.Bis = fensterbau::datum(BisDatum);
    // The box keeps its tick while it is disabled for another kind of evaluation, so the enabled
    // state is tested too; a leftover tick then has no effect.
    f.OhneNebenkosten = CBox_OhneNebenkosten->isEnabled() && CBox_OhneNebenkosten->isChecked();
    f.Vergleich = cbVergleich->isChecked();
    f.KundeSeitVon = fensterbau::datum(dtp_Kunde_von);
    f.KundeSeitBis = fensterbau::datum(dtp_Kunde_bis);
    f.KundenNr = lcFilterKunde->currentData().toString();
    f.KundeText = lcFilterKunde->currentText();
    f.ArtikelVon = edArtikelNr->text().trimmed();
    f.ArtikelBis = edArtikelNrbis->text().trimmed();
    // Subgroups are looked up only for a real group number and when the article data module
    // exists; otherwise the filter has no product groups.
    if (const int g = tcFilterWarenGruppe->Gruppennummer(); g > 0 && _dataArtikel) {
        // the group alone when its subgroups cannot be read (the user is told)
        const TErgebnis<QList<int>> gruppen = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(g, true);
        _Ergebnis_Zeigen(gruppen, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
        f.Warengruppen = gruppen.wertOder({g});
        f.WarengruppeText = tcFilterWarenGruppe->currentText().trimmed();
    }
    // Like the additional costs box, the delivery combo keeps its selection while disabled, so its
    // value counts only when the kind of evaluation allows it.
    if (lcLieferbed->isEnabled()) {
        f.LieferbedNr = lcLieferbed->currentData().toInt();
        f.LieferbedText = lcLieferbed->currentText();
    }
    f.VertreterNr = lcVertreter->currentData().toInt();
    f.VertreterText = lcVertreter->currentText();
    f.NachKunde = rbKumKunde->isChecked();
    return f;
}

// Adapts the window to the chosen kind: it sets the explanatory text, enables the filters that
// apply and then calls kumulationOptionen(), whose rules depend on the kind as well.
void TFUmsatz::artOptionen()
{
    // Switched off for each kind first; the case for the sales evaluation turns it on again.
    CBox_OhneNebenkosten->setEnabled(false);
    QStringList info;
    switch (rg_Art->checkedId()) {
    case 0:
        info = {QStringLiteral("Summe der Netto-"), QStringLiteral("Rechnungswerte")};
        CBox_OhneNebenkosten->setEnabled(true);
        break;
    case 1:
        info = {QStringLiteral("Alle Auftragspos. "), QStringLiteral("deren Termine im"),
                QStringLiteral("Zeitraum liegen und"), QStringLiteral("noch nicht berechnet "), QStringLiteral("wurden.")};
        break;
    case 2:
        info = {QStringLiteral("Voraussichtlicher"), QStringLiteral("Zahlungseingang für"), QStringLiteral("nicht erledigte"),
                QStringLiteral("Rechnungen"), QStringLiteral("(Zieldatum Rechnung)")};
        // Goes back to the empty entry, so that an agent chosen earlier does not narrow this kind
        // of evaluation. The Deckungsbeitrag 1 case does the same.
        lcVertreter->setCurrentIndex(0);
        break;
    case 4:
        info = {QStringLiteral("Erlöse - Materialkosten"), QStringLiteral("bzw. Kaufteilkosten")};
        lcVertreter->setCurrentIndex(0);
        break;
    default:
        break;
    }
    memAuswertArtInfo->setPlainText(info.join(QStringLiteral("\n")));
    lcLieferbed->setEnabled(rbArtUmsatzauswertung->isChecked());
    kumulationOptionen();
}

// Brings cumulation, sort order, export buttons and chart options into a consistent state. It
// works from the current checks alone, so it can be called again at any time, and its own
// setChecked() calls do not trigger it.
void TFUmsatz::kumulationOptionen()
{
    const bool vergleich = cbVergleich->isChecked();
    // f means that no comparison is in force. It is false in one case, the sales evaluation with
    // the comparison box ticked, and then most choices below are locked.
    const bool f = !rbArtUmsatzauswertung->isChecked() || !vergleich;
    // The comparison goes with the monthly and yearly cumulation. If another one is checked, it
    // moves to yearly, for example when the box is ticked while "Pro Kunde" is active.
    if (rbArtUmsatzauswertung->isChecked() && vergleich && !rbKumMonatlich->isChecked() && !rbKumJaehrlich->isChecked())
        rbKumJaehrlich->setChecked(true);
    rbSortWert->setEnabled(!vergleich);
    if (vergleich)
        rbSortWert->setChecked(false);
    const bool zeit = rbKumMonatlich->isChecked() || rbKumJaehrlich->isChecked() || rbKumWoechentlich->isChecked()
                      || rbKumWoechentlich2->isChecked();
    // Pairs each sort order with the condition under which it applies. The cumulation buttons
    // exclude each other, so at most one condition holds: with "Pro Kunde" and no comparison the
    // customer order is enabled and checked. During a comparison none is, and Sortierung() returns
    // Keine.
    const std::pair<QRadioButton*, bool> sortierungen[] = {{rbSortZeit, zeit && f},
                                                           {rbSortKunde, rbKumKunde->isChecked() && f},
                                                           {rbSortArtikel, rbKumArtikel->isChecked() && f},
                                                           {rbSortWarengruppe, rbKumWarengruppe->isChecked() && f}};
    for (const auto& [knopf, an] : sortierungen) {
        knopf->setEnabled(an);
        knopf->setChecked(an);
    }
    // Sorting by value fits any cumulation and takes precedence: if it was chosen, the order just
    // checked by the loop above is cleared again but stays enabled.
    if (rbSortWert->isChecked())
        for (const auto& [knopf, an] : sortierungen)
            knopf->setChecked(false);
    for (QRadioButton* r : {rbKumWoechentlich, rbKumWoechentlich2, rbKumKunde, rbKumArtikel, rbKumWarengruppe})
        r->setEnabled(f);
    const bool detail = rbKumWoechentlich2->isChecked();
    edt_Series->setEnabled(detail);
    lbl_Series->setStyleSheet(detail ? QStringLiteral("color: black") : QStringLiteral("color: silver"));
    lbl_WDKHinweis->setVisible(detail);
    // The rows on screen come from the previous run, while the export file is named after the
    // checked cumulation. Both exports therefore stay locked until Aktualisieren() has produced a
    // matching list.
    m_listenknoepfe->Freigeben(btn_ExportExcel, false);
    m_listenknoepfe->Freigeben(btn_ExportExcelAdresse, false);
    // The chart with one series per customer needs distinct colours, so form and colour return to
    // their first choice and are locked below while this cumulation is active.
    if (detail) {
        RGForm->button(0)->setChecked(true);
        RGFarbe->button(0)->setChecked(true);
    }
    for (QButtonGroup* g : {RGForm, RGFarbe})
        for (QAbstractButton* b : g->buttons())
            b->setEnabled(!detail);
}

// Runs the evaluation. The order matters: read the filter, check the comparison period, delete the
// user's old rows, create new ones, then display them. The refresh button is disabled meanwhile,
// and each of the three ways out calls ende() to enable it again.
void TFUmsatz::Aktualisieren()
{
    m_aktionen->Freigeben(btn_Aktualisieren, false);
    // The address export needs m_adressen, which is filled for the cumulation per customer.
    m_listenknoepfe->Freigeben(btn_ExportExcelAdresse, rbKumKunde->isChecked());
    m_listenknoepfe->Freigeben(btn_ExportExcel, true);
    m_vonVJ = m_bisVJ = QDate();
    m_filtertext.clear();
    m_preispositionen = 0;
    pnl_Preispositionen->hide();
    lbl_Legende->hide();
    const TUmsatzFilter f = Filter();
    m_vonVJ = TUmsatzDaten::_Vorjahr(f.Von);
    m_bisVJ = TUmsatzDaten::_Vorjahr(f.Bis);
    // Shared end of the run, also for early exits. The page buttons are enabled only if the chart
    // has more than one page.
    const auto ende = [this] {
        const bool mehrere = chr_Umsatz->Seiten() > 1;
        for (QPushButton* b : {btn_FirstChartPage, btn_PrevChartPage, btn_NextChartPage, btn_LastChartPage})
            b->setEnabled(mehrere);
        m_aktionen->Freigeben(btn_Aktualisieren, true);
    };
    // A comparison needs both ends of the previous year's period. The check comes before the
    // deletion, so a missing date leaves the rows of the last run in place.
    if (f.Vergleich && (!m_vonVJ.isValid() || !m_bisVJ.isValid())) {
        messageDlg(QStringLiteral("Bitte geben Sie einen Vergleichszeitraum an."), MsgType::Information, mv::vcl::mbOK);
        ende();
        return;
    }
    mv::vcl::WaitCursor sanduhr;
    const int user = Aktuelle_Benutzernummer;
    // The cumulations read what is stored under the user's number, so rows of an earlier run have
    // to go before new ones are written; if that is not possible, the run ends here.
    if (!m_daten->_Umsatzdaten_Loeschen(user)) {
        messageDlg(QStringLiteral("Daten in der Zwischentabelle \"TMPUMSATZ\" konnten nicht gelöscht werden!\r\n"
                                  "(eventuell von anderem Benutzer in Gebrauch)"),
                   MsgType::Warning, mv::vcl::mbOK);
        ende();
        return;
    }
    // Builds the text used in titles and reports, for example "von: 01.01.2024 bis: 31.03.2024". A
    // missing date leaves out its part, and the data object's own filter text follows after a
    // successful fill.
    if (f.Von.isValid())
        m_filtertext = QStringLiteral("von: ") + f.Von.toString(QStringLiteral("dd.MM.yyyy"));
    if (f.Bis.isValid())
        m_filtertext += QStringLiteral(" bis: ") + f.Bis.toString(QStringLiteral("dd.MM.yyyy"));
    // Customers are counted when the box is ticked, except for Deckungsbeitrag 1, where the field
    // is cleared further down.
    const TErgebnis<TUmsatzFuellung> r =
        m_daten->_Daten_Erzeugen(Art(), user, f, cbKunden_Anzahl->isChecked() && Art() != TUmsatzArt::Deckungsbeitrag1);
    if (r) {
        m_filtertext += r->Filtertext;
        // A negative number means there is no count to show, and the field keeps its content.
        if (r->AnzahlKunden >= 0)
            edt_AnzahlKunden->setText(QString::number(r->AnzahlKunden));
    } else {
        _Ergebnis_Zeigen(r, QStringLiteral("TFUmsatz._Umsatzauswertung_Daten_Erzeugen()"));
    }
    if (Art() == TUmsatzArt::Deckungsbeitrag1)
        edt_AnzahlKunden->clear();
    // Also called when filling failed, so that list, chart and titles are rebuilt from what is
    // stored now.
    kumulationAnzeigen();
    if (Art() == TUmsatzArt::Umsatzauswertung) {
        // Reads from the rows just filled, so it has to follow _Daten_Erzeugen(). For the other
        // kinds the panel stays hidden, as set at the start of the run.
        m_preispositionen = m_daten->_Summe_Preispositionen(user);
        lbl_Umsatz_AnteilPreisPos_Wert->setText(zahl(m_preispositionen));
        pnl_Preispositionen->show();
    }
    ende();
}

// Copies m_adressen into a data set that the address report can read. Structure and rows are
// created anew each time.
void TFUmsatz::adressListeAufbauen()
{
    static const char* const felder[] = {"KUNDE", "NAME", "STRASSE", "PLZ", "ORT", "SUMME", "SUMME_PROZENT"};
    m_adressListe.close();
    m_adressListe.clearFieldDefs();
    for (const char* f : felder) {
        // The prefix covers both SUMME and SUMME_PROZENT, which become numbers; the remaining
        // fields are texts of up to 100 characters.
        const bool zahl = QLatin1String(f).startsWith(QLatin1String("SUMME"));
        m_adressListe.addFieldDef(QLatin1String(f), zahl ? mv::db::FieldType::Float : mv::db::FieldType::String,
                                  zahl ? 0 : 100);
    }
    m_adressListe.createDataSet();
    for (const QVariantMap& z : std::as_const(m_adressen)) {
        m_adressListe.append();
        // A key missing in the row gives an invalid variant, so the field gets no value.
        for (const char* f : felder)
            m_adressListe.fieldByName(QLatin1String(f)).setValue(z.value(QLatin1String(f)));
        m_adressListe.post();
    }
    m_adressListe.first();
}

// Rebuilds the list's data set and grid columns for one cumulation. Spalten pairs field name and
// title, and each row in Zeilen holds its values in the same order.
void TFUmsatz::listeAufbauen(const QList<QPair<QString, QString>>& Spalten, const QList<QVariantList>& Zeilen)
{
    // The grid is detached while fields, rows and columns change and is attached again at the very
    // end, so it does not follow each single step or see half-built columns.
    wowgrd_Umsatz->SetDataSource(nullptr);
    m_liste.close();
    m_liste.clearFieldDefs();
    for (const auto& [feld, titel] : Spalten) {
        // The field type follows from the name: SUMME... and ABWEICHUNG are decimals; JAHR...,
        // MONAT..., WOCHE and WARENGRUPPE are integers; anything else, such as TRENNER1, is text.
        // A new column must fit this pattern, or a number would be stored as text.
        const bool zahlFeld = feld.startsWith(QLatin1String("SUMME")) || feld == QLatin1String("ABWEICHUNG");
        const bool ganz = feld.startsWith(QLatin1String("JAHR")) || feld.startsWith(QLatin1String("MONAT"))
                          || feld == QLatin1String("WOCHE") || feld == QLatin1String("WARENGRUPPE");
        m_liste.addFieldDef(feld, zahlFeld ? mv::db::FieldType::Float
                                  : ganz   ? mv::db::FieldType::Integer
                                           : mv::db::FieldType::String,
                            zahlFeld || ganz ? 0 : 100);
    }
    m_liste.createDataSet();
    for (const QVariantList& z : Zeilen) {
        m_liste.append();
        // Stops at the shorter of the two lists, so a row with too few values leaves its last
        // fields unset.
        for (int i = 0; i < Spalten.size() && i < z.size(); ++i)
            m_liste.fieldByName(Spalten.at(i).first).setValue(z.at(i));
        m_liste.post();
    }
    m_liste.first();
    wowgrd_Umsatz->Columns().Clear();
    for (const auto& [feld, titel] : Spalten) {
        mv::comp::TwowDBGridColumn* c = wowgrd_Umsatz->Columns().Add();
        c->SetFieldName(feld);
        c->SetTitle(titel);
        // Sum and percentage columns are right-aligned and get a total in the footer. ABWEICHUNG
        // is left out, since adding up deviations in percent would say nothing.
        if (feld.startsWith(QLatin1String("SUMME"))) {
            c->Alignment = mv::comp::TAlignment::taRightJustify;
            c->FooterData = mv::comp::TwowDBGridCalculate::wowCalculateSum;
            c->FooterAlignment = mv::comp::TAlignment::taRightJustify;
        }
    }
    wowgrd_Umsatz->SetDataSource(m_quelle);
}

// Groups the user's stored rows and shows them, in one of three ways: monthly with the previous
// year beside it, weekly with one series per customer, or a simple list with one value per group.
// The first two draw their charts here; the third leaves that to diagrammZeigen().
void TFUmsatz::kumulationAnzeigen()
{
    const int user = Aktuelle_Benutzernummer;
    const double von = TUmsatzDaten::_Umsatzgrenze(edUmsatzVon->text());
    const double bis = TUmsatzDaten::_Umsatzgrenze(edUmsatzBis->text());
    const TUmsatzFilter f = Filter();
    m_gesamt = 0;
    m_punkte.clear();
    m_adressen.clear();
    // Remembers which cumulation the data on screen belong to. The user may check another one
    // later, and diagrammZeigen() must still judge by this run.
    m_gelaufen = Kumulation();
    // Resets the stacked arrangement that a weekly customer chart may have left behind.
    chr_Umsatz->Anordnung_Setzen(TSaeulendiagramm::Anordnung::Nebeneinander);
    const QString routine = QStringLiteral("TFUmsatz._Kumulation_Anzeigen()");
    if (m_gelaufen == TUmsatzKumulation::Monatlich && f.Vergleich) {
        const auto r = m_daten->_Kumulation_Monatlich_Vergleich(user, f.Von, f.Bis, von, bis);
        QList<QVariantList> zeilen;
        chr_Umsatz->Reihen_Setzen({QStringLiteral("Aktueller Zeitraum"), QStringLiteral("Vorjahreszeitraum")},
                                  QColor(Qt::green));
        chr_Umsatz->Reihenfarben_Setzen({QColor(Qt::green), QColor(Qt::yellow)});
        chr_Umsatz->Aktive_Reihe_Setzen(-1);
        if (r) {
            for (const TUmsatzVergleich& z : *r) {
                // Eleven values for the eleven columns below. The two empty variants at positions
                // 4 and 6 fill the separator columns TRENNER2 and TRENNER1.
                zeilen << QVariantList{z.Jahr,       z.Monat,  z.Summe,  z.Prozent, QVariant(), z.Abweichung,
                                       QVariant(),   z.JahrVJ, z.MonatVJ, z.SummeVJ, z.ProzentVJ};
                // One point per pair of months with two values, in the order of the series:
                // current year first, previous year second.
                chr_Umsatz->_Punkt_Hinzufuegen(z.Beschriftung + QStringLiteral(" / ") + z.BeschriftungVJ,
                                               {z.Summe, z.SummeVJ});
            }
        } else {
            _Ergebnis_Zeigen(r, routine);
        }
        listeAufbauen({{QStringLiteral("JAHR"), QStringLiteral("Jahr")},
                       {QStringLiteral("MONAT"), QStringLiteral("Monat")},
                       {QStringLiteral("SUMME"), QStringLiteral("Anteilige Summe")},
                       {QStringLiteral("SUMME_PROZENT"), QStringLiteral("Anteilige\nSumme (%)")},
                       {QStringLiteral("TRENNER2"), QString()},
                       {QStringLiteral("ABWEICHUNG"), QStringLiteral("Abweichung\nzum Vorjahr (%)")},
                       {QStringLiteral("TRENNER1"), QString()},
                       {QStringLiteral("JAHR_VJ"), QStringLiteral("Jahr")},
                       {QStringLiteral("MONAT_VJ"), QStringLiteral("Monat")},
                       {QStringLiteral("SUMME_VJ"), QStringLiteral("Anteilige Summe")},
                       {QStringLiteral("SUMME_PROZENT_VJ"), QStringLiteral("Anteilige\nSumme (%)")}},
                      zeilen);
        lbl_Legende->show();
    } else if (WocheDetailKunde()) {
        bool ok = false;
        const int n = edt_Series->text().trimmed().toInt(&ok);
        // Input that is not a number is passed on as 0.
        const auto r = m_daten->_Kumulation_Woechentlich_DetailKunde(user, ok ? n : 0, Sortierung(), von, bis);
        QStringList namen;
        QList<QColor> farben;
        // Names and colours are prepared for kReihen series, however many customers were asked
        // for; the index i - 1 assumes that kFarben has at least that many entries.
        for (int i = 1; i <= TUmsatzDaten::kReihen; ++i) {
            namen << QStringLiteral("Series%1").arg(i);
            farben << kFarben[i - 1];
        }
        chr_Umsatz->Reihen_Setzen(namen, kFarben[0]);
        chr_Umsatz->Reihenfarben_Setzen(farben);
        chr_Umsatz->Anordnung_Setzen(TSaeulendiagramm::Anordnung::Gestapelt);
        chr_Umsatz->Aktive_Reihe_Setzen(-1);
        QList<QVariantList> zeilen;
        if (r) {
            // The first series gives the number of weeks. The loop then reads the same week from
            // each series, so all of them must have equal length.
            const int wochen = r->Reihen.isEmpty() ? 0 : int(r->Reihen.first().size());
            // Turns the data round: the result is ordered by series and then week, while the chart
            // wants one point per week with a value for each series. Two series over three weeks
            // become three points with two values each.
            for (int w = 0; w < wochen; ++w) {
                QList<double> werte;
                for (const auto& reihe : r->Reihen)
                    werte << reihe.at(w).Wert;
                // The label is cut at the first line break, so "A\r\nB" becomes "A" and the axis
                // shows the first line alone.
                chr_Umsatz->_Punkt_Hinzufuegen(r->Reihen.last().at(w).Beschriftung.section(QStringLiteral("\r\n"), 0, 0),
                                               werte);
            }
            for (const TUmsatzGruppe& g : r->Zeilen)
                zeilen << QVariantList{g.Jahr, g.Woche, g.Kunde, g.Summe, g.Prozent};
            // The total is taken from the result and not added up from the rows, unlike in the
            // simple cumulations.
            m_gesamt = r->Gesamt;
        } else {
            _Ergebnis_Zeigen(r, QStringLiteral("TFUmsatz._UmsatzKumulation_Woechentlich_DetailKunde()"));
        }
        listeAufbauen({{QStringLiteral("JAHR"), QStringLiteral("Jahr")},
                       {QStringLiteral("WOCHE"), QStringLiteral("Woche")},
                       {QStringLiteral("KUNDE"), QStringLiteral("Kunde")},
                       {QStringLiteral("SUMME"), QStringLiteral("Summe")},
                       {QStringLiteral("SUMME_PROZENT"), QStringLiteral("Summe (%)")}},
                      zeilen);
    } else {
        const auto r = m_daten->_Kumulation(m_gelaufen, user, Sortierung(), von, bis);
        QList<QVariantList> zeilen;
        QList<QPair<QString, QString>> spalten;
        // Chooses the leading columns that identify a group. The switch that fills the rows
        // further down must give the same values in the same order; the sum and its percentage are
        // appended to both.
        switch (m_gelaufen) {
        case TUmsatzKumulation::Monatlich:
            spalten = {{QStringLiteral("JAHR"), QStringLiteral("Jahr")}, {QStringLiteral("MONAT"), QStringLiteral("Monat")}};
            break;
        case TUmsatzKumulation::Jaehrlich:
            spalten = {{QStringLiteral("JAHR"), QStringLiteral("Jahr")}};
            break;
        case TUmsatzKumulation::Woechentlich:
            spalten = {{QStringLiteral("JAHR"), QStringLiteral("Jahr")}, {QStringLiteral("WOCHE"), QStringLiteral("Woche")}};
            break;
        case TUmsatzKumulation::ProKunde:
            spalten = {{QStringLiteral("KUNDE"), QStringLiteral("Kunde")}, {QStringLiteral("NAME"), QStringLiteral("Name")}};
            break;
        case TUmsatzKumulation::ProArtikel:
            spalten = {{QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer")}};
            break;
        case TUmsatzKumulation::ProWarengruppe:
            spalten = {{QStringLiteral("WARENGRUPPE"), QStringLiteral("Warengruppe")},
                       {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")}};
            break;
        }
        spalten << qMakePair(QStringLiteral("SUMME"), QStringLiteral("Summe"))
                << qMakePair(QStringLiteral("SUMME_PROZENT"), QStringLiteral("Summe (%)"));
        if (r) {
            // Kept for later redrawing; the two other branches leave m_punkte empty.
            m_punkte = punkte(*r);
            for (const TUmsatzGruppe& g : *r) {
                m_gesamt += g.Summe;
                QVariantList z;
                switch (m_gelaufen) {
                case TUmsatzKumulation::Monatlich:
                    z = {g.Jahr, g.Monat};
                    break;
                case TUmsatzKumulation::Jaehrlich:
                    z = {g.Jahr};
                    break;
                case TUmsatzKumulation::Woechentlich:
                    z = {g.Jahr, g.Woche};
                    break;
                case TUmsatzKumulation::ProKunde:
                    z = {g.Kunde, g.Name};
                    break;
                case TUmsatzKumulation::ProArtikel:
                    z = {g.ArtikelNr};
                    break;
                case TUmsatzKumulation::ProWarengruppe:
                    // A group without a product group gets an empty cell and not the number 0,
                    // which would look like a real group.
                    z = {g.OhneWarengruppe ? QVariant() : QVariant(g.Warengruppe), g.Bezeichnung};
                    break;
                }
                z << g.Summe << g.Prozent;
                zeilen << z;
            }
        } else {
            _Ergebnis_Zeigen(r, routine);
        }
        // The address rows need a separate query, because the list shows just number and name.
        // They use the same sort order and limits, so address export and list match.
        if (m_gelaufen == TUmsatzKumulation::ProKunde) {
            const auto a = m_daten->_Kumulation_ProKunde_Adresse(user, Sortierung(), von, bis);
            if (a)
                m_adressen = *a;
        }
        listeAufbauen(spalten, zeilen);
        // Must come after m_gelaufen and m_punkte are set, as it works from both.
        diagrammZeigen();
    }
    // An empty field leaves the chart's page size as it was.
    if (!edBalkenproSeite->text().trimmed().isEmpty())
        chr_Umsatz->Punkte_Pro_Seite_Setzen(edBalkenproSeite->text().trimmed().toInt());
    QStringList titel;
    switch (Art()) {
    case TUmsatzArt::Umsatzauswertung:
        titel << QStringLiteral("Umsätze");
        break;
    case TUmsatzArt::Umsatzvorschau:
        titel << QStringLiteral("Umsatzvorschau");
        break;
    case TUmsatzArt::Liquiditaetsvorschau:
        titel << QStringLiteral("Liquiditätsvorschau");
        break;
    case TUmsatzArt::Deckungsbeitrag1:
        titel << QStringLiteral("Deckungsbeitrag 1");
        break;
    }
    titel << m_filtertext;
    // With a comparison the third title line names the previous year's period; otherwise it gives
    // the total of the groups shown.
    if (f.Vergleich)
        titel << QStringLiteral("Vergleichszeitraum von: ") + m_vonVJ.toString(QStringLiteral("dd.MM.yyyy"))
                     + QStringLiteral(" bis: ") + m_bisVJ.toString(QStringLiteral("dd.MM.yyyy"));
    else
        titel << QStringLiteral("Gesamt: ") + zahl(m_gesamt);
    // Set after the drawing, since diagrammZeigen() carries the old titles over and would
    // otherwise bring back those of the previous run.
    chr_Umsatz->Titel_Setzen(titel);
    Series12->Titel_Setzen(titel.join(QLatin1Char(' ')));
    // Starts at the first page, because the page number of the previous run says nothing about the
    // new data. It also updates the page label.
    seiteZeigen(1);
}

// Draws the points of the last run as pie or bars, in amounts or percent. It is called at the end
// of a simple cumulation and on each click on form, colour or value type.
void TFUmsatz::diagrammZeigen()
{
    // These two charts have several series and were drawn by kumulationAnzeigen(). Their values
    // are not in m_punkte, so redrawing here would replace them with an empty chart.
    if (WocheDetailKunde() || (m_gelaufen == TUmsatzKumulation::Monatlich && cbVergleich->isChecked()))
        return;
    const bool prozent = RGWerte->checkedId() == 1;
    double summe = 0;
    for (const TUmsatzPunkt& p : std::as_const(m_punkte))
        summe += p.Wert;
    // Share of the total in percent: 50 out of 200 gives 50 * 100 / 200 = 25. With a total of 0
    // the amount itself is used, which avoids a division by zero.
    const auto wert = [&](double w) { return prozent && summe != 0 ? w * 100.0 / summe : w; };
    if (RGForm->checkedId() == 3) {
        Series12->_Leeren();
        for (int i = 0; i < m_punkte.size(); ++i) {
            const TUmsatzPunkt& p = m_punkte.at(i);
            // The slice gets the raw amount, as its size is relative anyway; percent affects the
            // label alone. The colours repeat after ten, so the eleventh slice has the colour of
            // the first.
            Series12->_Stueck_Hinzufuegen(p.Wert, RGFarbe->checkedId() == 0 ? kFarben[i % 10] : QColor(Qt::red),
                                          p.Beschriftung + QStringLiteral(": ") + zahl(wert(p.Wert))
                                              + (prozent ? QStringLiteral(" %") : QString()));
        }
        pnl_Diagramm->setCurrentWidget(Series12);
        return;
    }
    // Titles and page are saved before the series are set up anew and put back afterwards, so a
    // change of colour or unit does not throw the user back to the start.
    const QStringList titel = chr_Umsatz->Titel();
    const int seite = chr_Umsatz->Seite();
    chr_Umsatz->Reihen_Setzen({QStringLiteral("Series1")}, RGFarbe->checkedId() == 0 ? kFarben[0] : QColor(Qt::red));
    for (const TUmsatzPunkt& p : std::as_const(m_punkte))
        chr_Umsatz->_Punkt_Hinzufuegen(p.Beschriftung, {wert(p.Wert)});
    chr_Umsatz->Titel_Setzen(titel);
    if (!edBalkenproSeite->text().trimmed().isEmpty())
        chr_Umsatz->Punkte_Pro_Seite_Setzen(edBalkenproSeite->text().trimmed().toInt());
    // The page comes after the points and the page size, because those decide how many pages
    // exist.
    chr_Umsatz->Seite_Setzen(seite);
    pnl_Diagramm->setCurrentWidget(chr_Umsatz);
}

// The one place where the page changes by navigation, so the label cannot fall behind the chart.
void TFUmsatz::seiteZeigen(int Seite)
{
    chr_Umsatz->Seite_Setzen(Seite);
    lbl_Seite->setText(chr_Umsatz->Seitentext());
}

// Prints what is in view: on the chart page the visible diagram through a preview, on the list
// page the report prepared by m_druck.
void TFUmsatz::Drucken()
{
    if (aopgr_Umsatz->currentIndex() == 0) {
        _Vorschau_Drucken(this, QStringLiteral("Umsatzgrafik drucken"), [this](QPainter& maler, const QRectF& ziel) {
            // Decided when the preview draws, by the widget that is current in the stack at that
            // moment.
            if (pnl_Diagramm->currentWidget() == Series12)
                Series12->render(&maler, ziel);
            else
                chr_Umsatz->Zeichnen(maler, ziel);
        });
        return;
    }
    m_druck->Drucken();
}

// Exports the grid as it is, including its current columns, to a file the user chooses. The
// suggested name follows the checked cumulation.
void TFUmsatz::CSV_Export()
{
    static const char* const namen[] = {"Umsatzstatistik_Monatlich",         "Umsatzstatistik_Jaehrlich",
                                        "Umsatzstatistik_Woechentlich",      "Umsatzstatistik_Woechentlich_Detail_Kunde",
                                        "Umsatzstatistik_pro_Kunde",         "Umsatzstatistik_pro_Artikel",
                                        "Umsatzstatistik_pro_Warengruppe"};
    // Without a checked button the id is -1; max() turns that into the first name, so the index
    // stays within the table.
    const int k = std::max(0, rg_Kumulation->checkedId());
    QString datei = QLatin1String(namen[k]);
    // Marks comparison exports for the monthly and yearly cumulation, ids 0 and 1, as in
    // "Umsatzstatistik_Monatlich_Vergleich.csv".
    if (cbVergleich->isChecked() && k <= 1)
        datei += QStringLiteral("_Vergleich");
    datei += QStringLiteral(".csv");
    // datei goes in as the suggestion and comes back as the chosen path; if the dialog is
    // cancelled, nothing is written.
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, true, false, false))
        return;
    // The semicolon separates the values, which leaves the comma free for German decimals.
    if (!wowgrd_Umsatz->ExportToCSV(datei, u';', true, true)) {
        messageDlg(QStringLiteral("Der Export in Datei '") + datei + QStringLiteral("' ist fehlgeschlagen.\r\nBitte "
                                                                                   "versuchen Sie es erneut."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Die Daten wurden in folgende Datei exportiert:\r\n") + datei
                       + QStringLiteral(".\r\n\r\nMöchten Sie die Datei jetzt öffnen?"),
                   MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        == mv::vcl::mrYes)
        _Ergebnis_Zeigen(_Datei_Ausfuehren(datei, QString(), 1, this), QStringLiteral("_Datei_Ausfuehren"));
}

// Writes the customers with their addresses from m_adressen and not from the grid, which has no
// address columns.
void TFUmsatz::CSV_Export_Adresse()
{
    // Each pair holds the key in the address rows and the heading in the file. Header and rows
    // both run through this table, so one added line extends both in step.
    static const char* const felder[][2] = {{"KUNDE", "Kundennummer"}, {"NAME", "Name"},
                                            {"BEZEICHNUNG", "Bezeichnung"}, {"STRASSE", "Straße"},
                                            {"PLZ", "PLZ"},               {"ORT", "Ort"},
                                            {"TELEFON", "Telefon"},       {"FAX", "Fax"},
                                            {"EMAIL", "E-Mail-Adresse"},  {"SUMME", "Summe"},
                                            {"SUMME_PROZENT", "Summe (%)"}};
    QString datei = QStringLiteral("Umsatzstatistik_Kunden_Adressen.csv");
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, true, false, false))
        return;
    QStringList kopf;
    // The headings contain umlauts or similar letters, as in "Straße", and are decoded as UTF-8;
    // the plain keys can use Latin-1.
    for (const auto& fd : felder)
        kopf << QString::fromUtf8(fd[1]);
    QList<QVariantList> zeilen;
    for (const QVariantMap& z : std::as_const(m_adressen)) {
        QVariantList werte;
        for (const auto& fd : felder)
            werte << z.value(QLatin1String(fd[0]));
        zeilen << werte;
    }
    if (!_CSV_Schreiben(datei, kopf, zeilen)) {
        messageDlg(QStringLiteral("Der Export in Datei '") + datei + QStringLiteral("' ist fehlgeschlagen.\r\nBitte "
                                                                                   "versuchen Sie es erneut."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Die Daten wurden in folgende Datei exportiert:\r\n") + datei
                       + QStringLiteral(".\r\n\r\nMöchten Sie die Datei jetzt öffnen?"),
                   MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        == mv::vcl::mrYes)
        _Ergebnis_Zeigen(_Datei_Ausfuehren(datei, QString(), 1, this), QStringLiteral("_Datei_Ausfuehren"));
}

// Collects the article numbers of the list as a quoted, comma-separated text and opens the sales
// prices window with it.
void TFUmsatz::Artikelliste_Uebergeben()
{
    // The field exists only after a cumulation per article; without it or without an open list
    // there is nothing to hand over.
    if (!m_liste.active() || !m_liste.findField(QStringLiteral("ARTIKELNR")))
        return;
    QStringList nummern;
    // Walks through the same data set the grid shows, so its position moves; the second first()
    // afterwards puts it back at the top.
    m_liste.first();
    for (; !m_liste.eof(); m_liste.next()) {
        QString nr = m_liste.fieldByName(QStringLiteral("ARTIKELNR")).asString();
        // Doubles single quotes as SQL text literals require: A'1 becomes 'A''1', and the joined
        // key reads like 'A''1','B2'.
        nr.replace(QLatin1Char('\''), QStringLiteral("''"));
        nummern << QLatin1Char('\'') + nr + QLatin1Char('\'');
    }
    m_liste.first();
    // the prices window takes the quoted numbers, the list's mark and the
    // customer of the filter (empty: none) as its key
    const TFormularSchluessel schluessel(nummern.join(QLatin1Char(',')), QStringLiteral("ARTIKELLISTE_UMSATZ"),
                                         lcFilterKunde->currentData().toString());
    // The register may return null, in which case no window is shown.
    if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFPreiseVerkauf"), nullptr, schluessel))
        f->show();
}
