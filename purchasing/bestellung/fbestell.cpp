/*
 * Builds and runs the window for a purchase document: the head record sits in qry_Kopf, the
 * positions in QBestpos, and the buttons act on whichever document BestNr() reports. A typical
 * command checks for a document and for the service _dataBestell, asks the user where needed,
 * calls the service, shows the result through _Ergebnis_Zeigen and then reloads. Reloading goes
 * through _Beleg_Laden when the head may have changed and through _Positionen_Laden when just the
 * positions did. The constructor lays out widgets and queries, and FormCreate must follow to
 * attach the queries and fill the lists before a document is loaded. Deliveries, invoices,
 * printing, tasks and quality reports are handed to other windows or interfaces, with the document
 * number as the link.
 */
#include "purchasing/bestellung/fbestell.h"

#include "admin/rights/appguard.h"
#include "core/data/transaktionswaechter.h"
#include "purchasing/wareneingang/fliefbest.h"
#include "purchasing/wareneingang/fwareneingangbuchung.h"
#include "platform/text/format.h"
#include "platform/vcl/screen.h"
#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "purchasing/bestellung/bestelldruck.h"
#include "purchasing/bestellung/fbestposabdaten.h"
#include "purchasing/bestellung/fbestposlieferung.h"
#include "purchasing/bestellung/rahmenabruf.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/launcher/formularstarter.h"
#include "core/forms/fliesszeile.h"
#include "platform/vcl/form.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/schnittstellen/qualitaetsberichte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/messages.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "purchasing/daten/databestell.h"
#include "purchasing/eingangsrechnung/fbestposrechnung.h"
#include "purchasing/eingangsrechnung/fbestrech.h"
#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::knopfInZeile;

namespace {

// the label of a failed call-off position in the problem report
const QString kAbrufposition = QStringLiteral("T_dataBestell._Abrufposition_Anfuegen()");

} // namespace

