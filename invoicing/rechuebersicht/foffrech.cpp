// The invoice overview window: the invoice page with its filters, list and
// totals, the sums page per customer and their prints.
#include "invoicing/rechuebersicht/foffrech.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QLineEdit>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/auswertung.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/memorydataset.h"
#include "platform/report/datatable.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"

namespace {

QString offBetrag(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

QString offTag(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

TJaNein jaNein(const QCheckBox* ja, const QCheckBox* nein)
{
    return ja->isChecked() ? TJaNein::Ja : nein->isChecked() ? TJaNein::Nein : TJaNein::Egal;
}

QDateEdit* offDatum(QWidget* owner, const char* name)
{
    auto* d = fensterbau::benannt(new QDateEdit(QDate::currentDate(), owner), name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

} // namespace

TFOffRech::TFOffRech(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFOffRech"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Rechnungsübersicht"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::benannt(new mv::comp::TInfoPanel(this), "ip_Kopf");
    ip_Kopf->SetTitle(QStringLiteral("Rechnungsübersicht"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Hier erhalten Sie einen vollständigen Überblick über alle Rechnungen. Zur Anzeige von Rechnungen geben Sie die "
        "erforderlichen Filterkriterien und Einstellungen an und stellen die gewünschte Sortierung ein. Auf der "
        "Registerseite \"Summe\" werden Rechnungssummen automatisch erstellt und in der Zusammenfassung separat "
        "ausgegeben. Optional können Sie die Summenbildung durch separate Filtereinstellungen ermitteln."));
    haupt->addWidget(ip_Kopf);
    pc_Seiten = fensterbau::benannt(new QTabWidget(this), "pc_Seiten");
    haupt->addWidget(pc_Seiten, 1);

    // --- page "Rechnungen" ---
    auto* seite = new QWidget(pc_Seiten);
    seite->setObjectName(QStringLiteral("ts_Rechnungen"));
    auto* sl = new QVBoxLayout(seite);
    auto* f = new QGridLayout();
    const auto ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
    tRechNr = fensterbau::benannt(new QLineEdit(seite), "tRechNr");
    tRechVon = fensterbau::benannt(new QLineEdit(seite), "tRechVon");
    tRechBis = fensterbau::benannt(new QLineEdit(seite), "tRechBis");
    for (QLineEdit* e : {tRechNr, tRechVon, tRechBis})
        e->setValidator(ziffern);
    chk_Rechdatum = fensterbau::benannt(new QCheckBox(seite), "chk_Rechdatum");
    tVonRechdatum = offDatum(seite, "tVonRechdatum");
    tBisRechdatum = offDatum(seite, "tBisRechdatum");
    chk_Termin = fensterbau::benannt(new QCheckBox(seite), "chk_Termin");
    tVonTermin = offDatum(seite, "tVonTermin");
    tBisTermin = offDatum(seite, "tBisTermin");
    LCBKundenfilter = fensterbau::benannt(new QComboBox(seite), "LCBKundenfilter");
    LCBKundenfilter->setEditable(true);
    LCBKundenfilter->setInsertPolicy(QComboBox::NoInsert);
    lbl_Kunde = fensterbau::benannt(new QLabel(seite), "lbl_Kunde");
    tmr_Kundenfilter = new QTimer(this);
    tmr_Kundenfilter->setObjectName(QStringLiteral("tmr_Kundenfilter"));
    tmr_Kundenfilter->setSingleShot(true);
    tmr_Kundenfilter->setInterval(300);
    edt_ArtikelNr = fensterbau::benannt(new QLineEdit(seite), "edt_ArtikelNr");
    edt_ArtikelNr->setToolTip(QStringLiteral("Exakte Suche nach Artikelnummer"));
    edt_BestellNr = fensterbau::benannt(new QLineEdit(seite), "edt_BestellNr");
    edt_BestellNr->setToolTip(QStringLiteral("Ähnlichkeitssuche nach Bestellnummer"));
    chbx_TypRechnung = fensterbau::benannt(new QCheckBox(QStringLiteral("Rechnung"), seite), "chbx_TypRechnung");
    chbx_TypKorrektur = fensterbau::benannt(new QCheckBox(QStringLiteral("Korrekturrechnung"), seite), "chbx_TypKorrektur");
    chbx_TypProforma = fensterbau::benannt(new QCheckBox(QStringLiteral("Proforma-Rechnung"), seite), "chbx_TypProforma");
    const auto paar = [&](const char* ja, const char* nein, QCheckBox*& a, QCheckBox*& b) {
        a = fensterbau::benannt(new QCheckBox(QStringLiteral("Ja"), seite), ja);
        b = fensterbau::benannt(new QCheckBox(QStringLiteral("Nein"), seite), nein);
        connect(a, &QCheckBox::toggled, this, [b](bool an) { if (an) b->setChecked(false); });
        connect(b, &QCheckBox::toggled, this, [a](bool an) { if (an) a->setChecked(false); });
    };
    paar("chbx_GedrucktJa", "chbx_GedrucktNein", chbx_GedrucktJa, chbx_GedrucktNein);
    paar("chbx_BezahltJa", "chbx_BezahltNein", chbx_BezahltJa, chbx_BezahltNein);
    paar("chbx_ExportiertJa", "chbx_ExportiertNein", chbx_ExportiertJa, chbx_ExportiertNein);
    paar("chbx_InVerzugJa", "chbx_InVerzugNein", chbx_InVerzugJa, chbx_InVerzugNein);
    paar("chbx_StorniertJa", "chbx_StorniertNein", chbx_StorniertJa, chbx_StorniertNein);
    dbc_Sortierung = fensterbau::benannt(new QComboBox(seite), "dbc_Sortierung");
    dbc_Sortierung->addItems({QStringLiteral("Rechnungsnummer"), QStringLiteral("Kundennummer"),
                              QStringLiteral("Rechnungsdatum"), QStringLiteral("Fälligkeit"), QStringLiteral("Verzugstage"),
                              QStringLiteral("Rechnungswert")});
    dbc_SortierRichtung = fensterbau::benannt(new QComboBox(seite), "dbc_SortierRichtung");
    dbc_SortierRichtung->addItem(QStringLiteral("Aufsteigend"), QStringLiteral("asc"));
    dbc_SortierRichtung->addItem(QStringLiteral("Absteigend"), QStringLiteral("desc"));
    int r = 0;
    const auto zeile = [&](const QString& titel, std::initializer_list<QWidget*> ws) {
        f->addWidget(new QLabel(titel, seite), r, 0);
        int s = 1;
        for (QWidget* w : ws)
            f->addWidget(w, r, s++);
        ++r;
    };
    zeile(QStringLiteral("Rechnungs-\r\nnummer"), {tRechNr});
    zeile(QStringLiteral("Rechnungs-\r\nnummern"), {tRechVon, tRechBis});
    const auto zeitraumKnopf = [this](QWidget* owner, const char* name, int paar) {
        auto* b = fensterbau::knopf(owner, QLatin1String(name), QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Zeitbereich: Heute - Weitere vordefinierte Zeitbereiche über Kontextmenü"));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QPushButton::clicked, this, [this, paar] { Zeitraum_Setzen(paar, 1); });
        connect(b, &QPushButton::customContextMenuRequested, this, [this, b, paar](const QPoint& pos) {
            static const std::pair<const char*, int> eintraege[] = {
                {"Heute", 1},          {"Morgen", 4},           {"Gestern", 2},           {"Vorgestern", 3},
                {"Diese Woche", 6},    {"Nächste Woche", 9},    {"Übernächste Woche", 10}, {"Letzte Woche", 7},
                {"Vorletzte Woche", 8}, {"Diesen Monat", 11},   {"Nächsten Monat", 14},  {"Übernächsten Monat", 15},
                {"Letzten Monat", 12}, {"Vorletzten Monat", 13}, {"Zurücksetzen", 0}};
            QMenu menue(b);
            for (const auto& [text, code] : eintraege)
                menue.addAction(QString::fromUtf8(text), this, [this, paar, code = code] { Zeitraum_Setzen(paar, code); });
            menue.exec(b->mapToGlobal(pos));
        });
        return b;
    };
    btn_ZeitraumRechdatum = zeitraumKnopf(seite, "btn_ZeitraumRechdatum", 0);
    btn_ZeitraumTermin = zeitraumKnopf(seite, "btn_ZeitraumTermin", 1);
    zeile(QStringLiteral("Rechnungs-\r\ndatum"), {chk_Rechdatum, tVonRechdatum, tBisRechdatum, btn_ZeitraumRechdatum});
    zeile(QStringLiteral("Fälligkeit"), {chk_Termin, tVonTermin, tBisTermin, btn_ZeitraumTermin});
    zeile(QStringLiteral("Kunde"), {LCBKundenfilter, lbl_Kunde});
    zeile(QStringLiteral("Artikelnummer"), {edt_ArtikelNr});
    zeile(QStringLiteral("Bestellnummer"), {edt_BestellNr});
    zeile(QStringLiteral("Typ"), {chbx_TypRechnung, chbx_TypKorrektur, chbx_TypProforma});
    zeile(QStringLiteral("Gedruckt"), {chbx_GedrucktJa, chbx_GedrucktNein});
    zeile(QStringLiteral("Bezahlt"), {chbx_BezahltJa, chbx_BezahltNein});
    zeile(QStringLiteral("An FiBu exportiert"), {chbx_ExportiertJa, chbx_ExportiertNein});
    zeile(QStringLiteral("In Verzug"), {chbx_InVerzugJa, chbx_InVerzugNein});
    zeile(QStringLiteral("Storniert"), {chbx_StorniertJa, chbx_StorniertNein});
    zeile(QStringLiteral("Sortierung"), {dbc_Sortierung, dbc_SortierRichtung});
    sl->addLayout(f);
    auto* kn = new QHBoxLayout();
    btn_Aktualisieren = fensterbau::knopf(seite, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Rechnungsliste aktualisieren"));
    btn_FilterAlleLoeschen = fensterbau::knopf(seite, "btn_FilterAlleLoeschen", QStringLiteral("X"));
    btn_FilterAlleLoeschen->setToolTip(QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    btn_Drucken = fensterbau::knopf(seite, "btn_Drucken", QStringLiteral("Drucken"));
    btn_Drucken->setToolTip(QStringLiteral("Dokumente drucken oder per E-Mail versenden"));
    kn->addWidget(btn_Aktualisieren);
    kn->addWidget(btn_FilterAlleLoeschen);
    kn->addStretch(1);
    kn->addWidget(btn_Drucken);
    sl->addLayout(kn);
    grd_Rechnungen = fensterbau::benannt(new QTableWidget(0, 14, seite), "grd_Rechnungen");
    grd_Rechnungen->setHorizontalHeaderLabels(
        {QStringLiteral("Kunden-\nnummer *"), QStringLiteral("Kunde"), QStringLiteral("Art"),
         QStringLiteral("Rechnungs-\nnummer *"), QStringLiteral("Datum"), QStringLiteral("Fälligkeit"),
         QStringLiteral("An FiBu\nExportiert"), QStringLiteral("Gesamt"), QStringLiteral("Netto"),
         QStringLiteral("Mehrwert-\nsteuer"), QStringLiteral("Zahlung"), QStringLiteral("Offener\nWert"),
         QStringLiteral("Verzugstage"), QStringLiteral("Bestellnummer")});
    grd_Rechnungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Rechnungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    sl->addWidget(grd_Rechnungen, 1);
    auto* summen = new QHBoxLayout();
    lbl_Anzahl = fensterbau::benannt(new QLabel(seite), "lbl_Anzahl");
    lbl_Gesamt = fensterbau::benannt(new QLabel(seite), "lbl_Gesamt");
    lbl_Netto = fensterbau::benannt(new QLabel(seite), "lbl_Netto");
    lbl_MwSt = fensterbau::benannt(new QLabel(seite), "lbl_MwSt");
    lbl_Offen = fensterbau::benannt(new QLabel(seite), "lbl_Offen");
    for (QLabel* l : {lbl_Anzahl, lbl_Gesamt, lbl_Netto, lbl_MwSt, lbl_Offen})
        summen->addWidget(l);
    sl->addLayout(summen);
    pc_Seiten->addTab(seite, QStringLiteral("Rechnungen"));

    // --- page "Summe (nicht erledigt)" ---
    auto* seite2 = new QWidget(pc_Seiten);
    seite2->setObjectName(QStringLiteral("ts_Summe"));
    auto* s2 = new QVBoxLayout(seite2);
    auto* f2 = new QHBoxLayout();
    tKdNr = fensterbau::benannt(new QLineEdit(seite2), "tKdNr");
    btn_KdNrListe = fensterbau::knopf(seite2, "btn_KdNrListe", QStringLiteral("F8"));
    btn_KdNrListe->setToolTip(QStringLiteral("Kunden-Liste"));
    chk_SummenDatum = fensterbau::benannt(new QCheckBox(seite2), "chk_SummenDatum");
    tVonDatum = offDatum(seite2, "tVonDatum");
    tBisDatum = offDatum(seite2, "tBisDatum");
    btn_SummenAktualisieren = fensterbau::knopf(seite2, "btn_SummenAktualisieren", QStringLiteral("Aktualisieren"));
    btn_SummenFilterLoeschen = fensterbau::knopf(seite2, "btn_SummenFilterLoeschen", QStringLiteral("X"));
    btn_SummenFilterLoeschen->setToolTip(QStringLiteral("Aktuelle Filterdaten löschen"));
    btn_SummenDrucken = fensterbau::knopf(seite2, "btn_SummenDrucken", QStringLiteral("Drucken"));
    btn_ZeitraumSummen = zeitraumKnopf(seite2, "btn_ZeitraumSummen", 2);
    f2->addWidget(new QLabel(QStringLiteral("Kunden-\r\nnummer"), seite2));
    f2->addWidget(tKdNr);
    f2->addWidget(btn_KdNrListe);
    f2->addWidget(new QLabel(QStringLiteral("Fälligkeit"), seite2));
    for (QWidget* w : std::initializer_list<QWidget*>{chk_SummenDatum, tVonDatum, tBisDatum, btn_ZeitraumSummen,
                                                      btn_SummenAktualisieren,
                                                      btn_SummenFilterLoeschen, btn_SummenDrucken})
        f2->addWidget(w);
    s2->addLayout(f2);
    grd_Summen = fensterbau::benannt(new QTableWidget(0, 7, seite2), "grd_Summen");
    grd_Summen->setHorizontalHeaderLabels({QStringLiteral("Kunden-\nnummer *"), QStringLiteral("Kunden-Name"),
                                           QStringLiteral("Gesamt"), QStringLiteral("Nettosumme"), QStringLiteral("MwSt"),
                                           QStringLiteral("Bezahlt"), QStringLiteral("Offen")});
    grd_Summen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Summen->setSelectionBehavior(QAbstractItemView::SelectRows);
    s2->addWidget(grd_Summen, 1);
    lbl_SummenWerte = fensterbau::benannt(new QLabel(seite2), "lbl_SummenWerte");
    s2->addWidget(lbl_SummenWerte);
    pc_Seiten->addTab(seite2, QStringLiteral("Summe (nicht erledigt)"));

    btn_Schliessen = fensterbau::knopf(this, "btn_Schliessen", QStringLiteral("Schließen"));
    haupt->addWidget(btn_Schliessen, 0, Qt::AlignRight);

    // out of the box: the open invoices
    _Filter_Loeschen(0);
    chbx_GedrucktJa->setChecked(true);
    chbx_BezahltNein->setChecked(true);
    chbx_StorniertNein->setChecked(true);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] {
        if (chbx_GedrucktNein->isChecked()) {
            chk_Rechdatum->setChecked(false);
            chk_Termin->setChecked(false);
        }
        _SucheStarten();
        grd_Rechnungen->setFocus();
    });
    connect(btn_FilterAlleLoeschen, &QPushButton::clicked, this, [this] { _Filter_Loeschen(0); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { Drucken(); });
    connect(btn_KdNrListe, &QPushButton::clicked, this, [this] {
        int nr = 0;
        if (_Kundenliste_Auswahl(nr) && nr > 0)
            tKdNr->setText(QString::number(nr));
    });
    connect(btn_SummenAktualisieren, &QPushButton::clicked, this, [this] { _SummenErmitteln(); });
    connect(btn_SummenFilterLoeschen, &QPushButton::clicked, this, [this] { _Filter_Loeschen(8); });
    connect(btn_SummenDrucken, &QPushButton::clicked, this, [this] { Drucken(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(LCBKundenfilter->lineEdit(), &QLineEdit::textEdited, this, [this] {
        tmr_Kundenfilter->start();  // (re)started by every key
    });
    // the SQL display of the system menu shows each list statement first
    m_dienst.SqlAnzeige = [this](const QString& Sql) { return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql); };
    connect(tmr_Kundenfilter, &QTimer::timeout, this, [this] { ListeFilternClick(); });
    connect(LCBKundenfilter, &QComboBox::currentIndexChanged, this, [this] { kundenLabel(); });
    connect(LCBKundenfilter, &QComboBox::editTextChanged, this, [this] { kundenLabel(); });
    for (QTableWidget* raster : {grd_Rechnungen, grd_Summen}) {
        auto* csv = new QAction(QStringLiteral("CSV-Export"), raster);
        csv->setObjectName(raster == grd_Rechnungen ? QStringLiteral("mi_CSVExport") : QStringLiteral("mi_CSVExportSummen"));
        raster->setContextMenuPolicy(Qt::ActionsContextMenu);
        raster->addAction(csv);
        connect(csv, &QAction::triggered, this, [this] { CSV_Export(); });
    }
    for (QLineEdit* e : {tRechVon, tRechBis})
        connect(e, &QLineEdit::textEdited, this, [this] {
            chk_Rechdatum->setChecked(false);
            tRechNr->clear();
        });
    for (QDateEdit* d : {tVonRechdatum, tBisRechdatum})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            tRechVon->clear();
            tRechBis->clear();
        });
    connect(grd_Rechnungen, &QTableWidget::cellDoubleClicked, this,
            [this](int z) { datensatzOeffnen(QStringLiteral("TFRechnung"), true, z, grd_Rechnungen); });
    connect(grd_Rechnungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 3)
            datensatzOeffnen(QStringLiteral("TFRechnung"), true, grd_Rechnungen->currentRow(), grd_Rechnungen);
        else if (s == 0)
            datensatzOeffnen(QStringLiteral("TFKunden"), false, grd_Rechnungen->currentRow(), grd_Rechnungen);
    });
    connect(grd_Summen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 0)
            datensatzOeffnen(QStringLiteral("TFKunden"), false, grd_Summen->currentRow(), grd_Summen);
    });
}

TFOffRech::~TFOffRech() = default;

void TFOffRech::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F8 && pc_Seiten->currentIndex() == 1) {
        btn_KdNrListe->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_F5) {
        if (pc_Seiten->currentIndex() == 0)
            btn_Aktualisieren->click();
        else
            _SummenErmitteln();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

TOffRechFilter TFOffRech::Filter() const
{
    TOffRechFilter f;
    f.RechNr = tRechNr->text();
    f.RechVon = tRechVon->text();
    f.RechBis = tRechBis->text();
    if (chk_Rechdatum->isChecked()) {
        f.VonRechdatum = tVonRechdatum->date();
        f.BisRechdatum = tBisRechdatum->date();
    }
    if (chk_Termin->isChecked()) {
        f.VonTermin = tVonTermin->date();
        f.BisTermin = tBisTermin->date();
    }
    f.KundenNr = Kundennummer();
    f.KundenName = LCBKundenfilter->currentText().trimmed();
    for (const TKundenEintrag& k : m_kunden)
        if (k.KUNDENNR == f.KundenNr)
            f.KundenName = k.SUCHNAME;
    f.ArtikelNr = edt_ArtikelNr->text();
    f.BestellNr = edt_BestellNr->text();
    f.TypRechnung = chbx_TypRechnung->isChecked();
    f.TypKorrektur = chbx_TypKorrektur->isChecked();
    f.TypProforma = chbx_TypProforma->isChecked();
    f.Gedruckt = jaNein(chbx_GedrucktJa, chbx_GedrucktNein);
    f.Bezahlt = jaNein(chbx_BezahltJa, chbx_BezahltNein);
    f.Exportiert = jaNein(chbx_ExportiertJa, chbx_ExportiertNein);
    f.InVerzug = jaNein(chbx_InVerzugJa, chbx_InVerzugNein);
    f.Storniert = jaNein(chbx_StorniertJa, chbx_StorniertNein);
    f.Sortierung = dbc_Sortierung->currentIndex();
    f.Absteigend = dbc_SortierRichtung->currentData().toString() == QLatin1String("desc");
    return f;
}

void TFOffRech::_Filter_Loeschen(int Code)
{
    const bool alle = Code == 0;
    if (alle || Code == 1)
        tRechNr->clear();
    if (alle || Code == 2) {
        chbx_TypRechnung->setChecked(true);
        chbx_TypKorrektur->setChecked(false);
        if (chbx_TypProforma->isEnabled())
            chbx_TypProforma->setChecked(false);
    }
    if (alle || Code == 3)
        for (QCheckBox* c : {chbx_GedrucktJa, chbx_GedrucktNein, chbx_BezahltJa, chbx_BezahltNein, chbx_ExportiertJa,
                             chbx_ExportiertNein, chbx_InVerzugJa, chbx_InVerzugNein, chbx_StorniertJa, chbx_StorniertNein})
            c->setChecked(false);
    if (alle || Code == 4)
        chk_Rechdatum->setChecked(false);
    if (alle || Code == 5)
        chk_Termin->setChecked(false);
    if (alle || Code == 6) {
        tRechVon->clear();
        tRechBis->clear();
    }
    if (alle || Code == 7) {
        LCBKundenfilter->clearEditText();
        lbl_Kunde->clear();
    }
    if (Code == 8 || Code == 9)
        chk_SummenDatum->setChecked(false);
    if (Code == 8 || Code == 10)
        tKdNr->clear();
    if (alle || Code == 11)
        edt_ArtikelNr->clear();
    if (alle || Code == 12)
        edt_BestellNr->clear();
    if (alle) {
        dbc_Sortierung->setCurrentIndex(0);
        dbc_SortierRichtung->setCurrentIndex(1);
    }
}

void TFOffRech::Aktualisieren()
{
    pc_Seiten->setCurrentIndex(0);
    btn_Aktualisieren->click();
}

int TFOffRech::_SucheStarten()
{
    bool ok = false;
    m_zeilen = m_dienst.Suchen(Filter(), &m_beschreibung, &ok);
    grd_Rechnungen->setRowCount(0);
    grd_Rechnungen->setRowCount(m_zeilen.size());
    static const QHash<QString, QString> arten{{QStringLiteral("R"), QStringLiteral("Rechnung")},
                                               {QStringLiteral("G"), QStringLiteral("Korrekturrechnung")},
                                               {QStringLiteral("P"), QStringLiteral("Proformarechnung")}};
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const TOffRechZeile& z = m_zeilen[i];
        const QStringList w{z.KUNDENNR,         z.SUCHNAME,          arten.value(z.RECHGUTKZ, z.RECHGUTKZ),
                            QString::number(z.RECHNR), offTag(z.DRUCKDATUM), offTag(z.ZIELDATUM),
                            z.EXPORTIERT,       offBetrag(z.GESAMT), offBetrag(z.NETTOSUMME),
                            offBetrag(z.MWST),  offBetrag(z.ZAHLBETRAG), offBetrag(z.OFFEN),
                            QString::number(z.VERZUGSTAGE), z.BESTELLNR};
        for (int s = 0; s < w.size(); ++s) {
            auto* item = new QTableWidgetItem(w[s]);
            if (z.RECHGUTKZ == QLatin1String("G"))
                item->setBackground(QColor(255, 255, 0));
            else if (z.RECHGUTKZ == QLatin1String("P"))
                item->setBackground(QColor(192, 192, 192));
            if (z.STORNO == QLatin1String("J"))
                item->setForeground(QColor(255, 128, 128));
            grd_Rechnungen->setItem(i, s, item);
        }
    }
    const TOffRechSummen s = TRechnungsuebersicht::Summen(m_zeilen);
    lbl_Anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(s.Anzahl));
    lbl_Gesamt->setText(QStringLiteral("Gesamt: ") + offBetrag(s.Gesamt));
    lbl_Netto->setText(QStringLiteral("Netto: ") + offBetrag(s.Netto));
    lbl_MwSt->setText(QStringLiteral("Mehrwertsteuer: ") + offBetrag(s.MwSt));
    lbl_Offen->setText(QStringLiteral("Offen: ") + offBetrag(s.Offen));
    if (!m_zeilen.isEmpty())
        grd_Rechnungen->setCurrentCell(0, 0);
    return ok ? m_zeilen.size() : -1;
}

