// The quotation window: its build, the number bar, the head with customer
// and address, new and deleted quotations and paging.
#include "quotations/angebotform/fangebot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <utility>
#include <QPushButton>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "admin/settings/rasterhilfen.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/imagelist.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/aufgabenseite.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/data/datenzugriff.h"
#include "core/launcher/formuebergabe.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebotauswahl/fangebotliste.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// the head columns the window writes
const char* const kAngebotKopfSpalten[] = {"ANGEBOTNR", "ANFRAGENR", "KUNDANFRAGENR", "PROJEKTNR", "USERNAME",
                                           "VERTRETERNR", "NAME", "BEZEICHNUNG", "STRASSE", "PLZ_ORT",
                                           "KUNDEANSPRECHPARTNER", "BRIEF_ANREDE", "BEMERKUNG", "ZAHLZIELNR",
                                           "LIEFERBEDNR", "VERSANDARTNR", "TERMIN", "NACHGEFRAGT", "DRUCKDATUM",
                                           "VORSPANN", "NACHSPANN"};

// Told by btn_AktualisierenClick once the quotation is on screen, when its customer number matches
// no row in KUNDEN.
const QString kKeinKunde = QStringLiteral("Kunde konnte nicht gefunden werden.");

} // namespace

// Builds datasets, widgets and signal connections, but loads no quotation: that is left to
// FormCreate. The data sources come before the fields bound to them, and the signals are connected
// last so that filling the widgets sets nothing off.
TFAngebot::TFAngebot(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Eigener_Kopf(QStringLiteral("TFAngebot"), QStringLiteral("Angebot"), QStringLiteral("ANGEBOTSTAMM"),
                       QStringLiteral("ANGEBOTNR"));
    // The base's own number bar and save buttons are turned off: the window builds its own bar
    // below and saves by itself through allesSpeichern() before it leaves a quotation.
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    resize(1200, 820);

    // Head, positions, task list and short lookups run in transactions of their own, so one can be
    // committed or renewed without touching the datasets of the others. ta_Lesen is begun afresh
    // and committed around each short lookup.
    ta_Kopf = fensterbau::transaktion(this, "ta_Kopf");
    ta_Positionen = fensterbau::transaktion(this, "ta_Positionen");
    ta_View = fensterbau::transaktion(this, "ta_View");
    ta_Lesen = fensterbau::transaktion(this, "ta_Lesen");
    TabAngebot = benannt(new mv::db::Query(this), "TabAngebot");
    TabAngebot->setTransaction(ta_Kopf);
    TabAngebot->setSql(QStringLiteral("select a.* from ANGEBOTSTAMM a where a.ANGEBOTNR = :iAngebotNr"));
    // KUNDENNR is not among the written columns. The customer is changed through the service in
    // _Kunde_Setzen, and a value put into this dataset's KUNDENNR would not be saved by it.
    fensterbau::schreibSql(TabAngebot, QStringLiteral("ANGEBOTSTAMM"),
                           [] {
                               QStringList l;
                               for (const char* s : kAngebotKopfSpalten)
                                   l << QLatin1String(s);
                               return l;
                           }(),
                           QStringLiteral("ANGEBOTNR"));
    dsAngebot = benannt(new mv::db::DataSource(this), "dsAngebot");
    dsAngebot->setDataSet(TabAngebot);

    QAngebotPos = benannt(new mv::db::Query(this), "QAngebotPos");
    QAngebotPos->setTransaction(ta_Positionen);
    // The outer join keeps positions whose article has no row in VKARTIKEL; their KALKART is then
    // null. NUMMER as the second sort key keeps variants under the same POS in a steady order.
    QAngebotPos->setSql(QStringLiteral("select A.*, V.KALKART from ANGEBOTPOS A left outer join VKARTIKEL V on "
                                       "(V.ARTIKELNR = A.ARTIKELNR) where (A.ANGEBOTNR = :iAngebotNr) order by A.POS, "
                                       "A.NUMMER"));
    // KALKART comes from the joined VKARTIKEL and AUFTRAGERHALTEN is just shown, so neither is in
    // this list. A new column that should be saved from the grid has to be added here as well as
    // to the grid's editable columns.
    fensterbau::schreibSql(QAngebotPos, QStringLiteral("ANGEBOTPOS"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("POS"), QStringLiteral("ARTIKELBEZ"),
                                       QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"), QStringLiteral("ARTIKELNR"),
                                       QStringLiteral("MEHNR"), QStringLiteral("BEMERKUNG"), QStringLiteral("BMENGE"),
                                       QStringLiteral("EINZELPREIS"), QStringLiteral("PREISART"),
                                       QStringLiteral("RABATT"), QStringLiteral("SUMME"),
                                       QStringLiteral("SKONTOFAEHIG"), QStringLiteral("ABSAGENR"),
                                       QStringLiteral("MWST"), QStringLiteral("GESAMT"), QStringLiteral("PREISMENGE")});
    dsAngebotPos = benannt(new mv::db::DataSource(this), "dsAngebotPos");
    dsAngebotPos->setDataSet(QAngebotPos);
    // the row's values follow quantity, price and discount before it is written
    QAngebotPos->beforePost = [this](mv::db::DataSet&) { _Position_rechnen(); };

    QAufgaben = benannt(new mv::db::Query(this), "QAufgaben");
    QAufgaben->setTransaction(ta_View);
    dsAufgaben = benannt(new mv::db::DataSource(this), "dsAufgaben");
    dsAufgaben->setDataSet(QAufgaben);

    ip_Kopf->SetTitle(QStringLiteral("Angebot"));
    ip_Kopf->SetCaption(QStringLiteral("Erstellen Sie hier Angebote, indem Sie die Kundendaten zuweisen und dann "
                                       "Artikel hinzufügen. Die Artikelpreise werden kundenspezifisch aus der "
                                       "Preisliste übernommen."));

    // number bar
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Angebotsnummer"), this));
    edt_AngebotNr = benannt(new QLineEdit(this), "edt_AngebotNr");
    // The validator limits typing to 0 up to the largest int. It does not apply to setText() or to
    // an empty field, so btn_AktualisierenClick checks the number once more.
    edt_AngebotNr->setValidator(new QIntValidator(0, 2147483647, edt_AngebotNr));
    edt_AngebotNr->installEventFilter(this);
    leiste->addWidget(edt_AngebotNr);
    // Creates a button and appends it to the number bar at once, so the order of the calls below
    // is the order on screen.
    auto knopf = [this, leiste](const char* name, const QString& text) {
        QPushButton* b = mv::vcl::button(this, QLatin1String(name), text);
        leiste->addWidget(b);
        return b;
    };
    btn_Liste = knopf("btn_Liste", QStringLiteral("Liste F8"));
    btn_Aktualisieren = knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Erster = knopf("btn_Erster", QStringLiteral("|<"));
    btn_Vorheriger = knopf("btn_Vorheriger", QStringLiteral("<"));
    btn_Naechster = knopf("btn_Naechster", QStringLiteral(">"));
    btn_Letzter = knopf("btn_Letzter", QStringLiteral(">|"));
    leiste->addStretch(1);
    lbl_Art = benannt(new QLabel(this), "lbl_Art");
    leiste->addWidget(lbl_Art);
    // Index 1 places the bar directly below the first item of the base's layout. The cast relies
    // on the base using a vertical box layout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, leiste);

    // the quotation's actions with "Drucken" as the output button
    Ausgabe_Anbieten("btn_Drucken", QStringLiteral("Drucken"));
    // An empty customer number makes _Angebot_Neu ask for the customer after an ordinary quotation
    // has been created.
    btn_Neu = Belegaktionen()->Knopf("btn_Neu", QStringLiteral("Neu"), [this] { _Angebot_Neu(QString(), false); });
    btn_Loeschen = Belegaktionen()->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { btn_LoeschenClick(); });
    btn_AuftragErzeugen = Belegaktionen()->Knopf("btn_AuftragErzeugen", QStringLiteral("Auftrag erzeugen"),
                                                 [this] { btn_AuftragErzeugenClick(); });
    AdvGlowBtn_Vorgang = Belegaktionen()->Knopf("AdvGlowBtn_Vorgang", QStringLiteral("Vorgang"),
                                                [this] { AdvGlowBtn_VorgangClick(); });
    btn_Schliessen = Belegaktionen()->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });

    // the head's panels
    pnl_Client = benannt(new QWidget(this), "pnl_Client");
    auto* client = new QVBoxLayout(pnl_Client);
    client->setContentsMargins(0, 0, 0, 0);
    Kopf_Einsetzen(pnl_Client);

    // head: customer, references, address, terms
    auto* kopfzeile = new QHBoxLayout;
    auto* links = new QFormLayout;
    auto* kunde = new QHBoxLayout;
    // A plain line edit, not a field bound to the dataset: leaving it with another number runs
    // _Kunde_Setzen from eventFilter, with its questions and checks.
    edt_KundenNr = benannt(new QLineEdit(pnl_Client), "edt_KundenNr");
    edt_KundenNr->installEventFilter(this);
    btn_Kundenliste = mv::vcl::button(pnl_Client, QStringLiteral("btn_Kundenliste"), QStringLiteral("F8"),
                                      QStringLiteral("Kunden-Liste"));
    btn_Kundenstamm = mv::vcl::button(pnl_Client, QStringLiteral("btn_Kundenstamm"), QStringLiteral("Kundenstamm"));
    kunde->addWidget(edt_KundenNr);
    kunde->addWidget(btn_Kundenliste);
    kunde->addWidget(btn_Kundenstamm);
    links->addRow(QStringLiteral("Kunde"), kunde);
    // Makes a field bound to a column of the head and adds it to the given form layout. It serves
    // the left and the right column, while the customer page has its own helper because its fields
    // need another parent widget.
    auto feld = [this](QFormLayout* f, const char* name, const char* spalte, const QString& titel) {
        mv::vcl::DBEdit* e = fensterbau::dbFeld(pnl_Client, name, dsAngebot, spalte);
        f->addRow(titel, e);
        return e;
    };
    feld(links, "edt_AnfrageNr", "ANFRAGENR", QStringLiteral("Anfrage"));
    feld(links, "edt_ProjektNr", "PROJEKTNR", QStringLiteral("Projekt"));
    kopfzeile->addLayout(links, 1);

    pc_Kopf = benannt(new QTabWidget(pnl_Client), "pc_Kopf");
    auto* seiteKunde = benannt(new QWidget(pc_Kopf), "ts_Kunde");
    auto* fk = new QFormLayout(seiteKunde);
    auto kfeld = [this, seiteKunde, fk](const char* name, const char* spalte, const QString& titel) {
        mv::vcl::DBEdit* e = fensterbau::dbFeld(seiteKunde, name, dsAngebot, spalte);
        fk->addRow(titel, e);
        return e;
    };
    kfeld("edt_Name", "NAME", QStringLiteral("Name"));
    kfeld("edt_Bezeichnung", "BEZEICHNUNG", QStringLiteral("Bezeichnung"));
    kfeld("edt_Strasse", "STRASSE", QStringLiteral("Straße"));
    kfeld("edt_PlzOrt", "PLZ_ORT", QStringLiteral("PLZ / Ort"));
    pc_Kopf->addTab(seiteKunde, QStringLiteral("Kunde"));
    auto* seiteBemerkung = benannt(new QWidget(pc_Kopf), "ts_Bemerkung");
    auto* fb = new QFormLayout(seiteBemerkung);
    fb->addRow(QStringLiteral("Bemerkung"), fensterbau::dbFeld(seiteBemerkung, "edt_Bemerkung", dsAngebot, "BEMERKUNG"));
    pc_Kopf->addTab(seiteBemerkung, QStringLiteral("Bemerkung"));

    // tasks page
    auto* seiteAufgaben = benannt(new QWidget(pc_Kopf), "ts_Aufgaben");
    auto* va = new QVBoxLayout(seiteAufgaben);
    auto* za = new QHBoxLayout;
    lbl_AnzahlAufgaben = benannt(new QLabel(QStringLiteral("Anzahl = 0"), seiteAufgaben), "lbl_AnzahlAufgaben");
    btn_AufgabeNeu = mv::vcl::button(seiteAufgaben, QStringLiteral("btn_AufgabeNeu"), QStringLiteral("Neu"),
                                     QStringLiteral("neue Aufgabe / Termin eintragen"));
    btn_AufgabeAendern = mv::vcl::button(seiteAufgaben, QStringLiteral("btn_AufgabeAendern"), QStringLiteral("Ändern"),
                                         QStringLiteral("unten gewählte Aufgabe/Termin bearbeiten."));
    btn_AufgabeLoeschen = mv::vcl::button(seiteAufgaben, QStringLiteral("btn_AufgabeLoeschen"),
                                          QStringLiteral("Entfernen"),
                                          QStringLiteral("Unten gewählte Aufgabe / Termin entfernen"));
    cb_Status = benannt(new QComboBox(seiteAufgaben), "cb_Status");
    cb_Status->addItems({QStringLiteral("unerledigt"), QStringLiteral("erledigt"), QStringLiteral("egal")});
    cb_Status->setToolTip(QStringLiteral("Status der Termine"));
    chk_NurEigene = benannt(new QCheckBox(QStringLiteral("nur eigene"), seiteAufgaben), "chk_NurEigene");
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_AnzahlAufgaben, btn_AufgabeNeu, btn_AufgabeAendern,
                                                      btn_AufgabeLoeschen})
        za->addWidget(w);
    za->addStretch(1);
    va->addLayout(za);
    // the filters on a row of their own: in one row the page made the head
    // wider than a notebook's screen
    auto* zf = new QHBoxLayout;
    zf->addWidget(cb_Status);
    zf->addWidget(chk_NurEigene);
    zf->addStretch(1);
    va->addLayout(zf);
    grdAufgaben = _Aufgaben_Gitter(seiteAufgaben, "grdAufgaben", dsAufgaben,
                                   {QStringLiteral("NUMMER"), QStringLiteral("BETREFF_KZ"),
                                    QStringLiteral("BETREFF_TEXT")});
    grdAufgaben->SetDataCache(false);
    va->addWidget(grdAufgaben, 1);
    pc_Kopf->addTab(seiteAufgaben, QStringLiteral("&Aufgaben/Termine"));
    kopfzeile->addWidget(pc_Kopf, 2);

    auto* rechts = new QFormLayout;
    lbl_Erstellt = benannt(new QLabel(pnl_Client), "lbl_Erstellt");
    rechts->addRow(QStringLiteral("Erstellt am"), lbl_Erstellt);
    lbl_Gedruckt = benannt(new QLabel(pnl_Client), "lbl_Gedruckt");
    rechts->addRow(QStringLiteral("Gedruckt am"), lbl_Gedruckt);
    lbl_Angebotswert = benannt(new QLabel(pnl_Client), "lbl_Angebotswert");
    rechts->addRow(QStringLiteral("Angebotswert"), lbl_Angebotswert);
    feld(rechts, "edt_Termin", "TERMIN", QStringLiteral("Liefertermin"));
    chk_Nachgefragt = fensterbau::haken(pnl_Client, "chk_Nachgefragt", QStringLiteral("Nachgefragt"), dsAngebot,
                                        "NACHGEFRAGT");
    rechts->addRow(QString(), chk_Nachgefragt);
    kopfzeile->addLayout(rechts, 1);
    pnl_Kopf = benannt(new QWidget(pnl_Client), "pnl_Kopf");
    pnl_Kopf->setLayout(kopfzeile);
    // the panel sits in the head's column already: no margin of its own
    kopfzeile->setContentsMargins(0, 0, 0, 0);
    kopfteileAufbauen(links, fk, rechts, leiste);
    client->addWidget(pnl_Kopf);

    // the positions' buttons under the grids
    const auto pknopf = [this](const char* name, const QString& text, std::function<void()> aktion,
                               const QString& hinweis = QString()) {
        return Positionsaktionen()->Knopf(name, text, std::move(aktion), hinweis);
    };
    btnStammartikel = pknopf("btnStammartikel", QStringLiteral("+ Stammartikel"), [this] { btnStammartikelClick(); });
    btnKalkArtikel = pknopf("btnKalkArtikel", QStringLiteral("+ Kalkulationsartikel"), [this] { btnKalkArtikelClick(); });
    btnAngefrArtikel = pknopf("btnAngefrArtikel", QStringLiteral("+ Anfrageartikel"), [this] { btnAngefrArtikelClick(); });
    btnPositionLoeschen = pknopf("btnPositionLoeschen", QStringLiteral("Position löschen"),
                                 [this] { btnPositionLoeschenClick(); });
    btnInKalkulation = pknopf("btnInKalkulation", QStringLiteral("In Kalkulation"), [this] { btnInKalkulationClick(); });
    btnZusatzartikel = pknopf("btnZusatzartikel", QStringLiteral("+ Zusatzartikel"), [this] { btnZusatzartikelClick(); });
    btn_VerknuepfteAuftraege = pknopf("btn_VerknuepfteAuftraege", QStringLiteral("Verknüpfte Aufträge"),
                                      [this] { _AufPos_Zu_AngPos_Ermitteln(); },
                                      QStringLiteral("Auftragspositionen der Angebotsposition anzeigen"));
    btn_AuftragZuordnen = pknopf("btn_AuftragZuordnen", QStringLiteral("Bestehenden Auftrag zuordnen"),
                                 [this] { btn_AuftragZuordnenClick(); });
    btn_ZuordnungEntfernen = pknopf("btn_ZuordnungEntfernen", QStringLiteral("Auftragszuordnung entfernen"),
                                    [this] { btn_ZuordnungEntfernenClick(); });
    cb_Absagegrund = fensterbau::aufklapp<QComboBox>(pnl_Positionen, "cb_Absagegrund", [this] {
        // the reasons as they stand now
        const QVariant gewaehlt = cb_Absagegrund->currentData();
        cb_Absagegrund->clear();
        try {
            // A new transaction for each drop-down, so that reasons committed by others in the
            // meantime are seen.
            TransaktionsWaechter ta(ta_Lesen, TransaktionsBeginn::Neu);
            auto q = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select ag.NUMMER, ag.BEZEICHNUNG from ABSAGEGRUND ag "
                                                                  "order by ag.NUMMER"));
            q->open();
            // The name is the visible text and the number the entry's data, which findData
            // searches below.
            for (; !q->eof(); q->next())
                cb_Absagegrund->addItem(q->field(1).asString(), q->field(0).asInteger());
            q->close();
            ta.festschreiben();
        } catch (const std::exception& e) {
            // A failed read is reported and not passed on, so the selection is still restored from
            // whatever entries were added before the error.
            fensterbau::datenbankfehler(QAngebotPos, QStringLiteral("TFAngebot.cb_AbsagegrundDropDown()"), e);
        }
        cb_Absagegrund->setCurrentIndex(cb_Absagegrund->findData(gewaehlt));
    });
    Positionsaktionen()->Zeile()->addWidget(cb_Absagegrund);
    btn_AbsagegrundZuweisen = pknopf("btn_AbsagegrundZuweisen", QStringLiteral("Zuweisen"),
                                     [this] { btn_AbsagegrundZuweisenClick(); },
                                     QStringLiteral("ausgewählten Absagegrund allen Positionen zuweisen."));
    // the order assignments and the reason of refusal on a second row under
    // the first: in one row the buttons made the window wider than a
    // notebook's screen
    {
        QBoxLayout* erste = Positionsaktionen()->Zeile();
        auto* zweite = new QHBoxLayout;
        zweite->addStretch(1);
        for (QWidget* w : std::initializer_list<QWidget*>{btn_VerknuepfteAuftraege, btn_AuftragZuordnen,
                                                          btn_ZuordnungEntfernen, cb_Absagegrund,
                                                          btn_AbsagegrundZuweisen}) {
            // removeWidget takes the widget out of the layout without deleting it or changing its
            // parent, so it can be added to the second row straight away.
            erste->removeWidget(w);
            // The gap separates the order assignment buttons from the reason of refusal and its
            // button.
            if (w == cb_Absagegrund)
                zweite->addSpacing(12);
            zweite->addWidget(w);
        }
        auto* positionen = static_cast<QVBoxLayout*>(pnl_Positionen->layout());
        // Inserted right after the first row's own index, so the two rows stay together whatever
        // else the panel's layout holds.
        positionen->insertLayout(positionen->indexOf(erste) + 1, zweite);
    }
    pnl_Positionsraster = benannt(new QWidget(this), "pnl_Positionsraster");
    auto* raster = new QVBoxLayout(pnl_Positionsraster);
    raster->setContentsMargins(0, 0, 0, 0);
    grdAngebotPos = fensterbau::gitter(pnl_Positionsraster, "grdAngebotPos", dsAngebotPos,
                                       {{"POS", QStringLiteral("Pos")},
                                        {"PREISART", QStringLiteral("Kenn-~zeichen")},
                                        {"BMENGE", QStringLiteral("Menge")},
                                        {"MEHNR", QStringLiteral("ME")},
                                        {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                        {"ARTIKELBEZ", QStringLiteral("Bezeichnung * F2~Fremdsprache * F3")},
                                        {"ARTIKELBEZ_FREMDSPRACHE", QStringLiteral("Fremdsprache * F3")},
                                        {"BEMERKUNG", QStringLiteral("Bemerkung (F2) *")},
                                        {"EINZELPREIS", QStringLiteral("Einzel-~preis")},
                                        {"PREISMENGE", QStringLiteral("Preis-~mengen-~einheit")},
                                        {"RABATT", QStringLiteral("Rab.~%")},
                                        {"SUMME", QStringLiteral("Gesamt-~preis")},
                                        {"SKONTOFAEHIG", QStringLiteral("Skonto-~fähig")},
                                        {"AUFTRAGERHALTEN", QStringLiteral("Auftrag~erhalten")},
                                        {"ABSAGENR", QStringLiteral("Absage-~grund")},
                                        {"ANFRAGENR", QStringLiteral("Anfrage-~nummer *")},
                                        {"ANFRAGEPOS", QStringLiteral("Anfrage-~position")}},
                                       {QStringLiteral("NUMMER"), QStringLiteral("WERTART"), QStringLiteral("MWSTPROZ"),
                                        QStringLiteral("KALKART")});
    grdAngebotPos->SetDataCache(false);
    grdAngebotPos->ReadOnly = false;
    // the unit's name, picked from the units
    _Raster_Mengeneinheiten(grdAngebotPos, QStringLiteral("MEHNR"));
    // what is typed into a cell goes into the row, which is computed and saved
    _Raster_Bearbeitbar(grdAngebotPos, QAngebotPos,
                        {QStringLiteral("POS"), QStringLiteral("PREISART"), QStringLiteral("BMENGE"),
                         QStringLiteral("MEHNR"), QStringLiteral("ARTIKELBEZ"), QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"),
                         QStringLiteral("BEMERKUNG"), QStringLiteral("EINZELPREIS"), QStringLiteral("PREISMENGE"),
                         QStringLiteral("RABATT"), QStringLiteral("SKONTOFAEHIG"), QStringLiteral("ABSAGENR")},
                        [this] {
                            _Positionen_Speichern();
                            _Angebotswert_Anzeigen();
                        });
    for (const char* s : {"EINZELPREIS", "SUMME"})
        if (mv::comp::TwowDBGridColumn* c = grdAngebotPos->Columns().ColumnByName(QLatin1String(s)))
            c->SetFormatString(QStringLiteral("###,##0.00"));
    if (mv::comp::TwowDBGridColumn* c = grdAngebotPos->Columns().ColumnByName(QStringLiteral("BMENGE")))
        c->SetFormatString(QStringLiteral("0.00"));
    // The column starts hidden but stays part of the grid and of the written columns, so its text
    // can be shown and saved later.
    if (mv::comp::TwowDBGridColumn* c = grdAngebotPos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE")))
        c->SetVisible(false);
    grdAngebotPos->installEventFilter(this);
    // the row the user highlights is the current one of the rows' dataset,
    // which the buttons act on (the grid shows the rows without moving it)
    grdAngebotPos->OnChange = [this](mv::comp::TwowCustomDBGrid& g) {
        mv::comp::TwowDBGridNode knoten;
        // While a row is being edited the dataset must stay where it is, since moving would end
        // the edit. The method also stops when the grid has no node at its index, for example with
        // no rows.
        if (!QAngebotPos->active() || QAngebotPos->isEditing() || !g.DataLink().GetNodeByIndex(g.Index(), knoten))
            return;
        // Record numbers start at 1. When the dataset is already on the row, no move is made.
        if (knoten.RecNo >= 1 && QAngebotPos->recNo() != knoten.RecNo)
            QAngebotPos->setRecNo(knoten.RecNo);
    };
    // Without this Qt delivers no drag and drop events to the grid, and eventFilter would have
    // none to hand to ablageEreignis.
    grdAngebotPos->setAcceptDrops(true);
    il_Titel = new mv::comp::TImageList(this, 16, 16);
    il_Titel->setObjectName(QStringLiteral("il_Titel"));
    // Two transparent pictures reserve the indexes 0 and 1, which the titles of the two
    // description columns refer to just below. They have to be in the list before a title uses
    // them.
    for (int i = 0; i < 2; ++i) {
        QPixmap leer(il_Titel->Width(), il_Titel->Height());
        leer.fill(Qt::transparent);
        il_Titel->Add(leer);
    }
    for (const auto& [feld, bild] : {std::pair{"ARTIKELBEZ", 0}, std::pair{"ARTIKELBEZ_FREMDSPRACHE", 1}})
        if (mv::comp::TwowDBGridColumn* c = grdAngebotPos->Columns().ColumnByName(QLatin1String(feld))) {
            c->ImageList = il_Titel;
            c->TitleImageIndex = bild;
        }
    pm_Positionen = new QMenu(grdAngebotPos);
    pm_Positionen->setObjectName(QStringLiteral("pm_Positionen"));
    QAction* miFremdsprache = pm_Positionen->addAction(QStringLiteral("Fremdsprachige Artikelbezeichnung zuweisen"));
    miFremdsprache->setObjectName(QStringLiteral("miFremdsprache"));
    connect(miFremdsprache, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { _Fremdsprache_Zuweisen(true); }); });
    grdAngebotPos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdAngebotPos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu's first entry needs a current position, so it is switched each time the menu is
        // about to open.
        pm_Positionen->actions().first()->setEnabled(aktuelleZeile() > 0);
        pm_Positionen->popup(grdAngebotPos->mapToGlobal(p));
    });
    raster->addWidget(grdAngebotPos, 1);
    grdAufPos = benannt(new QTableWidget(0, 4, pnl_Positionsraster), "grdAufPos");
    grdAufPos->setHorizontalHeaderLabels({QStringLiteral("Auftrag *"), QStringLiteral("Pos"),
                                          QStringLiteral("Artikelnummer"), QStringLiteral("Bezeichnung")});
    grdAufPos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAufPos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAufPos->setMaximumHeight(120);
    // its title row and a row: the window's buttons below stay within a
    // screen of 768 pixels
    grdAufPos->verticalHeader()->setMinimumSectionSize(18);
    grdAufPos->setMinimumHeight(grdAufPos->horizontalHeader()->sizeHint().height()
                                + grdAufPos->verticalHeader()->defaultSectionSize() + 2 * grdAufPos->frameWidth());
    raster->addWidget(grdAufPos);
    Positionen_Eigene(pnl_Positionsraster);
    connect(grdAufPos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // A click on the title of the order column opens the order of the current row, or of the
        // first row when none is current. In an empty table the test 0 < 0 fails and nothing is
        // opened.
        const int zeile = grdAufPos->currentRow() >= 0 ? grdAufPos->currentRow() : 0;
        if (spalte == 0 && zeile < grdAufPos->rowCount())
            mv::vcl::guarded([this, zeile] { _Auftrag_Oeffnen(grdAufPos->item(zeile, 0)->text().toInt()); });
    });

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
    connect(btn_Liste, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_ListeClick(); }); });
    // The numbers are the directions that _Datensatz_Blaettern takes: 0 first, 1 last, 2 previous,
    // 3 next. btn_LoeschenClick uses 2 in the same sense.
    connect(btn_Erster, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(0); }); });
    connect(btn_Letzter, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(1); }); });
    connect(btn_Vorheriger, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(2); }); });
    connect(btn_Naechster, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Blaettern(3); }); });
    connect(btn_Kundenliste, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_KundenlisteClick(); }); });
    connect(btn_Kundenstamm, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_KundenstammClick(); }); });
    connect(btn_AufgabeNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_AufgabeNeuClick(); }); });
    connect(btn_AufgabeAendern, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_AufgabeAendernClick(); }); });
    connect(btn_AufgabeLoeschen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_AufgabeLoeschenClick(); }); });
    // Connected after the entries were added: adding the first entry changes the current index and
    // would otherwise ask for the tasks while the window is still being built.
    connect(cb_Status, &QComboBox::currentIndexChanged, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
    connect(chk_NurEigene, &QCheckBox::toggled, this, [this] { mv::vcl::guarded([this] { _Hole_Aufgaben(); }); });
    // Keeps the button in step with the typed number; knoepfeSchalten applies the same rule when a
    // quotation is loaded or the window emptied.
    connect(edt_AngebotNr, &QLineEdit::textChanged, this,
            [this] { btn_Aktualisieren->setEnabled(!edt_AngebotNr->text().trimmed().isEmpty()); });

    // The service is created only if there is none yet. The methods for new, customer and delete
    // call _dataAngebot without testing it, so it has to be there once the constructor has
    // finished.
    if (!_dataAngebot)
        new T_dataAngebot(this);
    archivEinrichten();
    // the window is emptied when it is set up (the buttons are turned off
    // after the rights were noted)
}

