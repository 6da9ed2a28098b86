#pragma once
// TFSprache ("Sprachen"): the languages of documents with their flags;
// exactly one is the standard language. "Schließen" refuses to close while
// not exactly one is marked.
#include "admin/basisdaten/fstammtabelle.h"

class TFSprache : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFSprache(QWidget* owner = nullptr);

    // "Flagge laden": the file chooser, then _Flagge_Laden
    void Flagge_Waehlen();
    // the picture file becomes the flag of the current language
    bool _Flagge_Laden(const QString& Datei);
    // "Schließen": closes when exactly one language is the standard
    bool Schliessen();

    QPushButton* btnFlagge;

protected:
    void Neu_Vorbelegen(mv::db::DataSet& Zeile) override;
    void doDeactivate() override;
};
