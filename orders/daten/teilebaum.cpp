// Disposition's access to the production parts tree (STUECKFERT) through
// database procedures, and the disposition log file.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "orders/daten/dataauftrag.h"
#include "orders/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using auftragdaten::kCrLf;

// Runs the procedure in its own short transaction and gives one output;
// the error, with the message, as the answer.
template <class T>
static TErgebnis<T> prozedurWert(mv::db::Transaction* t, const QString& name, const QVariantMap& werte,
                                 const QString& ausgabe, const QString& meldung, T (*lesen)(const mv::db::Param&))
{
    // Failures from opening the transaction, the call, reading the output and the commit all end
    // in the one handler below, so a caller gets a TErgebnis instead of a std::exception.
    try {
        // The guard is declared before the procedure object, so p is destroyed first on every way
        // out of the block, while the guard still exists.
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        auto p = prozedur(t, name, werte);
        p->execProc();
        // The output is copied before the commit, so the answer no longer depends on the statement
        // once the transaction has ended.
        const T w = lesen(p->paramByName(ausgabe));
        ta.festschreiben();
        return w;
    } catch (const std::exception& e) {
        // A failed commit lands here too; the value already read is then dropped and only the
        // error goes back.
        return TErgebnis<>::Fehler(meldung, e);
    }
}

namespace {

// One of the three readers handed in as lesen. Its return type must be exactly the T of the call,
// as function pointers do not convert: prozedurWert<int> takes alsZahl, not alsWert.
int alsZahl(const mv::db::Param& p)
{
    return p.asInteger();
}
double alsWert(const mv::db::Param& p)
{
    return p.asDouble();
}
QString alsText(const mv::db::Param& p)
{
    return p.asString();
}

} // namespace

TErgebnis<int> T_dataAuftrag::_Stueckfert_Get_Aufpos(int OberteileID)
{
    return prozedurWert<int>(ta_Lesen, QStringLiteral("STUECKFERT_GET_AUFPOS"),
                             {{QStringLiteral("IOBERTEILEID"), OberteileID}}, QStringLiteral("IAUFPOS"),
                             QStringLiteral("Fehler beim Ermitteln der Auftragsposition in Tabelle Stueckfert!"), alsZahl);
}

// Differs from _STUECKFERT_GET_DISPONIERT_AUF only in the procedure it calls; input, output and
// error message are the same.
TErgebnis<QString> T_dataAuftrag::_STUECKFERT_GET_DISPONIERT(int Nummer)
{
    return prozedurWert<QString>(ta_Lesen, QStringLiteral("STUECKFERT_GET_DISPONIERT"),
                                 {{QStringLiteral("INUMMER"), Nummer}}, QStringLiteral("CDISPONIERT"),
                                 QStringLiteral("Fehler beim Ermitteln von disponiert!"), alsText);
}

TErgebnis<QString> T_dataAuftrag::_STUECKFERT_GET_DISPONIERT_AUF(int Nummer)
{
    return prozedurWert<QString>(ta_Lesen, QStringLiteral("STUECKFERT_GET_DISPONIERT_AUF"),
                                 {{QStringLiteral("INUMMER"), Nummer}}, QStringLiteral("CDISPONIERT"),
                                 QStringLiteral("Fehler beim Ermitteln von disponiert!"), alsText);
}

TErgebnis<double> T_dataAuftrag::_Stueckfert_Bedarf_Material(int Nummer)
{
    return prozedurWert<double>(ta_Lesen, QStringLiteral("STUECKFERT_BEDARF_MATERIAL"),
                                {{QStringLiteral("INUMMER"), Nummer}}, QStringLiteral("DMATBEDARF"),
                                QStringLiteral("Fehler beim Ermitteln des Materialbedarfs!"), alsWert);
}

// Runs on ta_Hintergrund, as _Stueckfert_Daten_Speichern does; the other reading methods here use
// ta_Lesen.
TErgebnis<double> T_dataAuftrag::_FERT_GET_STUECKFERT_ZUTEILUNG(int Nummer)
{
    return prozedurWert<double>(ta_Hintergrund, QStringLiteral("FERT_GET_STUECKFERT_ZUTEILUNG"),
                                {{QStringLiteral("INUMMER"), Nummer}}, QStringLiteral("DZUTEILUNGSMENGE"),
                                QStringLiteral("Fehler beim Ermitteln der Zuteilungsmenge!"), alsWert);
}

// Narrows the question to one part through CTEILENR; _FertAuf_Get_Bestellung asks with order and
// position alone. Both read the count from IANZAHL.
TErgebnis<int> T_dataAuftrag::_FertAuf_Teil_Get_Bestellung(int AuftragNr, int AufPos, const QString& TeileNr)
{
    return prozedurWert<int>(ta_Lesen, QStringLiteral("FERTAUF_TEIL_GET_BESTELLUNG"),
                             {{QStringLiteral("IAUFTRAGNR"), AuftragNr},
                              {QStringLiteral("IAUFPOS"), AufPos},
                              {QStringLiteral("CTEILENR"), TeileNr}},
                             QStringLiteral("IANZAHL"),
                             QStringLiteral("Fehler beim Ermitteln der Bestellung!"), alsZahl);
}

