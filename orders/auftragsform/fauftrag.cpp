// The order form: creation, opening, search, navigation, the head's life
// cycle, display filters, new orders and the kind.
#include "orders/auftragsform/fauftrag.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/testedb.h"
#include "core/forms/arbeitsbereich.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/seitenmarke.h"
#include "core/forms/formdata.h"
#include "core/framework/nachricht.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/steuerelemente.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/auftragsform/auftragskopf.h"
#include "orders/auftragsform/positionsregeln.h"
#include "orders/daten/dataauftrag.h"
#include "orders/daten/auftragsarten.h"
#include "orders/dialoge/auftragsartwahl.h"
#include "partners/daten/datakunde.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Bare title while no order is shown; kopfGeoeffnet appends the number of a loaded one.
const QString kTitel = QStringLiteral("Aufträge bearbeiten");

} // namespace

TFAuftrag::TFAuftrag(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Eigener_Kopf(QStringLiteral("TFAuftrag"), kTitel, QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGNR"));
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    setObjectName(QStringLiteral("TFAuftrag"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    resize(1200, 820);
    zDesignCategoryName = QStringLiteral("STANDARD");
    // Must come before the hooks below, which dereference the datasets and controls straight away.
    datenAufbauen();
    aufbauen();
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    // the side pager: the order's archive group and its filing by order number
    qvFormData_ESB->DMS_GruppenTyp = gt_Auftrag_Kunde;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // Auftragsnummer gives 0 for a closed or empty head, and the fields are read just for nr > 0.
    // Without an order the pager therefore gets an empty filing key, group 0 and no text. The text
    // takes the kind from lbl_AuftragTyp, e.g. "Lagerauftrag: 4711".
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const int nr = Auftragsnummer();
        d->DokuAblage_IDStr = nr > 0 ? QString::number(nr) : QString();
        d->SetDMS_Gruppen_Nr(nr > 0 ? qryAufstamm->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
        d->DMS_Gruppen_Text = nr > 0 ? lbl_AuftragTyp->text() + QStringLiteral(": ") + QString::number(nr) : QString();
    };
    setCaption(kTitel);

    // --- the head dataset ---------------------------------------------------------------------
    qryAufstamm->afterOpen = [this](mv::db::DataSet& ds) {
        // The write statements are built from the column names the query delivered, so this has to
        // wait until it is open. Once changedColumnsWrite() answers true, later opens skip the
        // step.
        if (!qryAufstamm->changedColumnsWrite()) {
            fensterbau::schreibSql(qryAufstamm, QStringLiteral("AUFSTAMM"), ds.fieldNames(), QStringLiteral("AUFTRAGNR"));
            // an order is deleted by the orders service (_Auftrag_Loeschen), never by the dataset
            qryAufstamm->setDeleteSql(QString());
        }
        // afterOpen runs at each load, so the field hooks are set again every time. findField
        // passes over a column the query does not deliver instead of failing.
        if (mv::db::Field* f = ds.findField(QStringLiteral("KUNDENUM"))) {
            f->onChange = [this](mv::db::Field&) { mv::vcl::guarded([this] { kundennummerGeaendert(); }); };
            // An empty entry is refused by returning before the field is written, so the old
            // customer number stays. Other text is normalised through int: " 0815 " becomes "815",
            // and text that is no number becomes "0".
            f->onSetText = [](mv::db::Field& feld, const QString& text) {
                const QString t = text.trimmed();
                if (t.isEmpty()) {
                    messageDlg(QStringLiteral("Bitte geben Sie eine Kundennummer an."), MsgType::Warning,
                               mv::vcl::mbOK);
                    return;
                }
                bool ok = false;
                const int nr = t.toInt(&ok);
                feld.setAsString(QString::number(ok ? nr : 0));
            };
        }
        if (mv::db::Field* f = ds.findField(QStringLiteral("BESTELLNR")))
            f->onChange = [this](mv::db::Field&) { mv::vcl::guarded([this] { bestellnummerGeaendert("BESTELLNR"); }); };
        if (mv::db::Field* f = ds.findField(QStringLiteral("PROJEKTNR")))
            f->onChange = [this](mv::db::Field&) { mv::vcl::guarded([this] { bestellnummerGeaendert("PROJEKTNR"); }); };
        // Switching between the two address forms shows the matching page at once, not just after
        // the next load.
        if (mv::db::Field* f = ds.findField(QStringLiteral("ADRESSE_VERSION")))
            f->onChange = [this](mv::db::Field&) { adresseSeiteSetzen(); };
        // the net value as the positions' values beside it
        if (mv::db::Field* f = ds.findField(QStringLiteral("NETTOSUMME")))
            f->setDisplayFormat(QStringLiteral("#,###,##0.00"));
        kopfGeoeffnet();
    };
    qryAufstamm->beforePost = [this](mv::db::DataSet& ds) { kopfVorPost(ds); };
    // the other windows hear of the head once it is committed
    qryAufstamm->afterPost = [this](mv::db::DataSet&) {
        // The notice reads m_neuerAuftrag to say Neu or Geaendert, so the flag may be reset just
        // after it. The form passes itself along as the sender.
        TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(
            ta_Aufstamm, aenderung::notiz(aenderung::Auftrag{Auftragsnummer()},
                                          m_neuerAuftrag ? TAenderung::Neu : TAenderung::Geaendert, this));
        m_neuerAuftrag = false;
    };
    // A cancelled insert must not leave the flag set, or the next post of another order would be
    // announced as new.
    qryAufstamm->afterCancel = [this](mv::db::DataSet&) { m_neuerAuftrag = false; };
    qryAufstamm->afterInsert = [this](mv::db::DataSet&) { m_neuerAuftrag = true; };
    // Keeps what depends on the shown head in step with it: address page, side pager and
    // process-chain button.
    qryAufstamm->afterScroll = [this](mv::db::DataSet&) {
        adresseSeiteSetzen();
        qvFormData_ESB->ESB_Aktualisieren(1);
        if (_dataGlobal && Auftragsnummer() > 0)
            _dataGlobal->_Vorgang_Anzeigen(T_dataGlobal::_Vorgang_Belegart(3), QString::number(Auftragsnummer()),
                                           AdvGlowBtn_Vorgang);
    };

    positionenBinden();
    rasterBinden();

    // --- button bar ------------------------------------------------------------------------------
    auto klick = [this](QPushButton* b, std::function<void()> aktion) {
        // Each action runs inside guarded, so an exception from a handler is dealt with there and
        // does not travel through Qt's signal delivery.
        connect(b, &QPushButton::clicked, this, [aktion] { mv::vcl::guarded(aktion); });
    };
    klick(btn_suchenneu1, [this] { _Auftrag_Suchen(); });
    klick(btn_Liste, [this] {
        // The choice goes through the search field and _Auftrag_Suchen, so pending changes are
        // saved and the order is loaded as if its number had been typed.
        int nr = 0;
        if (!_Auftragsliste_Auswahl(nr, 0) || nr <= 0)
            return;
        edt_suchtxt->setText(QString::number(nr));
        _Auftrag_Suchen();
    });
    klick(btn_new1, [this] { _Auftrag_Neu(QString(), false); });
    klick(btn_kopieren, [this] { _Auftrag_Kopieren(); });
    klick(btn_loeschen1, [this] { _Auftrag_Loeschen(); });
    // 2 goes back and 3 goes forward; _Blaettern hands the number on to _Datensatz_Blaettern
    // unchanged.
    klick(btn_prev1, [this] { _Blaettern(2); });
    klick(btn_next1, [this] { _Blaettern(3); });
    klick(btn_close1, [this] { close(); });
    klick(lbl_TypAendern, [this] { _Auftragstyp_Aendern(); });
    klick(btn_OpenCloseKopfdaten, [this] { kopfdatenUmschalten(); });
    klick(LMDButton1, [this] { neuerBeleg(); });
    klick(btnFertUeber, [this] { _Fertigungsuebersicht_Oeffnen(Auftragsnummer()); });
    klick(BtFertigungsbelegedrucken, [this] { fertigungsbelegeDrucken(); });
    klick(btn_Dispo_Alle, [this] { dispositionAlle(); });
    klick(BtDispo, [this] { dispositionVerkauf(); });
    klick(BtLiefUebersicht, [this] { formularOeffnen(QStringLiteral("TFAufLiefUebersicht")); });
    klick(BtRechUebersicht, [this] { formularOeffnen(QStringLiteral("TFAufRechUebersicht")); });
    klick(btn_EmpbUebersicht, [this] { erstmusterberichteUebersicht(); });
    klick(btn_EmpbErzeugen, [this] { erstmusterberichtNeu(); });
    klick(AdvGlowBtn_Seriennummern, [this] { seriennummernOeffnen(); });
    klick(AdvGlowBtn_Vorgang, [this] { vorgaengeAnzeigen(); });
    // This page's hints are prepared when the page comes up. A second connection to the same
    // signal below handles the address pages.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TSAutoHinweise)
            mv::vcl::guarded([this] { autoHinweiseZeigen(); });
    });
    klick(BtLagerBuchen, [this] { _Lagerbuchung(); });
    klick(BtZeiterfassung, [this] { produktionsaktion(Produktionsaktion::Zeiterfassung); });
    klick(BtFertAuf, [this] { produktionsaktion(Produktionsaktion::Fertigungsauftrag); });
    klick(BtNachkalk, [this] { produktionsaktion(Produktionsaktion::Nachkalkulation); });
    klick(BtVorkalkulation, [this] { produktionsaktion(Produktionsaktion::Vorkalkulation); });
    klick(btMaterialverbrauch, [this] { produktionsaktion(Produktionsaktion::Materialverbrauch); });
    klick(btArtikelListe, [this] { artikelHinzufuegen(); });
    klick(btnRAPos, [this] { mengenkontraktHinzufuegen(); });
    klick(btnZusatzArtikel, [this] { zusatzartikelHinzufuegen(); });
    klick(btn_VorspannListe, [this] { kopftextWaehlen(false); });
    klick(btn_NachspannListe, [this] { kopftextWaehlen(true); });
    klick(btnAbrufe, [this] {
        if (rechtPruefen(btnAbrufe))
            abrufeOeffnen();
    });
    // Takes the customer number from the input field; empty or non-numeric text counts as 0.
    klick(btn_UebernahmeReklamation, [this] { _Reklamationsauftrag(-1, false, tKundenum->text().trimmed().toInt()); });
    klick(BtPosLoesch, [this] { _Position_Loeschen(); });

    // --- head buttons ----------------------------------------------------------------------------
    klick(BtKundenNr, [this] { kundeWaehlen(); });
    klick(BtLieferadress, [this] { lieferadresseWaehlen(); });
    klick(btLoescheLieferAdresse, [this] { lieferadresseLoeschen(); });
    klick(BtRechAd, [this] { rechnungsadresseWaehlen(); });
    klick(BtRechnungsAdresseLoeschen, [this] { rechnungsadresseLoeschen(); });
    klick(btKundenFenster, [this] { kundenstammOeffnen(QString()); });
    klick(btn_KundStLiefAdEdit, [this] { kundenstammOeffnen(QStringLiteral("KDLIEFAD")); });
    klick(btn_KundStRechAdEdit, [this] { kundenstammOeffnen(QStringLiteral("KDRECHAD")); });
    // Runs on leaving the field or on Enter. The reminder about a missing number depends on the
    // setting "J" and does not hold the user back; the check by bestellnummerPruefen runs here and
    // again before saving.
    connect(tBestellNr, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            if (!qryAufstamm->active() || qryAufstamm->isEmpty())
                return;
            if (tBestellNr->text().trimmed().isEmpty() && _dataGlobal
                && _dataGlobal->Auftrag_Meldung_BestellnummerFehlt == QLatin1String("J"))
                messageDlg(QStringLiteral("Bestellnummer fehlt."), MsgType::Information, mv::vcl::mbOK);
            bestellnummerPruefen();
        });
    });
    connect(tProjektNr, &QLineEdit::editingFinished, this, [this] {
        if (qryAufstamm->active() && !qryAufstamm->isEmpty() && tProjektNr->text().trimmed().isEmpty() && _dataGlobal
            && _dataGlobal->Auftrag_Meldung_ProjektnummerFehlt == QLatin1String("J"))
            messageDlg(QStringLiteral("Projektnummer fehlt."), MsgType::Information, mv::vcl::mbOK);
    });
    connect(cbAnsprech, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { mv::vcl::guarded([this] { ansprechpartnerGewaehlt(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        mv::vcl::guarded([this, i] {
            QWidget* w = PageControl1->widget(i);
            // The address lists are read when one of their pages comes up, which spares the
            // queries while neither is looked at.
            if (w == TSLieferAdresse || w == TSRechnungsAdresse)
                adressenLaden();
            // currentChanged reports the new page and not the one left. The condition is therefore
            // true for each change that ends on another page than the delivery address, whichever
            // page was open before; the head is then saved if it is in edit and has an address.
            if (w != TSLieferAdresse && qryAufstamm->isEditing()) {
                // leaving the delivery-address tab posts a head with a delivery address
                bool adresse = false;
                for (const char* f : {"LIEFAD_ANREDE", "LIEFAD_NAME", "LIEFAD_BEZEICHNUNG", "LIEFAD_STRASSE",
                                      "LIEFAD_PLZ_ORT", "LIEFAD_LAND", "LIEFAD_PLZ", "LIEFAD_ORT"})
                    adresse = adresse || !kopfFeld(f).trimmed().isEmpty();
                if (adresse)
                    _Speichern_Ausstehend();
            }
        });
    });

    // --- display filters -----------------------------------------------------------------------
    for (QCheckBox* c : {cb_AnzeigeDisponiert, cb_AnzeigeGeliefert, cb_AnzeigeBerechnet})
        connect(c, &QCheckBox::clicked, this, [this] { mv::vcl::guarded([this] { _Aufpos_Lesen(); }); });
    // Sets all three boxes in one go, so the positions are read once and not three times.
    klick(btn_AnzeigeAlle, [this] { anzeigeFilterSetzen(true, true, true); });
    klick(btn_AnzeigeSystemvorgabe, [this] {
        // A setting counts as on with "J" alone, blanks around it ignored; without _dataGlobal all
        // three filters come out as off.
        const auto j = [](const QString& s) { return s.trimmed() == QLatin1String("J"); };
        anzeigeFilterSetzen(_dataGlobal && j(_dataGlobal->AUFPOS_ANZEIGE_DISPONIERT),
                            _dataGlobal && j(_dataGlobal->AUFPOS_ANZEIGE_GELIEFERT),
                            _dataGlobal && j(_dataGlobal->AUFPOS_ANZEIGE_BERECHNET));
    });

    // --- search field and keys ----------------------------------------------------------------
    edt_suchtxt->installEventFilter(this);
    connect(edt_suchtxt, &QLineEdit::textChanged, this,
            [this](const QString& t) { btn_suchenneu1->setEnabled(!t.trimmed().isEmpty()); });
    connect(edt_suchtxt, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Auftrag_Suchen(); }); });
    // The context limits a key to the moments when the focus is inside this window, so several MDI
    // windows with the same keys do not get in each other's way.
    auto taste = [this](const QKeySequence& k, std::function<void()> aktion) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [aktion] { mv::vcl::guarded(aktion); });
    };
    taste(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { _Blaettern(2); });
    taste(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { _Blaettern(3); });
    taste(QKeySequence(Qt::Key_F5), [this] { _Auftrag_Suchen(); });
    taste(QKeySequence(Qt::Key_F4), [this] { brAufpos->setFocus(); });
    taste(QKeySequence(Qt::ALT | Qt::Key_A), [this] { brAufpos->setFocus(); });
    // The page is brought up first, because a control on a hidden page cannot take the focus. The
    // field is found by its object name, so renaming a control breaks its shortcut.
    const auto seite = [this](QWidget* s, const char* feld) {
        PageControl1->setCurrentWidget(s);
        _Fokus_Setzen(s->findChild<QWidget*>(QLatin1String(feld)));
    };
    taste(QKeySequence(Qt::ALT | Qt::Key_K), [seite, this] { seite(TSKundenAdresse, "dbe_Name"); });
    taste(QKeySequence(Qt::ALT | Qt::Key_L), [seite, this] { seite(TSLieferAdresse, "dbe_LiefAdName"); });
    taste(QKeySequence(Qt::ALT | Qt::Key_R), [seite, this] { seite(TSRechnungsAdresse, "dbt_RechAdName"); });

    // the header pager's popup: one item per visible tab
    auto* pager = new QMenu(this);
    pager->setObjectName(QStringLiteral("ppm_AuftragPager"));
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Filled anew at each request, since tabs may have been shown or hidden since the last one.
    connect(PageControl1, &QWidget::customContextMenuRequested, this, [this, pager](const QPoint& p) {
        _Register_Popupmenue_Fuellen(this, pager, PageControl1, [this](int i) { PageControl1->setCurrentIndex(i); });
        pager->popup(PageControl1->mapToGlobal(p));
    });

    // another window asks for the positions to be read again: by the
    // order's typed notice (Aenderung_Gemeldet), or by message 1124 from
    // outside
    TMV_Nachricht::Empfangen(this, [this](quint8 aktion, const QString& text) {
        mv::vcl::guarded([this, aktion, text] { nachrichtEmpfangen(aktion, text); });
    });
}

