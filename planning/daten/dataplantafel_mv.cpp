/*
 * Moves the planning board's operations, booked times and running records between the database and
 * memory tables. The _Get_ routines empty and fill a table from a query, or in the status case
 * update rows already loaded. The two writing routines walk a table row by row through a stored
 * procedure. All of them share the transaction ta_Lokal and run their work as a lambda inside
 * _Transaktion_Ausfuehren, which yields their result. The tables must have been declared by the
 * matching Felder_ routine, as fields are found by name. Writing needs Bearbeiter_Setzen first,
 * because rechtHalten compares that login and address with MODULE_RECHTE.
 */
#include "planning/daten/dataplantafel_mv.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <exception>
#include <vector>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "platform/db/memorydataset.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

using namespace datenzugriff;
using mv::db::FieldType;

namespace {

// Rebuilds the table's structure from scratch: it is closed and its old definitions dropped, so
// calling this again replaces the fields instead of adding to them. A String field gets length 100
// and every other type 0, so KOSTBEZ holds 100 characters, while texts that may be longer, such as
// ARBGANG, are declared as Memo.
void felder(mv::db::MemoryDataSet& t, std::initializer_list<std::pair<const char*, FieldType>> liste)
{
    t.close();
    t.clearFieldDefs();
    for (const auto& [name, typ] : liste)
        t.addFieldDef(QLatin1String(name), typ, typ == FieldType::String ? 100 : 0);
    t.createDataSet();
}

// the field's value, invalid for NULL
QVariant oderNull(const mv::db::Field& f)
{
    return f.value();
}

} // namespace

// Creates the one transaction that all queries of this object are bound to. The prepared queries
// start out empty and come into being in vorbereitet() on their first use.
T_dataPlantafel_MV::T_dataPlantafel_MV(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataPlantafel_MV"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
}

// Defined here and not in the header, because the unique_ptr members need the complete Query type
// to destroy their queries and the header only declares it forward.
T_dataPlantafel_MV::~T_dataPlantafel_MV() = default;

// Sql counts only on the first call for a given member; later calls return the query already held
// there and ignore the text. Each member must therefore be used with one fixed statement, and
// whatever varies has to go through parameters. The reference stays owned by the member.
mv::db::Query& T_dataPlantafel_MV::vorbereitet(std::unique_ptr<mv::db::Query>& Abfrage, const QString& Sql)
{
    if (!Abfrage)
        Abfrage = abfrage(ta_Lokal, Sql);
    // a cursor left open by a failed use
    Abfrage->close();
    return *Abfrage;
}

// BEGONNEN and IN_FERTIGUNG are declared here but not filled by _Get_Arbeitsgaenge; they stay NULL
// until _Get_Status_Begonnen_InFertigung_AG has run over the table.
void T_dataPlantafel_MV::Felder_Arbeitsgaenge(mv::db::MemoryDataSet& t)
{
    felder(t, {{"KOSTRESNR", FieldType::Integer},        {"ARBGANG", FieldType::Memo},
               {"ERLEDIGT", FieldType::String},          {"TEILEID", FieldType::Integer},
               {"STARTTERMIN", FieldType::DateTime},     {"TERMIN", FieldType::DateTime},
               {"RUESTZEIT", FieldType::Float},          {"FERTZEIT", FieldType::Float},
               {"KOSTENSTNR", FieldType::Integer},       {"KOSTBEZ", FieldType::String},
               {"FERTPLANRELEVANT", FieldType::String},  {"AUFTRAGNR", FieldType::Integer},
               {"AUFTRAGPOS", FieldType::Integer},       {"PRIORITAET", FieldType::Integer},
               {"EINGEPLANT", FieldType::String},        {"SOLLMENGE", FieldType::Float},
               {"ERLEDIGT_DATUM", FieldType::DateTime},  {"SORTIERUNG", FieldType::Integer},
               {"TEILEBEZEICHNUNG", FieldType::Memo},    {"TEILENUMMER", FieldType::String},
               {"ISTRUESTZEIT", FieldType::Float},       {"ISTFERTZEIT", FieldType::Float},
               {"ISTMENGE", FieldType::Float},           {"BEGONNEN", FieldType::String},
               {"IN_FERTIGUNG", FieldType::String}});
}

