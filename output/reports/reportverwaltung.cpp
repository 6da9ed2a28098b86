/*
 * Answers questions about users and rights through functions bound at run time, and runs the pick
 * of a report object. Each query looks at the shared ReportVerwaltung_Anwender first and falls
 * back to the logged-in user, an empty text or false when its function is unset; the pick likewise
 * prefers a function kept in auswahl to the real window.
 */
#include "output/reports/reportverwaltung.h"

#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/reports/freportobjekteliste.h"
#include "platform/vcl/form.h"
#include "core/launcher/formuebergabe.h"

namespace {

TReportobjektAuswahl& auswahl()
{
    static TReportobjektAuswahl a;
    return a;
}

} // namespace

TReportVerwaltung_Anwender& ReportVerwaltung_Anwender()
{
    static TReportVerwaltung_Anwender a;
    return a;
}

QStringList _Report_LoginNamen()
{
    const auto& a = ReportVerwaltung_Anwender();
    if (a.LoginNamen)
        return a.LoginNamen();
    return Aktueller_Anmeldename.isEmpty() ? QStringList() : QStringList{Aktueller_Anmeldename};
}

QString _Report_Gruppe(const QString& LoginName)
{
    const auto& a = ReportVerwaltung_Anwender();
    if (a.Gruppe)
        return a.Gruppe(LoginName);
    // Without a binding the group is known for the logged-in user alone; another name gets an
    // empty text.
    if (LoginName == Aktueller_Anmeldename && _dataReport && _dataReport->Benutzerdaten)
        return _dataReport->Benutzerdaten().Gruppe;
    return QString();
}

bool _Report_Darf_Alle_Anwender()
{
    const auto& a = ReportVerwaltung_Anwender();
    return a.DarfAlleAnwender ? a.DarfAlleAnwender() : false;
}

bool _Report_Admin_Modus()
{
    const auto& a = ReportVerwaltung_Anwender();
    return a.AdminModus ? a.AdminModus() : false;
}

void _Reportobjekt_Auswahl_Setzen(TReportobjektAuswahl Auswahl) { auswahl() = std::move(Auswahl); }

bool _Reportobjekt_Auswaehlen(QWidget* Owner, int& Nummer, QString& Titel, QString& Datei)
{
    if (auswahl())
        return auswahl()(Nummer, Titel, Datei);
    auto* f = mv::vcl::createForm<TFReportObjekteListe>(Owner);
    const int ergebnis = f->showModal();
    const TAuswahl a = _Auswahl_Von(f);
    const bool ok = ergebnis == mv::vcl::mrOk && a.Gewaehlt && !a.Nummer.isEmpty();
    if (ok) {
        Nummer = a.Nummer.toInt();
        Titel = f->GewaehlterTitel;
        Datei = a.Zusatz;
    }
    // GewaehlterTitel lives in the window, so it is read before free; without a valid pick the
    // caller's variables stay unchanged.
    f->free();
    return ok;
}
