/*
 * Exports the chosen invoices as DATEV bookings and marks them as exported, with a run counter in
 * SYSTEM as the claim that keeps two runs of the same side apart. ausfuehren raises the counter in
 * a transaction, checks the invoices, lets Lauf write the file and commits counter and marks
 * together. Where the user has to decide first, it rolls back and returns a question; kennzeichnen
 * takes that result, raises the counter again and sets the marks. One DatevErgebnis passes through
 * the helpers and gathers messages, the error, log lines and the invoices written.
 */
#include "invoicing/fibu/datevlauf.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/fibu/datadatevprotokoll.h"
#include "invoicing/fibu/fibudatei.h"
#include "invoicing/fibu/fibutransaktion.h"
#include "invoicing/fibu/fibupruefung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"

using namespace datenzugriff;
using mv::vcl::MsgType;

namespace fibu {

namespace {

// an error of another transaction holding the row
bool datevSperrkonflikt(const std::exception& e)
{
    // Only the message text tells a conflict from a real error, so it is compared in lower case:
    // "Deadlock" and "LOCK CONFLICT" both match. zaehlerErhoehen retries on a match and reports at
    // once otherwise.
    const QString t = fehlerText(e).toLower();
    return t.contains(QStringLiteral("lock")) || t.contains(QStringLiteral("deadlock"))
           || t.contains(QStringLiteral("update conflict"));
}

// a message of the run, left to the result for the window
void datevMeldung(DatevErgebnis& e, const QString& text, MsgType typ)
{
    // Messages pile up in the order in which they were raised, so a run can return several.
    e.Meldungen.append({text, typ, mv::vcl::mbOK});
}

// the run's error report, left to the result for the window
void datevBericht(DatevErgebnis& e, const QString& routine, const QString& text, const QString& detail)
{
    // There is room for one error: a later call replaces the text and routine of an earlier one.
    e.Fehler = TErgebnis<>::Fehler(text, detail);
    e.FehlerRoutine = routine;
}

// The settings of SYSTEM a run uses.
struct DatevSystem {
    // Berater and Mandant go into the file header; the two default accounts stand in for groups
    // without an account of their own, Erloes for outgoing and Kosten for supplier invoices.
    QString Berater, Mandant, DefaultErloes, DefaultKosten;
};

// one booking group of an invoice
struct Gruppe {
    // Already resolved: beleg has put the default account in here if the group had none.
    QString Konto;
    double Betrag = 0;
};

// what the run works on, in the run's transaction
class Lauf {
public:
    Lauf(const DatevAuftrag& a, DatevErgebnis& e, mv::db::Transaction* t, const DatevLauf::Uhr& uhr)
        : m_a(a), m_e(e), m_t(t), m_uhr(uhr)
    {
    }

    // Side and format together choose the folder, the SQL and the message texts, so both are asked
    // through these helpers.
    bool ausgang() const { return m_a.Seite == Belegseite::Ausgang; }
    bool extf() const { return m_a.Format == DatevFormat::Extf; }
    // the supplier side's old format keeps no protocol file
    bool mitProtokolldatei() const { return ausgang() || extf(); }

    void log(const QString& text)
    {
        // The clock is asked anew for every line, giving for example "[07.03.2025 14:05:09]
        // Datev-Export gestartet.". The lines stay in the result, from which protokollSpeichern
        // writes the protocol file and the EXTF log row takes its text.
        m_e.Protokoll << QStringLiteral("[") + m_uhr().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                             + QStringLiteral("] ") + text;
    }

    QString ordner() const
    {
        // The old format uses one folder for both sides, while EXTF has one for each side. File
        // names are appended directly, so the configured path has to end with its separator.
        if (!extf())
            return m_a.Ordner.DatevPfad;
        return ausgang() ? m_a.Ordner.DatevPfAusRech : m_a.Ordner.DatevPfEinRech;
    }

    QString dateiName() const
    {
        // The name is the same for every run of a format, so a later run writes to the same file;
        // this is why kennzeichnen compares the file's hash before it marks.
        return ordner() + (extf() ? QStringLiteral("EXTF_Buchungsstapel.csv") : QStringLiteral("Buchungen.txt"));
    }

    DatevSystem system()
    {
        // Takes the first SYSTEM row by NUMMER, the same row from which zaehlerErhoehen reads the
        // new run number.
        auto q = abfrage(m_t, QStringLiteral("select first 1 DATEVBERATERNR, DATEVMANDANTENNR, DATEVDEFAULTERLOESKTO, "
                                             "DATEVDEFAULTKOSTKTO from SYSTEM order by NUMMER"));
        q->open();
        DatevSystem s;
        s.Berater = q->fieldByName(QStringLiteral("DATEVBERATERNR")).asString();
        s.Mandant = q->fieldByName(QStringLiteral("DATEVMANDANTENNR")).asString();
        s.DefaultErloes = q->fieldByName(QStringLiteral("DATEVDEFAULTERLOESKTO")).asString();
        s.DefaultKosten = q->fieldByName(QStringLiteral("DATEVDEFAULTKOSTKTO")).asString();
        return s;
    }

