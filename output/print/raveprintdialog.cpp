/*
 * Takes reports from a named list to their output: preview, printer, file, e-mail or fax. A run
 * starts with laufBeginnen, which checks the input and creates the settings form; reporteLaden
 * then reads the user's settings from the database into m_lauf, the form lets the user choose, and
 * DoReport outputs the chosen entries one after another. laufBeenden must close the run, because
 * it releases the entries and the form. The form is reached through a global pointer and owns the
 * report system and the project, so most methods here test for it first. AusgabeObjekt names the
 * entry being output and is what the event handlers receive.
 */
#include "output/print/raveprintdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>

#include "core/data/satzaenderung.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/services/computerinfo.h"
#include "output/print/dateiregeln.h"
#include "output/print/druckinfo.h"
#include "output/print/druckintern.h"
#include "output/print/ravesettingform.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"

using druck::fehlertext;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// A column that the result set does not contain reads as an empty string, so callers cannot tell
// it from an empty value. The integer columns in reporteLaden go through fieldByName instead.
QString feld(mv::db::Query* q, const char* name)
{
    mv::db::Field* f = q->findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

// the program's folder with a trailing separator
QString programmVerzeichnis()
{
    // A blank setting falls back to the folder of the running executable.
    const QString p = Programm_Verzeichnis.trimmed().isEmpty() ? QCoreApplication::applicationDirPath()
                                                                : Programm_Verzeichnis;
    return _Verzeichnis_Mit_Trenner(p);
}

} // namespace

QString _AusgabeZiel_Text(int ziel)
{
    switch (ziel) {
    case az_Vorschau: return QStringLiteral("Vorschau");
    case az_EMail: return QStringLiteral("E-Mail");
    case az_Dokument: return QStringLiteral("Dokument");
    case az_Historie: return QStringLiteral("Historie");
    case az_Fax: return QStringLiteral("Fax");
    case az_Drucker: return QStringLiteral("Drucker");
    default: return QStringLiteral("Unbekannt");
    }
}

TRavePrintDialog::TRavePrintDialog(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("RavePrintDialog"));
    // A line starting with "//" is a heading, not a report. As long as m_reports holds just this
    // one, laufBeginnen counts zero reports and returns pcErr_NoReportsDefine.
    m_reports << QStringLiteral("// Report; Tag");
    m_emailAdrs << QStringLiteral("// Name : EMailAdr");
    m_faxNrs << QStringLiteral("// Name : FaxNr. ");
}

TRavePrintDialog::~TRavePrintDialog() = default;

// The value is kept even when no form is open. repaint() draws at once instead of waiting for the
// event loop, so the bar also moves while a long loop is running.
void TRavePrintDialog::SetEDI_ProgressBar_Pos(int wert)
{
    m_ediPos = wert;
    if (EDI && FrmRaveSettingForm() && FrmRaveSettingForm()->pb_EDI) {
        FrmRaveSettingForm()->pb_EDI->setValue(wert);
        FrmRaveSettingForm()->pb_EDI->repaint();
    }
}

// Starts the bar afresh: the position goes back to 0 before the new maximum applies, so the
// progress of an earlier pass is not carried over. With wert 0 both limits are 0, which Qt shows
// as a busy indicator without a percentage.
void TRavePrintDialog::SetEDI_ProgressBar_Max(int wert)
{
    m_ediMax = wert;
    if (EDI && FrmRaveSettingForm() && FrmRaveSettingForm()->pb_EDI) {
        QProgressBar* pb = FrmRaveSettingForm()->pb_EDI;
        pb->setMinimum(0);
        pb->setValue(0);
        pb->setMaximum(wert);
        pb->repaint();
    }
}

// The form keeps ownership. The pointer is null outside a run and must not be held beyond
// laufBeenden, which frees the form.
mv::report::ReportSystem* TRavePrintDialog::RvSystem() const
{
    return FrmRaveSettingForm() ? FrmRaveSettingForm()->RvSystem.get() : nullptr;
}

mv::report::Project* TRavePrintDialog::RvProject() const
{
    return FrmRaveSettingForm() ? FrmRaveSettingForm()->RvProject.get() : nullptr;
}

// Without a form the mode counts as single printing, so DoReport's print job branch needs an open
// form.
int TRavePrintDialog::AusgabeArt() const
{
    return FrmRaveSettingForm() ? FrmRaveSettingForm()->AusgabeArt() : aa_EinzelDruck;
}

// --- trace -------------------------------------------------------------------------

void TRavePrintDialog::_Trace(const QString& Zeile, bool Fehler)
{
    Trace << Zeile << QString();
    // Ordinary lines just collect. An error hands the whole trace gathered so far to the handler
    // and empties it, so the next report of an error holds only what came after. Without a handler
    // the lines stay until dialogErzeugen clears them.
    if (Fehler && OnFehlerMelden) {
        OnFehlerMelden(*this, Trace);
        Trace.clear();
    }
}

// --- report list --------------------------------------------------------------------

QString TRavePrintDialog::GetReportNames(const QStringList& Liste) const
{
    // Builds a quoted, comma-separated list: the lines "Rechnung; 5" and "Liste" become
    // "Rechnung","Liste". A line without a semicolon counts as a name in full.
    QStringList namen;
    for (const QString& zeile : Liste) {
        if (zeile.trimmed().startsWith(QLatin1String("//")))
            continue;
        const int p = zeile.indexOf(QLatin1Char(';'));
        const QString name = p < 0 ? zeile : zeile.left(p);
        namen << QLatin1Char('"') + name.trimmed() + QLatin1Char('"');
    }
    return namen.join(QLatin1Char(','));
}

