#pragma once
// IEinkaufsbelege: the purchase documents other areas start and the
// overview of the purchase positions they open; owned by purchasing.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

// What a caller filters the overview of the purchase positions on; 0 and
// empty filter nothing.
struct TBestelluebersichtFilter {
    QString TeileNr;
    // the order (customer or production) and position the parts are for
    int AuftragNr = 0;
    int AufPos = 0;
    // the done positions only, else the overview's own status choice
    bool NurErledigt = false;
    // the kind of document the overview starts with as the firm set it,
    // else every kind
    bool ArtAusEinstellung = false;
};

class IEinkaufsbelege {
public:
    static constexpr const char* Name = "IEinkaufsbelege";
    virtual ~IEinkaufsbelege() = default;

    // A new purchase document of the kind the user picks, for the supplier
    // (-1: none yet), in the purchase document window Fenster (made through
    // the form register as "TFBestell"); false when the user cancelled or
    // it could not be made (the window told why) or Fenster is none.
    virtual bool Beleg_Neu(mv::vcl::Form* Fenster, int LiefNr) = 0;
    // A new purchase document (kind picked by the user, supplier -1) with a
    // position of the article for the supplier, in a new window owned by
    // Besitzer and shown. The window; nullptr when the program does not
    // contain it (reported) or no document was made.
    virtual mv::vcl::Form* Beleg_Mit_Artikel(QWidget* Besitzer, const QString& ArtikelNr, int LiefNr) = 0;
    // A new purchase order of the supplier with a position of the material,
    // in a new window, shown. The window; nullptr as above.
    virtual mv::vcl::Form* Beleg_Mit_Material(QWidget* Besitzer, int LiefNr, const QString& MaterialNr) = 0;
    // The overview of the purchase positions owned by Besitzer, of every
    // kind of document, on the filter: shown and run. The window; nullptr
    // when the program does not contain it (reported).
    virtual mv::vcl::Form* Bestelluebersicht_Zeigen(QWidget* Besitzer, const TBestelluebersichtFilter& Filter) = 0;
};
