#include "interfaces/zorirevu/fenster/fplanungfauser.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/data/dataglobal.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using mv::vcl::MsgType;

namespace {

template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QTableWidget* raster(QWidget* owner, const char* name, const QStringList& spalten)
{
    auto* t = benannt(new QTableWidget(0, int(spalten.size()), owner), name);
    t->setHorizontalHeaderLabels(spalten);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void zelle(QTableWidget* t, int zeile, int spalte, const QString& text)
{
    t->setItem(zeile, spalte, new QTableWidgetItem(text));
}

QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

const QString kRoutine = QStringLiteral("TFPlanungFauser.");

} // namespace

TFPlanungFauser::TFPlanungFauser(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFPlanungFauser"));
    setCaption(QStringLiteral("Synchronisierung mit ZorIrevu"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    auto* haupt = new QVBoxLayout(this);
    pcSynchro = benannt(new QTabWidget(this), "pcSynchro");
    haupt->addWidget(pcSynchro, 1);

    // order positions
    auto* tsAufpos = benannt(new QWidget(pcSynchro), "tsAufpos");
    auto* la = new QVBoxLayout(tsAufpos);
    la->addWidget(new QLabel(QStringLiteral("Übergabe der Auftragspositionen aus Moltrevo an ZorIrevu."), tsAufpos));
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Auftrag"), tsAufpos));
    cbFilterOperator = benannt(new QComboBox(tsAufpos), "cbFilterOperator");
    cbFilterOperator->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    filter->addWidget(cbFilterOperator);
    edFilterAuftragNr = benannt(new QLineEdit(tsAufpos), "edFilterAuftragNr");
    filter->addWidget(edFilterAuftragNr);
    filter->addWidget(new QLabel(QStringLiteral("Pos."), tsAufpos));
    edFilterAufpos = benannt(new QLineEdit(tsAufpos), "edFilterAufpos");
    filter->addWidget(edFilterAufpos);
    rbAufposEgal = benannt(new QRadioButton(QStringLiteral("egal"), tsAufpos), "rbAufposEgal");
    rbAufposAktual = benannt(new QRadioButton(QStringLiteral("aktualis."), tsAufpos), "rbAufposAktual");
    rbAufposLoeschen = benannt(new QRadioButton(QStringLiteral("löschen"), tsAufpos), "rbAufposLoeschen");
    rbAufposEgal->setChecked(true);
    for (QRadioButton* rb : {rbAufposEgal, rbAufposAktual, rbAufposLoeschen}) {
        filter->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    }
    btnAktualisieren = mv::vcl::button(tsAufpos, QStringLiteral("btnAktualisieren"),
                                       QStringLiteral("Auftragspositionen für Übergabe ermitteln"));
    filter->addWidget(btnAktualisieren);
    la->addLayout(filter);
    dbgridExport = raster(tsAufpos, "dbgridExport",
                          {QStringLiteral("AuftragNr"), QStringLiteral("AufPos"), QStringLiteral("ArtikelNr"),
                           QStringLiteral("BMenge"), QStringLiteral("Termin"), QStringLiteral("Int. Termin"),
                           QStringLiteral("PLANFAUSERKZ")});
    // the flag is edited in the list and saved at once
    dbgridExport->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(dbgridExport, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_aufposLaden || i->column() != 6 || i->row() >= m_positionen.size())
            return;
        mv::vcl::guarded([this, i] { kennzeichenSetzen(i->row(), i->text()); });
    });
    la->addWidget(dbgridExport, 1);
    lblAnzahlAufpos = benannt(new QLabel(tsAufpos), "lblAnzahlAufpos");
    la->addWidget(lblAnzahlAufpos);
    pcSynchro->addTab(tsAufpos, QStringLiteral("Auftr.-positionen"));
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    for (QLineEdit* e : {edFilterAuftragNr, edFilterAufpos})
        connect(e, &QLineEdit::returnPressed, btnAktualisieren, &QPushButton::click);

    // shop-floor times
    auto* tsBDE = benannt(new QWidget(pcSynchro), "tsBDEZeiten");
    auto* lb = new QVBoxLayout(tsBDE);
    lb->addWidget(new QLabel(QStringLiteral("Übergabe der BDE-Zeiten aus Moltrevo an ZorIrevu."), tsBDE));
    auto* bdeFilter = new QHBoxLayout;
    cbBdeFilter = benannt(new QComboBox(tsBDE), "cbBdeFilter");
    cbBdeFilter->addItem(QStringLiteral("noch zu aktualisieren"), QStringLiteral("aktualis."));
    cbBdeFilter->addItem(QStringLiteral("bereits aktualisierte"), QStringLiteral("OK"));
    cbBdeFilter->addItem(QStringLiteral("Aktualisierungsfehler"), QStringLiteral("F "));
    cbBdeFilter->addItem(QStringLiteral("egal"), QString());
    bdeFilter->addWidget(cbBdeFilter);
    btnBdeAktualis = mv::vcl::button(tsBDE, QStringLiteral("btnBdeAktualis"),
                                     QStringLiteral("Summierte BDE-Zeiten für Übergabe ermitteln"));
    bdeFilter->addWidget(btnBdeAktualis);
    BtZeiterfassung = mv::vcl::button(tsBDE, QStringLiteral("BtZeiterfassung"), QStringLiteral("Zeiterf."));
    bdeFilter->addWidget(BtZeiterfassung);
    BtPosLoesch = mv::vcl::button(tsBDE, QStringLiteral("BtPosLoesch"), QStringLiteral("Löschen"));
    bdeFilter->addWidget(BtPosLoesch);
    btnAlleOK = mv::vcl::button(tsBDE, QStringLiteral("alleangezeigtenZeitstzeaufOKsetzen1"),
                                QStringLiteral("alle angezeigten Zeitsätze auf \"OK\" setzen"));
    bdeFilter->addWidget(btnAlleOK);
    lb->addLayout(bdeFilter);
    dbgrdBDEZeiten = raster(tsBDE, "dbgrdBDEZeiten",
                            {QStringLiteral("OrName"), QStringLiteral("Name"), QStringLiteral("WPlace"),
                             QStringLiteral("Ate"), QStringLiteral("PLANFAUSERKZ"), QStringLiteral("ZeitNr")});
    lb->addWidget(dbgrdBDEZeiten, 1);
    pcSynchro->addTab(tsBDE, QStringLiteral("BDE-Zeiten"));
    connect(btnBdeAktualis, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnBdeAktualisClick(); }); });
    connect(cbBdeFilter, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { btnBdeAktualisClick(); }); });
    connect(BtPosLoesch, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtPosLoeschClick(); }); });
    connect(btnAlleOK, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { alleangezeigtenZeitstzeaufOKsetzen1Click(); }); });
    connect(BtZeiterfassung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtZeiterfassungClick(); }); });

    // customers
    auto* tsKunden = benannt(new QWidget(pcSynchro), "tsKunden");
    auto* lc = new QVBoxLayout(tsKunden);
    lc->addWidget(new QLabel(QStringLiteral("Übergabe neuer Kunden an ZorIrevu."), tsKunden));
    auto* kundFilter = new QHBoxLayout;
    cbKundFilter = benannt(new QComboBox(tsKunden), "cbKundFilter");
    cbKundFilter->addItem(QStringLiteral("nur nicht übergebene"), QStringLiteral("aktualis."));
    cbKundFilter->addItem(QStringLiteral("nur bereits übergebene"), QStringLiteral("OK"));
    cbKundFilter->addItem(QStringLiteral("egal"), QString());
    kundFilter->addWidget(cbKundFilter);
    btnKundenAktualis = mv::vcl::button(tsKunden, QStringLiteral("btnKundenAktualis"),
                                        QStringLiteral("Kunden für Übergabe ermitteln"));
    kundFilter->addWidget(btnKundenAktualis);
    lc->addLayout(kundFilter);
    dbgrdKunden = raster(tsKunden, "dbgrdKunden",
                         {QStringLiteral("KundenNr"), QStringLiteral("Name"), QStringLiteral("PLANFAUSERKZ")});
    lc->addWidget(dbgrdKunden, 1);
    pcSynchro->addTab(tsKunden, QStringLiteral("Kunden"));
    connect(btnKundenAktualis, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKundenAktualisClick(); }); });
    connect(cbKundFilter, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { btnKundenAktualisClick(); }); });

    // cost centre conversion
    auto* tsKstUms = benannt(new QWidget(pcSynchro), "tsKstUmsetz");
    auto* lk = new QVBoxLayout(tsKstUms);
    lk->addWidget(new QLabel(QStringLiteral("Umsetzungstabelle für ZorIrevu-Angebotsmaschinen."), tsKstUms));
    auto* neu = new QHBoxLayout;
    neu->addWidget(new QLabel(QStringLiteral("MV-Kostenstelle"), tsKstUms));
    cbKstUmsKst = benannt(new QComboBox(tsKstUms), "cbKstUmsKst");
    neu->addWidget(cbKstUmsKst);
    neu->addWidget(new QLabel(QStringLiteral("ZorIrevu-Kostenstelle"), tsKstUms));
    edKstUmsZorIrevu = benannt(new QLineEdit(tsKstUms), "edKstUmsZorIrevu");
    edKstUmsZorIrevu->setMaxLength(24);
    edKstUmsZorIrevu->setToolTip(QStringLiteral("in exakter ZorIrevu-Schreibweise!"));
    neu->addWidget(edKstUmsZorIrevu);
    btnKstUmsNeu = mv::vcl::button(tsKstUms, QStringLiteral("btnKstUmsNeu"), QStringLiteral("Neu"));
    btnKstUmsDelete = mv::vcl::button(tsKstUms, QStringLiteral("btnKstUmsDelete"), QStringLiteral("Löschen"));
    btnKstUmsAktual = mv::vcl::button(tsKstUms, QStringLiteral("btnKstUmsAktual"), QStringLiteral("Aktualisieren"));
    for (QPushButton* b : {btnKstUmsNeu, btnKstUmsDelete, btnKstUmsAktual})
        neu->addWidget(b);
    lk->addLayout(neu);
    dbgrdKstUms = raster(tsKstUms, "dbgrdKstUms",
                         {QStringLiteral("MV-Kostenstelle"), QStringLiteral("berKstBez"),
                          QStringLiteral("ZorIrevu-Kostenstelle")});
    // the ZorIrevu name is edited in the grid and saved at once
    dbgrdKstUms->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    lk->addWidget(dbgrdKstUms, 1);
    pcSynchro->addTab(tsKstUms, QStringLiteral("Kostenstellen-Umsetzung"));
    connect(btnKstUmsNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKstUmsNeuClick(); }); });
    connect(btnKstUmsDelete, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKstUmsDeleteClick(); }); });
    connect(btnKstUmsAktual, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKstUmsAktualClick(); }); });
    connect(dbgrdKstUms, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_umsetzungLaden || i->column() != 2 || i->row() >= m_umsetzung.size())
            return;
        mv::vcl::guarded([this, i] {
            const TFauserKstUmsetzung& u = m_umsetzung[i->row()];
            const auto r = dienst()->_KstUmsetzung_Speichern(u.Nummer, u.MVKstNr, i->text());
            if (!r)
                mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
            btnKstUmsAktualClick();
        });
    });

    // protocol
    auto* tsFehler = benannt(new QWidget(pcSynchro), "tsFehler");
    auto* lf = new QVBoxLayout(tsFehler);
    lf->addWidget(new QLabel(QStringLiteral("Protokoll für Fehler und/oder Sql-Befehlsübergaben an ZorIrevu"), tsFehler));
    cbDebugModus = benannt(new QCheckBox(QStringLiteral("alle SQL-Übergaben an ZorIrevu hier protokollieren"), tsFehler),
                           "cbDebugModus");
    lf->addWidget(cbDebugModus);
    memFehler = benannt(new QPlainTextEdit(tsFehler), "memFehler");
    memFehler->setReadOnly(true);
    lf->addWidget(memFehler, 1);
    pcSynchro->addTab(tsFehler, QStringLiteral("Fehler/Protokoll"));

    // the run
    auto* lauf = new QFormLayout;
    auto zeile = [&](QCheckBox*& cb, const char* cbName, const QString& text, QLabel*& l, const char* lName) {
        cb = benannt(new QCheckBox(text, this), cbName);
        cb->setChecked(true);
        l = benannt(new QLabel(this), lName);
        l->setToolTip(QStringLiteral("Fehler: Details sichtbar unter Register \"Fehler/Protokoll\""));
        lauf->addRow(cb, l);
    };
    zeile(cbAufpos, "cbAufpos", QStringLiteral("Auftr.-positionen ->"), lblErgAufpos, "lblErgAufpos");
    zeile(cbKunden, "cbKunden", QStringLiteral("Kunden ->"), lblErgKunden, "lblErgKunden");
    zeile(cbBDE, "cbBDE", QStringLiteral("BDE-Zeiten ->"), lblErgBDE, "lblErgBDE");
    zeile(cbPlanzeiten, "cbPlanzeiten", QStringLiteral("<- ZorIrevu: AG-Termine"), lblErgPlanzeiten, "lblErgPlanzeiten");
    haupt->addLayout(lauf);
    auto* knoepfe = new QHBoxLayout;
    btnFBtoZorirevu = mv::vcl::button(this, QStringLiteral("btnFBtoZorirevu"),
                                      QStringLiteral("Synchronisierung mit ZorIrevu starten ..."));
    btnEnde = mv::vcl::button(this, QStringLiteral("btnEnde"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btnFBtoZorirevu);
    knoepfe->addStretch();
    knoepfe->addWidget(btnEnde);
    haupt->addLayout(knoepfe);
    connect(btnFBtoZorirevu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnFBtoZorirevuClick(); }); });
    connect(btnEnde, &QPushButton::clicked, this, [this] { close(); });
    pcSynchro->setCurrentIndex(0);
    if (const auto k = dienst()->_Planungskostenstellen())
        for (const auto& [nr, bez] : k.wert())
            cbKstUmsKst->addItem(QString::number(nr) + QStringLiteral(" ") + bez, nr);
    btnKstUmsAktualClick();
    // new orders may bring new customers
    connect(cbAufpos, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            cbKunden->setChecked(true);
    });
}