// Ends the window's transactions while the datasets still exist; as children of the window those
// are destroyed after this body has run.
TFAngebot::~TFAngebot()
{
    for (mv::db::Transaction* t : {ta_Kopf, ta_Positionen, ta_View, ta_Listen, ta_Lesen})
        fensterbau::abschliessen(t);
}

// Connects the datasets, opens the lookup lists, lets the base set the window up empty and then
// loads the quotation whose number was handed over, if there is one.
void TFAngebot::FormCreate()
{
    // Transactions and queries have to be bound first, since opening the lookup lists on the next
    // line already reads from the database.
    fensterbau::anbinden({ta_Kopf, ta_Positionen, ta_View, ta_Listen, ta_Lesen},
                         {TabAngebot, QAngebotPos, QAufgaben, QAnsprech, qry_LpZahlungsziele, qry_LpLieferBed,
                          QVersandarten, qryLpVertreter});
    nachschlagelistenOeffnen();
    // the base notes the rights and empties the window; the quotation of the
    // key is loaded as by "Aktualisieren"
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    Beim_Erzeugen_Nicht_Laden();
    TFBelegfenster::FormCreate();
    Laden(QString());
    if (!schluessel.isEmpty()) {
        edt_AngebotNr->setText(schluessel);
        // Going through the button's handler gives a handed-over number the same treatment as a
        // typed one: the range check, the message when nothing is found and the check of the
        // customer.
        btn_AktualisierenClick();
    }
}

