#pragma once
// IVorkalkulationsartikel: the pre-calculation articles (VKARTIKEL) as other
// areas ask for and create them; owned by quotations.
#include <QString>

#include "core/data/ergebnis.h"

class QWidget;

class IVorkalkulationsartikel {
public:
    static constexpr const char* Name = "IVorkalkulationsartikel";
    virtual ~IVorkalkulationsartikel() = default;

    // a pre-calculation article of the number, upper-cased, exists
    virtual bool Existiert(const QString& ArtikelNr) = 0;
    // A new pre-calculation article with the description, unit (MEHNR), type
    // and article group (-1: the group the settings give new ones). False
    // when the number is taken or empty (silent) or on an error (reported).
    virtual bool Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung, int MehNr, const QString& Typ,
                          int Artikelgruppe) = 0;
    // the article's description and the name of its unit; empty when the
    // number, as given, is no pre-calculation article (the unit's name
    // Fehler when it cannot be read)
    virtual QString Bezeichnung(const QString& ArtikelNr) = 0;
    virtual TErgebnis<QString> Mengeneinheit(const QString& ArtikelNr) = 0;
    // The new-article dialog shown modally with the proposed number, which
    // it checks against the article master (Pruefmodus 0), the
    // pre-calculation articles (1) or not at all (2): the number confirmed,
    // empty when cancelled.
    virtual QString Neue_Artikelnummer(QWidget* Besitzer, const QString& Vorschlag, int Pruefmodus) = 0;
};
