/*
 * Holds the rules and database work behind several basic-data editors: countries, customs tariff
 * numbers, package types and the stocktaking valuation. Database access starts the caller's
 * transaction when it is idle and leaves the commit to the caller. The usage counts share the
 * helper zahl(), and deleting a tariff number depends on such a count. The valuation runs a stored
 * procedure only after its text has been reduced to a name and that name has been found in the
 * database schema.
 */
#include "admin/basisdaten/stammregeln.h"

#include <QRegularExpression>

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using mv::db::Statement;

namespace {

// An active transaction is left as it is, so repeated calls within one command are harmless; null
// is skipped.
void starten(mv::db::Transaction* t)
{
    if (t && !t->active())
        t->start();
}

// Runs a query with a single parameter and returns the first column of its first row. No row and a
// null both give 0, so the caller cannot tell them from a counted zero.
int zahl(mv::db::Database* db, mv::db::Transaction* ta, const QString& sql, const QString& name, const QVariant& wert)
{
    starten(ta);
    Statement s(db, ta);
    s.setSql(sql);
    s.paramByName(name).setValue(wert);
    s.execQuery();
    const int n = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asInteger();
    s.close();
    return n;
}

} // namespace

// Blanks and case are ignored: "J", "N", " j " count as two defaults and give false. An empty list
// gives false as well.
bool _Genau_Eine_Standardsprache(const QStringList& Standardwerte)
{
    int n = 0;
    for (const QString& w : Standardwerte) {
        if (w.trimmed().toUpper() == QLatin1String("J"))
            ++n;
    }
    return n == 1;
}

// --- countries -----------------------------------------------------------------------------

TLaenderpflege::TLaenderpflege(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion)
    : m_db(Datenbank), m_ta(Transaktion)
{
}

// KENNZEICH decides between update and insert. The code is trimmed and put in upper case before
// matching, so " de " updates the row "DE". Saving a country under a different code adds a row if
// that code is not there yet.
void TLaenderpflege::speichern(const TLand& Land)
{
    starten(m_ta);
    Statement s(m_db, m_ta);
    s.setSql(QStringLiteral(
        "UPDATE OR INSERT INTO LAND (bezeichnung, kennzeich, landtypnr, iso_laenderkennzeichen, "
        "edi_vda_laender_code,EDI_VDA_PRAEFERENZ_ST) VALUES (:bezeichnung, Trim(Upper(:kennzeich)), :landtypnr, "
        "Trim(Upper(:iso_laenderkennzeichen)), :edi_vda_laender_code, :edi_vda_praeferenz_st) MATCHING (KENNZEICH);"));
    s.paramByName(QStringLiteral("bezeichnung")).setAsString(Land.Bezeichnung.trimmed());
    s.paramByName(QStringLiteral("kennzeich")).setAsString(Land.Kennzeichen.trimmed().toUpper());
    s.paramByName(QStringLiteral("landtypnr")).setAsInteger(Land.LandtypNr);
    s.paramByName(QStringLiteral("iso_laenderkennzeichen")).setAsString(Land.IsoKennzeichen.trimmed().toUpper());
    s.paramByName(QStringLiteral("edi_vda_laender_code")).setAsInteger(Land.EdiVdaLaendercode);
    s.paramByName(QStringLiteral("edi_vda_praeferenz_st")).setAsInteger(Land.EdiVdaPraeferenz);
    s.execQuery();
    s.close();
}

// The code is bound exactly as passed, without the trimming and upper-casing of speichern, so pass
// it as stored. 0 means that no row matched.
int TLaenderpflege::loeschen(const QString& Kennzeichen)
{
    starten(m_ta);
    Statement s(m_db, m_ta);
    s.setSql(QStringLiteral("delete from land l where l.kennzeich = :kennzeich"));
    s.paramByName(QStringLiteral("kennzeich")).setAsString(Kennzeichen);
    s.execQuery();
    const int n = s.rowsAffected();
    s.close();
    return n;
}

// --- customs tariff numbers ----------------------------------------------------------------

TZolltarifpflege::TZolltarifpflege(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion)
    : m_db(Datenbank), m_ta(Transaktion)
{
}

// Parameter receives FILTER only when the filter is not blank, matching the placeholder in the
// SQL. ANZAHL uses the same condition as anzahlArtikel, so the list shows the count that decides
// about deleting. Articles refer to the row's NUMMER, not to the tariff number shown to the user.
QString TZolltarifpflege::listenSql(const QString& Filter, QVariantMap& Parameter)
{
    QString sql = QStringLiteral(
        "select z.*, (select count(A.Nummer) from Artikel A where A.zolltarifnummer <> 0 and "
        "A.zolltarifnummer is not null and A.Zolltarifnummer = z.NUMMER) as ANZAHL from Zolltarifnummern z");
    const QString f = Filter.trimmed();
    if (!f.isEmpty()) {
        // A % or _ in the filter selects "like": "7318%" finds the numbers that begin with 7318,
        // while "7318" finds only that exact number. The text itself is bound, and only the
        // operator changes.
        const bool muster = f.contains(QLatin1Char('%')) || f.contains(QLatin1Char('_'));
        sql += muster ? QStringLiteral(" where z.Zolltarifnummer like :FILTER")
                      : QStringLiteral(" where z.Zolltarifnummer = :FILTER");
        Parameter.insert(QStringLiteral("FILTER"), f);
    }
    return sql + QStringLiteral(" order by z.Zolltarifnummer");
}

