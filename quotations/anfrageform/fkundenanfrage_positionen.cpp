// The enquiry window's positions, the quotation from picked positions,
// printing the confirmation and the tasks page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/aufgabenseite.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "quotations/anfrage/kundenanfragedm.h"
#include "quotations/angebot/archivwege.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "quotations/angebot/aufgabenabfrage.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/vorkalk/datavorkalk.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Runs the enquiry's positions and what grows out of them: new rows, articles from two lists, the
// pre-calculation, a quotation, the printed confirmation and the task list. The data module writes
// new rows and look-ups, so the window saves its own edits first and rereads the positions
// afterwards. The row under the dataset's cursor and the row marked in the grid are asked for
// separately, and 0 means there is none. Quotation and printing go further: they close both
// queries and commit ta_Lokal, then reload the window by the number left in tAnfrageNr.
int TFKundenAnfrage::aktuellePosition() const
{
    if (!qryKundAnfragePos->active() || qryKundAnfragePos->isEmpty())
        return 0;
    return qryKundAnfragePos->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// Asks the grid, not the dataset, for the row. The two can stand on different rows, so a caller
// that acts on the marked position first passes this number to markiertePositionWaehlen.
int TFKundenAnfrage::markiertePosition() const
{
    if (!qryKundAnfragePos->active() || grdAnfragePos->Count() == 0)
        return 0;
    return grdAnfragePos->GetAsIntegerByIndex(grdAnfragePos->Index(), QStringLiteral("NUMMER"));
}

// Brings the dataset's cursor onto the position with this NUMMER. When it is already there, locate
// is not called and the cursor stays untouched. False means no such row, and the caller must not
// go on, because field reads and deletes act on the cursor's row.
bool TFKundenAnfrage::markiertePositionWaehlen(int Nummer)
{
    if (Nummer <= 0 || !qryKundAnfragePos->active())
        return false;
    return Nummer == aktuellePosition() || qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(Nummer));
}

void TFKundenAnfrage::_Hole_Positionen()
{
    // Must be read before close: on a closed query aktuellePosition gives 0 and the place would be
    // lost.
    const int merken = aktuellePosition();
    qryKundAnfragePos->close();
    const int nr = AnfrageNr();
    if (nr > 0) {
        try {
            // Other steps in this window commit ta_Lokal, so it may have ended by now and is
            // started again before the query opens.
            ta_Lokal->ensureActive();
            qryKundAnfragePos->paramByName(QStringLiteral("AnfrageNr")).setValue(nr);
            qryKundAnfragePos->open();
            // If the remembered position has been deleted meanwhile, locate finds nothing and the
            // list simply stays where open left it.
            if (merken > 0)
                qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(merken));
        } catch (const std::exception& e) {
            fensterbau::datenbankfehler(qryKundAnfragePos, QStringLiteral("TFKundenAnfrage._Hole_Positionen"), e);
        }
    }
    // Runs for an opened list, for a failed one and when no enquiry is shown, so the buttons
    // follow the list in each of these cases.
    knoepfeSchalten();
}

// Saves, has the data module insert the row, then rereads and moves the cursor onto it. Returns
// the new row's NUMMER, or -1 when no enquiry is shown, the save is refused or the insert fails.
// Callers can edit the returned row directly, since the cursor already stands on it.
int TFKundenAnfrage::_Position_Neu()
{
    const int nr = AnfrageNr();
    if (nr <= 0 || !_Speichern())
        return -1;
    const TErgebnis<int> neu = _KundenanfrageDM->_Neue_Position(nr, Vorgabe_Abgabetermin);
    _Ergebnis_Zeigen(neu, QStringLiteral("TFKundenAnfrage.qryKundAnfragePosNewRecord"));
    const int satz = neu.wertOder(-1);
    // The row was written by the data module, not through this dataset, so locate can only find it
    // after this reread. It also runs after a failed insert, where satz is -1.
    _Hole_Positionen();
    if (satz > 0)
        qryKundAnfragePos->locate(QStringLiteral("NUMMER"), QVariant(satz));
    knoepfeSchalten();
    return satz;
}

