// The quotation window's actions beyond the head and the rows: the order
// from chosen rows, printing with the print stamp, and the tasks page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/aufgabenseite.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/auftragsartwahl.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/daten/auftragsarten.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "quotations/angebot/aufgabenabfrage.h"
#include "quotations/angebot/archivwege.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/vkartikel/vkdialoge.h"
#include "quotations/angebotform/fangebotartikeldlg.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Turns a quotation into an order, prints it and keeps its list of tasks. The order and the print
// run both save pending edits first and then ask eindeutigeArtikel, so they stop when one position
// number stands for different articles. The service behind _dataAngebot does the writing, its
// results go to _Ergebnis_Zeigen or _Hinweis_Zeigen, and the window then reads its data again. The
// print dialog's callbacks ask for AngebotNr() when they run, so one dialog serves whichever
// quotation is shown. The task buttons work through IAufgaben and end in _Hole_Aufgaben.
const QString kAngebotUnterschiedlicheArtikel =
    QStringLiteral("Es wurde zu einer Angebotspositionsnummer unterschiedliche Artikel (Kennzeichen) erkannt.\rVorgang "
                   "wird abgebrochen.");

// the reports the quotation offers with the tag the print run hands back
const QStringList& angebotsberichte()
{
    // Six of the seven entries share the tag 1. _Nach_Druck gets just the quotation number and the
    // tag, so by these it can tell KostenvoranschlagAngebot, with tag 5, from the rest, but not a
    // copy from its original.
    static const QStringList l{QStringLiteral("Angebot;1"),
                               QStringLiteral("AngebotKopie;1"),
                               QStringLiteral("AngebotOhneSumme;1"),
                               QStringLiteral("AngebotOhneSummeKopie;1"),
                               QStringLiteral("AngebotMitSumme;1"),
                               QStringLiteral("KostenvoranschlagAngebot;5"),
                               QStringLiteral("AngebotEnglisch;1")};
    return l;
}

} // namespace

// --- quotation to order --------------------------------------------------------------------------

bool TFAngebot::eindeutigeArtikel(int nr)
{
    const TErgebnis<bool> r = _dataAngebot->_Check_AngebotsposZuArtikelnummer(nr);
    // A failed check and a found conflict both give false, so the callers need one test. The
    // failure is shown here, and *r is read only once it is known to hold a value.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("T_dataAngebot._Check_AngebotsposZuArtikelnummer")))
        return false;
    if (!*r)
        messageDlg(kAngebotUnterschiedlicheArtikel, MsgType::Information, mv::vcl::mbOK);
    return *r;
}

// The steps run from cheap to final: save, check, choose the order kind, tick rows, and only then
// call the service. A return before that call leaves no order behind, at most saved edits.
void TFAngebot::btn_AuftragErzeugenClick()
{
    const int nr = AngebotNr();
    if (nr <= 0 || Kopf("KUNDENNR").isEmpty())
        return;
    // The check below and the service get only the quotation number, so what is still in the
    // editors has to be stored before they run.
    allesSpeichern();
    if (!QAngebotPos->active() || QAngebotPos->isEmpty())
        return;
    if (!eindeutigeArtikel(nr))
        return;
    // the order kind
    const QString auftragsart = auftragsart::text(Schnittstelle<IAuftragsartwahl>().Auftragsart_Waehlen(this, false));
    if (auftragsart.isEmpty())
        return;

    // the rows, in ticking order
    auto* picker = qobject_cast<TFAngpos_Auswahl*>(Formularregister().erzeugen(QStringLiteral("TFAngpos_Auswahl"), this));
    if (!picker)
        return;
    picker->AngebotNr = nr;
    picker->_Positionen_Ermitteln();
    picker->showModal();
    // The ticked numbers are copied before free(), as the picker must not be used after it. A
    // picker closed without a choice gives an empty list and ends like one with nothing ticked.
    const QList<int> zeilen = _Auswahl_Von(picker).Gewaehlt ? picker->Angehakte_Nummern() : QList<int>();
    picker->free();
    if (zeilen.isEmpty())
        return;

    // a row without article number: the user names one
    auto artikelWaehlen = [this](int) {
        // The dialog lives only inside this call, so its article number is returned as a copy. An
        // empty string stands for a cancelled dialog.
        TFAngebot_ArtikelDlg dlg(this);
        dlg.showModal();
        return dlg.Abgebrochen ? QString() : dlg.ArtikelNr;
    };
    QStringList uebernommen;
    // the rows' transaction must not hold them while the service writes
    QAngebotPos->close();
    transaktionFestschreiben(ta_Positionen);
    QList<TAngebotHinweis> hinweise;
    // Both callbacks let the service ask the user in the middle of its run. QAngebotPos is closed
    // by then, so they must not read the current row of the grid.
    const TErgebnis<int> r =
        _dataAngebot->_Auftrag_Erzeugen(nr, zeilen, auftragsart, artikelWaehlen, &uebernommen, &hinweise,
                                        [](int kunde, int art) {
                                            return _Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(kunde, art));
                                        });
    // The rows are opened again before r is looked at. Otherwise a refused take-over would leave
    // the positions grid without data.
    _Positionen_Lesen();
    // the notes and failed steps met on the way come first, also before a
    // refusal that stopped the take-over later on
    for (const TAngebotHinweis& h : hinweise) {
        // Problem tests false when a step failed, and then it is shown as an error. Only a note
        // without a failure shows its own text, as a warning or as information.
        if (!h.Problem)
            _Ergebnis_Zeigen(h.Problem, QStringLiteral("TFAngebot.btn_AuftragErzeugenClick()"));
        else
            mv::vcl::messageDlg(h.Text, h.Warnung ? mv::vcl::MsgType::Warning : mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
    }
    if (!_Hinweis_Zeigen(r, QStringLiteral("TFAngebot.btn_AuftragErzeugenClick()")))
        return;
    const int auftrag = *r;
    // The entries go into the list window one per line: "A1" and "B2" become "A1\r\nB2". With no
    // entries the window is not created at all.
    if (!uebernommen.isEmpty()) {
        if (auto* liste = qobject_cast<TFVkArtikel_Uebernahme_Artikelstamm*>(
                Formularregister().erzeugen(QStringLiteral("TFVkArtikel_Uebernahme_Artikelstamm"), this))) {
            liste->_Liste_Setzen(uebernommen.join(QStringLiteral("\r\n")));
            liste->showModal();
            liste->free();
        }
    }
    _Auftrag_Oeffnen(auftrag);
    // The refresh comes last because the service has written past the window's own datasets.
    btn_AktualisierenClick();
}

