/*
 * Lists the article positions of customer enquiries in a grid with a filter box beside it, and
 * lets the user open, print and filter them. The constructor builds the box, fills it with
 * starting values and loads the saved filters; FormCreate then releases the query, which
 * Abfrage_Bilden forms from what the controls hold at that moment. Kriterien and Kriterien_Setzen
 * translate between controls and criteria, and saving, loading and clearing a filter go through
 * them. m_filter runs parallel to the entries of cb_Filter, so one index serves both. Loading a
 * filter only fills the controls; the list follows on the next refresh.
 */
#include "quotations/uebersicht/fkundenanfrposueber.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/auswertung.h"
#include "core/diagnostics/inspector.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/lists/filtereigenschaften.h"
#include "output/lists/framesort.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
namespace af = anfrageposfilter;

namespace {

const QString kAnfUebTitel = QStringLiteral("Übersicht über Artikelpositionen aus Kundenanfragen");
const QString kAnfUebHilfe = QStringLiteral(
    "Hier erhalten Sie eine Übersicht über alle Positionen der Kundenanfragen nach Angabe und Auswahl von "
    "Filterkriterien. Wählen Sie für die Eingrenzung der Ansicht die gewünschten Filterkriterien. Optional können "
    "Sie die Liste der offenen Positionen nach individuellen Kriterien Sortieren. Bestätigen Sie Ihre Wahl über die "
    "Schaltfläche Aktualisieren. Zusätzlich können Sie die angezeigt Liste auf den Drucker ausgeben.");

// the period list: the first entry is empty
const QStringList& anfZeitraeume()
{
    // An entry is the shown text, a tab and a period code, for example "Gestern", tab, "AZR_T_-1".
    // The inspector takes the list as a mapped pick list and _Zeitraum_Gewaehlt splits the same
    // entries at the tab, so text and code must keep this order.
    static const QStringList z{
        QStringLiteral("\t"),
        QStringLiteral("Heute\tAZR_T_-0"),          QStringLiteral("Gestern\tAZR_T_-1"),
        QStringLiteral("Vorgestern\tAZR_T_-2"),     QStringLiteral("Diese Woche\tAZR_W_-0"),
        QStringLiteral("Letzte Woche\tAZR_W_-1"),   QStringLiteral("Vorletzte Woche\tAZR_W_-2"),
        QStringLiteral("Diesen Monat\tAZR_M_-0"),   QStringLiteral("Letzten Monat\tAZR_M_-1"),
        QStringLiteral("Vorletzten Monat\tAZR_M_-2"), QStringLiteral("1. Quartal\tAZR_Q_1"),
        QStringLiteral("2. Quartal\tAZR_Q_2"),      QStringLiteral("3. Quartal\tAZR_Q_3"),
        QStringLiteral("4. Quartal\tAZR_Q_4"),      QStringLiteral("1. Halbjahr\tAZR_HJ_1"),
        QStringLiteral("2. Halbjahr\tAZR_HJ_2"),    QStringLiteral("Dieses Jahr\tAZR_J_-0"),
        QStringLiteral("Letztes Jahr\tAZR_J_-1")};
    return z;
}

// the period groups and their date items
const QStringList kAnfZeitgruppen{QStringLiteral("FLT_ANGEBOT_DATUM"), QStringLiteral("FLT_ABGABE_DATUM"),
                                  QStringLiteral("FLT_BESTAETIGT_DATUM")};

// Collects the names of items that have children, parent before child: FLT_FILTER, then FLT_KUNDE
// and so on. Leaves such as FLT_KUNDEN_NR are left out, as they have nothing to expand.
// Filterdaten_Lesen gets the result to tell which saved expand states belong to this tree.
void anfElementnamen(const TwwInspectorItems& items, QStringList& namen)
{
    for (const auto& i : items) {
        if (i->HasItems()) {
            namen << i->Name;
            anfElementnamen(i->Items(), namen);
        }
    }
}

// Walks the tree as anfElementnamen does and records for each group whether it stands open. The
// map is keyed by item name, so names must be unique in the whole tree; a second group of the same
// name would overwrite the state of the first.
void anfAufklappstatus(const TwwInspectorItems& items, QMap<QString, bool>& status)
{
    for (const auto& i : items) {
        if (i->HasItems()) {
            status.insert(i->Name, i->Expanded);
            anfAufklappstatus(i->Items(), status);
        }
    }
}

} // namespace

