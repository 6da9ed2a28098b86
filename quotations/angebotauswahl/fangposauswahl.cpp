/*
 * Offers the positions of one quotation for ticking and remembers the order of the ticks.
 * AngebotNr and the two radio buttons shape the statement in Abfrage_Bilden, and the grid reports
 * each tick to OnSelect, which keeps m_angehakt. That list holds row positions in the loaded
 * result, not NUMMER values, so it is valid only for that result and is emptied for each new
 * statement. Auswahl_Zulassen checks the ticks before the choice is accepted, and
 * Angehakte_Nummern translates them into NUMMER values for the caller.
 */
#include "quotations/angebotauswahl/fangposauswahl.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {
const QString kTitelPositionen = QStringLiteral("Auswahl Angebotspositionen");
}

TFAngpos_Auswahl::TFAngpos_Auswahl(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAngpos_Auswahl"), kTitelPositionen,
                     QStringLiteral("Wählen Sie die Positionen aus, die in einen Auftrag übernommen werden "
                                    "sollen. Die Auftragspositionen werden in der Reihenfolge des Anklickens "
                                    "erzeugt."));
    // the rows ticked in the column "Auswahl" (a click on the box, or Space
    // on the highlighted row) go over in ticking order; without a tick the
    // highlighted row is the choice
    Auswahl_Einrichten(true, QString(), QStringLiteral("Es stehen keine Daten zur Auswahl zur Verfügung."));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(900, 480);
    ta_Liste->setObjectName(QStringLiteral("TA_Temp"));
    qry_Liste->setObjectName(QStringLiteral("qry_AngebotPos_Auswahl"));
    ds_Liste->setObjectName(QStringLiteral("ds_AngebotPos_Auswahl"));
    grd_Liste->setObjectName(QStringLiteral("grdAngpos"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    Spalte(QStringLiteral("POS"), QStringLiteral("Position"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Menge"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung F2"));
    Spalte(QStringLiteral("EINZELPREIS"), QStringLiteral("Einzelpreis"));
    Spalte(QStringLiteral("PREISART"), QStringLiteral("Preisart"));
    Spalte(QStringLiteral("RABATT"), QStringLiteral("Rabatt"));
    Spalte(QStringLiteral("SUMME"), QStringLiteral("Summe"));
    // The caller gets NUMMER back, but the user has no need to see it.
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Satz"))->SetVisible(false);
    // Removing before appending keeps a row from being listed twice and puts a row ticked again at
    // the end. Ticks on 3, 1, 2 give [3, 1, 2]; clearing 3 leaves [1, 2], and ticking it again
    // gives [1, 2, 3].
    grd_Liste->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int row, bool an) {
        m_angehakt.removeAll(row);
        if (an)
            m_angehakt.append(row);
    };
    // Only Space without a modifier toggles the tick; Ctrl+Space and Shift+Space do nothing here.
    grd_Liste->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        if (e.key() == Qt::Key_Space && e.modifiers() == Qt::NoModifier)
            grd_Liste->ToggleRowSelection();
    };

    // the filter row: open or all rows, then ticking all or none
    QBoxLayout* filter = Filterleiste();
    rbn_PosOhneAuftrag =
        benannt(new QRadioButton(QStringLiteral("Positionen\r\nohne Auftrag"), pnl_Filter), "rbn_PosOhneAuftrag");
    rbn_AllePos = benannt(new QRadioButton(QStringLiteral("Alle Positionen"), pnl_Filter), "rbn_AllePos");
    // as filter controls of the kit: the filter row is shown with them
    Filterfeld(QString(), rbn_PosOhneAuftrag);
    Filterfeld(QString(), rbn_AllePos);
    filter->addStretch(1);
    btn_AllesAuswaehlen = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_AllesAuswaehlen"),
                                            QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopf(pnl_Filter, QStringLiteral("btn_AuswahlAufheben"),
                                            QStringLiteral("Auswahl aufheben"));
    filter->addWidget(btn_AllesAuswaehlen);
    filter->addWidget(btn_AuswahlAufheben);
    // the choice of rows reads the list itself
    filter->addWidget(btn_Aktualisieren);
    btn_Aktualisieren->hide();
    setDefaultButton(btn_Uebernehmen);
    // Checked before the handlers are connected, so that building the window does not start a read
    // while AngebotNr is still 0.
    rbn_PosOhneAuftrag->setChecked(true);
    for (QRadioButton* r : {rbn_PosOhneAuftrag, rbn_AllePos})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            // One click makes both buttons report, one with false and one with true. Testing an
            // leaves a single read, and isVisible holds it back until the window is on screen.
            if (an && isVisible())
                mv::vcl::guarded([this] { _Positionen_Ermitteln(); });
        });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] {
        // The rows are ticked from the top, so on a list without ticks the order positions will
        // follow the order of the list.
        for (int i = 0; i < grd_Liste->Count(); ++i)
            grd_Liste->SetSelectedByIndex(i, true);
    });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < grd_Liste->Count(); ++i)
            grd_Liste->SetSelectedByIndex(i, false);
    });
}

