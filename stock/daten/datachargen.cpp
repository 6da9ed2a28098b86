// The batch data module: batch-number lookups for other areas and the
// batch record behind the batch window.
#include "stock/daten/datachargen.h"

#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

T_dataChargen::T_dataChargen(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataChargen"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
}

T_dataChargen::~T_dataChargen()
{
    // Runs before the QObject base class deletes the children of this module, while ta_Lokal can
    // still be used.
    transaktionAbschliessen(ta_Lokal);
}

// Shared reader of the two list lookups: runs the statement in its own transaction and takes the
// first column of each row as text. The statement must therefore select the number first.
QStringList T_dataChargen::nummernLesen(const QString& sql, const QVariantMap& werte)
{
    // collected first, handed over only when the query ran through
    QStringList gesammelt;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lokal, sql, werte);
        q->open();
        for (; !q->eof(); q->next())
            gesammelt << q->field(0).asString();
        // The query is closed before its transaction is committed; the other reads with an open
        // query keep the same order.
        q->close();
        ta.festschreiben();
    } catch (const std::exception&) {
        // Any database error ends here as an empty list, which callers see just as they see a part
        // without batches.
        return {};
    }
    return gesammelt;
}

// The limit applies after sorting: of the batches 10001 to 10012 the result is 10012 down to
// 10003. With Like the caller supplies the wildcards, for example "WELLE%"; nothing is added to
// the text here.
QStringList T_dataChargen::_Get_Chargen_TeileNr(const QString& TeileNr, bool Like)
{
    return nummernLesen(Like ? QStringLiteral("select first(10) chn.CHARGENNUMMER from CHARGEN chn where "
                                              "(chn.TEILENUMMER like :cTeileNr) order by chn.CHARGENNUMMER desc")
                             : QStringLiteral("select first(10) chn.CHARGENNUMMER from CHARGEN chn where "
                                              "(chn.TEILENUMMER = :cTeileNr) order by chn.CHARGENNUMMER desc"),
                        {{QStringLiteral("cTeileNr"), TeileNr}});
}

// Unlike the lookup by part this has no limit, so the list grows with the table.
QStringList T_dataChargen::_Get_Chargen()
{
    return nummernLesen(QStringLiteral("select chn.CHARGENNUMMER from CHARGEN chn order by chn.CHARGENNUMMER asc"), {});
}

// The return value tells whether the batch was found; ChargenNrLieferant is assigned only after
// the read and the commit have succeeded.
bool T_dataChargen::_Get_ChargenNr_Lieferant(int ChargenNr, QString& ChargenNrLieferant)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Lokal,
                                QStringLiteral("select chn.CHARGENNUMMER_LIEFERANT from CHARGEN chn where "
                                               "chn.CHARGENNUMMER = :iChargenNr"),
                                {{QStringLiteral("iChargenNr"), ChargenNr}});
        // Committed before the result is looked at, so the transaction also ends properly when no
        // batch was found.
        ta.festschreiben();
        if (!v.isValid())
            return false;
        ChargenNrLieferant = v.toString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Convenience form without the success flag: an unknown batch, a failed read and a batch with an
// empty supplier number all give "".
QString T_dataChargen::_Get_ChargenNr_Lieferant(int ChargenNr)
{
    QString s;
    _Get_ChargenNr_Lieferant(ChargenNr, s);
    return s;
}

// Draws the number from a stored procedure and commits at once, apart from any later save. The
// caller puts it into TChargeSatz::CHARGENNUMMER and hands it to _Daten_Speichern with Neu set.
// Nothing is caught, so a database error reaches the caller.
int T_dataChargen::_Chargennummer_NextNummer()
{
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Lokal, QStringLiteral("CHARGENNUMMER_NEXTNUMMER"));
    p->execProc();
    const int n = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ta.festschreiben();
    return n;
}

