// Writing a parts tree with prepared statements and set-wise reads.
#include "disposition/dispoauftrag/baumschreiber.h"

#include <QSet>

#include "core/util/datum.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace dispo {

namespace {

// Firebird compares texts without their trailing blanks; so do the caches
QString baumSchluessel(const QString& nr)
{
    // "K1" with and without trailing blanks shares one cache entry this way; leading blanks stay.
    // A text of blanks alone gives the empty key.
    int n = int(nr.size());
    while (n > 0 && nr.at(n - 1) == QLatin1Char(' '))
        --n;
    return nr.left(n);
}

} // namespace

TBaumSchreiber::TBaumSchreiber(mv::db::Transaction* t) : m_t(datenzugriff::gebunden(t))
{
    m_benutzer = benutzer();
}

// Defined here, where Statement's header is included: unique_ptr must see the complete type to
// delete it, and the class header only declares it.
TBaumSchreiber::~TBaumSchreiber() = default;

void TBaumSchreiber::lesen(const QString& auswahl, const QVariantMap& werte)
{
    // `auswahl` is a select of article numbers (column TEILENR) with bound
    // values; only the parts in m_offen take its rows
    auto a = datenzugriff::abfrage(
        m_t,
        QStringLiteral("select a.ARTIKELNR, a.TYP, a.MATERIALNR, a.TEILEPROFORMAT from (%1) t "
                       "join ARTIKEL a on (a.ARTIKELNR = t.TEILENR)")
            .arg(auswahl),
        werte);
    for (a->open(); !a->eof(); a->next()) {
        const QString k = baumSchluessel(a->field(0).asString());
        if (!m_offen.contains(k))
            continue;
        // merken has already put a default entry here. A part without an ARTIKEL row never gets to
        // this line, and its vorhanden stays false.
        TBaumArtikel& z = m_artikel[k];
        z.vorhanden = true;
        z.typ = a->field(1).asString().trimmed();
        z.materialNr = a->field(2).asInteger();
        z.teileProFormat = a->field(3).asDouble();
    }
    a->close();
    // The outer join keeps a line whose sub-part has no ARTIKEL row; its TYP is then empty. The
    // order by POS fixes the sequence in which callers get the sub-parts.
    auto s = datenzugriff::abfrage(
        m_t,
        QStringLiteral("select s.ARTIKELNR, s.UTEILNR, u.TYP, s.UTEILMENGE, s.VORLAUF, s.POS from (%1) t "
                       "join STUECK_A s on (s.ARTIKELNR = t.TEILENR) "
                       "left outer join ARTIKEL u on (u.ARTIKELNR = s.UTEILNR) order by s.ARTIKELNR, s.POS, s.NUMMER")
            .arg(auswahl),
        werte);
    // Rows are appended, so a part read earlier would get its lines twice without the m_offen
    // test.
    for (s->open(); !s->eof(); s->next())
        if (const QString k = baumSchluessel(s->field(0).asString()); m_offen.contains(k))
            m_stueck[k] << TBaumStueckZeile{s->field(1).asString(), s->field(2).asString().trimmed(), s->field(3).asDouble(),
                                s->field(4).asInteger(), s->field(5).asInteger()};
    s->close();
    // Highest AGPOS first, because arbeitsgaenge works backwards from the end date and takes the
    // rows in this order.
    auto p = datenzugriff::abfrage(
        m_t,
        QStringLiteral("select a.ARTIKELNR, a.AGPOS, a.KOSTST, a.ARBGANG, a.RZEIT, a.EZEIT, a.PROGWERKZEUG, "
                       "k.FREMDKOST, coalesce(k.VORLAUFTAGE, 0), coalesce(k.FREMDKOSTENST_VORGABEZEIT, 0.0) "
                       "from (%1) t join ARBEIT_A a on (a.ARTIKELNR = t.TEILENR) "
                       "left outer join KOSTENST k on (k.KOSTENSTNR = a.KOSTST) "
                       "order by a.ARTIKELNR, a.AGPOS desc, a.NUMMER desc")
            .arg(auswahl),
        werte);
    for (p->open(); !p->eof(); p->next())
        if (const QString k = baumSchluessel(p->field(0).asString()); m_offen.contains(k))
            m_plan[k] << TBaumPlanZeile{p->field(1).asInteger(),          p->field(2).asInteger(),
                              p->field(3).asString(),           p->field(4).asDouble(),
                              p->field(5).asDouble(),           p->field(6).asString(),
                              p->field(7).asString().trimmed(), p->field(8).asInteger(),
                              p->field(9).asDouble()};
    p->close();
    // Cleared after the third query, as all three filter by it. Parts that returned no rows keep
    // their empty entries and are not asked for again.
    m_offen.clear();
}

