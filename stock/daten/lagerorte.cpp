// Location services of the stock module: names and numbers of locations,
// the master location of a part, the current stock at chosen locations.
#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

// one output of a location procedure in its own transaction, committed
// also when the call fails; errors reach the caller
QVariant ortAusgabe(mv::db::Transaction* t, const QString& name, const QVariantMap& eingaben, const QString& ausgabe)
{
    // The guard is declared outside the try block because the catch block still needs it for its
    // own commit.
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    try {
        auto p = prozedur(t, name, eingaben);
        p->execProc();
        // The output is taken into a local value before the commit, so the return no longer
        // depends on the procedure object.
        const QVariant v = p->paramByName(ausgabe).value();
        ta.festschreiben();
        return v;
    } catch (...) {
        ta.festschreiben();
        // The bare throw passes on the same exception with its type intact, so callers can still
        // tell the kinds of error apart.
        throw;
    }
}

} // namespace

QString T_dataLager::_Lagerort_Get_Name(int LagerortNr)
{
    // A null output turns into an empty string, so a caller sees no name rather than an error.
    // Database errors are not caught here.
    return ortAusgabe(ta_Lagerort, QStringLiteral("LAG_GET_LAGERORT_NAME"), {{QStringLiteral("I_INUMMER"), LagerortNr}},
                      QStringLiteral("O_CLAGERORT"))
        .toString();
}

int T_dataLager::_Lagerort_Get_Nummer(const QString& Lagerort)
{
    // An output that is null or not a number becomes 0 through toInt, so 0 is what a caller gets
    // when no number came back.
    return ortAusgabe(ta_Lagerort, QStringLiteral("LAG_GET_LAGERORT_NUMMER"),
                      {{QStringLiteral("I_CLAGERORT"), Lagerort}}, QStringLiteral("O_INUMMER"))
        .toInt();
}

bool T_dataLager::_Lagerort_Existiert(int LagerortNr)
{
    // The answer is a letter, compared after trimming and upper-casing: "j " counts as yes, while
    // "N", an empty or a null output count as no.
    return ortAusgabe(ta_Lagerort, QStringLiteral("LAG_LAGERORT_EXISTS"), {{QStringLiteral("I_INUMMER"), LagerortNr}},
                      QStringLiteral("O_CLAGERORT_EXISTIERT"))
               .toString()
               .trimmed()
               .toUpper()
           == QLatin1String("J");
}

TErgebnis<> T_dataLager::_Art_Mat_Update_Lagerort(const QString& TeileNr, const QString& TeileArt, int LagerortNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Only the exact type "M" leads to the material table; every other value, a lower-case "m"
        // included, is treated as an article.
        if (TeileArt == QLatin1String("M")) {
            bool zahl = false;
            // The material table is keyed by a whole number, so the text has to convert
            // completely: " 42 " gives 42, while "42a" or an empty text is refused. The exception
            // is caught below and comes back as an error result.
            const int materialNr = TeileNr.trimmed().toInt(&zahl);
            if (!zahl)
                throw std::runtime_error(("'" + TeileNr + "' ist keine gültige Materialnummer.").toStdString());
            ausfuehren(ta_Exec,
                       QStringLiteral("update MATSTAMM m set m.LAGERORTNR = :iLagerortNr where (m.MATERIALNR = :iMaterialNr)"),
                       {{QStringLiteral("iLagerortNr"), LagerortNr}, {QStringLiteral("iMaterialNr"), materialNr}});
        } else {
            // Article numbers are text and are compared exactly as passed, without the trimming
            // that material numbers get.
            ausfuehren(ta_Exec,
                       QStringLiteral("update ARTIKEL a set a.LAGERORTNR = :iLagerortNr where (a.ARTIKELNR = :cArtikelNr)"),
                       {{QStringLiteral("iLagerortNr"), LagerortNr}, {QStringLiteral("cArtikelNr"), TeileNr}});
        }
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Übernehmen des Stammlagerortes in Artikel / Material."), e);
    }
}

TErgebnis<> T_dataLager::_Artikel_Update_Lagerort(const QString& ArtikelNr, int LagerortNr)
{
    return _Art_Mat_Update_Lagerort(ArtikelNr, QStringLiteral("A"), LagerortNr);
}

