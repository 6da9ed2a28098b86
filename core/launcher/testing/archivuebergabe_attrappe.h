#pragma once
// The archive's side of the hand-over in a test of another area, which has
// no archive: set as the program's side while it lives, it hands each
// hand-over to what the test gives it; a hand-over the test gave nothing
// for fails the test.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/launcher/archivuebergabe.h"

class TArchivuebergabeAttrappe : public IArchivuebergabe {
public:
    std::function<bool(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                       const QList<TArchivIndexZeile>& Zeilen)>
        Scan;
    std::function<void(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz, int Gruppe,
                       const QString& Felder, const QString& Werte)>
        Ablage;
    // what the filing answers (done unless the test sets another answer)
    TErgebnis<> AblageAntwort;

    // an index row as the tests note it: "Index <kind>|<preselected 1/0>|
    // <read-only 1/0>|<position>|<caption>|<name>=<value>,..."
    static QString Zeile(const TArchivIndexZeile& z)
    {
        QStringList paare;
        for (const auto& [name, wert] : z.Paare)
            paare << name + QLatin1Char('=') + wert;
        return QStringLiteral("Index %1|%2|%3|%4|%5|%6")
            .arg(z.Art)
            .arg(z.Vorgewaehlt ? 1 : 0)
            .arg(z.NurLesen ? 1 : 0)
            .arg(z.Position)
            .arg(z.Name, paare.join(QLatin1Char(',')));
    }

    TArchivuebergabeAttrappe() { _Archivuebergabe_Setzen(this); }
    ~TArchivuebergabeAttrappe() override { _Archivuebergabe_Setzen(nullptr); }
    TArchivuebergabeAttrappe(const TArchivuebergabeAttrappe&) = delete;
    TArchivuebergabeAttrappe& operator=(const TArchivuebergabeAttrappe&) = delete;

    bool Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                        const QList<TArchivIndexZeile>& Zeilen) override
    {
        if (Scan)
            return Scan(Gruppe, Datum, BelegNr, GruppenText, Zeilen);
        ADD_FAILURE() << "Scan_Uebergabe " << BelegNr.toStdString();
        return false;
    }
    TErgebnis<> Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz,
                            int Gruppe, const QString& Felder, const QString& Werte) override
    {
        if (Ablage)
            Ablage(Ticket, Datei, Klasse, Satz, Gruppe, Felder, Werte);
        else
            ADD_FAILURE() << "Nach_Ablage " << Ticket.toStdString();
        return AblageAntwort;
    }
};
