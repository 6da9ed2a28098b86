#pragma once
// T_dataSpedition: the forwarding agents and transport services (SPEDITION)
// as the master form, the picker, the pallet account and the forwarding
// orders use them. Every routine commits its own short transaction and
// answers a database error as Fehler with the message for the user.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::comp {
class TwowCustomDBGrid;
class TwowDBGrid;
}
namespace mv::db {
class Transaction;
}

class T_dataSpedition : public QObject {
    Q_OBJECT
public:
    explicit T_dataSpedition(QObject* owner = nullptr);
    ~T_dataSpedition() override;

    // fills the grid with every agent in number order; Abgebrochen without a grid
    TErgebnis<> _Get_Speditionen(mv::comp::TwowCustomDBGrid* Grid);
    TErgebnis<> _Get_Speditionen(mv::comp::TwowDBGrid* Grid);
    // a new agent: its number from SPEDITION_NEXTNUMMER
    TErgebnis<int> _Spedition_Erzeugen(const QString& Name, const QString& Bezeichnung, const QString& Strasse,
                                       const QString& PLZ, const QString& Ort, const QString& Land,
                                       const QString& TransPartnerNr, const QString& TransMittelNr,
                                       int TransMittelSchluessel);
    // the partner number is stored with at most 14, the means number with
    // at most 25 characters
    TErgebnis<> _Spedition_Aendern(int Nummer, const QString& Name, const QString& Bezeichnung,
                                   const QString& Strasse, const QString& PLZ, const QString& Ort,
                                   const QString& Land, const QString& TransPartnerNr,
                                   const QString& TransMittelNr, int TransMittelSchluessel);
    TErgebnis<> _Spedition_Loeschen(int Nummer);
    // pallet bookings naming the agent (an agent with bookings stays)
    TErgebnis<int> _Get_Spedition_AnzahlPalettenVerwendet(int Nummer);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};

inline T_dataSpedition* _dataSpedition = nullptr;
// the instance, created on first use (owned by the application)
T_dataSpedition* _DataSpedition();
