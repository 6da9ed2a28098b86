/*
 * Builds and runs the article window: a head row with the number field and the commands, a header
 * panel, and a pager whose pages from kReiterseiten get their tab forms when they are first shown.
 * The header fields and the tabs work on one row of TabArtikel in the transaction ta_View. Search,
 * list, paging, creating and copying end in _Artikel_Anzeigen, which saves, reads the row through
 * artikelLesen and oeffnen and hands it to the tabs. Saving keeps one order: the tabs write first,
 * then the mandatory data are checked, the row is posted and behalten commits and tells the other
 * windows. A row that is posted but not committed is remembered in m_gepostet until behalten or a
 * rollback clears it.
 */
#include "articles/artikelform/fartikel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "articles/artikelform/artikelstamm.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "articles/reiter/dialoge.h"
#include "core/forms/ergebnisanzeige.h"
#include "partners/daten/datalieferant.h"
#include "components/util/warengruppencombo.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dblookupcombobox.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/arbeitsbereich.h"
#include "core/forms/artikelreiterseite.h"
#include "core/forms/auswahl.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/formdata.h"
#include "core/forms/rollflaeche.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vorkalkulationsartikel.h"
#include "output/print/datareport.h"
#include "output/print/druckhistorie.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Also the caption while no article is open; datenGeaendert replaces it with the number and the
// first line of the description.
const QString kTitel = QStringLiteral("Artikel");

// The host pages of the tabs: object name, caption, the tab classes in the
// order they are created, and the type rule of the page.
struct Reiterseite {
    // Becomes the object name of the page. typAnwenden and _Artikeltyp_Aendern find pages by such
    // names, and the default page in doShow comes from a setting holding one, so a renamed page
    // has to be renamed there as well.
    const char* name;
    // Read with QString::fromUtf8 in aufbauen, so the umlauts have to be stored as UTF-8 in the
    // source.
    const char* titel;
    // Names under which Formularregister() creates the tab forms. Several classes in one entry
    // share the page, one below the other. The list does not own its elements; it stays valid
    // because the table lives as long as the program.
    std::initializer_list<const char*> klassen;
};
// The order of the entries is the order of the tabs, after "Stammdaten" and "Lager", which
// aufbauen adds first. An entry alone creates no form: seiteGezeigt does that when the user comes
// to the page.
const Reiterseite kReiterseiten[] = {
    {"aop_Beschreibung", "Beschreibung", {"TFArtikel_Beschreibung"}},
    {"aop_Zeichnungsarchiv", "Zeichnungsarchiv", {"TFArtikel_Zeichnungen"}},
    {"aop_Einkauf", "Einkauf", {"TFArtikel_Einkauf"}},
    {"aop_Verkauf", "Verkauf", {"TFArtikel_Verkauf"}},
    {"aop_Fertigung", "Fertigung", {"TFArtikel_Fertigung"}},
    {"aop_Stueckliste", "Stückliste", {"TFArtikel_Stueckliste"}},
    {"aop_Auftraege", "Aufträge / Lieferstatistik", {"TFArtikel_Auftraege", "TFArtikel_Lieferstatistik"}},
    {"aop_AngebotKalkulation", "Angebote / Kalkulation", {"TFArtikel_AngebotKalkulation"}},
    {"aop_Teileverwendung", "Teileverwendung", {"TFArtikel_Teileverwendung"}},
    {"aop_Kostenentwicklung", "Kostenentwicklung", {"TFArtikel_Kostenentwicklung"}},
    {"aop_Pruefplan", "Prüfplan / Zertifikate", {"TFArtikel_Pruefplan", "TFArtikel_Zertifikate"}},
    {"aop_Kostenkalkulation", "Kostenkalkulation", {"TFArtikel_Kostenkalkulation"}},
    {"aop_QSBerichte", "QS-Berichte", {"TFQS_Liste"}},
    {"aop_AutoHinweise", "Automatische Hinweise", {"TFAutomatische_Hinweise"}},
};

// the tabs that hold editable data, posted before the article is saved
const char* const kSpeichernde[] = {"TFArtikel_Fertigung", "TFArtikel_Verkauf",  "TFArtikel_Einkauf",
                                    "TFArtikel_Beschreibung", "TFArtikel_Stueckliste", "TFArtikel_Zeichnungen",
                                    "TFArtikel_Zertifikate", "TFArtikel_Pruefplan"};

// "ARTIKEL" + the part after "TFArtikel_" upper-cased + "_"
QString reiterPraefix(const QString& klasse)
{
    // The prefix "TFArtikel_" has 10 characters, so "TFArtikel_Verkauf" gives "ARTIKELVERKAUF_". A
    // class without it loses just its first two characters: "TFQS_Liste" gives "ARTIKELQS_LISTE_".
    // The form's name is put behind the underscore in reiterErzeugen.
    const QString rest = klasse.startsWith(QLatin1String("TFArtikel_")) ? klasse.mid(10) : klasse.mid(2);
    return QStringLiteral("ARTIKEL") + rest.toUpper() + QLatin1Char('_');
}

// German notation whatever the system's locale is, with two decimals: 1234.5 becomes "1.234,50".
QString zahl2(double w)
{
    return QLocale(QLocale::German).toString(w, 'f', 2);
}

