#pragma once
// IDokumentenarchiv: what other areas ask of the document archive and the
// document filing; owned by documents.
#include <QString>
#include <QStringList>

class IDokumentenarchiv {
public:
    static constexpr const char* Name = "IDokumentenarchiv";
    virtual ~IDokumentenarchiv() = default;

    // The archive's cases taken over as the document (its kind as the cases
    // name it, T_dataGlobal::_Vorgang_Belegart; its number), done ones too,
    // in the cases window. Without the archive's module the fault is named.
    virtual void Vorgaenge_Anzeigen(const QString& Belegart, const QString& BelegNr) = 0;

    // The full path of an archived document's current file; empty when the
    // archive has no such document or cannot be reached (it told why).
    virtual QString Dokument_Pfad(int DokumentNr) = 0;

    // The archive's document classes, "name TAB number" one a line.
    virtual QStringList Dokumentklassen() = 0;

    // The number of the form class's filing (its first folder); 0 when it
    // has none or it could not be read (the filing told why).
    virtual int Ablage_Formularnummer(const QString& FormularKlasse) = 0;
};
