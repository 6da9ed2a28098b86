/*
 * Builds and runs the window for one MATSTAMM record, with a head of commands, a scrolling field
 * area and detail pages. The constructor creates the queries and controls; FormCreate then binds
 * the queries and loads the number handed over. After a load nachDemLaden brings caption, buttons,
 * computed labels and pages in line with the record. An edit travels from the field's onChange
 * handler to T_dataMatstamm::_Feld_Geaendert and back into the labels through anzeigen. Before
 * another material is loaded, pending changes are saved, and a failed save keeps the current
 * record.
 */
#include "articles/material/fmatstamm.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>

#include "articles/daten/datamaterial.h"
#include "articles/einkauf/fpreiseeinkauf.h"
#include "articles/material/datamatstamm.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/listendienste.h"
#include "core/forms/rollflaeche.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/util/runden.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kTitel = QStringLiteral("Material");
const QString kText = QStringLiteral("Erfassen und bearbeiten Sie hier für den Produktionsprozess notwendige "
                                     "Materialien.");

// the bound fields of the record, in the order of the field area
const QPair<const char*, const char*> kFelder[] = {
    {"MATBEZEICH", "Bezeichnung"},
    {"MATWERKST", "Werkstoff"},
    {"MSTFORMAT", "Formatbezeichnung"},
    {"FORMATX", "Format X (mm)"},
    {"FORMATY", "Format Y (mm)"},
    {"FORMATZ", "Format Z (mm)"},
    {"MEHNR", "Mengeneinheit (Nr.)"},
    {"SPEZIFISCHES_GEWICHT", "Gewichtsfaktor"},
    {"GEWICHT", "Gewicht des Formats"},
    {"FORMATPREIS", "Wert des Formats"},
    {"MATGEM", "MGK %"},
    {"PREISMENGENEINHEIT", "Preis-ME (Nr.)"},
    {"PREISEINH", "Preismenge"},
    {"GRUNDPREIS", "Grundpreis"},
    {"LEGIERUNGSZUSCHLAG", "Legierungszuschlag"},
    {"SCHROTTZUSCHLAG", "Schrottzuschlag"},
    {"FOLIERZUSCHLAG", "Folierzuschlag"},
    {"BUERSTENZUSCHLAG", "Bürstenzuschlag"},
    {"PREIS", "Aktueller Ek-Preis"},
    {"FAKTOR", "Faktor"},
    {"PREISDATUM", "Preisdatum"},
    {"KALKEKPREIS", "Kalk.Ek-Preis"},
    {"LIEFERANT", "Hauptlieferant"},
    {"LIEFERZEIT", "Lieferzeit (Tage)"},
    {"BESTELL_ME", "Bestell-ME (Nr.)"},
    {"FAKTOR_BESTME", "Faktor Bestell-ME"},
    {"MINDESTBESTELLMENGE", "Mindestbestellmenge"},
    {"LAGERORTNR", "Stammlagerort (Nr.)"},
    {"MINBESTAND", "Mindestbestand"},
    {"MAXBESTAND", "Maximalbestand"},
    {"MELDEBESTAND", "Meldebestand"},
    {"TRUMPF_MATERIALIDENTNR", "TRUMPF Ident-Nr."},
};

} // namespace