// A right-aligned figure that starts as "0,00", the text _Bestandsdaten_Anzeigen also writes when
// no article is shown.
QLabel* wertLabel(QWidget* eltern, const char* name)
{
    auto* l = benannt(new QLabel(QStringLiteral("0,00"), eltern), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// a column of labelled fields, its rows close together
QFormLayout* formSpalte()
{
    auto* l = new QFormLayout;
    l->setVerticalSpacing(2);
    l->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return l;
}

} // namespace

// The datasets and data sources come before aufbauen, because the fields and grids are bound to
// them as they are created. datenBinden comes last: its handlers reach into the widgets, which
// have to exist when the first change of data arrives. Nothing is read from the database here;
// that begins in FormCreate.
TFArtikel::TFArtikel(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Eigener_Kopf(QStringLiteral("TFArtikel"), kTitel, QStringLiteral("ARTIKEL"), QStringLiteral("ARTIKELNR"));
    // the tab forms and the saved layouts know the form by its class name
    setObjectName(QStringLiteral("TFArtikel"));
    // it saves on its own; "Schließen" stands in its head row
    Speicherknoepfe_Aus();
    resize(1150, 780);
    Artikelstamm = new TArtikelstamm(this);
    ta_View = fensterbau::transaktion(this, "ta_View");
    TabArtikel = benannt(new mv::db::Query(this), "TabArtikel");
    // The article and the lists share ta_View, so the commit in behalten and the rollback after a
    // failed save cover all of them, not the article row alone.
    TabArtikel->setTransaction(ta_View);
    // The number is compared exactly, so callers pass it as it is stored; the search and the key
    // of the form are put into upper case first. Rows with nummer 0 or below are left out and
    // cannot be opened here.
    TabArtikel->setSql(QStringLiteral(
        "select a.* from ARTIKEL a where (a.nummer > 0) and (a.artikelnr = :artikelnummer)"));
    // an article is deleted by the article service with its descriptions,
    // bill of materials and work plan (_Artikel_Loeschen), never by this dataset
    datArtikel = benannt(new mv::db::DataSource(this), "datArtikel");
    datArtikel->setDataSet(TabArtikel);
    qry_ArtikelTyp = benannt(new mv::db::Query(this), "qry_ArtikelTyp");
    qry_ArtikelTyp->setTransaction(ta_View);
    qry_BestaendeAlleLO = benannt(new mv::db::Query(this), "qry_BestaendeAlleLO");
    qry_BestaendeAlleLO->setTransaction(ta_View);
    dat_BestaendeAlleLO = benannt(new mv::db::DataSource(this), "dat_BestaendeAlleLO");
    dat_BestaendeAlleLO->setDataSet(qry_BestaendeAlleLO);
    qry_LagerBew = benannt(new mv::db::Query(this), "qry_LagerBew");
    qry_LagerBew->setTransaction(ta_View);
    dat_LagerBew = benannt(new mv::db::DataSource(this), "dat_LagerBew");
    dat_LagerBew->setDataSet(qry_LagerBew);
    tmr_Seitenleiste = new QTimer(this);
    // Starting the timer again while it runs begins the 300 ms anew, so several quick starts end
    // in one refresh of the side bar.
    tmr_Seitenleiste->setSingleShot(true);
    tmr_Seitenleiste->setInterval(300);
    connect(tmr_Seitenleiste, &QTimer::timeout, this, [this] { seitenleisteAktualisieren(0); });
    aufbauen();
    datenBinden();
}

TFArtikel::~TFArtikel() = default;

// Creates the widgets once, from top to bottom, and hands the finished layouts to kopfErgaenzen,
// stammdatenErgaenzen, erstmusterErgaenzen and lagerErgaenzen, which add to them. Signals that
// would act on the whole form are connected near the end, when the pages exist.
void TFArtikel::aufbauen()
{
    // the head row and the client area in the base's place of the fields,
    // under its info panel
    pnl_Artikel = benannt(new QWidget(this), "pnl_Artikel");
    auto* haupt = new QVBoxLayout(pnl_Artikel);
    haupt->setContentsMargins(0, 0, 0, 0);
    ip_Kopf->SetCaption(
        QStringLiteral("Erfassen und bearbeiten Sie hier für den Produktionsprozess notwendige Artikel. Neben der "
                       "Erfassung der Stammdaten wird hier der Artikeltyp festgelegt. Der Artikeltyp bestimmt, welche "
                       "zusätzlichen Daten für den Artikel erfasst werden können und wie sich der Artikel innerhalb "
                       "Moltrevo verhält."));
    ip_Kopf->setMinimumHeight(60);

    // --- head row: wraps into a second row where the window is narrower -----------------------
    auto* zeile = new TFliesszeile;
    zeile->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this));
    edt_Artikelnummer = benannt(new QLineEdit(this), "edt_Artikelnummer");
    edt_Artikelnummer->setMaxLength(40);
    edt_Artikelnummer->setMinimumWidth(200);
    // Brings the keys of this field to eventFilter: F8 opens the list, F3 puts the last shown
    // number back.
    edt_Artikelnummer->installEventFilter(this);
    zeile->addWidget(edt_Artikelnummer, 1);
    // Creates a button, appends it to the head row and connects it to a command without
    // parameters; the order of the calls is therefore the order in the row. Commands that need an
    // argument, such as _Blaettern, are connected by hand further down.
    auto knopf = [this, zeile](const char* name, const QString& text, void (TFArtikel::*aktion)()) {
        QPushButton* b = mv::vcl::button(this, QLatin1String(name), text);
        zeile->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
        return b;
    };
    btn_Liste = knopf("btn_Liste", QStringLiteral("Liste F8"), &TFArtikel::_Liste_Auswahl);
    btn_Aktualisieren = knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), &TFArtikel::_Artikel_Suchen);
    btn_Neu = knopf("btn_Neu", QStringLiteral("Neu"), &TFArtikel::_Artikel_Neu);
    btn_Kopieren = knopf("btn_Kopieren", QStringLiteral("Kopieren"), &TFArtikel::_Artikel_Kopieren);
    btn_Loeschen = knopf("btn_Loeschen", QStringLiteral("Löschen"), &TFArtikel::_Artikel_Loeschen);
    btn_Drucken = knopf("btn_Drucken", QStringLiteral("Drucken"), &TFArtikel::_Artikel_Drucken);
    btn_Zurueck = mv::vcl::button(this, QStringLiteral("btn_Zurueck"), QStringLiteral("<"),
                                  QStringLiteral("Vorheriger Datensatz"));
    btn_Vor = mv::vcl::button(this, QStringLiteral("btn_Vor"), QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    zeile->addWidget(btn_Zurueck);
    zeile->addWidget(btn_Vor);
    // The direction is a number handed on to _Datensatz_Blaettern: 2 goes to the previous article,
    // 3 to the next. _Artikel_Loeschen uses the same two values to find a neighbour.
    connect(btn_Zurueck, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(2); }); });
    connect(btn_Vor, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(3); }); });
    btn_Lieferantenbewertung =
        mv::vcl::button(this, QStringLiteral("btn_Lieferantenbewertung"), QStringLiteral("Lieferantenbewertung"));
    btn_Historie = mv::vcl::button(this, QStringLiteral("btn_Historie"), QStringLiteral("Historie"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    zeile->addWidget(btn_Lieferantenbewertung);
    zeile->addWidget(btn_Historie);
    zeile->addWidget(btn_Schliessen);
    connect(btn_Lieferantenbewertung, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The number is read when the button is clicked, so the article shown at that moment
            // counts. "A" is the same mark by which datenGeaendert counts the evaluations for this
            // button's caption.
            _Formular_Oeffnen(QStringLiteral("TFLiefBewert"), false, nullptr,
                              TFormularSchluessel(Angezeigte_Nummer(), QStringLiteral("A")));
        });
    });
    connect(btn_Historie, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            _Formular_Oeffnen(QStringLiteral("TFArtikelHistorie"), true, this,
                              TFormularSchluessel(Angezeigte_Nummer()));
        });
    });
    // Takes the normal way of closing: closeQuery lets the tabs write their rows, and doClose
    // saves the article and can still keep the window open.
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    haupt->addLayout(zeile);

    pnl_Client = benannt(new QWidget(this), "pnl_Client");
    auto* client = new QVBoxLayout(pnl_Client);
    client->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(pnl_Client, 1);

    // --- header panel: the type row, and the fields below it --------------------------------------
    pnl_Daten = benannt(new QWidget(pnl_Client), "pnl_Daten");
    auto* daten = new QVBoxLayout(pnl_Daten);
    daten->setContentsMargins(0, 0, 0, 0);
    daten->setSpacing(4);
    auto* typzeile = new QHBoxLayout;
    daten->addLayout(typzeile);
    pnl_Kopffelder = benannt(new QWidget(pnl_Daten), "pnl_Kopffelder");
    daten->addWidget(pnl_Kopffelder);
    // in place of the pager the fields stay at the top
    daten->addStretch(1);
    auto* kopf = new QGridLayout(pnl_Kopffelder);
    kopf->setContentsMargins(0, 0, 0, 0);
    lbl_ArtikelTyp = benannt(new QLabel(pnl_Daten), "lbl_ArtikelTyp");
    // Without its own filled background the label would not show the type colour that typAnwenden
    // puts into its palette.
    lbl_ArtikelTyp->setAutoFillBackground(true);
    lbl_ArtikelTyp->setMinimumWidth(120);
    btn_TypAendern = mv::vcl::button(pnl_Daten, QStringLiteral("btn_TypAendern"), QStringLiteral("Ändern"));
    typzeile->addWidget(new QLabel(QStringLiteral("Artikeltyp"), pnl_Daten));
    typzeile->addWidget(lbl_ArtikelTyp);
    typzeile->addWidget(btn_TypAendern);
    typzeile->addStretch(1);
    dbArtikelbez = benannt(new mv::vcl::DBMemo(pnl_Kopffelder), "dbArtikelbez");
    dbArtikelbez->bind(datArtikel, QStringLiteral("ARTIKELBEZ"));
    dbArtikelbez->setMaximumHeight(70);
    kopf->addWidget(new QLabel(QStringLiteral("Bezeichnung"), pnl_Kopffelder), 0, 0);
    kopf->addWidget(dbArtikelbez, 0, 1, 1, 5);
    // Puts a label into column c and its field into c + 1, so the columns used are 0, 2 and 4.
    // That makes three pairs side by side; the description above spans columns 1 to 5 to match
    // them.
    auto dbFeld = [this, kopf](const char* name, const char* feld, const QString& titel, int r, int c) {
        mv::vcl::DBEdit* e = fensterbau::dbFeld(pnl_Kopffelder, name, datArtikel, feld);
        kopf->addWidget(new QLabel(titel, pnl_Kopffelder), r, c);
        kopf->addWidget(e, r, c + 1);
        return e;
    };
    dbAendIndex = dbFeld("dbAendIndex", "AENDINDEX", QStringLiteral("Änderungsindex"), 1, 0);
    dbIdentNr = dbFeld("dbIdentNr", "IDENTNR", QStringLiteral("Zeichnungs- / IdentNr."), 1, 2);
    dbKundenNr = dbFeld("dbKundenNr", "KUNDENNR", QStringLiteral("Kunde"), 1, 4);
    dbArtikelNrFremd = dbFeld("dbArtikelNrFremd", "ARTIKELNR_FREMD", QStringLiteral("Kundenartikelnummer"), 2, 0);
    dbAenderungsnummer = dbFeld("dbAenderungsnummer", "AENDERUNGSNUMMER", QStringLiteral("Änderungsnummer"), 2, 2);
    dbGesperrt = fensterbau::haken(pnl_Kopffelder, "dbGesperrt", QStringLiteral("Artikel ist gesperrt"), datArtikel,
                                   "GESPERRT");
    kopf->addWidget(dbGesperrt, 2, 4, 1, 2);
    kopfErgaenzen(typzeile, kopf);
    client->addWidget(pnl_Daten);
    // The check of the customer only informs: an unknown number stays in the field. An empty field
    // and a closed dataset are passed over, so leaving the field without an entry asks the
    // database nothing.
    connect(dbKundenNr, &QLineEdit::editingFinished, this, [this] {
        const QString kunde = dbKundenNr->text().trimmed();
        if (kunde.isEmpty() || !TabArtikel->active())
            return;
        bool da = false;
        if (_dataGlobal) {
            // a check that failed is shown, not taken for an unknown customer
            const TErgebnis<int> anzahl = _dataGlobal->_DatasetExec_GetInteger(
                nullptr, QStringLiteral("select count(*) from KUNDEN k where k.KUNDENNR = :KUNDENNR"),
                QStringLiteral("Problem beim Prüfen des Kunden."), {{QStringLiteral("KUNDENNR"), kunde}});
            if (!_Ergebnis_Zeigen(anzahl, QStringLiteral("TFArtikel.dbKundenNrExit")))
                return;
            da = *anzahl > 0;
        }
        if (!da)
            messageDlg(QStringLiteral("Kunde ") + kunde + QStringLiteral(" konnte nicht gefunden werden."),
                       MsgType::Information, mv::vcl::mbOK);
    });

    // --- pager ------------------------------------------------------------------------------------
    aopgr_Artikel = benannt(new QTabWidget(pnl_Client), "aopgr_Artikel");
    client->addWidget(aopgr_Artikel, 1);

    // This page and "Lager" are part of the form itself and are filled by its own methods. They
    // are not in m_seiten, so seiteGezeigt creates no tab form for them.
    aop_Stammdaten = benannt(new QWidget(aopgr_Artikel), "aop_Stammdaten");
    aopgr_Artikel->addTab(aop_Stammdaten, QStringLiteral("Stammdaten"));
    // in columns side by side: the page stays low enough for a notebook's screen
    auto* stammSeite = new QHBoxLayout(aop_Stammdaten);
    stammSeite->setContentsMargins(6, 6, 6, 6);
    auto* stamm = formSpalte();
    auto* stammDaten = formSpalte();
    auto* stammMengen = formSpalte();
    // The same stretch for the three columns keeps them equally wide, whatever their fields ask
    // for.
    for (QFormLayout* l : {stamm, stammDaten, stammMengen})
        stammSeite->addLayout(l, 2);
    chk_KostenZeigen = benannt(new QCheckBox(QStringLiteral("Kosten zeigen"), aop_Stammdaten), "chk_KostenZeigen");
    stamm->addRow(chk_KostenZeigen);
    edt_Materialkosten = benannt(new QLineEdit(aop_Stammdaten), "edt_Materialkosten");
    edt_Fertigungskosten = benannt(new QLineEdit(aop_Stammdaten), "edt_Fertigungskosten");
    edt_Herstellkosten = benannt(new QLineEdit(aop_Stammdaten), "edt_Herstellkosten");
    // Read-only because the values are computed by kostenAnzeigen, and hidden until "Kosten
    // zeigen" is checked.
    for (QLineEdit* e : {edt_Materialkosten, edt_Fertigungskosten, edt_Herstellkosten}) {
        e->setReadOnly(true);
        e->setVisible(false);
    }
    stamm->addRow(QStringLiteral("Materialkosten"), edt_Materialkosten);
    stamm->addRow(QStringLiteral("Fertigungskosten"), edt_Fertigungskosten);
    stamm->addRow(QStringLiteral("Herstellkosten"), edt_Herstellkosten);
    // Checking the box computes the costs at once. While it is unchecked kostenAnzeigen leaves the
    // two cost calculations out, so changing from article to article does not wait for them.
    connect(chk_KostenZeigen, &QCheckBox::toggled, this, [this](bool an) {
        for (QLineEdit* e : {edt_Materialkosten, edt_Fertigungskosten, edt_Herstellkosten})
            e->setVisible(an);
        if (an)
            kostenAnzeigen();
    });
    dbMinbestand = fensterbau::dbFeld(aop_Stammdaten, "dbMinbestand", datArtikel, "MINBESTAND");
    stamm->addRow(QStringLiteral("Mindestbestand"), dbMinbestand);
    dbDurchlaufzeit = fensterbau::dbFeld(aop_Stammdaten, "dbDurchlaufzeit", datArtikel, "DURCHLAUFZEIT");
    stamm->addRow(QStringLiteral("Durchlaufzeit"), dbDurchlaufzeit);
    dbMeldebestand = fensterbau::dbFeld(aop_Stammdaten, "dbMeldebestand", datArtikel, "MELDEBESTAND");
    btn_Meldebestand = mv::vcl::button(aop_Stammdaten, QStringLiteral("btn_Meldebestand"), QStringLiteral("Meldebestand"));
    auto* melde = new QHBoxLayout;
    melde->addWidget(dbMeldebestand, 1);
    melde->addWidget(btn_Meldebestand);
    stamm->addRow(QStringLiteral("Meldebestand"), melde);
    connect(btn_Meldebestand, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Meldebestand_Berechnen(); }); });
    // The three columns are handed over with the rows above already in place; further rows follow
    // below them.
    stammdatenErgaenzen(stamm, stammDaten, stammMengen);
    erstmusterErgaenzen(stammSeite);

    aop_Lager = benannt(new QWidget(aopgr_Artikel), "aop_Lager");
    aopgr_Artikel->addTab(aop_Lager, QStringLiteral("Lager"));
    auto* lager = new QVBoxLayout(aop_Lager);
    lager->setContentsMargins(6, 6, 6, 6);
    auto* zahlen = formSpalte();
    lbl_Lagerbestand = wertLabel(aop_Lager, "lbl_Lagerbestand");
    lbl_Reserviert = wertLabel(aop_Lager, "lbl_Reserviert");
    lbl_Bestellt = wertLabel(aop_Lager, "lbl_Bestellt");
    lbl_InFertigung = wertLabel(aop_Lager, "lbl_InFertigung");
    lbl_Verfuegbar = wertLabel(aop_Lager, "lbl_Verfuegbar");
    zahlen->addRow(QStringLiteral("Lagerbestand"), lbl_Lagerbestand);
    zahlen->addRow(QStringLiteral("- Reserviert"), lbl_Reserviert);
    lbl_BestelltText = benannt(new QLabel(QStringLiteral("+ Bestellt"), aop_Lager), "lbl_BestelltText");
    zahlen->addRow(lbl_BestelltText, lbl_Bestellt);
    zahlen->addRow(QStringLiteral("+ In Fertigung"), lbl_InFertigung);
    zahlen->addRow(QStringLiteral("= Verfügbarer Bestand"), lbl_Verfuegbar);
    grd_BestaendeAlleLO = fensterbau::gitter(aop_Lager, "grd_BestaendeAlleLO", dat_BestaendeAlleLO,
                                            {{"LAGERORT", QStringLiteral("Lagerort")},
                                             {"CHARGENNUMMER", QStringLiteral("Chargen-~nummer")},
                                             {"BESTAND_LAGERORT", QStringLiteral("Bestand am~Lagerort")}},
                                            {QStringLiteral("LAGERORTNR"), QStringLiteral("NUMMER")});
    grd_LagerBew = fensterbau::gitter(aop_Lager, "grd_LagerBew", dat_LagerBew,
                                      {{"NUMMER", QStringLiteral("Nr")},
                                       {"DATUM", QStringLiteral("Datum")},
                                       {"LAGERORT", QStringLiteral("Lagerort")},
                                       {"CHARGENNUMMER", QStringLiteral("Chargennummer")},
                                       {"MENGE", QStringLiteral("Menge")},
                                       {"BEMERKUNG", QStringLiteral("Bemerkung")},
                                       {"BUCHUNGSGRUNDBEZ", QStringLiteral("Buchungsgrund")},
                                       {"BENUTZER", QStringLiteral("Anwender")},
                                       {"BELEGART", QStringLiteral("Beleg Art")},
                                       {"BELEGNR", QStringLiteral("Nummer")},
                                       {"BELEGPOS", QStringLiteral("Position")},
                                       {"NACHNAME", QStringLiteral("Person")},
                                       {"BESTAND_LAGERORT", QStringLiteral("Bestand am Lagerort")}},
                                      {QStringLiteral("LAGERORTNR")});
    lagerErgaenzen(lager, zahlen);

    for (const Reiterseite& r : kReiterseiten) {
        auto* seite = benannt(new QWidget(aopgr_Artikel), r.name);
        aopgr_Artikel->addTab(seite, QString::fromUtf8(r.titel));
        // a tab taller than the page (a notebook's screen) rolls inside its
        // page; the window around keeps its size
        QWidget* inhalt = rollseite(seite, QLatin1String(r.name) + QStringLiteral("_Rollbereich"));
        // reiterErzeugen adds the tab form, or the notice in its place, through layout() of this
        // widget, so the layout has to be there before the page is first shown.
        auto* il = new QVBoxLayout(inhalt);
        il->setContentsMargins(0, 0, 0, 0);
        // Both widgets are kept: seiteGezeigt compares the outer one with the pager's current page
        // and creates the tab forms in the inner one, which rolls.
        Seite s{seite, inhalt, {}};
        for (const char* k : r.klassen)
            s.klassen << QLatin1String(k);
        m_seiten << s;
    }
    // the pager popup: the visible pages by caption
    btn_Register = benannt(new QToolButton(aopgr_Artikel), "btn_Register");
    btn_Register->setText(QStringLiteral("≡"));
    btn_Register->setPopupMode(QToolButton::InstantPopup);
    auto* registerMenue = new QMenu(btn_Register);
    registerMenue->setObjectName(QStringLiteral("ppm_Register"));
    btn_Register->setMenu(registerMenue);
    // Filled anew each time it opens, because typAnwenden shows and hides pages with the article's
    // type.
    connect(registerMenue, &QMenu::aboutToShow, this, [this, registerMenue] { _Register_Menue_Fuellen(registerMenue); });
    aopgr_Artikel->setCornerWidget(btn_Register, Qt::TopRightCorner);
    // Connected after the pages are added: a QTabWidget already reports a change of page when it
    // gets its first one, and seiteGezeigt would then run on a form that is half built.
    connect(aopgr_Artikel, &QTabWidget::currentChanged, this,
            [this](int i) { mv::vcl::guarded([this, i] { seiteGezeigt(i); }); });

    // the type menu: built from ARTIKELTYP when the form is shown
    ppm_ArtikelTyp = new QMenu(this);
    ppm_ArtikelTyp->setObjectName(QStringLiteral("ppm_ArtikelTyp"));
    connect(btn_TypAendern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The menu is empty when the table holds no types or when typMenueAufbauen could not
            // read them; a message then takes the place of an empty popup.
            if (ppm_ArtikelTyp->isEmpty()) {
                messageDlg(QStringLiteral("Keine Artikeltypen vorhanden."), MsgType::Warning, mv::vcl::mbOK);
                return;
            }
            ppm_ArtikelTyp->popup(QCursor::pos());
        });
    });
    // leaving the header panel for another control of the form
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* alt, QWidget* neu) { mv::vcl::guarded([&] { kopfVerlassen(alt, neu); }); });

    Kopf_Einsetzen(pnl_Artikel);
    // setStretchFactor finds a widget only when the layout already holds it, so this has to follow
    // Kopf_Einsetzen. The factor gives the spare height of the window to the article area.
    if (auto* rahmen = qobject_cast<QBoxLayout*>(layout()))
        rahmen->setStretchFactor(pnl_Artikel, 1);

    // F5, Enter in the number field and the button "Aktualisieren" run the same search, which
    // saves first and then goes by the number in the field.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Artikel_Suchen(); }); });
    connect(edt_Artikelnummer, &QLineEdit::returnPressed, this,
            [this] { mv::vcl::guarded([this] { _Artikel_Suchen(); }); });
}

