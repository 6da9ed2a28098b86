/*
 * Builds a window for purchasing statistics: a tree click picks the criteria, the filter panels
 * follow that choice, and a refresh evaluates the orders and shows them as bars and as a table.
 * The criteria live in Kriterien; Filter() turns them and the controls into one filter object,
 * TEinkaufStatistik supplies the SQL and results, and the title texts and Gesamt are joined into
 * the heading. A refresh keeps its filter in m_letzterFilter, from which the details and the query
 * exports work later, so a refresh has to come before them. Database reads here share
 * IBTransaction_lokal in short spans, one after the other.
 */
#include "purchasing/statistik/flieferantenstatistik.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "admin/basisdaten/databasisdaten.h"
#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/saeulendiagramm.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "purchasing/statistik/statistiktabelle.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// Item data role of the criteria tree; it holds the numeric code that btn_AuswertungClick() hands
// to TStatistikKriterien::ausCode().
constexpr int kRolleCode = Qt::UserRole;

// Adds one node to the criteria tree. The item constructor appends to its parent and gives it
// ownership, so the returned pointer serves only to hang children below it; without eltern the
// node goes to the top level.
QTreeWidgetItem* kriterium(QTreeWidget* baum, QTreeWidgetItem* eltern, const char* text, int code)
{
    auto* k = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(baum);
    k->setText(0, QString::fromUtf8(text));
    k->setData(0, kRolleCode, code);
    return k;
}