// Called with the key of the quotation to show. A number that is found is displayed; anything else
// empties the window. The result is false only for a key that is not empty and finds nothing: ""
// empties and gives true, while "17" without a row empties and gives false.
bool TFAngebot::Kopf_Laden(const QString& Schluessel)
{
    // an empty key shows no quotation
    bool ok = false;
    const int nr = Schluessel.toInt(&ok);
    const bool gefunden = ok && kopfOeffnen(nr);
    if (gefunden)
        kopfAnzeigen();
    else
        leeren();
    return gefunden || Schluessel.isEmpty();
}

// Changes are pending when the head or the current position is in edit state. A closed dataset
// counts as unchanged and is not asked for its state.
bool TFAngebot::Kopf_Geaendert() const
{
    return (TabAngebot->active() && TabAngebot->isEditing()) || (QAngebotPos->active() && QAngebotPos->isEditing());
}

// Drops pending input in head and positions, then reads the head again. The number is taken before
// kopfOeffnen, because that closes the dataset AngebotNr() reads from.
void TFAngebot::Kopf_Verwerfen()
{
    for (mv::db::Query* q : {TabAngebot, QAngebotPos})
        if (q->active() && q->isEditing())
            q->cancel();
    const int nr = AngebotNr();
    if (nr > 0 && kopfOeffnen(nr))
        kopfAnzeigen();
}

