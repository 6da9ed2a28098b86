// The batch closing booking of count lists.
#include "stock/inventur/finventurverbuchen.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/datalager.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur/inventurlistenauswahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

// Runs the closing booking for several count lists in one go, with progress on screen and a way to
// stop. The user picks lists in a modal selection window, whose comma-joined numbers are turned
// into grid rows; the grid is then the source of the numbers that get booked. The booking itself
// is done by a TInventurAbschluss that lives on the stack of _Batch_Abschlussbuchung, while m_lauf
// points to it for as long as it runs. That pointer ties the buttons together: it blocks a second
// start and is what the cancel button talks to. Progress comes back through a callback that also
// keeps the window responding.
TFInventur_Verbuchen::TFInventur_Verbuchen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_Verbuchen"));
    setClassName(QStringLiteral("TFInventur_Verbuchen"));
    setCaption(QStringLiteral("Abschlussbuchung Inventurzähllisten"));
    resize(900, 560);
    m_t = neueTransaktion(this, QStringLiteral("ta_Exec"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Führen Sie hier einen Stapelverarbeitungslauf zum abschließenden Verbuchen "
                                           "mehrerer Inventurzähllisten durch. Wählen Sie zunächst die zu verbuchenden "
                                           "Zähllisten aus und starten Sie dann für diese Listen die Abschlussbuchung."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    wowgrd_BatchZaehllisten = benannt(new QTableWidget(0, 7, this), "wowgrd_BatchZaehllisten");
    wowgrd_BatchZaehllisten->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Jahr"),
                                                        QStringLiteral("Titel"), QStringLiteral("Erstellt am"),
                                                        QStringLiteral("Erstellt von"), QStringLiteral("Teileart"),
                                                        QStringLiteral("Auswertungsliste")});
    wowgrd_BatchZaehllisten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowgrd_BatchZaehllisten->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowgrd_BatchZaehllisten->verticalHeader()->hide();
    v->addWidget(wowgrd_BatchZaehllisten, 1);
    auto* fortschritt = new QGridLayout;
    Lbl_Buchung_Nummer = benannt(new QLabel(this), "Lbl_Buchung_Nummer");
    Lbl_Buchung_TeileNr = benannt(new QLabel(this), "Lbl_Buchung_TeileNr");
    Lbl_Buchung_Bestand = benannt(new QLabel(this), "Lbl_Buchung_Bestand");
    Lbl_Buchung_Differenz = benannt(new QLabel(this), "Lbl_Buchung_Differenz");
    AdvProgress_AbschlussBuchung_Summiert = benannt(new QProgressBar(this), "AdvProgress_AbschlussBuchung_Summiert");
    AdvProgress_AbschlussBuchung_Einzeln = benannt(new QProgressBar(this), "AdvProgress_AbschlussBuchung_Einzeln");
    int r = 0;
    // The first element spells out the pair type so that the braced entries after it can be
    // deduced as the same type. Each pass fills one grid row, caption left and value right, and r
    // carries on to the two progress bars, which therefore land in rows 4 and 5.
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Nummer:", Lbl_Buchung_Nummer},
                           {"Teile-Nr.:", Lbl_Buchung_TeileNr},
                           {"Bestand:", Lbl_Buchung_Bestand},
                           {"Differenz:", Lbl_Buchung_Differenz}}) {
        fortschritt->addWidget(new QLabel(QString::fromUtf8(text), this), r, 0);
        fortschritt->addWidget(w, r++, 1);
    }
    fortschritt->addWidget(AdvProgress_AbschlussBuchung_Summiert, r++, 0, 1, 2);
    fortschritt->addWidget(AdvProgress_AbschlussBuchung_Einzeln, r++, 0, 1, 2);
    v->addLayout(fortschritt);
    auto* knoepfe = new QHBoxLayout;
    AdvGlowBtn_ZaehllistenLaden =
        fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_ZaehllistenLaden"), QStringLiteral("Zähllisten laden"));
    wwDBLookupCB_Mitarbeiter_IAB = benannt(new QComboBox(this), "wwDBLookupCB_Mitarbeiter_IAB");
    AdvGlowBtn_Buchung =
        fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Buchung"), QStringLiteral("Abschlussbuchung"));
    AdvGlowBtn_Buchung->setToolTip(QStringLiteral("Startet den abschließenden Buchungslauf der erfassten Daten der "
                                                  "Inventur-Zähllisten und übernimmt die Buchungen in die Lagerbewegung."));
    AdvGlowBtn_BatchAbbrechen = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_BatchAbbrechen"),
                                                  QStringLiteral("Buchungsvorgang abbrechen"));
    AdvGlowBtn_Schliessen =
        fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(AdvGlowBtn_ZaehllistenLaden);
    knoepfe->addWidget(new QLabel(QStringLiteral("Mitarbeiter"), this));
    knoepfe->addWidget(wwDBLookupCB_Mitarbeiter_IAB);
    knoepfe->addWidget(AdvGlowBtn_Buchung);
    knoepfe->addWidget(AdvGlowBtn_BatchAbbrechen);
    knoepfe->addStretch();
    knoepfe->addWidget(AdvGlowBtn_Schliessen);
    v->addLayout(knoepfe);

    connect(AdvGlowBtn_ZaehllistenLaden, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The selection window is created by its class name and addressed through Qt
            // properties, so this code needs no include of its class. The names given as strings
            // must match the Q_PROPERTY declarations exactly, because the compiler cannot check
            // them.
            auto* f = Formularregister().erzeugen(QStringLiteral("TFInventurListe"), this);
            if (!f)
                return;
            f->setProperty("Mehrfachauswahl", true);
            f->showModal();
            // The result has to be copied out before free() gives the window up. An empty string,
            // as after a selection without a choice, leaves the lists already in the grid
            // untouched.
            const QString nummern = f->property("Gewaehlte_Nummern").toString();
            f->free();
            if (!nummern.isEmpty())
                _Zaehllisten_Laden(nummern);
        });
    });
    connect(AdvGlowBtn_Buchung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Batch_Abschlussbuchung(); }); });
    // During a run this click is delivered by processEvents() in the progress callback, so the
    // booking stands still while the question is open. Without a run m_lauf is null and a Yes has
    // no effect.
    connect(AdvGlowBtn_BatchAbbrechen, &QPushButton::clicked, this, [this] {
        if (mv::vcl::messageDlg(QStringLiteral("Soll der Batch-Lauf der Abschlussbuchung abgebrochen werden?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        if (m_lauf)
            m_lauf->abbrechen();
    });
    connect(AdvGlowBtn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFInventur_Verbuchen::~TFInventur_Verbuchen() = default;

// The employee list is rebuilt each time the window is shown. A failure while reading is reported
// here and not passed on, so the window still opens, with whatever entries were added before the
// error.
void TFInventur_Verbuchen::doShow()
{
    TFQuorForm_MV::doShow();
    wwDBLookupCB_Mitarbeiter_IAB->clear();
    // The first entry added to an empty combo box becomes the current one, so the window starts
    // with a blank employee. _Batch_Abschlussbuchung refuses that blank, which forces a deliberate
    // choice and keeps the -1 from being booked as an employee number.
    wwDBLookupCB_Mitarbeiter_IAB->addItem(QString(), -1);
    try {
        _Mitarbeiter_Fuellen(wwDBLookupCB_Mitarbeiter_IAB, m_t);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventur_Verbuchen.FormShow()"), QStringLiteral("Problem beim Ermitteln der Mitarbeiter."),
                                        fehlerText(e), &e);
    }
}

void TFInventur_Verbuchen::_Zaehllisten_Laden(const QString& Nummern)
{
    // only whole numbers reach the statement
    QList<int> nummern;
    // An empty list has to stop here as well, since "in ()" is not valid SQL. Returning before the
    // grid is cleared keeps the lists that were loaded earlier.
    if (!T_dataLager::Lagerortliste_Lesen(Nummern, nummern) || nummern.isEmpty())
        return;
    QStringList liste;
    for (int n : nummern)
        liste << QString::number(n);
    // New numbers replace the loaded lists, they are not added to them. If the query fails
    // afterwards, the old rows are gone already.
    wowgrd_BatchZaehllisten->setRowCount(0);
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        // The left join keeps a list whose creator has no PERSONAL row; its name is then null. The
        // sort order decides the row order and, through Geladene_Listen, the order in which
        // numbers are handed to the booking: 12 from 2023 with 14 and 15 from 2024 gives 15, 14,
        // 12.
        auto q = abfrage(m_t, QStringLiteral("select ivk.NUMMER, ivk.JAHR, ivk.TITEL, ivk.ERSTELLT_AM, p.NACHNAME || ', ' || "
                                             "p.VORNAME, ivk.LISTE_FUER_TEILEART, ivk.AUSWERTUNGSLISTE from INVENTUR_KOPF ivk "
                                             "left outer join PERSONAL p on p.PERSNR = ivk.ERSTELLT_VON_PERSNR where "
                                             "(ivk.NUMMER in (")
                                  + liste.join(QLatin1Char(',')) + QStringLiteral(")) order by ivk.JAHR desc, ivk.NUMMER desc"));
        for (q->open(); !q->eof(); q->next()) {
            const int r = wowgrd_BatchZaehllisten->rowCount();
            wowgrd_BatchZaehllisten->insertRow(r);
            // The seven values must stay in the order of the seven column headers. The number has
            // to remain in column 0, because Geladene_Listen reads it back from there.
            const QStringList werte{q->field(0).asString(), q->field(1).asString(), q->field(2).asString(),
                                    q->field(3).asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                    q->field(4).asString(), TInventurListenAuswahl::Teileart_Text(q->field(5).asString()),
                                    q->field(6).asString()};
            for (int c = 0; c < werte.size(); ++c)
                wowgrd_BatchZaehllisten->setItem(r, c, new QTableWidgetItem(werte[c]));
        }
        q->close();
        // Reached only when all rows were read and the query is closed; an exception jumps past
        // the commit to the handler below.
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventur_Verbuchen._Zaehllisten_Laden()"),
                                        QStringLiteral("Problem beim Ermitteln der Inventurzähllisten."), fehlerText(e), &e);
    }
}

// Reads the numbers back from the text of column 0, in display order. The items must exist in
// every row, which _Zaehllisten_Laden sees to by filling all columns of a row it inserts.
QList<int> TFInventur_Verbuchen::Geladene_Listen() const
{
    QList<int> l;
    for (int r = 0; r < wowgrd_BatchZaehllisten->rowCount(); ++r)
        l << wowgrd_BatchZaehllisten->item(r, 0)->text().toInt();
    return l;
}

// Checks the input, runs the booking synchronously and then reports the outcome. Exceptions from
// the run are passed on to the caller; the button's handler makes this call inside
// mv::vcl::guarded.
void TFInventur_Verbuchen::_Batch_Abschlussbuchung()
{
    // The callback's processEvents() can deliver another click on the start button in the middle
    // of a run. Without this check a second run would start inside the first and overwrite m_lauf.
    if (m_lauf)
        return;
    if (wowgrd_BatchZaehllisten->rowCount() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie Zähllisten zur Verbuchung aus."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        AdvGlowBtn_ZaehllistenLaden->setFocus();
        return;
    }
    if (wwDBLookupCB_Mitarbeiter_IAB->currentText().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie den Mitarbeiter an, der die Abschlussbuchung durchführt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        wwDBLookupCB_Mitarbeiter_IAB->setFocus();
        return;
    }
    T_dataLager* lager = _dataLager ? _dataLager : new T_dataLager(this);
    TInventurAbschluss lauf(lager, m_t);
    m_lauf = &lauf;
    // Called by the run for each step it reports. Summiert selects the bar for the whole batch,
    // otherwise the bar for the single list moves; both kinds of step refresh the four labels.
    // Amounts are shown in German notation, so 1234.5 appears as 1.234,50.
    lauf.Anzeige = [this](const TAbschlussSchritt& s) {
        QProgressBar* balken = s.Summiert ? AdvProgress_AbschlussBuchung_Summiert : AdvProgress_AbschlussBuchung_Einzeln;
        balken->setRange(0, s.Anzahl);
        balken->setValue(s.Position);
        const QLocale de(QLocale::German);
        Lbl_Buchung_Nummer->setText(s.Nummer);
        Lbl_Buchung_TeileNr->setText(s.TeileNr);
        Lbl_Buchung_Bestand->setText(de.toString(s.Bestand, 'f', 2));
        Lbl_Buchung_Differenz->setText(de.toString(s.Differenz, 'f', 2));
        // The booking runs in the GUI thread, so without this call the labels would not repaint
        // and a click on the cancel button would not arrive until the run was over.
        QApplication::processEvents();
    };
    TAbschlussArt art;
    art.FormCaption = caption();
    art.FormKlasse = className();
    TAbschlussErgebnis e;
    try {
        e = lauf._Abschlussbuchung(Geladene_Listen(), wwDBLookupCB_Mitarbeiter_IAB->currentData().toInt(), art);
    } catch (...) {
        // m_lauf points to a local object, so it must be cleared on this path too before the stack
        // unwinds. Otherwise it would dangle, and the check at the top would block later runs.
        m_lauf = nullptr;
        throw;
    }
    m_lauf = nullptr;
    // The messages follow in a fixed order: protocol, booking errors, the run's own message, then
    // the closing line. They do not exclude each other, so a run cancelled after two booking
    // errors shows the error hint and then the note that it was cancelled.
    _Ergebnis_Zeigen(e.Protokoll, className() + QStringLiteral("._Batch_Abschlussbuchung"));
    if (e.Fehler > 0)
        mv::vcl::messageDlg(QStringLiteral("Beim Durchführen der Abschlussbuchung sind Buchungsfehler aufgetreten.\r\n"
                                           "Möglicherweise sind die angegebenen Artikel nicht als Lagerteile definiert."
                                           "\r\n\r\nBitte prüfen Sie die entsprechenden Einträge der Inventurzählliste()n)."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    if (!e.Meldung.isEmpty())
        mv::vcl::messageDlg(e.Meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    if (e.Abgebrochen)
        mv::vcl::messageDlg(QStringLiteral("Der Abschlussbuchungsvorgang wurde abgebrochen.\r\nBereits verarbeitete "
                                           "Zähllistendaten bleiben als\r\nInventurbuchungssätze erhalten."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    else
        mv::vcl::messageDlg(QStringLiteral("Der Abschlussbuchungsvorgang ist abgeschlossen."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}