void T_dataPlantafel_MV::Felder_BDEZeiten(mv::db::MemoryDataSet& t)
{
    felder(t, {{"KOSTRESNR", FieldType::Integer},
               {"SUMME_RUESTZEIT", FieldType::Float},
               {"SUMME_FERTIGZEIT", FieldType::Float},
               {"SUMME_FERTIGMENGE", FieldType::Float}});
}

void T_dataPlantafel_MV::Felder_AGBegonnen(mv::db::MemoryDataSet& t)
{
    felder(t, {{"KOSTRESNR", FieldType::Integer},
               {"ISTKOSTENSTNR", FieldType::Integer},
               {"SOLLKOSTENSTNR", FieldType::Integer},
               {"STARTZEIT", FieldType::DateTime}});
}

// The operations table cannot stand in for this one: the work centre is called KOSTENSTELLE here,
// not KOSTENSTNR, and ANWENDER exists only here. _Protokoll_AG_Geloescht looks up exactly these
// names.
void T_dataPlantafel_MV::Felder_Protokoll(mv::db::MemoryDataSet& t)
{
    felder(t, {{"TEILENUMMER", FieldType::String},   {"TEILEID", FieldType::Integer},
               {"KOSTRESNR", FieldType::Integer},    {"ARBGANG", FieldType::Memo},
               {"AUFTRAGNR", FieldType::Integer},    {"AUFTRAGPOS", FieldType::Integer},
               {"KOSTENSTELLE", FieldType::Integer}, {"TERMIN", FieldType::DateTime},
               {"STARTTERMIN", FieldType::DateTime}, {"ERLEDIGT", FieldType::String},
               {"ANWENDER", FieldType::String}});
}