// Adds one position for an article in one of two ways. With Nachschlagen the data module fills the
// row from the article number, and Bezeichnung and PreisArt are ignored. Without it the caller's
// name and price kind are written as given. MehNr is set only when above 0, so 0 leaves that field
// as it is.
void TFKundenAnfrage::positionAnhaengen(const QString& ArtikelNr, int MehNr, bool Nachschlagen,
                                        const QString& Bezeichnung, const QString& PreisArt)
{
    const int satz = _Position_Neu();
    if (satz <= 0)
        return;
    if (Nachschlagen) {
        _Ergebnis_Zeigen(_KundenanfrageDM->_ArtikelNr_Setzen(satz, ArtikelNr),
                         QStringLiteral("TFKundenAnfrage.qryKundAnfragePosARTIKELNRChange"));
    } else {
        mv::db::Query* q = qryKundAnfragePos;
        q->edit();
        q->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(ArtikelNr);
        q->fieldByName(QStringLiteral("ARTIKELBEZEICHNUNG")).setAsString(Bezeichnung);
        q->fieldByName(QStringLiteral("PREISART")).setAsString(PreisArt);
        // Comes after ARTIKELNR is set and before the save, so the row is no longer listed for a
        // look-up when _Speichern runs. The name and price kind just written are meant to stand.
        m_nachschlagen.removeAll(satz);
        if (MehNr > 0)
            q->fieldByName(QStringLiteral("MEHNR")).setAsInteger(MehNr);
        _Speichern();
        return;
    }
    if (MehNr > 0) {
        // The data module has changed the stored row behind the dataset, so it is reread before
        // MEHNR is edited. The reread returns to the same position, because _Position_Neu left the
        // cursor on it.
        _Hole_Positionen();
        mv::db::Query* q = qryKundAnfragePos;
        q->edit();
        q->fieldByName(QStringLiteral("MEHNR")).setAsInteger(MehNr);
        _Speichern();
    }
    _Hole_Positionen();
}