// the group tree of the basic data as an indented drop-down, the number
// in the item data; the first entry is empty
void gruppenListe(QComboBox* combo, TGruppenart art)
{
    combo->clear();
    // The blank entry carries 0, and the readers of this combo treat a number of 0 or less as "no
    // group chosen".
    combo->addItem(QString(), 0);
    QTreeWidget baum;
    // When the group tree cannot be read, the result is shown to the user and the combo is left
    // with just the blank entry.
    if (!_Ergebnis_Zeigen(_Basisdaten()->_Gruppenbaum_Fuellen(art, &baum), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()")))
        return;
    // A std::function is used because the lambda has to call itself. It walks depth first, so a
    // group is followed directly by its subgroups, and indents by two blanks per level: a group at
    // depth 2 gets four. Code that reads currentText() therefore trims it before using it as a
    // name.
    std::function<void(QTreeWidgetItem*, int)> ebene = [&](QTreeWidgetItem* k, int tiefe) {
        combo->addItem(QString(tiefe * 2, QLatin1Char(' ')) + k->data(0, kRolleGruppenname).toString(),
                       k->data(0, kRolleGruppennummer));
        for (int i = 0; i < k->childCount(); ++i)
            ebene(k->child(i), tiefe + 1);
    };
    for (int i = 0; i < baum.topLevelItemCount(); ++i)
        ebene(baum.topLevelItem(i), 0);
}

// Makes a filter panel with a horizontal layout and no margins. The constructor casts
// panel->layout() to QHBoxLayout with static_cast, so the layout type here must not change without
// changing those casts.
QWidget* panel(QWidget* eltern, const char* name)
{
    auto* p = fensterbau::benannt(new QWidget(eltern), name);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    return p;
}

} // namespace

// Builds all controls, wires them and puts the window into its first state, the evaluation by
// period. The default dates and the article groups are filled in before the signals are connected;
// no evaluation runs until the user asks for one.
TFLieferantenStatistik::TFLieferantenStatistik(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLieferantenStatistik"));
    setClassName(QStringLiteral("TFLieferantenStatistik"));
    setCaption(QStringLiteral("Lieferantenstatistik"));
    resize(1150, 760);
    // The one transaction of this window. The titles, the evaluation, the details and the exports
    // use it in turn, each with its own guard and commit.
    IBTransaction_lokal = neueTransaktion(this, QStringLiteral("IBTransaction_lokal"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(
        this, QStringLiteral("Lieferantenstatistik"),
        QStringLiteral("Umsatzauswertung im Einkaufsbereich nach verschiedenen Kriterien.\r\nAusgewertet wird der "
                       "Bestellwert von normalen Bestellungen und Abrufe von Mengenkontrakten."),
        50));
    auto* haupt = new QHBoxLayout;
    v->addLayout(haupt, 1);

    // criteria and filters
    auto* links = new QVBoxLayout;
    haupt->addLayout(links);
    tv_Mf = fensterbau::benannt(new QTreeWidget(this), "tv_Mf");
    tv_Mf->setHeaderHidden(true);
    tv_Mf->setMinimumWidth(300);
    {
        // The codes are read digit by digit, one digit per tree level: 1 period, 2 supplier, 3
        // article group, 4 material group, 5 article number, 6 material number, and 0 for a level
        // not used. 123 is thus period, then supplier, then article group. A new node needs a code
        // that matches its place in the tree.
        auto* z = kriterium(tv_Mf, nullptr, "Zeitraum", 100);
        auto* zl = kriterium(tv_Mf, z, "Lieferant", 120);
        kriterium(tv_Mf, zl, "Warengruppe", 123);
        kriterium(tv_Mf, zl, "Materialgruppe", 124);
        kriterium(tv_Mf, z, "Warengruppe", 130);
        kriterium(tv_Mf, z, "Materialgruppe", 140);
        kriterium(tv_Mf, z, "Artikelnummer", 150);
        kriterium(tv_Mf, z, "Materialnummer", 160);
        auto* l = kriterium(tv_Mf, nullptr, "Lieferanten", 200);
        auto* lz = kriterium(tv_Mf, l, "Zeitraum", 210);
        kriterium(tv_Mf, lz, "Warengruppe", 213);
        kriterium(tv_Mf, lz, "Materialgruppe", 214);
        kriterium(tv_Mf, lz, "Artikelnummer", 215);
        kriterium(tv_Mf, lz, "Materialnummer", 216);
        kriterium(tv_Mf, l, "Warengruppe", 230);
        kriterium(tv_Mf, l, "Materialgruppe", 240);
        kriterium(tv_Mf, l, "Artikelnummer", 250);
        kriterium(tv_Mf, l, "Materialnummer", 260);
        const char* const weitere[] = {"Warengruppe", "Materialgruppe", "Artikelnummer", "Materialnummer"};
        // The four remaining main criteria share one shape. For i = 0 the main code is 300
        // (article group), with 310 for the period below it and 312 for the supplier below that; i
        // = 3 gives 600, 610 and 612.
        for (int i = 0; i < 4; ++i) {
            const int h = (i + 3) * 100;
            auto* k = kriterium(tv_Mf, nullptr, weitere[i], h);
            auto* kz = kriterium(tv_Mf, k, "Zeitraum", h + 10);
            kriterium(tv_Mf, kz, "Lieferant", h + 12);
        }
        tv_Mf->expandAll();
    }
    links->addWidget(tv_Mf, 1);
    mem_Auswertung = fensterbau::benannt(new QPlainTextEdit(this), "mem_Auswertung");
    mem_Auswertung->setReadOnly(true);
    mem_Auswertung->setMaximumHeight(60);
    links->addWidget(mem_Auswertung);

    // The filter panels get a container with a layout of their own, because _Filter_Anzeigen()
    // takes them out and puts them back in another order without touching the rest of the column.
    m_filterBereich = new QWidget(this);
    new QVBoxLayout(m_filterBereich);
    links->addWidget(m_filterBereich);

    pnl_Zeitraum = panel(this, "pnl_Zeitraum");
    {
        auto* h = static_cast<QHBoxLayout*>(pnl_Zeitraum->layout());
        dtp_von = fensterbau::datumsfeld(pnl_Zeitraum, "dtp_von");
        dtp_bis = fensterbau::datumsfeld(pnl_Zeitraum, "dtp_bis");
        h->addWidget(new QLabel(QStringLiteral("von :"), pnl_Zeitraum));
        h->addWidget(dtp_von);
        h->addWidget(new QLabel(QStringLiteral("bis :"), pnl_Zeitraum));
        h->addWidget(dtp_bis);
        // Radio buttons under one parent exclude each other by default. The two button groups
        // split the four buttons into pairs, so choosing month or year does not clear the choice
        // between order date and due date.
        auto* art = new QButtonGroup(pnl_Zeitraum);
        rg_Datum = fensterbau::benannt(new QRadioButton(QStringLiteral("Bestelldatum"), pnl_Zeitraum), "rg_Datum");
        rg_Termin = fensterbau::benannt(new QRadioButton(QStringLiteral("Termin"), pnl_Zeitraum), "rg_Termin");
        art->addButton(rg_Datum);
        art->addButton(rg_Termin);
        rg_Termin->setChecked(true);
        h->addWidget(rg_Datum);
        h->addWidget(rg_Termin);
        auto* gruppierung = new QButtonGroup(pnl_Zeitraum);
        rb_monat = fensterbau::benannt(new QRadioButton(QStringLiteral("Monat"), pnl_Zeitraum), "rb_monat");
        rb_jahr = fensterbau::benannt(new QRadioButton(QStringLiteral("Jahr"), pnl_Zeitraum), "rb_jahr");
        gruppierung->addButton(rb_monat);
        gruppierung->addButton(rb_jahr);
        rb_monat->setChecked(true);
        h->addWidget(rb_monat);
        h->addWidget(rb_jahr);
    }
    pnl_Lieferant = panel(this, "pnl_Lieferant");
    {
        auto* h = static_cast<QHBoxLayout*>(pnl_Lieferant->layout());
        edt_liefnr = fensterbau::benannt(new QLineEdit(pnl_Lieferant), "edt_liefnr");
        // At most nine digits are accepted, which keeps the number within the range of int, as
        // Filter() converts it with toInt().
        edt_liefnr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edt_liefnr));
        btn_liefnr = fensterbau::knopf(pnl_Lieferant, QStringLiteral("btn_liefnr"), QStringLiteral("..."));
        h->addWidget(new QLabel(QStringLiteral("Lieferant :"), pnl_Lieferant));
        h->addWidget(edt_liefnr);
        h->addWidget(btn_liefnr);
        h->addStretch(1);
    }
    pnl_Warengruppe = panel(this, "pnl_Warengruppe");
    {
        auto* h = static_cast<QHBoxLayout*>(pnl_Warengruppe->layout());
        trcb_warengruppe = fensterbau::benannt(new QComboBox(pnl_Warengruppe), "trcb_warengruppe");
        h->addWidget(new QLabel(QStringLiteral("Warengruppe:"), pnl_Warengruppe));
        h->addWidget(trcb_warengruppe, 1);
    }
    pnl_Materialgruppe = panel(this, "pnl_Materialgruppe");
    {
        auto* h = static_cast<QHBoxLayout*>(pnl_Materialgruppe->layout());
        // The material groups are not read with the window but through this callback of the
        // drop-down, see materialgruppenLaden(). Until then the combo has no entries, not even the
        // blank one.
        trcb_materialgruppe = fensterbau::aufklapp<QComboBox>(pnl_Materialgruppe, "trcb_materialgruppe",
                                                              [this] { materialgruppenLaden(); });
        btn_Matgruppe_in_Box = fensterbau::knopf(pnl_Materialgruppe, QStringLiteral("btn_Matgruppe_in_Box"),
                QStringLiteral("+"));
        btn_Matgruppe_in_Box->setToolTip(QStringLiteral("Materialgruppe speichern"));
        btn_Matgrupp_delete = fensterbau::knopf(pnl_Materialgruppe, QStringLiteral("btn_Matgrupp_delete"),
                QStringLiteral("-"));
        btn_Matgrupp_delete->setToolTip(QStringLiteral("Materialgruppe entfernen"));
        lvw_Matgruppen = fensterbau::benannt(new QTreeWidget(pnl_Materialgruppe), "lvw_Matgruppen");
        lvw_Matgruppen->setHeaderLabels({QStringLiteral("Materialgruppen"), QStringLiteral("Nr.")});
        lvw_Matgruppen->setRootIsDecorated(false);
        lvw_Matgruppen->setMaximumHeight(90);
        auto* spalte = new QVBoxLayout;
        auto* oben = new QHBoxLayout;
        oben->addWidget(new QLabel(QStringLiteral("Materialgruppe:"), pnl_Materialgruppe));
        oben->addWidget(trcb_materialgruppe, 1);
        oben->addWidget(btn_Matgruppe_in_Box);
        oben->addWidget(btn_Matgrupp_delete);
        spalte->addLayout(oben);
        spalte->addWidget(lvw_Matgruppen);
        h->addLayout(spalte, 1);
    }
    pnl_Material = panel(this, "pnl_Material");
    {
        auto* h = static_cast<QHBoxLayout*>(pnl_Material->layout());
        lbl_Material = fensterbau::benannt(new QLabel(QStringLiteral("Artikelnr. :"), pnl_Material), "lbl_Material");
        edt_material = fensterbau::benannt(new QLineEdit(pnl_Material), "edt_material");
        btn_Material = fensterbau::knopf(pnl_Material, QStringLiteral("btn_Material"), QStringLiteral("..."));
        h->addWidget(lbl_Material);
        h->addWidget(edt_material);
        h->addWidget(btn_Material);
        h->addStretch(1);
    }
    // This order is only a starting point; _Filter_Anzeigen() lays the panels out afresh for the
    // chosen criteria. Adding them to the layout also moves them under m_filterBereich.
    for (QWidget* p : {pnl_Zeitraum, pnl_Lieferant, pnl_Warengruppe, pnl_Materialgruppe, pnl_Material})
        m_filterBereich->layout()->addWidget(p);

    auto* einstellungen = new QHBoxLayout;
    auto* sortBox = fensterbau::benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "rgSortierung");
    auto* sv = new QVBoxLayout(sortBox);
    const char* const sortTexte[] = {"nach Hauptkriterium", "nach Wert aufsteigend", "nach Wert absteigend"};
    // The index of the button is the sort code: Filter() copies it to Sortierung as 0, 1 or 2, so
    // the order of the texts must not be changed on its own.
    for (int i = 0; i < 3; ++i) {
        rgSortierung[i] = new QRadioButton(QString::fromUtf8(sortTexte[i]), sortBox);
        sv->addWidget(rgSortierung[i]);
    }
    rgSortierung[0]->setChecked(true);
    einstellungen->addWidget(sortBox);
    auto* darstellung = fensterbau::benannt(new QGroupBox(QStringLiteral("Darstellung"), this), "GroupBox1");
    auto* dv = new QVBoxLayout(darstellung);
    rd_Balken = fensterbau::benannt(new QRadioButton(QStringLiteral("Balken"), darstellung), "rd_Balken");
    rd_Saeulen = fensterbau::benannt(new QRadioButton(QStringLiteral("Säulen"), darstellung), "rd_Saeulen");
    rd_Pyramiden = fensterbau::benannt(new QRadioButton(QStringLiteral("Pyramiden"), darstellung), "rd_Pyramiden");
    rd_Balken->setChecked(true);
    dv->addWidget(rd_Balken);
    dv->addWidget(rd_Saeulen);
    dv->addWidget(rd_Pyramiden);
    einstellungen->addWidget(darstellung);
    auto* umsatz = new QVBoxLayout;
    umsatz->addWidget(new QLabel(QStringLiteral("Umsätze zeigen ab"), this));
    auto* uz = new QHBoxLayout;
    edt_umsatz = fensterbau::benannt(new QLineEdit(QStringLiteral("1000"), this), "edt_umsatz");
    // Up to fifteen digits fit easily into the qint64 that btn_AktualisierenClick() reads from
    // this field.
    edt_umsatz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edt_umsatz));
    uz->addWidget(edt_umsatz);
    uz->addWidget(new QLabel(QStringLiteral("€"), this));
    umsatz->addLayout(uz);
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    umsatz->addWidget(btn_Aktualisieren);
    einstellungen->addLayout(umsatz);
    links->addLayout(einstellungen);

    // results
    pc_Auswertung = fensterbau::benannt(new QTabWidget(this), "pc_Auswertung");
    auto* grafik = new QWidget(pc_Auswertung);
    auto* gv = new QVBoxLayout(grafik);
    lbl_Titel = fensterbau::benannt(new QLabel(grafik), "lbl_Titel");
    lbl_Titel->setAlignment(Qt::AlignHCenter);
    chrt_liefstatistik = fensterbau::benannt(new TSaeulendiagramm(grafik), "chrt_liefstatistik");
    chrt_liefstatistik->Reihen_Setzen({QStringLiteral("Bestellwert")}, QColor(70, 130, 180));
    gv->addWidget(lbl_Titel);
    gv->addWidget(chrt_liefstatistik, 1);
    pc_Auswertung->addTab(grafik, QStringLiteral("Grafik"));
    auto* liste = new QWidget(pc_Auswertung);
    auto* lv = new QVBoxLayout(liste);
    grd_liefstat = statistiktabelle::neu(liste, "grd_liefstat");
    lv->addWidget(grd_liefstat, 1);
    auto* lk = new QHBoxLayout;
    mnuExport = fensterbau::knopf(liste, QStringLiteral("mnuExport"), QStringLiteral("CSV-Export"));
    btn_ExportExcelAdresse = fensterbau::knopf(liste, QStringLiteral("btn_ExportExcelAdresse"),
            QStringLiteral("CSV-Export mit Adresse"));
    // Stays off until a refresh with the supplier as main criterion has succeeded;
    // btn_AktualisierenClick() switches it.
    btn_ExportExcelAdresse->setEnabled(false);
    lk->addWidget(mnuExport);
    lk->addWidget(btn_ExportExcelAdresse);
    lk->addStretch(1);
    lv->addLayout(lk);
    pc_Auswertung->addTab(liste, QStringLiteral("Liste"));
    auto* liste2 = new QWidget(pc_Auswertung);
    auto* l2 = new QVBoxLayout(liste2);
    grd_Matgruppen = statistiktabelle::neu(liste2, "grd_Matgruppen");
    grd_Matgrupp_Detail = statistiktabelle::neu(liste2, "grd_Matgrupp_Detail");
    l2->addWidget(new QLabel(QStringLiteral("Materialgruppen"), liste2));
    l2->addWidget(grd_Matgruppen, 1);
    l2->addWidget(new QLabel(QStringLiteral("Details"), liste2));
    l2->addWidget(grd_Matgrupp_Detail, 1);
    auto* l2k = new QHBoxLayout;
    btn_Export2 = fensterbau::knopf(liste2, QStringLiteral("btn_Export2"),
            QStringLiteral("CSV-Export Materialgruppen"));
    btn_Export3 = fensterbau::knopf(liste2, QStringLiteral("btn_Export3"), QStringLiteral("CSV-Export Details"));
    l2k->addWidget(btn_Export2);
    l2k->addWidget(btn_Export3);
    l2k->addStretch(1);
    l2->addLayout(l2k);
    pc_Auswertung->addTab(liste2, QStringLiteral("Liste"));
    // The tabs are addressed by index: 0 chart, 1 the general list, 2 the two material group
    // tables. Tabs 1 and 2 carry the same caption and take turns, so inserting a tab before them
    // would break the setTabVisible() calls of the refresh.
    pc_Auswertung->setTabVisible(2, false);
    haupt->addWidget(pc_Auswertung, 1);

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btn_Drucken = fensterbau::knopfInZeile(this, fuss, "btn_Drucken", QStringLiteral("Drucken"),
                                           QStringLiteral("Daten drucken"));
    btn_Ende = fensterbau::knopf(this, QStringLiteral("btn_Ende"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Ende);
    v->addLayout(fuss);

    dtp_von->setDate(QDate(QDate::currentDate().year(), 1, 1));
    gruppenListe(trcb_warengruppe, TGruppenart::Artikelgruppen);

    // The signal answers to mouse clicks, not to a change of the current item made by code. That
    // is why the end of the constructor sets up the first criterion itself instead of relying on
    // setCurrentItem().
    connect(tv_Mf, &QTreeWidget::itemClicked, this, [this] { mv::vcl::guarded([this] { btn_AuswertungClick(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { btn_DruckenClick(); });
    connect(btn_Ende, &QPushButton::clicked, this, [this] { close(); });
    // An emptied field becomes "0", so the refresh finds a number there. Setting the text fires
    // textChanged once more, but with "0" the condition fails and the recursion ends.
    connect(edt_umsatz, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            edt_umsatz->setText(QStringLiteral("0"));
    });
    // A cancelled choice returns no value and leaves the number already entered in place.
    connect(btn_liefnr, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen()) {
                edt_liefnr->setText(QString::number(l->LiefNr));
                btn_Aktualisieren->setEnabled(true);
            }
        });
    });
    // The same panel serves two kinds of number. With criterion 6 the material list returns an
    // int, otherwise the article list returns a text; in both cases the field changes only after a
    // valid choice.
    connect(btn_Material, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (Kriterien.enthaelt(6)) {
                int nr = 0;
                if (_Materialliste_Auswahl(nr) && nr > 0)
                    edt_material->setText(QString::number(nr));
            } else {
                QString nr;
                if (_Artikelliste_Auswahl(nr) && !nr.isEmpty())
                    edt_material->setText(nr);
            }
        });
    });
    // The activated signal comes from a choice by the user and not from setCurrentIndex(). The
    // group with its subgroups is resolved here, once per choice, and kept in m_warengruppen for
    // Filter(); _Filter_Leeren() must therefore clear list and title text itself when it resets
    // the combo.
    connect(trcb_warengruppe, &QComboBox::activated, this, [this] {
        mv::vcl::guarded([this] {
            m_warengruppen = warengruppen();
            tWarengruppe = m_warengruppen.isEmpty()
                               ? QString()
                               : QStringLiteral(" Warengruppe ") + trcb_warengruppe->currentText().trimmed() + QLatin1Char(' ');
            btn_Aktualisieren->setEnabled(true);
        });
    });
    // List and title text are emptied first, so the blank entry, or a read that throws, leaves no
    // group behind from the choice before. The title text is set last, after the subgroups have
    // been read and committed.
    connect(trcb_materialgruppe, &QComboBox::activated, this, [this] {
        mv::vcl::guarded([this] {
            const int nr = trcb_materialgruppe->currentData().toInt();
            m_materialgruppen.clear();
            tMaterialgruppe.clear();
            if (nr <= 0)
                return;
            TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
            m_materialgruppen = TEinkaufStatistik::Materialgruppe_Mit_Untergruppen(IBTransaction_lokal, nr);
            ta.festschreiben();
            tMaterialgruppe = QStringLiteral(" Materialgruppe ") + trcb_materialgruppe->currentText().trimmed()
                              + QLatin1Char(' ');
        });
    });
    connect(btn_Matgruppe_in_Box, &QPushButton::clicked, this, [this] { btn_Matgruppe_in_BoxClick(); });
    connect(btn_Matgrupp_delete, &QPushButton::clicked, this, [this] { btn_Matgrupp_deleteClick(); });
    connect(mnuExport, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { mnuExportClick(); }); });
    connect(btn_ExportExcelAdresse, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_ExportExcelAdresseClick(); }); });
    // The captured button decides which grid is written. An empty file name means that writing
    // failed, and then nothing is opened; otherwise the user's directory is opened, not the file
    // itself.
    for (QPushButton* b : {btn_Export2, btn_Export3})
        connect(b, &QPushButton::clicked, this, [this, b] {
            mv::vcl::guarded([this, b] {
                if (!Tabelle_Exportieren(b == btn_Export2 ? grd_Matgruppen : grd_Matgrupp_Detail).isEmpty())
                    _Ergebnis_Zeigen(_Datei_Ausfuehren(Aktuelles_Benutzerverzeichnis, QString(), SW_SHOWNORMAL, this),
                                     QStringLiteral("_Datei_Ausfuehren"));
            });
        });
    // Fires on a click or key move as well as on the setCurrentCell() at the end of a refresh,
    // which is how the details of the first group appear without a click.
    connect(grd_Matgruppen, &QTableWidget::currentCellChanged, this,
            [this] { mv::vcl::guarded([this] { _Materialgruppe_Details(); }); });
    // Opens the material of the current detail row, whose number is taken from column 0. It is
    // shared by the double click and by a click on the header of that column; with no current row
    // it does nothing.
    const auto materialOeffnen = [this] {
        mv::vcl::guarded([this] {
            const int r = grd_Matgrupp_Detail->currentRow();
            if (r < 0 || !grd_Matgrupp_Detail->item(r, 0))
                return;
            _Material_Oeffnen_Text(grd_Matgrupp_Detail->item(r, 0)->text());
        });
    };
    connect(grd_Matgrupp_Detail, &QTableWidget::cellDoubleClicked, this, materialOeffnen);
    connect(grd_Matgrupp_Detail->horizontalHeader(), &QHeaderView::sectionClicked, this, [materialOeffnen](int c) {
        if (c == 0)
            materialOeffnen();
    });

    // Kriterien has to be set before the description and the panels, as both are derived from it.
    // Code 100 is the first node of the tree, the period alone.
    Kriterien = TStatistikKriterien::ausCode(100);
    if (QTreeWidgetItem* erster = tv_Mf->topLevelItem(0))
        tv_Mf->setCurrentItem(erster);
    mem_Auswertung->setPlainText(TEinkaufStatistik::Beschreibung(Kriterien));
    _Filter_Anzeigen();
    _Filter_Leeren();
}

