// The automatic operating states: the check of the work centres against
// their shift calendars, the monitor's status and the log.
#include "shopfloor/daten/autobetriebszustand.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "platform/win/inifile.h"
#include "platform/win/workstation.h"
#include "shopfloor/daten/zeiteinheiten.h"
#include "shopfloor/daten/zeithilfen.h"

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// Compares work centres with their shift calendars and ends or starts their occupations, the rows
// in KOSTZEIT, to match. A timer leads to _Pruefung_Ausfuehren, which has _AutoPruefeKostenstellen
// go through the centres and reports the outcome by signals. In working time startKorrigieren
// decides, in rest time endeKorrigieren, and both change occupations through beendeBelegSatz and
// starteBelegSatz. One run shares a single moment, m_pruefung, for its decisions and its log
// windows. Lists are read through ta_Lesen, while bookings go through ta_Auto.
const QString kAbschnitt = QStringLiteral("AUTO_UBWACH_BETRART");
// the end of an occupation that would equal its start: about one minute
constexpr double kMindestspanne = 0.00070023;

QString zeitText(const QDateTime& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Tries the formats in turn. A value that fits none of them, such as "25:00", is treated like a
// missing one and gives the default.
QTime iniZeit(const mv::win::IniFile& ini, const char* schluessel, const QTime& standard)
{
    const QString text = ini.readString(kAbschnitt, QLatin1String(schluessel), QString()).trimmed();
    if (text.isEmpty())
        return standard;
    for (const char* format : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return standard;
}

// Both ends belong to the window. It lies within one day: with von after bis no time fits.
bool inFenster(const QTime& t, const QTime& von, const QTime& bis)
{
    return t >= von && t <= bis;
}

// Turns the days into milliseconds, rounded to the nearest one; the half takes the sign of the
// value because the cast cuts towards zero. For kMindestspanne that is 60499.872 + 0.5, cut to
// 60500 ms, or 60.5 seconds.
QDateTime plusTage(const QDateTime& d, double tage)
{
    return d.addMSecs(qint64(tage * 86400000.0 + (tage >= 0 ? 0.5 : -0.5)));
}

} // namespace

// Prepares the transactions and a repeating timer but does not start it; checks begin with
// _Einstellungen_Lesen.
T_dataAutoBetriebszustand::T_dataAutoBetriebszustand(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataAutoBetriebszustand"));
    ta_Auto = neueTransaktion(this, QStringLiteral("ta_Auto"));
    ta_Lesen = neueTransaktion(this, QStringLiteral("ta_Lesen"));
    Timer_AutoBetriebsart = new QTimer(this);
    Timer_AutoBetriebsart->setObjectName(QStringLiteral("Timer_AutoBetriebsart"));
    Timer_AutoBetriebsart->setSingleShot(false);
    connect(Timer_AutoBetriebsart, &QTimer::timeout, this, &T_dataAutoBetriebszustand::_Pruefung_Ausfuehren);
    // The first instance becomes the global one, and a further instance leaves it in place.
    if (!_dataAutoBetriebszustand)
        _dataAutoBetriebszustand = this;
}

// The timer stops before the transactions are finished, since its check uses both. The global
// pointer is cleared only when it points to this object, so the end of a second instance does not
// unregister the first.
T_dataAutoBetriebszustand::~T_dataAutoBetriebszustand()
{
    Timer_AutoBetriebsart->stop();
    if (_dataAutoBetriebszustand == this)
        _dataAutoBetriebszustand = nullptr;
    transaktionenAbschliessen({ta_Auto, ta_Lesen});
}

// Every reading of the clock in this class goes through here, so a function set in Jetzt replaces
// the time for checks, bookings and log alike.
QDateTime T_dataAutoBetriebszustand::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

QString T_dataAutoBetriebszustand::iniPfad() const
{
    return Ini_Pfad.isEmpty() ? Ini_Datei : Ini_Pfad;
}

// Always stops first, so a new start counts its full interval from now. An interval of 0 or less
// leaves the timer off even when An is true.
void T_dataAutoBetriebszustand::timerSetzen(int Intervall, bool An)
{
    Timer_AutoBetriebsart->stop();
    if (An && Intervall > 0) {
        Timer_AutoBetriebsart->setInterval(Intervall);
        Timer_AutoBetriebsart->start();
    }
}

// --- status and settings -------------------------------------------------------------------

void T_dataAutoBetriebszustand::_Status_Setzen(const QString& Text)
{
    m_status = Text;
    emit Status_Geaendert(Text);
}

void T_dataAutoBetriebszustand::einstellungenLesen()
{
    const mv::win::IniFile ini(iniPfad());
    m_aktiv = ini.readBool(kAbschnitt, QStringLiteral("EXIST"), false);
    protokollEinstellungenLesen();
}

// Also called at the start of each run, so changed log settings take effect without the monitoring
// being set up again. The switch for the monitoring itself is not read here.
void T_dataAutoBetriebszustand::protokollEinstellungenLesen()
{
    const mv::win::IniFile ini(iniPfad());
    m_protWrite = ini.readString(kAbschnitt, QStringLiteral("PROT_WRITE"), QStringLiteral("N")).trimmed().toUpper();
    // without a folder of its own the log lies beside Haupt.ini
    m_protDir = ini.readString(kAbschnitt, QStringLiteral("PROT_DIR"), QString()).trimmed();
    if (m_protDir.isEmpty())
        m_protDir = QFileInfo(iniPfad()).absolutePath();
    // fromNativeSeparators converts backslashes only on Windows, hence the replacement before it.
    // The closing slash is needed because protokoll puts the file name directly behind the folder.
    m_protDir = QDir::fromNativeSeparators(QString(m_protDir).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!m_protDir.endsWith(QLatin1Char('/')))
        m_protDir += QLatin1Char('/');
    m_protVon1 = iniZeit(ini, "PROT_ZEIT_VON_1", QTime(5, 55));
    m_protBis1 = iniZeit(ini, "PROT_ZEIT_BIS_1", QTime(6, 5));
    m_protVon2 = iniZeit(ini, "PROT_ZEIT_VON_2", QTime(22, 25));
    m_protBis2 = iniZeit(ini, "PROT_ZEIT_BIS_2", QTime(22, 35));
}

void T_dataAutoBetriebszustand::_Einstellungen_Lesen()
{
    einstellungenLesen();
    // Cleared before the first return, so switching the monitoring off also takes back the role of
    // the checking computer.
    m_rechner = false;
    if (!m_aktiv) {
        timerSetzen(0, false);
        emit Ueberwachung_Geaendert(false, false);
        _Status_Setzen(QStringLiteral("Inaktiv"));
        return;
    }
    _Status_Setzen(QStringLiteral("Aktiv"));
    const mv::win::IniFile ini(iniPfad());
    m_intervallStandard = ini.readInteger(kAbschnitt, QStringLiteral("CheckIntervall_Standard"), 120000);
    m_intervallStart = ini.readInteger(kAbschnitt, QStringLiteral("CheckIntervall_Start"), 180000);
    const QString konfiguriert = ini.readString(kAbschnitt, QStringLiteral("ComputerName"), QString()).trimmed().toUpper();
    const QString hier = (Rechner.isEmpty() ? mv::win::computerName() : Rechner).trimmed().toUpper();
    // Only the computer named in the settings runs the checks. Both names have to be present: two
    // empty ones would be equal and would make a computer without any entry the checking one.
    m_rechner = !konfiguriert.isEmpty() && !hier.isEmpty() && konfiguriert == hier;
    emit Ueberwachung_Geaendert(m_aktiv, m_rechner);
    if (!m_rechner)
        return;
    // This interval matters when the call below returns at once because of a pause: the timer then
    // keeps ticking with it. A run that does take place stops the timer and goes on with the
    // standard interval.
    timerSetzen(m_intervallStart, true);
    // the first run at once
    _Pruefung_Ausfuehren();
}

int T_dataAutoBetriebszustand::_Modus()
{
    return m_aktiv ? 1 : 0;
}

void T_dataAutoBetriebszustand::_Pause_Setzen(bool Pause)
{
    if (!m_aktiv)
        return;
    // Only the flag changes and the timer keeps running. Its ticks return without a check during
    // the pause, and after the pause the next tick checks again. The time of the next check is
    // cleared because none is due meanwhile.
    m_pause = Pause;
    _Status_Setzen(Pause ? QStringLiteral("Pause") : QStringLiteral("Aktiv"));
    if (Pause) {
        m_naechste.clear();
        emit Pruefzeiten_Geaendert(m_letzte, m_naechste);
    }
}

// --- the log ------------------------------------------------------------------------------

void T_dataAutoBetriebszustand::protokoll(const QString& Text)
{
    // The moment of the run decides, not the time of the line, so a run is logged as a whole or
    // not at all. With a window up to 06:05, a run begun at 06:04 still writes its lines at 06:07.
    // Before the first run m_pruefung is invalid and nothing is logged.
    if (m_protWrite != QLatin1String("J") || !m_pruefung.isValid())
        return;
    const QTime t = m_pruefung.time();
    if (!inFenster(t, m_protVon1, m_protBis1) && !inFenster(t, m_protVon2, m_protBis2))
        return;
    if (!QDir(m_protDir).exists()) {
        // one warning for a folder that is missing, not one per line
        if (m_protVerzeichnisGewarnt != m_protDir) {
            // Remembering the folder's name allows a new warning when the settings name another
            // folder that is missing. The warning waits in m_hinweise until _Pruefung_Ausfuehren
            // sends it after the run.
            m_protVerzeichnisGewarnt = m_protDir;
            m_hinweise << TErgebnis<>::Abgelehnt(
                QStringLiteral("Das Protokoll-Verzeichnis ") + QDir::toNativeSeparators(m_protDir)
                + QStringLiteral(" existiert nicht oder Sie haben keine Rechte, dieses Verzeichnis zu verwenden."));
        }
        return;
    }
    // File name and time stamp use the current time, so a run that passes midnight continues in
    // the next day's file.
    const QDateTime n = jetzt();
    QFile f(m_protDir + QStringLiteral("prot_") + n.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".txt"));
    // The file is opened for each line and closed when f goes out of scope. If it cannot be opened
    // the line is dropped and the check goes on.
    if (!f.open(QIODevice::Append))
        return;
    f.write(mv::text::toWin1252(n.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(" - ") + Text
                                + QStringLiteral("\r\n")));
}

