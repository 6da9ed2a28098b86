/*
 * Runs the list window for sales price definitions, whose four modes are views of one table,
 * PREISE. The widgets feed Filter(), Bedingungen() turns that into SQL conditions, and once the
 * query is open nachDemLaden() adjusts buttons and title. Single rows are edited in the grid and
 * checked by _dataPreise before they are posted. Deletion, bulk change, scale prices and value
 * transfer collect row numbers, let _dataPreise work in an ask-then-do step, and then call
 * melden() and reload. FormCreate() has to run after the constructor, as it takes the hand-over
 * and fills the combo boxes built there.
 */
#include "articles/preise/fpreiseverkauf.h"

#include <QAction>
#include <algorithm>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "components/util/warengruppencombo.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/optionsgruppe.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kTitel = QStringLiteral("Preise / Definitionen");
// Placeholder shown in the article field while a handed-over list is in force. It is not searched
// for, because Filter() ignores the field's text as long as m_artikelliste has entries.
const QString kUmsatzliste = QStringLiteral("<Artikelliste aus Umsatz>");

// the grid's columns and the modes that show them (bits of TPreismodus)
struct Preisspalte {
    // Field name in the dataset and also the grid column's name, so ColumnByName() and findField()
    // can both work with it. It is read as Latin-1, while the title is read as UTF-8 because of
    // its umlauts.
    const char* feld;
    const char* titel;
    // Bit mask of the modes in which the column is visible. A column outside the current mode is
    // hidden, not removed.
    int modi;
    // Whether the user may type into the column. GRUPPENNAME is the one column with false: it
    // comes from the joined ARTIKELGRUPPEN and is not among the written fields.
    bool schreibbar;
};
constexpr int P = 1 << int(TPreismodus::Artikelpreise);
constexpr int E = 1 << int(TPreismodus::Konten);
constexpr int S = 1 << int(TPreismodus::Steuersaetze);
constexpr int R = 1 << int(TPreismodus::Rabattgruppen);
// The constructor creates the columns in this order and picks the editable ones from it;
// spaltenDesModus() later tests the masks. A new editable column also needs an entry in
// kGeschrieben, or its value is missing from the statements built there.
const Preisspalte kSpalten[] = {
    {"ARTIKELNR", "Artikel-Nr. *", P | S, true},
    {"GRUPPENNAME", "Artikelgruppe", P | S | E, false},
    {"PREISART", "Preisart", P, true},
    {"ZUSATZARTIKELNR", "Preis-ArtikelNr. *", P, true},
    {"LFDNR", "Rflg.", P, true},
    {"KUNDENNR", "Kunde", P | S | R, true},
    {"RABATTGRUPPENR", "Rabattgruppe", S | R, true},
    {"LANDKZ", "Land", S, true},
    {"LANDTYPNR", "Landtyp", S | E, true},
    {"USTNR", "USt-Satz", S, true},
    {"ERLOESKONTO", "Erlöskonto", E, true},
    {"ABMENGE", "ab Menge", P, true},
    {"WERT", "Wert", P | R, true},
    {"PREISMENGE", "Preismenge", P, true},
    {"WERTART", "Wertart", P | R, true},
    {"INFOTEXT", "Info", P | R, true},
    {"GUELTIGVON", "Gültig von", P | S | R, true},
    {"GUELTIGBIS", "Gültig bis", P | S | R, true},
    {"BERECHTYP", "Berechnung", P, true},
    {"BERECHERLEDIGT", "Erledigt", P, true},
    {"SKONTOFAEHIG", "Skontofähig", P, true},
};

// the columns the list writes (its insert and update statements); the
// article group is left to the rows that carry one
const char* const kGeschrieben[] = {"ARTIKELNR", "ZUSATZARTIKELNR", "RABATTGRUPPENR", "KUNDENNR", "LFDNR",
                                    "GUELTIGVON", "GUELTIGBIS", "ABMENGE", "LANDKZ", "LANDTYPNR", "WERTART", "WERT",
                                    "INFOTEXT", "ERLOESKONTO", "USTNR", "BERECHTYP", "BERECHERLEDIGT", "TYP",
                                    "SKONTOFAEHIG", "PREISMENGE", "PREISART"};

// Gives a null QDate for a missing widget, an empty field and text that does not parse, so a
// caller cannot tell these cases apart. A time typed after the date is dropped.
QDate datum(const QLineEdit* e)
{
    QDateTime d;
    if (!e || e->text().trimmed().isEmpty() || !mv::text::tryStrToDateTime(e->text().trimmed(), d))
        return QDate();
    return d.date();
}

QComboBox* auswahl(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItems(eintraege);
    return c;
}

// A width of 0 sets no limit and lets the layout stretch the field, as for the info text and the
// Excel path.
QLineEdit* feld(QWidget* eltern, const char* name, int breite = 0)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    if (breite > 0)
        e->setMaximumWidth(breite);
    return e;
}

} // namespace

