/*
 * Runs the customer window: a filter panel and list choose the customer, and the list's current
 * row is the record that the head fields, tabs, printing and side panel work on. _Einstellen turns
 * the filter panel into the statement of qryKunden and opens it; each change of row ends in
 * kundeGewechselt, which refreshes the display and reloads the detail data when the number differs
 * from m_letzteNummer. An empty Aktuelle_Nummer stands for "no customer" and guards most actions.
 * Searches come only with doShow, so a customer asked for earlier is kept in m_vorgemerkt until
 * then. Edits live in the row itself and have to be stored before the list query is closed.
 */
#include "partners/kunden/fkunden.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/login/dataadmin.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/inspector.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "partners/kunden/fensterteile.h"
#include "core/forms/formdata.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "partners/kunden/kundenstamm.h"
#include "partners/kunden/vertreter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "platform/report/project.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/telefonwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the columns of KUNDEN the head area writes
const QStringList kKundenSpalten = {
    QStringLiteral("SUCHNAME"), QStringLiteral("NAME"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("STRASSE"),
    QStringLiteral("PLZ"), QStringLiteral("ORT"), QStringLiteral("LAND"), QStringLiteral("TELEFON"), QStringLiteral("FAX"),
    QStringLiteral("ART"), QStringLiteral("LIEFERSPERRE"), QStringLiteral("AUFTRAGSSPERRE"), QStringLiteral("AKTIV"),
    QStringLiteral("BEMERKUNG"),
    QStringLiteral("ANREDE"), QStringLiteral("EMAIL"), QStringLiteral("WEBADRESSE"), QStringLiteral("DEBITORNR"),
    QStringLiteral("POSTFACH"), QStringLiteral("POSTFACHPLZ"), QStringLiteral("PLZ_ORT"),
    // the tabs "Weiteres"
    QStringLiteral("SPRACHE"), QStringLiteral("GRUPPE"), QStringLiteral("DATUM_KUNDE"), QStringLiteral("DIVERSER_KUNDE"),
    QStringLiteral("KUNDE_WEIHNACHTSKARTE"), QStringLiteral("KUNDE_WEIHNACHTSGESCHENK"), QStringLiteral("FARBE"),
    QStringLiteral("VERTRETERNR"), QStringLiteral("ZUSTAENDIG_AV"), QStringLiteral("ZUSTAENDIG_FERTIGUNG"),
    QStringLiteral("ZUSTAENDIG_KALK"), QStringLiteral("ZUSTAENDIG_VERKAUF"), QStringLiteral("ABC"),
    QStringLiteral("ABC_KUNDE"), QStringLiteral("REKLAMATION_BERECHNEN"), QStringLiteral("LIEFERBEDNR"),
    QStringLiteral("VERSANDARTNR"), QStringLiteral("PLANFAUSERKZ"), QStringLiteral("LIEFERANT"), QStringLiteral("UST_IDENT"),
    QStringLiteral("VERSANDTERMIN"), QStringLiteral("BESTPOSSTARTWERT"), QStringLiteral("BESTPOSSCHRITTWEITE"),
    QStringLiteral("KOMPLETTLIEFERUNG"), QStringLiteral("ZAHLZIELNR"), QStringLiteral("WAEHRUNGNR"),
    QStringLiteral("KREDLIMIT"), QStringLiteral("BANKNAME"), QStringLiteral("BANKBLZ"), QStringLiteral("BANKKONTO"),
    QStringLiteral("BANK_IBAN"), QStringLiteral("BANK_BIC"), QStringLiteral("RECHNUNG_EMAIL"),
    QStringLiteral("RECHNUNG_EMAIL_ADRESSE"), QStringLiteral("KONSIGNATIONSKUNDE"),
    QStringLiteral("LAGERORTNR_KONSIGNATION"), QStringLiteral("ZUSATZINFO1"), QStringLiteral("ZUSATZINFO2"),
    // the address tabs' defaults and shipping note
    QStringLiteral("DEFAULT_LIEFERADRESSE"), QStringLiteral("DEFAULT_RECHNUNGSADRESSE"), QStringLiteral("VERSANDHINWEIS")};

using kundenfenster::abfrage;

using kundenfenster::raster;

// the lookup items: item, its key item, the statement of its pick list
struct TLookup {
    // Has to match a name given to AddItem in the constructor; doShow skips an item it can't find,
    // and Filterwerte then delivers an empty key for it.
    const char* item;
    // The name under which Filterwerte puts the chosen key into the filter's Id map; the
    // constructor adds no inspector item with this name.
    const char* id;
    // The column order counts. With two columns the first is the text shown and the second the
    // key; with three, the first two make up the text and the third is the key. doShow tells the
    // two forms apart by the field count.
    const char* sql;
};
const TLookup kLookups[] = {
    {"FLT_STANDORT_LAND", "ID_STANDORT_LAND", "select BEZEICHNUNG, KENNZEICH from LAND order by BEZEICHNUNG"},
    {"FLT_STANDORT_LANDTYP", "ID_STANDORT_LANDTYP", "select TYP, NUMMER from LANDTYP order by TYP"},
    {"FLT_VERTRETER", "ID_VERTRETER", "select NACHNAME, VORNAME, NUMMER from VERTRETER order by NACHNAME, VORNAME"},
    {"FLT_ZUSTAENDIG_AV", "ID_ZUSTAENDIG_AV", "select NAME, NUMMER from USERDATEN order by NAME"},
    {"FLT_ZUSTAENDIG_FERTIGUNG", "ID_ZUSTAENDIG_FERTIGUNG", "select NAME, NUMMER from USERDATEN order by NAME"},
    {"FLT_ZUSTAENDIG_KALKULATION", "ID_ZUSTAENDIG_KALKULATION", "select NAME, NUMMER from USERDATEN order by NAME"},
    {"FLT_ZUSTAENDIG_VERKAUF", "ID_ZUSTAENDIG_VERKAUF", "select NAME, NUMMER from USERDATEN order by NAME"},
};

} // namespace