// Runs the stored procedure once and copies its rows in the order of the query, so the sorting is
// the database's work and Ziel keeps it only through appending.
TErgebnis<> T_dataPlantafel_MV::_Get_Arbeitsgaenge(const QDateTime& ErledigtDatum, bool Geplant,
                                                   mv::db::MemoryDataSet& Ziel)
{
    Ziel.emptyDataSet();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Lesen der Arbeitsgänge der Plantafel.\r\n"), [&] {
            // OISORTIERUNG maps priorities 1, 2 and 3 to themselves and everything else to 999:
            // priority 2 sorts as 2, while 0, 7 or NULL all give 999 and follow behind. The same
            // case expression stands in the select list and in the order by, so a change to one
            // must be made in the other.
            mv::db::Query* q = &vorbereitet(
                qry_Arbeitsgaenge,
                QStringLiteral("select pga.*, case when (pga.OIPRIORITAET in (1,2,3)) then pga.OIPRIORITAET else 999 "
                               "end as OISORTIERUNG\n"
                               "from PLANTAFEL_GET_ARBEITSGAENGE(:ICFERTPLANRELEVANT, :ICNUR_EINGEPLANTE_AG, "
                               ":IDERLEDIGT_DATUM) pga\n"
                               "order by case when (pga.OIPRIORITAET in (1,2,3)) then pga.OIPRIORITAET else 999 end, "
                               "pga.ODTTERMIN asc, pga.OIAUFTRAGNR asc, pga.OIKOSTRESNR desc"));
            q->paramByName(QStringLiteral("ICFERTPLANRELEVANT")).setValue(QStringLiteral("J"));
            q->paramByName(QStringLiteral("ICNUR_EINGEPLANTE_AG")).setValue(Geplant ? QStringLiteral("J") : QStringLiteral("N"));
            q->paramByName(QStringLiteral("IDERLEDIGT_DATUM")).setValue(ErledigtDatum);
            // each field looked up once for the whole result
            const auto feld = [&](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
            const auto ziel = [&](const char* n) -> mv::db::Field& { return Ziel.fieldByName(QLatin1String(n)); };
            q->open();
            // Target and source fields are paired once, so the row loop does no lookups by name.
            // The pointers belong to the open query and to Ziel, so neither may be closed or
            // redeclared before the loop ends.
            std::vector<std::pair<mv::db::Field*, const mv::db::Field*>> paare;
            for (const auto& [nach, von] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"ERLEDIGT", "OCERLEDIGT"},
                     {"TEILEID", "OITEILEID"},
                     {"STARTTERMIN", "ODTSTARTTERMIN"},
                     {"TERMIN", "ODTTERMIN"},
                     {"RUESTZEIT", "ODRUESTZEIT"},
                     {"FERTZEIT", "ODFERTZEIT"},
                     {"KOSTENSTNR", "OIKOSTENSTNR"},
                     {"KOSTBEZ", "OCKOSTBEZ"},
                     {"FERTPLANRELEVANT", "OCFERTPLANRELEVANT"},
                     {"AUFTRAGNR", "OIAUFTRAGNR"},
                     {"AUFTRAGPOS", "OIAUFTRAGPOS"},
                     {"PRIORITAET", "OIPRIORITAET"},
                     {"EINGEPLANT", "OCEINGEPLANT"},
                     {"SOLLMENGE", "ODSOLLMENGE"},
                     {"ERLEDIGT_DATUM", "ODERLEDIGT_DATUM"},
                     {"SORTIERUNG", "OISORTIERUNG"},
                     {"TEILEBEZEICHNUNG", "OCTEILEBEZEICHNUNG"},
                     {"TEILENUMMER", "OCTEILENUMMER"}})
                paare.emplace_back(&ziel(nach), &feld(von));
            // The operation text and the number stay out of the pairs because they are converted
            // on the way: the text goes through _RTF_In_Text and the number is read as an integer.
            const mv::db::Field& arbgang = feld("OCARBGANG");
            const mv::db::Field& nummer = feld("OIKOSTRESNR");
            mv::db::Field& zielNummer = ziel("KOSTRESNR");
            mv::db::Field& zielArbgang = ziel("ARBGANG");
            mv::db::Field* istwerte[] = {&ziel("ISTRUESTZEIT"), &ziel("ISTFERTZEIT"), &ziel("ISTMENGE")};
            for (; !q->eof(); q->next()) {
                Ziel.append();
                QString text;
                _RTF_In_Text(arbgang.asString(), false, text);
                zielNummer.setValue(nummer.asInteger());
                zielArbgang.setValue(text);
                // The paired values are handed over as variants, so a NULL in the database, such
                // as a missing start date, arrives as NULL and not as 0 or an empty text.
                for (const auto& [nach, von] : paare)
                    nach->setValue(oderNull(*von));
                for (mv::db::Field* ist : istwerte)
                    ist->setValue(0.0);
                Ziel.post();
            }
            q->close();
        });
    // A failure in the middle of the loop leaves the rows copied so far in Ziel; they are removed
    // so that the board never takes a partial list for the whole one.
    if (!r)
        Ziel.emptyDataSet();
    // Appending leaves the cursor on the last row, so it is put back to the start for the caller.
    Ziel.first();
    return r;
}

// Works in two steps within one transaction: it finds the highest time record number, then lets
// the procedure sum up the records from -1 to that number for the operations from
// KleinsteKostResNr on.
TErgebnis<> T_dataPlantafel_MV::_Get_BDEZeiten(int KleinsteKostResNr, mv::db::MemoryDataSet& Ziel)
{
    Ziel.emptyDataSet();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Lesen der gebuchten Zeiten.\r\n"), [&] {
            // every time record up to the highest one, from the first on
            mv::db::Query& hoechste = vorbereitet(
                qry_HoechsteZeitNr, QStringLiteral("select max(zt.ZEITNR) from ZEIT zt where zt.ZEITNR > 0"));
            hoechste.open();
            // max() over no rows still answers one row, holding NULL. That case and an empty
            // result both end as a null variant, which is replaced by 0 below: with a highest
            // number of 5000 the procedure gets -1 and 5000, without any time record -1 and 0.
            const QVariant bis = hoechste.eof() ? QVariant() : hoechste.field(0).value();
            hoechste.close();
            mv::db::Query* q =
                &vorbereitet(qry_BDEZeiten, QStringLiteral("select OIKOSTRESNR, ODSUMME_RUESTZEIT, ODSUMME_FERTIGZEIT, "
                                                           "ODSUMME_FERTIGMENGE from PLANTAFEL_GET_SUMMEN_AG(-1, :BIS, :KR)"));
            q->paramByName(QStringLiteral("BIS")).setValue(bis.isNull() ? QVariant(0) : bis);
            q->paramByName(QStringLiteral("KR")).setValue(KleinsteKostResNr);
            // The order matches the select list, since one index serves both sides in the loop:
            // felder[2] takes column 2, the production time. Inside this lambda the array hides
            // the function felder() from above.
            mv::db::Field* felder[] = {&Ziel.fieldByName(QStringLiteral("KOSTRESNR")),
                                       &Ziel.fieldByName(QStringLiteral("SUMME_RUESTZEIT")),
                                       &Ziel.fieldByName(QStringLiteral("SUMME_FERTIGZEIT")),
                                       &Ziel.fieldByName(QStringLiteral("SUMME_FERTIGMENGE"))};
            for (q->open(); !q->eof(); q->next()) {
                // A row with operation number -1 belongs to no operation and is not taken over.
                if (q->field(0).asInteger() == -1)
                    continue;
                Ziel.append();
                felder[0]->setValue(q->field(0).asInteger());
                for (int i = 1; i < 4; ++i)
                    felder[i]->setValue(q->field(i).asDouble());
                Ziel.post();
            }
            q->close();
        });
    if (!r)
        Ziel.emptyDataSet();
    Ziel.first();
    return r;
}