// Sets up the query, columns, widgets and handlers. The two lookup queries only get their SQL
// here; lookupsLaden() opens them later, from FormCreate().
TFPreiseVerkauf::TFPreiseVerkauf(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten("TFPreiseVerkauf", "Preise und Definitionen im Verkauf",
                     "Artikelpreise, Rabattgruppen, Steuersätze und Erlöskonten im Verkauf.");
    resize(1200, 760);
    // The outer joins keep price rows that have no matching article or whose article has no group;
    // GRUPPENNAME is then null. Inner joins would drop definitions without an article number, for
    // example those made only for a discount group.
    Abfrage_Setzen("select p.*, ag.GRUPPENNAME from PREISE p"
                   " left outer join ARTIKEL a on (p.ARTIKELNR = a.ARTIKELNR)"
                   " left outer join ARTIKELGRUPPEN ag on (a.GRUPPENNR = ag.NUMMER)",
                   "p.NUMMER > 0");
    // NUMMER identifies a row throughout this class: for marking, deleting, bulk changes, and
    // finding the row again after a reload.
    Schluessel_Setzen("PREISE", "NUMMER");
    Berichte_Setzen({QStringLiteral("PreiseVerkauf;1")});
    for (const Preisspalte& s : kSpalten)
        TFListenfenster::Spalte(QLatin1String(s.feld), QString::fromUtf8(s.titel));
    fensterbau::schreibSql(qry_Liste, QStringLiteral("PREISE"), kGeschrieben);

    qry_Rabattgruppen = benannt(new mv::db::Query(this), "qry_Rabattgruppen");
    // Both lookup queries share the list's transaction, which is why lookupsLaden() starts
    // ta_Liste if it is not active yet.
    qry_Rabattgruppen->setTransaction(ta_Liste);
    qry_Rabattgruppen->setSql(
        QStringLiteral("select rg.RABATTGRUPPE, rg.RABATTBEZ from RABATTGRUPPEN rg order by rg.RABATTGRUPPE"));
    qry_Kunden = benannt(new mv::db::Query(this), "qry_Kunden");
    qry_Kunden->setTransaction(ta_Liste);
    qry_Kunden->setSql(QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.PLZ_ORT from KUNDEN k order by k.SUCHNAME"));

    aufbauen();

    // the rows are edited in the grid, which follows the dataset
    grd_Liste->SetDataCache(false);
    QStringList schreibbar;
    for (const Preisspalte& s : kSpalten)
        if (s.schreibbar)
            schreibbar << QLatin1String(s.feld);
    _Raster_Bearbeitbar(grd_Liste, qry_Liste, schreibbar);
    // Keeps the numbers in the order in which the user marked them. Removing the number first
    // prevents duplicates and moves a row marked again to the end: marking 7 and 3, then unmarking
    // and marking 7 again, leaves 3, 7. Markierte_Nummern() reads this order.
    grd_Liste->OnSelect = [this](mv::comp::TwowCustomDBGrid& g, int satz, bool gewaehlt) {
        const int nr = g.DataLink().GetAsIntegerByRecNo(satz, QStringLiteral("NUMMER"));
        m_markiert.removeAll(nr);
        if (gewaehlt)
            m_markiert << nr;
    };
    // A click on the title of one of the two article number columns opens the article named in
    // that column; other titles and empty cells do nothing.
    grd_Liste->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (spalte != QLatin1String("ARTIKELNR") && spalte != QLatin1String("ZUSATZARTIKELNR"))
            return;
        const QString nr = g.GetAsString(spalte).trimmed();
        if (!nr.isEmpty())
            mv::vcl::guarded([&] { _Artikel_Oeffnen(nr, -1, -1); });
    };

    // the rules of a row
    qry_Liste->beforePost = [](mv::db::DataSet& ds) {
        if (!_dataPreise)
            return;
        const QString routine = QStringLiteral("T_dataPreise._Preiszeile_Pruefen()");
        const TErgebnis<QList<TErgebnis<>>> r = _dataPreise->_Preiszeile_Pruefen(ds);
        // A failed check is shown to the user here and then stops the post by Abort. Satz_Neu()
        // therefore catches Abort without a second message. The result may be dereferenced only
        // after this test; on success it holds hints, which are shown but do not stop the post.
        if (!_Ergebnis_Zeigen(r, routine))
            throw mv::db::Abort();
        for (const TErgebnis<>& hinweis : *r)
            _Ergebnis_Zeigen(hinweis, routine);
    };
    // Runs after a successful post only. The transaction is dealt with before melden(), so that
    // listeners are told afterwards.
    qry_Liste->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_Liste);
        melden();
    };
    qry_Liste->afterOpen = [this](mv::db::DataSet& ds) {
        // The change handlers are attached at each open, to the fields the dataset has then.
        // Capturing ds by reference is possible because it refers to qry_Liste itself, which
        // outlives the handler call.
        for (mv::db::Field* f : ds.fields())
            f->onChange = [&ds](mv::db::Field& geaendert) {
                T_dataPreise::_Preiszeile_Feld_Geaendert(ds, geaendert.fieldName());
            };
        nachDemLaden();
    };

    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, false);
    // "Drucken" prints the marked rows, else all of them
    disconnect(Action_Drucken, nullptr, this, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Liste_Drucken(); }); });

    Action_WertUebertragen = new QAction(QStringLiteral("aktuellen Wert in alle Pos. übertragen"), this);
    Action_WertUebertragen->setObjectName(QStringLiteral("Action_WertUebertragen"));
    connect(Action_WertUebertragen, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            // The column is looked up when the menu entry is chosen, so it is the one the cell
            // cursor stands in at that moment. Without such a column nothing happens.
            mv::comp::TwowDBGridColumn* c = grd_Liste->Columns().ColumnAtPosition(grd_Liste->CellCursorColumn());
            if (c)
                Wert_Uebertragen(c->Name());
        });
    });
    auto* menue = new QMenu(this);
    menue->addAction(Action_WertUebertragen);
    grd_Liste->PopupMenu = menue;
}

TFPreiseVerkauf::~TFPreiseVerkauf() = default;

