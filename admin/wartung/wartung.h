#pragma once
// The maintenance and version check of the running main program. An
// administrator announces or runs maintenance by editing Haupt.ini
// [WARTUNG]; a newer program file is announced in [Haupt] MV_EXE_AKTUELL;
// the document archive server leaves its status file "DMS_LaufzeitInfo.txt"
// in the folder [QUOR_LAUFZEIT_INFO] DIR_LAUFZEIT_INFO. Nothing in the
// program writes these.
//
// TWartungPruefung reads them on its timer (first 3000 ms after it is
// switched on, then every INTERVALL_PRUEFEN milliseconds; 0 or a missing key
// ends the repetition) and hands the result to the main window through three
// callbacks. TWartungshinweis decides what the main window's maintenance
// panel shows and when the program drops its connections and ends.
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

// what one check read
struct TWartungStatus {
    int Intervall = 0;          // [WARTUNG] INTERVALL_PRUEFEN
    QString BeginnStatus;       // WARTUNG_BEGINN_STATUS, upper-cased ("N")
    QString BeginnZeitpunkt;    // WARTUNG_BEGINN_ZEITPUNKT
    QString Wartung;            // WARTUNG, upper-cased ("N")
    QString Ende;               // ENDE ("N")
    bool Irgendeine = false;    // announced or running in any way
    bool Angekuendigt = false;  // WARTUNG_BEGINN_STATUS = "J"
    bool Laeuft = false;        // WARTUNG = "J"
    bool NeueVersion = false;   // MV_EXE_AKTUELL differs from the program's file
    QString DMS_Text;           // the archive status label
    QString DMS_Hint;           // its hint (only set with DMS_Hint_Setzen)
    bool DMS_Hint_Setzen = false;
};

class TWartungPruefung : public QObject {
    Q_OBJECT
public:
    explicit TWartungPruefung(QObject* owner = nullptr);

    // Haupt.ini; empty: the program-wide Ini_Datei
    QString IniDatei;
    // the running program's file name; empty: the program file's name
    QString Programmname;

    // the main window's services (each may be left empty)
    std::function<void(bool sichtbar)> NeueVersion_Anzeigen;
    std::function<void(const TWartungStatus& status)> DMS_Status_Setzen;
    std::function<void(bool irgendeine, bool angekuendigt, bool laeuft, const QString& beginn, const QString& ende)>
        Wartungshinweis_Anzeigen;

    // reads the files (no callbacks)
    static TWartungStatus _Wartung_Lesen(const QString& iniDatei, const QString& programmname);
    // one check: reads, sets the timer interval, calls the services
    void _WartungPruefen();
    // switches the check timer on (first check after 3000 ms) or off
    void _Set_WartungPruefen_Aktiv(bool aktiv);
    bool WartungPruefen_Aktiv() const { return m_aktiv; }
    // the timer's handler: stops the timer, checks, and starts it again with
    // the new interval (also after an error, which then goes on)
    void Timer_WartungPruefenTimer();

    QTimer* Timer_WartungPruefen;

private:
    bool m_aktiv = false;
    bool m_imTimer = false;
};

// The maintenance panel of the main window: what it shows after each check.
struct TWartungshinweisAnzeige {
    enum class Art { Unveraendert, Beendet, Laeuft, Angekuendigt };
    Art art = Art::Unveraendert;
    QColor farbe;
    QString titel;
    QString text;
    // running maintenance: close the contacts and the main database
    bool verbindungenTrennen = false;
    // the third check in running maintenance: the program ends
    bool programmBeenden = false;
};

class TWartungshinweis {
public:
    bool Sichtbar() const { return m_sichtbar; }
    int Laeuft_Zaehler() const { return m_laeuft; }
    TWartungshinweisAnzeige _Wartungshinweis_Anzeigen(bool irgendeine, bool angekuendigt, bool laeuft,
                                                      const QString& beginn, const QString& ende);

private:
    bool m_sichtbar = false;
    int m_laeuft = 0;
};
