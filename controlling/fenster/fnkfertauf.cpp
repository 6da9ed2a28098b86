/*
 * Compares planned and actual costs of production orders that match a filter. Aktualisieren reads
 * the filter from the form, has it put in order, fetches the orders and their costs into m_zeilen
 * and lets zeigen write them to the grid. Grid row and index in m_zeilen are the same number, and
 * the heading links and the detail pages rely on that. Details are read when a tab is opened, for
 * the current row. Printing exports m_zeilen under an id kept in m_druckId, and Drucken deletes
 * those rows again after the print.
 */
#include "controlling/fenster/fnkfertauf.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/satzoeffnen.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "output/print/druckknopf.h"
#include "output/print/druckdialogtypen.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Uses the German format with grouping whatever the system locale is: 1234.5 with two places gives
// "1.234,50".
QString betragText(double d, int stellen)
{
    return QLocale(QLocale::German).toString(d, 'f', stellen);
}

// An invalid date gives an empty text, so orders without a completion date show a blank cell. The
// year has two digits: 5 March 2024 reads "05.03.24".
QString datumText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

// The number of titles sets the number of columns, and their order fixes the column indexes that
// the filling code counts on. Single selection of whole rows keeps one current row.
QTableWidget* tabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, int(titel.size()), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// the rows of a detail list in the given columns
void fuellen(QTableWidget* t, const QList<QVariantMap>& zeilen, const QStringList& spalten)
{
    // Old rows go first, so an empty list leaves an empty table. The names in spalten have to
    // stand in the order of the table's titles, since they are matched by position.
    t->setRowCount(0);
    for (const QVariantMap& z : zeilen) {
        const int r = t->rowCount();
        t->insertRow(r);
        for (int s = 0; s < spalten.size(); ++s) {
            // A key the map does not hold gives an invalid value and so an empty cell. The format
            // follows the stored type: a double 5 reads "5,00", an integer 5 reads "5".
            const QVariant v = z.value(spalten.at(s));
            QString text;
            if (v.typeId() == QMetaType::Double)
                text = betragText(v.toDouble(), 2);
            else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                text = datumText(v.toDate());
            else
                text = v.toString();
            t->setItem(r, s, new QTableWidgetItem(text));
        }
    }
}

} // namespace

