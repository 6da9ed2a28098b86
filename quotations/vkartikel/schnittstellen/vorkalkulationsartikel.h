/*
 * Declares the object that answers questions about pre-calculation articles behind the
 * IVorkalkulationsartikel interface. It has no fields, so one instance can serve callers
 * throughout the program and calls do not depend on their order.
 */
#pragma once
// Quotations' side of IVorkalkulationsartikel: the program-wide
// pre-calculation service T_dataVorkalk.
#include "core/schnittstellen/vorkalkulationsartikel.h"

class TVorkalkulationsartikel : public IVorkalkulationsartikel {
public:
    bool Existiert(const QString& ArtikelNr) override;
    bool Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung, int MehNr, const QString& Typ,
                  int Artikelgruppe) override;
    QString Bezeichnung(const QString& ArtikelNr) override;
    TErgebnis<QString> Mengeneinheit(const QString& ArtikelNr) override;
    QString Neue_Artikelnummer(QWidget* Besitzer, const QString& Vorschlag, int Pruefmodus) override;
};