// Builds the filter bar, the area below the list and the extra footer buttons. The widgets get Qt
// parents, which delete them, so the destructor has nothing to free. Several option groups and
// combo boxes are evaluated by position later, so the order of their entries is part of the logic.
void TFPreiseVerkauf::aufbauen()
{
    // --- the filter ---------------------------------------------------------------------------
    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_PreisFilter");
    auto* g = new QGridLayout(filter);
    g->setContentsMargins(0, 0, 0, 0);
    auto* modi = new QHBoxLayout;
    // The captions must stay in the order of the TPreismodus values, because Modus() casts the id
    // of the checked button straight to that type and Modus_Setzen() does the reverse.
    rg_Modus = mv::comp::optionsGruppe(filter, modi, QStringLiteral("rg_Modus"),
                                       {QStringLiteral("Artikelpreise"), QStringLiteral("Konten"),
                                        QStringLiteral("Steuersätze"), QStringLiteral("Rabattgruppen")},
                                       0, QStringLiteral("rb_Modus"));
    modi->addStretch(1);
    g->addLayout(modi, 0, 0, 1, 8);

    edt_ArtikelNr = feld(filter, "edt_ArtikelNr", 160);
    btn_F8 = mv::vcl::button(filter, QStringLiteral("btn_F8"), QStringLiteral("F8"), QStringLiteral("Artikelliste"));
    cb_Artikelgruppe = benannt(new TWarengruppenCombo(filter), "cb_Artikelgruppe");
    // Starts with a blank entry meaning no restriction. lookupsLaden() replaces the contents and
    // puts such a blank entry first again.
    cb_Rabattgruppe = auswahl(filter, "cb_Rabattgruppe", {QString()});
    cb_Kunde = auswahl(filter, "cb_Kunde", {QString()});
    g->addWidget(new QLabel(QStringLiteral("Artikel-Nr."), filter), 1, 0);
    auto* art = new QHBoxLayout;
    art->addWidget(edt_ArtikelNr);
    art->addWidget(btn_F8);
    g->addLayout(art, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Artikelgruppe"), filter), 1, 2);
    g->addWidget(cb_Artikelgruppe, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rabattgruppe"), filter), 1, 4);
    g->addWidget(cb_Rabattgruppe, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Kunde"), filter), 1, 6);
    g->addWidget(cb_Kunde, 1, 7);

    edt_GueltigVonAb = feld(filter, "edt_GueltigVonAb", 90);
    edt_GueltigVonBis = feld(filter, "edt_GueltigVonBis", 90);
    edt_GueltigBisAb = feld(filter, "edt_GueltigBisAb", 90);
    edt_GueltigBisBis = feld(filter, "edt_GueltigBisBis", 90);
    chk_NurGueltige = benannt(new QCheckBox(QStringLiteral("Nur gültige Preise"), filter), "chk_NurGueltige");
    g->addWidget(new QLabel(QStringLiteral("Gültig von"), filter), 2, 0);
    auto* von = new QHBoxLayout;
    von->addWidget(edt_GueltigVonAb);
    von->addWidget(new QLabel(QStringLiteral("bis"), filter));
    von->addWidget(edt_GueltigVonBis);
    g->addLayout(von, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Gültig bis"), filter), 2, 2);
    auto* bis = new QHBoxLayout;
    bis->addWidget(edt_GueltigBisAb);
    bis->addWidget(new QLabel(QStringLiteral("bis"), filter));
    bis->addWidget(edt_GueltigBisBis);
    g->addLayout(bis, 2, 3);
    g->addWidget(chk_NurGueltige, 2, 4, 1, 2);

    // Filter() maps the position in this list to the stored value through its wertarten table, so
    // both must be changed together. Position 2, for instance, becomes "% ueber".
    cb_Wertart = auswahl(filter, "cb_Wertart",
                         {QStringLiteral("Preise u. Prozente"), QStringLiteral("nur Preise"),
                          QStringLiteral("nur % übergeordnet"), QStringLiteral("nur % gesamt")});
    // Position 1 is filtered as "J" and position 2 as "N"; position 0 sets no condition. The
    // Preisart box below is read in the same way.
    cb_Erledigt = auswahl(filter, "cb_Erledigt",
                          {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Ja"), QStringLiteral("Nein")});
    cb_Preisart = auswahl(filter, "cb_Preisart",
                          {QStringLiteral("egal"), QStringLiteral("Normal"), QStringLiteral("Zusatz")});
    g->addWidget(new QLabel(QStringLiteral("Wertart"), filter), 3, 0);
    g->addWidget(cb_Wertart, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Erledigt"), filter), 3, 2);
    g->addWidget(cb_Erledigt, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Preisart"), filter), 3, 4);
    g->addWidget(cb_Preisart, 3, 5);
    Filterleiste()->insertWidget(0, filter, 1);

    // idClicked comes from a click, not from setChecked(). Modus_Setzen() therefore adjusts the
    // controls itself but does not reload the list; its caller has to see to that.
    connect(rg_Modus, &QButtonGroup::idClicked, this, [this](int) {
        mv::vcl::guarded([this] {
            bedienungDesModus();
            Aktualisieren();
        });
    });
    connect(btn_F8, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Artikel_Auswaehlen(); }); });
    connect(edt_ArtikelNr, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });

    // --- bulk change and quantity scales, below the list ----------------------------------------------
    auto* unten = benannt(new QWidget(this), "pnl_Unten");
    auto* ul = new QHBoxLayout(unten);
    ul->setContentsMargins(0, 0, 0, 0);
    gb_Aenderung = benannt(new QGroupBox(QStringLiteral("Angezeigte Preise ändern / hinzufügen"), unten), "gb_Aenderung");
    auto* a = new QGridLayout(gb_Aenderung);
    auto* aktionen = new QVBoxLayout;
    // The ids 0, 1 and 2 select both the confirmation text and the branch in
    // Aenderungen_Uebernehmen(), so a new option must not be put between them without changing
    // that method.
    rg_Aktion = mv::comp::optionsGruppe(gb_Aenderung, aktionen, QStringLiteral("rg_Aktion"),
                                        {QStringLiteral("Preisdefinition ändern"),
                                         QStringLiteral("Neue Preisdefinition hinzufügen"),
                                         QStringLiteral("Preise löschen")},
                                        0, QStringLiteral("rb_Aktion"));
    a->addLayout(aktionen, 0, 0, 4, 1);
    edt_Prozent = feld(gb_Aenderung, "edt_Prozent", 80);
    edt_NeuVon = feld(gb_Aenderung, "edt_NeuVon", 90);
    edt_NeuBis = feld(gb_Aenderung, "edt_NeuBis", 90);
    edt_Infotext = feld(gb_Aenderung, "edt_Infotext");
    chk_AlterInfotext = benannt(new QCheckBox(QStringLiteral("Alten Infotext übernehmen"), gb_Aenderung),
                                "chk_AlterInfotext");
    chk_Erledigt = benannt(new QCheckBox(QStringLiteral("Preise auf erledigt setzen"), gb_Aenderung), "chk_Erledigt");
    a->addWidget(new QLabel(QStringLiteral("Wertzuschlag %"), gb_Aenderung), 0, 1);
    a->addWidget(edt_Prozent, 0, 2);
    a->addWidget(new QLabel(QStringLiteral("Neu gültig von"), gb_Aenderung), 1, 1);
    a->addWidget(edt_NeuVon, 1, 2);
    a->addWidget(new QLabel(QStringLiteral("Neu gültig bis"), gb_Aenderung), 2, 1);
    a->addWidget(edt_NeuBis, 2, 2);
    a->addWidget(new QLabel(QStringLiteral("Neuer Infotext"), gb_Aenderung), 0, 3);
    a->addWidget(edt_Infotext, 0, 4);
    a->addWidget(chk_AlterInfotext, 1, 3, 1, 2);
    a->addWidget(chk_Erledigt, 2, 3, 1, 2);
    edt_ExcelDatei = feld(gb_Aenderung, "edt_ExcelDatei");
    btn_ExcelDatei = mv::vcl::button(gb_Aenderung, QStringLiteral("btn_ExcelDatei"), QStringLiteral("..."));
    btn_ExcelOeffnen = mv::vcl::button(gb_Aenderung, QStringLiteral("btn_ExcelOeffnen"), QStringLiteral("Öffnen"));
    auto* excel = new QHBoxLayout;
    excel->addWidget(new QLabel(QStringLiteral("Excel-Datei"), gb_Aenderung));
    excel->addWidget(edt_ExcelDatei, 1);
    excel->addWidget(btn_ExcelDatei);
    excel->addWidget(btn_ExcelOeffnen);
    a->addLayout(excel, 3, 1, 1, 4);
    btn_Uebernehmen = mv::vcl::button(gb_Aenderung, QStringLiteral("btn_Uebernehmen"),
                                      QStringLiteral("Änderungen übernehmen"));
    lbl_Status = benannt(new QLabel(gb_Aenderung), "lbl_Status");
    a->addWidget(btn_Uebernehmen, 4, 1, 1, 2);
    a->addWidget(lbl_Status, 4, 3, 1, 2);
    ul->addWidget(gb_Aenderung, 3);

    auto* staffel = benannt(new QGroupBox(QStringLiteral("Umlegen auf Staffelmengen"), unten), "gb_Staffel");
    auto* s = new QGridLayout(staffel);
    edt_Grundpreis = feld(staffel, "edt_Grundpreis", 90);
    edt_Ruestkosten = feld(staffel, "edt_Ruestkosten", 90);
    btn_Staffel = mv::vcl::button(staffel, QStringLiteral("btn_Staffel"), QStringLiteral("Umlegen auf Staffelmengen"));
    s->addWidget(new QLabel(QStringLiteral("Grundpreis"), staffel), 0, 0);
    s->addWidget(edt_Grundpreis, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("Rüstkosten"), staffel), 1, 0);
    s->addWidget(edt_Ruestkosten, 1, 1);
    s->addWidget(btn_Staffel, 2, 0, 1, 2);
    ul->addWidget(staffel, 1);
    // Puts the area directly above the footer. This needs the window's layout to be a box layout;
    // with another kind the area would stay outside the layout.
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()))
        haupt->insertWidget(haupt->indexOf(ip_Fuss), unten);

    connect(btn_Uebernehmen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Aenderungen_Uebernehmen(); }); });
    connect(btn_Staffel, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Staffelpreise_Umlegen(); }); });
    connect(btn_ExcelDatei, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getOpenFileName(this, QString(), edt_ExcelDatei->text(),
                                                       QStringLiteral("Excel-Dateien (*.xls)"));
        // Cancelling the dialog returns an empty string, and the path entered before is then kept.
        if (!d.isEmpty())
            edt_ExcelDatei->setText(d);
    });
    connect(btn_ExcelOeffnen, &QPushButton::clicked, this, [this] {
        if (!edt_ExcelDatei->text().trimmed().isEmpty() && _dataGlobal)
            mv::vcl::guarded([this] {
                _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(edt_ExcelDatei->text().trimmed()), QStringLiteral("_Datei_Oeffnen"));
            });
    });

    // --- further buttons of the footer --------------------------------------------------------------
    btn_Speichern = mv::vcl::button(ip_Fuss, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_AllesAuswaehlen = mv::vcl::button(ip_Fuss, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(ip_Fuss, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btn_Drucken->setToolTip(QStringLiteral("selektierte (!) oder alle Datensätze drucken"));
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Loeschen) + 1, btn_Speichern);
    // The position of btn_Drucken is looked up anew for each insertion, so the second button lands
    // between the first one and btn_Drucken. The result reads select all, clear selection, print.
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Drucken), btn_AllesAuswaehlen);
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Drucken), btn_AuswahlAufheben);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { Alles_Auswaehlen(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { Auswahl_Aufheben(); });
}

