/*
 * Connects a window's button to its print dialog and forwards the dialog's events to the hooks the
 * window has set. A click leads to Drucken(), which asks Lauf for the run's data, copies it into
 * the dialog and then starts it. The same dialog serves each run, so the values of the run before
 * are overwritten ahead of Print().
 */
#include "output/print/druckknopf.h"

#include <QAbstractButton>
#include <QWidget>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "output/print/datareport.h"
#include "output/print/druckhistorie.h"
#include "output/print/raveprintdialog.h"
#include "platform/vcl/screen.h"

TDruckknopf::TDruckknopf(QWidget* Fenster, QAbstractButton* Knopf, const QString& Name)
    : QObject(Fenster), m_fenster(Fenster), m_dialog(new TRavePrintDialog(Fenster))
{
    m_dialog->setObjectName(Name);
    m_dialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                       TRaveReportSettingsObject* objekt, bool&) {
        // The hook is looked up at each call, so the window may set or replace it after
        // construction.
        if (Vorbereiten)
            Vorbereiten(projekt, objekt);
    };
    m_dialog->OnReportAfterPrint = [this](TRavePrintDialog& d, mv::report::Project&, mv::report::ReportSystem&,
                                          TRaveReportSettingsObject* objekt) {
        if (Gedruckt)
            Gedruckt(d, objekt);
    };
    m_dialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                       TRaveReportSettingsObject*, const QString& format, const QString& ticket,
                                       const QString& datei, int klasse, bool vorhanden) {
        // Nothing is filed without a hook, without the written file or without the archive module.
        // A later _Archiv_Anbinden on the dialog replaces this handler.
        if (!Ablage || !vorhanden || !_Bereichsmodul(QStringLiteral("TDM_DMS")))
            return;
        const TDruckAblage a = Ablage(format);
        if (a.Ablegen)
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, a.Satz, a.Gruppe, a.Felder, a.Werte),
                             QStringLiteral("TDM_DMS"));
    };
    m_dialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
        if (_dataGlobal)
            _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
    };
    if (Knopf)
        connect(Knopf, &QAbstractButton::clicked, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });
}

TDruckknopf::~TDruckknopf() = default;

int TDruckknopf::Drucken()
{
    TDruckLauf lauf;
    if (!Lauf || !Lauf(lauf))
        return 0;
    // the history's routine may have changed since the last run
    druckhistorieAnbinden(m_dialog, Fehlerroutine);
    m_dialog->SetReports(lauf.Berichte);
    m_dialog->SetHistorieDaten(lauf.Formular, lauf.SatzID);
    m_dialog->BereichName = lauf.BereichName;
    m_dialog->BereichNummer = lauf.BereichNummer;
    m_dialog->ExportDateiname_Anhang = lauf.ExportAnhang;
    m_dialog->KundenNummer = lauf.KundenNummer;
    // Without a hook an empty partner is set on purpose: the dialog would otherwise keep the one
    // from an earlier run.
    _Druckdialog_EDI_Partner_Setzen(*m_dialog, EdiPartner ? EdiPartner() : TDruckEdiPartner());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(m_dialog);
    return m_dialog->Print();
}