// --- the check timer ---------------------------------------------------------------------------

void T_dataAutoBetriebszustand::_Pruefung_Ausfuehren()
{
    // Returns before the timer is touched, so it keeps ticking through a pause.
    if (m_pause)
        return;
    // The timer rests during the run, so no second run can begin inside it. It starts again
    // afterwards, which makes the interval count from the end of a run and not from its beginning.
    timerSetzen(0, false);
    _Status_Setzen(QStringLiteral("Prüfe Kostenstellen"));
    const TErgebnis<> r = _AutoPruefeKostenstellen();
    // The list is emptied before the signals go out, so a receiver that triggers another run does
    // not get the same hints again.
    const QList<TErgebnis<>> hinweise = std::exchange(m_hinweise, {});
    if (!r)
        emit Gemeldet(r);
    for (const TErgebnis<>& h : hinweise)
        emit Gemeldet(h);
    _Status_Setzen(QStringLiteral("Aktiv"));
    // A standard interval of 0 or less leaves the timer off, and this run stays the last one it
    // triggered.
    if (m_intervallStandard > 0) {
        timerSetzen(m_intervallStandard, true);
        const QDateTime n = jetzt();
        m_letzte = n.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" Uhr ");
        m_naechste = n.addMSecs(m_intervallStandard).toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" Uhr ");
        emit Pruefzeiten_Geaendert(m_letzte, m_naechste);
    }
    // Sent after a failed run as well, but not for a tick during a pause.
    emit Pruefung_Beendet();
}