TErgebnis<> T_dataLager::_Material_Update_Lagerort(int MaterialNr, int LagerortNr)
{
    // The number is turned into text only to fit the shared method, which converts it back; its
    // check for a valid material number therefore cannot fail on this path.
    return _Art_Mat_Update_Lagerort(QString::number(MaterialNr), QStringLiteral("M"), LagerortNr);
}

bool T_dataLager::Lagerortliste_Lesen(const QString& Text, QList<int>& Nummern)
{
    // The list is accepted whole or not at all: "3, 17,-2" gives 3, 17 and -2, while "3,,5" fails
    // at its empty middle part and leaves Nummern empty. Duplicates are kept and the order is
    // preserved.
    Nummern.clear();
    // Nine digits at most keep the value within a 32-bit int, so the toInt below cannot overflow;
    // the price is that 1000000000 is refused although it would fit.
    static const QRegularExpression zahl(QStringLiteral("^\\s*(-?\\d{1,9})\\s*$"));
    for (const QString& teil : Text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = zahl.match(teil);
        if (!m.hasMatch()) {
            Nummern.clear();
            return false;
        }
        Nummern << m.captured(1).toInt();
    }
    return !Nummern.isEmpty();
}

TErgebnis<> T_dataLager::_LagerBew_Multilager_Oeffnen(const QString& LagerortNummern)
{
    // Closing comes first, so after a refused list the query is closed and shows no stock of the
    // locations chosen before.
    quLagerBew_Multilager->close();
    QList<int> nummern;
    // An unusable list is reported as aborted, not as an error with a message, and the query keeps
    // its former SQL.
    if (!Lagerortliste_Lesen(LagerortNummern, nummern))
        return TErgebnis<>::Abgebrochen();
    // the list becomes checked whole numbers, never text of the caller
    QStringList liste;
    for (int n : nummern)
        liste << QString::number(n);
    // A parameter stands for one value and cannot carry a list of varying length, so the numbers
    // go into the SQL as text, for example "3, 17". The single arg call fills both places marked
    // %1.
    const QString in = liste.join(QStringLiteral(", "));
    gebunden(ta_Exec);
    quLagerBew_Multilager->setDatabase(ta_Exec->defaultDatabase());
    quLagerBew_Multilager->setTransaction(ta_Exec);
    // The two halves must agree in number and type of columns, hence the casts of both names to
    // the same length. Material numbers are cast to text to match TEILENR. The order is given by
    // position: 2 is the batch, 3 the part number.
    quLagerBew_Multilager->setSql(
        QStringLiteral("select lb.NUMMER, lb.CHARGENNUMMER, lb.TEILENR, lb.BESTAND_LAGERORT, lb.TEILEART, "
                       "cast(substring(a.ARTIKELBEZ from 1 for 200) as varchar(200)) as LCK_TEILEBEZEICHNUNG from LAGERBEW lb left outer join ARTIKEL a on "
                       "(a.ARTIKELNR = lb.TEILENR) where (lb.TEILEART = 'A') and (lb.LETZTER_BUCHUNGSSATZ = 'J') and "
                       "(lb.LAGERORTNR in (%1)) "
                       "union all "
                       "select lb.NUMMER, lb.CHARGENNUMMER, lb.TEILENR, lb.BESTAND_LAGERORT, lb.TEILEART, "
                       "cast(m.MATBEZEICH as varchar(200)) from LAGERBEW lb left outer join MATSTAMM m on (cast(m.MATERIALNR as varchar(40)) "
                       "= lb.TEILENR) where (lb.TEILEART = 'M') and (lb.LETZTER_BUCHUNGSSATZ = 'J') and "
                       "(lb.LAGERORTNR in (%1)) order by 2, 3")
            .arg(in));
    try {
        // The transaction is dealt with before the query opens, and both sit in the try block so
        // that either failure becomes an error result. Nothing is committed here, since the query
        // stays open for its reader.
        _dataGlobal->_Transaktion(ta_Exec, 0);
        quLagerBew_Multilager->open();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Bestände an den Lagerorten."), e);
    }
}