// Sets the handlers of the dataset and its data source. They run at every open, post and change of
// data, whoever causes it, so the rules in them also hold for changes made by the tabs and by the
// header commands.
void TFArtikel::datenBinden()
{
    // the insert and modify statements cover every column of ARTIKEL (the
    // tabs edit columns of this dataset too); the key is never updated
    TabArtikel->afterOpen = [this](mv::db::DataSet& ds) {
        // The statements are made from the field names of the opened set, so they cannot be built
        // before the first open. They are made here only while changedColumnsWrite() is false.
        if (!TabArtikel->changedColumnsWrite()) {
            QStringList spalten = ds.fieldNames();
            fensterbau::schreibSql(TabArtikel, QStringLiteral("ARTIKEL"), spalten, QStringLiteral("ARTIKELNR"));
            // Emptied after schreibSql, so that no delete statement stays with this dataset.
            TabArtikel->setDeleteSql(QString());
        }
    };
    // the number of an article posted and not committed yet (told after the commit)
    TabArtikel->afterPost = [this](mv::db::DataSet& ds) {
        // From here on Kopf_Geaendert counts the article as changed although the dataset is no
        // longer in edit mode. behalten takes the number out again when it commits; Kopf_Verwerfen
        // and a failed save clear it after the rollback.
        m_gepostet = ds.fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
    };
    // Runs before each post of the row, so the one-line ARTIKELBEZEICHNUNG follows the memo
    // ARTIKELBEZ without any caller having to think of it.
    TabArtikel->beforePost = [](mv::db::DataSet& ds) {
        try {
            if (_dataGlobal)
                ds.fieldByName(QStringLiteral("ARTIKELBEZEICHNUNG"))
                    .setAsString(_dataGlobal->_GET_STRING_OF_MEMO(ds.fieldByName(QStringLiteral("ARTIKELBEZ"))));
            // Empty quantities are stored as 0. This stands in the same try as the description: if
            // deriving that throws, these fields stay as they are for this post.
            for (const char* f : {"LOSGROESSE", "JAHRESPLANMENGE", "ABRUFLOSGROESSE"})
                if (ds.fieldByName(QLatin1String(f)).isNull())
                    ds.fieldByName(QLatin1String(f)).setAsDouble(0);
        } catch (const std::exception&) {
            // the derived values are a convenience; the row is posted anyway
        }
    };
    // f can be null, so both branches test it before asking for its name. datenGeaendert runs in
    // either case and keeps caption, button and colours in step with the row.
    datArtikel->onDataChange = [this](mv::db::DataSource&, mv::db::Field* f) {
        datenGeaendert();
        // the material's additional information, when the setting asks for it
        if (f && f->fieldName().compare(QLatin1String("MATERIALNR"), Qt::CaseInsensitive) == 0 && _dataGlobal
            && _dataMaterial && !_dataGlobal->Artikel_Materialinfo_Anzeigen.trimmed().isEmpty()
            && _dataGlobal->Artikel_Materialinfo_Anzeigen.trimmed() != QLatin1String("N")) {
            // Reached when the setting holds something other than blanks or exactly "N". The
            // information appears as soon as the material is changed in the row, not when the
            // article is saved; a failed reading is reported and shows no information.
            const TErgebnis<QString> info = _dataMaterial->_Get_Zusatzinfo(f->asInteger());
            if (_Ergebnis_Zeigen(info, QStringLiteral("T_dataMaterial._Get_Zusatzinfo")) && !info->trimmed().isEmpty())
                messageDlg(QStringLiteral("Zu diesem Material ist folgende Zusatzinformation hinterlegt:\n\n") + *info,
                           MsgType::Information, mv::vcl::mbOK);
        }
        // another customer: the sales tab shows his prices
        if (f && f->fieldName().compare(QLatin1String("KUNDENNR"), Qt::CaseInsensitive) == 0)
            if (QObject* r = m_reiter.value(QStringLiteral("TFArtikel_Verkauf")))
                reiterLaden(r);
    };
}

