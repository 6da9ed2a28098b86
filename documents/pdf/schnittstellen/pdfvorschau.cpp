/*
 * Lets other areas show a PDF in a viewer window without knowing its class. The viewer is handed
 * out as a plain Form, and the caller passes it back for showing and closing, where it is cast to
 * TFPDF_Viewer again.
 */
#include "documents/pdf/schnittstellen/pdfvorschau.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "documents/pdf/fpdfviewer.h"

mv::vcl::Form* TPdfVorschauAnzeige::Vorschau_Erzeugen(QWidget* Owner)
{
    // through the register, which keeps the program's viewers
    return qobject_cast<TFPDF_Viewer*>(Formularregister().erzeugen(QStringLiteral("TFPDF_Viewer"), Owner));
}

bool TPdfVorschauAnzeige::Vorschau_Zeigen(mv::vcl::Form* Viewer, QWidget* Panel, const QString& Datei)
{
    // The cast gives null for no form or one of another class; the answer is then false.
    auto* v = qobject_cast<TFPDF_Viewer*>(Viewer);
    return v && v->Vorschau_Zeigen(Panel, Datei);
}

void TPdfVorschauAnzeige::Vorschau_Schliessen(mv::vcl::Form* Viewer)
{
    if (auto* v = qobject_cast<TFPDF_Viewer*>(Viewer))
        v->Dokument_Schliessen();
}

void Schnittstellen_PdfVorschau_Registrieren(TFormularRegister&)
{
    // Static, so that the object lives on after this function has returned.
    static TPdfVorschauAnzeige vorschau;
    Schnittstellen().setzen<IPdfVorschau>(vorschau);
}