// --- set-up and hand-over --------------------------------------------------------------------------

void TFPreiseVerkauf::FormCreate()
{
    _Preismodul_Sichern();
    // the turnover evaluation's list of article numbers
    const TFormularSchluessel s = _Formularschluessel(this);
    if (s.Schluessel_2 == QLatin1String("ARTIKELLISTE_UMSATZ")) {
        for (QString nr : s.Schluessel.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            nr = nr.trimmed();
            // Strips one pair of quotes from each entry: "'A1', B2,''" gives A1 and B2, because ''
            // becomes empty and is skipped below. The length test keeps a lone quote from being
            // treated as both the opening and the closing one.
            if (nr.startsWith(QLatin1Char('\'')) && nr.endsWith(QLatin1Char('\'')) && nr.size() >= 2)
                nr = nr.mid(1, nr.size() - 2);
            if (!nr.isEmpty())
                m_artikelliste << nr;
        }
        const QString kunde = s.Schluessel_3.trimmed();
        if (!m_artikelliste.isEmpty()) {
            edt_ArtikelNr->setText(kUmsatzliste);
            // Text typed here would have no effect while the list is in force, so the field is
            // locked together with its picker button.
            edt_ArtikelNr->setReadOnly(true);
            btn_F8->setEnabled(false);
        }
        if (!kunde.isEmpty()) {
            // The customer is entered by hand because the lookup has not been read yet.
            // lookupsLaden() remembers the selected entry's data and selects it again after
            // refilling the box.
            cb_Kunde->addItem(kunde, kunde);
            cb_Kunde->setCurrentIndex(cb_Kunde->count() - 1);
        }
    }
    TFListenfenster::FormCreate();
    fensterbau::anbinden({}, {qry_Rabattgruppen, qry_Kunden});
    lookupsLaden();
    bedienungDesModus();
}