// Fills the position grid and then shows the quotation's value. Without an open quotation there is
// no value to work out, and the label stays as leeren() left it.
void TFAngebot::Positionen_Lesen()
{
    _Positionen_Lesen();
    if (AngebotNr() > 0)
        _Angebotswert_Anzeigen();
}

bool TFAngebot::closeQuery()
{
    // what the database refuses to save is asked about by the base
    allesSpeichern();
    return TFBelegfenster::closeQuery();
}

// Handles keys, double clicks, drops and loss of focus for the widgets that installed this filter.
// Returning true ends the event here; cases that do not return go on to the base, so the widget
// still gets its normal treatment.
bool TFAngebot::eventFilter(QObject* o, QEvent* e)
{
    if (ablageEreignis(o, e))
        return true;
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Return key and the keypad's Enter as two different keys, so both are
        // tested.
        if (o == edt_AngebotNr && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
            mv::vcl::guarded([this] { btn_AktualisierenClick(); });
            return true;
        }
        if (o == edt_AngebotNr && taste == Qt::Key_F8) {
            mv::vcl::guarded([this] { btn_ListeClick(); });
            return true;
        }
        if (o == edt_KundenNr && taste == Qt::Key_F8) {
            mv::vcl::guarded([this] { btn_KundenlisteClick(); });
            return true;
        }
        if (o == grdAngebotPos && taste == Qt::Key_F2) {
            // a text cell under the cursor: its rich-text editor; any other
            // cell that takes input: its editor in the cell
            mv::comp::TwowDBGridColumn* c =
                grdAngebotPos->Columns().ColumnAtPosition(grdAngebotPos->CellCursorColumn());
            const QString spalte = c ? c->FieldName().toUpper() : QString();
            const bool text = spalte == QLatin1String("ARTIKELBEZ") || spalte == QLatin1String("BEMERKUNG")
                              || spalte == QLatin1String("ARTIKELBEZ_FREMDSPRACHE");
            if (text)
                mv::vcl::guarded([this, spalte] { _Positionstext_Bearbeiten(spalte); });
            else if (c && c->InlineEdit && !c->ReadOnly && aktuelleZeile() > 0)
                grdAngebotPos->StartInlineEdit(*c);
            // F2 ends here even when no editor was opened, so the grid does not act on the key
            // itself.
            return true;
        }
        if (o == grdAngebotPos && taste == Qt::Key_F3) {
            mv::vcl::guarded([this] { _Bezeichnung_Tauschen(); });
            return true;
        }
        if (o == grdAngebotPos && taste == Qt::Key_F8) {
            const mv::comp::TwowDBGridColumn* c =
                grdAngebotPos->Columns().ColumnAtPosition(grdAngebotPos->CellCursorColumn());
            // F8 assigns an article only with the cursor in the article number column; in other
            // columns the key goes on to the base.
            if (c && c->FieldName().toUpper() == QLatin1String("ARTIKELNR")) {
                mv::vcl::guarded([this] { _VkArtikel_Zuweisen(); });
                return true;
            }
        }
    }
    // Mouse events of a text edit arrive at its viewport, while focus events arrive at the edit
    // itself. That is why this test and the next one compare with different objects.
    if (e->type() == QEvent::MouseButtonDblClick
        && (o == red_Vorspann->viewport() || o == red_Nachspann->viewport())) {
        const bool nachspann = o == red_Nachspann->viewport();
        mv::vcl::guarded([this, nachspann] { _Kopftext_Bearbeiten(nachspann); });
        return true;
    }
    // Saves the opening and closing texts when their field loses focus. There is no return here,
    // because the edit has to see the focus event too; m_laden holds the save back while the
    // window sets its fields itself.
    if ((o == static_cast<QObject*>(red_Vorspann) || o == static_cast<QObject*>(red_Nachspann))
        && e->type() == QEvent::FocusOut && !m_laden)
        mv::vcl::guarded([this] { _Kopftexte_Speichern(); });
    if (o == edt_KundenNr && e->type() == QEvent::FocusOut && !m_laden) {
        const QString text = edt_KundenNr->text().trimmed();
        // Leaving the field changes the customer only if a quotation is open and the text is a
        // different number. Upper and lower case do not count, so "ab12" over a stored "AB12" does
        // nothing, and an emptied field does not remove the customer.
        if (!text.isEmpty() && AngebotNr() > 0 && text.compare(Kopf("KUNDENNR"), Qt::CaseInsensitive) != 0)
            mv::vcl::guarded([this, text] { _Kunde_Setzen(text); });
    }
    return TFBelegfenster::eventFilter(o, e);
}

