/*
 * Reads and writes the letterhead layouts and their assignments to customers. The constructor
 * builds two list queries and one reusable statement on a shared transaction, still without a
 * database. The Do_ routines put together SQL text and a parameter map and hand them to
 * ausfuehren, which lets binden connect everything, runs the statement, reads back at most one
 * value, commits, and turns an exception into a result with the routine's message. As statement
 * and transaction are shared, the routines have to run one after another.
 */
#include "output/reports/reportdm.h"

#include <QFileInfo>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// the file-name part of a path written with "\" or "/"
QString dateiname(const QString& pfad)
{
    // QFileInfo takes a backslash for a separator on Windows alone, so both kinds are made "/"
    // first: "C:\Bilder\Eigener Kopf.jpg" gives "Eigener Kopf.jpg" on other platforms too. An
    // empty path gives an empty name.
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).fileName();
}

} // namespace

TReportDM::TReportDM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ReportDM"));
    // The first instance enters itself as ReportDM; a further one leaves the pointer as it is, and
    // the destructor clears it only for the instance it names.
    if (!ReportDM)
        ReportDM = this;
    IBTransaction = new mv::db::Transaction(this);
    IBTransaction->setObjectName(QStringLiteral("IBTransaction"));
    // Reads see what others have committed, a row with a pending change is read in its last
    // committed version, and a lock conflict fails at once instead of waiting.
    IBTransaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qryUebersicht = new mv::db::Query(this);
    qryUebersicht->setObjectName(QStringLiteral("qryUebersicht"));
    qryUebersicht->setTransaction(IBTransaction);
    qryUebersicht->setSql(QStringLiteral(
        "Select RL.NUMMER, RL.BEZEICHNUNG, RL.STANDARD, RL.SPRACHKZ, RL.FENSTERBRIEFTEXT, RL.INFOTEXT_OBEN, "
        "RL.INFOTEXT_UNTEN, RL.GRUSSFORMEL, RL.FUSS_BEREICH_JPG_NAME, RL.FUSS_BEREICH_JPG_PFADNAME, "
        "RL.KOPF_BEREICH_JPG_NAME, RL.KOPF_BEREICH_JPG_PFADNAME, RL.KOPF_BEREICH_JPG_NAME2, "
        "RL.KOPF_BEREICH_JPG_PFADNAME2, RL.LOGO_BEREICH_JPG_NAME, RL.LOGO_BEREICH_JPG_PFADNAME, RL.TOP_KOPFGRAFIK, "
        "RL.HEIGHT_KOPFGRAFIK, RL.TOP_FUSSGRAFIK, RL.VORSCHAU_ZOOM From REPORTLAYOUT RL"));
    qryKunden = new mv::db::Query(this);
    qryKunden->setObjectName(QStringLiteral("qryKunden"));
    qryKunden->setTransaction(IBTransaction);
    // The outer join keeps an assignment whose customer is not in KUNDEN; its customer columns are
    // then null.
    qryKunden->setSql(QStringLiteral(
        "Select RR.NUMMER, RR.TYP, RR.REFERENZNUMMER, RR.NUMMER_REPORTLAYOUT, KS.SUCHNAME, KS.NAME, KS.BEZEICHNUNG, "
        "KS.LAND, KS.STRASSE, KS.PLZ, KS.ORT From REPORTLAYOUT_REFERENZ RR Left Outer Join KUNDEN KS On "
        "(KS.KUNDENNR = RR.REFERENZNUMMER) Where RR.NUMMER_REPORTLAYOUT = :NUMMER_REPORTLAYOUT"));
    sqlAusfuehren = new mv::db::Statement(this);
    sqlAusfuehren->setObjectName(QStringLiteral("sqlAusfuehren"));
    sqlAusfuehren->setTransaction(IBTransaction);
}

TReportDM::~TReportDM()
{
    if (ReportDM == this)
        ReportDM = nullptr;
}

