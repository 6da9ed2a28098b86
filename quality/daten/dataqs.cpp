/*
 * Creates, finds, counts and deletes quality reports in QS_MELDUNG and looks up the names and
 * documents such a report refers to. The _QS_Meldung_Neu variants gather a TQSMeldungNeu and hand
 * it to Anlegen, where the row is inserted. Creation and deletion are announced through
 * TAenderungsdienst once they are committed. The methods share IBTransaction_lokal, one step after
 * the other, except the count, which opens a transaction of its own. Failures come back as a
 * TErgebnis with a message for the window; a number that is simply unknown gives an empty text,
 * false or 0 instead.
 */
#include "quality/daten/dataqs.h"

#include <QDateTime>
#include <stdexcept>
#include <utility>

#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quality/daten/qualitaetstexte.h"

using namespace datenzugriff;

namespace {

// a reference given as text: empty is none, else a whole number
QVariant qsNummer(const QString& text)
{
    // " 12 " gives 12 and a blank text gives a null variant, which is stored as NULL; "12a"
    // matches neither case and throws.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    // Thrown instead of answering null, so that a mistyped reference stops Anlegen (its catch
    // turns this into the error answer) and is not stored as a missing one.
    if (!ok)
        throw std::invalid_argument("keine Zahl");
    return n;
}

// Blank text becomes NULL; any other text is passed on as it is, with its outer spaces. Callers
// that need a clean key trim it before the call.
QVariant qsText(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

T_dataQS::T_dataQS(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataQS"));
    // bound to the main database when it is first used
    IBTransaction_lokal = new mv::db::Transaction(this);
    IBTransaction_lokal->setObjectName(QStringLiteral("IBTransaction_lokal"));
    // The same parameters are set on the separate transaction in _Get_Anzahl_QS_Meldungen_Beleg; a
    // change of the mode has to consider both places.
    IBTransaction_lokal->setParams(rcParameter());
    // The first instance becomes the global one; a further instance works on its own and leaves
    // the pointer alone.
    if (!_dataQS)
        _dataQS = this;
}

T_dataQS::~T_dataQS()
{
    // Only the registered instance clears the global pointer, so destroying a second one does not
    // take it away from the others.
    if (_dataQS == this)
        _dataQS = nullptr;
}

QString T_dataQS::Herkunft(int Art)
{
    switch (Art) {
    case QS_Kontext_Lieferant:
    case QS_Kontext_Material:
    case QS_Kontext_Bestellposition:
        return QStringLiteral("L");
    case QS_Kontext_Kunde:
    case QS_Kontext_Artikel:
    case QS_Kontext_Auftragsposition:
        return QStringLiteral("K");
    default:
        return QStringLiteral("I");
    }
}

// Joins description, material and format with ", ", for instance "Blech, S235, 2 x 1000". The
// separators are set even when a column is blank. A number that is not whole, or one without a
// row, gives an empty text as a success; only a failed query is an error.
TErgebnis<QString> T_dataQS::_Get_Materialbezeichnung(const QString& MaterialNr)
{
    bool ok = false;
    // The key is bound as a whole number, so a text that is none is answered here without asking
    // the database.
    const int nr = MaterialNr.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    QString text;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransaction_lokal), QStringLiteral("Die Materialdaten konnte nicht ermittelt werden."), [&] {
                        auto q = abfrage(IBTransaction_lokal,
                                         QStringLiteral("select m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT from MATSTAMM m "
                                                        "where m.MATERIALNR = :MaterialNr"),
                                         {{QStringLiteral("MaterialNr"), nr}});
                        q->open();
                        if (!q->eof())
                            text = q->fieldByName(QStringLiteral("MATBEZEICH")).asString() + QStringLiteral(", ")
                                + q->fieldByName(QStringLiteral("MATWERKST")).asString() + QStringLiteral(", ")
                                + q->fieldByName(QStringLiteral("MSTFORMAT")).asString();
                        q->close();
                    });
    if (!r)
        return r;
    return qs::ohneZeilenumbruch(text);
}