int TFOffRech::_SummenErmitteln()
{
    bool ok = false;
    m_summen = m_dienst.Kundensummen(tKdNr->text(), chk_SummenDatum->isChecked() ? tVonDatum->date() : QDate(),
                                     chk_SummenDatum->isChecked() ? tBisDatum->date() : QDate(), &ok);
    grd_Summen->setRowCount(0);
    grd_Summen->setRowCount(m_summen.size());
    double g = 0, n = 0, m = 0, b = 0, o = 0;
    for (int i = 0; i < m_summen.size(); ++i) {
        const TKundenSumme& k = m_summen[i];
        const QStringList w{k.KUNDENNR,          k.SUCHNAME,          offBetrag(k.GESAMT), offBetrag(k.NETTOSUMME),
                            offBetrag(k.MWST),   offBetrag(k.ZAHLUNG), offBetrag(k.Offen())};
        for (int s = 0; s < w.size(); ++s)
            grd_Summen->setItem(i, s, new QTableWidgetItem(w[s]));
        g += k.GESAMT;
        n += k.NETTOSUMME;
        m += k.MWST;
        b += k.ZAHLUNG;
        o += k.Offen();
    }
    lbl_SummenWerte->setText(QStringLiteral("Gesamt: ") + offBetrag(g) + QStringLiteral("   Netto: ") + offBetrag(n)
                             + QStringLiteral("   MwSt: ") + offBetrag(m) + QStringLiteral("   Bezahlt: ") + offBetrag(b)
                             + QStringLiteral("   Offen: ") + offBetrag(o));
    return ok ? m_summen.size() : -1;
}