// Prepares queries and side bar, locks the form, opens the lookup lists and then decides which
// article to open. The key given by the caller has precedence; the newest article stands in when
// that key leads to nothing. Without a key the form stays locked and no article is loaded.
void TFArtikel::FormCreate()
{
    // Has to come before lookupsOeffnen and before the first article is read, since both use these
    // queries and ta_View.
    fensterbau::anbinden({ta_View}, {TabArtikel, qry_ArtikelTyp, qry_BestaendeAlleLO, qry_LagerBew, ibMengEinh,
                                     QRabattgruppen, qryLPZolltarifnummer, QArtikelArt, QWerkstoffgruppe});
    // the side bar of the document area, when it is there: the article's
    // archive group with its change index, and its filing
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Artikel_Stamm;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->DMS_View_Spalte_Index = true;
    qvFormData_ESB->OnGetFunktionData = [this](TqvFormData*, int, const QString& Funktion, int DokTypNr, const QString&,
                                               QString& Aenderungsindex) {
        return _Archiv_Funktionsdaten(Funktion, DokTypNr, Aenderungsindex);
    };
    // The side bar is optional: when its class is not registered, ESB_ExtendedSideBar stays null,
    // and doDestroy tests for that. OwnerForm names this form to it, as it does for the tab forms
    // in reiterErzeugen.
    if (Formularregister().vorhanden(QStringLiteral("Tqv_ExtendedSideBar"))) {
        ESB_ExtendedSideBar = Formularregister().erzeugen(QStringLiteral("Tqv_ExtendedSideBar"), this);
        if (ESB_ExtendedSideBar)
            ESB_ExtendedSideBar->setProperty("OwnerForm", QVariant::fromValue<QObject*>(this));
    }
    // The form starts locked. It is released below when a key was given, and otherwise by a
    // search, a choice from the list, a new article or a load through the base.
    _Bearbeitung_Freigeben(false);
    m_gruppeAutomatischAngefordert = false;
    kennzeichenAnzeigen();
    if (_dataGlobal) {
        lbl_Parameter1->setText(_dataGlobal->ARTIKELPARAMETER1BEZ);
        lbl_Parameter2->setText(_dataGlobal->ARTIKELPARAMETER2BEZ);
        lbl_Parameter3->setText(_dataGlobal->ARTIKELPARAMETER3BEZ);
    }
    lookupsOeffnen();
    gruppeAnzeigen();
    // the number of the newest article (nothing is written, also not when
    // the table is empty)
    QString nr;
    if (_dataArtikel)
        _Ergebnis_Zeigen(_dataArtikel->_Letzte_ArtikelNr(nr), QStringLiteral("T_dataArtikel._Letzte_ArtikelNr()"));
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    if (!schluessel.isEmpty()) {
        // Without _dataArtikel the result is a plain "not there", so the same branches serve both
        // cases.
        const TErgebnis<bool> vorhanden =
            _dataArtikel ? _dataArtikel->_Artikel_Existiert(schluessel) : TErgebnis<bool>(false);
        if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()"))) {
            // the key is not opened when it could not be checked
        } else if (*vorhanden) {
            // The existence is asked with the key as given, but the article is read by exact
            // comparison, so the upper-case form is used from here on.
            nr = schluessel.toUpper();
        } else if (messageDlg(QStringLiteral("Der Artikel wurde nicht gefunden.\n\rMöchten Sie den Artikel neu anlegen?"),
                              MsgType::Confirmation, mv::vcl::mbYesNo)
                   == mv::vcl::mrYes) {
            // neu returns the number that was really created. When it stays empty, nr keeps the
            // newest article and that one is shown.
            QString neu;
            if (_dataArtikel)
                _Ergebnis_Zeigen(_dataArtikel->_Artikel_Neu(schluessel, QString(), neu),
                                 QStringLiteral("T_dataArtikel._Artikel_Get_NextNummer()"));
            if (!neu.isEmpty())
                nr = neu;
        }
        // Runs for any key that was handed in, also when the user declined to create the article.
        // m_frei is then true and the condition below loads nr, in that case the newest article.
        // With an empty key m_frei is still false and nothing is loaded.
        _Bearbeitung_Freigeben(true);
    }
    // the base takes the article shown (nothing from the menu)
    if (m_frei && !nr.isEmpty() && Laden(nr) && Schluessel() != Angezeigte_Nummer())
        Kopf_Gezeigt(Angezeigte_Nummer());
    // The base's own part follows once the article is chosen and loaded.
    TFSatzfenster::FormCreate();
    // a notebook's screen: the pager's commands stay in view without rolling
    m_kopfStattSeiten = zuWenigRaum(*this);
    // _Kopfdaten_Umschalten toggles, so without the test of m_kopfOffen a header that is already
    // folded would be opened here.
    if (m_kopfStattSeiten && m_kopfOffen)
        _Kopfdaten_Umschalten();
}

// Loads an article at the request of the base: the tabs write first, then the row is read, then
// the form is released. False means that the article shown before was not replaced as asked; an
// empty key counts as done.
bool TFArtikel::Kopf_Laden(const QString& Schluessel)
{
    if (Schluessel.isEmpty())
        return true;
    // a changed tab is written before the article is read again (as on
    // every switch of the article); a row it cannot write keeps the article
    // shown (the tab told why)
    if (!registerSpeichern())
        return false;
    // The second argument asks for the focus only when no article was open yet. On a later load
    // the user may be typing somewhere, and the cursor stays there.
    if (!artikelLesen(Schluessel, !TabArtikel->active()))
        return false;
    // an article loaded by a caller can be edited, as one searched here
    _Bearbeitung_Freigeben(true);
    return true;
}

// Passes on the result of the save: false when a tab could not write its row or the article itself
// could not be posted.
bool TFArtikel::Kopf_Speichern()
{
    return _Daten_Speichern();
}

// Takes changes back in two steps: an edit that is not posted is cancelled, and a row that is
// posted but not committed needs a rollback of ta_View as well. The article is then read again, so
// that fields and tabs show what is stored.
void TFArtikel::Kopf_Verwerfen()
{
    if (!TabArtikel->active())
        return;
    if (TabArtikel->isEditing())
        TabArtikel->cancel();
    // Read after the cancel, so that a number changed in the edit is not taken, and before the
    // close below, after which Angezeigte_Nummer() would be empty.
    const QString nr = Angezeigte_Nummer();
    if (!m_gepostet.isEmpty()) {
        // what the header dialogs posted goes as well
        TabArtikel->close();
        transaktionZuruecknehmen(ta_View, true);
        // Cleared before the article is read again: oeffnen calls behalten, which would otherwise
        // tell the other windows of a change that was just rolled back.
        m_gepostet.clear();
    }
    if (!nr.isEmpty())
        artikelLesen(nr, false);
}

// A posted row counts as changed until it is committed. Rows that the tabs hold in datasets of
// their own are not looked at here; registerSpeichern takes care of those.
bool TFArtikel::Kopf_Geaendert() const
{
    return TabArtikel->active() && (TabArtikel->isEditing() || !m_gepostet.isEmpty());
}

// The tabs come first in the condition, so the base is not even asked when one of them refuses.
bool TFArtikel::closeQuery()
{
    // the tabs write their rows before anything else: a row that cannot be
    // written keeps the window open (the tab told why), so nothing typed is
    // lost; the article itself is saved by doClose
    return registerSpeichern() && TFQuorForm_MV::closeQuery();
}

void TFArtikel::doShow()
{
    TFSatzfenster::doShow();
    if (!ta_View->active())
        ta_View->start();
    // "Lager" first, then the page the setting names (default "aop_Lager")
    aopgr_Artikel->setCurrentWidget(aop_Lager);
    // The setting holds the object name of a page, for example "aop_Verkauf". findChild also
    // searches deeper inside the pages, so indexOf makes sure the hit is a page itself. An unknown
    // name, or a page hidden for the article's type, leaves "Lager" in front.
    const QString vorgabe = _dataGlobal ? _dataGlobal->Artikel_Pager_Default_Register.trimmed() : QString();
    if (!vorgabe.isEmpty())
        if (auto* w = aopgr_Artikel->findChild<QWidget*>(vorgabe))
            if (aopgr_Artikel->indexOf(w) >= 0 && aopgr_Artikel->isTabVisible(aopgr_Artikel->indexOf(w)))
                aopgr_Artikel->setCurrentWidget(w);
    typMenueAufbauen();
    // Whatever field got the focus while the article was loaded, the window opens with the cursor
    // in the number field.
    edt_Artikelnummer->setFocus();
    gruppeAnzeigen();
}

// Builds the menu anew at each showing of the form; clearing it first keeps the entries from
// doubling. If the reading fails, the menu may stay empty, which btn_TypAendern answers with a
// message.
void TFArtikel::typMenueAufbauen()
{
    ppm_ArtikelTyp->clear();
    mv::db::Query* q = qry_ArtikelTyp;
    try {
        q->close();
        if (!ta_View->active())
            ta_View->start();
        q->setSql(QStringLiteral("select art.NUMMER, art.ARTIKELTYP, art.ARTIKELTYPBEZEICHNUNG from ARTIKELTYP art "
                                 "where art.NUMMER > 0 order by art.NUMMER"));
        q->open();
        for (; !q->eof(); q->next()) {
            const int nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            QAction* a = ppm_ArtikelTyp->addAction(q->fieldByName(QStringLiteral("ARTIKELTYPBEZEICHNUNG")).asString());
            a->setData(nummer);
            // The number is copied into the handler, because the query has moved on and is closed
            // long before the entry is clicked. _Artikeltyp_Aendern reads the type again by that
            // number.
            connect(a, &QAction::triggered, this,
                    [this, nummer] { mv::vcl::guarded([this, nummer] { _Artikeltyp_Aendern(nummer); }); });
        }
        q->close();
    } catch (const std::exception& ex) {
        q->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(q, QStringLiteral("TFArtikel.FormShow()"),
                                              QStringLiteral("Problem beim Ermitteln der Artikeltypen."), &ex);
    }
}