// --- head -------------------------------------------------------------------------------------------

int TFAngebot::AngebotNr() const
{
    // 0 stands for no quotation, whether the dataset is closed or the number found no row. Callers
    // test for a value above 0 before they act.
    if (!TabAngebot->active() || TabAngebot->isEmpty())
        return 0;
    return TabAngebot->fieldByName(QStringLiteral("ANGEBOTNR")).asInteger();
}

// Gives a head column as trimmed text. Without a quotation the result is a null string, which
// isEmpty() treats like an empty column.
QString TFAngebot::Kopf(const char* Feld) const
{
    if (!TabAngebot->active() || TabAngebot->isEmpty())
        return QString();
    return TabAngebot->fieldByName(QLatin1String(Feld)).asString().trimmed();
}

// Writes the head if it is in edit state, commits and tells the open lists. With no dataset open
// there is nothing to save and the result is true; false means that writing or committing failed.
bool TFAngebot::_Kopf_Speichern()
{
    if (!TabAngebot->active())
        return true;
    // Noted before saving, because afterwards the dataset is no longer in edit state and the
    // change could not be recognised for the message below.
    const bool geaendert = TabAngebot->isEditing();
    if (geaendert && !fensterbau::speichern(TabAngebot))
        return false;
    try {
        // Runs even without a change in the head. The dataset has to stay open across it, since
        // AngebotNr() is read from it right after.
        transaktionBehalten(ta_Kopf);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(TabAngebot, QStringLiteral("TFAngebot._Kopf_Speichern()"), e);
        return false;
    }
    // the open lists of quotations show the change
    if (geaendert)
        aenderung::melden(aenderung::Angebot{AngebotNr()}, TAenderung::Geaendert, this);
    return true;
}