// The steps build on each other: the filter store needs ta_Filter, inspectorAufbauen needs the
// inspector and FrameSortFilter, and Kriterien_Setzen can only fill items that inspectorAufbauen
// has added. m_bereit stays false throughout, so Abfrage_Bilden gives no statement yet.
TFKundenAnfrPosUeber::TFKundenAnfrPosUeber(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKundenAnfrPosUeber"), kAnfUebTitel, kAnfUebHilfe);
    // a window of its own, as it always was
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1250, 760);
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    qry_Liste->setObjectName(QStringLiteral("qryKundAnfrPos"));
    ds_Liste->setObjectName(QStringLiteral("dsKundAnfrPos"));
    grd_Liste->setObjectName(QStringLiteral("grdKundAnfrPos"));
    // The saved filters have a transaction of their own, apart from ta_Liste, which serves the
    // list. doClose has to finish it.
    ta_Filter = fensterbau::transaktion(this, "ta_Filter");
    fensterbau::anbinden({ta_Filter}, {});
    m_speicher = std::make_unique<af::Speicher>(ta_Filter);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // "Drucken" prints the listed positions through this window's own dialog
    disconnect(Action_Drucken, &QAction::triggered, this, nullptr);
    Aktion_Anbieten(Action_Drucken, true);
    // The disconnect above drops every connection of this signal to this window, so it must come
    // first; after this connect it would remove the new handler as well.
    connect(Action_Drucken, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });

    // the filter box beside the list instead of the filter row
    pnl_Filter->hide();
    pnl_Filterbox = benannt(new QWidget(this), "pnl_Filterbox");
    pnl_Filterbox->setMinimumWidth(270);
    auto* fl = new QVBoxLayout(pnl_Filterbox);
    fl->setContentsMargins(0, 0, 0, 0);
    m_oben = new QHBoxLayout;
    cb_Filter = benannt(new QComboBox(pnl_Filterbox), "cb_Filter");
    btn_Filter = fensterbau::knopf(pnl_Filterbox, QStringLiteral("btn_Filter"), QStringLiteral("Filter"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Ansicht / Abfrage aktualisieren"));
    m_oben->addWidget(cb_Filter, 1);
    m_oben->addWidget(btn_Filter);
    fl->addLayout(m_oben);
    wwDInsp_Filter_View_KndAnfrage_OP = benannt(new TwwDataInspector(pnl_Filterbox), "wwDInsp_Filter_View_KndAnfrage_OP");
    fl->addWidget(wwDInsp_Filter_View_KndAnfrage_OP, 2);
    FrameSortFilter = benannt(new TFFrameSortFilter(pnl_Filterbox), "FrameSortFilter");
    fl->addWidget(FrameSortFilter, 1);
    lbl_FilterInfo = benannt(new QLabel(pnl_Filterbox), "lbl_FilterInfo");
    lbl_FilterInfo->setWordWrap(true);
    fl->addWidget(lbl_FilterInfo);
    Seitenbereich_Setzen(pnl_Filterbox);

    // The asterisk in a title marks the four columns that oeffnen reacts to: enquiry, customer,
    // article and quotation. Keep the titles and the branches there in step.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
             {"ANFRAGEDATUM", QStringLiteral("Anfrage~vom")},
             {"ANFRAGENR", QStringLiteral("Anfrage-~Nr. *")},
             {"ANFRAGEPOS", QStringLiteral("Pos.")},
             {"KUNDENNR", QStringLiteral("Kd-Nr. *")},
             {"SUCHNAME", QStringLiteral("Kunde")},
             {"KUNDANFRAGENR", QStringLiteral("Anfrage-Nr. ~Kunde")},
             {"MENGE", QStringLiteral("Menge")},
             {"MENG_EINH", QStringLiteral("Mengen-~Einheit")},
             {"ARTIKELNR", QStringLiteral("Artikel-Nr. *")},
             {"PREISART", QStringLiteral("Kz")},
             {"ARTIKELBEZEICHNUNG", QStringLiteral("Artikel-Bez.")},
             {"ABGABETERMIN", QStringLiteral("Abgabe-~Termin")},
             {"ZUSTAENDIG", QStringLiteral("Zuständig")},
             {"ANFRAGEBESTAETIGUNG", QStringLiteral("Bestätigt")},
             {"KALKULIERT", QStringLiteral("Kalk")},
             {"BERANGEBOTNRPOS", QStringLiteral("Angebot-~Pos *")}})
        Spalte(QLatin1String(feld), titel);
    // Hidden, but needed in the grid: Drucken collects the positions by NUMMER, and oeffnen reads
    // ANGEBOTNR because the visible column BERANGEBOTNRPOS is not a plain quotation number.
    for (const char* verdeckt : {"NUMMER", "ANGEBOTNR"})
        Spalte(QLatin1String(verdeckt), QLatin1String(verdeckt))->SetVisible(false);
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) { oeffnen(spalte); };

    pm_Filter = benannt(new QMenu(this), "pm_Filter");
    pm_Filter->addAction(QStringLiteral("Speichern"), this, [this] { mv::vcl::guarded([this] { _Filter_Speichern(false); }); });
    pm_Filter->addAction(QStringLiteral("Kopie speichern unter ..."), this,
                         [this] { mv::vcl::guarded([this] { _Filter_Speichern(true); }); });
    pm_Filter->addAction(QStringLiteral("Eigenschaften ..."), this,
                         [this] { mv::vcl::guarded([this] { _Filter_Eigenschaften(); }); });
    pm_Filter->addAction(QStringLiteral("Filter löschen"), this, [this] { mv::vcl::guarded([this] { _Filter_Loeschen(); }); });
    pm_Filter->addAction(QStringLiteral("Filter aufheben"), this, [this] { _Filter_Aufheben(); });
    btn_Filter->setMenu(pm_Filter);

    inspectorAufbauen();
    // A new window starts with positions that are neither calculated nor offered, from unconfirmed
    // enquiries, sorted by due date.
    Kriterien_Setzen(af::Anfangswerte());
    _Inspector_Ebenen_Aufklappen(wwDInsp_Filter_View_KndAnfrage_OP->Items(), 0);
    wwDInsp_Filter_View_KndAnfrage_OP->Invalidate();
    _Filterliste_Laden();

    // activated comes only from a choice by the user, not from setCurrentIndex. _Filter_Laden and
    // _Filterliste_Laden can therefore set the index without loading a filter again.
    connect(cb_Filter, &QComboBox::activated, this, [this](int i) { mv::vcl::guarded([this, i] { _Filter_Laden(i); }); });
}

