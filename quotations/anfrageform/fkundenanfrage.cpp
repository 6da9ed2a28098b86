// The enquiry window: build, number bar, head and customer.
#include "quotations/anfrageform/fkundenanfrage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "admin/settings/rasterhilfen.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/aufgabenseite.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/anfrage/kundenanfragedm.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The columns handed to the head's write statement; a head field the window is to save has to
// stand here. ANFRAGEBESTAETIGUNG is shown but left out, as the service stamps it in its own
// transaction.
const char* const kAnfrageKopfSpalten[] = {"NUMMER", "KUNDENNR", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ", "LAND", "ORT",
                                           "PLZ_ORT", "ADRESSE_VERSION", "ANSPRECHPARTNER", "BRIEF_ANREDE",
                                           "BEMERKUNG", "PROJEKTNR", "KUNDANFRAGENR", "ZUSTAENDIG", "USERNAME",
                                           "VERSANDARTNR", "ZAHLZIELNR", "LIEFERBEDNR", "WAEHRUNGNR", "ANFRAGEDATUM"};

} // namespace

// Builds the window, its queries and the connections between them, but loads nothing: the queries
// are bound to the database in FormCreate, and the first enquiry is read after that.
TFKundenAnfrage::TFKundenAnfrage(QWidget* owner) : TFBelegfenster(owner)
{
    // Tells the base which table and key column this document has; the base then works with the
    // key as text and comes back through Kopf_Laden.
    Beleg_Eigener_Kopf(QStringLiteral("TFKundenAnfrage"), QStringLiteral("Anfrage von Kunde / Interessent"),
                       QStringLiteral("KUNDANFRAGEKOPF"), QStringLiteral("NUMMER"));
    // The base's number bar and save buttons are not used: the window has its own bar, and
    // _Speichern runs by itself after a cell edit and before the window moves to another enquiry.
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    resize(1150, 780);
    Vorgabe_Abgabetermin = QDate::currentDate();

    // Two transactions on purpose: ta_Lokal carries the head and the positions with their open
    // edits, ta_View the tasks and short lookups. A lookup can so be committed without touching an
    // unsaved edit.
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ta_View = fensterbau::transaktion(this, "ta_View");
    qryKundAnfrageKopf = benannt(new mv::db::Query(this), "qryKundAnfrageKopf");
    qryKundAnfrageKopf->setTransaction(ta_Lokal);
    qryKundAnfrageKopf->setSql(QStringLiteral("select kak.* from KUNDANFRAGEKOPF kak where kak.NUMMER = :NR"));
    fensterbau::schreibSql(qryKundAnfrageKopf, QStringLiteral("KUNDANFRAGEKOPF"),
                           [] {
                               QStringList l;
                               for (const char* s : kAnfrageKopfSpalten)
                                   l << QLatin1String(s);
                               return l;
                           }());
    dsKopf = benannt(new mv::db::DataSource(this), "dsKopf");
    dsKopf->setDataSet(qryKundAnfrageKopf);

    // The subselect with max(NUMMER) keeps an enquiry position to one row however often it was
    // quoted. A position quoted as 900\1 and later as 905\3 shows 905\3; joined directly it would
    // appear twice in the grid.
    qryKundAnfragePos = benannt(new mv::db::Query(this), "qryKundAnfragePos");
    qryKundAnfragePos->setTransaction(ta_Lokal);
    // each position once, with the latest quotation row made of it
    qryKundAnfragePos->setSql(QStringLiteral(
        "select kap.*, a.ANGEBOTNR, a.POS, case when a.ANGEBOTNR is null then null else a.ANGEBOTNR || '\\' || a.POS "
        "end as BERANGEBOTNRPOS from KUNDANFRAGEPOS kap left outer join ANGEBOTPOS a on (a.NUMMER = (select "
        "max(a2.NUMMER) from ANGEBOTPOS a2 where (a2.ANFRAGENR = kap.ANFRAGENR) and (a2.ANFRAGEPOS = "
        "kap.ANFRAGEPOS))) where kap.ANFRAGENR = :AnfrageNr order by kap.ANFRAGEPOS"));
    // ANFRAGEPOS and the quotation columns are missing from the list because they are just shown;
    // the quotation columns do not even belong to this table.
    fensterbau::schreibSql(qryKundAnfragePos, QStringLiteral("KUNDANFRAGEPOS"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("MENGE"), QStringLiteral("MEHNR"),
                                       QStringLiteral("ARTIKELBEZEICHNUNG"), QStringLiteral("ARTIKELNR"),
                                       QStringLiteral("ABGABETERMIN"), QStringLiteral("KALKULIERT"),
                                       QStringLiteral("PREISART")});
    dsPos = benannt(new mv::db::DataSource(this), "dsPos");
    dsPos->setDataSet(qryKundAnfragePos);
    // a typed article number is looked up once the row is saved; a typed due
    // date becomes the default of the next new position
    qryKundAnfragePos->afterOpen = [this](mv::db::DataSet& ds) {
        // The handlers are attached whenever the query opens, on the fields that opening provides.
        if (mv::db::Field* f = ds.findField(QStringLiteral("ARTIKELNR")))
            f->onChange = [this](mv::db::Field&) {
                // The change is noted, not looked up at once: the row is not saved yet, and the
                // service reads and writes it in another transaction. _Speichern works through the
                // list later. A number corrected twice in one row is noted once.
                const int nr = aktuellePosition();
                if (nr > 0 && !m_nachschlagen.contains(nr))
                    m_nachschlagen << nr;
            };
        if (mv::db::Field* f = ds.findField(QStringLiteral("ABGABETERMIN")))
            f->onChange = [this](mv::db::Field& feld) {
                // Clearing the date leaves the default as it was.
                if (!feld.isNull())
                    Vorgabe_Abgabetermin = feld.asDateTime().date();
            };
    };

    qryAufgaben = benannt(new mv::db::Query(this), "qryAufgaben");
    qryAufgaben->setTransaction(ta_View);
    dsAufgaben = benannt(new mv::db::DataSource(this), "dsAufgaben");
    dsAufgaben->setDataSet(qryAufgaben);

    ip_Kopf->SetTitle(QStringLiteral("Anfrage von Kunde / Interessent"));
    ip_Kopf->SetCaption(QStringLiteral("Erfassen Sie hier Anfragen von Kunden oder Interessenten. Von hier aus "
                                       "können die Anfragepositionen auch kalkuliert und angeboten werden."));
    // the number bar of the window's own under the head panel
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Kundenanfrage-\r\nnummer"), this));
    tAnfrageNr = benannt(new QLineEdit(this), "tAnfrageNr");
    // The upper limit is the largest int, so a number the field accepts also fits the toInt() when
    // the enquiry is loaded.
    tAnfrageNr->setValidator(new QIntValidator(0, 2147483647, tAnfrageNr));
    // The filter gives this field Enter (load) and F8 (list), see eventFilter.
    tAnfrageNr->installEventFilter(this);
    leiste->addWidget(tAnfrageNr);
    // Adds the button to the bar as well, so the order of the calls below is the order on the
    // screen.
    auto knopf = [this, leiste](const char* name, const QString& text) {
        QPushButton* b = mv::vcl::button(this, QLatin1String(name), text);
        leiste->addWidget(b);
        return b;
    };
    btn_AnfrageListe = knopf("btn_AnfrageListe", QStringLiteral("Liste F8"));
    btn_Aktualisieren = knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    AdvGlowBtn_Prior = knopf("AdvGlowBtn_Prior", QStringLiteral("<"));
    AdvGlowBtn_Next = knopf("AdvGlowBtn_Next", QStringLiteral(">"));
    leiste->addStretch(1);
    // Relies on the base having set a QVBoxLayout; the cast does not check it. Index 1 is the
    // place directly after the layout's first entry, so a change of the base's layout would move
    // the bar.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, leiste);
    // the enquiry's actions with "Drucken" as the output button
    Ausgabe_Anbieten("btn_Drucken", QStringLiteral("Drucken"));
    // Creates the button through Belegaktionen(), where knoepfeSchalten() later releases or blocks
    // some of these buttons with Freigeben().
    const auto aktion = [this](const char* name, const QString& text, void (TFKundenAnfrage::*a)()) {
        return Belegaktionen()->Knopf(name, text, [this, a] { (this->*a)(); });
    };
    btn_AnfrageNeu = aktion("btn_AnfrageNeu", QStringLiteral("Neu"), &TFKundenAnfrage::btn_AnfrageNeuClick);
    btn_AnfrageLoeschen = aktion("btn_AnfrageLoeschen", QStringLiteral("Löschen"), &TFKundenAnfrage::btn_AnfrageLoeschenClick);
    btn_AngebotErzeugen = aktion("btn_AngebotErzeugen", QStringLiteral("Angebot erzeugen"),
                                 &TFKundenAnfrage::btn_AngebotErzeugenClick);
    AdvGlowBtn_Vorgang = aktion("AdvGlowBtn_Vorgang", QStringLiteral("Vorgang"), &TFKundenAnfrage::AdvGlowBtn_VorgangClick);
    btn_Schliessen = Belegaktionen()->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });

    // the head's fields
    pnl_Client = benannt(new QWidget(this), "pnl_Client");
    auto* client = new QVBoxLayout(pnl_Client);
    client->setContentsMargins(0, 0, 0, 0);
    Kopf_Einsetzen(pnl_Client);
    auto* kopfzeile = new QHBoxLayout;
    auto* daten = new QFormLayout;
    auto* kunde = new QHBoxLayout;
    // Unlike the other head fields this one is not bound to the query. A new number has to pass
    // _Kundendaten_Uebernehmen, which asks about blocks and copies address and terms; bound, it
    // would enter the head without them.
    edKdNr = benannt(new QLineEdit(pnl_Client), "edKdNr");
    // a customer number typed in is taken over as one picked with F8
    edKdNr->setMaxLength(5);
    // Digits or nothing. An empty field has to stay acceptable, because otherwise editingFinished
    // would not be sent and the old number could not be put back.
    edKdNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edKdNr));
    edKdNr->installEventFilter(this);
    // Qt sends editingFinished on Enter and on losing the focus, so a message box opened during
    // the takeover can send it a second time; kundennummerGetippt guards against that.
    connect(edKdNr, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { kundennummerGetippt(); }); });
    BtKundenNr = mv::vcl::button(pnl_Client, QStringLiteral("BtKundenNr"), QStringLiteral("F8"),
                                 QStringLiteral("Kunden-Liste"));
    kunde->addWidget(edKdNr);
    kunde->addWidget(BtKundenNr);
    daten->addRow(QStringLiteral("Kundennummer"), kunde);
    // Adds a field bound to a column of the head. Typing in it puts the head query into edit mode,
    // and _Speichern writes it. A column used here also has to stand in kAnfrageKopfSpalten.
    auto feld = [this](QFormLayout* f, const char* name, const char* spalte, const QString& titel) {
        mv::vcl::DBEdit* e = fensterbau::dbFeld(pnl_Client, name, dsKopf, spalte);
        f->addRow(titel, e);
        return e;
    };
    feld(daten, "edProjektNr", "PROJEKTNR", QStringLiteral("Projektnummer"));
    feld(daten, "edKundAnfrageNr", "KUNDANFRAGENR", QStringLiteral("Anfragenummer des Kunden"));
    feld(daten, "edZustaendig", "ZUSTAENDIG", QStringLiteral("Zuständig"));
    feld(daten, "edUsername", "USERNAME", QStringLiteral("Anwender"));
    kopfzeile->addLayout(daten, 1);

    auto* seiten = benannt(new QTabWidget(pnl_Client), "pc_Adresse");
    auto* adresse = new QWidget(seiten);
    auto* fa = new QFormLayout(adresse);
    auto afeld = [this, adresse, fa](const char* name, const char* spalte, const QString& titel) {
        fa->addRow(titel, fensterbau::dbFeld(adresse, name, dsKopf, spalte));
    };
    afeld("edName", "NAME", QStringLiteral("Name"));
    afeld("edBezeichnung", "BEZEICHNUNG", QStringLiteral("Bezeichnung"));
    afeld("edStrasse", "STRASSE", QStringLiteral("Straße"));
    afeld("edPlz", "PLZ", QStringLiteral("PLZ"));
    afeld("edLand", "LAND", QStringLiteral("Land"));
    afeld("edOrt", "ORT", QStringLiteral("Ort"));
    afeld("cbAnsprech", "ANSPRECHPARTNER", QStringLiteral("Ansprechpartner"));
    afeld("edBriefAnrede", "BRIEF_ANREDE", QStringLiteral("Briefanrede"));
    btKundenFenster = mv::vcl::button(adresse, QStringLiteral("btKundenFenster"), QStringLiteral("Kundenstamm"));
    btnKundeEintragen = mv::vcl::button(adresse, QStringLiteral("btnKundeEintragen"), QStringLiteral("Adresse eintragen"),
                                        QStringLiteral("Adresse im Kundenstamm als Interessent eintragen."));
    auto* kundenknoepfe = new QHBoxLayout;
    kundenknoepfe->addWidget(btKundenFenster);
    kundenknoepfe->addWidget(btnKundeEintragen);
    kundenknoepfe->addStretch(1);
    fa->addRow(QString(), kundenknoepfe);
    seiten->addTab(adresse, QStringLiteral("Adresse"));
    auto* bemerkung = new QWidget(seiten);
    auto* fb = new QFormLayout(bemerkung);
    fb->addRow(QStringLiteral("Bemerkung"), fensterbau::dbFeld(bemerkung, "edBemerkung", dsKopf, "BEMERKUNG"));
    seiten->addTab(bemerkung, QStringLiteral("Bemerkung"));
    auto* aufgaben = new QWidget(seiten);
    auto* va = new QVBoxLayout(aufgaben);
    auto* za = new QHBoxLayout;
    lbl_AnzahlAufgaben = benannt(new QLabel(QStringLiteral("Anzahl = 0"), aufgaben), "lbl_AnzahlAufgaben");
    cbStatus = benannt(new QComboBox(aufgaben), "cbStatus");
    // Filling the box selects its first entry, which sends a change signal. It does no harm
    // because the signal is connected further down, so the tasks are not read while the window is
    // still being built.
    cbStatus->addItems({QStringLiteral("unerledigt"), QStringLiteral("erledigt"), QStringLiteral("egal")});
    chk_NurEigene = benannt(new QCheckBox(QStringLiteral("nur eigene"), aufgaben), "chk_NurEigene");
    za->addWidget(lbl_AnzahlAufgaben);
    za->addWidget(cbStatus);
    za->addWidget(chk_NurEigene);
    za->addStretch(1);
    va->addLayout(za);
    wowgrd_Aufgaben = _Aufgaben_Gitter(aufgaben, "wowgrd_Aufgaben", dsAufgaben, {QStringLiteral("NUMMER")});
    wowgrd_Aufgaben->SetDataCache(false);
    va->addWidget(wowgrd_Aufgaben, 1);
    seiten->addTab(aufgaben, QStringLiteral("Aufgaben / Termine"));
    kopfzeile->addWidget(seiten, 2);

    auto* bedingungen = new QFormLayout;
    feld(bedingungen, "edVersandartNr", "VERSANDARTNR", QStringLiteral("Versand"));
    feld(bedingungen, "edZahlZielNr", "ZAHLZIELNR", QStringLiteral("Zahlung"));
    feld(bedingungen, "edLieferBedNr", "LIEFERBEDNR", QStringLiteral("Lieferung"));
    // A label and not a field: the date is set by the service and cannot be edited here.
    lbl_Bestaetigt = benannt(new QLabel(pnl_Client), "lbl_Bestaetigt");
    lbl_Bestaetigt->setToolTip(QStringLiteral("wann wurde die Anfrage dem Kunden bestätigt"));
    bedingungen->addRow(QStringLiteral("Anfragebestätigung gedruckt"), lbl_Bestaetigt);
    kopfzeile->addLayout(bedingungen, 1);
    client->addLayout(kopfzeile);

    // the positions, edited in the grid, with their buttons under it
    const auto pknopf = [this](const char* name, const QString& text, const QString& hinweis,
                               void (TFKundenAnfrage::*a)()) {
        // As with the head's actions, the buttons belong to Positionsaktionen(), so that deleting
        // and the jump to the calculation can be released when a row is selected.
        return Positionsaktionen()->Knopf(name, text, [this, a] { (this->*a)(); }, hinweis);
    };
    BtKalkulation = pknopf("BtKalkulation", QStringLiteral("In Kalkulation"),
                           QStringLiteral("in die Vorkalkulation der unten markierten Anfrageposition springen"),
                           &TFKundenAnfrage::BtKalkulationClick);
    btPositionNeu = Positionsaktionen()->Knopf("btPositionNeu", QStringLiteral("Neue Position"), [this] { _Position_Neu(); },
                                               QStringLiteral("Neue Anfrageposition"));
    btPositionLoeschen = pknopf("btPositionLoeschen", QStringLiteral("Position löschen"), QString(),
                                &TFKundenAnfrage::btPositionLoeschenClick);
    btVKArtikelListe = pknopf("btVKArtikelListe", QStringLiteral("+ Kalkulierter Artikel"),
                              QStringLiteral("Artikel aus Vorkalkulation hinzufügen"), &TFKundenAnfrage::btVKArtikelListeClick);
    BtArtikelListe = pknopf("BtArtikelListe", QStringLiteral("+ Stammartikel"),
                            QStringLiteral("Einen Artikel aus den Stammdaten hinzufügen"), &TFKundenAnfrage::BtArtikelListeClick);
    grdAnfragePos = fensterbau::gitter(this, "grdAnfragePos", dsPos,
                                       {{"ANFRAGEPOS", QStringLiteral("Pos.")},
                                        {"PREISART", QStringLiteral("Kenn-~zeichen")},
                                        {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                        {"ARTIKELBEZEICHNUNG", QStringLiteral("Artikelbezeichnung (F2)")},
                                        {"MENGE", QStringLiteral("Menge")},
                                        {"MEHNR", QStringLiteral("Mengen-~einheit")},
                                        {"ABGABETERMIN", QStringLiteral("Abgabe~Termin")},
                                        {"KALKULIERT", QStringLiteral("Kalkuliert")},
                                        {"BERANGEBOTNRPOS", QStringLiteral("Angebot *")}},
                                       {QStringLiteral("NUMMER")});
    grdAnfragePos->SetDataCache(false);
    // the unit's name, picked from the units
    _Raster_Mengeneinheiten(grdAnfragePos, QStringLiteral("MEHNR"));
    // what is typed into a cell goes into the position and is saved
    _Raster_Bearbeitbar(grdAnfragePos, qryKundAnfragePos,
                        {QStringLiteral("ARTIKELNR"), QStringLiteral("ARTIKELBEZEICHNUNG"), QStringLiteral("MENGE"),
                         QStringLiteral("MEHNR"), QStringLiteral("ABGABETERMIN"), QStringLiteral("KALKULIERT")},
                        [this] { _Speichern(); });
    // Hands the grid to the base as the window's own positions grid, once its columns and editing
    // are set up.
    Positionen_Eigene(grdAnfragePos);

    // The click runs inside guarded(), because Qt does not support an exception leaving a slot.
    auto klick = [this](QPushButton* b, void (TFKundenAnfrage::*aktion)()) {
        connect(b, &QPushButton::clicked, this, [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
    };
    klick(btn_Aktualisieren, &TFKundenAnfrage::btn_AktualisierenClick);
    klick(btn_AnfrageListe, &TFKundenAnfrage::btn_AnfrageListeClick);
    klick(BtKundenNr, &TFKundenAnfrage::BtKundenNrClick);
    klick(btKundenFenster, &TFKundenAnfrage::btKundenFensterClick);
    klick(btnKundeEintragen, &TFKundenAnfrage::btnKundeEintragenClick);
    // The numbers are the directions of _Datensatz_Blaettern: 2 goes to the previous enquiry, 3 to
    // the next.
    connect(AdvGlowBtn_Prior, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(2); }); });
    connect(AdvGlowBtn_Next, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(3); }); });
    connect(cbStatus, &QComboBox::currentIndexChanged, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
    connect(chk_NurEigene, &QCheckBox::toggled, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });

    // Without a program-wide service the window makes one and owns it, so it goes with the window.
    // The result is not kept here: the calls below use _KundenanfrageDM unchecked and count on the
    // constructor having entered the instance there.
    if (!_KundenanfrageDM)
        new TKundenanfrageDM(this);
    archivEinrichten();
    // the window is emptied when it is set up (the buttons are turned off
    // after the rights were noted)
}

