// The delivery note's hand-over to invoices through invoicing's interface
// IRechnungsanlage: "Neue Rechnung" (the kind dialog, the
// common-invoice-address picker and the invoice), "Rechnungen" (F3); and the
// check of the invoiced flag.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "core/data/dataglobal.h"
#include "core/forms/auswahl.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/schnittstellen/rechnungsanlage.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/lieferschein/rechnungsuebergabe.h"

// Builds the invoice row of the delivery note window and runs its commands from the state in m_nr,
// m_hatPositionen and m_berechnet. A click on BtRechnung passes through the kind dialog and
// _Rechnung_Erzeugen to the free function _Lieferschein_An_Rechnung, which gives the note number,
// kind and positions to the invoicing interface. After an invoice attempt or a successful
// correction of the flag, BtSuchenClick loads the note again. This method has to run before
// rechnungsbefehleSetzen, which uses the widgets created here.
void TFLieferschein_Kunde::rechnungsbefehleAufbauen(QBoxLayout* zeile)
{
    BtRechnung = fensterbau::knopf(this, QStringLiteral("BtRechnung"), QStringLiteral("Neue Rechnung"));
    BtBerechnet = fensterbau::knopf(this, QStringLiteral("BtBerechnet"), QStringLiteral("Rechnungen"));
    chk_Berechnet = new QCheckBox(QStringLiteral("Berechnet"), this);
    chk_Berechnet->setObjectName(QStringLiteral("chk_Berechnet"));
    chk_Berechnet->setToolTip(
        QStringLiteral("Ein Lieferschein gilt als berechnet, wenn alle seine Positionen berechnet sind."));
    // The box has to keep receiving mouse events: the right click on it is what opens
    // PopBerechnet.
    chk_Berechnet->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    chk_Berechnet->setFocusPolicy(Qt::NoFocus);
    chk_Berechnet->setContextMenuPolicy(Qt::CustomContextMenu);
    PopBerechnet = new QMenu(this);
    PopBerechnet->setObjectName(QStringLiteral("PopBerechnet"));
    QAction* pruefen = PopBerechnet->addAction(QStringLiteral("Berechnet-Status prüfen/setzen"));
    pruefen->setObjectName(QStringLiteral("pmi_CheckBerechnetLiefKopf"));
    zeile->addWidget(BtRechnung);
    zeile->addWidget(BtBerechnet);
    zeile->addWidget(chk_Berechnet);
    connect(BtRechnung, &QPushButton::clicked, this, [this] { BtRechnungClick(); });
    connect(BtBerechnet, &QPushButton::clicked, this, [this] { BtBerechnetClick(); });
    connect(pruefen, &QAction::triggered, this, [this] { pmi_CheckBerechnetLiefKopfClick(); });
    // the check box shows the flag only; a click does not change it
    connect(chk_Berechnet, &QCheckBox::clicked, this, [this] { chk_Berechnet->setChecked(m_berechnet); });
    connect(chk_Berechnet, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopBerechnet->popup(chk_Berechnet->mapToGlobal(p)); });
    // The shortcut belongs to BtBerechnet but works in the whole window. Qt does not fire it while
    // that button is disabled or hidden, so F3 follows the state set in rechnungsbefehleSetzen.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), BtBerechnet);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, this, [this] { BtBerechnetClick(); });
}

// Brings the row in line with the loaded note and has to run again whenever one of the three state
// fields changes. A note 4711 without positions leaves BtRechnung off but BtBerechnet on; with
// m_nr 0 both are off.
void TFLieferschein_Kunde::rechnungsbefehleSetzen()
{
    const bool da = m_nr > 0;
    BtRechnung->setEnabled(da && m_hatPositionen);
    BtBerechnet->setEnabled(da);
    chk_Berechnet->setChecked(m_berechnet);
}

