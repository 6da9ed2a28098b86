#pragma once
// Contact actions (AKTIONEN): storing one action as the editor holds it and
// the overview's query of all partners' actions with its filters. Values
// reach the database as bound parameters only.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// one action; -1 where nothing is chosen
struct TAktion {
    int Nummer = -1;      // -1: a new action (numbered by SP_GEN_AKTIONEN_ID)
    int Partnerart = 0;   // 0 none, 1 customer, 2 supplier
    int KundenNr = 0;     // 0 for a supplier's action
    int LieferantenNr = 0;  // 0 for a customer's action
    int Zustaendiger = -1;
    int Richtung = -1;    // 0 incoming, 1 outgoing
    int Art = -1;
    int Ansprechpartner = -1;
    int Status = -1;
    QDateTime Datum;
    QString Betreff;
    QString Text;
};

// writes the whole row (UPDATE OR INSERT by NUMMER) in a step of its own;
// the action's number
TErgebnis<int> _Aktion_Speichern(mv::db::Transaction* Ta, const TAktion& Aktion);

// the overview's filters; empty (invalid, 0 or -1) filters are left out
struct TAktionenFilter {
    QDate Von, Bis;       // "bis" takes the whole day
    int KundenNr = 0;
    int LieferantenNr = 0;
    int Zustaendiger = -1;
    int Richtung = -1;
    int Art = -1;
    int AnsprechpartnerKunde = -1;
    int AnsprechpartnerLieferant = -1;
    int Status = -1;
};

// the overview's select, newest first, with its values in Werte. Rows
// without deletion mark are listed too; a supplier's action shows its
// contact person's name from ANSPRECH_LIEF.
QString _Aktionen_Abfrage(const TAktionenFilter& Filter, QVariantMap& Werte);