bool TBaumSchreiber::merken(const QString& k)
{
    if (m_artikel.contains(k))
        return false;
    m_artikel.insert(k, TBaumArtikel());
    m_stueck.insert(k, {});
    m_plan.insert(k, {});
    m_offen.insert(k);
    return true;
}

void TBaumSchreiber::vorladen(const QString& ArtikelNr)
{
    const QString k = baumSchluessel(ArtikelNr);
    // RDB$DATABASE holds one row in Firebird, so this select turns the single number into the
    // selection that lesen expects. The cast gives the parameter a type.
    if (merken(k))
        lesen(QStringLiteral("select cast(:NR as varchar(40)) as TEILENR from RDB$DATABASE"),
              {{QStringLiteral("NR"), k}});
}

// Material nodes are left out of the selection: their TEILENR is a material number and could equal
// an article's.
void TBaumSchreiber::knotenVorladen(int Von, int Bis, const QStringList& ArtikelNrn)
{
    bool neu = false;
    // merken has to stand left of the ||. With neu first, two new parts A and B would end after A:
    // neu is true, B is not marked and its rows are passed over.
    for (const QString& nr : ArtikelNrn)
        neu = merken(baumSchluessel(nr)) || neu;
    // Each part marked above must occur on a non-material node in the range. One that does not
    // gets no rows, yet m_offen is cleared, so it counts as unknown for the writer's life.
    if (!neu)
        return;
    // the distinct parts of the nodes just written; rows of parts read
    // before (or of other nodes in the range) are passed over
    lesen(QStringLiteral("select distinct sf.TEILENR from STUECKFERT sf where sf.NUMMER between :VON and :BIS "
                         "and coalesce(sf.TEILEART, '') <> 'M'"),
          {{QStringLiteral("VON"), Von}, {QStringLiteral("BIS"), Bis}});
}

const TBaumArtikel& TBaumSchreiber::artikel(const QString& ArtikelNr)
{
    const QString k = baumSchluessel(ArtikelNr);
    if (!m_artikel.contains(k))
        vorladen(k);
    // An unknown article gives an entry with vorhanden false, not an error. The reference points
    // into a QHash, which a later insertion may reorganise; copy what has to outlast the next
    // read.
    return m_artikel[k];
}

const QList<TBaumStueckZeile>& TBaumSchreiber::stueckliste(const QString& ArtikelNr)
{
    const QString k = baumSchluessel(ArtikelNr);
    if (!m_stueck.contains(k))
        vorladen(k);
    return m_stueck[k];
}

const QList<TBaumPlanZeile>& TBaumSchreiber::arbeitsplan(const QString& ArtikelNr)
{
    const QString k = baumSchluessel(ArtikelNr);
    if (!m_plan.contains(k))
        vorladen(k);
    return m_plan[k];
}

int TBaumSchreiber::knoten(int AuftragNr, int AufPos, double Menge, const QString& TeileNr, const QString& TeileArt,
                           const QDate& Termin, int OberteileID, const QVariant& Vorlauftage, double Bedarf,
                           const QVariant& StPos)
{
    if (!m_knoten) {
        m_knoten = std::make_unique<mv::db::Statement>(m_t->defaultDatabase(), m_t);
        // the number comes from the table's generator (STUECKFERT_BI)
        m_knoten->setSql(QStringLiteral(
            "insert into STUECKFERT (AUFTRAGNR, AUFPOS, MENGE, TEILENR, TEILEART, TERMIN, OBERTEILEID, VORLAUFTAGE, "
            "DISPONIERT, BEDARF, FERTIGUNGSMENGE, STPOS) values (:AUFTRAGNR, :AUFPOS, :MENGE, :TEILENR, :TEILEART, "
            ":TERMIN, :OBER, :VORLAUF, 'N', :BEDARF, 0, :STPOS) returning NUMMER"));
    }
    mv::db::Statement& s = *m_knoten;
    // Order and position both hang on AuftragNr: with 0, AUFPOS goes in empty whatever AufPos
    // holds.
    s.paramByName(QStringLiteral("AUFTRAGNR")).setValue(AuftragNr > 0 ? QVariant(AuftragNr) : QVariant());
    s.paramByName(QStringLiteral("AUFPOS")).setValue(AuftragNr > 0 ? QVariant(AufPos) : QVariant());
    s.paramByName(QStringLiteral("MENGE")).setValue(Menge);
    s.paramByName(QStringLiteral("TEILENR")).setValue(TeileNr);
    s.paramByName(QStringLiteral("TEILEART")).setValue(TeileArt);
    s.paramByName(QStringLiteral("TERMIN")).setValue(datumWert(Termin));
    s.paramByName(QStringLiteral("OBER")).setValue(OberteileID > 0 ? QVariant(OberteileID) : QVariant());
    s.paramByName(QStringLiteral("VORLAUF")).setValue(Vorlauftage);
    s.paramByName(QStringLiteral("BEDARF")).setValue(Bedarf);
    s.paramByName(QStringLiteral("STPOS")).setValue(StPos);
    m_t->ensureActive();
    s.execQuery();
    // NUMMER comes from the returning clause and has to be fetched before close ends the result.
    // The close leaves the statement ready for the next node.
    const int nummer = s.field(0).asInteger();
    s.close();
    return nummer;
}

