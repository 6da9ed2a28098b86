// The shipping-order window's output: VDA labels of all packages or of one,
// through the print dialog with the reports of group "RGVersandauftrag";
// for a customer who takes VDA despatch advices the dialog offers the
// despatch advice "Lieferavis" beside the labels.
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "output/print/druckedipartner.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/druckdesign.h"
#include "shipping/daten/lieferavis.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/vdalieferavis.h"

namespace {

// the partner of the print dialog's EDI settings
auftragbelege::TEdiPartner ediPartner(const TRavePrintDialog& d)
{
    auftragbelege::TEdiPartner p;
    // Record number 0 still counts as a partner; a negative one, or EDI switched off in the
    // dialog, gives Gefunden = false. The other fields are filled in either case, so a reader of
    // the result has to test Gefunden first.
    p.Gefunden = d.EDI && d.EDI_Partner_SatzNr >= 0;
    p.SatzNr = d.EDI_Partner_SatzNr;
    p.FtpName = d.EDI_FTP_Name;
    p.Name = d.EDI_Partner_Name;
    return p;
}

// a number in a column of a history entry (0 when none)
int spaltenNummer(const QTreeWidgetItem* eintrag, int spalte)
{
    // Columns count from 0, so column 5 needs an entry with at least six columns. A null entry, a
    // column beyond the end and text that is no number all come out as 0.
    return eintrag && spalte < eintrag->columnCount() ? eintrag->text(spalte).trimmed().toInt() : 0;
}

} // namespace