// Reads one batch into Satz. When no batch has the number, Satz keeps what it held before, so the
// caller must go by the return value.
bool T_dataChargen::_Daten_Ermitteln(int ChargenNr, TChargeSatz& Satz)
{
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Lokal,
                     QStringLiteral("select chn.CHARGENNUMMER_LIEFERANT, chn.TEILENUMMER, chn.TEILEART, chn.BESTELLNR, "
                                    "chn.BESTELLPOS, chn.LIEFERANTNR, chn.LIEFERSCHEINNR_LIEFERANT, chn.GELOESCHT, "
                                    "chn.BEMERKUNG from CHARGEN chn where chn.CHARGENNUMMER = :iChargenNr"),
                     {{QStringLiteral("iChargenNr"), ChargenNr}});
    q->open();
    // At the end directly after opening means that no row matched.
    const bool da = !q->eof();
    if (da) {
        // A column without a value becomes -1, the same "none" that TChargeSatz starts with; a
        // plain toInt would give 0 instead.
        auto ganz = [&](const char* n) {
            const QVariant v = q->fieldByName(QLatin1String(n)).value();
            return v.isValid() ? v.toInt() : -1;
        };
        Satz.CHARGENNUMMER = ChargenNr;
        Satz.CHARGENNUMMER_LIEFERANT = q->fieldByName(QStringLiteral("CHARGENNUMMER_LIEFERANT")).asString();
        Satz.TEILENUMMER = q->fieldByName(QStringLiteral("TEILENUMMER")).asString();
        Satz.TEILEART = q->fieldByName(QStringLiteral("TEILEART")).asString();
        Satz.BESTELLNR = ganz("BESTELLNR");
        Satz.BESTELLPOS = ganz("BESTELLPOS");
        Satz.LIEFERANTNR = ganz("LIEFERANTNR");
        Satz.LIEFERSCHEINNR_LIEFERANT = q->fieldByName(QStringLiteral("LIEFERSCHEINNR_LIEFERANT")).asString();
        Satz.GELOESCHT = q->fieldByName(QStringLiteral("GELOESCHT")).asString();
        Satz.BEMERKUNG = q->fieldByName(QStringLiteral("BEMERKUNG")).asString();
    }
    q->close();
    ta.festschreiben();
    return da;
}

// Writes the whole record in one transaction. An update replaces every listed column, so the
// caller should pass a complete Satz, for instance one read by _Daten_Ermitteln, and not just the
// changed fields.
void T_dataChargen::_Daten_Speichern(const TChargeSatz& Satz, bool Neu)
{
    // One set of values serves both statements; the keys must match the placeholder names in each
    // of them. cProtokoll is always empty, so an update also clears a PROTOKOLL text stored
    // earlier.
    const QVariantMap werte{{QStringLiteral("iChargenNr"), Satz.CHARGENNUMMER},
                            {QStringLiteral("cChargenNrLieferant"), Satz.CHARGENNUMMER_LIEFERANT},
                            {QStringLiteral("cTeileNr"), Satz.TEILENUMMER},
                            {QStringLiteral("cTeileArt"), Satz.TEILEART},
                            {QStringLiteral("iBestellNr"), Satz.BESTELLNR},
                            {QStringLiteral("iBestellPos"), Satz.BESTELLPOS},
                            {QStringLiteral("iLieferantNr"), Satz.LIEFERANTNR},
                            {QStringLiteral("cLieferscheinNr"), Satz.LIEFERSCHEINNR_LIEFERANT},
                            {QStringLiteral("cGeloescht"), Satz.GELOESCHT},
                            {QStringLiteral("cProtokoll"), QString()},
                            {QStringLiteral("cBemerkung"), Satz.BEMERKUNG}};
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    // NUMMER, the row's own key, is drawn from GEN_CHARGEN_ID inside the insert and is separate
    // from CHARGENNUMMER. The update never touches it and finds its row by CHARGENNUMMER. If it
    // changes no row, the batch has gone in the meantime, and the exception leaves before the
    // commit.
    if (Neu)
        ausfuehren(ta_Lokal,
                   QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, CHARGENNUMMER_LIEFERANT, TEILENUMMER, "
                                  "TEILEART, BESTELLNR, BESTELLPOS, LIEFERANTNR, LIEFERSCHEINNR_LIEFERANT, GELOESCHT, "
                                  "PROTOKOLL, BEMERKUNG) values (gen_id(GEN_CHARGEN_ID, 1), :iChargenNr, "
                                  ":cChargenNrLieferant, :cTeileNr, :cTeileArt, :iBestellNr, :iBestellPos, :iLieferantNr, "
                                  ":cLieferscheinNr, :cGeloescht, :cProtokoll, :cBemerkung)"),
                   werte);
    else if (ausfuehren(ta_Lokal,
                        QStringLiteral("update CHARGEN chn set chn.CHARGENNUMMER_LIEFERANT = :cChargenNrLieferant, "
                                       "chn.TEILENUMMER = :cTeileNr, chn.TEILEART = :cTeileArt, chn.BESTELLNR = "
                                       ":iBestellNr, chn.BESTELLPOS = :iBestellPos, chn.LIEFERANTNR = :iLieferantNr, "
                                       "chn.LIEFERSCHEINNR_LIEFERANT = :cLieferscheinNr, chn.GELOESCHT = :cGeloescht, "
                                       "chn.PROTOKOLL = :cProtokoll, chn.BEMERKUNG = :cBemerkung where "
                                       "chn.CHARGENNUMMER = :iChargenNr"),
                        werte)
             == 0)
        throw std::runtime_error(
            QStringLiteral("Die Charge %1 existiert nicht mehr.").arg(Satz.CHARGENNUMMER).toStdString());
    ta.festschreiben();
}