// Ends both transactions here, before Qt deletes the queries and transactions as children of the
// window.
TFKundenAnfrage::~TFKundenAnfrage()
{
    for (mv::db::Transaction* t : {ta_Lokal, ta_View})
        fensterbau::abschliessen(t);
}

void TFKundenAnfrage::FormCreate()
{
    // The queries need their connection before the base's FormCreate, since that may already read
    // an enquiry through Kopf_Laden.
    fensterbau::anbinden({ta_Lokal, ta_View}, {qryKundAnfrageKopf, qryKundAnfragePos, qryAufgaben});
    // the base notes the rights and loads the enquiry of the key (none: empty)
    TFBelegfenster::FormCreate();
}

// The base's way of loading by key. An empty key is a valid state and empties the window; a key
// that is no number, or has no enquiry, gives the message, an empty window and false. After a
// successful load Kopf_Gezeigt is not called here, unlike in anzeigen(), since it is the base that
// asked for the key.
bool TFKundenAnfrage::Kopf_Laden(const QString& Schluessel)
{
    if (Schluessel.isEmpty()) {
        leeren();
        return true;
    }
    bool ok = false;
    const int nr = Schluessel.toInt(&ok);
    if (ok && kopfOeffnen(nr)) {
        kopfAnzeigen();
        return true;
    }
    messageDlg(QStringLiteral("Die Anfragenummer ist nicht vorhanden"), MsgType::Information, mv::vcl::mbOK);
    leeren();
    return false;
}