// The short form for the report's part description: built from the full text and cut to 200
// characters, after the line breaks have been dealt with, so the limit applies to the final text.
TErgebnis<QString> T_dataQS::_Get_Artikelbezeichnung(const QString& ArtikelNr)
{
    const TErgebnis<QString> ganz = _Get_Artikelbezeichnung_Ganz(ArtikelNr);
    if (!ganz)
        return ganz;
    return qs::ohneZeilenumbruch(*ganz).left(200);
}

// The article text as stored, uncut. The article number is trimmed but not checked for digits, as
// it is a text key; an unknown article gives an empty text.
TErgebnis<QString> T_dataQS::_Get_Artikelbezeichnung_Ganz(const QString& ArtikelNr)
{
    QString text;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransaction_lokal), QStringLiteral("Die Artikeldaten konnte nicht ermittelt werden."), [&] {
                        text = wert(IBTransaction_lokal,
                                    QStringLiteral("select a.ARTIKELBEZ from ARTIKEL a where a.ARTIKELNR = :artikelnr"),
                                    {{QStringLiteral("artikelnr"), ArtikelNr.trimmed()}})
                                   .toString();
                    });
    if (!r)
        return r;
    return text;
}

// The common base of the small lookups: runs one select in the shared transaction and hands back
// its value. The statement must name its only parameter :NR, since the key is bound under that
// name.
TErgebnis<QVariant> T_dataQS::nachschlagen(const QString& Meldung, const QString& Sql, const QVariant& Schluessel)
{
    QVariant v;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransaction_lokal), Meldung, [&] {
        v = wert(IBTransaction_lokal, Sql, {{QStringLiteral("NR"), Schluessel}});
    });
    if (!r)
        return r;
    return v;
}

// Decides by the value, not by a row count: null means not there. The statement should therefore
// select a column that is never null in a found row, as the callers do by selecting the key
// itself.
TErgebnis<bool> T_dataQS::vorhanden(const QString& Meldung, const QString& Sql, const QVariant& Schluessel)
{
    const TErgebnis<QVariant> v = nachschlagen(Meldung, Sql, Schluessel);
    if (!v)
        return v;
    return !v->isNull();
}

// A null value turns into an empty text, so the caller cannot tell an unknown number from a record
// without a name; an error stays distinguishable.
TErgebnis<QString> T_dataQS::name(const QString& Meldung, const QString& Sql, const QVariant& Schluessel)
{
    const TErgebnis<QVariant> v = nachschlagen(Meldung, Sql, Schluessel);
    if (!v)
        return v;
    return v->toString();
}

namespace {
// The lenient counterpart of qsNummer: blank and non-numeric text both give null and nothing is
// thrown. The lookups use it because a half-typed number in a window is no error there, just
// nothing found.
QVariant ganzeZahl(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}
} // namespace

// An input that is not a whole number gives an empty name without a query.
TErgebnis<QString> T_dataQS::_Get_Lieferantenname(const QString& LiefNr)
{
    const QVariant nr = ganzeZahl(LiefNr);
    if (nr.isNull())
        return QString();
    return name(QStringLiteral("Der Lieferant konnte nicht ermittelt werden."),
                QStringLiteral("select l.NAME from LIEFERST l where l.LIEFNR = :NR"), nr);
}

TErgebnis<QString> T_dataQS::_Get_Kundenname(const QString& KundenNr)
{
    // customer numbers are texts of at most five digits
    if (ganzeZahl(KundenNr).isNull() || KundenNr.trimmed().size() > 5)
        return QString();
    // The number check above only filters; the key itself goes in as text, so leading zeros
    // survive: "00123" is looked up as "00123", not as 123.
    return name(QStringLiteral("Der Kunde konnte nicht ermittelt werden."),
                QStringLiteral("select k.NAME from KUNDEN k where k.KUNDENNR = :NR"), KundenNr.trimmed());
}

