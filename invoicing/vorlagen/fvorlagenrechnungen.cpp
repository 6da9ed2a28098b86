// The template-invoice window and its e-mail data dialog.
#include "invoicing/vorlagen/fvorlagenrechnungen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formuebergabe.h"
#include "platform/vcl/messages.h"
#include "platform/text/format.h"

namespace {

// Runs the template-invoice window and the dialog that settles differing e-mail data. Showing the
// window loads the templates into the grid; ticking a row raises itemChanged, and that handler
// alone keeps m_auswahl in the order of ticking. The run walks a copy of this list, has m_dienst
// create one invoice per row and notes each new number in m_neu, which outlives a reload. When the
// service finds a difference it calls EMailFrage, which the window's constructor ties to the modal
// dialog. The enum gives the grid columns their order, so vsNeu is 7 and vsAnzahl, the column
// count, is 8.
enum VorlSpalte { vsAuswahl, vsRechNr, vsKundenNr, vsName, vsNetto, vsMwSt, vsGesamt, vsNeu, vsAnzahl };

// 250 ms in which waiting paint and timer events run, but no input: a
// click cannot start a second run inside the first
void vorlPause()
{
    QElapsedTimer uhr;
    uhr.start();
    // The time is checked before each round, so the pause lasts at least 250 ms and may overrun by
    // one round. With nothing pending processEvents returns at once, and the sleep keeps the loop
    // from running at full load. Input left out here is held back by Qt, not discarded.
    while (uhr.elapsed() < 250) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace

// --- e-mail data dialog ------------------------------------------------------------------

TFVorlagenRechnungen_EMailDaten::TFVorlagenRechnungen_EMailDaten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFVorlagenRechnungen_EMailDaten"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Rechnung per E-Mail: Datenübernahme"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = fensterbau::benannt(new mv::comp::TInfoPanel(this), "ip_Kopf");
    kopf->SetTitle(QStringLiteral("Rechnung per E-Mail: Datenübernahme"));
    kopf->SetCaption(QStringLiteral(
        "Beim Erzeugen der Rechnung aus der Vorlagenrechnung sind Differenzen zwischen den in der Vorlagenrechnung "
        "enthaltenen E-Mail-Daten und den im Kundenstamm hinterlegten E-Mail-Daten ermittelt worden. Bitte legen Sie fest, "
        "welche E-Mail-Daten in die neue Rechnung übernommen werden.\r\nWenn Sie diesen Dialog abbrechen, werden "
        "standardmäßig die aktuellen E-Mail-Daten aus dem Kundenstamm übernommen."));
    haupt->addWidget(kopf);
    auto* g = new QGridLayout();
    rb_Vorlage = fensterbau::benannt(new QRadioButton(QStringLiteral("In der Vorlagenrechnung enthaltene E-Mail-Daten"), this), "rb_Vorlage");
    rb_Kunde = fensterbau::benannt(new QRadioButton(QStringLiteral("Im Kundenstamm hinterlegte E-Mail-Daten"), this), "rb_Kunde");
    rb_Eigene = fensterbau::benannt(new QRadioButton(QStringLiteral("Folgende E-Mail-Daten übernehmen"), this), "rb_Eigene");
    chk_Vorlage = fensterbau::benannt(new QCheckBox(QStringLiteral("Rechnung per E-Mail"), this), "chk_Vorlage");
    chk_Kunde = fensterbau::benannt(new QCheckBox(QStringLiteral("Rechnung per E-Mail"), this), "chk_Kunde");
    chk_Eigene = fensterbau::benannt(new QCheckBox(QStringLiteral("Rechnung per E-Mail"), this), "chk_Eigene");
    // The first two check boxes only display what template and customer hold; chk_Eigene stays
    // enabled because it is an input.
    chk_Vorlage->setEnabled(false);
    chk_Kunde->setEnabled(false);
    lbl_Vorlage = fensterbau::benannt(new QLabel(this), "lbl_Vorlage");
    lbl_Kunde = fensterbau::benannt(new QLabel(this), "lbl_Kunde");
    ed_Eigene = fensterbau::benannt(new QLineEdit(this), "ed_Eigene");
    // Each choice takes two grid rows: the radio button across all three columns, then check box,
    // label and address below it. With r starting at 0 the choices fill rows 0 and 1, 2 and 3, 4
    // and 5. The radio buttons share the dialog as parent, which makes them exclude one another.
    int r = 0;
    for (auto [rb, chk, w] : {std::tuple<QRadioButton*, QCheckBox*, QWidget*>{rb_Vorlage, chk_Vorlage, lbl_Vorlage},
                              {rb_Kunde, chk_Kunde, lbl_Kunde},
                              {rb_Eigene, chk_Eigene, ed_Eigene}}) {
        g->addWidget(rb, r++, 0, 1, 3);
        g->addWidget(chk, r, 0);
        g->addWidget(new QLabel(QStringLiteral("E-Mail-Adresse für\r\nRechnungsversand"), this), r, 1);
        g->addWidget(w, r++, 2);
    }
    haupt->addLayout(g);
    auto* kn = new QHBoxLayout();
    btn_Uebernehmen = fensterbau::knopf(this, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    kn->addStretch(1);
    kn->addWidget(btn_Uebernehmen);
    kn->addWidget(btn_Abbrechen);
    haupt->addLayout(kn);
    // The preset matches what a cancelled dialog leads to: the customer master's data.
    rb_Kunde->setChecked(true);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        // Abgebrochen starts as true and only btn_UebernehmenClick clears it, so a dialog closed
        // in some other way also counts as cancelled. Setting it again covers a dialog object that
        // is shown a second time.
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
    });
}