// Returns the chosen article group together with its subgroups as numbers. An empty list means
// that no group was chosen; once a group is chosen the list has at least that group in it.
QList<int> TFLieferantenStatistik::warengruppen() const
{
    const int nr = trcb_warengruppe->currentData().toInt();
    if (nr <= 0)
        return {};
    QList<int> l;
    // the group alone when its subgroups cannot be read (the user is told)
    const TErgebnis<QString> ids = _Basisdaten()->_Gruppen_ID_Liste(TGruppenart::Artikelgruppen, nr);
    _Ergebnis_Zeigen(ids, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
    // The ids arrive as one text separated by commas. Parts that are not positive numbers are
    // dropped, so "12, 15,x" gives 12 and 15.
    for (const QString& s : ids.wertOder(QString()).split(QLatin1Char(','))) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (ok && n > 0)
            l << n;
    }
    if (l.isEmpty())
        l << nr;
    return l;
}

// Fills the combo on the first drop-down. The flag keeps later drop-downs from rebuilding it,
// which would throw away the current choice, and tells _Filter_Leeren() whether a blank entry
// exists.
void TFLieferantenStatistik::materialgruppenLaden()
{
    if (m_materialgruppenGeladen)
        return;
    gruppenListe(trcb_materialgruppe, TGruppenart::Materialgruppen);
    m_materialgruppenGeladen = true;
}