// --- reading --------------------------------------------------------------------------------------

void T_dataAutoBetriebszustand::belegartenLesen()
{
    m_belegarten.clear();
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    for (const QVariantMap& z : zeilenLesen(ta_Lesen, QStringLiteral("select NUMMER, LAUFZEITART, AUTO_WECHSEL from "
                                                                      "BELEGUNGSART order by NUMMER"))) {
        Belegart b;
        b.Laufzeitart = z.value(QStringLiteral("LAUFZEITART")).toString();
        // Only "N" forbids the change; an empty or null column allows it.
        b.AutoWechsel = z.value(QStringLiteral("AUTO_WECHSEL")).toString().trimmed().toUpper() != QLatin1String("N");
        m_belegarten.insert(z.value(QStringLiteral("NUMMER")).toInt(), b);
    }
    ta.festschreiben();
}

// Sorted by number, because the callers take the first row as the centre's current occupation.
// Each call reads anew, so an occupation that was just booked and deleted is no longer among the
// rows.
QList<QVariantMap> T_dataAutoBetriebszustand::belegungenLesen(int Kst)
{
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    const QList<QVariantMap> zeilen =
        zeilenLesen(ta_Lesen, QStringLiteral("select * from KOSTZEIT where KOSTNR = :K order by NUMMER"),
                    {{QStringLiteral("K"), Kst}});
    ta.festschreiben();
    return zeilen;
}

// Selects by the calendar day of the row and sorts by start, which the searches for the last or
// the next interval rely on. An empty list can mean a day without any row or one whose row has no
// times; _AutoPruefeKostenstellen counts the rows itself to tell the two apart.
QList<T_dataAutoBetriebszustand::Kalenderzeile> T_dataAutoBetriebszustand::kalenderLesen(int Kst, const QDate& Tag)
{
    QList<Kalenderzeile> zeilen;
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    for (const QVariantMap& z :
         zeilenLesen(ta_Lesen,
                     QStringLiteral("select K.NUMMER, K.DATUMZEITVON, K.DATUMZEITBIS from KOSTKALENDER K where "
                                    "K.KOSTENSTNR = :KostenSt and K.DATUM = :Datum order by K.DATUMZEITVON, K.NUMMER"),
                     {{QStringLiteral("KostenSt"), Kst}, {QStringLiteral("Datum"), Tag}})) {
        const QDateTime von = z.value(QStringLiteral("DATUMZEITVON")).toDateTime();
        const QDateTime bis = z.value(QStringLiteral("DATUMZEITBIS")).toDateTime();
        // a day without working intervals keeps one row without times
        if (von.isValid() && bis.isValid())
            zeilen << Kalenderzeile{z.value(QStringLiteral("NUMMER")).toInt(), von, bis};
    }
    ta.festschreiben();
    return zeilen;
}

// Both ends count as working time. With an interval from 06:00 to 14:00 the centre still works at
// 14:00:00 and rests one second later. Without intervals the whole moment counts as rest time.
T_dataAutoBetriebszustand::Betriebsart T_dataAutoBetriebszustand::betriebsartBei(const QList<Kalenderzeile>& Zeilen,
                                                                                const QDateTime& Zeitpunkt) const
{
    for (const Kalenderzeile& z : Zeilen)
        if (z.Von <= Zeitpunkt && Zeitpunkt <= z.Bis)
            return Betriebsart::Arbeitszeit;
    return Betriebsart::Ruhezeit;
}

// A type that is not in the table counts as one without running time, so starteBelegSatz creates
// no occupation with it.
bool T_dataAutoBetriebszustand::istKeineLaufzeit(int Belegart)
{
    const auto it = m_belegarten.constFind(Belegart);
    if (it == m_belegarten.constEnd()) {
        protokoll(QStringLiteral("  _IstKeineLaufzeit: ") + QString::number(Belegart)
                  + QStringLiteral(": Datensatz nicht gefunden."));
        return true;
    }
    return it->Laufzeitart.trimmed().toUpper() == QLatin1String("KEINE");
}

// Finds the start or end of the shift that belongs to a moment. With intervals 06:00-09:00 and
// 09:30-14:00, 09:15 lies in neither and gives 06:00 as start and 09:00 as end. For 05:00 nothing
// has begun yet, so the first interval gives 06:00 and 09:00; the result can therefore lie after
// the moment asked for. False means that the day has no interval.
bool T_dataAutoBetriebszustand::schichtBeginnEnde(int Kst, SchichtBeginnEnde Art, const QDateTime& Zeitstempel,
                                                  QDateTime& Zeitpunkt)
{
    Zeitpunkt = QDateTime();
    const QList<Kalenderzeile> zeilen = kalenderLesen(Kst, Zeitstempel.date());
    if (zeilen.isEmpty()) {
        protokoll(QStringLiteral("    _GetSchichtBeginnEnde() -> Keinen Datensatz gefunden"));
        return false;
    }
    // Where two intervals touch, the later one wins: with 06:00-09:00 and 09:00-14:00, the moment
    // 09:00 gives 09:00 as start and 14:00 as end.
    const bool beginn = Art == SchichtBeginnEnde::Beginn;
    // the last interval that holds the moment
    for (const Kalenderzeile& z : zeilen)
        if (z.Von <= Zeitstempel && Zeitstempel <= z.Bis)
            Zeitpunkt = beginn ? z.Von : z.Bis;
    if (Zeitpunkt.isValid())
        return true;
    // else the last one begun (ended) before it, or the day's first
    for (const Kalenderzeile& z : zeilen)
        if ((beginn ? z.Von : z.Bis) <= Zeitstempel)
            Zeitpunkt = beginn ? z.Von : z.Bis;
    if (!Zeitpunkt.isValid())
        Zeitpunkt = beginn ? zeilen.first().Von : zeilen.first().Bis;
    return true;
}