// Refills both combo boxes and keeps the selection. The choice is remembered by its data and not
// by its position, since positions can shift when rows are added or removed. If a query fails, the
// error is reported, the boxes keep what was read so far and the selection is still restored.
void TFPreiseVerkauf::lookupsLaden()
{
    const QString gruppe = cb_Rabattgruppe->currentData().toString();
    const QString kunde = cb_Kunde->currentData().toString();
    try {
        if (!ta_Liste->active())
            ta_Liste->start();
        cb_Rabattgruppe->clear();
        cb_Rabattgruppe->addItem(QString(), QString());
        qry_Rabattgruppen->close();
        qry_Rabattgruppen->open();
        for (; !qry_Rabattgruppen->eof(); qry_Rabattgruppen->next()) {
            const QString code = qry_Rabattgruppen->fieldByName(QStringLiteral("RABATTGRUPPE")).asString();
            // The text is for the user and the data is what Filter() uses: code R1 with the name
            // Handel shows "R1 - Handel" but filters by R1.
            cb_Rabattgruppe->addItem(code + QStringLiteral(" - ")
                                         + qry_Rabattgruppen->fieldByName(QStringLiteral("RABATTBEZ")).asString(),
                                     code);
        }
        qry_Rabattgruppen->close();
        cb_Kunde->clear();
        cb_Kunde->addItem(QString(), QString());
        qry_Kunden->close();
        qry_Kunden->open();
        for (; !qry_Kunden->eof(); qry_Kunden->next()) {
            // Trimmed so that findData() matches the customer number from FormCreate(), which is
            // trimmed as well. Padding from the database would otherwise lead to a second entry
            // for the same customer.
            const QString nr = qry_Kunden->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
            cb_Kunde->addItem(nr + QStringLiteral(" - ") + qry_Kunden->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                              nr);
        }
        qry_Kunden->close();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Kunden, QStringLiteral("TFPreiseVerkauf.FormCreate()"),
                                              QStringLiteral("Fehler beim Öffnen der Lookup-Datenmengen."), &ex);
    }
    // A discount group that no longer exists falls back to the blank first entry. The customer
    // below is treated differently: an unknown number is added again as plain text, so that a
    // handed-over customer does not drop out of the filter.
    if (!gruppe.isEmpty() && cb_Rabattgruppe->findData(gruppe) >= 0)
        cb_Rabattgruppe->setCurrentIndex(cb_Rabattgruppe->findData(gruppe));
    if (!kunde.isEmpty()) {
        if (cb_Kunde->findData(kunde) < 0)
            cb_Kunde->addItem(kunde, kunde);
        cb_Kunde->setCurrentIndex(cb_Kunde->findData(kunde));
    }
}

// --- mode and filter -------------------------------------------------------------------------------

TPreismodus TFPreiseVerkauf::Modus() const
{
    const int id = rg_Modus->checkedId();
    // checkedId() is -1 when no button is checked; article prices are then assumed.
    return id < 0 ? TPreismodus::Artikelpreise : TPreismodus(id);
}

void TFPreiseVerkauf::Modus_Setzen(TPreismodus Modus)
{
    // For an id without a button the pointer is null and the current mode stays as it is.
    if (QAbstractButton* b = rg_Modus->button(int(Modus)))
        b->setChecked(true);
    bedienungDesModus();
}

// Matches the controls to the mode. It only changes what can be used and seen and loads nothing,
// so it can be called before the first load. The bulk change box is hidden outside the article
// price mode, and printing is disabled in line with the check in Liste_Drucken().
void TFPreiseVerkauf::bedienungDesModus()
{
    const bool artikelpreise = Modus() == TPreismodus::Artikelpreise;
    cb_Erledigt->setEnabled(artikelpreise);
    cb_Preisart->setEnabled(artikelpreise);
    cb_Artikelgruppe->setEnabled(artikelpreise);
    gb_Aenderung->setVisible(artikelpreise);
    Action_Drucken->setEnabled(artikelpreise);
    spaltenDesModus();
}

void TFPreiseVerkauf::spaltenDesModus()
{
    // Only the current mode's bit is set, so a column is shown if its mask contains that bit. In
    // the Konten mode ARTIKELNR (P | S) gives 0 and is hidden, and just GRUPPENNAME, LANDTYPNR and
    // ERLOESKONTO remain visible.
    const int bit = 1 << int(Modus());
    for (const Preisspalte& s : kSpalten)
        if (mv::comp::TwowDBGridColumn* c = grd_Liste->Columns().ColumnByName(QLatin1String(s.feld)))
            c->SetVisible((s.modi & bit) != 0);
}