// Takes back the filters that belong to the criteria and the texts of the title. The dates, the
// sorting, the minimum value and m_letzterFilter are left alone, so the exports still refer to the
// last refresh after the criteria have changed.
void TFLieferantenStatistik::_Filter_Leeren()
{
    edt_liefnr->clear();
    edt_material->clear();
    trcb_warengruppe->setCurrentIndex(0);
    // Before the first drop-down the combo is empty and -1 is its proper index; once it is filled,
    // index 0 is the blank entry. Neither call fires activated, so the lists behind the combos are
    // cleared separately below.
    trcb_materialgruppe->setCurrentIndex(-1);
    if (m_materialgruppenGeladen)
        trcb_materialgruppe->setCurrentIndex(0);
    lvw_Matgruppen->clear();
    m_warengruppen.clear();
    m_materialgruppen.clear();
    Auswertung.clear();
    tLieferant.clear();
    tWarengruppe.clear();
    tMaterialgruppe.clear();
    tMaterial.clear();
    tVon.clear();
    tBis.clear();
}

// Switches to the clicked criteria. Old filter values are cleared so that a value entered for one
// evaluation does not go on working in another whose panels no longer show it. Nothing is
// evaluated here; that waits for the refresh button. Setting Kriterien from the code also takes
// back a main criterion of 7 that btn_AktualisierenClick() may have put there.
void TFLieferantenStatistik::btn_AuswertungClick()
{
    QTreeWidgetItem* k = tv_Mf->currentItem();
    if (!k)
        return;
    _Filter_Leeren();
    Kriterien = TStatistikKriterien::ausCode(k->data(0, kRolleCode).toInt());
    mem_Auswertung->setPlainText(TEinkaufStatistik::Beschreibung(Kriterien));
    _Filter_Anzeigen();
}