// The earliest start among the intervals that hold the moment. Unlike schichtBeginnEnde it does
// not fall back on another interval: in a break or outside the shift the result is invalid and the
// caller has to choose.
QDateTime T_dataAutoBetriebszustand::ersteArbeitsstunde(int Kst, const QDateTime& Zeitstempel)
{
    QDateTime erste;
    for (const Kalenderzeile& z : kalenderLesen(Kst, Zeitstempel.date()))
        if (z.Von <= Zeitstempel && z.Bis >= Zeitstempel && (!erste.isValid() || z.Von < erste))
            erste = z.Von;
    return erste;
}

// The latest end that has already passed. With 06:00-09:00 and 09:30-14:00 it is 14:00 at 15:00,
// 09:00 at 09:15 and invalid at 08:00.
QDateTime T_dataAutoBetriebszustand::letzteArbeitsstunde(int Kst, const QDateTime& Zeitstempel)
{
    QDateTime letzte;
    for (const Kalenderzeile& z : kalenderLesen(Kst, Zeitstempel.date()))
        if (z.Bis <= Zeitstempel && (!letzte.isValid() || z.Bis > letzte))
            letzte = z.Bis;
    return letzte;
}

// --- booking and starting -----------------------------------------------------------------------------

bool T_dataAutoBetriebszustand::zeitVerbuchenUndBeenden(const Kostenstelle& k, const QVariantMap& Belegung,
                                                        const QDateTime& Ende)
{
    // Books an occupation up to Ende and removes it. All units, the done test and the delete share
    // one transaction that is committed only at the end. On failure the text goes to m_fehler and
    // false comes back, so the caller starts no new occupation beside the old one.
    const auto feld = [&](const char* n) { return Belegung.value(QLatin1String(n)); };
    const QDateTime start = feld("STARTZEIT").toDateTime();
    TZeitEinheiten stuecke;
    if (stuecke._Zerlegen(true, start, Ende) != 0) {
        m_fehler << QStringLiteral("Es ist ein Fehler bei der Ermittlung der Zeiteinheiten aufgetreten.\r\nStartzeit: ")
                        + zeitText(start) + QStringLiteral("\r\nEndezeit: ") + zeitText(Ende);
        return false;
    }
    try {
        TransaktionsWaechter ta(gebunden(ta_Auto), TransaktionsBeginn::Neu);
        const QString auftragsart = feld("AUFTRAGART").toString().trimmed();
        const int auftragNr = feld("AUFTRAGNR").toInt();
        const int sollKst = feld("SOLLKOSTNR").toInt();
        const QString teilenr = feld("TEILENR").toString().trimmed();
        bool teilOk = false;
        // A part number that is not a plain number, such as "A-1", fails here and is booked with
        // the part id 0; the text itself is kept as the article number.
        const int teileId = teilenr.toInt(&teilOk);
        // the done test: nothing is reported with these bookings, so only
        // "T" jobs and order positions can be done
        QString erledigt = QStringLiteral("N");
        double ist = 0;
        double soll = 0;
        bool geprueft = false;
        if (auftragsart == QLatin1String("T")) {
            auto q = abfrage(ta_Auto, QStringLiteral("select RISTMENGE, RSOLLMENGE from "
                                                     "ZEIT_TA_MENGE_ERLEDIGT(:iAuftrNr, :iKostenSt)"),
                             {{QStringLiteral("iAuftrNr"), auftragNr}, {QStringLiteral("iKostenSt"), sollKst}});
            q->open();
            ist = q->field(0).asDouble();
            soll = q->field(1).asDouble();
            q->close();
            geprueft = true;
        } else if (auftragNr >= 1) {
            auto q = abfrage(ta_Auto,
                             QStringLiteral("select RISTMENGE, RSOLLMENGE from ZEIT_MENGE_ERLEDIGT(:IAUFTRNR, :IAUFTRPOS, "
                                            ":CARTIKELNR, :IKOSTENST, :ITEILEID, :IKOSTRESNR)"),
                             {{QStringLiteral("IAUFTRNR"), auftragNr},
                              {QStringLiteral("IAUFTRPOS"), feld("AUFTRAGPOS").toInt()},
                              {QStringLiteral("CARTIKELNR"), teilenr},
                              {QStringLiteral("IKOSTENST"), sollKst},
                              {QStringLiteral("ITEILEID"), teilOk ? teileId : 0},
                              {QStringLiteral("IKOSTRESNR"), feld("KOSTRESNUMMER").toInt()}});
            q->open();
            ist = q->field(0).asDouble();
            soll = q->field(1).asDouble();
            q->close();
            geprueft = true;
        }
        // Both quantities start at 0, and 0 >= 0 would mark a time without an order as done. The
        // flag geprueft lets the comparison count only after one of the queries has run.
        if (geprueft && ist >= soll)
            erledigt = QStringLiteral("J");
        // Read once for all units. The rate is that of the occupied centre, while the done test
        // above asks for the target centre SOLLKOSTNR.
        const double satz = kostensatz(ta_Auto, feld("KOSTNR").toInt());
        for (const TZeitEinheiten::TZeitEinheit& s : stuecke.Stuecke()) {
            TZeitZeile z;
            z.PersNr = feld("PERSONALNR").toInt();
            z.KostenSt = QString::number(feld("KOSTNR").toInt());
            // Order numbers begin at 1; a missing one arrives as 0 and is stored as null.
            z.AuftrNr = auftragNr >= 1 ? QVariant(QString::number(auftragNr)) : QVariant();
            z.AuftrPos = feld("AUFTRAGPOS").toInt();
            z.ArtikelNr = teilenr;
            z.ErfassDat = jetzt();
            z.FertigVon = s.Von;
            z.FertigBis = s.Bis;
            z.FertigZeit = s.Minuten;
            // The whole time is booked as production time, so setup time and setup cost stay 0,
            // and the quantity stays null because a check knows of no pieces made.
            z.RuestZeit = 0;
            z.ZeitArt = feld("BELEGUNGSART").toInt();
            z.SollKostNr = sollKst;
            z.AuftragArt = auftragsart;
            z.TeileID = teilOk ? teileId : 0;
            z.KostresNr = feld("KOSTRESNUMMER").toInt();
            z.Menge = QVariant();
            z.FertigKost = kosten(satz, z.FertigZeit);
            z.RuestKost = 0;
            z.Erledigt = erledigt;
            z.ErfassArt = QStringLiteral("A");
            zeitZeileSchreiben(ta_Auto, z);
        }
        // the occupation goes with its booked time, never without it
        ausfuehren(ta_Auto, QStringLiteral("delete from KOSTZEIT K where K.NUMMER = :NUMMER"),
                   {{QStringLiteral("NUMMER"), feld("NUMMER").toInt()}});
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        m_fehler << QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen.\r\n") + fehlerText(e);
        return false;
    }
}

