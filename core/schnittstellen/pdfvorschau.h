#pragma once
// IPdfVorschau: the PDF preview another area's window embeds without a
// frame into a panel of its own; owned by the document area's viewer.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

class IPdfVorschau {
public:
    static constexpr const char* Name = "IPdfVorschau";
    virtual ~IPdfVorschau() = default;

    // The viewer, made for Owner (which owns it); null when none could be made.
    virtual mv::vcl::Form* Vorschau_Erzeugen(QWidget* Owner) = 0;
    // Closes the document the viewer shows and shows Datei; the first call
    // embeds the viewer into Panel. True when the file is now shown.
    virtual bool Vorschau_Zeigen(mv::vcl::Form* Viewer, QWidget* Panel, const QString& Datei) = 0;
    // Closes the document the viewer shows.
    virtual void Vorschau_Schliessen(mv::vcl::Form* Viewer) = 0;
};