TFMatstamm::TFMatstamm(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Einrichten(QStringLiteral("TFMatstamm"), kTitel, QStringLiteral("MATSTAMM"), QStringLiteral("MATERIALNR"));
    ip_Kopf->SetCaption(kText);
    resize(1150, 760);
    dataMatstamm = new T_dataMatstamm(this);
    // The queries for display share this transaction; the record itself is handled under ta_Satz.
    ta_View = fensterbau::transaktion(this, "ta_View");
    qryPreise = benannt(new mv::db::Query(this), "qryPreise");
    qryPreise->setTransaction(ta_View);
    // The prices hold the material number as text in ARTIKELNR, so the join to MATSTAMM goes
    // through MATERIALNR_STR. The outer joins keep a price in the list when its supplier or unit
    // is not found.
    qryPreise->setSql(QStringLiteral(
        "Select P.NUMMER, P.ARTIKELNR, P.LIEFERANTENNR, P.GUELTIGVON, P.GUELTIGBIS, P.TYP, P.ABMENGE, P.WERT, "
        "P.PROZENT, P.INFOTEXT, P.KZ, P.PREISMENGE, P.BESTELLTEXT, L.LIEFNR, L.SUCHNAME, ME.MENG_EINH From PREISE_EK P "
        "Left Outer Join LIEFERST L On (L.LIEFNR = P.LIEFERANTENNR) Left Outer Join MATSTAMM MS On "
        "(MS.MATERIALNR_STR = P.ARTIKELNR) Left Outer Join MENGEINH ME On (ME.NUMMER = MS.PREISMENGENEINHEIT) Where "
        "P.ARTIKELNR = :IMATERIALNR And P.TYP = 'P' Order By P.NUMMER"));
    qryVerwendung = benannt(new mv::db::Query(this), "qryVerwendung");
    qryVerwendung->setTransaction(ta_View);
    qryVerwendung->setSql(QStringLiteral("select a.ARTIKELNR, a.ARTIKELBEZ from Artikel a where a.MATERIALNR=:iMatNr "
                                         "order by a.ARTIKELNR"));
    qryReste = benannt(new mv::db::Query(this), "qryReste");
    qryReste->setTransaction(ta_View);
    // LAG_LAGERB takes the material number as an argument, so the row is already tied to its
    // material and the join condition can be always true. The outer join keeps remnants for which
    // it returns no row. The highest number comes first.
    qryReste->setSql(QStringLiteral(
        "select m.MATERIALNR, m.MATBEZEICH, m.REST_VON_MATERIALNR, m.MSTFORMAT, m.FORMATX, m.FORMATY, m.FORMATZ, "
        "B.ANZAHL as BESTAND from MATSTAMM m left outer join LAG_LAGERB('M', M.MATERIALNR) B on (1 = 1) where "
        "(m.REST_VON_MATERIALNR = :iMaterialNr) order by M.MATERIALNR desc"));
    for (const auto& f : kFelder)
        Feld(QLatin1String(f.first), QString::fromUtf8(f.second));
    // These two columns have no entry in kFelder: AKTIV is shown by the check box made in
    // aufbauen, and BENUTZER is filled in beforePost.
    Spalte_Schreiben(QStringLiteral("AKTIV"));
    Spalte_Schreiben(QStringLiteral("BENUTZER"));
    // Must run before pnl_Felder is wrapped for scrolling below. aufbauen places the command line
    // by looking up pnl_Felder in the main layout, where it is no longer found directly once it is
    // wrapped.
    aufbauen();
    // the many fields scroll, so that the pages keep their room; fields and
    // pages share what is left
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()); haupt && haupt->indexOf(pnl_Felder) >= 0) {
        // The index is read before the panel is taken out, so that the scrolling cover gets
        // exactly its old place.
        const int platz = haupt->indexOf(pnl_Felder);
        haupt->removeWidget(pnl_Felder);
        haupt->insertWidget(platz, rollhuelle(pnl_Felder, QStringLiteral("sb_Felder"), this), 1);
        haupt->setStretchFactor(pc_Details, 1);
    }

    kopfErgaenzen();
    zusatzAufbauen();
    // Comes last because it takes every row out of the form layout and deals it into two columns;
    // a row added later would end up below both of them.
    felderInSpalten();
    // The login name, cut to 40 characters, is put into the record just before it is posted, so it
    // goes out with the same save.
    qry_Kopf->beforePost = [](mv::db::DataSet& ds) {
        if (mv::db::Field* b = ds.findField(QStringLiteral("BENUTZER")))
            b->setAsString(Anmeldename.left(40));
    };
    // The handlers are set at each opening, when the fields are there to be walked through. They
    // refer to the dataset by reference, which holds because the fields belong to that same
    // dataset.
    qry_Kopf->afterOpen = [this](mv::db::DataSet& ds) {
        for (mv::db::Field* f : ds.fields())
            f->onChange = [&ds, this](mv::db::Field& g) {
                // A write inside the step can bring the handler in again. A new GRUNDPREIS, for
                // example, sets PREIS, whose own pass sets PREISDATUM and recomputes FORMATPREIS.
                // A Fehler is shown in the pass in which it arises.
                _Ergebnis_Zeigen(T_dataMatstamm::_Feld_Geaendert(ds, g.fieldName()), QStringLiteral("_Mat_rechne_Wert"));
                // Needed for fields without a recalculation too: MATGEM changes no stored value,
                // but it does change the label with overhead.
                anzeigen();
            };
    };
}

TFMatstamm::~TFMatstamm() = default;

void TFMatstamm::felderInSpalten()
{
    // the fields in two columns side by side: twice as many in view of
    // what rolls on a notebook's screen
    auto* form = qobject_cast<QFormLayout*>(pnl_Felder->layout());
    // With another kind of layout, or fewer than two rows, there is nothing to split.
    if (!form || form->rowCount() < 2)
        return;
    QList<QFormLayout::TakeRowResult> zeilen;
    // takeRow removes a row without deleting its widgets and hands the layout items to the caller,
    // which is why they are deleted further down.
    while (form->rowCount() > 0)
        zeilen << form->takeRow(0);
    QFormLayout* spalte[2] = {new QFormLayout, new QFormLayout};
    // An odd row goes to the left: 33 rows give 17 on the left and 16 on the right.
    const qsizetype haelfte = (zeilen.size() + 1) / 2;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QFormLayout* f = spalte[i < haelfte ? 0 : 1];
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        const QFormLayout::TakeRowResult& z = zeilen[i];
        QWidget* titel = z.labelItem ? z.labelItem->widget() : nullptr;
        QWidget* feld = z.fieldItem ? z.fieldItem->widget() : nullptr;
        QLayout* teil = z.fieldItem ? z.fieldItem->layout() : nullptr;
        // Qt refuses to add a layout that still has a parent, so it is detached before it joins
        // its new column.
        if (teil)
            teil->setParent(nullptr);
        if (titel && feld)
            f->addRow(titel, feld);
        else if (titel && teil)
            f->addRow(titel, teil);
        else if (feld)
            f->addRow(feld);
        else if (teil)
            f->addRow(teil);
        // The item only wraps the label; deleting it leaves the label widget alive in its new row.
        if (z.labelItem)
            delete z.labelItem;
        // For a nested layout the item and the layout are one and the same object, now owned by
        // the new column. Deleting it here would destroy the row just added.
        if (z.fieldItem && !teil)
            delete z.fieldItem;
    }
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(spalte[0], 1);
    spalten->addSpacing(12);
    spalten->addLayout(spalte[1], 1);
    // The emptied form layout stays on the panel, since a widget can have only one layout, and
    // carries both columns as a single row.
    form->addRow(spalten);
}

