#pragma once
// The search of the article list (TFArtListe): the statement built from
// the filter controls, line by line in a fixed order, with every value the
// user typed or picked bound as a parameter (never pasted into the text),
// and the rule of the row limit.
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TArtikelFilter {
    QString ArtikelNr;
    bool Exakt = false;
    QString Bezeichnung;
    QString KundenNr;
    int LiefNr = 0;
    QString IdentNr;
    QString ArtikelNrFremd;
    QString Aenderungsnummer;
    // 0 "Alle", 1 "M", 2 "F", 3 without a flag
    int Fertigung = 0;
    // the codes of the checked article types
    QStringList Typen;
    // the group node with all its descendants (empty: no node)
    QList<int> Gruppen;
    // 0 "Eingabe", 1 "Artikelnummer", 2 "Artikelbezeichnung"
    int Sortierfeld = 0;
    // 1 descending, anything else ascending
    int Sortierrichtung = 0;

    // nothing that narrows the search is set (the customer article number
    // does not count)
    bool Ungefiltert() const;
};

struct TSqlAbfrage {
    QString Sql;
    QVariantMap Werte;
};

// The statement of a search; Limit > 0 takes at most that many articles
// (the newest when neither customer nor supplier is chosen).
TSqlAbfrage Artikelsuche_Sql(const TArtikelFilter& Filter, int Limit);

// The row limit of the list: the first search since the list was made is
// limited without the hint, a later one only when it is unfiltered, and
// then the hint is shown.
class TArtikelsucheLimit {
public:
    // the limit of this search (0: none); Hinweis tells whether the hint shows
    int Limit(bool Ungefiltert, int Anzahl, bool& Hinweis);
    bool ErsteSuche() const { return m_erste; }

private:
    bool m_erste = true;
};

// "Hinweis: ..." with the limit
QString Artikelsuche_Hinweis(int Anzahl);
// the parameter "Artikelliste_Default_Anzahl_Artikel" as a number (100
// when it is not a positive number)
int Artikelsuche_Anzahl(const QString& Parameter);