void TFVorlagenRechnungen_EMailDaten::doShow()
{
    TFQuorForm_MV::doShow();
    // The caller must have set Vorlage and Kunde before showing the dialog, as they are read here
    // and not in the constructor. A value other than exactly "J" leaves the box unticked.
    chk_Vorlage->setChecked(Vorlage.EMail == QLatin1String("J"));
    lbl_Vorlage->setText(Vorlage.Adresse);
    chk_Kunde->setChecked(Kunde.EMail == QLatin1String("J"));
    lbl_Kunde->setText(Kunde.Adresse);
    chk_Eigene->setChecked(false);
    ed_Eigene->clear();
}

void TFVorlagenRechnungen_EMailDaten::keyPressEvent(QKeyEvent* e)
{
    // Both keys end here without reaching the base class. Escape goes through the button's click,
    // so that the handler connected to it sets Abgebrochen and the modal result in one place.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btn_UebernehmenClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btn_Abbrechen->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

// Puts the chosen data into Ergebnis before the modal result ends the dialog; the caller reads
// Ergebnis only when Abgebrochen is false.
void TFVorlagenRechnungen_EMailDaten::btn_UebernehmenClick()
{
    Abgebrochen = false;
    if (rb_Vorlage->isChecked())
        Ergebnis = Vorlage;
    else if (rb_Kunde->isChecked())
        Ergebnis = Kunde;
    else {
        // Own data are brought into the same "J"/"N" form that the service uses for template and
        // customer, and blanks around the typed address are dropped.
        Ergebnis.EMail = chk_Eigene->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
        Ergebnis.Adresse = ed_Eigene->text().trimmed();
    }
    setModalResult(mv::vcl::mrOk);
}

// --- template invoices -------------------------------------------------------------------

TFVorlagenRechnungen::TFVorlagenRechnungen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFVorlagenRechnungen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Rechnungen aus Vorlagen erzeugen"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::benannt(new mv::comp::TInfoPanel(this), "ip_Kopf");
    ip_Kopf->SetTitle(QStringLiteral("Rechnungen aus Vorlagen erzeugen"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Wählen Sie diejenigen Vorlagenrechnungen aus, aus denen jeweils eine neue Rechnung erzeugt werden soll. Klicken "
        "Sie dann auf den Schalter 'Rechnungen erzeugen'. Die Reihenfolge der Auswahl ist maßgebend für den "
        "Rechnungserzeugungsprozess."));
    haupt->addWidget(ip_Kopf);
    haupt->addWidget(new QLabel(QStringLiteral("Vorlagenrechnungen"), this));
    grd_Vorlagen = fensterbau::benannt(new QTableWidget(0, vsAnzahl, this), "grd_Vorlagen");
    grd_Vorlagen->setHorizontalHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Rechnungs-\nnummer *"),
                                             QStringLiteral("Kunden-\nnummer"), QStringLiteral("Kundenname"),
                                             QStringLiteral("Netto-\nsumme"), QStringLiteral("Mehrwert-\nsteuer"),
                                             QStringLiteral("Gesamt-\nsumme"), QStringLiteral("-> Erzeugte\nRechnung *")});
    // No cell can be edited as text; the tick boxes still work, since they depend on the item
    // flags set in _Vorlagen_Laden.
    grd_Vorlagen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Vorlagen->setSelectionBehavior(QAbstractItemView::SelectRows);
    haupt->addWidget(grd_Vorlagen, 1);
    auto* aktionen = new QHBoxLayout();
    btn_AllesAuswaehlen = fensterbau::knopf(this, "btn_AllesAuswaehlen", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopf(this, "btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    aktionen->addWidget(new QLabel(QStringLiteral("Aktionen"), this));
    for (QPushButton* b : {btn_AllesAuswaehlen, btn_AuswahlAufheben, btn_Aktualisieren})
        aktionen->addWidget(b);
    aktionen->addStretch(1);
    haupt->addLayout(aktionen);
    pnl_Fortschritt = fensterbau::benannt(new QWidget(this), "pnl_Fortschritt");
    auto* fl = new QVBoxLayout(pnl_Fortschritt);
    fl->addWidget(new QLabel(QStringLiteral("Rechnungen werden erzeugt. Bitte warten..."), pnl_Fortschritt));
    lbl_AktuelleVorlage = fensterbau::benannt(new QLabel(QStringLiteral("Aktuelle Vorlagenrechnung:"), pnl_Fortschritt),
                                      "lbl_AktuelleVorlage");
    fl->addWidget(lbl_AktuelleVorlage);
    fl->addWidget(new QLabel(QStringLiteral("Gesamtfortschritt"), pnl_Fortschritt));
    pb_Gesamtfortschritt = fensterbau::benannt(new QProgressBar(pnl_Fortschritt), "pb_Gesamtfortschritt");
    fl->addWidget(pb_Gesamtfortschritt);
    pnl_Fortschritt->hide();
    haupt->addWidget(pnl_Fortschritt);
    auto* fuss = new QHBoxLayout();
    btn_RechnungenErzeugen = fensterbau::knopf(this, "btn_RechnungenErzeugen", QStringLiteral("Rechnungen erzeugen"));
    btn_Schliessen = fensterbau::knopf(this, "btn_Schliessen", QStringLiteral("Schließen"));
    fuss->addStretch(1);
    fuss->addWidget(btn_RechnungenErzeugen);
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);

    // The service calls this in the middle of Rechnung_Erzeugen, so a run stands still until the
    // dialog is closed. Returning false leaves ergebnis untouched and makes the service keep the
    // customer's data; true means that ergebnis is filled. The dialog is a local object, therefore
    // its result is copied out before it goes.
    m_dienst.EMailFrage = [this](const TRechEMail& vorlage, const TRechEMail& kunde, TRechEMail& ergebnis) {
        TFVorlagenRechnungen_EMailDaten dialog(this);
        dialog.Vorlage = vorlage;
        dialog.Kunde = kunde;
        dialog.showModal();
        if (dialog.Abgebrochen)
            return false;
        ergebnis = dialog.Ergebnis;
        return true;
    };
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] {
        // Rows are ticked from top to bottom. A row that is already ticked raises no change and
        // keeps its place: with row 2 ticked first, three rows give the order 2, 0, 1.
        for (int i = 0; i < m_zeilen.size(); ++i)
            Auswahl_Setzen(i, true);
    });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_zeilen.size(); ++i)
            Auswahl_Setzen(i, false);
    });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Vorlagen_Laden(); });
    connect(btn_RechnungenErzeugen, &QPushButton::clicked, this, [this] { btn_RechnungenErzeugenClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(grd_Vorlagen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // itemChanged comes for every kind of item change, also when a run writes a new number
        // into vsNeu. Only the tick column matters here, and not while the grid is being filled.
        if (m_fuellen || i->column() != vsAuswahl)
            return;
        const bool an = i->checkState() == Qt::Checked;
        // Removing the row first keeps it from standing in the list twice. From 2, 0, 1, clearing
        // row 0 leaves 2, 1, and ticking it again gives 2, 1, 0: a row ticked anew goes to the
        // end.
        m_auswahl.removeAll(i->row());
        if (an)
            m_auswahl << i->row();
    });
    connect(grd_Vorlagen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // The two headings marked with * act as buttons for the current row: one opens the
        // template, the other the invoice created from it, if there is one. A grid without a
        // current row gives -1 and the click does nothing.
        const int z = grd_Vorlagen->currentRow();
        if (z < 0 || z >= m_zeilen.size())
            return;
        if (spalte == vsRechNr)
            rechnungOeffnen(m_zeilen[z].RECHNR);
        else if (spalte == vsNeu && NeueRechNr(z) > 0)
            rechnungOeffnen(NeueRechNr(z));
    });
}

