#pragma once
// What a booking of time and a finished quantity hand to the time booking
// service (T_data_Zeit), typed, and from the named values other areas pass
// by name.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/schnittstellen/lagerbuchung.h"

// One stretch of work that ran from Startzeit to now (or, for a booking
// from calendar rows, the rows of one run): who, where, on which operation,
// with which times and good quantity.
struct TZeitBuchung {
    // "A" customer order position, "F" production order, "T" nesting job
    QString Auftragsart;
    // the part the operation belongs to
    QString ArtikelNr;
    int AuftragNr = 0;
    int AufPos = 0;
    // where the time was spent, and the operation's planned work centre
    int Kostenstelle = 0;
    int Kostenstelle_Plan = 0;
    // the operating state (BELEGUNGSART.NUMMER)
    int Zeitart = 0;
    int PersNr = 0;
    double Menge = 0;
    double Fertigungszeit = 0;  // minutes
    double Ruestzeit = 0;       // minutes
    QDateTime Startzeit;
    int TeileID = 0;
    int KostresNr = 0;
    QString Bemerkung;
    // who writes the rows: "B" terminal, "A" automatic, "M" by hand, empty
    // for the bookings of other areas
    QString Erfassart;

    // from the named values: Auftragsart, ArtikelNr, AuftragNr, AufPos,
    // Kostenstelle, Kostenstelle_Plan (the work centre when missing),
    // Zeitart, PersNr, Menge, Fertigungszeit, Ruestzeit, Startzeit (now when
    // missing), TeileID, KostresNr, Bemerkung, Erfassart
    static TZeitBuchung ausWerten(const QVariantMap& Werte);
};

// A finished quantity of an operation whose stock is to follow.
struct TFertigmeldung {
    // the finished part
    QString ArtikelNr;
    int AuftragNr = 0;
    int AufPos = 0;
    int Kostenstelle = 0;
    int TeileID = 0;
    int PersNr = 0;
    int KostresNr = 0;
    double Menge = 0;
    // the location that receives the finished part (0: none)
    int LagerortNr = 0;

    // from the named values: ArtikelNr, AuftragNr, AufPos, Kostenstelle,
    // TeileID, PersNr, KostresNr, Menge, LagerortNr
    static TFertigmeldung ausWerten(const QVariantMap& Werte);
};

// Whether a finished quantity adds the part to stock and consumes what was
// reserved for it.
struct TLagerbuchungsRegel {
    bool Zubuchen = false;
    bool Abbuchen = false;
    bool irgendeine() const { return Zubuchen || Abbuchen; }
};

// A stock movement the stock service asks about before booking it (the
// settings warn of negative stock): the window puts the question to the
// user and, on yes, books it confirmed (T_data_Zeit::Lagerbewegung_Bestaetigen).
struct TLagerRueckfrage {
    TLagerbewegung Bewegung;
    QString Frage;
};

// The stock movements a finished quantity booked, those the stock service
// did not book (no stock part, negative stock refused), as texts, and those
// waiting for the user's answer.
struct TFertigmengenBuchung {
    QList<int> Bewegungen;
    QStringList Nicht_Gebucht;
    QList<TLagerRueckfrage> Rueckfragen;
    // the movements of a further finished quantity of the same booking
    void anfuegen(const TFertigmengenBuchung& Weitere)
    {
        Bewegungen << Weitere.Bewegungen;
        Nicht_Gebucht << Weitere.Nicht_Gebucht;
        Rueckfragen << Weitere.Rueckfragen;
    }
};
