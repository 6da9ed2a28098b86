/*
 * Schedules the operations of one order position backwards from its base date. strukturLesen
 * flattens the parts tree into m_zeilen, planen chains the start days, auslastungenErmitteln gives
 * each start day its load in percent, and teilTermine derives the parts' dates from their
 * operations. The order of the rows carries meaning: a part, its operations from last to first,
 * then its child parts; teilEnde and ketteNeu rely on it. Changes live in the rows until Speichern
 * writes them, and Aktualisieren reads everything again. The loads are cached for one pass and
 * dropped before the next one and before saving.
 */
#include "planning/daten/terminierung.h"

#include <QObject>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/typen.h"
#include "core/util/runden.h"
#include "planning/daten/dataterminierung.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

const QString kFaktorMeldungAnfang = QStringLiteral(
    "Bei folgenden Kostenstellen ist in Planung/Kapazitätsfaktor \rder Wert 0 eingetragen - dadurch ist keine "
    "Terminierung des \rAuftrages möglich.\r");
const QString kFaktorMeldungEnde =
    QStringLiteral("\r\rÄndern Sie den Kapazitätsfaktor (Mindestwert 1) und starten \rSie die Terminierung erneut.");

// An invalid day stays invalid instead of becoming some time stamp, so it can later be stored as
// null.
QDateTime mitternacht(const QDate& d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace

TTerminierungAuftrag::TTerminierungAuftrag(int AuftragNr, int AufPos, QObject* owner)
    : m_auftragNr(AuftragNr), m_aufPos(AufPos)
{
    m_halter = new QObject(owner);
    m_halter->setObjectName(QStringLiteral("TerminierungAuftrag"));
    ta_Exec = neueTransaktion(m_halter, QStringLiteral("ta_Exec"));
    m_abfragen = std::make_unique<TGemerkteAbfragen>(gebunden(ta_Exec));
    // The tests against the present go through this function, so another clock can be put in its
    // place.
    Jetzt = [] { return QDateTime::currentDateTime(); };
}

TTerminierungAuftrag::~TTerminierungAuftrag()
{
    // the kept statements before their transaction
    m_abfragen.reset();
    delete m_halter;
}

bool TTerminierungAuftrag::vorJetzt(const QDateTime& t) const
{
    // Start dates lie at midnight, so an operation starting today already counts as past.
    return t.isValid() && t < Jetzt();
}

bool TTerminierungAuftrag::Arbeitstag(const QDate& Tag) const
{
    const int wt = Tag.dayOfWeek();
    if (wt == Qt::Saturday || wt == Qt::Sunday)
        return false;
    // Filled by strukturLesen; until that has run, just weekends and holidays are left out.
    if (m_nichtarbeitstage.contains(Tag))
        return false;
    QString name;
    if (_dataGlobal && _dataGlobal->_Feiertag(static_cast<TBundesland>(1), name, mitternacht(Tag)))
        return false;
    return true;
}

// Lead days plus the further days an operation needs beyond its first. With a capacity of 480
// minutes and 1 lead day, 480 minutes give 1 day, 481 give 2 and 1000 give 1 + 999 / 480 = 3. A
// capacity below 1 would divide by zero, so the lead days alone count then.
int TTerminierungAuftrag::Tage(double Minuten, int Tageskapazitaet, int Vorlauftage)
{
    int tage = Vorlauftage;
    if (Tageskapazitaet < 1)
        return tage;
    // one further day for each day capacity taken off while more than one
    // remains
    const long long rest = static_cast<long long>(Minuten);
    if (rest > Tageskapazitaet)
        tage += static_cast<int>((rest - 1) / Tageskapazitaet);
    return tage;
}

int TTerminierungAuftrag::minuten(const TTerminierungZeile& z) const
{
    return static_cast<int>(_Runden(0, z.RZeit + z.FZeit));
}

int TTerminierungAuftrag::tageskapazitaet(const TTerminierungZeile& z) const
{
    // Minutes a day with the factor applied and fractions cut off: 480 minutes at a factor of 1.5
    // give 720.
    return static_cast<int>(std::trunc(z.Kapazitaet * z.KapaFaktor));
}

// The caches mirror stored data and go stale as soon as operations are written. They are dropped
// together, since the percentages combine all three.
void TTerminierungAuftrag::lastenVergessen()
{
    m_kapazitaeten.clear();
    m_tageslasten.clear();
    m_teilImAuftrag.clear();
}

void TTerminierungAuftrag::kapazitaetenLesen(const QList<int>& kostSt)
{
    // Reads just the work centres not cached yet, each once. Afterwards every requested number has
    // an entry, possibly an empty one, so it is not asked for again.
    QStringList fehlend;
    for (int k : kostSt)
        if (!m_kapazitaeten.contains(k) && !fehlend.contains(QString::number(k)))
            fehlend << QString::number(k);
    // the numbers are our own integers; a list of at most 1,000 per statement
    for (qsizetype i = 0; i < fehlend.size(); i += 1000) {
        auto k = abfrage(ta_Exec, QStringLiteral("select k.KOSTENSTNR, k.KAPAFAKTOR, k.KAPAZITAET from KOSTENST k "
                                                 "where k.KOSTENSTNR in (%1)")
                                      .arg(fehlend.mid(i, 1000).join(QLatin1Char(','))));
        for (k->open(); !k->eof(); k->next()) {
            Kapazitaet& l = m_kapazitaeten[k->field(0).asInteger()];
            // Null is kept apart from 0, because in tageZurueck a missing value gets a default
            // while a 0 means no capacity.
            l.Faktor = k->field(1).isNull() ? QVariant() : QVariant(k->field(1).asDouble());
            l.Stunden = k->field(2).isNull() ? QVariant() : QVariant(k->field(2).asDouble());
        }
        k->close();
    }
    // a work centre that is not stored has no capacity of its own
    for (int k : kostSt)
        m_kapazitaeten.insert(k, m_kapazitaeten.value(k));
}

// The planned minutes of a work centre on one day, read once per pass. A day not cached yet needs
// m_tagAbfrage, which is set just while mitLasten runs. The reference points into the cache: use
// it before the next call and before lastenVergessen.
const TTerminierungAuftrag::TagesLast& TTerminierungAuftrag::tagesLast(int KostSt, const QDate& Tag)
{
    const auto schluessel = qMakePair(KostSt, Tag);
    if (const auto l = m_tageslasten.constFind(schluessel); l != m_tageslasten.cend())
        return *l;
    TagesLast& l = m_tageslasten[schluessel];
    m_tagAbfrage->close();
    m_tagAbfrage->paramByName(QStringLiteral("K")).setValue(KostSt);
    m_tagAbfrage->paramByName(QStringLiteral("VON")).setValue(mitternacht(Tag));
    // The upper bound is the next midnight and is excluded, so a start at any hour of the day
    // counts for this day and for no other.
    m_tagAbfrage->paramByName(QStringLiteral("BIS")).setValue(mitternacht(Tag.addDays(1)));
    for (m_tagAbfrage->open(); !m_tagAbfrage->eof(); m_tagAbfrage->next()) {
        const double minuten = m_tagAbfrage->field(2).asDouble();
        // Finished operations count here too, as they used up room on that day; the list per part
        // takes the open ones alone, which the percentages are built from.
        l.Geplant += minuten;
        if (m_tagAbfrage->field(1).asString() == QLatin1String("N"))
            l.OffenJeTeil << qMakePair(m_tagAbfrage->field(0).asInteger(), minuten);
    }
    m_tagAbfrage->close();
    return l;
}

// Runs the given work in one transaction with the day statement at hand. tagesLast depends on this
// frame, so code that looks up uncached loads has to be called from within it.
TErgebnis<> TTerminierungAuftrag::mitLasten(const QString& meldung, const std::function<void()>& arbeit)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] {
        m_tagAbfrage = &m_abfragen->abfrage(QStringLiteral("select kr.TEILEID, kr.ERLEDIGT,\n"
                                                           "  sum(coalesce(kr.RZEIT, 0) + coalesce(kr.FZEIT, 0))\n"
                                                           "from KOSTRES kr\n"
                                                           "where kr.KOSTST = :K and kr.STARTTERMIN >= :VON and "
                                                           "kr.STARTTERMIN < :BIS\n"
                                                           "group by 1, 2"));
        arbeit();
        m_tagAbfrage->close();
        m_tagAbfrage = nullptr;
    });
    // Repeated outside because a failure in the work skips the end of the lambda and would leave
    // the pointer set.
    m_tagAbfrage = nullptr;
    return r;
}

