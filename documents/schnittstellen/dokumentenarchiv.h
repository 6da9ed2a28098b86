#pragma once
// The document area's side of IDokumentenarchiv: the archive module and the
// filing module of the program.
#include "core/schnittstellen/dokumentenarchiv.h"

class TDokumentenarchiv : public IDokumentenarchiv {
public:
    void Vorgaenge_Anzeigen(const QString& Belegart, const QString& BelegNr) override;
    QString Dokument_Pfad(int DokumentNr) override;
    QStringList Dokumentklassen() override;
    int Ablage_Formularnummer(const QString& FormularKlasse) override;
};