TFAuftrag::~TFAuftrag() = default;

// --- creation, showing, closing -------------------------------------------------------------

void TFAuftrag::FormCreate()
{
    // the base notes the rights of its rows and hears the notices of orders;
    // the order of the key is loaded below, after the set-up (the base sees
    // no key meanwhile)
    const TFormularSchluessel vorgabe = _Formularschluessel(this);
    _Formularschluessel_Binden(this, TFormularSchluessel());
    TFBelegfenster::FormCreate();
    _Formularschluessel_Binden(this, vorgabe);
    fensterbau::anbinden({ta_Aufstamm, ta_View, ta_Lokal, ta_Exec},
                         {qryAufstamm, QAufpos, QKdLiefAd, QKdRechAd, QAnsprech, qry_LpZahlungsziele,
                          qry_LpLieferbedingungen, qry_LpVersandarten, qry_LpVertreter, ibUser});
    // the rights were applied by the set-up: what they took away stays refused
    for (QWidget* w : {static_cast<QWidget*>(btArtikelListe), static_cast<QWidget*>(btnRAPos),
                       static_cast<QWidget*>(btnZusatzArtikel), static_cast<QWidget*>(btnAbrufe),
                       static_cast<QWidget*>(BtPosLoesch), static_cast<QWidget*>(BtDispo),
                       static_cast<QWidget*>(btn_Dispo_Alle), static_cast<QWidget*>(BtLagerBuchen),
                       static_cast<QWidget*>(BtZeiterfassung), static_cast<QWidget*>(btn_UebernahmeReklamation),
                       static_cast<QWidget*>(brAufpos), static_cast<QWidget*>(btn_new1),
                       static_cast<QWidget*>(btn_kopieren), static_cast<QWidget*>(btn_loeschen1),
                       static_cast<QWidget*>(btn_print1), static_cast<QWidget*>(lbl_TypAendern)})
        if (!w->isEnabled() || w->isHidden())
            m_rechtVerweigert.insert(w->objectName());

    IP_EDI_Main->setVisible(false);
    NB_Knd_Adresse->setCurrentIndex(1);
    NB_Lief_Adresse->setCurrentIndex(1);
    m_sprache.clear();
    lbl_AuftragTyp->clear();
    Vorgang_Uebergabe = TVorgangZielBelegData();
    EDI_Uebergabe = TrecEDI_IN_ORDERS();
    m_neuerAuftrag = false;
    const bool dispo = _dataGlobal && _dataGlobal->Auftrag_Disposition == QLatin1String("J");
    // Two conditions have to agree: the setting for disposition and the user's right as noted
    // above. The setting alone must not bring back a button the rights took away.
    BtDispo->setEnabled(dispo && !m_rechtVerweigert.contains(BtDispo->objectName()));
    btn_Dispo_Alle->setEnabled(dispo && !m_rechtVerweigert.contains(btn_Dispo_Alle->objectName()));
    // The query function may be unset, so it is tested before it is called; unset counts as "no
    // administrator", and the delivery address number stays hidden.
    const bool admin = Administratormodus_Abfrage() && Administratormodus_Abfrage()();
    lbl_LiefAdNr->setVisible(admin);
    dbe_LiefAdNr->setVisible(admin);
    m_kopfHoehe = panOben->sizeHint().height();
    m_kopfErweitert = true;
    // on a work area too short for both (a notebook's screen) the head's
    // pages start folded, as "^" folds them, and unfolded they show in place
    // of the positions: the window's commands stay in view without scrolling
    m_kopfStattPositionen = zuWenigRaum(*this);
    // m_kopfErweitert was set to true above and kopfdatenUmschalten flips it, so this call folds
    // the head and shows the positions.
    if (m_kopfStattPositionen)
        kopfdatenUmschalten();
    aopgr_Auftragspositionen->setCurrentWidget(aop_Positionen);
    if (_dataGlobal && !_Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this))) {
        // Tag 1000 marks a refused form. The set-up stops here without opening a dataset, and
        // doShow closes the window when it sees the mark.
        setTag(1000);
        return;
    }
    const bool fertauf = _dataGlobal && _dataGlobal->FERTAUF_IN_KUNDENAUFTRAG_AKTIV == QLatin1String("J");
    BtFertigungsbelegedrucken->setVisible(fertauf);
    btnFertUeber->setVisible(fertauf);
    PageControl1->setCurrentWidget(TSKundenAdresse);
    // setChecked does not emit clicked, so no positions are read here; the first read comes with
    // aktualisieren at the end.
    for (QCheckBox* c : {cb_AnzeigeDisponiert, cb_AnzeigeGeliefert, cb_AnzeigeBerechnet})
        c->setChecked(true);
    try {
        // The lookup lists are opened before the order is loaded. If one fails, the message is
        // shown and the set-up goes on, so the form still comes up, with lists missing.
        ta_View->ensureActive();
        ta_Lokal->ensureActive();
        for (mv::db::Query* q : {qry_LpZahlungsziele, qry_LpLieferbedingungen, qry_LpVersandarten, qry_LpVertreter,
                                 ibUser})
            q->open();
        QStringList namen;
        // Both user boxes offer the same names, collected in one pass over the user table.
        for (ibUser->first(); !ibUser->eof(); ibUser->next())
            namen << ibUser->fieldByName(QStringLiteral("NAME")).asString();
        cbxUser->setItems(namen);
        cbxZustaendig->setItems(namen);
        rasterAuswahlenLaden();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAuftrag.FormCreate()"),
                                        QStringLiteral("Problem beim Öffnen der Auswahllisten.\r\n")
                                            + QString::fromUtf8(e.what()),
                                        QString(), &e);
    }
    setTag(-1);
    const QString schluessel = vorgabe.Schluessel.trimmed();
    if (!schluessel.isEmpty()) {
        bool ok = false;
        // A key that is no number is treated as order 0 rather than ending the set-up: "abc" puts
        // "0" into the search field.
        const int nr = schluessel.toInt(&ok);
        edt_suchtxt->setText(QString::number(ok ? nr : 0));
        _Auftrag_Laden(ok ? nr : 0);
    } else {
        // Without a key the head is still opened, with -1 as the number. The dataset is then open
        // with its fields known, and _Auftrag_Laden sets the controls to the state without an
        // order.
        _Auftrag_Laden(-1);
    }
    m_letzteAufpos = 0;
    m_letzteBestpos = 0;
    aktualisieren();
    _Kundennummer_Sperre();
}