// Compares names without regard to case or outer blanks and returns the first tag that is a whole
// number. For "Rechnung; 7" the name "rechnung" gives 7; for "Rechnung; x" the search goes on with
// the next line. -1 means no usable line was found.
int TRavePrintDialog::GetReportTag(const QString& Report, const QStringList& Liste) const
{
    const QString gesucht = Report.trimmed().toUpper();
    for (const QString& zeile : Liste) {
        const int p = zeile.indexOf(QLatin1Char(';'));
        if (p < 0)
            continue;
        if (zeile.left(p).trimmed().toUpper() != gesucht)
            continue;
        bool ok = false;
        const int tag = zeile.mid(p + 1).trimmed().toInt(&ok);
        if (ok)
            return tag;
    }
    return -1;
}

void TRavePrintDialog::SetHistorieDaten(const QString& FormularKlasse, const QString& SatzID)
{
    m_historieFormular = FormularKlasse;
    m_historieSatzId = SatzID;
}

// --- Print ----------------------------------------------------------------------------

bool TRavePrintDialog::pruefen()
{
    // Both values are needed before a form exists: ReportDir is the base of the project file path
    // in DoReport, CurrentUser selects the rows in reporteLaden.
    if (ReportDir.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Report-Dialog:\r\nEs wurde kein Report-Pfad übergeben!\r\n"
                                  "Bitte setzen Sie RavePrintDialog.ReportDir !"),
                   MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    if (CurrentUser.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Report-Dialog:\r\nEs wurde kein Benutzername übergeben!\r\n"
                                  "Bitte setzen Sie RavePrintDialog.CurrentUser !"),
                   MsgType::Error, mv::vcl::mbOK);
        return false;
    }
    return true;
}

// An existing form is kept as it is, with its handlers and the trace collected so far. A new one
// has no owner and therefore lives until laufBeenden frees it.
void TRavePrintDialog::dialogErzeugen(bool mitEdi)
{
    if (FrmRaveSettingForm())
        return;
    Trace.clear();
    auto* f = mv::vcl::createForm<TFrmRaveSettingForm>(nullptr);
    FrmRaveSettingForm_Setzen(f);
    // The handler reads AusgabeObjekt when the event fires, not now, so one assignment serves the
    // whole run and passes on whichever report is being output at that moment.
    f->RvSystem->onPrint = [this](mv::report::Project& p) {
        if (OnReportPrint && RvSystem())
            OnReportPrint(*this, p, *RvSystem(), AusgabeObjekt);
    };
    if (mitEdi)
        f->_EDI_Vorbereiten(EDI);
}

// Counterpart of laufBeginnen. m_lauf owns the settings objects, so the two raw pointers into it
// are reset together with the clearing; they would dangle otherwise.
void TRavePrintDialog::laufBeenden()
{
    m_lauf.clear();
    AktuellesObjekt = nullptr;
    AusgabeObjekt = nullptr;
    // Fires while the form still exists, so the handler can still reach the report system and
    // project, but the entries of the run are already gone.
    if (OnEnding)
        OnEnding(*this);
    _destroy_DruckInfo();
    if (TFrmRaveSettingForm* f = FrmRaveSettingForm()) {
        // The global pointer is reset before the form is freed, so that code running during its
        // destruction finds no form instead of a half-destroyed one.
        FrmRaveSettingForm_Setzen(nullptr);
        f->free();
    }
}

int TRavePrintDialog::gewaehlteAnzahl() const
{
    int n = 0;
    for (const TRaveLaufEintrag& e : m_lauf)
        if (e.Objekt->Ausgewaehlt)
            ++n;
    return n;
}

// Both error returns happen before the form is created, which is why callers may leave on them
// without laufBeenden. After pcErr_OK they must call it, even if OnStarting has set weiter to
// false: that skips loading and output but is not an error.
int TRavePrintDialog::laufBeginnen(bool mitEdi, bool& weiter)
{
    if (!pruefen())
        return pcErr_DatenFehlen;
    // The count is taken before reporteLaden lets OnLoadReporte change the list, so at least one
    // line that is not a heading must be there already.
    int zeilen = 0;
    for (const QString& z : m_reports)
        if (!z.trimmed().startsWith(QLatin1String("//")))
            ++zeilen;
    if (zeilen == 0)
        return pcErr_NoReportsDefine;
    dialogErzeugen(mitEdi);
    m_lauf.clear();
    m_archivGemeldet = false;
    weiter = true;
    if (OnStarting)
        OnStarting(*this, weiter);
    return pcErr_OK;
}

// Shows the form first and outputs the chosen reports after it was confirmed. pcErr_OK means that
// the run took place, not that a report was output: failures go to the trace or a message box.
int TRavePrintDialog::Print()
{
    _Trace(QStringLiteral("TRavePrintDialog.Print(): Begin: "));
    bool weiter = true;
    if (const int fehler = laufBeginnen(false, weiter); fehler != pcErr_OK)
        return fehler;
    try {
        if (weiter) {
            reporteLaden();
            if (m_lauf.empty()) {
                messageDlg(QStringLiteral("Es stehen keine Reports zur Verfügung"), MsgType::Error, mv::vcl::mbOK);
            } else if (FrmRaveSettingForm() && FrmRaveSettingForm()->Execute(this, m_lauf)) {
                // The handler encloses the whole loop, so an exception that leaves DoReport ends
                // the remaining outputs as well. Print_InDialog_Execute catches per entry instead
                // and goes on with the next. Either way laufBeenden below is still reached.
                try {
                    const int anzahl = gewaehlteAnzahl();
                    int pos = 0;
                    for (TRaveLaufEintrag& e : m_lauf) {
                        ++pos;
                        if (!e.Objekt->Ausgewaehlt)
                            continue;
                        AktuellesObjekt = e.Objekt.get();
                        DoReport(e.Objekt.get());
                        _Show_AnzahlReporte(pos, anzahl);
                    }
                } catch (const std::exception& ex) {
                    _Trace(QStringLiteral("TRavePrintDialog.Print(): Reporte drucken: Fehler: \r\n") + fehlertext(ex),
                           true);
                }
            }
        }
    } catch (const std::exception& ex) {
        _Trace(QStringLiteral("TRavePrintDialog.Print(): Fehler: \r\n") + fehlertext(ex), true);
    }
    laufBeenden();
    return pcErr_OK;
}