QDate TTerminierungAuftrag::tageZurueck(int Tage, int KostSt, double Minuten, const QDate& Ende)
{
    QDate tag = Ende;
    // Counts working days: one day back from a Monday is the Friday before, unless that is free.
    // With 0 days the end date itself is returned, untested.
    for (int i = 0; i < Tage; ++i) {
        tag = tag.addDays(-1);
        while (!Arbeitstag(tag))
            tag = tag.addDays(-1);
    }
    if (!IntelligenteTerminierung)
        return tag;
    kapazitaetenLesen({KostSt});
    const Kapazitaet& k = m_kapazitaeten[KostSt];
    const double faktor = k.Faktor.isNull() ? 1 : k.Faktor.toDouble();
    const double stunden = k.Stunden.isNull() ? 8 : k.Stunden.toDouble();
    // Minutes a day from factor and hours rounded to whole numbers, unlike tageskapazitaet, which
    // keeps the fraction: factor 1.4 with 8 hours gives 480 here. A factor of 0.4 rounds to 0 and
    // counts as no capacity.
    const double kapazitaet = _Runden(0, faktor) * _Runden(0, stunden) * 60;
    // an operation longer than a whole day, or a work centre without
    // capacity, fits into no day: the counted day stays
    if (kapazitaet <= 0 || Minuten > kapazitaet)
        return tag;
    const QDate gezaehlt = tag;
    // Goes back one working day at a time until the operation fits. With 480 minutes of capacity,
    // an operation of 200 finds 180 left beside 300 planned ones and moves on; a day with 250
    // planned leaves 230 and is taken. The limit on the search keeps a permanently full work
    // centre from looping without end; the counted day is then used.
    for (int gesucht = 0; gesucht <= MaxSuchtage; ++gesucht) {
        if (Minuten <= kapazitaet - tagesLast(KostSt, tag).Geplant)
            return tag;
        tag = tag.addDays(-1);
        while (!Arbeitstag(tag))
            tag = tag.addDays(-1);
    }
    return gezaehlt;
}

