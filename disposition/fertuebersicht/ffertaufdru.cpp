/*
 * Loads the positions of one production order into a table and passes the selected ones to the
 * print dialog. FormCreate takes the order's key and _Starten fills the table together with
 * m_nummern, so that Markierte can turn selected rows back into LAUFPOS numbers. Drucken stores
 * the selection in m_gedruckt and the print id in m_druckId before it calls Print, because the
 * handlers set up by druckdialogEinrichten read both members when they run. Whoever deletes the
 * print rows sets m_druckId back to 0, which keeps OnEnding and the end of Drucken from deleting
 * them twice.
 */
#include "disposition/fertuebersicht/ffertaufdru.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "disposition/daten/fertigungsauftragspflege.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

TFFertAufDru::TFFertAufDru(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFFertAufDru"));
    setCaption(QStringLiteral("Drucken Fertigungsauftrag"));
    resize(800, 500);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Drucken Fertigungsauftrag"),
        QStringLiteral("Bitte markieren Sie die zu druckenden Positionen des Fertigungsauftrages. Mehrfachauswahl "
                       "erreichen Sie mit den Tasten \"Strg\" (einzelne Positionen) oder \"Shift/Umschalt\" "
                       "(Positionsbereich). Verwenden Sie die Schalter \"Alles auswählen\" und \"Auswahl aufheben\", um "
                       "alle Positionen an- oder abzuwählen."),
        60));
    lbl_Titel = benannt(new QLabel(this), "lbl_Titel");
    haupt->addWidget(lbl_Titel);
    auto* sortierung = new QHBoxLayout();
    haupt->addLayout(sortierung);
    rbn_SortierungPos = benannt(new QRadioButton(QStringLiteral("nach Positionen"), this), "rbn_SortierungPos");
    rbn_SortierungTermin = benannt(new QRadioButton(QStringLiteral("nach Termin"), this), "rbn_SortierungTermin");
    sortierung->addWidget(rbn_SortierungPos);
    sortierung->addWidget(rbn_SortierungTermin);
    sortierung->addStretch();
    // The six columns follow fields 1 to 6 of the query in _Starten, so a column added here needs
    // its field there too. Sorting by header click must stay off: Markierte relies on row r of the
    // table being entry r of m_nummern.
    grdLAufpos = benannt(new QTableWidget(0, 6, this), "grdLAufpos");
    grdLAufpos->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Menge"),
                                           QStringLiteral("Teilebezeichnung"), QStringLiteral("Teilenummer"),
                                           QStringLiteral("Termin"), QStringLiteral("Erledigt")});
    // Markierte counts a row only when all its cells are selected, so a click has to take the
    // whole row.
    grdLAufpos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLAufpos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdLAufpos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    haupt->addWidget(grdLAufpos, 1);
    auto* knoepfe = new QHBoxLayout();
    haupt->addLayout(knoepfe);
    BtAlle = fensterbau::knopf(this, QStringLiteral("BtAlle"), QStringLiteral("Alles auswählen"));
    BtKeine = fensterbau::knopf(this, QStringLiteral("BtKeine"), QStringLiteral("Auswahl aufheben"));
    BtDrucken = fensterbau::knopf(this, QStringLiteral("BtDrucken"), QStringLiteral("Drucken"));
    BtEnde = fensterbau::knopf(this, QStringLiteral("BtEnde"), QStringLiteral("Schließen"));
    for (QPushButton* b : {BtAlle, BtKeine, BtDrucken})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(BtEnde);

    // clicked, not toggled: switching from one button to the other toggles both and would read the
    // positions twice.
    connect(rbn_SortierungPos, &QRadioButton::clicked, this, &TFFertAufDru::_Starten);
    connect(rbn_SortierungTermin, &QRadioButton::clicked, this, &TFFertAufDru::_Starten);
    connect(BtAlle, &QPushButton::clicked, this, [this] { Alle_Auswaehlen(true); });
    connect(BtKeine, &QPushButton::clicked, this, [this] { Alle_Auswaehlen(false); });
    connect(BtDrucken, &QPushButton::clicked, this, &TFFertAufDru::Drucken);
    // closing hands nothing back
    connect(BtEnde, &QPushButton::clicked, this, [this] {
        _Auswahl_Zuruecknehmen(this);
        close();
    });
}

TFFertAufDru::~TFFertAufDru() = default;

QStringList TFFertAufDru::Berichte()
{
    return {QStringLiteral("Fertigungsauftrag;1"), QStringLiteral("Stueckliste;2"),
            QStringLiteral("FA_Pruefliste;3"),     QStringLiteral("FA_Arbeitsplan;1"),
            QStringLiteral("FA_Positionen;1"),     QStringLiteral("FA_Materialliste;1"),
            QStringLiteral("FA_Stueckli_komplett;4"), QStringLiteral("BoxEtikett;1")};
}