TFVorlagenRechnungen::~TFVorlagenRechnungen() = default;

void TFVorlagenRechnungen::doShow()
{
    TFQuorForm_MV::doShow();
    _Vorlagen_Laden();
}

// Reads the templates anew and rebuilds the grid, dropping the selection because its row numbers
// belong to the old list. On a failure the list and the grid are left empty and -1 is returned,
// which sets this case apart from 0 templates.
int TFVorlagenRechnungen::_Vorlagen_Laden()
{
    const TErgebnis<QList<TVorlagenZeile>> vorlagen = m_dienst.Vorlagen_Laden();
    const bool ok = _Ergebnis_Zeigen(vorlagen, QStringLiteral("TFVorlagenRechnungen.FQuorForm_MVShow()"));
    m_zeilen = vorlagen.wertOder({});
    m_auswahl.clear();
    // Setting up the cells raises itemChanged as well; the flag makes the handler pass over it
    // until the rows are complete.
    m_fuellen = true;
    // Going through 0 rows throws away the old items before the new ones are made.
    grd_Vorlagen->setRowCount(0);
    grd_Vorlagen->setRowCount(m_zeilen.size());
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const TVorlagenZeile& z = m_zeilen[i];
        // The texts must stand in the order of VorlSpalte, since their position is used as the
        // column. The last one comes from m_neu, so numbers created earlier in this window show
        // again after a reload.
        const QStringList w{QString(),
                            QString::number(z.RECHNR),
                            z.KUNDENNR,
                            z.NAME,
                            mv::text::formatFloat(QStringLiteral("0.00"), z.NETTOSUMME),
                            mv::text::formatFloat(QStringLiteral("0.00"), z.MWST),
                            mv::text::formatFloat(QStringLiteral("0.00"), z.GESAMT),
                            m_neu.value(z.RECHNR) > 0 ? QString::number(m_neu.value(z.RECHNR)) : QString()};
        for (int s = 0; s < w.size(); ++s)
            grd_Vorlagen->setItem(i, s, new QTableWidgetItem(w[s]));
        grd_Vorlagen->item(i, vsAuswahl)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The state is set even though it is "unchecked": Qt draws a tick box only for an item
        // that has a check state.
        grd_Vorlagen->item(i, vsAuswahl)->setCheckState(Qt::Unchecked);
    }
    m_fuellen = false;
    return ok ? m_zeilen.size() : -1;
}