// Text that is not a whole number cannot be an order, so the answer is false without a query; a
// failed query is an error, not false.
TErgebnis<bool> T_dataQS::_Auftrag_Vorhanden(const QString& AuftragNr)
{
    const QVariant nr = ganzeZahl(AuftragNr);
    if (nr.isNull())
        return false;
    return vorhanden(QStringLiteral("Der Auftrag konnte nicht ermittelt werden."),
                     QStringLiteral("select a.AUFTRAGNR from AUFSTAMM a where a.AUFTRAGNR = :NR"), nr);
}

TErgebnis<bool> T_dataQS::_Bestellung_Vorhanden(const QString& BestNr)
{
    const QVariant nr = ganzeZahl(BestNr);
    if (nr.isNull())
        return false;
    return vorhanden(QStringLiteral("Die Bestellung konnte nicht ermittelt werden."),
                     QStringLiteral("select b.BESTNR from BESTKOPF b where b.BESTNR = :NR"), nr);
}

// Takes the number as it is, without a text check, because it is already an int.
TErgebnis<bool> T_dataQS::_QS_Meldung_Vorhanden(int Nummer)
{
    return vorhanden(QStringLiteral("Problem beim Öffnen der Berichtsdaten."),
                     QStringLiteral("select q.NUMMER from QS_MELDUNG q where q.NUMMER = :NR"), Nummer);
}

namespace {

// delivered and complained quantity of a report's document position
std::pair<double, double> belegMengen(mv::db::Transaction* t, const TQSMeldungNeu& m)
{
    // a report of a document position carries what was delivered on it and,
    // for a complaint position, the quantity complained (the complaint
    // order's quantity, delivered on its original position); other reports
    // start at 0
    const QVariant nr = qsNummer(m.Art == QS_Kontext_Bestellposition ? m.BestNr : m.AuftragNr);
    // Without a complete document reference there is nothing to look up. _QS_Meldung_Neu sets no
    // position, so its reports end with 0 and 0 here, whatever their context.
    const QVariant pos = qsNummer(m.Art == QS_Kontext_Bestellposition ? m.BestPos : m.AuftragPos);
    if (nr.isNull() || pos.isNull())
        return {0.0, 0.0};
    // Both statements use the same names :NR and :POS, so one map serves the purchase order
    // position and the customer order position.
    const QVariantMap beleg{{QStringLiteral("NR"), nr}, {QStringLiteral("POS"), pos}};
    if (m.Art == QS_Kontext_Bestellposition)
        return {wert(t,
                     QStringLiteral("select first 1 coalesce(b.LMENGE, 0) from BESTPOS b where b.BESTNR = :NR and "
                                    "b.BESTPOS = :POS order by b.NUMMER"),
                     beleg)
                    .toDouble(),
                0.0};
    // Number and position alone do not decide: only the two position contexts carry quantities.
    if (m.Art != QS_Kontext_Auftragsposition)
        return {0.0, 0.0};
    // The original position comes from the REKLAMATION record if there is one, else from the order
    // position's own reference, else it is 0. The join can give several rows for one position; the
    // descending order with "first 1" takes the complaint with the highest NUMMER.
    auto q = abfrage(t,
                     QStringLiteral("select first 1 coalesce(p.BMENGE, 0), coalesce(p.LIEFMENGE, 0), "
                                    "coalesce(r.ORIGINALAUFTRAGNR, p.REKLA_AUFTRAGNR, 0), "
                                    "coalesce(r.ORIGINALPOS, p.REKLA_AUFTRAGPOS, 0) "
                                    "from AUFPOS p left outer join REKLAMATION r on (r.AUFTRAGNR = p.AUFTRAGNR and "
                                    "r.POS = p.AUFPOS) where p.AUFTRAGNR = :NR and p.AUFPOS = :POS order by r.NUMMER desc"),
                     beleg);
    q->open();
    if (q->eof()) {
        q->close();
        return {0.0, 0.0};
    }
    // Read by index, in the order of the select list, and copied before the query is closed;
    // inserting a column into the select shifts these numbers.
    const double menge = q->field(0).asDouble(), geliefert = q->field(1).asDouble();
    const int original = q->field(2).asInteger(), originalPos = q->field(3).asInteger();
    q->close();
    // No original order: an ordinary position, so its own delivered quantity counts and nothing is
    // complained. With one, say a complaint position over 5 pieces whose original position had 100
    // delivered, the answer is 100 delivered and 5 complained.
    if (original <= 0)
        return {geliefert, 0.0};
    return {wert(t,
                 QStringLiteral("select coalesce(sum(p.LIEFMENGE), 0) from AUFPOS p where p.AUFTRAGNR = :NR and "
                                "p.AUFPOS = :POS"),
                 {{QStringLiteral("NR"), original}, {QStringLiteral("POS"), originalPos}})
                .toDouble(),
            menge};
}

} // namespace