TFNKFertAuf::TFNKFertAuf(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FNKFertAuf"));
    setCaption(QStringLiteral("Nachkalkulation Fertigungsaufträge"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1200, 760);
    m_nk = new TNKFertigung(this);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Nachkalkulation Fertigungsaufträge"),
                                      QStringLiteral("Führen Sie hier eine Nachkalkulation der erfassten "
                                                     "Fertigungsaufträge gemäß den gesetzten Filterbedingungen durch."),
                                      60));
    auto* oben = new QHBoxLayout;
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "pnl_Filter");
    auto* fl = new QGridLayout(filter);
    // The upper limit of 999999999 fits into an int, so what is typed here can be converted by
    // Filter without overflow. An empty field converts to 0, which Aktualisieren writes back as
    // empty.
    const auto zahlfeld = [filter](const char* name) {
        auto* e = benannt(new QLineEdit(filter), name);
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    tAuftragNr = zahlfeld("tAuftragNr");
    tAufpos = zahlfeld("tAufpos");
    tAuftragNr2 = zahlfeld("tAuftragNr2");
    tAufpos2 = zahlfeld("tAufpos2");
    VonDatum = fensterbau::datumsfeld(filter, "VonDatum");
    BisDatum = fensterbau::datumsfeld(filter, "BisDatum");
    cbStatus = benannt(new QComboBox(filter), "cbStatus");
    // The code is kept as item data and goes into the filter, while the text is for the user
    // alone. The position counts too: the completion dates select "Nur erledigte Aufträge" by its
    // index 1.
    cbStatus->addItem(QStringLiteral("Offene und erledigte Aufträge"), QStringLiteral("X"));
    cbStatus->addItem(QStringLiteral("Nur erledigte Aufträge"), QStringLiteral("J"));
    cbStatus->addItem(QStringLiteral("Nur offene Aufträge"), QStringLiteral("N"));
    cbxUser = benannt(new QComboBox(filter), "cbxUser");
    tArtikelNr = benannt(new QLineEdit(filter), "tArtikelNr");
    VonTermin = fensterbau::datumsfeld(filter, "VonTermin");
    BisTermin = fensterbau::datumsfeld(filter, "BisTermin");
    dbcbx_KennzeichenFertigung = benannt(new QComboBox(filter), "dbcbx_KennzeichenFertigung");
    // "X" stands for no choice and a single blank for orders without a code, so the two must stay
    // distinct. The blank is also why Filter hands this value on untrimmed, unlike the text
    // fields.
    dbcbx_KennzeichenFertigung->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    dbcbx_KennzeichenFertigung->addItem(QStringLiteral("M (Montage)"), QStringLiteral("M"));
    dbcbx_KennzeichenFertigung->addItem(QStringLiteral("F (Mechanische Fertigung)"), QStringLiteral("F"));
    dbcbx_KennzeichenFertigung->addItem(QStringLiteral("Kein Kennzeichen"), QStringLiteral(" "));
    dtp_DatumFertigstellungVon = fensterbau::datumsfeld(filter, "dtp_DatumFertigstellungVon");
    dtp_DatumFertigstellungBis = fensterbau::datumsfeld(filter, "dtp_DatumFertigstellungBis");
    // Puts one line into the filter grid: label and field in columns 0 and 1, and a second pair in
    // 2 and 3 if there is a second field.
    const auto zeile = [&](int r, const QString& t1, QWidget* a, const QString& t2 = QString(), QWidget* b = nullptr) {
        fl->addWidget(new QLabel(t1, filter), r, 0);
        fl->addWidget(a, r, 1);
        if (b) {
            fl->addWidget(new QLabel(t2, filter), r, 2);
            fl->addWidget(b, r, 3);
        }
    };
    zeile(0, QStringLiteral("Auftragsnummer von"), tAuftragNr, QStringLiteral("Position"), tAufpos);
    zeile(1, QStringLiteral("Auftragsnummer bis"), tAuftragNr2, QStringLiteral("Position"), tAufpos2);
    zeile(2, QStringLiteral("Auftragsdatum von"), VonDatum, QStringLiteral("bis"), BisDatum);
    zeile(3, QStringLiteral("Status"), cbStatus, QStringLiteral("Zuständiger Anwender"), cbxUser);
    zeile(4, QStringLiteral("Teilenummer%"), tArtikelNr);
    zeile(5, QStringLiteral("Termin von"), VonTermin, QStringLiteral("bis"), BisTermin);
    zeile(6, QStringLiteral("Kennzeichen für Fertigung"), dbcbx_KennzeichenFertigung);
    zeile(7, QStringLiteral("Datum Fertigstellung Auftrag von"), dtp_DatumFertigstellungVon, QStringLiteral("bis"),
          dtp_DatumFertigstellungBis);
    oben->addWidget(filter, 1);
    // a completion date means done orders only
    for (QDateEdit* d : {dtp_DatumFertigstellungVon, dtp_DatumFertigstellungBis})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // Both fields are looked at on a change of either, because one may be emptied while
            // the other still holds a date. The status is unlocked when both are empty; it then
            // stays on "Nur erledigte Aufträge" until the user picks another.
            const bool gesetzt = fensterbau::datum(dtp_DatumFertigstellungVon).isValid()
                                 || fensterbau::datum(dtp_DatumFertigstellungBis).isValid();
            if (gesetzt)
                cbStatus->setCurrentIndex(1);
            cbStatus->setEnabled(!gesetzt);
        });

    auto* sortierung = benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "pnl_Sortierung");
    auto* sl = new QVBoxLayout(sortierung);
    lvw_Sortierung = benannt(new QListWidget(sortierung), "lvw_Sortierung");
    for (const char* s : {"Auftrag", "Teilenummer", "Datum", "Termin"}) {
        auto* i = new QListWidgetItem(QString::fromUtf8(s), lvw_Sortierung);
        // The flag alone shows no check box; Qt draws one when a check state is set as well, which
        // is why unchecked entries get theirs explicitly. The order in the list is the order of
        // sorting, and Filter reads it from top to bottom.
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(i->text() == QLatin1String("Auftrag") ? Qt::Checked : Qt::Unchecked);
    }
    sl->addWidget(lvw_Sortierung);
    auto* schieben = new QHBoxLayout;
    auto* hoch = fensterbau::knopf(sortierung, QStringLiteral("btn_SortHoch"), QStringLiteral("▲"));
    auto* runter = fensterbau::knopf(sortierung, QStringLiteral("btn_SortRunter"), QStringLiteral("▼"));
    connect(hoch, &QPushButton::clicked, this, [this] { sortierungVerschieben(-1); });
    connect(runter, &QPushButton::clicked, this, [this] { sortierungVerschieben(1); });
    schieben->addWidget(hoch);
    schieben->addWidget(runter);
    sl->addLayout(schieben);
    auto* richtung = new QButtonGroup(sortierung);
    rb_Aufsteigend = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortierung), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortierung), "rb_Absteigend");
    richtung->addButton(rb_Aufsteigend);
    richtung->addButton(rb_Absteigend);
    rb_Aufsteigend->setChecked(true);
    sl->addWidget(rb_Aufsteigend);
    sl->addWidget(rb_Absteigend);
    oben->addWidget(sortierung);
    haupt->addLayout(oben);

    aopgr_NKFertAuf = benannt(new QTabWidget(this), "aopgr_NKFertAuf");
    // Eleven text columns are followed by thirteen amounts. zeigen fills them by position,
    // counting the amounts from sp_MatSoll, so a column added or moved here has to be changed
    // there and in the sp_ constants too.
    wowGridAuftrag = tabelle(aopgr_NKFertAuf, "wowGridAuftrag",
                             {QStringLiteral("Auftrag\nNummer *"), QStringLiteral("Auftrag\nPosition"),
                              QStringLiteral("Auftrag\nDatum"), QStringLiteral("Teile\nNummer *"),
                              QStringLiteral("Teile\nBezeichnung"), QStringLiteral("Menge\nSoll"),
                              QStringLiteral("Menge\nIst"), QStringLiteral("Zuständiger"), QStringLiteral("Termin"),
                              QStringLiteral("Kennzeichen\nfür Fertigung"), QStringLiteral("Fertigstellungs-\ndatum"),
                              QStringLiteral("Materialkosten\nSoll"), QStringLiteral("Materialkosten\nIst"),
                              QStringLiteral("Materialkosten\nAbweichung"), QStringLiteral("Fertigungskosten\nSoll"),
                              QStringLiteral("Fertigungskosten\nIst"), QStringLiteral("Fertigungskosten\nAbweichung"),
                              QStringLiteral("Stückkosten\nSoll"), QStringLiteral("Stückkosten\nIst"),
                              QStringLiteral("Stückkosten\nAbweichung"), QStringLiteral("Gesamtkosten\nSoll"),
                              QStringLiteral("Gesamtkosten\nIst"), QStringLiteral("Gesamtkosten\nAbweichung"),
                              QStringLiteral("GuV")});
    // A click on a heading does not sort; it opens the order or the part of the current row. The
    // row is checked first because it is -1 in an empty grid.
    connect(wowGridAuftrag->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const int r = wowGridAuftrag->currentRow();
        if (r < 0 || r >= m_zeilen.size())
            return;
        if (s == sp_AuftragNr)
            _Lagerauftrag_Oeffnen(m_zeilen.at(r).AuftragNr);
        else if (s == sp_TeileNr)
            _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), m_zeilen.at(r).TeileNr, this);
    });
    aopgr_NKFertAuf->addTab(wowGridAuftrag, QStringLiteral("Aufträge"));
    auto* fertigung = benannt(new QWidget(aopgr_NKFertAuf), "ts_Fertigung");
    // the sums per work centre beside their bookings: the page keeps the
    // height of one list
    auto* fgl = new QGridLayout(fertigung);
    pnl_ZeitSummen = benannt(new QLabel(QStringLiteral("Fertigungszeiten einer Auftragsposition, summiert nach "
                                                       "Kostenstellen"),
                                        fertigung),
                             "pnl_ZeitSummen");
    fgl->addWidget(pnl_ZeitSummen, 0, 0);
    wowGridKostZeit = tabelle(fertigung, "wowGridKostZeit",
                              {QStringLiteral("Kostenstelle\nNummer *"), QStringLiteral("Kostenstelle\nBezeichnung"),
                               QStringLiteral("Rüsten\nZeit"), QStringLiteral("Rüsten\nKosten"),
                               QStringLiteral("Fertigung\nZeit"), QStringLiteral("Fertigung\nKosten")});
    fgl->addWidget(wowGridKostZeit, 1, 0);
    fgl->addWidget(new QLabel(QStringLiteral("Details"), fertigung), 0, 1);
    wowGridKostZeitDetail = tabelle(fertigung, "wowGridKostZeitDetail",
                                    {QStringLiteral("Datum"), QStringLiteral("Name"), QStringLiteral("Kostenstelle"),
                                     QStringLiteral("Rüst-\nzeit"), QStringLiteral("Fertigungs-\nzeit")});
    fgl->addWidget(wowGridKostZeitDetail, 1, 1);
    fgl->setRowStretch(1, 1);
    // The tab becomes index 1 and the material tab below index 2; detailsLaden decides by these
    // numbers what to read.
    aopgr_NKFertAuf->addTab(fertigung, QStringLiteral("Fertigung"));
    auto* material = benannt(new QWidget(aopgr_NKFertAuf), "ts_Material");
    auto* ml = new QVBoxLayout(material);
    ml->addWidget(new QLabel(QStringLiteral("Als Material- und Teileverbrauch werden die Lagerbuchungen für diesen "
                                            "Auftrag ermittelt.\r\nAlle für diesen Auftrag entnommenen Teile und Material "
                                            "sind relevant. Als Kosten gilt der Wert zum Zeitpunkt der Lagerbuchung."),
                             material));
    wowGridMaterial = tabelle(material, "wowGridMaterial",
                              {QStringLiteral("Teilenummer"), QStringLiteral("Menge"), QStringLiteral("Wert"),
                               QStringLiteral("Datum"), QStringLiteral("Anwender")});
    ml->addWidget(wowGridMaterial);
    aopgr_NKFertAuf->addTab(material, QStringLiteral("Material / Teile"));
    auto* legende = benannt(new QPlainTextEdit(aopgr_NKFertAuf), "mem_Legende");
    legende->setReadOnly(true);
    legende->setPlainText(QStringLiteral(
        "Menge:               Soll = Vorgabemenge im Fertigungsauftrag.\n"
        "                     Ist   = Auf Lager gebuchte Menge für diesen Auftrag.\n\n"
        "Materialkosten:      Soll = Summe der Kosten der Materialen, Kaufteile und Stücklistenteile aus dem "
        "Artikelstamm.\n"
        "                     Ist   = Summe der Materialien und Teile, die für diesen Auftrag dem Lager entnommen "
        "wurden.\n\n"
        "Fertigungskosten:    Soll = Summe der Fertigungskosten auf Grund der Vorgabezeiten im Arbeitsplan des "
        "Artikels.\n"
        "                     Ist   = Summe der Fertigungskosten auf Grund der tatsächlich verbrauchten Zeiten aus der "
        "Zeiterfassung.\n\n"
        "Abweichung:          Über-/Unterschreitung der Vorgabekosten.\n"
        "                     Überschreiten die Ist-Kosten die Vorgabekosten (Soll), werden diese in roter Schrift "
        "dargestellt,\n"
        "                     Unterschreitungen in grüner Schrift.\n\n"
        "Gewinn / Verlust     Differenzkosten pro Stück bezogen auf die Ist-Menge -> Gewinn / Verlust.\n"
        "(bezogen auf         Gewinn wird in grüner Grift dargestellt, Verlust in roter Schrift.\n"
        "Ist-Menge):\n\n"
        "Aus Gründen der Übersichtlichkeit werden Mengen und Beträge ohne Nachkommastellen dargestellt.\n"
        "Es kann deshalb zu optischen Unstimmigkeiten kommen: z.B. 1,4 + 1,3 = 2,7 -> Darstellung: 1 + 1 = 2."));
    aopgr_NKFertAuf->addTab(legende, QStringLiteral("Legende / Information"));
    // Connected after the tabs were added, because the first addTab already emits currentChanged.
    // The order grid sits on a tab of its own, so picking another row and going to its details
    // passes through this signal, and a row change needs no handler.
    connect(aopgr_NKFertAuf, &QTabWidget::currentChanged, this, [this] { mv::vcl::guarded([this] { detailsLaden(); }); });
    haupt->addWidget(aopgr_NKFertAuf, 1);

    auto* fuss = new QHBoxLayout;
    lbl_Status = benannt(new QLabel(this), "lbl_Status");
    fuss->addWidget(lbl_Status);
    fuss->addStretch(1);
    m_knoepfe = new TKnopfzeile(this, fuss);
    Btstarten = m_knoepfe->Knopf("Btstarten", QStringLiteral("Aktualisieren"), [this] { Aktualisieren(); });
    btDrucken = m_knoepfe->Knopf("btDrucken", QStringLiteral("Drucken"), [this] { Drucken(); });
    btSchliessen = m_knoepfe->Knopf("btSchliessen", QStringLiteral("Schließen"), [this] { close(); });
    haupt->addLayout(fuss);

    m_druck = new TDruckknopf(this);
    // Stops the print with false when there are no orders or the export fails; the failure is
    // shown here. The id is stored before the run goes on, since Vorbereiten passes it to the
    // report and Drucken uses it to remove the rows.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (m_zeilen.isEmpty())
            return false;
        const TErgebnis<int> id = m_nk->_Export_DRUCK_NK_FERTIGUNG(m_zeilen);
        if (!id) {
            _Ergebnis_Zeigen(id, QStringLiteral("TFNKFertAuf._Export_DRUCK_NK_FERTIGUNG"));
            return false;
        }
        m_druckId = *id;
        l.Berichte = {QStringLiteral("NKFertigung1;1"), QStringLiteral("NKFertigung2;2")};
        l.Formular = QStringLiteral("TFNKFertAuf");
        l.BereichName = QStringLiteral("Nachkalkulation Fertigungsaufträge");
        return true;
    };
    // Reads m_druckId when it is called, not when it is set up here, so it has to run after Lauf.
    // The settings object may be null, and then no id is passed.
    m_druck->Vorbereiten = [this](mv::report::Project&, TRaveReportSettingsObject* d) {
        if (d)
            d->DruckID = m_druckId;
    };
}