void TFOffRech::datensatzOeffnen(const QString& Klasse, bool Rechnung, int Zeile, QTableWidget* Raster)
{
    if (Zeile < 0)
        return;
    QString schluessel;
    if (Raster == grd_Rechnungen && Zeile < m_zeilen.size())
        schluessel = Rechnung ? QString::number(m_zeilen[Zeile].RECHNR) : m_zeilen[Zeile].KUNDENNR;
    else if (Raster == grd_Summen && Zeile < m_summen.size())
        schluessel = m_summen[Zeile].KUNDENNR;
    if (schluessel.isEmpty())
        return;
    _Bereichsfenster_Zeigen(Klasse, Rechnung ? Formular_Schluessel_2 : Formular_Schluessel, schluessel);
}

void TFOffRech::Drucken()
{
    const bool summen = pc_Seiten->currentIndex() == 1;
    m_druck = summen ? TRechnungsuebersicht::Druckdaten(m_summen) : TRechnungsuebersicht::Druckdaten(m_zeilen);
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("Filtertext"), m_beschreibung.join(QStringLiteral("\r\n")));
            projekt.setDataConnection(pc_Seiten->currentIndex() == 1 ? QStringLiteral("RvSummen")
                                                                      : QStringLiteral("RvRechnungen"),
                                      {m_druck.get(), {}, {}, {}});
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    RavePrintDialog->SetReports({summen ? QStringLiteral("Summen;2") : QStringLiteral("OffeneRechnungen;1")});
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFOffRech"), QString());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
}

