#pragma once
// T_dataAutoBetriebszustand: the automatic operating states. On the one
// workstation whose name Haupt.ini [AUTO_UBWACH_BETRART] names, a timer
// checks every work centre that starts or ends automatically against its
// shift calendar (KOSTKALENDER): in working time it gets an occupation in
// its start state (continuing the day's last booked time, else from the
// shift's start), in rest time its occupation is ended at the end of its
// shift, booked as time records (one per calendar day) and replaced by one
// in its end state; occupations left over from an earlier day are ended
// at the end of the shift they began in. Every other workstation only shows
// the status. The standard terminal pauses the checks while a user types
// and has the shift calendar corrected when it switches a work centre into
// a standstill state outside working time.
//
// Reached by name from the main window:
//   void _Status_Setzen(QString)   "Aktiv", "Inaktiv", "Pause", "Prüfe Kostenstellen"
//   void _Einstellungen_Lesen()     reads the settings and starts the monitoring
//   int _Modus()                    1: monitoring on (one terminal window), 0: off
//
// Settings of [AUTO_UBWACH_BETRART]: EXIST (monitoring on), ComputerName,
// CheckIntervall_Standard (ms after a run, 120000), CheckIntervall_Start
// (ms at the start, 180000), PROT_WRITE ("J": log file), PROT_DIR (its
// folder), PROT_ZEIT_VON_1/BIS_1 and _2 (the two windows of the day in
// which the log is written; 05:55–06:05 and 22:25–22:35).
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

class QTimer;
namespace mv::db {
class Transaction;
}

class T_dataAutoBetriebszustand : public QObject {
    Q_OBJECT
public:
    enum class Betriebsart { Arbeitszeit, Ruhezeit };
    enum class SchichtBeginnEnde { Beginn, Ende };

    explicit T_dataAutoBetriebszustand(QObject* owner = nullptr);
    ~T_dataAutoBetriebszustand() override;

    // the clock, the INI file (empty: the program's Haupt.ini) and this
    // workstation's name (empty: the host name); tests set their own
    std::function<QDateTime()> Jetzt;
    QString Ini_Pfad;
    QString Rechner;

    // --- by name ----------------------------------------------------------------
    Q_INVOKABLE void _Status_Setzen(const QString& Text);
    Q_INVOKABLE void _Einstellungen_Lesen();
    Q_INVOKABLE int _Modus();

    // --- the terminal -------------------------------------------------------------
    bool Ueberwachung_Aktiv() const { return m_aktiv; }
    bool Ueberwachungsrechner() const { return m_rechner; }
    bool Pause() const { return m_pause; }
    QString Status() const { return m_status; }
    QString Letzte_Pruefung() const { return m_letzte; }
    QString Naechste_Pruefung() const { return m_naechste; }
    // pauses the checks (a paused check timer does nothing) or resumes them
    void _Pause_Setzen(bool Pause);
    // A work centre switched at a terminal at `Zeitpunkt` into a standstill
    // state (a run-time kind other than "Produktion", "Rüsten" and "keine")
    // outside its working time: the next shift interval of that day begins
    // at `Zeitpunkt`. Nothing when the monitoring is off.
    TErgebnis<> _KorrigiereKostenstellenKalender(int Kostenstelle, int BelegartAlt, int BelegartNeu,
                                                  const QDateTime& Zeitpunkt);

    // --- the check -------------------------------------------------------------------
    // the timer's work: one check run when not paused, the status and the
    // check times updated, the timer set again; failures are reported
    void _Pruefung_Ausfuehren();
    // one check run over all work centres that start or end automatically,
    // as of now
    TErgebnis<> _AutoPruefeKostenstellen();

    QTimer* Timer_AutoBetriebsart;

signals:
    // the status text changed; its colour: "Prüfe Kostenstellen" green,
    // "Pause" red, "Inaktiv" yellow, "Aktiv" the panel's own
    void Status_Geaendert(const QString& Text);
    // the times of the last and next check ("hh:mm:ss Uhr ")
    void Pruefzeiten_Geaendert(const QString& Letzte, const QString& Naechste);
    // whether the monitoring shows on this workstation
    void Ueberwachung_Geaendert(bool Aktiv, bool Ueberwachungsrechner);
    // a check run ended: terminals read their occupations again
    void Pruefung_Beendet();
    // what a timer's run could not do (its failure, the log folder that is
    // missing), once the run ended; the main window shows it, nobody hears
    // it in a service without a screen
    void Gemeldet(const TErgebnis<>& Ergebnis);

private:
    struct Belegart {
        QString Laufzeitart;
        bool AutoWechsel = true;
    };
    struct Kalenderzeile {
        int Nummer = 0;
        QDateTime Von;
        QDateTime Bis;
    };
    struct Kostenstelle {
        int Nummer = 0;
        bool AutoStart = false;
        int StartBelegart = 0;
        bool AutoEnde = false;
        int EndeBelegart = 0;
    };

    QDateTime jetzt() const;
    QString iniPfad() const;
    void einstellungenLesen();
    void protokollEinstellungenLesen();
    void protokoll(const QString& Text);
    void timerSetzen(int Intervall, bool An);

    // the steps of a run (errors reach the run)
    void belegartenLesen();
    QList<QVariantMap> belegungenLesen(int Kst);
    QList<Kalenderzeile> kalenderLesen(int Kst, const QDate& Tag);
    Betriebsart betriebsartBei(const QList<Kalenderzeile>& Zeilen, const QDateTime& Zeitpunkt) const;
    void startKorrigieren(const Kostenstelle& k);
    void endeKorrigieren(const Kostenstelle& k, int KostZeitNummer);
    bool beendeBelegSatz(const Kostenstelle& k, const QVariantMap& Belegung, bool AutoEnde, QDateTime& EndeTermin);
    bool starteBelegSatz(const Kostenstelle& k, int Belegart, const QDateTime& Start);
    bool istKeineLaufzeit(int Belegart);
    bool schichtBeginnEnde(int Kst, SchichtBeginnEnde Art, const QDateTime& Zeitstempel, QDateTime& Zeitpunkt);
    QDateTime ersteArbeitsstunde(int Kst, const QDateTime& Zeitstempel);
    QDateTime letzteArbeitsstunde(int Kst, const QDateTime& Zeitstempel);
    // books the occupation's time up to `Ende` (one row per calendar day)
    // and deletes it, in one transaction; false (logged, reported) when it
    // failed, and the occupation stays
    bool zeitVerbuchenUndBeenden(const Kostenstelle& k, const QVariantMap& Belegung, const QDateTime& Ende);

    mv::db::Transaction* ta_Auto;
    mv::db::Transaction* ta_Lesen;

    int m_kst = -1;
    QDateTime m_pruefung;
    Betriebsart m_betriebsart = Betriebsart::Ruhezeit;
    bool m_aktiv = false;
    bool m_rechner = false;
    bool m_pause = false;
    int m_intervallStandard = 0;
    int m_intervallStart = 0;
    QString m_status;
    QString m_letzte;
    QString m_naechste;
    QString m_protWrite = QStringLiteral("N");
    QString m_protDir;
    QTime m_protVon1, m_protBis1, m_protVon2, m_protBis2;
    QString m_protVerzeichnisGewarnt;
    // the missing log folder's warning of the run, told once it ended
    QList<TErgebnis<>> m_hinweise;
    QHash<int, Belegart> m_belegarten;
    // the failures of the run, reported once it ended
    QStringList m_fehler;
};

inline T_dataAutoBetriebszustand* _dataAutoBetriebszustand = nullptr;
