/*
 * Hands invoices to the accounting as a text file and marks them as exported. For GDI-FiBu and
 * Lexware this takes several calls in a fixed order: erzeugen builds the lines in memory,
 * speichern writes them, entscheidung asks about the marks and kennzeichnen sets them, each
 * relying on the flags and lists the earlier ones left in the object. For RHV, rhvExportieren does
 * the check, the file and the marks in one call. A question to the user is returned as the result,
 * and the caller repeats the call with ueberschreiben set.
 */
#include "invoicing/fibu/gdifibu.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/fibu/fibudatei.h"
#include "invoicing/fibu/fibutransaktion.h"
#include "invoicing/fibu/fibupruefung.h"
#include "invoicing/fibu/fibusaetze.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

using namespace datenzugriff;
using mv::vcl::MsgType;

namespace fibu {

namespace {

// a database error as the answer: the text with the database's message
TErgebnis<> gdiFehler(const QString& text, const std::exception& e)
{
    return TErgebnis<>::Fehler(text + fehlerText(e), fehlerText(e));
}

QString feld(mv::db::Query& q, const char* name)
{
    return q.fieldByName(QString::fromLatin1(name)).asString();
}

// the head of an outgoing or supplier invoice as the records need it
// (false when the export query does not list it)
bool belegLesen(mv::db::Transaction* t, bool eingang, const QString& nr, FibuBeleg& b, QString& exportiert)
{
    std::unique_ptr<mv::db::Query> q;
    // The inner joins of the supplier query leave out an invoice without a matching supplier,
    // country, country type or payment terms. The outgoing query uses left joins and instead
    // filters out pro-forma and cancelled invoices; in SQL a null RECHGUTKZ or STORNO fails these
    // comparisons too, so such an invoice is also not found.
    if (eingang)
        q = abfrage(t,
                    QStringLiteral("select r.RECHNR, r.DATUM as BELEGDATUM, r.GPREISBRUTTO as GESAMT, r.ZAHLZIELNR, "
                                   "r.EXPORTIERT, l.KREDITORNR as PARTNER, l.SUCHNAME, l.NAME, l.BEZEICHNUNG, l.STRASSE, "
                                   "trim(coalesce(l.LAND, '') || ' ' || trim(coalesce(l.PLZ, '') || ' ' || "
                                   "coalesce(l.ORT, ''))) as ORTTEXT, l.TELEFON, l.FAX, lt.KENNZEICHEN, "
                                   "cast(null as integer) as ZNR, cast(null as integer) as ZBH, 'R' as ART "
                                   "from BESTRECHKOPF r join LIEFERST l on l.LIEFNR = r.LIEFNR "
                                   "join LAND la on l.LAND = la.KENNZEICH join LANDTYP lt on la.LANDTYPNR = lt.NUMMER "
                                   "join ZAHLUNGSZIELE z on z.NUMMER = r.ZAHLZIELNR where r.RECHNR = :R"),
                    {{QStringLiteral("R"), nr}});
    else
        q = abfrage(t,
                    QStringLiteral("select r.RECHNR, r.DRUCKDATUM as BELEGDATUM, r.NAME, r.GESAMT, r.ZAHLZIELNR, "
                                   "r.RECHGUTKZ as ART, r.EXPORTIERT, k.DEBITORNR as PARTNER, k.SUCHNAME, k.BEZEICHNUNG, "
                                   "k.STRASSE, coalesce(k.LAND, '') || ' ' || coalesce(k.PLZ, '') || ' ' || "
                                   "coalesce(k.ORT, '') as ORTTEXT, k.TELEFON, k.FAX, lt.KENNZEICHEN, z.NUMMER as ZNR, "
                                   "z.ZAHLUNGSZIELNR_IN_BUCHHALTUNG as ZBH from RECHKOPF r "
                                   "left join KUNDEN k on r.KUNDENNR = k.KUNDENNR "
                                   "left join LAND la on k.LAND = la.KENNZEICH "
                                   "left join LANDTYP lt on la.LANDTYPNR = lt.NUMMER "
                                   "left join ZAHLUNGSZIELE z on z.NUMMER = r.ZAHLZIELNR "
                                   "where r.RECHNR = :R and r.RECHGUTKZ <> 'P' and r.STORNO <> 'J'"),
                    {{QStringLiteral("R"), nr.toInt()}});
    q->open();
    if (q->eof())
        return false;
    // Filled only once a row is there; on a false answer b and exportiert keep what they held.
    b = FibuBeleg();
    b.RechNr = nr;
    b.Art = feld(*q, "ART");
    b.Datum = q->fieldByName(QStringLiteral("BELEGDATUM")).asDate();
    b.Gesamt = q->fieldByName(QStringLiteral("GESAMT")).asDouble();
    b.Name = feld(*q, "NAME");
    b.PartnerNr = feld(*q, "PARTNER").trimmed();
    b.Suchname = feld(*q, "SUCHNAME");
    b.Bezeichnung = feld(*q, "BEZEICHNUNG");
    b.Strasse = feld(*q, "STRASSE");
    b.Ort = feld(*q, "ORTTEXT");
    b.Landkennzeichen = feld(*q, "KENNZEICHEN");
    b.Telefon = feld(*q, "TELEFON");
    b.Fax = feld(*q, "FAX");
    b.ZahlzielNr = feld(*q, "ZAHLZIELNR");
    // "1" stands unless payment terms were found; then their accounting number counts if it is
    // above 0, else their own number. Terms 7 with accounting number 30 give "30", with accounting
    // number 0 they give "7". The supplier query selects both as null, so that side keeps "1".
    b.ZahlzielCode = QStringLiteral("1");
    if (!q->fieldByName(QStringLiteral("ZNR")).isNull()) {
        const int zbh = q->fieldByName(QStringLiteral("ZBH")).asInteger();
        b.ZahlzielCode = zbh > 0 ? QString::number(zbh) : feld(*q, "ZNR");
    }
    exportiert = feld(*q, "EXPORTIERT");
    return true;
}

// the net groups (GDI-FiBu, Lexware) of an invoice
QList<FibuGruppe> nettoGruppen(mv::db::Transaction* t, bool eingang, const QString& nr)
{
    // One group per pair of account and tax rate: positions of 100 and 50 on the same account and
    // rate come out as one group of 150. coalesce turns a missing account into 0, so such
    // positions form a group that erzeugen can recognise. An invoice without positions gives an
    // empty list.
    auto q = eingang ? abfrage(t,
                               QStringLiteral("select coalesce(KONTO, 0) as KONTO, coalesce(STEUERPROZ, 0) as STEUER, "
                                              "sum(coalesce(GPREIS, 0)) as NETTO from BESTRECHPOS where RECHNR = :R "
                                              "group by 1, 2"),
                               {{QStringLiteral("R"), nr}})
                     : abfrage(t,
                               QStringLiteral("select coalesce(ERLOESKONTO, 0) as KONTO, coalesce(MWSTPROZ, 0) as STEUER, "
                                              "sum(coalesce(GPREIS, 0)) as NETTO from RECHPOS where RECHNR = :R "
                                              "group by 1, 2"),
                               {{QStringLiteral("R"), nr.toInt()}});
    q->open();
    QList<FibuGruppe> g;
    for (; !q->eof(); q->next())
        g.append({q->fieldByName(QStringLiteral("KONTO")).asInteger(), q->fieldByName(QStringLiteral("STEUER")).asDouble(),
                  q->fieldByName(QStringLiteral("NETTO")).asDouble(), QString()});
    return g;
}

// the message when the hand-over file could not be written
FibuMeldung schreibfehler(const QString& pfad, const FibuDateiFehler& f)
{
    return {QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht geschrieben werden.\r\n") + f.text(),
            MsgType::Error, mv::vcl::mbOK};
}

// writes the lines into `pfad`; an existing file only when `ueberschreiben`
// (else the question, or with `nieUeberschreiben` the note, nothing
// written); true when written
TErgebnis<bool> uebergabeSchreiben(QList<FibuMeldung>& meldungen, const QString& pfad, const QStringList& zeilen,
                                   bool nieUeberschreiben, bool ueberschreiben)
{
    if (QFile::exists(mv::win::localPath(pfad))) {
        // Tested before ueberschreiben, so the note wins even when the caller asks to overwrite.
        if (nieUeberschreiben) {
            meldungen.append({QStringLiteral("Die Übergabedatei ") + pfad + QStringLiteral(" existiert bereits !")
                                  + QStringLiteral("\n\r")
                                  + QStringLiteral("Die Datei muss nach der Übernahme von der Fibu gelöscht werden !"),
                              MsgType::Information, mv::vcl::mbCancel});
            return false;
        }
        if (!ueberschreiben)
            return TErgebnis<>::Rueckfrage(QStringLiteral("Die Übergabedatei ") + pfad + QStringLiteral(" existiert bereits !")
                                           + QStringLiteral("\n\r") + QStringLiteral("Soll die Datei überschrieben werden ?"));
    }
    try {
        FibuDatei d(pfad);
        for (const QString& z : zeilen)
            d.zeile(z);
        d.schliessen();
    } catch (const FibuDateiFehler& f) {
        meldungen.append(schreibfehler(pfad, f));
        // False keeps m_gespeichert unset in speichern, so no invoice can be marked for a file
        // that was not written to its end.
        return false;
    }
    return true;
}

} // namespace

GdiFibuExport::GdiFibuExport(bool eingang, int ziel, const FibuOrdner& ordner, mv::db::Database* db)
    : m_eingang(eingang), m_ziel(ziel), m_ordner(ordner), m_db(db)
{
}

// Every target other than Lexware gets the GDI-FiBu names.
QString GdiFibuExport::datei() const
{
    const bool lex = m_ziel == Lexware;
    if (m_eingang)
        return m_ordner.FibuPfad + (lex ? QStringLiteral("\\EingangsRechnungen.txt") : QStringLiteral("\\FIBU2.STD"));
    return m_ordner.FibuPfad + (lex ? QStringLiteral("\\AusgangsRechnungen.txt") : QStringLiteral("\\GDIFIBU2.STD"));
}

// Uses the supplier query whatever side the object was made for, so it suits supplier invoices
// only. It catches no database error itself, unlike erzeugen and kennzeichnen; an exception goes
// on to the caller.
QStringList GdiFibuExport::nichtExportierbar(const QStringList& rechnungen)
{
    m_meldungen.clear();
    QStringList fehlen;
    mv::db::Transaction t;
    laufTransaktion(t, m_db);
    TransaktionsWaechter ta(&t);
    for (const QString& nr : rechnungen) {
        FibuBeleg b;
        QString exportiert;
        if (!belegLesen(&t, true, nr, b, exportiert))
            fehlen << QStringLiteral("'") + nr + QStringLiteral("'");
    }
    // Nothing was changed; the commit just ends the reading transaction.
    ta.festschreiben();
    // The hints in the message follow the inner joins of the supplier query in belegLesen.
    if (!fehlen.isEmpty())
        m_meldungen.append({QStringLiteral("Folgende Rechnungen sind nicht exportierbar:\r\n\r\n") + fehlen.join(QLatin1Char(','))
                  + QStringLiteral("\r\n\r\n") + QStringLiteral("Bitte prüfen Sie in diesen Rechnungen das Vorhandensein")
                  + QStringLiteral("\r\n") + QStringLiteral("- einer Zahlungsbedingung ") + QStringLiteral("\r\n")
                  + QStringLiteral("- eines Lieferanten") + QStringLiteral("\r\n")
                  + QStringLiteral("- einer Länderkennzeichnung beim Lieferanten.") + QStringLiteral("\r\n\r\n")
                  + QStringLiteral("Entfernen Sie gegebenenfalls diese Rechnungen aus") + QStringLiteral("\r\n")
                  + QStringLiteral("Ihrer Auswahl und starten Sie den Export erneut."),
              MsgType::Information, mv::vcl::mbOK});
    return fehlen;
}

// Builds the whole file text in m_zeilen and notes in m_mitSatz which invoices got a record, as
// only those are marked later. True means that the pass reached its end; whether the text may be
// saved is told by m_speicherbar.
TErgebnis<bool> GdiFibuExport::erzeugen(const QStringList& rechnungenMitDoppelten, const QDate& heute)
{
    // The state of an earlier run goes first, so that after any early return speichern refuses and
    // kennzeichnen has nothing to mark.
    m_zeilen.clear();
    m_mitSatz.clear();
    m_meldungen.clear();
    m_speicherbar = false;
    m_gespeichert = false;
    QStringList rechnungen;
    // Drops repeated numbers and keeps the order: 12, 15, 12 becomes 12, 15. A number left in
    // twice would be booked twice, and its second update in kennzeichnen would hit no row and so
    // undo all marks.
    for (const QString& nr : rechnungenMitDoppelten)
        if (!rechnungen.contains(nr))
            rechnungen << nr;
    // The Lexware rows exist for outgoing invoices only; supplier invoices get GDI-FiBu blocks
    // with either target.
    const bool lexware = !m_eingang && m_ziel == Lexware;
    m_zeilen = lexware ? QStringList{lexwareKopf()} : gdiKopf();

    mv::db::Transaction t;
    laufTransaktion(t, m_db);
    try {
        TransaktionsWaechter ta(&t);
        // what was exported already is not handed over a second time
        QStringList schon;
        // A separate pass before any record is built: one exported invoice stops the whole run,
        // and the message names all of them.
        for (const QString& nr : rechnungen) {
            FibuBeleg b;
            QString exportiert;
            if (belegLesen(&t, m_eingang, nr, b, exportiert) && exportiert == QStringLiteral("J"))
                schon << QStringLiteral("! Rech.-Nr. ") + nr + QStringLiteral(": wurde schon exportiert");
        }
        if (!schon.isEmpty()) {
            // The lines stay in m_zeilen for display, but m_speicherbar is still false, so they
            // cannot reach the file.
            m_zeilen << schon;
            m_meldungen.append({schon.join(QStringLiteral("\r\n")), MsgType::Warning, mv::vcl::mbOK});
            ta.festschreiben();
            return false;
        }

        // gelesen counts the invoices found, bloecke those that got a block, fehlerhaft those
        // lacking an account. Three found, one of them without positions and one without an
        // account, give 3, 1 and 1.
        int gelesen = 0, bloecke = 0, fehlerhaft = 0;
        for (const QString& nr : rechnungen) {
            FibuBeleg b;
            QString exportiert;
            if (!belegLesen(&t, m_eingang, nr, b, exportiert))
                continue;
            ++gelesen;
            // A missing partner number ends the run at once, whereas a missing account further
            // down is counted and the loop goes on.
            if (b.PartnerNr.isEmpty()) {
                if (m_eingang)
                    m_meldungen.append({QStringLiteral("für Rechnung ") + nr
                                            + QStringLiteral(" fehlt Kreditor-Nr. des Lieferanten!"),
                                        MsgType::Error, mv::vcl::mbCancel});
                else if (lexware)
                    m_meldungen.append({QStringLiteral("bei Rechnung ") + nr + QStringLiteral(" fehlt Debitor-Nr. !"),
                                        MsgType::Error, mv::vcl::mbCancel});
                else
                    m_meldungen.append({QStringLiteral("Bei Rechnung ") + nr
                                            + QStringLiteral(" fehlt die Debitornummer.\r\n\r\nDer Vorgang wird abgebrochen."),
                                        MsgType::Warning, mv::vcl::mbOK});
                ta.festschreiben();
                return false;
            }
            const QList<FibuGruppe> g = nettoGruppen(&t, m_eingang, nr);
            // Without positions there is nothing to book; the invoice is not added to m_mitSatz
            // and so stays unmarked.
            if (g.isEmpty())
                continue;
            if (lexware) {
                m_zeilen << lexwareZeilen(b, g, heute);
                m_mitSatz << nr;
                continue;
            }
            bool ohneKonto = false;
            // A group with a sum of 0 may lack its account, because gdiBlock writes no line for
            // it.
            for (const FibuGruppe& x : g)
                if (x.Konto <= 0 && x.Betrag != 0)
                    ohneKonto = true;
            if (ohneKonto) {
                m_meldungen.append(
                    {QStringLiteral("Konto-Nr. fehlt in Rechnung ") + nr + QStringLiteral(" !"), MsgType::Error, mv::vcl::mbCancel});
                ++fehlerhaft;
                // The loop continues so that each invoice with this gap gets its own message; one
                // such invoice is enough to block saving.
                continue;
            }
            m_zeilen << gdiBlock(b, g, m_eingang, heute) << QString();
            m_mitSatz << nr;
            ++bloecke;
        }
        ta.festschreiben();
        if (!lexware) {
            m_zeilen << QString() << QStringLiteral("[Anzahl der abgearbeiteten Rechnungen: ") + QString::number(gelesen) + QStringLiteral("]")
                     << QStringLiteral("[Anzahl der erzeugten Buchungen: ") + QString::number(bloecke) + QStringLiteral("]");
            if (fehlerhaft > 0)
                m_zeilen << QStringLiteral("*** Fehler: ") + QString::number(fehlerhaft)
                                + QStringLiteral(" ! *** Buchungen werden nicht exportiert !");
        }
        // Set only after the last database call, so an exception anywhere before leaves the text
        // unsavable. If no invoice got a record the file can still be saved, and kennzeichnen then
        // answers 0.
        m_speicherbar = fehlerhaft == 0;
        return true;
    } catch (const std::exception& e) {
        return gdiFehler(QStringLiteral("Problem beim Öffnen "), e);
    }
}

// Can be called again after its question: m_zeilen is kept, so the second call with ueberschreiben
// writes the same text.
TErgebnis<bool> GdiFibuExport::speichern(bool ueberschreiben)
{
    m_meldungen.clear();
    m_gespeichert = false;
    // Also the way out when erzeugen stopped early or failed.
    if (!m_speicherbar)
        return false;
    // A supplier file for GDI-FiBu is never written over, even with ueberschreiben; it has to be
    // deleted first.
    const TErgebnis<bool> r = uebergabeSchreiben(m_meldungen, datei(), m_zeilen, m_eingang && m_ziel != Lexware, ueberschreiben);
    // A question counts as not saved, so entscheidung and kennzeichnen stay without effect until a
    // repeated call has written the file.
    m_gespeichert = r.wertOder(false);
    return r;
}

// Without a saved file there is nothing to decide and the result is done. After kennzeichnen has
// run, m_gespeichert is false and the question does not come back.
TErgebnis<> GdiFibuExport::entscheidung() const
{
    if (!m_gespeichert)
        return TErgebnis<>();
    return TErgebnis<>::Rueckfrage(QStringLiteral("Die Buchungen wurden gespeichert.\r\nName der Buchungsdatei: ") + datei()
                                   + QStringLiteral("\r\n\r\n")
                                   + QStringLiteral("Sollen die Rechnungen jetzt als exportiert gekennzeichnet werden?"));
}

// Draws one export number for all invoices of the file and sets the marks in one transaction, all
// of them or none. The answer is that number, or 0 when nothing was marked.
TErgebnis<int> GdiFibuExport::kennzeichnen()
{
    m_meldungen.clear();
    // the file is marked once, as it was written
    const bool gespeichert = std::exchange(m_gespeichert, false);
    // The flag was already taken back above, so a second call ends here, even after an error,
    // until speichern has written the file again.
    if (!gespeichert || m_mitSatz.isEmpty())
        return 0;
    mv::db::Transaction t;
    laufTransaktion(t, m_db);
    try {
        TransaktionsWaechter ta(&t);
        auto p = prozedur(&t, m_eingang ? QStringLiteral("GDIFIBU_EK_NEXTNUMMER") : QStringLiteral("GDIFIBU_NEXTNUMMER"));
        p->execProc();
        const int nr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        QStringList weg;
        for (const QString& r : m_mitSatz) {
            // The number is bound as text for BESTRECHKOPF and as an integer for RECHKOPF, as in
            // belegLesen.
            const QVariant schluessel = m_eingang ? QVariant(r) : QVariant(r.toInt());
            // "is distinct from" also matches a null EXPORTIERT, which "<>" would miss. An invoice
            // that another run marked after erzeugen read it changes no row, and the count of 0
            // shows this.
            const int n = datenzugriff::ausfuehren(
                &t,
                QStringLiteral("update %1 r set r.EXPORTNR = :N, r.EXPORTIERT = 'J' where r.RECHNR = :R "
                               "and r.EXPORTIERT is distinct from 'J'")
                    .arg(m_eingang ? QStringLiteral("BESTRECHKOPF") : QStringLiteral("RECHKOPF")),
                {{QStringLiteral("N"), nr}, {QStringLiteral("R"), schluessel}});
            if (n == 0)
                weg << r;
        }
        if (!weg.isEmpty()) {
            // Takes back the marks already set in this loop too: of 12, 15 and 18, with 15
            // exported meanwhile, 12 and 18 stay unmarked as well. The loop ran to its end first,
            // so the message names every such invoice.
            ta.zuruecknehmen();
            m_meldungen.append({QStringLiteral("Die Rechnungen wurden nicht gekennzeichnet: inzwischen exportiert wurden ")
                                    + weg.join(QStringLiteral(", ")) + QStringLiteral("."),
                                MsgType::Warning, mv::vcl::mbOK});
            return 0;
        }
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return gdiFehler(QStringLiteral("Fehler beim Setzen von Exportkennzeichen und Exportnummer im Rechnungskopf.\r\n"), e);
    }
}

// A refusal or a file error comes back as a RhvErgebnis with a message, any other exception as an
// error, and an existing batch as a question. After "Ja" the caller starts again from the top with
// ueberschreiben set.
TErgebnis<RhvErgebnis> rhvExportieren(const QStringList& rechnungen, const FibuOrdner& ordner, bool ueberschreiben,
                                      mv::db::Database* db)
{
    RhvErgebnis e;
    if (rechnungen.isEmpty()) {
        e.Meldungen.append({QStringLiteral("Es stehen keine Rechnungen zur Verfügung (Bitte erst den Start-Schalter drücken)."),
                            MsgType::Information, mv::vcl::mbOK});
        return e;
    }
    const QString pfad = ordner.FibuPfad + QStringLiteral("\\Debi.txt");
    mv::db::Transaction t;
    laufTransaktion(t, db);
    QList<int> nummern;
    for (const QString& nr : rechnungen)
        nummern << nr.toInt();
    // what blocks the export; told in the answer, the transaction ended
    const auto gesperrt = [&](TransaktionsWaechter& ta) {
        // Keeps only the blocking lines; warnings are dropped, so missing positions or accounts do
        // not stop this export. When nothing blocks, the transaction stays open for the caller to
        // end.
        QStringList sperren;
        for (const QString& z : pruefeAusgang(&t, nummern, QString()))
            if (sperrt({z}))
                sperren << z;
        if (sperren.isEmpty())
            return false;
        ta.zuruecknehmen();
        e.Meldungen.append({QStringLiteral("Der Export kann nicht durchgeführt werden:\r\n") + sperren.join(QStringLiteral("\r\n")),
                            MsgType::Warning, mv::vcl::mbOK});
        return true;
    };
    try {
        // the check first, then the question answered with no transaction
        // open, then (on the user's "Ja") the check again with the marks
        {
            // The inner block ends this guard before the second one takes over the same
            // transaction.
            TransaktionsWaechter ta(&t);
            if (gesperrt(ta))
                return e;
            ta.festschreiben();
        }
        // the accounting may not have taken the last batch yet
        const QFileInfo alt(mv::win::localPath(pfad));
        // A file of size 0 is written over without asking.
        if (alt.exists() && alt.size() > 0 && !ueberschreiben)
            return TErgebnis<>::Rueckfrage(QStringLiteral("Die Datei ") + pfad
                                           + QStringLiteral(" enthält noch Buchungssätze.\r\nSoll sie überschrieben werden?"));
        TransaktionsWaechter ta(&t);
        if (gesperrt(ta))
            return e;
        // Opening empties the file, so this comes after the second check; a refusal leaves the old
        // batch as it was.
        FibuDatei datei(pfad);
        int saetze = 0;
        QList<int> mitSatz;
        for (int nr : nummern) {
            auto q = abfrage(&t,
                             QStringLiteral("select r.RECHGUTKZ, r.DRUCKDATUM, k.DEBITORNR from RECHKOPF r "
                                            "left join KUNDEN k on k.KUNDENNR = r.KUNDENNR where r.RECHNR = :R"),
                             {{QStringLiteral("R"), nr}});
            // The row is read without an eof test, because gesperrt has just refused numbers that
            // are not found.
            q->open();
            FibuBeleg b;
            b.RechNr = QString::number(nr);
            b.Art = q->fieldByName(QStringLiteral("RECHGUTKZ")).asString();
            b.Datum = q->fieldByName(QStringLiteral("DRUCKDATUM")).asDate();
            b.PartnerNr = q->fieldByName(QStringLiteral("DEBITORNR")).asString().trimmed();
            q->close();
            // Groups by account and tax code with gross sums, where nettoGruppen uses the tax rate
            // and net sums, since the RHV record carries gross amount and code.
            auto g = abfrage(&t,
                             QStringLiteral("select coalesce(ERLOESKONTO, 0) as KONTO, MWSTFIBUCODE, "
                                            "sum(coalesce(GPREISBRUTTO, 0)) as BRUTTO from RECHPOS where RECHNR = :R "
                                            "group by 1, 2"),
                             {{QStringLiteral("R"), nr}});
            g->open();
            bool geschrieben = false;
            for (; !g->eof(); g->next()) {
                // Steuer keeps its 0; rhvSatz reads the tax code instead.
                FibuGruppe x;
                x.Konto = g->fieldByName(QStringLiteral("KONTO")).asInteger();
                x.Betrag = g->fieldByName(QStringLiteral("BRUTTO")).asDouble();
                x.SteuerCode = g->fieldByName(QStringLiteral("MWSTFIBUCODE")).asString();
                // schreiben adds no line end, so the records follow each other directly and only
                // their fixed length separates them.
                datei.schreiben(rhvSatz(b, x));
                ++saetze;
                geschrieben = true;
            }
            // An invoice without positions wrote no record and therefore stays unmarked.
            if (geschrieben)
                mitSatz << nr;
        }
        // Closed before the marks are set: an error that shows up only on flush or close raises
        // FibuDateiFehler here, and no update has run yet.
        datei.schliessen();
        // Sets the mark alone; unlike kennzeichnen, this export draws no export number.
        for (int nr : mitSatz)
            datenzugriff::ausfuehren(&t, QStringLiteral("update RECHKOPF set EXPORTIERT = 'J' where RECHNR = :R"),
                                   {{QStringLiteral("R"), nr}});
        ta.festschreiben();
        // Filled in after the commit, so a count above 0 means that the marks are stored.
        e.Saetze = saetze;
        e.Meldungen.append(
            {QStringLiteral("Die ausgewählten Rechnungen wurden in die Datei Debi.txt für die Buchhaltung übernommen.\r\n"
                            "Es wurden hierfür ")
                 + QString::number(saetze) + QStringLiteral(" Buchungssätze erzeugt.") + QStringLiteral("\r\n")
                 + QStringLiteral("Debi.txt ist ") + QStringLiteral("nun für die Buchhaltung zur Stapelbuchung verfügbar.")
                 + QStringLiteral("\r\n\r\n") + QStringLiteral("Die Datei steht im Verzeichnis ") + ordner.FibuPfad
                 + QStringLiteral(" zur Verfügung."),
             MsgType::Information, mv::vcl::mbOK});
        return e;
    } catch (const FibuDateiFehler& f) {
        // FibuDateiFehler is a std::exception as well, so its handler has to stand first;
        // otherwise a failed write would be told as a problem with the marks.
        e.Meldungen.append(schreibfehler(pfad, f));
        return e;
    } catch (const std::exception& e) {
        // In this handler e is the exception and hides the RhvErgebnis of the same name, so
        // messages collected so far are not part of the answer.
        return gdiFehler(QStringLiteral("Problem beim Setzen der Rechnungen auf \"exportiert\".\r\n"), e);
    }
}

} // namespace fibu