// Creates the controls of this window and connects them. It runs once, from the constructor, when
// no record is loaded yet, so nothing here may read field values.
void TFMatstamm::aufbauen()
{
    // the number field and the commands of the head
    auto* kopf = benannt(new QWidget(this), "pnl_Nummer");
    // wraps into a second row where the window is narrower
    auto* k = new TFliesszeile(kopf);
    k->setContentsMargins(0, 0, 0, 0);
    edMaterialNr = benannt(new QLineEdit(kopf), "edMaterialNr");
    edMaterialNr->setMaximumWidth(120);
    // only digits can be typed
    edMaterialNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edMaterialNr));
    btnAktualisieren = mv::vcl::button(kopf, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"));
    btnNeu = mv::vcl::button(kopf, QStringLiteral("btnNeu"), QStringLiteral("Neu"));
    btnDelete = mv::vcl::button(kopf, QStringLiteral("btnDelete"), QStringLiteral("Löschen"));
    btnDrucken = mv::vcl::button(kopf, QStringLiteral("btnDrucken"), QStringLiteral("Drucken"));
    btnListeF8 = mv::vcl::button(kopf, QStringLiteral("btnListeF8"), QStringLiteral("Liste F8"));
    btnKopieren = mv::vcl::button(kopf, QStringLiteral("btnKopieren"), QStringLiteral("Kopieren"));
    btnErster = mv::vcl::button(kopf, QStringLiteral("btnErster"), QStringLiteral("|<"), QStringLiteral("Erster Datensatz"));
    btnVoriger = mv::vcl::button(kopf, QStringLiteral("btnVoriger"), QStringLiteral("<"),
                                 QStringLiteral("Voriger Datensatz (Alt+Links)"));
    btnNaechster = mv::vcl::button(kopf, QStringLiteral("btnNaechster"), QStringLiteral(">"),
                                   QStringLiteral("Nächster Datensatz (Alt+Rechts)"));
    btnLetzter = mv::vcl::button(kopf, QStringLiteral("btnLetzter"), QStringLiteral(">|"), QStringLiteral("Letzter Datensatz"));
    btnBewertungen = mv::vcl::button(kopf, QStringLiteral("btnBewertungen"), QStringLiteral("Lieferantenbewertungen"));
    btnRestErzeugen = mv::vcl::button(kopf, QStringLiteral("btnRestErzeugen"), QStringLiteral("Materialrest erzeugen"));
    k->addWidget(new QLabel(QStringLiteral("Material-Nr."), kopf));
    k->addWidget(edMaterialNr);
    for (QPushButton* b : {btnAktualisieren, btnListeF8, btnNeu, btnKopieren, btnDelete, btnDrucken, btnErster, btnVoriger,
                           btnNaechster, btnLetzter, btnBewertungen, btnRestErzeugen})
        k->addWidget(b);
    k->addStretch(1);
    // These buttons show only one or two characters, so their width follows the text plus 20
    // pixels.
    for (QPushButton* b : {btnErster, btnVoriger, btnNaechster, btnLetzter})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()))
        haupt->insertWidget(1, kopf);

    // the computing commands beside the fields
    auto* aktiv = fensterbau::haken(pnl_Felder, "cbAktiv", QStringLiteral("Aktiv"), ds_Kopf, "AKTIV");
    lblFormatpreisMGK = benannt(new QLabel(pnl_Felder), "lblFormatpreisMGK");
    lblFaktorEinheit = benannt(new QLabel(pnl_Felder), "lblFaktorEinheit");
    btnGewicht = mv::vcl::button(pnl_Felder, QStringLiteral("btnGewicht"), QStringLiteral("Gewicht errechnen"),
                                 QStringLiteral("Gewicht errechnen:\r\nAbmessungen * Gewichtsfaktor"));
    btnFormatwert = mv::vcl::button(pnl_Felder, QStringLiteral("btnFormatwert"), QStringLiteral("Wert des Formats rechnen"),
                                    QStringLiteral("Wert des Formats rechnen, aufgrund des aktuellen Preises."));
    btnFaktor = mv::vcl::button(pnl_Felder, QStringLiteral("btnFaktor"), QStringLiteral("Faktor errechnen"));
    // below the fields, outside what rolls with them: the commands stay in view
    m_befehlszeile = new TFliesszeile;
    for (QWidget* w : std::initializer_list<QWidget*>{aktiv, btnGewicht, btnFormatwert, btnFaktor,
                                                      new QLabel(QStringLiteral("Wert des Formats (mit MGK):"), this),
                                                      lblFormatpreisMGK, lblFaktorEinheit})
        m_befehlszeile->addWidget(w);
    m_befehlszeile->addStretch(1);
    // The command line goes directly below the fields: with pnl_Felder at index 2 it gets index 3,
    // and the scrolling cover later takes over index 2 without moving it.
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()); haupt && haupt->indexOf(pnl_Felder) >= 0)
        haupt->insertLayout(haupt->indexOf(pnl_Felder) + 1, m_befehlszeile);

    // pages
    auto* einkauf = benannt(new QWidget(pc_Details), "tsEinkauf");
    einkaufAufbauen(einkauf);
    pc_Details->addTab(einkauf, QStringLiteral("Einkauf"));
    auto* lager = benannt(new QWidget(pc_Details), "tsLager");
    lagerAufbauen(lager);
    pc_Details->addTab(lager, QStringLiteral("Lager"));
    auto* verwendung = benannt(new QWidget(pc_Details), "tsVerwendung");
    auto* v = new QVBoxLayout(verwendung);
    auto* dsVerwendung = new mv::db::DataSource(this);
    dsVerwendung->setDataSet(qryVerwendung);
    v->addWidget(new QLabel(QStringLiteral("Das Material kommt in folgenden Artikeln vor:"), verwendung));
    // The star in a title marks the column whose title can be clicked; the OnTitleClick handler
    // below acts on that column only.
    grdVerwendung = fensterbau::gitter(verwendung, "grdVerwendung", dsVerwendung,
                                       {{"ARTIKELNR", QStringLiteral("Artikel-Nr. *")},
                                        {"ARTIKELBEZ", QStringLiteral("Bezeichnung")}});
    v->addWidget(grdVerwendung);
    pc_Details->addTab(verwendung, QStringLiteral("Materialverwendung"));
    auto* reste = benannt(new QWidget(pc_Details), "tsMaterialreste");
    auto* r = new QVBoxLayout(reste);
    auto* dsReste = new mv::db::DataSource(this);
    dsReste->setDataSet(qryReste);
    r->addWidget(new QLabel(QStringLiteral("Von diesem Material existieren folgende Reste:"), reste));
    grdReste = fensterbau::gitter(reste, "grdReste", dsReste,
                                  {{"MATERIALNR", QStringLiteral("Material-Nr. *")},
                                   {"MATBEZEICH", QStringLiteral("Bezeichnung")},
                                   {"MSTFORMAT", QStringLiteral("Format")},
                                   {"FORMATX", QStringLiteral("X")},
                                   {"FORMATY", QStringLiteral("Y")},
                                   {"FORMATZ", QStringLiteral("Z")},
                                   {"BESTAND", QStringLiteral("Bestand")}});
    r->addWidget(grdReste);
    btnRestLager = mv::vcl::button(reste, QStringLiteral("btnRestLager"), QStringLiteral("Lager"));
    r->addWidget(btnRestLager, 0, Qt::AlignLeft);
    pc_Details->addTab(reste, QStringLiteral("Materialreste"));
    pc_Details->addTab(informationenAufbauen(), QStringLiteral("Informationen"));
    pc_Details->show();

    // a remnant's number opens a material form of its own, "Lager" its stock
    grdReste->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        // The number is read whichever title was clicked; the test below then lets only MATERIALNR
        // open a window, and an empty number opens nothing.
        const QString nr = g.GetAsString(QStringLiteral("MATERIALNR")).trimmed();
        if (spalte == QLatin1String("MATERIALNR") && !nr.isEmpty())
            mv::vcl::guarded([&] { _Material_Oeffnen_Text(nr); });
    };
    connect(btnRestLager, &QPushButton::clicked, this, [this] {
        // The query is closed while no material is loaded, and stays closed if opening it failed
        // in seitenLaden. The number is then empty and the click has no effect.
        const QString nr = qryReste->active() && !qryReste->isEmpty()
                               ? qryReste->fieldByName(QStringLiteral("MATERIALNR")).asString().trimmed()
                               : QString();
        if (!nr.isEmpty())
            mv::vcl::guarded([&] { _Lager_Oeffnen(nr, QStringLiteral("M")); });
    });

    grdVerwendung->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        const QString nr = g.GetAsString(spalte).trimmed();
        if (spalte == QLatin1String("ARTIKELNR") && !nr.isEmpty())
            mv::vcl::guarded([&] { _Artikel_Oeffnen(nr, -1, -1); });
    };
    connect(edMaterialNr, &QLineEdit::returnPressed, this,
            [this] { mv::vcl::guarded([this] { Material_Laden(edMaterialNr->text()); }); });
    connect(edMaterialNr, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnAktualisieren->setEnabled(!t.trimmed().isEmpty()); });
    connect(btnAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Material_Laden(edMaterialNr->text()); }); });
    connect(btnNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu_Anlegen(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Material_Loeschen(); }); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Material_Drucken(); }); });
    connect(btnGewicht, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Gewicht_Errechnen(); }); });
    connect(btnFormatwert, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Formatwert_Rechnen(); }); });
    connect(btnFaktor, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Faktor_Errechnen(); }); });
    connect(btnPreiseDefinitionen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Preise_Definitionen(); }); });
    connect(btnListeF8, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Liste_F8(); }); });
    connect(btnKopieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Kopieren(); }); });
    connect(btnBewertungen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bewertungen_Oeffnen(); }); });
    connect(btnRestErzeugen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Rest_Erzeugen(); }); });
    // The codes for Blaettern are 0 first, 1 last, 2 previous and 3 next; the Alt shortcuts below
    // use the same 2 and 3.
    const std::pair<QPushButton*, int> blaettern[] = {{btnErster, 0}, {btnLetzter, 1}, {btnVoriger, 2}, {btnNaechster, 3}};
    // The direction is copied into the lambda as r. The array is local to this method, so a
    // reference to it would be dead by the time a button is clicked.
    for (const auto& [knopf, richtung] : blaettern)
        connect(knopf, &QPushButton::clicked, this, [this, r = richtung] { mv::vcl::guarded([this, r] { Blaettern(r); }); });
    auto kurz = [this](const QKeySequence& taste, std::function<void()> tun) {
        auto* s = new QShortcut(taste, this);
        // The shortcut works only while the focus is within this window, so with several material
        // windows open a key acts on the one in use.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [tun] { mv::vcl::guarded(tun); });
    };
    kurz(QKeySequence(Qt::Key_F8), [this] { Liste_F8(); });
    kurz(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { Blaettern(2); });
    kurz(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { Blaettern(3); });
    // The empty field has sent no textChanged yet, so the starting state is set by hand.
    btnAktualisieren->setEnabled(false);
}