// With AutoEnde the occupation ends at the start of the shift around the check, as a rest state
// does when work begins. Without it the end is that of the shift in which the occupation began.
// EndeTermin holds the booked end on success and the current time otherwise.
bool T_dataAutoBetriebszustand::beendeBelegSatz(const Kostenstelle& k, const QVariantMap& Belegung, bool AutoEnde,
                                                QDateTime& EndeTermin)
{
    EndeTermin = jetzt();
    const QDateTime start = Belegung.value(QStringLiteral("STARTZEIT")).toDateTime();
    QDateTime ende;
    const bool gefunden = AutoEnde ? schichtBeginnEnde(k.Nummer, SchichtBeginnEnde::Beginn, m_pruefung, ende)
                                   : schichtBeginnEnde(k.Nummer, SchichtBeginnEnde::Ende, start, ende);
    if (!gefunden) {
        protokoll(QStringLiteral("        Schichtbeginn / -ende konnte nicht ermittelt werden."));
        return false;
    }
    protokoll(QStringLiteral("      Prüfverfahren / Korrektur Ende-Zeitpunkt:"));
    // The order of these steps counts: not after the check, then not before the start, then not
    // equal to it. With a shift end at 14:00, an occupation begun at 14:20 and a check at 14:25,
    // the end 14:00 lies before the start and becomes 14:25. If start and end are both 06:00:00,
    // the end moves to 06:01:00.5, so the booked span is never empty.
    if (ende > m_pruefung)
        ende = m_pruefung;
    if (ende < start)
        ende = m_pruefung;
    if (ende < start)
        ende = start;
    if (ende == start)
        ende = plusTage(ende, kMindestspanne);
    if (!zeitVerbuchenUndBeenden(k, Belegung, ende)) {
        protokoll(QStringLiteral("      Zeitsatz in _Zeit_verbuchen_3() wurde nicht geschrieben."));
        return false;
    }
    EndeTermin = ende;
    protokoll(QStringLiteral("      _BeendeBelegSatz(): sEndeTermin: ") + zeitText(ende));
    protokoll(QStringLiteral("      Offenene Zeitsatz löschen, da Zeit verbucht wurde."));
    return true;
}

// True means that nothing went wrong, not that a row exists: a type without running time is
// skipped and still returns true.
bool T_dataAutoBetriebszustand::starteBelegSatz(const Kostenstelle& k, int Belegart, const QDateTime& Start)
{
    if (istKeineLaufzeit(Belegart)) {
        protokoll(QStringLiteral("    Belegart ist keine Laufzeit. Kein Datensatz erstellt."));
        return true;
    }
    try {
        TransaktionsWaechter ta(gebunden(ta_Auto), TransaktionsBeginn::Neu);
        // The row belongs to no person and no order, and the centre is its own target. When it is
        // booked later, the null order number reads as 0, so the done test is passed over.
        ausfuehren(ta_Auto,
                   QStringLiteral("insert into KOSTZEIT (KOSTNR, STARTZEIT, PERSONALNR, BELEGUNGSART, AUFTRAGART, "
                                  "AUFTRAGNR, AUFTRAGPOS, TEILENR, AUFTRAGID, SOLLKOSTNR, KOSTRESNUMMER, "
                                  "MEHRFACHBELEGUNG, ERSTELLUNGART) values (:KOSTNR, :STARTZEIT, 0, :BELEGUNGSART, 'F', "
                                  "NULL, NULL, NULL, NULL, :KOSTNR, 0, 'N', 'A')"),
                   {{QStringLiteral("KOSTNR"), k.Nummer},
                    {QStringLiteral("STARTZEIT"), Start},
                    {QStringLiteral("BELEGUNGSART"), Belegart}});
        ta.festschreiben();
        protokoll(QStringLiteral("    Zeitsatz neu erstellen: OK"));
        return true;
    } catch (const std::exception& e) {
        m_fehler << QStringLiteral("Fehler beim Erstellen eines neuen Zeitsatz in der automatischen "
                                   "Kostenstellen-Überwachung!\r\n")
                        + fehlerText(e);
        return false;
    }
}

