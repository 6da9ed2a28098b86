#pragma once
// The document archive in a test of another area, which has no archive
// database: it answers what the test gives it and fails the test when a
// routine is called the test gave nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/schnittstellen/dokumentenarchiv.h"

class TDokumentenarchivAttrappe : public IDokumentenarchiv {
public:
    std::function<void(const QString& Belegart, const QString& BelegNr)> Vorgaenge;
    std::function<QString(int DokumentNr)> Pfad;

    void Vorgaenge_Anzeigen(const QString& Belegart, const QString& BelegNr) override
    {
        if (Vorgaenge)
            Vorgaenge(Belegart, BelegNr);
        else
            ADD_FAILURE() << "Vorgaenge_Anzeigen " << Belegart.toStdString() << " " << BelegNr.toStdString();
    }
    QString Dokument_Pfad(int DokumentNr) override
    {
        if (Pfad)
            return Pfad(DokumentNr);
        ADD_FAILURE() << "Dokument_Pfad " << DokumentNr;
        return QString();
    }
    QStringList Dokumentklassen() override
    {
        ADD_FAILURE() << "Dokumentklassen";
        return QStringList();
    }
    int Ablage_Formularnummer(const QString& FormularKlasse) override
    {
        ADD_FAILURE() << "Ablage_Formularnummer " << FormularKlasse.toStdString();
        return 0;
    }
};
