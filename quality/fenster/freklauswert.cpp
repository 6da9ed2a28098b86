/*
 * Evaluates complaints over a period and for a customer, either as a table or as a pie chart.
 * Aktualisieren collects the filter, runs the query for the checked kind and shows one of two
 * stacked pages. The table keeps its rows in m_zeilen, which totals and clicks use, and a copy in
 * m_liste for export and printing. The chart keeps its shares in m_anteile, so switching to
 * percent redraws without another query. Print and totals work on the last list read, not on the
 * current filter fields.
 */
#include "quality/fenster/freklauswert.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/diagramme/kreisdiagramm.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listendienste.h"
#include "core/forms/satzoeffnen.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/druckknopf.h"
#include "platform/office/documents.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The index of each text becomes its button id, and the switch in Aktualisieren and the date
// wording there depend on it. Reordering the texts means changing both.
const char* const kArten[] = {"Reklamationen im Zeitraum", "Anteil Reklamationen an Gesamtaufträgen",
                              "Reklamationen bei Kunden", "Gründe der Reklamationen",
                              "Anteil Reklamationskosten an Gesamtumsatz"};
// The index is passed on as Filter().Sortierung: 0 date, 1 order, 2 reason.
const char* const kSortierungen[] = {"Datum", "Auftrag", "Grund"};

// Uses the German format whatever the system locale is: 1234.5 becomes "1.234,50".
QString betrag(double d)
{
    return QLocale(QLocale::German).toString(d, 'f', 2);
}

// Builds a titled box of radio buttons whose ids run from 0 to anzahl - 1, and adds it to ziel.
// anzahl must be at least 1 and no larger than the array, because button 0 is accessed afterwards
// and no length is checked.
QButtonGroup* auswahlgruppe(QWidget* eltern, const char* name, const QString& titel, const char* const* texte, int anzahl,
                            QBoxLayout* ziel)
{
    auto* box = new QGroupBox(titel, eltern);
    box->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(box);
    auto* g = new QButtonGroup(box);
    g->setObjectName(QLatin1String(name));
    for (int i = 0; i < anzahl; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(texte[i]), box);
        // The id is part of the object name, so the third sorting button is called
        // "rg_Sortierung_2".
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        g->addButton(r, i);
        l->addWidget(r);
    }
    // One button is checked from the start and the group is exclusive, so checkedId and
    // checkedButton have a valid result for the filter and the print parameters.
    g->button(0)->setChecked(true);
    ziel->addWidget(box);
    return g;
}

} // namespace