// One row arises for each running time record, so an operation being worked on in several records
// appears several times in Ziel. Records without a matching KOSTRES or KOSTENST row drop out
// through the inner joins. Relevance is judged by the work centre of the operation (kr.KOSTST),
// not by the one booked on the record (kzt.KOSTNR).
TErgebnis<> T_dataPlantafel_MV::_Get_AGBegonnen(mv::db::MemoryDataSet& Ziel)
{
    Ziel.emptyDataSet();
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Lesen der laufenden Arbeitsgänge.\r\n"), [&] {
            // the work centre says whether an operation is relevant to
            // production planning
            mv::db::Query* q = &vorbereitet(qry_AGBegonnen,
                             QStringLiteral("select kzt.KOSTRESNUMMER, kzt.STARTZEIT, kzt.KOSTNR, kzt.SOLLKOSTNR\n"
                                            "from KOSTZEIT kzt\n"
                                            "  join KOSTRES kr on (kzt.KOSTRESNUMMER = kr.NUMMER)\n"
                                            "  join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n"
                                            "where kst.FERTPLANRELEVANT = 'J' and kr.ERLEDIGT = 'N'"));
            for (q->open(); !q->eof(); q->next()) {
                Ziel.append();
                // Columns are read by position, and the select list has STARTZEIT as column 1,
                // ahead of the two work centres in 2 and 3. Reordering the select list means
                // changing these indices too.
                Ziel.fieldByName(QStringLiteral("KOSTRESNR")).setValue(q->field(0).asInteger());
                Ziel.fieldByName(QStringLiteral("ISTKOSTENSTNR")).setValue(oderNull(q->field(2)));
                Ziel.fieldByName(QStringLiteral("SOLLKOSTENSTNR")).setValue(oderNull(q->field(3)));
                Ziel.fieldByName(QStringLiteral("STARTZEIT")).setValue(oderNull(q->field(1)));
                Ziel.post();
            }
            q->close();
        });
    if (!r)
        Ziel.emptyDataSet();
    Ziel.first();
    return r;
}