void TFAuftrag::doShow()
{
    TFBelegfenster::doShow();
    // A form cannot refuse to open from within FormCreate, so the refusal noted there as tag 1000
    // is carried out here.
    if (tag() == 1000) {
        close();
        return;
    }
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Get_BriefanredeFormen(dbc_Briefanrede), QStringLiteral("T_dataGlobal._Get_BriefanredeFormen()"));
    dbTarv_VorgangID->setVisible(true);
    edt_suchtxt->setFocus();
}

void TFAuftrag::doClose(mv::vcl::CloseAction& action)
{
    // Set before the save, so code that runs during the save can already see that the window is
    // closing.
    m_schliesst = true;
    _Speichern_Ausstehend();
    if (mv::vcl::Form* uebersicht = Formularregister().letzteInstanz(QStringLiteral("TFAufRechUebersicht")))
        try {
            uebersicht->close();
        } catch (...) {
            // the overview's troubles do not keep the order form open
        }
    TFBelegfenster::doClose(action);
}

void TFAuftrag::doDestroy()
{
    // The grid is detached first, so it does not follow the closing of its dataset. Datasets are
    // closed before _Form_Transaktionen deals with the transactions they read in.
    QAufpos->disableControls();
    _Datenmengen_Schliessen(this);
    if (_dataGlobal)
        _dataGlobal->_Form_Transaktionen(this, 1);
    TFBelegfenster::doDestroy();
}