// Puts the chosen type into the row without posting it. The change can still be discarded with the
// rest of the edit and is written by the next _Daten_Speichern. Without an open article nothing
// happens.
void TFArtikel::_Artikeltyp_Aendern(int Nummer)
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    QString typ, name;
    mv::db::Query* q = qry_ArtikelTyp;
    q->close();
    if (!ta_View->active())
        ta_View->start();
    q->setSql(QStringLiteral("select art.NUMMER, art.ARTIKELTYP, art.ARTIKELTYPBEZEICHNUNG from ARTIKELTYP art "
                             "where art.NUMMER = :iSatzNummer"));
    q->paramByName(QStringLiteral("iSatzNummer")).setAsInteger(Nummer);
    q->open();
    // Kept in a variable because the query is closed before the result is judged.
    const bool gefunden = !q->eof();
    if (gefunden) {
        typ = q->fieldByName(QStringLiteral("ARTIKELTYP")).asString().trimmed();
        name = q->fieldByName(QStringLiteral("ARTIKELTYPBEZEICHNUNG")).asString();
    }
    q->close();
    if (!gefunden) {
        messageDlg(QStringLiteral("Keine Artikeltypen vorhanden."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // Depends on a setting: with "J", type "E" gets the flag "F" and any other type a single
    // blank; without it the text stays empty. The flag is overwritten at each change of type, so a
    // value entered earlier is not kept.
    QString kennzeichen;
    if (_dataGlobal && _dataGlobal->ARTIKEL_KENNZEICHEN_FERTIGUNG == QLatin1String("J"))
        kennzeichen = typ == QLatin1String("E") ? QStringLiteral("F") : QStringLiteral(" ");
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("TYP")).setAsString(typ);
    TabArtikel->fieldByName(QStringLiteral("KENNZEICHEN_FERTIGUNG")).setAsString(kennzeichen);
    // Has to be worked out before m_typ takes the new value. From "E" to "B" it is true and the
    // bill of materials is brought to the front; choosing "B" again for an assembly leaves the
    // user on his page.
    const bool wirdBaugruppe = typ == QLatin1String("B") && m_typ != typ;
    m_typ = typ;
    m_typName = name;
    // Has to run before the page is chosen below: it makes "aop_Stueckliste" visible for type "B".
    typAnwenden();
    // an article that becomes an assembly: its bill of materials comes
    // next, its page is shown (the tab may lie outside the tab bar's view)
    if (wirdBaugruppe)
        if (auto* seite = aopgr_Artikel->findChild<QWidget*>(QStringLiteral("aop_Stueckliste")))
            aopgr_Artikel->setCurrentWidget(seite);
}

// Reminds of a missing product group when the focus leaves the header. It is called for each
// change of focus in the whole application, which is why the conditions are so narrow: a null
// widget means that the focus came from or went to no widget of this program.
void TFArtikel::kopfVerlassen(QWidget* alt, QWidget* neu)
{
    // only a move inside this form counts (not a switch to another window)
    if (!alt || !neu || !pnl_Daten->isAncestorOf(alt) || pnl_Daten->isAncestorOf(neu) || !isAncestorOf(neu))
        return;
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    // Nothing is blocked by the reminder: the focus goes back to the field, and the message
    // returns at the next leaving as long as the field is empty.
    if (!cmb_Warengruppe->currentText().trimmed().isEmpty())
        return;
    messageDlg(QStringLiteral("Die Warengruppe fehlt!"), MsgType::Information, mv::vcl::mbOK);
    // the field to fill in view: the folded header opens at it
    if (!m_kopfOffen)
        _Kopfdaten_Umschalten();
    cmb_Warengruppe->setFocus(Qt::OtherFocusReason);
}

// Saves the article when the user turns to another window. m_schliessen keeps this out while the
// form closes, since doClose has saved by then.
void TFArtikel::doDeactivate()
{
    TFSatzfenster::doDeactivate();
    if (TabArtikel->active() && !m_schliessen)
        _Daten_Speichern();
}

// Asks and saves before the base closes the form. CloseAction::None keeps the window open, once
// when the user does not want to go on and once when the save failed.
void TFArtikel::doClose(mv::vcl::CloseAction& action)
{
    // Asked only for assemblies and only with the setting "J". The blank that _Artikeltyp_Aendern
    // writes for type "B" counts as missing after trimmed(), so an article just turned into an
    // assembly brings this question until a flag is chosen.
    if (TabArtikel->active() && !TabArtikel->isEmpty() && _dataGlobal
        && _dataGlobal->ARTIKEL_KENNZEICHEN_FERTIGUNG == QLatin1String("J") && feld("TYP") == QLatin1String("B")
        && feld("KENNZEICHEN_FERTIGUNG").trimmed().isEmpty()
        && messageDlg(QStringLiteral("Beim Artikel (Baugruppe) \"") + Angezeigte_Nummer()
                          + QStringLiteral("\"\r\nist kein Kennzeichen für die Fertigung angegeben.\r\n")
                          + QStringLiteral("\r\nMöchten Sie fortsetzen?"),
                      MsgType::Information, mv::vcl::mbYesNo)
               == mv::vcl::mrNo) {
        action = mv::vcl::CloseAction::None;
        return;
    }
    if (TabArtikel->active() && !_Daten_Speichern()) {
        action = mv::vcl::CloseAction::None;
        return;
    }
    // Set after the save has succeeded. Set earlier, a refused closing would leave the form open
    // with the saving in doDeactivate switched off.
    m_schliessen = true;
    TFSatzfenster::doClose(action);
}

// Takes the form apart from the users of the data down to the data: first the tab forms, which
// work on TabArtikel, then the timer and the queries, then the side bar, and the transaction last.
void TFArtikel::doDestroy()
{
    // Keeps the bound fields from reacting while the dataset under them is closed.
    TabArtikel->disableControls();
    // The map holds QPointers, which turn null when a form was already deleted elsewhere; the test
    // avoids a second delete.
    for (const QPointer<QObject>& r : std::as_const(m_reiter))
        if (r)
            delete r.data();
    m_reiter.clear();
    // A refresh still waiting would otherwise run after the queries are closed.
    tmr_Seitenleiste->stop();
    for (mv::db::Query* q : {TabArtikel, qry_ArtikelTyp, qry_BestaendeAlleLO, qry_LagerBew, ibMengEinh, QRabattgruppen,
                             qryLPZolltarifnummer, QArtikelArt, QWerkstoffgruppe})
        q->close();
    if (ESB_ExtendedSideBar)
        delete ESB_ExtendedSideBar.data();
    fensterbau::abschliessen(ta_View);
    TFSatzfenster::doDestroy();
}

// Handles the function keys of the number field, the header and the replacement article. Returning
// true uses the key up, so the field does not get it too; everything else goes on to the base.
bool TFArtikel::eventFilter(QObject* o, QEvent* e)
{
    if (o == edt_Artikelnummer && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F8) {
            mv::vcl::guarded([this] { _Liste_Auswahl(); });
            return true;
        }
        if (key == Qt::Key_F3) {
            // Only the text is put back, without a search. m_letzteNr is the number of the article
            // that artikelLesen last read.
            edt_Artikelnummer->setText(m_letzteNr);
            return true;
        }
    }
    // F9 in the header (the tabs have their own F9)
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9 && o->isWidgetType()
        && pnl_Daten->isAncestorOf(static_cast<QWidget*>(o))) {
        mv::vcl::guarded([this] { _Artikelbezeichnung_Bearbeiten(); });
        return true;
    }
    if (o == dbErsatzartikel && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
        mv::vcl::guarded([this] { _Ersatzartikel_Auswahl(); });
        return true;
    }
    return TFSatzfenster::eventFilter(o, e);
}

// --- state --------------------------------------------------------------------------------------

void TFArtikel::_Bearbeitung_Freigeben(bool Frei)
{
    // The list, "Neu", "Schließen" and the number field are not among the locked controls, so an
    // article can still be found or created from a locked form. The flag is kept because
    // FormCreate asks for it before loading.
    m_frei = Frei;
    pnl_Client->setEnabled(Frei);
    for (QPushButton* b : {btn_Kopieren, btn_Loeschen, btn_Drucken, btn_Lieferantenbewertung, btn_Zurueck, btn_Vor,
                           btn_Historie, btn_Aktualisieren})
        b->setEnabled(Frei);
}

// Reads a column as text without the caller checking the state first: a closed dataset, an empty
// one and an unknown column all give an empty string. A misspelt column name therefore does not
// announce itself.
QString TFArtikel::feld(const char* name) const
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return QString();
    mv::db::Field* f = TabArtikel->findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

// Empty when no article is open, which many callers use as their test for that. Without blanks at
// the ends it can be compared with the numbers passed around.
QString TFArtikel::Angezeigte_Nummer() const
{
    return feld("ARTIKELNR").trimmed();
}

// Brings caption, evaluation button, colour of the lock and side bar into line with the row. It is
// called from onDataChange and so runs often; the count of evaluations below is queried at each
// call.
void TFArtikel::datenGeaendert()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty()) {
        setCaption(kTitel);
        return;
    }
    // During an edit the caption keeps the stored state, so it does not change with each letter
    // typed into the description.
    if (!TabArtikel->isEditing()) {
        QString titel = QStringLiteral(" Artikel: ") + Angezeigte_Nummer();
        const QString bez = feld("ARTIKELBEZ");
        // Only the first line of the description fits the caption. "Welle", a line break and
        // "gehärtet" give " Artikel: 4711 [Welle]" for number 4711; the carriage return left
        // before the break is removed.
        if (!bez.trimmed().isEmpty())
            titel += QStringLiteral(" [") + bez.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'))
                     + QLatin1Char(']');
        setCaption(titel);
    }
    // the supplier evaluations of the article in the button's caption
    int bewertungen = 0;
    if (_dataLieferant) {
        TLiefBewertFilter filter;
        filter.Kennzeichen = QStringLiteral("A");
        filter.TeileNr = Angezeigte_Nummer();
        const TErgebnis<int> anzahl = _dataLieferant->_LIEFBEWERT_ANZAHL(filter);
        _Ergebnis_Zeigen(anzahl, QStringLiteral("_LIEFBEWERT_ANZAHL"));
        // A failed count was reported above and then counts as 0, so the button shows its plain
        // caption instead of an old number.
        bewertungen = anzahl.wertOder(0);
    }
    btn_Lieferantenbewertung->setText(bewertungen > 0 ? QStringLiteral("Lieferantenbewertung (*%1)").arg(bewertungen)
                                                      : QStringLiteral("Lieferantenbewertung"));
    QPalette p = dbGesperrt->palette();
    p.setColor(QPalette::WindowText, feld("GESPERRT") == QLatin1String("J") ? Qt::red : Qt::black);
    dbGesperrt->setPalette(p);
    // The side bar is refreshed only when the number or the change index differs from the one
    // noted for it, and not in the middle of an edit, where the index may be half typed.
    if (!TabArtikel->isEditing() && (Angezeigte_Nummer() != m_esbNummer || feld("AENDINDEX") != m_esbIndex))
        seitenleisteAktualisieren(0);
}

// Works from m_typ and m_typName, not from the dataset, so callers set both before they call. It
// adapts the label, the fields that depend on the type and the visible pages.
void TFArtikel::typAnwenden()
{
    static const QHash<QString, QColor> farben{{QStringLiteral("B"), QColor(Qt::green)},
                                               {QStringLiteral("E"), QColor(Qt::cyan)},
                                               {QStringLiteral("K"), QColor(Qt::yellow)},
                                               {QStringLiteral("P"), QColor(128, 128, 0)},
                                               {QStringLiteral("D"), QColor(192, 192, 192)}};
    lbl_ArtikelTyp->setText(m_typName);
    QPalette p = pnl_Daten->palette();
    // A type without an entry keeps the panel's own colour, so the label does not stand out from
    // its surroundings.
    if (farben.contains(m_typ))
        p.setColor(QPalette::Window, farben.value(m_typ));
    // Without a type the text gets the colour of the background, which leaves the label unreadable
    // on purpose of the palette alone; its text is still set.
    p.setColor(QPalette::WindowText, m_typ.isEmpty() ? p.color(QPalette::Window) : QColor(Qt::black));
    lbl_ArtikelTyp->setPalette(p);
    dbAendIndex->setEnabled(m_typ != QLatin1String("P"));
    // For the types "T" and "P" the quantity field and the button next to it in this rule are
    // disabled, for the others enabled.
    const bool menge = m_typ != QLatin1String("T") && m_typ != QLatin1String("P");
    edt_Menge->setEnabled(menge);
    btn_Verfuegbarkeit->setEnabled(menge);
    kennzeichenAnzeigen();
    // A page that cannot be found is passed over without a message, so a wrong name here shows
    // only in the page not being hidden.
    const auto sichtbar = [this](const char* name, bool an) {
        if (auto* w = aopgr_Artikel->findChild<QWidget*>(QLatin1String(name))) {
            const int i = aopgr_Artikel->indexOf(w);
            // The current page is left before it is hidden, so the user lands on "Stammdaten" and
            // not on whichever page the tab bar would choose.
            if (!an && aopgr_Artikel->currentIndex() == i)
                aopgr_Artikel->setCurrentWidget(aop_Stammdaten);
            aopgr_Artikel->setTabVisible(i, an);
        }
    };
    static const QStringList fertigung{QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("K"),
                                       QStringLiteral("D")};
    // Taken together: "B" shows all three pages, "E", "K" and "D" show "Fertigung" and
    // "Teileverwendung", "T" or an empty type only "Teileverwendung", and "P" none of them.
    sichtbar("aop_Fertigung", fertigung.contains(m_typ));
    sichtbar("aop_Stueckliste", m_typ == QLatin1String("B"));
    sichtbar("aop_Teileverwendung", m_typ != QLatin1String("P"));
}

// --- showing and searching ----------------------------------------------------------------