// The base class runs first, while m_bereit is still false, so a request for the statement during
// its setup is declined. From here on Abfrage_Bilden answers.
void TFKundenAnfrPosUeber::FormCreate()
{
    TFListenfenster::FormCreate();
    m_bereit = true;
    // "Aktualisieren" stands beside the saved filters
    Filterleiste()->removeWidget(btn_Aktualisieren);
    btn_Aktualisieren->setParent(pnl_Filterbox);
    m_oben->addWidget(btn_Aktualisieren);
    btn_Aktualisieren->show();
}

TFKundenAnfrPosUeber::~TFKundenAnfrPosUeber() = default;

// Adds the criteria tree, the pick lists and the sort fields. The item names are the keys under
// which Kriterien reads and Kriterien_Setzen writes, so a renamed item loses its connection to the
// criteria and to filters already saved.
void TFKundenAnfrPosUeber::inspectorAufbauen()
{
    TwwDataInspector* in = wwDInsp_Filter_View_KndAnfrage_OP;
    TwwInspectorItem* filter = in->AddItem(QStringLiteral("FLT_FILTER"), QStringLiteral("Filter"));
    TwwInspectorItem* kunde = in->AddItem(QStringLiteral("FLT_KUNDE"), QStringLiteral("Kunde"), filter);
    in->AddItem(QStringLiteral("FLT_KUNDEN_NR"), QStringLiteral("Kunden-Nr."), kunde);
    in->AddItem(QStringLiteral("FLT_KUNDEN_ANFRAGE_NR"), QStringLiteral("Kunden-Anfrage-Nr."), kunde);
    TwwInspectorItem* projekt = in->AddItem(QStringLiteral("FLT_PROJEKT"), QStringLiteral("Projekt"), filter);
    in->AddItem(QStringLiteral("FLT_PROJEKT_NR"), QStringLiteral("Projekt-Nr."), projekt);
    TwwInspectorItem* angebot = in->AddItem(QStringLiteral("FLT_ANGEBOT"), QStringLiteral("Angebot"), filter);
    in->AddItem(QStringLiteral("FLT_ANGEBOT_NR"), QStringLiteral("Angebot-Nr."), angebot);
    in->AddItem(QStringLiteral("FLT_ANGEBOT_ANGEBOTEN"), QStringLiteral("angeboten ..."), angebot)->PickList =
        QStringList{QStringLiteral("Egal"), QStringLiteral("Angeboten"), QStringLiteral("Nicht angeboten")};
    in->AddItem(QStringLiteral("FLT_ANGEBOT_KALKULIERT"), QStringLiteral("kalkuliert ..."), angebot)->PickList =
        QStringList{QStringLiteral("Egal"), QStringLiteral("Kalkuliert"), QStringLiteral("Nicht kalkuliert")};
    const QStringList titel{QStringLiteral("Angebots-Datum"), QStringLiteral("Abgabe-Datum"),
                            QStringLiteral("Bestätigt-Datum")};
    // Names and titles are paired by index, so both lists must keep the same order and length.
    // Each group gets the children _VON and _BIS, names that _Zeitraum_Gewaehlt puts together in
    // the same way. Index 2, the confirmation date, also carries the choice between "Ja" and
    // "Nein".
    for (int i = 0; i < kAnfZeitgruppen.size(); ++i) {
        TwwInspectorItem* g = in->AddItem(kAnfZeitgruppen.at(i), titel.at(i), angebot);
        g->PickList = anfZeitraeume();
        g->PickListMapped = true;
        in->AddItem(kAnfZeitgruppen.at(i) + QStringLiteral("_VON"), QStringLiteral("Von"), g);
        in->AddItem(kAnfZeitgruppen.at(i) + QStringLiteral("_BIS"), QStringLiteral("Bis"), g);
        if (i == 2)
            in->AddItem(QStringLiteral("FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("Bestätigt ..."), g)->PickList =
                QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")};
    }
    TwwInspectorItem* anfrage = in->AddItem(QStringLiteral("FLT_ANFRAGE_DATUM"), QStringLiteral("Anfrage-Datum"), filter);
    in->AddItem(QStringLiteral("FLT_ANFRAGE_DATUM_VON"), QStringLiteral("Von"), anfrage);
    in->AddItem(QStringLiteral("FLT_ANFRAGE_DATUM_BIS"), QStringLiteral("Bis"), anfrage);
    TwwInspectorItem* zustaendig = in->AddItem(QStringLiteral("FLT_ZUSTAENDIG"), QStringLiteral("Zuständig"), filter);
    // The empty entry comes first so that a choice can be taken back, and so that the list has an
    // entry even if the query below fails.
    zustaendig->PickList << QString();
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_Liste), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(ta_Liste, QStringLiteral("select distinct K.ZUSTAENDIG from KUNDANFRAGEKOPF K where "
                                                              "K.ZUSTAENDIG is not NULL order by K.ZUSTAENDIG"));
        q->open();
        for (; !q->eof(); q->next())
            zustaendig->PickList << q->field(0).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception&) {
        // the list stays with its empty entry
    }
    in->AddItem(QStringLiteral("FLT_SORTIERUNG"), QStringLiteral("Sortierung"));
    // Only the three period groups react. Their _VON and _BIS children have other names, so the
    // dates that _Zeitraum_Gewaehlt writes do not set it off again.
    in->OnItemChanged = [this](TwwDataInspector&, TwwInspectorItem& item) {
        if (kAnfZeitgruppen.contains(item.Name))
            _Zeitraum_Gewaehlt(item.Name);
    };
    QStringList felder;
    for (const QString& f : af::Feldnamen())
        felder << f;
    FrameSortFilter->SetAlleFeldNamen(felder.join(QLatin1Char('\n')));
    // The offered sort fields come from the same unit that builds the order clause, which leaves
    // out a field it does not know.
    for (const auto& k : af::Sortierkriterien())
        FrameSortFilter->AddSortVerfuegbar(k.first, k.second);
}