// Shows the panels that the criteria need, in the order given by PanelPositionen(), which maps a
// panel number to its position. Each panel is taken out of the layout first, since a box layout
// places widgets by the order in which they are added.
void TFLieferantenStatistik::_Filter_Anzeigen()
{
    const QMap<int, int> oben = TEinkaufStatistik::PanelPositionen(Kriterien);
    // Panel 5 stands for the article number and the material number alike; only its label changes,
    // further down.
    const std::pair<int, QWidget*> panels[] = {{1, pnl_Zeitraum},
                                               {2, pnl_Lieferant},
                                               {3, pnl_Warengruppe},
                                               {4, pnl_Materialgruppe},
                                               {5, pnl_Material}};
    auto* layout = static_cast<QVBoxLayout*>(m_filterBereich->layout());
    QList<std::pair<int, QWidget*>> gezeigt;
    for (const auto& [k, p] : panels) {
        layout->removeWidget(p);
        const bool da = oben.contains(k);
        p->setVisible(da);
        // The position is also left on the widget as a property, with -1 for a hidden panel.
        p->setProperty("Oben", da ? oben.value(k) : -1);
        if (da)
            gezeigt << std::pair{oben.value(k), p};
    }
    // Panels are sorted by position; the stable sort keeps equal positions in the order of the
    // table above. With positions 0 for panel 2 and 60 for panel 1, the supplier would stand above
    // the period.
    std::stable_sort(gezeigt.begin(), gezeigt.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& g : gezeigt)
        layout->addWidget(g.second);
    // Grouping by month or year applies when the period is the main criterion. The hidden buttons
    // keep their state, which is why Filter() tests Haupt again before it looks at rb_jahr.
    const bool monat = Kriterien.Haupt == 1;
    rb_monat->setVisible(monat);
    rb_jahr->setVisible(monat);
    const bool material = Kriterien.enthaelt(6);
    lbl_Material->setText(material ? QStringLiteral("Materialnr. :") : QStringLiteral("Artikelnr. :"));
}