TFPlanungFauser::~TFPlanungFauser() = default;

T_dataPlanungFauser* TFPlanungFauser::dienst()
{
    return qobject_cast<T_dataPlanungFauser*>(
        Formularregister().modulErzeugen(QStringLiteral("T_dataPlanungFauser"), QCoreApplication::instance()));
}

void TFPlanungFauser::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    if (T_dataPlanungFauser* d = dienst())
        d->Trennen();
}

void TFPlanungFauser::zaehlerZeigen(QLabel* l, const QString& text, int fehler)
{
    l->setText(fehler > 0 ? text + QStringLiteral("   Fehler: ") + QString::number(fehler) : text);
    l->setStyleSheet(fehler > 0 ? QStringLiteral("color: red") : QString());
}

void TFPlanungFauser::btnAktualisierenClick()
{
    mv::vcl::WaitCursor warten;
    TFauserAufposFilter f;
    f.Operator = cbFilterOperator->currentText();
    f.AuftragNr = edFilterAuftragNr->text();
    f.AufPos = edFilterAufpos->text();
    f.Kennzeichen = rbAufposAktual->isChecked() ? QStringLiteral("aktualis.")
                    : rbAufposLoeschen->isChecked() ? QStringLiteral("löschen")
                                                    : QString();
    const auto r = dienst()->_Hole_Aufpos(f);
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_positionen = r.wert();
    m_aufposGeladen = true;
    m_aufposLaden = true;
    dbgridExport->setRowCount(int(m_positionen.size()));
    for (int i = 0; i < m_positionen.size(); ++i) {
        const TFauserAufpos& p = m_positionen[i];
        zelle(dbgridExport, i, 0, QString::number(p.AuftragNr));
        zelle(dbgridExport, i, 1, QString::number(p.AufPos));
        zelle(dbgridExport, i, 2, p.ArtikelNr);
        zelle(dbgridExport, i, 3, QString::number(p.BMenge));
        zelle(dbgridExport, i, 4, datum(p.Termin));
        zelle(dbgridExport, i, 5, datum(p.InternerTermin));
        zelle(dbgridExport, i, 6, p.PlanFauserKz);
        for (int c = 0; c < 6; ++c)
            dbgridExport->item(i, c)->setFlags(dbgridExport->item(i, c)->flags() & ~Qt::ItemIsEditable);
    }
    m_aufposLaden = false;
    lblAnzahlAufpos->setText(QStringLiteral("Anzahl: ") + QString::number(m_positionen.size()));
}