TFNKFertAuf::~TFNKFertAuf() = default;

void TFNKFertAuf::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    // The empty entry comes first and is preselected, so the filter starts without a user. It is
    // added outside the try block and is there even if the names cannot be read.
    cbxUser->addItem(QString());
    try {
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setParams(rcParameter());
        TransaktionsWaechter ta(gebunden(&t));
        auto u = abfrage(&t, QStringLiteral("select NAME from USERDATEN order by NAME"));
        for (u->open(); !u->eof(); u->next())
            cbxUser->addItem(u->field(0).asString());
        // The query is closed before the transaction it reads in is committed.
        u->close();
        ta.festschreiben();
    } catch (const std::exception&) {
        // without the users the filter offers none
    }
    // A caller can hand over an order number and a position. Empty or non-numeric text converts to
    // 0 and leaves the field blank. The fields are just filled in; the search starts with
    // Aktualisieren.
    const TFormularSchluessel s = _Formularschluessel(this);
    if (s.Schluessel.trimmed().toInt() > 0)
        tAuftragNr->setText(s.Schluessel.trimmed());
    if (s.Schluessel_2.trimmed().toInt() > 0)
        tAufpos->setText(s.Schluessel_2.trimmed());
    aopgr_NKFertAuf->setCurrentIndex(0);
}