// The order of the steps matters: transactions come before the filter store and the queries that
// use them, data sources before the fields bound to them, and the handlers of qryKunden last.
// qryKunden is not opened here; the first search runs in doShow.
TFKunden::TFKunden(QWidget* owner) : TFSatzfenster(owner)
{
    // the customer is the current row of the list beside it: the window
    // reads and writes it itself, saving with its own buttons and on
    // leaving the row, and shows the list first when it is shown
    Satz_Eigener_Kopf(QStringLiteral("TFKunden"), QStringLiteral("Kunden / Interessenten"), QStringLiteral("KUNDEN"),
                      QStringLiteral("KUNDENNR"));
    Speicherknoepfe_Aus();
    Beim_Erzeugen_Nicht_Laden();
    resize(1200, 800);
    // Three transactions keep the work apart: ta_Haupt reads and writes the customers, ta_Daten
    // serves the detail queries, ta_Filter the saved filters and the lookup lists. Ending one
    // leaves the data of the others alone.
    ta_Haupt = fensterbau::transaktion(this, "ta_Haupt");
    ta_Daten = fensterbau::transaktion(this, "ta_Daten");
    ta_Filter = fensterbau::transaktion(this, "ta_Filter");
    m_speicher = std::make_unique<TKundenFilterSpeicher>(ta_Filter);
    // This statement is a starting value: _Einstellen replaces it with the one built from the
    // filter before it opens the query. The call also sets dsKunden, which the list and the head
    // fields below are bound to.
    qryKunden = abfrage(this, "qryKunden", ta_Haupt, QStringLiteral("select k.* from KUNDEN k order by k.SUCHNAME"),
                        dsKunden, "dsKunden");
    fensterbau::schreibSql(qryKunden, QStringLiteral("KUNDEN"), kKundenSpalten, QStringLiteral("KUNDENNR"));
    // Keeps the combined column in step with its two parts on each post, so it needs no field of
    // its own in the head area. "12345 " and " Musterstadt" give "12345 Musterstadt"; with both
    // parts empty a single blank remains.
    qryKunden->beforePost = [](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("PLZ_ORT"))
            .setAsString(d.fieldByName(QStringLiteral("PLZ")).asString().trimmed() + QLatin1Char(' ')
                         + d.fieldByName(QStringLiteral("ORT")).asString().trimmed());
    };
    // The detail queries depend on the customer through a parameter, spelt CKUNDENNR here and
    // cKundenNr in the four below. Code that fills it has to use the matching spelling or ignore
    // case.
    qryAnsprech = abfrage(this, "qryAnsprech", ta_Daten,
                          QStringLiteral("Select NR, KUNDENNR, NAME, VORNAME, FUNKTION, TELEFON, FAX, EMAIL, MOBILTELEFON, "
                                         "BRIEFANREDE, NEWSLETTER_SPERRE, ANSPRECH_WEIHNACHTSGESCHENK, "
                                         "ANSPRECH_WEIHNACHTSKARTE From ANSPRECH Where KUNDENNR = :CKUNDENNR Order By NAME"),
                          dsAnsprech, "dsAnsprech");
    // Discounts and surcharges share the table PREISE and are told apart by TYP, 'R' here and 'P'
    // in the next query. The outer join keeps a discount whose group has no entry in
    // RABATTGRUPPEN; its RABATTBEZ is then null.
    qryRabatte = abfrage(this, "qryRabatte", ta_Daten,
                         QStringLiteral("select p.*, rg.RABATTBEZ from Preise p left outer join RABATTGRUPPEN rg on "
                                        "(rg.RABATTGRUPPE = p.RABATTGRUPPENR) where p.TYP='R' and p.KUNDENNR=:cKundenNr "
                                        "order by p.RABATTGRUPPENR"),
                         dsRabatte, "dsRabatte");
    // Beside TYP the price kind narrows this to the surcharges. A price whose article is not in
    // ARTIKEL still appears, without its description, because of the outer join.
    qryZusatzpreise = abfrage(this, "qryZusatzpreise", ta_Daten,
                              QStringLiteral("select P.* , A.Artikelbez from Preise P left outer join Artikel A on "
                                             "(A.ArtikelNr = P.ArtikelNr) where P.Typ='P' and P.Kundennr = :cKundenNr "
                                             "and P.Preisart = 'Zusatz' order by P.ArtikelNr"),
                              dsZusatzpreise, "dsZusatzpreise");
    // Ordering by upper() puts names that differ only in case next to each other; the invoice
    // addresses below are ordered in the same way.
    qryLieferadressen = abfrage(this, "qryLieferadressen", ta_Daten,
                                QStringLiteral("select kdla.* from KDLIEFAD kdla where kdla.KUNDENNR = :cKundenNr order "
                                               "by upper(kdla.NAME)"),
                                dsLieferadressen, "dsLieferadressen");
    qryRechnungsadressen = abfrage(this, "qryRechnungsadressen", ta_Daten,
                                   QStringLiteral("select kdra.* from KDRECHAD kdra where kdra.KUNDENNR = :cKundenNr "
                                                  "order by upper(kdra.NAME)"),
                                   dsRechnungsadressen, "dsRechnungsadressen");

    ip_Kopf->SetCaption(
        QStringLiteral("Verwalten Sie hier Ihre Kunden bzw. Interessenten. Neben der Erfassung der Stammdaten haben Sie "
                       "hier die Möglichkeit, Ansprechpartner zum Kunden / Interessenten sowie Lieferadressen und "
                       "Rechnungsadressen als Vorgabewerte zu definieren. Über den Schalter \"Auswahl\" öffnen Sie die "
                       "\"Auswahl für Kunden / Interessenten\"."));
    ip_Kopf->setMinimumHeight(60);
    auto* teiler = new QSplitter(this);
    Kopf_Einsetzen(teiler);
    // Gives the spare height of the window to the splitter. The cast is unchecked and holds only
    // as long as the base window arranges itself in a QBoxLayout.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(teiler, 1);

    // --- filter panel and list ---
    auto* links = benannt(new QWidget(teiler), "PAN_FILTERBOX_KUNDEN");
    auto* ll = new QVBoxLayout(links);
    auto* filterzeile = new QHBoxLayout;
    cb_Filter = benannt(new QComboBox(links), "cb_Filter");
    btn_FilterMenue = mv::vcl::button(links, QStringLiteral("btn_FilterMenue"), QStringLiteral("Filter"));
    btn_Suchen = mv::vcl::button(links, QStringLiteral("btn_Suchen"), QStringLiteral("Suchen"));
    btn_Suchen->setToolTip(QStringLiteral("Kunde suchen/aktualisieren"));
    filterzeile->addWidget(cb_Filter, 1);
    filterzeile->addWidget(btn_FilterMenue);
    filterzeile->addWidget(btn_Suchen);
    ll->addLayout(filterzeile);
    pm_Filter = benannt(new QMenu(this), "pm_Filter");
    // With false the chosen filter is overwritten; if none is chosen, _Filter_Speichern stores a
    // new one instead.
    pm_Filter->addAction(QStringLiteral("Speichern"), this, [this] { mv::vcl::guarded([this] { _Filter_Speichern(false); }); });
    // Stores a new filter even while another is chosen, because true is passed on. Cancelling the
    // name prompt stores nothing.
    pm_Filter->addAction(QStringLiteral("Kopie speichern unter ..."), this, [this] {
        mv::vcl::guarded([this] {
            QString name = cb_Filter->currentText().isEmpty() ? QStringLiteral("Neuer Filter") : cb_Filter->currentText();
            if (mv::vcl::inputQuery(QStringLiteral("Neuer Filter"), QStringLiteral("Filtername:"), name))
                _Filter_Speichern(true, name);
        });
    });
    pm_Filter->addAction(QStringLiteral("Filter löschen"), this, [this] { mv::vcl::guarded([this] { _Filter_Loeschen(); }); });
    // The reset has to come first, since _Einstellen reads its conditions from the inspector at
    // that moment.
    pm_Filter->addAction(QStringLiteral("Filter aufheben"), this, [this] {
        mv::vcl::guarded([this] {
            _Filter_Zuruecksetzen();
            _Einstellen();
        });
    });
    insp_Filter = benannt(new TwwDataInspector(links), "insp_Filter");
    {
        // The item names are the link to the rest of the window: Filterwerte, Filter_Setzen,
        // kLookups and the stored fold states find their items by them. A renamed item is not
        // reported, it just drops out of the search, so change the name in all these places
        // together.
        auto* filter = insp_Filter->AddItem(QStringLiteral("FILTER"), QStringLiteral("Filter"));
        auto* art = insp_Filter->AddItem(QStringLiteral("FLT_ART"), QStringLiteral("Art"), filter);
        // Each entry is the text shown, a tab and the key. Choosing "Kunden" leaves that text in
        // the item, and Filterwerte turns it into the key 1 for the search.
        art->PickList = {QStringLiteral("ALLE\t0"), QStringLiteral("Kunden\t1"), QStringLiteral("Interessenten\t2")};
        art->PickListMapped = true;
        insp_Filter->AddItem(QStringLiteral("FLT_NAME"), QStringLiteral("Suchname%"), filter);
        auto* abc = insp_Filter->AddItem(QStringLiteral("ABC"), QStringLiteral("ABC"), filter);
        for (const auto& [n, c] : {std::pair{"FLT_ABC_KUNDEN_EINSTUFUNG", "Einstufung des Kunden"},
                                   std::pair{"FLT_ABC_UNSERE_EINSTUFUNG", "Unsere Einstufung des Kunden"}}) {
            auto* i = insp_Filter->AddItem(QLatin1String(n), QString::fromUtf8(c), abc);
            // These entries have no tab and no key, so the text itself goes into the filter, "A"
            // as "A".
            i->PickList = {QStringLiteral("Keine Einstufung"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("C"), QStringLiteral("D")};
        }
        insp_Filter->AddItem(QStringLiteral("FLT_KUNDE_SEIT"), QStringLiteral("Kunde seit"), abc);
        insp_Filter->AddItem(QStringLiteral("FLT_DEBITOR_NR"), QStringLiteral("Debitor-Nr."), abc);
        auto* ort = insp_Filter->AddItem(QStringLiteral("STANDORT"), QStringLiteral("Standort"), filter);
        insp_Filter->AddItem(QStringLiteral("FLT_STANDORT_PLZ"), QStringLiteral("PLZ%"), ort);
        insp_Filter->AddItem(QStringLiteral("FLT_STANDORT_ORT"), QStringLiteral("Ort%"), ort);
        // The pick lists of this item, of the next two and of the four responsibilities are empty
        // for now; doShow fills them from the statements in kLookups.
        insp_Filter->AddItem(QStringLiteral("FLT_STANDORT_LAND"), QStringLiteral("Land"), ort);
        insp_Filter->AddItem(QStringLiteral("FLT_STANDORT_LANDTYP"), QStringLiteral("Landtyp"), ort);
        insp_Filter->AddItem(QStringLiteral("FLT_VERTRETER"), QStringLiteral("Vertreter"), ort);
        auto* zu = insp_Filter->AddItem(QStringLiteral("ZUSTAENDIGKEIT"), QStringLiteral("Zuständigkeit"), filter);
        insp_Filter->AddItem(QStringLiteral("FLT_ZUSTAENDIG_AV"), QStringLiteral("Arbeitsvorbereitung"), zu);
        insp_Filter->AddItem(QStringLiteral("FLT_ZUSTAENDIG_FERTIGUNG"), QStringLiteral("Fertigung"), zu);
        insp_Filter->AddItem(QStringLiteral("FLT_ZUSTAENDIG_KALKULATION"), QStringLiteral("Kalkulation"), zu);
        insp_Filter->AddItem(QStringLiteral("FLT_ZUSTAENDIG_VERKAUF"), QStringLiteral("Verkauf"), zu);
        auto* sort = insp_Filter->AddItem(QStringLiteral("SORTIERUNG"), QStringLiteral("Sortierung"));
        auto* aktuelle = insp_Filter->AddItem(QStringLiteral("FLT_SORTIERUNG_AUSWAHL"), QStringLiteral("Aktuelle Sortierung"),
                                              sort);
        // Only the label goes into the list. Filterwerte finds the criterion again by this label,
        // so the labels have to differ from one another.
        for (const auto& k : kundenfilter::Sortierkriterien())
            aktuelle->PickList << k.first;
        filter->Expanded = true;
        sort->Expanded = true;
        insp_Filter->Invalidate();
    }
    ll->addWidget(insp_Filter, 2);
    grd_Kunden = raster(links, "grd_Kunden", dsKunden,
                        {{QStringLiteral("SUCHNAME"), QStringLiteral("Suchname")},
                         {QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer")}});
    grd_Kunden->KeyField = QStringLiteral("KUNDENNR");
    ll->addWidget(grd_Kunden, 3);

    // --- head data ---
    auto* rechts = new QWidget(teiler);
    auto* rl = new QVBoxLayout(rechts);
    auto* befehle = new QHBoxLayout;
    edt_Nummer = benannt(new QLineEdit(rechts), "edt_Nummer");
    // QLineEdit also cuts text set by code to this length, so a customer number shown here must
    // not have more than five digits.
    edt_Nummer->setMaxLength(5);
    befehle->addWidget(new QLabel(QStringLiteral("Nummer"), rechts));
    befehle->addWidget(edt_Nummer);
    btn_ListeF8 = mv::vcl::button(rechts, QStringLiteral("btn_ListeF8"), QStringLiteral("Liste F8"));
    btn_Aktualisieren = mv::vcl::button(rechts, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Neu = mv::vcl::button(rechts, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Kopieren = mv::vcl::button(rechts, QStringLiteral("btn_Kopieren"), QStringLiteral("Kopieren"));
    btn_Loeschen = mv::vcl::button(rechts, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Drucken = mv::vcl::button(rechts, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_Auswahl = mv::vcl::button(rechts, QStringLiteral("btn_Auswahl"), QStringLiteral("Auswahl"));
    btn_Ende = mv::vcl::button(rechts, QStringLiteral("btn_Ende"), QStringLiteral("Ende"));
    for (QPushButton* b :
         {btn_ListeF8, btn_Aktualisieren, btn_Neu, btn_Kopieren, btn_Loeschen, btn_Drucken, btn_Auswahl, btn_Ende})
        befehle->addWidget(b);
    befehle->addStretch(1);
    rl->addLayout(befehle);
    // the head data on a panel that collapses to its button strip
    pnl_Kopfdaten = benannt(new QWidget(rechts), "pnl_Kopfdaten");
    auto* kopfRahmen = new QVBoxLayout(pnl_Kopfdaten);
    kopfRahmen->setContentsMargins(0, 0, 0, 0);
    kopfRahmen->setSpacing(2);
    btn_Kopfdaten = benannt(new QToolButton(pnl_Kopfdaten), "btn_Kopfdaten");
    btn_Kopfdaten->setArrowType(Qt::UpArrow);
    // The same constant is the height of the whole panel when it is collapsed, so that just this
    // button stays in view.
    btn_Kopfdaten->setFixedHeight(Kopf_Hoehe_Zu);
    btn_Kopfdaten->setToolTip(QStringLiteral("Kopfdaten ausblenden"));
    kopfRahmen->addWidget(btn_Kopfdaten, 0, Qt::AlignRight);
    connect(btn_Kopfdaten, &QToolButton::clicked, this, [this] { _Kopfdaten_Umschalten(); });
    auto* kopf = new QGridLayout;
    kopfRahmen->addLayout(kopf);
    // Makes a bound head field with its label. Each logical column sp takes two grid columns: sp 1
    // puts the label in grid column 2 and the field in 3, which is why the widgets placed by hand
    // below use those numbers.
    const auto feld = [&](const char* name, const char* spalte, const QString& titel, int zeile, int sp) {
        auto* e = fensterbau::dbFeld(rechts, name, dsKunden, spalte);
        kopf->addWidget(new QLabel(titel, rechts), zeile, sp * 2);
        kopf->addWidget(e, zeile, sp * 2 + 1);
        return e;
    };
    auto* suchname = feld("dbe_Suchname", "SUCHNAME", QStringLiteral("Suchname"), 0, 0);
    // The search name is locked by default. The context menu below unlocks it, as does creating a
    // customer, and kundeGewechselt locks it again when another customer becomes current.
    suchname->setReadOnly(true);
    feld("dbe_Name", "NAME", QStringLiteral("Name"), 1, 0);
    feld("dbe_Bezeichnung", "BEZEICHNUNG", QStringLiteral("Bezeichnung"), 2, 0);
    feld("dbe_Strasse", "STRASSE", QStringLiteral("Straße"), 3, 0);
    feld("dbe_PLZ", "PLZ", QStringLiteral("PLZ"), 4, 0);
    feld("dbe_Ort", "ORT", QStringLiteral("Ort"), 5, 0);
    {
        // the dial button beside the number: the telephony dials it with the customer's address
        auto* telefon = fensterbau::dbFeld(rechts, "dbe_Telefon", dsKunden, "TELEFON");
        btn_Telefon_Waehlen = benannt(new QToolButton(rechts), "btn_Telefon_Waehlen");
        btn_Telefon_Waehlen->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
        btn_Telefon_Waehlen->setToolTip(QStringLiteral("Telefonnummer wählen"));
        connect(btn_Telefon_Waehlen, &QToolButton::clicked, this,
                [this] { mv::vcl::guarded([this] { _Telefon_Waehlen(); }); });
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->addWidget(telefon, 1);
        zeile->addWidget(btn_Telefon_Waehlen);
        kopf->addWidget(new QLabel(QStringLiteral("Telefon"), rechts), 0, 2);
        kopf->addLayout(zeile, 0, 3);
    }
    feld("dbe_Fax", "FAX", QStringLiteral("Fax"), 1, 1);
    feld("dbe_Land", "LAND", QStringLiteral("Land"), 2, 1);
    feld("dbe_Art", "ART", QStringLiteral("Art"), 3, 1);
    kopf->addWidget(fensterbau::haken(rechts, "dbc_Liefersperre", QStringLiteral("Liefersperre"), dsKunden, "LIEFERSPERRE"),
                    4, 3);
    kopf->addWidget(
        fensterbau::haken(rechts, "dbc_Auftragssperre", QStringLiteral("Auftragssperre"), dsKunden, "AUFTRAGSSPERRE"), 5, 3);
    kopf->addWidget(fensterbau::haken(rechts, "dbc_Aktiv", QStringLiteral("Aktiv"), dsKunden, "AKTIV"), 6, 3);
    // clicked comes only from the user, not from a box that is set by code. The colours after a
    // change of row therefore come from kundeGewechselt.
    for (const char* n : {"dbc_Liefersperre", "dbc_Auftragssperre", "dbc_Aktiv"})
        connect(findChild<QCheckBox*>(QLatin1String(n)), &QCheckBox::clicked, this, [this] { sperrenFaerben(); });
    // the internal remark; a double click opens its text editor
    kopf->addWidget(new QLabel(QStringLiteral("Bemerkung (intern)"), rechts), 0, 4);
    auto* bemerkung = benannt(new mv::vcl::DBMemo(rechts), "dbm_Bemerkung");
    bemerkung->bind(dsKunden, QStringLiteral("BEMERKUNG"));
    // Leads the memo's events through eventFilter of this window, which recognises the memo by its
    // object name.
    bemerkung->installEventFilter(this);
    kopf->addWidget(bemerkung, 1, 4, 6, 1);
    kopf->setColumnStretch(4, 1);
    rl->addWidget(pnl_Kopfdaten);
    // "Suchname ändern" of the field's context menu
    suchname->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* aendern = new QAction(QStringLiteral("Suchname ändern"), suchname);
    suchname->addAction(aendern);
    // Unlocks the field only after a yes. The lock returns by itself when the current customer
    // changes.
    connect(aendern, &QAction::triggered, this, [suchname] {
        if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Suchnamen wirklich ändern?"), mv::vcl::MsgType::Confirmation,
                                mv::vcl::mbYesNo)
            == mv::vcl::mrYes) {
            suchname->setReadOnly(false);
            suchname->setFocus();
        }
    });

    // --- tabs "Weiteres" and the data tabs side by side below the head data:
    // the window's commands stay in view on a notebook's screen
    auto* reiterZeile = new QHBoxLayout;
    // This call and datenreiterAufbauen have to stay ahead of the code that uses pc_Weiteres and
    // pc_Daten, namely the row layout, the context menus and the signal connections further down.
    weiteresAufbauen(rechts);
    reiterZeile->addWidget(pc_Weiteres, 1);
    datenreiterAufbauen(rechts);
    reiterZeile->addWidget(pc_Daten, 1);
    rl->addLayout(reiterZeile, 1);
    // the context menus of the two tab groups
    for (QTabWidget* reiter : {pc_Weiteres, pc_Daten}) {
        reiter->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the tab widget, while popup expects screen
        // coordinates. The menu is built anew for each request, so it shows the tabs visible at
        // that time.
        connect(reiter, &QWidget::customContextMenuRequested, this,
                [this, reiter](const QPoint& p) { _Reitermenue(reiter)->popup(reiter->mapToGlobal(p)); });
    }
    teiler->setStretchFactor(1, 3);

    m_druck = new TDruckknopf(this, btn_Drucken, QStringLiteral("rpd_Kunde"));
    rpd_Kunde = m_druck->Dialog();
    // Prepares a print run and returns false when there is no customer or the save fails. Edits
    // are stored first because the run is given the customer only by its number, not the values on
    // the screen.
    m_druck->Lauf = [this](TDruckLauf& l) {
        const QString nr = Aktuelle_Nummer();
        if (nr.isEmpty() || !Speichern())
            return false;
        // The entries have the form report;tag, and the first one is a heading in the same form.
        // The tag tells the two reports apart.
        l.Berichte = {QStringLiteral("// Report; Tag"), QStringLiteral("KundenAdresse;1"),
                      QStringLiteral("KundenPostpaketschein;2")};
        l.Formular = QStringLiteral("TFKunden");
        l.SatzID = nr;
        return true;
    };
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("iKundenNr"), Aktuelle_Nummer());
    };
    qvFormData_ESB = benannt(new TqvFormData(this), "qvFormData_ESB");
    qvFormData_ESB->DMS_GruppenTyp = gt_Kunden_Stamm;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // The side panel asks back through this handler, so its keys are taken from the current row at
    // the time of the refresh and need no copy here.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) { _Seitenleiste_Fuellen(); };

    // --- wiring ---
    connect(btn_Suchen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Einstellen(); }); });
    connect(btn_FilterMenue, &QPushButton::clicked, this, [this] { pm_Filter->popup(QCursor::pos()); });
    // activated is sent only for a choice by the user. _Filter_Laden, _Filterliste_Laden and the
    // reset also set the index, and with currentIndexChanged each of them would start another load
    // and search.
    connect(cb_Filter, &QComboBox::activated, this, [this](int i) { mv::vcl::guarded([this, i] { _Filter_Laden(i); }); });
    connect(edt_Nummer, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neu(); }); });
    connect(btn_Kopieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Kopieren(); }); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Loeschen(); }); });
    connect(btn_Auswahl, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Auswahl(); }); });
    connect(btn_Ende, &QPushButton::clicked, this, [this] { close(); });
    // Lists the customers under the default filter before the choice is offered. The chosen number
    // then takes the same way as a typed one, through edt_Nummer and Aktualisieren; cancelling
    // leaves the full list in place.
    connect(btn_ListeF8, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            _Filter_Zuruecksetzen();
            _Einstellen();
            if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen()) {
                edt_Nummer->setText(QString::number(k->KundenNr));
                Aktualisieren();
            }
        });
    });
    // The check for an open, filled query comes first because reading a field needs a current row.
    connect(btn_EMail, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (qryKunden->active() && !qryKunden->isEmpty())
                _Hinweis_Zeigen(kundenstamm::_EMail_Oeffnen(qryKunden->fieldByName(QStringLiteral("EMAIL")).asString()));
        });
    });
    connect(btn_Internet, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (qryKunden->active() && !qryKunden->isEmpty())
                _Hinweis_Zeigen(
                    kundenstamm::_Webadresse_Oeffnen(qryKunden->fieldByName(QStringLiteral("WEBADRESSE")).asString()));
        });
    });
    // The page is put in place before the data is loaded. datenLaden runs here as well as on a
    // change of customer, so both ways of reaching a page bring its data.
    connect(pc_Daten, &QTabWidget::currentChanged, this, [this](int i) {
        mv::vcl::guarded([this, i] {
            seiteEinbetten(i);
            datenLaden();
        });
    });
    // Set only now, when the widgets that kundeGewechselt touches exist: number field, buttons,
    // tabs and side panel.
    qryKunden->afterScroll = [this](mv::db::DataSet&) { kundeGewechselt(); };
    // The transaction is dealt with before the change is announced, as a listener may read the
    // customer again at once. Passing this window along names it as the source of the change.
    qryKunden->afterPost = [this](mv::db::DataSet& ds) {
        transaktionBehalten(ta_Haupt);
        // the open lists of customers show the change
        aenderung::melden(aenderung::Kunde{ds.fieldByName(QStringLiteral("KUNDENNR")).asInteger()},
                          TAenderung::Geaendert, this);
    };
}