namespace {

// a whole number from the text; -1 when it is none
int zahl(const QString& text)
{
    // Blanks around the number are allowed: " 501 " gives 501, while "50a", an empty text or a
    // number too large for int gives -1.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

// Order is an optional field, so a blank one passes without touching the database. Text that is no
// number is looked up as -1 and so counts as unknown unless an order has that number. Database
// errors are not caught here.
bool T_dataChargen::_Bestellung_Existiert(const QString& BestellNr)
{
    if (BestellNr.trimmed().isEmpty())
        return true;
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    const bool da = wert(ta_Lokal, QStringLiteral("select b.BESTNR from BESTKOPF b where b.BESTNR = :iBestellNr"),
                         {{QStringLiteral("iBestellNr"), zahl(BestellNr)}})
                        .isValid();
    ta.festschreiben();
    return da;
}

bool T_dataChargen::_Teil_Existiert(const QString& TeileArt, const QString& TeileNr)
{
    if (TeileNr.trimmed().isEmpty())
        return true;
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    // The part kind decides the table: "M" looks in MATSTAMM by whole number, any other kind, even
    // an empty one, in ARTIKEL by trimmed text. "WELLE-1" is therefore found as an article, but as
    // a material it turns into -1.
    const bool da =
        TeileArt == QLatin1String("M")
            ? wert(ta_Lokal, QStringLiteral("select m.MATERIALNR from MATSTAMM m where m.MATERIALNR = :iMaterialNr"),
                   {{QStringLiteral("iMaterialNr"), zahl(TeileNr)}})
                  .isValid()
            : wert(ta_Lokal, QStringLiteral("select a.ARTIKELNR from ARTIKEL a where a.ARTIKELNR = :cArtikelNr"),
                   {{QStringLiteral("cArtikelNr"), TeileNr.trimmed()}})
                  .isValid();
    // Committed whether or not the part was found; the answer is already held in da.
    ta.festschreiben();
    return da;
}

// Same pattern as the order check. The value is compared with LIEFNR, the supplier number users
// know such as 70001, and not with the row key NUMMER of LIEFERST.
bool T_dataChargen::_Lieferant_Existiert(const QString& LieferantNr)
{
    if (LieferantNr.trimmed().isEmpty())
        return true;
    TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
    const bool da = wert(ta_Lokal, QStringLiteral("select l.LIEFNR from LIEFERST l where l.LIEFNR = :iLieferantNr"),
                         {{QStringLiteral("iLieferantNr"), zahl(LieferantNr)}})
                        .isValid();
    ta.festschreiben();
    return da;
}