    // The head values of the invoice's lines and its booking groups (each
    // with amount and account), read in one statement.
    DatevBuchung beleg(const QString& nr, const DatevSystem& s, QList<Gruppe>& g)
    {
        // The query is built for the first invoice and reused for the following ones with new
        // parameters; the side cannot change within a run.
        if (!m_beleg) {
            // Both statements give their columns the same names, so the reading below serves both
            // sides. The left joins keep the invoice row even without partner, currency or groups.
            // Supplier positions are summed by account and tax rate: 100 and 50 on account 4930 at
            // 19 % plus 20 on 4930 at 7 % give two groups, 150 and 20.
            m_beleg = ausgang()
                          ? abfrage(m_t, QStringLiteral("select r.DRUCKDATUM as BELEGDATUM, r.ZIELDATUM, r.UST_ID, "
                                                        "k.DEBITORNR as PARTNER, k.SUCHNAME as TEXT, w.KZ, "
                                                        "g.RERLOESKONTO as KONTO, g.RBRUTTOBETRAG as BRUTTO from RECHKOPF r "
                                                        "left join KUNDEN k on k.KUNDENNR = r.KUNDENNR "
                                                        "left join WAEHRUNG w on w.NUMMER = r.WAEHRUNGNR "
                                                        "left join RECHPOS_KONTEN_MWST(r.RECHNR) g on 1 = 1 "
                                                        "where r.RECHNR = :R"))
                          : abfrage(m_t, QStringLiteral("select r.DATUM as BELEGDATUM, r.UST_ID, l.KREDITORNR as PARTNER, "
                                                        "l.NAME as TEXT, w.KZ, p.KONTO, p.BRUTTO from BESTRECHKOPF r "
                                                        "left join LIEFERST l on l.LIEFNR = r.LIEFNR "
                                                        "left join WAEHRUNG w on w.NUMMER = r.WAEHRUNGNR "
                                                        "left join (select RECHNR, KONTO, STEUERPROZ, sum(GPREISBRUTTO) as BRUTTO "
                                                        "from BESTRECHPOS where RECHNR = :R2 group by RECHNR, KONTO, STEUERPROZ) p "
                                                        "on p.RECHNR = r.RECHNR where r.RECHNR = :R"));
        }
        mv::db::Query* q = m_beleg.get();
        // Outgoing invoice numbers are bound as integers, supplier invoice numbers as text. The
        // supplier statement needs the number twice, since the inner select has its own parameter
        // R2.
        q->paramByName(QStringLiteral("R")).setValue(ausgang() ? QVariant(nr.toInt()) : QVariant(nr));
        if (!ausgang())
            q->paramByName(QStringLiteral("R2")).setValue(nr);
        q->open();
        DatevBuchung b;
        b.BelegNr = nr;
        g.clear();
        // The head values repeat on each row of the join, so the first row is enough; they have to
        // be read before the loop below moves on. For an unknown invoice number they stay empty
        // and so does the group list.
        if (!q->eof()) {
            b.Belegdatum = q->fieldByName(QStringLiteral("BELEGDATUM")).asDate();
            // ZIELDATUM is a column of the outgoing statement only; for supplier invoices the date
            // stays invalid, which means none.
            if (ausgang())
                b.Zieldatum = q->fieldByName(QStringLiteral("ZIELDATUM")).asDate();
            b.UstId = q->fieldByName(QStringLiteral("UST_ID")).asString();
            b.Gegenkonto = q->fieldByName(QStringLiteral("PARTNER")).asString();
            b.Text = q->fieldByName(QStringLiteral("TEXT")).asString();
            b.Waehrung = q->fieldByName(QStringLiteral("KZ")).asString();
        }
        for (; !q->eof(); q->next()) {
            // An invoice without groups still yields one row, with amount and account both null
            // from the left join. Skipping it leaves `g` empty, and schreiben then passes the
            // invoice over. A row with just one of the two missing is kept as a group.
            if (q->fieldByName(QStringLiteral("BRUTTO")).isNull() && q->fieldByName(QStringLiteral("KONTO")).isNull())
                continue; // no group
            const int konto = q->fieldByName(QStringLiteral("KONTO")).asInteger();
            // An account of 0 or below counts as not set: 8400 becomes "8400", 0 becomes the
            // side's default account.
            g.append({konto > 0 ? QString::number(konto) : (ausgang() ? s.DefaultErloes : s.DefaultKosten),
                      q->fieldByName(QStringLiteral("BRUTTO")).asDouble()});
        }
        // Closed so that the next call can bind another number and open the query again.
        q->close();
        return b;
    }