void TReportDM::binden()
{
    if (!_dataGlobal)
        return;
    if (!IBTransaction->defaultDatabase())
        _dataGlobal->_Transaktion_DB_Setzen(IBTransaction);
    _dataGlobal->_Dataset_DB_Setzen(qryUebersicht);
    _dataGlobal->_Dataset_DB_Setzen(qryKunden);
    _dataGlobal->_IBSQL_DB_Setzen(sqlAusfuehren);
}

TErgebnis<> TReportDM::ausfuehren(const QString& Meldung, const QString& Sql, const QVariantMap& Parameter,
                                  QVariant* Ergebnis)
{
    binden();
    mv::db::Statement& s = *sqlAusfuehren;
    try {
        s.close();
        // The guard lives inside the try block: an exception destroys it before festschreiben is
        // reached, so the change is rolled back before the handler runs.
        TransaktionsWaechter ta(IBTransaction, TransaktionsBeginn::Neu);
        s.setSql(Sql);
        // An invalid or null value is sent as SQL NULL, which is how an empty position field
        // reaches the table.
        for (auto it = Parameter.begin(); it != Parameter.end(); ++it) {
            mv::db::Param& p = s.paramByName(it.key());
            if (!it.value().isValid() || it.value().isNull())
                p.clear();
            else
                p.setValue(it.value());
        }
        s.execQuery();
        // The value of Returning is the first column of the first row and must be fetched before
        // the cursor closes; no row gives an invalid QVariant, which a caller can tell from a
        // number.
        if (Ergebnis)
            *Ergebnis = s.eof() ? QVariant() : s.field(0).value();
        s.close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& ex) {
        s.close();
        return TErgebnis<>::Fehler(Meldung, ex);
    }
}

TErgebnis<int> TReportDM::Do_InsertIntoReportLayout()
{
    QVariant nr;
    // The Select starts with two literals, so the copy gets the placeholder name and the flag 'N'
    // and does not become a second standard. NUMMER is left to the database and comes back through
    // Returning. Without a 'J' row the Select yields nothing, so nothing is inserted and no error
    // arises.
    const QString sql = QStringLiteral(
        "Insert Into REPORTLAYOUT (BEZEICHNUNG, STANDARD, SPRACHKZ, FENSTERBRIEFTEXT, INFOTEXT_OBEN, INFOTEXT_UNTEN, "
        "GRUSSFORMEL, KOPF_BEREICH_ART, KOPF_BEREICH_RTF, FUSS_BEREICH_ART, FUSS_BEREICH_RTF, KOPF_BEREICH_JPG_NAME, "
        "KOPF_BEREICH_JPG_PFADNAME, KOPF_BEREICH_JPG_NAME2, KOPF_BEREICH_JPG_PFADNAME2, LOGO_BEREICH_JPG_NAME, "
        "LOGO_BEREICH_JPG_PFADNAME, FUSS_BEREICH_JPG_NAME, FUSS_BEREICH_JPG_PFADNAME, TOP_KOPFGRAFIK, HEIGHT_KOPFGRAFIK, "
        "TOP_FUSSGRAFIK, VORSCHAU_ZOOM) "
        "Select First(1) '[Bezeichnung]', 'N', SPRACHKZ, FENSTERBRIEFTEXT, INFOTEXT_OBEN, INFOTEXT_UNTEN, GRUSSFORMEL, "
        "KOPF_BEREICH_ART, KOPF_BEREICH_RTF, FUSS_BEREICH_ART, FUSS_BEREICH_RTF, KOPF_BEREICH_JPG_NAME, "
        "KOPF_BEREICH_JPG_PFADNAME, KOPF_BEREICH_JPG_NAME2, KOPF_BEREICH_JPG_PFADNAME2, LOGO_BEREICH_JPG_NAME, "
        "LOGO_BEREICH_JPG_PFADNAME, FUSS_BEREICH_JPG_NAME, FUSS_BEREICH_JPG_PFADNAME, TOP_KOPFGRAFIK, HEIGHT_KOPFGRAFIK, "
        "TOP_FUSSGRAFIK, VORSCHAU_ZOOM From REPORTLAYOUT Where STANDARD = 'J' Returning NUMMER");
    if (const TErgebnis<> r =
            ausfuehren(QStringLiteral("Es ist ein Problem beim Erstellen eines neuen Layouts aufgetretten."), sql, {}, &nr);
        !r)
        return r;
    return nr.isValid() ? nr.toInt() : 0;
}

