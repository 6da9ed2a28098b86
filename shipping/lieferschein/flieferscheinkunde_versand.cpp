// The delivery note's shipping-order commands: a new shipping order of the
// note, adding the note to an existing one, the shipping-order overview and
// the first-article inspection reports. The kind of shipping order is asked
// first; the variant's windows are reached through the form register.
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/data/dataglobal.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/qualitaetsberichte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/messages.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/listen.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"
#include "shipping/versandvariante/fversandauftraglistetarv.h"

namespace {

// Takes the class name under which the register was asked. The commands call it in place of
// opening a window whose class is not registered.
void nichtVerfuegbar(const QString& Klasse)
{
    _Nicht_Enthalten_Melden(Klasse);
}

} // namespace

// Builds the button row and appends it to the given layout, which takes over ownership of the row.
void TFLieferschein_Kunde::versandAufbauen(QVBoxLayout* haupt)
{
    auto* zeile = new QHBoxLayout();
    auto knopf = [&](const QString& text, const char* name, void (TFLieferschein_Kunde::*m)()) {
        auto* b = fensterbau::knopfInZeile(this, zeile, name, text);
        // The method pointer is captured by value because the click comes long after this function
        // and its locals are gone.
        connect(b, &QPushButton::clicked, this, [this, m] { (this->*m)(); });
        return b;
    };
    btn_VersandauftragNeu =
        knopf(QStringLiteral("Neuer Versandauftrag"), "btn_VersandauftragNeu", &TFLieferschein_Kunde::btn_VersandauftragNeuClick);
    // The name passed here begins with pmi_, unlike the field; a search by object name has to use
    // the passed one.
    btn_VersandauftragHinzu = knopf(QStringLiteral("Zu Versandauftrag hinzufügen ..."), "pmi_VersandauftragHinzu",
                                    &TFLieferschein_Kunde::pmi_VersandauftragHinzuClick);
    btn_VersandauftragUebersicht = knopf(QStringLiteral("Übersicht Versandaufträge"), "pmi_VersandauftragUebersicht",
                                         &TFLieferschein_Kunde::pmi_VersandauftragUebersichtClick);
    btn_EmpbUebersicht = knopf(QStringLiteral("Erstmusterprüfberichte"), "btn_EmpbUebersicht",
                               &TFLieferschein_Kunde::btn_EmpbUebersichtClick);
    zeile->addStretch(1);
    haupt->addLayout(zeile);
}