// Lays out the window and wires its events. QBestpos gets its SQL and handlers here but stays
// closed: FormCreate attaches it to the connection, and _Positionen_Laden opens it once a document
// number is known.
TFBestell::TFBestell(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Einrichten(QStringLiteral("TFBestell"), QStringLiteral("Bestellung"), QStringLiteral("BESTKOPF"),
                     QStringLiteral("BESTNR"));
    // the head's own search field and steps (kopfAufbauen)
    Nummernleiste_Aus();
    // wide enough for the commands under the positions in two rows on a small screen
    resize(1180, 760);
    kopfAufbauen();
    // the head's fields close to the window's edges
    pnl_Felder->layout()->setContentsMargins(4, 4, 4, 4);
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Bestellung;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // Asks for the number at the time of the call, so filing follows whichever document is shown.
    // With document 4711 and the label "Bestellung" the text becomes "Bestellung: 4711"; without a
    // document the texts are empty and the group is 0, and no head field is read.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const int nr = BestNr();
        d->DokuAblage_IDStr = nr > 0 ? QString::number(nr) : QString();
        d->SetDMS_Gruppen_Nr(nr > 0 ? qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
        d->DMS_Gruppen_Text = nr > 0 ? lbl_Belegart->text() + QStringLiteral(": ") + QString::number(nr) : QString();
    };

    // The positions have their own transaction because _Positionen_Laden commits and restarts it
    // on each reload, which must not touch the other queries of the window.
    ta_Positionen = fensterbau::transaktion(this, "ta_Positionen");
    QBestpos = new mv::db::Query(this);
    QBestpos->setObjectName(QStringLiteral("QBestpos"));
    QBestpos->setTransaction(ta_Positionen);
    // NUMMER is the key of the record, BESTPOS the position number shown to the user; sorting by
    // NUMMER second keeps a stable order when two positions share a BESTPOS. The column list
    // handed to schreibSql below decides what an edit can write back: LMENGE, LIEFERKZ and
    // MKBESTNR appear in the grid but are not in it. A column made editable in the grid has to be
    // added there too.
    QBestpos->setSql(QStringLiteral("select bp.* from BESTPOS bp where bp.BESTNR = :iBestellNr order by bp.BESTPOS, "
                                    "bp.NUMMER"));
    // the grid writes what the user types; new positions and deletions go
    // through the purchasing service
    fensterbau::schreibSql(QBestpos, QStringLiteral("BESTPOS"),
                           {QStringLiteral("BMENGE"), QStringLiteral("TEILEBEZ"), QStringLiteral("EKPREIS"),
                            QStringLiteral("PREISEINH"), QStringLiteral("PROZENT"), QStringLiteral("TERMIN"),
                            QStringLiteral("TYP"), QStringLiteral("KONTO"), QStringLiteral("MWSTPROZ"),
                            QStringLiteral("SUMME"), QStringLiteral("GESAMT"),
                            QStringLiteral("AB_ERWARTET"), QStringLiteral("AB_ERWARTET_AM"), QStringLiteral("AB_ERHALTEN"),
                            QStringLiteral("AB_NUMMER"), QStringLiteral("AB_BESTAETIGT_TERMIN"),
                            QStringLiteral("AB_BEMERKUNG"), QStringLiteral("KARENZTAGE_AB_ERWARTET_TERMIN"),
                            QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFPOS"), QStringLiteral("AUFART"),
                            QStringLiteral("KENNZEICHEN"), QStringLiteral("TEILENR"), QStringLiteral("MEHNR"),
                            QStringLiteral("FAKTOR_BESTME"), QStringLiteral("PREISMENGENEINHEIT"),
                            QStringLiteral("AENDERUNGSINDEX"), QStringLiteral("WPZ_STATUS")},
                           QStringLiteral("NUMMER"));
    // Hung on the open event because _Positionen_Laden closes and reopens the query, so the
    // binding has to be repeated each time.
    QBestpos->afterOpen = [this](mv::db::DataSet&) { positionFelderBinden(); };
    QBestpos->beforePost = [this](mv::db::DataSet& ds) { positionVorPost(ds); };
    // Keeps the TYP the position had when it became the current record, before anything is typed
    // into it.
    QBestpos->afterScroll = [this](mv::db::DataSet& ds) {
        m_status = ds.fieldByName(QStringLiteral("TYP")).asString().trimmed();
    };
    ds_Bestpos = new mv::db::DataSource(this);
    ds_Bestpos->setDataSet(QBestpos);

    auto* seite = new QWidget(this);
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    brBestpos = fensterbau::gitter(seite, "brBestpos", ds_Bestpos,
                                   {{"BESTPOS", QStringLiteral("Pos.")},
                                    {"KENNZEICHEN", QStringLiteral("Kz")},
                                    {"TEILENR", QStringLiteral("Teile- / Materialnummer")},
                                    {"TEILEBEZ", QStringLiteral("Teilebezeichnung")},
                                    {"BMENGE", QStringLiteral("Menge")},
                                    {"LMENGE", QStringLiteral("Geliefert")},
                                    {"EKPREIS", QStringLiteral("Preis")},
                                    {"PREISEINH", QStringLiteral("Preiseinheit")},
                                    {"PROZENT", QStringLiteral("Rabatt %")},
                                    {"GESAMT", QStringLiteral("Bestell-~wert €")},
                                    {"SUMME", QStringLiteral("offener~Wert €")},
                                    {"TERMIN", QStringLiteral("Termin")},
                                    {"TYP", QStringLiteral("Status")},
                                    {"KONTO", QStringLiteral("Konto")},
                                    {"MWSTPROZ", QStringLiteral("Steuer%")},
                                    {"LIEFERKZ", QStringLiteral("Erledigt")},
                                    {"AUFTRAGNR", QStringLiteral("Auftragsnummer")},
                                    {"AUFPOS", QStringLiteral("Auftrags-~position")},
                                    {"MKBESTNR", QStringLiteral("Rahmenbestellnummer")}},
                                   {QStringLiteral("NUMMER")});
    brBestpos->SetDataCache(false);
    // what is typed into a cell goes into the position, which is saved
    // with the document's rules (purchase limit, values following)
    _Raster_Bearbeitbar(brBestpos, QBestpos,
                        {QStringLiteral("BMENGE"), QStringLiteral("EKPREIS"), QStringLiteral("PREISEINH"),
                         QStringLiteral("PROZENT"), QStringLiteral("TERMIN"), QStringLiteral("TYP"),
                         QStringLiteral("KONTO"), QStringLiteral("MWSTPROZ"), QStringLiteral("AUFTRAGNR"),
                         QStringLiteral("AUFPOS"), QStringLiteral("KENNZEICHEN"), QStringLiteral("TEILENR")},
                        [this] { _Positionen_Speichern(); });
    // The grid's events pass through this window first, which gives it the chance to act on keys
    // or drops before the grid does.
    brBestpos->installEventFilter(this);
    // requisitions of the demand list are dropped here
    brBestpos->setAcceptDrops(true);
    // on a small screen the positions take the room: the sums line and the
    // barcode entry share a row under them, the order confirmation and the
    // status have a page of their own, the commands wrap into further rows
    v->addWidget(brBestpos, 1);
    // the document's sums line, written by _Positionen_Laden
    auto* summenZeile = new QHBoxLayout;
    v->addLayout(summenZeile);
    summenZeile->addWidget(lbl_Summen, 1);
    lbl_Summen->show();
    barcodeAufbauen(seite, summenZeile);
    // A page of its own, added to pc_Details further down together with the positions' page.
    auto* statusSeite = new QWidget(this);
    statusSeite->setObjectName(QStringLiteral("ts_Auftragsbestaetigung"));
    auto* sv = new QVBoxLayout(statusSeite);
    statusAufbauen(statusSeite, sv);
    sv->addStretch(1);
    // Buttons join this flowing row in the order of the calls below, so moving a call moves the
    // button.
    auto* zeile = new TFliesszeile;
    v->addLayout(zeile);
    btn_ArtikelHinzufuegen = knopfInZeile(seite, zeile, "btn_ArtikelHinzufuegen", QStringLiteral("+ Artikel (F6)"));
    btn_ArtikelHinzufuegen->setToolTip(QStringLiteral("Artikel aus Liste hinzufügen."));
    btn_MaterialHinzufuegen = knopfInZeile(seite, zeile, "btn_MaterialHinzufuegen", QStringLiteral("+ Material (F7)"));
    btn_MaterialHinzufuegen->setToolTip(QStringLiteral("Material aus Liste hinzufügen."));
    btn_PositionLoeschen = knopfInZeile(seite, zeile, "btn_PositionLoeschen", QStringLiteral("Zeile löschen"));
    btn_Erledigt = knopfInZeile(seite, zeile, "btn_Erledigt", QStringLiteral("Auf 'Erledigt' setzen"));
    btn_Kopieren = knopfInZeile(seite, zeile, "btn_Kopieren", QStringLiteral("Kopieren"));
    btn_AnfrageBestellung =
        knopfInZeile(seite, zeile, "btn_AnfrageBestellung", QStringLiteral("Anfrage -> Bestellung"));
    btn_AnfrageBestellung->setToolTip(QStringLiteral("Anfrage in eine neue Bestellung\nübernehmen"));
    btn_BelegLoeschen = knopfInZeile(seite, zeile, "btn_BelegLoeschen", QStringLiteral("Beleg löschen"));
    btn_NeuNummerieren =
        knopfInZeile(seite, zeile, "btn_NeuNummerieren", QStringLiteral("Neu durchzählen nach Auftrag"));
    BtLieferung = knopfInZeile(seite, zeile, "BtLieferung", QStringLiteral("Wareneingang"));
    BtLieferung->setToolTip(QStringLiteral("Wareneingang für Bestellposition buchen"));
    btn_Lieferungen = knopfInZeile(seite, zeile, "btn_Lieferungen", QStringLiteral("Lieferungen"));
    btn_Lieferungen->setToolTip(QStringLiteral("Lieferungen und Teillieferungen bearbeiten"));
    btnDrucken = knopfInZeile(seite, zeile, "btnDrucken", QStringLiteral("Drucken"));
    BtLieferschein = knopfInZeile(seite, zeile, "BtLieferschein", QStringLiteral("Lieferschein"));
    BtLieferschein->setToolTip(QStringLiteral("Lieferschein an Lieferant erzeugen\nund Bestellpositionen übernehmen."));
    btnRechnung = knopfInZeile(seite, zeile, "btnRechnung", QStringLiteral("Rechnung"));
    btnRechnung->setToolTip(QStringLiteral("Rechnung vom Lieferanten erzeugen\nmit Übernahme der Bestellpositionen."));
    BtBerechnet = knopfInZeile(seite, zeile, "BtBerechnet", QStringLiteral("Rechnungen"));
    btn_Abrufe = knopfInZeile(seite, zeile, "btn_Abrufe", QStringLiteral("Abrufe"));
    btn_Rahmenbestellung = knopfInZeile(seite, zeile, "btn_Rahmenbestellung", QStringLiteral("Rahmenbestellung ..."));
    btn_Rahmenbestellung->setToolTip(QStringLiteral("Artikel/Material aus Liste der Rahmenbestellungen wählen."));
    btn_ABDaten = knopfInZeile(seite, zeile, "btn_ABDaten", QStringLiteral("AB-Daten ..."));
    btn_ABDaten->setToolTip(QStringLiteral("Auftragsbestätigungsdaten über mehrere Bestellpositionen"));
    BtBerechnet->setToolTip(QStringLiteral("Rechnungsübersicht der Bestellposition"));
    btn_QSBericht = knopfInZeile(seite, zeile, "btn_QSBericht", QStringLiteral("QS-Bericht ..."));
    {
        auto* menue = new QMenu(btn_QSBericht);
        menue->setObjectName(QStringLiteral("pm_QSBericht"));
        menue->addAction(QStringLiteral("Übersicht"), this, [this] { mv::vcl::guarded([this] { pmi_QSBerichtUebersichtClick(); }); })
            ->setObjectName(QStringLiteral("pmi_QSBerichtUebersicht"));
        menue->addAction(QStringLiteral("Öffnen"), this, [this] { mv::vcl::guarded([this] { pmi_QSBerichtOeffnenClick(); }); })
            ->setObjectName(QStringLiteral("pmi_QSBerichtOeffnen"));
        menue->addAction(QStringLiteral("Erstellen"), this, [this] { mv::vcl::guarded([this] { pmi_QSBerichtNeuClick(); }); })
            ->setObjectName(QStringLiteral("pmi_QSBerichtNeu"));
        btn_QSBericht->setMenu(menue);
        // the items by the number of the position's reports
        connect(menue, &QMenu::aboutToShow, this, [this, menue] {
            mv::vcl::guarded([this, menue] {
                // Read when the menu opens, so the items belong to the position the cursor is on
                // at that moment. Without a document or position the handler leaves early and the
                // items keep the state they had. The leading 6 is the same in this call and in the
                // overview, lookup and creation calls further down; they have to change together.
                const int satz = aktuelleSatznummer();
                if (BestNr() <= 0 || satz <= 0)
                    return;
                _Ergebnis_Zeigen(
                    _QS_Menue_Einstellen(6, BestNr(), QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger(),
                                         menue->findChild<QAction*>(QStringLiteral("pmi_QSBerichtUebersicht")),
                                         menue->findChild<QAction*>(QStringLiteral("pmi_QSBerichtOeffnen")),
                                         menue->findChild<QAction*>(QStringLiteral("pmi_QSBerichtNeu"))),
                    QStringLiteral("T_dataQS._Get_Anzahl_QS_Meldungen_Beleg()"));
            });
        });
    }
    btn_NeueAufgabe = knopfInZeile(seite, zeile, "btn_NeueAufgabe", QStringLiteral("Neue Aufgabe / Termin"));
    btn_NeueAufgabe->setToolTip(QStringLiteral("neue Aufgabe / Termin eintragen"));
    connect(btn_NeueAufgabe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aufgabe_Oeffnen(true); }); });
    AdvGlowBtn_Vorgang = knopfInZeile(seite, zeile, "AdvGlowBtn_Vorgang", QStringLiteral("Vorgang"));
    connect(AdvGlowBtn_Vorgang, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { AdvGlowBtn_VorgangClick(); }); });
    zeile->addStretch(1);
    // Inserted at 0 and 1 so that these pages stand before pages already present. Qt keeps the
    // previously current page selected when others are inserted before it, which is why index 0 is
    // then chosen explicitly.
    pc_Details->insertTab(0, seite, QStringLiteral("Bestellpositionen"));
    pc_Details->insertTab(1, statusSeite, QStringLiteral("Auftragsbestätigung / Status"));
    pc_Details->setCurrentIndex(0);
    // the positions are edited in brBestpos on their page
    Positionen_Eigene(seite);
    aufgabenAufbauen();

    connect(btn_ArtikelHinzufuegen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_ArtikelHinzufuegenClick(); }); });
    connect(btn_MaterialHinzufuegen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_MaterialHinzufuegenClick(); }); });
    // The shortcuts click the button instead of calling the handler, so key and mouse take the
    // same path and a disabled button also disables its key.
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, btn_ArtikelHinzufuegen, &QPushButton::click);
    auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), this);
    connect(f7, &QShortcut::activated, btn_MaterialHinzufuegen, &QPushButton::click);
    connect(btn_PositionLoeschen, &QPushButton::clicked, this, [this] { btn_PositionLoeschenClick(); });
    connect(btn_Erledigt, &QPushButton::clicked, this, [this] { btn_ErledigtClick(); });
    connect(btn_Kopieren, &QPushButton::clicked, this, [this] { btn_KopierenClick(); });
    connect(btn_AnfrageBestellung, &QPushButton::clicked, this, [this] { btn_AnfrageBestellungClick(); });
    connect(btn_BelegLoeschen, &QPushButton::clicked, this, [this] { btn_BelegLoeschenClick(); });
    connect(btn_NeuNummerieren, &QPushButton::clicked, this, [this] { btn_NeuNummerierenClick(); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnDruckenClick(); }); });
    connect(BtLieferschein, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtLieferscheinClick(); }); });
    connect(btnRechnung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnRechnungClick(); }); });
    connect(BtBerechnet, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtBerechnetClick(); }); });
    connect(btn_Abrufe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_AbrufeClick(); }); });
    connect(btn_Rahmenbestellung, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_RahmenbestellungClick(); }); });
    connect(btn_ABDaten, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _ABDaten_Erfassen(false); }); });
    connect(BtLieferung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtLieferungClick(); }); });
    connect(btn_Lieferungen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Lieferungenanzeigen1Click(); }); });

    // A service that already exists is used as it is, so a further purchase window does not create
    // a second one. Methods that need the service still test the pointer before using it.
    if (!_dataBestell)
        new T_dataBestell(this);
}