void TFFertAufDru::FormCreate()
{
    lbl_Titel->setText(QStringLiteral("Positionen zu Fertigungsauftrag ") + _Formularschluessel(this).Schluessel);
    _Starten();
}

// Runs at start and again on each click on a sort button, so a click also refreshes the data. The
// key is looked at in the first call only; m_nummern and m_ohneStueckliste are rebuilt in every
// call that gets past it.
void TFFertAufDru::_Starten()
{
    if (!m_gestartet) {
        // Set before the check, so a key that is no number is reported once and not again on a
        // later click on a sort button.
        m_gestartet = true;
        const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
        // A passed key wins over a number set through the AuftragNr property: key "4711" gives
        // 4711. With an empty key a positive preset number stays, and 0 or less becomes -1.
        if (!schluessel.isEmpty()) {
            bool ok = false;
            const int nr = schluessel.toInt(&ok);
            if (!ok) {
                mv::vcl::messageDlg(QStringLiteral("Der übergebene Wert ist ungültig.\r\n'") + schluessel
                                        + QStringLiteral("' ist keine gültige Zahl.\r\n\r\nBitte schließen Sie dieses "
                                                         "Fenster\r\nund versuchen Sie es erneut."),
                                    mv::vcl::MsgType::Warning, mv::vcl::mbOK);
                return;
            }
            AuftragNr = nr;
        } else if (AuftragNr <= 0) {
            AuftragNr = -1;
        }
    }
    mv::vcl::WaitCursor warten;
    grdLAufpos->clearSelection();
    // Emptied before the query: if it fails to open, old rows still stand in the table, but
    // Markierte finds no numbers for them and Drucken has nothing to print.
    m_nummern.clear();
    m_ohneStueckliste.clear();
    QString reihenfolge;
    if (rbn_SortierungPos->isChecked())
        reihenfolge = QStringLiteral(" order by POS asc");
    else if (rbn_SortierungTermin->isChecked())
        reihenfolge = QStringLiteral(" order by TERMIN asc");
    try {
        // The guard is declared after the transaction it points to, so it is destroyed first, also
        // when an exception leaves the block.
        mv::db::Transaction t;
        t.setParams(rcParameter());
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        // The fields are read by index below, so the order of the select list matters. TEILEID
        // stands last as field 7 because it has no column in the table; coalesce turns a null into
        // 0, which counts as not disposed.
        auto q = abfrage(&t,
                         QStringLiteral("select lap.NUMMER, lap.POS, lap.MENGE, cast(substring(lap.BEZEICHNUNG from 1 for "
                                        "200) as varchar(200)), lap.TEILENR, lap.TERMIN, lap.ERLKZ, coalesce(lap.TEILEID, 0) from LAUFPOS "
                                        "lap where "
                                        "lap.NUMMER > 0 and lap.AUFTRAGNR = :iAuftragNr")
                             + reihenfolge,
                         {{QStringLiteral("iAuftragNr"), AuftragNr}});
        q->open();
        int r = 0;
        grdLAufpos->setRowCount(0);
        for (; !q->eof(); q->next(), ++r) {
            grdLAufpos->insertRow(r);
            m_nummern << q->field(0).asInteger();
            // not disposed yet: no parts tree, so no operations and no order ID
            if (q->field(7).asInteger() <= 0)
                m_ohneStueckliste.insert(q->field(0).asInteger(), q->field(1).asString().trimmed());
            const QDateTime termin = q->field(5).asDateTime();
            // Entry c holds field c + 1, with quantity and date turned into text: c = 2 is field
            // 3, the part description under "Teilebezeichnung". An invalid date leaves its cell
            // empty.
            const QString werte[] = {q->field(1).asString(), mv::text::formatFloat(QStringLiteral("0.00"), q->field(2).asDouble()),
                                     q->field(3).asString(), q->field(4).asString(),
                                     termin.isValid() ? termin.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                     q->field(6).asString()};
            for (int c = 0; c < 6; ++c)
                grdLAufpos->setItem(r, c, new QTableWidgetItem(werte[c]));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFFertAufDru._Starten()"),
                                        QStringLiteral("Fehler beim Ermitteln der Fertigungsauftragspositionen.\r\n")
                                            + fehlerText(e),
                                        fehlerText(e), &e);
        return;
    }
    // a single position is chosen at once
    if (m_nummern.size() == 1)
        grdLAufpos->selectRow(0);
}