    // the writer; the result code
    int schreiben(const DatevSystem& s)
    {
        // The result codes are 0 header, 1 booking line, 2 closing, 3 preparing the file, 4
        // reading an invoice and 5 success. Codes 0, 1, 3 and 4 return early, so no protocol file
        // is written for them; the log lines remain in the result.
        log(QStringLiteral("Datev-Export gestartet."));
        m_e.Datei = dateiName();
        const QString pfad = mv::win::localPath(m_e.Datei);
        // The output file has to be there beforehand: a missing one ends the run with code 3
        // instead of being created, which also catches a wrong folder.
        if (!QFile::exists(pfad)) {
            log(QStringLiteral("Ausgabedatei vorbereiten: Fehler! (Ausgabedatei existiert nicht)"));
            log(QStringLiteral("  Pfad/Datei: ") + m_e.Datei);
            return 3;
        }
        // Held by pointer because it is constructed inside the try but used by the header, line
        // and closing steps after it.
        std::unique_ptr<FibuDatei> datei;
        try {
            datei = std::make_unique<FibuDatei>(m_e.Datei);
        } catch (const FibuDateiFehler& f) {
            log(QStringLiteral("Ausgabedatei vorbereiten: Fehler!"));
            log(QStringLiteral("  ") + f.text());
            log(QStringLiteral("  Pfad/Datei: ") + m_e.Datei);
            return 3;
        }
        log(QStringLiteral("Ausgabedatei vorbereiten: OK."));

        DatevKopf k;
        k.BeraterNr = s.Berater;
        k.MandantenNr = s.Mandant;
        k.Von = m_a.Von;
        k.Bis = m_a.Bis;
        k.Erstellt = m_uhr();
        try {
            // The order is part of the format: EXTF needs the header first and the column names
            // second, before any booking; the old format has the header line alone.
            if (extf()) {
                datei->zeile(extfKopf(k));
                datei->zeile(extfSpalten());
            } else {
                datei->zeile(altKopf(k));
            }
        } catch (const FibuDateiFehler&) {
            datevMeldung(m_e, extf() ? (ausgang() ? QStringLiteral("_DATEV2017_EXPORT_KOPF!")
                                             : QStringLiteral("_Datev2017_Export_Kopf!"))
                                : QStringLiteral("_DATEV_EXPORT_KOPF!"),
                         MsgType::Warning);
            log(QStringLiteral("Kopfsatz schreiben: Fehler!"));
            return 0;
        }
        if (extf()) {
            log(QStringLiteral("Kopfsatz (Header) schreiben: OK."));
            log(QStringLiteral("Überschrift der Nutzdaten schreiben: OK."));
        } else {
            log(QStringLiteral("Kopfsatz schreiben: OK."));
        }
        // From here on the list holds the invoices this run has finished; markierenFestschreiben
        // marks exactly these, not the ones requested.
        m_e.Exportiert.clear();

        for (const QString& nr : m_a.Rechnungen) {
            QList<Gruppe> gr;
            DatevBuchung b;
            try {
                // One invoice that cannot be read ends the whole run. Its number is kept so that
                // ausfuehren can name it in the error text for code 4.
                b = beleg(nr, s, gr);
            } catch (const std::exception& ex) {
                log(QStringLiteral("Rechnung ") + nr + QStringLiteral(": Problem beim Sammeln der Rechnungspositionen."));
                log(QStringLiteral("  ") + fehlerText(ex));
                m_fehlerRechnung = nr;
                return 4;
            }
            // Without a group there is nothing to book. The invoice is left out of Exportiert too,
            // so it stays unmarked.
            if (gr.isEmpty())
                continue;
            for (const Gruppe& g : gr) {
                // The head values in `b` serve all groups of the invoice; only account and amount
                // change from line to line.
                b.Konto = g.Konto;
                b.Betrag = g.Betrag;
                const std::optional<QString> z =
                    extf() ? extfZeile(b, m_a.Seite, m_a.Zieldatum) : altZeile(b);
                // No text means that the format writes no line for this group, such as an amount
                // of 0 in the old format. The invoice still counts as exported, even if all its
                // groups are dropped this way.
                if (!z)
                    continue;
                try {
                    datei->zeile(*z);
                } catch (const FibuDateiFehler&) {
                    const QString w = extf() ? (ausgang() ? QStringLiteral("_DATEV2017_EXPORT_ZEILE (R.-Nr.: ")
                                                          : QStringLiteral("_Datev2017_Export_Zeile (R.-Nr.: "))
                                             : QStringLiteral("_DATEV_EXPORT_ZEILE (R.-Nr.: ");
                    datevMeldung(m_e, w + nr + QStringLiteral(")"), MsgType::Warning);
                    log(QStringLiteral("Rechnung ") + nr + QStringLiteral(" - Zeile schreiben: Fehler!"));
                    // Invoices finished before this point are already in Exportiert, but
                    // ausfuehren rolls back on any code other than 5, so they remain unmarked.
                    return 1;
                }
                log(QStringLiteral("Rechnung ") + nr + QStringLiteral(" - Zeile schreiben: OK."));
            }
            // Reached only after the last group has gone through, so an invoice is never listed
            // half written.
            m_e.Exportiert << nr;
        }

        // Success is assumed until closing fails; a failed close counts as a failed run, although
        // every line was accepted before.
        int code = 5;
        try {
            datei->schliessen();
            log(QStringLiteral("Ausgabedatei schließen: OK."));
        } catch (const FibuDateiFehler& f) {
            log(QStringLiteral("Ausgabedatei schließen: Fehler!"));
            log(QStringLiteral("  ") + f.text());
            code = 2;
        }
        log(code == 5 ? QStringLiteral("Datev-Export erfolgreich ausgeführt.")
                      : QStringLiteral("Datev-Export mit Fehler(n) beendet."));
        // Saved last, so that the file also holds the closing result and the final line. After
        // code 2 it is written as well, and ausfuehren then deletes it again.
        if (mitProtokolldatei())
            protokollSpeichern();
        return code;
    }