// Inserts the report and answers its new number. The order matters: references are checked first,
// then the archive group is drawn, then quantities, number and insert run in one transaction, and
// the change is announced last.
TErgebnis<int> T_dataQS::Anlegen(const TQSMeldungNeu& m)
{
    int nummer = -1;
    try {
        // Each named parameter of the insert below needs an entry in this map; a new column has to
        // be added in both places. The references are converted here, so a bad number throws
        // before an archive group has been used up.
        QVariantMap w{
            {QStringLiteral("TYP_HERKUNFT"), Herkunft(m.Art)},
            {QStringLiteral("NAME_ERFASSUNG"), Anmeldename.left(30)},
            {QStringLiteral("NUMMER_LIEFERANT"), qsNummer(m.LiefNr)},
            {QStringLiteral("NUMMER_KUNDE"), qsText(m.KundenNr.trimmed())},
            {QStringLiteral("NUMMER_MATERIAL"), qsNummer(m.MaterialNr)},
            {QStringLiteral("NUMMER_ARTIKEL"), qsText(m.ArtikelNr.trimmed())},
            {QStringLiteral("NUMMER_BESTELLUNG"), qsNummer(m.BestNr)},
            {QStringLiteral("NUMMER_BESTELLUNG_POS"), qsNummer(m.BestPos)},
            {QStringLiteral("NUMMER_AUFTRAG"), qsNummer(m.AuftragNr)},
            {QStringLiteral("NUMMER_AUFTRAG_POS"), qsNummer(m.AuftragPos)},
            {QStringLiteral("TEILE_ART"), qsText(m.TeileArt)},
            {QStringLiteral("TEILE_NR"), qsText(m.TeileNr.trimmed())},
            {QStringLiteral("TEILE_BEZEICHNUNG"), qsText(m.TeileBezeichnung)},
            {QStringLiteral("GRUND"), QVariant()},
            {QStringLiteral("PROBLEM"), QVariant()},
            {QStringLiteral("URSACHE"), QVariant()},
            {QStringLiteral("SOFORT"), QVariant()},
            {QStringLiteral("GEPLANT"), QVariant()},
            {QStringLiteral("UMGESETZT"), QVariant()},
        };
        // complaint data belong to reports of customer order positions only
        if (m.Art == QS_Kontext_Auftragsposition) {
            // The callers without a complaint reason pass -1, which leaves GRUND at the null set
            // above.
            if (m.Grund > 0)
                w[QStringLiteral("GRUND")] = m.Grund;
            w[QStringLiteral("PROBLEM")] = qsText(m.Problem);
            w[QStringLiteral("URSACHE")] = qsText(m.Ursache);
            w[QStringLiteral("SOFORT")] = qsText(m.Sofort);
            w[QStringLiteral("GEPLANT")] = qsText(m.Geplant);
            w[QStringLiteral("UMGESETZT")] = qsText(m.Umgesetzt);
        }
        // One timestamp for creation, last change, opening date and report date, so that a new
        // report has the same moment in all four.
        const QDateTime jetzt = QDateTime::currentDateTime();
        w[QStringLiteral("JETZT")] = jetzt;
        // the archive group is drawn and committed on its own
        w[QStringLiteral("DMS_GRUPPE_NR")] = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
        // Opened only now, so that the drawing of the archive group does not run inside it. An
        // exception from here on skips festschreiben and ends in the catch below.
        TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
        const auto [geliefert, beanstandet] = belegMengen(IBTransaction_lokal, m);
        w[QStringLiteral("MENGE_LIEFERUNG")] = geliefert;
        w[QStringLiteral("MENGE_BEANSTANDUNG")] = beanstandet;
        // The number comes from the stored procedure, in the same transaction as the insert that
        // uses it.
        auto p = prozedur(IBTransaction_lokal, QStringLiteral("QS_MELDUNG_NEXTNUMMER"));
        p->execProc();
        const int neu = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        w[QStringLiteral("NUMMER")] = neu;
        ausfuehren(IBTransaction_lokal,
                   QStringLiteral(
                       "insert into QS_MELDUNG (NUMMER, TYP_HERKUNFT, ERSTELLT_AM, NAME_ERFASSUNG, GEAENDERT_AM, "
                       "NUMMER_LIEFERANT, NUMMER_KUNDE, NUMMER_MATERIAL, NUMMER_ARTIKEL, NUMMER_AUFTRAG, "
                       "NUMMER_AUFTRAG_POS, NUMMER_BESTELLUNG, NUMMER_BESTELLUNG_POS, ERLEDIGT, REKLAMATIONSGRUND_NR, "
                       "DATUM_EROEFFNUNG, DATUM_BERICHT, TEILE_ART, TEILE_NR, TEILE_BEZEICHNUNG, MENGE_LIEFERUNG, "
                       "MENGE_BEANSTANDUNG, B_BESCHREIBUNG, D_FEHLERURSACHE, C_MASSNAHME_SOFORT, E_MASSNAHME_GEPLANT, "
                       "F_MASSNAHME_UMGESETZT, C_DATUM_EINFUEHRUNG, H_DATUM_ABSCHLUSS, DMS_GRUPPE_NR) values (:NUMMER, "
                       ":TYP_HERKUNFT, :JETZT, :NAME_ERFASSUNG, :JETZT, :NUMMER_LIEFERANT, :NUMMER_KUNDE, "
                       ":NUMMER_MATERIAL, :NUMMER_ARTIKEL, :NUMMER_AUFTRAG, :NUMMER_AUFTRAG_POS, :NUMMER_BESTELLUNG, "
                       ":NUMMER_BESTELLUNG_POS, 'N', :GRUND, :JETZT, :JETZT, :TEILE_ART, :TEILE_NR, :TEILE_BEZEICHNUNG, "
                       ":MENGE_LIEFERUNG, :MENGE_BEANSTANDUNG, :PROBLEM, :URSACHE, :SOFORT, :GEPLANT, :UMGESETZT, null, null, :DMS_GRUPPE_NR)"),
                   w);
        // The last step that can make the report permanent; nummer is set only afterwards, so a
        // number is never answered for a report that was not committed.
        ta.festschreiben();
        nummer = neu;
    } catch (const std::exception& e) {
        // nothing stored: the caller opens nothing
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen des QS-Berichtes."), e);
    }
    // Outside the try and after the commit, so that a receiver that reads the table again can find
    // the new row.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("QS_MELDUNG"), QString::number(nummer), TAenderung::Neu, this);
    return nummer;
}