void TFNKFertAuf::keyDown(mv::vcl::KeyEventArgs& args)
{
    // The key is set to 0 to mark it as used. Going through click() rather than calling
    // Aktualisieren directly means that F5 does nothing while the button is disabled.
    if (args.key == Qt::Key_F5) {
        args.key = 0;
        Btstarten->click();
        return;
    }
    // F8 opens the part list only from the part number field; elsewhere the key goes on to the
    // base class. The field changes only if a number was really chosen, so a cancelled selection
    // keeps what was typed.
    if (args.key == Qt::Key_F8 && tArtikelNr->hasFocus()) {
        args.key = 0;
        QString nr;
        if (_Artikelliste_Auswahl(nr) && !nr.isEmpty())
            tArtikelNr->setText(nr);
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Takes a snapshot of the form and checks nothing; putting the values in order is left to
// _Filter_Ordnen. Numbers come out as 0 when their field is empty.
TNKFertFilter TFNKFertAuf::Filter() const
{
    TNKFertFilter f;
    f.AuftragVon = tAuftragNr->text().trimmed().toInt();
    f.PosVon = tAufpos->text().trimmed().toInt();
    f.AuftragBis = tAuftragNr2->text().trimmed().toInt();
    f.PosBis = tAufpos2->text().trimmed().toInt();
    f.DatumVon = fensterbau::datum(VonDatum);
    f.DatumBis = fensterbau::datum(BisDatum);
    f.Status = cbStatus->currentData().toString();
    f.Zustaendig = cbxUser->currentText().trimmed();
    f.TeileNr = tArtikelNr->text().trimmed();
    f.TerminVon = fensterbau::datum(VonTermin);
    f.TerminBis = fensterbau::datum(BisTermin);
    f.Kennzeichen = dbcbx_KennzeichenFertigung->currentData().toString();
    f.FertigVon = fensterbau::datum(dtp_DatumFertigstellungVon);
    f.FertigBis = fensterbau::datum(dtp_DatumFertigstellungBis);
    // The checked entries are collected from top to bottom, so their place in the list is their
    // rank. With "Termin" moved to the top and checked beside "Auftrag", the result is Termin,
    // Auftrag.
    for (int i = 0; i < lvw_Sortierung->count(); ++i)
        if (lvw_Sortierung->item(i)->checkState() == Qt::Checked)
            f.Sortierung << lvw_Sortierung->item(i)->text();
    f.Absteigend = rb_Absteigend->isChecked();
    return f;
}

void TFNKFertAuf::sortierungVerschieben(int Richtung)
{
    const int r = lvw_Sortierung->currentRow();
    const int ziel = r + Richtung;
    // Covers a list without a current row as well as the first entry going up and the last going
    // down.
    if (r < 0 || ziel < 0 || ziel >= lvw_Sortierung->count())
        return;
    // takeItem hands the item over to the caller and insertItem gives it back to the list, so
    // nothing may return in between. The target worked out before the removal stays right: in A B
    // C D, moving B down takes it out and inserts it at 2, which gives A C B D.
    QListWidgetItem* i = lvw_Sortierung->takeItem(r);
    lvw_Sortierung->insertItem(ziel, i);
    // Keeps the moved entry current, so that further clicks carry on with the same one.
    lvw_Sortierung->setCurrentRow(ziel);
}

void TFNKFertAuf::Aktualisieren()
{
    // The button is off until the end of the method, so that no second search starts during the
    // first, for instance while a message box is open.
    m_knoepfe->Freigeben(Btstarten, false);
    mv::vcl::WaitCursor sanduhr;
    // The filter is a local copy that _Filter_Ordnen corrects. Its messages are shown first, then
    // the corrected values go back to the form, and the same copy drives the search, so form and
    // result agree.
    TNKFertFilter f = Filter();
    for (const QString& m : TNKFertigung::_Filter_Ordnen(f))
        mv::vcl::messageDlg(m, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // the form shows the filter as it was put right
    const auto nummer = [](QLineEdit* e, int n) { e->setText(n > 0 ? QString::number(n) : QString()); };
    nummer(tAuftragNr, f.AuftragVon);
    nummer(tAuftragNr2, f.AuftragBis);
    nummer(tAufpos, f.PosVon);
    nummer(tAufpos2, f.PosBis);
    // Only valid dates are written back, so a limit that is not set leaves its field alone.
    for (auto [feld, wert] : {std::pair{VonDatum, f.DatumVon}, std::pair{BisDatum, f.DatumBis},
                              std::pair{VonTermin, f.TerminVon}, std::pair{BisTermin, f.TerminBis},
                              std::pair{dtp_DatumFertigstellungVon, f.FertigVon},
                              std::pair{dtp_DatumFertigstellungBis, f.FertigBis}})
        if (wert.isValid())
            feld->setDate(wert);
    if (f.Sortierung.isEmpty())
        lvw_Sortierung->item(0)->setCheckState(Qt::Checked);
    lbl_Status->setText(QStringLiteral("Aufträge werden ermittelt."));
    const TErgebnis<QList<TNKFertZeile>> r = m_nk->_Auftraege_Ermitteln(f);
    if (r) {
        // The list is stored before the costs are worked out, because _Kosten_Ermitteln works on
        // m_zeilen itself. If that step reports an error, the orders found are still shown.
        m_zeilen = *r;
        lbl_Status->setText(QStringLiteral("Kosten werden ermittelt."));
        _Ergebnis_Zeigen(m_nk->_Kosten_Ermitteln(m_zeilen), QStringLiteral("TFNKFertAuf._Kosten_Ermitteln"));
    } else {
        // After a failed search no older orders may remain: details and printing read m_zeilen and
        // would otherwise work on the result of an earlier filter.
        m_zeilen.clear();
        _Ergebnis_Zeigen(r, QStringLiteral("TFNKFertAuf._Auftraege_Ermitteln"));
    }
    lbl_Status->clear();
    zeigen();
    m_knoepfe->Freigeben(Btstarten, true);
}

// Rebuilds the grid from m_zeilen, one row per order in the same sequence. That sequence must not
// be changed in the grid alone, since other methods use the row number as index into m_zeilen.
void TFNKFertAuf::zeigen()
{
    wowGridAuftrag->setRowCount(0);
    for (const TNKFertZeile& z : std::as_const(m_zeilen)) {
        const int r = wowGridAuftrag->rowCount();
        wowGridAuftrag->insertRow(r);
        // The values stand in the order of the columns from sp_MatSoll on: index 0 goes to
        // sp_MatSoll and index 2, the deviation of the material costs, two columns to its right.
        const double werte[] = {z.MatSoll,    z.MatIst,    z.MatAbw,     z.FertSoll,   z.FertIst,
                                z.FertAbw,    z.StueckSoll, z.StueckIst, z.StueckAbw,  z.GesamtSoll,
                                z.GesamtIst,  z.GesamtAbw, z.GewinnVerlust};
        const QStringList texte{QString::number(z.AuftragNr), QString::number(z.Pos), datumText(z.Datum), z.TeileNr,
                                z.ArtikelBez, betragText(z.Menge, 2), betragText(z.FertigMenge, 2), z.Zustaendig,
                                datumText(z.Termin), z.Kennzeichen, datumText(z.Fertigstellung)};
        for (int s = 0; s < texte.size(); ++s)
            wowGridAuftrag->setItem(r, s, new QTableWidgetItem(texte.at(s)));
        for (int i = 0; i < int(std::size(werte)); ++i) {
            const int s = sp_MatSoll + i;
            auto* item = new QTableWidgetItem(betragText(werte[i], 0));
            // The cell shows the amount without decimals, 1234.56 as "1.235"; the exact value is
            // kept beside it under UserRole.
            item->setData(Qt::UserRole, werte[i]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // deviations and the result: overruns light red, underruns light green
            const bool abweichung = s == sp_MatAbw || s == sp_FertAbw || s == sp_StueckAbw || s == sp_GesamtAbw
                                    || s == sp_GewinnVerlust;
            // The sign decides: below zero means that the actual costs exceed the plan, or a loss.
            // The unrounded value is tested, so a deviation of 0.3 is coloured although the cell
            // shows 0. Exactly zero stays without colour.
            if (abweichung && werte[i] < 0)
                item->setBackground(QColor(0xFF, 0x80, 0x80));
            else if (abweichung && werte[i] > 0)
                item->setBackground(QColor(0x80, 0xFF, 0x80));
            wowGridAuftrag->setItem(r, s, item);
        }
    }
    // Makes the first order current, so that the detail tabs and the heading links have a row to
    // work on without a click by the user.
    if (!m_zeilen.isEmpty())
        wowGridAuftrag->setCurrentCell(0, sp_AuftragNr);
}

void TFNKFertAuf::detailsLaden()
{
    // Without a current order nothing is read. The tabs for the orders and the legend need no data
    // of their own and fall through both branches below.
    const int r = wowGridAuftrag->currentRow();
    if (r < 0 || r >= m_zeilen.size())
        return;
    const TNKFertZeile& z = m_zeilen.at(r);
    if (aopgr_NKFertAuf->currentIndex() == 1) {
        const auto summen = m_nk->_Zeitsatz(z.AuftragNr, z.Pos);
        // If the sums cannot be read, their table is emptied, the error is shown and the single
        // bookings are not asked for.
        if (!summen) {
            wowGridKostZeit->setRowCount(0);
            _Ergebnis_Zeigen(summen, QStringLiteral("TFNKFertAuf._Zeitsatz"));
            return;
        }
        // The field names follow the titles of wowGridKostZeit from left to right, as fuellen
        // matches them by position.
        fuellen(wowGridKostZeit, *summen,
                {QStringLiteral("KOSTENST"), QStringLiteral("KOSTBEZ"), QStringLiteral("RUESTZEIT"),
                 QStringLiteral("RUESTKOST"), QStringLiteral("FZEIT"), QStringLiteral("FKOST")});
        // Names the order and position in the heading, because the order grid is not visible from
        // this tab.
        pnl_ZeitSummen->setText(QStringLiteral("Fertigungszeiten einer Auftragsposition, summiert nach Kostenstellen (%1 / "
                                               "%2)")
                                    .arg(z.AuftragNr)
                                    .arg(z.Pos));
        const auto einzeln = m_nk->_Zeitsatzdetail(z.AuftragNr, z.Pos);
        if (einzeln)
            fuellen(wowGridKostZeitDetail, *einzeln,
                    {QStringLiteral("ERFASSDAT"), QStringLiteral("NAME"), QStringLiteral("KOSTENST"),
                     QStringLiteral("RUESTZEIT"), QStringLiteral("FERTIGZEIT")});
        else
            _Ergebnis_Zeigen(einzeln, QStringLiteral("TFNKFertAuf._Zeitsatzdetail"));
    } else if (aopgr_NKFertAuf->currentIndex() == 2) {
        // Needs the part number in addition to order and position, unlike the two time queries.
        const auto material = m_nk->_Materialverbrauch(z.AuftragNr, z.Pos, z.TeileNr);
        if (material)
            fuellen(wowGridMaterial, *material,
                    {QStringLiteral("TEILENR"), QStringLiteral("MENGE"), QStringLiteral("WERT"), QStringLiteral("DATUM"),
                     QStringLiteral("BENUTZER")});
        else
            _Ergebnis_Zeigen(material, QStringLiteral("TFNKFertAuf.aopgr_NKFertAuf"));
    }
}

void TFNKFertAuf::Drucken()
{
    // The reset lets the check below tell whether this run exported rows. Without it, a print
    // stopped early, say with an empty list, would ask for the deletion of the previous run's id
    // again.
    m_druckId = 0;
    m_druck->Drucken();
    // the print rows live until the print dialog ends
    if (m_druckId != 0)
        _Ergebnis_Zeigen(m_nk->_Druckdaten_Loeschen(m_druckId), QStringLiteral("TFNKFertAuf.RPDEnding"));
}