// Goes over the table twice: first to collect the operation numbers, then, after the states have
// been read into a hash, to write them into the rows. The first pass runs before the transaction
// starts. An empty table gives no runs, so no query is opened.
TErgebnis<> T_dataPlantafel_MV::_Get_Status_Begonnen_InFertigung_AG(mv::db::MemoryDataSet& Tabelle)
{
    // the states of the table's operations ("J"/"N" each) and how often
    // each was answered
    struct Stati {
        QString begonnen, inFertigung, erledigt;
        int zeilen = 0;
    };
    mv::db::Field& nummer = Tabelle.fieldByName(QStringLiteral("KOSTRESNR"));
    QHash<int, Stati> stati;
    stati.reserve(Tabelle.recordCount());
    std::vector<int> nummern;
    nummern.reserve(size_t(Tabelle.recordCount()));
    for (Tabelle.first(); !Tabelle.eof(); Tabelle.next()) {
        nummern.push_back(nummer.asInteger());
        // Rows with the same operation number share one entry; each of them still gets its state,
        // because the second pass looks the number up again for every row.
        stati.insert(nummern.back(), Stati{});
    }
    return _Transaktion_Ausfuehren(
        gebunden(ta_Lokal),
        QStringLiteral("Fehler beim Ermitteln der Arbeitsgang-Stati Begonnen / In Fertigung.\r\n"), [&] {
            // read run by run; an operation answered more than once is left
            // as it is, one the table does not hold is passed over
            std::exception_ptr fehler;
            try {
                mv::db::Query& q = vorbereitet(qry_Stati, QStringLiteral("select pgbif.OIKOSTRESNR, pgbif.OCBEGONNEN, "
                                                                         "pgbif.OCIN_FERTIGUNG, pgbif.OCERLEDIGT from "
                                                                         "PLANTAFEL_GET_BEG_INFERT_VONBIS(:iVon, :iBis) pgbif"));
                // The runs do not overlap, so a number is asked for in one run only. A count above
                // 1 therefore means that the procedure itself answered the operation more than
                // once.
                for (const auto& [von, bis] : Plantafel_Nummernbereiche(nummern)) {
                    q.close();
                    q.paramByName(QStringLiteral("iVon")).setValue(von);
                    q.paramByName(QStringLiteral("iBis")).setValue(bis);
                    for (q.open(); !q.eof(); q.next()) {
                        const auto s = stati.find(q.field(0).asInteger());
                        // A run covers the gaps between its numbers too: asked for 10 to 12
                        // because the table holds 10 and 12, the procedure may also answer 11,
                        // which has no entry here.
                        if (s == stati.end())
                            continue;
                        s->begonnen = q.field(1).asString();
                        s->inFertigung = q.field(2).asString();
                        s->erledigt = q.field(3).asString();
                        ++s->zeilen;
                    }
                }
                q.close();
            } catch (...) {
                // The exception is only kept for now, so that the pass below still runs; it is
                // thrown again at the end of the lambda, where _Transaktion_Ausfuehren takes it up
                // as it would any other failure.
                fehler = std::current_exception();
            }
            // the rows of the operations read so far take their states,
            // also when a later run failed
            mv::db::Field& begonnen = Tabelle.fieldByName(QStringLiteral("BEGONNEN"));
            mv::db::Field& inFertigung = Tabelle.fieldByName(QStringLiteral("IN_FERTIGUNG"));
            mv::db::Field& erledigt = Tabelle.fieldByName(QStringLiteral("ERLEDIGT"));
            for (Tabelle.first(); !Tabelle.eof(); Tabelle.next()) {
                const auto s = stati.constFind(nummer.asInteger());
                // The count is 0 for an operation that got no answer, including one whose run was
                // not reached after a failure, and 2 or more for an ambiguous one. With either,
                // the row keeps its old values.
                if (s == stati.cend() || s->zeilen != 1)
                    continue;
                // A row that already holds the three states is not edited or posted at all. The
                // NULL tests make sure that a field never filled is written even if its text
                // compares equal to an empty answer.
                if (begonnen.asString() == s->begonnen && inFertigung.asString() == s->inFertigung &&
                    erledigt.asString() == s->erledigt && !begonnen.isNull() && !inFertigung.isNull() &&
                    !erledigt.isNull())
                    continue;
                Tabelle.edit();
                begonnen.setValue(s->begonnen);
                inFertigung.setValue(s->inFertigung);
                erledigt.setValue(s->erledigt);
                Tabelle.post();
            }
            if (fehler)
                std::rethrow_exception(fehler);
        });
}

// Sorts the numbers, drops duplicates and extends each run greedily until the next number would
// stretch it too far. For 10, 12 and 200 the span 10 to 12 is 3, within 2 * 2 + 64 = 68, but 10 to
// 200 is 191, above 2 * 3 + 64 = 70, so the result is (10, 12) and (200, 200). No numbers give no
// runs.
std::vector<std::pair<int, int>> Plantafel_Nummernbereiche(std::vector<int> Nummern)
{
    std::sort(Nummern.begin(), Nummern.end());
    Nummern.erase(std::unique(Nummern.begin(), Nummern.end()), Nummern.end());
    std::vector<std::pair<int, int>> bereiche;
    for (size_t i = 0; i < Nummern.size();) {
        // Held in 64 bits so that the span cannot overflow when the numbers lie far apart, for
        // example one near the lowest and one near the highest int.
        const qint64 von = Nummern[i];
        size_t j = i + 1;
        // a run spans at most twice its numbers and a few more
        while (j < Nummern.size() && qint64(Nummern[j]) - von + 1 <= 2 * qint64(j - i + 1) + 64)
            ++j;
        // j stands one past the last number accepted, so the run ends at j - 1 and the next one
        // starts at j. As j is at least i + 1, each turn moves on.
        bereiche.emplace_back(Nummern[i], Nummern[j - 1]);
        i = j;
    }
    return bereiche;
}