// An open edit in a position counts like one in the head. A closed query is left out by testing
// active() first.
bool TFKundenAnfrage::Kopf_Geaendert() const
{
    return (qryKundAnfrageKopf->active() && qryKundAnfrageKopf->isEditing())
           || (qryKundAnfragePos->active() && qryKundAnfragePos->isEditing());
}

// Drops both edits and reads the enquiry again from the database, so that the controls not bound
// to the query show the stored values too.
void TFKundenAnfrage::Kopf_Verwerfen()
{
    for (mv::db::Query* q : {qryKundAnfrageKopf, qryKundAnfragePos})
        if (q->active() && q->isEditing())
            q->cancel();
    // The article numbers noted for lookup belong to the edit just cancelled; kept, they would
    // start a lookup at the next save.
    m_nachschlagen.clear();
    const int nr = AnfrageNr();
    if (nr > 0 && kopfOeffnen(nr))
        kopfAnzeigen();
}

// The save comes first, so the base decides on closing after the edits are stored. If it fails,
// the base is not asked at all.
bool TFKundenAnfrage::closeQuery()
{
    // a save the database refuses keeps the window open with the edit
    return _Speichern() && TFBelegfenster::closeQuery();
}

// Returning true swallows the key, so that Enter or F8 does not set off something else in the
// window as well. Other keys go on to the base.
bool TFKundenAnfrage::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main Enter key, Key_Enter the one on the number pad.
        if (o == tAnfrageNr && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
            mv::vcl::guarded([this] { btn_AktualisierenClick(); });
            return true;
        }
        if (o == tAnfrageNr && taste == Qt::Key_F8) {
            mv::vcl::guarded([this] { btn_AnfrageListeClick(); });
            return true;
        }
        if (o == edKdNr && taste == Qt::Key_F8) {
            mv::vcl::guarded([this] { BtKundenNrClick(); });
            return true;
        }
    }
    return TFBelegfenster::eventFilter(o, e);
}

