#pragma once
// The pages the article form hosts on its tabs. The form makes them through
// the form register (some belong to other areas) and knows them only by
// these: a page derives from them beside its form base.
#include <QString>
#include <QVariantMap>

class QObject;

class IArtikelReiterSeite {
public:
    virtual ~IArtikelReiterSeite() = default;
    // shows the article artikelNr (empty: lets go of the one shown);
    // tabArtikel is the form's article record (nullptr without an article),
    // schluessel the article's fields the pages read (KUNDENNR, TYP,
    // ARTIKELBEZ, EXTERNE_KALKULATION_PFAD; the production page also gets
    // the bill of materials page as STUECKLISTE)
    virtual void _Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel) = 0;
};

// a page that holds data of its own, written before the article is saved
class IArtikelReiterSpeichern {
public:
    virtual ~IArtikelReiterSpeichern() = default;
    // false: the page could not write its data and told the user why
    virtual bool _Speichern() = 0;
};