// Defined here because deleting what m_speicher holds needs the complete type
// TKundenFilterSpeicher.
TFKunden::~TFKunden() = default;

void TFKunden::FormCreate()
{
    TFSatzfenster::FormCreate();
    // Hands over the three transactions and seven queries that doClose ends and closes again. One
    // added to the window belongs in both places. qryAktionen must already exist here, although
    // the constructor does not assign it directly.
    fensterbau::anbinden({ta_Haupt, ta_Daten, ta_Filter},
                         {qryKunden, qryAnsprech, qryRabatte, qryZusatzpreise, qryLieferadressen, qryRechnungsadressen,
                          qryAktionen});
}

// The first show does the whole loading; later shows stop after the base class. The steps build on
// each other: lookup lists, default filter, saved filters, first search, and only then the
// customer to start with.
void TFKunden::doShow()
{
    TFSatzfenster::doShow();
    if (m_geoeffnet)
        return;
    // Set before the loading begins, so that from here on Kopf_Laden works on the list instead of
    // just noting the number.
    m_geoeffnet = true;
    // the lookups of the items
    try {
        mv::db::Transaction* t = ta_Filter;
        if (!t->active())
            t->start();
        for (const TLookup& l : kLookups) {
            TwwInspectorItem* item = insp_Filter->GetItemByName(QLatin1String(l.item));
            if (!item)
                continue;
            auto q = datenzugriff::abfrage(t, QLatin1String(l.sql));
            q->open();
            item->PickList.clear();
            for (; !q->eof(); q->next()) {
                QString text = q->field(0).asString().trimmed();
                QString key = q->field(1).asString().trimmed();
                // Turns a row into "text, tab, key". A country row "Deutschland", "DE" becomes
                // "Deutschland\tDE". With three columns, as for VERTRETER, _Anzeigename joins the
                // two names and the key moves to the third column.
                if (q->fieldCount() == 3) {
                    text = TVertreterDienst::_Anzeigename(text, q->field(1).asString());
                    key = q->field(2).asString().trimmed();
                }
                item->PickList << text + QLatin1Char('\t') + key;
            }
            // Set after filling, since only now do the entries carry a key behind the tab.
            item->PickListMapped = true;
            q->close();
        }
        transaktionFestschreiben(t);
    } catch (const std::exception& e) {
        // A failed lookup does not keep the window from opening. The loop ends at the error, so
        // the lists after the failing one stay empty while the first search below still runs.
        // Without _dataGlobal nothing is reported.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKunden.FormShow"),
                                        QStringLiteral("Fehler beim Öffnen der Nachschlagelisten."), QString(), &e);
    }
    auswahllistenFuellen();
    _ZusatzInfo_Anwenden();
    // Resetting first gives the search defined values, and the filter names are loaded without
    // choosing one. The search has to be done before positionieren, which can only find a row in
    // an open query.
    _Filter_Zuruecksetzen();
    _Filterliste_Laden();
    _Einstellen();
    // the customer a caller loaded before, else the one it was opened with;
    // the key's second part names an address table whose tab comes first
    const TFormularSchluessel schluessel = _Formularschluessel(this);
    const QString start = m_vorgemerkt.isEmpty() ? schluessel.Schluessel.trimmed() : m_vorgemerkt;
    m_vorgemerkt.clear();
    // An empty or unknown number changes nothing, and the row current after the search remains.
    positionieren(start);
    // Called explicitly because the start row may already be current and no scroll need happen. A
    // second call for the same customer is cheap, as the detail data is loaded only when the
    // number differs.
    kundeGewechselt();
    _Startreiter_Waehlen(schluessel.Schluessel_2);
}