void TFPlanungFauser::btnBdeAktualisClick()
{
    const auto r = dienst()->_Hole_BDEZeiten(cbBdeFilter->currentData().toString());
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_zeiten = r.wert();
    dbgrdBDEZeiten->setRowCount(int(m_zeiten.size()));
    for (int i = 0; i < m_zeiten.size(); ++i) {
        const TFauserZeitZeile& z = m_zeiten[i];
        zelle(dbgrdBDEZeiten, i, 0, z.OrName);
        zelle(dbgrdBDEZeiten, i, 1, z.Name);
        zelle(dbgrdBDEZeiten, i, 2, z.WPlace);
        zelle(dbgrdBDEZeiten, i, 3, QString::number(z.Ate));
        zelle(dbgrdBDEZeiten, i, 4, z.PlanFauserKz);
        zelle(dbgrdBDEZeiten, i, 5, z.ZeitNr > 0 ? QString::number(z.ZeitNr) : QString());
    }
}

void TFPlanungFauser::BtZeiterfassungClick()
{
    const int zeile = dbgrdBDEZeiten->currentRow();
    if (zeile < 0 || zeile >= m_zeiten.size() || m_zeiten[zeile].ZeitNr <= 0)
        return;
    // the manual time recording is reached by name
    const QString klasse = QStringLiteral("TFZeitErf");
    if (!Formularregister().vorhanden(klasse)) {
        mv::vcl::messageDlgCaption(klasse, Noch_Nicht_Verfuegbar, MsgType::Information, mv::vcl::mbOK);
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
    if (!f)
        return;
    // the time record number into its field, then its search
    if (auto* nr = f->findChild<QLineEdit*>(QStringLiteral("edZeitSatzNr")))
        nr->setText(QString::number(m_zeiten[zeile].ZeitNr));
    QMetaObject::invokeMethod(f, "BtStartClick");
    f->show();
}

void TFPlanungFauser::btnFBtoZorirevuClick()
{
    T_dataPlanungFauser* d = dienst();
    if (!d->Verbinden()) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("PlanungFauser.create"),
                                    QStringLiteral("Keine Verbindung zur ZorIrevu-Datenbank möglich.\r\nBitte überprüfen "
                                                   "Sie, ob der BDE-Alias \"Fauser\" richtig eingerichtet ist!"),
                                    d->Verbindungsfehler(), nullptr);
        return;
    }
    memFehler->clear();
    for (QLabel* l : {lblErgAufpos, lblErgKunden, lblErgBDE, lblErgPlanzeiten})
        zaehlerZeigen(l, QString(), 0);
    if (cbAufpos->isChecked() && !m_aufposGeladen) {
        mv::vcl::messageDlg(QStringLiteral("Die Anzeige der Auftragspositionen wurde noch nicht aktualisert!"),
                            MsgType::Information, mv::vcl::mbOK);
        lblErgAufpos->setText(QStringLiteral("0"));
        return;
    }
    btnEnde->setEnabled(false);
    TFauserLauf lauf;
    lauf.Aufpos = cbAufpos->isChecked();
    lauf.Kunden = cbKunden->isChecked();
    lauf.BDEZeiten = cbBDE->isChecked();
    lauf.Planzeiten = cbPlanzeiten->isChecked();
    d->Debug = cbDebugModus->isChecked();
    const auto r = [&] {
        mv::vcl::WaitCursor warten;
        return d->_Synchronisieren(lauf, m_positionen);
    }();
    btnEnde->setEnabled(true);
    memFehler->setPlainText(d->Protokoll);
    pcSynchro->tabBar()->setTabTextColor(pcSynchro->indexOf(pcSynchro->findChild<QWidget*>(QStringLiteral("tsFehler"))), d->Protokoll.isEmpty() ? QColor() : QColor(Qt::red));
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Error, mv::vcl::mbOK);
        return;
    }
    const TFauserLauf& e = r.wert();
    cbKunden->setChecked(e.Kunden);
    zaehlerZeigen(lblErgAufpos,
                  QStringLiteral("aktualisiert: %1   gelöscht: %2").arg(e.ErgAufpos.Anzahl).arg(e.ErgAufpos.Geloescht),
                  e.ErgAufpos.Fehler);
    zaehlerZeigen(lblErgKunden, QString::number(e.ErgKunden.Anzahl), e.ErgKunden.Fehler);
    zaehlerZeigen(lblErgBDE, QString::number(e.ErgBDEZeiten.Anzahl), e.ErgBDEZeiten.Fehler);
    zaehlerZeigen(lblErgPlanzeiten,
                  QStringLiteral("AG-Termine: %1   Auftr.-Pos-Termine: %2")
                      .arg(e.ErgPlanzeiten.Anzahl)
                      .arg(e.ErgProjekttermine.Anzahl),
                  e.ErgPlanzeiten.Fehler + e.ErgProjekttermine.Fehler);
    if (e.ErgBDEZeiten.Fehler > 0)
        cbBdeFilter->setCurrentIndex(2);
    else
        cbBdeFilter->setCurrentIndex(0);
    // afterwards the customers still to send
    cbKundFilter->setCurrentIndex(0);
    btnAktualisierenClick();
    btnBdeAktualisClick();
    btnKundenAktualisClick();
}