// Takes a snapshot of the filter widgets. The same values drive the query conditions and the
// defaults of a new row in Satz_Neu().
TPreisfilter TFPreiseVerkauf::Filter() const
{
    TPreisfilter f;
    f.Modus = Modus();
    // A handed-over list takes precedence over the text field; only one of the two is ever set.
    if (!m_artikelliste.isEmpty())
        f.Artikelliste = m_artikelliste;
    else
        // article numbers are upper case (the article service creates them so)
        f.ArtikelNr = edt_ArtikelNr->text().trimmed().toUpper();
    f.KundenNr = cb_Kunde->currentData().toString().trimmed();
    f.Rabattgruppe = cb_Rabattgruppe->currentData().toString().trimmed();
    f.GueltigVonAb = datum(edt_GueltigVonAb);
    f.GueltigVonBis = datum(edt_GueltigVonBis);
    f.GueltigBisAb = datum(edt_GueltigBisAb);
    f.GueltigBisBis = datum(edt_GueltigBisBis);
    f.NurGueltige = chk_NurGueltige->isChecked();
    static const QString wertarten[] = {QString(), QStringLiteral("Preis"), QStringLiteral("% ueber"),
                                        QStringLiteral("% gesamt")};
    // Without a selection currentIndex() is -1; the clamp turns that into 0, which means no
    // restriction, and keeps the index inside the table of four.
    f.Wertart = wertarten[std::clamp(cb_Wertart->currentIndex(), 0, 3)];
    f.Artikelgruppe = cb_Artikelgruppe->Gruppennummer();
    // In the other modes both values stay empty, so a choice left in the disabled boxes does not
    // restrict the list.
    if (f.Modus == TPreismodus::Artikelpreise) {
        f.Erledigt = cb_Erledigt->currentIndex() == 1 ? QStringLiteral("J")
                     : cb_Erledigt->currentIndex() == 2 ? QStringLiteral("N")
                                                        : QString();
        f.Preisart = cb_Preisart->currentIndex() == 1 ? QStringLiteral("Normal")
                     : cb_Preisart->currentIndex() == 2 ? QStringLiteral("Zusatz")
                                                        : QString();
    }
    return f;
}

void TFPreiseVerkauf::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // Shows the plain title while loading; nachDemLaden() adds the count once the rows are there.
    ip_Kopf->SetTitle(kTitel);
    // The order of marking belongs to the rows loaded so far and starts afresh with the new list.
    m_markiert.clear();
    m_ohneFilterAbgelehnt = false;
    const TPreisfilter f = Filter();
    // The question appears only for article prices with no filter set. The tests before
    // messageDlg() short-circuit, so in other cases no dialog opens.
    if (f.Modus == TPreismodus::Artikelpreise && f.Ohne_Filter()
        && messageDlg(QStringLiteral("Achtung: Es wurden keine Filterkriterien gesetzt.\r\nDie Abfrage der Artikelpreise "
                                     "kann hierdurch\r\nviel Zeit in Anspruch nehmen.\r\n\r\nSoll die Abfrage der "
                                     "Artikelpreise ohne Filter-\r\neinstellungen dennoch durchgeführt werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes) {
        // "Nein": nothing is loaded
        m_ohneFilterAbgelehnt = true;
        Sql << QStringLiteral("(1 = 0)");
    }
    // The values go into Werte under their names and are kept apart from the SQL text. This call
    // is made even after a "Nein"; the false condition added above remains in the list.
    T_dataPreise::_Preise_Bedingungen(f, Sql, Werte);
    spaltenDesModus();
}

QString TFPreiseVerkauf::Reihenfolge() const
{
    return T_dataPreise::_Preise_Reihenfolge(Modus());
}

// Called after each open, and by Satz_Neu() as well, because adding a row does not reopen the
// query. Without that second call the first row of an empty list would leave the buttons disabled
// and the count at 0. With 12 rows the title ends in "[Anzahl: 12]".
void TFPreiseVerkauf::nachDemLaden()
{
    const bool daten = qry_Liste->active() && !qry_Liste->isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Loeschen, btn_AllesAuswaehlen, btn_AuswahlAufheben,
                                                      btn_Exportieren})
        w->setEnabled(daten);
    ip_Kopf->SetTitle(kTitel + QStringLiteral(" [Anzahl: ") + QString::number(qry_Liste->active() ? qry_Liste->recordCount() : 0)
                      + QStringLiteral("]"));
}

// Combines two sources: the grid's Selected flags decide which rows count, and m_markiert only
// decides their order. With 5, 8 and 9 selected and m_markiert holding 9, 4, 5, the result is 9,
// 5, 8: 4 is no longer selected and drops out, and 8 follows at the end.
QList<int> TFPreiseVerkauf::Markierte_Nummern() const
{
    QList<int> gewaehlt;
    const mv::comp::TwowDBGridDataLink& link = grd_Liste->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        mv::comp::TwowDBGridNode n;
        if (link.GetNodeByRecNo(i, n) && n.Selected)
            gewaehlt << link.GetAsIntegerByRecNo(i, QStringLiteral("NUMMER"));
    }
    // in the order of marking; rows marked otherwise follow in list order
    QList<int> l;
    for (int nr : m_markiert)
        if (gewaehlt.contains(nr) && !l.contains(nr))
            l << nr;
    for (int nr : gewaehlt)
        if (!l.contains(nr))
            l << nr;
    return l;
}

// --- rows ------------------------------------------------------------------------------------------

void TFPreiseVerkauf::melden()
{
    // Called after each kind of successful write in this window: a posted row, deletion, bulk
    // change, scale prices and value transfer. It passes the window itself along with the message.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("PREISE"), QString(), TAenderung::Geaendert, this);
}