TErgebnis<> TReportDM::Do_DeleteReportLayout(int Nummer)
{
    // Names REPORTLAYOUT alone; the module's test expects the customer assignments to go too,
    // which therefore rests on the database.
    return ausfuehren(QStringLiteral("Es ist ein Problem beim Löschen eines Layouts aufgetretten."),
               QStringLiteral("Delete From REPORTLAYOUT \rWhere NUMMER = :NUMMER"), {{QStringLiteral("NUMMER"), Nummer}});
}

TErgebnis<int> TReportDM::Do_InsertIntoReportLayout_Referenz(int Kundennummer, int Layoutnummer)
{
    QVariant nr;
    if (const TErgebnis<> r = ausfuehren(
            QStringLiteral("Es ist ein Problem beim Erstellen eines neuen Referenz-Eintrages aufgetretten."),
                    QStringLiteral("Insert Into REPORTLAYOUT_REFERENZ ( \r  TYP, REFERENZNUMMER, NUMMER_REPORTLAYOUT) "
                                   "\rValues ( \r  'K', :REFERENZNUMMER, :NUMMER_REPORTLAYOUT) \rReturning NUMMER"),
                    {{QStringLiteral("REFERENZNUMMER"), Kundennummer}, {QStringLiteral("NUMMER_REPORTLAYOUT"), Layoutnummer}},
                    &nr);
        !r)
        return r;
    return nr.toInt();
}

TErgebnis<> TReportDM::Do_DeleteReportLayout_Referenz(int Nummer)
{
    return ausfuehren(QStringLiteral("Es ist ein Problem beim Löschen eines Referenz-Eintrages aufgetretten."),
               QStringLiteral("Delete From REPORTLAYOUT_REFERENZ \rWhere NUMMER = :NUMMER"),
               {{QStringLiteral("NUMMER"), Nummer}});
}

TErgebnis<> TReportDM::Do_UpdateReportLayout_Abgleich()
{
    // Each column is set from a subselect of the same column, since arg replaces both %1:
    // GRUSSFORMEL = (Select First(1) GRUSSFORMEL From ...). The footer columns, the name and
    // VORSCHAU_ZOOM are left out and stay each layout's own.
    QStringList saetze;
    for (const char* spalte : {"FENSTERBRIEFTEXT", "INFOTEXT_OBEN", "INFOTEXT_UNTEN", "GRUSSFORMEL", "KOPF_BEREICH_JPG_NAME",
                               "KOPF_BEREICH_JPG_PFADNAME", "KOPF_BEREICH_JPG_NAME2", "KOPF_BEREICH_JPG_PFADNAME2",
                               "LOGO_BEREICH_JPG_NAME", "LOGO_BEREICH_JPG_PFADNAME", "TOP_KOPFGRAFIK", "HEIGHT_KOPFGRAFIK"})
        saetze << QStringLiteral("%1 = (Select First(1) %1 From REPORTLAYOUT Where STANDARD = 'J')").arg(QLatin1String(spalte));
    // Without the Exists condition a missing standard layout would make the subselects null and
    // empty these columns in each row; with it no row matches.
    return ausfuehren(QStringLiteral("Es ist ein Problem beim Abgleichen des Layouts aufgetretten."),
               QStringLiteral("Update REPORTLAYOUT Set ") + saetze.join(QStringLiteral(", "))
                   + QStringLiteral(" Where Exists (Select 1 From REPORTLAYOUT S Where S.STANDARD = 'J')"),
               {});
}