// Takes effect with the next write, as rechtHalten() reads both values each time. As long as the
// login is empty, every write is refused.
void T_dataPlantafel_MV::Bearbeiter_Setzen(const QString& Mitarbeiter, const QString& IpAdresse)
{
    m_mitarbeiter = Mitarbeiter;
    m_ipAdresse = IpAdresse;
}

// Returns normally only if this login and address hold the right, and must be called inside the
// running transaction, before the first write. The update sets the status to the J it already has;
// what matters is the row count, 1 for the holder and 0 for anyone else. The same login at another
// address also counts as someone else.
void T_dataPlantafel_MV::rechtHalten()
{
    const QVariantMap werte{{QStringLiteral("WER"), m_mitarbeiter}, {QStringLiteral("IP"), m_ipAdresse}};
    QElapsedTimer uhr;
    uhr.start();
    // Only a lock conflict leads to another try, after a random pause of 2 to 11 ms that keeps two
    // boards from retrying in step. Once more than 20 seconds have passed, the conflict is thrown
    // on like any other database error. An update that touches no row ends the loop at once.
    for (;;) {
        try {
            // the row stays locked up to the commit: nobody takes the right
            // while this board writes
            if (!m_mitarbeiter.isEmpty()
                && ausfuehren(ta_Lokal,
                              QStringLiteral("update MODULE_RECHTE set STATUS_BEARBEITUNG = 'J' where MODUL_NAME = "
                                             "'PLANTAFEL' and STATUS_BEARBEITUNG = 'J' and MITARBEITER = :WER and "
                                             "IP_ADRESSE = :IP"),
                              werte)
                       == 1)
                return;
            break;
        } catch (const mv::db::Error& e) {
            // another workstation is taking or giving back the right
            if (!e.isLockConflict() || uhr.elapsed() > 20000)
                throw;
            QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
        }
    }
    // Reached only when the right is not held. The current entry is read just to name the holder
    // in the message; the refusal stands whatever it says.
    const QList<QVariantMap> recht = [&] {
        QList<QVariantMap> z;
        auto q = abfrage(ta_Lokal,
                         QStringLiteral("select STATUS_BEARBEITUNG, MITARBEITER, IP_ADRESSE, STATUS_BEARBEITUNG_DATUM from "
                                        "MODULE_RECHTE where MODUL_NAME = 'PLANTAFEL'"));
        for (q->open(); !q->eof(); q->next())
            z << QVariantMap{{QStringLiteral("S"), q->field(0).asString().trimmed()},
                             {QStringLiteral("WER"), q->field(1).asString().trimmed()},
                             {QStringLiteral("IP"), q->field(2).asString().trimmed()},
                             {QStringLiteral("SEIT"), q->field(3).value()}};
        q->close();
        return z;
    }();
    QString text = QStringLiteral("Die Plantafel hält die Planungsberechtigung nicht mehr: die Änderungen werden nicht "
                                  "gespeichert.");
    // The holder is named only while the entry says J; if the right has been given back or there
    // is no entry, the message stays with its first sentence.
    if (!recht.isEmpty() && recht.first().value(QStringLiteral("S")).toString() == QLatin1String("J"))
        text += QStringLiteral("\r\nDie Planungsberechtigung hält %1 (%2) seit %3.")
                    .arg(recht.first().value(QStringLiteral("WER")).toString(),
                         recht.first().value(QStringLiteral("IP")).toString(),
                         recht.first().value(QStringLiteral("SEIT")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    // Leaving by an exception ends the caller's lambda as well, so none of the statements after
    // rechtHalten() are executed.
    throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(text)};
}

// The procedure also receives the set-up and production times of each row, so the table must carry
// current values in RUESTZEIT and FERTZEIT too. The walk moves the table's cursor and leaves it
// behind the last row.
TErgebnis<> T_dataPlantafel_MV::_Set_AGDaten(mv::db::MemoryDataSet& Tabelle)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Aktualisieren der Arbeitsgänge.\r\n"), [&] {
            // Comes before any row is written, and also when the table is empty: a board without
            // the right gets the refusal even if there is nothing to save.
            rechtHalten();
            auto p = abfrage(ta_Lokal,
                             QStringLiteral("execute procedure PLANTAFEL_SET_ARBEITSGAENGE(:dStartTermin, :dRuestZeit, "
                                            ":dFertZeit, :iKostenStNr, :cEingeplant, :iKostResNr)"));
            for (Tabelle.first(); !Tabelle.eof(); Tabelle.next()) {
                // Looked up anew for each row and passed on as a variant, so an empty start date
                // reaches the procedure as NULL.
                const auto feld = [&](const char* n) { return oderNull(Tabelle.fieldByName(QLatin1String(n))); };
                p->paramByName(QStringLiteral("dStartTermin")).setValue(feld("STARTTERMIN"));
                p->paramByName(QStringLiteral("dRuestZeit")).setValue(feld("RUESTZEIT"));
                p->paramByName(QStringLiteral("dFertZeit")).setValue(feld("FERTZEIT"));
                p->paramByName(QStringLiteral("iKostenStNr")).setValue(feld("KOSTENSTNR"));
                p->paramByName(QStringLiteral("cEingeplant")).setValue(feld("EINGEPLANT"));
                p->paramByName(QStringLiteral("iKostResNr")).setValue(feld("KOSTRESNR"));
                p->execSql();
            }
        });
}