TErgebnis<int> T_dataAuftrag::_FertAuf_Get_Bestellung(int AuftragNr, int AufPos)
{
    return prozedurWert<int>(ta_Lesen, QStringLiteral("FERTAUF_GET_BESTELLUNG"),
                             {{QStringLiteral("IAUFTRAGNR"), AuftragNr}, {QStringLiteral("IAUFPOS"), AufPos}},
                             QStringLiteral("IANZAHL"),
                             QStringLiteral("Fehler beim Ermitteln der Bestellung!"), alsZahl);
}

// The message is put together before the call, whether it fails or not, and names the position:
// AufPos 3 ends it with ": 3".
TErgebnis<int> T_dataAuftrag::_AUFTR_POS_FERTIG_STATUS(int AuftragNr, int AufPos, int TeileID)
{
    return prozedurWert<int>(ta_Lesen, QStringLiteral("AUFTR_POS_FERTIG_STATUS"),
                             {{QStringLiteral("AUFTRAGNR"), AuftragNr},
                              {QStringLiteral("POS"), AufPos},
                              {QStringLiteral("TEILEID"), TeileID}},
                             QStringLiteral("STATUS"),
                             QStringLiteral("Fehler beim Ermitteln des Status der Auftragsposition: ")
                                 + QString::number(AufPos),
                             alsZahl);
}

// Saves through a procedure without an output, so it cannot use prozedurWert and repeats its
// pattern: own transaction, call, commit, and the exception turned into the answer.
TErgebnis<> T_dataAuftrag::_Stueckfert_Daten_Speichern(int Nummer, const QString& Disponiert, double Bedarf,
                                                       double Fertigungsmenge, const QDate& Termin)
{
    const QString routine = QStringLiteral("T_dataAuftrag._Stueckfert_Daten_Speichern()");
    try {
        TransaktionsWaechter ta(gebunden(ta_Hintergrund), TransaktionsBeginn::Neu);
        // An invalid date goes in as an empty QVariant, a valid one as the start of its day, so
        // 17.03.2025 is passed as that day at midnight.
        auto p = prozedur(ta_Hintergrund, QStringLiteral("STUECKFERT_DATEN_SPEICHERN"),
                          {{QStringLiteral("INUMMER"), Nummer},
                           {QStringLiteral("DBEDARF"), Bedarf},
                           {QStringLiteral("DFERTIGUNGSMENGE"), Fertigungsmenge},
                           {QStringLiteral("DTERMIN"), Termin.isValid() ? QVariant(Termin.startOfDay()) : QVariant()},
                           {QStringLiteral("CDISPONIERT"), Disponiert}});
        p->execProc();
        // The commit stands before the log line, so "Gespeichert" is not logged for a transaction
        // that failed to commit.
        ta.festschreiben();
        _Protokoll_Dispo_Schreiben(0, routine + QStringLiteral(": Gespeichert"));
        return {};
    } catch (const std::exception& e) {
        // Needs its own try: the log writer throws when its file cannot be opened, and an
        // exception leaving this handler would reach the caller in place of the TErgebnis.
        try {
            _Protokoll_Dispo_Schreiben(1, routine + QStringLiteral(": ") + fehlerText(e));
        } catch (...) {
            // the log is a help only; the error is the answer
        }
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern in die Fertigungsstückliste.") + kCrLf
                                       + fehlerText(e),
                                   e);
    }
}

// Appends one line to the user's disposition log; Art 1 marks an error, other values a plain
// entry. Without a user folder or log folder it returns silently, but it throws when the file
// cannot be opened, so callers must expect that.
void T_dataAuftrag::_Protokoll_Dispo_Schreiben(int Art, const QString& Text)
{
    // the user's own folder: the program folder is not the user's to write
    // in, and a shared folder would mix the users' logs
    if (Anwender_Verzeichnis.isEmpty())
        return;
    // The folder is looked for and not created, so its presence under the user's folder switches
    // the log on.
    const QDir ordner(QDir(Anwender_Verzeichnis).filePath(QStringLiteral("Prot_Dispo_Alle")));
    if (!ordner.exists())
        return;
    // the login name becomes part of a file name: only a plain name is used
    QString name = Aktueller_Anmeldename;
    // Path separators, spaces and umlauts each become an underscore, so "werk 1/nord" gives
    // "werk_1_nord" and the file stays in the log folder.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.\\-]")), QStringLiteral("_"));
    QFile datei(ordner.filePath(Protokoll_Praefix + QLatin1Char('_') + name + QStringLiteral(".txt")));
    // Append keeps earlier entries. The Text flag is left out because the line already carries its
    // CR LF, which text mode on Windows would write with a second CR.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                     .arg(QDir::toNativeSeparators(datei.fileName()))
                                     .toStdString());
    // Both marks are five characters wide, so the texts line up and error lines stand out by the F
    // in the first column.
    const QString marke = Art == 1 ? QStringLiteral("F    ") : QStringLiteral("     ");
    // Written in the system's local 8-bit encoding, so the bytes for umlauts depend on the
    // machine.
    datei.write((marke + Text + kCrLf).toLocal8Bit());
    datei.close();
}
