#pragma once
// The verify rules and field mappings of one partner's message type
// (EDI_PARTNER_VERIFY): which values an incoming message must carry at
// which JSON paths (EDI_VERIFY_DATEN), and how the EDI service fills each
// EDI_ column of the incoming orders (EDI_MAPPING_DATEN: a JSON path, a
// constant or a statement, with a sample and a modifier). The program only
// stores these rules; they are built by example from an incoming transfer.
// Every write needs the administrator mode.
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// an incoming transfer as the example the rules are taken from
struct TEDI_Transfer_Beispiel {
    int Nummer = 0;
    QDateTime DatumEingang;
    QString TypText, StatusText;
    QString Edi, Xml, Json, Log;
};

struct TEDI_Verify_Regel {
    int Nummer = -1;
    int NummerVerify = -1;
    QString JsonPfad;
    QString Wert;
};

// one target column of the incoming orders with its mapping (Nummer -1: none yet)
struct TEDI_Mapping_Zeile {
    QString Feld, FeldTyp, Info;
    int Nummer = -1;
    int NummerVerify = -1;
    QString MappingTyp, Mapping, Musterdaten, Modyfier;
    bool Geloescht = false;
    bool Geaendert = false;
};

class TEDI_Mapping_Dienst {
public:
    // the message type whose incoming rows can be mapped (orders in)
    static constexpr int kTypBestellung = 1000;

    explicit TEDI_Mapping_Dienst(mv::db::Transaction* t = nullptr);
    ~TEDI_Mapping_Dienst();

    // the incoming transfer; Abgebrochen (nothing to tell) when there is none
    TErgebnis<TEDI_Transfer_Beispiel> _Get_EDI_Daten(int Nummer);

    TErgebnis<QList<TEDI_Verify_Regel>> _Verify_Daten(int NummerVerify);
    // a new rule; its number
    TErgebnis<int> _Verify_Daten_Add(int NummerVerify, const QString& JsonPfad, const QString& Wert);
    TErgebnis<> _Verify_Daten_Delete(const TEDI_Verify_Regel& Regel);

    // the EDI_ columns of the incoming orders with their mappings; only the
    // orders-in type has any
    TErgebnis<QList<TEDI_Mapping_Zeile>> _Lade_Mapping_Tbl(int TypNr, int NummerVerify);
    // Writes the changed rows in order, each in its own transaction; a saved
    // row is no longer changed. The first failure stops the walk: that row
    // and the ones after it stay changed.
    TErgebnis<> _Mapping_Speichern(QList<TEDI_Mapping_Zeile>& Zeilen);

private:
    std::unique_ptr<mv::db::Transaction> m_eigene;
    mv::db::Transaction* m_t;
};