// Variant in which the form stays in charge: the result of Execute is not evaluated and no output
// loop follows. The loop is in Print_InDialog_Execute, which works on the same m_lauf and so has
// to run before laufBeenden.
int TRavePrintDialog::Print_InDialog()
{
    bool weiter = true;
    if (const int fehler = laufBeginnen(true, weiter); fehler != pcErr_OK)
        return fehler;
    try {
        if (weiter) {
            reporteLaden();
            // With EDI the form is shown even without a report, since it then has the EDI part
            // prepared by dialogErzeugen(true).
            if (m_lauf.empty() && !EDI)
                messageDlg(QStringLiteral("Es stehen keine Reports zur Verfügung"), MsgType::Error, mv::vcl::mbOK);
            else if (FrmRaveSettingForm())
                FrmRaveSettingForm()->Execute(this, m_lauf);
        }
    } catch (const std::exception& ex) {
        _Trace(QStringLiteral("TRavePrintDialog.Print_InDialog(): Fehler: \r\n") + fehlertext(ex), true);
    }
    laufBeenden();
    return pcErr_OK;
}

// Outputs the entries ticked at this moment and can run more than once per run, because it leaves
// m_lauf and the form untouched. The print info is created for this pass and removed at its end.
int TRavePrintDialog::Print_InDialog_Execute()
{
    _Create_DruckInfo(this);
    const int anzahl = gewaehlteAnzahl();
    int pos = 0;
    for (TRaveLaufEintrag& e : m_lauf) {
        ++pos;
        if (!e.Objekt->Ausgewaehlt)
            continue;
        // Caught per entry, so that one failing report does not stop those after it.
        try {
            AktuellesObjekt = e.Objekt.get();
            DoReport(e.Objekt.get());
            _Show_AnzahlReporte(pos, anzahl);
        } catch (const std::exception& ex) {
            _Trace(QStringLiteral("TRavePrintDialog.Print_InDialog_Execute() Reporte drucken: Fehler 2: \r\n")
                       + fehlertext(ex),
                   true);
        }
    }
    _destroy_DruckInfo();
    return pcErr_OK;
}

// --- loading the reports ---------------------------------------------------------------