// --- printing ------------------------------------------------------------------------------------

void TFAngebot::druckdialogEinrichten()
{
    // Later calls keep the first dialog. Without this test each print would build another one and
    // lose the pointer to the one before.
    if (RPD)
        return;
    RPD = new TRavePrintDialog(this);
    RPD->setObjectName(QStringLiteral("RavePrintDialog"));
    RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                  TRaveReportSettingsObject*, bool&) {
        projekt.setParameter(QStringLiteral("AngebotNr"), AngebotNr());
    };
    RPD->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                     TRaveReportSettingsObject* daten) {
        // The settings object can be null, and a quotation must still be shown. If either is
        // missing, nothing is recorded for the print run.
        if (daten && AngebotNr() > 0)
            _Ergebnis_Zeigen(_dataAngebot->_Nach_Druck(AngebotNr(), daten->ReportTag),
                             QStringLiteral("TFAngebot.RavePrintDialogAfterPrint()"));
    };
    // the archive names and marks the document before it is printed into it
    RPD->_Archiv_Anbinden();
    // filing: the archive area's module by name takes the document with the quotation's index
    RPD->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                  TRaveReportSettingsObject*, const QString& format, const QString& ticket,
                                  const QString& datei, int klasse, bool vorhanden) {
        const int nr = AngebotNr();
        // Without a quotation or without the module TDM_DMS the document gets no index data from
        // here.
        if (nr <= 0 || !archivwege::modul(QStringLiteral("TDM_DMS")))
            return;
        QString felder, werte;
        int gruppe = 0;
        // With vorhanden set, the service fills in the fields, the values and the group. Otherwise
        // only the group is taken from the head, and fields and values are passed on empty.
        if (vorhanden)
            _Ergebnis_Zeigen(_dataAngebot->_DMS_Indexdaten(nr, format, felder, werte, gruppe),
                             QStringLiteral("TFAngebot.RPDAfterDokToDMS()"));
        else
            gruppe = Kopf("DMS_GRUPPE_NR").toInt();
        archivwege::nachAblage(ticket, datei, klasse, QString::number(nr), gruppe, felder, werte);
    };
    // This callback and the next capture nothing from the window. They pass their arguments to a
    // global service and do nothing when that service is null.
    RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                               const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
        if (_dataReport)
            _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
    };
}