void TFOffRech::CSV_Export()
{
    const auto daten = pc_Seiten->currentIndex() == 1 ? TRechnungsuebersicht::Druckdaten(m_summen)
                                                      : TRechnungsuebersicht::Druckdaten(m_zeilen);
    if (_dataGlobal)
        _dataGlobal->_Daten_Exportieren(daten.get(), QString());
}

void TFOffRech::Zeitraum_Setzen(int Paar, int Code)
{
    QCheckBox* an = Paar == 0 ? chk_Rechdatum : Paar == 1 ? chk_Termin : chk_SummenDatum;
    QDateEdit* von = Paar == 0 ? tVonRechdatum : Paar == 1 ? tVonTermin : tVonDatum;
    QDateEdit* bis = Paar == 0 ? tBisRechdatum : Paar == 1 ? tBisTermin : tBisDatum;
    QString textVon, textBis;
    if (Code <= 0 || !_Auswertungszeitraum(Code, 0, textVon, QStringLiteral("dd.mm.yyyy hh:nn:ss"), textBis)) {
        // "Zurücksetzen": no range
        an->setChecked(false);
        return;
    }
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    const QDateTime a = QDateTime::fromString(textVon, format);
    const QDateTime b = QDateTime::fromString(textBis, format);
    if (!a.isValid() || !b.isValid())
        return;
    von->setDate(a.date());
    bis->setDate(b.date());
    an->setChecked(true);
}