int TZolltarifpflege::anzahlArtikel(int Nummer)
{
    return zahl(m_db, m_ta,
                QStringLiteral("select count(A.Nummer) as Anzahl from Artikel A where A.zolltarifnummer <> 0 and "
                               "A.zolltarifnummer is not null and A.Zolltarifnummer = :iNummer"),
                QStringLiteral("iNummer"), Nummer);
}

bool TZolltarifpflege::loeschen(int Nummer)
{
    // This count also starts the transaction through zahl(), which is why the delete below has no
    // start of its own.
    if (anzahlArtikel(Nummer) > 0)
        return false;
    Statement s(m_db, m_ta);
    s.setSql(QStringLiteral("delete from Zolltarifnummern where NUMMER = :NR"));
    s.paramByName(QStringLiteral("NR")).setAsInteger(Nummer);
    s.execQuery();
    s.close();
    // True says that the delete was not refused; a number without a row gives true too.
    return true;
}

bool TZolltarifpflege::istDoppelteNummer(const mv::db::Error& Fehler)
{
    // Recognition rests on the message text containing "_IDX", in any case, so it depends on how
    // the indexes are named.
    return Fehler.message().contains(QLatin1String("_IDX"), Qt::CaseInsensitive);
}

// --- package types -------------------------------------------------------------------------

int _Packstueckart_Anzahl_Verwendet(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion, int Nummer)
{
    return zahl(Datenbank, Transaktion,
                QStringLiteral("select count(vag.NUMMER) as ANZAHL_VERWENDET from VERSANDAUFTRAG_GRUPPEN vag "
                               "where (vag.PACKSTUECK_ART = :iPackstueckArtNummer)"),
                QStringLiteral("iPackstueckArtNummer"), Nummer);
}

// --- stocktaking valuation ----------------------------------------------------------------

TInventurbewertung::TInventurbewertung(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion)
    : m_db(Datenbank), m_ta(Transaktion)
{
}

QString TInventurbewertung::prozedurAus(const QString& Bewertung)
{
    // The whole text must be a single procedure name, optionally with "execute procedure", the
    // :ARTIKELART argument and a semicolon. "execute procedure
    // inventurbewertung_mittel(:ARTIKELART);" gives INVENTURBEWERTUNG_MITTEL; anything after the
    // semicolon except blanks gives an empty string.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:execute\\s+procedure\\s+)?(INVENTURBEWERTUNG_[A-Z0-9_]{1,40})\\s*"
                       "(?:\\(\\s*:ARTIKELART\\s*\\))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(Bewertung);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

// Looks for a procedure outside packages with exactly one input (parameter type 0) and no output
// (type 1), the shape that the call in ausfuehren needs. Prozedur must be in upper case as
// prozedurAus returns it, because the name is compared with the stored one.
bool TInventurbewertung::istBewertungsprozedur(const QString& Prozedur)
{
    starten(m_ta);
    Statement s(m_db, m_ta);
    s.setSql(QStringLiteral(
        "select (select count(*) from RDB$PROCEDURE_PARAMETERS p where p.RDB$PROCEDURE_NAME = r.RDB$PROCEDURE_NAME "
        "and p.RDB$PARAMETER_TYPE = 0), (select count(*) from RDB$PROCEDURE_PARAMETERS p where "
        "p.RDB$PROCEDURE_NAME = r.RDB$PROCEDURE_NAME and p.RDB$PARAMETER_TYPE = 1) from RDB$PROCEDURES r where "
        "r.RDB$PROCEDURE_NAME = :NAME and r.RDB$PACKAGE_NAME is null"));
    s.paramByName(QStringLiteral("NAME")).setAsString(Prozedur);
    s.execQuery();
    const bool ok = !s.eof() && s.field(0).asInteger() == 1 && s.field(1).asInteger() == 0;
    s.close();
    return ok;
}

// The order of the checks decides the message: a blank valuation answers KeineBewertung even to a
// user who is no administrator.
TBewertung TInventurbewertung::ausfuehren(const QString& Artikelart, const QString& Bewertung, bool Administrator)
{
    if (Bewertung.trimmed().isEmpty())
        return TBewertung::KeineBewertung;
    if (!Administrator)
        return TBewertung::KeinAdministrator;
    const QString prozedur = prozedurAus(Bewertung);
    // An empty name ends the test before the database is asked.
    if (prozedur.isEmpty() || !istBewertungsprozedur(prozedur))
        return TBewertung::NichtErlaubt;
    starten(m_ta);
    Statement s(m_db, m_ta);
    // the name was checked against the schema's procedures above
    s.setSql(QStringLiteral("execute procedure %1 (:ARTIKELART)").arg(prozedur));
    // Only the article type is bound; the procedure name had to go into the SQL text, since it
    // cannot be a parameter.
    s.paramByName(QStringLiteral("ARTIKELART")).setAsString(Artikelart);
    s.execQuery();
    s.close();
    return TBewertung::Erledigt;
}

QString TInventurbewertung::meldung(TBewertung Ergebnis)
{
    switch (Ergebnis) {
    case TBewertung::Erledigt: return QStringLiteral("Die Inventurwerte wurden gesetzt.");
    case TBewertung::KeineBewertung: return QStringLiteral("Es liegt keine SQL-Bewertung zur Inventurbewertung vor.");
    case TBewertung::KeinAdministrator:
        return QStringLiteral("Die Inventurbewertung kann nur im Admin-Modus gestartet werden.");
    case TBewertung::NichtErlaubt:
        return QStringLiteral("Die hinterlegte Bewertung wird nicht ausgeführt: als Bewertung ist nur der Name einer "
                              "Bewertungsprozedur INVENTURBEWERTUNG_... der Datenbank erlaubt.");
    }
    // Reached only for a value outside the four cases.
    return QString();
}
