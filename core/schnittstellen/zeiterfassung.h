#pragma once
// IZeiterfassung: the time recording other areas book on, and the time
// record overview they open on a job, a record or a delivery note; owned by
// shopfloor.
#include <QString>

#include "core/data/ergebnis.h"

class QWidget;
namespace mv::vcl {
class Form;
}

// An operation of a customer order position finished by someone who does
// not record times himself (the packer of a delivery note): its times and
// good quantity, booked as done from now on.
struct TArbeitsgangFertig {
    // the part the operation belongs to
    QString ArtikelNr;
    int AuftragNr = 0;
    int AufPos = 0;
    int TeileID = 0;
    // the operation (KOSTRES.NUMMER) and its work centre
    int KostresNr = 0;
    int Kostenstelle = 0;
    int PersNr = 0;
    double Menge = 0;
    double Ruestzeit = 0;       // minutes
    double Fertigungszeit = 0;  // minutes
    // the location that receives the finished part (0: none)
    int LagerortNr = 0;
};

class IZeiterfassung {
public:
    static constexpr const char* Name = "IZeiterfassung";
    virtual ~IZeiterfassung() = default;

    // A new time record overview, its order filter set to the job (none for
    // 0), searched and shown. The window.
    virtual mv::vcl::Form* Zeiten_Des_Auftrags_Zeigen(int AuftragNr) = 0;
    // A new time record overview filtered on the customer order position,
    // searched and shown. The window; nullptr when the program does not
    // contain it (reported).
    virtual mv::vcl::Form* Zeiten_Der_Position_Zeigen(int AuftragNr, int AufPos) = 0;
    // The same with its record filter set to one time record.
    virtual mv::vcl::Form* Zeitsatz_Zeigen(int ZeitNr) = 0;
    // The overview of the time records limited to the delivery note's, over
    // the owner and shown; with Neu the editor of a new record of the note
    // first. The window.
    virtual mv::vcl::Form* Zeiten_Des_Lieferscheins_Zeigen(QWidget* Owner, int LieferscheinNr, bool Neu) = 0;
    // The time of the operation and the stock its quantity moves, in one
    // transaction: all of it or nothing; the answer says what failed.
    virtual TErgebnis<> Arbeitsgang_Fertig_Buchen(const TArbeitsgangFertig& Arbeitsgang) = 0;
    // Whether finishing the operation KostResNr at work centre KostenSt of
    // the part TeileID moves stock (the finished part in, or its parts and
    // material out), which only the time recording books.
    virtual TErgebnis<bool> Arbeitsgang_Bucht_Lager(int TeileID, int KostResNr, int KostenSt) = 0;
};