// A report started from a master record or a whole document, without a position. The given
// references are stored whatever the context, but only material and article contexts fill in the
// part; for the others the part columns stay NULL.
TErgebnis<int> T_dataQS::_QS_Meldung_Neu(int Art, const QString& LiefNr, const QString& KundenNr, const QString& MaterialNr,
                              const QString& ArtikelNr, const QString& BestNr, const QString& AuftragNr)
{
    TQSMeldungNeu m;
    m.Art = Art;
    m.LiefNr = LiefNr;
    m.KundenNr = KundenNr;
    m.MaterialNr = MaterialNr;
    m.ArtikelNr = ArtikelNr;
    m.BestNr = BestNr;
    m.AuftragNr = AuftragNr;
    if (Art == QS_Kontext_Material) {
        m.TeileArt = QStringLiteral("M");
        m.TeileNr = MaterialNr;
        // Runs before Anlegen starts its own new transaction, because both use
        // IBTransaction_lokal.
        const TErgebnis<QString> bez = _Get_Materialbezeichnung(MaterialNr);
        // a description that could not be read is not stored as an empty one
        if (!bez)
            return bez;
        m.TeileBezeichnung = *bez;
    } else if (Art == QS_Kontext_Artikel) {
        m.TeileArt = QStringLiteral("A");
        m.TeileNr = ArtikelNr;
        const TErgebnis<QString> bez = _Get_Artikelbezeichnung(ArtikelNr);
        if (!bez)
            return bez;
        m.TeileBezeichnung = *bez;
    }
    return Anlegen(m);
}