bool TFKunden::closeQuery()
{
    // Stores an edited customer before the base class decides about closing. The two address
    // queries follow later, in doClose.
    if (Kopf_Geaendert())
        Kopf_Speichern();
    return TFSatzfenster::closeQuery();
}

// The steps must keep this order: store the addresses while their queries are open, close the
// queries, then end the transactions they were reading in. The customer list is closed after its
// details.
void TFKunden::doClose(mv::vcl::CloseAction& action)
{
    // the head was saved on closing (closeQuery)
    for (mv::db::Query* q : {qryLieferadressen, qryRechnungsadressen})
        if (q->active())
            fensterbau::speichern(q);
    for (mv::db::Query* q :
         {qryAnsprech, qryAktionen, qryRabatte, qryZusatzpreise, qryLieferadressen, qryRechnungsadressen, qryKunden})
        q->close();
    for (mv::db::Transaction* t : {ta_Daten, ta_Filter, ta_Haupt})
        fensterbau::abschliessen(t);
    TFSatzfenster::doClose(action);
}

void TFKunden::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Goes through the button, so key and button share one path and a disabled button also blocks
    // the key. handled is set so that the key counts as used up.
    if (args.key == Qt::Key_F8) {
        args.handled = true;
        btn_ListeF8->click();
        return;
    }
    TFSatzfenster::keyDown(args);
}