// Confirmation, note data and kind are settled in this order, and the first one refused or failed
// ends the command before any window opens.
void TFLieferschein_Kunde::btn_VersandauftragNeuClick()
{
    if (m_nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie für Lieferschein ") + QString::number(m_nr) +
                                QStringLiteral(" einen neuen Versandauftrag erzeugen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    TVersandauftragDaten d;
    // Fills d for the new order; on false nothing more is asked.
    if (!_DataVersandauftrag()->_Daten_Aus_Lieferschein(m_nr, d))
        return;
    int art = 0;
    if (!_Versandauftragstyp_Auswahl(this, art))
        return;
    // Kind 2 opens its window directly and gets the data collected in d. Every other kind goes
    // through the form register and receives only the note number, not d.
    if (art == 2) {
        auto* f = mv::vcl::createForm<TFVersandauftrag>(nullptr, m_nr, d, -999);
        f->show();
    } else if (!Formularregister().vorhanden(QStringLiteral("TFVersandauftrag_Tarv"))) {
        nichtVerfuegbar(QStringLiteral("TFVersandauftrag_Tarv"));
    } else {
        // the variant's key: the new-order marker and the note
        _Formular_Oeffnen(QStringLiteral("TFVersandauftrag_Tarv"), false, nullptr,
                          TFormularSchluessel(QStringLiteral("-999"), QString::number(m_nr)));
    }
}

// Adds the current note to the given order. Returns -1 when the call failed, otherwise the count
// in Abgelehnt, so callers must test for a negative value: a result of 2 still means the call
// itself succeeded.
int TFLieferschein_Kunde::_Versandauftrag_Positionen_Hinzufuegen(int Versandauftrag)
{
    const TErgebnis<TLieferscheinHinzufuegen> r = _DataVersandauftrag()->_Lieferschein_Hinzufuegen(Versandauftrag, m_nr);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFVersandauftrag._OPos_Lieferschein_Einfuegen()")))
        return -1;
    // An empty text means there is nothing to tell the user, and no box appears.
    const QString meldung = T_dataVersandauftrag::_Hinzufuegen_Meldung(m_nr, *r);
    if (!meldung.isEmpty())
        mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return r->Abgelehnt;
}

// Needs a note with positions. For kind 2 the order is picked, filled and then opened; the other
// kinds take the same path in varianteHinzufuegen.
void TFLieferschein_Kunde::pmi_VersandauftragHinzuClick()
{
    if (m_nr <= 0 || !m_hatPositionen)
        return;
    int art = 0;
    if (!_Versandauftragstyp_Auswahl(this, art))
        return;
    if (art != 2) {
        varianteHinzufuegen();
        return;
    }
    auto* liste = mv::vcl::createForm<TFVersandauftragListe>(this);
    // The customer number is set before the orders are fetched, and both happen before the modal
    // window opens.
    liste->_Set_Kunde_Nr(kundeDesKopfs());
    liste->_Versandauftraege_Ermitteln();
    liste->showModal();
    // The choice has to be read before free() gives up the picker. A cancelled picker becomes -1,
    // which ends the command below.
    const int nr = liste->Abgebrochen ? -1 : liste->VersandauftragNr;
    liste->free();
    if (nr < 0)
        return;
    // Only a failed call stops here; with some positions rejected the order is still opened.
    if (_Versandauftrag_Positionen_Hinzufuegen(nr) < 0)
        return;
    mv::vcl::createForm<TFVersandauftrag>(nullptr, nr)->show();
}

// the note into a picked shipping order of the variant kind, whose picker,
// data module and window are reached through the form register
void TFLieferschein_Kunde::varianteHinzufuegen()
{
    TFormularRegister& r = Formularregister();
    // Picker and data module are both checked before anything opens, so the user does not pick an
    // order that could not be filled afterwards.
    if (!r.vorhanden(QStringLiteral("TFVersandauftragListe_Tarv"))) {
        nichtVerfuegbar(QStringLiteral("TFVersandauftragListe_Tarv"));
        return;
    }
    if (!r.modulVorhanden(QStringLiteral("T_dataVersandauftrag_Tarv"))) {
        nichtVerfuegbar(QStringLiteral("T_dataVersandauftrag_Tarv"));
        return;
    }
    // The register hands out a general form; the cast gives null when creation failed or the type
    // is different, and the command then ends without a message.
    auto* liste = qobject_cast<TFVersandauftragListe_Tarv*>(r.erzeugen(QStringLiteral("TFVersandauftragListe_Tarv"), this));
    if (!liste)
        return;
    liste->_Set_Kunde_Nr(kundeDesKopfs());
    liste->showModal();
    const int nr = liste->Abgebrochen ? -1 : liste->VersandauftragNr;
    liste->free();
    // Here 0 counts as no order as well, next to the -1 of a cancelled picker.
    if (nr <= 0)
        return;
    // The application object is passed along instead of this window, and the module is not freed
    // here, unlike the picker above.
    auto* modul = qobject_cast<T_dataVersandauftrag_Tarv*>(
        r.modulErzeugen(QStringLiteral("T_dataVersandauftrag_Tarv"), QCoreApplication::instance()));
    if (!modul)
        return;
    // the message to show; empty when the take-over failed (reported there)
    const QString meldung = modul->_Lieferschein_Hinzufuegen(nr, m_nr);
    if (meldung.isEmpty())
        return;
    mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    _Formular_Oeffnen(QStringLiteral("TFVersandauftrag_Tarv"), false, nullptr, TFormularSchluessel(nr));
}

// Works without a loaded note too: m_nr is not tested and goes to the kind 2 overview as it is,
// together with the customer number.
void TFLieferschein_Kunde::pmi_VersandauftragUebersichtClick()
{
    int art = 0;
    if (!_Versandauftragstyp_Auswahl(this, art))
        return;
    if (art != 2) {
        // the variant's overview, when it is there, opens without presets
        if (Formularregister().vorhanden(QStringLiteral("TFVersandauftragUebersicht_Tarv")))
            _Formular_Oeffnen(QStringLiteral("TFVersandauftragUebersicht_Tarv"));
        else
            nichtVerfuegbar(QStringLiteral("TFVersandauftragUebersicht_Tarv"));
        return;
    }
    mv::vcl::createForm<TFVersandauftragUebersicht>(nullptr, kundeDesKopfs(), m_nr)->show();
}

void TFLieferschein_Kunde::btn_EmpbUebersichtClick()
{
    if (m_nr <= 0)
        return;
    if (!Formularregister().vorhanden(QStringLiteral("TFErstmusterpruefberichtUebersicht"))) {
        nichtVerfuegbar(QStringLiteral("TFErstmusterpruefberichtUebersicht"));
        return;
    }
    // The note number is the key with which the overview opens.
    _Formular_Oeffnen(QStringLiteral("TFErstmusterpruefberichtUebersicht"), false, nullptr, TFormularSchluessel(m_nr));
}

// Lets the user choose inspection reports for an order position and assigns them to the note. It
// must run after the note position is stored, because its number is looked up in LIEFPOS.
void TFLieferschein_Kunde::erstmusterberichteErgaenzen(int AuftragNr, int AuftragPos)
{
    // The reports are counted only when a note is loaded; without any report no dialog appears.
    if (m_nr <= 0 || Schnittstelle<IQualitaetsberichte>().Erstmusterberichte_Anzahl(AuftragNr, AuftragPos) <= 0)
        return;
    mv::vcl::Form* dialog = Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefberichtUpdate"), this);
    if (!dialog)
        return;
    // The dialog is known here only as a general form, so values travel by property name. Inputs
    // are set before showModal, and the results are read before free().
    dialog->setProperty("AuftragNr", AuftragNr);
    dialog->setProperty("AuftragPos", AuftragPos);
    dialog->showModal();
    const bool abbruch = dialog->property("Abbruch").toBool();
    const QString liste = dialog->property("EmpbNummernListe").toString();
    dialog->free();
    // If the dialog has no such properties, Qt yields false and an empty string, so the empty list
    // ends the method here.
    if (abbruch || liste.isEmpty())
        return;
    // the note position just written for the order position
    int position = 0;
    // Without the global data module the query is skipped and the reports are assigned with
    // position 0.
    if (_dataGlobal) {
        // An order position may occur several times in one note, and the row with the highest
        // NUMMER wins: with NUMMER 10 at position 1 and NUMMER 14 at position 3, the result is 3.
        const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
            QStringLiteral("select first 1 LIEFERSCHEINPOS from LIEFPOS where "
                           "LIEFERSCHEINNR = :NR and AUFTRAGNR = :A and POS = :P order by NUMMER desc"),
            0, {{QStringLiteral("NR"), m_nr}, {QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AuftragPos}});
        // After a failed read nothing is assigned, so the reports do not end up at position 0 by
        // mistake.
        if (!_Ergebnis_Zeigen(gelesen))
            return;
        position = gelesen->toInt();
    }
    _Ergebnis_Zeigen(Schnittstelle<IQualitaetsberichte>().Erstmusterberichte_Lieferschein_Setzen(liste, m_nr, position),
                     QStringLiteral("T_dataErstmusterpruefbericht._UpdateEMPB_SetLSKunde()"));
}