void TFMatstamm::FormCreate()
{
    // the base loads the number handed, without the blanks of a text field
    TFormularSchluessel s = _Formularschluessel(this);
    const QString schluessel = s.Schluessel.trimmed();
    s.Schluessel = schluessel;
    // s is a local copy. The trimmed key reaches the base only if it is bound again before
    // TFSatzfenster::FormCreate is called.
    _Formularschluessel_Binden(this, s);
    // The queries are bound before the steps below that open queries.
    fensterbau::anbinden({ta_View}, {qryMengEinh, qryLagerorte, qryPreise, qryVerwendung, qryBestellungen, qryWareneingang, qryBestaende, qryBewegungen,
                                     qryInventur});
    lookupsOeffnen();
    TFSatzfenster::FormCreate();
    // opened without a number: no material is loaded
    if (schluessel.isEmpty() && qry_Kopf->isEditing())
        qry_Kopf->cancel();
    // Set only after the base has finished its own FormCreate. The call that follows also serves a
    // window opened without a number and leaves its fields and pages disabled.
    m_erzeugt = true;
    nachDemLaden();
}

void TFMatstamm::Satz_Geladen()
{
    // A load reported before FormCreate is through is passed over, because FormCreate calls
    // nachDemLaden itself at its end; without the flag the pages would be filled twice.
    if (m_erzeugt)
        nachDemLaden();
}