// --- working time and rest time -------------------------------------------------------------------------

void T_dataAutoBetriebszustand::startKorrigieren(const Kostenstelle& k)
{
    // The rules for working time. They give a centre without an occupation its start state,
    // replace the end state by the start state and close what is left from an earlier day; other
    // occupations begun today keep running.
    if (!k.AutoStart) {
        protokoll(QStringLiteral("  Automatischer Start der Kostenstelle: Nein"));
        return;
    }
    const QList<QVariantMap> belegungen = belegungenLesen(k.Nummer);
    if (belegungen.isEmpty()) {
        // case A: no occupation
        if (istKeineLaufzeit(k.StartBelegart)) {
            protokoll(QStringLiteral("  Fall A: Datensatz wg. Laufzeitart KEINE nicht erstellt"));
            return;
        }
        protokoll(QStringLiteral("  Fall A: Prüfe fortführende Zeiterfassung"));
        QDateTime start;
        QDateTime letzteBis;
        {
            // Takes the booking with the highest number, which need not be the one with the latest
            // end. Without a booking letzteBis stays invalid and the start of the shift is used.
            TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
            const QVariant nr = wert(ta_Lesen, QStringLiteral("select max(Z.ZEITNR) from ZEIT Z where Z.KOSTENST = :K"),
                                     {{QStringLiteral("K"), QString::number(k.Nummer)}});
            if (nr.isValid())
                letzteBis = wert(ta_Lesen, QStringLiteral("select Z.FERTIGBIS from ZEIT Z where Z.ZEITNR = :ZeitNr"),
                                 {{QStringLiteral("ZeitNr"), nr}})
                                .toDateTime();
            ta.festschreiben();
        }
        // If the last booking ended today at 09:10 and the check runs at 09:40, the new occupation
        // starts at 09:10 and no gap remains. An end from an earlier day is not continued, as the
        // night would then be counted too.
        if (letzteBis.isValid() && letzteBis.date() == m_pruefung.date()) {
            // the occupation continues the day's last booked time
            start = letzteBis;
            protokoll(QStringLiteral("  Fall A: Neuer Starttermin: FortfZeitErf:") + zeitText(start));
        } else {
            // The start is put back to the beginning of the shift: a check at 07:30 in a shift
            // from 06:00 starts the occupation at 06:00. The moment of the check serves only when
            // the day has no interval.
            if (!schichtBeginnEnde(k.Nummer, SchichtBeginnEnde::Beginn, m_pruefung, start))
                start = m_pruefung;
            protokoll((letzteBis.isValid() ? QStringLiteral("  Fall A: Neuer Starttermin: SchichtBeginn: ")
                                           : QStringLiteral("  Fall A: Neuer Starttermin: SchichtBegin: "))
                      + zeitText(start));
        }
        protokoll(QStringLiteral("  Fall A: Starte Belegsatz:"));
        starteBelegSatz(k, k.StartBelegart, start);
        return;
    }
    // Only the occupation with the lowest number is looked at in one pass.
    const QVariantMap& b = belegungen.first();
    const int art = b.value(QStringLiteral("BELEGUNGSART")).toInt();
    const QDateTime startzeit = b.value(QStringLiteral("STARTZEIT")).toDateTime();
    protokoll(QStringLiteral("  iKostZeitSatzNummer: ") + b.value(QStringLiteral("NUMMER")).toString()
              + QStringLiteral(" iAktuelleBelegArtNr: ") + QString::number(art) + QStringLiteral(" dKostZeitStartTermin: ")
              + zeitText(startzeit));
    const auto it = m_belegarten.constFind(art);
    if (it == m_belegarten.constEnd())
        return;
    if (!it->AutoWechsel) {
        // case B: a state the checks never change
        protokoll(QStringLiteral("  AutoWechsel für Belegart ") + QString::number(art) + QStringLiteral(": N"));
        return;
    }
    if (art == k.EndeBelegart) {
        // case C: the end state gives way to the start state
        protokoll(QStringLiteral("      iAktuelleBelegArtNr und iAutoEndeBelegArtNr sind identisch."));
        QDateTime ende;
        // If the old occupation could not be booked it is still there, so no new one may start
        // beside it.
        if (!beendeBelegSatz(k, b, true, ende))
            return;
        if (istKeineLaufzeit(k.StartBelegart))
            return;
        // The new state must not begin before the old one ended. With a shift from 06:00 and a
        // check at 06:02, an end state running since yesterday ends at 06:00 and the start state
        // begins then. One begun at 06:01 today ends at 06:02 by the correction in
        // beendeBelegSatz, and the start state follows at 06:02.
        QDateTime start = ersteArbeitsstunde(k.Nummer, m_pruefung);
        if (!start.isValid() || ende > start)
            start = ende;
        starteBelegSatz(k, k.StartBelegart, start);
        return;
    }
    // case C-1: an occupation left over from an earlier day ends at the end
    // of the shift it began in, and the working-time rules run again
    QDateTime schichtende;
    // Without intervals on the day the occupation began there is no shift end to book it to, so it
    // stays open.
    if (!schichtBeginnEnde(k.Nummer, SchichtBeginnEnde::Ende, startzeit, schichtende)) {
        protokoll(QStringLiteral("    _GetSchichtBeginnEnde() -> Nicht ermittelbar."));
        return;
    }
    // Only the dates are compared. The repeated call comes to an end because a successful
    // beendeBelegSatz has deleted the row: the next pass finds one occupation fewer, and finally
    // either none, which is case A, or one that stops the rules.
    if (startzeit.date() < m_pruefung.date()) {
        QDateTime ende;
        if (beendeBelegSatz(k, b, false, ende))
            startKorrigieren(k);
    }
}