// Replaces the chosen sort fields by the preset. Emptying the list first keeps a second call from
// adding the same fields again.
void TFKundenAnfrPosUeber::sortierungVorbelegen()
{
    FrameSortFilter->DeleteAlleSortAusgewaehlt();
    for (const auto& s : af::Vorgabe_Sortierung())
        FrameSortFilter->AddSortAusgewaehlt(s.first, s.second, -1);
}

QStringList TFKundenAnfrPosUeber::elementnamen() const
{
    QStringList namen;
    anfElementnamen(wwDInsp_Filter_View_KndAnfrage_OP->Items(), namen);
    return namen;
}

// Takes a snapshot of the box. Each filter key is read with its default at hand; expand states and
// sort fields are added so that the result can be saved as well as queried.
af::Kriterien TFKundenAnfrPosUeber::Kriterien() const
{
    af::Kriterien k;
    for (const QString& s : af::Filterschluessel()) {
        QString wert;
        _Inspector_Get_Wert(wwDInsp_Filter_View_KndAnfrage_OP, s, af::Vorgabewert(s), wert);
        k.Filter.insert(s, wert);
    }
    QString von, bis;
    _Inspector_Get_Wert(wwDInsp_Filter_View_KndAnfrage_OP, QStringLiteral("FLT_ANFRAGE_DATUM_VON"), QString(), von);
    _Inspector_Get_Wert(wwDInsp_Filter_View_KndAnfrage_OP, QStringLiteral("FLT_ANFRAGE_DATUM_BIS"), QString(), bis);
    // Empty or impossible text gives an invalid QDate, which means no limit on that side. Only
    // day, month and year with two, two and four digits are read, such as 01.03.2026.
    k.AnfrageVon = QDate::fromString(von.trimmed(), QStringLiteral("dd.MM.yyyy"));
    k.AnfrageBis = QDate::fromString(bis.trimmed(), QStringLiteral("dd.MM.yyyy"));
    anfAufklappstatus(wwDInsp_Filter_View_KndAnfrage_OP->Items(), k.Aufklappstatus);
    for (int i = 0; i < FrameSortFilter->Ausgewaehlt().size(); ++i) {
        QString anzeige, sql;
        if (FrameSortFilter->_GetStringAndValue(i, anzeige, sql))
            k.Sortierung << qMakePair(anzeige, sql);
    }
    return k;
}