// --- filter panel -------------------------------------------------------------------------------

TKundenFilter TFKunden::Filterwerte() const
{
    // Collects the state of the inspector for searching and for storing. It is the counterpart of
    // Filter_Setzen and changes nothing in the panel; an item that is not found counts as an empty
    // value.
    TKundenFilter f;
    for (const QString& s : kundenfilter::FilterSchluessel()) {
        const TwwInspectorItem* i = insp_Filter->GetItemByName(s);
        QString text = i ? i->EditText.trimmed() : QString();
        if (s == QLatin1String("FLT_ART")) {
            // Finds the entry by its shown text, escaped because it may hold pattern characters.
            // On a list indexOf has to match the whole entry, hence the trailing .* after the tab.
            const int n = i ? i->PickList.indexOf(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(text)
                                                                    + QStringLiteral("\t.*")))
                            : -1;
            // "Interessenten" finds "Interessenten\t2" and gives "2". An empty text gives "0", the
            // key of ALLE, and a text without an entry is passed on unchanged.
            text = n >= 0 ? i->PickList[n].section(QLatin1Char('\t'), 1) : (text.isEmpty() ? QStringLiteral("0") : text);
        }
        f.Filter.insert(s, text);
    }
    // the key behind each lookup item: the entry whose text is shown
    for (const TLookup& l : kLookups) {
        const TwwInspectorItem* i = insp_Filter->GetItemByName(QLatin1String(l.item));
        QString key;
        // The key is looked up by exact text, so something typed that is not in the list gives an
        // empty key. The loop does not stop at a hit: of several entries with the same text the
        // last one counts.
        if (i && !i->EditText.trimmed().isEmpty()) {
            for (const QString& zeile : i->PickList)
                if (zeile.section(QLatin1Char('\t'), 0, 0) == i->EditText.trimmed())
                    key = zeile.section(QLatin1Char('\t'), 1);
        }
        f.Id.insert(QLatin1String(l.id), key);
    }
    // The fold states travel with the filter, so a saved filter opens the panel as it was.
    // _Filter_Laden passes the same five names when reading; a new group has to be added in both
    // places.
    for (const char* g : {"FILTER", "ABC", "STANDORT", "ZUSTAENDIGKEIT", "SORTIERUNG"})
        if (const TwwInspectorItem* i = insp_Filter->GetItemByName(QLatin1String(g)))
            f.Aufklappstatus.insert(QLatin1String(g), i->Expanded);
    const TwwInspectorItem* sort = insp_Filter->GetItemByName(QStringLiteral("FLT_SORTIERUNG_AUSWAHL"));
    for (const auto& k : kundenfilter::Sortierkriterien())
        if (sort && sort->EditText == k.first)
            f.Sortierung << k;
    // Without a known choice the second criterion is used, so Sortierung has at least one entry
    // when this returns. Sortierkriterien has to offer two or more entries for this.
    if (f.Sortierung.isEmpty())
        f.Sortierung << kundenfilter::Sortierkriterien().at(1);
    return f;
}

// Shows a filter in the inspector without searching; the caller runs _Einstellen. The keys in Id
// are not used: Filterwerte derives them again from the texts, so a stored lookup text that has
// left its pick list no longer gives a key.
void TFKunden::Filter_Setzen(const TKundenFilter& f)
{
    for (const QString& s : kundenfilter::FilterSchluessel()) {
        TwwInspectorItem* i = insp_Filter->GetItemByName(s);
        if (!i)
            continue;
        QString text = f.flt(s);
        if (s == QLatin1String("FLT_ART")) {
            // Turns the key back into its text, the reverse of Filterwerte: "1" shows "Kunden",
            // and an empty value counts as "0" and shows "ALLE". A key without an entry stays
            // visible as it is.
            for (const QString& zeile : i->PickList)
                if (zeile.section(QLatin1Char('\t'), 1) == (text.isEmpty() ? QStringLiteral("0") : text))
                    text = zeile.section(QLatin1Char('\t'), 0, 0);
        }
        // Both are set so that the shown text and the item's value agree; Filterwerte reads
        // EditText.
        i->EditText = text;
        i->Value = text;
    }
    for (auto it = f.Aufklappstatus.cbegin(); it != f.Aufklappstatus.cend(); ++it)
        if (TwwInspectorItem* i = insp_Filter->GetItemByName(it.key()))
            i->Expanded = it.value();
    if (TwwInspectorItem* sort = insp_Filter->GetItemByName(QStringLiteral("FLT_SORTIERUNG_AUSWAHL"))) {
        // Starts with the label stored in the filter. If a criterion with the same second part
        // exists, its present label replaces it, so a stored filter survives a change of the
        // label.
        sort->EditText = f.Sortierung.isEmpty() ? QString() : f.Sortierung.first().first;
        for (const auto& k : kundenfilter::Sortierkriterien())
            if (!f.Sortierung.isEmpty() && k.second == f.Sortierung.first().second)
                sort->EditText = k.first;
        sort->Value = sort->EditText;
    }
    insp_Filter->Invalidate();
}