// The entry for a single question from outside, with its own pass over the loads. planen and
// ketteNeu use the private variant instead, since they already run inside mitLasten.
TErgebnis<QDate> TTerminierungAuftrag::TageZurueck(int Tage, int KostSt, double Minuten, const QDate& Ende)
{
    if (!IntelligenteTerminierung)
        return tageZurueck(Tage, KostSt, Minuten, Ende);
    lastenVergessen();
    QDate tag;
    const TErgebnis<> r =
        mitLasten(QStringLiteral("Problem beim Ermitteln der Auslastung für Kostenstelle (Tage zurückrechnen)."),
                  [&] { tag = tageZurueck(Tage, KostSt, Minuten, Ende); });
    if (!r)
        return r;
    return tag;
}

// The common frame of planen and ketteNeu.
TErgebnis<> TTerminierungAuftrag::zurueckrechnen(const std::function<void()>& arbeit)
{
    // a new pass reads the loads afresh
    lastenVergessen();
    // Plain counting needs no loads, so no transaction is opened and the work cannot fail on the
    // database.
    if (!IntelligenteTerminierung) {
        arbeit();
        return {};
    }
    return mitLasten(QStringLiteral("Problem beim Ermitteln der Auslastung für Kostenstelle (Tage zurückrechnen)."),
                     [&] {
                         // Collects the work centres first so that one statement reads their
                         // capacities; tageZurueck then finds them cached instead of asking row by
                         // row.
                         QList<int> kostSt;
                         for (const TTerminierungZeile& z : std::as_const(m_zeilen))
                             if (!z.Teil && !kostSt.contains(z.KostSt))
                                 kostSt << z.KostSt;
                         kapazitaetenLesen(kostSt);
                         arbeit();
                     });
}