// Writes criteria into the box without running the query. A key missing in K gets its default, so
// nothing of the filter shown before remains under these keys. The enquiry date range is not
// written here; whoever wants it emptied must do that separately, as _Filter_Aufheben does.
void TFKundenAnfrPosUeber::Kriterien_Setzen(const af::Kriterien& K)
{
    for (const QString& s : af::Filterschluessel())
        _Inspector_Set_Wert(wwDInsp_Filter_View_KndAnfrage_OP, s, K.Filter.value(s, af::Vorgabewert(s)), false);
    FrameSortFilter->DeleteAlleSortAusgewaehlt();
    for (const auto& s : K.Sortierung)
        FrameSortFilter->AddSortAusgewaehlt(s.first, s.second, -1);
    // A group that K does not mention keeps its present state, and a name the tree does not have
    // is skipped.
    for (auto it = K.Aufklappstatus.cbegin(); it != K.Aufklappstatus.cend(); ++it)
        if (TwwInspectorItem* i = wwDInsp_Filter_View_KndAnfrage_OP->GetItemByName(it.key()))
            i->Expanded = it.value();
    wwDInsp_Filter_View_KndAnfrage_OP->Invalidate();
}

// Clears the box in a fixed order: Kriterien_Setzen replaces the sort list too, so the preset
// sorting has to be put in after it.
void TFKundenAnfrPosUeber::_Filter_Aufheben()
{
    af::Kriterien k = af::Aufgehoben();
    Kriterien_Setzen(k);
    for (const char* n : {"FLT_ANFRAGE_DATUM_VON", "FLT_ANFRAGE_DATUM_BIS"})
        _Inspector_Set_Wert(wwDInsp_Filter_View_KndAnfrage_OP, QLatin1String(n), QString(), false);
    sortierungVorbelegen();
    _Inspector_Ebenen_Aufklappen(wwDInsp_Filter_View_KndAnfrage_OP->Items(), 0);
    wwDInsp_Filter_View_KndAnfrage_OP->Invalidate();
}