// Second stage of the set-up, after the constructor: attaches the queries, opens the lookup
// tables, fills the choice lists and then runs the base window's part. A failure to open the
// lookups does not stop the remaining steps.
void TFBestell::FormCreate()
{
    // The lookup queries stay open for the life of the window. They share a transaction apart from
    // ta_Positionen, because the commit in each _Positionen_Laden would otherwise end the one they
    // were opened in.
    auto* ta_Nachschlagen = fensterbau::transaktion(this, "ta_Nachschlagen");
    for (mv::db::Query* q : {qry_Lieferbed, qry_Versandarten, qry_Zahlungsziele})
        q->setTransaction(ta_Nachschlagen);
    // QBestpos is attached here but not opened; there is no document number for its parameter yet.
    fensterbau::anbinden({ta_Positionen, ta_Nachschlagen}, {QBestpos, qry_Lieferbed, qry_Versandarten, qry_Zahlungsziele});
    try {
        ta_Nachschlagen->start();
        for (mv::db::Query* q : {qry_Lieferbed, qry_Versandarten, qry_Zahlungsziele})
            q->open();
    } catch (const std::exception& ex) {
        // The exception stops here: the window is marked with tag 1000, the message is shown if
        // _dataGlobal exists, and the set-up goes on with the lists below.
        setTag(1000);
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qry_Lieferbed, QStringLiteral("TFBestell.FormCreate"),
                                                QStringLiteral("Fehler beim Öffnen der Tabellen."), QString(), &ex);
    }
    if (_dataGlobal) {
        // The service fills a combo box, so a temporary one serves as the container; its texts are
        // copied out and it is gone at the end of the block.
        QComboBox formen;
        _Ergebnis_Zeigen(_dataGlobal->_Get_BriefanredeFormen(&formen), QStringLiteral("T_dataGlobal._Get_BriefanredeFormen()"));
        QStringList anreden;
        for (int i = 0; i < formen.count(); ++i)
            anreden << formen.itemText(i);
        cb_BRIEF_ANREDE->setItems(anreden);
    }
    // the names of the program's users (those of the rights component)
    QStringList benutzer;
    // The names come from the rights component found below the main window. If either is missing
    // the list stays empty and both boxes below offer no names.
    if (QWidget* haupt = _Hauptfenster())
        if (auto* guard = haupt->findChild<TApplicationGuard*>())
            guard->Users()->GetUserNames(benutzer);
    // removeAll with an empty string drops nameless users, which would otherwise appear as blank
    // entries in both boxes.
    benutzer.removeAll(QString());
    cb_BESTELLER->setItems(benutzer);
    cb_ANGEFORDERT_USER->setItems(benutzer);
    // Runs after the lookups are open and the lists are filled, so that whatever the base part
    // displays finds them ready.
    TFBelegfenster::FormCreate();
    ansprechpartnerFuellen();
}

// Number of the document shown, or -1 when the head is closed, has no record or has no number yet.
// Callers can therefore test for nr <= 0 and cover all three cases at once.
int TFBestell::BestNr() const
{
    // The order of the tests matters: the field is looked up after it is known that the query is
    // open and holds a record.
    if (!qry_Kopf->active() || qry_Kopf->isEmpty() || qry_Kopf->fieldByName(QStringLiteral("BESTNR")).isNull())
        return -1;
    return qry_Kopf->fieldByName(QStringLiteral("BESTNR")).asInteger();
}

// Trimmed because the callers compare exactly with "A" and "B", and a value padded with blanks
// would match neither. A closed head gives an empty string.
QString TFBestell::Belegart() const
{
    return qry_Kopf->active() ? qry_Kopf->fieldByName(QStringLiteral("BELEGART")).asString().trimmed() : QString();
}

// True when loading worked and the head really shows the number asked for, so a call that leaves
// another document on display counts as failed. Methods here also call it with the current number,
// to refresh the head after something else has written to it.
bool TFBestell::_Beleg_Laden(int Nr)
{
    // the display follows through Satz_Geladen
    return Laden(QString::number(Nr)) && BestNr() == Nr;
}