TErgebnis<> TTerminierungAuftrag::strukturLesen()
{
    m_zeilen.clear();
    QStringList faktorNull;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem ein Einlesen der Dispositionstruktur."), [&] {
            const QVariantMap pos{{QStringLiteral("NR"), m_auftragNr}, {QStringLiteral("POS"), m_aufPos}};
            m_nichtarbeitstage.clear();
            mv::db::Query* n = &m_abfragen->abfrage(QStringLiteral("select n.DATUM from NICHTARBEITSTAGE n where n.DATUM is not null"));
            for (n->open(); !n->eof(); n->next())
                m_nichtarbeitstage.insert(n->field(0).asDate());
            n->close();
            // Takes the disposition entry with the highest number if there are several. Its base
            // date wins, else the one the procedure computes; -1 stands for no entry.
            mv::db::Query* kopf = &m_abfragen->abfrage(
                QStringLiteral("select first 1 ap.INTERNERTERMIN, coalesce(d.BASISTERMIN, tb.O_DTERMIN) as BASISTERMIN,\n"
                               "  coalesce(d.NUMMER, -1) as NUMMER_DISPO_AUFTRAG\n"
                               "from AUFPOS ap\n"
                               "  left join DISPO_AUFTRAG d on (d.AUFTRAGNR = ap.AUFTRAGNR and d.AUFTRAGPOS = ap.AUFPOS\n"
                               "    and d.GELOESCHT = 'N')\n"
                               "  left join TERMINIERUNG_BASISTERMIN(ap.AUFTRAGNR, ap.AUFPOS) tb on (1 = 1)\n"
                               "where ap.AUFTRAGNR = :NR and ap.AUFPOS = :POS and ap.PREISART = 'A'\n"
                               "order by d.NUMMER desc nulls last"),
                pos);
            kopf->open();
            // An unknown position, or one whose PREISART is not A, is no error: the list stays
            // empty and the call succeeds.
            if (kopf->eof())
                return;
            m_internerTermin = kopf->field(0).asDate();
            m_gespeichert = kopf->field(1).asDateTime();
            m_nummerDispo = kopf->field(2).asInteger();
            kopf->close();
            // Reading replaces a base date set but not saved. The second copy in m_gespeichert
            // lets Speichern see whether the date was changed since.
            Basistermin = m_gespeichert;

            struct Teil {
                int id, ober, ebene;
                QString nr;
                QDateTime termin;
            };
            QList<Teil> teile;
            QHash<int, QList<int>> kinder;
            mv::db::Query* t = &m_abfragen->abfrage(
                             QStringLiteral("select apst.NUMMER, coalesce(apst.OBERTEILEID, 0), apst.TEILENR, apst.TERMIN\n"
                                            "from AUFPOS ap\n"
                                            "  join AUFTR_POS_STUECKLI_TEILEMENGEN(ap.AUFTRAGNR, ap.AUFPOS, ap.BMENGE) apst "
                                            "on (1 = 1)\n"
                                            "  join ARTIKEL art on (art.ARTIKELNR = apst.TEILENR)\n"
                                            "where ap.AUFTRAGNR = :NR and ap.AUFPOS = :POS and ap.PREISART = 'A'"),
                             pos);
            QHash<int, int> index;
            for (t->open(); !t->eof(); t->next()) {
                Teil x{t->field(0).asInteger(), t->field(1).asInteger(), 0, t->field(2).asString(),
                       t->field(3).asDateTime()};
                index.insert(x.id, teile.size());
                teile << x;
            }
            t->close();
            // Done after the whole list is read, as a parent may come after its child. A part
            // whose parent is not in the list is filed under 0 and becomes a root; otherwise the
            // walk below would never reach it.
            for (const Teil& x : teile)
                kinder[index.contains(x.ober) ? x.ober : 0] << x.id;

            // One statement kept for all parts. The descending order puts the last operation
            // first, which is the direction of the scheduling. A capacity of 0 or null becomes 480
            // minutes, but a missing factor becomes 0 and leads to the refusal at the end; a work
            // centre that is not stored ends there too.
            mv::db::Query* ag = &m_abfragen->abfrage(
                              QStringLiteral("select kr.NUMMER, kr.AGPOS, kr.KOSTST, kr.RZEIT, kr.FZEIT, kr.STARTTERMIN,\n"
                                             "  coalesce(kr.TERMIN, sf.TERMIN), kst.VORLAUFTAGE, kst.KOSTBEZ,\n"
                                             "  case when coalesce(kst.KAPAZITAET, 0) = 0 then 480 else kst.KAPAZITAET * 60 "
                                             "end,\n"
                                             "  coalesce(kst.KAPAFAKTOR, 0)\n"
                                             "from KOSTRES kr\n"
                                             "  join STUECKFERT sf on (sf.NUMMER = kr.TEILEID)\n"
                                             "  left join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n"
                                             "where kr.TEILEID = :T and kr.KOSTST <> 0\n"
                                             "order by kr.AGPOS desc, kr.NUMMER desc"));
            // Appends a part, its operations and then its child parts, depth first. Operations and
            // child parts both stand one level below the part, and ketteNeu uses this to find
            // where a branch ends.
            std::function<void(int, int)> anhaengen = [&](int id, int ebene) {
                const Teil& x = teile[index.value(id)];
                TTerminierungZeile teil;
                teil.Teil = true;
                teil.TeileID = x.id;
                teil.OberTeileID = index.contains(x.ober) ? x.ober : 0;
                teil.Ebene = ebene;
                teil.TeileNr = x.nr;
                teil.Termin = x.termin;
                m_zeilen << teil;
                ag->close();
                ag->paramByName(QStringLiteral("T")).setValue(id);
                for (ag->open(); !ag->eof(); ag->next()) {
                    TTerminierungZeile z;
                    z.TeileID = x.id;
                    z.OberTeileID = teil.OberTeileID;
                    z.Ebene = ebene + 1;
                    z.TeileNr = x.nr;
                    z.KrNummer = ag->field(0).asInteger();
                    z.AgPos = ag->field(1).asInteger();
                    z.KostSt = ag->field(2).asInteger();
                    z.RZeit = ag->field(3).asDouble();
                    z.FZeit = ag->field(4).asDouble();
                    // Without a stored start the stored end is ignored as well; planen then sets
                    // both dates together.
                    if (!ag->field(5).isNull()) {
                        z.PlanTermin = ag->field(5).asDateTime();
                        z.Termin = ag->field(6).asDateTime();
                    }
                    z.Vorlauftage = ag->field(7).asInteger();
                    z.KostBez = ag->field(8).asString();
                    z.Kapazitaet = static_cast<int>(ag->field(9).asDouble());
                    z.KapaFaktor = ag->field(10).asDouble();
                    z.InternerTermin = m_gespeichert;
                    const QString zeile = QStringLiteral("KST ") + QString::number(z.KostSt) + QStringLiteral(" - ")
                                          + z.KostBez;
                    // Applies to every factor below 1, so 0.5 is refused like 0. Each work centre
                    // is named once, however many operations use it.
                    if (z.KapaFaktor < 1 && !faktorNull.contains(zeile))
                        faktorNull << zeile;
                    m_zeilen << z;
                }
                // Closed before going deeper, because the child parts use the same statement with
                // another part number.
                ag->close();
                for (int k : kinder.value(id))
                    anhaengen(k, ebene + 1);
            };
            for (int wurzel : kinder.value(0))
                anhaengen(wurzel, 0);
        });
    if (!r)
        return r;
    // Refused after the whole structure is read, so one message names all work centres concerned.
    // The rows stay in the list.
    if (!faktorNull.isEmpty()) {
        QString m = kFaktorMeldungAnfang;
        for (const QString& z : faktorNull)
            m += QStringLiteral("\r") + z;
        return TErgebnis<>::Abgelehnt(m + kFaktorMeldungEnde);
    }
    return {};
}