void TRavePrintDialog::reporteLaden()
{
    // The early returns of this method leave m_lauf empty. Callers take that as the sign that
    // nothing can be offered.
    if (!IBXDatabase) {
        messageDlg(QStringLiteral("Anzeige der Report-Auswahl nicht möglich:\rIBXDatabase-Eigenschaft nicht gesetzt!"),
                   MsgType::Error, mv::vcl::mbOK);
        return;
    }
    if (CurrentUser.trimmed().isEmpty()) {
        messageDlg(QStringLiteral("Anzeige der Report-Auswahl nicht möglich:\rCurrentUser-Eigenschaft nicht gesetzt!"),
                   MsgType::Error, mv::vcl::mbOK);
        return;
    }
    // The handler may change the list, so the names are collected only afterwards.
    if (OnLoadReporte)
        OnLoadReporte(*this, m_reports);
    QStringList namen;
    for (const QString& zeile : m_reports) {
        if (zeile.trimmed().startsWith(QLatin1String("//")))
            continue;
        const int p = zeile.indexOf(QLatin1Char(';'));
        // Upper case matches the upper(O.Report) in the query, and a report listed twice, say as
        // "Rechnung;1" and "RECHNUNG;2", takes one placeholder.
        const QString name = (p < 0 ? zeile : zeile.left(p)).trimmed().toUpper();
        if (!name.isEmpty() && !namen.contains(name))
            namen << name;
    }
    if (namen.isEmpty()) {
        messageDlg(QStringLiteral("Es wurden keine Reports in die Komponente eingetragen!"), MsgType::Error,
                   mv::vcl::mbOK);
        return;
    }
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f)
        return;
    mv::db::Query* q = f->qry_Einstellungen;
    // The query is closed and its transaction dealt with before both are pointed at IBXDatabase;
    // start() then opens a fresh transaction for the new read.
    q->close();
    transaktionFestschreiben(f->ta_Einstellungen);
    f->ta_Einstellungen->setDefaultDatabase(IBXDatabase);
    q->setDatabase(IBXDatabase);
    f->ta_Formular->setDefaultDatabase(IBXDatabase);
    f->qry_Formular->setDatabase(IBXDatabase);
    f->ta_Einstellungen->start();

    // The rows of the user, of the user's group and of "<ALLE>" for the
    // offered reports; per title the first by that order is taken. Every
    // value is bound.
    const bool mitGruppe = !CurrentUserGroup.trimmed().isEmpty();
    QStringList sql;
    // These are 33 columns and the rank added next is the 34th, which the order by clause
    // addresses by number. Whoever adds or removes a column here has to adjust that number.
    sql << QStringLiteral(
        "select R.Nummer, R.aktiv, R.usergruppe, R.username,  R.druckerindex, R.druckerschacht, R.anzahlkopien, "
        "R.dateinamevorgabe, R.exportverzeichnis, R.exportformat, R.emailempfaenger, R.anzeigeart, R.autoauswahl, "
        "R.faxnr, R.faxempfname, R.faxbetreff, R.emailbetreff, R.emailtext, R.druckername, O.reportdatei, "
        "O.reportname, O.report, O.dateipfad, O.pdfspeichern, O.reportparameter, O.kundennummer, O.reportkennung, "
        "O.archivpfad, O.dokumente_typ_klasse, O.DMS_DOKUMENT_ERZEUGEN, O.NUMMER as ReportObjektNummer, "
        "O.EXTERNE_DOKUMENTE, O.MIT_DECKBLATT_DRUCKEN,");
    // The rank makes the more specific row come first: the user's own row 1, the group's 2, user
    // "<ALLE>" 3, and rows that match only through the group "<ALLE>" 4. Without a group,
    // :USERGRUPPE must not appear in the text, as no value is bound to it.
    sql << (mitGruppe ? QStringLiteral("  case when R.USERNAME = :USERNAME then 1 when R.USERGRUPPE = :USERGRUPPE then 2 "
                                       "when R.USERNAME = '<ALLE>' then 3 else 4 end as RANGFOLGE")
                      : QStringLiteral("  case when R.USERNAME = :USERNAME then 1 when R.USERNAME = '<ALLE>' then 3 "
                                       "else 4 end as RANGFOLGE"));
    // Despite the outer join, a list row without a report object drops out, because the condition
    // on O.Report is not fulfilled for null.
    sql << QStringLiteral("from ReportListe R left outer join Reportobjekte O on (O.Nummer = R.Reportobjektnr)");
    sql << QStringLiteral("where   r.Nummer > 0");
    // The optional conditions here and the binding of their values below test the same thing. If
    // one is changed, the other must follow, or a parameter is left unbound or looked up in vain.
    if (!ReportGruppe.trimmed().isEmpty())
        sql << QStringLiteral("  and UPPER(TRIM(O.REPORTGRUPPE)) = :REPORTGRUPPE");
    if (!ReportUntergruppe.trimmed().isEmpty())
        sql << QStringLiteral("  and UPPER(TRIM(O.REPORTUNTERGRUPPE)) = :REPORTUNTERGRUPPE");
    QStringList platzhalter;
    // Two names give ":REPORT0, :REPORT1"; the binding loop below uses the same numbering.
    for (int i = 0; i < namen.size(); ++i)
        platzhalter << QStringLiteral(":REPORT%1").arg(i);
    sql << QStringLiteral("and upper(O.Report) in (") + platzhalter.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (mitGruppe)
        sql << QStringLiteral("and ((R.Username = :USERNAME) or (R.Username = '<ALLE>') "
                              "or (R.UserGruppe = :USERGRUPPE) or (R.UserGruppe = '<ALLE>'))");
    else
        sql << QStringLiteral("and ((R.Username = :USERNAME) or (R.Username = '<ALLE>') or (R.UserGruppe = '<ALLE>'))");
    // Reports with customer number null or 0 are common to all customers. A customer's own reports
    // are added to them only if a number of 1 or more is set.
    if (KundenNummer < 1)
        sql << QStringLiteral(" and ((O.KUNDENNUMMER is NULL) or (O.KUNDENNUMMER = 0)) ");
    else
        sql << QStringLiteral(
            " and ((O.KUNDENNUMMER is NULL) or (O.KUNDENNUMMER = 0) or (O.KUNDENNUMMER = :KUNDENNUMMER ))");
    // the rank is the 34th column
    sql << QStringLiteral(" order by O.Reportname, 34, R.Nummer");

    // The columns named for writing back are those of REPORTLISTE, with NUMMER as the key. The
    // joined columns of Reportobjekte are left out, so they are for reading only here.
    q->setSql(sql.join(QStringLiteral("\r\n")));
    // a row's changed settings written, refused over another workstation's newer change of them
    satzaenderung::nurGeaenderteSchreiben(
        q, QStringLiteral("REPORTLISTE"), QStringLiteral("NUMMER"),
        {QStringLiteral("AKTIV"), QStringLiteral("USERGRUPPE"), QStringLiteral("USERNAME"), QStringLiteral("DRUCKERINDEX"),
         QStringLiteral("DRUCKERSCHACHT"), QStringLiteral("ANZAHLKOPIEN"), QStringLiteral("DATEINAMEVORGABE"),
         QStringLiteral("EXPORTVERZEICHNIS"), QStringLiteral("EXPORTFORMAT"), QStringLiteral("EMAILEMPFAENGER"),
         QStringLiteral("ANZEIGEART"), QStringLiteral("AUTOAUSWAHL"), QStringLiteral("FAXNR"), QStringLiteral("FAXEMPFNAME"),
         QStringLiteral("FAXBETREFF"), QStringLiteral("EMAILBETREFF"), QStringLiteral("EMAILTEXT"),
         QStringLiteral("DRUCKERNAME")});
    try {
        q->paramByName(QStringLiteral("USERNAME")).setAsString(CurrentUser);
        if (mitGruppe)
            q->paramByName(QStringLiteral("USERGRUPPE")).setAsString(CurrentUserGroup);
        if (!ReportGruppe.trimmed().isEmpty())
            q->paramByName(QStringLiteral("REPORTGRUPPE")).setAsString(ReportGruppe.trimmed().toUpper());
        if (!ReportUntergruppe.trimmed().isEmpty())
            q->paramByName(QStringLiteral("REPORTUNTERGRUPPE")).setAsString(ReportUntergruppe.trimmed().toUpper());
        for (int i = 0; i < namen.size(); ++i)
            q->paramByName(QStringLiteral("REPORT%1").arg(i)).setAsString(namen[i]);
        if (KundenNummer >= 1)
            q->paramByName(QStringLiteral("KUNDENNUMMER")).setAsInteger(KundenNummer);
        // A failure in binding or opening is shown together with the SQL text, and the list stays
        // empty.
        q->open();
    } catch (const std::exception& ex) {
        messageDlg(QStringLiteral("Fehler:\r\n") + q->sql() + QStringLiteral("\r\n\r\n") + fehlertext(ex),
                   MsgType::Error, mv::vcl::mbOK);
        return;
    }

    QString letzterTitel;
    bool ersterTitel = true;
    for (q->first(); !q->eof(); q->next()) {
        const QString titel = feld(q, "REPORTNAME");
        if (titel.isEmpty())
            continue;
        // Works only because the rows are sorted by title and then by rank: rows of one title are
        // adjacent, and the first is the most specific.
        if (!ersterTitel && titel == letzterTitel)
            continue;
        // The title is remembered before AKTIV is tested. If the user's own row for "Rechnung" has
        // AKTIV = N and the row for "<ALLE>" has J, the first is skipped as inactive and the
        // second as a repeated title, so the report stays hidden.
        ersterTitel = false;
        letzterTitel = titel;
        // the row that decides for this user hides the report
        if (feld(q, "AKTIV").trimmed().toUpper() == QLatin1String("N"))
            continue;

        auto o = std::make_unique<TRaveReportSettingsObject>();
        ++CounterReporte;
        o->Index = CounterReporte;
        o->Report = feld(q, "REPORT");
        o->ReportListeNr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        o->ReportName = titel;
        o->ReportDatei = feld(q, "REPORTDATEI");
        o->AnzahlKopien = q->fieldByName(QStringLiteral("ANZAHLKOPIEN")).asInteger();
        o->DruckerSchacht = feld(q, "DRUCKERSCHACHT");
        mv::db::Field& idx = q->fieldByName(QStringLiteral("DRUCKERINDEX"));
        // -1 keeps "no printer index stored" apart from the valid-looking index 0.
        o->DruckerIndex = idx.isNull() ? -1 : idx.asInteger();
        o->DruckerName = feld(q, "DRUCKERNAME");
        const QString art = feld(q, "ANZEIGEART").trimmed();
        // At most one of the four flags becomes true. For an empty or unknown ANZEIGEART they all
        // stay false, and DoReport then chooses the printer.
        o->AusgabeDrucker = art.compare(QLatin1String("Drucker"), Qt::CaseInsensitive) == 0;
        o->AusgabeEMail = art.compare(QLatin1String("E-Mail"), Qt::CaseInsensitive) == 0;
        o->AusgabeDatei = art.compare(QLatin1String("Datei"), Qt::CaseInsensitive) == 0;
        o->AusgabeFax = art.compare(QLatin1String("Fax"), Qt::CaseInsensitive) == 0;
        o->ExportFormat = feld(q, "EXPORTFORMAT").trimmed();
        if (o->ExportFormat.isEmpty())
            o->ExportFormat = QStringLiteral("pdf");
        const QString empf = feld(q, "EMAILEMPFAENGER");
        // The recipient stored with the report takes precedence over the address given to the
        // component.
        o->EMailEmpfaenger = empf.trimmed().isEmpty() ? EMailAdr : empf;
        o->EMailBetreff = feld(q, "EMAILBETREFF");
        o->EMailText = feld(q, "EMAILTEXT");
        o->UserVerzeichnis = CurrentUserDir;

        // The export folder is looked for in three steps: the row's own, the user's folder, the
        // program's folder. The last makes sure that there is a base for the file path.
        QString verz = feld(q, "EXPORTVERZEICHNIS");
        if (verz.trimmed().isEmpty())
            verz = o->UserVerzeichnis;
        if (verz.trimmed().isEmpty())
            verz = programmVerzeichnis();
        o->ExportVerzeichnis = _Verzeichnis_Mit_Trenner(mv::win::localPath(verz.trimmed()));
        const QString vorgabe = feld(q, "DATEINAMEVORGABE");
        // The stored file name pattern is used if there is one, otherwise the report title. The
        // full path made from it is still provisional, as DoReport passes it through
        // _Eindeutiger_Pfad before output.
        o->ExportDateiname = _Export_Dateiname(vorgabe.trimmed().isEmpty() ? titel : vorgabe, ExportDateiname_Anhang);
        o->ExportDatei = _Endung_Setzen(o->ExportVerzeichnis + o->ExportDateiname, o->ExportFormat);

        // Number and recipient name are taken from the same source, so a number from the row is
        // not combined with a name from the component's FaxNr.
        if (!feld(q, "FAXNR").trimmed().isEmpty()) {
            o->FaxNr = feld(q, "FAXNR");
            o->FaxEmpfName = feld(q, "FAXEMPFNAME");
        } else {
            _Name_Nummer_Trennen(FaxNr, o->FaxEmpfName, o->FaxNr);
        }
        o->FaxNr = _Faxnummer_Bereinigen(o->FaxNr);
        o->FaxBetreff = feld(q, "FAXBETREFF");
        o->ReportParameter = feld(q, "REPORTPARAMETER");
        o->Ausgewaehlt = druck::istJ(feld(q, "AUTOAUSWAHL"));
        // -1 if the list has no numeric tag for this report; DoReport passes the value on to the
        // project unchanged.
        o->ReportTag = GetReportTag(o->Report, m_reports);
        o->PDFSpeichern = feld(q, "PDFSPEICHERN");
        o->DateiPfad = feld(q, "DATEIPFAD");
        o->SprachKZ = SprachKZ;
        o->DokumenteTypKlasse = feld(q, "DOKUMENTE_TYP_KLASSE");
        o->DMSDokumentErzeugen = feld(q, "DMS_DOKUMENT_ERZEUGEN").trimmed().toUpper();
        o->ReportObjektNummer = q->fieldByName(QStringLiteral("REPORTOBJEKTNUMMER")).asInteger();
        o->ExterneDokumente = feld(q, "EXTERNE_DOKUMENTE").trimmed().toUpper();
        o->MitDeckblattDrucken = feld(q, "MIT_DECKBLATT_DRUCKEN").trimmed().toUpper();

        // The list takes over ownership, but the object stays at its address, so the raw pointer
        // remains valid after the move. The handler is called last and sees the completely filled
        // entry; its answer is not evaluated here.
        TRaveReportSettingsObject* roh = o.get();
        m_lauf.push_back(TRaveLaufEintrag{titel, std::move(o)});
        DoAfterLoadReportData(roh);
    }
}