// Goes by m_nummern, not by the table's row count, so each result has a number. The list comes in
// row order, whatever order the user clicked in: rows 2 and 0 selected give m_nummern[0], then
// m_nummern[2].
QList<int> TFFertAufDru::Markierte() const
{
    QList<int> l;
    for (int r = 0; r < m_nummern.size(); ++r)
        if (grdLAufpos->selectionModel()->isRowSelected(r, QModelIndex()))
            l << m_nummern[r];
    return l;
}

void TFFertAufDru::Alle_Auswaehlen(bool Ja)
{
    if (Ja)
        grdLAufpos->selectAll();
    else
        grdLAufpos->clearSelection();
}

// Builds the dialog once; the form owns it as its parent. The handlers capture this and read
// m_druckId, AuftragNr and m_gedruckt at call time, so they need no renewal for a later run.
void TFFertAufDru::druckdialogEinrichten()
{
    if (RavePrintDialog)
        return;
    RavePrintDialog = new TRavePrintDialog(this);
    RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
    // every report of the run reads the same print id
    RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                              TRaveReportSettingsObject* objekt, bool&) {
        if (objekt)
            objekt->DruckID = m_druckId;
        projekt.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
        projekt.setParameter(QStringLiteral("AufNr"), AuftragNr);
        // the box label serves customer orders too: the print id holds
        // production order positions
        projekt.setParameter(QStringLiteral("Positionsart"), QStringLiteral("F"));
    };
    // the print date is stored as soon as a report was printed
    RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                 TRaveReportSettingsObject*) {
        // The whole list is passed at each call, not the positions of a single report, so three
        // calls in a run send the same positions three times, each with its own time.
        TFertigungsauftragPflege pflege;
        _Ergebnis_Zeigen(pflege._Druckdatum_Setzen(m_gedruckt, QDateTime::currentDateTime()),
                         QStringLiteral("TFFertAufDru.RavePrintDialogReportAfterPrint()"));
    };
    // the run's print rows go by their print id (other runs of the user keep theirs)
    RavePrintDialog->OnEnding = [this](TRavePrintDialog&) {
        if (_dataReport && m_druckId > 0)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
        m_druckId = 0;
    };
    RavePrintDialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                           const QString& art, const QString& satz, const QString& bearb,
                                           const QString& mail, const QString& ziel) {
        if (_dataReport)
            _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
    };
}

// The order matters: selection, question about undisposed positions, dialog, print id, then Print.
// Each return before the id is fetched leaves no print rows to clear up.
void TFFertAufDru::Drucken()
{
    // Kept as a copy for OnReportAfterPrint, which must stamp the positions sent to print even if
    // the selection has changed by then.
    m_gedruckt = Markierte();
    if (m_gedruckt.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben keine Positionen ausgewählt."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // the papers of a position follow its disposition: before it they show
    // no operation, no barcode and no order ID
    QStringList offen;
    // Collects the position texts for the question: positions 2 and 5 without a parts tree give
    // "Position 2, 5".
    for (int n : std::as_const(m_gedruckt))
        if (m_ohneStueckliste.contains(n))
            offen << m_ohneStueckliste.value(n);
    // The question comes only if such positions were found, and any answer but Yes ends the run.
    if (!offen.isEmpty() &&
        mv::vcl::messageDlg(QStringLiteral("Position ") + offen.join(QStringLiteral(", "))
                                + QStringLiteral(" ist noch nicht disponiert: Ihre Papiere zeigen noch keine Arbeitsgänge, "
                                                 "keine Strichcodes und keine Auftrag-ID.\r\nBitte disponieren Sie "
                                                 "zuerst im Fertigungsauftrag mit \"Disposition (1. Ebene)\".\r\n\r\n"
                                                 "Trotzdem drucken?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo, mv::vcl::mrNo)
            != mv::vcl::mrYes)
        return;
    if (!_dataReport)
        return;
    druckdialogEinrichten();
    QStringList nummern;
    for (int n : std::as_const(m_gedruckt))
        nummern << QString::number(n);
    // Must stand before BereichNummer is set and before Print, since the dialog carries the id and
    // the handlers pass it to the reports.
    m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(nummern));
    RavePrintDialog->BereichName = QStringLiteral("Fertigungspapiere");
    RavePrintDialog->BereichNummer = QString::number(m_druckId);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFFertAufDru"), QString::number(AuftragNr));
    RavePrintDialog->SetReports(Berichte());
    _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    // a run that never reached its end leaves no rows behind either
    if (m_druckId > 0) {
        // m_druckId is still positive here only if OnEnding has not run, as that sets it to 0.
        _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
        m_druckId = 0;
    }
}