bool TFArtikel::oeffnen(const QString& ArtikelNr)
{
    try {
        // The bound fields are switched off while the dataset is closed and opened again. Both
        // ways out switch them on again; a new return in between would have to do so too.
        TabArtikel->disableControls();
        TabArtikel->close();
        // A transaction that is already running is committed, not restarted, so what was posted
        // before is kept by opening another article. Whoever wants to discard has to roll back
        // first, as Kopf_Verwerfen does.
        if (ta_View->active())
            behalten();
        else
            ta_View->start();
        TabArtikel->paramByName(QStringLiteral("artikelnummer")).setAsString(ArtikelNr);
        TabArtikel->open();
        TabArtikel->enableControls();
        return true;
    } catch (const std::exception& ex) {
        TabArtikel->enableControls();
        if (_dataGlobal)
            _Fehlermeldung_Query(TabArtikel, QStringLiteral("TFArtikel._Artikel_Anzeigen()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Artikel).\r\n"), &ex);
        return false;
    }
}

void TFArtikel::_Artikel_Anzeigen(const QString& ArtikelNr)
{
    // a row a tab cannot write keeps the article shown (the tab told why);
    // the article's own failed save goes on to the other one
    if (!registerSpeichern())
        return;
    // Unlike here, the search and the list stop when this save fails, because they call it
    // themselves beforehand and look at the result.
    _Daten_Speichern();
    // The same article again is not read anew; only the tabs and the stock figures are refreshed.
    // That keeps the focus and the header as they are.
    if (TabArtikel->active() && !TabArtikel->isEmpty() && Angezeigte_Nummer() == ArtikelNr) {
        registerLaden();
        bestaendeLaden();
        return;
    }
    // The base hears of the new article only after it was really read, and with the number from
    // the row, not the one asked for.
    if (artikelLesen(ArtikelNr, true))
        Kopf_Gezeigt(Angezeigte_Nummer());
}