TFReklAuswert::TFReklAuswert(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FReklAuswert"));
    setCaption(QStringLiteral("Auswertung von Reklamationen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1100, 680);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Auswertung von Reklamationen"),
                                      QStringLiteral("Verwendbare Tastenkombinationen\r\n[F5]               "
                                                     "Aktualisieren\r\n[Strg] + [P]    Drucken\r\n[Strg] + [F4]  Beenden"),
                                      60));
    auto* filter = new QHBoxLayout;
    auto* datum = benannt(new QGroupBox(QStringLiteral("Reklamationsdatum\r\nbzw. Lieferdatum"), this), "pnl_Datum");
    auto* dl = new QHBoxLayout(datum);
    dtp_DatumVon = fensterbau::datumsfeld(datum, "dtp_DatumVon");
    dtp_DatumBis = fensterbau::datumsfeld(datum, "dtp_DatumBis");
    dl->addWidget(new QLabel(QStringLiteral("von"), datum));
    dl->addWidget(dtp_DatumVon);
    dl->addWidget(new QLabel(QStringLiteral("bis"), datum));
    dl->addWidget(dtp_DatumBis);
    filter->addWidget(datum);
    auto* kunde = benannt(new QGroupBox(QStringLiteral("Kunde"), this), "pnl_Kunde");
    auto* kl = new QHBoxLayout(kunde);
    cb_Kunde = benannt(new QComboBox(kunde), "cb_Kunde");
    cb_Kunde->setMinimumWidth(200);
    kl->addWidget(cb_Kunde);
    filter->addWidget(kunde);
    rg_Auswertungsart = auswahlgruppe(this, "rg_Auswertungsart", QStringLiteral("Art der Auswertung"), kArten, 5, filter);
    rg_Sortierung = auswahlgruppe(this, "rg_Sortierung", QStringLiteral("Sortierung"), kSortierungen, 3, filter);
    filter->addStretch(1);
    haupt->addLayout(filter);

    // The order of the addWidget calls fixes the page numbers: 0 is the list, 1 the chart.
    // listeZeigen, torteZeigen and Drucken use these numbers directly.
    pc_Seiten = benannt(new QStackedWidget(this), "pc_Seiten");
    auto* liste = benannt(new QWidget(pc_Seiten), "ts_Liste");
    auto* ll = new QVBoxLayout(liste);
    auto* summen = new QHBoxLayout;
    m_knoepfe = new TKnopfzeile(this, summen, liste);
    summen->addWidget(new QLabel(QStringLiteral("Anzahl Reklamationen"), liste));
    lbl_Anzahl = benannt(new QLabel(liste), "lbl_Anzahl");
    summen->addWidget(lbl_Anzahl);
    summen->addWidget(new QLabel(QStringLiteral("Summe Kosten"), liste));
    lbl_Summe = benannt(new QLabel(liste), "lbl_Summe");
    summen->addWidget(lbl_Summe);
    summen->addStretch(1);
    BtSumme = m_knoepfe->Knopf("BtSumme", QStringLiteral("Berechnen"), [this] { Berechnen(); },
                               QStringLiteral("Reklamationskosten summieren und Anzahl der Reklamationen berechnen"));
    BtExportExcel = m_knoepfe->Knopf("BtExportExcel", QStringLiteral("Export"), [this] {
        // the list with every column, through the output area's export dialog
        if (_Listendienst_Da(Listendienste().Exportieren))
            Listendienste().Exportieren(&m_liste, QStringLiteral("Reklamationsauswertung"));
    }, QStringLiteral("Daten exportieren"));
    ll->addLayout(summen);
    // The 13 columns must keep the order of the labels, of the values in listeZeigen and of the
    // sp_ constants that Titel_Geklickt switches on.
    grd_Reklamationen = benannt(new QTableWidget(0, 13, liste), "grd_Reklamationen");
    grd_Reklamationen->setHorizontalHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Auftrags-\nnummer *"), QStringLiteral("Auftrags-\nposition"),
         QStringLiteral("Kunden-\nnummer"), QStringLiteral("Kunde"), QStringLiteral("Original\nAuftrags-nummer *"),
         QStringLiteral("Original\nAuftrags-position"), QStringLiteral("Artikelnummer *"),
         QStringLiteral("Artikelbezeichnung"), QStringLiteral("Reklamationsgrund"),
         QStringLiteral("Problembeschreibung /\nReklamationsdaten *"), QStringLiteral("Reklamations-\nkosten"),
         QStringLiteral("Reklamations-\nbericht *")});
    grd_Reklamationen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Reklamationen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Reklamationen->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grd_Reklamationen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { mv::vcl::guarded([this, s] { Titel_Geklickt(s); }); });
    // a double click on a cell of a column marked "*" opens what its title opens, for that row
    connect(grd_Reklamationen, &QTableWidget::cellDoubleClicked, this, [this](int r, int s) {
        mv::vcl::guarded([this, r, s] {
            // Titel_Geklickt takes its row from the current cell, so the clicked cell has to
            // become current first.
            grd_Reklamationen->setCurrentCell(r, s);
            Titel_Geklickt(s);
        });
    });
    ll->addWidget(grd_Reklamationen, 1);
    pc_Seiten->addWidget(liste);
    auto* grafik = benannt(new QWidget(pc_Seiten), "ts_Grafik");
    auto* gl = new QVBoxLayout(grafik);
    CBProzent = benannt(new QCheckBox(QStringLiteral("Werte in %"), grafik), "CBProzent");
    gl->addWidget(CBProzent);
    Chart = benannt(new TKreisdiagramm(grafik), "Chart");
    gl->addWidget(Chart, 1);
    // Reacts to clicked, which a user's click emits and setChecked does not, so torteZeigen can
    // reset the box without causing an extra redraw.
    connect(CBProzent, &QCheckBox::clicked, this, [this] { torteMalen(); });
    pc_Seiten->addWidget(grafik);
    haupt->addWidget(pc_Seiten, 1);

    auto* fuss = new QHBoxLayout;
    auto* aktionen = new TKnopfzeile(this, fuss);
    btn_Aktualisieren = aktionen->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { Aktualisieren(); },
                                        QStringLiteral("Auswertung starten"));
    btn_Drucken = aktionen->Knopf("btn_Drucken", QStringLiteral("Drucken"), [this] { Drucken(); });
    fuss->addStretch(1);
    btn_Schliessen = aktionen->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });
    haupt->addLayout(fuss);

    m_druck = new TDruckknopf(this);
    m_druck->Lauf = [](TDruckLauf& l) {
        l.Berichte = {QStringLiteral("ReklaAuswert;1")};
        l.Formular = QStringLiteral("TFReklAuswert");
        l.BereichName = QStringLiteral("Reklamationsauswertung");
        return true;
    };
    // Fills the report just before printing. The totals are computed first because listeZeigen
    // clears both labels and the report reads their texts.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        Berechnen();
        // A date field at its minimum date counts as not filled in, so the report gets an empty
        // text instead of that date. The end date is treated the same way.
        p.setParameter(QStringLiteral("DatumVon"), dtp_DatumVon->date() == dtp_DatumVon->minimumDate() ? QString()
                                                                                                         : dtp_DatumVon->text());
        p.setParameter(QStringLiteral("DatumBis"), dtp_DatumBis->date() == dtp_DatumBis->minimumDate() ? QString()
                                                                                                         : dtp_DatumBis->text());
        p.setParameter(QStringLiteral("Kunde"), cb_Kunde->currentText());
        p.setParameter(QStringLiteral("AuswertArtNr"), rg_Auswertungsart->checkedId());
        p.setParameter(QStringLiteral("AuswertArtText"), rg_Auswertungsart->checkedButton()->text());
        p.setParameter(QStringLiteral("Sortierung"), rg_Sortierung->checkedButton()->text());
        p.setParameter(QStringLiteral("Anzahl"), lbl_Anzahl->text());
        p.setParameter(QStringLiteral("Summe"), lbl_Summe->text());
        // The report gets a pointer to the member m_liste, so it prints the rows of the last list
        // evaluation without querying again.
        p.setDataConnection(QStringLiteral("RvQueryReklAuswert"), mv::report::DataConnection{&m_liste, {}, {}, {}});
    };
}