void TFOffRech::ListeFilternClick()
{
    tmr_Kundenfilter->stop();
    kundenKopieren();
    const QString text = LCBKundenfilter->currentText();
    const int cursor = LCBKundenfilter->lineEdit()->cursorPosition();
    if (zQuorSQLAnzeige()) {
        // the filter of the local copy, as the SQL display shows it
        const QString t = text.trimmed();
        bool zahl = false;
        t.toLongLong(&zahl);
        const QString filter = t.isEmpty() ? QString()
                               : zahl      ? QStringLiteral(" [KUNDENNR_STR] = '") + t + QStringLiteral("*'")
                                           : QStringLiteral(" [SUCHNAME] = '") + t + QStringLiteral("*'");
        if (!_SQL_Anzeigen(true, QStringLiteral("-- <Filterstring für MemTable>\r\n\r\n") + filter))
            return;
    }
    m_kundenGefiltert = TRechnungsuebersicht::Kunden_Filtern(m_kunden, text);
    const QSignalBlocker sperre(LCBKundenfilter);
    LCBKundenfilter->clear();
    for (const TKundenEintrag& k : m_kundenGefiltert)
        LCBKundenfilter->addItem(k.SUCHNAME + QStringLiteral(" (") + k.KUNDENNR + QStringLiteral(")"), k.KUNDENNR);
    LCBKundenfilter->setCurrentIndex(-1);
    LCBKundenfilter->setEditText(text);
    LCBKundenfilter->lineEdit()->setCursorPosition(cursor);
    kundenLabel();
    if (LCBKundenfilter->isVisible() && !text.trimmed().isEmpty() && !m_kundenGefiltert.isEmpty())
        LCBKundenfilter->showPopup();
}