bool TFAngebot::allesSpeichern()
{
    // The three results are collected before they are combined. Writing the calls directly with &&
    // would skip the later saves as soon as one failed. The head comes last, after the texts,
    // whose columns VORSPANN and NACHSPANN belong to it.
    const bool pos = _Positionen_Speichern();
    const bool texte = _Kopftexte_Speichern();
    const bool kopf = _Kopf_Speichern();
    return pos && texte && kopf;
}

// Shows the window without a quotation. Closing the datasets comes first: AngebotNr() then gives
// 0, and the buttons and texts updated below go by that. The number field is left as it is;
// callers set or clear it.
void TFAngebot::leeren()
{
    for (mv::db::Query* q : {TabAngebot, QAngebotPos, QAufgaben})
        q->close();
    // While m_laden is set, eventFilter does not take a loss of focus for input by the user.
    m_laden = true;
    edt_KundenNr->clear();
    m_laden = false;
    lbl_Art->clear();
    lbl_Erstellt->clear();
    lbl_Gedruckt->clear();
    lbl_Angebotswert->clear();
    lbl_AnzahlAufgaben->setText(QStringLiteral("Anzahl = 0"));
    setCaption(QStringLiteral("Angebot"));
    kopftexteAnzeigen();
    knoepfeSchalten();
    _Vorgang_Anzeigen();
    if (qvFormData_ESB)
        qvFormData_ESB->ESB_Aktualisieren(1);
    // no quotation: the base forgets its key
    if (!Schluessel().isEmpty())
        Kopf_Gezeigt(QString());
}

// Switches panels and buttons by the open quotation and the text in the customer field. It has to
// run after both are up to date, as at the end of leeren() and kopfAnzeigen().
void TFAngebot::knoepfeSchalten()
{
    const bool offen = AngebotNr() > 0;
    pnl_Client->setEnabled(offen);
    pnl_Positionen->setEnabled(offen);
    for (QPushButton* b : {btn_Kundenliste, btn_Vorspann, btn_Nachspann})
        b->setEnabled(offen);
    // The buttons of the two action rows are switched through Freigeben of their row, not with
    // setEnabled like the three plain ones above.
    for (QPushButton* b : {btn_Loeschen, btn_Drucken})
        Belegaktionen()->Freigeben(b, offen);
    for (QPushButton* b : {btnStammartikel, btnKalkArtikel, btnAngefrArtikel, btnZusatzartikel, btnPositionLoeschen,
                           btnInKalkulation, btn_VerknuepfteAuftraege, btn_AuftragZuordnen, btn_ZuordnungEntfernen,
                           btn_AbsagegrundZuweisen})
        Positionsaktionen()->Freigeben(b, offen);
    // An order needs a customer as well, so a quotation without one leaves this button off.
    Belegaktionen()->Freigeben(btn_AuftragErzeugen, offen && !edt_KundenNr->text().trimmed().isEmpty());
    btn_Aktualisieren->setEnabled(!edt_AngebotNr->text().trimmed().isEmpty());
}