// The answer is true unless a handler changes it. Without a form the handler is not called, since
// it receives project and report system by reference.
bool TRavePrintDialog::DoAfterLoadReportData(TRaveReportSettingsObject* Daten)
{
    bool weiter = true;
    if (OnAfterLoadReportData && RvProject() && RvSystem())
        OnAfterLoadReportData(*this, *RvProject(), *RvSystem(), Daten, weiter);
    return weiter;
}

// Works like DoAfterLoadReportData, but for the event before output: true unless the handler
// objects.
bool TRavePrintDialog::DoReportPrepare(TRaveReportSettingsObject* Daten)
{
    bool weiter = true;
    if (OnReportPrepare && RvProject() && RvSystem())
        OnReportPrepare(*this, *RvProject(), *RvSystem(), Daten, weiter);
    return weiter;
}

// --- DoReport --------------------------------------------------------------------------

void TRavePrintDialog::_EreignisseZuweisen(int Ziel)
{
    mv::report::ReportSystem* s = RvSystem();
    if (!s)
        return;
    // Both are cleared first, since a handler left from the previous report would still carry that
    // report's object.
    s->onAfterPrint = nullptr;
    s->onAfterPreview = nullptr;
    // the object being output now (a preview that is not modal closes later)
    TRaveReportSettingsObject* objekt = AusgabeObjekt;
    auto nachDruck = [this, objekt](mv::report::Project& p) {
        if (OnReportAfterPrint && RvSystem())
            OnReportAfterPrint(*this, p, *RvSystem(), objekt);
    };
    // Preview ends with its own event, file and printer output with the print event. For e-mail
    // and fax neither is set, so OnReportAfterPrint does not come from here for them.
    if (Ziel == az_Vorschau)
        s->onAfterPreview = nachDruck;
    else if (Ziel == az_Dokument || Ziel == az_Drucker)
        s->onAfterPrint = nachDruck;
}