// Rebuilds everything that depends on the positions: tasks, count on the "Vorgang" button, grid,
// tab colour, sums and status. The cursor position is lost in the process, so callers that need
// the same row afterwards remember its NUMMER and locate it again.
void TFBestell::_Positionen_Laden()
{
    // Close and commit come before the new start, so the query reads in a fresh transaction and
    // picks up what has been committed elsewhere since the last load.
    QBestpos->close();
    transaktionFestschreiben(ta_Positionen);
    const int nr = BestNr();
    _Hole_Aufgaben();
    // With no document the sums go back to zero and QBestpos stays closed, which makes
    // aktuelleSatznummer() return -1 and so stops the commands that need a position.
    if (nr <= 0) {
        lbl_Summen->setText(QStringLiteral("Netto: 0,00   MwSt: 0,00   Gesamt: 0,00"));
        _Status_Anzeigen();
        return;
    }
    // the number of process chains of the document on "Vorgang"
    if (_dataGlobal)
        _dataGlobal->_Vorgang_Anzeigen(T_dataGlobal::_Vorgang_Belegart(5), QString::number(nr), AdvGlowBtn_Vorgang);
    // The parameter has to be set between start and open: the query is executed with the value it
    // holds when it is opened.
    ta_Positionen->start();
    QBestpos->paramByName(QStringLiteral("iBestellNr")).setValue(nr);
    QBestpos->open();
    // the positions' page stands out while the document has positions
    pc_Details->tabBar()->setTabTextColor(pc_Details->indexOf(brBestpos->parentWidget()),
                                          QBestpos->isEmpty() ? palette().color(QPalette::WindowText) : Qt::darkBlue);
    // The sums come from the service, not from adding up the rows in the grid.
    double netto = 0, mwst = 0, gesamt = 0;
    if (_dataBestell
        && _Ergebnis_Zeigen(_dataBestell->_Bestellung_Get_Summen(nr, netto, mwst, gesamt),
                            QStringLiteral("T_dataBestell._Bestellung_Get_Summen()"))) {
        // German format whatever the system setting is: 1234.5 is shown as 1.234,50.
        const QLocale de(QLocale::German, QLocale::Germany);
        lbl_Summen->setText(QStringLiteral("Netto: ") + de.toString(netto, 'f', 2) + QStringLiteral("   MwSt: ")
                            + de.toString(mwst, 'f', 2) + QStringLiteral("   Gesamt: ") + de.toString(gesamt, 'f', 2));
    }
    _Status_Anzeigen();
}

// Returns the record key NUMMER, not the visible position number BESTPOS. The key is what the
// callers use to find a row again after a reload; -1 stands for no open query or no positions.
int TFBestell::aktuelleSatznummer() const
{
    if (!QBestpos->active() || QBestpos->isEmpty())
        return -1;
    return QBestpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// The return value speaks for the new document alone. Trouble with the material is reported to the
// user inside positionEinfuegen, and the document remains without that position.
bool TFBestell::_Beleg_Neu_Material(int LiefNr, const QString& MaterialNr)
{
    if (!_Beleg_Neu(LiefNr))
        return false;
    _Position_Anlegen(QStringLiteral("M"), MaterialNr, 1);
    return true;
}

void TFBestell::_Artikel_Position_Anlegen(const QString& ArtikelNr, int LiefNr)
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell)
        return;
    // A supplier already entered in the head is kept; LiefNr just fills a gap. It is saved before
    // the position is created because kopfwerteSetzen copies LIEFNR from the head into the
    // position.
    if (LiefNr > 0 && qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger() <= 0) {
        qry_Kopf->edit();
        qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).setValue(LiefNr);
        Speichern();
    }
    // the article's additional purchase prices follow its position
    const int satz = _Position_Anlegen(QStringLiteral("A"), ArtikelNr, 1);
    // The insert has reopened QBestpos, so the cursor is first placed on the new record. A failed
    // insert returns -1, and then no additional prices are added.
    if (satz > 0 && QBestpos->locate(QStringLiteral("NUMMER"), satz))
        _Zusatzpreise_Einfuegen(ArtikelNr, 0);
}

// Creates a position from a part number, with Kennzeichen "A" for an article and "M" for a
// material. Returns the NUMMER of the new record, or -1 when positionEinfuegen refuses it.
int TFBestell::_Position_Anlegen(const QString& Kennzeichen, const QString& TeileNr, double Menge)
{
    TBestellposition p;
    // The defaults go in first, so that the values set below win over them.
    T_dataBestell::_BestPos_Vorbelegen(p);
    p.KENNZEICHEN = Kennzeichen;
    p.TEILENR = TeileNr.trimmed();
    p.BMENGE = Menge;
    p.AUFART = QStringLiteral("F");
    return positionEinfuegen(p);
}

// Copies into the position what it takes from its document. Needs a loaded head, which
// positionEinfuegen checks before calling.
void TFBestell::kopfwerteSetzen(TBestellposition& p)
{
    p.BESTNR = BestNr();
    // No position number is chosen on this side; -1 goes to the service.
    p.BESTPOS = -1;
    p.LIEFNR = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    // A head without a kind is treated as an order, "B".
    p.BELEGART = Belegart().isEmpty() ? QStringLiteral("B") : Belegart();
    // Both flags are reduced to exactly "J" or "N": a null, blank or other value becomes "N", so
    // the service does not have to deal with further cases.
    p.MKKZ = qry_Kopf->fieldByName(QStringLiteral("MKKZ")).asString().trimmed() == QLatin1String("J")
                 ? QStringLiteral("J")
                 : QStringLiteral("N");
    p.MKABRUF = qry_Kopf->fieldByName(QStringLiteral("MKABRUF")).asString().trimmed() == QLatin1String("J")
                    ? QStringLiteral("J")
                    : QStringLiteral("N");
}

