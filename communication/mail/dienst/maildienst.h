#pragma once
// The dispatch service of the outbox: sends the orders of kind "A" with the
// outbox module's dispatch, as the basic settings say: a pass every
// PRUEFINTERVALL minutes (default 10), not before STARTZEITPUNKT of a day,
// at most DIENST_ANZAHL_EMAILS_MAX orders a pass, an order only
// DIENST_VERSAND_NACH_MIN minutes after it was created or last changed;
// attachment paths below ZENTRALER_ABLAGEPFAD are read below
// DIENST_ZENTRALER_ABLAGEPFAD (the folder as the service's machine sees it).
// Orders of kind "M" are the users'; they are never touched.
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

class T_dataPostausgang;

struct TMaildienstEinstellungen {
    int Pruefintervall = 10;   // minutes
    QTime Startzeitpunkt;      // invalid: any time
    int AnzahlMax = 0;         // 0: no limit
    int VersandNachMin = 0;
    QString AblageClient, AblageDienst;
    QString Lesebestaetigung = QStringLiteral("N");  // parameter "Versand_mit_Lesebestaetigung"
};

class TMaildienst {
public:
    explicit TMaildienst(T_dataPostausgang& Postausgang) : m_post(Postausgang) {}

    // the settings' first row; the defaults without one
    TMaildienstEinstellungen Einstellungen_Lesen();
    // one pass at the time given; the number of mails sent
    int Durchlauf(const QDateTime& Jetzt = QDateTime::currentDateTime());
    // what the service waits for, in the words of the log: which orders it
    // sends, how often it looks and from when
    static QString Startmeldung(const TMaildienstEinstellungen& e);
    // the seconds until the next pass after one at `Jetzt`: the check
    // interval, or less when a released order becomes due sooner (its
    // DIENST_VERSAND_NACH_MIN after it was made or changed, not before the
    // day's start time); a waiting order is logged with its time
    int Wartezeit(const TMaildienstEinstellungen& e, const QDateTime& Jetzt = QDateTime::currentDateTime());

    std::function<void(const QString&)> Protokollieren;

private:
    T_dataPostausgang& m_post;
};
