/*
 * Sums requisitions, finds the earliest date among them and rewrites quantity and date of one row.
 * The two totals pass their parameters to a shared helper that runs a stored procedure. They and
 * the date search use IBTransaction_Lokal, while the update has TA_iuAnforderung to itself.
 * Database exceptions do not leave these routines: they become an error result with a message, or
 * plain false from the update. The first instance created registers itself in _dataAnford.
 */
#include "purchasing/daten/dataanford.h"

#include <QLocale>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

T_dataAnford::T_dataAnford(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataAnford"));
    IBTransaction_Lokal = neueTransaktion(this, QStringLiteral("IBTransaction_Lokal"));
    TA_iuAnforderung = neueTransaktion(this, QStringLiteral("TA_iuAnforderung"));
    // A later instance leaves the registration alone, so _dataAnford keeps pointing to the first
    // one until that one is destroyed.
    if (!_dataAnford)
        _dataAnford = this;
}

T_dataAnford::~T_dataAnford()
{
    // Only the registered instance clears the pointer; destroying a second one must not unregister
    // the first.
    if (_dataAnford == this)
        _dataAnford = nullptr;
    transaktionenAbschliessen({IBTransaction_Lokal, TA_iuAnforderung});
}

namespace {

// Runs a procedure that returns its total in the output parameter ANZAHL. The value is read before
// the commit, and an exception from any step ends up in the error result together with meldung.
TErgebnis<double> summe(mv::db::Transaction* t, const QString& prozedurName, const QVariantMap& eingaben,
                        const QString& meldung)
{
    try {
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        auto p = prozedur(t, prozedurName, eingaben);
        p->execProc();
        const double n = p->paramByName(QStringLiteral("ANZAHL")).asDouble();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

} // namespace

TErgebnis<double> T_dataAnford::_Anford_Summe_Termin(const QString& ArtikelNr, const QString& TeileArt,
                                                     const QDateTime& Termin, const QString& ErlKz)
{
    return summe(IBTransaction_Lokal, QStringLiteral("ANFORD_SUMME_TERMIN"),
                 {{QStringLiteral("ARTIKELNR"), ArtikelNr},
                  {QStringLiteral("TEILEART"), TeileArt},
                  {QStringLiteral("ERLKZ"), ErlKz},
                  {QStringLiteral("DTERMIN"), Termin}},
                 QStringLiteral("Problem beim Ermitteln der Anforderungen nach Termin."));
}

TErgebnis<double> T_dataAnford::_Anford_Summe(const QString& ArtikelNr, const QString& TeileArt, const QString& ErlKz)
{
    return summe(IBTransaction_Lokal, QStringLiteral("ANFORD_SUMME"),
                 {{QStringLiteral("ARTIKELNR"), ArtikelNr},
                  {QStringLiteral("TEILEART"), TeileArt},
                  {QStringLiteral("ERLKZ"), ErlKz}},
                 QStringLiteral("Problem beim Ermitteln der Anforderungen."));
}

TErgebnis<QString> T_dataAnford::_Anforderung_Get_Kleinster_Termin(const QString& Nummern, const QString& TeileNr)
{
    // one bound value per number of the list
    QStringList platz;
    QVariantMap w{{QStringLiteral("cTeileNr"), TeileNr}};
    // Empty parts are skipped, so "17150,,17381" yields :N0 and :N1 bound to 17150 and 17381. A
    // part that is not a whole number, even a lone blank, ends the search with an empty text.
    for (const QString& teil : Nummern.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (!ok)
            return QString();
        const QString name = QStringLiteral("N") + QString::number(platz.size());
        platz << QLatin1Char(':') + name;
        w.insert(name, n);
    }
    // Without a number the statement would contain "in ()", which is not valid SQL.
    if (platz.isEmpty())
        return QString();
    try {
        TransaktionsWaechter ta(gebunden(IBTransaction_Lokal), TransaktionsBeginn::Neu);
        const QVariant v = wert(IBTransaction_Lokal,
                                QStringLiteral("select min(anf.TERMIN) as TERMIN from ANFORDERUNG anf where (anf.NUMMER in (")
                                    + platz.join(QStringLiteral(", ")) + QStringLiteral(")) and (anf.TEILENR = :cTeileNr)"),
                                w);
        ta.festschreiben();
        // min() over no matching rows still delivers one row, holding null; that case becomes the
        // empty text.
        if (v.isValid() && !v.isNull())
            return QLocale(QLocale::German).toString(v.toDateTime().date(), QStringLiteral("dd.MM.yyyy"));
        return QString();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des kleinsten Termins der gewählten "
                                                  "Anforderungen.\r\n")
                                       + fehlerText(e),
                                   e);
    }
}

bool T_dataAnford::_Anforderung_Menge_Termin_Setzen(int Nummer, double Menge, const QDate& Termin)
{
    if (Nummer == 0)
        return false;
    try {
        TransaktionsWaechter ta(gebunden(TA_iuAnforderung), TransaktionsBeginn::Neu);
        // An invalid date is bound as an empty variant and so clears TERMIN; a valid one is stored
        // with the time 00:00.
        ausfuehren(TA_iuAnforderung,
                   QStringLiteral("update Anforderung set MENGE = :MENGE, TERMIN = :TERMIN where NUMMER = :NUMMER"),
                   {{QStringLiteral("MENGE"), Menge},
                    {QStringLiteral("TERMIN"), Termin.isValid() ? QVariant(QDateTime(Termin, QTime(0, 0))) : QVariant()},
                    {QStringLiteral("NUMMER"), Nummer}});
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