// --- head ---------------------------------------------------------------------------------------

int TFKundenAnfrage::AnfrageNr() const
{
    // 0 stands for "no enquiry shown". The callers test for it before they work on a record, so it
    // must not become a valid number.
    if (!qryKundAnfrageKopf->active() || qryKundAnfrageKopf->isEmpty())
        return 0;
    return qryKundAnfrageKopf->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

QString TFKundenAnfrage::Kopf(const char* Feld) const
{
    // Gives an empty text instead of failing when no enquiry is open, so callers can ask without a
    // check. The customer number comes as stored, which means "0" for a head without a customer.
    if (!qryKundAnfrageKopf->active() || qryKundAnfrageKopf->isEmpty())
        return QString();
    return qryKundAnfrageKopf->fieldByName(QLatin1String(Feld)).asString().trimmed();
}

// Stores open edits in a fixed order: write both queries, commit, tell the other windows, then
// look up typed article numbers. Without an open edit it succeeds, so the other methods can call
// it before they move on. False means the edit was refused and the caller must stay where it is.
bool TFKundenAnfrage::_Speichern()
{
    bool ok = true;
    // Has to be noted before the loop, because saving ends the edit mode. It covers the head
    // alone; an edited position does not send this message.
    const bool geaendert = qryKundAnfrageKopf->active() && qryKundAnfrageKopf->isEditing();
    for (mv::db::Query* q : {qryKundAnfrageKopf, qryKundAnfragePos})
        if (q->active() && q->isEditing() && !fensterbau::speichern(q))
            ok = false;
    // Leaves before the commit: if the head was written and the position refused, neither is
    // committed here.
    if (!ok)
        return false;
    try {
        // The transaction is kept and not ended, because the queries stay open for the screen;
        // AnfrageNr() just below still reads from the head.
        transaktionBehalten(ta_Lokal);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryKundAnfrageKopf, QStringLiteral("TFKundenAnfrage._Speichern()"), e);
        return false;
    }
    // the open lists of enquiries show the change
    if (geaendert)
        aenderung::melden(aenderung::Anfrage{AnfrageNr()}, TAenderung::Geaendert, this);
    // typed article numbers: description, kind and the pre-calculation mark
    if (!m_nachschlagen.isEmpty()) {
        // The list is copied and emptied before the work starts, so a save started meanwhile does
        // not look up the same rows again. A row whose lookup fails is not tried again until its
        // number is changed once more.
        const QList<int> zeilen = m_nachschlagen;
        m_nachschlagen.clear();
        // Runs after the commit, since ta_View and the service would not see the typed number
        // before it. A failure is shown and the next row follows; the result stays true because
        // the edit itself is stored.
        for (int nr : zeilen) {
            QString artikel;
            try {
                artikel = datenzugriff::wert(ta_View,
                                           QStringLiteral("select ARTIKELNR from KUNDANFRAGEPOS where NUMMER = :N"),
                                           {{QStringLiteral("N"), nr}})
                              .toString();
                transaktionFestschreiben(ta_View);
            } catch (const std::exception& e) {
                fensterbau::datenbankfehler(qryKundAnfragePos, QStringLiteral("TFKundenAnfrage._Speichern()"), e);
                continue;
            }
            // A number that was cleared starts no lookup, so description and kind stay as they
            // were.
            if (!artikel.trimmed().isEmpty())
                _Ergebnis_Zeigen(_KundenanfrageDM->_ArtikelNr_Setzen(nr, artikel),
                                 QStringLiteral("TFKundenAnfrage.qryKundAnfragePosARTIKELNRChange"));
        }
        // The service changed the rows in its own transaction; without reading them again the grid
        // would go on showing the old description and mark.
        _Hole_Positionen();
    }
    return true;
}