// Reads the head of one quotation and tells whether it exists. If it does not, the dataset stays
// open but empty, which AngebotNr() reports as 0. Errors of the database are not caught here.
bool TFAngebot::kopfOeffnen(int Nr)
{
    TabAngebot->close();
    // The transaction is renewed while the dataset is closed, so the head is then read as it
    // stands now and not as an older transaction saw it.
    transaktionErneuern(ta_Kopf);
    TabAngebot->paramByName(QStringLiteral("iAngebotNr")).setValue(Nr);
    TabAngebot->open();
    return !TabAngebot->isEmpty();
}

// Carries the values of the open head into the fields that are not bound to the dataset.
// TabAngebot has to stand on a row, so callers run it after kopfOeffnen.
void TFAngebot::kopfAnzeigen()
{
    const int nr = AngebotNr();
    m_laden = true;
    edt_AngebotNr->setText(QString::number(nr));
    // Has to be set before knoepfeSchalten(), which decides by this field's text whether an order
    // can be created.
    edt_KundenNr->setText(Kopf("KUNDENNR"));
    m_laden = false;
    lbl_Art->setText(Kopf("TYP") == QLatin1String("S") ? QStringLiteral("Schnellangebot") : QStringLiteral("Angebot"));
    const QDateTime erstellt = TabAngebot->fieldByName(QStringLiteral("ERSTELLUNGSDATUM")).asDateTime();
    // A date that was never set is invalid and gives an empty label.
    lbl_Erstellt->setText(erstellt.isValid() ? erstellt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    const QDateTime gedruckt = TabAngebot->fieldByName(QStringLiteral("DRUCKDATUM")).asDateTime();
    lbl_Gedruckt->setText(gedruckt.isValid() ? gedruckt.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    setCaption(ip_Kopf->Title() + QLatin1Char(' ') + QString::number(nr));
    kopftexteAnzeigen();
    knoepfeSchalten();
    _Vorgang_Anzeigen();
    if (qvFormData_ESB)
        qvFormData_ESB->ESB_Aktualisieren(1);
}

// The common way to show a quotation: the list, paging, a new quotation and the key handed over at
// the start all put a number into edt_AngebotNr and call this. It saves, opens the head, shows it
// and then lets the base read the positions.
void TFAngebot::btn_AktualisierenClick()
{
    // Has to come first: kopfOeffnen closes the head's dataset, and input not yet saved would be
    // lost.
    allesSpeichern();
    const QString text = edt_AngebotNr->text().trimmed();
    bool ok = false;
    const int nr = text.toInt(&ok);
    // Fails for an empty field and for a number beyond an int, such as 3000000000. The quotation
    // shown so far stays on screen.
    if (!ok) {
        messageDlg(QStringLiteral("Die angegebene Angebotsnummer liegt außerhalb des gültigen Bereichs.\r\nBitte geben "
                                  "Sie eine gültige Angebotsnummer ein."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    mv::vcl::WaitCursor warten;
    bool gefunden = false;
    try {
        gefunden = kopfOeffnen(nr);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(TabAngebot, QStringLiteral("TFAngebot.btn_AktualisierenClick()"), e);
    }
    if (!gefunden) {
        leeren();
        edt_AngebotNr->setText(text);
        messageDlg(QStringLiteral("Es ist kein Angebot mit der Nummer ") + edt_AngebotNr->text()
                       + QStringLiteral(" vorhanden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    kopfAnzeigen();
    const QString kunde = Kopf("KUNDENNR");
    // Starts at 1, meaning the customer exists. A quotation without a customer, or a count that
    // failed with its own report, therefore does not bring the message about a missing customer.
    int kundeDa = 1;
    if (!kunde.isEmpty()) {
        int da = 1;
        try {
            TransaktionsWaechter ta(ta_Lesen, TransaktionsBeginn::Neu);
            // Both sides in upper case, so the spelling of the number does not matter, as in the
            // comparison eventFilter makes.
            da = datenzugriff::wert(ta_Lesen, QStringLiteral("select count(*) from KUNDEN k where upper(k.KUNDENNR) = "
                                                           "upper(:K)"),
                                  {{QStringLiteral("K"), kunde}})
                     .toInt();
            ta.festschreiben();
        } catch (const std::exception& e) {
            fensterbau::datenbankfehler(TabAngebot, QStringLiteral("TFAngebot.btn_AktualisierenClick()"), e);
        }
        kundeDa = da;
    }
    // the base takes the key and reads the positions (Positionen_Lesen)
    Kopf_Gezeigt(QString::number(nr));
    // Shown last, when head and positions are already on screen; the quotation stays open even
    // though its customer is missing.
    if (kundeDa == 0)
        messageDlg(kKeinKunde, MsgType::Information, mv::vcl::mbOK);
}

void TFAngebot::btn_ListeClick()
{
    allesSpeichern();
    int nr = -1;
    // Cancelling the list leaves the current quotation untouched. A choice goes the same way as a
    // typed number.
    if (!_AngebotListe_Auswahl(nr) || nr <= 0)
        return;
    edt_AngebotNr->setText(QString::number(nr));
    btn_AktualisierenClick();
}

// Saves, asks for the neighbouring number in the given direction and loads it. Without an open
// quotation the starting number passed on is empty.
void TFAngebot::_Blaettern(int Richtung)
{
    if (!_dataGlobal)
        return;
    allesSpeichern();
    const TErgebnis<QString> ziel = _dataGlobal->_Datensatz_Blaettern(
        static_cast<quint8>(Richtung), QStringLiteral("ANGEBOTSTAMM"), QStringLiteral("ANGEBOTNR"),
        AngebotNr() > 0 ? QString::number(AngebotNr()) : QString());
    // The result is tested before it is read: a failure has been shown by then, and an empty
    // number means there is no quotation to go to.
    if (!_Hinweis_Zeigen(ziel) || ziel->trimmed().isEmpty())
        return;
    const QString nr = *ziel;
    edt_AngebotNr->setText(nr.trimmed());
    btn_AktualisierenClick();
}

// Creates an ordinary or a quick quotation, loads it, and for an ordinary one sets the customer.
// The customer is set only after loading because _Kunde_Setzen works on the quotation that is open
// in the window.
void TFAngebot::_Angebot_Neu(const QString& KundenNr, bool Schnellangebot)
{
    QVariantMap schnell;
    const int art = _Angebot_Auswahl(this, schnell, KundenNr, Schnellangebot ? 1 : 0);
    // 1 is an ordinary quotation and 2 a quick one, whose values the dialog returned in schnell.
    // Any other answer creates nothing.
    if (art != 1 && art != 2)
        return;
    const QString diverserKunde = schnell.value(QStringLiteral("KundenNr")).toString().trimmed();
    allesSpeichern();
    // Receives the outcome of setting the customer separately from the new number, so a quick
    // quotation that was created is still loaded when its customer could not be set. For an
    // ordinary quotation it keeps its initial value.
    TErgebnis<> kundeGesetzt;
    const TErgebnis<int> neu =
        art == 2 ? _dataAngebot->_Schnellangebot_Neu(diverserKunde, schnell.value(QStringLiteral("ArtikelNr")).toString(),
                                                     schnell.value(QStringLiteral("ArtikelBez")).toString(),
                                                     schnell.value(QStringLiteral("Menge")).toDouble(),
                                                     schnell.value(QStringLiteral("MehNr")).toInt(),
                                                     schnell.value(QStringLiteral("Einzelpreis")).toDouble(), &kundeGesetzt)
                 : _dataAngebot->_Angebot_Neu(QStringLiteral("A"));
    _Ergebnis_Zeigen(kundeGesetzt, QStringLiteral("T_dataAngebot"));
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("TabAngebotNewRecord")))
        return;
    const int nr = *neu;
    edt_AngebotNr->setText(QString::number(nr));
    btn_AktualisierenClick();
    // A customer number handed in is used directly, otherwise the user picks one. If the choice is
    // cancelled, the new quotation remains, without a customer.
    if (art == 1) {
        QString kunde = KundenNr.trimmed();
        if (kunde.isEmpty()) {
            if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
                kunde = QString::number(k->KundenNr);
        }
        if (!kunde.isEmpty())
            _Kunde_Setzen(kunde);
    }
    // the customer has additional-cost articles the new rows may need
    if (AngebotNr() != nr)
        return;
    const TErgebnis<bool> zusatz = _dataAngebot->_Zusatzartikel_Hinweis(nr);
    _Ergebnis_Zeigen(zusatz, QStringLiteral("TFAngebot._Zusatzartikel_Hinweis()"));
    // A failed check counts as no hint: it was reported in the line above, and the button keeps
    // its colour.
    if (zusatz.wertOder(false))
        btnZusatzartikel->setStyleSheet(QStringLiteral("color: red"));
}

// Replaces the customer of the open quotation: it asks before replacing another one and in case of
// an order block, lets the service make the change and reads everything again. It gives true only
// if the service accepted the customer.
bool TFAngebot::_Kunde_Setzen(const QString& KundenNr)
{
    const int nr = AngebotNr();
    const QString kunde = KundenNr.trimmed();
    if (nr <= 0 || kunde.isEmpty())
        return false;
    const QString alt = Kopf("KUNDENNR");
    // Asks only when a different customer is being replaced: from 20001 to 20002 there is a
    // question, but not for a quotation without a customer or for the same number.
    if (!alt.isEmpty() && alt.compare(kunde, Qt::CaseInsensitive) != 0
        && messageDlg(QStringLiteral("Soll der aktuelle Kunde im Angebot durch den neu \r\nausgewählten Kunden ersetzt "
                                     "werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes) {
        // The refused number is still in the field. The old one is put back with m_laden set, so
        // that this is not taken for another input.
        m_laden = true;
        edt_KundenNr->setText(alt);
        m_laden = false;
        return false;
    }
    bool ok = false;
    const int kundenZahl = kunde.toInt(&ok);
    // The block can be looked up only for a number that converts to an int; any other text goes
    // straight on to the service, which decides whether such a customer exists.
    if (ok && _dataGlobal && _dataGlobal->_Kunde_Hat_Auftragssperre(kundenZahl)
        && !_Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(kundenZahl, 0))) {
        m_laden = true;
        edt_KundenNr->setText(alt);
        m_laden = false;
        return false;
    }
    // Pending input is saved before the service changes the quotation, because the head is closed
    // and read again right after.
    allesSpeichern();
    // a customer that does not exist: the service's refusal, shown once the
    // head is read again
    const TErgebnis<> gesetzt = _dataAngebot->_Kunde_Setzen(nr, kunde);
    // Read again after success and refusal alike: the service wrote past this dataset, and after a
    // refusal the customer field returns to the stored number.
    kopfOeffnen(nr);
    kopfAnzeigen();
    _Positionen_Lesen();
    _Angebotswert_Anzeigen();
    return _Ergebnis_Zeigen(gesetzt, QStringLiteral("TFAngebot._Kunde_Setzen()"));
}

void TFAngebot::btn_KundenlisteClick()
{
    if (AngebotNr() <= 0)
        return;
    const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
    if (!k)
        return;
    _Kunde_Setzen(QString::number(k->KundenNr));
}

void TFAngebot::btn_KundenstammClick()
{
    const QString kunde = Kopf("KUNDENNR");
    if (!kunde.isEmpty())
        _Kunde_Oeffnen_Mit_Owner(this, kunde);
}

void TFAngebot::btn_LoeschenClick()
{
    const int nr = AngebotNr();
    if (nr <= 0 || !_dataGlobal)
        return;
    // The previous number has to be found before deleting, while the quotation still has its place
    // in the order. If the search fails, it counts as none and the deletion can still go on.
    const TErgebnis<QString> davor =
        _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("ANGEBOTSTAMM"), QStringLiteral("ANGEBOTNR"),
                                          QString::number(nr));
    _Hinweis_Zeigen(davor);
    const QString vorher = davor.wertOder(QString());
    allesSpeichern();
    if (messageDlg(QStringLiteral("Soll das aktuelle Angebot mit allen gegebenenfalls\r\nvorhandenen Positionen wirklich "
                                  "gelöscht werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrYes) {
        // the quotation's rows would otherwise hold the head's transaction open
        leeren();
        // Both transactions are ended as well, not just the datasets closed, so that the window
        // holds nothing on the rows the service is about to delete.
        transaktionFestschreiben(ta_Kopf);
        transaktionFestschreiben(ta_Positionen);
        if (!_Ergebnis_Zeigen(_dataAngebot->_Angebot_Loeschen(nr),
                              QStringLiteral("TFAngebot.btn_AngebotLoeschenClick()"))) {
            // If the deletion fails, the window is already empty, so the quotation is loaded again
            // to show it as it still stands.
            edt_AngebotNr->setText(QString::number(nr));
            btn_AktualisierenClick();
            return;
        }
        edt_AngebotNr->clear();
    }
    // An empty answer or the quotation's own number means there is no earlier one, and nothing is
    // loaded. After deleting 17 with 15 before it, quotation 15 is shown.
    if (!vorher.trimmed().isEmpty() && vorher.trimmed() != QString::number(nr)) {
        edt_AngebotNr->setText(vorher.trimmed());
        btn_AktualisierenClick();
    }
}