void TFAngebot::btn_DruckenClick()
{
    if (AngebotNr() <= 0)
        return;
    _Positionen_Speichern();
    btn_AktualisierenClick();
    // The number is taken only now and tested again, because the refresh just before decides which
    // quotation is shown.
    const int nr = AngebotNr();
    if (nr <= 0)
        return;
    if (!eindeutigeArtikel(nr))
        return;
    druckdialogEinrichten();
    // The dialog is reused, so everything that depends on the quotation is set before each run. A
    // line left out here would print or file with the values of the quotation printed before.
    RPD->BereichName = QStringLiteral("Angebot");
    RPD->BereichNummer = QString::number(nr);
    RPD->ExportDateiname_Anhang = edt_AngebotNr->text();
    RPD->KundenNummer = Kopf("KUNDENNR").toInt();
    RPD->SetReports(angebotsberichte());
    RPD->SetHistorieDaten(QStringLiteral("TFAngebot"), QString::number(nr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RPD);
    // the stamp of a printed quotation is written by the service; the head is
    // read again afterwards
    _Kopf_Speichern();
    RPD->Print();
    btn_AktualisierenClick();
}

// --- tasks ---------------------------------------------------------------------------------------

int TFAngebot::_Hole_Aufgaben()
{
    // Closing comes before the number is tested, so without a quotation the list is empty, the
    // count is 0 and both buttons are off.
    QAufgaben->close();
    const int nr = AngebotNr();
    int anzahl = 0;
    if (nr > 0) {
        try {
            // The 2 is the value btn_AufgabeNeuClick writes to BetreffKz, together with the same
            // quotation number. Change both together, or new tasks may no longer turn up in this
            // list.
            const TAufgabenAbfrage a = _Aufgaben_Abfrage(2, nr, chk_NurEigene->isChecked(), Aktueller_Anmeldename,
                                                         cb_Status->currentText());
            _Aufgaben_Oeffnen(QAufgaben, a);
            // fetchAll comes before recordCount so that the count covers the whole result and not
            // just the rows read so far.
            QAufgaben->fetchAll();
            anzahl = QAufgaben->recordCount();
        } catch (const std::exception& e) {
            fensterbau::datenbankfehler(QAufgaben, QStringLiteral("FAngebot._Hole_Aufgaben()"), e);
            // A failed query counts as no tasks: the label reads "Anzahl = 0" and the buttons for
            // changing and deleting are switched off.
            anzahl = 0;
        }
    }
    lbl_AnzahlAufgaben->setText(QStringLiteral("Anzahl = ") + QString::number(anzahl));
    btn_AufgabeAendern->setEnabled(anzahl > 0);
    btn_AufgabeLoeschen->setEnabled(anzahl > 0);
    return anzahl;
}

// Tells whether the task module is there, and with melden also tells the user when it is not. The
// button handlers below use the pointer only for this test and do the work through
// Schnittstelle<IAufgaben>().
QObject* TFAngebot::aufgabendienst(bool melden)
{
    QObject* dienst = _Aufgabenmodul();
    if (!dienst && melden)
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataAufg"));
    return dienst;
}

void TFAngebot::btn_AufgabeNeuClick()
{
    const int nr = AngebotNr();
    if (nr <= 0)
        return;
    QObject* dienst = aufgabendienst(true);
    if (!dienst)
        return;
    // The new task starts with the customer's name and the quotation number as its subject. The
    // list is read again afterwards, whether or not the user saved a task.
    TAufgabenVorgabe vorgabe;
    vorgabe.Art = QStringLiteral("Aufgabe");
    vorgabe.Kundenname = Kopf("NAME");
    vorgabe.BetreffKz = 2;
    vorgabe.BetreffText = QString::number(nr);
    Schnittstelle<IAufgaben>().Aufgabe_Neu_Bearbeiten(vorgabe, QStringLiteral("Aufgabe/Termin neu erstellen"));
    _Hole_Aufgaben();
}

void TFAngebot::btn_AufgabeAendernClick()
{
    // NUMMER is read from the current row, so the list must be open and hold at least one task.
    if (!QAufgaben->active() || QAufgaben->isEmpty())
        return;
    QObject* dienst = aufgabendienst(true);
    if (!dienst)
        return;
    Schnittstelle<IAufgaben>().Aufgabe_Bearbeiten(QAufgaben->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                                  QStringLiteral("Aufgabe/Termin ändern"));
    _Hole_Aufgaben();
}

void TFAngebot::btn_AufgabeLoeschenClick()
{
    if (!QAufgaben->active() || QAufgaben->isEmpty())
        return;
    QObject* dienst = aufgabendienst(true);
    if (!dienst)
        return;
    // The question comes after the test for the module, so the user is not asked about a deletion
    // that cannot be carried out.
    if (!_Aufgabe_Loeschen_Bestaetigt())
        return;
    Schnittstelle<IAufgaben>().Aufgabe_Loeschen(QAufgaben->fieldByName(QStringLiteral("NUMMER")).asInteger());
    _Hole_Aufgaben();
}
