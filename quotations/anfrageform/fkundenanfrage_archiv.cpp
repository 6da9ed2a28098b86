// The enquiry window's ways into the document archive: its cases and the
// side bar.
#include <QPushButton>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/formdata.h"
#include "platform/vcl/screen.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/angebot/archivwege.h"
#include "quotations/angebot/vorgangsknopf.h"

// Ties the enquiry window to the document archive and to the cases (Vorgänge) of the enquiry it
// shows. archivEinrichten builds the form data object and the side bar, and the object's callback
// later refreshes the bar through _Seitenleiste_Aktualisieren. The button's caption and its click
// look the cases up by the same pair, document kind 0 and the enquiry number as text. Without an
// enquiry the caption gets an empty number and the click does nothing.
void TFKundenAnfrage::archivEinrichten()
{
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Anfrage_Von_Kunde;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) {
        mv::vcl::guarded([this] { _Seitenleiste_Aktualisieren(); });
    };
    ESB_ExtendedSideBar = archivwege::seitenleisteErzeugen(this);
}

void TFKundenAnfrage::_Vorgang_Anzeigen()
{
    const int nr = AnfrageNr();
    _Ergebnis_Zeigen(_Vorgang_Knopf_Zeigen(AdvGlowBtn_Vorgang, T_dataGlobal::_Vorgang_Belegart(0),
                                           nr > 0 ? QString::number(nr) : QString(),
                                           QStringLiteral("Problem beim Ermitteln der Vorgänge der Kundenanfrage.")),
                     QStringLiteral("TFKundenAnfrage._Vorgang_Anzeigen()"));
}

void TFKundenAnfrage::AdvGlowBtn_VorgangClick()
{
    if (AnfrageNr() > 0)
        archivwege::vorgaengeAnzeigen(T_dataGlobal::_Vorgang_Belegart(0), QString::number(AnfrageNr()));
}

void TFKundenAnfrage::_Seitenleiste_Aktualisieren()
{
    const int nr = AnfrageNr();
    // Without an enquiry the bar is still updated, with an empty key, group -1 and an empty title.
    // Enquiry 14 in group 55 gives "14", 55 and "Kunden-Anfrage: 14".
    archivwege::seitenleisteAktualisieren(ESB_ExtendedSideBar, nr > 0 ? QString::number(nr) : QString(),
                                          nr > 0 ? Kopf("DMS_GRUPPE_NR").toInt() : -1,
                                          nr > 0 ? QStringLiteral("Kunden-Anfrage: ") + QString::number(nr) : QString());
}