QDate TBaumSchreiber::arbeitsgaenge(const QString& ArtikelNr, int TeileID, double Menge, const QDate& Termin)
{
    if (Menge <= 0)
        return Termin;
    // Held by value, so the loop does not depend on the cache entry staying in place.
    const QList<TBaumPlanZeile> plan = arbeitsplan(ArtikelNr);
    if (plan.isEmpty())
        return Termin;
    if (!m_arbeitsgang) {
        m_arbeitsgang = std::make_unique<mv::db::Statement>(m_t->defaultDatabase(), m_t);
        // the number comes from the table's generator (KOSTRES_BI)
        m_arbeitsgang->setSql(
            QStringLiteral("insert into KOSTRES (TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, PROGWERKZEUG, TERMIN, "
                           "DATUM, BENUTZER, ERLEDIGT) values (:T, :AGPOS, :KS, :ARBGANG, :RZEIT, :FZEIT, :PROG, "
                           ":TERMIN, :DATUM, :BENUTZER, 'N')"));
    }
    // -1 means not looked up yet. The two queries run at the first operation whose fremd is J and
    // serve the rest of the plan; a plan without one does not run them.
    int eigene = -1;
    double lieferzeit = 0;
    QDate d = Termin;
    mv::db::Statement& s = *m_arbeitsgang;
    for (const TBaumPlanZeile& z : plan) {
        double rZeit = z.rZeit;
        if (z.fremd == QLatin1String("J")) {
            if (rZeit == 0)
                rZeit = z.vorgabe;
            if (eigene < 0) {
                eigene = datenzugriff::wert(m_t, QStringLiteral("select RKOSTENSTELLE from ARTIKEL_GET_KOSTENSTELLE(:NR)"),
                                          {{QStringLiteral("NR"), ArtikelNr}})
                             .toInt();
                lieferzeit = datenzugriff::wert(m_t,
                                              QStringLiteral("select coalesce(LIEFERZEIT, 0) from ARTIKEL where "
                                                             "ARTIKELNR = :NR"),
                                              {{QStringLiteral("NR"), ArtikelNr}})
                                 .toDouble();
            }
            // For the part's own cost centre this replaces the time from the plan and from vorgabe
            // alike: a LIEFERZEIT of 5 gives 5 * 480 = 2400.
            if (eigene == z.kostSt)
                rZeit = lieferzeit * 480;
        }
        // The date moves before the row is written, so TERMIN is the operation's start. With
        // operations 20 (lead 2) and 10 (lead 3), 20 gets the date less 2 working days and 10 the
        // date less 5, which is returned. Without a valid date the rows are still written.
        if (d.isValid())
            d = _Arbeitstage_Addieren(-z.vorlauf, d);
        s.paramByName(QStringLiteral("T")).setValue(TeileID);
        s.paramByName(QStringLiteral("AGPOS")).setValue(z.agPos);
        s.paramByName(QStringLiteral("KS")).setValue(z.kostSt);
        s.paramByName(QStringLiteral("ARBGANG")).setValue(z.arbgang);
        s.paramByName(QStringLiteral("RZEIT")).setValue(rZeit);
        // Only the unit time grows with the quantity: 5 pieces at eZeit 1.5 give 7.5, while RZEIT
        // goes in unmultiplied.
        s.paramByName(QStringLiteral("FZEIT")).setValue(Menge * z.eZeit);
        s.paramByName(QStringLiteral("PROG")).setValue(z.prog);
        s.paramByName(QStringLiteral("TERMIN")).setValue(datumWert(d));
        s.paramByName(QStringLiteral("DATUM")).setValue(datumWert(QDate::currentDate()));
        s.paramByName(QStringLiteral("BENUTZER")).setValue(m_benutzer);
        m_t->ensureActive();
        s.execQuery();
    }
    return d;
}

} // namespace dispo
