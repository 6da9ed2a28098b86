#pragma once
// IQualitaetsseiten: what the article and material forms show of quality
// on their pages (the first article inspection reports of an article, the
// quality report list of a material); owned by quality.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::comp {
class TwowDBGrid;
}
namespace mv::vcl {
class Form;
}

class IQualitaetsseiten {
public:
    static constexpr const char* Name = "IQualitaetsseiten";
    virtual ~IQualitaetsseiten() = default;

    // The first article inspection reports of the article into the grid,
    // newest first, every column of the report's header (the deleted ones
    // as well when asked, their number on light red). False when there is
    // no article number; the error when reading failed.
    virtual TErgebnis<bool> Erstmusterberichte_Des_Artikels(mv::comp::TwowDBGrid& Grid, const QString& ArtikelNr,
                                                 bool MitGeloeschten) = 0;
    // A first article inspection report of the article's list opened in its
    // window with its stored values; false when it is gone (told).
    virtual bool Erstmusterbericht_Des_Artikels_Oeffnen(int Nummer) = 0;
    // The quality report list a page embeds (made through the form register
    // as "TFQS_Liste") shows the reports of the key of its key kind.
    virtual void Berichtsliste_Laden(mv::vcl::Form& Liste, const QString& Schluessel) = 0;
};