TFReklAuswert::~TFReklAuswert() = default;

void TFReklAuswert::FormCreate()
{
    // The rows are found by searching the window's children, because the row holding the footer
    // buttons has no member of its own.
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    // The first entry is blank and carries no data, so Filter returns an empty customer number for
    // it. The other entries show name and number but carry the number alone as data.
    cb_Kunde->addItem(QString());
    for (const auto& [nr, name] : reklauswertung::Kunden())
        cb_Kunde->addItem(name + QStringLiteral("  (") + nr + QLatin1Char(')'), nr);
    pc_Seiten->setCurrentIndex(0);
    // Totals and export need rows, so both buttons stay locked until listeZeigen has a list that
    // isn't empty.
    m_knoepfe->Freigeben(BtSumme, false);
    m_knoepfe->Freigeben(BtExportExcel, false);
}

void TFReklAuswert::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        // Clearing the key marks it as handled. The click goes through the button rather than
        // calling Aktualisieren directly, so F5 does nothing while the button is disabled.
        args.key = 0;
        btn_Aktualisieren->click();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Von and Bis may be invalid dates, which Aktualisieren checks for before naming them in a chart
// title. Sortierung is the button id, not its text.
TReklAuswertFilter TFReklAuswert::Filter() const
{
    TReklAuswertFilter f;
    f.Von = fensterbau::datum(dtp_DatumVon);
    f.Bis = fensterbau::datum(dtp_DatumBis);
    f.KundenNr = cb_Kunde->currentData().toString();
    f.Sortierung = rg_Sortierung->checkedId();
    return f;
}

// Runs the checked evaluation and shows its page. It also runs after a complaint was saved from
// the list, so it must work from the filter fields alone.
void TFReklAuswert::Aktualisieren()
{
    mv::vcl::WaitCursor sanduhr;
    const TReklAuswertFilter f = Filter();
    QString zeitraum;
    // The chart of reasons (id 3) names the complaint date in its title, the other charts the
    // delivery date. With a start of 1 March 2024 the reasons title ends in " ab Rekl.-Datum
    // 01.03.2024".
    const QString art = rg_Auswertungsart->checkedId() == 3 ? QStringLiteral("Rekl.-Datum") : QStringLiteral("Lieferdatum");
    if (f.Von.isValid())
        zeitraum += QStringLiteral(" ab ") + art + QLatin1Char(' ') + f.Von.toString(QStringLiteral("dd.MM.yyyy"));
    if (f.Bis.isValid())
        zeitraum += QStringLiteral(" bis ") + art + QLatin1Char(' ') + f.Bis.toString(QStringLiteral("dd.MM.yyyy"));
    switch (rg_Auswertungsart->checkedId()) {
    case 0:
        m_zeilen = reklauswertung::Liste(f);
        // m_liste is refilled together with m_zeilen, so that export and printing show the same
        // rows as the table.
        reklauswertung::Datenmenge(m_zeilen, m_liste);
        listeZeigen();
        break;
    case 1:
        // The last argument selects the colours: true for the two share evaluations, which use
        // green and red, false for those that use the palette.
        torteZeigen(QStringLiteral("Anteil der Reklamationen an Gesamtaufträgen") + zeitraum,
                    reklauswertung::Anteil_Reklamationen(f), true);
        break;
    case 2:
        torteZeigen(QStringLiteral("Reklamationen bei Kunden") + zeitraum, reklauswertung::Reklamationen_bei_Kunden(f),
                    false);
        break;
    case 3:
        torteZeigen(QStringLiteral("Gründe der Reklamationen") + zeitraum, reklauswertung::Gruende(f), false);
        break;
    default:
        torteZeigen(QStringLiteral("Anteil der Reklamationskosten am Umsatz") + zeitraum, reklauswertung::Anteil_Kosten(f),
                    true);
        break;
    }
}