    void protokollSpeichern()
    {
        if (m_e.Protokoll.isEmpty()) {
            datevMeldung(m_e, QStringLiteral("Export-Protokoll ist leer."), MsgType::Warning);
            return;
        }
        // The colons are replaced because Windows does not allow them in file names: 07.03.2025
        // 14:05:09 gives "07.03.2025_14.05.09_Datev_Export_Protokoll.txt".
        QString name = m_uhr().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral("_Datev_Export_Protokoll.txt");
        name.replace(QLatin1Char(':'), QLatin1Char('.')).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString pfad = ordner() + name;
        try {
            FibuDatei d(pfad);
            for (const QString& z : m_e.Protokoll)
                d.zeile(z);
            d.schliessen();
            // Set only after closing has worked, so a name in the result stands for a completely
            // written file. A failure here gives a message but leaves the run's result code as it
            // is.
            m_e.Protokolldatei = pfad;
        } catch (const FibuDateiFehler&) {
            datevMeldung(m_e, QStringLiteral("Fehler beim Speichern des Export-Protokolls."), MsgType::Error);
        }
    }

    // Empty unless schreiben returned 4.
    QString fehlerRechnung() const { return m_fehlerRechnung; }

private:
    // The order, the result, the transaction and the clock belong to the caller and have to
    // outlive this object.
    const DatevAuftrag& m_a;
    DatevErgebnis& m_e;
    mv::db::Transaction* m_t;
    const DatevLauf::Uhr& m_uhr;
    QString m_fehlerRechnung;
    // Runs in m_t. ausfuehren declares the transaction before the Lauf object, so this query is
    // destroyed before its transaction.
    std::unique_ptr<mv::db::Query> m_beleg;
};

// the DATEV program files next to a configured converter
bool datevProgrammeDa(const DatevAuftrag& a)
{
    // One missing file is enough for false. ausfuehren asks this before the counter is raised and
    // only for the old format with a converter set, so a refusal needs no rollback.
    for (const char* f : {"Damo32.ini", "INPUT32.ini", "OUTPUT32.ini"})
        if (!QFile::exists(mv::win::localPath(a.Ordner.DatevPfad + QString::fromLatin1(f))))
            return false;
    return true;
}

void programmeFehlen(DatevErgebnis& e, const DatevAuftrag& a)
{
    const QString p = a.Ordner.DatevPfad;
    datevMeldung(e, a.Seite == Belegseite::Ausgang
                     ? QStringLiteral("In dem Verzeichnis ") + p
                           + QStringLiteral("konnten nicht alle Datev-Dateien gefunden werden.\r\nBitte überprüfen Sie die "
                                            "Pfadangabe in der Datei Haupt.ini.")
                     : QStringLiteral("In dem Verzeichnis\r\n") + p + QStringLiteral("\r\n")
                           + QStringLiteral("konnten nicht alle Datev-Dateien gefunden werden.") + QStringLiteral("\r\n")
                           + QStringLiteral("Bitte überprüfen Sie die Pfadangabe in der Datei Haupt.ini!"),
                 MsgType::Error);
}

// starts the configured converter without a shell
bool konverterStarten(const DatevAuftrag& a)
{
    // splitCommand splits at spaces but keeps double-quoted parts together, so a program path with
    // spaces has to be quoted in the setting. The first part is the program, the rest are its
    // arguments; a blank setting yields no parts and so false.
    QStringList teile = QProcess::splitCommand(a.Ordner.DatevKonverter);
    if (teile.isEmpty())
        return false;
    const QString programm = mv::win::localPath(teile.takeFirst());
    // Returns as soon as the process has started, with DatevPfad as its working directory. True
    // therefore says nothing about whether the conversion itself succeeded.
    return QProcess::startDetached(programm, teile, mv::win::localPath(a.Ordner.DatevPfad));
}

QString routine(const DatevAuftrag& a)
{
    // Builds the label under which a failed writing step is reported; database errors use
    // leseRoutine instead.
    const QString fenster = a.Seite == Belegseite::Ausgang ? QStringLiteral("TFRechUebersicht.")
                                                           : QStringLiteral("TFBestRechUebersicht.");
    return fenster + (a.Format == DatevFormat::Extf ? QStringLiteral("_Export_In_Datev2017_BW")
                                                    : QStringLiteral("_Export_In_Datev_BW"));
}

// the label a database error of the counter or the marks is shown under
QString leseRoutine(const DatevAuftrag& a)
{
    return a.Seite == Belegseite::Ausgang ? QStringLiteral("TFRechUebersicht._Export_DATEV()")
                                          : QStringLiteral("TFBestRechUebersicht._Export_DATEV()");
}

// `t` rolled back: the counter it raised is given back, and with it the
// run's export number
void laufZuruecknehmen(mv::db::Transaction& t, DatevErgebnis& e)
{
    // The rollback also releases the SYSTEM row, so a waiting run can go on. The number is cleared
    // because the next run will be given the same one.
    transaktionZuruecknehmen(&t);
    e.ExportNr = 0;
}

// Starts `t` and raises the side's run counter in it (the claim a second run
// waits on, retried while another run holds it); the new number in
// e.ExportNr. False when it could not be raised: told in `e`, `t` rolled
// back.
bool zaehlerErhoehen(mv::db::Transaction& t, const DatevAuftrag& a, DatevErgebnis& e)
{
    // Each side has its own counter column. The name is put into the SQL text because a column
    // cannot be a parameter; it comes from these two constants and not from input.
    const QString zaehler =
        a.Seite == Belegseite::Ausgang ? QStringLiteral("DATEVABRECHNR") : QStringLiteral("DATEVABRECHNR_EK");
    for (int versuch = 0;; ++versuch) {
        try {
            // Every attempt starts the transaction afresh, since the one before it was rolled back
            // in the catch.
            t.start();
            // The changed row stays locked until `t` ends, and this lock is the claim. An empty
            // counter starts at 1 through coalesce. Reading it back in the same transaction gives
            // this run's own number, for example 42 after 41.
            datenzugriff::ausfuehren(&t, QStringLiteral("update SYSTEM set %1 = coalesce(%1, 0) + 1").arg(zaehler));
            e.ExportNr = wert(&t, QStringLiteral("select first 1 %1 from SYSTEM order by NUMMER").arg(zaehler)).toInt();
            return true;
        } catch (const std::exception& ex) {
            transaktionZuruecknehmen(&t);
            // Attempts 0 to 299 are followed by a pause of 50 ms, so a blocked run gives up after
            // 300 pauses, about 15 seconds plus the time of the statements. Other errors are not
            // retried.
            if (versuch < 300 && datevSperrkonflikt(ex)) {
                QThread::msleep(50);
                continue;
            }
            // A claim still held by another run is an ordinary situation and gives a warning;
            // anything else is reported as an error with its routine.
            if (datevSperrkonflikt(ex))
                datevMeldung(e, QStringLiteral("Ein anderer DATEV-Export läuft gerade. Bitte versuchen Sie es später noch "
                                               "einmal."),
                             MsgType::Warning);
            else
                datevBericht(e, leseRoutine(a), QStringLiteral("Fehler beim Update der Abrechnungsnummer.\r\n") + fehlerText(ex),
                             fehlerText(ex));
            return false;
        }
    }
}

// The written invoices marked with e.ExportNr and committed together with
// the counter raised in `t`. On an error: rolled back, told in `e`, the
// protocol file deleted.
bool markierenFestschreiben(mv::db::Transaction& t, const DatevAuftrag& a, DatevErgebnis& e)
{
    const bool ausgang = a.Seite == Belegseite::Ausgang;
    try {
        auto marke = abfrage(&t, ausgang ? QStringLiteral("update RECHKOPF rk set rk.EXPORTIERT = 'J', rk.EXPORTNR = :N "
                                                          "where rk.RECHNR = :R")
                                         : QStringLiteral("update BESTRECHKOPF brk set brk.EXPORTIERT = 'J', "
                                                          "brk.EXPORTNR = :N where brk.RECHNR = :R"));
        // The run number is the same for all invoices and is bound once; only R changes in the
        // loop.
        marke->paramByName(QStringLiteral("N")).setValue(e.ExportNr);
        for (const QString& nr : e.Exportiert) {
            marke->paramByName(QStringLiteral("R")).setValue(ausgang ? QVariant(nr.toInt()) : QVariant(nr));
            marke->execSql();
        }
        // Counter and marks become visible to others in one step, and the claim ends here.
        // Markiert is set afterwards, so it is true only for committed marks.
        transaktionFestschreiben(&t);
        e.Markiert = true;
        return true;
    } catch (const std::exception& ex) {
        // Takes back the counter and all marks set so far, so no invoice of the run stays marked
        // when one update fails. The booking file itself is not touched.
        laufZuruecknehmen(t, e);
        datevBericht(e, leseRoutine(a),
                     (ausgang ? QStringLiteral("Fehler beim Update des Rechnungskopfes für Rechnungsnummer(n) ")
                              : QStringLiteral("Fehler beim Update des Rechnungskopfes für Eingangsechnungsnummer(n) "))
                         + e.Exportiert.join(QLatin1Char(',')) + QStringLiteral(" (Exportiert-Kennzeichnung).\r\n")
                         + fehlerText(ex),
                     fehlerText(ex));
        // A protocol file would otherwise report a successful export whose invoices are not
        // marked.
        if (!e.Protokolldatei.isEmpty())
            QFile::remove(mv::win::localPath(e.Protokolldatei));
        e.Protokolldatei.clear();
        return false;
    }
}

// the old format's note after the marks
void altGekennzeichnet(DatevErgebnis& e, const DatevAuftrag& a)
{
    datevMeldung(e, a.Ordner.DatevKonverter.isEmpty() || a.Seite != Belegseite::Ausgang
                        ? QStringLiteral("Die Rechnungen wurden entsprechend als exportiert gekennzeichnet.")
                        : QStringLiteral("Die Rechnungen wurden in das Datev-Format konvertiert. Die Konvertierung wurde in "
                                         "der Datei \r\n")
                              + a.Ordner.DatevPfad + QStringLiteral("Protokoll.prt\r\nprotokolliert.\r\n\r\n")
                              + QStringLiteral("Dateien für Steuerberater: EV01 u. neueste ED00\?\?-Datei\r\n\r\n")
                              + QStringLiteral("Die Rechnungen wurden entsprechend als exportiert gekennzeichnet."),
                 MsgType::Information);
}

// the hash of the file's content (empty when it cannot be read)
QByteArray dateistand(const QString& datei)
{
    QFile f(mv::win::localPath(datei));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // The hash is taken over the raw bytes, so any change of content gives another value, while
    // the file's time stamp plays no part.
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// those of `nummern` already marked as exported, read in `t`
QStringList schonMarkiert(mv::db::Transaction& t, const DatevAuftrag& a, const QStringList& nummern)
{
    const bool ausgang = a.Seite == Belegseite::Ausgang;
    // One query serves all numbers: it is opened and closed again for each of them. A number
    // without a row counts as not marked.
    auto q = abfrage(&t, ausgang ? QStringLiteral("select EXPORTIERT from RECHKOPF where RECHNR = :R")
                                 : QStringLiteral("select EXPORTIERT from BESTRECHKOPF where RECHNR = :R"));
    QStringList l;
    for (const QString& nr : nummern) {
        q->paramByName(QStringLiteral("R")).setValue(ausgang ? QVariant(nr.toInt()) : QVariant(nr));
        q->open();
        bool markiert = false;
        for (; !q->eof(); q->next())
            markiert = markiert || q->fieldByName(QStringLiteral("EXPORTIERT")).asString() == QStringLiteral("J");
        q->close();
        if (markiert)
            l << nr;
    }
    return l;
}

} // namespace

QString DatevLauf::codeText(int code)
{
    // 4 and 5 have no fixed text: ausfuehren builds the one for 4 with the invoice number, and 5
    // is success.
    switch (code) {
    case 0: return QStringLiteral("Beim Schreiben des Export-Kopfsatzes ist ein Fehler aufgetreten.");
    case 1: return QStringLiteral("Beim Schreiben eines Export-Satzes ist ein Fehler aufgetreten.");
    case 2: return QStringLiteral("Beim Schließen der Ausgabedatei ist ein Fehler aufgetreten.");
    case 3: return QStringLiteral("Beim Vorbereiten der Ausgabedatei ist ein Fehler aufgetreten.");
    default: return QString();
    }
}

bool zieldatumSchreiben()
{
    // Writing the due date is the default: a missing settings object or an empty value means yes.
    // Case and outer spaces do not matter, so " j " is yes as well, while any other value switches
    // it off.
    const QString w = _dataGlobal ? _dataGlobal->Datev2017_Belegfeld2_Zieldatum_Schreiben.trimmed().toUpper() : QString();
    return w.isEmpty() || w == QStringLiteral("J");
}

DatevLauf::DatevLauf(Uhr uhr, mv::db::Database* db) : m_uhr(std::move(uhr)), m_db(db)
{
    // A caller may pass its own clock to fix all times of a run; without one the system time is
    // used.
    if (!m_uhr)
        m_uhr = [] { return QDateTime::currentDateTime(); };
}

DatevErgebnis DatevLauf::ausfuehren(const DatevAuftrag& a)
{
    // The checks that need no database change come first, so these exits leave no transaction
    // behind.
    DatevErgebnis e;
    const bool ausgang = a.Seite == Belegseite::Ausgang;
    const bool extf = a.Format == DatevFormat::Extf;
    if (a.Rechnungen.isEmpty()) {
        datevMeldung(e, ausgang ? QStringLiteral("Es wurden keine Rechnungen markiert!")
                                : QStringLiteral("Es wurden keine Rechnungen markiert."),
                     MsgType::Information);
        return e;
    }
    // An empty text means that both dates are there; otherwise it is the message for the user.
    const QString zeitraum = zeitraumFehlt(a.Von.isValid(), a.Bis.isValid());
    if (!zeitraum.isEmpty()) {
        datevMeldung(e, zeitraum, MsgType::Warning);
        return e;
    }
    if (!extf && !a.Ordner.DatevKonverter.isEmpty() && !datevProgrammeDa(a)) {
        programmeFehlen(e, a);
        return e;
    }
    if (extf) {
        // the run tells it as an error
        if (const TErgebnis<> r = T_dataDatevProtokoll::_EXTF_Verzeichnisse_Pruefen(a.Ordner); !r) {
            datevMeldung(e, r.Meldung(), MsgType::Error);
            return e;
        }
    }

    // Everything up to the marks happens in this one transaction. Each return below it either
    // follows a rollback or comes after the commit.
    mv::db::Transaction t;
    laufTransaktion(t, m_db);
    // the run counter first: a second run waits here until this one ended
    if (!zaehlerErhoehen(t, a, e))
        return e;

    Lauf lauf(a, e, &t, m_uhr);
    DatevSystem sys;
    try {
        // what another run marked meanwhile blocks this one
        QStringList zeilen;
        // The checks run after the claim, inside the run's transaction. The outgoing check takes
        // the numbers as integers, the supplier check takes them as text.
        if (ausgang) {
            QList<int> nummern;
            for (const QString& nr : a.Rechnungen)
                nummern << nr.toInt();
            zeilen = pruefeAusgang(&t, nummern, QString(), false);
        } else {
            zeilen = pruefeEingang(&t, a.Rechnungen, false);
        }
        // Each line is judged by itself, so that the message lists only the ones that block; the
        // others do not stop the export here.
        QStringList sperren;
        for (const QString& z : zeilen)
            if (sperrt({z}))
                sperren << z;
        if (!sperren.isEmpty()) {
            laufZuruecknehmen(t, e);
            datevMeldung(e, QStringLiteral("Der Export kann nicht durchgeführt werden:\r\n") + sperren.join(QStringLiteral("\r\n")),
                         MsgType::Warning);
            return e;
        }
        sys = lauf.system();
    } catch (const std::exception& ex) {
        laufZuruecknehmen(t, e);
        datevBericht(e, leseRoutine(a), fehlerText(ex), fehlerText(ex));
        return e;
    }

    e.Code = lauf.schreiben(sys);
    // Any code but 5 gives counter and claim back and leaves the invoices unmarked, so the same
    // selection can be exported again.
    if (e.Code != 5) {
        laufZuruecknehmen(t, e);
        QString text = codeText(e.Code);
        if (e.Code == 4)
            text = QStringLiteral("Beim Sammeln der Rechnungspostionen zu Rechnung ") + lauf.fehlerRechnung()
                   + QStringLiteral(" ist ein Fehler aufgetreten.");
        // A file that cannot be prepared is often a matter of the configured path, so code 3 adds
        // that hint to the message; the detail text stays without it.
        datevBericht(e, routine(a), e.Code == 3 ? text + QStringLiteral("\r\n(Möglicherweise falsche Pfadangabe für Datev-Pfad.)") : text,
                     text);
        datevMeldung(e, QStringLiteral("Der Rechnungsexport wurde fehlerhaft beendet.\r\nDie eventuell generierte "
                                       "Protokolldatei wird deshalb gelöscht."),
                     MsgType::Warning);
        // Only code 2 can have left a protocol file here, as the other failures return before it
        // is saved.
        if (!e.Protokolldatei.isEmpty())
            QFile::remove(mv::win::localPath(e.Protokolldatei));
        e.Protokolldatei.clear();
        return e;
    }

    // old format: DATEV's converter, or the user decides
    if (!extf) {
        const QString frage = QStringLiteral("Sollen die Rechnungen jetzt als exportiert") + QStringLiteral("\r\n")
                              + QStringLiteral("gekennzeichnet werden?");
        QString entscheidung;
        if (!a.Ordner.DatevKonverter.isEmpty()) {
            // The converter starts after the file has been closed, but before anything is marked;
            // if it cannot be started, the counter is given back and the invoices stay unmarked.
            if (!konverterStarten(a)) {
                laufZuruecknehmen(t, e);
                datevMeldung(e, QStringLiteral("Der DATEV-Konverter konnte nicht gestartet werden:\r\n") + a.Ordner.DatevKonverter,
                             MsgType::Error);
                return e;
            }
            // With a converter, only the supplier side asks before marking. For outgoing invoices
            // the text stays empty, and the run goes on to the marks directly.
            if (!ausgang)
                entscheidung = QStringLiteral("Die Rechnungen wurden in das Datev-Format\r\nkonvertiert. Die Konvertierung "
                                              "wurde in der Datei \r\n")
                               + a.Ordner.DatevPfad + QStringLiteral("Protokoll.prt protokolliert.\r\n\r\n")
                               + QStringLiteral("Dateien für Steuerberater: EV01 u. neueste ED00\?\?-Datei\r\n\r\n") + frage;
        } else {
            entscheidung = QStringLiteral("Die Buchungen wurden in die Datei \r\n") + e.Datei
                           + QStringLiteral("\r\ngeschrieben. Der DATEV-Konverter DAMO32.exe ist hier nicht verfügbar: "
                                            "die Datei muss mit DATEV konvertiert werden.\r\n\r\n")
                           + frage;
        }
        if (!entscheidung.isEmpty()) {
            // the file is written; the counter is given back so that no
            // claim is held while the user decides (kennzeichnen raises it)
            laufZuruecknehmen(t, e);
            // The caller hands this result to kennzeichnen if the user agrees. If not, nothing
            // needs undoing, since the transaction has already been rolled back.
            e.Entscheidung = TErgebnis<>::Rueckfrage(entscheidung);
            // the converter works on the file itself; without it the file
            // waits for the user and must still be this run's at the marks
            if (a.Ordner.DatevKonverter.isEmpty())
                e.Dateistand = dateistand(e.Datei);
            return e;
        }
    }

    // the counter and the marks in one step
    if (!markierenFestschreiben(t, a, e))
        return e;

    if (!extf) {
        altGekennzeichnet(e, a);
        return e;
    }

    // EXTF: the log row
    QFile f(mv::win::localPath(e.Datei));
    // The log row stores the file's content as Unicode, so the Windows-1252 bytes are converted
    // back. If the file cannot be opened, the text is empty and the row is still created.
    const QString text = f.open(QIODevice::ReadOnly) ? mv::text::fromWin1252(f.readAll()) : QString();
    // The supplier list ends with a comma, the outgoing one does not: "A1,A2," against
    // "1001,1002". An empty list stays empty on both sides.
    const QString belege = ausgang ? e.Exportiert.join(QLatin1Char(','))
                                   : (e.Exportiert.isEmpty() ? QString() : e.Exportiert.join(QLatin1Char(',')) + QLatin1Char(','));
    // The marks are already committed, so an error here cannot take them back; it is reported, and
    // the closing message says that no protocol was created.
    try {
        T_dataDatevProtokoll log;
        if (m_db)
            log.ta_Temp->setDefaultDatabase(m_db);
        // The end of the period is passed before its start, both as midnight of the day. The side
        // is given as 1 for outgoing and 2 for supplier invoices.
        e.Protokolliert = log._Protokoll_Anlegen(a.Anmeldename, QStringLiteral("N"), belege, text,
                                                 e.Protokoll.join(QStringLiteral("\r\n")), e.ExportNr, ausgang ? 1 : 2,
                                                 QDateTime(a.Bis, QTime(0, 0)), QDateTime(a.Von, QTime(0, 0)), m_uhr());
    } catch (const std::exception& ex) {
        datevBericht(e, QStringLiteral("T_dataDatevProtokoll._Protokoll_Anlegen()"),
                     QStringLiteral("Problem beim Öffnen des Datev Protokoll."), fehlerText(ex));
    }
    datevMeldung(e, QStringLiteral("Die Rechnungen wurden in das neue DATEV-Format konvertiert. \r\nDer DATEV- Buchungsstapel "
                                   "wurde in der Datei \r\n")
                        + (ausgang ? a.Ordner.DatevPfAusRech : a.Ordner.DatevPfEinRech)
                        + QStringLiteral("EXTF_Buchungsstapel.csv\r\ngespeichert.\r\n\r\n")
                        + QStringLiteral("Datei für Steuerberater: EXTF_Buchungsstapel.csv- Datei\r\n\r\n")
                        + QStringLiteral("Die Rechnungen wurden entsprechend als exportiert gekennzeichnet.\r\n\r\n")
                        + (e.Protokolliert ? QStringLiteral("Es wurde ein Export-Protokoll in der Datenbank angelegt!")
                                           : QStringLiteral("FEHLER: Es wurde KEIN Export-Protokoll angelegt!")),
                 MsgType::Information);
    return e;
}

DatevErgebnis DatevLauf::kennzeichnen(const DatevAuftrag& a, DatevErgebnis e)
{
    // `e` is the result that ausfuehren returned with its question. Messages, error and number are
    // reset, while Exportiert, Datei and Dateistand are kept, because the steps below work from
    // them.
    e.Meldungen.clear();
    e.Fehler = TErgebnis<>();
    e.FehlerRoutine.clear();
    e.Entscheidung = TErgebnis<>();
    e.Markiert = false;
    e.ExportNr = 0;

    mv::db::Transaction t;
    laufTransaktion(t, m_db);
    // The number can differ from the one the writing run had, since that one was given back and
    // another run may have used it meanwhile.
    if (!zaehlerErhoehen(t, a, e))
        return e;
    QStringList markiert;
    try {
        // another run may have marked some while the user decided
        markiert = schonMarkiert(t, a, e.Exportiert);
    } catch (const std::exception& ex) {
        laufZuruecknehmen(t, e);
        datevBericht(e, leseRoutine(a), fehlerText(ex), fehlerText(ex));
        return e;
    }
    // One invoice already marked stops the whole step, so the written file and the marks are not
    // left covering different invoices.
    if (!markiert.isEmpty()) {
        laufZuruecknehmen(t, e);
        datevMeldung(e, QStringLiteral("Die Rechnungen wurden nicht als exportiert gekennzeichnet: inzwischen wurden "
                                       "diese Rechnungen von einem anderen Export gekennzeichnet:\r\n")
                            + markiert.join(QStringLiteral(", ")),
                     MsgType::Warning);
        return e;
    }
    // a run writes the file only while it holds the counter, as this step now
    if (a.Ordner.DatevKonverter.isEmpty() && dateistand(e.Datei) != e.Dateistand) {
        laufZuruecknehmen(t, e);
        datevMeldung(e, QStringLiteral("Die Rechnungen wurden nicht als exportiert gekennzeichnet: die Datei \r\n") + e.Datei
                            + QStringLiteral("\r\nwurde inzwischen von einem anderen Export überschrieben."),
                     MsgType::Warning);
        return e;
    }
    // On failure the helper has already rolled back and put the error into `e`, so returning is
    // all that remains.
    if (!markierenFestschreiben(t, a, e))
        return e;
    altGekennzeichnet(e, a);
    return e;
}

} // namespace fibu
