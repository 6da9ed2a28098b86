// The PDF viewer window, made known to the main program's register (other
// areas' windows reach it by its class name); a PDF the desktop has no
// program for is shown in it.
#include <QPointer>

#include "core/launcher/formularregister.h"
#include "documents/daten/tdmshell.h"
#include "documents/pdf/fpdfviewer.h"
#include "platform/vcl/screen.h"

void Formulare_PdfViewer_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPDF_Viewer>(QStringLiteral("TFPDF_Viewer"));
    Tdm_Shell::_PDF_Anzeige_Setzen([](const QString& Datei) {
        static QPointer<TFPDF_Viewer> fenster;
        TFPDF_Viewer* viewer = fenster;
        _PDF_Viewer_Anzeigen(viewer, mv::vcl::Screen::instance().mainForm(), nullptr, true, true, true, true, true,
                             true, true, true, true, Datei);
        fenster = viewer;
        return viewer != nullptr;
    });
}