// Takes a prepared position through three steps: head values, part data, insert. Returns the
// NUMMER of the new record or -1, and the user has been told the reason when a step of the service
// fails. The caller's p is changed on the way, as it is passed by reference.
int TFBestell::positionEinfuegen(TBestellposition& p)
{
    if (BestNr() <= 0 || !_dataBestell)
        return -1;
    // Must come before the part data, since p.BELEGART is an argument of that call.
    kopfwerteSetzen(p);
    const TErgebnis<bool> teil = _dataBestell->_Teiledaten_Uebernehmen(p, p.BELEGART);
    if (!_Ergebnis_Zeigen(teil, QStringLiteral("_dataGlobal")))
        return -1;
    // Two different outcomes are told apart: a failed call was handled above, while a successful
    // call holding false means the part number does not exist. The message names the material or
    // the article table according to KENNZEICHEN.
    if (!*teil) {
        mv::vcl::messageDlg(p.KENNZEICHEN == QLatin1String("M")
                                ? QStringLiteral("Die Teilenummer konnte im Materialstamm nicht gefunden werden.")
                                : QStringLiteral("Die Teilenummer konnte im Artikelstamm nicht gefunden werden."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return -1;
    }
    const TErgebnis<int> satz = _dataBestell->_BestPos_Einfuegen(p);
    // Reloaded before the result is judged, so the grid already shows the stored state behind an
    // error message.
    _Positionen_Laden();
    if (!_Ergebnis_Zeigen(satz, QStringLiteral("TFBestell")))
        return -1;
    return *satz;
}

void TFBestell::btn_ErledigtClick()
{
    if (BestNr() <= 0 || !_dataBestell)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Sollen alle Bestellpositionen auf erledigt gesetzt werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Works on the whole document, not on the selected row. The reload follows after a failure as
    // well, so the grid shows what is really stored.
    _Ergebnis_Zeigen(_dataBestell->_Positionen_Erledigt_Setzen(BestNr()),
                     QStringLiteral("T_dataBestell._Positionen_Erledigt_Setzen()"));
    _Positionen_Laden();
}

void TFBestell::btn_KopierenClick()
{
    if (BestNr() <= 0 || !_dataBestell)
        return;
    const QString art = Belegart();
    const QString wort = art == QLatin1String("B")   ? QStringLiteral("Bestellung")
                         : art == QLatin1String("A") ? QStringLiteral("Anfrage")
                                                     : QString();
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie diese ") + wort + QStringLiteral(" kopieren?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The result holds the number of the copy. On success the window moves on to the copy; on
    // failure it stays with the original.
    const TErgebnis<int> neu = _dataBestell->_Beleg_Kopieren(BestNr(), QStringLiteral("KOPIEREN"));
    if (_Ergebnis_Zeigen(neu, QStringLiteral("T_dataBestell._Beleg_Kopieren()")))
        _Beleg_Laden(*neu);
}

// Turns an enquiry into a new order or blanket order by copying it in a special mode. Other kinds
// of document are refused without a message.
void TFBestell::btn_AnfrageBestellungClick()
{
    if (BestNr() <= 0 || !_dataBestell || Belegart() != QLatin1String("A"))
        return;
    // an order or a blanket order: the chooser offers only these
    auto* wahl = mv::vcl::createForm<TFBestellNeu>(this, true);
    wahl->showModal();
    // Read before free(), because the choice lives in the dialog.
    const int art = wahl->Belegart();
    wahl->free();
    // Choice 2 selects the mode for an order, 4 the one for a blanket order. Any other value
    // leaves the mode empty and the method ends without creating anything.
    const QString modus = art == 2   ? QStringLiteral("AnfrageNachBestellung")
                          : art == 4 ? QStringLiteral("AnfrageNachRahmenbestellung")
                                     : QString();
    if (modus.isEmpty())
        return;
    const TErgebnis<int> neu = _dataBestell->_Beleg_Kopieren(BestNr(), modus);
    if (_Ergebnis_Zeigen(neu, QStringLiteral("T_dataBestell._Beleg_Kopieren()")))
        _Beleg_Laden(*neu);
}

// Changes the kind of the document shown. Eintrag is an index into namen, so 0 is "Anforderung"
// and 4 is "Abrufbestellung"; the same index is passed on to the service, which ties the order of
// this table to the service's numbering.
void TFBestell::_Belegtyp_Aendern(int Eintrag)
{
    static const char* const namen[] = {"Anforderung", "Anfrage", "Bestellung", "Rahmenbestellung", "Abrufbestellung"};
    const int nr = BestNr();
    // The range test protects the array access below: -1 or 5 ends here.
    if (nr <= 0 || !_dataBestell || Eintrag < 0 || Eintrag > 4)
        return;
    // The current kind is compared by its name, so the words in namen have to be spelled exactly
    // as _Belegname returns them. If a plain order yields "Bestellung", choosing entry 2 ends
    // without a question.
    const QString alt = T_dataBestell::_Belegname(Belegart(), qry_Kopf->fieldByName(QStringLiteral("MKKZ")).asString(),
                                                  qry_Kopf->fieldByName(QStringLiteral("MKABRUF")).asString());
    const QString neu = QString::fromUtf8(namen[Eintrag]);
    if (alt == neu)
        return;
    // A print date means the paper may already be in use, so the question is replaced by one with
    // a warning. The date is the one bestelldruck::Gedruckt_Vermerken writes.
    const bool gedruckt = !qry_Kopf->fieldByName(QStringLiteral("DRUCKDATUM")).isNull();
    const QString frage = gedruckt ? QStringLiteral("Achtung: Diese ") + alt
                                         + QStringLiteral(" ist bereits gedruckt.\r\nEine Änderung des Belegtyps erfolgt auf "
                                                          "eigenes Risiko.\r\n\r\nMöchten Sie den Beleg wirklich in eine ")
                                         + neu + QStringLiteral(" ändern?")
                                   : QStringLiteral("Soll die aktuelle ") + alt + QStringLiteral(" in eine ") + neu
                                         + QStringLiteral(" geändert werden?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // The same number is loaded again because kind and flags in the head have changed; reloading
    // just the positions would leave the old ones on display.
    if (_Ergebnis_Zeigen(_dataBestell->_Belegtyp_Aendern(nr, Eintrag), QStringLiteral("T_dataBestell._Belegtyp_Aendern()")))
        _Beleg_Laden(nr);
}

void TFBestell::btn_NeuNummerierenClick()
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell)
        return;
    // The warning has a concrete reason: call-offs, deliveries and quality reports in this window
    // address a position by document number and BESTPOS, so a stored reference can point to
    // another position after renumbering.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Bestellpositionsnummer wirklich ändern?\rEventuell existierende "
                                           "Verknüpfungen funktionieren danach nicht mehr."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Hinweis_Zeigen(_dataBestell->_Positionen_Neu_Nummerieren(nr),
                    QStringLiteral("T_dataBestell._Positionen_Neu_Nummerieren()"));
    _Positionen_Laden();
}

// Opens the goods receipt window for the document and returns it, or null without a document. The
// number is set before show(), so the window appears with its content. It is not modal, and this
// window stays usable.
TFWareneingangbuchung* TFBestell::BtLieferungClick()
{
    const int nr = BestNr();
    if (nr <= 0)
        return nullptr;
    auto* f = mv::vcl::createForm<TFWareneingangbuchung>(parentWidget());
    f->_Bestellung_Anzeigen(nr);
    f->show();
    return f;
}

void TFBestell::Lieferungenanzeigen1Click()
{
    // Remembers the record key of the row; the dialog itself works with document number and
    // BESTPOS.
    const int satz = aktuelleSatznummer();
    if (satz <= 0)
        return;
    const int pos = QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger();
    auto* d = mv::vcl::createForm<TFLiefBest>(this);
    d->BestellNr = BestNr();
    d->Position = pos;
    d->showModal();
    d->free();
    // The dialog can change deliveries, so the positions are read again. That moves the cursor,
    // and the row is then found again by its key.
    _Positionen_Laden();
    brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
}

// Saves, reloads, prepares the print dialog and prints. The callbacks set here capture just the
// window, not the number, and call BestNr() when they run; that is what allows one dialog to serve
// every document loaded later.
void TFBestell::btnDruckenClick()
{
    const int nr = BestNr();
    if (nr <= 0)
        return;
    // the document is saved and reloaded first
    if (!Speichern())
        return;
    // Brings the head to the stored state, because the callbacks read MKKZ and MKABRUF from it.
    _Beleg_Laden(nr);
    // Created on the first print and then reused, so the callbacks are attached once. Whatever
    // depends on the single document has to be set below this block, on each call.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            d.BereichName = lbl_Belegart->text();
            d.BereichNummer = QString::number(BestNr());
        };
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            // Reads the sums from the database in a separate transaction, not from the grid. This
            // is why the method saves before printing: typed values that are not stored would be
            // missing here.
            const TBestellDruckSummen s = bestelldruck::Summen(BestNr());
            projekt.setParameter(QStringLiteral("BestNr"), QString::number(BestNr()));
            projekt.setParameter(QStringLiteral("Summe"), bestelldruck::Betrag(s.Netto));
            projekt.setParameter(QStringLiteral("MwSt"), bestelldruck::Betrag(s.MwSt));
            projekt.setParameter(QStringLiteral("Gesamtsumme"), bestelldruck::Betrag(s.Gesamt));
            projekt.setParameter(QStringLiteral("BelegArt"),
                                 bestelldruck::BelegArt(qry_Kopf->fieldByName(QStringLiteral("MKKZ")).asString(),
                                                        qry_Kopf->fieldByName(QStringLiteral("MKABRUF")).asString()));
            projekt.setParameter(QStringLiteral("TmpUsername"), Aktueller_Anwendername);
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                     TRaveReportSettingsObject* objekt) {
            // Without a report object there is no tag to record, so nothing is written. A tag of 4
            // equals kLiefermahnung and sets the reminder date along with the print date.
            if (objekt && BestNr() > 0)
                _Ergebnis_Zeigen(bestelldruck::Gedruckt_Vermerken(BestNr(), objekt->ReportTag),
                                 QStringLiteral("TFBestell.RavePrintDialogReportAfterPrint"));
        };
        // the archive names and marks the document before it is printed into it
        RavePrintDialog->_Archiv_Anbinden();
        // filing: the archive area's module by name takes the document and its index
        RavePrintDialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                  TRaveReportSettingsObject*, const QString& format,
                                                  const QString& ticket, const QString& datei, int klasse,
                                                  bool vorhanden) {
            const int nr = BestNr();
            // Three conditions for filing: the archive module exists, the caller reports the
            // document as vorhanden, and a purchase document is shown. If one is missing nothing
            // is filed and no message appears.
            if (!_Bereichsmodul(QStringLiteral("TDM_DMS")) || !vorhanden || nr <= 0)
                return;
            QString felder, werte;
            int gruppe = -1;
            // The kind label serves as the banner, so the index names depend on the kind:
            // "Anfrage" gives Anfrage_NUMMER, "Bestellung" gives Bestellung_NUMMER. False means
            // the head is no longer in the database.
            if (!bestelldruck::DMS_Indexdaten(nr, lbl_Belegart->text(), format, felder, werte, gruppe))
                return;
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString::number(nr), gruppe, felder, werte),
                             QStringLiteral("TDM_DMS"));
        };
        // Captures nothing and tests _dataReport at the time of the call, since the service may
        // not exist in every program set-up.
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // Set on each print because the dialog is reused: an enquiry printed after an order must not
    // keep the order's report list.
    RavePrintDialog->SetReports(bestelldruck::Reports(Belegart(), qry_Kopf->fieldByName(QStringLiteral("MKKZ")).asString(),
                                                      qry_Kopf->fieldByName(QStringLiteral("MKABRUF")).asString(),
                                                      QStringList()));
    RavePrintDialog->ExportDateiname_Anhang = QString::number(nr);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFBestell"), QString::number(nr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    // Printing may have written the print date or reminder date directly to BESTKOPF; the head has
    // to be read again to show it.
    _Beleg_Laden(nr);
}

