// The delivery note's hand-over to invoices: "Neue Rechnung" (the kind
// dialog, the common-invoice-address dialog and the invoice window, all by
// name), "Rechnungen" (F3) and the check of the invoiced flag.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "core/data/dataglobal.h"
#include "core/forms/auswahl.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/lieferschein/rechnungsuebergabe.h"

namespace {

// a window of another subsystem by name; "noch nicht verfügbar" until it is there
mv::vcl::Form* rechnungsfenster(const QString& klasse, QWidget* owner, const TFormularSchluessel& schluessel = {})
{
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return nullptr;
    return Formularregister().erzeugen(klasse, owner, schluessel);
}

} // namespace

void TFLieferschein_Kunde::rechnungsbefehleAufbauen(QBoxLayout* zeile)
{
    BtRechnung = fensterbau::knopf(this, QStringLiteral("BtRechnung"), QStringLiteral("Neue Rechnung"));
    BtBerechnet = fensterbau::knopf(this, QStringLiteral("BtBerechnet"), QStringLiteral("Rechnungen"));
    chk_Berechnet = new QCheckBox(QStringLiteral("Berechnet"), this);
    chk_Berechnet->setObjectName(QStringLiteral("chk_Berechnet"));
    chk_Berechnet->setToolTip(
        QStringLiteral("Ein Lieferschein gilt als berechnet, wenn alle seine Positionen berechnet sind."));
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
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), BtBerechnet);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, this, [this] { BtBerechnetClick(); });
}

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
    _Versandkosten_bearbeiten(2, QString(), 0);
    if (kundeDesKopfs().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Rechnung erzeugen nicht möglich: Die Kundennummer fehlt.\r\n\r\nBitte "
                                           "ergänzen Sie im Lieferschein die Kundennummer."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    mv::vcl::Form* typ = rechnungsfenster(QStringLiteral("TFRechTyp"), this);
    if (!typ)
        return;
    for (const char* panel : {"panGutschrift", "panNormalAusProforma"})
        if (QWidget* w = typ->findChild<QWidget*>(QLatin1String(panel)))
            w->setVisible(false);
    const QString wahl = _Auswahl_Modal(typ).Nummer.trimmed();
    if (wahl == QLatin1String("R") || wahl == QLatin1String("P"))
        _Rechnung_Erzeugen(wahl);
}

void TFLieferschein_Kunde::_Rechnung_Erzeugen(const QString& Art)
{
    if (m_nr <= 0 || !m_hatPositionen)
        return;
    const QString artText = Art == QLatin1String("P") ? QStringLiteral("Proforma-Rechnung") : QStringLiteral("Rechnung");
    if (m_berechnet
        && mv::vcl::messageDlg(QStringLiteral("Der Lieferschein ist bereits berechnet.\n\rSoll dennoch eine neue ") + artText
                                   + QStringLiteral(" erstellt werden ?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    BtRechnung->setEnabled(false);
    _Lieferschein_An_Rechnung(this, m_nr, Art);
    // the note's invoiced flag as the database has it now
    BtSuchenClick();
}

void TFLieferschein_Kunde::BtBerechnetClick()
{
    if (m_nr <= 0)
        return;
    _Bereichsfenster_Zeigen(QStringLiteral("TFLiefRechnungen"), TFormularSchluessel(m_nr));
}

bool TFLieferschein_Kunde::pmi_CheckBerechnetLiefKopfClick()
{
    if (m_nr <= 0)
        return false;
    QString wert;
    if (!_DataLieferscheinKunde()->_LiefKopf_Get_Berechnet(m_nr, wert))
        return false;
    const bool berechnet = wert == QLatin1String("J");
    if (berechnet == m_berechnet)
        return false;
    if (!_dataGlobal
        || !_dataGlobal->ExecuteCommand(QStringLiteral("update LIEFKOPF set BERECHNET = :B where LIEFSCHNR = :NR"),
                                        {{QStringLiteral("B"), berechnet ? QStringLiteral("J") : QStringLiteral("N")},
                                         {QStringLiteral("NR"), m_nr}}))
        return false;
    BtSuchenClick();
    mv::vcl::messageDlg(QStringLiteral("Der Berechnet-Status des Lieferscheins wurde geprüft und korrigiert."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return true;
}

mv::vcl::Form* _Lieferschein_An_Rechnung(QWidget* Owner, int LieferscheinNr, const QString& Art)
{
    if (LieferscheinNr <= 0)
        return nullptr;
    QList<int> positionen;
    if (_DataLieferscheinKunde()->_Get_Anzahl_Rechnungsadressen(LieferscheinNr) > 1) {
        // the positions of one invoice address, ticked in the invoicing picker
        const QList<TZeile> zeilen = _Auswahl_Zeilen_Zeigen(QStringLiteral("TFLiefsch_RechAdressen"),
                                                            [LieferscheinNr](mv::vcl::Form& f) {
                                                                _Modul_Aufrufen(&f, "_Set_LieferscheinNr",
                                                                                Q_ARG(int, LieferscheinNr));
                                                            });
        if (zeilen.isEmpty())
            return nullptr;
        for (const TZeile& z : zeilen)
            if (const int nummer = z.value(QStringLiteral("NUMMER")).toInt(); nummer > 0)
                positionen << nummer;
    }
    // a window without a key shows no invoice; it makes the new one itself
    mv::vcl::Form* f = rechnungsfenster(QStringLiteral("TFRechnung"), nullptr);
    if (!f)
        return nullptr;
    _Modul_Aufrufen(f, "_Rechnung_Aus_Lieferschein", Q_ARG(int, LieferscheinNr), Q_ARG(QString, Art),
                    Q_ARG(QList<int>, positionen));
    f->show();
    return f;
}