// When a part must be finished: at the start of its parent's first operation. Operations are
// listed from last to first, so the nearest one above is the earliest: with 30, 20 and 10 listed,
// the part has to be ready when 10 starts. Roots, and parents without operations or start date,
// give the base date.
QDateTime TTerminierungAuftrag::teilEnde(int zeile) const
{
    const TTerminierungZeile& z = m_zeilen[zeile];
    if (z.OberTeileID == 0)
        return Basistermin;
    for (int i = zeile - 1; i >= 0; --i) {
        const TTerminierungZeile& o = m_zeilen[i];
        if (!o.Teil && o.TeileID == z.OberTeileID)
            return o.PlanTermin.isValid() ? o.PlanTermin : Basistermin;
    }
    return Basistermin;
}

// Each operation ends where the following one starts. With the base date on a Friday and one day
// each, the last operation starts on Thursday, and the one before it ends on Thursday and starts
// on Wednesday. With neu set, stored dates are overwritten.
TErgebnis<> TTerminierungAuftrag::planen(bool neu)
{
    return zurueckrechnen([&] {
        QDateTime ende;
        int vorherTeil = -1;
        for (int i = 0; i < m_zeilen.size(); ++i) {
            TTerminierungZeile& z = m_zeilen[i];
            if (z.Teil)
                continue;
            // The chain starts afresh at each part. The last operation of a root part ends on the
            // base date even where its stored start is kept.
            if (z.TeileID != vorherTeil) {
                ende = teilEnde(i);
                if (z.OberTeileID == 0)
                    z.Termin = ende;
            }
            vorherTeil = z.TeileID;
            const int tage = Tage(minuten(z), tageskapazitaet(z), z.Vorlauftage);
            const QDateTime s = mitternacht(tageZurueck(tage, z.KostSt, minuten(z), ende.date()));
            // A stored start is respected: the computed day goes to PlanTermin1 beside it and
            // changes nothing that is saved.
            if (neu || !z.PlanTermin.isValid()) {
                z.Termin = ende;
                z.PlanTermin = s;
            } else {
                z.PlanTermin1 = s;
            }
            z.Rot = vorJetzt(z.PlanTermin);
            // Within a part the chain goes on from the computed day even if the row kept another
            // start. A child part, in contrast, hangs on the start its parent's row holds, through
            // teilEnde.
            ende = s;
        }
    });
}