// Without IBXDatabase the trace shows two empty values and the project is given a null connection.
void TRavePrintDialog::_SetDBUsernamePassword()
{
    // The project's data views run on the program's own connection; no
    // login is handed over, and the trace names the user and the database
    // only.
    mv::report::Project* p = RvProject();
    if (!p)
        return;
    QString user, name;
    if (IBXDatabase) {
        user = IBXDatabase->param(QStringLiteral("user_name"));
        name = IBXDatabase->databaseName();
    }
    _Trace(QStringLiteral("   Parameter: ") + user + QStringLiteral(", ") + name);
    p->setDatabase(IBXDatabase);
}

void TRavePrintDialog::_SetParam(const QString& Name, const QString& Wert)
{
    if (mv::report::Project* p = RvProject())
        p->setParameter(Name, Wert);
}

// Passes lines of the form Name=Value to the project. "A=1\r\nB=x=y" sets A to "1" and B to "x=y",
// because the split is at the first equals sign. Lines without one, or with an empty name or
// value, are passed over. An exception ends the transfer silently; parameters set up to then
// remain.
void TRavePrintDialog::reportParameterUebergeben(const QString& Text)
{
    try {
        QString rest = Text;
        // Removes blanks everywhere, inside values too: "Titel = Neue Liste" arrives as Titel with
        // the value "NeueListe".
        rest.remove(QLatin1Char(' '));
        // The shortest useful text, such as "A=1", has three characters; anything shorter ends the
        // loop.
        while (rest.size() > 2) {
            QString teil;
            const int cr = rest.indexOf(QLatin1Char('\r'));
            const int lf = rest.indexOf(QLatin1Char('\n'));
            if (cr >= 0) {
                teil = rest.left(cr);
                // Skips the carriage return and the line feed after it.
                rest = rest.mid(cr + 2);
            } else if (lf >= 0) {
                // a text with bare line feeds (as stored on Linux)
                teil = rest.left(lf);
                rest = rest.mid(lf + 1);
            } else {
                teil = rest;
                rest.clear();
            }
            const int gl = teil.indexOf(QLatin1Char('='));
            if (gl < 0)
                continue;
            const QString name = teil.left(gl);
            const QString wert = teil.mid(gl + 1);
            if (!name.isEmpty() && !wert.isEmpty())
                _SetParam(name, wert);
        }
    } catch (...) {
    }
}