// Turns the period chosen in a group into its two dates and writes them into the _VON and _BIS
// items below it.
void TFKundenAnfrPosUeber::_Zeitraum_Gewaehlt(const QString& Gruppe)
{
    TwwInspectorItem* g = wwDInsp_Filter_View_KndAnfrage_OP->GetItemByName(Gruppe);
    if (!g)
        return;
    // the shown text or the code behind it
    QString code = g->Value.trimmed();
    // "Gestern" becomes "AZR_T_-1" here. If the value already is a code, it equals none of the
    // shown texts and passes unchanged.
    for (const QString& z : anfZeitraeume())
        if (z.section(QLatin1Char('\t'), 0, 0) == code)
            code = z.section(QLatin1Char('\t'), 1, 1);
    QString von, bis;
    // Without a period for this code the dates already entered stay as they are.
    if (!_Auswertungszeitraum(_Auswertungszeitraum_Code(code), 1, von, QStringLiteral("dd.mm.yyyy"), bis))
        return;
    g->Expanded = true;
    _Inspector_Set_Wert(wwDInsp_Filter_View_KndAnfrage_OP, Gruppe + QStringLiteral("_VON"), von, false);
    _Inspector_Set_Wert(wwDInsp_Filter_View_KndAnfrage_OP, Gruppe + QStringLiteral("_BIS"), bis, true);
}

void TFKundenAnfrPosUeber::_Einstellen()
{
    cb_Filter->setFocus();
    Aktualisieren();
}

// The statement is formed anew from the controls at each call, with the typed values kept apart in
// Werte for binding. What _SQL_Anzeigen returns is passed on as the answer to the kit.
bool TFKundenAnfrPosUeber::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    const af::Abfrage a = af::Positionen(Kriterien());
    Sql = a.Sql;
    Werte = a.Werte;
    return _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
}

// Reads the filters of the current user and rebuilds the box from them. After a failed read the
// error is shown, and both m_filter and the box are empty.
void TFKundenAnfrPosUeber::_Filterliste_Laden()
{
    const TErgebnis<QList<af::Gespeichert>> liste = m_speicher->Liste(Aktuelle_Benutzernummer);
    _Ergebnis_Zeigen(liste, QStringLiteral("TFKundenAnfrPosUeber._Filter_Liste"));
    m_filter = liste.wertOder({});
    cb_Filter->clear();
    // Entries are added in the order of m_filter, since the box index is used to look up the
    // filter. One without a type is labelled with the login name, for example "Offen  [name]".
    for (const af::Gespeichert& f : m_filter) {
        cb_Filter->addItem(f.Filtername + QStringLiteral("  [")
                           + (f.Filtertyp.isEmpty() ? Aktueller_Anmeldename : f.Filtertyp) + QLatin1Char(']'));
        cb_Filter->setItemData(cb_Filter->count() - 1, af::Hinweis(f), Qt::ToolTipRole);
    }
    // QComboBox selects the first entry added to an empty box. That filter has not been loaded, so
    // the selection is taken back.
    cb_Filter->setCurrentIndex(-1);
}