// Gives the number of the loaded record, or 0 when there is none; the commands test for that
// before they act. It is not read from edMaterialNr, where the user may already have typed another
// number.
int TFMatstamm::MaterialNr() const
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return 0;
    return qry_Kopf->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
}

void TFMatstamm::nachDemLaden()
{
    const int nr = MaterialNr();
    const bool da = nr > 0;
    pnl_Felder->setEnabled(da);
    pc_Details->setEnabled(da);
    // btnNeu and btnListeF8 are left out on purpose of this list's rule: they do not need a loaded
    // record and stay usable in an empty window.
    for (QPushButton* b : {btnDelete, btnDrucken, btnKopieren, btnErster, btnVoriger, btnNaechster, btnLetzter,
                           btnBewertungen, btnRestErzeugen})
        b->setEnabled(da);
    // Without a material no query is sent and a plain 0 takes the place of the count.
    const TErgebnis<int> anzahl = da ? dataMatstamm->_Bewertungen_Anzahl(nr) : TErgebnis<int>(0);
    // without the number the button just shows no count
    _Ergebnis_Zeigen(anzahl, QStringLiteral("T_dataLieferant._LIEFBEWERT_ANZAHL"));
    // A failed count also becomes 0. Three evaluations give "Lieferantenbewertungen (3)", none
    // gives the caption without brackets.
    const int bewertungen = anzahl.wertOder(0);
    btnBewertungen->setText(bewertungen > 0 ? QStringLiteral("Lieferantenbewertungen (%1)").arg(bewertungen)
                                            : QStringLiteral("Lieferantenbewertungen"));
    // Without a record the text is left as it is, so whoever wants the field empty has to clear
    // it, as Material_Loeschen does.
    if (da)
        edMaterialNr->setText(QString::number(nr));
    QString titel = kTitel;
    if (da) {
        titel += QStringLiteral(" Material: ") + QString::number(nr);
        const QString name = qry_Kopf->fieldByName(QStringLiteral("MATBEZEICH")).asString();
        if (!name.isEmpty())
            titel += QStringLiteral(" [") + name + QLatin1Char(']');
    }
    setCaption(titel);
    anzeigen();
    kopfAnzeigen();
    seitenLaden();
}