TErgebnis<> TTerminierungAuftrag::auslastungenErmitteln()
{
    // the open operations of order positions on the start day of each row
    // without a load, by work centre
    QList<int> kostSt;
    for (const TTerminierungZeile& z : std::as_const(m_zeilen))
        if (!z.Teil && !z.Belegung && z.PlanTermin.isValid() && !kostSt.contains(z.KostSt))
            kostSt << z.KostSt;
    // Every row has its load already or no start day, so no transaction is needed.
    if (kostSt.isEmpty())
        return {};
    const TErgebnis<> r =
        mitLasten(QStringLiteral("Problem beim Ermitteln der Auslastung für Kostenstelle."), [&] {
            kapazitaetenLesen(kostSt);
            // whether a part belongs to a position of an order is asked once
            // per part
            QStringList teile;
            for (const TTerminierungZeile& z : std::as_const(m_zeilen)) {
                if (z.Teil || z.Belegung || !z.PlanTermin.isValid())
                    continue;
                // Also fills the cache of day loads that the percentages are computed from after
                // the transaction.
                for (const auto& [teil, minuten] : tagesLast(z.KostSt, z.PlanTermin.date()).OffenJeTeil)
                    if (!m_teilImAuftrag.contains(teil) && !teile.contains(QString::number(teil)))
                        teile << QString::number(teil);
            }
            for (qsizetype i = 0; i < teile.size(); i += 1000) {
                const QStringList liste = teile.mid(i, 1000);
                // Entered as false first and corrected by the answer; a part the statement does
                // not return is thus known too and not asked about again.
                for (const QString& t : liste)
                    m_teilImAuftrag.insert(t.toInt(), false);
                auto q = abfrage(ta_Exec,
                                 QStringLiteral("select sf.NUMMER from STUECKFERT sf\n"
                                                "where sf.NUMMER in (%1) and exists (select 1 from "
                                                "KOSTRES_GET_AUFPOS(sf.NUMMER) kga\n"
                                                "  join AUFPOS ap on (ap.AUFTRAGNR = kga.AUFTRAGNR and ap.AUFPOS = "
                                                "kga.AUFPOS)\n"
                                                "  where ap.PREISART = 'A')")
                                     .arg(liste.join(QLatin1Char(','))));
                for (q->open(); !q->eof(); q->next())
                    m_teilImAuftrag.insert(q->field(0).asInteger(), true);
                q->close();
            }
        });
    if (!r)
        return r;
    for (TTerminierungZeile& z : m_zeilen) {
        if (z.Teil || z.Belegung || !z.PlanTermin.isValid())
            continue;
        double zeit = 0;
        for (const auto& [teil, minuten] : m_tageslasten.value(qMakePair(z.KostSt, z.PlanTermin.date())).OffenJeTeil)
            if (m_teilImAuftrag.value(teil))
                zeit += minuten;
        // a day without open operations has no load, whatever the capacity
        const Kapazitaet& k = m_kapazitaeten[z.KostSt];
        // Missing or zero values become a factor of 1 and 8 hours, so the divisor cannot be 0
        // through them. Example: 360 open minutes at 8 hours and a factor of 1.5 are 360 / 720, a
        // load of 50 percent.
        double faktor = zeit > 0 && !k.Faktor.isNull() ? k.Faktor.toDouble() : 0;
        double stunden = zeit > 0 && !k.Stunden.isNull() ? _Runden(0, k.Stunden.toDouble()) : 0;
        if (stunden == 0)
            stunden = 8;
        if (faktor == 0)
            faktor = 1;
        z.Belegung = _Runden(0, zeit / (stunden * faktor * 60) * 100);
    }
    return {};
}

// Gives each part the earliest start and the latest end among its own operations and its direct
// child parts. It has to run after the operations are planned.
void TTerminierungAuftrag::teilTermine()
{
    for (int i = 0; i < m_zeilen.size(); ++i) {
        TTerminierungZeile& teil = m_zeilen[i];
        if (!teil.Teil)
            continue;
        QDateTime start, ende;
        for (const TTerminierungZeile& k : std::as_const(m_zeilen)) {
            const bool kind = (!k.Teil && k.TeileID == teil.TeileID) || (k.Teil && k.OberTeileID == teil.TeileID);
            if (!kind)
                continue;
            if (k.PlanTermin.isValid() && (!start.isValid() || k.PlanTermin < start))
                start = k.PlanTermin;
            if (k.Termin.isValid() && (!ende.isValid() || k.Termin > ende))
                ende = k.Termin;
        }
        // A part without any start below it takes the start of its parent as both dates, a root
        // the base date. Parents stand above their children in the list, so the parent's date is
        // already set here.
        if (!start.isValid()) {
            QDateTime vorgabe = Basistermin;
            for (const TTerminierungZeile& o : std::as_const(m_zeilen))
                if (o.Teil && o.TeileID == teil.OberTeileID && teil.OberTeileID != 0)
                    vorgabe = o.PlanTermin;
            start = ende = vorgabe;
        }
        teil.PlanTermin = start;
        teil.Termin = ende;
    }
}

