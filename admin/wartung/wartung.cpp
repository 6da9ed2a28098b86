#include "admin/wartung/wartung.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>
#include <QTimer>

#include "core/globals.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

TWartungPruefung::TWartungPruefung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("WartungPruefung"));
    Timer_WartungPruefen = new QTimer(this);
    Timer_WartungPruefen->setObjectName(QStringLiteral("Timer_WartungPruefen"));
    Timer_WartungPruefen->setInterval(3000);
    Timer_WartungPruefen->setSingleShot(false);
    connect(Timer_WartungPruefen, &QTimer::timeout, this, [this] { Timer_WartungPruefenTimer(); });
}

TWartungStatus TWartungPruefung::_Wartung_Lesen(const QString& iniDatei, const QString& programmname)
{
    TWartungStatus s;
    const QString programm = programmname.trimmed().toUpper();
    mv::win::IniFile ini(iniDatei);
    const QString w = QStringLiteral("WARTUNG");
    s.Intervall = ini.readInteger(w, QStringLiteral("INTERVALL_PRUEFEN"), 0);
    s.BeginnStatus = ini.readString(w, QStringLiteral("WARTUNG_BEGINN_STATUS"), QStringLiteral("N")).trimmed().toUpper();
    s.BeginnZeitpunkt = ini.readString(w, QStringLiteral("WARTUNG_BEGINN_ZEITPUNKT"), QString()).trimmed();
    s.Wartung = ini.readString(w, QStringLiteral("WARTUNG"), QStringLiteral("N")).trimmed().toUpper();
    s.Ende = ini.readString(w, QStringLiteral("ENDE"), QStringLiteral("N")).trimmed();
    s.Irgendeine = s.BeginnStatus != QLatin1String("N") || s.Wartung != QLatin1String("N");
    s.Angekuendigt = s.BeginnStatus == QLatin1String("J");
    s.Laeuft = s.Wartung == QLatin1String("J");

    // the setting may name the program with its folder (relative to the INI
    // folder or from the root): its file name counts
    QString aktuell =
        ini.readString(QStringLiteral("Haupt"), QStringLiteral("MV_EXE_AKTUELL"), programm).trimmed().toUpper();
    aktuell = aktuell.mid(std::max(aktuell.lastIndexOf(QLatin1Char('/')), aktuell.lastIndexOf(QLatin1Char('\\'))) + 1);
    s.NeueVersion = aktuell != programm;

    const QString ordner =
        ini.readString(QStringLiteral("QUOR_LAUFZEIT_INFO"), QStringLiteral("DIR_LAUFZEIT_INFO"), QString()).trimmed();
    if (ordner.isEmpty()) {
        s.DMS_Text = QStringLiteral("DMS: - ");
    } else if (!QFileInfo(mv::win::localPath(ordner)).isDir()) {
        s.DMS_Text = QStringLiteral("DMS: -- ");
    } else {
        QString pfad = ordner;
        while (pfad.endsWith(QLatin1Char('\\')) || pfad.endsWith(QLatin1Char('/')))
            pfad.chop(1);
        pfad = mv::win::localPath(pfad + QStringLiteral("/DMS_LaufzeitInfo.txt"));
        if (!QFileInfo(pfad).isFile()) {
            s.DMS_Text = QStringLiteral("DMS: --- ");
        } else {
            try {
                mv::win::IniFile status(pfad);
                const QString sek = QStringLiteral("DMS_SERVER_LAUFZEIT_INFO");
                const QString typ = status.readString(sek, QStringLiteral("TYP"), QString());
                const QString zeit = status.readString(sek, QStringLiteral("ZEITPUNKT"), QString());
                s.DMS_Text = QStringLiteral("DMS: ") + typ + QLatin1Char(' ');
                s.DMS_Hint = QStringLiteral("DMS: ") + zeit;
                s.DMS_Hint_Setzen = true;
            } catch (const std::exception&) {
                s.DMS_Text = QStringLiteral("DMS: - ");
                s.DMS_Hint.clear();
                s.DMS_Hint_Setzen = false;
            }
        }
    }
    return s;
}