// Creates a delivery note to the supplier from chosen positions and returns its window, or null
// when the user cancels or a step fails. The note is filled completely before it is shown.
QWidget* TFBestell::BtLieferscheinClick()
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell)
        return nullptr;
    const QString klasse = QStringLiteral("TFLieferscheinLieferant");
    // Tested before the user is asked anything, so nobody picks positions for a window that cannot
    // be opened.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return nullptr;
    // The picker hands back its choice through this list in the service, which other commands use
    // as well. It is cleared before, so an earlier choice does not count, and copied and cleared
    // again after.
    _dataBestell->Ausgewaehlte_Bestellpositionen.clear();
    auto* picker = mv::vcl::createForm<TFBestposLieferung>(this);
    picker->_Bestellung_Setzen(nr);
    const bool genommen = _Auswahl_Modal(picker).Gewaehlt;
    const QStringList gewaehlt = _dataBestell->Ausgewaehlte_Bestellpositionen;
    _dataBestell->Ausgewaehlte_Bestellpositionen.clear();
    if (!genommen || gewaehlt.isEmpty())
        return nullptr;
    // the kind of the note
    QString lsArt;
    // The dialog is created by its class name and its answer read as a property, so this code
    // needs no knowledge of its type. If the class is not registered, lsArt stays empty and the
    // method ends as on cancel.
    if (mv::vcl::Form* art = Formularregister().erzeugen(QStringLiteral("TFLiefLieferant_Neu"), this)) {
        art->showModal();
        lsArt = art->property("Gewaehlte_Art").toString();
        art->free();
    }
    if (lsArt.isEmpty())
        return nullptr;
    auto* schein = qobject_cast<TFLieferscheinLieferant*>(Formularregister().erzeugen(klasse, nullptr));
    if (!schein)
        return nullptr;
    // The commission is cut to 20 characters. A result of 0 or less means no head was created, and
    // the window, not yet shown, is released again.
    const int kopf = schein->_Neuer_Lieferscheinkopf(qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger(),
                                                     QString::number(nr),
                                                     qry_Kopf->fieldByName(QStringLiteral("KOMMISSION")).asString().left(20),
                                                     lsArt);
    if (kopf <= 0) {
        schein->free();
        return nullptr;
    }
    for (const QString& satz : gewaehlt) {
        // Position keys travel as text in the shared list and are turned back into numbers here.
        // An empty map means there is no line for that key, and it is skipped.
        const QVariantMap zeile = TFBestposLieferung::Lieferscheinzeile(satz.toInt());
        if (!zeile.isEmpty())
            schein->_Neue_LieferscheinPos(zeile);
    }
    // The new lines are saved before the positions are opened, so that the reading query finds
    // them.
    schein->_Positionen_Speichern();
    schein->_Lieferscheinart_Anzeigen();
    schein->_Positionen_Oeffnen();
    schein->show();
    _Positionen_Laden();
    return schein;
}