TFAngpos_Auswahl::~TFAngpos_Auswahl() = default;

void TFAngpos_Auswahl::FormCreate()
{
    TFListenfenster::FormCreate();
    setCaption(kTitelPositionen);
}

void TFAngpos_Auswahl::doShow()
{
    {
        // Each show starts again with the rows without an order. The blocker stops this button's
        // handler from reading the list in addition to the show itself; the other button only
        // reports false, which its handler ignores. The default is checked first because Qt does
        // not let the checked button of an exclusive set be cleared directly.
        const QSignalBlocker still(rbn_PosOhneAuftrag);
        rbn_PosOhneAuftrag->setChecked(true);
        rbn_AllePos->setChecked(false);
    }
    TFListenfenster::doShow();
}

void TFAngpos_Auswahl::_Positionen_Ermitteln()
{
    Aktualisieren();
}

bool TFAngpos_Auswahl::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // The statement is built here in full without calling the base class, so conditions and
    // sorting for this list belong in this method.
    QStringList z{QStringLiteral("select"), QStringLiteral("  A.*"), QStringLiteral("from ANGEBOTPOS A"),
                  QStringLiteral("where"), QStringLiteral("  (A.ANGEBOTNR = :iAngebotNr)")};
    // A row whose AUFTRAGERHALTEN is null does not meet this test and appears only under "Alle
    // Positionen".
    if (rbn_PosOhneAuftrag->isChecked())
        z << QStringLiteral("  and (A.AUFTRAGERHALTEN = 'N')");
    // NUMMER settles the order of rows that share a POS, so they don't change places between
    // reads.
    z << QStringLiteral("order by") << QStringLiteral("  A.POS,") << QStringLiteral("  A.NUMMER");
    Sql = z.join(QStringLiteral("\r\n"));
    Werte.insert(QStringLiteral("iAngebotNr"), AngebotNr);
    // The old ticks are row positions and would point to other rows in the new result: row 2 of
    // the filtered list may be row 5 of the full one. They must go before the read, because
    // Geladen may already add a tick.
    m_angehakt.clear();
    return true;
}

void TFAngpos_Auswahl::Geladen()
{
    // A single row leaves nothing to choose, so it is ticked at once and can be accepted directly.
    if (grd_Liste->Count() == 1)
        grd_Liste->SetSelectedByIndex(0, true);
}

QList<int> TFAngpos_Auswahl::Angehakte_Nummern() const
{
    QList<int> nummern;
    // The row positions are looked up in the rows loaded at the time of the call, and the result
    // keeps the ticking order.
    for (int row : m_angehakt)
        nummern << grd_Liste->DataLink().GetAsStringByRecNo(row, QStringLiteral("NUMMER")).toInt();
    return nummern;
}

bool TFAngpos_Auswahl::Auswahl_Zulassen()
{
    auto hinweis = [](const QString& t) { mv::vcl::messageDlg(t, mv::vcl::MsgType::Information, mv::vcl::mbOK); };
    // nothing ticked: the highlighted row is the choice
    if (m_angehakt.isEmpty() && grd_Liste->Count() > 0 && grd_Liste->Index() >= 0)
        grd_Liste->SetSelectedByIndex(grd_Liste->Index(), true);
    // The step above may have ticked the highlighted row, which reaches m_angehakt through
    // OnSelect. The list is still empty here if there are no rows or none is highlighted.
    if (m_angehakt.isEmpty()) {
        hinweis(QStringLiteral("Bitte treffen Sie eine Auswahl."));
        return false;
    }
    // Holds one key for each ticked row checked so far; a key met a second time means a conflict.
    QSet<QString> schluessel;
    const mv::comp::TwowDBGridDataLink& link = grd_Liste->DataLink();
    for (int row : m_angehakt) {
        // The tab keeps the parts apart: without it position 1 with article 12 and position 11
        // with article 2 would both begin with "112". Trimming keeps padding blanks from hiding a
        // match.
        const QString s = link.GetAsStringByRecNo(row, QStringLiteral("POS")).trimmed() + QLatin1Char('\t')
                          + link.GetAsStringByRecNo(row, QStringLiteral("ARTIKELNR")).trimmed() + QLatin1Char('\t')
                          + link.GetAsStringByRecNo(row, QStringLiteral("PREISART")).trimmed();
        // Two ticked rows with position 10 and article A100 are refused if PREISART is also equal,
        // and pass if it differs. The first conflict ends the check, and the ticks stay so that
        // the user can correct them.
        if (schluessel.contains(s)) {
            hinweis(QStringLiteral("Von jedem Artikel, der mit mehrfacher Positionsnummer\r\nvorhanden ist, darf je nur "
                                   "eine Angebotsposition in den\r\nAuftrag übernommen werden.\r\n\r\nBitte passen Sie "
                                   "Ihre Auswahl entsprechend an."));
            return false;
        }
        schluessel.insert(s);
    }
    return true;
}