// An index outside the list, such as -1 for no selection, changes nothing.
void TFKundenAnfrPosUeber::_Filter_Laden(int Index)
{
    if (Index < 0 || Index >= m_filter.size())
        return;
    const af::Gespeichert& f = m_filter.at(Index);
    QString info = f.Beschreibung;
    // Line breaks become spaces for the label; "\r\n" goes first, or each of them would leave its
    // "\r" behind.
    lbl_FilterInfo->setText(info.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    Kriterien_Setzen(af::Filterdaten_Lesen(f.Filterdaten, elementnamen()));
    cb_Filter->setCurrentIndex(Index);
    cb_Filter->setToolTip(af::Hinweis(f));
}

// The list is read again first, because a new filter is not in m_filter yet and its position may
// differ. If the number is not found, no filter is selected and the criteria in the box stay.
void TFKundenAnfrPosUeber::waehlen(int Nummer)
{
    _Filterliste_Laden();
    for (int i = 0; i < m_filter.size(); ++i)
        if (m_filter.at(i).Nummer == Nummer)
            _Filter_Laden(i);
}

// Overwrites the selected filter with the criteria now in the box, keeping its name and
// description. For a copy, or when no filter is selected, the dialog asks for the properties and a
// new one is stored.
void TFKundenAnfrPosUeber::_Filter_Speichern(bool Kopie)
{
    const int index = cb_Filter->currentIndex();
    const bool vorhanden = index >= 0 && index < m_filter.size();
    // Taken before the dialog opens, so the criteria saved are those in the box when the command
    // was chosen.
    const QString daten = af::Filterdaten_Schreiben(Kriterien());
    if (!Kopie && vorhanden) {
        const af::Gespeichert& f = m_filter.at(index);
        gespeichert(m_speicher->Speichern(f.Nummer, f.Filtername, f.Beschreibung, Aktuelle_Benutzernummer, daten,
                                          Aktuelle_Benutzernummer));
        return;
    }
    std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>(this));
    d->setCaption(QStringLiteral("Neuer Filter"));
    d->Neuer_Filter = true;
    d->Filtername = vorhanden ? m_filter.at(index).Filtername : QStringLiteral("Neuer Filter");
    d->PersID = Aktuelle_Benutzernummer;
    d->Oeffentlich_Aus = !vorhanden || m_filter.at(index).Oeffentlich();
    if (d->showModal() != mv::vcl::mrOk)
        return;
    // Owner 0 makes the filter public. The number 0 in the next call asks for a new record, while
    // an existing number changes that record.
    const int besitzer = d->wwCheckBox_OeffentlicherFilter->isChecked() ? 0 : d->PersID;
    gespeichert(m_speicher->Speichern(0, d->Filtername, d->Beschreibung, besitzer, daten, Aktuelle_Benutzernummer));
}

// On success the answer holds the number of the stored filter, which is then selected and loaded
// from the database, so the box shows what was really saved.
void TFKundenAnfrPosUeber::gespeichert(const TErgebnis<int>& Nummer)
{
    if (_Hinweis_Zeigen(Nummer, QStringLiteral("TFKundenAnfrPosUeber._Filter_Speichern")) && *Nummer > 0)
        waehlen(*Nummer);
}

// Changes the name and description of the selected filter, not its criteria or its owner.
void TFKundenAnfrPosUeber::_Filter_Eigenschaften()
{
    const int index = cb_Filter->currentIndex();
    if (index < 0 || index >= m_filter.size())
        return;
    // A copy, not a reference: the record must stay unchanged while the dialog is open, even if
    // m_filter is filled again.
    const af::Gespeichert f = m_filter.at(index);
    if (!af::Darf_Aendern(f, Aktuelle_Benutzernummer)) {
        mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht geändert werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>(this));
    d->setCaption(QStringLiteral("Filtereigenschaften ändern - ") + f.Filtername);
    d->Filtername = f.Filtername;
    d->Beschreibung = f.Beschreibung;
    d->PersID = f.PersId;
    d->User_Fest = true;
    d->Oeffentlich_Aus = true;
    if (d->showModal() != mv::vcl::mrOk)
        return;
    // Passes on the stored f.Filterdaten and not the criteria in the box. As gespeichert then
    // loads the filter again, unsaved changes in the box are replaced by the stored values.
    gespeichert(m_speicher->Speichern(f.Nummer, d->Filtername, d->Beschreibung,
                                      f.Oeffentlich() ? 0 : Aktuelle_Benutzernummer, f.Filterdaten,
                                      Aktuelle_Benutzernummer));
}

