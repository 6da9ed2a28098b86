// What hangs on an order besides its positions and is kept by other areas:
// the serial numbers of a position (stock), quality and first article
// inspection reports (quality), the archive cases of the order (document
// management) and its automatic notices (communication). Areas that are
// are reached by name; a missing one is reported by name.
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/autohinweise.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/qualitaetsberichte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/seriennummern.h"
#include "orders/aktionen/qualitaetsbelege.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/daten/dataauftrag.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

void TFAuftrag::seriennummernOeffnen()
{
    if (!positionenVorhanden()) {
        messageDlg(QStringLiteral("Bitte nehmen Sie zunächst eine Auftragsposition auf."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // the order-position mode with the customer's order reference
    TSeriennummernZuordnung z;
    z.FilterAuftrag = true;
    z.AuftragNr = QString::number(Auftragsnummer());
    z.AuftragPos = posFeld("AUFPOS");
    z.KundeBestellNr = kopfFeld("BESTELLNR").trimmed();
    z.KundeBestellPos = posFeld("BESTPOS").trimmed();
    z.Bestellmenge = int(QAufpos->fieldByName(QStringLiteral("BMENGE")).asDouble());
    Schnittstelle<ISeriennummern>().Seriennummern_Bearbeiten(z, nullptr);
}

void TFAuftrag::qsBerichteUebersicht()
{
    if (!positionenVorhanden())
        return;
    Schnittstelle<IQualitaetsberichte>().Berichte_Der_Position_Zeigen(
        auftragaktionen::QS_Belegart_Auftragsposition, Auftragsnummer(), posFeld("AUFPOS").trimmed().toInt());
}

void TFAuftrag::qsBerichtOeffnen()
{
    if (!positionenVorhanden())
        return;
    const TErgebnis<int> nr = Schnittstelle<IQualitaetsberichte>().Meldung_Satznummer(
        auftragaktionen::QS_Belegart_Auftragsposition, QString::number(Auftragsnummer()), posFeld("AUFPOS"));
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataQS._QS_Meldung_Get_Satznummer")))
        return;
    if (*nr != 0)
        _QS_Bericht_Oeffnen(*nr);
}

void TFAuftrag::qsBerichtNeu()
{
    if (!positionenVorhanden())
        return;
    // a report of the customer's position: no supplier, material or complaint data
    const TErgebnis<int> nr = Schnittstelle<IQualitaetsberichte>().Meldung_Neu_Auftragsposition(
        auftragaktionen::QS_Belegart_Auftragsposition, kopfFeld("KUNDENUM"), posFeld("AUFPOS").toInt(),
        Auftragsnummer(), posFeld("ARTIKELNR"), posFeld("PREISART"));
    if (_Ergebnis_Zeigen(nr, QStringLiteral("T_dataQS._QS_Meldung_Neu_Beleg()")))
        _QS_Bericht_Oeffnen(*nr);
}

void TFAuftrag::erstmusterberichtNeu()
{
    if (!positionenVorhanden())
        return;
    const int pos = posFeld("AUFPOS").toInt();
    if (messageDlg(QStringLiteral("Möchten Sie zur Auftragsposition ") + QString::number(pos) + QStringLiteral("\r\n")
                       + QStringLiteral("einen neuen Erstmusterprüfbericht erfassen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFErstmusterpruefbericht")))
        return;
    // a new report prefilled from the position, its head and article
    const std::optional<TErstmusterVorbelegung> werte = auftragaktionen::_Erstmuster_Vorbelegung(Auftragsnummer(), pos);
    Schnittstelle<IQualitaetsberichte>().Erstmusterbericht_Neu(werte ? &*werte : nullptr, this);
}

void TFAuftrag::erstmusterberichteUebersicht()
{
    if (!qryAufstamm->active() || qryAufstamm->isEmpty())
        return;
    const QString klasse = QStringLiteral("TFErstmusterpruefberichtUebersicht");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    if (mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr)) {
        f->setProperty("Aufrufer", QStringLiteral("Auftrag"));
        f->setProperty("Position", -1);
        f->setProperty("BelegNr", Auftragsnummer());
        f->show();
    }
}

void TFAuftrag::vorgaengeAnzeigen()
{
    if (Auftragsnummer() <= 0)
        return;
    // the archive cases taken over as this customer order, done ones too
    Schnittstelle<IDokumentenarchiv>().Vorgaenge_Anzeigen(T_dataGlobal::_Vorgang_Belegart(3),
                                                          QString::number(Auftragsnummer()));
}

void TFAuftrag::autoHinweiseZeigen()
{
    const QString klasse = QStringLiteral("TFAutomatische_Hinweise");
    if (!m_autoHinweise) {
        if (!Formularregister().vorhanden(klasse))
            return;
        // created once inside the tab's panel and kept by the form
        m_autoHinweise = Formularregister().erzeugen(klasse, IP_AutoHinweise_Container);
        if (!m_autoHinweise)
            return;
        m_autoHinweise->setObjectName(QStringLiteral("AUTOHINWEISE_") + objectName());
        m_autoHinweise->setProperty("Satzart", 3);
        m_autoHinweise->setProperty("Layout", QStringLiteral("STANDARD"));
        IP_AutoHinweise_Container->layout()->addWidget(m_autoHinweise);
        if (QLabel* l = IP_AutoHinweise_Container->findChild<QLabel*>(QStringLiteral("lbl_NichtVerfuegbar_TSAutoHinweise")))
            l->hide();
        m_autoHinweise->show();
    }
    autoHinweiseAktualisieren();
}

void TFAuftrag::autoHinweiseAktualisieren()
{
    if (m_autoHinweise && Auftragsnummer() > 0)
        Schnittstelle<IAutoHinweise>().Aktualisieren(*m_autoHinweise, QString::number(Auftragsnummer()));
}

void TFAuftrag::reklamationsauftraegeZeigen()
{
    // a complaint position itself (taken from its original) has its
    // complaint form instead; REKLAMATION marks originals with complaints too
    if (!positionenVorhanden() || posFeld("REKLA_AUFTRAGNR").toInt() > 0)
        return;
    const int auftrag = Auftragsnummer();
    const int pos = posFeld("AUFPOS").toInt();
    if (!_dataAuftrag)
        return;
    const TErgebnis<bool> vorhanden = _dataAuftrag->_Reklamation_Vorhanden(auftrag, pos);
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataAuftrag._Reklamation_Vorhanden()")) || !*vorhanden
        || !_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFReklAuswahl")))
        return;
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFReklAuswahl"), this, TFormularSchluessel());
    if (!f)
        return;
    f->setProperty("AuftragNr", auftrag);
    f->setProperty("AuftragPos", pos);
    // the complaint order taken
    const TAuswahl a = _Auswahl_Modal(f);
    const int ziel = a.Gewaehlt ? a.Nummer.trimmed().toInt() : 0;
    if (ziel <= 0)
        return;
    edt_suchtxt->setText(QString::number(ziel));
    if (_Auftrag_Laden(ziel))
        aktualisieren();
}