// Creates a supplier invoice from chosen positions. Returns null when nothing was started,
// otherwise the invoice window, which can also be one whose new invoice was not created.
QWidget* TFBestell::btnRechnungClick()
{
    const int nr = BestNr();
    if (nr <= 0 || !QBestpos->active() || QBestpos->isEmpty())
        return nullptr;
    const QString klasse = QStringLiteral("TFBestRech");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return nullptr;
    QList<int> offen;
    QSet<int> positionen;
    int berechnet = 0, alle = 0;
    // Walks the rows and counts those already invoiced. Rows with KENNZEICHEN "P" count neither as
    // open nor as invoiced. The loop moves the grid's cursor to the end.
    for (QBestpos->first(); !QBestpos->eof(); QBestpos->next()) {
        if (QBestpos->fieldByName(QStringLiteral("KENNZEICHEN")).asString().trimmed() == QLatin1String("P"))
            continue;
        positionen << QBestpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
        ++alle;
        if (QBestpos->fieldByName(QStringLiteral("BERECHNET")).asString().trimmed() == QLatin1String("J"))
            ++berechnet;
        else
            offen << QBestpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    }
    // With three countable rows, three invoiced ones stop here and two lead to the warning below.
    // The test alle > 0 is needed because a document holding just "P" rows has 0 of 0 invoiced and
    // would otherwise be reported as finished.
    if (alle > 0 && berechnet == alle) {
        mv::vcl::messageDlg(QStringLiteral("Die Bestellpositionen wurden bereits in eine Eingangsrechnung übernommen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return nullptr;
    }
    if (berechnet > 0)
        mv::vcl::messageDlg(QStringLiteral("Ein Teil der Bestellpositionen wurde bereits in eine Eingangsrechnung "
                                           "übernommen."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // the positions to take: those the user marks in the picker
    if (_dataBestell)
        _dataBestell->Ausgewaehlte_Bestellpositionen.clear();
    auto* picker = mv::vcl::createForm<TFBestPosRechnung>(nullptr);
    picker->BestellNr = nr;
    const bool genommen = _Auswahl_Modal(picker).Gewaehlt;
    QList<int> gewaehlt;
    if (_dataBestell) {
        // Keeps just those keys that belong to this document's countable rows; a key from
        // elsewhere in the shared list is dropped.
        for (const QString& n : std::as_const(_dataBestell->Ausgewaehlte_Bestellpositionen))
            if (positionen.contains(n.toInt()))
                gewaehlt << n.toInt();
        _dataBestell->Ausgewaehlte_Bestellpositionen.clear();
    }
    if (!genommen || gewaehlt.isEmpty())
        return nullptr;
    offen = gewaehlt;
    auto* rechnung = qobject_cast<TFBestRech*>(Formularregister().erzeugen(klasse, nullptr));
    if (!rechnung)
        return nullptr;
    rechnung->show();
    // The window is already visible at this point. If no invoice was started it is returned as it
    // is, without supplier or positions.
    if (!rechnung->_Neue_Rechnung(QString()))
        return rechnung;
    // The supplier is set before the positions, so that the invoice has its supplier when they are
    // taken over.
    rechnung->_Lieferant_Setzen(qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger());
    rechnung->_Bestellpositionen_Uebernehmen(offen, true);
    _Positionen_Laden();
    return rechnung;
}

QWidget* TFBestell::BtBerechnetClick()
{
    const int nr = BestNr();
    if (nr <= 0)
        return nullptr;
    const QString klasse = QStringLiteral("TFBestRechPos");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return nullptr;
    // The document number is passed as the form's key at creation, so no separate call is needed
    // to select it. The register may return null, which is passed on to the caller.
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(nr));
    if (f)
        f->show();
    return f;
}

// Links the current position to a position of a blanket order chosen by the user. True when the
// service accepted the link; cancelling and errors both give false.
bool TFBestell::_Rahmenbestellung_Zuordnen()
{
    const int satz = aktuelleSatznummer();
    if (satz <= 0 || !_dataBestell)
        return false;
    // Part number and supplier are handed to the chooser as its starting point, so the position
    // should already have its part number.
    const QString teil = QBestpos->fieldByName(QStringLiteral("TEILENR")).asString().trimmed();
    const int lief = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    auto* d = new TFRahmenbestellungAuswahl(nullptr, teil, lief);
    d->showModal();
    const int nr = d->Gewaehlt_BestNr;
    const int pos = d->Gewaehlt_BestPos;
    d->free();
    // A choice needs both numbers; closing the dialog without one ends here before the service is
    // called.
    if (nr <= 0 || pos <= 0)
        return false;
    const bool ok = _Ergebnis_Zeigen(_dataBestell->_Rahmenposition_Zuordnen(satz, nr, pos),
                                     QStringLiteral("T_dataBestell._Rahmenposition_Zuordnen()"));
    _Positionen_Laden();
    // The reload has moved the cursor, so it is set back to the position that was linked.
    QBestpos->locate(QStringLiteral("NUMMER"), satz);
    return ok;
}

// Appends positions from blanket orders to this document and returns how many were added. 0 covers
// no document, no choice and the case that all rows were refused.
int TFBestell::btn_RahmenbestellungClick()
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell)
        return 0;
    // Stores what is still being typed, since _Positionen_Laden at the end closes the query and
    // would lose it.
    _Positionen_Speichern();
    const int lieferant = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    auto* liste = mv::vcl::createForm<TFBestPosUebersicht>(this);
    // a call-off with a supplier draws on that supplier's blanket orders only
    if (lieferant > 0) {
        // The number is filled in and locked, so the user cannot widen the list to other
        // suppliers.
        liste->edLieferantenNr->setText(QString::number(lieferant));
        liste->edLieferantenNr->setEnabled(false);
    }
    liste->_Einstellen();
    liste->showModal();
    // Choice and rows are copied before free(), because both live in the list window.
    const bool gewaehlt = _Auswahl_Von(liste).Gewaehlt;
    const QList<QVariantMap> zeilen = liste->Gewaehlte_Zeilen;
    liste->free();
    if (!gewaehlt || zeilen.isEmpty())
        return 0;
    // the supplier of the last of the rows picked
    const QVariantMap& aktuell = zeilen.last();
    const int rahmenLieferant = aktuell.value(QStringLiteral("LIEFNR")).toInt();
    // A head without a supplier takes the one of the chosen row. m_rahmenNr is set first so that
    // it is in place while _Lieferant_Setzen runs.
    if (lieferant <= 0 && rahmenLieferant > 0) {
        m_rahmenNr = aktuell.value(QStringLiteral("BESTNR")).toInt();
        _Lieferant_Setzen(rahmenLieferant);
    }
    // Each row is added by a call of its own: a refused row is reported and the next one is still
    // tried. Three rows with one refusal return 2.
    int angefuegt = 0;
    for (const QVariantMap& z : zeilen)
        if (_Ergebnis_Zeigen(_dataBestell->_Abrufposition_Anfuegen(nr, z.value(QStringLiteral("BESTNR")).toInt(),
                                                                   z.value(QStringLiteral("BESTPOS")).toInt()),
                             kAbrufposition))
            ++angefuegt;
    _Positionen_Laden();
    _Belegart_Anzeigen();
    brBestpos->setFocus();
    return angefuegt;
}

// Shows the call-offs of the current blanket order position and opens the document that results
// from the choice in a second window. The dialog's Nummer is either the word "BESTELLUNG", the
// word "ABRUF" or a document number, and each leads to a branch below. Returns null when the user
// cancels or no target results.
TFBestell* TFBestell::btn_AbrufeClick()
{
    const int satz = aktuelleSatznummer();
    const int nr = BestNr();
    if (satz <= 0 || nr <= 0 || !_dataBestell)
        return nullptr;
    const int pos = QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger();
    const double bmenge = QBestpos->fieldByName(QStringLiteral("BMENGE")).asDouble();
    const double lmenge = QBestpos->fieldByName(QStringLiteral("LMENGE")).asDouble();
    const int lief = qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    const TAuswahl wahl = _Auswahl_Modal(new TFBestAbrufPos(nullptr, nr, pos, bmenge, lmenge));
    const QString antwort = wahl.Nummer.trimmed();
    if (antwort.isEmpty())
        return nullptr;
    int ziel = -1;
    if (antwort == QLatin1String("BESTELLUNG")) {
        // Opens an existing document without adding to it; its number is in Name. Text that is no
        // number becomes 0 and is caught by the test for ziel <= 0 below.
        ziel = wahl.Name.trimmed().toInt();
    } else if (antwort == QLatin1String("ABRUF")) {
        if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Abrufbestellung von\nRahmenbestellung %1, Position %2 "
                                               "erzeugen ?")
                                    .arg(nr)
                                    .arg(pos),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return nullptr;
        // The new head is an order "B" with MKKZ "N" and MKABRUF "J", the combination for which
        // BelegArt returns "MA". It takes the supplier of the blanket order.
        const TErgebnis<int> kopf =
            _dataBestell->_Belegkopf_Anlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"), lief);
        if (!_Ergebnis_Zeigen(kopf, QStringLiteral("T_dataBestell._Belegkopf_Anlegen()"))) {
            mv::vcl::messageDlg(QStringLiteral("Es konnte keine neue Bestell-Nr. \nvergeben werden ! \nBitte nochmal "
                                               "probieren ."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return nullptr;
        }
        ziel = *kopf;
        // the call-off keeps the blanket order's commission and terms
        _Ergebnis_Zeigen(_dataBestell->_Abruf_Kopfdaten_Uebernehmen(ziel, nr),
                         QStringLiteral("TFBestell._Abrufbestellung_Neu()"));
        // The head exists by now, so a refused position is reported and the new document is opened
        // all the same.
        _Ergebnis_Zeigen(_dataBestell->_Abrufposition_Anfuegen(ziel, nr, pos), kAbrufposition);
    } else {
        bool ok = false;
        // The answer itself is the target document, to which the position is added. The flag ok
        // separates a real number from unexpected text.
        ziel = antwort.toInt(&ok);
        if (!ok || ziel <= 0)
            return nullptr;
        _Ergebnis_Zeigen(_dataBestell->_Abrufposition_Anfuegen(ziel, nr, pos), kAbrufposition);
    }
    if (ziel <= 0)
        return nullptr;
    auto* f = mv::vcl::createForm<TFBestell>(nullptr);
    // If the target cannot be loaded, the window, not yet shown, is released.
    if (!f->_Beleg_Laden(ziel)) {
        f->free();
        return nullptr;
    }
    // Moved by 20 pixels each way so that it does not cover this window exactly. The prefix
    // QWidget:: is needed because the local variable pos, the position number, hides the method of
    // that name.
    f->move(QWidget::pos() + QPoint(20, 20));
    f->show();
    // A new call-off may have changed the blanket order's positions, so this window reads its own
    // again.
    _Positionen_Laden();
    return f;
}

// Collects order confirmation data in a dialog for several positions. With Vorbelegung the dialog
// starts with the values of the current position; without it, as from the button, just the waiting
// days are preset. True when the dialog was closed with OK.
bool TFBestell::_ABDaten_Erfassen(bool Vorbelegung)
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell)
        return false;
    TBestPos_ABDaten d;
    // Starting value from the program's parameters, with "5" passed as the default. The current
    // position's own value replaces it below when presetting is asked for.
    d.KarenzTage = T_dataBestell::_Parameter_Ganzzahl(QStringLiteral("Einkauf_AufBestaet_Termin_KarenzZeit"),
                                                      QStringLiteral("5"));
    if (Vorbelegung && aktuelleSatznummer() > 0) {
        const auto f = [this](const char* n) -> const mv::db::Field& { return QBestpos->fieldByName(QLatin1String(n)); };
        d.KarenzTage = f("KARENZTAGE_AB_ERWARTET_TERMIN").asInteger();
        d.Erwartet = f("AB_ERWARTET").asString().trimmed();
        // A null date is passed on as an invalid QDateTime, so that the dialog can tell "no date"
        // from a real one. The confirmed date below is treated alike.
        d.ErwartetAm = f("AB_ERWARTET_AM").isNull() ? QDateTime() : f("AB_ERWARTET_AM").asDateTime();
        d.Erhalten = f("AB_ERHALTEN").asString().trimmed();
        d.Nummer = f("AB_NUMMER").asString().trimmed();
        d.BestaetigtTermin = f("AB_BESTAETIGT_TERMIN").isNull() ? QDateTime() : f("AB_BESTAETIGT_TERMIN").asDateTime();
        d.Bemerkung = f("AB_BEMERKUNG").asString();
    }
    auto* dialog = mv::vcl::createForm<TFBestPos_ABDaten>(nullptr);
    dialog->_Bestellung_Setzen(nr);
    dialog->_ABDaten_Setzen(d);
    // The result is taken before the dialog is released. The positions are reloaded after a cancel
    // as well.
    const bool ok = dialog->showModal() == mv::vcl::mrOk;
    dialog->free();
    _Positionen_Laden();
    return ok;
}