void TFLieferschein_Kunde::BtRechnungClick()
{
    if (m_nr <= 0)
        return;
    // Runs ahead of the customer check and the kind dialog, so it has already happened when the
    // user stops at either of them.
    _Versandkosten_bearbeiten(2, QString(), 0);
    // A customer number made only of blanks counts as missing.
    if (kundeDesKopfs().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Rechnung erzeugen nicht möglich: Die Kundennummer fehlt.\r\n\r\nBitte "
                                           "ergänzen Sie im Lieferschein die Kundennummer."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString wahl = Schnittstelle<IRechnungsanlage>().Rechnungsart_Fuer_Lieferschein_Waehlen(this);
    // Only the two known kinds go on; any other answer, such as an empty string, ends the command
    // without an invoice.
    if (wahl == QLatin1String("R") || wahl == QLatin1String("P"))
        _Rechnung_Erzeugen(wahl);
}

void TFLieferschein_Kunde::_Rechnung_Erzeugen(const QString& Art)
{
    if (m_nr <= 0 || !m_hatPositionen)
        return;
    // Used for the wording of the question only; the hand-over below receives Art itself.
    const QString artText = Art == QLatin1String("P") ? QStringLiteral("Proforma-Rechnung") : QStringLiteral("Rechnung");
    // The question appears only for a note already flagged as invoiced, and any answer but Yes
    // stops here.
    if (m_berechnet
        && mv::vcl::messageDlg(QStringLiteral("Der Lieferschein ist bereits berechnet.\n\rSoll dennoch eine neue ") + artText
                                   + QStringLiteral(" erstellt werden ?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // Off during the hand-over, so that another click cannot start a second invoice for the same
    // note.
    BtRechnung->setEnabled(false);
    // The returned form is not used: the reload below also follows when the address picker was
    // cancelled and no invoice came about.
    _Lieferschein_An_Rechnung(m_nr, Art);
    // the note's invoiced flag as the database has it now
    BtSuchenClick();
}

void TFLieferschein_Kunde::BtBerechnetClick()
{
    if (m_nr <= 0)
        return;
    Schnittstelle<IRechnungsanlage>().Rechnungen_Des_Lieferscheins_Zeigen(m_nr);
}

// Returns true only after the correction reported true and the note was loaded again; no note, a
// failed call or a false result gives false.
bool TFLieferschein_Kunde::pmi_CheckBerechnetLiefKopfClick()
{
    if (m_nr <= 0)
        return false;
    const TErgebnis<bool> r = _DataLieferscheinKunde()->_Berechnet_Korrigieren(m_nr);
    // The order of the two tests matters: the value is read only after _Ergebnis_Zeigen has
    // accepted the result.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFLieferschein_Kunde.pmi_CheckBerechnetLiefKopfClick")) || !*r)
        return false;
    BtSuchenClick();
    mv::vcl::messageDlg(QStringLiteral("Der Berechnet-Status des Lieferscheins wurde geprüft und korrigiert."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return true;
}

// Needs no delivery note window, only the number and kind. Returns the form supplied by invoicing,
// or nullptr for a number of 0 or less and for a cancelled address picker.
mv::vcl::Form* _Lieferschein_An_Rechnung(int LieferscheinNr, const QString& Art)
{
    if (LieferscheinNr <= 0)
        return nullptr;
    IRechnungsanlage& rechnungen = Schnittstelle<IRechnungsanlage>();
    QList<int> positionen;
    const TErgebnis<int> adressen = _DataLieferscheinKunde()->_Get_Anzahl_Rechnungsadressen(LieferscheinNr);
    _Ergebnis_Zeigen(adressen, QStringLiteral("T_dataLieferscheinKunde._Get_Anzahl_Rechnungsadressen()"));
    // A failed count has been shown above and is then taken as 0. With 0 or 1 addresses the picker
    // is skipped and the position list stays empty; with 3 the user has to choose one.
    if (adressen.wertOder(0) > 1) {
        // the positions of one invoice address, ticked in the invoicing picker
        const std::optional<QList<int>> gewaehlt = rechnungen.Positionen_Einer_Rechnungsadresse(LieferscheinNr);
        // No value means the choice was cancelled, which is different from a list that is merely
        // empty.
        if (!gewaehlt)
            return nullptr;
        positionen = *gewaehlt;
    }
    return rechnungen.Rechnung_Aus_Lieferschein(LieferscheinNr, Art, positionen);
}