// Closing the queries empties the bound fields; the customer number and the confirmation date are
// not bound and are cleared by hand. tAnfrageNr is left alone, so a number that was not found
// stays visible to be corrected.
void TFKundenAnfrage::leeren()
{
    for (mv::db::Query* q : {qryKundAnfrageKopf, qryKundAnfragePos, qryAufgaben})
        q->close();
    m_nachschlagen.clear();
    edKdNr->clear();
    lbl_Bestaetigt->clear();
    // no enquiry: the base forgets its key, the buttons go off
    Kopf_Gezeigt(QString());
}

// Derives the state of the buttons from what is open now, so it has to run after each change of
// enquiry, customer or positions.
void TFKundenAnfrage::knoepfeSchalten()
{
    const bool offen = AnfrageNr() > 0;
    pnl_Client->setEnabled(offen);
    pnl_Positionen->setEnabled(offen);
    for (QPushButton* b : {btn_AnfrageLoeschen, btn_Drucken, btn_AngebotErzeugen})
        Belegaktionen()->Freigeben(b, offen);
    // Entering the address as a prospect is offered as long as the enquiry has no customer; with a
    // number in the field it would create a second record for the same address.
    btnKundeEintragen->setEnabled(offen && edKdNr->text().trimmed().isEmpty());
    const bool zeile = aktuellePosition() > 0;
    Positionsaktionen()->Freigeben(btPositionLoeschen, zeile);
    Positionsaktionen()->Freigeben(BtKalkulation, zeile);
}