// The rules for rest time. A centre without an occupation arrives with the number -1, which
// matches no row, so rest time does not create an end state from nothing.
void T_dataAutoBetriebszustand::endeKorrigieren(const Kostenstelle& k, int KostZeitNummer)
{
    if (!k.AutoEnde) {
        protokoll(QStringLiteral("  Automatisches Ende der Kostenstelle: Nein"));
        return;
    }
    const QList<QVariantMap> belegungen = belegungenLesen(k.Nummer);
    const auto b = std::find_if(belegungen.cbegin(), belegungen.cend(), [&](const QVariantMap& z) {
        return z.value(QStringLiteral("NUMMER")).toInt() == KostZeitNummer;
    });
    if (b == belegungen.cend()) {
        protokoll(QStringLiteral("  Datensatz in KostZeit nicht gefunden: DSNr.:") + QString::number(KostZeitNummer));
        return;
    }
    protokoll(QStringLiteral("  iAutoStartBelegArtNr: ") + QString::number(k.StartBelegart));
    protokoll(QStringLiteral("  iAutoEndeBelegArtNr: ") + QString::number(k.EndeBelegart));
    protokoll(QStringLiteral("  Daten zum offenen Zeitsatz:"));
    for (auto f = b->cbegin(); f != b->cend(); ++f)
        protokoll(QStringLiteral("    ") + f.key() + QStringLiteral(": ") + f.value().toString());
    protokoll(QStringLiteral("    -.-"));
    protokoll(QStringLiteral("  Prüfe Fall D, B, E"));
    const int art = b->value(QStringLiteral("BELEGUNGSART")).toInt();
    const auto it = m_belegarten.constFind(art);
    if (it == m_belegarten.constEnd()) {
        protokoll(QStringLiteral("  Belegart nicht gefunden"));
        return;
    }
    if (!it->AutoWechsel) {
        protokoll(QStringLiteral("  Aktuelle Belegart lässt keinen Wechsel zu."));
        return;
    }
    // The end state is already running and simply continues through the rest time.
    if (art == k.EndeBelegart)
        return;
    // case E: ended at the end of its shift, the end state follows
    QDateTime ende;
    if (!beendeBelegSatz(k, *b, false, ende)) {
        protokoll(QStringLiteral("  _BeendeBelegSatz(): -> Nicht ausgeführt"));
        return;
    }
    // An occupation begun at 13:00 in a shift until 14:00 and checked at 14:05 is booked to 14:00,
    // and the end state starts at 14:00. One begun at 14:02 is ended at 14:05 instead, and the
    // later end wins, so the two do not overlap.
    QDateTime start = letzteArbeitsstunde(k.Nummer, m_pruefung);
    if (!start.isValid() || ende > start)
        start = ende;
    protokoll(QStringLiteral("    Starte einen neuen Belegsatz"));
    starteBelegSatz(k, k.EndeBelegart, start);
}

// --- one run -----------------------------------------------------------------------------------------------