// Changes only the tick; m_auswahl follows through the itemChanged handler. A row outside the grid
// has no item and is passed over.
void TFVorlagenRechnungen::Auswahl_Setzen(int Zeile, bool An)
{
    if (QTableWidgetItem* i = grd_Vorlagen->item(Zeile, vsAuswahl))
        i->setCheckState(An ? Qt::Checked : Qt::Unchecked);
}

int TFVorlagenRechnungen::NeueRechNr(int Zeile) const
{
    // A template without an entry in m_neu and a row outside the list both give 0. After several
    // runs on one template it is the latest invoice.
    return Zeile >= 0 && Zeile < m_zeilen.size() ? m_neu.value(m_zeilen[Zeile].RECHNR) : 0;
}

// Creates the invoices one after another and stops at the first failure. Each one is committed by
// the service on its own, so those created before a failure remain, and the count returned covers
// just them. With nothing loaded or nothing selected it returns 0 after a message.
int TFVorlagenRechnungen::btn_RechnungenErzeugenClick()
{
    if (m_zeilen.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind (noch) keine Vorlagenrechnungen ermittelt worden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return 0;
    }
    if (m_auswahl.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte treffen Sie eine Auswahl."), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return 0;
    }
    // The run works on a copy, because events are processed during the pauses and m_auswahl is
    // tied to the ticks.
    const QList<int> auswahl = m_auswahl;
    const int aktuell = grd_Vorlagen->currentRow();
    // The list is not empty here, so the range has at least one step; Qt would show a range from 0
    // to 0 as a busy indicator.
    pb_Gesamtfortschritt->setRange(0, auswahl.size());
    pb_Gesamtfortschritt->setValue(0);
    pnl_Fortschritt->show();
    // the grid is not redrawn while the run moves its current row; the
    // progress panel is, with a short pause per template so it can be read
    grd_Vorlagen->setUpdatesEnabled(false);
    repaint();
    vorlPause();
    int anzahl = 0;
    bool fehler = false;
    for (int zeile : auswahl) {
        grd_Vorlagen->setCurrentCell(zeile, vsRechNr);
        lbl_AktuelleVorlage->setText(QStringLiteral("Aktuelle Vorlagenrechnung: ") + QString::number(m_zeilen[zeile].RECHNR));
        // The bar moves before the invoice is made: with three templates it stands at 1 while the
        // first is being created and at 3 during the last.
        pb_Gesamtfortschritt->setValue(pb_Gesamtfortschritt->value() + 1);
        repaint();
        vorlPause();
        const TErgebnis<int> erzeugt = m_dienst.Rechnung_Erzeugen(m_zeilen[zeile].RECHNR);
        // The value of erzeugt is read only after this check. If the second of three templates
        // fails, the first invoice stays, the third is not tried, and the user gets the problem
        // message followed by the one reporting 1 invoice.
        if (!_Ergebnis_Zeigen(erzeugt, QStringLiteral("TFVorlagenRechnungen._RechKopf_Kopieren()"))) {
            fehler = true;
            break;
        }
        const int neu = *erzeugt;
        // The key is the template's number, not its row, so the entry still fits when a reload
        // changes the rows.
        m_neu[m_zeilen[zeile].RECHNR] = neu;
        grd_Vorlagen->item(zeile, vsNeu)->setText(QString::number(neu));
        ++anzahl;
    }
    if (fehler)
        mv::vcl::messageDlg(QStringLiteral("Beim Erzeugen von Rechnungen aus Vorlagen ist ein Problem aufgetreten."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Puts back the current row that the run has moved; -1 means there was none.
    if (aktuell >= 0)
        grd_Vorlagen->setCurrentCell(aktuell, vsRechNr);
    // Drawing must be switched on again on the way out of a broken run too, which is why the loop
    // is left with break and not with return.
    grd_Vorlagen->setUpdatesEnabled(true);
    pb_Gesamtfortschritt->setValue(pb_Gesamtfortschritt->maximum());
    repaint();
    if (anzahl > 0)
        mv::vcl::messageDlg(QStringLiteral("Es wurde(n) ") + QString::number(anzahl) + QStringLiteral(" Rechnung(en) ")
                                + QStringLiteral("erzeugt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Clearing the ticks empties m_auswahl through the handler, also after a failure; templates
    // that were not reached have to be selected again.
    for (int i = 0; i < m_zeilen.size(); ++i)
        Auswahl_Setzen(i, false);
    pb_Gesamtfortschritt->setValue(0);
    pnl_Fortschritt->hide();
    return anzahl;
}

// Opens the TFRechnung window for a number, a template's or a created invoice's alike, handing it
// over as text in the key.
void TFVorlagenRechnungen::rechnungOeffnen(int Nummer)
{
    _Bereichsfenster_Zeigen(QStringLiteral("TFRechnung"), TFormularSchluessel(QString(), QString::number(Nummer)));
}