// The full variant, which the two shorter overloads call. Art decides where PartnerNr and the
// document numbers go: supplier and purchase order, or customer and customer order. The complaint
// texts are taken over in any case, but Anlegen stores them only for a customer order position.
TErgebnis<int> T_dataQS::_QS_Meldung_Neu_Beleg(int Art, const QString& PartnerNr, const QString& TeileArt, const QString& TeileNr,
                                    const QString& BelegNr, const QString& BelegPos, int Grund, const QString& Problem,
                                    const QString& Ursache, const QString& Sofort, const QString& Geplant,
                                    const QString& Umgesetzt)
{
    TQSMeldungNeu m;
    m.Art = Art;
    // Only "M" means material; any other mark, a blank one included, is treated as an article and
    // stored as "A".
    const bool material = TeileArt.trimmed() == QLatin1String("M");
    m.TeileArt = material ? QStringLiteral("M") : QStringLiteral("A");
    m.TeileNr = TeileNr;
    if (material)
        m.MaterialNr = TeileNr;
    else
        m.ArtikelNr = TeileNr;
    // a description that could not be read is not stored as an empty one
    const TErgebnis<QString> bez = material ? _Get_Materialbezeichnung(TeileNr) : _Get_Artikelbezeichnung(TeileNr);
    if (!bez)
        return bez;
    m.TeileBezeichnung = *bez;
    // In a context that is neither on the supplier's nor on the customer's side, PartnerNr is not
    // stored.
    if (Art == QS_Kontext_Lieferant || Art == QS_Kontext_Bestellposition)
        m.LiefNr = PartnerNr;
    else if (Art == QS_Kontext_Kunde || Art == QS_Kontext_Auftragsposition)
        m.KundenNr = PartnerNr;
    if (Art == QS_Kontext_Bestellposition) {
        m.BestNr = BelegNr;
        m.BestPos = BelegPos;
    } else if (Art == QS_Kontext_Auftragsposition) {
        m.AuftragNr = BelegNr;
        m.AuftragPos = BelegPos;
    }
    m.Grund = Grund;
    m.Problem = Problem;
    m.Ursache = Ursache;
    m.Sofort = Sofort;
    m.Geplant = Geplant;
    m.Umgesetzt = Umgesetzt;
    return Anlegen(m);
}

// For customer order positions; PreisArt serves as the part mark, so "M" leads to the material
// master. Note the argument order: position first, then order number, both int, so the compiler
// does not notice a swap.
TErgebnis<int> T_dataQS::_QS_Meldung_Neu_Beleg(int Art, const QString& KundenNr, int AufPos, int AuftragNr,
                                    const QString& ArtikelNr, const QString& PreisArt)
{
    return _QS_Meldung_Neu_Beleg(Art, KundenNr, PreisArt, ArtikelNr, QString::number(AuftragNr),
                                 QString::number(AufPos), -1, {}, {}, {}, {}, {});
}

// For purchase order positions; here the order number comes before the position, the reverse of
// the overload above. The type of the second argument, int or text, selects between the two.
TErgebnis<int> T_dataQS::_QS_Meldung_Neu_Beleg(int Art, int LiefNr, int BestNr, int BestPos, const QString& TeileNr,
                                    const QString& Kennzeichen)
{
    return _QS_Meldung_Neu_Beleg(Art, QString::number(LiefNr), Kennzeichen, TeileNr, QString::number(BestNr),
                                 QString::number(BestPos), -1, {}, {}, {}, {}, {});
}