TErgebnis<> T_dataAutoBetriebszustand::_AutoPruefeKostenstellen()
{
    // Set before the first log line, because protokoll tests this moment against its windows. It
    // stays fixed for the run, so all centres are judged by the same time however long the run
    // takes.
    m_pruefung = jetzt();
    m_fehler.clear();
    protokollEinstellungenLesen();
    for (int i = 0; i < 3; ++i)
        protokoll(QString());
    protokoll(QStringLiteral("Überprüfung der Kostenstellen"));
    protokoll(QStringLiteral("-----------------------------"));
    // For errors that end the run at once. Errors in booking or starting a single occupation are
    // collected in m_fehler instead, and the run goes on with the next centre.
    const auto fehler = [this](const QString& text, const std::exception& e) -> TErgebnis<> {
        protokoll(text);
        protokoll(fehlerText(e));
        return TErgebnis<>::Fehler(text, e);
    };
    try {
        belegartenLesen();
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler p0001: Tabelle öffnen: BelegungsArt"), e);
    }
    protokoll(QStringLiteral("Abfrage Kostenstellen"));
    QList<Kostenstelle> stellen;
    try {
        // The list is read completely and the transaction committed before the loop, because the
        // methods called there begin new transactions on ta_Lesen themselves.
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        for (const QVariantMap& z :
             zeilenLesen(ta_Lesen, QStringLiteral("select K.KOSTENSTNR, K.AUTO_START, K.AUTO_START_BELEGART_NR, "
                                                  "K.AUTO_ENDE, K.AUTO_ENDE_BELEGART_NR from KOSTENST K where "
                                                  "((K.AUTO_START = 'J') or (K.AUTO_ENDE = 'J')) order by "
                                                  "K.KOSTENSTNR"))) {
            Kostenstelle k;
            k.Nummer = z.value(QStringLiteral("KOSTENSTNR")).toInt();
            k.AutoStart = z.value(QStringLiteral("AUTO_START")).toString().trimmed() == QLatin1String("J");
            k.StartBelegart = z.value(QStringLiteral("AUTO_START_BELEGART_NR")).toInt();
            k.AutoEnde = z.value(QStringLiteral("AUTO_ENDE")).toString().trimmed() == QLatin1String("J");
            k.EndeBelegart = z.value(QStringLiteral("AUTO_ENDE_BELEGART_NR")).toInt();
            stellen << k;
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Fehler p0003: Abfrage Kostenstellen:"), e);
    }
    for (const Kostenstelle& k : stellen) {
        m_kst = k.Nummer;
        protokoll(QStringLiteral("Kostenstelle: ") + QString::number(k.Nummer));
        protokoll(QStringLiteral("  Betriebszeit der Kostenstelle ermitteln: ") + zeitText(m_pruefung));
        QList<Kalenderzeile> kalender;
        try {
            TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
            // Counts the rows with and without times. No row means that the centre has no calendar
            // for the day and is skipped; a row without times is a day off, which gives an empty
            // list and so rest time.
            const int anzahl = wert(ta_Lesen,
                                    QStringLiteral("select count(*) from KOSTKALENDER K where K.KOSTENSTNR = :K and "
                                                   "K.DATUM = :D"),
                                    {{QStringLiteral("K"), k.Nummer}, {QStringLiteral("D"), m_pruefung.date()}})
                                   .toInt();
            ta.festschreiben();
            if (anzahl == 0) {
                protokoll(QStringLiteral("  Für diese Kostenstelle ist kein Kostenstellenkalender hinterlegt"));
                continue;
            }
            kalender = kalenderLesen(k.Nummer, m_pruefung.date());
        } catch (const std::exception& e) {
            return fehler(QStringLiteral("Fehler p0004: Betriebszeit der Kostenstelle ermitteln:"), e);
        }
        try {
            m_betriebsart = betriebsartBei(kalender, m_pruefung);
            protokoll(m_betriebsart == Betriebsart::Arbeitszeit ? QStringLiteral("  Betriebsart: ba_Arbeitszeit")
                                                                : QStringLiteral("  Betriebsart: ba_Ruhezeit"));
            const QList<QVariantMap> belegungen = belegungenLesen(k.Nummer);
            const int nummer = belegungen.isEmpty() ? -1 : belegungen.first().value(QStringLiteral("NUMMER")).toInt();
            protokoll(QStringLiteral("  Zeitsatz der Kostenstelle ermitteln: ") + QString::number(nummer));
            if (m_betriebsart == Betriebsart::Arbeitszeit)
                startKorrigieren(k);
            else
                endeKorrigieren(k, nummer);
            protokoll(QString());
        } catch (const std::exception& e) {
            // Leaves the loop, so the remaining centres have to wait for the next run.
            return fehler(QStringLiteral("Fehler p0005: Unbekannter Fehler in _AutoPruefeKostenstellen()"), e);
        }
    }
    // The first error becomes the message, and all of them together go along as the details.
    if (!m_fehler.isEmpty())
        return TErgebnis<>::Fehler(m_fehler.first(), m_fehler.join(QStringLiteral("\r\n")));
    return {};
}

// --- the terminal's calendar correction ---------------------------------------------------------------

TErgebnis<> T_dataAutoBetriebszustand::_KorrigiereKostenstellenKalender(int Kostenstelle, int BelegartAlt,
                                                                        int BelegartNeu, const QDateTime& Zeitpunkt)
{
    Q_UNUSED(BelegartAlt);
    // With the monitoring off or numbers out of range the call succeeds without touching the
    // database.
    if (!m_aktiv || Kostenstelle <= 0 || BelegartNeu < 0)
        return {};
    return _Transaktion_Ausfuehren(
        ta_Auto,
        QStringLiteral("Fehler bei der automatischen Korrektur des Kostenstellenkalender für Kostenstelle ")
            + QString::number(Kostenstelle) + QStringLiteral(" aufgetreten."),
        [&] {
            // the switch time decides whether the work centre stands in rest time
            const QList<Kalenderzeile> zeilen = kalenderLesen(Kostenstelle, Zeitpunkt.date());
            // In working time the calendar already covers the moment, so only a switch in rest
            // time can need a correction. The return leaves just the lambda and counts as success.
            if (zeilen.isEmpty() || betriebsartBei(zeilen, Zeitpunkt) != Betriebsart::Ruhezeit)
                return;
            const QString laufzeitart =
                wert(ta_Auto, QStringLiteral("select B.LAUFZEITART from BELEGUNGSART B where B.NUMMER = :BELEGARTNR"),
                     {{QStringLiteral("BELEGARTNR"), BelegartNeu}})
                    .toString()
                    .trimmed();
            // The name with the umlaut needs QStringLiteral, because QLatin1String would read its
            // UTF-8 bytes as two characters.
            if (laufzeitart.isEmpty() || laufzeitart == QStringLiteral("Rüsten")
                || laufzeitart == QLatin1String("Produktion") || laufzeitart == QLatin1String("keine"))
                return;
            for (const Kalenderzeile& z : zeilen) {
                // The rows are sorted by start, so the first one that begins later is the next
                // interval. It is extended back to the switch: at 05:40 an interval 06:00-14:00
                // becomes 05:40-14:00 and its hours rise from 8 to about 8.33. The return keeps
                // later intervals unchanged, and after the day's last interval nothing is updated.
                if (z.Von > Zeitpunkt) {
                    ausfuehren(ta_Auto,
                               QStringLiteral("update KOSTKALENDER set STUNDEN = :STUNDEN, DATUMZEITVON = :DATUMZEITVON "
                                              "where NUMMER = :OLD_NUMMER"),
                               {{QStringLiteral("STUNDEN"), TZeitEinheiten::tageZwischen(Zeitpunkt, z.Bis) * 24},
                                {QStringLiteral("DATUMZEITVON"), Zeitpunkt},
                                {QStringLiteral("OLD_NUMMER"), z.Nummer}});
                    return;
                }
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