// Reads an article and fills everything that depends on it, without saving first; callers have
// written or discarded the old row by then. False means that it could not be read, and a message
// has been shown if the check or the query was the reason. Fokus decides whether the cursor is
// moved.
bool TFArtikel::artikelLesen(const QString& ArtikelNr, bool Fokus)
{
    if (!_dataArtikel)
        return false;
    const TErgebnis<bool> vorhanden = _dataArtikel->_Artikel_Vorhanden(ArtikelNr);
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
        return false;
    if (!*vorhanden) {
        messageDlg(QStringLiteral("Der Artikel mit der Artikelnummer ") + ArtikelNr
                       + QStringLiteral(" konnte nicht ermittelt werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Costs and first-sample reports belong to the old article. They are loaded again by
    // anzeigeAktualisieren when "Stammdaten" is in front, otherwise by seiteGezeigt when the user
    // gets there.
    m_stammdatenGefuellt = false;
    if (!oeffnen(ArtikelNr))
        return false;
    // The check above and this query are separate statements with conditions of their own, so an
    // empty result is still possible and is treated as not found.
    if (TabArtikel->isEmpty()) {
        messageDlg(QStringLiteral("Der Artikel mit der Artikelnummer ") + ArtikelNr
                       + QStringLiteral(" konnte nicht ermittelt werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // The field takes the number as it is stored, whatever was typed. The same number is noted for
    // F3.
    edt_Artikelnummer->setText(Angezeigte_Nummer());
    m_letzteNr = Angezeigte_Nummer();
    m_typ = feld("TYP").trimmed();
    m_typName.clear();
    if (!m_typ.isEmpty() && _dataGlobal) {
        // the type's name stays empty when it cannot be read; the problem is shown
        const TErgebnis<QString> typName = _dataGlobal->_DatasetExec_GetString(
            nullptr,
            QStringLiteral("select first(1) art.ARTIKELTYPBEZEICHNUNG from ARTIKELTYP art where art.ARTIKELTYP = "
                           ":cArtikelTyp"),
            QStringLiteral("Problem beim Ermitteln des Artikeltyps."), {{QStringLiteral("cArtikelTyp"), m_typ}});
        _Ergebnis_Zeigen(typName, QStringLiteral("TFArtikel.artikelLesen"));
        m_typName = typName.wertOder(QString());
    }
    // The order matters: the type is applied from the two members set above, then caption and
    // group follow, the storage locations are filled before the stock lists are read in
    // anzeigeAktualisieren, and the tabs come last, when the header is complete.
    typAnwenden();
    datenGeaendert();
    gruppeAnzeigen();
    lagerorteFuellen();
    anzeigeAktualisieren();
    registerLaden();
    // read again on a notice: the user's place stays
    if (!Fokus)
        return true;
    // A new article starts at its description. For others a setting names the control that gets
    // the focus; when it is empty the description is used as well.
    if (m_neuAngelegt) {
        dbArtikelbez->setFocus();
    } else {
        const QString name = _dataGlobal && !_dataGlobal->Artikelstamm_FocusControl.trimmed().isEmpty()
                                 ? _dataGlobal->Artikelstamm_FocusControl.trimmed()
                                 : QStringLiteral("dbArtikelbez");
        if (QWidget* w = T_dataGlobal::_Komponente_Suchen(this, name, edt_Artikelnummer))
            w->setFocus();
    }
    return true;
}

// Goes by the number in the field: an existing article is shown, an unknown one is created after a
// question. The current article is saved before anything else, and a failed save ends the search,
// so the user can correct it.
void TFArtikel::_Artikel_Suchen()
{
    m_neuAngelegt = false;
    if (!_Daten_Speichern())
        return;
    QString nr = edt_Artikelnummer->text();
    if (nr.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Artikelnummer fehlt.\r\nEs wird der letzte aktive Artikel angezeigt."),
                   MsgType::Information, mv::vcl::mbOK);
        edt_Artikelnummer->setText(Angezeigte_Nummer());
        return;
    }
    // toUpper() turns "ß" into "SS", so "Maß1" would be looked up and shown as "MASS1", which is a
    // different number. The check therefore comes before the existence is asked.
    if (nr.contains(QChar(0x00DF))) {
        messageDlg(QStringLiteral("Die Artikelnummer darf kein 'ß' enthalten.\r\nDie Artikelanlage wird abgebrochen."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    nr = nr.trimmed();
    edt_Artikelnummer->setText(nr);
    const TErgebnis<bool> vorhanden = _dataArtikel ? _dataArtikel->_Artikel_Existiert(nr) : TErgebnis<bool>(false);
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
        return;
    // Released before showing: a disabled widget takes no focus, and artikelLesen wants to place
    // the cursor in the header.
    if (*vorhanden) {
        _Bearbeitung_Freigeben(true);
        _Artikel_Anzeigen(nr.toUpper());
        return;
    }
    if (messageDlg(QStringLiteral("Der angegebene Artikel wurde nicht gefunden.\n\rMöchten Sie diesen Artikel neu "
                                  "anlegen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Checked only on the way to a new article, so an existing number containing an apostrophe can
    // still be opened.
    if (nr.contains(QLatin1Char('\''))) {
        messageDlg(QStringLiteral("Die Artikelnummer darf kein Hochkomma (') enthalten!"), MsgType::Warning,
                   mv::vcl::mbOK);
        edt_Artikelnummer->setFocus();
        return;
    }
    QString neu;
    if (_dataArtikel
        && !_Ergebnis_Zeigen(_dataArtikel->_Artikel_Neu(nr, QString(), neu),
                             QStringLiteral("T_dataArtikel._Artikel_Get_NextNummer()")))
        return;
    if (neu.isEmpty())
        return;
    // Set just for the duration of the call, so that artikelLesen puts the cursor into the
    // description. Left set, it would do the same for the next article opened.
    m_neuAngelegt = true;
    _Bearbeitung_Freigeben(true);
    _Artikel_Anzeigen(neu);
    m_neuAngelegt = false;
}

void TFArtikel::anzeigeAktualisieren()
{
    // Costs and reports are loaded once for an article and only while their page is in front. The
    // stock figures below have no such flag and are read at each call.
    if (aopgr_Artikel->currentWidget() == aop_Stammdaten && !m_stammdatenGefuellt) {
        m_stammdatenGefuellt = true;
        kostenAnzeigen();
        _Erstmusterpruefberichte_Laden();
    }
    bestaendeLaden();
}

// Fills more than the costs: the gross weight and the list of customs tariff numbers come first
// and do not depend on the check box. The cost figures follow only when it is checked and an
// article is open.
void TFArtikel::kostenAnzeigen()
{
    if (_dataArtikel && !Angezeigte_Nummer().isEmpty()) {
        const TErgebnis<double> roh = _dataArtikel->_Rohgewicht_Gesamt(Angezeigte_Nummer());
        _Ergebnis_Zeigen(roh, QStringLiteral("T_dataArtikel._Rohgewicht_Gesamt()"));
        lbl_Rohgewicht->setText(mv::text::formatFloat(QStringLiteral("#,##0.000"), roh.wertOder(0)));
    }
    try {
        // Opened at the first use and then left open, so the list is loaded once and not for each
        // article.
        if (!qryLPZolltarifnummer->active()) {
            if (!ta_View->active())
                ta_View->start();
            qryLPZolltarifnummer->open();
            dbZolltarifnummer->reloadList();
        }
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qryLPZolltarifnummer, QStringLiteral("TFArtikel._Kosten_Anzeigen()"),
                                              QStringLiteral("Fehler beim Öffnen der Zolltarifnummern.\r\n"), &ex);
    }
    const QString nr = Angezeigte_Nummer();
    if (nr.isEmpty() || !_dataArtikel || !chk_KostenZeigen->isChecked())
        return;
    const TErgebnis<double> mk = _dataArtikel->_ART_GET_MATERIALKOSTEN(nr, 1);
    _Ergebnis_Zeigen(mk, QStringLiteral("T_dataArtikel._ART_GET_MATERIALKOSTEN"));
    const TErgebnis<double> fk = _dataArtikel->_ART_GET_FERTIGUNGSKOSTEN(nr, 1);
    _Ergebnis_Zeigen(fk, QStringLiteral("T_dataArtikel._ART_GET_FERTIGUNGSKOSTEN"));
    // The sum is formed from the unrounded values. 1.234 and 2.344 are shown as 1,23 and 2,34,
    // their sum 3.578 as 3,58, which can differ by a cent from the sum of the displayed figures. A
    // cost that could not be read was reported and counts as 0.
    const double m = mk.wertOder(0);
    const double f = fk.wertOder(0);
    edt_Materialkosten->setText(zahl2(m));
    edt_Fertigungskosten->setText(zahl2(f));
    edt_Herstellkosten->setText(zahl2(m + f));
}

// --- saving -------------------------------------------------------------------------------------

bool TFArtikel::registerSpeichern()
{
    // Stays true when no tab has been created yet: there is then nothing to write.
    bool ok = true;
    for (const char* k : kSpeichernde) {
        // The lookup gives null for a tab that was not opened so far, and the cast gives null for
        // a form without this interface; both are passed over.
        auto* seite = dynamic_cast<IArtikelReiterSpeichern*>(m_reiter.value(QLatin1String(k)).data());
        if (!seite)
            continue;
        // Called before the result is joined with ok. Inside the && a first refusal would keep the
        // remaining tabs from being asked, and their rows would stay unwritten.
        const bool gespeichert = seite->_Speichern();
        ok = ok && gespeichert;
    }
    return ok;
}

// Asks for what an article must have before it is saved or left. A "no" does not stop the caller:
// the value stays empty and the question returns at the next call. At most one of the two
// questions comes up in one run, since the first needs an empty type, which becomes "E" or stays
// empty, and the second needs "K".
void TFArtikel::pflichtdatenPruefen()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    if (feld("TYP").trimmed().isEmpty()
        && messageDlg(QStringLiteral("Sie haben noch keinen Artikeltyp festgelegt. Wenn Sie fortsetzen wird "
                                     "automatisch der Artikeltyp \"Einzelteil\" festgelegt.\r\n\r\nMöchten Sie "
                                     "fortsetzen?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrYes) {
        if (!TabArtikel->isEditing())
            TabArtikel->edit();
        TabArtikel->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("E"));
        TabArtikel->post();
        // The answer is posted and committed at once, together with whatever else was open in the
        // row, and does not wait for the save that follows.
        behalten();
        m_typ = QStringLiteral("E");
    }
    if (feld("TYP").trimmed() == QLatin1String("K") && TabArtikel->fieldByName(QStringLiteral("KALKEKPREIS")).isNull()
        && messageDlg(QStringLiteral("Für dieses Kaufteil ist kein kalkulierter Einkaufspreis festgelegt.\r\nWenn Sie "
                                     "fortsetzen wird automatisch ein kalkulierter Einkaufspreis\r\nvon 0,00 "
                                     "festgelegt.\r\nMöchten Sie fortsetzen?"),
                      MsgType::Information, mv::vcl::mbYesNo)
               == mv::vcl::mrYes) {
        if (!TabArtikel->isEditing())
            TabArtikel->edit();
        TabArtikel->fieldByName(QStringLiteral("KALKEKPREIS")).setAsDouble(0);
        TabArtikel->post();
        behalten();
        // The purchasing tab may be showing the empty price; loading it again brings in the 0.
        if (QObject* r = m_reiter.value(QStringLiteral("TFArtikel_Einkauf")))
            reiterLaden(r);
    }
    // Only a row that is already being edited is completed. Starting an edit for this would turn
    // every visit to an article into a change.
    if (TabArtikel->isEditing() && TabArtikel->fieldByName(QStringLiteral("LOSGROESSE")).isNull())
        TabArtikel->fieldByName(QStringLiteral("LOSGROESSE")).setAsDouble(0);
}

// Writes tabs and article in this order and returns false when one of them failed; a closed
// dataset counts as saved. After an exception the edit is cancelled and rolled back, so the row
// then shows its stored state again and the open input is gone.
bool TFArtikel::_Daten_Speichern()
{
    if (!TabArtikel->active())
        return true;
    try {
        // a tab that cannot write its row told why; the article waits for it
        if (!registerSpeichern())
            return false;
        pflichtdatenPruefen();
        if (TabArtikel->isEditing())
            TabArtikel->post();
        // Also runs when the header was not being edited, since a row may have been posted earlier
        // without a commit, for instance from a header dialog.
        behalten();
        return true;
    } catch (const std::exception& ex) {
        // A try of its own, because undoing can fail as well, for example after a lost connection.
        // The user then still gets the first error.
        try {
            if (TabArtikel->isEditing())
                TabArtikel->cancel();
            transaktionZuruecknehmen(ta_View, true);
            m_gepostet.clear();
        } catch (const std::exception&) {
            // the error of the save is the one reported below
        }
        if (_dataGlobal)
            _Fehlermeldung_Dataset(TabArtikel, QStringLiteral("TFArtikel._Daten_Speichern()"),
                                                QStringLiteral("Fehler beim Speichern der Artikeldaten.\r\n")
                                                    + QString::fromUtf8(ex.what()),
                                                QString(), &ex);
        return false;
    }
}

void TFArtikel::behalten()
{
    // Committed before the others are told: windows that read the article on the notice would
    // otherwise still find the old row. If this throws, m_gepostet stays set and no notice goes
    // out.
    transaktionBehalten(ta_View);
    if (m_gepostet.isEmpty())
        return;
    // the open windows of the article show the change
    const QString nr = std::exchange(m_gepostet, QString());
    // m_gepostet is already empty here, so a call of behalten that comes out of the notice does
    // not tell the same change a second time.
    aenderung::melden(aenderung::Artikel{nr}, TAenderung::Geaendert, this);
}

// Sets the type without a question or a choice from the menu. Unlike _Artikeltyp_Aendern it posts
// and commits at once, leaves KENNZEICHEN_FERTIGUNG as it is and does not change the page.
void TFArtikel::_Artikeltyp_Baugruppe_Setzen()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    TabArtikel->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("B"));
    TabArtikel->post();
    behalten();
    m_typ = QStringLiteral("B");
    m_typName = QStringLiteral("Baugruppe");
    typAnwenden();
}

// --- commands ------------------------------------------------------------------------------------

void TFArtikel::_Liste_Auswahl()
{
    // Saved before the list opens, so a row that cannot be written stops the command while the
    // user is still at it.
    if (!_Daten_Speichern())
        return;
    QString nr;
    if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
        return;
    _Bearbeitung_Freigeben(true);
    _Artikel_Anzeigen(nr.trimmed());
}

// Goes to the previous (2) or next (3) article in the order of ARTIKELNR.
void TFArtikel::_Blaettern(int Richtung)
{
    pflichtdatenPruefen();
    if (!_dataGlobal)
        return;
    // The starting point is the number in the field, not the article shown, so a number typed
    // there can be used to page from that place.
    const TErgebnis<QString> ziel = _dataGlobal->_Datensatz_Blaettern(
        quint8(Richtung), QStringLiteral("ARTIKEL"), QStringLiteral("ARTIKELNR"), edt_Artikelnummer->text().trimmed());
    _Hinweis_Zeigen(ziel);
    const QString nr = ziel.wertOder(QString());
    // Without a neighbour the number in the field is shown again. If that is the open article,
    // only its tabs and stock figures are refreshed.
    _Artikel_Anzeigen(nr.isEmpty() ? edt_Artikelnummer->text().trimmed() : nr);
}

void TFArtikel::_Artikel_Neu()
{
    // the quotations area's new-article dialog with the proposal, checked
    // against the article master
    const TErgebnis<QString> vorschlag = Artikelstamm->Neue_Artikelnummer();
    if (!_Ergebnis_Zeigen(vorschlag, QStringLiteral("T_dataArtikel._Artikel_Get_NextNummer()")))
        return;
    // An empty answer ends the command, and nothing has been created up to here.
    const QString nr = Schnittstelle<IVorkalkulationsartikel>().Neue_Artikelnummer(this, *vorschlag, 0).trimmed();
    if (nr.isEmpty())
        return;
    QString neu;
    if (_dataArtikel
        && !_Ergebnis_Zeigen(_dataArtikel->_Artikel_Neu(nr, QString(), neu),
                             QStringLiteral("T_dataArtikel._Artikel_Get_NextNummer()")))
        return;
    // neu holds the number under which the article was really created; from here on that one is
    // used and not the input.
    if (neu.isEmpty())
        return;
    edt_Artikelnummer->setText(neu);
    _Bearbeitung_Freigeben(true);
    m_neuAngelegt = true;
    _Artikel_Anzeigen(neu);
    m_neuAngelegt = false;
}

// Asks for a number, makes sure it is free, saves the source and lets the article service copy it;
// the copy is then shown. The questions come before the work, so each cancel leaves the data as
// they were.
void TFArtikel::_Artikel_Kopieren()
{
    const QString quelle = Angezeigte_Nummer();
    if (quelle.isEmpty() || !_dataArtikel)
        return;
    QString neu;
    // Two ways to ask for the number: the form for copy names when it is registered, otherwise a
    // plain input box. A cancel in the first one shows as an empty number, in the second as false.
    if (Formularregister().vorhanden(QStringLiteral("TFKopieName"))) {
        neu = _Kopienummer_Erfragen(this, 0);
    } else if (!mv::vcl::inputQuery(QStringLiteral("Artikel kopieren"), QStringLiteral("Neue Artikelnummer"), neu)) {
        return;
    }
    // Put into upper case before the check, so that the number checked is the one the copy gets.
    neu = neu.trimmed().toUpper();
    if (neu.isEmpty())
        return;
    const TErgebnis<bool> vorhanden = _dataArtikel->_Artikel_Existiert(neu);
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
        return;
    if (*vorhanden) {
        messageDlg(QStringLiteral("Ein Artikel mit der Artikelnummer \"") + neu
                       + QStringLiteral("\" ist bereits vorhanden und kann daher nicht erneut angelegt werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The service is given only the numbers and works from the stored data, so what is still being
    // edited has to be written first.
    _Daten_Speichern();
    if (QObject* r = m_reiter.value(QStringLiteral("TFArtikel_Fertigung")))
        reiterLaden(r);
    // without the number of prices the copy would silently leave them out
    const TErgebnis<int> vkPreise = _dataArtikel->_Artikel_Anzahl_VkPreise(quelle);
    if (!_Ergebnis_Zeigen(vkPreise, QStringLiteral("T_dataArtikel._Artikel_Anzahl_VkPreise()")))
        return;
    // The question is asked only when there are sales prices; otherwise the copy is made without
    // them.
    bool preise = false;
    if (*vkPreise > 0)
        preise = messageDlg(QStringLiteral("Möchten Sie die Vk-Preise ebenfalls kopieren?"), MsgType::Confirmation,
                            mv::vcl::mbYesNo)
                 == mv::vcl::mrYes;
    if (_Ergebnis_Zeigen(_dataArtikel->_Artikel_Kopieren(quelle, neu, feld("TYP"), true, preise, true, true, QString()),
                         QStringLiteral("_Artikel_Kopieren")))
        _Artikel_Anzeigen(neu);
}

void TFArtikel::_Artikel_Loeschen()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    if (TabArtikel->isEditing())
        TabArtikel->cancel();
    // Taken while the dataset is open, because it is needed after the close below, where the row
    // can no longer be asked.
    const QString nr = Angezeigte_Nummer();
    // A text that is not empty is the reason for the refusal and is shown as it is. An error
    // during the check stops the deletion too.
    const TErgebnis<QString> verweigert = Artikelstamm->Loeschen_Verweigert(nr);
    if (!_Ergebnis_Zeigen(verweigert, QStringLiteral("TArtikelstamm.Loeschen_Verweigert()")))
        return;
    if (!verweigert->isEmpty()) {
        messageDlg(*verweigert, MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Möchten Sie den Artikel \"") + nr + QStringLiteral("\" wirklich löschen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Looked up while the article still exists and can serve as the starting point. The next one
    // is tried first, then the previous: deleting the last of A1, A2 and A3 leads to A2. Getting
    // the article's own number back means there is no neighbour in that direction, and for a
    // single article nachbar ends up empty.
    QString nachbar;
    if (_dataGlobal) {
        TErgebnis<QString> folgend =
            _dataGlobal->_Datensatz_Blaettern(3, QStringLiteral("Artikel"), QStringLiteral("ARTIKELNR"), nr);
        _Hinweis_Zeigen(folgend);
        nachbar = folgend.wertOder(QString());
        if (nachbar.isEmpty() || nachbar == nr) {
            folgend = _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("Artikel"), QStringLiteral("ARTIKELNR"), nr);
            _Hinweis_Zeigen(folgend);
            nachbar = folgend.wertOder(QString());
        }
        if (nachbar == nr)
            nachbar.clear();
    }
    // the tabs let go of the article before it goes
    for (const QPointer<QObject>& r : std::as_const(m_reiter))
        if (auto* seite = dynamic_cast<IArtikelReiterSeite*>(r.data()))
            seite->_Laden(QString(), nullptr, QVariantMap());
    // The form gives up the row and commits before the service deletes it, so its own transaction
    // holds no pending change to that article.
    TabArtikel->close();
    behalten();
    if (!_dataArtikel
        || !_Hinweis_Zeigen(_dataArtikel->_Artikel_Loeschen(nr), QStringLiteral("TArtikelstamm.Loeschen()"))) {
        // The dataset was closed for the deletion, so the article is read again when that did not
        // succeed.
        oeffnen(nr);
        return;
    }
    messageDlg(QStringLiteral("Der Artikel \"") + nr + QStringLiteral("\" wurde gelöscht."), MsgType::Information,
               mv::vcl::mbOK);
    edt_Artikelnummer->clear();
    setCaption(kTitel);
    if (!nachbar.isEmpty()) {
        _Artikel_Anzeigen(nachbar);
    } else {
        // Nothing is left to show: the tabs are loaded with an empty number and no dataset, and
        // the base is told an empty key.
        registerLaden();
        Kopf_Gezeigt(QString());
    }
}

void TFArtikel::_Artikel_Drucken()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    // The reports get the article number as a parameter, so what is still in the edit has to be
    // stored to appear in them.
    _Daten_Speichern();
    // The dialog is created at the first print and then kept. Its handlers are set once and
    // therefore read the article when they are called, not here.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnLoadReporte = [this](TRavePrintDialog& d, QStringList&) {
            // Set at each loading, since the same dialog serves whichever article is shown at that
            // time.
            d.BereichName = QStringLiteral("Artikelstamm");
            d.BereichNummer = Angezeigte_Nummer();
            d.ReportGruppe = QStringLiteral("RGArtikelstamm");
            d.ReportUntergruppe.clear();
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("ArtikelNr"), feld("ARTIKELNR"));
            projekt.setParameter(QStringLiteral("TeileArt"), feld("TYP"));
            projekt.setParameter(QStringLiteral("TeileBez"), feld("ARTIKELBEZ"));
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        druckhistorieAnbinden(RPD);
    }
    RPD->SetReports({QStringLiteral("Artikelstamm;1")});
    // Set at each print with the current number, so the history is kept under the article being
    // printed and not under the one the dialog was created for.
    RPD->SetHistorieDaten(QStringLiteral("TFArtikel"), Angezeigte_Nummer());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
    anzeigeAktualisieren();
}

// --- stock ----------------------------------------------------------------------------------------

void TFArtikel::_Meldebestand_Berechnen()
{
    if (!TabArtikel->active() || TabArtikel->isEmpty())
        return;
    // Asks both the column and the field's text: a lead time that was typed but has not reached
    // the row yet does not bring the message.
    if (TabArtikel->fieldByName(QStringLiteral("DURCHLAUFZEIT")).isNull()
        && dbDurchlaufzeit->text().trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Zum Berechnen des Meldebestandes bitte die Durchlaufzeit eintragen!"),
                   MsgType::Information, mv::vcl::mbOK);
        dbDurchlaufzeit->setFocus();
        return;
    }
    // One moment for both ends of the period, so it covers exactly the last 365 days.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // without the issues no reorder level is written (0 would look computed)
    const TErgebnis<double> summe =
        Artikelstamm->Abgaenge(edt_Artikelnummer->text().trimmed(), jetzt.addDays(-365), jetzt);
    if (!_Ergebnis_Zeigen(summe, QStringLiteral("TFArtikel._Meldebestand_Berechnen()")))
        return;
    const double melde =
        TArtikelstamm::Meldebestand(TabArtikel->fieldByName(QStringLiteral("DURCHLAUFZEIT")).asInteger(), *summe);
    if (!TabArtikel->isEditing())
        TabArtikel->edit();
    // Written without decimals, rounded: 12.6 becomes "13". The row stays in edit mode, so the
    // user can change the proposal or discard it before the save.
    TabArtikel->fieldByName(QStringLiteral("MELDEBESTAND")).setAsString(QString::number(melde, 'f', 0));
}

// The labels have three states: "0,00" without an article, empty when a figure could not be read,
// and numbers otherwise. An empty label therefore means unknown and not zero.
void TFArtikel::_Bestandsdaten_Anzeigen()
{
    const QString nr = Angezeigte_Nummer();
    QList<QLabel*> labels{lbl_Lagerbestand, lbl_Reserviert, lbl_Bestellt, lbl_InFertigung, lbl_Verfuegbar};
    if (nr.isEmpty()) {
        for (QLabel* l : labels)
            l->setText(QStringLiteral("0,00"));
        return;
    }
    // the stock figures are the stock area's
    ILagerbuchung& lager = Schnittstelle<ILagerbuchung>();
    TBestandszahlen z;
    const QString a = QStringLiteral("A");
    // a figure that could not be read is shown, and the figures stay empty instead of 0
    const auto gelesen = [](const TErgebnis<double>& r, const char* routine, double& ziel) {
        if (!_Ergebnis_Zeigen(r, QLatin1String(routine)))
            return false;
        ziel = *r;
        return true;
    };
    // The first failure ends the chain, so the user gets one message and not three, and no
    // available stock is computed from incomplete figures.
    if (!gelesen(lager.Bestand_Gesamt(a, nr), "T_dataLager._Lagerbestand_Gesamt()", z.Bestand)
        || !gelesen(lager.Reserviert(a, nr), "T_dataLager._Lag_ReservBestand()", z.Reserviert)
        || !gelesen(lager.Bestellt(a, nr), "T_dataLager._Lag_BestellBestand()", z.Bestellt)) {
        for (QLabel* l : labels)
            l->clear();
        return;
    }
    // the quantity still to come from open production orders
    if (_dataArtikel) {
        const TErgebnis<double> fertigung = _dataArtikel->_ART_GET_FERTB(nr);
        _Ergebnis_Zeigen(fertigung, QStringLiteral("_ART_GET_FERTB"));
        // Handled differently from the three figures above: a failed reading is reported and then
        // counts as 0, and the other figures are still shown.
        z.InFertigung = fertigung.wertOder(0);
    }
    // The row can be asked directly here, because an empty number has already left the method.
    // Both values go into the available stock only and have no label of their own in this block.
    z.Mindestbestand = TabArtikel->fieldByName(QStringLiteral("MINBESTAND")).asDouble();
    z.MindestbestandFreigeben = feld("MINBESTAND_UNTERSCHREITUNG") == QLatin1String("J");
    lbl_Lagerbestand->setText(zahl2(z.Bestand));
    lbl_Reserviert->setText(zahl2(z.Reserviert));
    lbl_Bestellt->setText(zahl2(z.Bestellt));
    lbl_InFertigung->setText(zahl2(z.InFertigung));
    lbl_Verfuegbar->setText(zahl2(TArtikelstamm::Verfuegbarer_Bestand(z)));
}

void TFArtikel::bestaendeLaden()
{
    // First the totals, then the stock of each location and the movements. The filters are taken
    // from the controls as they stand, so another article is shown with the same view the user had
    // chosen.
    _Bestandsdaten_Anzeigen();
    _Bestaende_Alle_Lagerorte(chk_NullBestaende->isChecked());
    // With this button checked the list keeps to the chosen location and batch as far as their
    // boxes are checked; otherwise all movements are listed.
    if (rb_BewegungenZu->isChecked())
        _Lagerbewegungen_Filtern(chk_FilterLagerort->isChecked(), chk_FilterCharge->isChecked());
    else
        _Alle_Lagerbewegungen();
    _Lagerwerte_Anzeigen();
    _Inventur_Multilager_Anzeigen();
}

// --- tabs ----------------------------------------------------------------------------------------

void TFArtikel::seiteGezeigt(int index)
{
    QWidget* w = aopgr_Artikel->widget(index);
    if (w == aop_Stammdaten && !m_stammdatenGefuellt && TabArtikel->active() && !TabArtikel->isEmpty()) {
        m_stammdatenGefuellt = true;
        kostenAnzeigen();
        _Erstmusterpruefberichte_Laden();
    }
    for (const Seite& s : std::as_const(m_seiten)) {
        if (s.seite != w)
            continue;
        for (const QString& k : s.klassen) {
            // A QPointer in the map also turns null when the form was deleted, and the form is
            // then created again.
            if (!m_reiter.value(k))
                reiterErzeugen(s.inhalt, k);
            // Asked again because the creation can end without a form, when the class is not
            // registered.
            if (QObject* r = m_reiter.value(k))
                reiterLaden(r);
        }
    }
}

void TFArtikel::reiterErzeugen(QWidget* seite, const QString& klasse)
{
    if (!Formularregister().vorhanden(klasse)) {
        // Without a form in m_reiter this method is called at each visit to the page. The named
        // label is the mark that the notice is already there, so it is neither added nor reported
        // twice.
        if (!seite->findChild<QLabel*>(QStringLiteral("lbl_NichtVerfuegbar_") + klasse)) {
            auto* l = new QLabel(_Nicht_Enthalten_Text(klasse), seite);
            _Nicht_Enthalten_Melden(klasse);
            l->setObjectName(QStringLiteral("lbl_NichtVerfuegbar_") + klasse);
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
            seite->layout()->addWidget(l);
        }
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, seite);
    if (!f)
        return;
    // The name is unique to tab and owner, for example "ARTIKELVERKAUF_TFArtikel". It is set
    // before the form is shown.
    f->setObjectName(reiterPraefix(klasse) + objectName());
    f->setProperty("OwnerForm", QVariant::fromValue<QObject*>(this));
    f->setFormStyle(mv::vcl::FormStyle::Normal);
    // Embedded and put into the layout before show(), otherwise it would come up as a window of
    // its own for a moment.
    f->embedIn(seite);
    seite->layout()->addWidget(f);
    f->show();
    // Known to the form only from here on. The caller loads the article afterwards, so the form is
    // complete when _Laden reaches it.
    m_reiter.insert(klasse, f);
}

// Hands the article to one tab: its number, the shared dataset and a few columns as keys. A form
// without the interface IArtikelReiterSeite is left alone. The keys are copies of the moment, so a
// tab has to be loaded again after one of them changes, as happens for the customer in
// datenBinden.
void TFArtikel::reiterLaden(QObject* reiter)
{
    auto* seite = dynamic_cast<IArtikelReiterSeite*>(reiter);
    if (!seite)
        return;
    const QString nr = Angezeigte_Nummer();
    QVariantMap schluessel{{QStringLiteral("KUNDENNR"), feld("KUNDENNR")},
                           {QStringLiteral("TYP"), feld("TYP")},
                           {QStringLiteral("ARTIKELBEZ"), feld("ARTIKELBEZ")},
                           {QStringLiteral("EXTERNE_KALKULATION_PFAD"), feld("EXTERNE_KALKULATION_PFAD")}};
    // The production tab also gets the form of the bill of materials. It is null as long as that
    // page has not been visited, so the entry can be there without an object behind it.
    if (reiter == m_reiter.value(QStringLiteral("TFArtikel_Fertigung")))
        schluessel.insert(QStringLiteral("STUECKLISTE"),
                          QVariant::fromValue<QObject*>(m_reiter.value(QStringLiteral("TFArtikel_Stueckliste")).data()));
    // Without an article the tab gets no dataset at all, so it does not attach itself to a closed
    // or empty one.
    QObject* tab = nr.isEmpty() ? nullptr : TabArtikel;
    seite->_Laden(nr, tab, schluessel);
}

void TFArtikel::registerLaden()
{
    // Loads the tabs created so far, also those on pages not in front. The others are left to
    // seiteGezeigt, which loads them when they are created.
    for (const QPointer<QObject>& r : std::as_const(m_reiter))
        if (r)
            reiterLaden(r);
}