// Takes a snapshot of criteria and controls and changes nothing. The groups come from the lists
// resolved at the time of choice, not from the combos, while the numbers are read straight from
// the fields.
TStatistikFilter TFLieferantenStatistik::Filter() const
{
    TStatistikFilter f;
    f.K = Kriterien;
    f.Von = fensterbau::datum(dtp_von);
    f.Bis = fensterbau::datum(dtp_bis);
    f.Termin = rg_Termin->isChecked();
    f.Jahr = Kriterien.Haupt == 1 && rb_jahr->isChecked();
    // An empty field converts to 0, which lieferantTitel() treats as no supplier given.
    f.LiefNr = edt_liefnr->text().trimmed().toInt();
    f.Warengruppen = m_warengruppen;
    f.Materialgruppen = m_materialgruppen;
    f.TeileNr = edt_material->text().trimmed();
    // The letter tells how TeileNr is to be read: M for a material number, A for an article
    // number. materialTitel() picks its table by it.
    f.TeileArt = Kriterien.enthaelt(6) ? QLatin1Char('M') : QLatin1Char('A');
    for (int i = 0; i < 3; ++i)
        if (rgSortierung[i]->isChecked())
            f.Sortierung = i;
    return f;
}

// Puts the chosen material group into the box of groups to be compared. The number in column 1
// identifies an entry, so a group already in the box is not added twice. One entry is enough to
// make the next refresh by material group use the comparison.
void TFLieferantenStatistik::btn_Matgruppe_in_BoxClick()
{
    const int nr = trcb_materialgruppe->currentData().toInt();
    if (nr <= 0)
        return;
    for (int i = 0; i < lvw_Matgruppen->topLevelItemCount(); ++i)
        if (lvw_Matgruppen->topLevelItem(i)->text(1).toInt() == nr)
            return;
    auto* k = new QTreeWidgetItem(lvw_Matgruppen);
    k->setText(0, trcb_materialgruppe->currentText().trimmed());
    k->setText(1, QString::number(nr));
    k->setCheckState(0, Qt::Checked);
}

void TFLieferantenStatistik::btn_Matgrupp_deleteClick()
{
    // The destructor of the item takes it out of the tree. Without a current item the pointer is
    // null, and deleting null does nothing.
    delete lvw_Matgruppen->currentItem();
}

// Looks up the supplier's name for the heading. The name is decoration: an error is reported here
// and not passed on, so the evaluation still runs, with an empty supplier text.
void TFLieferantenStatistik::lieferantTitel(const TStatistikFilter& F)
{
    tLieferant.clear();
    if (!F.K.enthaelt(2) || F.LiefNr <= 0)
        return;
    try {
        TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
        tLieferant = QStringLiteral(" Lieferant ")
                     + wert(IBTransaction_lokal, QStringLiteral("select name from lieferst where liefnr = :iLiefNr"),
                            {{QStringLiteral("iLiefNr"), F.LiefNr}})
                           .toString()
                           .trimmed();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferantenStatistik.SQL_LIEFERANT()"),
                                        QStringLiteral("Problem beim Auswerten der Lieferantennummer."), fehlerText(e), &e);
    }
}

// Looks up the name of the material or article for the heading. Unlike lieferantTitel() it catches
// nothing, so a database error here ends the refresh that called it.
void TFLieferantenStatistik::materialTitel(const TStatistikFilter& F)
{
    tMaterial.clear();
    if (F.TeileNr.isEmpty() || !(F.K.enthaelt(5) || F.K.enthaelt(6)))
        return;
    TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
    if (F.TeileArt == QLatin1Char('M')) {
        bool ok = false;
        const int nr = F.TeileNr.toInt(&ok);
        // The material number is an integer key, so a text that is not a number gets an empty name
        // without asking the database. The article number is compared as text and needs no such
        // test.
        const QString name = ok ? wert(IBTransaction_lokal,
                                       QStringLiteral("select matbezeich from matstamm where materialnr = :iNr"),
                                       {{QStringLiteral("iNr"), nr}})
                                      .toString()
                                      .trimmed()
                                : QString();
        tMaterial = QStringLiteral(" Material ") + name;
    } else {
        tMaterial = QStringLiteral(" Artikel ")
                    + wert(IBTransaction_lokal,
                           QStringLiteral("select artikelbezeichnung from artikel where artikelnr = :cNr"),
                           {{QStringLiteral("cNr"), F.TeileNr}})
                          .toString()
                          .trimmed();
    }
    ta.festschreiben();
}

