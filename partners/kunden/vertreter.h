#pragma once
// The sales agents (table VERTRETER) as the agents' window and its dialog
// write them: saving one agent and deleting one that no customer and no
// order names. Each step runs in one transaction; a database error rolls it
// back and is the answer, so that nothing is left half done or silently lost.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TVertreter {
    int Nummer = 0;  // below 1: a new agent
    QString Nachname, Vorname, Strasse, Plz, Ort, Telefon, Mobil, Email, Fax, Provisionsvereinbarung, Bemerkung;
};

class TVertreterDienst {
public:
    explicit TVertreterDienst(mv::db::Transaction* Transaktion) : m_ta(Transaktion) {}

    // Saves the agent (a new one gets the next number, written back into
    // Vertreter.Nummer). PLZ_ORT and LAND, which the dialog does not show,
    // keep their values. An empty surname is refused with "Bitte geben Sie
    // einen Nachnamen an."
    TErgebnis<> _Vertreter_Speichern(TVertreter& Vertreter);
    // the agent of that number; false when there is none
    TErgebnis<bool> _Vertreter_Laden(int Nummer, TVertreter& Vertreter);
    // customers and orders that name the agent
    TErgebnis<int> _Vertreter_Zuordnungen(int Nummer);
    // Refuses an agent that customers or orders name; without Bestaetigt
    // the question (Rueckfrage); then deletes.
    TErgebnis<> _Vertreter_Loeschen(int Nummer, const QString& Nachname, bool Bestaetigt);
    // "Nachname, Vorname", or the surname alone without a first name
    static QString _Anzeigename(const QString& Nachname, const QString& Vorname);

private:
    mv::db::Transaction* m_ta;
};