void TFPreiseVerkauf::Satz_Neu()
{
    if (!_dataPreise)
        return;
    // A pending edit has to be stored first, since append() moves away from that row. If it cannot
    // be saved, no new row is begun.
    if (!fensterbau::speichern(qry_Liste))
        return;
    // A new row needs an open list. If loading does not open it either, the method gives up.
    if (!qry_Liste->active())
        Aktualisieren();
    if (!qry_Liste->active())
        return;
    try {
        qry_Liste->append();
        _dataPreise->_Preiszeile_Vorbelegen(*qry_Liste, Filter());
        // The row is stored at once with its defaults and then completed in the grid. This post
        // already goes through the row check in beforePost.
        qry_Liste->post();
    } catch (const mv::db::Abort&) {
        // After a refused post the dataset is still in insert mode; cancel() discards the
        // half-finished row. The test is needed because the exception may also come from append(),
        // before editing has begun.
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        return;
    } catch (const std::exception& ex) {
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFPreiseVerkauf.btnNeuClick()"), ex);
        return;
    }
    nachDemLaden();
    grd_Liste->setFocus();
}

void TFPreiseVerkauf::Speichern()
{
    fensterbau::speichern(qry_Liste);
}

// Ignores the key it is given and works on the marked rows, so nothing happens when no row is
// marked, even if the cursor stands on one.
void TFPreiseVerkauf::Satz_Loeschen(const QString&)
{
    const QList<int> nummern = Markierte_Nummern();
    if (nummern.isEmpty())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie die ausgewählten Preisdefinitionen löschen?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    preiseLoeschen(nummern);
}

// Shared by the delete button and the delete option of the bulk change; both ask for confirmation
// beforehand. Returns true only if the deletion succeeded and the list was reloaded.
bool TFPreiseVerkauf::preiseLoeschen(const QList<int>& Nummern)
{
    QStringList liste;
    for (int n : Nummern)
        liste << QString::number(n);
    fensterbau::speichern(qry_Liste);
    const QString routine = QStringLiteral("T_dataPreise._Verkaufspreise_Loeschen()");
    // what would be deleted is asked first, with no transaction open
    const QString nummern = liste.join(QLatin1Char(','));
    // The callback receives ja = false to find out what would happen and ja = true to carry it
    // out. The numbers are joined beforehand, for example to "3,7,12", so both passes concern the
    // same rows.
    const TErgebnis<> r = _Mit_Rueckfrage(
        [&](bool ja) { return _dataPreise->_Verkaufspreise_Loeschen(nummern, ja); }, routine);
    if (!_Ergebnis_Zeigen(r, routine))
        return false;
    melden();
    Aktualisieren();
    return true;
}

void TFPreiseVerkauf::Alles_Auswaehlen()
{
    // Cleared before SelectAll(), not after it, so that numbers which OnSelect may add during the
    // call are kept. Without clearing, rows marked earlier would keep their place at the front.
    m_markiert.clear();
    grd_Liste->SelectAll();
}

void TFPreiseVerkauf::Auswahl_Aufheben()
{
    m_markiert.clear();
    grd_Liste->SelectNone();
}

// --- bulk change -----------------------------------------------------------------------------------