// The order is fixed: the rows must exist before they are planned, the loads need the start days,
// and the part dates need those of the operations. A failing step ends the run and leaves the rows
// as far as they got.
TErgebnis<> TTerminierungAuftrag::Aktualisieren()
{
    if (const TErgebnis<> r = strukturLesen(); !r)
        return r;
    if (const TErgebnis<> r = planen(false); !r)
        return r;
    if (const TErgebnis<> r = auslastungenErmitteln(); !r)
        return r;
    teilTermine();
    return {};
}

// Works on the rows already read and on Basistermin as it stands. Reading first would put the
// stored base date back, and reading before the save would lose the new plan.
TErgebnis<> TTerminierungAuftrag::NeuTerminieren()
{
    for (TTerminierungZeile& z : m_zeilen) {
        z.PlanTermin = z.PlanTermin1 = z.Termin = QDateTime();
        z.Belegung.reset();
    }
    if (const TErgebnis<> r = planen(true); !r)
        return r;
    if (const TErgebnis<> r = auslastungenErmitteln(); !r)
        return r;
    teilTermine();
    if (const TErgebnis<> r = Speichern(); !r)
        return r;
    return Aktualisieren();
}

// Plans anew what has to happen before the changed operation: the earlier operations of its part
// and all parts below it. Rows above it stay as they are.
TErgebnis<> TTerminierungAuftrag::ketteNeu(int zeile)
{
    return zurueckrechnen([&] {
        const TTerminierungZeile& geaendert = m_zeilen[zeile];
        const int teilEbene = geaendert.Ebene - 1;
        QDateTime ende = geaendert.PlanTermin;
        int vorherTeil = geaendert.TeileID;
        for (int i = zeile + 1; i < m_zeilen.size(); ++i) {
            TTerminierungZeile& z = m_zeilen[i];
            // An operation stands one level below its part. For an operation on level 2 the part
            // is on level 1, so child parts on level 2 and deeper are planned again, while the
            // next part on level 1 or 0 ends the run.
            if (z.Teil && z.Ebene <= teilEbene)
                break;
            z.Belegung.reset();
            if (z.Teil)
                continue;
            if (z.TeileID != vorherTeil) {
                ende = teilEnde(i);
                if (z.OberTeileID == 0)
                    z.Termin = ende;
            }
            vorherTeil = z.TeileID;
            const int tage = Tage(minuten(z), tageskapazitaet(z), z.Vorlauftage);
            // Stored dates are overwritten here, unlike in planen: they belonged to a start that
            // no longer holds.
            z.Termin = ende;
            z.PlanTermin = mitternacht(tageZurueck(tage, z.KostSt, minuten(z), ende.date()));
            z.Rot = vorJetzt(z.PlanTermin);
            ende = z.PlanTermin;
        }
    });
}

// Moves one operation to the chosen day, plans what precedes it again, saves and reads back. The
// day is taken as given; the search for a day with room applies to the dependent rows alone, and
// the end of the moved operation stays.
TErgebnis<> TTerminierungAuftrag::TerminUebernehmen(int Zeile, const QDate& Tag)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size() || m_zeilen[Zeile].Teil || !Tag.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie einen Arbeitsgang und einen Tag."));
    TTerminierungZeile& z = m_zeilen[Zeile];
    z.PlanTermin1 = z.PlanTermin;
    z.PlanTermin = mitternacht(Tag);
    // An empty value is the sign for auslastungenErmitteln to compute the load; the old figure
    // belonged to the former day.
    z.Belegung.reset();
    z.Rot = vorJetzt(z.PlanTermin);
    if (const TErgebnis<> r = ketteNeu(Zeile); !r)
        return r;
    if (const TErgebnis<> r = auslastungenErmitteln(); !r)
        return r;
    teilTermine();
    if (const TErgebnis<> r = Speichern(); !r)
        return r;
    return Aktualisieren();
}