bool TFAuftrag::eventFilter(QObject* o, QEvent* e)
{
    // The filing handler gets each event first; what it takes is not seen by the key rules below.
    if (ablageEreignis(o, e))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == edt_suchtxt) {
            if (k->key() == Qt::Key_F8) {
                mv::vcl::guarded([this] { btn_Liste->click(); });
                return true;
            }
            // digits and control keys only
            const QString t = k->text();
            // Letters and signs are swallowed, digits pass. Backspace or Ctrl+V carry no printable
            // text and pass as well, so letters can still be pasted in; _Auftrag_Suchen therefore
            // checks the number itself.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
                return true;
        }
        if (o == tKundenum) {
            if (k->key() == Qt::Key_F8) {
                mv::vcl::guarded([this] { kundeWaehlen(); });
                return true;
            }
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
                return true;
        }
        if (o == brAufpos) {
            // rasterTaste sees every key pressed in the grid, but just the listed keys, when
            // accepted, end here. The others still go to the base and to the grid, so that typing
            // and moving keep working.
            rasterTaste(*k);
            if (k->isAccepted() && (k->key() == Qt::Key_Insert || k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9
                                    || k->key() == Qt::Key_Escape || k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3))
                return true;
        }
    }
    return TFBelegfenster::eventFilter(o, e);
}

bool TFAuftrag::Kopf_Laden(const QString& Schluessel)
{
    // the form loads its orders itself; the base asks only when it is set up
    if (Schluessel.isEmpty())
        return true;
    bool ok = false;
    const int nr = Schluessel.toInt(&ok);
    // A key that is no number answers false without loading, so the order shown stays as it is.
    return ok && _Auftrag_Laden(nr);
}

void TFAuftrag::Ausgabe()
{
    _Ausgabe();
}

void TFAuftrag::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // a position changed elsewhere (e.g. disposed): the positions again
    const aenderung::Auftrag a = aenderung::schluessel<aenderung::Auftrag>(Aenderung);
    // Notices that name no position concern the head and are ignored here. The order is compared
    // with the number in the search field, which kopfGeoeffnet sets to the loaded one.
    if (a.AufPos <= 0 || a.AuftragNr != edt_suchtxt->text().trimmed().toInt())
        return;
    positionenNeuLesen();
}

// --- the order ---------------------------------------------------------------------------------