void TFKundenAnfrage::btPositionLoeschenClick()
{
    // The grid's mark decides which row goes, but deleteRecord acts on the cursor's row, so the
    // two are brought together before the question is asked.
    if (!markiertePositionWaehlen(markiertePosition()))
        return;
    if (messageDlg(QStringLiteral("Soll die Anfrageposition gelöscht werden?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        // An unfinished edit of the row is dropped rather than saved, as the row is about to go.
        if (qryKundAnfragePos->isEditing())
            qryKundAnfragePos->cancel();
        // Must precede deleteRecord; afterwards the cursor no longer stands on the deleted row and
        // another number would be removed.
        m_nachschlagen.removeAll(aktuellePosition());
        qryKundAnfragePos->deleteRecord();
        transaktionBehalten(ta_Lokal);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryKundAnfragePos, QStringLiteral("TFKundenAnfrage.btPositionLoeschenClick()"), e);
    }
    // Also runs after a failure, so the list shows what is really stored.
    _Hole_Positionen();
}

void TFKundenAnfrage::BtArtikelListeClick()
{
    const QString kunde = Kopf("KUNDENNR");
    // A new head is stored with customer number "0", so "0" counts as missing just like an empty
    // field.
    if (kunde.isEmpty() || kunde == QLatin1String("0")) {
        messageDlg(QStringLiteral("In der Anfrage fehlt der Kunde.\r\nBitte ergänzen."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    if (!_Speichern())
        return;
    QString artikelNr, name, typ, mehNr;
    if (!_Artikelliste_Auswahl_Daten(artikelNr, name, typ, mehNr) || artikelNr.trimmed().isEmpty())
        return;
    // This list returns name and type along with the number, so nothing is looked up; the type is
    // turned into the price kind first.
    positionAnhaengen(artikelNr.trimmed(), mehNr.trimmed().toInt(), false, name,
                      T_dataAngebot::_Positionsart(typ.trimmed()));
}

void TFKundenAnfrage::btVKArtikelListeClick()
{
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty() || kunde == QLatin1String("0")) {
        messageDlg(QStringLiteral("Bitte wählen Sie zuerst einen Kunden aus."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_Speichern())
        return;
    QStringList gewaehlt;
    // Only the result 1 counts as a choice; with any other result the picked numbers are ignored.
    if (_VkArtikelliste_Auswahl(this, kunde, &gewaehlt) != 1)
        return;
    // Only numbers come back here, so each one is looked up. Each gets its own row with its own
    // save and reread, and one that fails does not stop those after it.
    for (const QString& nr : gewaehlt)
        if (!nr.trimmed().isEmpty())
            positionAnhaengen(nr.trimmed(), 0, true, QString(), QString());
}

void TFKundenAnfrage::BtKalkulationClick()
{
    // Taken before the save, so the row the user marked can be found again even if saving moves
    // the grid or the cursor.
    const int markiert = markiertePosition();
    if (!_Speichern())
        return;
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty() || kunde == QLatin1String("0")) {
        messageDlg(QStringLiteral("In der Anfrage fehlt der Kunde.\r\nBitte ergänzen"), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    if (!markiertePositionWaehlen(markiert))
        return;
    const QString artikel = qryKundAnfragePos->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
    if (artikel.isEmpty()) {
        messageDlg(QStringLiteral("In der Anfrageposition fehlt die Artikelnummer.\r\nBitte ergänzen."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    T_dataVorkalk* vorkalk = _dataVorkalk;
    // The customer is set only for the time the window is being created. Both ways out below clear
    // it again, so a pre-calculation opened later does not inherit this enquiry's customer.
    if (vorkalk)
        vorkalk->Vk_KundenNr = kunde;
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFVkArtikel"), this, TFormularSchluessel(artikel));
    // "Nein" to creating the missing pre-calculation: no window, no context
    if (f && f->property("Geladene_Nummer").toString().trimmed().isEmpty()) {
        f->free();
        f = nullptr;
    }
    if (!f) {
        if (vorkalk)
            vorkalk->Vk_KundenNr.clear();
        return;
    }
    // the window works on this position's article only
    for (const char* name : {"edt_suchtxt", "btn_VkListe"})
        if (auto* w = f->findChild<QWidget*>(QLatin1String(name)))
            w->setEnabled(false);
    f->show();
    if (vorkalk) {
        // The enquiry context is handed over only once a window with a loaded article exists. The
        // fields come from the row markiertePositionWaehlen chose above.
        vorkalk->Vk_AnfrageNr = qryKundAnfragePos->fieldByName(QStringLiteral("ANFRAGENR")).asInteger();
        vorkalk->Vk_AnfragePos = qryKundAnfragePos->fieldByName(QStringLiteral("ANFRAGEPOS")).asInteger();
        vorkalk->Vk_KundAnfrageNr = Kopf("KUNDANFRAGENR");
        vorkalk->Vk_ProjektNr = Kopf("PROJEKTNR");
        vorkalk->Vk_KundenNr.clear();
    }
}

// --- quotation --------------------------------------------------------------------------------

void TFKundenAnfrage::btn_AngebotErzeugenClick()
{
    const int nr = AnfrageNr();
    if (nr <= 0 || !_Speichern())
        return;
    const QString kunde = Kopf("KUNDENNR");
    if (kunde.isEmpty() || kunde == QLatin1String("0"))
        return;
    if (messageDlg(QStringLiteral("Möchten Sie aus der aktuellen Kundenanfrage\r\nein neues Angebot erzeugen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    auto* picker = qobject_cast<TFKundenAnfrPosAuswahl*>(
        Formularregister().erzeugen(QStringLiteral("TFKundenAnfrPosAuswahl"), this));
    if (!picker)
        return;
    // every position of this enquiry not offered yet, calculated or not
    picker->Vorgabe_KundenNr = kunde.toInt();
    picker->Vorgabe_Kalkuliert = 0;
    picker->Vorgabe_Angeboten = 2;
    picker->Vorgabe_AnfrageNr = nr;
    // Called after the four presets, which it needs in place to build the list.
    picker->_Einstellen();
    picker->showModal();
    QList<int> positionen;
    // The numbers are copied out here because the picker is freed next. They keep the order in
    // which Markierte_Positionen returns them.
    if (!picker->Abgebrochen)
        for (const QVariantMap& z : picker->Markierte_Positionen())
            positionen << z.value(QStringLiteral("NUMMER")).toInt();
    picker->free();
    if (positionen.isEmpty())
        return;
    // the service writes head and positions in its own transaction
    qryKundAnfragePos->close();
    qryKundAnfrageKopf->close();
    transaktionFestschreiben(ta_Lokal);
    QList<TErgebnis<>> probleme;
    const TErgebnis<int> angebot = _KundenanfrageDM->_Angebot_Erzeugen(nr, positionen, &probleme);
    // With the head closed, the number edit is what tells btn_AktualisierenClick which enquiry to
    // load again.
    tAnfrageNr->setText(QString::number(nr));
    btn_AktualisierenClick();
    // Problems with single positions are reported first and do not keep the quotation from
    // opening; only a failed result or a number of 0 or less does.
    for (const TErgebnis<>& p : probleme)
        _Ergebnis_Zeigen(p, QStringLiteral("T_dataAngebot"));
    if (_Ergebnis_Zeigen(angebot, QStringLiteral("TFKundenAnfrage.btn_AngebotErzeugenClick()")) && *angebot > 0)
        _Angebot_Oeffnen(*angebot);
}

// --- printing -----------------------------------------------------------------------------------

void TFKundenAnfrage::btn_DruckenClick()
{
    const int nr = AnfrageNr();
    if (nr <= 0 || !_Speichern())
        return;
    // The dialog is built once and kept for later prints. Its callbacks therefore read the enquiry
    // when they run instead of capturing nr, which would pin them to the first enquiry printed.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RavePrintDialog"));
        RPD->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("AnfrageNr"), tAnfrageNr->text().trimmed().toInt());
        };
        RPD->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                         TRaveReportSettingsObject* daten) {
            // the printed confirmation stamps its date once
            const int gedruckt = tAnfrageNr->text().trimmed().toInt();
            // Only a report with tag 1 stamps the confirmation date; a callback without settings
            // or without a valid number leaves the head alone.
            if (daten && daten->ReportTag == 1 && gedruckt > 0)
                _Ergebnis_Zeigen(_KundenanfrageDM->_Bestaetigung_Stempeln(gedruckt),
                                 QStringLiteral("TFKundenAnfrage.btn_DruckenClick()"));
        };
        // the archive names and marks the document before it is printed into it
        RPD->_Archiv_Anbinden();
        // filing: the archive area's module by name takes the document with the enquiry's index
        RPD->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, const QString& format, const QString& ticket,
                                      const QString& datei, int klasse, bool vorhanden) {
            const int nr = AnfrageNr();
            if (nr <= 0 || !archivwege::modul(QStringLiteral("TDM_DMS")))
                return;
            QString felder, werte;
            int gruppe = Kopf("DMS_GRUPPE_NR").toInt();
            if (vorhanden)
                _Ergebnis_Zeigen(_KundenanfrageDM->_DMS_Indexdaten(nr, format, felder, werte, gruppe),
                                 QStringLiteral("TFKundenAnfrage.RPDAfterDokToDMS()"));
            archivwege::nachAblage(ticket, datei, klasse, QString::number(nr), gruppe, felder, werte);
        };
        RPD->OnHistorieShow = [](QObject*, int n, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(n, satz);
        };
        RPD->OnHistorieAppend = [](QObject*, int n, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail,
                                   const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(n, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // Set for each print, since the kept dialog still carries the area number and history key of
    // the enquiry printed before.
    RPD->BereichName = QStringLiteral("Anfrage");
    RPD->BereichNummer = QString::number(nr);
    RPD->SetReports({QStringLiteral("AnfrageBestaetigung;1")});
    RPD->SetHistorieDaten(QStringLiteral("TFKundenAnfrage"), QString::number(nr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RPD);
    // the head's row must not be held while the stamp is written; the
    // number edit names the printed enquiry meanwhile
    tAnfrageNr->setText(QString::number(nr));
    qryKundAnfragePos->close();
    qryKundAnfrageKopf->close();
    transaktionFestschreiben(ta_Lokal);
    RPD->Print();
    tAnfrageNr->setText(QString::number(nr));
    btn_AktualisierenClick();
}

// --- tasks ------------------------------------------------------------------------------------------

int TFKundenAnfrage::_Hole_Aufgaben()
{
    // Closed first, so without an enquiry the list is empty and the label reads "Anzahl = 0".
    qryAufgaben->close();
    const int nr = AnfrageNr();
    int anzahl = 0;
    if (nr > 0) {
        try {
            const TAufgabenAbfrage a = _Aufgaben_Abfrage(11, nr, chk_NurEigene->isChecked(), Aktueller_Anmeldename,
                                                         cbStatus->currentText());
            _Aufgaben_Oeffnen(qryAufgaben, a);
            // Fetches the remaining rows so that recordCount covers the whole result and not just
            // the rows read so far.
            qryAufgaben->fetchAll();
            anzahl = qryAufgaben->recordCount();
        } catch (const std::exception& e) {
            fensterbau::datenbankfehler(qryAufgaben, QStringLiteral("TFKundenAnfrage._Hole_Aufgaben()"), e);
            anzahl = 0;
        }
    }
    lbl_AnzahlAufgaben->setText(QStringLiteral("Anzahl = ") + QString::number(anzahl));
    return anzahl;
}
