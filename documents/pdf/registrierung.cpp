// The PDF viewer window, made known to the main program's register (other
// areas' windows reach it by its class name).
#include "core/launcher/formularregister.h"
#include "documents/pdf/fpdfviewer.h"

void Formulare_PdfViewer_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPDF_Viewer>(QStringLiteral("TFPDF_Viewer"));
}