void TFPlanungFauser::btnKundenAktualisClick()
{
    const auto r = dienst()->_Hole_Kunden(cbKundFilter->currentData().toString());
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    dbgrdKunden->setRowCount(int(r.wert().size()));
    for (int i = 0; i < r.wert().size(); ++i)
        for (int c = 0; c < 3; ++c)
            zelle(dbgrdKunden, i, c, r.wert()[i].value(c));
}

void TFPlanungFauser::btnKstUmsAktualClick()
{
    const auto r = dienst()->_Hole_KstUmsetzung();
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_umsetzung = r.wert();
    m_umsetzungLaden = true;
    dbgrdKstUms->setRowCount(int(m_umsetzung.size()));
    for (int i = 0; i < m_umsetzung.size(); ++i) {
        const TFauserKstUmsetzung& u = m_umsetzung[i];
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(u.MVKstNr) : c == 1 ? u.KstBez : u.ZorIrevuKst);
            if (c < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            dbgrdKstUms->setItem(i, c, item);
        }
    }
    m_umsetzungLaden = false;
}

void TFPlanungFauser::btnKstUmsNeuClick()
{
    const auto r = dienst()->_KstUmsetzung_Speichern(0, cbKstUmsKst->currentData().toInt(), edKstUmsZorIrevu->text());
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    edKstUmsZorIrevu->clear();
    btnKstUmsAktualClick();
}

