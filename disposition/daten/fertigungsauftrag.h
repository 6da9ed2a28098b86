#pragma once
// Production orders (LAUFSTM head, LAUFPOS positions): creating heads and
// numbering positions as every creator does, whether a position may still
// be deleted, and the texts and colours of the production status.
#include <QColor>
#include <QString>

namespace mv::db {
class Transaction;
}

// How a production status is shown ("Fertigungsstatus").
struct TFertigungsstatusAnzeige {
    QString Text;
    bool Gefaerbt = false;
    QColor Hintergrund;
    QColor Schrift;
};

// 0 "Nicht disponiert" ... 9 "Fertig"; codes without a row (8, 99 after a
// failed read) show "Fertig" without colour
TFertigungsstatusAnzeige _Fertigungsstatus_Anzeige(int Status);

// A new head with its number from LAUFSTM_NEXTAUFTRAGNR, today and the
// login name, in the given transaction (the caller commits); the number.
int _Fertigungsauftrag_Anlegen(mv::db::Transaction* t, const QString& Benutzer);
// the highest position of the order plus 1 (1 for an order without positions)
int _Fertigungsposition_Naechste(mv::db::Transaction* t, int AuftragNr);
// False and the reason when the position must stay: it is disposed
// (status above 0, or a tree row for it exists) or stock movements name it.
bool _Fertigungsposition_Loeschbar(mv::db::Transaction* t, int AuftragNr, int Pos, QString& Grund);