// Rebuilds the table from m_zeilen. Rows are appended in the same order, so table row r is always
// m_zeilen[r]; Titel_Geklickt relies on this, and sorting the table by itself would break it.
void TFReklAuswert::listeZeigen()
{
    pc_Seiten->setCurrentIndex(0);
    grd_Reklamationen->setRowCount(0);
    for (const TReklAuswertZeile& z : std::as_const(m_zeilen)) {
        const int r = grd_Reklamationen->rowCount();
        grd_Reklamationen->insertRow(r);
        // The report column shows the word "Bericht" rather than the file name. A name made of
        // blanks counts as no report, as it does in Titel_Geklickt.
        const QStringList werte{z.Datum.toString(QStringLiteral("dd.MM.yyyy")),
                                QString::number(z.AuftragNr),
                                QString::number(z.Pos),
                                z.KundenNr,
                                z.Suchname,
                                QString::number(z.OriginalAuftragNr),
                                QString::number(z.OriginalPos),
                                z.ArtikelNr,
                                z.Artikelbez,
                                z.Grundbezeichnung,
                                z.Problem,
                                betrag(z.Kosten),
                                z.Dateiname.trimmed().isEmpty() ? QString() : QStringLiteral("Bericht")};
        for (int s = 0; s < werte.size(); ++s) {
            auto* i = new QTableWidgetItem(werte.at(s));
            i->setToolTip(werte.at(s));
            if (s == sp_Kosten)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grd_Reklamationen->setItem(r, s, i);
        }
    }
    // Selecting the first row lets a click on a column title work at once, without the user
    // choosing a row first.
    if (!m_zeilen.isEmpty())
        grd_Reklamationen->setCurrentCell(0, sp_Datum);
    // The old totals belong to the previous list, so they are cleared until Berechnen runs, either
    // from its button or before printing.
    lbl_Anzahl->clear();
    lbl_Summe->clear();
    m_knoepfe->Freigeben(BtSumme, !m_zeilen.isEmpty());
    m_knoepfe->Freigeben(BtExportExcel, !m_zeilen.isEmpty());
}

// Adds up the rows already read, without a query. An empty list gives 0 and "0,00".
void TFReklAuswert::Berechnen()
{
    double summe = 0;
    for (const TReklAuswertZeile& z : std::as_const(m_zeilen))
        summe += z.Kosten;
    lbl_Anzahl->setText(QString::number(m_zeilen.size()));
    lbl_Summe->setText(betrag(summe));
}

// Stores the shares and the colour choice before drawing, because the percent box later calls
// torteMalen without arguments.
void TFReklAuswert::torteZeigen(const QString& Titel, const QList<TReklAnteil>& Anteile, bool ZweiFarben)
{
    pc_Seiten->setCurrentIndex(1);
    Chart->Titel_Setzen(Titel);
    m_anteile = Anteile;
    m_zweiFarben = ZweiFarben;
    // Each new chart starts with absolute values. The reset doesn't trigger a redraw, so
    // torteMalen is called explicitly.
    CBProzent->setChecked(false);
    torteMalen();
}