TErgebnis<> TReportDM::Do_UpdateReportLayout(const TReportLayoutWerte& W)
{
    // STANDARD = STANDARD leaves the flag as it is, while SPRACHKZ and the two _ART columns become
    // 'D' and 'G' whatever they held. VORSCHAU_ZOOM is not touched.
    const QString sql = QStringLiteral(
        "Update REPORTLAYOUT Set STANDARD = STANDARD, BEZEICHNUNG = :BEZEICHNUNG, SPRACHKZ = 'D', KOPF_BEREICH_ART = 'G', "
        "FUSS_BEREICH_ART = 'G', KOPF_BEREICH_JPG_PFADNAME = :KOPF_PFAD, KOPF_BEREICH_JPG_NAME = :KOPF_NAME, "
        "KOPF_BEREICH_JPG_PFADNAME2 = :KOPF_PFAD2, KOPF_BEREICH_JPG_NAME2 = :KOPF_NAME2, "
        "LOGO_BEREICH_JPG_PFADNAME = :LOGO_PFAD, LOGO_BEREICH_JPG_NAME = :LOGO_NAME, "
        "FUSS_BEREICH_JPG_PFADNAME = :FUSS_PFAD, FUSS_BEREICH_JPG_NAME = :FUSS_NAME, TOP_KOPFGRAFIK = :TOP_KOPF, "
        "HEIGHT_KOPFGRAFIK = :HEIGHT_KOPF, TOP_FUSSGRAFIK = :TOP_FUSS, FENSTERBRIEFTEXT = :FENSTERBRIEFTEXT, "
        "INFOTEXT_OBEN = :INFOTEXT_OBEN, INFOTEXT_UNTEN = :INFOTEXT_UNTEN, GRUSSFORMEL = :GRUSSFORMEL "
        "Where NUMMER = :NUMMER");
    // The file names are derived from the paths here, so path and name cannot drift apart.
    // Positions left invalid are stored as null, and a NUMMER without a row changes nothing and
    // still counts as success.
    return ausfuehren(QStringLiteral("Es ist ein Problem beim Speichern des Layouts aufgetretten."), sql,
                      {{QStringLiteral("BEZEICHNUNG"), W.Bezeichnung.trimmed()},
                       {QStringLiteral("KOPF_PFAD"), W.KopfPfad},
                       {QStringLiteral("KOPF_NAME"), dateiname(W.KopfPfad)},
                       {QStringLiteral("KOPF_PFAD2"), W.KopfPfad2},
                       {QStringLiteral("KOPF_NAME2"), dateiname(W.KopfPfad2)},
                       {QStringLiteral("LOGO_PFAD"), W.LogoPfad},
                       {QStringLiteral("LOGO_NAME"), dateiname(W.LogoPfad)},
                       {QStringLiteral("FUSS_PFAD"), W.FussPfad},
                       {QStringLiteral("FUSS_NAME"), dateiname(W.FussPfad)},
                       {QStringLiteral("TOP_KOPF"), W.TopKopfgrafik},
                       {QStringLiteral("HEIGHT_KOPF"), W.HeightKopfgrafik},
                       {QStringLiteral("TOP_FUSS"), W.TopFussgrafik},
                       {QStringLiteral("FENSTERBRIEFTEXT"), W.Fensterbrieftext},
                       {QStringLiteral("INFOTEXT_OBEN"), W.InfotextOben},
                       {QStringLiteral("INFOTEXT_UNTEN"), W.InfotextUnten},
                       {QStringLiteral("GRUSSFORMEL"), W.Grussformel},
                       {QStringLiteral("NUMMER"), W.Nummer}});
}