void TFKunden::_Filter_Zuruecksetzen()
{
    Filter_Setzen(kundenfilter::Vorgabe());
    // With no saved filter chosen, a following save creates a new one instead of overwriting the
    // last filter.
    cb_Filter->setCurrentIndex(-1);
}

// Runs the search and replaces the list. On values that _Suche_Bauen rejects, the message appears
// and the old list stays, because nothing has been closed by then.
void TFKunden::_Einstellen()
{
    QString sql, meldung;
    QVariantMap werte;
    if (!kundenfilter::_Suche_Bauen(Filterwerte(), sql, werte, meldung)) {
        mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    mv::vcl::WaitCursor sanduhr;
    try {
        // An edited row has to be stored before the query is closed, as it is part of the result
        // being thrown away.
        Speichern();
        qryKunden->close();
        if (!ta_Haupt->active())
            ta_Haupt->start();
        // The statement and its values stay separate: the values are set as parameters afterwards,
        // which needs the new statement to be in place.
        qryKunden->setSql(sql);
        fensterbau::parameterSetzen(qryKunden, werte);
        // A false answer ends the search with the query closed. Aktuelle_Nummer is then empty
        // until the next search.
        if (!_SQL_Anzeigen(zQuorSQLAnzeige(), sql))
            return;
        qryKunden->open();
    } catch (const std::exception& e) {
        // Leaves the query closed after an error, so that code asking active() does not take it
        // for a usable list.
        qryKunden->close();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryKunden, QStringLiteral("_Einstellen"),
                                                QStringLiteral("Fehler beim Ermitteln der Kunden."), QString(), &e);
        return;
    }
    // Forgetting the number makes kundeGewechselt load the detail data again even when the search
    // ends on the same customer as before.
    m_letzteNummer.clear();
    kundeGewechselt();
    if (qryKunden->isEmpty())
        mv::vcl::messageDlg(QStringLiteral("Es wurde kein passender Kunde gefunden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}

void TFKunden::_Filterliste_Laden()
{
    // Reloads the saved filters of the user. m_filter and the entries of cb_Filter run in
    // parallel, and loading, storing and deleting use the combo index to reach into m_filter, so
    // both are rebuilt together. After an error both are empty.
    const TErgebnis<QList<TGespeicherterFilter>> liste = m_speicher->_Filter_Liste(Aktuelle_Benutzernummer);
    _Ergebnis_Zeigen(liste, QStringLiteral("TFKunden._Filter_Liste"));
    m_filter = liste.wertOder({});
    cb_Filter->clear();
    // Gives entries such as "Filter A  [Typ, 03.02.24]"; an empty type is replaced by the login
    // name. This text is for display only, the plain name stays in m_filter.
    for (const TGespeicherterFilter& f : m_filter)
        cb_Filter->addItem(f.Filtername + QStringLiteral("  [")
                           + (f.Filtertyp.isEmpty() ? Anmeldename : f.Filtertyp) + QStringLiteral(", ")
                           + f.Erstellt.toString(QStringLiteral("dd.MM.yy")) + QLatin1Char(']'));
    // Qt selects the first entry added to an empty combo box, so the choice has to be removed
    // again after filling.
    cb_Filter->setCurrentIndex(-1);
}

void TFKunden::_Filter_Laden(int Index)
{
    if (Index < 0 || Index >= m_filter.size())
        return;
    Filter_Setzen(kundenfilter::_Filterdaten_Lesen(
        m_filter[Index].Filterdaten,
        {QStringLiteral("FILTER"), QStringLiteral("ABC"), QStringLiteral("STANDORT"), QStringLiteral("ZUSTAENDIGKEIT"),
         QStringLiteral("SORTIERUNG")}));
    // Needed because the call does not always come from the combo box: _Filter_Loeschen asks for
    // entry 0 after the list was rebuilt without a choice.
    cb_Filter->setCurrentIndex(Index);
    _Einstellen();
}

bool TFKunden::_Filter_Speichern(bool Neu, const QString& Name, const QString& Beschreibung, bool Oeffentlich)
{
    const bool admin = _dataAdmin && _dataAdmin->Admin_Modus;
    const QString daten = kundenfilter::_Filterdaten_Schreiben(Filterwerte());
    const int index = cb_Filter->currentIndex();
    TErgebnis<int> r = TErgebnis<>::Abgebrochen();
    // A new filter is passed with number 0, an existing one with its own. Having nothing chosen
    // counts as new, and an empty name becomes "Neuer Filter".
    if (Neu || index < 0 || index >= m_filter.size()) {
        const QString name = Name.isEmpty() ? QStringLiteral("Neuer Filter") : Name;
        // A public filter is stored under user number 0, a private one under the number of the
        // current user.
        r = m_speicher->_Filter_Speichern(0, name, Beschreibung, Oeffentlich ? 0 : Aktuelle_Benutzernummer, daten, admin);
    } else {
        // Overwriting keeps the stored name and description and takes only the new values, so
        // Name, Beschreibung and Oeffentlich have no effect here. The reference is good only until
        // _Filterliste_Laden replaces m_filter.
        const TGespeicherterFilter& f = m_filter[index];
        r = m_speicher->_Filter_Speichern(f.Nummer, f.Filtername, f.Beschreibung, Aktuelle_Benutzernummer, daten, admin);
    }
    if (!_Hinweis_Zeigen(r, QStringLiteral("TFKunden._Filter_Speichern")))
        return false;
    const int nr = *r;
    _Filterliste_Laden();
    // The reload has removed the choice and may have changed the order, so the stored filter is
    // found again by its number and not by its old index.
    for (int i = 0; i < m_filter.size(); ++i)
        if (m_filter[i].Nummer == nr)
            cb_Filter->setCurrentIndex(i);
    return true;
}

void TFKunden::_Filter_Loeschen()
{
    const int index = cb_Filter->currentIndex();
    if (index < 0 || index >= m_filter.size())
        return;
    const int nummer = m_filter[index].Nummer;
    const bool admin = _dataAdmin && _dataAdmin->Admin_Modus;
    const QString routine = QStringLiteral("TFKunden._Filter_Loeschen");
    // The call may run more than once: ja carries the user's answer into the store, so the lambda
    // must not do anything else that would be wrong when repeated.
    const TErgebnis<> r =
        _Mit_Rueckfrage([&](bool ja) { return m_speicher->_Filter_Loeschen(nummer, admin, ja); }, routine);
    if (_Hinweis_Zeigen(r, routine)) {
        _Filterliste_Laden();
        // Goes on with the first remaining filter, including its search. When the last one was
        // deleted, panel and list stay as they are.
        if (!m_filter.isEmpty())
            _Filter_Laden(0);
    }
}

// --- the customer -------------------------------------------------------------------------------

QString TFKunden::Aktuelle_Nummer() const
{
    // Callers rely on the empty string for "no customer" and may then read fields of qryKunden
    // without checking it again.
    if (!qryKunden->active() || qryKunden->isEmpty())
        return QString();
    return qryKunden->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
}

// A closed query has nothing to store and counts as success, so callers can treat false as a real
// failure to save.
bool TFKunden::Kopf_Speichern() { return !qryKunden->active() || fensterbau::speichern(qryKunden); }

// the row is in edit as soon as the user types into a head field, before
// the typed text reaches the field on leaving it
bool TFKunden::Kopf_Geaendert() const { return qryKunden->active() && qryKunden->isEditing(); }

void TFKunden::Kopf_Verwerfen()
{
    if (qryKunden->active() && qryKunden->isEditing())
        qryKunden->cancel();
    // The colours follow the values of the row, including edited ones, so they have to be set anew
    // once the old values are back.
    farbeAnzeigen();
    sperrenFaerben();
}

bool TFKunden::Kopf_Laden(const QString& Nr)
{
    const QString nr = Nr.trimmed();
    if (!m_geoeffnet) {
        // Before the first show there is no list to search. The number is only noted and true
        // returned; doShow then prefers it to the key the window was opened with.
        m_vorgemerkt = nr;
        return true;
    }
    // a new customer is made with "Neu" or by its number
    if (nr.isEmpty())
        return false;
    // Noted before the refresh and the wider search, which can both move the current row, so that
    // a failed request can return to it.
    const QString vorher = Aktuelle_Nummer();
    try {
        if (qryKunden->active()) {
            // nothing changed here (asked before): read what others wrote
            if (qryKunden->isEditing())
                qryKunden->cancel();
            // Comes between dropping the edit and the refresh: the row must not be in edit when it
            // is read again, and the transaction is handled before the new read.
            transaktionBehalten(ta_Haupt);
            qryKunden->refresh();
        }
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryKunden, QStringLiteral("TFKunden.Kopf_Laden"),
                                                QStringLiteral("Fehler beim Ermitteln der Kunden."), QString(), &e);
        return false;
    }
    if (!positionieren(nr)) {
        // not among the customers found: all of them
        _Filter_Zuruecksetzen();
        _Einstellen();
        // The second attempt runs on the list under the default filter. If it fails too, the
        // former customer is looked up again, but the user's filter is not restored.
        if (!positionieren(nr)) {
            positionieren(vorher);
            kundeGewechselt();
            mv::vcl::messageDlg(QStringLiteral("Kunde ") + nr + QStringLiteral(" ist nicht vorhanden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return false;
        }
    }
    kundeGewechselt();
    return true;
}

bool TFKunden::positionieren(const QString& Nr)
{
    // Gives false for an empty number or a closed query, so callers need not check either before
    // they ask.
    return !Nr.isEmpty() && qryKunden->active() && qryKunden->locate(QStringLiteral("KUNDENNR"), Nr);
}

// The one place where the display follows the current row. It runs from afterScroll and from
// explicit calls, often twice for one change, so it has to bear repetition and the case of no
// customer. The upper part runs each time, the lower part only for another number.
void TFKunden::kundeGewechselt()
{
    const QString nr = Aktuelle_Nummer();
    Kopf_Gezeigt(nr);
    edt_Nummer->setText(nr);
    btn_Loeschen->setEnabled(!nr.isEmpty());
    if (!nr.isEmpty())
        setCaption(kundenstamm::_Fenstertitel(qryKunden->fieldByName(QStringLiteral("ART")).asString(),
                                              qryKunden->fieldByName(QStringLiteral("SUCHNAME")).asString()));
    else
        setCaption(QStringLiteral("Kunden / Interessenten"));
    farbeAnzeigen();
    sperrenFaerben();
    qvFormData_ESB->ESB_Aktualisieren(1);
    // Stands before the comparison of numbers, so the open consignment page is filled again even
    // when the same customer is shown afresh.
    if (pc_Weiteres->currentWidget() && pc_Weiteres->currentWidget()->objectName() == QLatin1String("ts_Konsignation"))
        _Konsignationslager_Fuellen();
    // another customer: the search name is locked again and its data loaded
    if (nr == m_letzteNummer)
        return;
    // Set before datenLaden, so that a nested call for the same customer would end at the
    // comparison above instead of loading again.
    m_letzteNummer = nr;
    if (auto* s = findChild<mv::vcl::DBEdit*>(QStringLiteral("dbe_Suchname")))
        s->setReadOnly(true);
    datenLaden();
}

// "Auftragssperre" and "Liefersperre" red and bold while the customer has
// the lock, "Aktiv" green or red; black on any error
void TFKunden::sperrenFaerben()
{
    const QString nr = Aktuelle_Nummer();
    const auto faerben = [this](const char* name, const QColor& farbe, bool fett) {
        if (auto* c = findChild<QWidget*>(QLatin1String(name))) {
            c->setStyleSheet(QStringLiteral("color: %1;%2").arg(farbe.name(), fett ? QStringLiteral(" font-weight: bold;")
                                                                                     : QString()));
        }
    };
    // the boxes show the row as it is being edited, so the colour follows
    // the row's own values (as stored, the same as the lock queries give)
    const auto gesetzt = [this, &nr](const char* feld) {
        // Only "J" counts as a lock; an empty value, like having no customer, means not locked.
        return !nr.isEmpty() && qryKunden->fieldByName(QLatin1String(feld)).asString() == QLatin1String("J");
    };
    const bool auftrag = gesetzt("AUFTRAGSSPERRE");
    const bool liefer = gesetzt("LIEFERSPERRE");
    faerben("dbc_Auftragssperre", auftrag ? Qt::red : Qt::black, auftrag);
    faerben("dbc_Liefersperre", liefer ? Qt::red : Qt::black, liefer);
    // Tested the other way round from the locks: only "N" makes a customer inactive. An empty
    // value shows green, as does having no customer.
    const bool aktiv = nr.isEmpty() || qryKunden->fieldByName(QStringLiteral("AKTIV")).asString() != QLatin1String("N");
    faerben("dbc_Aktiv", aktiv ? QColor(Qt::darkGreen) : QColor(Qt::red), !aktiv);
}

bool TFKunden::eventFilter(QObject* o, QEvent* e)
{
    // a double click on the shipping note or the internal remark opens its
    // editor
    if (e->type() == QEvent::MouseButtonDblClick && !Aktuelle_Nummer().isEmpty()
        && (o->objectName() == QLatin1String("dbm_Versandhinweis") || o->objectName() == QLatin1String("dbm_Bemerkung"))) {
        // The object name decides between the two memos, since both share this filter. The editor
        // is given qryKunden and the column, so it works on the current row.
        const bool hinweis = o->objectName() == QLatin1String("dbm_Versandhinweis");
        mv::vcl::guarded([this, hinweis] {
            QString text;
            if (hinweis)
                _Text_Bearbeiten(this, QStringLiteral("Versandhinweis bearbeiten"), QStringLiteral("Versandhinweis"),
                                 QString(), nullptr, 1, qryKunden, QStringLiteral("VERSANDHINWEIS"), text);
            else
                _Text_Bearbeiten(this, QStringLiteral("Bemerkung (intern) bearbeiten"),
                                 QStringLiteral("Bemerkung (intern)"), QString(), nullptr, 1, qryKunden,
                                 QStringLiteral("BEMERKUNG"), text);
        });
        // Ends the double click here; otherwise the memo would go on to select the word under the
        // pointer.
        return true;
    }
    return TFSatzfenster::eventFilter(o, e);
}

// Takes the number typed in edt_Nummer: stores the row, searches if needed, and goes to the
// customer or offers to create it. A failed save stops it, so the edited row is not left behind.
void TFKunden::Aktualisieren()
{
    if (!Speichern())
        return;
    transaktionBehalten(ta_Haupt);
    // Kept in a variable because the search below ends in kundeGewechselt, which writes the number
    // of the current row over the typed one.
    const QString nr = edt_Nummer->text().trimmed();
    // For another number the filter is dropped, as it might hide the customer. For the current
    // number the list stays, and only the display is refreshed.
    if (nr != Aktuelle_Nummer()) {
        _Filter_Zuruecksetzen();
        _Einstellen();
    }
    if (nr.isEmpty())
        return;
    if (positionieren(nr)) {
        kundeGewechselt();
        return;
    }
    bool zahl = false;
    const int n = nr.toInt(&zahl);
    // Shows its own message when the number lies outside the allowed range. It stands last in the
    // condition below, so it runs only after a yes, for a positive number and with _dataKunde
    // present.
    const auto imNummernkreis = [n] {
        const TErgebnis<> r = _dataKunde->_Kunde_Nummer_Im_Nummernkreis(n);
        if (!r)
            mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return r.ok();
    };
    if (mv::vcl::messageDlg(QStringLiteral("Die Kundennummer ist nicht vorhanden. Möchten Sie die Kundennummer neu "
                                           "anlegen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes
        || !zahl || n <= 0 || !_dataKunde || !imNummernkreis()) {
        // Puts the typed number back, which the search has replaced, so that the user can correct
        // it.
        edt_Nummer->setText(nr);
        edt_Nummer->setFocus();
        return;
    }
    if (!_Ergebnis_Zeigen(kundenstamm::_Kunde_Anlegen(ta_Haupt, n, QStringLiteral("Kunde")),
                          QStringLiteral("TFKunden._Kunde_Anlegen")))
        return;
    transaktionBehalten(ta_Haupt);
    // The new row appears only after a new search. The filter needs no reset here: a number that
    // was not found cannot be the current one, so it was reset above.
    _Einstellen();
    positionieren(QString::number(n));
    kundeGewechselt();
    if (auto* s = findChild<mv::vcl::DBEdit*>(QStringLiteral("dbe_Suchname"))) {
        // Must follow kundeGewechselt, which locks the search name for every new number; in the
        // other order a new customer would start with a locked field.
        s->setReadOnly(false);
        s->setFocus();
    }
}

void TFKunden::Neu()
{
    // Deals with the number field first: it stores an edited row, and an unknown number typed
    // there is offered for creation before the question about an automatic number appears.
    Aktualisieren();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie einen neuen Kunden/Interessenten anlegen, \n\rbei dem die Nummer "
                                           "automatisch vergeben wird?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes) {
        edt_Nummer->setFocus();
        return;
    }
    if (!_dataKunde)
        return;
    const TErgebnis<int> naechste = _dataKunde->_Kunde_Get_NextFreieNummer();
    if (!_Ergebnis_Zeigen(naechste, QStringLiteral("_dataKunde._Kunde_Get_NextFreieNummer")))
        return;
    const int nr = *naechste;
    // A number that is not positive counts as none; creation is then skipped without a further
    // message.
    if (nr <= 0
        || !_Ergebnis_Zeigen(kundenstamm::_Kunde_Anlegen(ta_Haupt, nr, QStringLiteral("Kunde")),
                             QStringLiteral("TFKunden._Kunde_Anlegen")))
        return;
    transaktionBehalten(ta_Haupt);
    // The filter set by the user might hide the new customer, which positionieren could then not
    // find.
    _Filter_Zuruecksetzen();
    _Einstellen();
    positionieren(QString::number(nr));
    kundeGewechselt();
    if (auto* s = findChild<mv::vcl::DBEdit*>(QStringLiteral("dbe_Suchname"))) {
        s->setReadOnly(false);
        s->setFocus();
    }
}

void TFKunden::Loeschen()
{
    const QString nr = Aktuelle_Nummer();
    if (nr.isEmpty() || !_dataKunde)
        return;
    // Edits are given up because the row is about to go; otherwise the save in _Einstellen would
    // try to store it. They are lost even if the user then declines the deletion.
    qryKunden->cancel();
    transaktionBehalten(ta_Haupt);
    // The first call goes without consent. If the result is a question, only a yes leads to the
    // second call with consent; a no becomes a cancelled result and the customer stays.
    TErgebnis<> r = _dataKunde->_Kunde_Loeschen(nr.toInt());
    // the data that names the customer is listed in the question
    if (r.art() == TErgebnisBasis::Rueckfrage)
        r = mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes
                ? _dataKunde->_Kunde_Loeschen(nr.toInt(), true)
                : TErgebnis<>::Abgebrochen();
    if (!_Hinweis_Zeigen(r, QStringLiteral("T_dataKunde._Kunde_Loeschen")))
        return;
    edt_Nummer->clear();
    // Searches again with the same filter; the number field then follows the row that is current
    // afterwards.
    _Einstellen();
}

// Copies the postal address as text to the clipboard. No customer record is duplicated.
void TFKunden::Kopieren()
{
    if (Aktuelle_Nummer().isEmpty())
        return;
    const auto f = [this](const char* n) { return qryKunden->fieldByName(QLatin1String(n)).asString().trimmed(); };
    QApplication::clipboard()->setText(kundenstamm::_Adresse_Text(f("NAME"), f("BEZEICHNUNG"), f("STRASSE"), f("PLZ"), f("ORT")));
}

// The check for a customer and the saving of edits sit in the Lauf handler set in the constructor.
void TFKunden::Drucken() { m_druck->Drucken(); }

void TFKunden::Auswahl()
{
    // The selection window is created by name and may be absent, which is reported. It is shown
    // without an owner and not modally, and no choice comes back to this window from here.
    if (!Formularregister().vorhanden(QStringLiteral("TFKundenAuswahl"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFKundenAuswahl"));
        return;
    }
    if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFKundenAuswahl"), nullptr))
        f->show();
}

// --- head panel and tab menus ------------------------------------------------------------------

void TFKunden::_Kopfdaten_Umschalten()
{
    if (!m_kopfZu) {
        // setFixedHeight sets both the minimum and the maximum height, which is why opening has to
        // lift both limits again.
        pnl_Kopfdaten->setFixedHeight(Kopf_Hoehe_Zu);
        btn_Kopfdaten->setArrowType(Qt::DownArrow);
        btn_Kopfdaten->setToolTip(QStringLiteral("Kopfdaten einblenden"));
    } else {
        // the open height as laid out
        pnl_Kopfdaten->setMinimumHeight(0);
        pnl_Kopfdaten->setMaximumHeight(QWIDGETSIZE_MAX);
        btn_Kopfdaten->setArrowType(Qt::UpArrow);
        btn_Kopfdaten->setToolTip(QStringLiteral("Kopfdaten ausblenden"));
    }
    m_kopfZu = !m_kopfZu;
}

QMenu* TFKunden::_Reitermenue(QTabWidget* Reiter)
{
    auto* menue = new QMenu(this);
    // The menu deletes itself when it closes. Callers show it at once and must not keep the
    // pointer.
    menue->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < Reiter->count(); ++i) {
        if (!Reiter->isTabVisible(i))
            continue;
        QAction* a = menue->addAction(Reiter->tabIcon(i), Reiter->tabText(i));
        QWidget* seite = Reiter->widget(i);
        // Holds the page and not its index, so the entry still leads to the right tab if the order
        // changes.
        connect(a, &QAction::triggered, this, [Reiter, seite] { Reiter->setCurrentWidget(seite); });
    }
    return menue;
}

void TFKunden::_Telefon_Waehlen()
{
    // Dials the customer's own number, so the name of the contact person stays empty.
    if (!Aktuelle_Nummer().isEmpty())
        _Telefon_Waehlen(qryKunden->fieldByName(QStringLiteral("TELEFON")).asString(), QString());
}

void TFKunden::_Telefon_Waehlen(const QString& Nummer, const QString& Ansprechpartner)
{
    if (Aktuelle_Nummer().isEmpty())
        return;
    // The call carries the address of the current customer, also when the number belongs to a
    // contact person.
    const auto f = [this](const char* n) { return qryKunden->fieldByName(QLatin1String(n)).asString(); };
    _Partner_Anrufen(Nummer, Ansprechpartner, f("NAME"), f("BEZEICHNUNG"), f("PLZ"), f("ORT"));
}

void TFKunden::_Seitenleiste_Fuellen()
{
    const QString nr = Aktuelle_Nummer();
    qvFormData_ESB->DokuAblage_IDStr = nr;
    if (nr.isEmpty()) {
        // Without a customer the group is cleared as well, so that the documents of the previous
        // one are not offered any longer.
        qvFormData_ESB->SetDMS_Gruppen_Nr(0);
        qvFormData_ESB->DMS_Gruppen_Text.clear();
        return;
    }
    qvFormData_ESB->SetDMS_Gruppen_Nr(qryKunden->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger());
    // Gives a text such as "Kunde 1234 - MUSTER" for number 1234 and search name MUSTER.
    qvFormData_ESB->DMS_Gruppen_Text = QStringLiteral("Kunde ") + nr + QStringLiteral(" - ")
                                       + qryKunden->fieldByName(QStringLiteral("SUCHNAME")).asString();
}