void TFOffRech::kundenKopieren()
{
    if (!_dataLookUp) {
        // without the program's lookup cache: read the customers once
        if (!m_kundenGeladen)
            m_kunden = m_dienst.Kundenliste();
        m_kundenGeladen = true;
        return;
    }
    if (!MemTbl_Kunden) {
        MemTbl_Kunden = new mv::db::MemoryDataSet(this);
        MemTbl_Kunden->setObjectName(QStringLiteral("MemTbl_Kunden"));
    }
    const int vorher = m_kundenVersion;
    _dataLookUp->_Get_Kundenliste_Komplett(m_kundenVersion, MemTbl_Kunden);
    if (m_kundenGeladen && vorher == m_kundenVersion)
        return;
    m_kunden.clear();
    if (MemTbl_Kunden->active())
        for (MemTbl_Kunden->first(); !MemTbl_Kunden->eof(); MemTbl_Kunden->next())
            m_kunden << TKundenEintrag{MemTbl_Kunden->fieldByName(QStringLiteral("KUNDENNR_STR")).asString(),
                                       MemTbl_Kunden->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                       MemTbl_Kunden->fieldByName(QStringLiteral("PLZ_ORT")).asString()};
    m_kundenGeladen = true;
}

QString TFOffRech::Kundennummer() const
{
    const QString text = LCBKundenfilter->currentText().trimmed();
    if (text.isEmpty())
        return QString();
    const int i = LCBKundenfilter->findText(text);
    if (i >= 0)
        return LCBKundenfilter->itemData(i).toString();
    // a typed number, or the one customer the text names
    if (m_kundenGefiltert.size() == 1)
        return m_kundenGefiltert.first().KUNDENNR;
    return text;
}

void TFOffRech::kundenLabel()
{
    const QString nr = LCBKundenfilter->currentText().trimmed().isEmpty() ? QString() : Kundennummer();
    QString ort;
    for (const TKundenEintrag& k : m_kunden)
        if (k.KUNDENNR == nr)
            ort = k.PLZ_ORT;
    lbl_Kunde->setText(nr.isEmpty() || ort.isEmpty() ? nr : nr + QStringLiteral(" (") + ort + QStringLiteral(")"));
}