// Reads the head of one enquiry and leaves the positions closed; they follow when the enquiry is
// shown. Open edits are lost here, so the callers save or discard first. If the number does not
// exist, the head is open but empty and AnfrageNr() gives 0.
bool TFKundenAnfrage::kopfOeffnen(int Nr)
{
    for (mv::db::Query* q : {qryKundAnfrageKopf, qryKundAnfragePos})
        q->close();
    // A renewed transaction lets the window see what the service has committed since, such as a
    // head it has just inserted. Both queries have to be closed for it.
    transaktionErneuern(ta_Lokal);
    qryKundAnfrageKopf->paramByName(QStringLiteral("NR")).setValue(Nr);
    qryKundAnfrageKopf->open();
    return !qryKundAnfrageKopf->isEmpty();
}

// For loads the window starts itself: shows the head and tells the base the new key, which the
// base would not know otherwise.
void TFKundenAnfrage::anzeigen()
{
    kopfAnzeigen();
    Kopf_Gezeigt(QString::number(AnfrageNr()));
}

// Fills what is not bound to the query. Needs an open head with a row, which kopfOeffnen() has to
// have confirmed.
void TFKundenAnfrage::kopfAnzeigen()
{
    tAnfrageNr->setText(QString::number(AnfrageNr()));
    // The "0" of a new head is shown as an empty field; kundennummerGetippt compares in the same
    // way.
    edKdNr->setText(Kopf("KUNDENNR") == QLatin1String("0") ? QString() : Kopf("KUNDENNR"));
    const QDateTime bestaetigt = qryKundAnfrageKopf->fieldByName(QStringLiteral("ANFRAGEBESTAETIGUNG")).asDateTime();
    lbl_Bestaetigt->setText(bestaetigt.isValid() ? bestaetigt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    setCaption(QStringLiteral("Anfrage von Kunde / Interessent ") + QString::number(AnfrageNr()));
}

void TFKundenAnfrage::Beleg_Geladen()
{
    // after the positions (Positionen_Lesen): tasks, buttons, cases, side bar
    _Hole_Aufgaben();
    // Comes after the positions, because the position buttons depend on whether a row is selected.
    knoepfeSchalten();
    _Vorgang_Anzeigen();
    if (qvFormData_ESB)
        qvFormData_ESB->ESB_Aktualisieren(1);
}

// The common way to an enquiry: Enter, the list, paging, "Neu" and deleting put a number into
// tAnfrageNr and call this. It saves, reads the head and shows it; an unknown number empties the
// window and offers a new enquiry.
void TFKundenAnfrage::btn_AktualisierenClick()
{
    const QString text = tAnfrageNr->text().trimmed();
    if (text.isEmpty()) {
        messageDlg(QStringLiteral("Bitte geben Sie eine Anfragenummer ein."), MsgType::Information, mv::vcl::mbOK);
        tAnfrageNr->setFocus();
        return;
    }
    // Has to come before kopfOeffnen(), which closes the queries and would lose the edit. A
    // refused save keeps the old enquiry on the screen.
    if (!_Speichern())
        return;
    bool ok = false;
    const int nr = text.toInt(&ok);
    mv::vcl::WaitCursor warten;
    bool gefunden = false;
    try {
        gefunden = ok && kopfOeffnen(nr);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryKundAnfrageKopf, QStringLiteral("TFKundenAnfrage.btn_AktualisierenClick()"), e);
    }
    if (!gefunden) {
        // Emptied before the question, so a "No" leaves no old enquiry under the new number, and
        // _Anfrage_Neu finds nothing left to save.
        leeren();
        if (messageDlg(QStringLiteral("Die Anfragenummer ist nicht vorhanden.\r\nMöchten Sie eine neue Anfrage "
                                      "erzeugen?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            == mv::vcl::mrYes)
            _Anfrage_Neu(QString());
        return;
    }
    anzeigen();
}

void TFKundenAnfrage::btn_AnfrageListeClick()
{
    // Saved before the list opens, so the list shows the current values and a refused edit is
    // dealt with first.
    if (!_Speichern())
        return;
    const QString nr = _Formular_Auswaehlen(QStringLiteral("TFKundenAnfrageList"), this).Nummer.trimmed();
    if (nr.isEmpty())
        return;
    tAnfrageNr->setText(nr);
    btn_AktualisierenClick();
}

// Asks before it does anything, because the service commits the new head at once; a cancel later
// on would leave an empty enquiry behind.
void TFKundenAnfrage::btn_AnfrageNeuClick()
{
    if (messageDlg(QStringLiteral("Möchten Sie eine neue Anfrage erstellen?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!_Speichern())
        return;
    const TErgebnis<int> neu = _KundenanfrageDM->_Insert_Kundenanfrage_Kopf();
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("_Insert_Kundenanfrage_Kopf")))
        return;
    // The new enquiry is already stored and is loaded by its number like any other.
    tAnfrageNr->setText(QString::number(*neu));
    btn_AktualisierenClick();
}

// Makes an enquiry without a question, also for a caller that already knows the customer.
void TFKundenAnfrage::_Anfrage_Neu(const QString& KundenNr)
{
    if (!_Speichern())
        return;
    const TErgebnis<int> neu = _KundenanfrageDM->_Insert_Kundenanfrage_Kopf();
    // The answer is checked before *neu is used; after a failure there is no number to open.
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("_Insert_Kundenanfrage_Kopf")) || !kopfOeffnen(*neu))
        return;
    anzeigen();
    // Has to follow the opening of the new head, because the takeover refuses to work without an
    // open enquiry.
    if (!KundenNr.trimmed().isEmpty())
        _Kundendaten_Uebernehmen(KundenNr);
    edKdNr->setFocus();
}

void TFKundenAnfrage::_Blaettern(int Richtung)
{
    if (!_dataGlobal || !_Speichern())
        return;
    // Paging starts from the enquiry shown, not from the number typed into the field. An empty
    // answer means there is nowhere to go, and the window stays as it is.
    const TErgebnis<QString> ziel = _dataGlobal->_Datensatz_Blaettern(
        static_cast<quint8>(Richtung), QStringLiteral("KUNDANFRAGEKOPF"), QStringLiteral("NUMMER"), QString::number(AnfrageNr()));
    if (!_Hinweis_Zeigen(ziel) || ziel->trimmed().isEmpty())
        return;
    const QString nr = *ziel;
    tAnfrageNr->setText(nr.trimmed());
    btn_AktualisierenClick();
}

void TFKundenAnfrage::btn_AnfrageLoeschenClick()
{
    // Kept in a variable because leeren() closes the head, after which AnfrageNr() gives 0.
    const int nr = AnfrageNr();
    if (nr <= 0 || !_Speichern())
        return;
    if (messageDlg(QStringLiteral("Soll die Anfrage mit allen Positionen wirklich gelöscht werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    QString naechste;
    if (_dataGlobal) {
        // The neighbour has to be found while the enquiry still exists. If this fails, the message
        // is shown and the deletion goes on; the window is just left empty afterwards.
        const TErgebnis<QString> vorher =
            _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("KUNDANFRAGEKOPF"), QStringLiteral("NUMMER"), QString::number(nr));
        _Hinweis_Zeigen(vorher);
        naechste = vorher.wertOder(QString());
    }
    // The window lets go of the rows and ends its transaction before the service deletes them in
    // another one; otherwise the two could block each other.
    leeren();
    transaktionFestschreiben(ta_Lokal);
    // head, positions and the enquiry's tasks
    if (!_Ergebnis_Zeigen(_KundenanfrageDM->_Anfrage_Loeschen(nr),
                          QStringLiteral("TFKundenAnfrage.btn_AnfrageLoeschenClick()"))) {
        // The enquiry is still there, so it is loaded again; the window was already emptied.
        tAnfrageNr->setText(QString::number(nr));
        btn_AktualisierenClick();
        return;
    }
    tAnfrageNr->clear();
    // The comparison covers an answer that names the deleted enquiry itself: loading it would end
    // in "not found" and the offer of a new one.
    if (!naechste.trimmed().isEmpty() && naechste.trimmed() != QString::number(nr)) {
        tAnfrageNr->setText(naechste.trimmed());
        btn_AktualisierenClick();
    }
}

// Takes a customer over into the open enquiry: number check, questions about blocks, question
// about replacing, reading the customer, copying, saving. False means that it was not completed;
// kundennummerGetippt then puts the stored number back into the field.
bool TFKundenAnfrage::_Kundendaten_Uebernehmen(const QString& KundenNr)
{
    const QString text = KundenNr.trimmed();
    bool ok = false;
    const int kd = text.toInt(&ok);
    if (!ok) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFKundenAnfrage._Kundendaten_Uebernehmen()"),
                                        QStringLiteral("Fehler beim Konvertieren der Kundennummer in einen "
                                                       "Integer-Wert.\r\n")
                                            + text,
                                        text, nullptr);
        return false;
    }
    if (AnfrageNr() <= 0)
        return false;
    // First the order block (0), then the delivery block (1). Each asks for itself, and a "No" to
    // one of them ends the takeover before the head is touched.
    if (_dataGlobal && _dataGlobal->_Kunde_Hat_Auftragssperre(kd)
        && !_Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(kd, 0)))
        return false;
    if (_dataGlobal && _dataGlobal->_Kunde_Hat_Liefersperre(kd)
        && !_Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(kd, 1)))
        return false;
    // The question comes when one real customer would replace another. An enquiry with "0" or an
    // empty number gets its customer without it, and so does choosing the same customer again,
    // which refreshes the address and terms.
    const QString alt = Kopf("KUNDENNR");
    if (text != alt && alt != QLatin1String("0") && !alt.isEmpty()
        && messageDlg(QStringLiteral("Soll der aktuelle Kunde in der Anfrage durch\r\nden neu ausgewählten Kunden "
                                     "ersetzt werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrNo)
        return false;
    // Stays empty when the customer is not found, which is how that case is recognised after the
    // transaction has ended.
    QVariantMap k;
    QString zustaendig;
    try {
        auto q = datenzugriff::abfrage(ta_View, QStringLiteral("select k.* from KUNDEN k where k.KUNDENNR = :KdNr"),
                                     {{QStringLiteral("KdNr"), text}});
        ta_View->ensureActive();
        q->open();
        if (!q->eof())
            for (const char* f : {"KUNDENNR", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ", "ORT", "LAND", "ZAHLZIELNR",
                                  "VERSANDARTNR", "LIEFERBEDNR", "WAEHRUNGNR", "ZUSTAENDIG_KALK"})
                k.insert(QLatin1String(f), q->fieldByName(QLatin1String(f)).value());
        q->close();
        // The customer record names the person in charge by number, the enquiry by login name.
        // Without a number the name stays empty.
        if (k.value(QStringLiteral("ZUSTAENDIG_KALK")).toInt() > 0)
            zustaendig = datenzugriff::wert(ta_View, QStringLiteral("select ud.USERNAME from USERDATEN ud where "
                                                                  "ud.NUMMER = :N"),
                                          {{QStringLiteral("N"), k.value(QStringLiteral("ZUSTAENDIG_KALK"))}})
                             .toString()
                             .trimmed();
        // The read is finished before the head is edited, so no lookup transaction stays open
        // behind a message box.
        transaktionFestschreiben(ta_View);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryKundAnfrageKopf, QStringLiteral("TFKundenAnfrage._Kundendaten_Uebernehmen()"), e);
        return false;
    }
    if (k.isEmpty()) {
        messageDlg(QStringLiteral("Der angegebene Kunde konnte nicht gefunden werden."), MsgType::Information,
                   mv::vcl::mbOK);
        edKdNr->clear();
        return false;
    }
    auto t = [&](const char* f) { return k.value(QLatin1String(f)).toString().trimmed(); };
    mv::db::Query* q = qryKundAnfrageKopf;
    // An edit already begun by typing into another head field is continued, and both are saved
    // together.
    if (!q->isEditing())
        q->edit();
    for (const char* f : {"KUNDENNR", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ", "ORT"})
        q->fieldByName(QLatin1String(f)).setAsString(t(f));
    // Country, postcode and town joined by blanks, for example "D 12345 Musterstadt". Filled here,
    // the quotation does not need to work it out again.
    q->fieldByName(QStringLiteral("PLZ_ORT")).setAsString(t("LAND") + QLatin1Char(' ') + t("PLZ") + QLatin1Char(' ')
                                                          + t("ORT"));
    q->fieldByName(QStringLiteral("ADRESSE_VERSION")).setAsInteger(1);
    // Copied as values and not as texts, so a term the customer does not have stays NULL.
    for (const char* f : {"ZAHLZIELNR", "VERSANDARTNR", "LIEFERBEDNR"})
        q->fieldByName(QLatin1String(f)).setValue(k.value(QLatin1String(f)));
    const QVariant waehrung = k.value(QStringLiteral("WAEHRUNGNR"));
    // A customer without a currency gets the program's default; when _dataGlobal is missing, the
    // field stays NULL.
    q->fieldByName(QStringLiteral("WAEHRUNGNR"))
        .setValue(waehrung.isNull() && _dataGlobal ? QVariant(_dataGlobal->DEFWAEHRUNGNR) : waehrung);
    // Written even when empty, so the person in charge of a former customer does not stay behind.
    q->fieldByName(QStringLiteral("ZUSTAENDIG")).setAsString(zustaendig);
    if (!_Speichern())
        return false;
    // Set after the save, so the field shows the number that is really stored. The buttons follow
    // because the prospect button depends on this field.
    edKdNr->setText(t("KUNDENNR"));
    knoepfeSchalten();
    return true;
}

void TFKundenAnfrage::kundennummerGetippt()
{
    // The questions of the takeover take the focus away, and the field then reports
    // editingFinished again. Without this mark the same number would be taken over twice, one call
    // inside the other.
    if (m_kundeGetippt)
        return;
    // Puts the mark back on each way out, an exception included.
    const QScopedValueRollback<bool> einmal(m_kundeGetippt, true);
    const QString alt = Kopf("KUNDENNR") == QLatin1String("0") ? QString() : Kopf("KUNDENNR");
    const QString text = edKdNr->text().trimmed();
    // Passing through the field without a change does nothing, so address lines corrected by hand
    // are not overwritten with the customer's.
    if (text == alt)
        return;
    // a customer is replaced, not removed; without an enquiry there is none
    if (text.isEmpty() || AnfrageNr() <= 0 || !_Kundendaten_Uebernehmen(text))
        edKdNr->setText(Kopf("KUNDENNR") == QLatin1String("0") ? QString() : Kopf("KUNDENNR"));
}

void TFKundenAnfrage::BtKundenNrClick()
{
    if (AnfrageNr() <= 0)
        return;
    // No value means the list was closed without a choice. A choice goes through the same checks
    // as a typed number.
    if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
        _Kundendaten_Uebernehmen(QString::number(k->KundenNr));
}

void TFKundenAnfrage::btKundenFensterClick()
{
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty() || kunde == QLatin1String("0")) {
        messageDlg(QStringLiteral("Kunde fehlt!"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    _Kunde_Oeffnen_Mit_Owner(this, kunde);
}

void TFKundenAnfrage::btnKundeEintragenClick()
{
    const int nr = AnfrageNr();
    // Checks the field itself, as the button does, so an enquiry with a customer does not get
    // another one made for it.
    if (nr <= 0 || !edKdNr->text().trimmed().isEmpty())
        return;
    if (!_Speichern())
        return;
    // a prospect without a name could not be found again
    if (Kopf("NAME").isEmpty()) {
        messageDlg(QStringLiteral("Bitte geben Sie zuerst den Namen des Interessenten ein."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // Holds a service of its own when no program-wide one exists, and frees it on leaving the
    // method; kunden points to whichever is used.
    std::unique_ptr<T_dataKunde> eigener;
    T_dataKunde* kunden = _dataKunde;
    if (!kunden) {
        eigener = std::make_unique<T_dataKunde>();
        kunden = eigener.get();
    }
    // The address is read from the head just saved, so what was typed last is included.
    const TErgebnis<QString> neu = kunden->_Kunde_Neu(QStringLiteral("Interessent"), Kopf("NAME"), Kopf("LAND"),
                                                      Kopf("ORT"), Kopf("PLZ"), Kopf("STRASSE"), Kopf("BEZEICHNUNG"));
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("TFKundenAnfrage._Interessent_Anlegen")))
        return;
    const QString kunde = neu->trimmed();
    if (kunde.isEmpty())
        return;
    mv::db::Query* q = qryKundAnfrageKopf;
    if (!q->isEditing())
        q->edit();
    // Just the number is written back: name and address are already in the head, since the new
    // customer was made from them.
    q->fieldByName(QStringLiteral("KUNDENNR")).setAsString(kunde);
    if (!_Speichern())
        return;
    edKdNr->setText(kunde);
    knoepfeSchalten();
    // Opened after the save, so the enquiry already refers to the customer when the rest of the
    // record is filled in there.
    _Kunde_Oeffnen_Mit_Owner(this, kunde);
}
