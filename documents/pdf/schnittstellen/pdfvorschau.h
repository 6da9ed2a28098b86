/*
 * Declares an adapter without fields: the viewer travels through the calls as a Form, so one
 * instance can serve several previews.
 */
#pragma once
// The PDF viewer's side of IPdfVorschau.
#include "core/schnittstellen/pdfvorschau.h"

class TPdfVorschauAnzeige : public IPdfVorschau {
public:
    mv::vcl::Form* Vorschau_Erzeugen(QWidget* Owner) override;
    bool Vorschau_Zeigen(mv::vcl::Form* Viewer, QWidget* Panel, const QString& Datei) override;
    void Vorschau_Schliessen(mv::vcl::Form* Viewer) override;
};