void TFLieferantenStatistik::listeFuellen(QTableWidget* Tabelle, const QStringList& Spalten,
                                          const QList<QVariantList>& Zeilen)
{
    statistiktabelle::fuellen(Tabelle, Spalten, Zeilen);
}

// Replaces the bars of the chart. An empty list just clears it, which the refresh uses before it
// starts to read.
void TFLieferantenStatistik::balkenZeigen(const QList<TStatistikBalken>& Balken)
{
    chrt_liefstatistik->_Leeren();
    for (const TStatistikBalken& b : Balken)
        chrt_liefstatistik->_Punkt_Hinzufuegen(b.Beschriftung, {double(b.Wert)});
}

// Joins the heading from the members, so Auswertung, the filter texts, tVon, tBis and Gesamt must
// be up to date before the call. Titelzeilen is kept because printing and the CSV files use the
// same lines.
void TFLieferantenStatistik::titelSetzen()
{
    Titelzeilen = TEinkaufStatistik::Titel(Auswertung, tLieferant + tWarengruppe + tMaterialgruppe + tMaterial,
                                           tVon + tBis, Gesamt);
    lbl_Titel->setText(Titelzeilen.join(QLatin1Char('\n')));
}

// The chart carries the title lines just while it is painted on the page and gets its former ones
// back afterwards; in the window lbl_Titel shows them, and they would otherwise appear twice.
void TFLieferantenStatistik::Grafik_Zeichnen(QPainter& P, const QRectF& Ziel)
{
    // the page carries the evaluation's title lines above the bars, as the
    // window shows them above the chart
    const QStringList vorher = chrt_liefstatistik->Titel();
    chrt_liefstatistik->Titel_Setzen(Titelzeilen);
    chrt_liefstatistik->Zeichnen(P, Ziel);
    chrt_liefstatistik->Titel_Setzen(vorher);
}

void TFLieferantenStatistik::btn_DruckenClick()
{
    // Prints what the chart holds at the moment; nothing is read again from the database.
    _Vorschau_Drucken(this, QStringLiteral("Auswertung drucken"),
                      [this](QPainter& p, const QRectF& ziel) { Grafik_Zeichnen(p, ziel); });
}

// Runs the evaluation for the current criteria and filters. It resets the display, fixes the
// filter, builds the title texts, evaluates in one transaction and shows the result after the
// commit. The chosen material groups take a path of their own with two linked tables; the other
// criteria fill the general list.
void TFLieferantenStatistik::btn_AktualisierenClick()
{
    btn_Aktualisieren->setEnabled(false);
    // The guard switches the button back on however the method ends, including the early return
    // after a cancelled SQL display and an exception.
    const auto wieder = qScopeGuard([this] { btn_Aktualisieren->setEnabled(true); });
    mv::vcl::WaitCursor warten;
    Gesamt = 0;
    btn_ExportExcelAdresse->setEnabled(false);
    balkenZeigen({});
    Auswertung.clear();
    pc_Auswertung->setTabVisible(1, true);
    pc_Auswertung->setTabVisible(2, false);
    // Material group as main criterion with groups in the box becomes 7, the comparison of these
    // groups. This has to happen before Filter(), as the copy in f and m_letzterFilter decides the
    // path below and what the export buttons may do.
    if (Kriterien.Haupt == 4 && lvw_Matgruppen->topLevelItemCount() > 0)
        Kriterien.Haupt = 7;
    TStatistikFilter f = Filter();
    // The details and the query exports build their SQL from this copy, so changing a field
    // without a refresh does not make them differ from the filter last evaluated.
    m_letzterFilter = f;
    const qint64 schwelle = edt_umsatz->text().toLongLong();
    // Both calls open and commit a span of their own on IBTransaction_lokal, so they are finished
    // before the guard of the evaluation starts below.
    lieferantTitel(f);
    materialTitel(f);
    tVon.clear();
    tBis.clear();
    if (f.K.enthaelt(1)) {
        const QString z = TEinkaufStatistik::Zeitraum_Titel(f.Von, f.Bis);
        // Splits the period text so that tVon + tBis gives it back unchanged: "A bis B" becomes
        // "A" and " bis B". A text without " bis " goes into tVon as a whole.
        const int bis = z.indexOf(QStringLiteral(" bis "));
        tVon = bis < 0 ? z : z.left(bis);
        tBis = bis < 0 ? QString() : z.mid(bis);
    }
    TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
    TStatistikErgebnis e;
    if (f.K.Haupt == 7) {
        pc_Auswertung->setTabVisible(1, false);
        pc_Auswertung->setTabVisible(2, true);
        QList<std::pair<int, QString>> gruppen;
        for (int i = 0; i < lvw_Matgruppen->topLevelItemCount(); ++i)
            gruppen << std::pair{lvw_Matgruppen->topLevelItem(i)->text(1).toInt(), lvw_Matgruppen->topLevelItem(i)->text(0)};
        // One row comes back per evaluated group, while totals, title and bars are returned
        // through e. The callback shows the SQL to the user when that display is on and passes the
        // answer back to the evaluation.
        const QList<TMaterialgruppenZeile> zeilen =
            TEinkaufStatistik::Materialgruppen_Auswerten(IBTransaction_lokal, f, gruppen, schwelle, e,
                                                         [this](const QString& sql) {
                                                             return _SQL_Anzeigen(zQuorSQLAnzeige(), sql);
                                                         });
        QList<QVariantList> werte;
        for (const TMaterialgruppenZeile& z : zeilen)
            werte << QVariantList{z.Nummer, z.Bezeichnung, z.Gewicht, z.Wert};
        // The old detail rows belong to a group of the previous run; the new ones are read when a
        // row is selected at the end.
        grd_Matgrupp_Detail->setRowCount(0);
        listeFuellen(grd_Matgruppen, {QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Gewichtkg kg"),
                                      QStringLiteral("Wert")},
                     werte);
    } else {
        // a cancelled SQL display stops the material-group evaluation only
        if (!_SQL_Anzeigen(zQuorSQLAnzeige(), TEinkaufStatistik::Sql(f).Sql) && f.K.Haupt == 4)
            return;
        // One result object carries columns, rows, bars and total, so table, chart and heading
        // rest on the same read.
        e = TEinkaufStatistik::Auswerten(IBTransaction_lokal, f, schwelle);
        listeFuellen(grd_liefstat, e.Spalten, e.Zeilen);
        btn_ExportExcelAdresse->setEnabled(f.K.Haupt == 2);
    }
    ta.festschreiben();
    // Auswertung and Gesamt are taken over before titelSetzen(), which reads them from the
    // members.
    Auswertung = e.Auswertung;
    Gesamt = e.Gesamt;
    balkenZeigen(e.Balken);
    titelSetzen();
    tv_Mf->setFocus();
    // Selecting the first row fires currentCellChanged and so runs _Materialgruppe_Details(),
    // which begins a transaction of its own on IBTransaction_lokal. It therefore has to stay after
    // the commit above.
    if (f.K.Haupt == 7 && grd_Matgruppen->rowCount() > 0)
        grd_Matgruppen->setCurrentCell(0, 0);
}