// Draws the chart from the stored shares and the state of the percent box. Just the labels change
// between the two views; the size of a piece always comes from its absolute value.
void TFReklAuswert::torteMalen()
{
    static const QColor kFarben[] = {QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B), QColor(0xE1, 0x57, 0x59),
                                     QColor(0x76, 0xB7, 0xB2), QColor(0x59, 0xA1, 0x4F), QColor(0xED, 0xC9, 0x48),
                                     QColor(0xB0, 0x7A, 0xA1), QColor(0xFF, 0x9D, 0xA7)};
    double ganz = 0;
    for (const TReklAnteil& a : std::as_const(m_anteile))
        ganz += a.Wert;
    // Pieces are added one by one, so without clearing, the previous chart's pieces would remain
    // beside the new ones.
    Chart->_Leeren();
    for (int i = 0; i < m_anteile.size(); ++i) {
        const TReklAnteil& a = m_anteile.at(i);
        // With two colours the first share is green and any later one red, so the order of the
        // shares matters. Otherwise the palette repeats after eight pieces: the ninth (i = 8) gets
        // the first colour again.
        const QColor farbe = m_zweiFarben ? (i == 0 ? QColor(Qt::green) : QColor(Qt::red)) : kFarben[i % 8];
        // Shares of 3 and 1 make a total of 4 and are labelled "75,0 %" and "25,0 %". A total of 0
        // falls back to absolute values, which avoids dividing by zero. Absolute whole numbers
        // have no decimals, others two: "12" but "12,50".
        const QString wert = CBProzent->isChecked() && ganz > 0
                                 ? QLocale(QLocale::German).toString(a.Wert * 100.0 / ganz, 'f', 1) + QStringLiteral(" %")
                                 : QLocale(QLocale::German).toString(a.Wert, 'f', a.Wert == qRound(a.Wert) ? 0 : 2);
        Chart->_Stueck_Hinzufuegen(a.Wert, farbe, a.Bezeichnung + QStringLiteral(": ") + wert);
    }
}

// What counts is the page on view, not the checked kind of evaluation: while a chart is shown, the
// user gets a message and nothing is printed.
void TFReklAuswert::Drucken()
{
    if (pc_Seiten->currentIndex() != 0) {
        messageDlg(QStringLiteral("Gedruckt wird die Liste der Reklamationen (Auswertung \"Reklamationen im Zeitraum\")."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    m_druck->Drucken();
}

// Opens what belongs to the clicked column, for the current row. Columns without a case do
// nothing.
void TFReklAuswert::Titel_Geklickt(int Spalte)
{
    const int r = grd_Reklamationen->currentRow();
    // Without a selected row currentRow is -1, for example when the list is empty, and the click
    // is ignored.
    if (r < 0 || r >= m_zeilen.size())
        return;
    const TReklAuswertZeile& z = m_zeilen.at(r);
    switch (Spalte) {
    case sp_AuftragNr:
        _Satzfenster_Oeffnen(QStringLiteral("TFAuftrag"), QString::number(z.AuftragNr), this);
        break;
    case sp_OriginalAuftragNr:
        _Satzfenster_Oeffnen(QStringLiteral("TFAuftrag"), QString::number(z.OriginalAuftragNr), this);
        break;
    case sp_Problem:
        // the complaint of the row, modal, read afresh when it was saved
        if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFReklamation"), this)) {
            // Order and position must be set before showModal, because the complaint window reads
            // its record when first shown.
            f->setProperty("AuftragNr", z.AuftragNr);
            f->setProperty("AuftragPos", z.Pos);
            // The result is stored before the window is freed. Aktualisieren may replace m_zeilen,
            // which z refers to, so z must not be used after that call.
            const bool gespeichert = f->showModal() == mv::vcl::mrOk;
            f->free();
            if (gespeichert)
                Aktualisieren();
        }
        break;
    case sp_ArtikelNr:
        // A complaint row may have no article number, and then there is no record to open.
        if (!z.ArtikelNr.isEmpty())
            _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), z.ArtikelNr, this);
        break;
    // Three outcomes: no file assigned gives a hint on how to create a report, an assigned file
    // that is gone gives a different message, and otherwise the document is opened. The existence
    // check comes first, so openDocument isn't called for a missing file; its own Missing result
    // leads to the same message.
    case sp_ReklBericht:
        if (z.Dateiname.trimmed().isEmpty())
            messageDlg(QStringLiteral("Zu dieser Reklamation existiert kein Reklamationsbericht.\r\nErstellen Sie einen "
                                      "neuen Bericht, indem Sie auf \"Problem*\" \r\nklichen oder rufen Sie den "
                                      "Reklamationsauftrag auf und gehen \r\nSie dort in die Reklamationsdaten."),
                       MsgType::Information, mv::vcl::mbOK);
        else if (!QFileInfo::exists(z.Dateiname)
                 || mv::office::openDocument(z.Dateiname, mv::office::textDocumentKinds()) == mv::office::OpenResult::Missing)
            messageDlg(QStringLiteral("Der zugewiesene Reklamationsbericht existiert nicht."), MsgType::Information,
                       mv::vcl::mbOK);
        break;
    default:
        break;
    }
}