int TFAuftrag::Auftragsnummer() const
{
    // 0 stands for "no order" throughout the form; callers test for > 0 instead of asking the
    // dataset themselves.
    if (!qryAufstamm->active() || qryAufstamm->isEmpty())
        return 0;
    return qryAufstamm->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
}

QString TFAuftrag::kopfFeld(const char* name) const
{
    // A closed or empty head and an unknown column all give an empty string, so callers can
    // compare the result without testing the dataset first.
    if (!qryAufstamm->active() || qryAufstamm->isEmpty())
        return QString();
    mv::db::Field* f = qryAufstamm->findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

bool TFAuftrag::_Auftrag_Laden(int AuftragNr)
{
    bool gefunden = false;
    try {
        // Stays true through cancel, close and open, whose events are not caused by the user. Both
        // the normal path and the catch reset it; a new early exit would have to do so too.
        m_laedt = true;
        // Unsaved changes are thrown away here. Whoever loads another order has to call
        // _Speichern_Ausstehend before, as _Auftrag_Suchen does.
        if (qryAufstamm->isEditing())
            qryAufstamm->cancel();
        qryAufstamm->close();
        // Done between close and open, while the dataset holds no rows, so the order is read in
        // the renewed transaction and not in the old one.
        transaktionErneuern(ta_Aufstamm);
        qryAufstamm->paramByName(QStringLiteral("AuftragNr")).setAsInteger(AuftragNr);
        // Opening fires afterOpen and with it kopfGeoeffnet, so title, search field and language
        // are already set when adressenLaden runs.
        qryAufstamm->open();
        m_laedt = false;
        m_neuerAuftrag = false;
        gefunden = !qryAufstamm->isEmpty();
        adressenLaden();
        _Seite_Markieren(PageControl1, TSBemerkung, !kopfFeld("BEMERKUNG").trimmed().isEmpty());
    } catch (const std::exception& e) {
        m_laedt = false;
        if (_dataGlobal)
            _Fehlermeldung_Query(qryAufstamm, QStringLiteral("TFAuftrag._Auftrag_Laden()"),
                                              QStringLiteral("Problem beim Laden des Auftrags.\r\n"), &e);
        gefunden = false;
    }
    // Runs after success, after "not found" and after an error alike, so the controls always match
    // the outcome.
    bedienungFreigeben(gefunden);
    if (!gefunden)
        setCaption(kTitel);
    // the base keeps the key of the order shown
    Kopf_Gezeigt(gefunden ? QString::number(Auftragsnummer()) : QString());
    return gefunden;
}

void TFAuftrag::kopfGeoeffnet()
{
    // A freshly loaded order counts as existing. _Auftrag_Neu relies on this order of steps and
    // sets the flag again once its new order is loaded.
    m_neuerAuftrag = false;
    if (qryAufstamm->isEmpty())
        return;
    const QString nr = kopfFeld("AUFTRAGNR");
    setCaption(QStringLiteral("Aufträge bearbeiten - ") + nr + QStringLiteral(" - "));
    // Brings the field back to the loaded number, against which the notices of other windows are
    // compared.
    edt_suchtxt->setText(nr);
    m_sprache.clear();
    if (_dataKunde) {
        // The language is a convenience: if it cannot be read, the failure is shown and the order
        // opens with an empty language.
        const TErgebnis<QString> sprache = _dataKunde->_Kunde_Get_Sprache(kopfFeld("KUNDENUM"));
        _Ergebnis_Zeigen(sprache, QStringLiteral("T_dataKunde._Kunde_Get_Sprache()"));
        m_sprache = sprache.wertOder(QString());
    }
    _Seite_Markieren(aopgr_Auftragspositionen, aop_VorspannNachspann,
         !kopfFeld("AUFBESTVORSPANN").trimmed().isEmpty() || !kopfFeld("AUFBESTNACHSPANN").trimmed().isEmpty());
    adresseSeiteSetzen();
    dtp_AufBestDatum->setReadOnly(true);
    _Hole_Aufgaben();
    autoHinweiseAktualisieren();
}

void TFAuftrag::kopfVorPost(mv::db::DataSet& ds)
{
    // A remark of blanks alone is stored as null. Null is tested first, so an untouched field is
    // not written to.
    if (mv::db::Field* f = ds.findField(QStringLiteral("BEMERKUNG")))
        if (!f->isNull() && f->asString().trimmed().isEmpty())
            f->clear();
    // With version 1 PLZ_ORT is derived from LAND, PLZ and ORT, and rebuilding it here keeps the
    // joined line from drifting away from them. With any other version it stays as entered.
    if (ds.fieldByName(QStringLiteral("ADRESSE_VERSION")).asInteger() == 1)
        ds.fieldByName(QStringLiteral("PLZ_ORT"))
            .setAsString(TAuftragskopf::Plz_Ort(ds.fieldByName(QStringLiteral("LAND")).asString(),
                                                ds.fieldByName(QStringLiteral("PLZ")).asString(),
                                                ds.fieldByName(QStringLiteral("ORT")).asString()));
}

void TFAuftrag::adresseSeiteSetzen()
{
    // Page 0 belongs to ADRESSE_VERSION 0; any other version, and the state without an order,
    // shows page 1. Customer and delivery address switch together, because the head has one
    // version for both.
    const int seite = qryAufstamm->active() && !qryAufstamm->isEmpty()
                              && qryAufstamm->fieldByName(QStringLiteral("ADRESSE_VERSION")).asInteger() == 0
                          ? 0
                          : 1;
    NB_Knd_Adresse->setCurrentIndex(seite);
    NB_Lief_Adresse->setCurrentIndex(seite);
}

void TFAuftrag::bedienungFreigeben(bool gefunden)
{
    // A control is freed if an order is shown and its name is not among the refusals noted in
    // FormCreate. Search, list and new-order buttons are not in this list, as they must work
    // without an order.
    for (QWidget* w : std::initializer_list<QWidget*>{
             panKopfdaten, GroupBoxPos, btn_loeschen1, btn_print1, LMDButton1, btn_kopieren, btnFertUeber,
             BtFertigungsbelegedrucken, btn_Dispo_Alle, BtLiefUebersicht, BtRechUebersicht, ip_Vorspann, ip_Nachspann,
             ip_TypWeiteres, PageControl1})
        _Controls_Nach_Rechten_Aktivieren(w, gefunden && !m_rechtVerweigert.contains(w->objectName()), false);
}

bool TFAuftrag::_Speichern_Ausstehend()
{
    try {
        // The position goes first: if it cannot be posted, the exception leaves before the head is
        // touched, and the user corrects one thing at a time.
        if (QAufpos->active() && QAufpos->isEditing())
            QAufpos->post();
        if (qryAufstamm->active() && qryAufstamm->isEditing()) {
            // Must run before post, while the head is still in edit. Callers that are about to
            // load another order rely on the answer: true means that nothing is left in edit.
            bestellnummerPruefen();
            qryAufstamm->post();
            transaktionBehalten(ta_Aufstamm);
        }
        // Also reached when nothing was in edit, so calling this without need costs nothing.
        return true;
    } catch (const mv::db::Abort&) {
        // Abort is a stop without a message of its own: the caller learns of it through false, and
        // no error window appears.
        return false;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryAufstamm, QStringLiteral("TFAuftrag._Speichern()"),
                                                QStringLiteral("Fehler beim Speichern des Auftrags.\r\n")
                                                    + QString::fromUtf8(e.what()),
                                                QString(), &e);
        return false;
    }
}