// --- quality reports and tasks (their areas by name) ---------------------------------------------

void TFBestell::pmi_QSBerichtUebersichtClick()
{
    // Works without a selected position, unlike opening and creating a report: 0 is then passed
    // instead of a BESTPOS.
    const int satz = aktuelleSatznummer();
    Schnittstelle<IQualitaetsberichte>().Berichte_Der_Position_Zeigen(
        6, BestNr(), satz > 0 ? QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger() : 0);
}

// Looks up the report of the current position and opens it. The search uses document number and
// BESTPOS as text, not the record key.
void TFBestell::pmi_QSBerichtOeffnenClick()
{
    const int satz = aktuelleSatznummer();
    if (BestNr() <= 0 || satz <= 0)
        return;
    const TErgebnis<int> bericht = Schnittstelle<IQualitaetsberichte>().Meldung_Satznummer(
        6, QString::number(BestNr()), QBestpos->fieldByName(QStringLiteral("BESTPOS")).asString().trimmed());
    if (!_Ergebnis_Zeigen(bericht, QStringLiteral("T_dataQS._QS_Meldung_Get_Satznummer")))
        return;
    // A successful lookup can still find nothing; 0 or less then opens no window and shows no
    // message.
    if (*bericht > 0)
        _QS_Bericht_Oeffnen(*bericht);
}

// Uses the same _Vorgang_Belegart(5) and number as the count written on the button in
// _Positionen_Laden. Both have to stay alike, or the count would not fit the list that opens.
void TFBestell::AdvGlowBtn_VorgangClick()
{
    const int nr = BestNr();
    if (nr <= 0)
        return;
    // the archive's cases of this purchase document, done ones too
    Schnittstelle<IDokumentenarchiv>().Vorgaenge_Anzeigen(T_dataGlobal::_Vorgang_Belegart(5), QString::number(nr));
}

// Creates a quality report from the current position, passing supplier, document, position and
// part, and opens it when the service returns its number.
void TFBestell::pmi_QSBerichtNeuClick()
{
    const int satz = aktuelleSatznummer();
    if (BestNr() <= 0 || satz <= 0)
        return;
    const auto f = [this](const char* n) -> const mv::db::Field& { return QBestpos->fieldByName(QLatin1String(n)); };
    const TErgebnis<int> bericht = Schnittstelle<IQualitaetsberichte>().Meldung_Neu_Bestellposition(
        6, qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asInteger(), BestNr(), f("BESTPOS").asInteger(),
        f("TEILENR").asString().trimmed(), f("KENNZEICHEN").asString().trimmed());
    if (_Ergebnis_Zeigen(bericht, QStringLiteral("T_dataQS._QS_Meldung_Neu_Beleg()")))
        _QS_Bericht_Oeffnen(*bericht);
}

void TFBestell::btn_NeueAufgabeClick()
{
    const int nr = BestNr();
    // _Aufgaben_Da comes last because it shows a message when the tasks area is missing; without a
    // document the method should end silently.
    if (nr <= 0 || Belegart().isEmpty() || !_Aufgaben_Da())
        return;
    // the subject kind the tasks page lists, so the new task shows there
    TAufgabenVorgabe aufgabe;
    aufgabe.Art = QStringLiteral("Aufgabe");
    // The subject is derived from the document's kind and the number goes along as text; together
    // they link the task to this document.
    aufgabe.BetreffKz = _Aufgaben_Betreff(Belegart());
    aufgabe.BetreffText = QString::number(nr);
    Schnittstelle<IAufgaben>().Aufgabe_Neu_Bearbeiten(aufgabe, QStringLiteral("Aufgabe/Termin neu erstellen"));
}

// Not a pure query: when no tasks interface is registered it tells the user before returning
// false. Call it right before the area is needed, not to decide whether to show something.
bool TFBestell::_Aufgaben_Da()
{
    if (Schnittstellen().vorhanden<IAufgaben>())
        return true;
    _Bereich_Nicht_Verfuegbar(QStringLiteral("T_dataAufg"));
    return false;
}

// --- requisitions dropped from the demand list ---------------------------------------------------

int TFBestell::_Anforderungen_Uebernehmen(const QList<int>& Nummern)
{
    // Nothing to do or no target gives -1, the same value as a failed transfer, so the caller
    // cannot tell them apart by the result.
    if (BestNr() <= 0 || !_dataBestell || Nummern.isEmpty())
        return -1;
    // What is still being typed is saved first, because the reload below closes the positions
    // query.
    _Positionen_Speichern();
    TBedarfsuebernahme uebernahme(_dataBestell);
    const TErgebnis<int> n = uebernahme._In_Beleg(Nummern, BestNr(), false);
    _Ergebnis_Zeigen(n, QStringLiteral("TFAnforderung._AnfrBest_Erzeugen()"));
    // Done after a failure too, so the grid shows what is really stored.
    _Positionen_Laden();
    // The requisitions are dragged from another window, which may still be the active one; this
    // brings the document to the front.
    activateWindow();
    // Passes on the number held by a successful result and turns a failure, already shown above,
    // into -1.
    return n.wertOder(-1);
}