// The two labels are computed and not bound to a field, so this has to be called after a load and
// after a field change, or they would show old values.
void TFMatstamm::anzeigen()
{
    if (MaterialNr() <= 0) {
        lblFormatpreisMGK->clear();
        lblFaktorEinheit->clear();
        return;
    }
    const double mgk = T_dataMatstamm::_Formatpreis_Mit_MGK(
        qry_Kopf->fieldByName(QStringLiteral("FORMATPREIS")).asDouble(), qry_Kopf->fieldByName(QStringLiteral("MATGEM")).asDouble());
    lblFormatpreisMGK->setText(mv::text::formatFloat(QStringLiteral("#,##0.00"), mgk));
    // "kg pro Meter" for kg priced bars
    QString einheit;
    if (_dataGlobal) {
        // A unit name that cannot be read is reported and then counts as empty, which leaves the
        // unit label blank.
        const auto mehbez = [](int nr) {
            const TErgebnis<QString> r = _dataGlobal->_GLOB_GET_MEHBEZ(nr);
            _Ergebnis_Zeigen(r, QStringLiteral("_dataGlobal._GLOB_GET_MEHBEZ"));
            return r.wertOder(QString());
        };
        const QString preis = mehbez(qry_Kopf->fieldByName(QStringLiteral("PREISMENGENEINHEIT")).asInteger());
        const QString lager = mehbez(qry_Kopf->fieldByName(QStringLiteral("MEHNR")).asInteger());
        // The units are recognised by their exact names, including case. Price unit "kg" with
        // stock unit "Stange" gives "kg pro Meter"; "kg" with any name other than the two listed
        // gives no text.
        if (preis == QLatin1String("kg") && (lager == QLatin1String("Stange") || lager == QLatin1String("Meter")))
            einheit = QStringLiteral("kg pro Meter");
    }
    // Also set when empty, to remove the text of the material shown before.
    lblFaktorEinheit->setText(einheit);
}

void TFMatstamm::seitenLaden()
{
    const int nr = MaterialNr();
    einkaufLaden();
    lagerLaden();
    for (mv::db::Query* q : {qryVerwendung, qryReste}) {
        // Each query has its own try block, so an error on one page does not keep the other from
        // loading.
        try {
            // Closed before the number is tested: without a material the pages are emptied and do
            // not keep the rows of the previous one.
            q->close();
            if (nr <= 0)
                continue;
            // Both queries run in ta_View, which is started only if it is not already running.
            if (!ta_View->active())
                ta_View->start();
            // The two statements name their parameter differently, so the name depends on the
            // query.
            q->paramByName(q == qryReste ? QStringLiteral("iMaterialNr") : QStringLiteral("iMatNr")).setAsInteger(nr);
            q->open();
        } catch (const std::exception& ex) {
            if (_dataGlobal)
                _Fehlermeldung_Query(q, QStringLiteral("TFMatstamm._Seiten_Laden()"),
                                                  QStringLiteral("Fehler beim Ausführen der Abfrage (Material)."), &ex);
        }
    }
}