void TWartungPruefung::_WartungPruefen()
{
    QString programm = Programmname;
    if (programm.isEmpty())
        programm = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const TWartungStatus s = _Wartung_Lesen(IniDatei.isEmpty() ? Ini_Datei : IniDatei, programm);
    Timer_WartungPruefen->setInterval(s.Intervall);
    // a check outside the timer (a click on the status label) restarts the
    // switched-on timer with the new interval; 0 stops it
    if (m_aktiv && !m_imTimer) {
        if (s.Intervall > 0)
            Timer_WartungPruefen->start();
        else
            Timer_WartungPruefen->stop();
    }
    if (NeueVersion_Anzeigen)
        NeueVersion_Anzeigen(s.NeueVersion);
    if (DMS_Status_Setzen)
        DMS_Status_Setzen(s);
    if (Wartungshinweis_Anzeigen)
        Wartungshinweis_Anzeigen(s.Irgendeine, s.Angekuendigt, s.Laeuft, s.BeginnZeitpunkt, s.Ende);
}

void TWartungPruefung::_Set_WartungPruefen_Aktiv(bool aktiv)
{
    m_aktiv = aktiv;
    if (aktiv && Timer_WartungPruefen->interval() > 0)
        Timer_WartungPruefen->start();
    else
        Timer_WartungPruefen->stop();
}

void TWartungPruefung::Timer_WartungPruefenTimer()
{
    Timer_WartungPruefen->stop();
    m_imTimer = true;
    struct Wieder {
        TWartungPruefung* p;
        ~Wieder()
        {
            p->m_imTimer = false;
            // an interval of 0 never fires again
            if (p->m_aktiv && p->Timer_WartungPruefen->interval() > 0)
                p->Timer_WartungPruefen->start();
        }
    } wieder{this};
    _WartungPruefen();
}

// --- the maintenance panel ------------------------------------------------------------------

TWartungshinweisAnzeige TWartungshinweis::_Wartungshinweis_Anzeigen(bool irgendeine, bool angekuendigt, bool laeuft,
                                                                    const QString& beginn, const QString& ende)
{
    TWartungshinweisAnzeige a;
    if (!irgendeine) {
        if (m_sichtbar) {
            a.art = TWartungshinweisAnzeige::Art::Beendet;
            a.farbe = QColor(0x9F, 0xFF, 0x9F);
            a.titel = QStringLiteral("Hinweis zur Wartung an Moltrevo:");
            a.text = QStringLiteral("Die Wartung an Moltrevo wurde beendet. Bitte starten Sie Moltrevo neu. Vielen Dank.");
        }
        return a;
    }
    if (laeuft) {
        a.art = TWartungshinweisAnzeige::Art::Laeuft;
        a.farbe = QColor(0xFF, 0x82, 0x82);
        a.titel = QStringLiteral("Achtung: Wichtiger Hinweis zur Wartung am System: Beginn: ") + beginn
                  + QStringLiteral(". Ende voraussichtlich: ") + ende;
        a.text = QStringLiteral("Derzeit werden Wartungsarbeiten an Moltrevo durchgeführt. Die Datenverbindung "
                                "wird/ist beendet. Bitte starten Sie Moltrevo nach Abschluss der Wartungsarbeiten "
                                "und Freigabe Moltrevo neu. Vielen Dank.");
        a.verbindungenTrennen = true;
        ++m_laeuft;
        a.programmBeenden = m_laeuft >= 3;
        m_sichtbar = true;
        return a;
    }
    if (angekuendigt) {
        a.art = TWartungshinweisAnzeige::Art::Angekuendigt;
        a.farbe = QColor(0xFF, 0xFF, 0x95);
        a.titel = QStringLiteral("Achtung: Wichtiger Hinweis zur bevorstehenden Wartung am System: Beginn: ") + beginn
                  + QStringLiteral(". Ende voraussichtlich: ") + ende;
        a.text = QStringLiteral("In Kürze werden Wartungsarbeiten an Moltrevo durchgeführt. Bitte beenden Sie "
                                "zeitnah Ihre Arbeiten und schließen Moltrevo. Vielen Dank.");
        m_sichtbar = true;
    }
    return a;
}