// The number of the newest report of a document position: the latest ERSTELLT_AM wins, and the
// higher NUMMER when two are equal. 0 means that there is none.
TErgebnis<int> T_dataQS::_QS_Meldung_Get_Satznummer(int Art, const QString& BelegNr, const QString& BelegPos)
{
    // a lookup without a document position would name some other report
    if (Art != QS_Kontext_Bestellposition && Art != QS_Kontext_Auftragsposition)
        return 0;
    int ergebnis = -1;
    // The fragment begins without "QS." because the fixed part of the statement already ends with
    // it; only the second column carries its own prefix.
    const QString spalten = Art == QS_Kontext_Bestellposition
                                ? QStringLiteral("NUMMER_BESTELLUNG = :BelegNr and QS.NUMMER_BESTELLUNG_POS = :BelegPos")
                                : QStringLiteral("NUMMER_AUFTRAG = :BelegNr and QS.NUMMER_AUFTRAG_POS = :BelegPos");
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransaction_lokal), QStringLiteral("Es ist ein Problem beim Ermitteln der Satznummer des QS-Berichtes aufgetreten."),
                    [&] {
                        // A blank number is bound as NULL, and a comparison with NULL matches no
                        // row, so the answer is then 0.
                        const QVariant nr = qsNummer(BelegNr);
                        const QVariant pos = qsNummer(BelegPos);
                        const QVariant v = wert(IBTransaction_lokal,
                                                QStringLiteral("select first 1 QS.NUMMER from QS_MELDUNG QS where QS.")
                                                    + spalten
                                                    + QStringLiteral(" order by QS.ERSTELLT_AM desc, QS.NUMMER desc"),
                                                {{QStringLiteral("BelegNr"), nr}, {QStringLiteral("BelegPos"), pos}});
                        ergebnis = v.isValid() ? v.toInt() : 0;
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return ergebnis;
}

// Counts the reports of one document position. The origin letter belongs to the condition, so a
// row with these document numbers but another TYP_HERKUNFT is not counted; other contexts give 0
// without a query.
TErgebnis<int> T_dataQS::_Get_Anzahl_QS_Meldungen_Beleg(int Art, int BelegNr, int BelegPos)
{
    QString bedingung;
    if (Art == QS_Kontext_Bestellposition)
        bedingung = QStringLiteral("(q.TYP_HERKUNFT = 'L') and (q.NUMMER_BESTELLUNG = :iBelegNr) and "
                                   "(q.NUMMER_BESTELLUNG_POS = :iBelegPos)");
    else if (Art == QS_Kontext_Auftragsposition)
        bedingung = QStringLiteral("(q.TYP_HERKUNFT = 'K') and (q.NUMMER_AUFTRAG = :iBelegNr) and "
                                   "(q.NUMMER_AUFTRAG_POS = :iBelegPos)");
    else
        return 0;
    // A transaction of its own that lives only for this call, so the count does not touch the
    // state of IBTransaction_lokal.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    int anzahl = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Problem beim Ausführen der Abfrage (QS-Berichte für Belegposition ermitteln)."),
                    [&] {
                        anzahl = wert(&t,
                                      QStringLiteral("select count(q.NUMMER) as ANZAHL_QS_MELDUNGEN from QS_MELDUNG q "
                                                     "where (q.NUMMER > 0) and ")
                                          + bedingung,
                                      {{QStringLiteral("iBelegNr"), BelegNr}, {QStringLiteral("iBelegPos"), BelegPos}})
                                     .toInt();
                    });
    if (!r)
        return r;
    return anzahl;
}

// Deletes the report row and commits at once; there is no way back for the caller.
TErgebnis<> T_dataQS::_QS_Meldung_Loeschen(int Nummer)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(IBTransaction_lokal), QStringLiteral("Die Daten konnten nicht gelöscht werden."),
        [&] {
            ausfuehren(IBTransaction_lokal, QStringLiteral("delete from QS_MELDUNG q where q.NUMMER = :Nummer"),
                       {{QStringLiteral("Nummer"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // Announced only when the deletion is committed; after an error the windows keep showing the
    // report, which is still stored.
    if (r)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("QS_MELDUNG"), QString::number(Nummer),
                                            TAenderung::Geloescht, this);
    return r;
}