void TFPreiseVerkauf::Aenderungen_Uebernehmen()
{
    if (!_dataPreise)
        return;
    fensterbau::speichern(qry_Liste);
    if (!qry_Liste->active() || qry_Liste->isEmpty()) {
        messageDlg(QStringLiteral("Es liegen keine zu ändernden Preise vor."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const int aktion = rg_Aktion->checkedId();
    static const char* const fragen[] = {
        "Die Preisänderungen werden jetzt durchgeführt.\r\nHierbei werden alle bestehenden Preise entsprechend geändert "
        "(überschrieben).\r\n\r\nMöchten Sie fortfahren?",
        "Die Preisänderungen werden jetzt durchgeführt.\r\nHierbei werden zu den bestehenden Preisen neue, geänderte "
        "Preise erzeugt.\r\n\r\nMöchten Sie fortfahren?",
        "Die ausgewählten Preise werden gelöscht.\r\n\r\nMöchten Sie fortfahren?"};
    // The range test must come before the text is fetched: with no button checked the id is -1 and
    // would index outside fragen.
    if (aktion < 0 || aktion > 2
        || messageDlg(QString::fromUtf8(fragen[aktion]), MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // Only marked rows are worked on, not everything shown in the list. Use select all to include
    // the whole list.
    const QList<int> nummern = Markierte_Nummern();
    if (aktion == 2) {
        lbl_Status->setText(QStringLiteral("Preise werden gelöscht.\r\nBitte warten..."));
        preiseLoeschen(nummern);
        lbl_Status->clear();
        return;
    }
    if (nummern.isEmpty()) {
        messageDlg(QStringLiteral("Es sind keine Preisdefinitionen vorhanden.\r\nDer Vorgang wird abgebrochen."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // An empty field leaves the percentage at 0 and needs a confirmation, because the other
    // entries, such as dates or info text, may still be wanted. Text that is not a number ends the
    // method before anything is changed.
    double prozent = 0;
    if (edt_Prozent->text().trimmed().isEmpty()) {
        if (messageDlg(QStringLiteral("Sie haben keine Wertänderung angegeben.\r\nSollen die Änderungen dennoch "
                                      "durchgeführt werden?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
    } else if (!mv::text::tryStrToFloat(edt_Prozent->text(), prozent)) {
        messageDlg(QStringLiteral("Ungültiger Änderungswert. Bitte korrigieren."), MsgType::Error, mv::vcl::mbOK);
        return;
    }
    // The current row's key is taken before the reload, which loses the position, and is used at
    // the end to return to that row.
    const QString vorher = Aktueller_Schluessel();
    const QString routine = aktion == 0 ? QStringLiteral("T_dataPreise._Verkaufspreise_Aendern(()")
                                        : QStringLiteral("T_dataPreise._Verkaufspreise_Hinzufuegen(()");
    // the module answers what it would do; it is done after the user's "Ja"
    const TErgebnis<> ok = _Mit_Rueckfrage(
        [&](bool ja) {
            // Only 0 and 1 can arrive here, as deletion has already returned. The status text is
            // set only in the pass that does the work, so it does not appear while the user is
            // still being asked.
            if (aktion == 0) {
                if (ja)
                    lbl_Status->setText(QStringLiteral("Preise werden geändert.\r\nBitte warten..."));
                return _dataPreise->_Verkaufspreise_Aendern(qry_Liste, nummern, chk_Erledigt->isChecked(),
                                                            edt_Infotext->text(), chk_AlterInfotext->isChecked(),
                                                            prozent, datum(edt_NeuBis), datum(edt_NeuVon), ja);
            }
            if (ja)
                lbl_Status->setText(QStringLiteral("Preise werden erzeugt.\r\nBitte warten..."));
            return _dataPreise->_Verkaufspreise_Hinzufuegen(qry_Liste, nummern, edt_Infotext->text(),
                                                            chk_AlterInfotext->isChecked(), prozent,
                                                            datum(edt_NeuBis), datum(edt_NeuVon), ja);
        },
        routine);
    lbl_Status->clear();
    if (!_Ergebnis_Zeigen(ok, routine))
        return;
    melden();
    Aktualisieren();
    if (!vorher.isEmpty())
        grd_Liste->Locate(QStringLiteral("NUMMER"), vorher);
}

void TFPreiseVerkauf::Staffelpreise_Umlegen()
{
    if (!_dataPreise || !qry_Liste->active())
        return;
    fensterbau::speichern(qry_Liste);
    // Takes every row in the grid, in display order and regardless of marking, so the filter
    // decides which scale prices are affected.
    QList<int> alle;
    for (int i = 0; i < grd_Liste->Count(); ++i)
        alle << grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"));
    const QString routine = QStringLiteral("T_dataPreise._Staffelpreise_Umlegen()");
    // Both amounts are passed on as typed and are read once, so the asking pass and the executing
    // pass work with the same text.
    const QString grund = edt_Grundpreis->text();
    const QString ruest = edt_Ruestkosten->text();
    const TErgebnis<> r = _Mit_Rueckfrage(
        [&](bool ja) { return _dataPreise->_Staffelpreise_Umlegen(qry_Liste, alle, grund, ruest, ja); }, routine);
    if (_Ergebnis_Zeigen(r, routine)) {
        melden();
        Aktualisieren();
    }
}

void TFPreiseVerkauf::Wert_Uebertragen(const QString& Spalte)
{
    if (!_dataPreise || !qry_Liste->active() || qry_Liste->isEmpty())
        return;
    // Stops if the current row cannot be saved, because otherwise a value that was itself refused
    // could be spread to the following rows.
    if (!fensterbau::speichern(qry_Liste))
        return;
    mv::db::Field* f = qry_Liste->findField(Spalte);
    // An empty cell is not transferred, so this function cannot be used to clear a column.
    if (!f || f->isNull())
        return;
    const int aktuell = grd_Liste->Index();
    QList<int> folgende;
    // Starts after the current row: at index 2 of 6 rows it collects those at 3, 4 and 5. On the
    // last row nothing is collected and the method ends without asking.
    for (int i = aktuell + 1; i < grd_Liste->Count(); ++i)
        folgende << grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"));
    if (folgende.isEmpty())
        return;
    if (messageDlg(QStringLiteral("soll der aktuelle Wert in alle nachfolgenden Positionen übertragen werden ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const QString vorher = Aktueller_Schluessel();
    const QString routine = QStringLiteral("T_dataPreise._Wert_Uebertragen()");
    // The value is taken before the call because the reload afterwards reopens the dataset and f
    // may then no longer hold it.
    const QVariant wert = f->value();
    const TErgebnis<> r = _Mit_Rueckfrage(
        [&](bool ja) { return _dataPreise->_Wert_Uebertragen(folgende, Spalte, wert, ja); }, routine);
    if (_Ergebnis_Zeigen(r, routine)) {
        melden();
        Aktualisieren();
        grd_Liste->Locate(QStringLiteral("NUMMER"), vorher);
    }
}

// --- print and pickers -----------------------------------------------------------------------------

void TFPreiseVerkauf::Liste_Drucken()
{
    // The mode is tested here as well as in bedienungDesModus(), so the method also holds back
    // when it is called without the action.
    if (!Recht_Pruefen(Action_Drucken) || Modus() != TPreismodus::Artikelpreise)
        return;
    fensterbau::speichern(qry_Liste);
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList schluessel;
    for (int n : Markierte_Nummern())
        schluessel << QString::number(n);
    // With nothing marked the whole list is printed in display order; otherwise only the marked
    // rows are passed on, in the order of marking. An empty list ends without starting a report.
    if (schluessel.isEmpty())
        for (int i = 0; i < grd_Liste->Count(); ++i)
            schluessel << grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).trimmed();
    if (schluessel.isEmpty())
        return;
    Listendienste().Drucken(this, {QStringLiteral("PreiseVerkauf;1")}, schluessel);
}

void TFPreiseVerkauf::Artikel_Auswaehlen()
{
    if (!m_artikelliste.isEmpty())
        return;
    QString nr;
    // Cancelling or an empty choice leaves the field as it was. Setting the text does not trigger
    // returnPressed, so the list is not reloaded until the user asks for it.
    if (_Artikelliste_Auswahl(nr) && !nr.trimmed().isEmpty())
        edt_ArtikelNr->setText(nr.trimmed());
}