void TFAuftrag::aktualisieren()
{
    // Comes first because _Aufpos_Lesen reads the positions again, and a row still in edit should
    // be posted before that.
    _Speichern_Ausstehend();
    _Aufpos_Lesen();
    _Seite_Markieren(PageControl1, TSBemerkung, !kopfFeld("BEMERKUNG").trimmed().isEmpty());
    if (PageControl1->currentWidget() == TSLieferAdresse || PageControl1->currentWidget() == TSRechnungsAdresse)
        adressenLaden();
    // Last, since it sets buttons and colours by the kind of the head now shown.
    _Auftragstyp_Anzeigen();
}

void TFAuftrag::_Auftrag_Suchen()
{
    const QString text = edt_suchtxt->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int nr = text.toInt(&ok);
    // The field can hold pasted text or a number too large for int, e.g. "99999999999"; both fail
    // here, before anything is saved or loaded.
    if (!ok) {
        messageDlg(QStringLiteral("Die eingegebene Auftragsnummer \"") + text
                       + QStringLiteral("\" hat ein ungültiges Format."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    mv::vcl::WaitCursor warten;
    // Remembers the position under the cursor. Pressing F5 on the same order reads everything
    // again, and the locate below then returns to that row.
    int nummer = 0;
    if (QAufpos->active() && !QAufpos->isEmpty())
        nummer = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // If saving fails, the old order stays on the screen with its changes, because loading would
    // discard them.
    if (!_Speichern_Ausstehend())
        return;
    // Keeps the user out of the head and the positions while they are exchanged;
    // bedienungFreigeben releases them again by result and rights.
    panKopfdaten->setEnabled(false);
    GroupBoxPos->setEnabled(false);
    edt_suchtxt->setText(QString::number(nr));
    try {
        transaktionBehalten(ta_Lokal);
    } catch (const std::exception&) {
        // the order is read afresh below either way
    }
    // No return here: the steps below also run for an unknown number, so the positions and buttons
    // of the previous order do not stay on view. The typed number is put back and focused for
    // correction.
    if (!_Auftrag_Laden(nr)) {
        messageDlg(QStringLiteral("Auftragsnummer ist nicht vorhanden."), MsgType::Information, mv::vcl::mbOK);
        edt_suchtxt->setText(QString::number(nr));
        edt_suchtxt->setFocus();
    }
    brAufpos->SetFixedColumns(1);
    aktualisieren();
    // RAKZ "J" is the flag of code "2", Mengenkontrakt. Its positions may not refer to another
    // contract, so both reference fields are locked. The value is set both ways each time, because
    // the order shown before may have been of the other kind.
    const bool vertrag = kopfFeld("RAKZ") == QLatin1String("J");
    for (const char* f : {"RAAUFTRAGNR", "RAAUFPOS"})
        if (QAufpos->active())
            if (mv::db::Field* feld = QAufpos->findField(QLatin1String(f)))
                feld->setReadOnly(vertrag);
    if (nummer > 0 && QAufpos->active())
        QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    positionZeileGeaendert();
    _Kundennummer_Sperre();
    // Once more at the end, after _Auftragstyp_Anzeigen and _Kundennummer_Sperre have worked on
    // their controls; it also ends the lock set above.
    bedienungFreigeben(Auftragsnummer() > 0);
}

void TFAuftrag::_Blaettern(int Richtung)
{
    // Searching first saves what is pending and loads a number that was typed but not yet
    // searched, so browsing starts from the number in the field.
    _Auftrag_Suchen();
    // A head still in edit means that the save in _Auftrag_Suchen did not go through; moving on
    // would cancel the user's changes.
    if (!_dataGlobal || !qryAufstamm->active() || qryAufstamm->isEditing())
        return;
    const TErgebnis<QString> ziel = _dataGlobal->_Datensatz_Blaettern(
        quint8(Richtung), QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGNR"), edt_suchtxt->text().trimmed());
    // Without a usable neighbour, for example at the end of the orders, the current order stays.
    if (!_Hinweis_Zeigen(ziel))
        return;
    const QString nr = *ziel;
    bool ok = false;
    const int nummer = nr.toInt(&ok);
    if (!ok || nummer <= 0)
        return;
    edt_suchtxt->setText(QString::number(nummer));
    // Loaded directly and not by a second search, since the search above has just saved
    // everything; kind, positions and customer lock are then brought up to date singly.
    _Auftrag_Laden(nummer);
    _Auftragstyp_Anzeigen();
    _Aufpos_Lesen();
    _Kundennummer_Sperre();
}

void TFAuftrag::nachrichtEmpfangen(quint8 Aktion, const QString& Text)
{
    const QMap<QString, QString> werte = TMV_Nachricht::Werte(Text);
    const int auftrag = werte.value(QStringLiteral("AUFTRAGNR")).trimmed().toInt();
    // Reacts to action 1 for the order in the search field. A message without a readable AUFTRAGNR
    // gives 0 and is dropped.
    if (Aktion != 1 || auftrag <= 0 || auftrag != edt_suchtxt->text().trimmed().toInt())
        return;
    const qint64 fenster = werte.value(QStringLiteral("FENSTERHANDLE")).trimmed().toLongLong();
    // A window handle in the message addresses one window when several show the same order; 0 or
    // no handle addresses each of them.
    if (fenster != 0 && fenster != handle())
        return;
    positionenNeuLesen();
}

void TFAuftrag::positionenNeuLesen()
{
    int nummer = 0;
    if (QAufpos->active() && !QAufpos->isEmpty())
        nummer = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // A row in edit is posted before the reread, which would otherwise lose it. The head is left
    // alone: whoever is typing there is not disturbed by a change to the positions.
    if (QAufpos->active() && QAufpos->isEditing())
        QAufpos->post();
    transaktionBehalten(ta_Lokal);
    _Aufpos_Lesen();
    // The reread puts the cursor elsewhere, so it goes back to the remembered row; if that
    // position is gone, locate finds nothing.
    if (nummer > 0 && QAufpos->active())
        QAufpos->locate(QStringLiteral("NUMMER"), nummer);
}

// --- display filters, layout --------------------------------------------------------------------

void TFAuftrag::anzeigeFilterSetzen(bool Disponiert, bool Geliefert, bool Berechnet)
{
    // The boxes are wired to clicked, which setChecked does not emit, so the one read below covers
    // all three changes.
    cb_AnzeigeDisponiert->setChecked(Disponiert);
    cb_AnzeigeGeliefert->setChecked(Geliefert);
    cb_AnzeigeBerechnet->setChecked(Berechnet);
    _Aufpos_Lesen();
}

void TFAuftrag::kopfdatenUmschalten()
{
    m_kopfErweitert = !m_kopfErweitert;
    PageControl1->setVisible(m_kopfErweitert);
    // On a short work area head pages and positions share the place: exactly one of them is
    // visible. With enough room the positions stay and just the head folds.
    if (m_kopfStattPositionen)
        pnl_Positionen->setVisible(!m_kopfErweitert);
    btn_OpenCloseKopfdaten->setToolTip(m_kopfErweitert ? QStringLiteral("Auftragskopfdaten ausblenden")
                                                       : QStringLiteral("Auftragskopfdaten einblenden"));
    btn_OpenCloseKopfdaten->setText(m_kopfErweitert ? QStringLiteral("^") : QStringLiteral("v"));
}

// --- kinds ----------------------------------------------------------------------------------------

void TFAuftrag::_Auftragstyp_Anzeigen()
{
    // First everything that depends on the kind goes back to a basic state, then the kind's branch
    // switches on its own parts. Without this reset the controls of the previous order's kind
    // would remain. A control for a new kind needs a line in both places.
    QWidget* const laufzeit[] = {lRaLaufzeitVon, LRaLaufzeitBis, dbRaLaufzeitVon, dbRaLaufzeitBis};
    for (QWidget* w : laufzeit)
        w->setVisible(false);
    // The kind can lock a control but not give back a right: btnRAPos is free for an Abrufauftrag
    // just when it is not among the refusals of FormCreate.
    const auto frei = [this](QWidget* w, bool an) { w->setEnabled(an && !m_rechtVerweigert.contains(w->objectName())); };
    frei(btArtikelListe, true);
    frei(btnAbrufe, false);
    BtLiefUebersicht->setVisible(true);
    BtRechUebersicht->setVisible(true);
    frei(btnRAPos, false);
    btn_EmpbUebersicht->setVisible(false);
    frei(btn_UebernahmeReklamation, false);
    const QString typ = kopfFeld("AUFTRAGTYP");
    QPalette p = ip_AuftragTyp->palette();
    QColor hintergrund = p.color(QPalette::Window);
    QColor schrift = p.color(QPalette::WindowText);
    // A text that is no known kind keeps the panel's own colours, taken from the palette above.
    if (auftragsart::code(typ) > 0) {
        auftragsart::farben(typ, hintergrund, schrift);
    }
    if (typ == auftragsart::text(auftragsart::Reklamationsauftrag)
        || typ == auftragsart::text(auftragsart::Interne_Reklamation)) {
        frei(btn_UebernahmeReklamation, true);
    } else if (typ == auftragsart::text(auftragsart::Erstmusterauftrag)) {
        btn_EmpbUebersicht->setVisible(true);
    } else if (typ == auftragsart::text(auftragsart::Mengenkontrakt)
               || typ == auftragsart::text(auftragsart::Kanbanauftrag)) {
        // A Mengenkontrakt or Kanbanauftrag runs over a period and is drawn on by call-offs: the
        // term fields and the call-off button appear, the delivery and invoice overviews
        // disappear.
        for (QWidget* w : laufzeit)
            w->setVisible(true);
        frei(btnAbrufe, true);
        BtLiefUebersicht->setVisible(false);
        BtRechUebersicht->setVisible(false);
    } else if (typ == auftragsart::text(auftragsart::Abrufauftrag)) {
        frei(btnRAPos, true);
    }
    // An order with an empty AUFTRAGTYP is shown as "Auftrag", while no order at all leaves the
    // label empty. The two cases look alike in typ, so the dataset is asked as well.
    lbl_AuftragTyp->setText(typ.isEmpty() && qryAufstamm->active() && !qryAufstamm->isEmpty() ? QStringLiteral("Auftrag")
                                                                                               : typ);
    if (lbl_AuftragTyp->text().isEmpty()) {
        hintergrund = p.color(QPalette::Window);
        schrift = p.color(QPalette::WindowText);
    }
    QPalette l = lbl_AuftragTyp->palette();
    l.setColor(QPalette::Window, hintergrund);
    l.setColor(QPalette::WindowText, schrift);
    lbl_AuftragTyp->setPalette(l);
}

int TFAuftrag::artCodeAbfragen(bool AbrufErlauben)
{
    // A negative answer means that the user made no choice; the callers test for < 0, because 0 is
    // the code of the plain order.
    return auftragsart::waehlen(this, AbrufErlauben);
}

int TFAuftrag::artAnlegen(const QString& Code)
{
    TAuftragsartFormular art;
    // Codes without a row, such as "3" and "9", end here with 0, before anything is saved or a
    // number is drawn.
    if (!TAuftragskopf::Art_Zum_Code(Code, art))
        return 0;
    // The text from auftragsart replaces the one from the table, because _Auftragstyp_Anzeigen
    // recognises the kind by comparing AUFTRAGTYP with exactly these texts.
    art.Auftragstyp = auftragsart::text(Code.toInt());
    // The order on the screen is saved before a number is drawn, so a failed save does not use one
    // up.
    if (!_Speichern_Ausstehend())
        return 0;
    const QString benutzer = Aktueller_Anwendername.isEmpty() ? Anmeldename : Aktueller_Anwendername;
    TErgebnis<> texte;
    // Written through ta_Exec and not through the form's head dataset, which goes on showing the
    // old order until the search below loads the new one. Vorgang_Uebergabe is unmarked on
    // success, so it applies to one order.
    const TErgebnis<int> angelegt = Kopfregeln->Auftrag_Anlegen(ta_Exec, art, benutzer, &Vorgang_Uebergabe, &texte);
    if (!_Ergebnis_Zeigen(angelegt, QStringLiteral("TFAuftrag._Auftrag_Anlegen()")))
        return 0;
    // A failure here is reported but does not stop anything: the order exists, without its
    // standard texts.
    _Ergebnis_Zeigen(texte, QStringLiteral("qryAufstammNewRecord"));
    const int nr = *angelegt;
    if (nr <= 0)
        return 0;
    // The new order comes onto the screen the same way as any other, through the search, which
    // also reads its positions and sets its rights.
    edt_suchtxt->setText(QString::number(nr));
    _Auftrag_Suchen();
    _Fokus_Setzen(tKundenum);
    brAufpos->SetFixedColumns(1);
    return nr;
}

void TFAuftrag::_Auftrag_Neu(const QString& KundenNr, bool EDI)
{
    if (!rechtPruefen(btn_new1))
        return;
    // The choice comes before anything else happens; leaving the dialog changes nothing.
    const int code = artCodeAbfragen(true);
    if (code < 0)
        return;
    int nr = 0;
    const QString neinNr = QStringLiteral("Es konnte keine neue Auftrags-Nr. vergeben werden! \r\nBitte nochmal probieren.");
    switch (code) {
    case auftragsart::Auftrag:
        nr = artAnlegen(QStringLiteral("0"));
        if (nr <= 0)
            messageDlg(QStringLiteral("Es konnte keine neue Auftragsnummer vergeben werden! \r\nBitte nochmal probieren."),
                       MsgType::Information, mv::vcl::mbOK);
        break;
    case auftragsart::Abrufauftrag:
        // A call-off is made from an order, so one has to be on the screen; the same holds for the
        // complaints below.
        if (Auftragsnummer() <= 0) {
            messageDlg(QStringLiteral("Für das Erstellen eines Abrufauftrag wählen Sie bitte zuvor einen Auftrag aus von "
                                      "dem Sie den Abrufauftrag erstellen möchten."),
                       MsgType::Information, mv::vcl::mbOK);
            return;
        }
        nr = artAnlegen(QStringLiteral("1"));
        if (nr <= 0)
            messageDlg(neinNr, MsgType::Information, mv::vcl::mbOK);
        break;
    case auftragsart::Mengenkontrakt:
    case auftragsart::Erstmusterauftrag:
    case auftragsart::Lagerauftrag:
    case auftragsart::Lagerauftrag_Teilesatz:
    case auftragsart::Lagerauftrag_Tank:
        // The constants carry the dialog's codes as numbers, so the number as text is the key for
        // Art_Zum_Code.
        nr = artAnlegen(QString::number(code));
        if (nr <= 0)
            messageDlg(neinNr, MsgType::Information, mv::vcl::mbOK);
        // artAnlegen has put the focus on the customer number. A contract leaves it there, the
        // other kinds of this branch move it to the search field.
        if (code != auftragsart::Mengenkontrakt)
            edt_suchtxt->setFocus();
        break;
    case auftragsart::Reparaturauftrag:
    case auftragsart::Kanbanauftrag:
        nr = artAnlegen(QString::number(code));
        edt_suchtxt->setFocus();
        break;
    case auftragsart::Lieferplanauftrag:
        nr = artAnlegen(QString::number(code));
        if (nr <= 0)
            messageDlg(QStringLiteral("Es konnte keine neue Auftragsnummer vergeben werden.\r\nBitte versuchen Sie es "
                                      "erneut."),
                       MsgType::Information, mv::vcl::mbOK);
        edt_suchtxt->setFocus();
        break;
    case auftragsart::Reklamationsauftrag:
    case auftragsart::Interne_Reklamation:
        if (Auftragsnummer() <= 0) {
            messageDlg(QStringLiteral("Für das Erstellen eines Reklamationsauftrags wählen Sie bitte zuvor einen "
                                      "Auftrags aus, von dem Sie den Reklamationsauftrag erstellen möchten."),
                       MsgType::Information, mv::vcl::mbOK);
            return;
        }
        // Complaints are built by _Reklamationsauftrag and not by artAnlegen. nr stays 0, so the
        // method ends below without entering a customer.
        if (messageDlg(QStringLiteral("Möchten Sie für diesen Auftrag einen Reklamationsauftrag erzeugen?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            == mv::vcl::mrYes)
            _Reklamationsauftrag(Auftragsnummer(), true, 0, code == auftragsart::Interne_Reklamation);
        edt_suchtxt->setFocus();
        break;
    default:
        break;
    }
    // Also runs when no order came about, so that buttons and label match the order still shown.
    _Auftragstyp_Anzeigen();
    if (nr <= 0)
        return;
    Q_UNUSED(EDI)
    const QString kunde = KundenNr.trimmed();
    if (!kunde.isEmpty()) {
        // A field can be written just while the head is in edit, and after the search it is not.
        // Setting KUNDENUM fires its onChange, which leads to kundennummerGeaendert, as if the
        // number had been typed.
        if (!qryAufstamm->isEditing())
            qryAufstamm->edit();
        qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).setAsString(kunde);
        brAufpos->update();
    }
    // Must stand after artAnlegen, because loading the new order reset the flag in kopfGeoeffnet.
    // Set here, it makes the next post announce the order as Neu.
    m_neuerAuftrag = true;
}

void TFAuftrag::_Auftragstyp_Aendern()
{
    const int auftrag = Auftragsnummer();
    if (auftrag <= 0 || !rechtPruefen(lbl_TypAendern))
        return;
    int nummer = 0;
    if (QAufpos->active() && !QAufpos->isEmpty())
        nummer = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    if (!_Speichern_Ausstehend())
        return;
    // Asked after saving, so the check reads positions that are already stored and not a row still
    // in edit.
    const TErgebnis<bool> disponiert = Positionsregeln->Disposition_Durchgefuehrt(ta_Lokal, auftrag);
    if (nummer > 0 && QAufpos->active())
        QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    // a check that cannot be made refuses the change rather than allowing it blindly
    if (!_Ergebnis_Zeigen(disponiert, QStringLiteral("TFAuftrag._Auftragstyp_Aendern()")))
        return;
    if (*disponiert) {
        messageDlg(QStringLiteral("Die Disposition mindestens einer Auftragsposition wurde bereits durchgeführt.\r\n"
                                  "Eine Änderung des Auftragstyps ist deshalb nicht mehr möglich.\r\nBitte evtl. "
                                  "Dispositionen löschen."),
                   MsgType::Warning, mv::vcl::mbCancel);
        return;
    }
    const int code = artCodeAbfragen(true);
    if (code < 0)
        return;
    // The refused codes get a message that names the reason; Art_Zum_Code below would turn them
    // away too, but silently.
    const QString verweigert = TAuftragskopf::Artwechsel_Verweigert(QString::number(code));
    if (!verweigert.isEmpty()) {
        messageDlg(verweigert, MsgType::Information, mv::vcl::mbOK);
        return;
    }
    TAuftragsartFormular art;
    if (!TAuftragskopf::Art_Zum_Code(QString::number(code), art))
        return;
    // Same replacement as in artAnlegen, so that a changed order bears exactly the text a new one
    // would have.
    art.Auftragstyp = auftragsart::text(code);
    try {
        if (!qryAufstamm->isEditing())
            qryAufstamm->edit();
        // Type text and flags are written together in one post, so the stored head does not show a
        // new text beside the old flag.
        TAuftragskopf::Art_Setzen(*qryAufstamm, art);
        qryAufstamm->post();
        transaktionBehalten(ta_Aufstamm);
    } catch (const std::exception& e) {
        // Takes the half-made change back, so the head on the screen shows the stored kind again
        // and a later save does not try to write it once more.
        if (qryAufstamm->isEditing())
            qryAufstamm->cancel();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryAufstamm, QStringLiteral("TFAuftrag._Auftragstyp_Aendern()"),
                                                QStringLiteral("Fehler beim Ändern des Auftragstyps.\r\n")
                                                    + QString::fromUtf8(e.what()),
                                                QString(), &e);
    }
    // Runs after success and after failure; it reads the kind from the dataset, so in either case
    // the label shows what the head now holds.
    _Auftragstyp_Anzeigen();
}