// Reads the deliveries behind the selected material group. The group is resolved with its
// subgroups and combined with m_letzterFilter, so the details keep to the period and filters of
// the last refresh.
void TFLieferantenStatistik::_Materialgruppe_Details()
{
    // Cleared first, so that an exit without a selected row or after a cancelled SQL display does
    // not leave the rows of another group standing.
    grd_Matgrupp_Detail->setRowCount(0);
    const int r = grd_Matgruppen->currentRow();
    if (r < 0 || !grd_Matgruppen->item(r, 0))
        return;
    // The number comes from the text of column 0, where the refresh puts the group number; that
    // column must stay first.
    const int nr = grd_Matgruppen->item(r, 0)->text().toInt();
    TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
    const TStatistikSql s =
        TEinkaufStatistik::DetailsSql(m_letzterFilter, TEinkaufStatistik::Materialgruppe_Mit_Untergruppen(IBTransaction_lokal, nr));
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), s.Sql))
        return;
    auto q = abfrage(IBTransaction_lokal, s.Sql, s.Werte);
    q->open();
    QList<QVariantList> zeilen;
    // Fields are copied by position, so the order of the columns in DetailsSql() has to match the
    // nine headings below. The material number must stay in front, as opening a material reads
    // column 0. A query without rows leaves an empty table under its headings.
    for (; !q->eof(); q->next()) {
        QVariantList z;
        for (int i = 0; i < q->fieldCount(); ++i)
            z << q->field(i).value();
        zeilen << z;
    }
    q->close();
    ta.festschreiben();
    listeFuellen(grd_Matgrupp_Detail,
                 {QStringLiteral("Mat.Nr. *"), QStringLiteral("Mat. Bezeichnung"), QStringLiteral("Werkstoff"),
                  QStringLiteral("Format X"), QStringLiteral("Format Y"), QStringLiteral("Format Z"),
                  QStringLiteral("Gewicht"), QStringLiteral("Liefermenge"), QStringLiteral("Wert")},
                 zeilen);
}

// Runs the statement again and hands the open query to the export service. An empty statement, or
// a service that is not there, ends the call before a transaction is started.
void TFLieferantenStatistik::exportieren(const TStatistikSql& Sql, const QString& Betreff)
{
    if (Sql.Sql.isEmpty() || !_Listendienst_Da(Listendienste().Exportieren))
        return;
    TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
    auto q = abfrage(IBTransaction_lokal, Sql.Sql, Sql.Werte);
    q->setObjectName(QStringLiteral("qry_liefstat"));
    q->open();
    // The service works on the open query, so closing and committing come after it returns.
    Listendienste().Exportieren(q.get(), Betreff);
    q->close();
    ta.festschreiben();
}

// Exports the general list for main criteria 1 to 6. The comparison with Haupt 7 has its own
// buttons, which write the grids through Tabelle_Exportieren(). The minimum value is handed to the
// evaluation separately and is not set in the filter, so it is not passed to this statement.
void TFLieferantenStatistik::mnuExportClick()
{
    if (m_letzterFilter.K.Haupt < 1 || m_letzterFilter.K.Haupt > 6)
        return;
    exportieren(TEinkaufStatistik::Sql(m_letzterFilter), QStringLiteral("Lieferantenstatistik"));
}

// Repeats the condition under which the button is enabled, supplier as main criterion. The second
// argument of Sql() asks for the form of the statement used for the address export.
void TFLieferantenStatistik::btn_ExportExcelAdresseClick()
{
    if (m_letzterFilter.K.Haupt != 2)
        return;
    exportieren(TEinkaufStatistik::Sql(m_letzterFilter, true), QStringLiteral("Lieferantenstatistik_Adressen"));
}

// Writes a grid with the heading lines to a CSV file in the user's directory and returns its path.
// On failure the error is reported and an empty string returned, which the caller takes as the
// sign not to open the directory.
QString TFLieferantenStatistik::Tabelle_Exportieren(QTableWidget* Tabelle)
{
    // The name is made of day, month, year and time to the second, on the 24-hour clock: at
    // 14:07:09 it ends in _140709.csv.
    const QString datei = QDir(Aktuelles_Benutzerverzeichnis)
                              .filePath(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss"))
                                        + QStringLiteral(".csv"));
    QString fehler;
    if (!statistiktabelle::alsCsv(Tabelle, Titelzeilen, datei, fehler)) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferantenStatistik.Tabelle_Exportieren()"),
                                        QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(datei)
                                            + QStringLiteral("\" konnte nicht geschrieben werden."),
                                        fehler, nullptr);
        return QString();
    }
    return datei;
}