void TFKundenAnfrPosUeber::_Filter_Loeschen()
{
    const int index = cb_Filter->currentIndex();
    if (index < 0 || index >= m_filter.size())
        return;
    const int nr = m_filter.at(index).Nummer;
    const QString routine = QStringLiteral("TFKundenAnfrPosUeber._Filter_Loeschen");
    // The deletion is written as a function of the user's answer: with false, Loeschen replies
    // with the question to be put, and only a call with true deletes.
    const TErgebnis<bool> geloescht = _Mit_Rueckfrage(
        [&](bool ja) { return m_speicher->Loeschen(nr, Aktuelle_Benutzernummer, ja); }, routine);
    if (!_Hinweis_Zeigen(geloescht, routine) || !*geloescht)
        return;
    // The indexes shift after a deletion, so the list is rebuilt before another filter is chosen.
    // If one is left, the first is loaded; otherwise the criteria in the box remain.
    _Filterliste_Laden();
    if (!m_filter.isEmpty())
        _Filter_Laden(0);
}

// Opens the form that belongs to the clicked column, with the values of the grid's current record.
// Other columns do nothing.
void TFKundenAnfrPosUeber::oeffnen(const QString& spalte)
{
    if (grdKundAnfrPos->Count() == 0)
        return;
    const auto text = [this](const char* feld) { return grdKundAnfrPos->GetAsString(QLatin1String(feld)).trimmed(); };
    if (spalte == QLatin1String("ARTIKELNR")) {
        if (!text("ARTIKELNR").isEmpty())
            _Artikel_Oeffnen(text("ARTIKELNR"), -1, -1);
    } else if (spalte == QLatin1String("BERANGEBOTNRPOS")) {
        // toInt gives 0 for empty or non-numeric text, so this one test also covers a position
        // without a quotation.
        if (text("ANGEBOTNR").toInt() > 0)
            _Angebot_Oeffnen(text("ANGEBOTNR").toInt());
    } else if (spalte == QLatin1String("ANFRAGENR")) {
        const int nr = text("ANFRAGENR").toInt();
        if (nr <= 0)
            return;
        if (!Formularregister().vorhanden(QStringLiteral("TFKundenAnfrage"))) {
            _Nicht_Enthalten_Melden(QStringLiteral("TFKundenAnfrage"));
            return;
        }
        if (mv::vcl::Form* f =
                Formularregister().erzeugen(QStringLiteral("TFKundenAnfrage"), nullptr, TFormularSchluessel(nr)))
            f->show();
    } else if (spalte == QLatin1String("KUNDENNR")) {
        _Kunde_Oeffnen_Text(text("KUNDENNR"));
    }
}

// Puts the positions into a temporary print set and runs the report over its number. m_druckId
// remembers the set that still has to be deleted.
void TFKundenAnfrPosUeber::Drucken()
{
    if (grdKundAnfrPos->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    // Removes a set left from an earlier print, one whose OnEnding did not clear it.
    if (m_druckId > 0)
        _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
    // every listed position, also those of one enquiry offered twice
    const int druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(grdKundAnfrPos, QStringLiteral("NUMMER")));
    m_druckId = druckId;
    // The dialog is created once and reused. These handlers therefore look at m_druckId and the
    // data modules when they run, not when they are set.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // Setting the number to 0 after the deletion keeps the next print from deleting the same
        // set again.
        RPD->OnEnding = [this](TRavePrintDialog&) {
            if (m_druckId > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            m_druckId = 0;
        };
    }
    // Assigned at every print, unlike the handlers above, because it holds the number of this
    // print set by value; the assignment of an earlier print would hand the report an old number.
    RPD->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                     TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
    };
    RPD->SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("AnfragePosUebersicht;1")});
    RPD->SetHistorieDaten(QStringLiteral("TFKundenAnfrPosUeber"), QString());
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
}

// The filter transaction is this window's own and is finished before the base class closes the
// rest.
void TFKundenAnfrPosUeber::doClose(mv::vcl::CloseAction& action)
{
    fensterbau::abschliessen(ta_Filter);
    TFListenfenster::doClose(action);
    // Set after the base call so that its choice cannot replace this one: the window is freed on
    // closing, not just hidden.
    action = mv::vcl::CloseAction::Free;
}