void TFPlanungFauser::btnKstUmsDeleteClick()
{
    const int zeile = dbgrdKstUms->currentRow();
    if (zeile < 0 || zeile >= m_umsetzung.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Umsetzungseintrag löschen?"), MsgType::Confirmation, mv::vcl::mbYesNo) !=
        mv::vcl::mrYes)
        return;
    const auto r = dienst()->_KstUmsetzung_Loeschen(m_umsetzung[zeile].Nummer);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    btnKstUmsAktualClick();
}

void TFPlanungFauser::BtPosLoeschClick()
{
    const int zeile = dbgrdBDEZeiten->currentRow();
    if (zeile < 0 || zeile >= m_zeiten.size() || m_zeiten[zeile].ZeitNr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Aktuelle Position aus Übergabetabelle löschen?"), MsgType::Confirmation,
                            mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    const auto r = dienst()->_BDEZeit_Loeschen(m_zeiten[zeile].Nummer);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    btnBdeAktualisClick();
}

void TFPlanungFauser::alleangezeigtenZeitstzeaufOKsetzen1Click()
{
    if (m_zeiten.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Alle angezeigten (%1)  Zeiteinträge auf \"OK\" setzen?").arg(m_zeiten.size()),
                            MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    QList<int> nummern;
    for (const TFauserZeitZeile& z : m_zeiten)
        nummern << z.Nummer;
    const auto r = dienst()->_BDEZeiten_OK_Setzen(nummern);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    btnBdeAktualisClick();
}

void TFPlanungFauser::kennzeichenSetzen(int Zeile, const QString& Kennzeichen)
{
    static const QStringList werte = {QStringLiteral("aktualis."), QStringLiteral("löschen"), QStringLiteral("OK"),
                                      QStringLiteral("GELÖSCHT")};
    TFauserAufpos& p = m_positionen[Zeile];
    const QString kz = Kennzeichen.trimmed();
    if (!werte.contains(kz)) {
        mv::vcl::messageDlg(QStringLiteral("Erlaubt sind: ") + werte.join(QStringLiteral(", ")), MsgType::Warning,
                            mv::vcl::mbOK);
    } else if (const auto r = dienst()->_Planungskennzeichen_Setzen(p.AuftragNr, p.AufPos, kz); !r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    } else {
        p.PlanFauserKz = kz;
    }
    m_aufposLaden = true;
    dbgridExport->item(Zeile, 6)->setText(p.PlanFauserKz);
    m_aufposLaden = false;
}