// Outputs one report: assign events, open the project, set parameters, select the report, output
// by target, write the history, close. The form must exist. From the assignment of AusgabeObjekt
// on, the exits shown reset it to null, so that later events do not refer to a finished report.
void TRavePrintDialog::DoReport(TRaveReportSettingsObject* ASettingsObject)
{
    _Trace(QStringLiteral("TRavePrintDialog.DoReport(): Begin: "));
    int ziel = az_Unbekannt;
    if (!ASettingsObject) {
        _Trace(QStringLiteral("ASettingsObject ist kein gültiges Objekt."), true);
        return;
    }
    TRaveReportSettingsObject* o = ASettingsObject;
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f) {
        messageDlg(QStringLiteral("Der Report kann nicht ausgegeben werden:\r\n"
                                  "Die Referenz zum Drucken-Dialog ist ungültig."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    mv::report::Project& projekt = *f->RvProject;
    AusgabeObjekt = o;
    // Reset before the output and read after it, so the history can be suppressed for this one
    // report while it is being output.
    OhneHistorie = false;

    // Runs one step and turns an exception into a trace entry, so the following steps still take
    // place. Where a failure must have consequences, a variable such as gewaehlt or erfolg is
    // tested afterwards, not the return value.
    auto schritt = [this](const QString& name, const std::function<void()>& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& ex) {
            _Trace(QStringLiteral("TRavePrintDialog.DoReport(): ") + name + QStringLiteral(": Fehler: \r\n")
                       + fehlertext(ex),
                   true);
            return false;
        }
    };

    const int vorab = o->Vorschau ? az_Vorschau
                      : o->AusgabeFax ? az_Fax
                      : o->AusgabeDatei ? az_Dokument
                      : o->AusgabeEMail ? az_EMail
                                        : az_Drucker;
    schritt(QStringLiteral("Ereignisse zuweisen"), [&] { _EreignisseZuweisen(vorab); });

    // the project file
    const QString pfad = mv::win::localPath(_Verzeichnis_Mit_Trenner(ReportDir) + o->ReportDatei);
    // isFile() also refuses a folder, which is what the path names when the file name is missing.
    if (o->ReportDatei.trimmed().isEmpty() || !QFileInfo(pfad).isFile()) {
        messageDlg(QStringLiteral("Das Verzeichnis oder der Dateiname der Druck-Projektdatei ") + pfad
                       + QStringLiteral(" ist ungültig."),
                   MsgType::Error, mv::vcl::mbOK);
        AusgabeObjekt = nullptr;
        return;
    }
    try {
        _Trace(QStringLiteral("TRavePrintDialog.DoReport(): Projekt öffnen: Start: ") + pfad);
        // The project object is shared by the reports of the run, so the file of the previous one
        // is closed first.
        projekt.close();
        projekt.open(pfad);
    } catch (const std::exception& ex) {
        messageDlg(QStringLiteral("Die Druck-Projekt-Datei ") + pfad + QStringLiteral(" kann nicht geöffnet werden.\r\n\r\n")
                       + fehlertext(ex),
                   MsgType::Error, mv::vcl::mbOK);
        AusgabeObjekt = nullptr;
        return;
    }

    schritt(QStringLiteral("Datenbank 1"), [&] { _SetDBUsernamePassword(); });
    schritt(QStringLiteral("Parameter setzen 1"), [&] {
        _SetParam(QStringLiteral("TmpReport"), o->Report);
        _SetParam(QStringLiteral("TmpProjektdatei"), o->ReportDatei);
        _SetParam(QStringLiteral("TmpUsername"), CurrentUser);
        _SetParam(QStringLiteral("TmpUserNr"), QString::number(CurrentUserNr));
        // Without a language code the report gets "D".
        _SetParam(QStringLiteral("TmpSprachKZ"), SprachKZ.trimmed().isEmpty() ? QStringLiteral("D") : SprachKZ.trimmed());
    });
    schritt(QStringLiteral("Parameter setzen 2"), [&] {
        bool briefkopf = false;
        for (const QString& zeile : o->ReportParameter.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const int gl = zeile.indexOf(QLatin1Char('='));
            // Needs at least one character before the equals sign. The line
            // "MitBriefKopfDrucken=j" turns the letterhead on, any value other than J turns it
            // off, and with several such lines the last one counts. It affects printer output
            // only.
            if (gl > 0 && zeile.left(gl).trimmed().compare(QLatin1String("MitBriefKopfDrucken"), Qt::CaseInsensitive) == 0)
                briefkopf = zeile.mid(gl + 1).trimmed().toUpper() == QLatin1String("J");
        }
        QString ausgabe;
        if (o->AusgabeDrucker)
            ausgabe = briefkopf ? QStringLiteral("Drucker_Mit_Briefkopf") : QStringLiteral("Drucker");
        if (o->AusgabeFax)
            ausgabe = QStringLiteral("Fax");
        if (o->AusgabeEMail)
            ausgabe = QStringLiteral("E-Mail");
        if (o->AusgabeDatei)
            ausgabe = QStringLiteral("Datei");
        _SetParam(QStringLiteral("TmpAusgabe"), ausgabe);
    });
    // Follows the Tmp values on purpose of order: a line such as "TmpSprachKZ=E" in the report's
    // own text is the later assignment for that name.
    schritt(QStringLiteral("Parameter setzen 3"), [&] {
        if (!o->ReportParameter.trimmed().isEmpty())
            reportParameterUebergeben(o->ReportParameter);
    });
    // Stays false both when the report is not in the file and when selectReport itself throws. The
    // exception raised in the step brings the case into the trace; the message box below is for
    // the user.
    bool gewaehlt = false;
    schritt(QStringLiteral("SelectReport"), [&] {
        _Trace(QStringLiteral("TRavePrintDialog.DoReport(): SelectReport: Start: ") + o->Report);
        gewaehlt = projekt.selectReport(o->Report);
        if (!gewaehlt)
            throw mv::report::ReportError(QStringLiteral("Der Report \"%1\" ist in der Projektdatei %2 nicht enthalten.")
                                              .arg(o->Report, o->ReportDatei));
    });
    if (!gewaehlt) {
        messageDlg(QStringLiteral("Der Report \"%1\" ist in der Druck-Projektdatei %2 nicht enthalten.")
                       .arg(o->Report, pfad),
                   MsgType::Error, mv::vcl::mbOK);
        projekt.close();
        AusgabeObjekt = nullptr;
        return;
    }
    schritt(QStringLiteral("Exportdatei"), [&] {
        o->DruckID = 0;
        // The path is settled just before the output and written back to the object, so the output
        // methods and the history work with the same file.
        o->ExportDatei = _Eindeutiger_Pfad(o->ExportDatei);
    });

    ziel = vorab;
    if (!o->Vorschau) {
        // The later assignment wins: fax before file, file before e-mail, and the printer if no
        // flag is set. With AusgabeEMail and AusgabeDatei both true, the target is the file.
        ziel = az_Drucker;
        if (o->AusgabeEMail)
            ziel = az_EMail;
        if (o->AusgabeDatei)
            ziel = az_Dokument;
        if (o->AusgabeFax)
            ziel = az_Fax;
    }
    projekt.setTag(o->ReportTag);

    bool erfolg = false;
    QString art, adresse;
    // In print job mode e-mail, file and printer output go through DoReport_DruckJob, and the
    // history is not written here.
    const bool job = AusgabeArt() == aa_DruckJob;
    // the address typed in the dialog, else the report's own
    auto ausgegeben = [&](const QString& Art, const QString& Feld, const QString& Vorgabe) {
        art = Art;
        adresse = Feld.trimmed().isEmpty() ? Vorgabe : Feld;
    };
    schritt(QStringLiteral("Ausgabe"), [&] {
        switch (ziel) {
        case az_Vorschau:
            // erfolg stays false for a preview, so neither the history nor the printer data of the
            // workstation follow.
            DoReport_Vorschau(o);
            break;
        case az_EMail:
            erfolg = job ? DoReport_DruckJob(o, az_EMail) : DoReport_EMail(o);
            if (erfolg)
                ausgegeben(QStringLiteral("EMAIL"), f->EMailFeld(), o->EMailEmpfaenger);
            break;
        case az_Dokument:
            erfolg = job ? DoReport_DruckJob(o, az_Dokument) : DoReport_Datei(o);
            if (erfolg) {
                art = QStringLiteral("DATEI");
                // A path typed in the dialog contributes just its last part: "/tmp/a/liste.pdf"
                // gives "liste.pdf". The address stays empty for files.
                if (!f->DateiFeld().trimmed().isEmpty())
                    o->ExportDateiname = QFileInfo(f->DateiFeld().trimmed()).fileName();
            }
            break;
        case az_Fax: {
            // The user's fax type decides the way of sending. Another value leaves erfolg false,
            // so nothing is sent and no history is written.
            const QString typ = CurrentUserFaxTyp.trimmed().toUpper();
            if (typ == QLatin1String("MS FAX-KONSOLE"))
                erfolg = DoReport_Fax(o);
            else if (typ == QLatin1String("TOBIT"))
                erfolg = DoReport_Tobit(o);
            if (erfolg)
                ausgegeben(QStringLiteral("FAX"), f->FaxNrFeld(), o->FaxNr);
            break;
        }
        case az_Drucker:
            erfolg = job ? DoReport_DruckJob(o, az_Drucker) : DoReport_Printer(o);
            if (erfolg)
                art = QStringLiteral("DRUCKER");
            break;
        default:
            messageDlg(QStringLiteral("Es konnte keine Ausgabeart ermittelt werden."), MsgType::Warning,
                       mv::vcl::mbOK);
            break;
        }
    });

    // Has to come before AusgabeObjekt is reset, because historieSchreiben takes the report from
    // there.
    if (erfolg && ziel != az_Vorschau && !OhneHistorie && !job) {
        schritt(QStringLiteral("Historie"), [&] { historieSchreiben(art, adresse); });
    }
    // the workstation record gets its printers at the program's first output
    // (the program's start does not ask the print system)
    if (erfolg && _dataComputerInfo)
        _Ergebnis_Zeigen(_dataComputerInfo->SchreibeDruckerDaten(),
                         QStringLiteral("_dataComputerInfo.SchreibeDruckerDaten"));
    schritt(QStringLiteral("Projekt schliessen"), [&] { projekt.close(); });
    AusgabeObjekt = nullptr;
    OhneHistorie = false;
}

// Art and Adresse describe the finished output, for example "EMAIL" with the recipient; for
// printer and file the address is empty. Without a history object nothing is written.
void TRavePrintDialog::historieSchreiben(const QString& Art, const QString& Adresse)
{
    TRaveReportSettingsObject* o = AusgabeObjekt;
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!o || !f || !Historie)
        return;
    const bool kopie = DoReport_Historie(o);
    // If DoReport_Historie returns false, "N" replaces the report's own PDFSpeichern setting.
    // Historie is tested again because the call above lies in between. Without an export file name
    // no document is recorded.
    if (!o->ExportDateiname.isEmpty() && Historie)
        f->_Rave_Dokument_speichern(Art, o->ExportDatei, Adresse, kopie ? o->PDFSpeichern : QStringLiteral("N"),
                                    o->DateiPfad);
}