// Lists the working days among the 22 calendar days that end with the reference day, latest first,
// with the load of the row's work centre. A row that is no operation or has no date gives an empty
// list, not an error.
TErgebnis<QList<TAuslastungTag>> TTerminierungAuftrag::Auslastungsliste(int Zeile, int* Markiert)
{
    if (Markiert)
        *Markiert = 0;
    QList<TAuslastungTag> liste;
    if (Zeile < 0 || Zeile >= m_zeilen.size() || m_zeilen[Zeile].Teil)
        return liste;
    const TTerminierungZeile& z = m_zeilen[Zeile];
    // The later of the planned and the computed start, so that a computed day after the planned
    // one is still in reach of the list.
    QDate bezug = z.PlanTermin.date();
    if (z.PlanTermin1.isValid() && (!bezug.isValid() || z.PlanTermin1.date() > bezug))
        bezug = z.PlanTermin1.date();
    if (!bezug.isValid())
        return liste;
    const QDate heute = Jetzt().date();
    for (int i = 0; i <= 21; ++i) {
        const QDate d = bezug.addDays(-i);
        if (Arbeitstag(d))
            liste << TAuslastungTag{d, 0, d <= heute};
    }
    const TErgebnis<QMap<QDate, double>> lasten =
        T_dataTerminierung().Auslastung_Tage(z.KostSt, bezug.addDays(-21), bezug);
    if (!lasten)
        return lasten;
    for (int i = 0; i < liste.size(); ++i) {
        // Days without an entry in the answer have a load of 0. The mark stays at 0, the first
        // row, if the planned day is not listed.
        liste[i].Prozent = lasten->value(liste[i].Datum, 0);
        if (Markiert && z.PlanTermin1.isValid() && liste[i].Datum == z.PlanTermin.date())
            *Markiert = i;
    }
    return liste;
}

TErgebnis<> TTerminierungAuftrag::Speichern()
{
    // the base date is stored with its operations' dates, all or nothing: a
    // refused date leaves the base date as it was
    const bool basisNeu = Basistermin.isValid() && Basistermin != m_gespeichert;
    // the dates before 1900 are no dates of this system (an empty date
    // field, a typing error): refused before anything is written
    if (basisNeu && Basistermin.date() < QDate(1900, 1, 1))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Basistermin %1 ist kein gültiges Datum; es wird nichts gespeichert.")
                                          .arg(Basistermin.date().toString(QStringLiteral("dd.MM.yyyy"))));
    // Worked on as a copy: if the transaction fails, the member still matches what is stored.
    int nummerDispo = m_nummerDispo;
    // the loads read so far no longer hold
    lastenVergessen();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Zurückschreiben der neuen Termine in Dispositionsarbeitspläne."),
        [&] {
            if (basisNeu)
                nummerDispo =
                    T_dataTerminierung::Basistermin_Schreiben(ta_Exec, m_auftragNr, m_aufPos, m_nummerDispo, Basistermin);
            // each statement prepared once for all rows
            mv::db::Query* ag = &m_abfragen->abfrage(QStringLiteral("update KOSTRES kr set kr.STARTTERMIN = :dStartTermin, kr.TERMIN = "
                                                      ":dTermin where (kr.NUMMER = :iNummer)"));
            mv::db::Query* teil = &m_abfragen->abfrage(QStringLiteral("update STUECKFERT set TERMIN = :T where NUMMER = :N"));
            ta_Exec->ensureActive();
            for (const TTerminierungZeile& z : std::as_const(m_zeilen)) {
                if (!z.Teil) {
                    // An operation without a date is written as null, which clears a stored one. A
                    // part without a usable date is left out further down and keeps what it has.
                    ag->paramByName(QStringLiteral("dStartTermin"))
                        .setValue(z.PlanTermin.isValid() ? QVariant(z.PlanTermin) : QVariant());
                    ag->paramByName(QStringLiteral("dTermin")).setValue(z.Termin.isValid() ? QVariant(z.Termin) : QVariant());
                    ag->paramByName(QStringLiteral("iNummer")).setValue(z.KrNummer);
                    ag->execSql();
                } else if (z.Termin.isValid() && z.Termin.date() > QDate(1899, 12, 30)) {
                    teil->paramByName(QStringLiteral("T")).setValue(z.Termin);
                    teil->paramByName(QStringLiteral("N")).setValue(z.TeileID);
                    teil->execSql();
                }
            }
        });
    if (!r)
        return r;
    // Reached after the transaction has succeeded; from here on the same base date no longer
    // counts as changed, and the next save uses the entry's number.
    if (basisNeu) {
        m_nummerDispo = nummerDispo;
        m_gespeichert = Basistermin;
    }
    return r;
}