// Built like _Set_AGDaten, with the right checked first and one procedure call for each row, all
// in one transaction. It only writes the protocol and leaves the rows of Tabelle unchanged.
TErgebnis<> T_dataPlantafel_MV::_Protokoll_AG_Geloescht(mv::db::MemoryDataSet& Tabelle)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Schreiben des Arbeitsgangprotokolls.\r\n"), [&] {
            rechtHalten();
            auto p = abfrage(ta_Lokal,
                             QStringLiteral("execute procedure PLANTAFEL_PRT_AGGEL_SCHREIBEN(:cTeileNummer, :iTeileID, "
                                            ":iKostResNr, :cArbGang, :iAuftragNr, :iAuftragPos, :iKostenStelle, :dTermin, "
                                            ":dStartTermin, :cErledigt, :cAnwender, :cQuelle)"));
            for (Tabelle.first(); !Tabelle.eof(); Tabelle.next()) {
                const auto feld = [&](const char* n) { return oderNull(Tabelle.fieldByName(QLatin1String(n))); };
                p->paramByName(QStringLiteral("cTeileNummer")).setValue(feld("TEILENUMMER"));
                p->paramByName(QStringLiteral("iTeileID")).setValue(feld("TEILEID"));
                p->paramByName(QStringLiteral("iKostResNr")).setValue(feld("KOSTRESNR"));
                p->paramByName(QStringLiteral("cArbGang")).setValue(feld("ARBGANG"));
                p->paramByName(QStringLiteral("iAuftragNr")).setValue(feld("AUFTRAGNR"));
                p->paramByName(QStringLiteral("iAuftragPos")).setValue(feld("AUFTRAGPOS"));
                p->paramByName(QStringLiteral("iKostenStelle")).setValue(feld("KOSTENSTELLE"));
                p->paramByName(QStringLiteral("dTermin")).setValue(feld("TERMIN"));
                p->paramByName(QStringLiteral("dStartTermin")).setValue(feld("STARTTERMIN"));
                p->paramByName(QStringLiteral("cErledigt")).setValue(feld("ERLEDIGT"));
                p->paramByName(QStringLiteral("cAnwender")).setValue(feld("ANWENDER"));
                // The source is the same for every row and does not come from the table; it marks
                // the entry as written by the planning board.
                p->paramByName(QStringLiteral("cQuelle")).setValue(QStringLiteral("PLANTAFEL"));
                p->execSql();
            }
        });
}