void TFMatstamm::Material_Laden(const QString& Nummer)
{
    bool ok = false;
    // Text that is no number, and numbers of 0 or less, are ignored without a message. The entry
    // field takes at most nine digits, and 999999999 still fits an int.
    const int nr = Nummer.trimmed().toInt(&ok);
    if (!ok || nr <= 0)
        return;
    // The record is saved before the purchase prices. preiseSpeichern is called even when the
    // record itself is unchanged; if either save fails, the current material stays loaded.
    if ((Geaendert() && !Speichern()) || !preiseSpeichern())
        return;
    if (!_dataMaterial)
        return;
    bool vorhanden = false;
    try {
        // A check that throws is reported and ends the method, so a database error is not mistaken
        // for a missing number and no new material is offered.
        vorhanden = _dataMaterial->_Material_Vorhanden(nr);
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFMatstamm._Material_Laden()"),
                                        QStringLiteral("Problem beim Prüfen der Materialnummer."), QString(), &ex);
        return;
    }
    if (!vorhanden) {
        if (messageDlg(QStringLiteral("Die Materialnummer ist nicht vorhanden.\r\n\r\nMöchten Sie ein neues Material "
                                      "mit\r\ndieser Materialnummer anlegen?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        if (!_dataMaterial
            || !_Ergebnis_Zeigen(_dataMaterial->_Material_Anlegen(nr), QStringLiteral("TFMatstamm._Material_Anlegen()")))
            return;
        m_gruppePruefen = true;
    }
    // By now the row exists, found or just created. Passing the parsed number drops leading zeros:
    // "007" loads material 7.
    Laden(QString::number(nr));
    // For a new material the cursor goes to the name. The field is looked up by its object name,
    // and if there is no such widget the focus simply stays where it is.
    if (!vorhanden)
        if (auto* name = findChild<QWidget*>(QStringLiteral("ed_MATBEZEICH")))
            name->setFocus();
}

void TFMatstamm::Neu_Anlegen()
{
    // Saving comes before the number is drawn, so a failed save does not touch the generator.
    if (Geaendert() && !Speichern())
        return;
    const TErgebnis<int> nr = dataMatstamm->_Neue_Materialnummer();
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFMatstamm.bt1Click")) || *nr <= 0)
        return;
    // The number is free, so Material_Laden finds no record and asks whether to create one, just
    // as for a typed number. If the user declines, no record is made.
    Material_Laden(QString::number(*nr));
}

void TFMatstamm::Material_Loeschen()
{
    const int nr = MaterialNr();
    // The usage check comes first, so a material that articles use is refused before anything is
    // saved or asked.
    if (nr <= 0 || !_Hinweis_Zeigen(dataMatstamm->_Loeschen_Erlaubt(nr), QStringLiteral("TFMatstamm.btnDeleteClick")))
        return;
    // Changes are stored now because the record is closed below; if the deletion then fails, it is
    // read again from the database and would otherwise come back without them.
    if (Geaendert() && !Speichern())
        return;
    if (messageDlg(QStringLiteral("Soll Material-Nr. gelöscht werden?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The record is closed and its transaction committed before the service deletes the row, so
    // that this window holds nothing open on it.
    qry_Kopf->close();
    transaktionFestschreiben(ta_Satz);
    if (!_dataMaterial
        || !_Ergebnis_Zeigen(_dataMaterial->_Material_Loeschen(nr), QStringLiteral("TFMatstamm.btnDeleteClick"))) {
        // The material still exists, so it is loaded again and the window does not stay behind
        // with a closed record.
        Laden(QString::number(nr));
        return;
    }
    edMaterialNr->clear();
    // With the record closed MaterialNr() is 0, so this call disables the fields and empties the
    // pages.
    nachDemLaden();
}

void TFMatstamm::Material_Drucken()
{
    const int nr = MaterialNr();
    if (nr <= 0)
        return;
    // The print service is given only the number and not the values on screen, so pending changes
    // are stored beforehand.
    if (Geaendert() && !Speichern())
        return;
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    Listendienste().Drucken(this, {QStringLiteral("Materialstamm_Etikett;1")}, {QString::number(nr)});
}

void TFMatstamm::Gewicht_Errechnen()
{
    if (MaterialNr() <= 0)
        return;
    const double gewicht = T_dataMatstamm::_Gewicht(*qry_Kopf);
    // The stored weight is rounded to the same three decimals as the computed one. A stored
    // 15.7004 equals a computed 15.7, and the method ends without a question.
    if (gewicht == _Runden(3, qry_Kopf->fieldByName(QStringLiteral("GEWICHT")).asDouble()))
        return;
    if (messageDlg(QStringLiteral("Das Gewicht wurde aufgrund des spezifischen Gewichts und der Maße errechnet und "
                                  "beträgt ")
                       + mv::text::formatFloat(QStringLiteral("0.000"), gewicht)
                       + QStringLiteral("\r\nSoll das neu errechnete Gewicht gespeichert werden ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!qry_Kopf->isEditing())
        qry_Kopf->edit();
    // The value only enters the record being edited; this method does not save. Its change handler
    // recomputes nothing for GEWICHT.
    qry_Kopf->fieldByName(QStringLiteral("GEWICHT")).setAsDouble(gewicht);
}

void TFMatstamm::Formatwert_Rechnen()
{
    if (MaterialNr() <= 0)
        return;
    const TErgebnis<double> formatwert = T_dataMatstamm::_Formatwert(*qry_Kopf);
    // A value that could not be computed is reported, and the stored one is neither compared nor
    // replaced.
    if (!_Ergebnis_Zeigen(formatwert, QStringLiteral("_Mat_rechne_Wert")))
        return;
    const double wert = *formatwert;
    if (wert == _Runden(2, qry_Kopf->fieldByName(QStringLiteral("FORMATPREIS")).asDouble()))
        return;
    if (messageDlg(QStringLiteral("Der Formatwert beträgt ") + mv::text::formatFloat(QStringLiteral("0.00"), wert)
                       + QStringLiteral("\r\nEr wurde errechnet aus  Maße x Preis x Faktor \r\nSoll der Formatwert "
                                        "gespeichert werden ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!qry_Kopf->isEditing())
        qry_Kopf->edit();
    // FORMATPREIS triggers no recalculation of its own, but its handler refreshes the label with
    // overhead.
    qry_Kopf->fieldByName(QStringLiteral("FORMATPREIS")).setAsDouble(wert);
}

void TFMatstamm::Faktor_Errechnen()
{
    if (MaterialNr() <= 0)
        return;
    auto wert = [this](const char* f) { return qry_Kopf->fieldByName(QLatin1String(f)).asDouble(); };
    auto setzen = [this](double faktor) {
        if (!qry_Kopf->isEditing())
            qry_Kopf->edit();
        // The change handler of FAKTOR would recompute FORMATPREIS, the very value this factor was
        // derived from. It is therefore taken off for the assignment and put back afterwards.
        mv::db::Field& f = qry_Kopf->fieldByName(QStringLiteral("FAKTOR"));
        // the factor computed from the format value keeps that value as it is
        auto folge = std::move(f.onChange);
        f.setAsDouble(faktor);
        f.onChange = std::move(folge);
    };
    // Equal units mean a factor of 1 whatever the prices are, so this comes before the price
    // checks. The method ends here even when the user declines.
    if (qry_Kopf->fieldByName(QStringLiteral("PREISMENGENEINHEIT")).asInteger()
        == qry_Kopf->fieldByName(QStringLiteral("MEHNR")).asInteger()) {
        if (messageDlg(QStringLiteral("Die Lagereinheit und die Preiseinheit sind gleich.\r\nDer Faktor ist deshalb "
                                      "1.\r\nSoll der Faktor auf 1 gesetzt werden ?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            == mv::vcl::mrYes)
            setzen(1);
        return;
    }
    // _Faktor_Berechnen would answer 0 for a missing price; checking here tells the user which
    // value to enter and keeps that 0 from being offered as a factor.
    if (wert("FORMATPREIS") == 0) {
        messageDlg(QStringLiteral("Bitte zuerst Formatpreis eingeben!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (wert("PREIS") == 0) {
        messageDlg(QStringLiteral("Bitte einen Grundpreis eingeben!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Example for a bar: 45 / 3 = 15, price quantity 1, X 3000 makes it 5, and Y and Z of 0 leave
    // it at 5.
    const double faktor = T_dataMatstamm::_Faktor_Berechnen(wert("FORMATPREIS"), wert("PREIS"), wert("PREISEINH"),
                                                            wert("FORMATX"), wert("FORMATY"), wert("FORMATZ"));
    // Compared at the six decimals to which the new factor is rounded; an equal factor needs no
    // question.
    if (faktor == _Runden(6, wert("FAKTOR")))
        return;
    if (messageDlg(QStringLiteral("Der Faktor wurde aufgrund des Wertes des Formats (ohne MGK) errechnet und beträgt ")
                       + mv::text::formatFloat(QStringLiteral("0.000000"), faktor)
                       + QStringLiteral("\r\nSoll der Faktor gespeichert werden ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        setzen(faktor);
}

void TFMatstamm::Preise_Definitionen()
{
    const int nr = MaterialNr();
    if (nr <= 0)
        return;
    // opened by name: the purchase price window sets itself to materials
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFPreiseEinkauf"), nullptr);
    // The window is created through the register by its name, so it may not be available; the user
    // is then told.
    if (!f) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFPreiseEinkauf"));
        return;
    }
    // The material is preset before the window is shown. If the name yields a window of another
    // class, it opens without the preset.
    if (auto* preise = qobject_cast<TFPreiseEinkauf*>(f))
        preise->Material_Voreinstellen(QString::number(nr));
    f->show();
}

QWidget* TFMatstamm::informationenAufbauen()
{
    // the price definitions explained, fixed texts
    static const std::pair<const char*, const char*> kErklaerungen[] = {
        {"Aktueller Ek-Preis:", "Derzeitiger Preis, nur zur Information."},
        {"Kalk.Ek-Preis:", "Mit diesem Preis wird das Material im Artikel bewertet.\r\nGleichzeitig wird dieser Preis für die "
                           "Vorkalkulation u. Nachkalkulation herangezogen."},
        {"Einkauf/Preise:", "Diese Preise beziehen sich auf die im Materialstamm definierten \r\nMengen (Preismenge) und "
                            "Preismengeneinheiten (Preis-ME)."},
        {"Mengeneinheit:", "* Format-Einheit, in der das Material gelagert wird.\r\n* Maßgebend für den Materialbedarf "
                           "eines Einzelteils\r\n   (wieviele Einzelteile können daraus gefertigt werden).\r\n* Einheit "
                           "des Lagerbestands."},
        {"Umrechnungsfaktoren:",
         "* Faktor:                   Multiplikator zur Umrechnung von Formatmengeneinheit auf \r\n                          "
         "      Preismengeneinheit unter Berücksichtigung der Formatmaße.\r\n                                Faktor = Wert "
         "des Formats / Aktueller Ek-Preis / Maß1*1000 / Maß2*1000 / Maß3\r\n* Faktor Bestell-ME: Zahl zum Umrechnen der "
         "Formatmengeneinheit in die Bestellmengeneinheit."},
        {"Gewicht des Formats", "Gewicht = Abmessungen x Gewichtsfaktor"},
        {"Wert des Formats", "Wert = Abmessungen x Aktueller Ek-Preis x Faktor\r\nÄndern sich die Abmessungen, der Faktor "
                             "oder der Aktuelle Ek-Preis, wird der Formatwert automatisch\r\nneu berechnet. Der Formatwert "
                             "ohne MGK ist überschreibbar, wobei sich hier der Formatwert mit MGK\r\nebenfalls "
                             "automatisch anpasst."},
    };
    // fixed texts: they roll on a short screen
    auto* seite = benannt(new QWidget(pc_Details), "tsInformationen");
    // The layout has to go on the inner widget that rollseite returns; the page itself only
    // carries the scrolling area.
    QWidget* inhalt = rollseite(seite, QStringLiteral("sb_Informationen"));
    auto* form = new QFormLayout(inhalt);
    auto* ueberschrift = new QLabel(QStringLiteral("Preisdefinitionen:"), inhalt);
    QFont fett = ueberschrift->font();
    fett.setBold(true);
    ueberschrift->setFont(fett);
    form->addRow(ueberschrift);
    for (const auto& [titel, text] : kErklaerungen) {
        // The texts are UTF-8 literals with umlauts, hence fromUtf8, and their line ends are
        // reduced to a plain newline for the label.
        auto* l = new QLabel(QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), inhalt);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(titel), l);
    }
    return seite;
}
