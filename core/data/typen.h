#pragma once
// Records and enumerations that the services of _dataGlobal take.
#include <QDateTime>
#include <QPointer>
#include <QString>

// the target document of a process chain, kept by document forms
struct TVorgangZielBelegData {
    bool Aktiv = false;
    int VorgangSatznummer = 0;
    QString BelegArt;
    QString BelegNr;
    int PosNr = 0;
};

struct TrecEDI_IN_ORDERS;

// The EDI orders window takes an assignment over (writes it into its grid
// row); the window implements it.
class EDI_IN_Orders_Uebernahme {
public:
    virtual ~EDI_IN_Orders_Uebernahme() = default;
    virtual void _Zuordnung_Uebernehmen(const TrecEDI_IN_ORDERS& zuordnung) = 0;
};

// an incoming EDI order assigned to a customer order
struct TrecEDI_IN_ORDERS {
    bool Aktiv = false;
    int Nummer = 0;
    // the EDI orders window ("TFEDI_IN_Orders"), when one is open
    QPointer<QObject> Fenster;
    int AuftragNr = 0;
    int AufPos = 0;
    QDateTime UebernahmeAm;
    int UebernahmeUserNr = 0;
    int StatusNr = 0;
};

// federal states of the holiday rule of _dataGlobal._Feiertag
enum class TBundesland {
    BadenWuerttemberg,
    Bayern,
    Berlin,
    Brandenburg,
    Bremen,
    Hamburg,
    Hessen,
    MecklenburgVorpommern,
    Niedersachsen,
    NordrheinWestfalen,
    RheinlandPfalz,
    Saarland,
    Sachsen,
    SachsenAnhalt,
    SchleswigHolstein,
    Thueringen,
    KeinBundesland
};