// A Packstueck above 0 prints that package, 0 or less prints all of them. The order of steps
// matters: the user's old print data goes first, then a new print id is drawn, the label rows are
// written under it, and the dialog's report finds them again by that id and the user number.
void TFVersandauftrag::_Ausgabe(int Packstueck)
{
    if (Versandauftrag <= 0)
        return;
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    T_dataVersandauftrag* dm = _DataVersandauftrag();
    if (dm->_Get_Anzahl_Packstuecke(Versandauftrag) == 0) {
        hinweis(QStringLiteral("Es sind keine Packstücke vorhanden, aus\r\ndenen VDA-Etiketten gedruckt werden können."));
        return;
    }
    // the notice stays until the print dialog has loaded its reports; a run
    // that ends early hides it as well
    lbl_AusgabeHinweis->show();
    lbl_AusgabeHinweis->repaint();
    // The destructor hides the notice on each return below, so a new early return needs no hide()
    // of its own. When the dialog's load handler has hidden the label already, the second hide()
    // changes nothing.
    struct HinweisAus {
        QLabel* l;
        ~HinweisAus() { l->hide(); }
    } hinweisAus{lbl_AusgabeHinweis};
    dm->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
    DruckId = _dataReport->_Get_DruckID();
    if (DruckId == -1)
        return;
    bool ok = true;
    if (Packstueck > 0) {
        TVersandauftragKopf k;
        const TErgebnis<bool> gefunden = dm->_Get_Versandauftrag(Versandauftrag, k);
        // The && keeps *gefunden from being read when the query failed. A query that succeeds but
        // finds no order also makes ok false, and the method then ends without printing.
        ok = _Ergebnis_Zeigen(gefunden, QStringLiteral("T_dataVersandauftrag._Get_Versandauftrag()")) && *gefunden;
        // A lone "-" in an address field stands for an empty one and is passed on as an empty
        // string, so "-" becomes "" while "Halle 3 - Tor 2" stays as it is.
        auto t = [](const QString& s) { return s == QLatin1String("-") ? QString() : s; };
        ok = ok && _Ergebnis_Zeigen(
                       dm->_Druckdaten_Packstueck_Erzeugen(
                           Aktuelle_Benutzernummer, DruckId, Packstueck, dm->_Get_Anzahl_Packstuecke(Versandauftrag),
                           t(k.KundeLieferant), t(k.KundeName), t(k.KundeBezeichnung), t(k.KundeStrasse),
                           t(k.KundePlzOrt), t(k.LieferungName), t(k.LieferungBezeichnung), t(k.LieferungStrasse),
                           t(k.LieferungPlzOrt)),
                       QStringLiteral("TFVersandauftrag._Druckdaten_Packstueck_Erzeugen()"));
    } else {
        ok = _Ergebnis_Zeigen(dm->_Druckdaten_Erzeugen(Versandauftrag, Aktuelle_Benutzernummer, DruckId),
                              QStringLiteral("TFVersandauftrag._Druckdaten_Packstueck_Erzeugen()"));
    }
    // Successful creation does not prove that rows exist, so their presence is asked for
    // separately; without rows the dialog is not opened.
    if (!ok || !dm->_Druckdaten_Vorhanden(Aktuelle_Benutzernummer, DruckId))
        return;
    // The dialog is built on the first run and reused afterwards, so these handlers are set once.
    // Those that capture this read Versandauftrag when they are called and so follow the order the
    // window holds by then. Whatever differs from run to run must be set below this block.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnLoadReporte = [this](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
            lbl_AusgabeHinweis->hide();
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // The three lists run in parallel: one entry in each describes one output, so they must
        // grow together. The type "DESADV" given here is the one OnEDI_ErzeugeAusgabe accepts. A
        // failed check is shown and, like a plain "no", leaves the lists untouched.
        RavePrintDialog->OnEDI_GetAusgabeListe = [](TRavePrintDialog& d, QStringList& namen, QStringList& typen,
                                                    QStringList& auswahl) {
            const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
            const TErgebnis<bool> anbieten = lieferavis::_DESADV_Anbieten(ediPartner(d), edi.get());
            if (!_Ergebnis_Zeigen(anbieten, QStringLiteral("TDM_EDI")) || !*anbieten)
                return;
            namen << QStringLiteral("Lieferavis");
            typen << QStringLiteral("DESADV");
            auswahl << QStringLiteral("J");
        };
        RavePrintDialog->OnEDI_ErzeugeAusgabe = [this](TRavePrintDialog& d, const QString& typ) {
            if (typ != QLatin1String("DESADV"))
                return false;
            d.SetEDI_ProgressBar_Max(100);
            d.SetEDI_ProgressBar_Pos(1);
            if (!vdalieferavis::erzeugen(Versandauftrag))
                return false;
            d.SetEDI_ProgressBar_Pos(100);
            return true;
        };
        RavePrintDialog->OnEDI_GetHistorie = [this](TRavePrintDialog&, QTreeWidget* liste, bool) {
            return vdalieferavis::historie(liste, Versandauftrag);
        };
        RavePrintDialog->OnEDI_DeleteEDI = [](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return vdalieferavis::loeschen(spaltenNummer(eintrag, 5));
        };
        RavePrintDialog->OnEDI_ShowEDI = [](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return vdalieferavis::zeigen(spaltenNummer(eintrag, 1));
        };
        lieferschein_intern::druckDesignSetzen(RavePrintDialog, this, QStringLiteral("TFVersandauftrag.rpd_Packstueck()"));
    }
    // all packages: the EDI settings of the customer's despatch-advice
    // partner; one package keeps those of the last run
    if (Packstueck <= 0) {
        const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
        const TErgebnis<auftragbelege::TEdiPartner> partner = lieferavis::_VDA_Partner_Ermitteln(KundenNummer, edi.get());
        _Ergebnis_Zeigen(partner, QStringLiteral("TDM_EDI"));
        // After a failed lookup a default-constructed partner is set in place of a found one, so
        // the call is made on each run for all packages.
        _Druckdialog_EDI_Partner_Setzen(*RavePrintDialog, partner.wertOder({}));
    }
    // The handler captures a copy of the id, not the member, so it keeps the number its rows were
    // written under even if DruckId changes later. It is assigned anew on each run, because the
    // dialog outlives a single print.
    const int druckId = DruckId;
    RavePrintDialog->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                 TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
        p.setParameter(QStringLiteral("iUSERNR"), Aktuelle_Benutzernummer);
    };
    RavePrintDialog->SetReports({QStringLiteral("VDA_Etikett;1")});
    RavePrintDialog->ReportGruppe = QStringLiteral("RGVersandauftrag");
    RavePrintDialog->ReportUntergruppe = QString();
    RavePrintDialog->BereichName = QStringLiteral("Versandauftrag");
    // Order number and print id are joined for display: order 4711 with print id 88 gives "4711/
    // 88". The history below is keyed by Versandauftrag instead, the internal number, which need
    // not be the text in the edit field.
    RavePrintDialog->BereichNummer = edt_Versandauftragsnummer->text().trimmed() + QStringLiteral("/ ") +
                                     QString::number(druckId);
    _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFVersandauftrag"), QString::number(Versandauftrag));
    RavePrintDialog->Print();
}
